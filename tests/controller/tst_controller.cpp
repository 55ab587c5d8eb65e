// Tests of the controller: undo steps that do their work in redo(), the
// basic information and contact lines, and the File commands end to end
// without a window.
#include "Catalogue.h"
#include "ScorecardBasics.h"
#include "ScorecardController.h"
#include "ScorecardFile.h"
#include "ScriptedPrompter.h"
#include "TestScorecards.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

// Reads the whole file; a file that cannot be opened gives an empty array rather than an error, so
// callers compare bytes without checking the open themselves.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QTest runs each private slot as a test, and a slot named with _data supplies the rows for the
// slot of the same name; every test builds its own scripted prompter and controller, so no state
// carries over between them.
class TestController final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stepsDoTheirWorkInRedo();
    void unchangedChoiceLeavesNoStep();
    void commentSteps();
    void basicInformation_data();
    void basicInformation();
    void contactLinesAsKept();
    void saveOpenAndExit();
    void refusedFileLeavesTheScorecard();
    void openAtStartAsksOnlyWhenSomethingIsLost_data();
    void openAtStartAsksOnlyWhenSomethingIsLost();
    void saveDialogStartsAtTheFile();
};

// A step pushed is done once; undone, it puts the answers back; redone, it
// puts the answers after it back, exactly, without running the rule again.
void TestController::stepsDoTheirWorkInRedo()
{
    // Answers the controller's questions from queues the test fills beforehand, and records the
    // questions, messages and errors it was given.
    ScriptedPrompter prompter;
    ScorecardController controller(prompter);
    ScorecardDocument &document = controller.document();
    setUpBig(document);
    // The spy is made before any step, so its count covers only undo and redo; the first choice
    // must not emit it.
    QSignalSpy restored(&controller, &ScorecardController::optionRestored);

    // The second option row of item 3: after redo it reads as chosen option 2 worth 3 points.
    QVERIFY(controller.chooseOption(firstOptionRow(3) + 1));
    QCOMPARE(controller.undoStack()->count(), 1);
    QCOMPARE(document.itemPoints(3), 3);
    QCOMPARE(restored.count(), 0);

    // Undo goes back to no choice at all, which reads as option 0 with 0 points, and the signal
    // carries the row that was undone.
    controller.undo();
    QCOMPARE(document.itemPoints(3), 0);
    QCOMPARE(document.chosenOption(3), 0);
    QCOMPARE(restored.count(), 1);
    QCOMPARE(restored.last().at(0).toInt(), firstOptionRow(3) + 1);

    controller.redo();
    QCOMPARE(document.itemPoints(3), 3);
    QCOMPARE(document.chosenOption(3), 2);
    QCOMPARE(restored.count(), 2);
}

void TestController::unchangedChoiceLeavesNoStep()
{
    ScriptedPrompter prompter;
    ScorecardController controller(prompter);
    setUpBig(controller.document());
    // The first choice is one step; pressing the same row again and pressing row 0 both return
    // true yet push nothing, so the count stays at 1.
    QVERIFY(controller.chooseOption(firstOptionRow(1)));
    QVERIFY(controller.chooseOption(firstOptionRow(1))); // chosen already
    QVERIFY(controller.chooseOption(0));                 // no option there
    QCOMPARE(controller.undoStack()->count(), 1);

    // Nor does it drop what can be redone: another option chosen and undone,
    // then the chosen one pressed again, as an assessor checking the tick.
    QVERIFY(controller.chooseOption(firstOptionRow(1) + 2));
    controller.undo();
    QVERIFY(controller.chooseOption(firstOptionRow(1)));
    QVERIFY(controller.undoStack()->canRedo());
    controller.redo();
    // The redone step is the +2 choice, so item 1 is back at 2 points.
    QCOMPARE(controller.document().itemPoints(1), 2);
}

void TestController::commentSteps()
{
    ScriptedPrompter prompter;
    ScorecardController controller(prompter);
    ScorecardDocument &document = controller.document();
    setUpBig(document);
    // The cell is read on each call, so every check sees the grid as it is at that moment.
    const auto comment = [&] { return document.scorecardGrid().cell(SummaryColumn::Comments, 4); };

    // Typing shows at once and is no step; finishing is one.
    controller.typeComment(4, QStringLiteral("Meter"));
    controller.typeComment(4, QStringLiteral("Meters read"));
    QCOMPARE(controller.undoStack()->count(), 0);
    // The second argument is taken as the text the edit began with: an empty start and "Meters
    // read" now make one step.
    controller.finishComment(4, QString());
    QCOMPARE(controller.undoStack()->count(), 1);
    // An edit that ends where it began is none.
    controller.finishComment(4, QStringLiteral("Meters read"));
    QCOMPARE(controller.undoStack()->count(), 1);

    controller.undo();
    QCOMPARE(comment(), QString());
    controller.redo();
    QCOMPARE(comment(), QStringLiteral("Meters read"));
}

void TestController::basicInformation_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("scorecard");

    // Columns: the year typed, the scripted answer to the confirmation, whether continuing
    // succeeds, and whether a scorecard then exists.
    QTest::newRow("complete, Yes: a new scorecard")
        << QStringLiteral("2010") << true << true << true;
    QTest::newRow("complete, No: none") << QStringLiteral("2010") << false << true << false;
    // The placeholder year leaves the basic information incomplete, so no confirmation is asked
    // and the answer queued for it goes unused.
    QTest::newRow("year not chosen: no question")
        << QString::fromLatin1(AssessmentDatePlaceholder) << true << false << false;
}

void TestController::basicInformation()
{
    QFETCH(QString, date);
    QFETCH(bool, answer);
    QFETCH(bool, complete);
    QFETCH(bool, scorecard);

    ScriptedPrompter prompter;
    // Queued before the controller exists, because continueBasicInformation asks while it runs.
    prompter.confirmAnswers << answer;
    ScorecardController controller(prompter);
    QCOMPARE(controller.continueBasicInformation(QStringLiteral("Riverbend"),
                                                 QStringLiteral("North"), date),
             complete);
    QCOMPARE(prompter.questions.size(), complete ? 1 : 0);
    QCOMPARE(controller.document().hasScorecard(), scorecard);
    // Kept whatever happens, so the window's header shows what was typed.
    QCOMPARE(controller.document().globals().ProviderName, QStringLiteral("Riverbend"));
    if (scorecard)
        QCOMPARE(controller.document().globals().ScorecardVariant, QLatin1String(BigMunicipality));
}

void TestController::contactLinesAsKept()
{
    ScriptedPrompter prompter;
    ScorecardController controller(prompter);
    // Five characters over the limit, so the kept line must be cut back to exactly
    // ContactLineLimit characters.
    const QString tooLong(ScorecardFile::ContactLineLimit + 5, QLatin1Char('x'));
    // Five lines go in and four come out: the lines past the fourth are joined to it with a space,
    // so "mail" and "pasted" become "mail pasted".
    const QStringList kept =
        controller.setContactLines({QStringLiteral("A. Assessor"), tooLong, QStringLiteral("fax"),
                                    QStringLiteral("mail"), QStringLiteral("pasted")});
    QCOMPARE(kept, (QStringList{QStringLiteral("A. Assessor"),
                                QString(ScorecardFile::ContactLineLimit, QLatin1Char('x')),
                                QStringLiteral("fax"), QStringLiteral("mail pasted")}));
    // The document holds the same list that the call returned.
    QCOMPARE(controller.document().contactLines(), kept);
    // Blank lines of a pasted text leave no blanks in the last line.
    QCOMPARE(controller
                 .setContactLines({QStringLiteral("A. Assessor"), QString(), QString(),
                                   QStringLiteral("Line four"), QString(),
                                   QStringLiteral("Line six"), QString()})
                 .last(),
             QStringLiteral("Line four Line six"));
}

// Save, open in a second controller, change, and the exit question: the
// File commands as a user meets them, with no window.
void TestController::saveOpenAndExit()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("riverbend"));

    ScriptedPrompter prompter;
    ScorecardController controller(prompter);
    // With no scorecard, save fails and shows one message without asking for a file name.
    QVERIFY(!controller.save());
    QCOMPARE(prompter.messages.size(), 1); // nothing to save yet
    setUpBig(controller.document());
    QVERIFY(controller.chooseOption(firstOptionRow(5)));
    QSignalSpy named(&controller, &ScorecardController::fileNamed);
    // The name is given without an extension; fileNamed reports it with ".sc" added, so
    // "riverbend" becomes "riverbend.sc".
    prompter.saveNames << path;
    QVERIFY(controller.save());
    QCOMPARE(named.count(), 1);
    QCOMPARE(named.last().at(0).toString(), path + QStringLiteral(".sc"));
    QVERIFY(!controller.document().isModified());
    QVERIFY(controller.mayClose()); // nothing to lose: no question
    QCOMPARE(prompter.questions, QStringList());

    ScriptedPrompter other;
    ScorecardController second(other);
    // Opening is the only step here, and it leaves the undo stack empty; the option chosen at
    // firstOptionRow(5) reads back as option 1.
    other.openNames << path + QStringLiteral(".sc");
    QVERIFY(second.openAsked());
    QCOMPARE(second.document().itemPoints(5), controller.document().itemPoints(5));
    QCOMPARE(second.document().chosenOption(5), 1);
    QCOMPARE(second.undoStack()->count(), 0);

    QVERIFY(second.chooseOption(firstOptionRow(6)));
    // Cancel at the close question keeps the program open; Yes then saves under the queued name
    // before closing.
    other.yesNoCancelAnswers << Prompter::Answer::Cancel;
    QVERIFY(!second.mayClose());
    other.yesNoCancelAnswers << Prompter::Answer::Yes;
    other.saveNames << path + QStringLiteral(".sc");
    QVERIFY(second.mayClose());
    // The file must hold exactly the encoding of the document as it stood when it closed.
    QCOMPARE(bytesOf(path + QStringLiteral(".sc")),
             ScorecardFile::encode(second.document().fileContents()));
}

void TestController::refusedFileLeavesTheScorecard()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("broken.sc"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Only a version line and a variant line, so open refuses the file.
    file.write("2.3.1.1 August 2010\r\nBigMunicipality\r\n");
    file.close();

    ScriptedPrompter prompter;
    ScorecardController controller(prompter);
    setUpBig(controller.document());
    QVERIFY(controller.chooseOption(firstOptionRow(2)));
    const QByteArray before = ScorecardFile::encode(controller.document().fileContents());
    // A refused open reports one error that names the file, and leaves both the scorecard and its
    // undo history as they were.
    QVERIFY(!controller.open(path));
    QCOMPARE(prompter.errors.size(), 1);
    QVERIFY2(prompter.errors.first().contains(QStringLiteral("broken.sc")),
             qPrintable(prompter.errors.first()));
    QCOMPARE(ScorecardFile::encode(controller.document().fileContents()), before);
    QCOMPARE(controller.undoStack()->count(), 1);
}

void TestController::openAtStartAsksOnlyWhenSomethingIsLost_data()
{
    QTest::addColumn<bool>("scorecardBefore");

    QTest::newRow("nothing yet: opened without a question") << false;
    QTest::newRow("a scorecard exists: the set-up question") << true;
}

void TestController::openAtStartAsksOnlyWhenSomethingIsLost()
{
    QFETCH(bool, scorecardBefore);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("start.sc"));
    {
        ScriptedPrompter prompter;
        ScorecardController source(prompter);
        setUpBig(source.document());
        // Written by a separate controller inside its own scope, so the controller under test
        // starts without it; nullptr is passed because no error details are wanted.
        QVERIFY(ScorecardFile::write(source.document().fileContents(), path, nullptr));
    }
    ScriptedPrompter prompter;
    ScorecardController controller(prompter);
    if (scorecardBefore)
        setUpBig(controller.document());
    QVERIFY(controller.openAtStart(path));
    // The set-up question is asked only when opening would replace an existing scorecard.
    QCOMPARE(prompter.questions.size(), scorecardBefore ? 1 : 0);
    QVERIFY(controller.document().hasScorecard());
}

// Save starts in the folder of, and with the name of, the file last opened or
// saved; a new scorecard has none.
void TestController::saveDialogStartsAtTheFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("first.sc"));
    const QString second = dir.filePath(QStringLiteral("second.sc"));
    ScriptedPrompter prompter;
    ScorecardController controller(prompter);
    setUpBig(controller.document());
    // Save asks for a name every time. First it suggests nothing, since the scorecard is new, and
    // saves to first; next it suggests first and saves to second; after open(first) it suggests
    // first again. A fresh set-up then suggests nothing, and the empty answer cancels, so save
    // returns false.
    prompter.saveNames << first << second << second;
    QVERIFY(controller.save());
    QVERIFY(controller.save());
    QVERIFY(controller.open(first));
    QVERIFY(controller.save());
    setUpBig(controller.document());
    prompter.saveNames << QString();
    QVERIFY(!controller.save());
    QCOMPARE(prompter.suggestedNames, (QStringList{QString(), first, first, QString()}));

    // File > New after a save: the new scorecard belongs to no file, and the
    // status line is told so.
    prompter.saveNames << first;
    QVERIFY(controller.save());
    // The spy starts after the save, so it counts only the signal from the new set-up, which names
    // no file.
    QSignalSpy named(&controller, &ScorecardController::fileNamed);
    QVERIFY(controller.continueBasicInformation(QStringLiteral("Other"), QStringLiteral("x"),
                                                QStringLiteral("2011")));
    QCOMPARE(named.size(), 1);
    QCOMPARE(named.first().at(0).toString(), QString());
}

// Runs the tests under a QCoreApplication, with no window; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestController)
#include "tst_controller.moc"
