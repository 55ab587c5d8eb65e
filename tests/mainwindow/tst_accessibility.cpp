// The pages as a screen reader reads them, through Qt's accessibility
// interfaces: the three tables with their cells, headers and check boxes,
// the named focus stops, the spider diagram's description, and the events
// that tell a reader what changed.
#include "BreakdownTable.h"
#include "Catalogue.h"
#include "GridAccessibility.h"
#include "QuorvalResources.h"
#include "SummaryTable.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Kept as a QString because emptyFileContents takes the variant by that type.
const QString Small = QString::fromLatin1(SmallMunicipality);

// qFatal ends the whole test run when a widget has no interface, so callers can use the returned
// pointer without checking it.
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

// One event as the accessibility framework hands it to a screen reader.
struct HeardEvent
{
    QAccessible::Event type;
    // The cell index within the table, or a negative value when the event concerns the table as a
    // whole; in that case name stays empty.
    int child;
    // The cell's name as the event leaves it.
    QString name;
    // Set only for StateChanged events, and only when the check mark is among the changed states.
    bool checkChanged = false;
    // Stays -1 unless the event is a TableModelChanged.
    int modelChange = -1;
};

// What the grid tells a screen reader of its changes since the reader last
// heard of it (or first asked for the table).
class Announced final
{
public:
    // Construction drains accessibleTableChanges(grid). A bare Announced{grid} statement therefore
    // discards everything queued so far, and a later Announced sees only what happened after it.
    // Cell names are read now, after the change, so they give the texts the changes left behind.
    explicit Announced(StringGrid *grid)
    {
        QAccessibleInterface *table = accessible(grid);
        for (const auto &event : accessibleTableChanges(grid)) {
            QVERIFY(event->object() == grid);
            HeardEvent heard{event->type(), event->child(), {}};
            if (event->child() >= 0) {
                QAccessibleInterface *cell = table->child(event->child());
                QVERIFY(cell);
                heard.name = cell->text(QAccessible::Name);
            }
            // The static_cast relies on Qt handing out a QAccessibleStateChangeEvent for
            // StateChanged; the same holds for the model change just below.
            if (event->type() == QAccessible::StateChanged)
                heard.checkChanged = static_cast<QAccessibleStateChangeEvent *>(event.get())
                                         ->changedStates()
                                         .checked;
            if (event->type() == QAccessible::TableModelChanged)
                heard.modelChange =
                    static_cast<QAccessibleTableModelChangeEvent *>(event.get())->modelChangeType();
            m_events.push_back(heard);
        }
    }

    // The names of the cells that events of `type` speak of.
    QStringList names(QAccessible::Event type) const
    {
        QStringList heard;
        for (const HeardEvent &e : m_events) {
            if (e.type == type)
                heard << e.name;
        }
        return heard;
    }
    QList<int> modelChanges() const
    {
        QList<int> changes;
        for (const HeardEvent &e : m_events) {
            if (e.type == QAccessible::TableModelChanged)
                changes << e.modelChange;
        }
        return changes;
    }
    bool onlyCheckMarksChanged() const
    {
        return std::all_of(m_events.begin(), m_events.end(), [](const HeardEvent &e) {
            return e.type != QAccessible::StateChanged || e.checkChanged;
        });
    }

private:
    std::vector<HeardEvent> m_events;
};

} // namespace

// init gives every test function its own WindowFixture over a freshly set-up big scorecard, and
// cleanup destroys it. No test sees another test's selections, page or focus.
class TestAccessibility final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The resources are registered once for the whole run, before the first window is built.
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
    void focusStopsAreNamed_data();
    void focusStopsAreNamed();
    void cellsOfHiddenPagesAreNotShowing();
    void changesAreAnnounced_data();
    void changesAreAnnounced();
    void smallScorecardMakesTheTableNew();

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
    // The table's children are the header cells followed by every body cell. For the summary this
    // is (26 + 1) × 5 = 135.
    QCOMPARE(table->childCount(), (rows + 1) * int(headers.size()));
    QStringList described;
    // Children 0 up to columnCount − 1 are the column headers, so child(c) must match the column
    // description of c.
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
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("introduction, item number")
        << "EvaluationGrid" << 0 << 0 << QAccessible::Cell << "1"
        << "Item No"
        << "<none>" << true;
    QTest::newRow("introduction, description headed by its number")
        << "EvaluationGrid" << 0 << 1 << QAccessible::Cell << "introduction 1"
        << "Description"
        << "1" << true;
    // On a heading row the Select column holds the points the item reaches, not a check box, so
    // that cell is a read-only Cell.
    QTest::newRow("breakdown, heading row points")
        << "BreakDownGrid" << 0 << 2 << QAccessible::Cell << "0"
        << "Select"
        << "heading 1" << true;
    QTest::newRow("breakdown, option points")
        << "BreakDownGrid" << 2 << 1 << QAccessible::Cell << "3"
        << "Points"
        << "heading 1" << true;
    // An option's check box is named by its option text from grid column 0 of the same row, and it
    // is the only breakdown cell here that is not read-only.
    QTest::newRow("breakdown, option check box can be ticked")
        << "BreakDownGrid" << 2 << 2 << QAccessible::CheckBox << "option 3"
        << "Select"
        << "heading 1" << false;
    QTest::newRow("summary, maximum points")
        << "ScorecardGrid" << 0 << 2 << QAccessible::Cell << "4"
        << "Max Points"
        << "description 1" << true;
    // The total row's row header is the text "Total" rather than a description.
    QTest::newRow("summary, total") << "ScorecardGrid" << 25 << 3 << QAccessible::Cell << "0"
                                    << "Points"
                                    << "Total" << true;
    QTest::newRow("summary, comment") << "ScorecardGrid" << 0 << 4 << QAccessible::Cell << ""
                                      << "Comments"
                                      << "description 1" << false;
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
    QFETCH(bool, readOnly);

    // Texts that come from the catalogue are looked up rather than copied.
    const auto resolve = [this](const QString &value) {
        if (value == QLatin1String("introduction 1"))
            return m_f->document.evaluationGrid().cell(1, 1);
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
    QCOMPARE(cell->state().readOnly, readOnly);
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
    // Ticking another option of the same item clears the first one, so exactly one row stays
    // selected.
    next->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(next->state().checked, true);
    QCOMPARE(box->state().checked, false);
    QCOMPARE(selectedRows(m_f->document), QList<int>{4});
}

void TestAccessibility::hiddenRowsAreLeftOut()
{
    // Small item 1 has fewer options than its block has rows; the unused rows
    // are not shown and not read either.
    m_f->document.applyFile(emptyFileContents(Small));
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
    // The description is read when the keyboard reaches the diagram.
    QVERIFY(diagram->state().focusable);
    // The button keeps its short text and says what it saves.
    auto *save = m_f->control<QPushButton>("Save");
    QCOMPARE(save->text(), QStringLiteral("Save"));
    QCOMPARE(accessible(save)->text(QAccessible::Name),
             QStringLiteral("Save spider diagram as bitmap"));
}

void TestAccessibility::focusStopsAreNamed_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("firstStop");

    QTest::newRow("introduction") << "TabSheet1"
                                  << "Introduction page";
    QTest::newRow("scorecard") << "TabSheet3"
                               << "Scorecard page";
    QTest::newRow("summary") << "TabSheet2"
                             << "Summary page";
    QTest::newRow("spider diagram") << "SpiderDiagram"
                                    << "Spider Diagram page";
}

// Tabbing from the tab bar must reach the page's named first stop and then cycle back to the tab
// bar. The cap of 20 presses makes a chain that never returns end at the QCOMPARE instead of
// looping forever. Unnamed stops are collected by class and object name so that one failure lists
// all of them.
void TestAccessibility::focusStopsAreNamed()
{
    QFETCH(QString, page);
    QFETCH(QString, firstStop);

    m_f->form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_f->form));
    m_f->showPage(qPrintable(page));
    QWidget *tabs = m_f->control<QTabWidget>("PageControl1")->tabBar();
    tabs->setFocus();
    // Tab from the page tabs goes through the page, each stop named.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(accessible(QApplication::focusWidget())->text(QAccessible::Name), firstStop);
    QStringList unnamed;
    for (int i = 0; i < 20 && QApplication::focusWidget() != tabs; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (accessible(focus)->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << focus->metaObject()->className() + (u' ' + focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), tabs);
    QCOMPARE(unnamed, QStringList{});
}

void TestAccessibility::cellsOfHiddenPagesAreNotShowing()
{
    m_f->showPage("TabSheet1");
    QAccessibleInterface *cell = accessible(m_f->breakdown())->tableInterface()->cellAt(0, 0);
    QVERIFY(cell->state().invisible);
    QVERIFY(cell->state().offscreen);

    m_f->showPage("TabSheet3");
    QVERIFY(!cell->state().invisible);
    QVERIFY(!cell->state().offscreen);
}

void TestAccessibility::changesAreAnnounced_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("checked");

    QTest::newRow("undo clears the check box") << "undo" << false;
    QTest::newRow("redo ticks it again") << "redo" << true;
    QTest::newRow("new scorecard clears it") << "new" << false;
    QTest::newRow("opened file clears it") << "open" << false;
}

void TestAccessibility::changesAreAnnounced()
{
    QFETCH(QString, change);
    QFETCH(bool, checked);

    const int row = firstOptionRow(1) + 1; // item 1, 3 points
    QString error;
    QVERIFY2(m_f->controller.chooseOption(row, &error), qPrintable(error));
    if (change == QLatin1String("redo"))
        m_f->controller.undo();
    auto *breakdown = m_f->breakdown();
    // A reader has heard of the table as it is now.
    Announced{breakdown};
    QAccessibleInterface *box = accessible(breakdown)->tableInterface()->cellAt(row - 1, 2);
    QCOMPARE(box->state().checked, !checked);

    if (change == QLatin1String("undo"))
        m_f->controller.undo();
    else if (change == QLatin1String("redo"))
        m_f->controller.redo();
    else if (change == QLatin1String("new"))
        QVERIFY(m_f->controller.continueBasicInformation(
            QStringLiteral("Riverton"), QStringLiteral("North"), QStringLiteral("2011")));
    else
        m_f->document.applyFile(emptyFileContents(QString::fromLatin1(BigMunicipality)));

    QCOMPARE(box->state().checked, checked);
    const Announced inBreakdown(breakdown);
    // The check box that changed, and only it, with its check mark.
    QCOMPARE(inBreakdown.names(QAccessible::StateChanged),
             QStringList{m_f->document.breakDownGrid().cell(0, row)});
    QVERIFY(inBreakdown.onlyCheckMarksChanged());
    QCOMPARE(inBreakdown.modelChanges(), QList<int>{QAccessibleTableModelChangeEvent::DataChanged});
    // The points the item reaches, beside its heading, changed; the cell
    // tells its new text.
    const QString points = m_f->document.breakDownGrid().cell(2, headingRow(1));
    QCOMPARE(inBreakdown.names(QAccessible::NameChanged), QStringList{points});
    QCOMPARE(inBreakdown.names(QAccessible::ValueChanged), QStringList{points});
    // Told once: nothing is left to tell.
    QCOMPARE(Announced(breakdown).modelChanges(), QList<int>{});
}

void TestAccessibility::smallScorecardMakesTheTableNew()
{
    auto *breakdown = m_f->breakdown();
    QAccessibleTableInterface *table = accessible(breakdown)->tableInterface();
    QCOMPARE(table->rowCount(), 150);
    Announced{breakdown};

    m_f->document.applyFile(emptyFileContents(Small));
    QCOMPARE(table->rowCount(), 128);
    const Announced announced(breakdown);
    QCOMPARE(announced.modelChanges(), QList<int>{QAccessibleTableModelChangeEvent::ModelReset});
    // The cells are numbered anew: no event speaks of a cell by an old number.
    QCOMPARE(announced.names(QAccessible::NameChanged), QStringList{});
    QCOMPARE(announced.names(QAccessible::StateChanged), QStringList{});
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
