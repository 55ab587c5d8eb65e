// The main window's Open and Save among other writers: a file changed on disk
// since it was opened or saved, another running copy's lock, read-only files
// and file names that are not UTF-8.
#include "FileName.h"
#include "OpenFileGuard.h"
#include "QuorvalResources.h"
#include "SafeFile.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"
#include "TestScorecards.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString SetUpQuestion = QStringLiteral("Any unsaved information will be lost, Continue ?");

// Reads at most 4 MiB through SafeFile::read and drops the reason. Any failure gives an empty
// array, so a missing or unreadable file compares equal to an emptied one; tests call exists()
// where that difference matters.
QByteArray bytesOf(const QString &path)
{
    QByteArray bytes;
    QString reason;
    return SafeFile::read(path, 4 * 1024 * 1024, &bytes, &reason) ? bytes : QByteArray();
}

// Uses lstat on the name's native bytes rather than a QString round trip, so a link is seen as
// itself and not as its target, and a name whose bytes are not UTF-8 is still found by those exact
// bytes.
bool exists(const QString &path)
{
    struct stat status;
    return ::lstat(FileName::toNative(path).constData(), &status) == 0;
}

// A scorecard another copy of the program saved, with `comment` on item 1.
QByteArray writeScorecard(const QString &path, const QString &comment)
{
    // A document of its own, outside the fixture's window, so writing here changes neither the
    // window's open-file guard nor its modified state. The file on disk simply changes behind the
    // window's back.
    ScorecardDocument document;
    setUpBig(document);
    document.editSummaryCell(4, 1, comment);
    document.prepareForSaving();
    QString error;
    // qFatal ends the whole test run, not only the current case, when the file cannot be written.
    if (!ScorecardFile::write(document.fileContents(), path, &error))
        qFatal("%s", qPrintable(error));
    // Tests compare these bytes with what bytesOf reads back, so they stand for the contents that
    // were just written to `path`.
    return ScorecardFile::encode(document.fileContents());
}

// Removes files by the bytes of their names when it goes out of scope.
struct RemoveOnExit
{
    // Raw native bytes, so names that are not UTF-8 are removed by the same bytes they were
    // created with.
    QList<QByteArray> paths;
    ~RemoveOnExit()
    {
        // unlink's result is ignored, so a path that was never created or is already gone does no
        // harm.
        for (const QByteArray &path : paths)
            ::unlink(path.constData());
    }
};

// Lock files in `folder`, hidden ones included.
QStringList lockFiles(const QString &folder)
{
    // QDir::Hidden is needed because every lock name starts with a dot. QDir::System also lists
    // special entries such as dangling links.
    return QDir(folder).entryList({QStringLiteral("*.quorval-lock")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

// Another copy of the program, as a process of its own, holding `path` open.
class OtherCopy
{
public:
    explicit OtherCopy(const QString &path)
    {
        // QUORVAL_LOCK_HOLDER is the helper program's path, given at build time. It is handed the
        // scorecard's path as its only argument.
        m_process.start(QStringLiteral(QUORVAL_LOCK_HOLDER), {path});
        // Waits up to a minute for the helper's first output. Only the exact line "locked\n"
        // counts as success; a timeout or any other first line leaves m_locked false, and tests
        // check that through isLocked().
        if (m_process.waitForReadyRead(60000))
            m_locked = m_process.readLine() == "locked\n";
    }
    ~OtherCopy()
    {
        // A test that fails part way still ends the helper here, so no stray process outlives the
        // case.
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }
    OtherCopy(const OtherCopy &) = delete;
    OtherCopy &operator=(const OtherCopy &) = delete;

    bool isLocked() const { return m_locked; }
    qint64 pid() const { return m_process.processId(); }
    // Killed as a crash or the system would end it: it cleans up nothing.
    void kill()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        // SIGKILL cannot be caught, so the helper has no chance to remove its lock file.
        // fileOpenInAnotherCopy relies on exactly this to leave a stale lock behind.
        m_process.waitForFinished(60000);
    }
    // Sends `signal` and waits: the signal that ended it, 0 if none did.
    int endBy(int signal)
    {
        ::kill(pid_t(m_process.processId()), signal);
        m_process.waitForFinished(60000);
        // A crash exit means a signal ended the helper. The value returned then is the exit code
        // QProcess reports for it, which the test compares against the signal it sent.
        return m_process.exitStatus() == QProcess::CrashExit ? m_process.exitCode() : 0;
    }
    // Ends as a copy that exits does.
    void quit()
    {
        // Closing the helper's input is the only request to end that it gets here. The test then
        // expects its lock file to be gone.
        m_process.closeWriteChannel();
        m_process.waitForFinished(60000);
    }

private:
    QProcess m_process;
    bool m_locked = false;
};

// How the question before a save over `file` starts when the copy with
// process `pid` holds it.
QString heldElsewhere(const QString &file, qint64 pid)
{
    // Builds a prefix only, stopping before the host name so that callers match with startsWith.
    // For file "/tmp/d/riverbend.sc" and pid 4321 it gives "\"/tmp/d/riverbend.sc\" is open in
    // another copy of Quorval (process 4321 on host".
    return QLatin1Char('"') + file +
           QStringLiteral("\" is open in another copy of Quorval (process %1 on host").arg(pid);
}

} // namespace

// Each test function gets a fresh window and an empty temporary folder from init(), and cleanup()
// drops both again.
class TestFileGuard final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initQuorvalResources(); }
    void init();
    void cleanup();

    void changeOnDiskBeforeSave_data();
    void changeOnDiskBeforeSave();
    void answersToTheChangeQuestion_data();
    void answersToTheChangeQuestion();
    void twoCopiesSaveOneFile();
    void fileOpenInAnotherCopy_data();
    void fileOpenInAnotherCopy();
    void saveOverAFileOpenInAnotherCopy();
    void lockFollowsTheOpenFile();
    void longNamesHaveLocksOfTheirOwn();
    void noLockWhereNoneCanBeMade_data();
    void noLockWhereNoneCanBeMade();
    void readOnlyFileIsKept_data();
    void readOnlyFileIsKept();
    void oddNamesSaveAndOpen_data();
    void oddNamesSaveAndOpen();

private:
    // Joins `name` onto the current test's temporary folder, which is new for each test function.
    QString path(const char *name) const { return m_dir->filePath(QLatin1String(name)); }

    // Window, document and scripted prompter. Queued prompter answers are consumed in the order
    // the window asks its questions.
    std::unique_ptr<WindowFixture> m_f;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFileGuard::init()
{
    m_f = std::make_unique<WindowFixture>();
    m_dir = std::make_unique<QTemporaryDir>();
    // If no temporary folder could be made, the test function fails right here before any file is
    // touched.
    QVERIFY(m_dir->isValid());
}

void TestFileGuard::cleanup()
{
    // The window is dropped before the folder, while the files and lock it refers to still exist.
    m_f.reset();
    m_dir.reset();
}

void TestFileGuard::changeOnDiskBeforeSave_data()
{
    // "opened" or "saved": it picks the branch below and is also the word expected in the
    // question, as in "since you opened it".
    QTest::addColumn<QString>("held"); // how the window came to hold the file
    // Each value matches one branch in changeOnDiskBeforeSave. "none" matches no branch, so the
    // file is left as it is.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asked");

    QTest::newRow("opened, then another copy saved over it") << "opened"
                                                             << "saved over" << true;
    QTest::newRow("saved, then another copy saved over it") << "saved"
                                                            << "saved over" << true;
    QTest::newRow("opened, then one byte changed in place, size and time kept")
        << "opened"
        << "byte in place" << true;
    QTest::newRow("saved, then one byte changed in place, size and time kept")
        << "saved"
        << "byte in place" << true;
    QTest::newRow("opened, then a line added") << "opened"
                                               << "appended" << true;
    QTest::newRow("opened, then emptied") << "opened"
                                          << "emptied" << true;
    QTest::newRow("opened, then only its time changed: same bytes, no question")
        << "opened"
        << "touched" << false;
    QTest::newRow("saved, then the same bytes written anew: no question")
        << "saved"
        << "same bytes anew" << false;
    QTest::newRow("opened, then removed: nothing to replace, no question") << "opened"
                                                                           << "removed" << false;
    QTest::newRow("opened, nothing changed: no question") << "opened"
                                                          << "none" << false;
    QTest::newRow("saved, nothing changed: no question") << "saved"
                                                         << "none" << false;
}

void TestFileGuard::changeOnDiskBeforeSave()
{
    QFETCH(QString, held);
    QFETCH(QString, change);
    QFETCH(bool, asked);

    const QString file = path("riverbend.sc");
    if (held == QLatin1String("opened")) {
        // The helper's comment differs from anything typed later, so every later byte comparison
        // can tell the versions apart.
        writeScorecard(file, QStringLiteral("As first saved"));
        // Last written an hour ago, as most files are when opened: its
        // status alone can tell it was not written since.
        const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
        // The access time is left alone (UTIME_OMIT) and the modification time is set an hour
        // back, so the file is already old when the window opens it.
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
        QVERIFY(m_f->form.openFile(file));
    } else {
        // Here the window comes to hold the file by saving a new scorecard under that name, not by
        // opening it.
        m_f->setUpBig();
        m_f->prompter.saveNames << file;
        QVERIFY(m_f->form.Save1Click());
    }
    // Bytes and status are taken after the window holds the file. The "byte in place" branch puts
    // those times back later.
    const QByteArray before = bytesOf(file);
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &status), 0);

    if (change == QLatin1String("saved over")) {
        writeScorecard(file, QStringLiteral("Saved by the other copy"));
    } else if (change == QLatin1String("byte in place")) {
        QByteArray bytes = before;
        const qsizetype at = bytes.indexOf("Amberkloof");
        QVERIFY(at >= 0);
        // Replacing one byte keeps the size the same. The QVERIFY above makes sure the text is
        // really there to be changed.
        bytes[at] = 'O';
        QFile same(file);
        // ReadWrite mode does not truncate, and writing from the start over the same length leaves
        // a file of the same size.
        QVERIFY(same.open(QIODevice::ReadWrite));
        QCOMPARE(same.write(bytes), bytes.size());
        same.close();
        // The modification time put back: only the bytes tell.
        const timespec times[2] = {status.st_atim, status.st_mtim};
        // The atime and mtime saved earlier are restored, so the size and times match what the
        // window last saw and only the bytes differ.
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    } else if (change == QLatin1String("appended")) {
        QFile same(file);
        QVERIFY(same.open(QIODevice::Append));
        same.write("Added by another program\r\n");
    } else if (change == QLatin1String("emptied")) {
        // Emptying the file changes its size to zero without removing it.
        QVERIFY(QFile::resize(file, 0));
    } else if (change == QLatin1String("touched")) {
        // Only the modification time moves, 60 seconds later; the bytes stay the same. The row
        // expects no question, so a new time on its own does not count as a change.
        const timespec times[2] = {{0, UTIME_OMIT}, {status.st_mtim.tv_sec + 60, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    } else if (change == QLatin1String("same bytes anew")) {
        QString reason;
        // The same bytes are written again through SafeFile, so the content matches what this
        // window last saved.
        QVERIFY2(SafeFile::write(file, before, &reason), qPrintable(reason));
    } else if (change == QLatin1String("removed")) {
        QVERIFY(QFile::remove(file));
    }
    // The snapshot the window must leave in place if it is asked. It is empty when the file was
    // removed.
    const QByteArray onDisk = exists(file) ? bytesOf(file) : QByteArray();

    // The window's own change, then Save to the same name; Cancel if asked.
    m_f->document.editSummaryCell(4, 2, QStringLiteral("Typed in this window"));
    // Questions from the open or the earlier save are cleared, so the count below covers only this
    // Save.
    m_f->prompter.questions.clear();
    m_f->prompter.saveNames << file;
    // A single Cancel is queued. When the change question is asked it takes this answer and the
    // save stops.
    m_f->prompter.yesNoCancelAnswers << Prompter::Answer::Cancel;
    const bool saved = m_f->form.Save1Click();

    // Because the answer is Cancel, Save reports failure exactly in the rows where a question is
    // expected.
    QCOMPARE(saved, !asked);
    if (asked) {
        QCOMPARE(m_f->prompter.questions.size(), 1);
        const QString question = m_f->prompter.questions.constFirst();
        // With held "saved" the question must begin with the quoted path followed by "was changed
        // on disk since you saved it".
        QVERIFY2(question.startsWith(QLatin1Char('"') + file +
                                     QStringLiteral("\" was changed on "
                                                    "disk since you ") +
                                     held + QStringLiteral(" it")),
                 qPrintable(question));
        // Cancel leaves the other writer's bytes untouched, and the window's own edit stays
        // unsaved.
        QCOMPARE(bytesOf(file), onDisk);
        QVERIFY(m_f->document.isModified());
    } else {
        QCOMPARE(m_f->prompter.questions, QStringList());
        // Without a question, the file now holds this window's contents. This includes the
        // "removed" row, where the save simply creates the file again.
        QCOMPARE(bytesOf(file), ScorecardFile::encode(m_f->document.fileContents()));
        QVERIFY(!m_f->document.isModified());
    }
    // No row reports an error, not even the one where the file was removed.
    QCOMPARE(m_f->prompter.errors, QStringList());
}

void TestFileGuard::answersToTheChangeQuestion_data()
{
    // The answer is carried as an int and turned back into Prompter::Answer when it is queued.
    QTest::addColumn<int>("answer"); // a Prompter::Answer
    QTest::addColumn<QString>("secondName");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("savedElsewhere");

    QTest::newRow("Yes replaces the changed file")
        << int(Prompter::Answer::Yes) << QString() << true << false;
    QTest::newRow("No, then another name: both are kept")
        << int(Prompter::Answer::No) << "second.sc" << false << true;
    QTest::newRow("No, then the name dialog cancelled: nothing written")
        << int(Prompter::Answer::No) << QString() << false << false;
    QTest::newRow("Cancel: nothing written, no other name asked for")
        << int(Prompter::Answer::Cancel) << QString() << false << false;
}

void TestFileGuard::answersToTheChangeQuestion()
{
    QFETCH(int, answer);
    QFETCH(QString, secondName);
    QFETCH(bool, replaced);
    QFETCH(bool, savedElsewhere);

    const QString file = path("riverbend.sc");
    writeScorecard(file, QStringLiteral("As first saved"));
    QVERIFY(m_f->form.openFile(file));
    // Written after the window opened the file, so at Save the window finds the file changed and
    // asks about it.
    const QByteArray theirs = writeScorecard(file, QStringLiteral("Saved by the other copy"));
    m_f->document.editSummaryCell(4, 2, QStringLiteral("Typed in this window"));
    // The bytes a save of the edited document is expected to produce.
    const QByteArray ours = ScorecardFile::encode(m_f->document.fileContents());

    m_f->prompter.saveNames << file;
    if (answer == int(Prompter::Answer::No))
        m_f->prompter.saveNames << (secondName.isEmpty() ? QString() : path("second.sc"));
    m_f->prompter.yesNoCancelAnswers << Prompter::Answer(answer);
    const bool saved = m_f->form.Save1Click();

    // Save succeeds if the file was replaced or the document was saved under another name, and
    // fails otherwise.
    QCOMPARE(saved, replaced || savedElsewhere);
    // Only No leads to a second name dialog. Yes and Cancel end after the first one.
    QCOMPARE(m_f->prompter.saveDialogs, answer == int(Prompter::Answer::No) ? 2 : 1);
    QCOMPARE(bytesOf(file), replaced ? ours : theirs);
    QCOMPARE(exists(path("second.sc")), savedElsewhere);
    if (savedElsewhere) {
        QCOMPARE(bytesOf(path("second.sc")), ours);
        // After saving under the other name, the window's guard follows that name and holds it.
        QVERIFY(m_f->form.openFileGuard().holds(path("second.sc")));
    }
    // The document stays modified exactly when nothing was written.
    QCOMPARE(m_f->document.isModified(), !saved);
    QCOMPARE(m_f->prompter.errors, QStringList());
    // Return keeps both versions.
    QCOMPARE(m_f->prompter.defaultAnswers.value(0), Prompter::Answer::Cancel);
}

// Two windows over documents of their own stand for two copies of the program.
void TestFileGuard::twoCopiesSaveOneFile()
{
    const QString file = path("riverbend.sc");
    writeScorecard(file, QStringLiteral("As first saved"));
    // The size when the file was opened, which the first window's question later quotes next to
    // the new size.
    const qint64 openedSize = QFileInfo(file).size();
    WindowFixture second;
    QVERIFY(m_f->form.openFile(file));
    QVERIFY(second.form.openFile(file)); // asked, and answered Yes: open it here too

    // The second copy saves first, after a question naming the first copy,
    // which holds the file; the first is then asked, naming the change.
    second.document.editSummaryCell(4, 1, QStringLiteral("The second copy's comment"));
    second.prompter.saveNames << file;
    second.prompter.questions.clear();
    // Yes answers the question about the first window holding the file. Both windows live in this
    // test process, which is why the pid expected below is applicationPid().
    second.prompter.yesNoCancelAnswers << Prompter::Answer::Yes;
    QVERIFY(second.form.Save1Click());
    QCOMPARE(second.prompter.questions.size(), 1);
    QVERIFY2(second.prompter.questions.constFirst().startsWith(
                 heldElsewhere(file, QCoreApplication::applicationPid())),
             qPrintable(second.prompter.questions.constFirst()));
    // The second copy's save, kept so that the refused and the accepted saves below can be
    // compared against it.
    const QByteArray secondBytes = bytesOf(file);
    QVERIFY(secondBytes.contains("The second copy's comment"));

    m_f->document.editSummaryCell(4, 1, QStringLiteral("The first copy's much longer comment"));
    m_f->prompter.questions.clear();
    m_f->prompter.saveNames << file;
    QVERIFY(!m_f->form.Save1Click()); // Cancel
    QCOMPARE(m_f->prompter.questions.size(), 1);
    // Sizes are formatted in the default locale, as in the question itself; in English 12345
    // becomes "12,345".
    const QLocale locale;
    const QString question = m_f->prompter.questions.constFirst();
    QVERIFY2(question.contains(QStringLiteral("was changed on disk since you opened it, by another "
                                              "program or another copy of Quorval: it now holds "
                                              "%1 bytes (%2 when you opened it), last modified ")
                                   .arg(locale.toString(qint64(secondBytes.size())),
                                        locale.toString(openedSize))),
             qPrintable(question));
    // The first window's refused save leaves the second copy's bytes as they were.
    QCOMPARE(bytesOf(file), secondBytes);

    // Replaced when the user says so; then the second copy is the one asked.
    m_f->prompter.saveNames << file;
    m_f->prompter.yesNoCancelAnswers << Prompter::Answer::Yes;
    // Yes overwrites the file. The first window has now saved it, so the second window becomes the
    // one whose view is out of date.
    QVERIFY(m_f->form.Save1Click());
    QCOMPARE(bytesOf(file), ScorecardFile::encode(m_f->document.fileContents()));

    second.document.editSummaryCell(4, 3, QStringLiteral("More from the second copy"));
    second.prompter.questions.clear();
    second.prompter.saveNames << file;
    QVERIFY(!second.form.Save1Click());
    QCOMPARE(second.prompter.questions.size(), 1);
    // The second window last saved the file rather than opened it, so its question says "since you
    // saved it".
    QVERIFY2(second.prompter.questions.constFirst().contains(
                 QStringLiteral("was changed on disk since you saved it")),
             qPrintable(second.prompter.questions.constFirst()));
    // The second window's refusal keeps the first window's bytes on disk.
    QCOMPARE(bytesOf(file), ScorecardFile::encode(m_f->document.fileContents()));
}

void TestFileGuard::fileOpenInAnotherCopy_data()
{
    QTest::addColumn<QString>("end");

    // Each row names the way the helper ends: "killed", "exits" or one of the three signals.
    QTest::newRow("the other copy is killed: its lock is stale") << "killed";
    QTest::newRow("the other copy exits: its lock is gone") << "exits";
    QTest::newRow("the other copy is ended by a logout (SIGHUP): its lock is gone") << "SIGHUP";
    QTest::newRow("the other copy is ended by kill (SIGTERM): its lock is gone") << "SIGTERM";
    QTest::newRow("the other copy is ended by Ctrl+C (SIGINT): its lock is gone") << "SIGINT";
}

// The other copy is a process of its own, as it is in use.
void TestFileGuard::fileOpenInAnotherCopy()
{
    QFETCH(QString, end);

    const QString file = path("riverbend.sc");
    writeScorecard(file, QStringLiteral("As first saved"));
    OtherCopy other(file);
    QVERIFY(other.isLocked());
    // The lock lives next to the file, named with a leading dot, then the file's name, then
    // ".quorval-lock".
    QCOMPARE(lockFiles(m_dir->path()), QStringList{QStringLiteral(".riverbend.sc.quorval-lock")});

    // No: the window keeps what it had.
    m_f->prompter.confirmAnswers << false;
    // The false in confirmAnswers is the No, so the open is refused and the window keeps what it
    // had.
    QVERIFY(!m_f->form.openFile(file));
    QCOMPARE(m_f->prompter.questions.size(), 1);
    const QString question = m_f->prompter.questions.constFirst();
    // The expected text is built from the helper's pid and this machine's host name, and ends at
    // "since ". The time that follows is not checked.
    const QString expected =
        QLatin1Char('"') + file +
        QStringLiteral("\" is already open in another copy of Quorval (process %1 on host \"%2\", "
                       "since ")
            .arg(other.pid())
            .arg(QSysInfo::machineHostName());
    QVERIFY2(question.startsWith(expected), qPrintable(question));
    QVERIFY2(question.endsWith(QStringLiteral("Open it here too?")), qPrintable(question));
    // After the refusal the window still has no scorecard at all.
    QVERIFY(!m_f->document.hasScorecard());

    // Yes: opened here too, without a lock of this window's.
    m_f->prompter.questions.clear();
    QVERIFY(m_f->form.openFile(file));
    // Two questions are asked: first about the other copy, then the set-up question. Neither has a
    // queued answer in this step.
    QCOMPARE(m_f->prompter.questions.size(), 2);
    QVERIFY(m_f->prompter.questions.constFirst().startsWith(expected));
    QCOMPARE(m_f->prompter.questions.at(1), SetUpQuestion);
    // The other copy's lock stays in place, so this window holds the file without a lock of its
    // own.
    QVERIFY(!m_f->form.openFileGuard().isLocked());

    // Saving it here asks first, naming the other copy, although this window
    // opened it; Cancel keeps the file.
    const QByteArray before = bytesOf(file);
    m_f->prompter.questions.clear();
    m_f->prompter.saveNames << file;
    QVERIFY(!m_f->form.Save1Click());
    QCOMPARE(m_f->prompter.questions.size(), 1);
    // Even though this window opened the file itself, saving it asks first and names the other
    // copy's pid.
    QVERIFY2(m_f->prompter.questions.constFirst().startsWith(heldElsewhere(file, other.pid())),
             qPrintable(m_f->prompter.questions.constFirst()));
    QCOMPARE(bytesOf(file), before);

    if (end == QLatin1String("killed")) {
        other.kill();
        // After SIGKILL the lock file is still there. The new window below opens the file without
        // asking about copies all the same.
        QCOMPARE(lockFiles(m_dir->path()),
                 QStringList{QStringLiteral(".riverbend.sc.quorval-lock")});
    } else if (end.startsWith(QLatin1String("SIG"))) {
        const int signal = end == QLatin1String("SIGHUP")    ? SIGHUP
                           : end == QLatin1String("SIGTERM") ? SIGTERM
                                                             : SIGINT;
        // It still ends by the signal, as whoever sent it expects.
        QCOMPARE(other.endBy(signal), signal);
        // The helper removed its lock before dying, and it still ended by the signal that was
        // sent.
        QCOMPARE(lockFiles(m_dir->path()), QStringList());
    } else {
        other.quit();
        QCOMPARE(lockFiles(m_dir->path()), QStringList());
    }

    // Opened in a window of its own: no question but the set-up one, and the
    // lock is this window's now.
    WindowFixture again;
    QVERIFY(again.form.openFile(file));
    QCOMPARE(again.prompter.questions, QStringList{SetUpQuestion});
    QVERIFY(again.form.openFileGuard().isLocked());
    QFile lock(m_dir->filePath(QStringLiteral(".riverbend.sc.quorval-lock")));
    QVERIFY(lock.open(QIODevice::ReadOnly));
    // The first line of the lock holds the pid of the copy that owns it, which is now this test
    // process.
    QCOMPARE(lock.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
}

void TestFileGuard::saveOverAFileOpenInAnotherCopy()
{
    const QString file = path("riverbend.sc");
    const QByteArray theirs = writeScorecard(file, QStringLiteral("Open in the other copy"));
    OtherCopy other(file);
    QVERIFY(other.isLocked());
    // A new scorecard that holds no file, saved onto a name that another copy has open.
    m_f->setUpBig();

    m_f->prompter.saveNames << file;
    // With nothing queued for the question the save is refused, as the inline note says, and the
    // file keeps the helper's bytes.
    QVERIFY(!m_f->form.Save1Click()); // Cancel
    QCOMPARE(m_f->prompter.questions.size(), 1);
    QVERIFY2(m_f->prompter.questions.constFirst().startsWith(heldElsewhere(file, other.pid())),
             qPrintable(m_f->prompter.questions.constFirst()));
    QCOMPARE(bytesOf(file), theirs);

    m_f->prompter.saveNames << file;
    m_f->prompter.yesNoCancelAnswers << Prompter::Answer::Yes;
    QVERIFY(m_f->form.Save1Click());
    QCOMPARE(bytesOf(file), ScorecardFile::encode(m_f->document.fileContents()));
    // The other copy keeps its lock; it will be the one asked at its save.
    QVERIFY(!m_f->form.openFileGuard().isLocked());
}

// A window keeps one lock: of the file it opened or saved last, until it
// lets that file go.
void TestFileGuard::lockFollowsTheOpenFile()
{
    const QString first = path("first.sc");
    const QString second = path("second.sc");
    writeScorecard(first, QStringLiteral("One"));
    writeScorecard(second, QStringLiteral("Two"));
    const QString folder = m_dir->path();

    QVERIFY(m_f->form.openFile(first));
    // Exactly one lock file: the one for the file this window opened.
    QCOMPARE(lockFiles(folder), QStringList{QStringLiteral(".first.sc.quorval-lock")});
    QVERIFY(m_f->form.openFile(second));
    // Opening another file moves the window's single lock to that file.
    QCOMPARE(lockFiles(folder), QStringList{QStringLiteral(".second.sc.quorval-lock")});

    // Opening the file it holds again asks nothing about copies.
    m_f->prompter.questions.clear();
    QVERIFY(m_f->form.openFile(second));
    // Opening the file the window already holds brings up only the set-up question.
    QCOMPARE(m_f->prompter.questions, QStringList{SetUpQuestion});
    QCOMPARE(lockFiles(folder), QStringList{QStringLiteral(".second.sc.quorval-lock")});

    // Saved under another name, and again under that one.
    m_f->prompter.saveNames << path("third.sc") << path("third.sc");
    QVERIFY(m_f->form.Save1Click());
    QCOMPARE(lockFiles(folder), QStringList{QStringLiteral(".third.sc.quorval-lock")});
    QVERIFY(m_f->form.Save1Click());
    // Saving again under the name the window already holds keeps the same lock.
    QCOMPARE(lockFiles(folder), QStringList{QStringLiteral(".third.sc.quorval-lock")});

    // Through a link the lock is the file's own.
    QVERIFY(QFile::link(first, path("link.sc")));
    QVERIFY(m_f->form.openFile(path("link.sc")));
    // Opened through link.sc, the lock is named after first.sc, the file the link points to.
    QCOMPARE(lockFiles(folder), QStringList{QStringLiteral(".first.sc.quorval-lock")});

    // A new scorecard holds no file.
    m_f->setUpBig();
    QCOMPARE(lockFiles(folder), QStringList());
    // setUpBig releases the lock, and the guard's path becomes empty.
    QCOMPARE(m_f->form.openFileGuard().path(), QString());

    // Nor does a closed window.
    QVERIFY(m_f->form.openFile(first));
    QCOMPARE(lockFiles(folder), QStringList{QStringLiteral(".first.sc.quorval-lock")});
    QVERIFY(m_f->form.close());
    // Closing the window removes its lock.
    QCOMPARE(lockFiles(folder), QStringList());
}

// Names of up to 255 bytes, which leave no room for the lock's own ending.
void TestFileGuard::longNamesHaveLocksOfTheirOwn()
{
    // 247 bytes each, alike in their first 240.
    const QString stem(240, QLatin1Char('a'));
    const QString first = m_dir->filePath(stem + QStringLiteral("-one.sc"));
    const QString second = m_dir->filePath(stem + QStringLiteral("-two.sc"));
    // short.sc is written only to get a scorecard's bytes; those bytes are then copied raw under
    // both long names.
    const QByteArray bytes = writeScorecard(path("short.sc"), QString());
    for (const QString &name : {first, second}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    WindowFixture other;
    QVERIFY(m_f->form.openFile(first));
    QVERIFY(other.form.openFile(second));
    // The second window is asked only the set-up question, so the two long names get locks that do
    // not clash.
    QCOMPARE(other.prompter.questions, QStringList{SetUpQuestion});
    QVERIFY(m_f->form.openFileGuard().isLocked());
    QVERIFY(other.form.openFileGuard().isLocked());
    const QStringList locks = lockFiles(m_dir->path());
    QCOMPARE(locks.size(), 2);
    for (const QString &lock : locks) {
        // Each lock name fits in 255 bytes and still begins with a dot and the first 200 bytes of
        // the shared stem. The count of 2 above shows the two names stay apart.
        QVERIFY2(QFile::encodeName(lock).size() <= 255, qPrintable(lock));
        QVERIFY2(lock.startsWith(QLatin1Char('.') + stem.left(200)), qPrintable(lock));
    }
}

void TestFileGuard::noLockWhereNoneCanBeMade_data()
{
    QTest::addColumn<QString>("obstacle");

    QTest::newRow("the lock's name is taken by a folder") << "folder";
    QTest::newRow("the folder is read-only") << "read-only folder";
}

void TestFileGuard::noLockWhereNoneCanBeMade()
{
    QFETCH(QString, obstacle);

    const QString file = path("riverbend.sc");
    writeScorecard(file, QStringLiteral("As first saved"));
    if (obstacle == QLatin1String("folder")) {
        // A folder already sits where the lock would be created, so creating the lock cannot
        // succeed.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral(".riverbend.sc.quorval-lock")));
    } else {
        // The superuser writes regardless of folder modes, so this row cannot check anything for
        // it.
        if (::geteuid() == 0)
            QSKIP("the superuser writes into a read-only folder");
        // Owner can read and enter the folder but not write to it, so no lock file can be made in
        // it.
        QVERIFY(
            QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }

    // The open still succeeds with only the set-up question. The window holds the file without a
    // lock.
    QVERIFY(m_f->form.openFile(file));
    QCOMPARE(m_f->prompter.questions, QStringList{SetUpQuestion});
    QVERIFY(!m_f->form.openFileGuard().isLocked());
    QVERIFY(m_f->form.openFileGuard().holds(file));
    // Write permission is given back so the temporary folder can be removed at cleanup.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner));
}

void TestFileGuard::readOnlyFileIsKept_data()
{
    QTest::addColumn<bool>("heldByTheWindow");
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("otherName");

    // The columns are heldByTheWindow, throughLink and otherName: whether the window opened the
    // file, whether a link is chosen, and whether a second name follows the refusal.
    QTest::newRow("read-only file chosen, then another name") << false << false << true;
    QTest::newRow("read-only file chosen, then the dialog cancelled") << false << false << false;
    QTest::newRow("the read-only file the window opened") << true << false << true;
    QTest::newRow("a link to a read-only file") << false << true << true;
}

void TestFileGuard::readOnlyFileIsKept()
{
    QFETCH(bool, heldByTheWindow);
    QFETCH(bool, throughLink);
    QFETCH(bool, otherName);

    const QString locked = path("signed-off.sc");
    const QByteArray kept = writeScorecard(locked, QStringLiteral("Signed off by the council"));
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther)); // 0444
    QString chosen = locked;
    if (throughLink) {
        chosen = path("link.sc");
        QVERIFY(QFile::link(locked, chosen));
    }
    if (heldByTheWindow) {
        QVERIFY(m_f->form.openFile(locked));
        // The edit leaves something unsaved, so Save has work to do on the file the window holds.
        m_f->document.editSummaryCell(4, 1, QStringLiteral("Changed after the sign-off"));
    } else {
        m_f->setUpBig();
    }

    // The read-only name comes first. After the refusal a second name dialog follows, which gets
    // copy.sc or, when none is queued, stands for the dialog being cancelled.
    m_f->prompter.saveNames << chosen;
    if (otherName)
        m_f->prompter.saveNames << path("copy.sc");
    QCOMPARE(m_f->form.Save1Click(), otherName);

    // Every row sees two name dialogs, because the read-only refusal always leads back to the
    // dialog.
    QCOMPARE(m_f->prompter.saveDialogs, 2);
    QCOMPARE(m_f->prompter.errors.size(), 1);
    const QString error = m_f->prompter.errors.constFirst();
    // The error names the path that was chosen, which is link.sc in the link row.
    QVERIFY2(error.startsWith(QStringLiteral("Cannot save \"") + chosen +
                              QStringLiteral("\": the file is read-only")),
             qPrintable(error));
    QCOMPARE(m_f->prompter.questions.size(), heldByTheWindow ? 1 : 0); // the set-up question
    QCOMPARE(bytesOf(locked), kept);
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(locked).constData(), &status), 0);
    // A save that renamed a new file into place would succeed in this writable folder. Checking
    // both the bytes and the 0444 mode shows the file was neither rewritten nor replaced.
    QCOMPARE(status.st_mode & 07777, mode_t(0444));
    QCOMPARE(exists(path("copy.sc")), otherName);
    if (otherName)
        QCOMPARE(bytesOf(path("copy.sc")), ScorecardFile::encode(m_f->document.fileContents()));
    QCOMPARE(m_f->document.isModified(), !otherName);
}

void TestFileGuard::oddNamesSaveAndOpen_data()
{
    // The name as raw bytes, which need not be valid UTF-8. The shown column is how the window
    // writes that name in its messages.
    QTest::addColumn<QByteArray>("name"); // the name's bytes, as the system holds them
    QTest::addColumn<QString>("shown");

    // The row names say what each name contains. Bytes that are not UTF-8 and the newline are
    // shown as backslash escapes, while valid UTF-8 is shown as letters.
    QTest::newRow("a Latin-1 byte that is not UTF-8")
        << QByteArray("lat\xe9.sc") << QStringLiteral("lat\\xE9.sc");
    QTest::newRow("a newline in the name")
        << QByteArray("two\nlines.sc") << QStringLiteral("two\\nlines.sc");
    QTest::newRow("UTF-8 letters, shown as they are")
        << QByteArray("K\xc3\xb6ln.sc") << QStringLiteral("K\u00f6ln.sc");
}

void TestFileGuard::oddNamesSaveAndOpen()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);

    const QString folder = m_dir->path();
    const QByteArray native = QFile::encodeName(folder) + '/' + name;
    // The QString the window works with, built from the native bytes. FileName::toNative, used by
    // exists(), turns it back the other way.
    const QString file = FileName::fromNative(native);
    // QTemporaryDir passes over names that are not UTF-8 when it cleans up.
    const RemoveOnExit removal{{native, QFile::encodeName(folder) + "/." + name + ".quorval-lock"}};
    m_f->setUpBig();
    m_f->prompter.saveNames << file;
    QVERIFY(m_f->form.Save1Click());
    // The name's own bytes, not a guess at them.
    struct stat status;
    // lstat on the exact bytes shows that the save created the file under that name and not under
    // some re-encoding of it.
    QCOMPARE(::lstat(native.constData(), &status), 0);
    // The status line up to "  (File created" is the folder joined to the shown form of the name.
    QCOMPARE(m_f->form.statusLine().section(QStringLiteral("  (File created"), 0, 0),
             folder + QLatin1Char('/') + shown);

    WindowFixture other;
    // Two answers are queued: the first to open the file here too, the second for the set-up
    // question.
    other.prompter.confirmAnswers << true << true; // open here too; the set-up question
    QVERIFY(other.form.openFile(file));
    // The provider name read back matches the one saved, so the file was opened through its odd
    // name.
    QCOMPARE(other.document.globals().ProviderName, m_f->document.globals().ProviderName);
    QVERIFY2(other.prompter.questions.constFirst().startsWith(
                 QLatin1Char('"') + folder + QLatin1Char('/') + shown + QLatin1Char('"')),
             qPrintable(other.prompter.questions.constFirst()));

    // A refusal names the file on one line.
    QString reason;
    // The file is overwritten with bytes that do not form a scorecard.
    QVERIFY(SafeFile::write(file, "not a scorecard\r\n", &reason));
    QVERIFY(!other.form.openFile(file));
    QCOMPARE(other.prompter.errors.size(), 1);
    QVERIFY2(other.prompter.errors.constFirst().startsWith(QStringLiteral("Cannot open \"") +
                                                           folder + QLatin1Char('/') + shown +
                                                           QStringLiteral("\": ")),
             qPrintable(other.prompter.errors.constFirst()));
    // The error stays on a single line even for the newline name, because the name is shown
    // escaped.
    QVERIFY(!other.prompter.errors.constFirst().contains(QLatin1Char('\n')));
}

QTEST_MAIN(TestFileGuard)
#include "tst_fileguard.moc"
