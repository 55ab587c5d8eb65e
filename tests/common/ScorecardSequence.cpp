// The steps, the reference model and the checks of the scorecard sequences.
#include "ScorecardSequence.h"

#include "Catalogue.h"
#include "ScorecardBasics.h"
#include "ScorecardController.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"
#include "ScorecardFileContents.h"
#include "ScriptedPrompter.h"
#include "Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Texts an assessor might type, with characters the file's code page holds.
const QStringList Names = {QStringLiteral("Riverton"), QStringLiteral("Riverton East"),
                           QStringLiteral("Lakeside Water Services"),
                           QStringLiteral("Caf\u00E9 du Lac \u2013 North")};
const QStringList Details = {QStringLiteral("North"), QStringLiteral("Eastern scheme"),
                             QStringLiteral("Zone 3 \u20AC")};
const QStringList Years = {QStringLiteral("2010"), QStringLiteral("2011"),
                           QStringLiteral("2009/10")};
// The empty text puts empty comments and empty contact lines among the choices, and "x" is the
// shortest non-empty one.
const QStringList Texts = {QString(), QStringLiteral("Balance audited"),
                           QStringLiteral("Zone meters read monthly"),
                           QStringLiteral("\u201CQuoted\u201D, 5 \u20AC"), QStringLiteral("x")};

// Any variant other than SmallMunicipality, including an empty or unknown one, gets the big
// catalogue.
const Catalogue &catalogueOf(const QString &variant)
{
    return variant == QLatin1String(SmallMunicipality) ? smallMunicipalityCatalogue()
                                                       : bigMunicipalityCatalogue();
}

// Whether breakdown row `row` holds an answer option of the variant.
bool isOption(const QString &variant, int row)
{
    // Heading rows and rows outside 1..OptionStateCount never qualify. A row qualifies only when
    // its item exists in the variant's catalogue and its offset from the item's first option row
    // is below that item's optionCount.
    if (row < 1 || row > OptionStateCount || isHeadingRow(row))
        return false;
    const auto &items = catalogueOf(variant).items;
    const int item = itemOfRow(row);
    return item <= int(items.size()) &&
           row - firstOptionRow(item) < items[std::size_t(item - 1)].optionCount;
}

// The index is the source's pick over the list's size, so the list must not be empty.
template <typename T> const T &anyOf(ChoiceSource &source, const QList<T> &list)
{
    return list.at(qsizetype(source.pick(quint32(list.size()))));
}

// The rule of choosing the option on breakdown row `row`, as the reference
// model has it.
void chooseInReference(ScorecardReference &ref, int row)
{
    // Rows past the variant's last item, and the empty rows of a short
    // item, hold nothing to choose.
    if (!ref.hasScorecard || (row + 5) / 6 > ref.items() ||
        (!isHeadingRow(row) && !isOption(ref.variant, row)))
        return;
    // Reached only for a row of an existing item. (row + 5) / 6 rounds row / 6 up, so rows 1 to 6
    // count as item 1 and row 7 as item 2. A heading row is marked selected here and changes no
    // points.
    ref.states[std::size_t(row - 1)] = OptionSelected;
    if (isHeadingRow(row))
        return;
    const int item = itemOfRow(row);
    const auto first = ref.states.begin() + (firstOptionRow(item) - 1);
    // All five rows of the item are counted, whatever its optionCount. When more than one is
    // selected, all are cleared and only the chosen row is set again, so the newest choice wins.
    if (std::count(first, first + 5, OptionSelected) > 1) {
        std::fill(first, first + 5, OptionUnselected);
        ref.states[std::size_t(row - 1)] = OptionSelected;
    }
    // The item's points become those of the catalogue option at offset row - firstOptionRow(item).
    // Choosing an option that is already the sole tick therefore leaves states and points as they
    // were.
    ref.points[std::size_t(item - 1)] = catalogueOf(ref.variant)
                                            .items[std::size_t(item - 1)]
                                            .options[std::size_t(row - firstOptionRow(item))]
                                            .points;
}

} // namespace

// A file such as this program or an older one may have written: items
// answered, stale, with points alone, with points no option offers, with
// odd or doubled states.
QByteArray generatedScorecardFile(ChoiceSource &source, const char *variant)
{
    // The variant name only picks the catalogue here; it is also written into the file unchanged.
    const Catalogue &catalogue = catalogueOf(QLatin1String(variant));
    const int items = int(catalogue.items.size());
    // There are items + 1 entries: one per item, then the running total at index items.
    QStringList points(items + 1, QStringLiteral("0"));
    std::array<int, OptionStateCount> states;
    states.fill(OptionUnselected);
    int total = 0;
    for (int k = 1; k <= items; ++k) {
        const CatalogueItem &item = catalogue.items[std::size_t(k - 1)];
        // The option is picked before the case, so every case concerns one row, even a case that
        // ticks nothing.
        const int option = int(source.pick(quint32(item.optionCount)));
        const int row = firstOptionRow(k) + option;
        const int worth = item.options[std::size_t(option)].points;
        int value = 0;
        // Seven outcomes; the default branch covers pick result 6.
        switch (source.pick(7)) {
        case 0: // unanswered
            break;
        case 1: // answered
            states[std::size_t(row - 1)] = OptionSelected;
            value = worth;
            break;
        case 2: // ticked, saved before the points were brought up to date
            states[std::size_t(row - 1)] = OptionSelected;
            break;
        case 3: // points without a tick
            value = worth;
            break;
        case 4: // points no option offers
            value = 7;
            break;
        case 5: // a state that is neither value
            states[std::size_t(row - 1)] = 0;
            break;
        default: // two ticks
            states[std::size_t(row - 1)] = OptionSelected;
            // The second tick goes to the next option, wrapping round to the first. With 3 options
            // and option 2 picked, offsets 2 and 0 are ticked.
            states[std::size_t(firstOptionRow(k) + (option + 1) % item.optionCount - 1)] =
                OptionSelected;
            value = worth;
            break;
        }
        points[k - 1] = QString::number(value);
        total += value;
    }
    // Half the files also tick item 1's heading row, which no case above touches.
    if (source.pick(2) == 0)
        states[std::size_t(headingRow(1) - 1)] = OptionSelected;
    // The total adds what each case wrote, so it matches the item lines even when those hold
    // points no option offers.
    points[items] = QString::number(total);

    // Line order: the version line, variant, name, details and year, then four contact lines,
    // items + 1 points lines, items + 1 comment lines, and one state per breakdown row. Each line
    // is encoded to Windows-1252 and ends in CR LF.
    QStringList lines = {QStringLiteral("2.3.1.0 March 2009"), QLatin1String(variant),
                         anyOf(source, Names), anyOf(source, Details), anyOf(source, Years)};
    for (int i = 0; i < 4; ++i)
        lines << anyOf(source, Texts);
    lines << points;
    for (int i = 0; i <= items; ++i)
        lines << anyOf(source, Texts);
    for (const int state : states)
        lines << QString::number(state);
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += Windows1252::encode(line) + "\r\n";
    return bytes;
}

// The rules of opening a file, as the reference model has them.
ScorecardReference ScorecardReference::ofFile(const ScorecardFileContents &contents)
{
    // hasScorecard is set for any contents given, whatever they hold.
    ScorecardReference s;
    s.hasScorecard = true;
    s.variant = contents.variant;
    s.name = contents.providerName;
    s.details = contents.additionalDetails;
    s.date = contents.assessmentDate;
    s.contacts = contents.contactLines;
    s.comments = contents.comments;
    const Catalogue &catalogue = catalogueOf(s.variant);
    // For the big variant the states are copied as they are, odd values and heading ticks
    // included. Each selected row then overwrites its item's points in row order, so with ticks on
    // options 1 and 3, option 3's points remain.
    if (s.variant == QLatin1String(BigMunicipality)) {
        // The ticks are the truth; of two, the later one counts.
        s.states = contents.optionStates;
        for (int k = 1; k <= s.items(); ++k) {
            for (int j = 0; j < 5; ++j) {
                if (s.states[std::size_t(firstOptionRow(k) + j - 1)] == OptionSelected)
                    s.points[std::size_t(k - 1)] =
                        catalogue.items[std::size_t(k - 1)].options[std::size_t(j)].points;
            }
        }
        return s;
    }
    // The points lines are the truth; a 0 chooses only with the file's
    // single tick on the 0-point option.
    s.states.fill(OptionUnselected);
    for (int k = 1; k <= s.items(); ++k) {
        const CatalogueItem &item = catalogue.items[std::size_t(k - 1)];
        const int value = contents.points.at(k - 1);
        s.points[std::size_t(k - 1)] = value;
        int ticks = 0;
        for (int j = 0; j < item.optionCount; ++j)
            ticks +=
                contents.optionStates[std::size_t(firstOptionRow(k) + j - 1)] == OptionSelected;
        for (int j = 0; j < item.optionCount; ++j) {
            const int row = firstOptionRow(k) + j;
            if (item.options[std::size_t(j)].points == value &&
                (value > 0 ||
                 (ticks == 1 && contents.optionStates[std::size_t(row - 1)] == OptionSelected)))
                s.states[std::size_t(row - 1)] = OptionSelected;
        }
    }
    return s;
}

// The count follows the variant's catalogue; an empty or unknown variant gives the big one's
// count.
int ScorecardReference::items() const
{
    return int(catalogueOf(variant).items.size());
}

// Only the first items() points are compared, so values past the variant's last item do not count.
// hasScorecard is not compared.
bool ScorecardReference::savesAs(const ScorecardReference &other) const
{
    return variant == other.variant && name == other.name && details == other.details &&
           date == other.date && contacts == other.contacts && states == other.states &&
           std::equal(points.begin(), points.begin() + items(), other.points.begin()) &&
           comments == other.comments;
}

// Without an expected scorecard only the existence line can appear. Comments come from summary
// column 4, rows 1 to items() + 1, and a missing reference comment compares as empty through
// value().
QStringList ScorecardReference::differences(const ScorecardDocument &d) const
{
    QStringList out;
    const auto compare = [&out](const QString &what, const QString &actual,
                                const QString &expected) {
        if (actual != expected)
            out << QStringLiteral("%1: \"%2\", should be \"%3\"").arg(what, actual, expected);
    };
    compare(QStringLiteral("a scorecard exists"), QString::number(d.hasScorecard()),
            QString::number(hasScorecard));
    if (!hasScorecard)
        return out;
    compare(QStringLiteral("variant"), d.globals().ScorecardVariant, variant);
    for (int k = 1; k <= items(); ++k)
        compare(QStringLiteral("item %1 points").arg(k), QString::number(d.ItemPoints()[k - 1]),
                QString::number(points[k - 1]));
    for (int row = 1; row <= OptionStateCount; ++row)
        compare(QStringLiteral("row %1 state").arg(row), QString::number(d.optionState(row)),
                QString::number(states[row - 1]));
    for (int row = 1; row <= items() + 1; ++row)
        compare(QStringLiteral("comment %1").arg(row), d.scorecardGrid().cell(4, row),
                comments.value(row - 1));
    compare(QStringLiteral("name"), d.globals().ProviderName, name);
    compare(QStringLiteral("details"), d.globals().AdditionalDetails, details);
    compare(QStringLiteral("date"), d.globals().AssessmentDate, date);
    compare(QStringLiteral("contact lines"), d.contactLines().join(QLatin1Char('|')),
            contacts.join(QLatin1Char('|')));
    return out;
}

namespace {

using State = ScorecardReference;

// The class drives one ScorecardDocument and the reference model with the same picked steps,
// checking the document against the model after each step, and stops at the first failure.
class Sequence
{
public:
    explicit Sequence(ChoiceSource &source) : m_source(source) {}

    // The loop ends at maxSteps, when the source is exhausted, or after a failed check. failure is
    // written only when false is returned, with every step taken listed before the reason.
    bool run(int maxSteps, QString *failure)
    {
        for (int i = 0; i < maxSteps && !m_source.exhausted(); ++i) {
            step();
            if (!check())
                break;
        }
        if (m_failure.isEmpty())
            return true;
        *failure = QStringLiteral("after the steps\n  %1\n%2")
                       .arg(m_steps.join(QStringLiteral("\n  ")), m_failure);
        return false;
    }

private:
    template <typename T> const T &any(const QList<T> &list)
    {
        return list.at(qsizetype(m_source.pick(quint32(list.size()))));
    }

    void step()
    {
        // Eight outcomes, with choosing an option on two of them, so it comes up twice as often as
        // each other step.
        switch (m_source.pick(8)) {
        case 0:
            setUp();
            break;
        case 1:
            openGenerated();
            break;
        case 2:
        case 3:
            chooseOption();
            break;
        case 4:
            typeComment();
            break;
        case 5:
            changeBasicInformation();
            break;
        case 6:
            save();
            break;
        default:
            openSaved();
            break;
        }
    }

    // File > New: the dialog stores the basic information, then asks.
    void setUp()
    {
        // The reference takes the basic information in every case. The scorecard is replaced only
        // when the document accepts the information and the answer is Yes; otherwise any existing
        // scorecard stays.
        const bool yes = m_source.pick(2) == 0;
        const QString name = any(Names), details = any(Details), date = any(Years);
        m_steps << QStringLiteral("set up \"%1\", answered %2").arg(name, yes ? "Yes" : "No");
        m_document.setBasicInformation(name, details, date);
        m_ref.name = name;
        m_ref.details = details;
        m_ref.date = date;
        if (!m_document.CheckBasicInfoComplete(name, details, date) || !yes)
            return;
        m_document.setScorecardVariant(QLatin1String(BigMunicipality));
        m_document.FillNewScorecard();
        m_ref.hasScorecard = true;
        m_ref.variant = QLatin1String(BigMunicipality);
        m_ref.states.fill(OptionUnselected);
        m_ref.points.fill(0);
        m_ref.comments = QStringList(m_ref.items() + 1, QString());
    }

    void chooseOption()
    {
        // The row is picked over all breakdown rows, headings and empty rows included, which the
        // model treats as choosing nothing.
        const int row = 1 + int(m_source.pick(OptionStateCount));
        m_steps << QStringLiteral("choose row %1").arg(row);
        m_document.SelectOption(row);

        chooseInReference(m_ref, row);
    }

    void typeComment()
    {
        // One row less than the grid holds, and the picked row starts at 1, so row 0 of the grid
        // is never typed into.
        const int rows = m_document.scorecardGrid().rowCount() - 1;
        const int row = 1 + int(m_source.pick(quint32(rows)));
        const QString text = any(Texts);
        m_steps << QStringLiteral("comment \"%1\" on row %2").arg(text).arg(row);
        m_document.editSummaryCell(4, row, text);
        // Without a scorecard the model keeps no comments, so only the document sees the edit.
        if (m_ref.hasScorecard)
            m_ref.comments[row - 1] = text;
    }

    void changeBasicInformation()
    {
        if (m_source.pick(2) == 0) {
            QStringList contacts;
            for (int i = 0; i < 4; ++i)
                contacts << any(Texts);
            m_steps << QStringLiteral("contact lines \"%1\"").arg(contacts.join(QLatin1Char('|')));
            m_document.setContactLines(contacts);
            m_ref.contacts = contacts;
            return;
        }
        const QString name = any(Names), details = any(Details), date = any(Years);
        m_steps
            << QStringLiteral("basic information \"%1\", \"%2\", \"%3\"").arg(name, details, date);
        m_document.setBasicInformation(name, details, date);
        m_ref.name = name;
        m_ref.details = details;
        m_ref.date = date;
    }

    // File > Save: the Summary is brought up to date, then written.
    void save()
    {
        m_steps << QStringLiteral("save");
        // Without a scorecard nothing is written, and the saved bytes and the baseline stay as
        // they were.
        if (!m_document.hasScorecard())
            return;
        m_document.refreshSummary();
        m_saved = ScorecardFile::encode(m_document.fileContents());
        m_document.markSaved();
        // The baseline becomes the current model, so check expects the changed flag to be clear
        // until the next edit.
        m_baseline = m_ref;
    }

    void openSaved()
    {
        m_steps << QStringLiteral("open what was saved");
        if (!m_saved.isEmpty())
            open(m_saved);
    }

    void openGenerated()
    {
        const bool small = m_source.pick(2) == 0;
        m_steps << QStringLiteral("open a generated %1 file").arg(small ? "small" : "big");
        open(generatedFile(small ? SmallMunicipality : BigMunicipality));
    }

    QByteArray generatedFile(const char *variant)
    {
        return generatedScorecardFile(m_source, variant);
    }

    // A refused file sets the failure that check reports next, and leaves both the document and
    // the model untouched.
    void open(const QByteArray &bytes)
    {
        ScorecardFileContents contents;
        ScorecardFileError error;
        if (!ScorecardFile::parse(bytes, &contents, &error)) {
            m_failure = QStringLiteral("the file was refused: line %1: %2")
                            .arg(error.line)
                            .arg(error.reason);
            return;
        }
        // The model is rebuilt from the same parsed contents and becomes the new baseline, so a
        // freshly opened file counts as unchanged.
        m_document.applyFile(contents);
        m_ref = ScorecardReference::ofFile(contents);
        m_baseline = m_ref;
    }

    // What the pages show of a document, one entry per value, so that a
    // comparison names the first value that differs.
    static QStringList shown(const ScorecardDocument &document)
    {
        const Globals &g = document.globals();
        QStringList view = {QStringLiteral("variant ") + g.ScorecardVariant,
                            QStringLiteral("name ") + g.ProviderName,
                            QStringLiteral("details ") + g.AdditionalDetails,
                            QStringLiteral("date ") + g.AssessmentDate};
        for (const QString &line : document.contactLines())
            view << QStringLiteral("contact ") + line;
        // The item count comes from the document itself, and the summary points from its file
        // contents, so the view holds only what the document would write and show.
        const int items = document.scoredItemCount();
        for (int k = 1; k <= items; ++k)
            view << QStringLiteral("item %1: %2 points, heading %3")
                        .arg(k)
                        .arg(document.ItemPoints()[std::size_t(k - 1)])
                        .arg(document.breakDownGrid().cell(2, headingRow(k)));
        for (int row = 1; row <= OptionStateCount; ++row) {
            if (document.isOptionRow(row))
                view << QStringLiteral("row %1 state %2").arg(row).arg(document.optionState(row));
        }
        for (int row = 1; row < document.scorecardGrid().rowCount(); ++row)
            view << QStringLiteral("summary row %1: %2, \"%3\"")
                        .arg(row)
                        .arg(QString::number(document.fileContents().points.at(row - 1)),
                             document.scorecardGrid().cell(SummaryColumn::Comments, row));
        return view;
    }

    bool fail(const QString &what)
    {
        m_failure = what;
        return false;
    }

    // Entries are compared by index up to the longer list, and a side that has run out shows
    // "(nothing)".
    static QString firstDifference(const QStringList &actual, const QStringList &expected)
    {
        for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
            if (actual.value(i) != expected.value(i))
                return QStringLiteral("  is:        %1\n  should be: %2")
                    .arg(actual.value(i, QStringLiteral("(nothing)")),
                         expected.value(i, QStringLiteral("(nothing)")));
        }
        return QString();
    }

    // Checks run in order: a failure left by the step, whether a scorecard exists, every item
    // value, state, comment and basic value against the model, then a round trip through the file
    // format, then the changed flag.
    bool check()
    {
        if (!m_failure.isEmpty())
            return false;
        const ScorecardDocument &d = m_document;
        if (d.hasScorecard() != m_ref.hasScorecard)
            return fail(QStringLiteral("a scorecard exists: %1, should be %2")
                            .arg(d.hasScorecard())
                            .arg(m_ref.hasScorecard));

        // Every item as the reference has it: nothing the step did not touch
        // has moved.
        if (m_ref.hasScorecard) {
            QStringList actual, expected;
            for (int k = 1; k <= m_ref.items(); ++k) {
                actual << QStringLiteral("item %1: %2 points").arg(k).arg(d.ItemPoints()[k - 1]);
                expected << QStringLiteral("item %1: %2 points").arg(k).arg(m_ref.points[k - 1]);
            }
            for (int row = 1; row <= OptionStateCount; ++row) {
                actual << QStringLiteral("row %1 state %2").arg(row).arg(d.optionState(row));
                expected << QStringLiteral("row %1 state %2").arg(row).arg(m_ref.states[row - 1]);
            }
            for (int row = 1; row <= m_ref.items() + 1; ++row) {
                actual << QStringLiteral("comment %1: %2")
                              .arg(row)
                              .arg(d.scorecardGrid().cell(4, row));
                expected
                    << QStringLiteral("comment %1: %2").arg(row).arg(m_ref.comments.value(row - 1));
            }
            actual << d.globals().ProviderName << d.globals().AdditionalDetails
                   << d.globals().AssessmentDate << d.contactLines();
            expected << m_ref.name << m_ref.details << m_ref.date << m_ref.contacts;
            if (const QString difference = firstDifference(actual, expected); !difference.isEmpty())
                return fail(QStringLiteral("the scorecard differs from the rules:\n") + difference);

            // Saved and opened again, the pages show the same values.
            ScorecardFileContents contents;
            ScorecardFileError error;
            // The document's contents are encoded, parsed and applied to a fresh document, and
            // both are compared through shown. A value lost or altered by the file format
            // therefore fails even when the model agrees.
            if (!ScorecardFile::parse(ScorecardFile::encode(d.fileContents()), &contents, &error))
                return fail(QStringLiteral("its own file is refused: line %1: %2")
                                .arg(error.line)
                                .arg(error.reason));
            ScorecardDocument reopened;
            reopened.applyFile(contents);
            if (const QString difference = firstDifference(shown(reopened), shown(d));
                !difference.isEmpty())
                return fail(QStringLiteral("saved and opened again, the pages differ:\n") +
                            difference);
        }

        // A change is expected when a scorecard exists and either nothing has been saved or opened
        // yet, or the model saves differently from the baseline. Typing a comment and then typing
        // back the earlier text gives false again.
        const bool changed = m_ref.hasScorecard && (!m_baseline || !m_ref.savesAs(*m_baseline));
        if (d.isModified() != changed)
            return fail(QStringLiteral("the changed flag is %1, should be %2")
                            .arg(d.isModified())
                            .arg(changed));
        return true;
    }

    ChoiceSource &m_source;
    ScorecardDocument m_document;
    State m_ref;
    std::optional<State> m_baseline; // at the last save or open
    QByteArray m_saved;              // the last file saved
    QStringList m_steps;
    QString m_failure;
};

} // namespace

bool runScorecardSequence(ChoiceSource &source, int maxSteps, QString *failure)
{
    return Sequence(source).run(maxSteps, failure);
}

namespace {

// Texts a scorecard file cannot hold exactly, besides those it can: a
// recovered scorecard must still give every one of them back.
const QStringList ExactTexts =
    Texts + QStringList{QStringLiteral("\u0141\u00F3d\u017A \u2192 north"),
                        QStringLiteral("first line\nsecond line")};
const QStringList ExactNames = Names + QStringList{QStringLiteral("\u0141\u00F3d\u017A Water")};

// One step of the undo history, as the reference model keeps it.
struct HistoryEntry
{
    int commentRow = 0; // 0: a chosen option
    QString commentBefore, commentAfter;
    ScorecardReference answersBefore, answersAfter;
};

} // namespace

// Private mirrors the controller with the model and an undo history of its own. index counts the
// entries that can be undone, and the entries from index on can be redone.
class ControllerSequence::Private
{
public:
    Private(ChoiceSource &source, ScorecardController &controller, ScriptedPrompter &prompter,
            const QString &folder)
        : source(source), controller(controller), prompter(prompter), folder(folder)
    {
    }

    template <typename T> const T &any(const QList<T> &list) { return anyOf(source, list); }

    Step choose()
    {
        const int row = 1 + int(source.pick(OptionStateCount));
        controller.chooseOption(row);
        // The model is copied before the choice so that the history entry can hold the answers
        // from before and after.
        const ScorecardReference before = ref;
        chooseInReference(ref, row);
        // A push drops the steps that could be redone, even when it changes
        // nothing and leaves no step of its own.
        history.resize(index);
        // An entry is pushed only when states or points changed. Choosing the sole ticked option
        // again, or a row that holds nothing, leaves no step.
        if (ref.states != before.states || ref.points != before.points) {
            history.push_back({0, {}, {}, before, ref});
            ++index;
        }
        return {QStringLiteral("choose row %1").arg(row), true};
    }

    // A comment entry restores only its one comment, and an answer entry only the states and
    // points. Basic information and contact lines are never undone.
    void putBack(const HistoryEntry &entry, bool after)
    {
        if (entry.commentRow > 0) {
            ref.comments[entry.commentRow - 1] = after ? entry.commentAfter : entry.commentBefore;
            return;
        }
        const ScorecardReference &answers = after ? entry.answersAfter : entry.answersBefore;
        ref.states = answers.states;
        ref.points = answers.points;
    }

    Step undo()
    {
        controller.undo();
        // The controller is asked to undo even when the history is empty, and in that case the
        // model stays as it is.
        if (index > 0)
            putBack(history[--index], false);
        return {QStringLiteral("undo"), true};
    }

    Step redo()
    {
        controller.redo();
        // Redo moves forward only while entries remain past index; after a new push, the resize
        // has already dropped them.
        if (index < history.size())
            putBack(history[index++], true);
        return {QStringLiteral("redo"), true};
    }

    Step comment()
    {
        // The row is picked from 1 to items() + 1, the same rows the model keeps comments for.
        const int row = 1 + int(source.pick(quint32(ref.items() + 1)));
        const QString text = any(ExactTexts);
        const QString before = ref.comments.value(row - 1);
        controller.typeComment(row, text);
        // finishComment gets the text from before typing, so the controller can tell whether the
        // edit changed anything.
        controller.finishComment(row, before);
        const QString description = QStringLiteral("comment \"%1\" on row %2").arg(text).arg(row);
        // Typing the same text again leaves no history entry, and the step is returned with false.
        if (text == before)
            return {description, false};
        ref.comments[row - 1] = text;
        history.resize(index);
        history.push_back({row, before, text, {}, {}});
        ++index;
        return {description, true};
    }

    Step basicInformation()
    {
        const bool yes = source.pick(2) == 0;
        const QString name = any(ExactNames), details = any(Details), date = any(Years);
        // The Yes or No is scripted before the call that asks for it.
        prompter.confirmAnswers = {yes};
        controller.continueBasicInformation(name, details, date);
        ref.name = name;
        ref.details = details;
        ref.date = date;
        // Yes replaces the answers and comments, empties the history and forgets the file name;
        // the contact lines are kept. No changes only the basic information.
        if (yes) {
            ref.variant = QLatin1String(BigMunicipality);
            ref.states.fill(OptionUnselected);
            ref.points.fill(0);
            ref.comments = QStringList(ref.items() + 1, QString());
            history.clear();
            index = 0;
            fileName.clear();
        }
        return {QStringLiteral("basic information \"%1\", set-up answered %2")
                    .arg(name, yes ? "Yes" : "No"),
                true};
    }

    Step contactLines()
    {
        QStringList lines;
        for (int i = 0; i < 4; ++i)
            lines << any(ExactTexts);
        // The model takes the lines the controller returns, not the lines handed to it.
        ref.contacts = controller.setContactLines(lines);
        return {QStringLiteral("contact lines \"%1\"").arg(lines.join(QLatin1Char('|'))), true};
    }

    Step save()
    {
        // files counts saved and generated files together, so each file gets a new number.
        const QString name = QStringLiteral("saved-%1.sc").arg(++files);
        prompter.saveNames = {folder + QLatin1Char('/') + name};
        // Characters the file cannot hold are saved as "?" after a Yes.
        prompter.confirmAnswers.clear();
        // A refused save keeps the earlier saved path and file name.
        if (!controller.save())
            return {QStringLiteral("save as %1 (refused)").arg(name), false};
        saved = folder + QLatin1Char('/') + name;
        fileName = name;
        return {QStringLiteral("save as %1").arg(name), true};
    }

    Step open(const QString &path, const QString &description)
    {
        const bool yes = source.pick(2) == 0;
        prompter.confirmAnswers = {yes};
        // When the controller refuses the open, the model, the history and the file name stay as
        // they were.
        if (!controller.open(path))
            return {description + QStringLiteral(", set-up answered No"), false};
        ScorecardFileContents contents;
        // The model is rebuilt from the file as read back from disk, and the history starts empty.
        if (ScorecardFile::read(path, &contents, nullptr))
            ref = ScorecardReference::ofFile(contents);
        history.clear();
        index = 0;
        fileName = QFileInfo(path).fileName();
        return {description, true};
    }

    QString generated(bool small)
    {
        // When the file cannot be created the path is still returned, and nothing is written to
        // it.
        const QString path = folder + QStringLiteral("/generated-%1.sc").arg(++files);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(generatedScorecardFile(source, small ? SmallMunicipality : BigMunicipality));
        return path;
    }

    ChoiceSource &source;
    ScorecardController &controller;
    ScriptedPrompter &prompter;
    QString folder;
    ScorecardReference ref;
    std::vector<HistoryEntry> history;
    std::size_t index = 0; // steps that can be undone
    QString fileName;
    QString saved;
    int files = 0;
};

ControllerSequence::ControllerSequence(ChoiceSource &source, ScorecardController &controller,
                                       ScriptedPrompter &prompter, const QString &folder)
    : d(std::make_unique<Private>(source, controller, prompter, folder))
{
}

ControllerSequence::~ControllerSequence() = default;

ControllerSequence::Step ControllerSequence::start(bool small)
{
    const QString path = d->generated(small);
    // The controller opens the generated file at start-up, and the model and file name follow it,
    // with an empty history.
    d->controller.openAtStart(path);
    ScorecardFileContents contents;
    if (ScorecardFile::read(path, &contents, nullptr))
        d->ref = ScorecardReference::ofFile(contents);
    d->fileName = QFileInfo(path).fileName();
    return {QStringLiteral("open a generated %1 file").arg(small ? "small" : "big"), true};
}

ControllerSequence::Step ControllerSequence::step()
{
    // Eleven outcomes: choosing an option on two of them, and opening a generated file on both 9
    // and 10.
    switch (d->source.pick(11)) {
    case 0:
    case 1:
        return d->choose();
    case 2:
        return d->undo();
    case 3:
        return d->redo();
    case 4:
        return d->comment();
    case 5:
        return d->basicInformation();
    case 6:
        return d->contactLines();
    case 7:
        return d->save();
    case 8:
        // With nothing saved yet this step does nothing, and it is returned with false.
        if (d->saved.isEmpty())
            return {QStringLiteral("open what was saved (nothing yet)"), false};
        return d->open(d->saved, QStringLiteral("open what was saved"));
    default: {
        const bool small = d->source.pick(2) == 0;
        return d->open(d->generated(small),
                       QStringLiteral("open a generated %1 file").arg(small ? "small" : "big"));
    }
    }
}

const ScorecardReference &ControllerSequence::reference() const
{
    return d->ref;
}

// This is the name of the file last opened or saved, and it is cleared when Yes starts a new
// scorecard.
QString ControllerSequence::belongsTo() const
{
    return d->fileName;
}
