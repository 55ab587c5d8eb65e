// The undo history of the scorecard: one step per chosen option and per
// finished comment edit, kept with the main window. Each step holds the
// answers or the comment as they were before and after, and puts them back
// as they were instead of working them out again. The changed flag needs no
// help: the document compares itself with what was last saved or opened.
#pragma once

#include <QObject>
#include <QString>

class QUndoStack;
class ScorecardDocument;

class ScorecardHistory final : public QObject
{
    Q_OBJECT

public:
    ScorecardHistory(ScorecardDocument &document, QObject *parent);

    QUndoStack *stack() const { return m_stack; }

    // Chooses the option of breakdown row `row` as a click does; the change,
    // if any, becomes one step. False with the conversion error as SelectOption.
    bool selectOption(int row, QString *error);
    // A comment edit that has finished; the document holds `after` already.
    void commentEdited(int row, const QString &before, const QString &after);
    void undo();
    void redo();

Q_SIGNALS:
    // An undo or redo is about to run: an edit still open must finish first,
    // so that it is a step of its own and not overwritten.
    void aboutToStep();
    // An undo or redo put the answers of breakdown row `row`'s item, or the
    // comment of Summary row `row`, back.
    void optionRestored(int row);
    void commentRestored(int row);

private:
    void reset();

    ScorecardDocument &m_document;
    QUndoStack *m_stack;
};
