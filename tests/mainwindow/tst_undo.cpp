// Undo and redo of the assessor's answers and comments through the main
// window's keys, and the changed flag that follows them: each case is a short
// script of what the assessor does, then what the pages hold.
#include "BreakdownTable.h"
#include "Catalogue.h"
#include "QuorvalResources.h"
#include "SummaryTable.h"
#include "WindowFixture.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString Small = QString::fromLatin1(SmallMunicipality);

// A small scorecard whose item 2 holds 9 points, which none of its options
// gives, so nothing but the file can put them there.
ScorecardFileContents smallWithStrayPoints()
{
    ScorecardFileContents contents = emptyFileContents(Small);
    contents.points[1] = 9;
    return contents;
}

} // namespace

class TestUndo final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initQuorvalResources(); }
    void init();
    void cleanup() { m_f.reset(); }

    void script_data();
    void script();
    void strayPointsComeBack();
    void pageOnDisplayFollowsUndo_data();
    void pageOnDisplayFollowsUndo();

private:
    void run(const QString &step);

    std::unique_ptr<WindowFixture> m_f;
    QTemporaryDir m_dir;
};

void TestUndo::init()
{
    m_f = std::make_unique<WindowFixture>();
    m_f->form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_f->form));
    // A scorecard just saved: unchanged until the assessor does something.
    m_f->setUpBig();
    m_f->document.markSaved();
}

// One step of a script:
//   o9      click the Select cell of breakdown row 9
//   c2=Leak type "Leak" as the comment of Summary row 2 and press Enter
//   u       Ctrl+Z          r  Ctrl+Y          R  Ctrl+Shift+Z
//   s       File > Save      b  the basic information changes
//   n       a new scorecard  f  a small file with stray points is opened
//   v       the Summary page is shown   d  the Spider Diagram page is shown
void TestUndo::run(const QString &step)
{
    const QChar kind = step.at(0);
    if (kind == u'o') {
        m_f->showPage("TabSheet3");
        const int row = step.mid(1).toInt();
        m_f->breakdown()->setTopRow(row);
        pressAt(m_f->breakdown(), m_f->breakdown()->GetBtnRect(2, row).center());
    } else if (kind == u'c') {
        m_f->showPage("TabSheet2");
        const int row = step.mid(1, step.indexOf(u'=') - 1).toInt();
        pressAt(m_f->summary(), cellCorner(m_f->summary(), 4, row));
        QTest::keyClicks(m_f->summary(), step.mid(step.indexOf(u'=') + 1));
        QTest::keyClick(m_f->summary()->editor(), Qt::Key_Return);
    } else if (kind == u'u') {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    } else if (kind == u'r') {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    } else if (kind == u'R') {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z,
                        Qt::ControlModifier | Qt::ShiftModifier);
    } else if (kind == u's') {
        m_f->prompter.saveNames << m_dir.filePath(QStringLiteral("saved.sc"));
        QVERIFY(m_f->form.Save1Click());
    } else if (kind == u'b') {
        m_f->document.setBasicInformation(QStringLiteral("Renamed"), QStringLiteral("x"),
                                          QStringLiteral("2011"));
    } else if (kind == u'n') {
        m_f->setUpBig();
    } else if (kind == u'f') {
        m_f->document.applyFile(smallWithStrayPoints());
    } else if (kind == u'v') {
        m_f->showPage("TabSheet2");
    } else if (kind == u'd') {
        m_f->showPage("SpiderDiagram");
    }
}

void TestUndo::script_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("item1Points");
    QTest::addColumn<QString>("comment2");
    QTest::addColumn<bool>("modified");

    using L = QList<int>;
    QTest::newRow("option, undone: unanswered and unchanged") << "o3 u" << L{} << "0"
                                                              << "" << false;
    QTest::newRow("option, undone and redone with Ctrl+Y") << "o3 u r" << L{3} << "3"
                                                           << "" << true;
    QTest::newRow("option, undone and redone with Ctrl+Shift+Z") << "o3 u R" << L{3} << "3"
                                                                 << "" << true;
    QTest::newRow("second option of an item, undone: first one back") << "o3 o5 u" << L{3} << "3"
                                                                      << "" << true;
    QTest::newRow("choosing the chosen option is no step") << "o3 o3 u" << L{} << "0"
                                                           << "" << false;
    QTest::newRow("comment, undone") << "c2=Leak u" << L{} << "0"
                                     << "" << false;
    QTest::newRow("comment, undone and redone") << "c2=Leak u r" << L{} << "0"
                                                << "Leak" << true;
    QTest::newRow("second edit of a comment, undone: first text back")
        << "c2=Leak c2=s u" << L{} << "0"
        << "Leak" << true;
    QTest::newRow("option after comment, undone: comment stays") << "c2=Leak o9 u" << L{} << "0"
                                                                 << "Leak" << true;
    QTest::newRow("option after comment, both undone") << "c2=Leak o9 u u" << L{} << "0"
                                                       << "" << false;
    QTest::newRow("undo back to the save: unchanged") << "o3 s o9 u" << L{3} << "3"
                                                      << "" << false;
    QTest::newRow("undo past the save: changed") << "o3 s o9 u u" << L{} << "0"
                                                 << "" << true;
    QTest::newRow("redo up to the save again: unchanged") << "o3 s o9 u u r" << L{3} << "3"
                                                          << "" << false;
    QTest::newRow("undo back to the save after a new name: still changed")
        << "o3 s b o9 u" << L{3} << "3"
        << "" << true;
    QTest::newRow("new scorecard clears the history") << "o3 c2=Leak n u u" << L{} << "0"
                                                      << "" << false;
    QTest::newRow("opened file clears the history") << "o3 f u" << L{} << "0"
                                                    << "" << false;
    QTest::newRow("redo after a new step does nothing") << "o3 u o9 r" << L{9} << "0"
                                                        << "" << true;
}

void TestUndo::script()
{
    QFETCH(QString, script);
    QFETCH(QList<int>, selected);
    QFETCH(QString, item1Points);
    QFETCH(QString, comment2);
    QFETCH(bool, modified);

    for (const QString &step : script.split(u' '))
        run(step);

    QCOMPARE(selectedRows(m_f->document), selected);
    QCOMPARE(m_f->document.breakDownGrid().cell(2, 1), item1Points);
    QCOMPARE(m_f->document.scorecardGrid().cell(4, 2), comment2);
    QCOMPARE(m_f->document.isModified(), modified);
    // The Summary shows the restored points as soon as it is shown.
    m_f->showPage("TabSheet2");
    QCOMPARE(m_f->document.scorecardGrid().cell(3, 1), item1Points);
}

void TestUndo::strayPointsComeBack()
{
    // Undo puts back the points a file left without an option, instead of
    // working them out from the options again.
    run(QStringLiteral("f"));
    QCOMPARE(m_f->document.ItemPoints()[1], 9);
    run(QStringLiteral("o3"));
    QCOMPARE(selectedRows(m_f->document), QList<int>{3});

    run(QStringLiteral("u"));

    QCOMPARE(m_f->document.ItemPoints()[0], 0);
    QCOMPARE(m_f->document.ItemPoints()[1], 9);
    QCOMPARE(m_f->document.breakDownGrid().cell(2, 7), QStringLiteral("9"));
    QCOMPARE(selectedRows(m_f->document), QList<int>{});
    QCOMPARE(m_f->document.isModified(), false);
}

void TestUndo::pageOnDisplayFollowsUndo_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("item1Points"); // on the Summary
    QTest::addColumn<QString>("financial");   // in the diagram's description

    QTest::newRow("undone on the Summary") << "o3 v u"
                                           << "0"
                                           << "";
    QTest::newRow("undone and redone on the Summary") << "o3 v u r"
                                                      << "3"
                                                      << "";
    QTest::newRow("undone on the diagram") << "o3 d u"
                                           << ""
                                           << "Financial 0.00,";
    QTest::newRow("undone and redone on the diagram") << "o3 d u R"
                                                      << ""
                                                      << "Financial 0.30,";
}

// The Summary and the diagram are brought in step when they are shown; a
// step undone while one of them is on display must not leave the old
// numbers there (nor in a bitmap saved from the diagram).
void TestUndo::pageOnDisplayFollowsUndo()
{
    QFETCH(QString, script);
    QFETCH(QString, item1Points);
    QFETCH(QString, financial);

    for (const QString &step : script.split(u' '))
        run(step);

    if (!item1Points.isEmpty()) {
        // Item 1 is the only one answered: the total is its points.
        const int totalRow = int(m_f->document.catalogue()->items.size()) + 1;
        QCOMPARE(m_f->document.scorecardGrid().cell(3, 1), item1Points);
        QCOMPARE(m_f->document.scorecardGrid().cell(3, totalRow), item1Points);
    }
    if (!financial.isEmpty()) {
        const QString description = m_f->control<QWidget>("RadarGraph")->accessibleDescription();
        QVERIFY2(description.contains(financial), qPrintable(description));
    }
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
