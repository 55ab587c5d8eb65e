// Tests of the scorecard document: the new-scorecard set-up of both variants,
// the shared number helpers, the scoring rules and the category scores.
#include "Catalogue.h"
#include "DocumentSnapshot.h"
#include "ScorecardBasics.h"
#include "ScorecardDocument.h"
#include "ScorecardFileContents.h"
#include "ScorecardRecord.h"
#include "ScriptedPrompter.h"
#include "TestScorecards.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <limits>

using StateList = QList<QPair<int, int>>;  // (breakdown row, state)
using PointsList = QList<QPair<int, int>>; // (item number, points)

namespace {

// Variant keys as QStrings; the set-up and file helpers below take them as they are.
const QString Big = QString::fromLatin1(BigMunicipality);
const QString Small = QString::fromLatin1(SmallMunicipality);
// The exact question the set-up asks; prompter.questions is compared with it, so any change to the
// wording fails the set-up tests.
const QString Question = QStringLiteral("Any unsaved information will be lost, Continue ?");

// Anything that is not exactly the small key maps to the big catalogue, including an empty or
// unknown key.
const Catalogue &catalogueOf(const QString &variant)
{
    return variant == Small ? smallMunicipalityCatalogue() : bigMunicipalityCatalogue();
}

// Catalogue texts are plain char strings, read here as Latin-1.
QString text(const char *s)
{
    return QString::fromLatin1(s);
}

// Copies any range with begin() and end() into a QList<int>, so the document's arrays compare
// directly with QList values.
QList<int> toList(const auto &array)
{
    return QList<int>(array.begin(), array.end());
}

// A confirmed set-up of `variant`, the way the basic-information dialog and
// Open start a scorecard.
void setUp(ScorecardDocument &document, const QString &variant)
{
    // A default-built prompter confirms, which is what makes this a confirmed set-up; the variant
    // is set first because the set-up reads it.
    ScriptedPrompter prompter;
    document.setScorecardVariant(variant);
    document.SetUpNewScorecard(prompter);
}

// The breakdown row of the option of `item` worth `points`; 0 when it has none.
int optionRowFor(const QString &variant, int item, int points)
{
    // Items count from 1, catalogue entries from 0; only the first optionCount options are
    // searched.
    const CatalogueItem &entry = catalogueOf(variant).items[std::size_t(item - 1)];
    // Returns the first matching option: for big item 1, worth 3, this is firstOptionRow(1) + 1,
    // which is row 3.
    for (int j = 0; j < entry.optionCount; ++j) {
        if (entry.options[std::size_t(j)].points == points)
            return firstOptionRow(item) + j;
    }
    // Row 0 is never an option row, so callers can use it as false and skip the selection.
    return 0;
}

// A checked file of `variant` whose items hold `itemPoints` (items past the end
// of the list hold 0 and no selected option), the option worth those points
// selected, then `states` laid over the option states as they are.
ScorecardFileContents fileContents(const QString &variant, const QList<int> &itemPoints,
                                   const StateList &states = {})
{
    BasicInformation info;
    info.contacts = {QStringLiteral("T. Mokoena"), QStringLiteral("012 555 0101"),
                     QStringLiteral("012 555 0102"), QStringLiteral("wdm@amberkloof.example")};
    ScorecardFileContents contents = emptyFileContents(variant, info);
    // The last points entry holds the total, so at most size() - 1 items are filled; an empty list
    // fills none and the total is 0.
    const qsizetype items = std::min(itemPoints.size(), contents.points.size() - 1);
    int total = 0;
    for (int k = 1; k <= items; ++k) {
        const int points = itemPoints.at(k - 1);
        total += points;
        contents.points[k - 1] = points;
        // Option rows count from 1 and the state array from 0, hence the row - 1 index.
        if (const int row = optionRowFor(variant, k, points))
            contents.optionStates[std::size_t(row - 1)] = OptionSelected;
    }
    contents.points.last() = total;
    // States are applied after the selections from points, so they can overwrite them, as the file
    // rows of selectOption_data do with state 0.
    for (const auto &[row, state] : states)
        contents.optionStates[std::size_t(row - 1)] = state;
    return contents;
}

// A scorecard the assessor is working on: answers, points, comments and basic
// information that a set-up must either replace completely or leave alone.
void fillInProgress(ScorecardDocument &document, const QString &prior)
{
    // A fresh document is left exactly as constructed, with no variant and no tables.
    if (prior == QLatin1String("fresh"))
        return;
    if (prior == QLatin1String("big in progress")) {
        setUp(document, Big);
        document.setBasicInformation(QStringLiteral("Amberkloof Local Municipality"),
                                     QStringLiteral("Eastern supply zone"), QStringLiteral("2010"));
        document.setContactLines({QStringLiteral("T. Mokoena"), QString(), QString(), QString()});
        // Rows 3, 9 and 146 are options of items 1, 2 and 25; item 25's heading is row 145.
        for (int row : {3, 9, 146})
            document.SelectOption(row);
        // The refresh comes before the comments so the Summary already shows the chosen points
        // when they are written.
        document.refreshSummary();
        document.editSummaryCell(4, 2, QStringLiteral("Pressure logging started in March"));
        // Row 26 is the big Summary's total row.
        document.editSummaryCell(4, 26, QStringLiteral("Reviewed with the council"));
        return;
    }
    // Any other prior name is a mistake in the data table, caught by the assert in debug builds.
    Q_ASSERT(prior == QLatin1String("small in progress"));
    ScorecardFileContents contents = fileContents(Small, {5, 4, 3, 2, 0, 5, 4, 3, 2, 0, 5, 4, 3});
    contents.comments[0] = QStringLiteral("Meter audit due in June");
    contents.comments[22] = QStringLiteral("Small works only");
    document.applyFile(contents);
    // Row 8 is item 2's first option, chosen after the file so the answer is not only what the
    // file held.
    document.SelectOption(8);
    document.editSummaryCell(4, 21, QStringLiteral("No campaign yet"));
}

// Where two tables first differ, for the failure message; empty when equal.
QString firstDifference(const CellTable &actual, const CellTable &expected)
{
    // Sizes are compared first, so a missing row or column is reported as such and not as a cell
    // difference.
    if (actual.rowCount() != expected.rowCount() || actual.columnCount() != expected.columnCount())
        return QStringLiteral("size %1 x %2, expected %3 x %4")
            .arg(actual.columnCount())
            .arg(actual.rowCount())
            .arg(expected.columnCount())
            .arg(expected.rowCount());
    // Scans row by row and returns at the first cell that differs, giving its column first.
    for (int r = 0; r < actual.rowCount(); ++r) {
        for (int c = 0; c < actual.columnCount(); ++c) {
            if (actual.cell(c, r) != expected.cell(c, r))
                return QStringLiteral("cell (%1, %2) is \"%3\", expected \"%4\"")
                    .arg(c)
                    .arg(r)
                    .arg(actual.cell(c, r), expected.cell(c, r));
        }
    }
    return {};
}

// Compares field by field; a failure lists every value that differs.
void compareSnapshots(const DocumentSnapshot &actual, const DocumentSnapshot &expected)
{
    // An empty list means equal; otherwise QCOMPARE prints every differing value at once.
    QCOMPARE(actual.differences(expected), QStringList());
}

} // namespace

// Each case builds its own ScorecardDocument and prompter; no window is involved.
class TestDocument final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // New-scorecard set-up.
    void setUpLayout_data();
    void setUpLayout();
    void unknownVariantWritesOnlyHeadings_data();
    void unknownVariantWritesOnlyHeadings();
    void answeringNoChangesNothing_data();
    void answeringNoChangesNothing();

    // Shared helpers.
    void cellIntegerValue_data();
    void cellIntegerValue();
    void toIntegerStrict_data();
    void toIntegerStrict();
    void roundHalfEven_data();
    void roundHalfEven();
    void pointsColour_data();
    void pointsColour();

    // Scoring rules.
    void selectOption_data();
    void selectOption();
    void unconvertiblePointsStopScoring();
    void summaryEdit_data();
    void summaryEdit();
    void summaryTotalSaturates();
    void modifiedFollowsChangesAndSaves();
    void categoryScores_data();
    void categoryScores();
    void numbersFollowTheAnswers();
};

// ---------------------------------------------------------------------------
// New-scorecard set-up

void TestDocument::setUpLayout_data()
{
    QTest::addColumn<QString>("prior");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("introRows");
    QTest::addColumn<int>("summaryRows");
    QTest::addColumn<int>("breakdownRows");
    QTest::addColumn<int>("introTotalRow"); // -1: none
    QTest::addColumn<int>("lastHeadingRow");

    // Big: 26 introduction rows (header and 25 items, no total), 27 Summary rows (header, 25
    // items, total), 151 breakdown rows (header and 25 six-row blocks), last heading 6 × 25 − 5 =
    // 145.
    QTest::newRow("first scorecard, big") << "fresh" << Big << 26 << 27 << 151 << -1 << 145;
    QTest::newRow("big over a big scorecard in progress")
        << "big in progress" << Big << 26 << 27 << 151 << -1 << 145;
    QTest::newRow("big over a small scorecard leaves no small text")
        << "small in progress" << Big << 26 << 27 << 151 << -1 << 145;
    // Small: 22 items, a total row 23 on both the introduction and the Summary, 1 + 22 × 6 = 133
    // breakdown rows, last heading 6 × 22 − 5 = 127.
    QTest::newRow("first scorecard, small") << "fresh" << Small << 24 << 24 << 133 << 23 << 127;
    QTest::newRow("small over a big scorecard in progress")
        << "big in progress" << Small << 24 << 24 << 133 << 23 << 127;
    QTest::newRow("small over a small scorecard in progress")
        << "small in progress" << Small << 24 << 24 << 133 << 23 << 127;
}

void TestDocument::setUpLayout()
{
    QFETCH(QString, prior);
    QFETCH(QString, variant);
    QFETCH(int, introRows);
    QFETCH(int, summaryRows);
    QFETCH(int, breakdownRows);
    QFETCH(int, introTotalRow);
    QFETCH(int, lastHeadingRow);

    ScorecardDocument document;
    fillInProgress(document, prior);
    // Taken before the set-up to check that it leaves basic information alone.
    const QString providerBefore = document.globals().ProviderName;
    const QStringList contactsBefore = document.contactLines();
    document.setScorecardVariant(variant);

    // The spy is connected after fillInProgress, so it counts only this set-up's signal.
    QSignalSpy filled(&document, &ScorecardDocument::scorecardFilled);
    ScriptedPrompter prompter;
    document.SetUpNewScorecard(prompter);

    // The question comes first, for the very first scorecard as for any other.
    QCOMPARE(prompter.questions, QStringList{Question});
    QCOMPARE(filled.size(), 1);
    // The signal's first argument is true when the variant was one of the two known ones.
    QCOMPARE(filled.at(0).at(0).toBool(), true);
    QCOMPARE(document.hasScorecard(), true);
    // Nothing of it has been saved yet, and its basic information was typed.
    QCOMPARE(document.isModified(), true);

    const CellTable &intro = document.evaluationGrid();
    const CellTable &summary = document.scorecardGrid();
    const CellTable &breakdown = document.breakDownGrid();
    QCOMPARE(intro.rowCount(), introRows);
    QCOMPARE(summary.rowCount(), summaryRows);
    QCOMPARE(breakdown.rowCount(), breakdownRows);

    QCOMPARE(QStringList({intro.cell(0, 0), intro.cell(1, 0)}),
             QStringList({"Item No", "Description"}));
    QCOMPARE(QStringList({summary.cell(0, 0), summary.cell(1, 0), summary.cell(2, 0),
                          summary.cell(3, 0), summary.cell(4, 0)}),
             QStringList({"Item No", "Description", "Max Points", "Points", "Comments"}));
    QCOMPARE(QStringList({breakdown.cell(0, 0), breakdown.cell(1, 0), breakdown.cell(2, 0)}),
             QStringList({"Description", "Points", "Select"}));

    const auto &items = catalogueOf(variant).items;
    const int itemCount = int(items.size());
    for (int k = 1; k <= itemCount; ++k) {
        const CatalogueItem &item = items[std::size_t(k - 1)];
        const QString number = QString::number(k);
        QCOMPARE(QStringList({intro.cell(0, k), intro.cell(1, k)}),
                 QStringList({number, text(item.description)}));
        QCOMPARE(QStringList({summary.cell(0, k), summary.cell(1, k), summary.cell(2, k),
                              summary.cell(3, k), summary.cell(4, k)}),
                 QStringList(
                     {number, text(item.description), QString::number(item.maxPoints), "0", ""}));

        // Item k's block starts at its heading 6k − 5, so item 1's is row 1 and item 2's row 7;
        // its Select cell shows the item's points, "0" at the start.
        const int heading = 6 * k - 5;
        QCOMPARE(QStringList({breakdown.cell(0, heading), breakdown.cell(1, heading),
                              breakdown.cell(2, heading)}),
                 QStringList({text(item.heading), "", "0"}));
        for (int j = 0; j < 5; ++j) {
            const int row = heading + 1 + j;
            const QStringList cells{breakdown.cell(0, row), breakdown.cell(1, row),
                                    breakdown.cell(2, row)};
            // Items with fewer than five options leave their later rows blank in every column.
            if (j < item.optionCount) {
                const CatalogueOption &option = item.options[std::size_t(j)];
                QCOMPARE(cells,
                         QStringList({text(option.text), QString::number(option.points), ""}));
            } else {
                QCOMPARE(cells, QStringList({"", "", ""})); // a shorter block's spare rows
            }
        }
    }
    QCOMPARE(breakdown.cell(0, lastHeadingRow), text(items.back().heading));

    // The total row is the last Summary row; both variants have a maximum of 100.
    const int totalRow = summaryRows - 1;
    QCOMPARE(QStringList({summary.cell(0, totalRow), summary.cell(1, totalRow),
                          summary.cell(2, totalRow), summary.cell(3, totalRow),
                          summary.cell(4, totalRow)}),
             QStringList({"", "Total", "100", "0", ""}));
    // Only the small variant has a total row on the introduction; the big one ends with its last
    // item.
    if (introTotalRow > 0) {
        QCOMPARE(introTotalRow, introRows - 1);
        QCOMPARE(QStringList({intro.cell(0, introTotalRow), intro.cell(1, introTotalRow)}),
                 QStringList({"", "Total"}));
    } else {
        QCOMPARE(intro.cell(1, introRows - 1), text(items.back().description));
    }

    // The whole state and points arrays are reset, past the small variant's last row and item as
    // well.
    QCOMPARE(toList(document.OptionStates()), QList<int>(OptionStateCount, OptionUnselected));
    QCOMPARE(toList(document.ItemPoints()), QList<int>(ItemPointsCount, 0));

    // Basic information belongs to the caller; the set-up leaves it alone.
    QCOMPARE(document.globals().ProviderName, providerBefore);
    QCOMPARE(document.contactLines(), contactsBefore);

    // Whatever came before, the tables end up as on a first scorecard.
    ScorecardDocument reference;
    setUp(reference, variant);
    // A reference document set up from nothing gives every expected cell, so no earlier text may
    // survive.
    QCOMPARE(firstDifference(intro, reference.evaluationGrid()), QString());
    QCOMPARE(firstDifference(summary, reference.scorecardGrid()), QString());
    QCOMPARE(firstDifference(breakdown, reference.breakDownGrid()), QString());
}

void TestDocument::unknownVariantWritesOnlyHeadings_data()
{
    QTest::addColumn<QString>("prior");
    QTest::addColumn<QString>("key");

    // The key must match exactly: a change of case, a trailing blank, an empty key or another name
    // all count as unknown.
    QTest::newRow("fresh document, lower-case key") << "fresh"
                                                    << "bigmunicipality";
    QTest::newRow("big in progress, key with a trailing blank") << "big in progress"
                                                                << "BigMunicipality ";
    QTest::newRow("small in progress, empty key") << "small in progress"
                                                  << "";
    QTest::newRow("big in progress, other variant name") << "big in progress"
                                                         << "MediumMunicipality";
}

void TestDocument::unknownVariantWritesOnlyHeadings()
{
    QFETCH(QString, prior);
    QFETCH(QString, key);

    ScorecardDocument document;
    fillInProgress(document, prior);
    document.setScorecardVariant(key);
    // The expected snapshot is the document as it was, plus the header cells only, so an unknown
    // key leaves every other cell, state and flag untouched.
    DocumentSnapshot expected = DocumentSnapshot::of(document);
    expected.evaluationGrid.setCell(0, 0, QStringLiteral("Item No"));
    expected.evaluationGrid.setCell(1, 0, QStringLiteral("Description"));
    const QStringList summaryHeadings{"Item No", "Description", "Max Points", "Points", "Comments"};
    for (int c = 0; c < 5; ++c)
        expected.scorecardGrid.setCell(c, 0, summaryHeadings.at(c));

    QSignalSpy filled(&document, &ScorecardDocument::scorecardFilled);
    QSignalSpy modified(&document, &ScorecardDocument::modifiedChanged);
    ScriptedPrompter prompter;
    document.SetUpNewScorecard(prompter);

    QCOMPARE(prompter.questions, QStringList{Question});
    compareSnapshots(DocumentSnapshot::of(document), expected);
    // After a snapshot failure the signal checks would only add noise, so the case stops there.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(filled.size(), 1);
    // The filled signal still comes once, but with false, and the changed flag does not move.
    QCOMPARE(filled.at(0).at(0).toBool(), false);
    QCOMPARE(modified.size(), 0);
}

void TestDocument::answeringNoChangesNothing_data()
{
    QTest::addColumn<QString>("prior");
    QTest::addColumn<QString>("variant");

    QTest::newRow("first scorecard: asked, No keeps the empty start") << "fresh" << Big;
    QTest::newRow("big scorecard in progress, new big") << "big in progress" << Big;
    QTest::newRow("small scorecard in progress, new small") << "small in progress" << Small;
}

void TestDocument::answeringNoChangesNothing()
{
    QFETCH(QString, prior);
    QFETCH(QString, variant);

    ScorecardDocument document;
    fillInProgress(document, prior);
    document.setScorecardVariant(variant);
    const DocumentSnapshot before = DocumentSnapshot::of(document);

    QSignalSpy filled(&document, &ScorecardDocument::scorecardFilled);
    QSignalSpy content(&document, &ScorecardDocument::contentChanged);
    QSignalSpy modified(&document, &ScorecardDocument::modifiedChanged);
    ScriptedPrompter prompter;
    // Answers are used in order: one No for ConfirmNewScorecard, one for the question
    // SetUpNewScorecard asks itself.
    prompter.confirmAnswers = {false, false};

    QCOMPARE(document.ConfirmNewScorecard(prompter), false);
    document.SetUpNewScorecard(prompter);

    // Both calls ask, so the question is recorded twice.
    QCOMPARE(prompter.questions, QStringList({Question, Question}));
    compareSnapshots(DocumentSnapshot::of(document), before);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(filled.size(), 0);
    QCOMPARE(content.size(), 0);
    QCOMPARE(modified.size(), 0);
}

// ---------------------------------------------------------------------------
// Shared helpers

void TestDocument::cellIntegerValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("empty") << "" << 0;
    QTest::newRow("plain") << "4" << 4;
    // Leading blanks are skipped and reading stops at the first character that is not a digit.
    QTest::newRow("leading blanks, trailing letters") << "  12abc" << 12;
    QTest::newRow("minus") << "-3" << -3;
    QTest::newRow("plus") << "+4" << 4;
    QTest::newRow("letters only") << "abc" << 0;
    // A blank between the sign and the digit stops the reading with no digit read, giving 0.
    QTest::newRow("blank between sign and digit") << " - 1" << 0;
    QTest::newRow("sign alone") << "-" << 0;
    QTest::newRow("decimal point stops") << "2.9" << 2;
    // Values past the int range clamp to the nearest limit instead of wrapping.
    QTest::newRow("beyond int saturates")
        << "12345678901234567890" << std::numeric_limits<int>::max();
    QTest::newRow("below int saturates") << "-99999999999" << std::numeric_limits<int>::min();
}

void TestDocument::cellIntegerValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(::cellIntegerValue(text), value);
}

void TestDocument::toIntegerStrict_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "12" << true << 12;
    QTest::newRow("minus zero") << "-0" << true << 0;
    QTest::newRow("plus") << "+4" << true << 4;
    // Leading blanks are accepted but trailing ones are not, so " 7" passes and "7 " fails.
    QTest::newRow("leading blank") << " 7" << true << 7;
    QTest::newRow("state value") << "17408" << true << 17408;
    QTest::newRow("trailing blank") << "7 " << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("decimal") << "1.0" << false << 0;
    QTest::newRow("beyond int") << "99999999999" << false << 0;
    QTest::newRow("letter") << "4a" << false << 0;
    // Only ASCII digits count; a digit from another script fails.
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0664)) << false << 0;
}

void TestDocument::toIntegerStrict()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);

    // A value no row expects, so the check below shows the output is not written when conversion
    // fails.
    int result = -12345; // left alone on failure
    QCOMPARE(::toIntegerStrict(text, &result), ok);
    QCOMPARE(result, ok ? value : -12345);
}

void TestDocument::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");

    // Exact halves go to the even neighbour: 50.5 gives 50 and 51.5 gives 52; other values round
    // to nearest.
    QTest::newRow("50.5 down to even") << 50.5 << 50;
    QTest::newRow("51.5 up to even") << 51.5 << 52;
    QTest::newRow("-0.5 to zero") << -0.5 << 0;
    QTest::newRow("-1.5 to -2") << -1.5 << -2;
    QTest::newRow("-2.5 to -2") << -2.5 << -2;
    QTest::newRow("88.57 up") << 88.57 << 89;
    // 40 / 3 is about 13.33, which rounds down to 13.
    QTest::newRow("13.33 down") << 40.0 / 3.0 << 13;
    QTest::newRow("beyond int saturates") << 1e12 << std::numeric_limits<int>::max();
    QTest::newRow("below int saturates") << -1e12 << std::numeric_limits<int>::min();
    // NaN gives 0 rather than a limit.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void TestDocument::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(::roundHalfEven(value), rounded);
}

void TestDocument::pointsColour_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<bool>("defined");

    QTest::newRow("0 red") << 0 << 0x1A37E7u << true;
    QTest::newRow("1 orange") << 1 << 0x066DFFu << true;
    QTest::newRow("2 yellow") << 2 << 0x12E8FFu << true;
    QTest::newRow("3 light yellow") << 3 << 0x99FFFFu << true;
    QTest::newRow("4 white") << 4 << 0xFFFFFFu << true;
    QTest::newRow("5 white") << 5 << 0xFFFFFFu << true;
    // Points off the scale give the same colour as 4 and 5, but with the defined flag false.
    QTest::newRow("6 off the scale") << 6 << 0xFFFFFFu << false;
    QTest::newRow("-1 off the scale") << -1 << 0xFFFFFFu << false;
}

void TestDocument::pointsColour()
{
    QFETCH(int, points);
    QFETCH(uint, colour);
    QFETCH(bool, defined);

    // The flag starts as the opposite of the expected value, so the test sees that the function
    // writes it every time.
    bool isDefined = !defined;
    QCOMPARE(uint(::pointsColour(points, &isDefined)), colour);
    QCOMPARE(isDefined, defined);
}

// ---------------------------------------------------------------------------
// Scoring rules

void TestDocument::selectOption_data()
{
    QTest::addColumn<QString>("variant");      // empty: no scorecard set up yet
    QTest::addColumn<StateList>("fileStates"); // laid over a big file's states
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<StateList>("states");  // every row not OptionUnselected
    QTest::addColumn<PointsList>("points"); // every item not at 0
    QTest::addColumn<bool>("modified");

    const int S = OptionSelected;

    // Big scorecard.
    QTest::newRow("big: row 3 of item 1")
        << Big << StateList{} << QList<int>{3} << StateList{{3, S}} << PointsList{{1, 3}} << true;
    // A second option of the same item moves the selection; row 5 of big item 1 is worth 1.
    QTest::newRow("big: row 3 then row 5 of item 1")
        << Big << StateList{} << QList<int>{3, 5} << StateList{{5, S}} << PointsList{{1, 1}}
        << true;
    QTest::newRow("big: selected option chosen again stays")
        << Big << StateList{} << QList<int>{3, 3} << StateList{{3, S}} << PointsList{{1, 3}}
        << true;
    // A heading row can be selected, but it adds no points to any item.
    QTest::newRow("big: heading row 7 selected, no points")
        << Big << StateList{} << QList<int>{7} << StateList{{7, S}} << PointsList{} << true;
    QTest::newRow("big: heading row 7 twice stays selected")
        << Big << StateList{} << QList<int>{7, 7} << StateList{{7, S}} << PointsList{} << true;
    // Selecting item 2's heading keeps item 2's chosen option and its 3 points.
    QTest::newRow("big: heading row keeps item 2's option")
        << Big << StateList{} << QList<int>{9, 7} << StateList{{7, S}, {9, S}} << PointsList{{2, 3}}
        << true;
    // Row 146 is item 25's first option, replaced by its last option, row 150, worth 0, so only
    // item 2 shows points.
    QTest::newRow("big: options of two items")
        << Big << StateList{} << QList<int>{9, 146, 150} << StateList{{9, S}, {150, S}}
        << PointsList{{2, 3}} << true;
    // Rows outside 1 to 150 change nothing, not even the changed flag.
    QTest::newRow("big: rows outside 1 to 150 ignored")
        << Big << StateList{} << QList<int>{0, -1, 151} << StateList{} << PointsList{} << false;

    QList<int> everyFirst;
    StateList everyFirstStates;
    PointsList allFour;
    // The first option of every big item is worth 4.
    for (int k = 1; k <= 25; ++k) {
        everyFirst << firstOptionRow(k);
        everyFirstStates << qMakePair(firstOptionRow(k), S);
        allFour << qMakePair(k, 4);
    }
    QTest::newRow("big: best option of all 25 items")
        << Big << StateList{} << everyFirst << everyFirstStates << allFour << true;

    // Odd states only a file can bring.
    QTest::newRow("big file: state 0 clicked ends selected")
        << Big << StateList{{4, 0}} << QList<int>{4} << StateList{{4, S}} << PointsList{{1, 2}}
        << true;
    QTest::newRow("big file: state 0 elsewhere left as it is")
        << Big << StateList{{4, 0}} << QList<int>{9} << StateList{{4, 0}, {9, S}}
        << PointsList{{2, 3}} << true;
    // No clicks, yet item 2 scores 3: opening the file scores from the states, and with two rows
    // selected the later one, row 9, counts.
    QTest::newRow("big file: rows 8 and 9 selected, last one counts")
        << Big << StateList{{8, S}, {9, S}} << QList<int>{} << StateList{{8, S}, {9, S}}
        << PointsList{{2, 3}} << false;
    // Choosing an option of item 1 leaves item 2's two selected rows as they were.
    QTest::newRow("big file: rows 8 and 9 stay when item 1 is chosen")
        << Big << StateList{{8, S}, {9, S}} << QList<int>{3} << StateList{{3, S}, {8, S}, {9, S}}
        << PointsList{{1, 3}, {2, 3}} << true;
    // Clicking row 8 clears row 9 and gives row 8's 4 points.
    QTest::newRow("big file: rows 8 and 9, row 8 chosen stays alone")
        << Big << StateList{{8, S}, {9, S}} << QList<int>{8} << StateList{{8, S}}
        << PointsList{{2, 4}} << true;

    // Small scorecard: item 20 has four options (rows 116-119), 21 three
    // (122-124), 22 four (128-131); the table ends at row 132.
    QTest::newRow("small: row 3 then row 5 of item 1")
        << Small << StateList{} << QList<int>{3, 5} << StateList{{5, S}} << PointsList{{1, 2}}
        << true;
    QTest::newRow("small: item 13's best option is worth 4")
        << Small << StateList{} << QList<int>{74} << StateList{{74, S}} << PointsList{{13, 4}}
        << true;
    QTest::newRow("small: second option of item 20")
        << Small << StateList{} << QList<int>{117} << StateList{{117, S}} << PointsList{{20, 2}}
        << true;
    // Row 120 is the blank fifth row of small item 20; clicking it changes nothing.
    QTest::newRow("small: empty fifth row of item 20 does nothing")
        << Small << StateList{} << QList<int>{120} << StateList{} << PointsList{} << false;
    QTest::newRow("small: empty rows keep item 20's choice")
        << Small << StateList{} << QList<int>{117, 120} << StateList{{117, S}}
        << PointsList{{20, 2}} << true;
    // Rows 125, 126 and 132 are blank spare rows of items 21 and 22.
    QTest::newRow("small: spare rows of items 21 and 22 do nothing")
        << Small << StateList{} << QList<int>{125, 126, 132} << StateList{} << PointsList{}
        << false;
    // Row 131, item 22's last option, is worth 0, so only item 21 shows points.
    QTest::newRow("small: last options of items 21 and 22")
        << Small << StateList{} << QList<int>{122, 131} << StateList{{122, S}, {131, S}}
        << PointsList{{21, 2}} << true;
    QTest::newRow("small: heading row of item 1")
        << Small << StateList{} << QList<int>{1} << StateList{{1, S}} << PointsList{} << true;
    // Rows past row 132 lie outside the small table and are ignored.
    QTest::newRow("small: rows past the table do nothing")
        << Small << StateList{} << QList<int>{133, 134, 139, 150} << StateList{} << PointsList{}
        << false;

    QList<int> smallFirst;
    StateList smallFirstStates;
    PointsList smallBest;
    for (int k = 1; k <= 22; ++k) {
        smallFirst << firstOptionRow(k);
        smallFirstStates << qMakePair(firstOptionRow(k), S);
        // The expected points come from each small item's first option in the catalogue.
        smallBest << qMakePair(
            k, smallMunicipalityCatalogue().items[std::size_t(k - 1)].options[0].points);
    }
    QTest::newRow("small: best option of all 22 items")
        << Small << StateList{} << smallFirst << smallFirstStates << smallBest << true;

    // With no scorecard, clicks are ignored and the states keep 0 rather than OptionUnselected.
    QTest::newRow("no scorecard yet: clicks do nothing")
        << QString() << StateList{} << QList<int>{2, 3, 7} << StateList{} << PointsList{} << false;
}

void TestDocument::selectOption()
{
    QFETCH(QString, variant);
    QFETCH(StateList, fileStates);
    QFETCH(QList<int>, clicks);
    QFETCH(StateList, states);
    QFETCH(PointsList, points);
    QFETCH(bool, modified);

    ScorecardDocument document;
    // File rows start from a file with no points but the given states; other rows from a confirmed
    // set-up, or from nothing when the variant is empty.
    if (!fileStates.isEmpty())
        document.applyFile(fileContents(variant, {}, fileStates));
    else if (!variant.isEmpty())
        setUp(document, variant);
    document.markSaved(); // so that the flag tells what the clicks changed
    const CellTable summaryBefore = document.scorecardGrid();

    for (int row : clicks) {
        QString error;
        // SelectOption returns true with no error for every click in this table, ignored rows
        // included.
        QVERIFY2(document.SelectOption(row, &error), qPrintable(error));
        QCOMPARE(error, QString());
    }

    // A document with no scorecard holds 0 states; a set-up one holds OptionUnselected in every
    // row.
    QList<int> expectedStates(OptionStateCount, variant.isEmpty() ? 0 : OptionUnselected);
    for (const auto &[row, state] : states)
        expectedStates[row - 1] = state;
    QList<int> expectedPoints(ItemPointsCount, 0);
    for (const auto &[item, value] : points)
        expectedPoints[item - 1] = value;
    QCOMPARE(toList(document.OptionStates()), expectedStates);
    QCOMPARE(toList(document.ItemPoints()), expectedPoints);
    QCOMPARE(document.isModified(), modified);
    if (variant.isEmpty())
        return;

    const int items = int(catalogueOf(variant).items.size());
    QStringList headingCells, expectedHeadingCells;
    for (int k = 1; k <= items; ++k) {
        // The Select cell of each heading row shows the item's points as soon as an option is
        // chosen.
        headingCells << document.breakDownGrid().cell(2, headingRow(k));
        expectedHeadingCells << QString::number(expectedPoints[k - 1]);
    }
    QCOMPARE(headingCells, expectedHeadingCells);

    // The Summary follows the choices only when it is refreshed.
    QCOMPARE(firstDifference(document.scorecardGrid(), summaryBefore), QString());

    document.refreshSummary();
    CellTable expectedSummary = summaryBefore;
    int total = 0;
    for (int k = 1; k <= items; ++k) {
        expectedSummary.setCell(3, k, QString::number(expectedPoints[k - 1]));
        total += expectedPoints[k - 1];
    }
    // The total goes in the row after the last item, which is 26 for big and 23 for small.
    expectedSummary.setCell(3, items + 1, QString::number(total));
    QCOMPARE(firstDifference(document.scorecardGrid(), expectedSummary), QString());
    QCOMPARE(document.globals().RunningTotal, total);
}

void TestDocument::unconvertiblePointsStopScoring()
{
    // Every option row of a proper table holds a number, so the conversion can
    // only fail when a table is scored under the other variant's rules: here a
    // small table whose variant became "BigMunicipality" (the basic-information
    // dialog sets it before its question, and No keeps the small tables). The
    // big rules then let the empty fifth row of small item 20 be chosen.
    ScorecardDocument document;
    // The file gives small item 1 five points and item 21 two points, with their options selected.
    document.applyFile(
        fileContents(Small, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    QCOMPARE(document.breakDownGrid().cell(2, headingRow(21)), QStringLiteral("2"));
    document.setScorecardVariant(Big);

    QString error;
    // Under the big rules row 120 is an option row; its Points cell is empty, so converting it
    // fails and the message quotes the empty text.
    QCOMPARE(document.SelectOption(120, &error), false);
    QCOMPARE(error, QStringLiteral("'''' is not a valid integer value"));

    // The new state stays; the failing item keeps its points, and so does
    // every other item, since a click changes the clicked item only.
    QCOMPARE(document.optionState(120), OptionSelected);
    QCOMPARE(document.optionState(2), OptionSelected);
    QCOMPARE(document.optionState(122), OptionSelected);
    QList<int> expectedPoints(ItemPointsCount, 0);
    expectedPoints[0] = 5;
    expectedPoints[20] = 2;
    QCOMPARE(toList(document.ItemPoints()), expectedPoints);
    QCOMPARE(document.breakDownGrid().cell(2, headingRow(21)), QStringLiteral("2"));

    // Recomputing every item meets the same blank cell and fails with the same message.
    QCOMPARE(document.ComputeItemPoints(&error), false);
    QCOMPARE(error, invalidIntegerMessage(QString()));
}

void TestDocument::summaryEdit_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("total"); // total cell after the edit

    // Before each edit the Summary shows older points than ItemPoints: big
    // "4" (ItemPoints 8), small "11" (ItemPoints 16).
    QTest::newRow("big: comment on item 1 leaves the total") << Big << 4 << 1 << true << "4";
    // An accepted comment rewrites the total from the points the Summary shows, so big gives 4,
    // not the 8 of ItemPoints.
    QTest::newRow("big: comment on the total row") << Big << 4 << 26 << true << "4";
    // Only column 4, the comments, accepts an edit; other columns, the header row and rows past
    // the total are rejected.
    QTest::newRow("big: points column is fixed") << Big << 3 << 1 << false << "4";
    QTest::newRow("big: description column is fixed") << Big << 1 << 5 << false << "4";
    QTest::newRow("big: heading row is fixed") << Big << 4 << 0 << false << "4";
    QTest::newRow("big: row past the total") << Big << 4 << 27 << false << "4";
    // Small's shown points are 5 + 4 + 2 = 11 from the file; row 8's 5 points are not counted yet.
    QTest::newRow("small: comment on item 22 forms the total") << Small << 4 << 22 << true << "11";
    QTest::newRow("small: comment on the total row") << Small << 4 << 23 << true << "11";
    QTest::newRow("small: total's points cell is fixed") << Small << 3 << 23 << false << "11";
}

void TestDocument::summaryEdit()
{
    QFETCH(QString, variant);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(bool, accepted);
    QFETCH(QString, total);

    ScorecardDocument document;
    if (variant == Big) {
        setUp(document, Big);
        document.SelectOption(2); // item 1: 4 points
        document.refreshSummary();
        document.SelectOption(8); // item 2: 4 points, not yet in the Summary
    } else {
        document.applyFile(
            fileContents(Small, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 2}));
        // Row 8 is item 2's first option, whose 5 points raise ItemPoints to 16 while the Summary
        // still shows 11.
        document.SelectOption(8); // item 2: 5 points, not yet in the Summary
    }
    document.markSaved();
    const int totalRow = document.summaryTotalRow();
    DocumentSnapshot expected = DocumentSnapshot::of(document);
    const QString comment = QStringLiteral("Asset register incomplete; see note 4");

    document.editSummaryCell(column, row, comment);

    // An accepted edit sets the comment, the total cell and RunningTotal and marks the document
    // changed; a rejected one must leave the whole snapshot unchanged.
    if (accepted) {
        expected.scorecardGrid.setCell(column, row, comment);
        expected.scorecardGrid.setCell(3, totalRow, total);
        expected.globals.RunningTotal = total.toInt();
        expected.modified = true;
    }
    compareSnapshots(DocumentSnapshot::of(document), expected);
}

void TestDocument::summaryTotalSaturates()
{
    // A crafted small file may bring points at the int limit; the total must
    // not wrap round to a negative number.
    ScorecardFileContents contents = fileContents(Small, {});
    // Two items at the int limit would overflow if added plainly.
    contents.points[0] = std::numeric_limits<int>::max();
    contents.points[1] = std::numeric_limits<int>::max();
    ScorecardDocument document;
    document.applyFile(contents);

    const QString limit = QString::number(std::numeric_limits<int>::max());
    // Row 23 is the small Summary's total row; the total clamps at the limit.
    QCOMPARE(document.scorecardGrid().cell(3, 23), limit);
    QCOMPARE(document.globals().RunningTotal, std::numeric_limits<int>::max());
    document.editSummaryCell(4, 1, QStringLiteral("Checked twice"));
    // The total worked out again for a comment edit clamps the same way.
    QCOMPARE(document.scorecardGrid().cell(3, 23), limit);
}

void TestDocument::modifiedFollowsChangesAndSaves()
{
    // The flag tells whether Save would write anything other than what the
    // last save or open held; a change undone by hand clears it again.
    ScorecardDocument document;
    document.setBasicInformation(QStringLiteral("Amberkloof"), QStringLiteral("East"),
                                 QStringLiteral("2010"));
    // With no scorecard set up, basic information alone does not mark the document changed.
    QCOMPARE(document.isModified(), false); // no scorecard: nothing to save
    setUp(document, Big);
    QCOMPARE(document.isModified(), true); // typed for it, never saved

    QSignalSpy spy(&document, &ScorecardDocument::modifiedChanged);
    // Returns the values signalled since the last call and clears the spy, so each step sees only
    // its own signals.
    const auto emitted = [&spy] {
        QList<bool> values;
        for (const QList<QVariant> &arguments : std::as_const(spy))
            values << arguments.at(0).toBool();
        spy.clear();
        return values;
    };
    const QStringList contacts = {QStringLiteral("T. Mokoena"), QString(), QString(), QString()};
    struct Step
    {
        const char *what;
        std::function<void()> action;
        // The values modifiedChanged must carry for this step, in order; an empty list means no
        // signal.
        QList<bool> signalled;
    };
    const QList<Step> steps = {
        {"saved", [&] { document.markSaved(); }, {false}},
        {"option chosen", [&] { document.SelectOption(3); }, {true}},
        {"another option of it", [&] { document.SelectOption(4); }, {}},
        {"saved again", [&] { document.markSaved(); }, {false}},
        {"other option", [&] { document.SelectOption(5); }, {true}},
        {"saved option chosen back", [&] { document.SelectOption(4); }, {false}},
        {"no row, refresh",
         [&] {
             // Row 0 is ignored and a refresh changes nothing that would be saved, so no signal.
             document.SelectOption(0);
             document.refreshSummary();
         },
         {}},
        {"comment",
         [&] { document.editSummaryCell(4, 3, QStringLiteral("Tariff study")); },
         {true}},
        {"comment emptied again", [&] { document.editSummaryCell(4, 3, QString()); }, {false}},
        {"name",
         [&] {
             document.setBasicInformation(QStringLiteral("Amberkloof LM"), QStringLiteral("East"),
                                          QStringLiteral("2010"));
         },
         {true}},
        {"name back",
         [&] {
             document.setBasicInformation(QStringLiteral("Amberkloof"), QStringLiteral("East"),
                                          QStringLiteral("2010"));
         },
         {false}},
        {"year",
         [&] {
             document.setBasicInformation(QStringLiteral("Amberkloof"), QStringLiteral("East"),
                                          QStringLiteral("2011"));
         },
         {true}},
        {"saved with the year", [&] { document.markSaved(); }, {false}},
        {"contact line", [&] { document.setContactLines(contacts); }, {true}},
        {"saved with the contact", [&] { document.markSaved(); }, {false}},
        {"new scorecard over it", [&] { setUp(document, Big); }, {true}},
        {"a file opened",
         [&] {
             // Opening a file counts as a save point, so the flag goes back to false.
             document.applyFile(fileContents(Big, {4, 4}));
         },
         {false}},
    };
    // One line per step, so a failure names the step and shows both sides.
    QStringList actual, expected;
    // One comparable line per step, so a failure shows the step name with both signals and flag.
    const auto line = [](const char *what, const QList<bool> &signalled, bool flag) {
        QStringList values;
        for (const bool value : signalled)
            values << QString::number(value);
        return QStringLiteral("%1: signalled [%2], modified %3")
            .arg(QLatin1String(what), values.join(QLatin1Char(' ')))
            .arg(flag);
    };
    // Expected flag: true after setUp, then the last value signalled by each step; steps without a
    // signal keep it.
    bool flag = true;
    for (const Step &step : steps) {
        step.action();
        if (!step.signalled.isEmpty())
            flag = step.signalled.last();
        actual << line(step.what, emitted(), document.isModified());
        expected << line(step.what, step.signalled, flag);
    }
    QCOMPARE(actual, expected);
}

void TestDocument::categoryScores_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QList<int>>("points"); // per item, from item 1
    QTest::addColumn<double>("financial");
    QTest::addColumn<double>("technical");
    QTest::addColumn<double>("institutional");
    QTest::addColumn<double>("social");

    // Big scores are points averaged over a category's items, so all 4 gives 4 in each.
    QTest::newRow("big: all 0") << Big << QList<int>(25, 0) << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("big: all 4") << Big << QList<int>(25, 4) << 4.0 << 4.0 << 4.0 << 4.0;

    // Financial 1,3,4,5,7,8,9,10,14,15 sum 29; Technical 2,3,4,6,7,9,10,11,12,
    // 13,14,16,17,18 sum 31; Institutional 11,19,20 sum 1; Social 21-25 sum 20.
    //                     1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20
    QList<int> sums29_31_1{3, 2, 3, 3, 3, 2, 3, 3, 3, 3, 0, 2, 2,
                           3, 2, 2, 2, 1, 1, 0, 4, 4, 4, 4, 4};
    QTest::newRow("big: sums 29, 31, 1 and 20")
        << Big << sums29_31_1 << 2.9 << 31.0 / 14.0 << 1.0 / 3.0 << 4.0;

    QList<int> smallMaxima;
    for (const CatalogueItem &item : smallMunicipalityCatalogue().items)
        smallMaxima << item.maxPoints;
    // Small points are scaled by each item's maximum to a scale of 4, so every item at its maximum
    // scores 4 in each category.
    QTest::newRow("small: every item at its maximum")
        << Small << smallMaxima << 4.0 << 4.0 << 4.0 << 4.0;

    QList<int> item13AtFour(22, 0);
    item13AtFour[12] = 4;
    // Item 13 is technical; at 4 of a maximum of 3 it adds 4 to a sum over twelve items.
    QTest::newRow("small: item 13 at 4 of max 3 counts 4")
        << Small << item13AtFour << 0.0 << 4.0 / 12.0 << 0.0 << 0.0;

    // Financial 1,3,4,5,6,7,8,11,12; Technical 2,3,5,7,8,9,10,11,13,14,20,21;
    // Institutional 15,16; Social 17,18,19,22.
    QList<int> mixed(22, 0);
    mixed[0] = 5;  // max 5: 4.0
    mixed[11] = 2; // max 4: 2.0
    mixed[20] = 1; // max 2: 2.0
    mixed[14] = 3; // max 5: 2.4
    mixed[21] = 3; // max 3: 4.0
    // Financial has items 1 and 12: (4.0 + 2.0) / 9; technical item 21: 2.0 / 12; institutional
    // item 15: 2.4 / 2; social item 22: 4.0 / 4.
    QTest::newRow("small: points scaled by each item's maximum")
        << Small << mixed << 6.0 / 9.0 << 2.0 / 12.0 << 2.4 / 2.0 << 4.0 / 4.0;
}

void TestDocument::categoryScores()
{
    QFETCH(QString, variant);
    QFETCH(QList<int>, points);
    QFETCH(double, financial);
    QFETCH(double, technical);
    QFETCH(double, institutional);
    QFETCH(double, social);

    ScorecardDocument document;
    document.applyFile(fileContents(variant, points));
    // Reading the scores changes nothing, not even the program-wide values.
    const Globals before = document.globals();
    const CategoryScores scores = document.categoryScores();
    // categoryScores only reads; the program-wide values must compare equal afterwards.
    QCOMPARE(document.globals(), before);

    QCOMPARE(scores.financial, financial);
    QCOMPARE(scores.technical, technical);
    QCOMPARE(scores.institutional, institutional);
    QCOMPARE(scores.social, social);
    // The spider page's step keeps them in the program-wide values.
    document.ComputeCategoryScores();
    const Globals &g = document.globals();
    QCOMPARE(
        CategoryScores({g.FinancialScore, g.TechnicalScore, g.InstitutionalScore, g.SocialScore}),
        scores);
}

// A core application is enough here, since no widget is built.
QTEST_GUILESS_MAIN(TestDocument)
// The typed reads follow the answers at once, whether or not the Summary page
// was refreshed since, and reading them changes nothing: the Summary still
// shows the points of its last refresh until it is shown again.
void TestDocument::numbersFollowTheAnswers()
{
    ScorecardDocument document;
    document.applyFile(fileContents(
        Big, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The file gave item 1 four points; item 2's second option adds 3 and item 21's first adds 4.
    QVERIFY(document.SelectOption(firstOptionRow(2) + 1)); // item 2, second option: 3 points
    QVERIFY(document.SelectOption(firstOptionRow(21)));    // item 21, first option: 4 points
    const DocumentSnapshot before = DocumentSnapshot::of(document);

    QCOMPARE(document.itemPoints(1), 4);
    QCOMPARE(document.itemPoints(2), 3);
    QCOMPARE(document.itemPoints(21), 4);
    // Item 26 is past the big catalogue and reads as 0.
    QCOMPARE(document.itemPoints(26), 0);
    // 4 + 3 + 4 = 11, read straight from the answers.
    QCOMPARE(document.total(), 11);
    QCOMPARE(document.chosenOption(2), 2);
    // Every item counts as answered: the file selected the option worth each item's points, 0
    // included.
    QCOMPARE(document.answeredItemCount(), 25); // the file answered every item
    const CategoryScores scores = document.categoryScores();
    // 4 over ten financial items is 0.4; 3 over fourteen technical; 4 over five social is 0.8.
    QCOMPARE(scores.financial, 0.4);      // item 1 of ten
    QCOMPARE(scores.technical, 3.0 / 14); // item 2 of fourteen
    QCOMPARE(scores.social, 0.8);         // item 21 of five
    const ScorecardRecord record = ScorecardRecord::fromDocument(QStringLiteral("x.sc"), document);
    QCOMPARE(record.items.at(1).points, 3);
    QCOMPARE(record.total, 11);
    QCOMPARE(record.social, 0.8);
    // Index 25 of the file's points is the total, after the 25 items.
    QCOMPARE(document.fileContents().points.at(25), 11);

    // None of the reads above may change any field of the document.
    QVERIFY(DocumentSnapshot::of(document) == before);
    // Before a refresh the Summary still shows the file's numbers: item 2 at 0 and the total row
    // 26 at 4.
    QCOMPARE(document.scorecardGrid().cell(SummaryColumn::Points, 2), QStringLiteral("0"));
    QCOMPARE(document.scorecardGrid().cell(SummaryColumn::Points, 26), QStringLiteral("4"));
    document.refreshSummary();
    QCOMPARE(document.scorecardGrid().cell(SummaryColumn::Points, 2), QStringLiteral("3"));
    QCOMPARE(document.scorecardGrid().cell(SummaryColumn::Points, 26), QStringLiteral("11"));
}

#include "tst_document.moc"
