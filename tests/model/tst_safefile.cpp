// Tests of checked reading and atomic writing: what may be read or replaced,
// what a failed write leaves behind and the reason it gives.
#include "SafeFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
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

enum class Kind
{
    Missing,
    Regular,
    Folder,
    Pipe,
    Device,
    LinkToRegular,
    LinkToFolder,
    DanglingLink
};

// Makes `name` in `dir` of the given kind; a device is /dev/null itself.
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
    case Kind::Device:
        return QStringLiteral("/dev/null");
    case Kind::LinkToRegular:
        writeBytes(target, "old");
        QFile::link(target, path);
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

} // namespace

Q_DECLARE_METATYPE(Kind)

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
    void shortWriteOnFullDevice();
    void fullFileSystemKeepsOldFile();
    void failedRenameKeepsOldFile();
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
    QTest::addColumn<bool>("written");

    QTest::newRow("new file") << Kind::Missing << true;
    QTest::newRow("regular file replaced") << Kind::Regular << true;
    QTest::newRow("link written through") << Kind::LinkToRegular << true;
    QTest::newRow("dangling link creates its target") << Kind::DanglingLink << true;
    QTest::newRow("folder refused") << Kind::Folder << false;
    QTest::newRow("named pipe refused") << Kind::Pipe << false;
    QTest::newRow("device refused") << Kind::Device << false;
}

void TestSafeFile::writeKinds()
{
    QFETCH(Kind, kind);
    QFETCH(bool, written);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = make(dir, kind, QStringLiteral("out.sc"));
    const QFileInfo before(path);
    const QStringList entriesBefore = entriesOf(dir.path());

    QString why;
    QCOMPARE(SafeFile::write(path, "new", &why), written);
    if (!written) {
        QCOMPARE(why, QStringLiteral("it is not a regular file"));
        // Nothing was replaced: a pipe stays a pipe, a device a device.
        const QFileInfo after(path);
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(entriesOf(dir.path()), entriesBefore);
        return;
    }
    QCOMPARE(why, QString());
    QCOMPARE(bytesOf(path), QByteArray("new"));
    // A link stays a link; the file it leads to holds the bytes.
    if (kind == Kind::LinkToRegular || kind == Kind::DanglingLink) {
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(bytesOf(dir.filePath(QStringLiteral("target.sc"))), QByteArray("new"));
    }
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
    QVERIFY(!SafeFile::write(path, "new", &why, removeTemporary));
    QCOMPARE(why, QStringLiteral("No such file or directory"));
    QCOMPARE(bytesOf(path), QByteArray("old"));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("scorecard.sc")});
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
