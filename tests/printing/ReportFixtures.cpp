// Tables and report details for the printing tests.
#include "ReportFixtures.h"

#include "CellTable.h"
#include "ProgramVersion.h"
#include "ScorecardBasics.h"

// Builds fixed tables, a plain logo, a set printing time and report details for the printing
// tests, so every run draws the same pages. The breakdown table has a header row and then one row
// per data row, where rows that isHeadingRow picks name their item and the other rows score 2
// points. The summary table puts one row per item between a header row and a total row.
CellTable breakdownTable(int dataRows)
{
    // Row 0 holds the headers, so data rows run from 1 to dataRows; for example, 4 data rows make
    // a table of 5 rows.
    CellTable table(3, dataRows + 1);
    table.setCell(0, 0, QStringLiteral("Description"));
    table.setCell(1, 0, QStringLiteral("Points"));
    for (int r = 1; r <= dataRows; ++r) {
        if (isHeadingRow(r)) {
            table.setCell(0, r, QStringLiteral("Heading of item %1").arg(itemOfRow(r)));
        } else {
            table.setCell(0, r, QStringLiteral("Option in row %1").arg(r));
            table.setCell(1, r, QStringLiteral("2"));
        }
    }
    return table;
}

CellTable summaryTable(int itemRows, const QString &comment)
{
    // One header row plus one total row: 3 items give 5 rows, with the total in row 4.
    CellTable table(5, itemRows + 2);
    const char *headings[] = {"Item No", "Description", "Max Points", "Points", "Comments"};
    for (int c = 0; c < 5; ++c)
        table.setCell(c, 0, QLatin1String(headings[c]));
    for (int r = 1; r <= itemRows; ++r) {
        table.setCell(0, r, QString::number(r));
        table.setCell(1, r, QStringLiteral("Item %1").arg(r));
        table.setCell(2, r, QStringLiteral("4"));
        table.setCell(3, r, QStringLiteral("2"));
        table.setCell(4, r, comment);
    }
    table.setCell(1, itemRows + 1, QStringLiteral("Total"));
    table.setCell(2, itemRows + 1, QStringLiteral("100"));
    // Each item scores 2, so 3 items total "6", while the maximum stays "100" whatever the count.
    table.setCell(3, itemRows + 1, QString::number(2 * itemRows));
    return table;
}

QDateTime fixedPrintingMoment()
{
    // A fixed moment keeps any printed date and time identical between runs.
    return QDateTime(QDate(2024, 3, 14), QTime(9, 26, 53));
}

QImage testLogo()
{
    QImage logo(126, 259, QImage::Format_RGB32);
    logo.fill(QColor(20, 90, 160));
    return logo;
}

ReportInfo sampleReportInfo()
{
    return ReportInfo{QLatin1String(ProgramVersionText),
                      QStringLiteral("Kaborra"),
                      QStringLiteral("Eastern district"),
                      QStringLiteral("2024"),
                      testLogo(),
                      fixedPrintingMoment()};
}
