// The tables by keyboard: the breakdown table's current cell, its moves and
// Space or Enter choosing an option as a click does, the Introduction
// table's current row, the Summary editor's Escape and F2, and the page keys
// after a command chosen from the menu bar.
#include "BreakdownTable.h"
#include "Catalogue.h"
#include "IntroductionTable.h"
#include "QuorvalResources.h"
#include "SummaryTable.h"
#include "WindowFixture.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Key of the small variant, handed to emptyFileContents when a case needs a small scorecard
// instead of the big one set up in init.
const QString Small = QString::fromLatin1(SmallMunicipality);

} // namespace

// Each case gets a new WindowFixture in init and loses it in cleanup, so the focus, current cells,
// undo history and changed flag left by one case, or by one data row, never reach the next.
class TestTableKeys final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before any fixture is built, because the form built in init draws on these
    // resources.
    void initTestCase() { initQuorvalResources(); }
    void init();
    // Resetting the pointer destroys the whole window after every data row as well as every case.
    void cleanup() { m_f.reset(); }

    void tabReachesBreakdownTable();
    void menuAfterATypedCommentGivesTheFocusToItsTable();
    void moves_data();
    void moves();
    void movesKeepCurrentRowInView();
    void smallScorecardSkipsHiddenRows();
    void spaceAndEnterChoose_data();
    void spaceAndEnterChoose();
    void currentCellIsFramed();
    void introductionMovesItsCurrentRow_data();
    void introductionMovesItsCurrentRow();
    void menuGivesTheFocusBack_data();
    void menuGivesTheFocusBack();

    void escapeBringsCommentBack_data();
    void escapeBringsCommentBack();
    void f2EditsWithoutErasing();
    void undoInOpenEditorUndoesTyping();

private:
    // Sends each key as its own press and release to the same widget, in list order; an empty list
    // sends nothing, which the data rows use for the start position.
    void keys(QWidget *widget, const QList<Qt::Key> &keys)
    {
        for (Qt::Key key : keys)
            QTest::keyClick(widget, key);
    }

    // Owned here and rebuilt per case; null between cleanup and the next init.
    std::unique_ptr<WindowFixture> m_f;
};

// The window must be active before any key is sent, or focus checks see no focus widget; if the
// wait fails, QVERIFY ends the case here.
void TestTableKeys::init()
{
    m_f = std::make_unique<WindowFixture>();
    m_f->form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_f->form));
    // A scorecard just saved: unchanged until the assessor does something.
    m_f->setUpBig();
    // Marking the set-up as saved makes isModified start false, so a case can tell whether its
    // keys changed the scorecard.
    m_f->document.markSaved();
}

void TestTableKeys::tabReachesBreakdownTable()
{
    m_f->showPage("TabSheet3");
    // Tabbing starts from the page control, so the test covers the real Tab order of the page and
    // not a focus set directly on the table.
    m_f->control<QTabWidget>("PageControl1")->setFocus();
    // Each Tab goes to whatever holds the focus at that moment; at most ten presses, so a Tab
    // chain that never reaches the table ends in the failing compare below instead of a hang.
    for (int i = 0; i < 10 && QApplication::focusWidget() != m_f->breakdown(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_f->breakdown());
    // Arriving by Tab puts the current cell on row 1, the first item's heading, in column 2, the
    // Select column; row 0 is the header.
    QCOMPARE(m_f->breakdown()->currentRow(), 1);
    QCOMPARE(m_f->breakdown()->currentColumn(), 2);
}

void TestTableKeys::introductionMovesItsCurrentRow_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<int>("row");

    using K = QList<Qt::Key>;
    // No keys at all: the current row is already item 1, row 1, because row 0 is the header.
    QTest::newRow("starts at the first item") << K{} << 1;
    QTest::newRow("down") << K{Qt::Key_Down, Qt::Key_Down} << 3;
    // End goes to the last item's row, 25 for the big scorecard set up in init.
    QTest::newRow("end: the last item") << K{Qt::Key_End} << 25;
    // Page Down moves by a number of rows that depends on the viewport, so this row only asks for
    // more than row 2, marked by -1.
    QTest::newRow("page down moves more than a row") << K{Qt::Key_PageDown} << -1;
    // Down moves 1 to 2; the Left and Right presses after it must neither change the row nor leave
    // the description column.
    QTest::newRow("left and right stay on the description")
        << K{Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Left} << 2;
}

void TestTableKeys::introductionMovesItsCurrentRow()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(int, row);

    m_f->showPage("TabSheet1");
    auto *grid = m_f->control<IntroductionTable>("EvaluationGrid");
    grid->setFocus();
    this->keys(grid, keys);
    // A negative expected row stands for "further than row 2", checked with QCOMPARE_GT instead of
    // an exact row.
    if (row < 0)
        QCOMPARE_GT(grid->currentRow(), 2);
    else
        QCOMPARE(grid->currentRow(), row);
    // Whatever the keys, the current column stays on the description column.
    QCOMPARE(grid->currentColumn(), IntroductionTable::DescriptionColumn);
}

void TestTableKeys::menuGivesTheFocusBack_data()
{
    QTest::addColumn<QList<Qt::Key>>("menuKeys");

    using K = QList<Qt::Key>;
    QTest::newRow("escape from the menu") << K{Qt::Key_Escape};
    QTest::newRow("escape twice") << K{Qt::Key_Escape, Qt::Key_Escape};
    // The Down presses and Return go to the open popup menu; the row checks that focus returns
    // after a command that opens and cancels a dialog.
    QTest::newRow("save, its dialog cancelled") << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return};
    QTest::newRow("about") << K{Qt::Key_Right, Qt::Key_Return};
}

void TestTableKeys::menuGivesTheFocusBack()
{
    QFETCH(QList<Qt::Key>, menuKeys);

    auto *tabs = m_f->control<QTabWidget>("PageControl1");
    m_f->showPage("TabSheet3");
    m_f->breakdown()->setFocus();
    // F10 starts keyboard navigation of the menu bar while the breakdown table has the focus.
    QTest::keyClick(m_f->breakdown(), Qt::Key_F10);
    for (Qt::Key key : menuKeys) {
        QWidget *target = QApplication::activePopupWidget();
        // While a popup menu is open it gets the key; before one opens, the key goes to whatever
        // holds the focus, which is where F10 left the menu navigation.
        QTest::keyClick(target ? target : QApplication::focusWidget(), key);
    }
    // Lets popups finish closing and a chosen command run before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activePopupWidget(), nullptr);

    // The focus is back where it was, and Ctrl+Tab turns the page at once.
    QCOMPARE(m_f->form.focusWidget(), m_f->breakdown());
    // Sent to the form's focus widget, so the page turns only if the focus really came back; from
    // TabSheet3 one Ctrl+Tab is expected to land on TabSheet2.
    QTest::keyClick(m_f->form.focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentWidget(), m_f->control<QWidget>("TabSheet2"));
}

// A comment still being typed when a menu command ends it (a save): the
// focus goes back to its table, on the comment's cell.
void TestTableKeys::menuAfterATypedCommentGivesTheFocusToItsTable()
{
    // The save goes into a temporary directory that is removed when the case ends.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    m_f->showPage("TabSheet2");
    SummaryTable *summary = m_f->summary();
    // A press at the corner of column 4, row 2 makes item 2's comment cell current; typing then
    // opens the editor with "zz".
    pressAt(summary, cellCorner(summary, 4, 2));
    QTest::keyClicks(summary, QStringLiteral("zz"));
    // The editor must still be open when the menu is used, or the case would not cover an edit
    // ended by a command.
    QVERIFY(summary->editor() && summary->editor()->isVisible());

    // The queued name is what the fixture's prompter hands to the save dialog, so no real dialog
    // blocks the test.
    m_f->prompter.saveNames << dir.filePath(QStringLiteral("typed.sc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    // File > Save: the menu opens on New.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) {
        QWidget *target = QApplication::activePopupWidget();
        QTest::keyClick(target ? target : QApplication::focusWidget(), key);
    }
    QCoreApplication::processEvents();
    // The file exists only if the Save command ran through the menu.
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("typed.sc"))));
    // The comment typed into the open editor reached the model, so it was part of what was saved.
    QCOMPARE(m_f->document.scorecardGrid().cell(4, 2), QStringLiteral("zz"));
    QCOMPARE(m_f->form.focusWidget(), summary);
    // Focus goes back to the table on the edited comment's row.
    QCOMPARE(summary->currentRow(), 2);
}

void TestTableKeys::moves_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    using K = QList<Qt::Key>;
    // One Down from the heading, row 1, reaches item 1's first option, row 2.
    QTest::newRow("down onto the first option") << K{Qt::Key_Down} << 2 << 2;
    // Each item's block is six rows, a heading then five options, so six Downs from row 1 land on
    // item 2's heading, row 7.
    QTest::newRow("down past an item's last option onto the next heading")
        << K(6, Qt::Key_Down) << 7 << 2;
    // Up from row 1 stays on row 1; the header row 0 is never current.
    QTest::newRow("up stops at the first row") << K{Qt::Key_Up, Qt::Key_Up} << 1 << 2;
    // Item 25's heading is row 145, so its last option is row 150.
    QTest::newRow("end: last option of item 25") << K{Qt::Key_End} << 150 << 2;
    QTest::newRow("end then home") << K{Qt::Key_End, Qt::Key_Home} << 1 << 2;
    // Three Lefts from column 2 stop at column 0, then one Right gives column 1.
    QTest::newRow("left and right move over the columns")
        << K{Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Right} << 1 << 1;
}

void TestTableKeys::moves()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(int, row);
    QFETCH(int, column);

    m_f->showPage("TabSheet3");
    m_f->breakdown()->setFocus();
    this->keys(m_f->breakdown(), keys);

    QCOMPARE(m_f->breakdown()->currentRow(), row);
    QCOMPARE(m_f->breakdown()->currentColumn(), column);
    // A non-empty cell rectangle shows the current cell was scrolled into view; cellRect takes the
    // column first, then the row.
    QVERIFY(!m_f->breakdown()->cellRect(column, row).isEmpty());
}

void TestTableKeys::movesKeepCurrentRowInView()
{
    m_f->showPage("TabSheet3");
    m_f->breakdown()->setFocus();
    // Each stop is compared with the previous one; the first comparison is against the row the
    // table starts on.
    int last = m_f->breakdown()->currentRow();
    // Page by page to the end and back: every stop is shown whole, and each
    // page moves on.
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
        // At most 40 presses each way; the loop stops at the first press that leaves the row
        // unchanged, meaning the table's end was reached.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(m_f->breakdown(), key);
            const QRect cell = m_f->breakdown()->cellRect(2, m_f->breakdown()->currentRow());
            QVERIFY(!cell.isEmpty());
            // The cell's bottom must lie within the viewport, so the current row is shown whole
            // and not cut off.
            QCOMPARE_LE(cell.bottom(), m_f->breakdown()->viewport()->height());
            if (m_f->breakdown()->currentRow() == last)
                break;
            // Page Down must raise the current row and Page Up lower it on every press before the
            // end is reached.
            QCOMPARE(key == Qt::Key_PageDown ? m_f->breakdown()->currentRow() > last
                                             : m_f->breakdown()->currentRow() < last,
                     true);
            last = m_f->breakdown()->currentRow();
        }
    }
    // Paging back up ends on the first heading, row 1.
    QCOMPARE(m_f->breakdown()->currentRow(), 1);
}

void TestTableKeys::smallScorecardSkipsHiddenRows()
{
    // Small item 1 has fewer options than the six rows of its block; Down
    // goes from its last option straight to item 2's heading.
    m_f->document.applyFile(emptyFileContents(Small));
    m_f->showPage("TabSheet3");
    m_f->breakdown()->setFocus();
    int row = 1;
    QList<int> visited;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(m_f->breakdown(), Qt::Key_Down);
        row = m_f->breakdown()->currentRow();
        visited << row;
        // A current row with zero height would be one of the hidden spare rows; every row that
        // Down stops on must be visible.
        QVERIFY2(m_f->breakdown()->rowHeight(row) > 0, qPrintable(QString::number(row)));
    }
    // Row 7 is item 2's heading, reached straight from item 1's last option.
    QVERIFY(visited.contains(7));
    QTest::keyClick(m_f->breakdown(), Qt::Key_End);
    QCOMPARE(m_f->breakdown()->rowHeight(m_f->breakdown()->currentRow()) > 0, true);
    // The small scorecard has 22 items, so End must land on a visible row of item 22 rather than a
    // hidden spare row.
    QCOMPARE(itemOfRow(m_f->breakdown()->currentRow()), 22);
}

void TestTableKeys::spaceAndEnterChoose_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("item1Points");

    // Two Downs from row 1 reach row 3, item 1's second option, worth 3 points.
    QTest::newRow("space on the second option") << Qt::Key_Space << 2 << QList<int>{3} << "3";
    // Five Downs reach row 6, item 1's last option, worth 0, so the points cell reads "0" even
    // though an option is selected.
    QTest::newRow("enter on the last option") << Qt::Key_Return << 5 << QList<int>{6} << "0";
    // Qt::Key_Enter is the keypad key, apart from Key_Return; one Down reaches row 2, the first
    // option, worth 4.
    QTest::newRow("keypad enter on the first option") << Qt::Key_Enter << 1 << QList<int>{2} << "4";
    // No Downs leaves row 1, the heading; Space there selects nothing and leaves the scorecard
    // unchanged.
    QTest::newRow("space on a heading row does nothing")
        << Qt::Key_Space << 0 << QList<int>{} << "0";
}

void TestTableKeys::spaceAndEnterChoose()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, downs);
    QFETCH(QList<int>, selected);
    QFETCH(QString, item1Points);

    m_f->showPage("TabSheet3");
    m_f->breakdown()->setFocus();
    keys(m_f->breakdown(), QList<Qt::Key>(downs, Qt::Key_Down));
    const int row = m_f->breakdown()->currentRow();
    QTest::keyClick(m_f->breakdown(), key);

    QCOMPARE(selectedRows(m_f->document), selected);
    // Column 2 of heading row 1 holds item 1's points.
    QCOMPARE(m_f->document.breakDownGrid().cell(2, 1), item1Points);
    // The heading row's state is not touched either, unlike a click there.
    QCOMPARE(m_f->document.optionState(1), OptionUnselected);
    // init marked the scorecard saved, so it must read as changed exactly when an option was
    // chosen.
    QCOMPARE(m_f->document.isModified(), !selected.isEmpty());
    // The box shows its state at once, as after a click.
    if (!selected.isEmpty()) {
        const QRect box = m_f->breakdown()->GetBtnRect(2, row);
        // The rectangle is shrunk by 3 pixels on each side so the box's border is not sampled; the
        // text colour inside means the box is drawn as chosen.
        QVERIFY(coloursIn(grabGrid(m_f->breakdown()), box.adjusted(3, 3, -3, -3))
                    .contains(fillColour(Fill::Text, m_f->breakdown()).name()));
    }
}

void TestTableKeys::currentCellIsFramed()
{
    m_f->showPage("TabSheet3");
    m_f->breakdown()->setFocus();
    QTest::keyClick(m_f->breakdown(), Qt::Key_Down);

    // A dotted frame in the text colour runs along the top of the current
    // Select cell; the cell below has none.
    const QString frame = m_f->breakdown()->palette().color(QPalette::WindowText).name();
    auto topEdge = [this](int row) {
        const QRect cell = m_f->breakdown()->cellRect(2, row);
        // Samples a strip 20 pixels wide and one pixel high along the top of the Select cell,
        // starting 2 pixels in from its left edge.
        return coloursIn(grabGrid(m_f->breakdown()), QRect(cell.left() + 2, cell.top(), 20, 1));
    };
    // After one Down the current cell is row 2, so only its top edge shows the frame.
    QVERIFY(topEdge(2).contains(frame));
    QVERIFY(!topEdge(3).contains(frame));

    // Without the focus the table looks as it always has.
    m_f->control<QLineEdit>("Municipality")->setFocus();
    // With the focus moved to another field, no frame is drawn on the current cell.
    QVERIFY(!topEdge(2).contains(frame));
}

void TestTableKeys::escapeBringsCommentBack_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("f2");
    QTest::addColumn<bool>("modifiedBefore");

    QTest::newRow("typing replaced a comment") << "Old comment" << false << true;
    QTest::newRow("F2 edit of a comment") << "Old comment" << true << true;
    // An empty before text skips the set-up edit below, so the scorecard starts unchanged.
    QTest::newRow("typing into an empty cell of an unchanged scorecard") << "" << false << false;
}

void TestTableKeys::escapeBringsCommentBack()
{
    QFETCH(QString, before);
    QFETCH(bool, f2);
    QFETCH(bool, modifiedBefore);

    // The set-up edit itself marks the scorecard changed, which is why the first two rows expect
    // modified before Escape.
    if (!before.isEmpty())
        m_f->document.editSummaryCell(4, 3, before);
    QCOMPARE(m_f->document.isModified(), modifiedBefore);
    m_f->showPage("TabSheet2");
    m_f->summary()->setFocus();
    m_f->summary()->setCurrentRow(3);
    // F2 opens the editor on the cell's text; without it, the first typed key replaces the text.
    if (f2)
        QTest::keyClick(m_f->summary(), Qt::Key_F2);
    QTest::keyClicks(m_f->summary(), QStringLiteral("Night flows logged"));
    // The cell follows the editor while typing; with F2 the text is appended to "Old comment", so
    // only its end is checked.
    QVERIFY(m_f->document.scorecardGrid().cell(4, 3).endsWith(QStringLiteral("logged")));

    QTest::keyClick(m_f->summary()->editor(), Qt::Key_Escape);

    QCOMPARE(m_f->summary()->isEditing(), false);
    // Escape restores the text the cell held before editing began, and the changed flag with it.
    QCOMPARE(m_f->document.scorecardGrid().cell(4, 3), before);
    QCOMPARE(m_f->document.isModified(), modifiedBefore);
    // Nothing is left to undo of an edit that was cancelled.
    QTest::keyClick(m_f->summary(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_f->document.scorecardGrid().cell(4, 3), before);
}

void TestTableKeys::f2EditsWithoutErasing()
{
    m_f->document.editSummaryCell(4, 3, QStringLiteral("Meters"));
    m_f->showPage("TabSheet2");
    m_f->summary()->setFocus();
    m_f->summary()->setCurrentRow(3);

    QTest::keyClick(m_f->summary(), Qt::Key_F2);
    // The text is appended, since F2 kept "Meters" in the editor.
    QTest::keyClicks(m_f->summary()->editor(), QStringLiteral(" read"));
    QTest::keyClick(m_f->summary()->editor(), Qt::Key_Return);

    QCOMPARE(m_f->document.scorecardGrid().cell(4, 3), QStringLiteral("Meters read"));
    // Return commits the edit and moves the current row down one, from 3 to 4.
    QCOMPARE(m_f->summary()->currentRow(), 4);
    // Typing on a cell still replaces its text.
    QTest::keyClick(m_f->summary(), Qt::Key_Up);
    // With no F2 the typing opens the editor with the typed text only.
    QTest::keyClicks(m_f->summary(), QStringLiteral("New"));
    QCOMPARE(m_f->document.scorecardGrid().cell(4, 3), QStringLiteral("New"));
}

void TestTableKeys::undoInOpenEditorUndoesTyping()
{
    // While a comment is being edited, Ctrl+Z belongs to the editor: it takes
    // back typing, and the comment follows it; after Enter, Ctrl+Z undoes the
    // whole edit.
    m_f->document.editSummaryCell(4, 3, QStringLiteral("Meters"));
    m_f->showPage("TabSheet2");
    m_f->summary()->setFocus();
    m_f->summary()->setCurrentRow(3);
    QTest::keyClick(m_f->summary(), Qt::Key_F2);
    QTest::keyClicks(m_f->summary()->editor(), QStringLiteral(" read"));
    // Ctrl+Z goes to the open editor, not the table, so it takes back typing and the editor stays
    // open.
    QTest::keyClick(m_f->summary()->editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_f->summary()->isEditing(), true);
    // The cell mirrors the editor's text after the undo as well as after typing.
    QCOMPARE(m_f->document.scorecardGrid().cell(4, 3), m_f->summary()->editor()->text());
    // The editor decides how much Ctrl+Z takes back; the case only needs " read" not to be whole
    // any more.
    QCOMPARE_NE(m_f->summary()->editor()->text(), QStringLiteral("Meters read"));

    QTest::keyClicks(m_f->summary()->editor(), QStringLiteral("!"));
    const QString typed = m_f->summary()->editor()->text();
    QTest::keyClick(m_f->summary()->editor(), Qt::Key_Return);
    QCOMPARE(m_f->document.scorecardGrid().cell(4, 3), typed);
    // With the editor closed, Ctrl+Z on the table undoes the whole edit in one step and returns to
    // its row.
    QTest::keyClick(m_f->summary(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_f->document.scorecardGrid().cell(4, 3), QStringLiteral("Meters"));
    QCOMPARE(m_f->summary()->currentRow(), 3);
}

// QTEST_MAIN builds a full application object, which these widget tests need.
QTEST_MAIN(TestTableKeys)
#include "tst_tablekeys.moc"
