// Cell geometry, scrolling and painting order of the owner-drawn grids.
#include "StringGrid.h"

#include "CellTable.h"
#include "GridAccessibility.h"
#include "GridPainting.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

StringGrid::StringGrid(const CellTable &table, QWidget *parent)
    : QAbstractScrollArea(parent), m_table(table)
{
    // Only whole rows scroll: the vertical bar's value is the offset of the top scrollable row
    // from the fixed rows, so one step is one row.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(1);
    setFocusPolicy(Qt::StrongFocus);
    installGridAccessibility();
    // Sizes the per-row heights to the table before any widths or heights are set, each row
    // starting at the default height.
    syncRowCount();
}

int StringGrid::rowCount() const
{
    return m_table.rowCount();
}

void StringGrid::setColumnWidths(const QList<int> &widths)
{
    m_columnWidths = widths;
    fitRowHeights();
    viewport()->update();
}

void StringGrid::setDefaultRowHeight(int height)
{
    m_defaultRowHeight = height;
    // Every known row is reset, hidden rows (height 0) included, so they show again; rows are not
    // refitted here.
    std::fill(m_rowHeights.begin(), m_rowHeights.end(), height);
    updateScrollRange();
    viewport()->update();
}

int StringGrid::rowHeight(int row) const
{
    // Rows outside the stored heights, such as rows the table gained before tableChanged ran,
    // report the default height.
    if (row < 0 || row >= int(m_rowHeights.size()))
        return m_defaultRowHeight;
    return m_rowHeights[std::size_t(row)];
}

void StringGrid::setRowHeight(int row, int height)
{
    // An unknown row or an unchanged height returns before the scroll range is recomputed and the
    // view repainted.
    if (row < 0 || row >= int(m_rowHeights.size()) || m_rowHeights[std::size_t(row)] == height)
        return;
    m_rowHeights[std::size_t(row)] = height;
    updateScrollRange();
    viewport()->update();
}

int StringGrid::wrappedHeight(const QFont &font, const QString &text, int width) const
{
    // The cache holds heights for one font only; measuring in another font empties it first.
    if (font != m_measuredFont) {
        m_wrappedHeights.clear();
        m_measuredFont = font;
    }
    // The key joins width and text, e.g. "120|Yes", so the same text wrapped to another width is
    // measured apart.
    const QString key = QString::number(width) + QLatin1Char('|') + text;
    auto it = m_wrappedHeights.constFind(key);
    if (it == m_wrappedHeights.constEnd())
        it = m_wrappedHeights.insert(key, GridPainting::wrappedTextHeight(font, text, width));
    return it.value();
}

void StringGrid::syncRowCount()
{
    // Rows the table gained get the default height, existing rows keep theirs, and a negative
    // count is treated as zero.
    m_rowHeights.resize(std::size_t(std::max(m_table.rowCount(), 0)), m_defaultRowHeight);
}

void StringGrid::tableChanged()
{
    // The heights must match the row count before the subclass fits them, and the range is
    // computed after fitting because it depends on the fitted heights.
    syncRowCount();
    fitRowHeights();
    updateScrollRange();
    // The current cell stays on a shown row of a table that got shorter or
    // hid rows: the nearest one above, or the first.
    if (m_currentRow >= 0 && (m_currentRow >= rowCount() || rowHeight(m_currentRow) <= 0)) {
        // E.g. current row 9 in a table cut to 7 rows with row 6 hidden: start at 6, step past the
        // hidden 6 and settle on 5.
        int row = std::min(m_currentRow, rowCount() - 1);
        while (row >= m_fixedRows && rowHeight(row) <= 0)
            --row;
        if (row < m_fixedRows)
            row = m_fixedRows;
        m_currentRow = row;
    }
    viewport()->update();
    notifyAccessibleTableChange(this);
}

void StringGrid::keepCurrentCell(int column, int row)
{
    m_currentColumn = column;
    m_currentRow = row;
}

void StringGrid::setCurrentCell(int column, int row, bool scrollIntoView)
{
    // A negative current row means the grid keeps no current cell, so every call is refused and
    // nothing moves.
    if (m_currentRow < 0 || column < 0 || column >= columnCount() || row < m_fixedRows ||
        row >= rowCount() || rowHeight(row) <= 0)
        return;
    if (column != m_currentColumn || row != m_currentRow) {
        // The subclass hears of the move before the fields change, and assistive technology after.
        currentCellLeaving();
        m_currentColumn = column;
        m_currentRow = row;
        notifyCurrentCell();
    }
    if (scrollIntoView)
        ensureRowVisible(row);
    viewport()->update();
}

void StringGrid::startAtTop()
{
    if (m_currentRow >= 0)
        setCurrentCell(m_currentColumn, m_fixedRows, false);
    setTopRow(m_fixedRows);
    horizontalScrollBar()->setValue(0);
}

void StringGrid::ensureRowVisible(int row)
{
    if (row < m_fixedRows || row >= rowCount())
        return;
    // A row above the view simply becomes the top row.
    if (row < m_topRow) {
        setTopRow(row);
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    // Scrolls one row at a time until the row's bottom fits, it reaches the top, or the bar is at
    // its end; each setValue moves m_topRow through scrollContentsBy.
    while (m_topRow < row && rowTop(row) + rowHeight(row) > viewport()->height() &&
           bar->value() < bar->maximum())
        bar->setValue(bar->value() + 1);
}

bool StringGrid::moveCurrentRow(const QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp &&
        key != Qt::Key_PageDown && key != Qt::Key_Home && key != Qt::Key_End)
        return false;
    // The movement keys are still consumed in a grid without a current cell, but do nothing.
    if (m_currentRow < 0)
        return true;
    std::vector<int> shown;
    for (int r = m_fixedRows; r < rowCount(); ++r) {
        if (rowHeight(r) > 0)
            shown.push_back(r);
    }
    if (shown.empty())
        return true;
    // If the current row is hidden, this points at the next shown row below it, which Down then
    // takes as is.
    const auto at = std::lower_bound(shown.begin(), shown.end(), m_currentRow);
    const int index = int(at - shown.begin());
    // A page is the rows that fit below the fixed rows, less one kept in sight.
    int page = 0;
    // Counts shown rows from the top whose bottom fits; e.g. a 100-pixel view, one fixed row and
    // 21-pixel extents fit rows ending at 42, 63 and 84, so page is 3, then 2.
    for (int r = m_topRow, y = rowTop(m_topRow); r < rowCount() && y >= 0; ++r) {
        y += rowExtent(r);
        if (y > viewport()->height())
            break;
        if (rowHeight(r) > 0)
            ++page;
    }
    page = std::max(1, page - 1);
    int target = index;
    switch (key) {
    case Qt::Key_Up:
        target = index - 1;
        break;
    case Qt::Key_Down:
        target = at != shown.end() && *at == m_currentRow ? index + 1 : index;
        break;
    case Qt::Key_PageUp:
        target = index - page;
        break;
    case Qt::Key_PageDown:
        target = index + page;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = int(shown.size()) - 1;
        break;
    }
    // Moves past either end stop at the first or last shown row.
    target = std::clamp(target, 0, int(shown.size()) - 1);
    setCurrentCell(m_currentColumn, shown[std::size_t(target)]);
    return true;
}

bool StringGrid::showsFocusFrame() const
{
    return hasFocus();
}

void StringGrid::notifyCurrentCell()
{
    if (hasFocus())
        notifyAccessibleFocus(this, m_currentColumn, m_currentRow);
}

void StringGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Repainted so the dotted frame appears or disappears with the focus.
    viewport()->update();
    notifyCurrentCell();
}

void StringGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

QString StringGrid::columnTitle(int column) const
{
    return m_table.cell(column, 0);
}

StringGrid::AccessibleCell StringGrid::accessibleCell(int column, int row) const
{
    AccessibleCell cell;
    // Every fixed row is announced as a column header named by the row-0 text of its column.
    if (row < m_fixedRows) {
        cell.role = QAccessible::ColumnHeader;
        cell.name = columnTitle(column);
    } else {
        cell.name = m_table.cell(column, row);
    }
    return cell;
}

QPoint StringGrid::rowHeaderCell(int, int) const
{
    // By default no cell names a row and activating a cell does nothing.
    return {-1, -1};
}

void StringGrid::activateCell(int, int) {}

void StringGrid::setTopRow(int row)
{
    // The scroll bar clamps the value to its range, and scrollContentsBy then updates m_topRow.
    verticalScrollBar()->setValue(row - m_fixedRows);
}

int StringGrid::rowExtent(int row) const
{
    // A row of height 0 is hidden: it takes no room, not even a grid line.
    const int h = rowHeight(row);
    // A shown row also takes the grid line below it.
    return h > 0 ? h + GridLineWidth : 0;
}

int StringGrid::rowTop(int row) const
{
    // Fixed rows stay at the top; scrollable rows start below them at topRow.
    int y = 0;
    if (row < m_fixedRows) {
        for (int r = 0; r < row; ++r)
            y += rowExtent(r);
        return y;
    }
    for (int r = 0; r < m_fixedRows; ++r)
        y += rowExtent(r);
    // Scrollable rows above the top row are off view; -1 makes cellRect return an empty rectangle
    // for them.
    if (row < m_topRow)
        return -1;
    for (int r = m_topRow; r < row; ++r)
        y += rowExtent(r);
    return y;
}

QRect StringGrid::cellRect(int column, int row) const
{
    if (column < 0 || column >= columnCount() || row < 0 || row >= rowCount())
        return {};
    const int top = rowTop(row);
    // A row starting inside the view is returned whole, even if it runs past the bottom.
    if (top < 0 || top >= viewport()->height() || rowHeight(row) <= 0)
        return {};
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += m_columnWidths.at(c) + GridLineWidth;
    return QRect(left, top, m_columnWidths.at(column), rowHeight(row));
}

bool StringGrid::cellAt(const QPoint &pos, int *column, int *row) const
{
    *column = -1;
    *row = -1;
    int left = 0;
    for (int c = 0; c < columnCount(); ++c) {
        // The grid line right of a column counts as part of that column; a point beyond the last
        // column hits none.
        if (pos.x() >= left && pos.x() < left + m_columnWidths.at(c) + GridLineWidth) {
            *column = c;
            break;
        }
        left += m_columnWidths.at(c) + GridLineWidth;
    }
    int y = 0;
    // Walks down the shown rows adding extents: first the fixed rows, then from the top row until
    // past the view's bottom.
    auto hit = [&](int r) {
        const int h = rowExtent(r);
        if (pos.y() >= y && pos.y() < y + h)
            return true;
        y += h;
        return false;
    };
    for (int r = 0; r < std::min(m_fixedRows, rowCount()) && *row < 0; ++r) {
        if (hit(r))
            *row = r;
    }
    for (int r = m_topRow; r < rowCount() && *row < 0 && y < viewport()->height(); ++r) {
        if (hit(r))
            *row = r;
    }
    // A point missing either the columns or the rows reports no cell at all.
    if (*column < 0 || *row < 0) {
        *column = -1;
        *row = -1;
        return false;
    }
    return true;
}

void StringGrid::updateScrollRange()
{
    // The last row may scroll up until it is the bottom row of the view.
    int fixedHeight = 0;
    for (int r = 0; r < std::min(m_fixedRows, rowCount()); ++r)
        fixedHeight += rowExtent(r);
    const int room = viewport()->height() - fixedHeight;
    int top = rowCount();
    int used = 0;
    // Counts back from the last row as long as rows fit below the fixed ones; e.g. 10 rows, one
    // fixed, 21-pixel extents, 100-pixel view: room 79, rows 9 to 7 fit, top is 7, maximum 6, page
    // step 3.
    while (top > m_fixedRows) {
        const int h = rowExtent(top - 1);
        if (used + h > room)
            break;
        used += h;
        --top;
    }
    // When the last row alone is taller than the room, top stays at rowCount and the last row may
    // still scroll up to become the top row.
    const int maximum = std::max(0, std::min(top, rowCount() - 1) - m_fixedRows);
    QScrollBar *bar = verticalScrollBar();
    bar->setRange(0, maximum);
    bar->setPageStep(std::max(1, rowCount() - m_fixedRows - maximum));
    // Read back because the new range may have clamped the value.
    m_topRow = m_fixedRows + bar->value();
}

void StringGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The view's height decides how far the rows may scroll, so the range is recomputed on resize.
    updateScrollRange();
}

void StringGrid::scrollContentsBy(int, int)
{
    // The pixel deltas are ignored; the top row comes from the bar's value, and the signal fires
    // only when it changes.
    const int top = m_fixedRows + verticalScrollBar()->value();
    if (top == m_topRow)
        return;
    m_topRow = top;
    viewport()->update();
    Q_EMIT topLeftChanged();
}

void StringGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QColor lineColour = palette().color(QPalette::Mid);
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));

    auto paintRow = [&](int r) {
        const QRect first = cellRect(0, r);
        if (first.isEmpty())
            return false;
        int right = 0;
        for (int c = 0; c < columnCount(); ++c) {
            const QRect rect = cellRect(c, r);
            painter.save();
            // The clip keeps drawCell and the focus frame inside the cell, off the grid lines.
            painter.setClipRect(rect);
            drawCell(painter, c, r, rect);
            // Where typing, Space or Enter will act.
            if (c == m_currentColumn && r == m_currentRow && showsFocusFrame()) {
                painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect.adjusted(0, 0, -1, -1));
            }
            // Restored before the grid lines are filled so the cell's clip does not hide them.
            painter.restore();
            painter.fillRect(
                QRect(rect.right() + 1, rect.top(), GridLineWidth, rect.height() + GridLineWidth),
                lineColour);
            right = rect.right() + GridLineWidth;
        }
        // The line below the row spans all columns through the last vertical line.
        painter.fillRect(QRect(0, first.bottom() + 1, right + 1, GridLineWidth), lineColour);
        return true;
    };
    for (int r = 0; r < std::min(m_fixedRows, rowCount()); ++r) {
        if (rowHeight(r) > 0)
            paintRow(r);
    }
    for (int r = m_topRow; r < rowCount(); ++r) {
        // Hidden rows are skipped, but the first shown row that starts below the view ends the
        // painting.
        if (rowHeight(r) > 0 && !paintRow(r))
            break;
    }
}
