// Painting, keyboard and comment editing of the Summary table.
#include "SummaryTable.h"

#include "GridPainting.h"
#include "ScorecardController.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

using namespace GridPainting;

namespace {

const char *const Titles[] = {"Item No", "Description", "Max Points", "Points", "Comments"};

} // namespace

SummaryTable::SummaryTable(ScorecardController &controller, QWidget *parent)
    : StringGrid(controller.document().scorecardGrid(), parent), m_controller(controller)
{
    m_font.setFamily(QStringLiteral("Verdana"));
    m_font.setPixelSize(11);
    setFont(m_font);
    keepCurrentCell(CommentsColumn, 1);

    connect(this, &StringGrid::topLeftChanged, this, &SummaryTable::placeEditor);

    // The widths last: setting them fits the rows.
    setColumnWidths({59, 458, 78, 61, 298});
    setDefaultRowHeight(20);
    setFixedRows(1);
}

QLineEdit *SummaryTable::editor()
{
    if (m_editor)
        return m_editor;
    m_editor = new QLineEdit(viewport());
    m_editor->setObjectName(QStringLiteral("CommentEditor"));
    m_editor->setFrame(false);
    m_editor->setFont(m_font);
    m_editor->hide();
    // Every change of the editor's text is stored at once, the editor's own
    // undo and redo included.
    connect(m_editor, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (isEditing() && text != table().cell(CommentsColumn, currentRow()))
            ScorecardGridSetEditText(CommentsColumn, currentRow(), text);
    });
    // Enter and Escape in the editor are the table's keys; the line edit would
    // pass them on to its parents as well, moving the current cell twice.
    m_editor->installEventFilter(this);
    return m_editor;
}

void SummaryTable::tableChanged()
{
    // The editor holds the text of its cell while the assessor types. When the
    // cell was replaced from elsewhere (a file read, a new scorecard), typing
    // on would write the old comment back over the new one, so it closes; the
    // edit is gone with the scorecard it was made on.
    if (isEditing() && (currentRow() >= rowCount() ||
                        table().cell(CommentsColumn, currentRow()) != m_editor->text()))
        hideEditor();
    StringGrid::tableChanged();
}

void SummaryTable::fitRowHeights()
{
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            const QString text = table().cell(c, r);
            if (text.isEmpty())
                continue;
            const int needed = wrappedHeight(m_font, text, columnWidth(c));
            if (rowHeight(r) < needed)
                setRowHeight(r, needed + 5);
        }
    }
    placeEditor();
}

void SummaryTable::drawCell(QPainter &painter, int column, int row, const QRect &rect)
{
    ScorecardGridDrawCell(painter, column, row, rect);
}

bool SummaryTable::showsFocusFrame() const
{
    // While the editor is open it shows the current cell instead.
    return hasFocus() && !isEditing();
}

QString SummaryTable::columnTitle(int column) const
{
    return column >= 0 && column < 5 ? QLatin1String(Titles[column]) : QString();
}

StringGrid::AccessibleCell SummaryTable::accessibleCell(int column, int row) const
{
    AccessibleCell cell = StringGrid::accessibleCell(column, row);
    cell.editable = column == CommentsColumn && row >= 1;
    cell.selectable = cell.editable;
    return cell;
}

QPoint SummaryTable::rowHeaderCell(int column, int row) const
{
    // An item's points and comment are named by its description.
    if (row < 1 || row >= rowCount() || column == 1)
        return {-1, -1};
    return {1, row};
}

void SummaryTable::ScorecardGridDrawCell(QPainter &painter, int column, int row, const QRect &rect)
{
    const QPalette &pal = palette();
    const QString text = table().cell(column, row);
    const int last = rowCount() - 1;
    painter.setFont(m_font);
    painter.setPen(pal.color(QPalette::WindowText));

    painter.fillRect(rect, Qt::white);
    if (!text.isEmpty())
        painter.drawText(rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);

    if (row == 0) {
        drawHeaderCell(painter, rect, QLatin1String(Titles[column]), m_font, pal);
        return;
    }
    if (row == last) {
        painter.fillRect(rect, pal.color(QPalette::Button));
        QFont bold = m_font;
        bold.setBold(true);
        painter.setFont(bold);
        drawCentredText(painter, rect, text);
    }
    if (column == 0 || column == 2) {
        painter.fillRect(rect, pal.color(QPalette::Button));
        drawCentredText(painter, rect, text);
    }
    if (column == 3) {
        // Above 5 (a total) is light yellow; a negative value, which no
        // scorecard produces, is shown plainly on white.
        const int value = cellIntegerValue(text);
        const BgrColour fill = value > 5 ? HighlightColour : pointsColour(value);
        painter.fillRect(rect, toColor(fill));
        painter.setPen(value == 0 ? Qt::white : Qt::black);
        drawCentredText(painter, rect, text);
    }
}

void SummaryTable::setCurrentRow(int row)
{
    setCurrentCell(CommentsColumn, row);
}

void SummaryTable::currentCellLeaving()
{
    finishEditing();
}

bool SummaryTable::isEditing() const
{
    return m_editor && !m_editor->isHidden();
}

void SummaryTable::showEditor(const QString &initialText, bool selectAll)
{
    if (!isEditing())
        m_editStartText = table().cell(CommentsColumn, currentRow());
    QLineEdit *editor = this->editor();
    editor->setAccessibleName(QStringLiteral("Comments: ") + table().cell(1, currentRow()));
    // A comment holds at most CommentLimit typed characters, so a scorecard
    // always fits a file; a longer one read from a file is kept whole.
    editor->setMaxLength(std::max<int>(ScorecardFile::CommentLimit, int(initialText.size())));
    editor->setText(initialText);
    placeEditor();
    editor->show();
    editor->setFocus();
    if (selectAll)
        editor->selectAll();
    else
        editor->end(false);
}

void SummaryTable::finishEditing()
{
    if (!isEditing())
        return;
    const int row = currentRow();
    const QString text = table().cell(CommentsColumn, row);
    hideEditor();
    m_controller.finishComment(row, m_editStartText);
}

void SummaryTable::cancelEditing()
{
    if (!isEditing())
        return;
    const int row = currentRow();
    hideEditor();
    if (table().cell(CommentsColumn, row) != m_editStartText)
        ScorecardGridSetEditText(CommentsColumn, row, m_editStartText);
}

void SummaryTable::commentRestored(int row)
{
    setRowHeight(row, 20);
    fitRowHeights();
    // The comment put back becomes the current cell, so it is seen and read.
    setCurrentRow(row);
}

void SummaryTable::hideEditor()
{
    if (!m_editor)
        return;
    const bool hadFocus = m_editor->hasFocus();
    m_editor->hide();
    if (hadFocus)
        setFocus();
    viewport()->update();
}

void SummaryTable::placeEditor()
{
    if (!m_editor)
        return;
    const QRect rect = cellRect(CommentsColumn, currentRow());
    if (rect.isEmpty()) {
        finishEditing();
        return;
    }
    m_editor->setGeometry(rect);
}

void SummaryTable::ScorecardGridSetEditText(int column, int row, const QString &text)
{
    if (column == CommentsColumn)
        m_controller.typeComment(row, text);
    setRowHeight(row, 20);
    fitRowHeights();
}

void SummaryTable::ScorecardGridKeyPress(QChar key)
{
    if (key != QChar(13) || currentRow() < 1)
        return;
    const bool wasEditing = isEditing();
    // Enter moves down and wraps from the last row back to row 1; the
    // comments column is the only one the current cell can be in. Leaving
    // the row finishes an open edit.
    setCurrentRow(currentRow() < rowCount() - 1 ? currentRow() + 1 : 1);
    // Then the key does what Enter does in the table: it closes an open
    // editor, or opens one on the new cell.
    if (!wasEditing)
        showEditor(table().cell(CommentsColumn, currentRow()), false);
}

bool SummaryTable::commentCellAt(const QPoint &pos, int *row) const
{
    int column = -1;
    return cellAt(pos, &column, row) && column == CommentsColumn && *row >= 1;
}

void SummaryTable::mousePressEvent(QMouseEvent *event)
{
    int row = -1;
    // Only the comments can be selected; a press elsewhere moves nothing. A
    // press on the comment cell that is already current opens its editor.
    if (event->button() == Qt::LeftButton && commentCellAt(event->position().toPoint(), &row)) {
        const bool again = row == currentRow() && hasFocus();
        setCurrentRow(row);
        setFocus();
        if (again)
            showEditor(table().cell(CommentsColumn, row), false);
    }
    event->accept();
}

void SummaryTable::mouseDoubleClickEvent(QMouseEvent *event)
{
    int row = -1;
    if (event->button() == Qt::LeftButton && commentCellAt(event->position().toPoint(), &row)) {
        setCurrentRow(row);
        showEditor(table().cell(CommentsColumn, row), false);
    }
    event->accept();
}

bool SummaryTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ScorecardGridKeyPress(QChar(13));
            return true;
        }
        if (key == Qt::Key_Escape) {
            cancelEditing();
            return true;
        }
    }
    return StringGrid::eventFilter(watched, event);
}

void SummaryTable::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (isEditing() && !text.isEmpty() && text.at(0).isPrint()) {
        // The editor is open but the table has the focus (the assessor clicked
        // a fixed column): the typing goes on in the editor.
        m_editor->setFocus();
        QCoreApplication::sendEvent(m_editor, event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ScorecardGridKeyPress(QChar(13));
        return;
    }
    if (moveCurrentRow(event))
        return;
    switch (event->key()) {
    case Qt::Key_F2:
        // Edits the comment as it stands, the cursor at its end.
        showEditor(table().cell(CommentsColumn, currentRow()), false);
        return;
    case Qt::Key_Escape:
        if (isEditing()) {
            cancelEditing();
            return;
        }
        break;
    default:
        break;
    }
    if (!text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Typing starts the editor with the typed character in place of the
        // comment.
        showEditor(QString(), false);
        m_editor->insert(text);
        return;
    }
    StringGrid::keyPressEvent(event);
}
