// Undo steps of the scorecard.
#include "ScorecardHistory.h"

#include "ScorecardBasics.h"
#include "ScorecardDocument.h"

#include <QUndoStack>

namespace {

// The change is made before the step is pushed (the click has to show its
// error, the comment is stored while it is typed), so the push does nothing.
class AnswerStep final : public QUndoCommand
{
public:
    AnswerStep(ScorecardDocument &document, ScorecardHistory &history, int row,
               const AnswerState &before, const AnswerState &after)
        : m_document(document), m_history(history), m_row(row), m_before(before), m_after(after)
    {
    }
    void undo() override { restore(m_before); }
    void redo() override
    {
        if (m_pushed)
            restore(m_after);
        m_pushed = true;
    }

private:
    void restore(const AnswerState &state)
    {
        m_document.restoreAnswerState(state);
        Q_EMIT m_history.optionRestored(m_row);
    }

    ScorecardDocument &m_document;
    ScorecardHistory &m_history;
    int m_row;
    AnswerState m_before;
    AnswerState m_after;
    bool m_pushed = false;
};

class CommentStep final : public QUndoCommand
{
public:
    CommentStep(ScorecardDocument &document, ScorecardHistory &history, int row,
                const QString &before, const QString &after)
        : m_document(document), m_history(history), m_row(row), m_before(before), m_after(after)
    {
    }
    void undo() override { restore(m_before); }
    void redo() override
    {
        if (m_pushed)
            restore(m_after);
        m_pushed = true;
    }

private:
    void restore(const QString &text)
    {
        m_document.editSummaryCell(4, m_row, text);
        Q_EMIT m_history.commentRestored(m_row);
    }

    ScorecardDocument &m_document;
    ScorecardHistory &m_history;
    int m_row;
    QString m_before;
    QString m_after;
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
        m_stack->push(new AnswerStep(m_document, *this, row, before, after));
    return ok;
}

void ScorecardHistory::commentEdited(int row, const QString &before, const QString &after)
{
    if (before != after)
        m_stack->push(new CommentStep(m_document, *this, row, before, after));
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
