// Capture and comparison of a document's state.
#include "DocumentSnapshot.h"

#include "ScorecardDocument.h"

// Each value is read through the document's own accessor and stored in a value member, so the
// snapshot keeps the state as it was at the call, and later edits to the document do not reach it.
DocumentSnapshot DocumentSnapshot::of(const ScorecardDocument &document)
{
    DocumentSnapshot s;
    s.globals = document.globals();
    s.evaluationGrid = document.evaluationGrid();
    s.scorecardGrid = document.scorecardGrid();
    s.breakDownGrid = document.breakDownGrid();
    s.optionStates = document.OptionStates();
    s.itemPoints = document.ItemPoints();
    s.contactLines = document.contactLines();
    s.hasScorecard = document.hasScorecard();
    s.modified = document.isModified();
    return s;
}

// The globals are compared field by field rather than as a whole, which leaves out
// BasicInfoComplete and the four scores. Every table, both arrays, the contact lines and both
// flags must still be equal.
bool DocumentSnapshot::sameFileContent(const DocumentSnapshot &other) const
{
    const Globals &a = globals;
    const Globals &b = other.globals;
    return a.ProgramVersion == b.ProgramVersion && a.ScorecardVariant == b.ScorecardVariant &&
           a.ProviderName == b.ProviderName && a.AdditionalDetails == b.AdditionalDetails &&
           a.AssessmentDate == b.AssessmentDate && a.FileProgramVersion == b.FileProgramVersion &&
           a.RunningTotal == b.RunningTotal && evaluationGrid == other.evaluationGrid &&
           scorecardGrid == other.scorecardGrid && breakDownGrid == other.breakDownGrid &&
           optionStates == other.optionStates && itemPoints == other.itemPoints &&
           contactLines == other.contactLines && hasScorecard == other.hasScorecard &&
           modified == other.modified;
}

namespace {

// Quoting makes an empty text or a trailing blank visible in a failure line, for example ""
// against "x" rather than a blank against x.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A line is appended only when the two texts differ, so an empty list means every compared value
// matched.
void compare(QStringList &out, const QString &name, const QString &actual, const QString &expected)
{
    if (actual != expected)
        out.append(QStringLiteral("%1: %2, expected %3").arg(name, actual, expected));
}

// When the sizes differ, only the size line is written and no cells are compared, because a cell
// of one table may not exist in the other. Columns print first, for example "scorecardGrid: 5 x 12
// cells, expected 5 x 13".
void compareTables(QStringList &out, const QString &name, const CellTable &actual,
                   const CellTable &expected)
{
    if (actual.rowCount() != expected.rowCount() ||
        actual.columnCount() != expected.columnCount()) {
        out.append(QStringLiteral("%1: %2 x %3 cells, expected %4 x %5")
                       .arg(name)
                       .arg(actual.columnCount())
                       .arg(actual.rowCount())
                       .arg(expected.columnCount())
                       .arg(expected.rowCount()));
        return;
    }
    // Cells are named as (column, row), the same order cell() takes them in.
    for (int r = 0; r < actual.rowCount(); ++r) {
        for (int c = 0; c < actual.columnCount(); ++c)
            compare(out, QStringLiteral("%1 (%2, %3)").arg(name).arg(c).arg(r),
                    quoted(actual.cell(c, r)), quoted(expected.cell(c, r)));
    }
}

// Both arguments have the same std::array type, so they have the same size. firstIndex only shifts
// the printed index, so with 1 the element at position 0 is reported as [1].
template <typename Array>
void compareArrays(QStringList &out, const QString &name, const Array &actual,
                   const Array &expected, int firstIndex)
{
    for (std::size_t i = 0; i < actual.size(); ++i)
        compare(out, QStringLiteral("%1[%2]").arg(name).arg(int(i) + firstIndex),
                QString::number(actual[i]), QString::number(expected[i]));
}

} // namespace

// Texts are quoted and numbers go through QString::number, so RunningTotal 12 against 14 reads
// "globals.RunningTotal: 12, expected 14". Unlike sameFileContent, this also compares the session
// values.
QStringList globalsDifferences(const Globals &a, const Globals &e)
{
    QStringList out;
    const auto text = [&](const char *name, const QString &actual, const QString &expected) {
        compare(out, QStringLiteral("globals.") + QLatin1String(name), quoted(actual),
                quoted(expected));
    };
    const auto number = [&](const char *name, double actual, double expected) {
        compare(out, QStringLiteral("globals.") + QLatin1String(name), QString::number(actual),
                QString::number(expected));
    };
    text("ProgramVersion", a.ProgramVersion, e.ProgramVersion);
    text("ScorecardVariant", a.ScorecardVariant, e.ScorecardVariant);
    text("ProviderName", a.ProviderName, e.ProviderName);
    text("AdditionalDetails", a.AdditionalDetails, e.AdditionalDetails);
    text("AssessmentDate", a.AssessmentDate, e.AssessmentDate);
    text("FileProgramVersion", a.FileProgramVersion, e.FileProgramVersion);
    number("BasicInfoComplete", a.BasicInfoComplete, e.BasicInfoComplete);
    number("RunningTotal", a.RunningTotal, e.RunningTotal);
    number("FinancialScore", a.FinancialScore, e.FinancialScore);
    number("TechnicalScore", a.TechnicalScore, e.TechnicalScore);
    number("InstitutionalScore", a.InstitutionalScore, e.InstitutionalScore);
    number("SocialScore", a.SocialScore, e.SocialScore);
    return out;
}

// Lines come in a fixed order: globals, the three tables, the two arrays, then the contact lines
// and the two flags. The first line of a failure therefore names the earliest differing group.
QStringList DocumentSnapshot::differences(const DocumentSnapshot &expected) const
{
    QStringList out = globalsDifferences(globals, expected.globals);
    compareTables(out, QStringLiteral("evaluationGrid"), evaluationGrid, expected.evaluationGrid);
    compareTables(out, QStringLiteral("scorecardGrid"), scorecardGrid, expected.scorecardGrid);
    compareTables(out, QStringLiteral("breakDownGrid"), breakDownGrid, expected.breakDownGrid);
    // OptionStates is indexed by breakdown row, from 1; ItemPoints by item, from 1.
    compareArrays(out, QStringLiteral("OptionStates"), optionStates, expected.optionStates, 1);
    compareArrays(out, QStringLiteral("ItemPoints"), itemPoints, expected.itemPoints, 1);
    // The contact lines are joined with '|' into one value, so a changed, added or missing line
    // shows as one entry with the whole list on each side.
    compare(out, QStringLiteral("contactLines"), quoted(contactLines.join(QLatin1Char('|'))),
            quoted(expected.contactLines.join(QLatin1Char('|'))));
    // The booleans print as 0 or 1.
    compare(out, QStringLiteral("hasScorecard"), QString::number(hasScorecard),
            QString::number(expected.hasScorecard));
    compare(out, QStringLiteral("modified"), QString::number(modified),
            QString::number(expected.modified));
    return out;
}
