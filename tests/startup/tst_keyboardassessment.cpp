// A whole assessment by keyboard alone, through the program's real windows
// and dialogs: the splash screen, the basic information, an option for every
// item, two comments, then File > Save from the menu bar and a file name typed
// into the save dialog. The saved file holds exactly what was keyed in.
#include "BreakdownTable.h"
#include "Catalogue.h"
#include "ProgramWindows.h"
#include "QuorvalResources.h"
#include "ScorecardFile.h"
#include "ScorecardFileContents.h"
#include "SummaryTable.h"

#include <QApplication>
#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A key as the keyboard gives it: to an open menu, which holds the keyboard,
// or else to whatever has the focus.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QVERIFY2(target, "nothing takes the keys");
    QTest::keyClick(target, k, modifiers);
}

void type(const QString &text)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY2(target, "nothing takes the typing");
    QTest::keyClicks(target, text);
}

// Keys for a modal dialog that the next step opens: they are sent once it is
// up, from inside its own event loop.
void whenModal(const std::function<void(QWidget *)> &keys)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, keys] {
        QWidget *modal = QApplication::activeModalWidget();
        const QWidget *focus = QApplication::focusWidget();
        if (!modal || !modal->isVisible() || !focus || focus->window() != modal)
            return;
        timer->stop();
        timer->deleteLater();
        keys(modal);
    });
    timer->start();
}

// Tab until `widget` has the focus; the number of presses is bounded.
bool tabTo(QWidget *widget)
{
    for (int i = 0; i < 30 && QApplication::focusWidget() != widget; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == widget;
}

} // namespace

class TestKeyboardAssessment final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeAssessment();
};

void TestKeyboardAssessment::wholeAssessment()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    initQuorvalResources();
    ProgramWindows::installFontSubstitutes();
    ProgramWindows windows;
    windows.show();
    QVERIFY(QTest::qWaitForWindowActive(&windows.StartUp));

    // The splash screen goes with any key; the basic information comes up.
    key(Qt::Key_Space);
    QTRY_COMPARE(QApplication::focusWidget(),
                 windows.EditConfiguration().findChild<QWidget *>(QStringLiteral("WSPNameEdit")));
    type(QStringLiteral("Keyboard Local Municipality"));
    key(Qt::Key_Tab);
    type(QStringLiteral("Only keys"));
    key(Qt::Key_Tab);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("2012"));
    // Return presses "Continue >"; Return again answers Yes to the question.
    whenModal([](QWidget *) { key(Qt::Key_Return); });
    key(Qt::Key_Return);
    QTRY_VERIFY(windows.document.hasScorecard());
    QCOMPARE(windows.document.globals().AssessmentDate, QStringLiteral("2012"));

    TScorecardForm &form = windows.ScorecardForm;
    QTRY_VERIFY(form.isActiveWindow());
    auto *pages = form.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    auto *breakdown = form.findChild<BreakdownTable *>(QStringLiteral("BreakDownGrid"));
    auto *summary = form.findChild<SummaryTable *>(QStringLiteral("ScorecardGrid"));

    // To the Scorecard page and into its table.
    QVERIFY(tabTo(pages->tabBar()));
    key(Qt::Key_Right);
    QCOMPARE(pages->currentIndex(), 1);
    QVERIFY(tabTo(breakdown));

    // Item k gets option (k mod 5) + 1: from the heading row, that many Downs,
    // Space, then on to the next heading row.
    QList<int> chosen;
    key(Qt::Key_Home);
    for (int item = 1; item <= ItemPointsCount; ++item) {
        QCOMPARE(breakdown->currentRow(), headingRow(item));
        const int option = item % 5 + 1;
        for (int i = 0; i < option; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Space);
        chosen << headingRow(item) + option;
        for (int i = option; i <= 5; ++i)
            key(Qt::Key_Down);
    }
    QCOMPARE(breakdown->currentRow(), 150);

    // Two comments on the Summary page: Ctrl+Tab moves on to it.
    key(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 2);
    QVERIFY(tabTo(summary));
    key(Qt::Key_Down); // Summary row 2
    type(QStringLiteral("Meters read monthly"));
    key(Qt::Key_Return); // row 3
    for (int i = 0; i < 10; ++i)
        key(Qt::Key_Down); // row 13
    type(QStringLiteral("Pressure zones planned"));
    key(Qt::Key_Return);

    // F10 opens the File menu; Down to "Save", Return; the save dialog takes
    // the typed name.
    whenModal([](QWidget *) {
        type(QStringLiteral("keyboard"));
        key(Qt::Key_Return);
    });
    key(Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget());
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);

    const QString saved = QDir(dir.path()).filePath(QStringLiteral("keyboard.sc"));
    QTRY_VERIFY(QFile::exists(saved));
    ScorecardFileContents contents;
    QVERIFY(ScorecardFile::read(saved, &contents, nullptr));
    QList<int> selected;
    for (int r = 1; r <= OptionStateCount; ++r) {
        if (contents.optionStates[std::size_t(r - 1)] == OptionSelected)
            selected << r;
    }
    QCOMPARE(selected, chosen);
    QStringList comments;
    for (const QString &comment : std::as_const(contents.comments)) {
        if (!comment.isEmpty())
            comments << comment;
    }
    QCOMPARE(comments, (QStringList{QStringLiteral("Meters read monthly"),
                                    QStringLiteral("Pressure zones planned")}));
    QCOMPARE(contents.comments.value(1), QStringLiteral("Meters read monthly"));
    QCOMPARE(contents.comments.value(12), QStringLiteral("Pressure zones planned"));
    QCOMPARE(contents.providerName, QStringLiteral("Keyboard Local Municipality"));
    QCOMPARE(windows.document.isModified(), false);
}

QTEST_MAIN(TestKeyboardAssessment)
#include "tst_keyboardassessment.moc"
