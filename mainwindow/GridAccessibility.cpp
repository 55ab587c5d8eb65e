// The accessibility interface of the owner-drawn grids. The grid is a table
// whose children are first the header cells, then the cells of the shown rows
// below them, row by row; hidden rows (a small scorecard's unused ones) are
// left out, so a screen reader never lands on an empty gap.
#include "GridAccessibility.h"

#include "StringGrid.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <iterator>
#include <memory>
#include <vector>

namespace {

std::vector<int> shownRows(const StringGrid *grid)
{
    std::vector<int> rows;
    for (int r = grid->fixedRows(); r < grid->rowCount(); ++r) {
        if (grid->rowHeight(r) > 0)
            rows.push_back(r);
    }
    return rows;
}

// The position of a table row among the shown rows below the header; -1 when
// it is not shown.
int accessibleRow(const StringGrid *grid, int row)
{
    // The count runs over the table rows above `row` whose height is above zero. With one fixed
    // row and heights {20, 20, 0, 30, 20}, row 3 gets index 1 and row 2 gets -1.
    if (row < grid->fixedRows() || row >= grid->rowCount() || grid->rowHeight(row) <= 0)
        return -1;
    int index = 0;
    for (int r = grid->fixedRows(); r < row; ++r) {
        if (grid->rowHeight(r) > 0)
            ++index;
    }
    return index;
}

// Declared ahead so the cell's header methods, defined after both classes, can cast their parent
// to the table interface.
class GridAccessible;

// One table cell as assistive technology sees it, addressed by table column and row, not by its
// position among shown rows. Each query asks the grid afresh through accessibleCell, so name, role
// and check mark follow the current state.
class GridCellAccessible final : public QAccessibleInterface,
                                 public QAccessibleTableCellInterface,
                                 public QAccessibleActionInterface
{
public:
    GridCellAccessible(StringGrid *grid, int column, int row)
        : m_grid(grid), m_column(column), m_row(row)
    {
    }

    bool isValid() const override
    {
        // A cell made earlier stops being valid once its row or column is beyond the grid's
        // counts, or once the grid is gone and the QPointer reads null.
        return m_grid && m_column < m_grid->columnCount() && m_row < m_grid->rowCount();
    }
    // The cell has no QObject of its own; the grid is reached through parent().
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_grid.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        // A checkable cell's value is its check mark, so it gives no text value; its name stays
        // its label.
        const StringGrid::AccessibleCell cell = m_grid->accessibleCell(m_column, m_row);
        switch (t) {
        case QAccessible::Name:
            return cell.name;
        case QAccessible::Value:
            return cell.checkable ? QString() : cell.name;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect cell = m_grid->cellRect(m_column, m_row);
        if (cell.isEmpty())
            return {};
        // cellRect is in viewport coordinates, while rect() is on screen, hence the mapping. An
        // empty cellRect gives an empty rect.
        return QRect(m_grid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::Role role() const override
    {
        return isValid() ? m_grid->accessibleCell(m_column, m_row).role : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        const StringGrid::AccessibleCell cell = m_grid->accessibleCell(m_column, m_row);
        // A check box the user can tick is not read-only, though its text is
        // not typed.
        st.readOnly = !cell.editable && !cell.checkable;
        st.editable = cell.editable;
        st.checkable = cell.checkable;
        st.checked = cell.checked;
        const bool data = m_row >= m_grid->fixedRows();
        // Only data rows can be selected or focused, and only while the grid has a current cell.
        st.selectable = data && cell.selectable && m_grid->currentRow() >= 0;
        st.focusable = st.selectable;
        const bool current = m_column == m_grid->currentColumn() && m_row == m_grid->currentRow();
        st.selected = current;
        st.active = current;
        st.focused = current && m_grid->hasFocus();
        // A grid on a page that is not shown has no cell on screen.
        if (!m_grid->isVisible()) {
            st.invisible = true;
            st.offscreen = true;
        } else if (m_grid->cellRect(m_column, m_row).isEmpty()) {
            // The cell is hidden outright only when its row has zero height; with a visible row it
            // is just off screen.
            st.invisible = m_grid->rowHeight(m_row) <= 0;
            st.offscreen = true;
        }
        return st;
    }

    // The action interface is offered only to checkable cells, so a reader lists Toggle only on
    // check boxes.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (type == QAccessible::ActionInterface && isValid() &&
            m_grid->accessibleCell(m_column, m_row).checkable)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    // Table cell.
    bool isSelected() const override
    {
        return isValid() && m_column == m_grid->currentColumn() && m_row == m_grid->currentRow();
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override { return m_column; }
    int rowIndex() const override
    {
        // Header rows report -1; a data row reports its position among shown rows, as indexOfChild
        // and indexOf expect.
        return isValid() && m_row >= m_grid->fixedRows() ? accessibleRow(m_grid, m_row) : -1;
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    // Action: a check box is toggled as Space toggles it.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString &actionName) override
    {
        // Toggling goes through activateCell, the same path Space takes, so the grid decides which
        // rows react. BreakdownTable ignores heading and hidden rows.
        if (isValid() && actionName == toggleAction())
            m_grid->activateCell(m_column, m_row);
    }
    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        return actionName == toggleAction() ? QStringList{QStringLiteral("Space")} : QStringList();
    }

private:
    QPointer<StringGrid> m_grid;
    int m_column;
    int m_row;
};

// The table interface of a StringGrid. It caches one registered interface per cell, and it keeps a
// snapshot of what could have been read, which changesSinceHeard compares against.
class GridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit GridAccessible(StringGrid *grid) : QAccessibleWidget(grid, QAccessible::Table)
    {
        // What assistive technology can have read so far: changes are told
        // from here on.
        m_heard = heardNow();
    }
    // The cell interfaces sit in Qt's registry, so they are deleted explicitly with the table.
    ~GridAccessible() override { dropCells(); }

    // The events that tell assistive technology what changed since it was
    // last told: rows that came or went make the table new (its cells are
    // numbered anew); otherwise each cell whose text or check mark changed is
    // announced, so a reader that keeps what it read never speaks a stale
    // value.
    std::vector<std::unique_ptr<QAccessibleEvent>> changesSinceHeard()
    {
        std::vector<std::unique_ptr<QAccessibleEvent>> events;
        Heard now = heardNow();
        // Rows that were shown or hidden, as when a small scorecard hides its unused rows, change
        // the rows vector. That yields one ModelReset and no per-cell events.
        if (now.rows != m_heard.rows || now.columns != m_heard.columns) {
            m_heard = std::move(now);
            events.push_back(std::make_unique<QAccessibleTableModelChangeEvent>(
                grid(), QAccessibleTableModelChangeEvent::ModelReset));
            return events;
        }
        // firstRow stays -1 until the first changed cell. The rows set on this event are positions
        // among shown rows, not table rows.
        auto data = std::make_unique<QAccessibleTableModelChangeEvent>(
            grid(), QAccessibleTableModelChangeEvent::DataChanged);
        std::vector<std::unique_ptr<QAccessibleEvent>> cells;
        for (std::size_t r = 0; r < now.rows.size(); ++r) {
            for (int c = 0; c < now.columns; ++c) {
                // Cells are stored row by row: with 3 columns, shown row 2 and column 1 sit at 2 *
                // 3 + 1 = 7.
                const std::size_t i = r * std::size_t(now.columns) + std::size_t(c);
                const CellHeard &before = m_heard.cells[i];
                const CellHeard &after = now.cells[i];
                if (before == after)
                    continue;
                // The child index counts header rows too. With one fixed row and 3 columns, shown
                // row 2 and column 1 give (1 + 2) * 3 + 1 = 10.
                const int index = indexOf(c, now.rows[r]);
                if (before.checked != after.checked) {
                    QAccessible::State checked;
                    // The state flag names which state changed, not its new value; the reader asks
                    // the cell for that.
                    checked.checked = true;
                    cells.push_back(std::make_unique<QAccessibleStateChangeEvent>(grid(), checked));
                    cells.back()->setChild(index);
                }
                if (before.name != after.name) {
                    cells.push_back(
                        std::make_unique<QAccessibleEvent>(grid(), QAccessible::NameChanged));
                    cells.back()->setChild(index);
                    // A text cell's value is its text; a check box's is its mark.
                    if (!after.checkable) {
                        cells.push_back(
                            std::make_unique<QAccessibleValueChangeEvent>(grid(), after.name));
                        cells.back()->setChild(index);
                    }
                }
                if (data->firstRow() < 0)
                    data->setFirstRow(int(r));
                data->setLastRow(int(r));
            }
        }
        // The snapshot moves on even when nothing changed, so each change is told only once.
        m_heard = std::move(now);
        // With no changed cell, the prepared DataChanged event is dropped and nothing is returned.
        if (cells.empty())
            return events;
        data->setFirstColumn(0);
        data->setLastColumn(columnCount() - 1);
        // The DataChanged event goes first, followed by the events of the single cells.
        events.push_back(std::move(data));
        std::move(cells.begin(), cells.end(), std::back_inserter(events));
        return events;
    }

    StringGrid *grid() const { return static_cast<StringGrid *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The interface of table cell (column, row), made once and kept.
    QAccessibleInterface *cell(int column, int row) const
    {
        if (column < 0 || column >= grid()->columnCount() || row < 0 || row >= grid()->rowCount())
            return nullptr;
        // The row fills the high 32 bits and the column the low ones: row 5, column 2 gives 5 <<
        // 32 | 2.
        const quint64 key = (quint64(quint32(row)) << 32) | quint32(column);
        const auto found = m_cells.constFind(key);
        if (found != m_cells.constEnd())
            return QAccessible::accessibleInterface(found.value());
        auto *iface = new GridCellAccessible(grid(), column, row);
        // Registering hands the interface to Qt's registry. The id is kept so later lookups find
        // it and dropCells can delete it.
        m_cells.insert(key, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }

    // The table row of accessible row `row`; -1 when there is none.
    int tableRow(int row) const
    {
        // shownRows is recomputed on every call, so the mapping follows rows hidden since the last
        // call.
        const std::vector<int> rows = shownRows(grid());
        return row >= 0 && row < int(rows.size()) ? rows[std::size_t(row)] : -1;
    }

    int indexOf(int column, int row) const
    {
        const int columns = grid()->columnCount();
        // Header rows are always counted. A data row counts by its shown position, and a hidden
        // row gives -1, as child() expects.
        if (row < grid()->fixedRows())
            return row * columns + column;
        const int shown = accessibleRow(grid(), row);
        return shown < 0 ? -1 : (grid()->fixedRows() + shown) * columns + column;
    }

    void dropCells()
    {
        for (QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
        // The hash is cleared as well, so cell() makes fresh interfaces for the new row layout.
        m_cells.clear();
    }

    // QAccessibleInterface
    int childCount() const override
    {
        // With one fixed row, three shown rows and three columns there are (1 + 3) * 3 = 12
        // children.
        return (grid()->fixedRows() + int(shownRows(grid()).size())) * grid()->columnCount();
    }
    QAccessibleInterface *child(int index) const override
    {
        const int columns = grid()->columnCount();
        if (index < 0 || columns == 0)
            return nullptr;
        // Index 7 with 3 columns is row 2, column 1. Past one fixed row, that becomes shown row 1,
        // which is mapped to its table row.
        const int row = index / columns;
        const int column = index % columns;
        if (row < grid()->fixedRows())
            return cell(column, row);
        return cellAt(row - grid()->fixedRows(), column);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *cell = dynamic_cast<const GridCellAccessible *>(child);
        // Only a grid cell whose parent is this table gets an index.
        if (!cell || cell->table() != this)
            return -1;
        const int row = cell->rowIndex();
        // A header cell's rowIndex is -1, and its index is taken as its column.
        return row < 0 ? cell->columnIndex()
                       : (grid()->fixedRows() + row) * grid()->columnCount() + cell->columnIndex();
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // childAt receives screen coordinates, while the grid's cellAt works in viewport
        // coordinates.
        const QPoint pos = grid()->viewport()->mapFromGlobal(QPoint(x, y));
        int column = -1;
        int row = -1;
        if (!grid()->cellAt(pos, &column, &row))
            return nullptr;
        return cell(column, row);
    }
    QAccessibleInterface *focusChild() const override
    {
        if (!grid()->hasFocus() || grid()->currentRow() < 0)
            return nullptr;
        return cell(grid()->currentColumn(), grid()->currentRow());
    }

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        return cell(column, tableRow(row));
    }
    // The current cell is the only selection; rows and columns are never selected, and requests to
    // select them are refused.
    int selectedCellCount() const override { return grid()->currentRow() >= 0 ? 1 : 0; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        if (grid()->currentRow() < 0)
            return {};
        return {cell(grid()->currentColumn(), grid()->currentRow())};
    }
    QString columnDescription(int column) const override { return grid()->columnTitle(column); }
    QString rowDescription(int row) const override
    {
        const int r = tableRow(row);
        // The column -1 asks for the header of the row as a whole. In BreakdownTable an option row
        // resolves to its item's heading row, and a heading row to its own name.
        const QPoint header = r < 0 ? QPoint(-1, -1) : grid()->rowHeaderCell(-1, r);
        return header.y() < 0 ? QString() : grid()->accessibleCell(header.x(), header.y()).name;
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return grid()->columnCount(); }
    int rowCount() const override { return int(shownRows(grid()).size()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        // Cells are addressed by table row; rows that came or went leave
        // interfaces pointing at other rows, so they are made anew.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            dropCells();
    }

private:
    // What a reader can have read from one cell; the defaulted comparison checks all three fields.
    struct CellHeard
    {
        QString name;
        bool checkable = false;
        bool checked = false;
        bool operator==(const CellHeard &) const = default;
    };
    // The shown rows and their cells, row by row, as a reader gets them.
    struct Heard
    {
        // Table row numbers of the shown rows; cells holds rows.size() * columns entries in row
        // order.
        std::vector<int> rows;
        int columns = 0;
        std::vector<CellHeard> cells;
    };

    Heard heardNow() const
    {
        Heard heard;
        heard.rows = shownRows(grid());
        heard.columns = grid()->columnCount();
        heard.cells.reserve(heard.rows.size() * std::size_t(heard.columns));
        for (const int row : heard.rows) {
            for (int c = 0; c < heard.columns; ++c) {
                const StringGrid::AccessibleCell cell = grid()->accessibleCell(c, row);
                heard.cells.push_back({cell.name, cell.checkable, cell.checked});
            }
        }
        return heard;
    }

    // Mutable because the const cell() fills the cache on first use.
    mutable QHash<quint64, QAccessible::Id> m_cells;
    Heard m_heard;
};

// A data cell is headed by the cell in row 0 of its own column.
QList<QAccessibleInterface *> GridCellAccessible::columnHeaderCells() const
{
    if (!isValid() || m_row < m_grid->fixedRows())
        return {};
    const auto *table = static_cast<GridAccessible *>(parent());
    return {table->cell(m_column, 0)};
}

// The grid picks the row header. A negative row there means none, as for column 0 of a heading row
// in BreakdownTable.
QList<QAccessibleInterface *> GridCellAccessible::rowHeaderCells() const
{
    if (!isValid() || m_row < m_grid->fixedRows())
        return {};
    const QPoint header = m_grid->rowHeaderCell(m_column, m_row);
    if (header.y() < 0)
        return {};
    const auto *table = static_cast<GridAccessible *>(parent());
    return {table->cell(header.x(), header.y())};
}

// Qt offers the factory each class name up an object's meta-object chain, so StringGrid subclasses
// such as BreakdownTable match here too.
QAccessibleInterface *gridFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("StringGrid") && object && object->isWidgetType())
        return new GridAccessible(static_cast<StringGrid *>(object));
    return nullptr;
}

} // namespace

void installGridAccessibility()
{
    // The static local's initializer runs once, so repeated calls install the factory a single
    // time.
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void notifyAccessibleFocus(StringGrid *grid, int column, int row)
{
    // With no assistive technology active, or no current row, there is nothing to announce.
    if (!QAccessible::isActive() || row < 0)
        return;
    auto *table = static_cast<GridAccessible *>(QAccessible::queryAccessibleInterface(grid));
    const int index = table ? table->indexOf(column, row) : -1;
    // A hidden row has no child index, so its focus is not told.
    if (index < 0)
        return;
    QAccessibleEvent event(grid, QAccessible::Focus);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void notifyAccessibleTableChange(StringGrid *grid)
{
    // While accessibility is inactive, the snapshot is not advanced, so the changes pile up until
    // a later call with a reader active.
    if (!QAccessible::isActive())
        return;
    for (const auto &event : accessibleTableChanges(grid))
        QAccessible::updateAccessibility(event.get());
}

// The events are built but not sent, so a caller can inspect them. Calling this still moves the
// snapshot on, and those changes are not told again.
std::vector<std::unique_ptr<QAccessibleEvent>> accessibleTableChanges(StringGrid *grid)
{
    auto *table = static_cast<GridAccessible *>(QAccessible::queryAccessibleInterface(grid));
    return table ? table->changesSinceHeard() : std::vector<std::unique_ptr<QAccessibleEvent>>();
}
