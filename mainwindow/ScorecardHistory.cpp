// Undo steps of the scorecard.
#include "ScorecardHistory.h"

#include "ScorecardBasics.h"
#include "ScorecardDocument.h"

#include <QUndoStack>

#include <functional>

namespace {

// One step of the history. The change is made before the step is pushed (the
// click has to show its error, the comment is stored while it is typed), so
// the push does nothing; undo and later redos put a state back.
template <typename State> class RestoreStep final : public QUndoCommand
{
public:
    using Restore = std::function<void(const State &)>;

    RestoreStep(State before, State after, Restore restore)
        : m_before(std::move(before)), m_after(std::move(after)), m_restore(std::move(restore))
    {
    }
    void undo() override { m_restore(m_before); }
    void redo() override
    {
        if (m_pushed)
            m_restore(m_after);
        m_pushed = true;
    }

private:
    State m_before;
    State m_after;
    Restore m_restore;
    bool m_pushed = false;
};

} // namespace

ScorecardHistory::ScorecardHistory(ScorecardDocument &document, QObject *parent)
    : QObject(parent), m_document(document), m_stack(new QUndoStack(this))
{
    // A new or opened scorecard starts a history of its own.
    connect(&m_document, &ScorecardDocument::scorecardFilled, this, &ScorecardHistory::reset);
}

bool ScorecardHistory::selectOption(int row, QString *error)
{
    const AnswerState before = m_document.answerState();
    const bool ok = m_document.SelectOption(row, error);
    const AnswerState after = m_document.answerState();
    // Choosing the option that is chosen already changes nothing to undo.
    if (after != before)
        m_stack->push(
            new RestoreStep<AnswerState>(before, after, [this, row](const AnswerState &state) {
                m_document.restoreAnswerState(state);
                Q_EMIT optionRestored(row);
            }));
    return ok;
}

void ScorecardHistory::commentEdited(int row, const QString &before, const QString &after)
{
    if (before != after)
        m_stack->push(new RestoreStep<QString>(before, after, [this, row](const QString &text) {
            m_document.editSummaryCell(4, row, text);
            Q_EMIT commentRestored(row);
        }));
}

void ScorecardHistory::undo()
{
    Q_EMIT aboutToStep();
    m_stack->undo();
}

void ScorecardHistory::redo()
{
    Q_EMIT aboutToStep();
    m_stack->redo();
}

void ScorecardHistory::reset()
{
    m_stack->clear();
}
