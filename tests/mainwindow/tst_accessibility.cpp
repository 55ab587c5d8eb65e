// The pages as a screen reader reads them, through Qt's accessibility
// interfaces: the three tables with their cells, headers and check boxes,
// the named boxes and the spider diagram's description.
#include "BreakdownTable.h"
#include "Catalogue.h"
#include "QuorvalResources.h"
#include "SummaryTable.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

const QString Small = QString::fromLatin1(SmallMunicipality);

QAccessibleInterface *accessible(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        qFatal("no accessible interface");
    return iface;
}

QString headerName(const QList<QAccessibleInterface *> &cells)
{
    return cells.size() == 1 ? cells.first()->text(QAccessible::Name) : QStringLiteral("<none>");
}

} // namespace

class TestAccessibility final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initQuorvalResources(); }
    void init();
    void cleanup() { m_f.reset(); }

    void tables_data();
    void tables();
    void cells_data();
    void cells();
    void checkBoxFollowsClick();
    void hiddenRowsAreLeftOut();
    void currentCellHasFocus();
    void boxesAndDiagramAreNamed();

private:
    std::unique_ptr<WindowFixture> m_f;
};

void TestAccessibility::init()
{
    m_f = std::make_unique<WindowFixture>();
    m_f->setUpBig();
}

void TestAccessibility::tables_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("headers");

    QTest::newRow("introduction") << "EvaluationGrid"
                                  << "Items of the scorecard" << 25
                                  << QStringList{"Item No", "Description"};
    QTest::newRow("breakdown") << "BreakDownGrid"
                               << "Breakdown of Items" << 150
                               << QStringList{"Description", "Points", "Select"};
    QTest::newRow("summary") << "ScorecardGrid"
                             << "Summary" << 26
                             << QStringList{"Item No", "Description", "Max Points", "Points",
                                            "Comments"};
}

void TestAccessibility::tables()
{
    QFETCH(QString, grid);
    QFETCH(QString, name);
    QFETCH(int, rows);
    QFETCH(QStringList, headers);

    QAccessibleInterface *table = accessible(m_f->control<StringGrid>(qPrintable(grid)));
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), name);
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), rows);
    QCOMPARE(cells->columnCount(), int(headers.size()));
    QCOMPARE(table->childCount(), (rows + 1) * int(headers.size()));
    QStringList described;
    for (int c = 0; c < cells->columnCount(); ++c) {
        described << cells->columnDescription(c);
        QCOMPARE(table->child(c)->role(), QAccessible::ColumnHeader);
        QCOMPARE(table->child(c)->text(QAccessible::Name), headers.at(c));
    }
    QCOMPARE(described, headers);
}

void TestAccessibility::cells_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("columnHeader");
    QTest::addColumn<QString>("rowHeader");

    QTest::newRow("introduction, item number")
        << "EvaluationGrid" << 0 << 0 << QAccessible::Cell << "1"
        << "Item No"
        << "<none>";
    QTest::newRow("breakdown, heading row points")
        << "BreakDownGrid" << 0 << 2 << QAccessible::Cell << "0"
        << "Select"
        << "heading 1";
    QTest::newRow("breakdown, option points")
        << "BreakDownGrid" << 2 << 1 << QAccessible::Cell << "3"
        << "Points"
        << "heading 1";
    QTest::newRow("breakdown, option check box")
        << "BreakDownGrid" << 2 << 2 << QAccessible::CheckBox << "option 3"
        << "Select"
        << "heading 1";
    QTest::newRow("summary, maximum points")
        << "ScorecardGrid" << 0 << 2 << QAccessible::Cell << "4"
        << "Max Points"
        << "description 1";
    QTest::newRow("summary, total") << "ScorecardGrid" << 25 << 3 << QAccessible::Cell << "0"
                                    << "Points"
                                    << "Total";
}

void TestAccessibility::cells()
{
    QFETCH(QString, grid);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, text);
    QFETCH(QString, columnHeader);
    QFETCH(QString, rowHeader);

    // Texts that come from the catalogue are looked up rather than copied.
    const auto resolve = [this](const QString &value) {
        if (value == QLatin1String("heading 1"))
            return m_f->document.breakDownGrid().cell(0, 1);
        if (value == QLatin1String("option 3"))
            return m_f->document.breakDownGrid().cell(0, 3);
        if (value == QLatin1String("description 1"))
            return m_f->document.scorecardGrid().cell(1, 1);
        return value;
    };
    QAccessibleInterface *tableIface = accessible(m_f->control<StringGrid>(qPrintable(grid)));
    QAccessibleTableInterface *table = tableIface->tableInterface();
    QAccessibleInterface *cell = table->cellAt(row, column);
    QVERIFY(cell);
    // Children run header row first, then row by row.
    const int index = (row + 1) * table->columnCount() + column;
    QCOMPARE(tableIface->indexOfChild(cell), index);
    QCOMPARE(tableIface->child(index), cell);
    QCOMPARE(cell->parent(), tableIface);
    QCOMPARE(cell->role(), role);
    QCOMPARE(cell->text(QAccessible::Name), resolve(text));
    QAccessibleTableCellInterface *position = cell->tableCellInterface();
    QVERIFY(position);
    QCOMPARE(position->rowIndex(), row);
    QCOMPARE(position->columnIndex(), column);
    QCOMPARE(headerName(position->columnHeaderCells()), columnHeader);
    QCOMPARE(headerName(position->rowHeaderCells()), resolve(rowHeader));
}

void TestAccessibility::checkBoxFollowsClick()
{
    m_f->showPage("TabSheet3");
    auto *grid = m_f->breakdown();
    QAccessibleInterface *box = accessible(grid)->tableInterface()->cellAt(2, 2); // row 3
    QVERIFY(box->state().checkable);
    QCOMPARE(box->state().checked, false);

    pressAt(grid, grid->GetBtnRect(2, 3).center());
    QCOMPARE(box->state().checked, true);

    // A screen reader's toggle does what Space does: the second option of
    // item 1 is chosen instead.
    QAccessibleInterface *next = accessible(grid)->tableInterface()->cellAt(3, 2); // row 4
    QVERIFY(next->actionInterface());
    next->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(next->state().checked, true);
    QCOMPARE(box->state().checked, false);
    QCOMPARE(selectedRows(m_f->document), QList<int>{4});
}

void TestAccessibility::hiddenRowsAreLeftOut()
{
    // Small item 1 has fewer options than its block has rows; the unused rows
    // are not shown and not read either.
    m_f->document.applyFile(emptyContents(Small));
    auto *grid = m_f->breakdown();
    QAccessibleTableInterface *table = accessible(grid)->tableInterface();
    int shown = 0;
    for (int r = 1; r < grid->rowCount(); ++r)
        shown += grid->rowHeight(r) > 0 ? 1 : 0;
    QCOMPARE_LT(shown, 6 * 22);
    QCOMPARE(table->rowCount(), shown);
    for (int r = 0; r < table->rowCount(); ++r) {
        QAccessibleInterface *cell = table->cellAt(r, 0);
        QVERIFY2(!cell->text(QAccessible::Name).isEmpty(), qPrintable(QString::number(r)));
    }
}

void TestAccessibility::currentCellHasFocus()
{
    m_f->form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_f->form));
    m_f->showPage("TabSheet3");
    auto *grid = m_f->breakdown();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);

    QAccessibleInterface *focused = accessible(grid)->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->role(), QAccessible::CheckBox);
    QCOMPARE(focused->text(QAccessible::Name), m_f->document.breakDownGrid().cell(0, 2));
    QVERIFY(focused->state().focused);
    QVERIFY(!focused->rect().isEmpty());
}

void TestAccessibility::boxesAndDiagramAreNamed()
{
    QCOMPARE(accessible(m_f->control<QLineEdit>("Municipality"))->text(QAccessible::Name),
             QStringLiteral("Name of Municipality"));
    QCOMPARE(accessible(m_f->control<QLineEdit>("WSPNameEdit"))->text(QAccessible::Name),
             QStringLiteral("Name of Municipality / Water Service Provider"));
    QCOMPARE(accessible(m_f->control<QLineEdit>("DateEdit"))->text(QAccessible::Name),
             QStringLiteral("Assessment Date"));

    m_f->document.SelectOption(firstOptionRow(1)); // item 1, 4 points: Financial 0.4
    m_f->document.SelectOption(firstOptionRow(2)); // item 2, 4 points: Technical 4/14
    m_f->showPage("SpiderDiagram");
    QAccessibleInterface *diagram = accessible(m_f->control<QLabel>("RadarGraph"));
    QCOMPARE(diagram->text(QAccessible::Name), QStringLiteral("Spider Diagram"));
    QCOMPARE(diagram->text(QAccessible::Description),
             QStringLiteral("Average points per item, from 0 to 4: Financial 0.40, Technical "
                            "0.29, Institutional 0.00, Social 0.00"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
