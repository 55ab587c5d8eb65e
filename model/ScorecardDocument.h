// The one scorecard the program holds: the answers and points as numbers,
// the comments, basic information and contact lines, the three tables of
// text cells the pages show, and every rule that changes them. Numbers are
// read through the typed, side-effect-free operations; the cell texts are
// written from them when the pages refresh.
#pragma once

#include "CategoryScores.h"
#include "CellTable.h"
#include "Globals.h"
#include "ScorecardBasics.h"
#include "ScorecardFileContents.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <array>
#include <optional>

class Prompter;
struct Catalogue;

// Every answer a click can change: the state of each breakdown row and the
// points of each item. Taken before and after a change, it lets that change be
// undone and done again exactly, also where a file left points that no option
// gives.
struct AnswerState
{
    std::array<int, OptionStateCount> optionStates{};
    std::array<int, ItemPointsCount> itemPoints{};

    bool operator==(const AnswerState &other) const = default;
};

class ScorecardDocument final : public QObject
{
    Q_OBJECT

public:
    explicit ScorecardDocument(QObject *parent = nullptr);

    const Globals &globals() const { return m_globals; }
    const CellTable &evaluationGrid() const { return m_evaluationGrid; }
    const CellTable &scorecardGrid() const { return m_scorecardGrid; }
    const CellTable &breakDownGrid() const { return m_breakDownGrid; }
    const std::array<int, OptionStateCount> &OptionStates() const { return m_optionStates; }
    const std::array<int, ItemPointsCount> &ItemPoints() const { return m_itemPoints; }
    // State of breakdown row `row` (1 to 150); 0 for any other row.
    int optionState(int row) const;
    // The contact memo's lines: name, telephone, fax and e-mail.
    const QStringList &contactLines() const { return m_contactLines; }

    bool isBigMunicipality() const;
    bool isSmallMunicipality() const;
    // Number of items the scoring rules run over: 22 for a small scorecard,
    // 25 otherwise.
    int scoredItemCount() const;
    // Whether breakdown row `row` holds an answer option of the current table.
    bool isOptionRow(int row) const;
    // The Summary table's total row.
    int summaryTotalRow() const { return m_scorecardGrid.rowCount() - 1; }
    // The chosen answer option of item `item` (from 1), counted from 1; 0 when
    // none is chosen. Should a file carry two chosen options in one item, the
    // last one counts, as it does for the points.
    int chosenOption(int item) const;
    // Items with a chosen option; 0 before any scorecard exists.
    int answeredItemCount() const;
    // The points of item `item` (from 1) as the answers give them, whether or
    // not the Summary page was refreshed since; 0 for an item the scorecard
    // does not have.
    int itemPoints(int item) const;
    // The sum of the items' points, held within an int.
    int total() const;
    // The spider diagram's four values from the items' points; zero before a
    // scorecard exists.
    CategoryScores categoryScores() const;
    // The catalogue of the scorecard's variant; null before a scorecard exists.
    const Catalogue *catalogue() const;
    // The scorecard as a file holds it: what Save writes, with the points as
    // they stand and this program's version.
    ScorecardFileContents fileContents() const;

    // True once a scorecard of a known variant has been set up or opened.
    bool hasScorecard() const { return m_hasScorecard; }
    // True when Save would write something other than what the last save or
    // open held: any option, points, comment, basic information or contact
    // line that differs. A set-up before anything was saved or opened counts
    // as changed, since the basic information was typed for it.
    bool isModified() const { return m_modified; }
    // The scorecard as it stands was just written to a file.
    void markSaved();

    // Basic information, as the basic-information dialog hands it over.
    void setBasicInformation(const QString &providerName, const QString &additionalDetails,
                             const QString &assessmentDate);
    void setScorecardVariant(const QString &variant);
    void setContactLines(const QStringList &lines);
    // Completeness of the basic information; stores the result too.
    bool CheckBasicInfoComplete(const QString &providerName, const QString &additionalDetails,
                                const QString &assessmentDate);

    // New-scorecard set-up.
    bool ConfirmNewScorecard(Prompter &prompter) const;
    void FillNewScorecard();
    void SetUpNewScorecard(Prompter &prompter);

    // Scoring rules. `SelectOption` and `ComputeItemPoints` return false with
    // the conversion error in `error` when a selected option has no number as
    // its points; what changed before the failure stays changed.
    bool SelectOption(int row, QString *error = nullptr);
    // The answers as choosing `row` would leave them, by the same rule;
    // nothing changes.
    AnswerState answersAfterChoosing(int row) const;
    bool ComputeItemPoints(QString *error = nullptr);
    // The Summary refresh: points from ItemPoints, then the total.
    void refreshSummary();
    // The model's half of the Summary edit rule: stores the text of an editable
    // cell (column 4) and, for a small scorecard, forms the total again.
    void editSummaryCell(int column, int row, const QString &text);

    // The answers as they stand, and putting them back exactly as taken: the
    // points are not computed again from the options. The heading rows show
    // the restored points; views are told, and the changed flag follows.
    AnswerState answerState() const;
    void restoreAnswerState(const AnswerState &state);

    // The spider page's step after its refresh: the category scores of the
    // points shown, kept in the program-wide values.
    void ComputeCategoryScores();

    // Whether an opened scorecard is to tell later changes from what was
    // read. A batch reader that only reports on its files skips building the
    // file form this takes; such a document counts every later change as one.
    enum class ChangeTracking
    {
        On,
        Off
    };

    // Replaces the scorecard with a file's checked contents, all at once.
    void applyFile(const ScorecardFileContents &contents,
                   ChangeTracking tracking = ChangeTracking::On);

    // The derived values, one operation per use, so that no caller needs to
    // know which refresh comes before which.
    // Save: the Summary's points and total follow the answers given so far,
    // so the Summary page shows what the file holds.
    void prepareForSaving();
    // A printed report (printer or PDF): the Summary it prints shows the
    // points of the answers given so far and their total.
    void prepareForPrinting();

Q_SIGNALS:
    // FillNewScorecard ran: the views reset row heights and paint the header
    // edits; `variantKnown` tells whether the pages are to be shown on the
    // Introduction page.
    void scorecardFilled(bool variantKnown);
    void basicInformationChanged();
    // Cells or answer states changed; views repaint.
    void contentChanged();
    void modifiedChanged(bool modified);

private:
    // The selection rule worked out on a copy of the answers: the answers
    // after choosing a row, the item whose option was chosen (0 for none)
    // and whether its points could be read.
    struct Choice
    {
        AnswerState answers;
        int item = 0;
        bool pointsRead = true;
    };
    Choice choose(int row) const;

    // Works the changed flag out anew after any change; views hear of it.
    void updateModified();
    void setModifiedState(bool modified);
    // The set-up; `checkModified` false leaves the changed flag to the caller
    // (an open compares the file form once, at its end).
    void fillNewScorecard(bool checkModified);
    void fillTables(bool big);
    // The Summary's total row: the sum of the points its item rows show.
    void writeSummaryTotal();
    // The Summary refresh and the heading-row update, without telling views.
    void writeSummaryPoints();
    void writeHeadingPoints();
    // The worth of the option on breakdown row `row` of the table on show;
    // none for a row without an option.
    std::optional<int> optionPoints(int row) const;

    Globals m_globals;
    CellTable m_evaluationGrid{2, 25};
    CellTable m_scorecardGrid{5, 27};
    CellTable m_breakDownGrid{3, 157};
    std::array<int, OptionStateCount> m_optionStates{};
    std::array<int, ItemPointsCount> m_itemPoints{};
    // The catalogue the breakdown table was filled from.
    const Catalogue *m_tableCatalogue = nullptr;
    // The points the Summary's item rows show: the item points at the last
    // refresh, or as the file held them.
    std::array<int, ItemPointsCount> m_summaryPoints{};
    QStringList m_contactLines{QString(), QString(), QString(), QString()};
    bool m_hasScorecard = false;
    bool m_modified = false;
    // The file form of the scorecard at the last save or open; empty before.
    QByteArray m_savedForm;
};
