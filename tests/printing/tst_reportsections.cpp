// Tests of the three report sections at 600 dpi: where their tables stand,
// how rows grow and break across pages, and the colours of their cells.
#include "CellTable.h"
#include "PageFrame.h"
#include "PdfText.h"
#include "PrintReport.h"
#include "RecordingPageSink.h"
#include "ReportFixtures.h"
#include "ReportInfo.h"
#include "ReportSections.h"
#include "ScorecardDocument.h"
#include "TestScorecards.h"

#include "Catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Expected colours of fills and texts, compared by exact value with what the sink recorded.
// Highlight fills header rows, total rows and some columns; the others follow the points scale
// checked in the colour tests below.
const QColor Red(231, 55, 26);
const QColor Orange(255, 109, 6);
const QColor Yellow(255, 232, 18);
const QColor Highlight(255, 255, 153);
const QColor White(Qt::white);
const QColor Black(Qt::black);

// A table cell as drawn: its rectangle (from the border, which runs along the
// inside of the cell) and the texts whose baselines start inside it.
struct DrawnCell
{
    // One larger in width and height than the outline's rectangle: an outline 479 wide gives a
    // cell of 480, which is the width the layout test expects and the rectangle its fill is looked
    // up by.
    QRect rect;
    // Texts whose rounded baseline point lies inside rect, in the order the sink recorded them.
    QStringList texts;
    // Parallel to texts: the colour at an index belongs to the text at the same index.
    QList<QColor> textColours;
    // The colour of a recorded fill whose rounded rectangle equals rect exactly; an invalid QColor
    // when no fill matches, and the last match when several do.
    QColor fill;
};

// The table of a page, row by row; `columns` cells a row.
QList<QList<DrawnCell>> tableRows(const RecordedPage &page, int columns)
{
    // Outlines are taken in recording order and cut into rows of `columns`, so this assumes the
    // sink outlined table cells only, row by row and left to right; any other outline on the page
    // would shift every later cell. A final row is short when the count is not a multiple of
    // columns.
    QList<QList<DrawnCell>> rows;
    for (qsizetype i = 0; i < page.outlines.size(); ++i) {
        // With 5 columns, outlines 0 to 4 make row 0 and outline 5 opens row 1. Because i starts
        // at 0, rows.last() below always has a row.
        if (i % columns == 0)
            rows.append(QList<DrawnCell>());
        DrawnCell cell;
        const QRect border = page.outlines[i].rect.toRect();
        // Neighbouring cells only touch: QRect's right edge is x + width - 1, so a baseline on a
        // shared border falls in one cell only.
        cell.rect = QRect(border.x(), border.y(), border.width() + 1, border.height() + 1);
        // Both sides are rounded to integers before the comparison, so a fill matches only if it
        // covers exactly the rebuilt cell.
        for (const RecordedRect &f : page.fills) {
            if (f.rect.toRect() == cell.rect)
                cell.fill = f.colour;
        }
        for (const RecordedText &t : page.texts) {
            if (cell.rect.contains(t.baseline.toPoint())) {
                cell.texts.append(t.text);
                cell.textColours.append(t.colour);
            }
        }
        rows.last().append(cell);
    }
    return rows;
}

// Returns the number after the first text that begins "Page "; "Page 12" gives 12. It returns 0
// when no such text exists or the rest is not a number, so page 1 can never be confused with a
// page without a number.
int pageNumberOf(const RecordedPage &page)
{
    for (const RecordedText &t : page.texts) {
        if (t.text.startsWith(QLatin1String("Page ")))
            return t.text.mid(5).toInt();
    }
    return 0;
}

} // namespace

// Lets ReportSection serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(ReportSection)

class TestReportSections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableLayout_data();
    void tableLayout();
    void indicatorsStayOnOnePage();
    void summaryPageBreaks_data();
    void summaryPageBreaks();
    void summaryOneWordCommentMakesTallRow();
    void summaryCellColours_data();
    void summaryCellColours();
    void breakdownPages_data();
    void breakdownPages();
    void breakdownOfScorecards_data();
    void breakdownOfScorecards();
    void breakdownCellColours_data();
    void breakdownCellColours();
    void noRowCrossesFooter_data();
    void noRowCrossesFooter();
    void commentTallerThanAPageCarriesOn_data();
    void commentTallerThanAPageCarriesOn();
    void pdfOfAllSections();
    void pdfThatCannotBeWritten();
    void reportTitles_data();
    void reportTitles();
    void reportFileNames_data();
    void reportFileNames();
};

// Columns, top and row height of each section's table on its first page, in 600 dpi units, with
// the cell widths from left to right.
void TestReportSections::tableLayout_data()
{
    QTest::addColumn<ReportSection>("section");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<QList<int>>("widths");

    // Portrait: content from x 600 to 4662; landscape from 300 to 6714.
    QTest::newRow("indicators: top 1800, rows 156, table ends 0.8 inch short")
        << ReportSection::Indicators << 2 << 1800 << 156 << QList<int>{480, 3102};
    // 360 + 2400 + 450 + 450 + 2754 = 6414, the whole landscape content width from 300 to 6714, so
    // the comments column ends at the right margin.
    QTest::newRow("summary: top 1560, rows 94, comments to the margin")
        << ReportSection::Summary << 5 << 1560 << 94 << QList<int>{360, 2400, 450, 450, 2754};
    // 3582 + 480 = 4062 fills the portrait content width from 600 to 4662; the indicators' 480 +
    // 3102 = 3582 leaves 480, that is 0.8 inch at 600 dpi.
    QTest::newRow("breakdown: top 1680, rows 125, points 0.8 inch")
        << ReportSection::Breakdown << 2 << 1680 << 125 << QList<int>{3582, 480};
}

void TestReportSections::tableLayout()
{
    QFETCH(ReportSection, section);
    QFETCH(int, columns);
    QFETCH(int, top);
    QFETCH(int, rowHeight);
    QFETCH(QList<int>, widths);

    ScorecardDocument document;
    fillAnsweredScorecard(document, QLatin1String(BigMunicipality));
    RecordingPageSink sink(600, 600);
    printReport(sink, document, section, testLogo(), fixedPrintingMoment());
    sink.finish();

    // The geometry comes from the layout the section prints on, so ContentLeft is the left edge of
    // that section's table.
    const PageGeometry g = pageGeometry(sectionLayout(section), 600, 600);
    const auto rows = tableRows(sink.pages().first(), columns);
    QVERIFY(rows.size() >= 3);
    // Cells abut: in the summary the second column starts at 300 + 360 = 660, the third at 3060.
    int x = g.ContentLeft;
    for (int c = 0; c < columns; ++c) {
        QCOMPARE(rows[0][c].rect, QRect(x, top, widths[c], rowHeight));
        // Only the top of row 1 is checked: a data row's height can depend on its text.
        QCOMPARE(rows[1][c].rect.y(), top + rowHeight);
        x += widths[c];
    }
    // The header row is bold, the rows below regular.
    const RecordedText *heading = sink.pages().first().findText(QStringLiteral("Description"));
    QVERIFY(heading);
    QVERIFY(heading->font.bold());
    QCOMPARE(heading->font.pointSize(), 8);
}

// All rows of the Introduction table go on the one page, however many.
void TestReportSections::indicatorsStayOnOnePage()
{
    // Column then row, as in setCell: two columns and 40 rows, each numbered in column 0.
    CellTable grid(2, 40);
    for (int r = 0; r < 40; ++r)
        grid.setCell(0, r, QString::number(r));
    RecordingPageSink sink(600, 600);
    // The section returns the number of pages it printed.
    QCOMPARE(PrintIndicatorsSection(sink, QStringLiteral("A4Portrait"), grid, sampleReportInfo()),
             1);
    sink.finish();
    QCOMPARE(sink.pages().size(), 1);
    const auto rows = tableRows(sink.pages().first(), 2);
    QCOMPARE(rows.size(), 40);
    // No page break is made: the last of the 40 rows starts at 1800 + 39 × 156 = 7884.
    QCOMPARE(rows.last()[0].rect.y(), 1800 + 39 * 156);
}

// Rows counted include the header and the total row: 25 items give 27 rows, the last at index 26.
void TestReportSections::summaryPageBreaks_data()
{
    QTest::addColumn<int>("itemRows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("rowsOnFirstPage");
    QTest::addColumn<int>("lastRowTop");

    // Row 26 starts at 1560 + 26 x 94 = 4004; a page takes another row only
    // while its top plus two standard rows stays within the footer rule at 4512.
    QTest::newRow("25 items and the total fit one page") << 25 << 1 << 27 << 4004;
    // Row 30 would start at 4380 > 4324: it opens page 2 under a new header.
    QTest::newRow("43 items: page 2 starts with row 30") << 43 << 2 << 30 << 1560 + 15 * 94;
}

void TestReportSections::summaryPageBreaks()
{
    QFETCH(int, itemRows);
    QFETCH(int, pages);
    QFETCH(int, rowsOnFirstPage);
    QFETCH(int, lastRowTop);

    RecordingPageSink sink(600, 600);
    // The returned page count must agree with the pages the sink received.
    QCOMPARE(PrintSummarySection(sink, QStringLiteral("A4Landscape"), summaryTable(itemRows),
                                 sampleReportInfo()),
             pages);
    sink.finish();
    QCOMPARE(sink.pages().size(), pages);
    QCOMPARE(tableRows(sink.pages().first(), 5).size(), rowsOnFirstPage);
    const auto lastRows = tableRows(sink.pages().last(), 5);
    QCOMPARE(lastRows.last()[0].rect.y(), lastRowTop);
    QCOMPARE(lastRows.last()[1].texts, QStringList{QStringLiteral("Total")});
    // Later pages repeat the header, with its highlight fill.
    if (pages > 1) {
        QCOMPARE(lastRows[0][4].texts, QStringList{QStringLiteral("Comments")});
        QCOMPARE(lastRows[0][3].fill, Highlight);
        // Page 1 held the header and items 1 to rowsOnFirstPage - 1, so the first data row of page
        // 2 carries the number rowsOnFirstPage.
        QCOMPARE(lastRows[1][0].texts, QStringList{QString::number(rowsOnFirstPage)});
        QCOMPARE(pageNumberOf(sink.pages().last()), pages);
    }
}

// A word cannot be wrapped: the row grows by the extra height only, and the
// word is cut off at the right edge of the cell's text box.
void TestReportSections::summaryOneWordCommentMakesTallRow()
{
    // One word with no space, so the wrapping has nowhere to break it.
    const QString word = QStringLiteral("Waterconservationanddemandmanagementstrategyreviewedand"
                                        "approvedbycouncilinMarchwithoutamendments");
    RecordingPageSink sink(600, 600);
    PrintSummarySection(sink, QStringLiteral("A4Landscape"), summaryTable(2, word),
                        sampleReportInfo());
    sink.finish();
    const RecordedPage &page = sink.pages().first();
    const auto rows = tableRows(page, 5);

    QCOMPARE(rows[0][4].rect.height(), 94);
    // x 3960 = 300 + 360 + 2400 + 450 + 450; y 1654 = 1560 + 94. The height gains only 30 over the
    // standard 94, not the word's full width in lines.
    QCOMPARE(rows[1][4].rect, QRect(3960, 1654, 2754, 94 + 30));
    // The next row follows the tall one directly: 1654 + 124 = 1778.
    QCOMPARE(rows[2][0].rect.y(), 1654 + 124);
    const RecordedText *text = page.findText(word);
    QVERIFY(text);
    QVERIFY(text->clipped);
    // Text box: 0.05 inch in from the left and right, 0.02 inch down from the top.
    QCOMPARE(text->clip, QRectF(3960 + 30, 1654 + 12, 2754 - 60, 124 - 12));
}

// Summary points scale: 0 red, 1 orange, 2 yellow, 3 highlight, 4 and more white; text without
// digits counts as 0. Red and orange carry white text. A total row is highlighted whatever its
// value.
void TestReportSections::summaryCellColours_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("totalRow");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("textColour");

    QTest::newRow("item 0: red, white text") << "0" << false << Red << White;
    QTest::newRow("item 1: orange, white text") << "1" << false << Orange << White;
    QTest::newRow("item 2: yellow") << "2" << false << Yellow << Black;
    QTest::newRow("item 3: light yellow") << "3" << false << Highlight << Black;
    QTest::newRow("item 4: white") << "4" << false << White << Black;
    QTest::newRow("item 9: off the scale, white") << "9" << false << White << Black;
    QTest::newRow("item without digits reads as 0: red") << "n/a" << false << Red << White;
    QTest::newRow("total 0: highlight, not red") << "0" << true << Highlight << Black;
    QTest::newRow("total 100: highlight") << "100" << true << Highlight << Black;
}

void TestReportSections::summaryCellColours()
{
    QFETCH(QString, points);
    QFETCH(bool, totalRow);
    QFETCH(QColor, fill);
    QFETCH(QColor, textColour);

    // One item gives three rows: the header, the item at row 1 and the total at row 2; column 3
    // holds the points.
    CellTable grid = summaryTable(1);
    const int row = totalRow ? 2 : 1;
    grid.setCell(3, row, points);
    RecordingPageSink sink(600, 600);
    PrintSummarySection(sink, QStringLiteral("A4Landscape"), grid, sampleReportInfo());
    sink.finish();
    const auto rows = tableRows(sink.pages().first(), 5);
    QCOMPARE(rows.size(), 3);

    const DrawnCell &cell = rows[row][3];
    QCOMPARE(cell.fill, fill);
    QCOMPARE(cell.texts, QStringList{points});
    // Only the first text's colour is checked: the points cell holds the one text compared just
    // above.
    QCOMPARE(cell.textColours.first(), textColour);

    // The other columns: item number and maximum in the highlight colour,
    // description and comment white; the total row all highlighted.
    const QList<QColor> others = totalRow
                                     ? QList<QColor>{Highlight, Highlight, Highlight, Highlight}
                                     : QList<QColor>{Highlight, White, Highlight, White};
    QCOMPARE(
        (QList<QColor>{rows[row][0].fill, rows[row][1].fill, rows[row][2].fill, rows[row][4].fill}),
        others);
    for (const DrawnCell &header : rows[0])
        QCOMPARE(header.fill, Highlight);
}

// Thirty data rows fit a page under the repeated header: 150 is exactly five pages, 151 puts one
// row on a sixth, and 331 = 11 × 30 + 1 needs twelve pages.
void TestReportSections::breakdownPages_data()
{
    QTest::addColumn<int>("dataRows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("rowsOnLastPage");

    QTest::newRow("150 rows on five full pages") << 150 << 5 << 30;
    QTest::newRow("151 rows: the last one on a sixth page") << 151 << 6 << 1;
    QTest::newRow("331 rows: twelve pages") << 331 << 12 << 1;
}

void TestReportSections::breakdownPages()
{
    QFETCH(int, dataRows);
    QFETCH(int, pages);
    QFETCH(int, rowsOnLastPage);

    RecordingPageSink sink(600, 600);
    QCOMPARE(PrintBreakdownSection(sink, QStringLiteral("A4Portrait"), breakdownTable(dataRows),
                                   sampleReportInfo(), false),
             pages);
    sink.finish();
    QCOMPARE(sink.pages().size(), pages);

    int printed = 0;
    for (int p = 0; p < pages; ++p) {
        const RecordedPage &page = sink.pages()[p];
        const auto rows = tableRows(page, 2);
        // Every page: its own number, the frame, the header row at the table top.
        QCOMPARE(pageNumberOf(page), p + 1);
        QVERIFY(page.hasText(QStringLiteral("WC/WDM Potential Assessment")));
        QCOMPARE(rows[0][0].texts, QStringList{QStringLiteral("Description")});
        QCOMPARE(rows[0][0].rect.y(), 1680);
        // The repeated header row is not counted.
        QCOMPARE(rows.size() - 1, p + 1 == pages ? rowsOnLastPage : 30);
        printed += int(rows.size()) - 1;
        // Rows follow in table order across the pages.
        QCOMPARE(rows[1][0].texts.first(), breakdownTable(dataRows).cell(0, 30 * p + 1));
    }
    // Summed over every page, no row is lost or printed twice.
    QCOMPARE(printed, dataRows);
}

// A small scorecard's block prints one row for the item and one for each of its options; the big
// one prints 25 items of 1 + 5 rows.
void TestReportSections::breakdownOfScorecards_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("rowsPrinted");

    const Catalogue &small = smallMunicipalityCatalogue();
    int smallRows = 0;
    for (const CatalogueItem &item : small.items)
        smallRows += 1 + item.optionCount;

    QTest::newRow("big scorecard: 25 items of six rows")
        << QString::fromLatin1(BigMunicipality) << 150;
    // Rows of a block beyond a short item's options stay out of the report.
    QTest::newRow("small scorecard: empty option rows left out")
        << QString::fromLatin1(SmallMunicipality) << smallRows;
}

void TestReportSections::breakdownOfScorecards()
{
    QFETCH(QString, variant);
    QFETCH(int, rowsPrinted);

    ScorecardDocument document;
    fillAnsweredScorecard(document, variant);
    RecordingPageSink sink(600, 600);
    const int pages =
        printReport(sink, document, ReportSection::Breakdown, testLogo(), fixedPrintingMoment());
    sink.finish();
    // (rows + 29) / 30 rounds up: 150 rows give 5 pages, 151 give 6.
    QCOMPARE(pages, (rowsPrinted + 29) / 30);

    int printed = 0;
    for (const RecordedPage &page : sink.pages()) {
        const auto rows = tableRows(page, 2);
        for (qsizetype r = 1; r < rows.size(); ++r) {
            // Every printed data row has text in its first column, so no empty option row reached
            // the page.
            QVERIFY(!rows[r][0].texts.isEmpty());
            ++printed;
        }
    }
    QCOMPARE(printed, rowsPrinted);
}

// Breakdown points colours: 0 red and 1 orange with white text, 3 highlight, 4 and 5 white. A row
// without points is a heading and both its cells are highlighted. lines is the number of texts
// expected in the first cell, one for each wrapped line.
void TestReportSections::breakdownCellColours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QColor>("textFill");
    QTest::addColumn<QColor>("pointsFill");
    QTest::addColumn<QColor>("pointsTextColour");
    QTest::addColumn<int>("lines");

    const QString longHeading = QStringLiteral(
        "Is there a water conservation and demand management strategy, approved by council, "
        "with targets for the reduction of non-revenue water and a budget for each of its "
        "projects over the coming three financial years?");
    QTest::newRow("option worth 1: orange, white text") << "Option"
                                                        << "1" << White << Orange << White << 1;
    QTest::newRow("option worth 0: red, white text") << "Option"
                                                     << "0" << White << Red << White << 1;
    QTest::newRow("option worth 3: light yellow") << "Option"
                                                  << "3" << White << Highlight << Black << 1;
    QTest::newRow("option worth 4: white") << "Option"
                                           << "4" << White << White << Black << 1;
    QTest::newRow("option worth 5: white") << "Option"
                                           << "5" << White << White << Black << 1;
    QTest::newRow("heading row: both highlighted") << "Heading"
                                                   << "" << Highlight << Highlight << Black << 1;
    QTest::newRow("heading on two lines: tall, both highlighted")
        << longHeading << "" << Highlight << Highlight << Black << 2;
}

void TestReportSections::breakdownCellColours()
{
    QFETCH(QString, text);
    QFETCH(QString, points);
    QFETCH(QColor, textFill);
    QFETCH(QColor, pointsFill);
    QFETCH(QColor, pointsTextColour);
    QFETCH(int, lines);

    CellTable grid(3, 2);
    grid.setCell(0, 0, QStringLiteral("Description"));
    grid.setCell(1, 0, QStringLiteral("Points"));
    grid.setCell(0, 1, text);
    grid.setCell(1, 1, points);
    RecordingPageSink sink(600, 600);
    PrintBreakdownSection(sink, QStringLiteral("A4Portrait"), grid, sampleReportInfo(), false);
    // Measures the line height with the same report font at 8 points, so the bounds below follow
    // the printed text.
    QPainter &painter = sink.painter();
    painter.setFont(reportFont(8));
    const int lineHeight = painter.fontMetrics().height();
    sink.finish();

    const auto rows = tableRows(sink.pages().first(), 2);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1][0].fill, textFill);
    QCOMPARE(rows[1][1].fill, pointsFill);
    QCOMPARE(rows[1][0].texts.size(), lines);
    if (!points.isEmpty())
        QCOMPARE(rows[1][1].textColours, QList<QColor>{pointsTextColour});
    // A row of one line keeps the standard height; a longer text gets its own
    // height plus 0.05 inch.
    const int height = rows[1][0].rect.height();
    if (lines == 1)
        QCOMPARE(height, 125);
    else
        QVERIFY2(height >= lines * lineHeight + 30 && height <= lines * (lineHeight + 10) + 30,
                 qPrintable(QString::number(height)));
}

void TestReportSections::noRowCrossesFooter_data()
{
    QTest::addColumn<ReportSection>("section");
    QTest::addColumn<int>("columns");

    QTest::newRow("summary with long comments") << ReportSection::Summary << 5;
    QTest::newRow("breakdown with long options") << ReportSection::Breakdown << 2;
}

// Tall rows near the bottom of a page go on the next page, under a repeated
// header row, instead of running into the footer.
void TestReportSections::noRowCrossesFooter()
{
    QFETCH(ReportSection, section);
    QFETCH(int, columns);

    const QString longText = QStringLiteral(
        "The municipality reports its water balance every month, but the bulk meters of the "
        "northern supply zone were not read for most of the year; the figures given for that "
        "zone are estimates and should be checked against the treatment works' records before "
        "the next assessment is made, and the meters replaced where they no longer register.");
    ScorecardDocument document;
    fillAnsweredScorecard(document, QLatin1String(BigMunicipality));
    // Comments of one to three paragraphs, so rows end at varied heights.
    for (int r = 1; r <= 26; ++r)
        document.editSummaryCell(4, r, QStringList(r % 3 + 1, longText).join(QLatin1Char(' ')));
    CellTable breakdown = breakdownTable(150);
    for (int r = 1; r <= 150; ++r)
        breakdown.setCell(0, r, longText);

    RecordingPageSink sink(600, 600);
    const int pages = section == ReportSection::Summary
                          ? PrintSummarySection(sink, QStringLiteral("A4Landscape"),
                                                document.scorecardGrid(), sampleReportInfo())
                          : PrintBreakdownSection(sink, QStringLiteral("A4Portrait"), breakdown,
                                                  sampleReportInfo(), false);
    sink.finish();
    const PageGeometry g = pageGeometry(sectionLayout(section), 600, 600);

    QCOMPARE(sink.pages().size(), pages);
    // More than two pages, so the page breaks this test is about happen at least twice.
    QVERIFY(pages > 2);
    int printed = 0;
    for (int p = 0; p < pages; ++p) {
        const auto rows = tableRows(sink.pages()[p], columns);
        QCOMPARE(pageNumberOf(sink.pages()[p]), p + 1);
        QVERIFY(rows.size() > 1);
        // A page holds at most the header and 30 data rows.
        QVERIFY(rows.size() <= 31);
        QCOMPARE(rows[0][0].fill, Highlight);
        for (const auto &row : rows) {
            // QRect::bottom() is y + height - 1, so the check demands the whole row ends above the
            // footer rule.
            QVERIFY2(row[0].rect.bottom() < g.FooterRuleY,
                     qPrintable(QStringLiteral("page %1: row at %2, height %3")
                                    .arg(p + 1)
                                    .arg(row[0].rect.y())
                                    .arg(row[0].rect.height())));
        }
        printed += int(rows.size()) - 1;
    }
    // 25 items and the total in the summary; the 150 rows of the breakdown table.
    QCOMPARE(printed, section == ReportSection::Summary ? 26 : 150);
}

// Row is the summary row whose comment is set: items 3 and 25, and 26, the total; words is the
// comment's length in words.
void TestReportSections::commentTallerThanAPageCarriesOn_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("words");

    // About 3,500 characters fill a landscape page's table; these run over
    // one page and over two.
    QTest::newRow("item 3, a page and a half") << 3 << 600;
    QTest::newRow("item 25, over two pages") << 25 << 1500;
    QTest::newRow("the total row") << 26 << 900;
}

// A comment longer than the rest of a page goes on under the repeated header
// row of the next page: nothing crosses the footer and every word is printed,
// in order, once.
void TestReportSections::commentTallerThanAPageCarriesOn()
{
    QFETCH(int, row);
    QFETCH(int, words);

    QStringList wordList;
    // Each word is unique and numbered, so a word dropped, repeated or moved shows in the
    // comparison below.
    for (int i = 0; i < words; ++i)
        wordList << QStringLiteral("word%1").arg(i);
    const QString comment = wordList.join(QLatin1Char(' '));
    ScorecardDocument document;
    fillAnsweredScorecard(document, QLatin1String(BigMunicipality));
    document.editSummaryCell(4, row, comment);

    RecordingPageSink sink(600, 600);
    const int pages = PrintSummarySection(sink, QStringLiteral("A4Landscape"),
                                          document.scorecardGrid(), sampleReportInfo());
    sink.finish();
    const PageGeometry g = pageGeometry(QStringLiteral("A4Landscape"), 600, 600);
    QVERIFY(pages >= 2);

    QStringList printedWords;
    QStringList itemNumbers;
    for (int p = 0; p < pages; ++p) {
        const auto rows = tableRows(sink.pages()[p], 5);
        // Every page, continuations included, starts with the header row.
        QCOMPARE(rows[0][4].texts, QStringList{QStringLiteral("Comments")});
        for (qsizetype i = 1; i < rows.size(); ++i) {
            QVERIFY2(rows[i][0].rect.bottom() < g.FooterRuleY,
                     qPrintable(QStringLiteral("page %1, row %2 ends at %3")
                                    .arg(p + 1)
                                    .arg(i)
                                    .arg(rows[i][0].rect.bottom())));
            // The header is skipped by starting at 1; a continuation row adds no number to this
            // list.
            itemNumbers << rows[i][0].texts;
            for (const QString &line : rows[i][4].texts) {
                // Only the generated words count, so a header text or anything else in the cell
                // cannot disturb the comparison.
                for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    if (word.startsWith(QLatin1String("word")))
                        printedWords << word;
                }
            }
        }
    }
    QCOMPARE(printedWords, wordList);
    // Each item row is printed once; its continuation carries no number.
    QCOMPARE(itemNumbers.size(), 25);
}

// The command-line path: every section on new pages in its own orientation,
// the pages of the one file numbered through.
void TestReportSections::pdfOfAllSections()
{
    SKIP_WITHOUT_PDFTOTEXT();

    ScorecardDocument document;
    fillAnsweredScorecard(document, QLatin1String(BigMunicipality));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    QString error;
    // Takes the file, the resolution, the document, the sections in order, the logo and the
    // printing moment, and reports failure in error.
    QVERIFY(printSectionsToPdf(
        file, 600, document,
        {ReportSection::Indicators, ReportSection::Summary, ReportSection::Breakdown}, testLogo(),
        fixedPrintingMoment(), &error));
    QCOMPARE(error, QString());

    const PdfText pdf = PdfText::read(file);
    QStringList orientations;
    // A page wider than tall counts as landscape.
    for (const QSizeF &size : pdf.pageSizes)
        orientations.append(size.width() > size.height() ? QStringLiteral("landscape")
                                                         : QStringLiteral("portrait"));
    // The first "Page" of each page followed by a number on that page.
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    // One empty entry for each page; PDF pages count from 1, hence the index page - 1.
    QStringList pageTexts(pdf.pageSizes.size());
    for (qsizetype i = 0; i + 1 < pdf.words.size(); ++i) {
        const PdfWord &word = pdf.words.at(i);
        const PdfWord &next = pdf.words.at(i + 1);
        // The isEmpty check keeps the first "Page" and number of each page, so a later match on
        // the same page cannot replace it.
        if (word.text == QLatin1String("Page") && next.page == word.page &&
            number.match(next.text).hasMatch() && pageTexts[word.page - 1].isEmpty())
            pageTexts[word.page - 1] = next.text;
    }
    // The indicators take one portrait page, the summary one landscape page and the 150 breakdown
    // rows five portrait pages: seven in all.
    QCOMPARE(orientations, (QStringList{"portrait", "landscape", "portrait", "portrait", "portrait",
                                        "portrait", "portrait"}));
    // Numbering runs through the file rather than starting again for each section.
    QCOMPARE(pageTexts, (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
}

// A PDF that cannot be written is reported, and an earlier file of that
// name is left as it was.
void TestReportSections::pdfThatCannotBeWritten()
{
    ScorecardDocument document;
    fillAnsweredScorecard(document, QLatin1String(BigMunicipality));
    QTemporaryDir dir;
    QString error;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/report.pdf"));
    QVERIFY(!printSectionsToPdf(missing, 600, document, {ReportSection::Summary}, testLogo(),
                                fixedPrintingMoment(), &error));
    // The reason alone: the caller names the file as its messages do.
    QCOMPARE(error, QStringLiteral("No such file or directory"));
    QVERIFY(!QFileInfo::exists(missing));

    error.clear();
    // An empty section list fails before anything is written: the folder stays without files.
    QVERIFY(!printSectionsToPdf(dir.filePath(QStringLiteral("empty.pdf")), 600, document, {},
                                testLogo(), fixedPrintingMoment(), &error));
    QCOMPARE(error, QStringLiteral("Please choose what to print"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// The title joins provider, year and section with single spaces after simplifying white space.
// Each control character becomes U+FFFD, the characters after it staying as they are, and an empty
// part drops out with its space: a blank provider and no year leave "Summary".
void TestReportSections::reportTitles_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("title");

    QTest::newRow("provider and year") << "Riverbend"
                                       << "2010"
                                       << "Riverbend 2010 - Summary";
    QTest::newRow("blanks and a line end simplified") << "  City of\nRiverbend "
                                                      << " 2010"
                                                      << "City of Riverbend 2010 - Summary";
    QTest::newRow("control characters replaced: the title is a PDF's metadata")
        << "Riverbend\x1b[2J"
        << "2010\x07"
        << "Riverbend\uFFFD[2J 2010\uFFFD - Summary";
    QTest::newRow("no year") << "Riverbend"
                             << ""
                             << "Riverbend - Summary";
    QTest::newRow("neither") << " "
                             << ""
                             << "Summary";
}

void TestReportSections::reportTitles()
{
    QFETCH(QString, provider);
    QFETCH(QString, year);
    QFETCH(QString, title);
    QCOMPARE(reportTitle(provider, year, QStringLiteral("Summary")), title);
}

void TestReportSections::reportFileNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("an ordinary title") << "Riverbend 2010 - Summary"
                                       << "Riverbend 2010 - Summary.pdf";
    QTest::newRow("slashes, colon, wildcards, quotes and pipes") << "A/B\\C: *?\"<>| 2009/10"
                                                                 << "A_B_C_ ______ 2009_10.pdf";
    QTest::newRow("control characters") << "Esc\x1b[2J\tgone"
                                        << "Esc_[2J_gone.pdf";
    QTest::newRow("leading dots and dashes") << ".. -rf Riverbend"
                                             << "rf Riverbend.pdf";
    QTest::newRow("nothing left") << "..."
                                  << "Report.pdf";
    QTest::newRow("letters beyond the basic plane kept")
        << QStringLiteral("Riverbend \U0001F4A7 2010")
        << QStringLiteral("Riverbend \U0001F4A7 2010.pdf");
    QTest::newRow("a lone surrogate") << QString(QChar(0xDCE9)) + "x"
                                      << "_x.pdf";
}

// A title as a file name: nothing a file system refuses, no path, no hidden
// file, no option, and the bytes within bounds even for a title far too long.
void TestReportSections::reportFileNames()
{
    QFETCH(QString, title);
    QFETCH(QString, fileName);
    QCOMPARE(reportFileName(title), fileName);

    // 300 repetitions make a title far over any limit, to check that shortening keeps the ending
    // and the bounds.
    const QString longName = reportFileName(title.repeated(300));
    QVERIFY(longName.endsWith(QLatin1String(".pdf")));
    // At most 204 bytes of UTF-8, ".pdf" included.
    QVERIFY2(longName.toUtf8().size() <= 204, qPrintable(longName));
    // Round-tripping through UTF-8 changes the name if the cut fell between the two halves of a
    // surrogate pair.
    QCOMPARE(QString::fromUtf8(longName.toUtf8()), longName); // no half of a surrogate pair
    QVERIFY(!longName.contains(QLatin1Char('/')));
}

// Builds the test program's main function, which runs each private slot, each data row in turn.
QTEST_MAIN(TestReportSections)
#include "tst_reportsections.moc"
