// Test scorecards: through the document's operations, as file contents and as
// file lines.
#include "TestScorecards.h"

#include "Catalogue.h"
#include "ProgramVersion.h"
#include "ScorecardDocument.h"

namespace {

// The option states a file holds, written out here rather than taken from the
// model, so that the files stay what the program has always written.
constexpr int Selected = 17408;
constexpr int Unselected = 16384;

// Builds a fresh file with `summaryRows` points lines of "0" and as many empty comments (items
// plus the total line), the default header and contact fields, and 150 states of 16384 whatever
// the variant.
ScorecardLines freshLines(const char *variant, int summaryRows)
{
    ScorecardLines file;
    file.version = ProgramVersionText;
    file.variant = variant;
    file.points = QList<QByteArray>(summaryRows, "0");
    file.comments = QList<QByteArray>(summaryRows, "");
    file.states = QList<int>(150, Unselected);
    return file;
}

} // namespace

void setUpScorecard(ScorecardDocument &document, const QString &variant,
                    const BasicInformation &info)
{
    document.setBasicInformation(info.provider, info.details, info.date);
    document.setContactLines(info.contacts);
    document.setScorecardVariant(variant);
    document.FillNewScorecard();
}

void setUpBig(ScorecardDocument &document, const BasicInformation &info)
{
    setUpScorecard(document, QLatin1String(BigMunicipality), info);
}

void fillAnsweredScorecard(ScorecardDocument &document, const QString &variant)
{
    setUpScorecard(document, variant,
                   {QStringLiteral("Kaborra Local Municipality"),
                    QStringLiteral("Eastern district, bulk supply"), QStringLiteral("2024"),
                    BasicInformation().contacts});
    const int items = document.scoredItemCount();
    for (int k = 1; k <= items; ++k) {
        // The wanted option cycles 0 to 4 from the item's first option row; if that row is not an
        // option row, it steps down until one is or it reaches the first. For example, item 5
        // wants row +4, and on an item with three option rows it settles on +2.
        int option = (k - 1) % 5;
        // Short items of a small scorecard have fewer options.
        while (option > 0 && !document.isOptionRow(firstOptionRow(k) + option))
            --option;
        document.SelectOption(firstOptionRow(k) + option);
        document.editSummaryCell(4, k, QStringLiteral("Checked on site"));
    }
    document.prepareForPrinting();
}

ScorecardFileContents emptyFileContents(const QString &variant, const BasicInformation &info)
{
    ScorecardFileContents contents;
    contents.programVersion = QLatin1String(ProgramVersionText);
    contents.variant = variant;
    contents.providerName = info.provider;
    contents.additionalDetails = info.details;
    contents.assessmentDate = info.date;
    contents.contactLines = info.contacts;
    // The items, then the total.
    const Catalogue *catalogue = findCatalogue(variant);
    // One points line and one comment per catalogue item plus the total, so 25 items give 26 rows;
    // an unknown variant falls back to ItemPointsCount items.
    const qsizetype rows = qsizetype(catalogue ? catalogue->items.size() : ItemPointsCount) + 1;
    contents.points = QList<int>(rows, 0);
    contents.comments = QStringList(rows, QString());
    contents.optionStates.fill(OptionUnselected);
    return contents;
}

ScorecardLines ScorecardLines::big()
{
    return freshLines(BigMunicipality, 26);
}

ScorecardLines ScorecardLines::small()
{
    return freshLines(SmallMunicipality, 23);
}

ScorecardLines &ScorecardLines::choose(int item, int option, int pointsLine)
{
    // `option` counts from 1, so option 1 of an item writes the state at index
    // firstOptionRow(item) - 1 of the 150.
    states[firstOptionRow(item) + option - 2] = Selected;
    // Only the item's own points line changes; the total line is left as it was.
    points[item - 1] = QByteArray::number(pointsLine);
    // Returns the same lines so that several choices can be chained on one file.
    return *this;
}

QList<QByteArray> ScorecardLines::lines() const
{
    // The file layout in order: the five header lines, the contact lines, every points line, every
    // comment, then the states, each written as a decimal number.
    QList<QByteArray> lines{version, variant, provider, details, year};
    lines += contacts;
    lines += points;
    lines += comments;
    for (int state : states)
        lines.append(QByteArray::number(state));
    return lines;
}

QByteArray ScorecardLines::bytes() const
{
    return joinLines(lines());
}

QByteArray joinLines(const QList<QByteArray> &lines, const QByteArray &lineEnd)
{
    QByteArray bytes;
    // Every line, the last included, is followed by `lineEnd`, so the bytes end with a line end;
    // an empty list gives empty bytes.
    for (const QByteArray &line : lines)
        bytes += line + lineEnd;
    return bytes;
}
