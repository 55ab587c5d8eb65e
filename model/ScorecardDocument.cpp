// Set-up, scoring and category rules of the scorecard document.
#include "ScorecardDocument.h"

#include "Catalogue.h"
#include "Prompter.h"
#include "ScorecardFile.h"

#include <algorithm>
#include <limits>

namespace {

const QString NewScorecardQuestion =
    QStringLiteral("Any unsaved information will be lost, Continue ?");

QString number(int value)
{
    return numberText(value);
}

// Every set-up writes these, whatever the variant.
void writeHeadings(CellTable &evaluation, CellTable &summary)
{
    evaluation.setCell(0, 0, QStringLiteral("Item No"));
    evaluation.setCell(1, 0, QStringLiteral("Description"));
    const char *summaryHeadings[] = {"Item No", "Description", "Max Points", "Points", "Comments"};
    for (int c = 0; c < 5; ++c)
        summary.setCell(c, 0, QLatin1String(summaryHeadings[c]));
}

// The three tables of a fresh scorecard of one variant. Built once per variant; a set-up copies
// them, sharing every text.
struct FreshTables
{
    CellTable evaluation{2, 0};
    CellTable summary{5, 0};
    CellTable breakdown{3, 0};
};

FreshTables makeFreshTables(const Catalogue &catalogue, bool big)
{
    FreshTables t;
    const int items = int(catalogue.items.size());
    // A small scorecard has a "Total" row in the Introduction table; the
    // breakdown keeps one block of six rows per item after the heading row.
    t.evaluation.setRowCount(big ? items + 1 : items + 2);
    t.summary.setRowCount(items + 2);
    t.breakdown.setRowCount(6 * items + 1);

    writeHeadings(t.evaluation, t.summary);
    t.breakdown.setCell(0, 0, QStringLiteral("Description"));
    t.breakdown.setCell(1, 0, QStringLiteral("Points"));
    t.breakdown.setCell(2, 0, QStringLiteral("Select"));

    for (int k = 1; k <= items; ++k) {
        const CatalogueItem &item = catalogue.items[std::size_t(k - 1)];
        const QString description = QLatin1String(item.description);
        t.evaluation.setCell(0, k, number(k));
        t.evaluation.setCell(1, k, description);

        t.summary.setCell(0, k, number(k));
        t.summary.setCell(1, k, description);
        t.summary.setCell(2, k, number(item.maxPoints));
        t.summary.setCell(3, k, number(0));

        t.breakdown.setCell(0, headingRow(k), QLatin1String(item.heading));
        t.breakdown.setCell(2, headingRow(k), number(0));
        int row = firstOptionRow(k);
        for (const CatalogueOption &option : item.answerOptions()) {
            t.breakdown.setCell(0, row, QLatin1String(option.text));
            t.breakdown.setCell(1, row, number(option.points));
            ++row;
        }
    }
    if (!big)
        t.evaluation.setCell(1, items + 1, QStringLiteral("Total"));

    const int total = items + 1;
    t.summary.setCell(1, total, QStringLiteral("Total"));
    t.summary.setCell(2, total, number(100));
    t.summary.setCell(3, total, number(0));
    return t;
}

const FreshTables &freshTables(bool big)
{
    static const FreshTables bigTables = makeFreshTables(bigMunicipalityCatalogue(), true);
    static const FreshTables smallTables = makeFreshTables(smallMunicipalityCatalogue(), false);
    return big ? bigTables : smallTables;
}

} // namespace

ScorecardDocument::ScorecardDocument(QObject *parent) : QObject(parent) {}

int ScorecardDocument::optionState(int row) const
{
    if (row < 1 || row > OptionStateCount)
        return 0;
    return m_optionStates[std::size_t(row - 1)];
}

bool ScorecardDocument::isBigMunicipality() const
{
    return m_globals.ScorecardVariant == QLatin1String(BigMunicipality);
}

bool ScorecardDocument::isSmallMunicipality() const
{
    return m_globals.ScorecardVariant == QLatin1String(SmallMunicipality);
}

int ScorecardDocument::scoredItemCount() const
{
    return isSmallMunicipality() ? int(smallMunicipalityCatalogue().items.size()) : ItemPointsCount;
}

bool ScorecardDocument::isOptionRow(int row) const
{
    if (row < 1 || row > OptionStateCount || isHeadingRow(row))
        return false;
    if (!isSmallMunicipality())
        return true;
    const auto &items = smallMunicipalityCatalogue().items;
    const int item = itemOfRow(row);
    if (item > int(items.size()))
        return false;
    return row - firstOptionRow(item) < items[std::size_t(item - 1)].optionCount;
}

int ScorecardDocument::chosenOption(int item) const
{
    if (!m_hasScorecard || item < 1 || item > scoredItemCount())
        return 0;
    int chosen = 0;
    for (int j = 0; j < 5; ++j) {
        const int row = firstOptionRow(item) + j;
        if (isOptionRow(row) && optionState(row) == OptionSelected)
            chosen = j + 1;
    }
    return chosen;
}

int ScorecardDocument::answeredItemCount() const
{
    int answered = 0;
    for (int k = 1; k <= scoredItemCount(); ++k) {
        if (chosenOption(k) > 0)
            ++answered;
    }
    return answered;
}

int ScorecardDocument::itemPoints(int item) const
{
    if (!m_hasScorecard || item < 1 || item > scoredItemCount())
        return 0;
    return m_itemPoints[std::size_t(item - 1)];
}

int ScorecardDocument::total() const
{
    qint64 sum = 0;
    for (int k = 1; k <= scoredItemCount(); ++k)
        sum += itemPoints(k);
    return int(
        std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const Catalogue *ScorecardDocument::catalogue() const
{
    return m_hasScorecard ? findCatalogue(m_globals.ScorecardVariant) : nullptr;
}

CategoryScores ScorecardDocument::categoryScores() const
{
    const Catalogue *variant = catalogue();
    return variant ? CategoryScores::of(*variant, m_itemPoints) : CategoryScores();
}

ScorecardFileContents ScorecardDocument::fileContents() const
{
    ScorecardFileContents contents;
    contents.programVersion = m_globals.ProgramVersion;
    contents.variant = m_globals.ScorecardVariant;
    contents.providerName = m_globals.ProviderName;
    contents.additionalDetails = m_globals.AdditionalDetails;
    contents.assessmentDate = m_globals.AssessmentDate;
    contents.contactLines = m_contactLines;
    // One points line and one comment per Summary row below the heading: the
    // items, then the total.
    const int rows = m_scorecardGrid.rowCount() - 1;
    contents.points.reserve(rows);
    contents.comments.reserve(rows);
    for (int row = 1; row <= rows; ++row) {
        contents.points.append(row <= scoredItemCount() ? itemPoints(row) : total());
        contents.comments.append(m_scorecardGrid.cell(SummaryColumn::Comments, row));
    }
    contents.optionStates = m_optionStates;
    return contents;
}

void ScorecardDocument::markSaved()
{
    // The file is now one of this program version.
    m_globals.FileProgramVersion = m_globals.ProgramVersion;
    m_savedForm = ScorecardFile::encode(fileContents());
    updateModified();
}

void ScorecardDocument::updateModified()
{
    // Comparing the file forms, rather than counting edits, lets an option
    // chosen and chosen back, or a comment typed and restored, leave the
    // scorecard unchanged. The form is about 10 kB: cheap to build per edit.
    setModifiedState(m_hasScorecard && ScorecardFile::encode(fileContents()) != m_savedForm);
}

void ScorecardDocument::setModifiedState(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(modified);
}

void ScorecardDocument::setBasicInformation(const QString &providerName,
                                            const QString &additionalDetails,
                                            const QString &assessmentDate)
{
    m_globals.ProviderName = providerName;
    m_globals.AdditionalDetails = additionalDetails;
    m_globals.AssessmentDate = assessmentDate;
    updateModified();
    Q_EMIT basicInformationChanged();
}

void ScorecardDocument::setScorecardVariant(const QString &variant)
{
    m_globals.ScorecardVariant = variant;
}

void ScorecardDocument::setContactLines(const QStringList &lines)
{
    m_contactLines = lines;
    updateModified();
}

bool ScorecardDocument::CheckBasicInfoComplete(const QString &providerName,
                                               const QString &additionalDetails,
                                               const QString &assessmentDate)
{
    m_globals.BasicInfoComplete =
        firstMissingBasicInformation(providerName, additionalDetails, assessmentDate) ==
        BasicInformationField::None;
    return m_globals.BasicInfoComplete;
}

bool ScorecardDocument::ConfirmNewScorecard(Prompter &prompter) const
{
    return prompter.confirm(NewScorecardQuestion);
}

void ScorecardDocument::SetUpNewScorecard(Prompter &prompter)
{
    if (ConfirmNewScorecard(prompter))
        FillNewScorecard();
}

void ScorecardDocument::FillNewScorecard()
{
    fillNewScorecard(true);
}

void ScorecardDocument::fillNewScorecard(bool checkModified)
{
    writeHeadings(m_evaluationGrid, m_scorecardGrid);

    const bool big = isBigMunicipality();
    const bool known = big || isSmallMunicipality();
    if (known) {
        fillTables(big);
        m_hasScorecard = true;
        if (checkModified)
            updateModified();
    }
    Q_EMIT scorecardFilled(known);
    Q_EMIT contentChanged();
}

void ScorecardDocument::fillTables(bool big)
{
    const FreshTables &fresh = freshTables(big);
    m_tableCatalogue = big ? &bigMunicipalityCatalogue() : &smallMunicipalityCatalogue();
    m_evaluationGrid = fresh.evaluation;
    m_scorecardGrid = fresh.summary;
    m_breakDownGrid = fresh.breakdown;
    m_optionStates.fill(OptionUnselected);
    m_itemPoints.fill(0);
    m_summaryPoints.fill(0);
}

ScorecardDocument::Choice ScorecardDocument::choose(int row) const
{
    Choice choice{answerState(), 0, true};
    // Nothing can be chosen before a scorecard exists, nor on a row that its
    // table does not have: a small table ends after its 22nd item.
    if (!m_hasScorecard || row < 1 || row > OptionStateCount || (row + 5) / 6 > scoredItemCount())
        return choice;
    // The empty rows of a small scorecard's shorter blocks hold no option.
    if (isSmallMunicipality() && !isHeadingRow(row) && !isOptionRow(row))
        return choice;

    int &state = choice.answers.optionStates[std::size_t(row - 1)];
    // A heading row has a state of its own but no points.
    if (isHeadingRow(row)) {
        state = OptionSelected;
        return choice;
    }

    // A second selection clears the item; the chosen row is then selected
    // again, so choosing the selected option keeps it. Only the clicked item
    // changes: every other item keeps its options and its points, which for
    // a small scorecard may come from the file alone.
    choice.item = itemOfRow(row);
    state = OptionSelected;
    const auto first = choice.answers.optionStates.begin() + (firstOptionRow(choice.item) - 1);
    if (std::count(first, first + 5, OptionSelected) > 1) {
        std::fill(first, first + 5, OptionUnselected);
        state = OptionSelected;
    }
    if (const std::optional<int> points = optionPoints(row))
        choice.answers.itemPoints[std::size_t(choice.item - 1)] = *points;
    else
        choice.pointsRead = false;
    return choice;
}

AnswerState ScorecardDocument::answersAfterChoosing(int row) const
{
    return choose(row).answers;
}

bool ScorecardDocument::SelectOption(int row, QString *error)
{
    const Choice choice = choose(row);
    const bool changed = choice.answers != answerState();
    m_optionStates = choice.answers.optionStates;
    m_itemPoints = choice.answers.itemPoints;
    // The chosen item's heading row shows its points; a failed reading of
    // them leaves the heading as it was.
    if (choice.item > 0 && choice.pointsRead)
        m_breakDownGrid.setCell(BreakdownColumn::Select, headingRow(choice.item),
                                number(m_itemPoints[std::size_t(choice.item - 1)]));
    if (!choice.pointsRead && error)
        *error = invalidIntegerMessage(QString());
    if (changed) {
        updateModified();
        Q_EMIT contentChanged();
    }
    return choice.pointsRead;
}

bool ScorecardDocument::ComputeItemPoints(QString *error)
{
    m_itemPoints.fill(0);
    const int items = scoredItemCount();
    for (int k = 1; k <= items; ++k) {
        for (int row = firstOptionRow(k); row <= firstOptionRow(k) + 4; ++row) {
            if (optionState(row) != OptionSelected)
                continue;
            const std::optional<int> points = optionPoints(row);
            if (!points) {
                if (error)
                    *error = invalidIntegerMessage(QString());
                return false;
            }
            m_itemPoints[std::size_t(k - 1)] = *points;
        }
    }
    return true;
}

std::optional<int> ScorecardDocument::optionPoints(int row) const
{
    // The rows are those of the table on show, which a change of variant
    // without a new set-up leaves as they were.
    const int item = itemOfRow(row);
    if (!m_tableCatalogue || isHeadingRow(row) || item < 1 ||
        item > int(m_tableCatalogue->items.size()))
        return std::nullopt;
    const auto options = m_tableCatalogue->items[std::size_t(item - 1)].answerOptions();
    const int option = row - firstOptionRow(item);
    if (option >= int(options.size()))
        return std::nullopt;
    return options[std::size_t(option)].points;
}

void ScorecardDocument::writeHeadingPoints()
{
    const int items = scoredItemCount();
    for (int k = 1; k <= items; ++k)
        m_breakDownGrid.setCell(BreakdownColumn::Select, headingRow(k),
                                number(m_itemPoints[std::size_t(k - 1)]));
}

void ScorecardDocument::writeSummaryTotal()
{
    // A file may bring points near the int limits; the sum saturates there
    // instead of wrapping round to a negative total. A small scorecard has its
    // total in row 23, right below its 22 items.
    const int items = scoredItemCount();
    qint64 total = 0;
    for (int k = 1; k <= items; ++k)
        total += m_summaryPoints[std::size_t(k - 1)];
    m_globals.RunningTotal = int(std::clamp<qint64>(total, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
    m_scorecardGrid.setCell(SummaryColumn::Points, items + 1, number(m_globals.RunningTotal));
}

void ScorecardDocument::writeSummaryPoints()
{
    m_summaryPoints = m_itemPoints;
    const int items = scoredItemCount();
    for (int k = 1; k <= items; ++k)
        m_scorecardGrid.setCell(SummaryColumn::Points, k,
                                number(m_summaryPoints[std::size_t(k - 1)]));
    writeSummaryTotal();
}

void ScorecardDocument::refreshSummary()
{
    writeSummaryPoints();
    Q_EMIT contentChanged();
}

void ScorecardDocument::editSummaryCell(int column, int row, const QString &text)
{
    // Only the comments can be edited; the other columns are fixed.
    if (column != SummaryColumn::Comments || row < 1 || row >= m_scorecardGrid.rowCount())
        return;
    m_scorecardGrid.setCell(column, row, text);
    if (isSmallMunicipality())
        writeSummaryTotal();
    updateModified();
    Q_EMIT contentChanged();
}

AnswerState ScorecardDocument::answerState() const
{
    return {m_optionStates, m_itemPoints};
}

void ScorecardDocument::restoreAnswerState(const AnswerState &state)
{
    m_optionStates = state.optionStates;
    m_itemPoints = state.itemPoints;
    writeHeadingPoints();
    updateModified();
    Q_EMIT contentChanged();
}

void ScorecardDocument::ComputeCategoryScores()
{
    const Catalogue *variant = catalogue();
    if (!variant)
        return; // no category table for an unknown variant: keep the last scores
    const CategoryScores scores = CategoryScores::of(*variant, m_summaryPoints);
    m_globals.FinancialScore = scores.financial;
    m_globals.TechnicalScore = scores.technical;
    m_globals.InstitutionalScore = scores.institutional;
    m_globals.SocialScore = scores.social;
}

void ScorecardDocument::applyFile(const ScorecardFileContents &contents, ChangeTracking tracking)
{
    m_globals.FileProgramVersion = contents.programVersion;
    m_globals.ScorecardVariant = contents.variant;
    m_globals.ProviderName = contents.providerName;
    m_globals.AdditionalDetails = contents.additionalDetails;
    m_globals.AssessmentDate = contents.assessmentDate;
    m_contactLines = contents.contactLines;
    // Whether the scorecard changed is asked once, when the whole file is in.
    fillNewScorecard(false);

    for (int r = 1; r <= int(contents.comments.size()); ++r)
        m_scorecardGrid.setCell(SummaryColumn::Comments, r, contents.comments.at(r - 1));

    if (isBigMunicipality()) {
        // The option states are the truth: a file may hold points lines saved
        // before the points were brought up to date.
        m_optionStates = contents.optionStates;
        ComputeItemPoints();
    } else if (isSmallMunicipality()) {
        // The points lines are the truth: a line above 0 chooses the item's
        // option of that worth (the options of a small item all differ); a 0
        // does so only where the file chose that option and no other. Points
        // that no option offers stay as they are, with no option chosen,
        // until the assessor chooses one.
        const auto &items = smallMunicipalityCatalogue().items;
        for (int k = 1; k <= int(items.size()); ++k) {
            const int itemPoints = contents.points.value(k - 1);
            m_itemPoints[std::size_t(k - 1)] = itemPoints;
            const auto options = items[std::size_t(k - 1)].answerOptions();
            const auto fileStates = contents.optionStates.begin() + (firstOptionRow(k) - 1);
            const bool oneChosenInFile =
                std::count(fileStates, fileStates + int(options.size()), OptionSelected) == 1;
            for (int j = 0; j < int(options.size()); ++j) {
                if (options[std::size_t(j)].points != itemPoints)
                    continue;
                if (itemPoints > 0 || (oneChosenInFile && fileStates[j] == OptionSelected))
                    m_optionStates[std::size_t(firstOptionRow(k) + j - 1)] = OptionSelected;
            }
        }
    }
    writeSummaryPoints();
    writeHeadingPoints();
    // What was just read is what a save would write: nothing has changed.
    m_savedForm =
        tracking == ChangeTracking::On ? ScorecardFile::encode(fileContents()) : QByteArray();
    setModifiedState(false);
    Q_EMIT basicInformationChanged();
    Q_EMIT contentChanged();
}

void ScorecardDocument::prepareForSaving()
{
    refreshSummary();
}

void ScorecardDocument::prepareForPrinting()
{
    refreshSummary();
}
