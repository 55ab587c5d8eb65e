// Tests of checked reading and atomic writing: what may be read or replaced,
// what a failed write leaves behind and the reason it gives.
#include "EndingSignals.h"
#include "FileName.h"
#include "SafeFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Everything in a folder, hidden temporary files included.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QByteArray native(const QString &path)
{
    return FileName::toNative(path);
}

// Hidden entries are temporary files of a write.
QStringList hiddenEntriesOf(const QString &folder)
{
    return entriesOf(folder).filter(QRegularExpression(QStringLiteral("^\\.")));
}

enum class Kind
{
    Missing,
    Regular,
    ReadOnly,
    Folder,
    Pipe,
    Device,
    LinkToRegular,
    LinkChain,
    LinkToFolder,
    DanglingLink
};

// Makes `name` in `dir` of the given kind. A device is a node of its own in
// the folder, a copy of /dev/null's numbers, where the system lets this user
// make one; the test is skipped otherwise, so that nothing outside the folder
// is ever written, whatever the code under test does.
QString make(const QTemporaryDir &dir, Kind kind, const QString &name)
{
    const QString path = dir.filePath(name);
    const QString target = dir.filePath(QStringLiteral("target.sc"));
    switch (kind) {
    case Kind::Missing:
        break;
    case Kind::Regular:
        writeBytes(path, "old");
        break;
    case Kind::Folder:
        QDir(dir.path()).mkdir(name);
        break;
    case Kind::Pipe:
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
        break;
    case Kind::ReadOnly:
        writeBytes(path, "old");
        ::chmod(native(path).constData(), 0444);
        break;
    case Kind::Device:
        if (::mknod(native(path).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            return QString();
        break;
    case Kind::LinkToRegular:
        writeBytes(target, "old");
        QFile::link(target, path);
        break;
    case Kind::LinkChain:
        writeBytes(target, "old");
        QFile::link(target, dir.filePath(QStringLiteral("middle.sc")));
        QFile::link(dir.filePath(QStringLiteral("middle.sc")), path);
        break;
    case Kind::LinkToFolder:
        QDir(dir.path()).mkdir(QStringLiteral("folder"));
        QFile::link(dir.filePath(QStringLiteral("folder")), path);
        break;
    case Kind::DanglingLink:
        QFile::link(target, path);
        break;
    }
    return path;
}

// What the user set on a file that a save must keep.
enum class Setting
{
    ExtendedAttribute,
    Acl,
    OwnerAndGroup,
    HardLink
};

// Runs `work` in a child process as the user and group "nobody" (65534);
// true when it returned true there. Only the superuser can.
bool asAnotherUser(const std::function<bool()> &work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0)
        ::_exit(::setgid(65534) == 0 && ::setuid(65534) == 0 && work() ? 0 : 1);
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Setting)

class TestSafeFile final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readKinds_data();
    void readKinds();
    void readLimit();
    void writeKinds_data();
    void writeKinds();
    void writeKeepsPermissions();
    void newFileGetsWhatAPlainCreateGives_data();
    void newFileGetsWhatAPlainCreateGives();
    void writableFileOfAnotherUserInStickyFolder();
    void folderThatCannotBeRead();
    void signalsWaitWhileHeld();
    void shortWriteOnFullDevice();
    void fullFileSystemKeepsOldFile();
    void failedRenameKeepsOldFile();
    void inPlaceWithoutReservingRoom();
    void inPlaceWaitsForAnotherWrite();
    void keepsWhatTheUserSet_data();
    void keepsWhatTheUserSet();
    void oddNames_data();
    void oddNames();
    void namesFromLossyLists_data();
    void namesFromLossyLists();
    void failedSyncKeepsOldFile();
    void flushesFileThenFolder();
    void staleTemporariesRemoved();
    void endingSignalRemovesTemporary_data();
    void endingSignalRemovesTemporary();
    void killedWritesLeaveOldOrNew();
};

void TestSafeFile::readKinds_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("reason"); // empty: read

    const QString notRegular = QStringLiteral("it is not a regular file");
    QTest::newRow("regular file") << Kind::Regular << QString();
    QTest::newRow("link to a regular file") << Kind::LinkToRegular << QString();
    QTest::newRow("missing") << Kind::Missing << QStringLiteral("No such file or directory");
    QTest::newRow("dangling link")
        << Kind::DanglingLink << QStringLiteral("No such file or directory");
    QTest::newRow("folder") << Kind::Folder << notRegular;
    QTest::newRow("link to a folder") << Kind::LinkToFolder << notRegular;
    QTest::newRow("named pipe without a writer") << Kind::Pipe << notRegular;
    QTest::newRow("device") << Kind::Device << notRegular;
}

void TestSafeFile::readKinds()
{
    QFETCH(Kind, kind);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = make(dir, kind, QStringLiteral("in.sc"));
    if (path.isEmpty())
        QSKIP("No device node can be made here");
    QByteArray bytes;
    QString why;
    // A pipe must be refused at once, not waited on.
    QElapsedTimer timer;
    timer.start();
    const bool read = SafeFile::read(path, 100, &bytes, &why);
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(why, reason);
    QCOMPARE(read, reason.isEmpty());
    if (read)
        QCOMPARE(bytes, QByteArray("old"));
}

void TestSafeFile::readLimit()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("big.sc"));
    QVERIFY(writeBytes(path, QByteArray(5000, 'x')));
    QByteArray bytes;
    QString why;
    QVERIFY(SafeFile::read(path, 4000, &bytes, &why));
    QCOMPARE(bytes.size(), qsizetype(4001)); // one beyond: the caller sees it is too large
    QVERIFY(SafeFile::read(path, 5000, &bytes, &why));
    QCOMPARE(bytes.size(), qsizetype(5000));
}

void TestSafeFile::writeKinds_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("refusal"); // empty: written

    const QString notRegular = QStringLiteral("it is not a regular file");
    QTest::newRow("new file") << Kind::Missing << QString();
    QTest::newRow("regular file replaced") << Kind::Regular << QString();
    QTest::newRow("link written through") << Kind::LinkToRegular << QString();
    QTest::newRow("chain of two links written at its end") << Kind::LinkChain << QString();
    QTest::newRow("dangling link creates its target") << Kind::DanglingLink << QString();
    QTest::newRow("read-only file refused")
        << Kind::ReadOnly << QStringLiteral("the file is read-only");
    QTest::newRow("folder refused") << Kind::Folder << notRegular;
    QTest::newRow("named pipe refused") << Kind::Pipe << notRegular;
    QTest::newRow("device refused") << Kind::Device << notRegular;
}

void TestSafeFile::writeKinds()
{
    QFETCH(Kind, kind);
    QFETCH(QString, refusal);
    const bool written = refusal.isEmpty();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = make(dir, kind, QStringLiteral("out.sc"));
    if (path.isEmpty())
        QSKIP("No device node can be made here");
    const QFileInfo before(path);
    const QStringList entriesBefore = entriesOf(dir.path());
    QByteArray bytesBefore;
    QString unread;
    SafeFile::read(path, 100, &bytesBefore, &unread); // not waiting on a pipe

    QString why;
    QCOMPARE(SafeFile::write(path, "new", &why), written);
    if (!written) {
        QCOMPARE(why, refusal);
        QByteArray bytesAfter;
        SafeFile::read(path, 100, &bytesAfter, &unread);
        QCOMPARE(bytesAfter, bytesBefore);
        // Nothing was replaced: a pipe stays a pipe, a device a device.
        const QFileInfo after(path);
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(entriesOf(dir.path()), entriesBefore);
        return;
    }
    QCOMPARE(why, QString());
    QCOMPARE(bytesOf(path), QByteArray("new"));
    // A link stays a link, each link of a chain too; the file they lead to
    // holds the bytes.
    if (kind == Kind::LinkToRegular || kind == Kind::LinkChain || kind == Kind::DanglingLink) {
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(bytesOf(dir.filePath(QStringLiteral("target.sc"))), QByteArray("new"));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("target.sc"))).isFile());
        QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("target.sc"))).isSymLink());
    }
    if (kind == Kind::LinkChain)
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("middle.sc"))).isSymLink());
    // No temporary file is left beside it.
    for (const QString &entry : entriesOf(dir.path()))
        QVERIFY2(!entry.startsWith(QLatin1Char('.')), qPrintable(entry));
}

void TestSafeFile::writeKeepsPermissions()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("shared.sc"));
    QVERIFY(writeBytes(path, "old"));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    QString why;
    QVERIFY2(SafeFile::write(path, "new", &why), qPrintable(why));
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    QCOMPARE(int(status.st_mode & 07777), 0640);
}

void TestSafeFile::newFileGetsWhatAPlainCreateGives_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<QString>("defaultAcl"); // for setfacl -d -m; empty: none

    QTest::newRow("umask 022") << 022 << QString();
    QTest::newRow("umask 077") << 077 << QString();
    // The folder's default ACL, not the umask, decides; its mask keeps write.
    QTest::newRow("shared folder with a default ACL")
        << 022 << QStringLiteral("u:4321:rw-,g::rw-,o::r--");
}

// A new file is made as any program makes one there, so those who share the
// folder can write it as they could write any other new file.
void TestSafeFile::newFileGetsWhatAPlainCreateGives()
{
    QFETCH(int, umask);
    QFETCH(QString, defaultAcl);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!defaultAcl.isEmpty() &&
        QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("-d"), QStringLiteral("-m"),
                                                      defaultAcl, dir.path()}) != 0)
        QSKIP("setfacl is needed (Debian package acl), on a file system with ACLs");
    const mode_t before = ::umask(mode_t(umask));
    const auto restore = qScopeGuard([before] { ::umask(before); });
    const QString plain = dir.filePath(QStringLiteral("plain.csv"));
    const QString saved = dir.filePath(QStringLiteral("saved.csv"));
    const int fd = ::open(native(plain).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    QVERIFY(fd >= 0);
    ::close(fd);
    QString why;
    QVERIFY2(SafeFile::write(saved, "new", &why), qPrintable(why));

    const auto permissions = [](const QString &path) {
        struct stat status
        {
        };
        ::stat(native(path).constData(), &status);
        QProcess getfacl;
        getfacl.start(QStringLiteral("getfacl"), {QStringLiteral("--omit-header"), path});
        const QByteArray acl =
            getfacl.waitForFinished() ? getfacl.readAllStandardOutput() : QByteArray();
        return QStringLiteral("%1 %2")
            .arg(status.st_mode & 07777, 4, 8)
            .arg(QString::fromUtf8(acl));
    };
    QCOMPARE(permissions(saved), permissions(plain));
}

// In a folder with the sticky bit (such as /tmp, or a team's drop folder)
// a user may add files but not replace another user's file by a rename; a
// file the user may write is then written in place.
void TestSafeFile::writableFileOfAnotherUserInStickyFolder()
{
    if (::geteuid() != 0)
        QSKIP("Only the superuser can make a file of another user to try this with");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(::chmod(native(dir.path()).constData(), 01777), 0);
    const QString path = dir.filePath(QStringLiteral("shared.csv"));
    QVERIFY(writeBytes(path, "old"));
    QCOMPARE(::chmod(native(path).constData(), 0666), 0);

    QVERIFY(asAnotherUser([&] {
        QString why;
        return SafeFile::write(path, "new", &why);
    }));
    QCOMPARE(bytesOf(path), QByteArray("new"));
    QCOMPARE(QFileInfo(path).ownerId(), uint(0));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("shared.csv")});
}

// A drop folder lets its users add and replace files without listing them;
// such a folder cannot be opened to be flushed, yet its saves must succeed.
void TestSafeFile::folderThatCannotBeRead()
{
    if (::geteuid() != 0)
        QSKIP("Only the superuser can take the part of another user to try this with");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(::chmod(native(dir.path()).constData(), 0733), 0);
    const QString path = dir.filePath(QStringLiteral("drop.sc"));

    QVERIFY(asAnotherUser([&] {
        QString why;
        return SafeFile::write(path, "old", &why) && SafeFile::write(path, "new", &why);
    }));
    QCOMPARE(bytesOf(path), QByteArray("new"));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("drop.sc")});
}

// A step that must not be cut (a library names a temporary file and takes
// the name away at once) holds the ending signals; they arrive after it.
void TestSafeFile::signalsWaitWhileHeld()
{
    static volatile sig_atomic_t received = 0;
    EndingSignals::Previous previous;
    EndingSignals::install([](int signal) { received = signal; }, previous);
    const auto restore = qScopeGuard([&] { EndingSignals::restore(previous); });
    {
        const EndingSignals::Held held;
        ::raise(SIGTERM);
        QCOMPARE(int(received), 0);
    }
    QCOMPARE(int(received), SIGTERM);
}

void TestSafeFile::shortWriteOnFullDevice()
{
    // /dev/full takes nothing: every write fails as on a full disk, and the
    // failure must carry the system's reason, not "Unknown error".
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        QSKIP("/dev/full is not available");
    const auto closeIt = qScopeGuard([fd] { ::close(fd); });
    const QByteArray bytes(21247, 's');
    QString why;
    QVERIFY(!SafeFile::writeAll(fd, bytes.constData(), bytes.size(), &why));
    QCOMPARE(why, QStringLiteral("No space left on device"));
}

void TestSafeFile::fullFileSystemKeepsOldFile()
{
    // An 8 KiB file system takes the first blocks of a 21 kB file and then no
    // more: the write stops short, and the old file must stay as it was.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString mountPoint = dir.filePath(QStringLiteral("tiny"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("tiny")));
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=8k"), QStringLiteral("tmpfs"), mountPoint}) != 0)
        QSKIP("A small file system cannot be mounted here (needs root); shortWriteOnFullDevice "
              "covers the failing write.");
    const auto unmount =
        qScopeGuard([&mountPoint] { QProcess::execute(QStringLiteral("umount"), {mountPoint}); });

    const QString path = mountPoint + QStringLiteral("/scorecard.sc");
    QVERIFY(writeBytes(path, "old scorecard"));
    QString why;
    QVERIFY(!SafeFile::write(path, QByteArray(21247, 's'), &why));
    QCOMPARE(why, QStringLiteral("No space left on device"));
    QCOMPARE(bytesOf(path), QByteArray("old scorecard"));
    QCOMPARE(entriesOf(mountPoint), QStringList{QStringLiteral("scorecard.sc")});
}

void TestSafeFile::inPlaceWithoutReservingRoom()
{
    // A file system that cannot reserve room for a file (ramfs here; older
    // network shares and ext2 alike): a file with two names, written in
    // place, is still written.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString mountPoint = dir.filePath(QStringLiteral("plain"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("plain")));
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("ramfs"),
                                                    QStringLiteral("ramfs"), mountPoint}) != 0)
        QSKIP("A file system without room reservation cannot be mounted here (needs root).");
    const auto unmount =
        qScopeGuard([&mountPoint] { QProcess::execute(QStringLiteral("umount"), {mountPoint}); });

    const QString path = mountPoint + QStringLiteral("/scorecard.sc");
    const QString other = mountPoint + QStringLiteral("/other name.sc");
    QVERIFY(writeBytes(path, "old scorecard"));
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    QString why;
    QVERIFY2(SafeFile::write(path, "new", &why), qPrintable(why));
    QCOMPARE(bytesOf(path), QByteArray("new"));
    QCOMPARE(bytesOf(other), QByteArray("new"));
}

void TestSafeFile::inPlaceWaitsForAnotherWrite()
{
    // While another copy writes a file with two names in place (it holds the
    // file's write lock), this write waits, then writes the whole file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scorecard.sc"));
    QVERIFY(writeBytes(path, "old scorecard"));
    QCOMPARE(::link(QFile::encodeName(path).constData(),
                    QFile::encodeName(dir.filePath(QStringLiteral("link.sc"))).constData()),
             0);
    const int held = ::open(QFile::encodeName(path).constData(), O_WRONLY);
    QVERIFY(held >= 0 && ::flock(held, LOCK_EX) == 0);
    QByteArray whileHeld;
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        whileHeld = bytesOf(path);
        ::close(held);
    });
    QString why;
    const bool written = SafeFile::write(path, "new", &why);
    other.join();
    QVERIFY2(written, qPrintable(why));
    QCOMPARE(whileHeld, QByteArray("old scorecard"));
    QCOMPARE(bytesOf(path), QByteArray("new"));
}

void TestSafeFile::failedRenameKeepsOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scorecard.sc"));
    QVERIFY(writeBytes(path, "old"));

    // Just before the rename the finished temporary file disappears, as if
    // another program had removed it: the rename fails and says why.
    const auto removeTemporary = [&dir] {
        for (const QString &entry : entriesOf(dir.path())) {
            if (entry.startsWith(QLatin1Char('.')))
                QFile::remove(dir.filePath(entry));
        }
    };
    QString why;
    QVERIFY(!SafeFile::write(path, "new", &why, {.beforeRename = removeTemporary}));
    QCOMPARE(why, QStringLiteral("No such file or directory"));
    QCOMPARE(bytesOf(path), QByteArray("old"));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("scorecard.sc")});
}

void TestSafeFile::keepsWhatTheUserSet_data()
{
    QTest::addColumn<Setting>("setting");

    QTest::newRow("extended attribute") << Setting::ExtendedAttribute;
    QTest::newRow("ACL, and its mask stays") << Setting::Acl;
    QTest::newRow("owner and group of another user") << Setting::OwnerAndGroup;
    QTest::newRow("second hard link sees the new bytes") << Setting::HardLink;
}

void TestSafeFile::keepsWhatTheUserSet()
{
    QFETCH(Setting, setting);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("shared.sc"));
    const QString other = dir.filePath(QStringLiteral("other-name.sc"));
    QVERIFY(writeBytes(path, "old"));
    QVERIFY(::chmod(native(path).constData(), 0640) == 0);
    const auto run = [](const QString &program, const QStringList &arguments) {
        QProcess process;
        process.start(program, arguments);
        return process.waitForFinished() && process.exitCode() == 0
                   ? process.readAllStandardOutput()
                   : QByteArray();
    };
    const QStringList aclArguments{QStringLiteral("--omit-header"), path};
    QByteArray aclBefore;

    switch (setting) {
    case Setting::ExtendedAttribute:
        if (::setxattr(native(path).constData(), "user.quorval.note", "kept", 4, 0) != 0)
            QSKIP("The file system here keeps no extended attributes");
        break;
    case Setting::Acl:
        if (QProcess::execute(QStringLiteral("setfacl"),
                              {QStringLiteral("-m"), QStringLiteral("u:1234:r"), path}) != 0 ||
            (aclBefore = run(QStringLiteral("getfacl"), aclArguments)).isEmpty())
            QSKIP("setfacl and getfacl are needed (Debian package acl)");
        break;
    case Setting::OwnerAndGroup:
        if (::chown(native(path).constData(), 1234, 5678) != 0)
            QSKIP("Only the superuser can give a file to another user");
        break;
    case Setting::HardLink:
        QCOMPARE(::link(native(path).constData(), native(other).constData()), 0);
        break;
    }
    struct stat before;
    QCOMPARE(::stat(native(path).constData(), &before), 0);

    QString why;
    QVERIFY2(SafeFile::write(path, "new", &why), qPrintable(why));
    QCOMPARE(bytesOf(path), QByteArray("new"));
    struct stat after;
    QCOMPARE(::stat(native(path).constData(), &after), 0);
    QCOMPARE(int(after.st_mode & 07777), int(before.st_mode & 07777));

    switch (setting) {
    case Setting::ExtendedAttribute: {
        char value[16] = {};
        QCOMPARE(::getxattr(native(path).constData(), "user.quorval.note", value, sizeof value),
                 ssize_t(4));
        QCOMPARE(QByteArray(value), QByteArray("kept"));
        break;
    }
    case Setting::Acl:
        QCOMPARE(run(QStringLiteral("getfacl"), aclArguments), aclBefore);
        break;
    case Setting::OwnerAndGroup:
        QCOMPARE(after.st_uid, uid_t(1234));
        QCOMPARE(after.st_gid, gid_t(5678));
        break;
    case Setting::HardLink:
        QCOMPARE(bytesOf(other), QByteArray("new"));
        QCOMPARE(after.st_ino, before.st_ino);
        break;
    }
    QCOMPARE(hiddenEntriesOf(dir.path()), QStringList());
}

void TestSafeFile::oddNames_data()
{
    QTest::addColumn<QByteArray>("name");

    QTest::newRow("not UTF-8") << QByteArray("lat\xe9.sc");
    QTest::newRow("newline inside") << QByteArray("two\nlines.sc");
    QTest::newRow("a byte order mark at the start") << QByteArray("\xEF\xBB\xBF"
                                                                  "mark.sc");
    QTest::newRow("a byte order mark after a byte that is not UTF-8")
        << QByteArray("x\xE9\xEF\xBB\xBF"
                      "y.sc");
    QTest::newRow("255 bytes, the longest name") << QByteArray(252, 'n') + ".sc";
    QTest::newRow("255 bytes of two-byte characters")
        << QByteArray("x") + QString(127, QChar(0xE9)).toUtf8();
}

void TestSafeFile::oddNames()
{
    QFETCH(QByteArray, name);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray nativePath = native(dir.path()) + '/' + name;
    const QString path = FileName::fromNative(nativePath);
    QCOMPARE(FileName::toNative(path), nativePath);
    // Qt's own clean-up of the folder cannot name such a file.
    const auto remove = qScopeGuard([&nativePath] { ::unlink(nativePath.constData()); });

    QString why;
    for (const QByteArray &bytes : {QByteArray("old"), QByteArray("new")}) {
        QVERIFY2(SafeFile::write(path, bytes, &why), qPrintable(why));
        QByteArray read;
        QVERIFY2(SafeFile::read(path, 100, &read, &why), qPrintable(why));
        QCOMPARE(read, bytes);
    }
    // The very name, not one Qt made of it.
    struct stat status;
    QCOMPARE(::stat(nativePath.constData(), &status), 0);
    QCOMPARE(hiddenEntriesOf(dir.path()), QStringList());
}

void TestSafeFile::namesFromLossyLists_data()
{
    QTest::addColumn<QList<QByteArray>>("files");
    QTest::addColumn<QString>("asListed");
    QTest::addColumn<QByteArray>("found");

    const QString replacement(QChar::ReplacementCharacter);
    QTest::newRow("a byte that is not UTF-8 in the file's name")
        << QList<QByteArray>{"lat\xe9.sc", "other.sc"}
        << QStringLiteral("lat") + replacement + ".sc" << QByteArray("lat\xe9.sc");
    QTest::newRow("in a folder's name")
        << QList<QByteArray>{"caf\xe9/a.sc"} << QStringLiteral("caf") + replacement + "/a.sc"
        << QByteArray("caf\xe9/a.sc");
    QTest::newRow("two names read the same: left as it is")
        << QList<QByteArray>{"a\xe9.sc", "a\xe8.sc"} << QStringLiteral("a") + replacement + ".sc"
        << (QByteArray("a") + replacement.toUtf8() + ".sc");
    QTest::newRow("a name that holds U+FFFD itself")
        << QList<QByteArray>{"a\xef\xbf\xbd.sc", "a\xe9.sc"}
        << QStringLiteral("a") + replacement + ".sc" << QByteArray("a\xef\xbf\xbd.sc");
    QTest::newRow("no such file: left as it is")
        << QList<QByteArray>{"b.sc"} << QStringLiteral("a") + replacement + ".sc"
        << (QByteArray("a") + replacement.toUtf8() + ".sc");
    QTest::newRow("a UTF-8 name") << QList<QByteArray>{"caf\xc3\xa9.sc"}
                                  << QStringLiteral("caf\u00e9.sc") << QByteArray("caf\xc3\xa9.sc");
}

void TestSafeFile::namesFromLossyLists()
{
    QFETCH(QList<QByteArray>, files);
    QFETCH(QString, asListed);
    QFETCH(QByteArray, found);

    // A file dialog or folder list shows and returns names as Qt reads them;
    // the program must reach the file the user picked.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = native(dir.path());
    QList<QByteArray> made;
    const auto remove = qScopeGuard([&made] {
        for (auto it = made.crbegin(); it != made.crend(); ++it)
            ::remove(it->constData());
    });
    for (const QByteArray &file : files) {
        const qsizetype slash = file.lastIndexOf('/');
        if (slash > 0) {
            made.append(folder + '/' + file.left(slash));
            QCOMPARE(::mkdir(made.last().constData(), 0700), 0);
        }
        made.append(folder + '/' + file);
        const int fd = ::open(made.last().constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    QCOMPARE(FileName::toNative(FileName::fromLossy(dir.path() + '/' + asListed)),
             folder + '/' + found);
}

void TestSafeFile::failedSyncKeepsOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scorecard.sc"));
    QVERIFY(writeBytes(path, "old"));

    // The disk fails to take the bytes: the save must not be reported done,
    // and must not have replaced the old file with one that is not on disk.
    const auto failingSync = [](int) {
        errno = EIO;
        return -1;
    };
    QString why;
    QVERIFY(!SafeFile::write(path, "new", &why, {.sync = failingSync}));
    QCOMPARE(why, QStringLiteral("Input/output error"));
    QCOMPARE(bytesOf(path), QByteArray("old"));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("scorecard.sc")});
}

void TestSafeFile::flushesFileThenFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scorecard.sc"));
    QVERIFY(writeBytes(path, "old"));

    // What is flushed, in order: the file before the rename, its folder after
    // it, so that a power cut cannot bring the old name back.
    QStringList flushed;
    bool renamed = false;
    const auto recordingSync = [&](int fd) {
        struct stat status;
        ::fstat(fd, &status);
        flushed.append(QStringLiteral("%1 %2").arg(
            S_ISDIR(status.st_mode) ? QStringLiteral("folder") : QStringLiteral("file"),
            renamed ? QStringLiteral("after rename") : QStringLiteral("before rename")));
        return ::fsync(fd);
    };
    QString why;
    QVERIFY(SafeFile::write(path, "new", &why,
                            {.sync = recordingSync, .beforeRename = [&] { renamed = true; }}));
    QCOMPARE(flushed, (QStringList{QStringLiteral("file before rename"),
                                   QStringLiteral("folder after rename")}));
}

void TestSafeFile::staleTemporariesRemoved()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.sc"));
    QVERIFY(writeBytes(path, "old"));
    // Two left by writes that were killed, one of a write that still runs
    // (it holds its lock), and one of another target.
    const QString stale1 = dir.filePath(QStringLiteral(".out.sc.quorval-a1B2c3"));
    const QString stale2 = dir.filePath(QStringLiteral(".out.sc.quorval-zzzzzz"));
    const QString running = dir.filePath(QStringLiteral(".out.sc.quorval-Run123"));
    const QString otherTarget = dir.filePath(QStringLiteral(".other.sc.quorval-a1B2c3"));
    for (const QString &name : {stale1, stale2, running, otherTarget})
        QVERIFY(writeBytes(name, "partial"));
    const int lock = ::open(native(running).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(lock >= 0);
    const auto unlock = qScopeGuard([lock] { ::close(lock); });
    QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), 0);

    QString why;
    QVERIFY2(SafeFile::write(path, "new", &why), qPrintable(why));
    QCOMPARE(hiddenEntriesOf(dir.path()), (QStringList{QStringLiteral(".other.sc.quorval-a1B2c3"),
                                                       QStringLiteral(".out.sc.quorval-Run123")}));
    QCOMPARE(bytesOf(running), QByteArray("partial"));
}

void TestSafeFile::endingSignalRemovesTemporary_data()
{
    QTest::addColumn<int>("signal");

    QTest::newRow("Ctrl+C (SIGINT)") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP, the terminal closed") << SIGHUP;
    QTest::newRow("SIGPIPE") << SIGPIPE;
}

void TestSafeFile::endingSignalRemovesTemporary()
{
    QFETCH(int, signal);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(writeBytes(path, "old"));

    // A child process writes and is stopped by the signal with its temporary
    // file complete, just before the rename.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::signal(signal, SIG_DFL);
        QString why;
        SafeFile::write(path, QByteArray(100000, 'n'), &why,
                        {.beforeRename = [signal] { ::raise(signal); }});
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status), "the signal ends the program as before");
    QCOMPARE(WTERMSIG(status), signal);
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("report.pdf")});
    QCOMPARE(bytesOf(path), QByteArray("old"));
}

void TestSafeFile::killedWritesLeaveOldOrNew()
{
    // Writes of 2 MB killed at random moments, and one in five just between
    // the flush and the rename: the target is always the whole old or the
    // whole new file, and the next write leaves no temporary file behind.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scorecard.sc"));
    const QByteArray older(2'000'000, 'o');
    const QByteArray newer(2'100'000, 'n');
    QString why;
    QVERIFY(SafeFile::write(path, older, &why));

    QRandomGenerator random(20261212);
    for (int round = 0; round < 40; ++round) {
        const bool betweenFlushAndRename = round % 5 == 0;
        const QByteArray before = bytesOf(path);
        const QByteArray next = before == newer ? older : newer;
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            SafeFile::WriteSteps steps;
            if (betweenFlushAndRename)
                steps.beforeRename = [] { ::raise(SIGKILL); };
            QString childWhy;
            SafeFile::write(path, next, &childWhy, steps);
            ::_exit(0);
        }
        if (!betweenFlushAndRename) {
            ::usleep(useconds_t(random.bounded(20000)));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);

        const QByteArray now = bytesOf(path);
        QVERIFY2(now == older || now == newer,
                 qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
        if (betweenFlushAndRename) {
            QVERIFY(WIFSIGNALED(status));
            QCOMPARE(now, before);
            QCOMPARE(hiddenEntriesOf(dir.path()).size(), 1); // the finished, unrenamed file
        }
        QVERIFY2(SafeFile::write(path, now, &why), qPrintable(why));
        QCOMPARE(hiddenEntriesOf(dir.path()), QStringList());
    }
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
