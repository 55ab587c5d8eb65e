// Tests of recording every finished step and recovering it: the program
// killed in a child process at seeded moments (a write's flush and rename
// included) and recovered by a fresh controller; the offer at start; damaged
// recovery files; the recovery file going away once the work is safe.
#include "DocumentSnapshot.h"
#include "RecoveryFile.h"
#include "RecoveryRecorder.h"
#include "ScorecardController.h"
#include "ScorecardSequence.h"
#include "ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Where the child process kills itself.
enum class Kill
{
    AfterStep,    // once the last step's recording is on disk
    BeforeSync,   // the last step's recording written, not yet flushed
    BeforeRename, // flushed, not yet renamed over the recording before it
};

// The flush itself is left out where no kill falls: the order of the
// write's steps is what is tested, and a real flush per step would make
// the test wait for the disk thousands of times.
SafeFile::WriteSteps unflushedWrite()
{
    return {.sync = [](int) { return 0; }};
}

SafeFile::WriteSteps killingWrite(Kill kill)
{
    if (kill == Kill::BeforeSync)
        return {.sync = [](int) {
            ::raise(SIGKILL);
            return -1;
        }};
    return {.sync = [](int) { return 0; }, .beforeRename = [] { ::raise(SIGKILL); }};
}

constexpr int ChildFailed = 2;

// The program as an assessor runs it, killed after `steps` steps.
[[noreturn]] void runAndKill(quint32 seed, bool small, int steps, Kill kill, const QString &work,
                             const QString &recovery)
{
    SeededChoices choices(seed);
    ScriptedPrompter prompter;
    RecoveryRecorder recorder(recovery);
    ScorecardController controller(prompter, &recorder);
    ControllerSequence sequence(choices, controller, prompter, work);
    recorder.setWriteSteps(unflushedWrite());
    sequence.start(small);
    for (int i = 1; i <= steps; ++i) {
        recorder.waitForIdle();
        if (i == steps && kill != Kill::AfterStep)
            recorder.setWriteSteps(killingWrite(kill));
        sequence.step();
        if (!sequence.reference().differences(controller.document()).isEmpty())
            ::_exit(ChildFailed);
    }
    // A step that records nothing leaves no write to kill.
    recorder.waitForIdle();
    ::raise(SIGKILL);
    ::_exit(ChildFailed);
}

// The snapshot of `document` with the Summary's points column brought up
// to date, as the Summary page shows it.
DocumentSnapshot shownSnapshot(ScorecardDocument &document)
{
    document.refreshSummary();
    return DocumentSnapshot::of(document);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A recorded scorecard: a big one with the given provider, `minutesAgo`.
RecoveryRecord recordOf(const QString &provider, int minutesAgo, bool unsaved = true)
{
    ScriptedPrompter prompter;
    ScorecardController controller(prompter);
    controller.continueBasicInformation(provider, QStringLiteral("North"), QStringLiteral("2010"));
    controller.chooseOption(2);
    RecoveryRecord record;
    record.contents = controller.document().fileContents();
    record.lastStep = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
    record.unsaved = unsaved;
    return record;
}

QStringList recordingsIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

} // namespace

class TestRecovery final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedAndRecovered_data();
    void killedAndRecovered();
    void offerNewestFirst();
    void runningCopyIsNotOffered();
    void damagedRecoveryFile_data();
    void damagedRecoveryFile();
    void goesAwayWhenTheWorkIsSafe();
    void failingRecordingIsReported();
    void nothingRecordedWithoutItsLock();
    void recoveredScorecardAsksBeforeReplacingAChangedFile_data();
    void recoveredScorecardAsksBeforeReplacingAChangedFile();
};

void TestRecovery::killedAndRecovered_data()
{
    QTest::addColumn<bool>("small");
    QTest::addColumn<Kill>("kill");
    for (const bool small : {false, true}) {
        const char *variant = small ? "small" : "big";
        QTest::addRow("%s, killed after a step", variant) << small << Kill::AfterStep;
        QTest::addRow("%s, killed before the flush", variant) << small << Kill::BeforeSync;
        QTest::addRow("%s, killed before the rename", variant) << small << Kill::BeforeRename;
    }
}

void TestRecovery::killedAndRecovered()
{
    QFETCH(bool, small);
    QFETCH(Kill, kill);
    for (quint32 seed = 1; seed <= 200; ++seed) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString work = dir.filePath(QStringLiteral("work"));
        const QString replay = dir.filePath(QStringLiteral("replay"));
        const QString recovery = dir.filePath(QStringLiteral("recovery"));
        QVERIFY(QDir().mkpath(work) && QDir().mkpath(replay));
        const int steps = 1 + int(QRandomGenerator(seed ^ 0x5eed).bounded(30));

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0)
            runAndKill(seed, small, steps, kill, work, recovery);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        const QString where = QStringLiteral("seed %1, %2 steps").arg(seed).arg(steps);
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, qPrintable(where));

        // The same steps again, without a recorder: the state after the last
        // step whose recording was complete is what must come back.
        SeededChoices choices(seed);
        ScriptedPrompter prompter;
        ScorecardController controller(prompter);
        ControllerSequence sequence(choices, controller, prompter, replay);
        const auto expect = [&] {
            return std::tuple(sequence.reference(), shownSnapshot(controller.document()),
                              sequence.belongsTo());
        };
        sequence.start(small);
        auto expected = expect();
        QStringList taken;
        for (int i = 1; i <= steps; ++i) {
            const ControllerSequence::Step step = sequence.step();
            taken << step.description;
            if (step.finished && (kill == Kill::AfterStep || i < steps))
                expected = expect();
        }
        const QString context =
            where + QStringLiteral(":\n  ") + taken.join(QStringLiteral("\n  "));

        std::vector<RecoveryRecorder::Ended> ended = RecoveryRecorder::findEnded(recovery);
        QCOMPARE(ended.size(), std::size_t(1));
        RecoveryRecord record;
        ScorecardFileError error;
        QVERIFY2(RecoveryFile::read(ended.front().path(), &record, &error),
                 qPrintable(error.message()));
        ended.clear();

        // A fresh program offers it when something was unsaved; a recording
        // that its file holds whole is let go without a question.
        ScriptedPrompter answers;
        RecoveryRecorder recorder(recovery);
        recorder.setWriteSteps(unflushedWrite());
        ScorecardController recovered(answers, &recorder);
        QCOMPARE(recovered.offerRecovery(), record.unsaved);
        if (!record.unsaved)
            recovered.recover(record);

        const auto &[reference, snapshot, belongsTo] = expected;
        QStringList differences = reference.differences(recovered.document());
        DocumentSnapshot wanted = snapshot;
        const DocumentSnapshot actual = shownSnapshot(recovered.document());
        // The check of the basic information belongs to the session; a
        // recovered scorecard is unsaved.
        wanted.globals.BasicInfoComplete = actual.globals.BasicInfoComplete;
        wanted.modified = true;
        differences << actual.differences(wanted);
        QVERIFY2(differences.isEmpty(),
                 qPrintable(context + QStringLiteral("\n") + differences.join(QLatin1Char('\n'))));
        QCOMPARE(QFileInfo(record.fileName).fileName(), belongsTo);
        recorder.discard();
    }
}

void TestRecovery::offerNewestFirst()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    QVERIFY(QDir().mkpath(folder));
    // Three ended copies, written in an order other than their age, and one
    // whose work was saved.
    const RecoveryRecord older = recordOf(QStringLiteral("Older"), 30);
    RecoveryRecord newest = recordOf(QStringLiteral("Newest"), 1);
    newest.fileName = dir.filePath(QStringLiteral("newest.sc"));
    const RecoveryRecord middle = recordOf(QStringLiteral("Middle"), 10);
    writeFile(folder + QStringLiteral("/1-a.recovery"), RecoveryFile::encode(older));
    writeFile(folder + QStringLiteral("/2-b.recovery"), RecoveryFile::encode(newest));
    writeFile(folder + QStringLiteral("/3-c.recovery"), RecoveryFile::encode(middle));
    writeFile(folder + QStringLiteral("/4-d.recovery"),
              RecoveryFile::encode(recordOf(QStringLiteral("Saved"), 5, false)));

    ScriptedPrompter prompter;
    prompter.yesNoAnswers = {false, true};
    RecoveryRecorder recorder(folder);
    ScorecardController controller(prompter, &recorder);
    QVERIFY(controller.offerRecovery());

    // Newest first; No discarded it, Yes took the next, the oldest waits.
    QCOMPARE(prompter.questions.size(), 2);
    QVERIFY(prompter.questions.at(0).contains(QStringLiteral("Provider: Newest")));
    QVERIFY(prompter.questions.at(0).contains(QStringLiteral("File: ") + newest.fileName));
    QVERIFY(prompter.questions.at(1).contains(QStringLiteral("Provider: Middle")));
    QVERIFY(prompter.questions.at(1).contains(QStringLiteral("File: never saved")));
    QCOMPARE(controller.document().globals().ProviderName, QStringLiteral("Middle"));
    QVERIFY(controller.document().isModified());
    QCOMPARE(recordingsIn(folder),
             QStringList({QStringLiteral("1-a.recovery"), QFileInfo(recorder.path()).fileName()}));

    // The next start offers the one left, not this copy's own.
    ScriptedPrompter later;
    later.yesNoAnswers = {false};
    RecoveryRecorder laterRecorder(folder);
    ScorecardController laterController(later, &laterRecorder);
    QVERIFY(!laterController.offerRecovery());
    QCOMPARE(later.questions.size(), 1);
    QVERIFY(later.questions.at(0).contains(QStringLiteral("Provider: Older")));
    QCOMPARE(recordingsIn(folder), QStringList(QFileInfo(recorder.path()).fileName()));
}

void TestRecovery::runningCopyIsNotOffered()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    ScriptedPrompter prompter;
    RecoveryRecorder running(folder);
    ScorecardController runningCopy(prompter, &running);
    runningCopy.continueBasicInformation(QStringLiteral("Running"), QStringLiteral("North"),
                                         QStringLiteral("2010"));
    running.waitForIdle();
    QVERIFY(QFileInfo::exists(running.path()));

    // Its lock is held: not offered. A lock left by an ended copy is stale.
    QVERIFY(RecoveryRecorder::findEnded(folder).empty());
    const QString stale = folder + QStringLiteral("/9-e.recovery");
    QFile::copy(running.path(), stale);
    writeFile(folder + QStringLiteral("/9-e.lock"), QByteArray());
    const std::vector<RecoveryRecorder::Ended> ended = RecoveryRecorder::findEnded(folder);
    QCOMPARE(ended.size(), std::size_t(1));
    QCOMPARE(ended.front().path(), stale);
}

void TestRecovery::damagedRecoveryFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray good = RecoveryFile::encode(recordOf(QStringLiteral("Damaged"), 1));
    const qsizetype scorecard = good.indexOf("\nscorecard ");
    QTest::newRow("cut short in the scorecard")
        << good.left(good.size() - 100) << QStringLiteral("was cut short");
    QTest::newRow("cut short in the header")
        << good.left(scorecard) << QStringLiteral("cut short before its scorecard");
    QByteArray changed = good;
    changed[changed.size() - 3] = '0';
    QTest::newRow("a state changed by hand")
        << changed << QStringLiteral("changed after it was recorded");
    QByteArray unreadable = good;
    unreadable.replace(unreadable.lastIndexOf("\r\n16384\r\n"), 9, "\r\nxxxxx\r\n");
    QTest::newRow("a state no number") << unreadable << QStringLiteral("line ");
    QTest::newRow("another file") << QByteArray("Riverton\r\n") << QStringLiteral("not a recovery");
    QByteArray stamp = good;
    stamp.insert(stamp.indexOf("\nlast-step "), "\nfile-stamp opened 12 x 0 0 0 0 -");
    QTest::newRow("a stamp no number") << stamp << QStringLiteral("stamp of the file");
}

void TestRecovery::damagedRecoveryFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString folder = dir.path();
    writeFile(folder + QStringLiteral("/5-f.recovery"), bytes);

    ScriptedPrompter prompter;
    RecoveryRecorder recorder(folder);
    ScorecardController controller(prompter, &recorder);
    QVERIFY(!controller.offerRecovery());
    QVERIFY(prompter.questions.isEmpty());
    QCOMPARE(prompter.errors.size(), 1);
    QVERIFY2(prompter.errors.first().contains(reason), qPrintable(prompter.errors.first()));
    QVERIFY(prompter.errors.first().contains(QStringLiteral("5-f.damaged-recovery")));
    QCOMPARE(bytesOf(folder + QStringLiteral("/5-f.damaged-recovery")), bytes);
    QVERIFY(recordingsIn(folder).isEmpty());
    QVERIFY(!controller.document().hasScorecard());
}

void TestRecovery::goesAwayWhenTheWorkIsSafe()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    const QString saved = dir.filePath(QStringLiteral("saved.sc"));
    ScriptedPrompter prompter;
    RecoveryRecorder recorder(folder);
    ScorecardController controller(prompter, &recorder);
    const auto recorded = [&] {
        recorder.waitForIdle();
        RecoveryRecord record;
        return RecoveryFile::read(recorder.path(), &record, nullptr) ? std::optional(record)
                                                                     : std::nullopt;
    };

    controller.continueBasicInformation(QStringLiteral("Safe"), QStringLiteral("North"),
                                        QStringLiteral("2010"));
    controller.chooseOption(2);
    QVERIFY(recorded() && recorded()->unsaved);
    // A half-typed comment is no step.
    controller.typeComment(1, QStringLiteral("half"));
    QCOMPARE(recorded()->contents.comments.first(), QString());

    // Saved: the recording holds what the file holds, and names it.
    prompter.saveNames = {saved};
    QVERIFY(controller.save());
    QVERIFY(!recorded()->unsaved);
    QCOMPARE(recorded()->fileName, saved);

    // A new set-up replaces it; it belongs to no file then.
    prompter.confirmAnswers = {true};
    controller.continueBasicInformation(QStringLiteral("Fresh"), QStringLiteral("North"),
                                        QStringLiteral("2011"));
    QCOMPARE(recorded()->contents.providerName, QStringLiteral("Fresh"));
    QVERIFY(recorded()->fileName.isEmpty());

    // Exit with No discards it, its lock too; nothing is recorded after.
    prompter.yesNoCancelAnswers = {Prompter::Answer::No};
    QVERIFY(controller.mayClose());
    controller.chooseOption(3);
    recorder.waitForIdle();
    QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestRecovery::failingRecordingIsReported()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    ScriptedPrompter prompter;
    RecoveryRecorder recorder(folder);
    ScorecardController controller(prompter, &recorder);
    QSignalSpy reports(&controller, &ScorecardController::recordingFailed);
    controller.continueBasicInformation(QStringLiteral("Full disk"), QStringLiteral("North"),
                                        QStringLiteral("2010"));
    recorder.waitForIdle();
    QCoreApplication::processEvents();
    QVERIFY(reports.isEmpty());

    // The disk fills up: the assessor is told once, with the folder and why.
    recorder.setWriteSteps({.sync = [](int) {
        errno = ENOSPC;
        return -1;
    }});
    controller.chooseOption(2);
    controller.chooseOption(3);
    recorder.waitForIdle();
    QTRY_COMPARE(reports.size(), 1);
    const QString reason = reports.at(0).at(0).toString();
    QVERIFY2(reason.contains(folder) && reason.contains(QStringLiteral("No space left")),
             qPrintable(reason));

    // Room again: the next step gets through, and the warning goes.
    recorder.setWriteSteps({});
    controller.chooseOption(4);
    recorder.waitForIdle();
    QTRY_COMPARE(reports.size(), 2);
    QCOMPARE(reports.at(1).at(0).toString(), QString());
    RecoveryRecord record;
    QVERIFY(RecoveryFile::read(recorder.path(), &record, nullptr));
    QCOMPARE(record.contents.optionStates, controller.document().fileContents().optionStates);
}

void TestRecovery::nothingRecordedWithoutItsLock()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    ScriptedPrompter prompter;
    RecoveryRecorder recorder(folder);
    ScorecardController controller(prompter, &recorder);
    QSignalSpy reports(&controller, &ScorecardController::recordingFailed);

    // Something else holds the lock this copy would show that it runs by.
    QVERIFY(QDir().mkpath(folder));
    const QString lockPath = recorder.path().chopped(int(qstrlen(".recovery"))) + ".lock";
    const int holder = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT, 0600);
    QVERIFY(holder >= 0 && ::flock(holder, LOCK_EX | LOCK_NB) == 0);
    controller.continueBasicInformation(QStringLiteral("Unlocked"), QStringLiteral("North"),
                                        QStringLiteral("2010"));
    recorder.waitForIdle();
    QTRY_COMPARE(reports.size(), 1);
    QVERIFY(!reports.at(0).at(0).toString().isEmpty());
    ::close(holder);

    // Nothing was written that another copy could take for an ended one's.
    QVERIFY(!QFileInfo::exists(recorder.path()));
    QVERIFY(RecoveryRecorder::findEnded(folder).empty());

    // Once the lock is free, the next step is recorded.
    controller.chooseOption(2);
    recorder.waitForIdle();
    QTRY_COMPARE(reports.size(), 2);
    QVERIFY(QFileInfo::exists(recorder.path()));
}

void TestRecovery::recoveredScorecardAsksBeforeReplacingAChangedFile_data()
{
    QTest::addColumn<bool>("changedOnDisk");
    QTest::newRow("the file as the ended copy saved it") << false;
    QTest::newRow("the file saved by another copy since") << true;
}

void TestRecovery::recoveredScorecardAsksBeforeReplacingAChangedFile()
{
    QFETCH(bool, changedOnDisk);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    const QString file = dir.filePath(QStringLiteral("riverton.sc"));
    {
        // Saved, then one more step, then the copy ends without a word.
        ScriptedPrompter prompter;
        RecoveryRecorder recorder(folder);
        ScorecardController controller(prompter, &recorder);
        controller.continueBasicInformation(QStringLiteral("Riverton"), QStringLiteral("North"),
                                            QStringLiteral("2010"));
        prompter.saveNames = {file};
        QVERIFY(controller.save());
        controller.chooseOption(2);
    }
    QByteArray onDisk = bytesOf(file);
    if (changedOnDisk) {
        onDisk.replace("Riverton", "Riverside");
        writeFile(file, onDisk);
    }

    ScriptedPrompter prompter;
    RecoveryRecorder recorder(folder);
    ScorecardController controller(prompter, &recorder);
    QSignalSpy named(&controller, &ScorecardController::fileNamed);
    QVERIFY(controller.offerRecovery());
    // The status line names the file and the version that saved it, as
    // before the copy ended.
    QCOMPARE(named.count(), 1);
    QCOMPARE(named.first().at(0).toString(), file);
    QCOMPARE(named.first().at(1).toString(), controller.document().globals().ProgramVersion);
    prompter.questions.clear();
    prompter.saveNames = {file};
    prompter.yesNoCancelAnswers = {Prompter::Answer::Cancel};
    QCOMPARE(controller.save(), !changedOnDisk);
    if (changedOnDisk) {
        // Named as the change it is; Cancel keeps both.
        QCOMPARE(prompter.questions.size(), 1);
        QVERIFY2(prompter.questions.first().contains(
                     QStringLiteral("was changed on disk since you saved it")),
                 qPrintable(prompter.questions.first()));
        QCOMPARE(bytesOf(file), onDisk);
        QVERIFY(controller.document().isModified());
    } else {
        QVERIFY(prompter.questions.isEmpty());
        QVERIFY(bytesOf(file) != onDisk);
    }
}

QTEST_GUILESS_MAIN(TestRecovery)
#include "tst_recovery.moc"
