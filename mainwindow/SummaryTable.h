// The Summary page's table: item numbers, maximum and reached points, the
// total row, and the assessor's comments typed into a one-line editor.
#pragma once

#include "StringGrid.h"

#include <QFont>

class QLineEdit;
class ScorecardDocument;
class ScorecardController;

class SummaryTable final : public StringGrid
{
    Q_OBJECT

public:
    // Shows `controller`'s Summary table; finished comment edits become its
    // undo steps.
    SummaryTable(ScorecardController &controller, QWidget *parent);

    static constexpr int CommentsColumn = 4;

    void setCurrentRow(int row);
    bool isEditing() const;
    // The one-line editor of the comment cells, made when first needed: its
    // font is not loaded before anyone types.
    QLineEdit *editor();

    // Ends an open edit, keeping its text; the edit becomes one undo step.
    void finishEditing();
    // Ends an open edit and puts back the text the cell had before it began.
    void cancelEditing();
    // Undo or redo put a comment back: its row fits the text again.
    void commentRestored(int row);

    QString columnTitle(int column) const override;
    AccessibleCell accessibleCell(int column, int row) const override;
    QPoint rowHeaderCell(int column, int row) const override;

    // The edit rule's view half: the edited row is 20 high again, then grows
    // to fit its texts.
    void ScorecardGridSetEditText(int column, int row, const QString &text);
    void ScorecardGridKeyPress(QChar key);

    void tableChanged() override;

protected:
    void drawCell(QPainter &painter, int column, int row, const QRect &rect) override;
    void fitRowHeights() override;
    void currentCellLeaving() override;
    bool showsFocusFrame() const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ScorecardGridDrawCell(QPainter &painter, int column, int row, const QRect &rect);
    void showEditor(const QString &initialText, bool selectAll);
    void hideEditor();
    void placeEditor();
    // The row of the comment cell under a viewport point (rows 1 and below).
    bool commentCellAt(const QPoint &pos, int *row) const;

    ScorecardController &m_controller;
    QFont m_font;
    QLineEdit *m_editor = nullptr;
    // The cell's text when the open edit began.
    QString m_editStartText;
};
