// Steps an assessor takes in a row, through the main window and the
// basic-information dialog wired as the program wires them: whatever Save
// would write differently makes Exit ask, and a new scorecard starts at the
// top of every page.
#include "BreakdownTable.h"
#include "Catalogue.h"
#include "EditConfig.h"
#include "MainUnit.h"
#include "QuorvalResources.h"
#include "ScorecardController.h"
#include "ScorecardDocument.h"
#include "ScriptedPrompter.h"
#include "SummaryTable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// exitAsks looks for exactly this text among the recorded questions.
const QString CloseQuestion = QStringLiteral("Save changes to the scorecard before closing?");

// Members are initialised in declaration order, so each one can use those declared above it. The
// controller needs the prompter, the document comes from the controller, and the form and the
// dialog need both.
struct Program
{
    ScriptedPrompter prompter;
    ScorecardController controller{prompter};
    ScorecardDocument &document = controller.document();
    TScorecardForm form{controller, prompter};
    TEditConfiguration dialog{&form, controller, prompter};
    // The temporary directory, and the saved file in it, are removed along with the Program.
    QTemporaryDir dir;

    Program()
    {
        QObject::connect(&form, &TScorecardForm::newRequested, &dialog,
                         &TEditConfiguration::showDialog);
        QObject::connect(&form, &TScorecardForm::basicInformationDialogCloseRequested, &dialog,
                         &QWidget::hide);
        form.resize(1100, 1000);
        form.show();
        // A window that is never exposed only produces a warning; the steps still run.
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("main window not exposed");
    }

    template <typename Widget> Widget *find(QWidget *in, const char *name) const
    {
        // qFatal ends the whole test run when an object name is missing, rather than letting a
        // null pointer through.
        auto *widget = in->findChild<Widget *>(QLatin1String(name));
        if (!widget)
            qFatal("control %s missing", name);
        return widget;
    }

    // File > New with the given basic information, answering the set-up
    // question with `yes`.
    void newScorecard(const QString &name, bool yes)
    {
        form.New1Click();
        find<QLineEdit>(&dialog, "WSPNameEdit")->setText(name);
        find<QLineEdit>(&dialog, "ServiceDeliveryCentre")->setText(QStringLiteral("North"));
        find<QComboBox>(&dialog, "DateBox")->setEditText(QStringLiteral("2011"));
        // The answer is queued before the click, so it is there when the click raises the set-up
        // question.
        prompter.confirmAnswers << yes;
        find<QPushButton>(&dialog, "Button1")->click();
    }

    // A saved scorecard with items 1 and 2 answered, opened again.
    QString openAnswered()
    {
        newScorecard(QStringLiteral("Riverton"), true);
        document.SelectOption(3);
        document.SelectOption(9);
        const QString path = dir.filePath(QStringLiteral("riverton.sc"));
        // The save dialog's name is queued before Save1Click, so the file lands in the temporary
        // directory.
        prompter.saveNames << path;
        if (!form.Save1Click())
            qWarning("save failed");
        prompter.openNames << path;
        // The queued true answers the confirm question that Open raises.
        prompter.confirmAnswers << true;
        form.Open1Click();
        return path;
    }

    // File > Exit; true when the program asked before ending.
    bool exitAsks()
    {
        // Earlier questions are cleared, so only a question raised by Exit counts.
        prompter.questions.clear();
        // Answering No lets Exit go ahead without saving.
        prompter.yesNoCancelAnswers = {Prompter::Answer::No};
        form.Exit1Click();
        return prompter.questions.contains(CloseQuestion);
    }
};

} // namespace

class TestAssessorSteps final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initQuorvalResources(); }
    void exitAfterSteps_data();
    void exitAfterSteps();
    void newScorecardStartsAtTop_data();
    void newScorecardStartsAtTop();
};

using Steps = std::function<void(Program &)>;
// The declaration lets a std::function be a QTest data column.
Q_DECLARE_METATYPE(Steps)

void TestAssessorSteps::exitAfterSteps_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<bool>("asks");

    QTest::newRow("open, nothing else") << Steps([](Program &) {}) << false;
    QTest::newRow("open, New, other name, Continue, No")
        << Steps([](Program &p) { p.newScorecard(QStringLiteral("Riverton East"), false); })
        << true;
    // Only Continue is pressed. The name and details stay as they were, and the question is
    // answered No.
    QTest::newRow("open, New, same name and details, Continue, No") << Steps([](Program &p) {
        p.form.New1Click();
        p.prompter.confirmAnswers << false;
        p.find<QPushButton>(&p.dialog, "Button1")->click();
    }) << false;
    QTest::newRow("open, contact line typed") << Steps([](Program &p) {
        p.form.New1Click();
        QTest::keyClicks(p.find<QPlainTextEdit>(&p.dialog, "AnalysisMemo"), QStringLiteral("x"));
    }) << true;
    // Choosing option 4 and then option 3 again returns to the saved answer, so there is nothing
    // to save.
    QTest::newRow("open, click, the opened option chosen back") << Steps([](Program &p) {
        p.document.SelectOption(4);
        p.document.SelectOption(3);
    }) << false;
    QTest::newRow("open, click an option")
        << Steps([](Program &p) { p.document.SelectOption(4); }) << true;
    QTest::newRow("open, option chosen by key, undone") << Steps([](Program &p) {
        auto *breakdown = p.find<BreakdownTable>(&p.form, "BreakDownGrid");
        breakdown->setFocus();
        // The space key chooses the option under the current cell, and Ctrl+Z then undoes that
        // choice.
        breakdown->setCurrentCell(2, 15);
        QTest::keyClick(breakdown, Qt::Key_Space);
        if (!p.document.isModified())
            qWarning("the key chose nothing");
        QTest::keySequence(&p.form, QKeySequence(Qt::CTRL | Qt::Key_Z));
    }) << false;
    QTest::newRow("open, New, Yes")
        << Steps([](Program &p) { p.newScorecard(QStringLiteral("Riverton"), true); }) << true;
}

void TestAssessorSteps::exitAfterSteps()
{
    QFETCH(Steps, steps);
    QFETCH(bool, asks);

    // Every row starts from a freshly saved and reopened scorecard, checked to be unmodified.
    Program p;
    p.openAnswered();
    QVERIFY(!p.document.isModified());
    steps(p);
    QCOMPARE(p.exitAsks(), asks);
}

void TestAssessorSteps::newScorecardStartsAtTop_data()
{
    QTest::addColumn<bool>("open"); // else File > New
    QTest::newRow("File > Open") << true;
    QTest::newRow("File > New") << false;
}

void TestAssessorSteps::newScorecardStartsAtTop()
{
    QFETCH(bool, open);

    Program p;
    const QString path = p.openAnswered();
    auto *breakdown = p.form.findChild<BreakdownTable *>(QStringLiteral("BreakDownGrid"));
    auto *summary = p.form.findChild<SummaryTable *>(QStringLiteral("ScorecardGrid"));
    auto *pages = p.form.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    QVERIFY(breakdown && summary && pages);

    // Wander down every page.
    pages->setCurrentIndex(1);
    breakdown->setCurrentCell(2, 100);
    pages->setCurrentIndex(2);
    summary->setCurrentCell(4, 20);
    for (QScrollArea *box : pages->findChildren<QScrollArea *>())
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    // This check confirms the wandering really scrolled the breakdown grid; otherwise the checks
    // below would prove nothing.
    QVERIFY(breakdown->topRow() > 1);

    if (open) {
        p.prompter.openNames << path;
        p.prompter.confirmAnswers << true;
        p.form.Open1Click();
    } else {
        p.newScorecard(QStringLiteral("Lakeside"), true);
    }

    // After Open or New, row 1 is both the top row and the current row in both grids, and every
    // scroll area is back at 0.
    QCOMPARE(breakdown->topRow(), 1);
    QCOMPARE(breakdown->currentRow(), 1);
    QCOMPARE(summary->topRow(), 1);
    QCOMPARE(summary->currentRow(), 1);
    for (QScrollArea *box : pages->findChildren<QScrollArea *>())
        QCOMPARE(box->verticalScrollBar()->value(), 0);
}

QTEST_MAIN(TestAssessorSteps)
#include "tst_assessorsteps.moc"
