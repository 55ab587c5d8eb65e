// The stamp of an open scorecard file and the lock that tells other copies of
// the program it is open, on POSIX calls and the file's own bytes as its name.
#include "OpenFileGuard.h"

#include "EndingSignals.h"
#include "FileName.h"
#include "SafeFile.h"

#include <QCryptographicHash>
#include <QList>
#include <QStringList>
#include <QSysInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Some file systems keep modification times to the second, FAT to two: a
// file written within that span of its stamp may have changed without its
// time moving, so for such a stamp the bytes are compared.
constexpr qint64 CoarseTimeNs = 2'000'000'000;

constexpr char LockSuffix[] = ".quorval-lock";

qint64 nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

qint64 nowNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

QByteArray hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

bool sameInode(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The lock of this copy, for the handler of the signals that end a program
// from outside (a logout, `kill`, Ctrl+C): the lock file goes on the way out, as at
// a normal end, and the program then ends as the signal says; what was not
// saved stays in the recovery folder. One guard's lock at a time is known
// here; another's is found stale by the next copy, as after a crash.
EndingSignals::Previous g_previous;
char g_lockPath[PATH_MAX + 1];
volatile sig_atomic_t g_lockFd = -1;
std::atomic<const void *> g_lockOwner{nullptr};

extern "C" void removeLockAndEnd(int signal)
{
    const int fd = g_lockFd;
    struct stat mine;
    struct stat named;
    if (fd >= 0 && ::fstat(fd, &mine) == 0 && ::stat(g_lockPath, &named) == 0 &&
        mine.st_dev == named.st_dev && mine.st_ino == named.st_ino)
        ::unlink(g_lockPath);
    EndingSignals::endAsBefore(signal, g_previous);
}

// Makes the lock `fd` at `lockPath` the one the handler removes, the handler
// being set up with the first lock.
void rememberLock(const void *owner, int fd, const QByteArray &lockPath)
{
    const void *expected = nullptr;
    if (lockPath.size() > PATH_MAX || !g_lockOwner.compare_exchange_strong(expected, owner))
        return;
    std::memcpy(g_lockPath, lockPath.constData(), std::size_t(lockPath.size()) + 1);
    g_lockFd = fd;
    static std::once_flag installed;
    std::call_once(installed, [] { EndingSignals::install(removeLockAndEnd, g_previous); });
}

void forgetLock(const void *owner)
{
    if (g_lockOwner.load() != owner)
        return;
    g_lockFd = -1;
    g_lockOwner.store(nullptr);
}

// The bytes of the lock file's path; empty when `path` leads to no file.
QByteArray lockPathFor(const QString &path)
{
    char *real = ::realpath(FileName::toNative(path).constData(), nullptr);
    if (!real)
        return {};
    const QByteArray full(real);
    std::free(real);
    const qsizetype slash = full.lastIndexOf('/');
    const QByteArray folder = full.left(slash + 1);
    const QByteArray name = full.mid(slash + 1);
    QByteArray lockName = '.' + name + LockSuffix;
    if (lockName.size() > NAME_MAX) {
        // A name near the system's limit: its start and a hash of the whole,
        // so two long names that begin alike still get locks of their own.
        const QByteArray digest =
            QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(16);
        const qsizetype keep = NAME_MAX - 2 - digest.size() - qsizetype(sizeof LockSuffix - 1);
        lockName = '.' + name.left(keep) + '~' + digest + LockSuffix;
    }
    return folder + lockName;
}

// What a lock file says about its holder: the process, the host and the
// moment it was taken, one to a line.
QByteArray lockText()
{
    return QByteArray::number(qint64(::getpid())) + '\n' + QSysInfo::machineHostName().toUtf8() +
           '\n' + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + '\n';
}

OpenFileGuard::Holder holderFrom(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    OpenFileGuard::Holder holder;
    holder.pid = lines.value(0).trimmed().toLongLong();
    holder.host = QString::fromUtf8(lines.value(1).trimmed());
    holder.since = QDateTime::fromString(QString::fromLatin1(lines.value(2).trimmed()), Qt::ISODate)
                       .toLocalTime();
    return holder;
}

} // namespace

FileStamp FileStamp::statusOf(const QString &path)
{
    FileStamp stamp;
    stamp.takenNs = nowNs();
    struct stat status;
    if (::stat(FileName::toNative(path).constData(), &status) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = quint64(status.st_dev);
    stamp.inode = quint64(status.st_ino);
    stamp.size = qint64(status.st_size);
    stamp.modifiedNs = nanoseconds(status.st_mtim);
    stamp.changedNs = nanoseconds(status.st_ctim);
    return stamp;
}

FileStamp FileStamp::ofWritten(const QString &path, const QByteArray &bytes)
{
    FileStamp stamp = statusOf(path);
    // Another writer may have come between the write and this status; its
    // size gives it away, and otherwise its time is too recent to trust
    // (see CoarseTimeNs), so the hash decides at the next save.
    if (stamp.exists && stamp.size == bytes.size())
        stamp.hash = hashOf(bytes);
    return stamp;
}

bool FileStamp::sameStatus(const FileStamp &other) const
{
    return exists && other.exists && device == other.device && inode == other.inode &&
           size == other.size && modifiedNs == other.modifiedNs && changedNs == other.changedNs;
}

void FileStamp::confirmUnchanged(const QString &path)
{
    hash.clear();
    if (!exists)
        return;
    QByteArray bytes;
    QString reason;
    if (!SafeFile::read(path, size, &bytes, &reason) || bytes.size() != size)
        return;
    // Read after the status was taken and before it is taken again: when the
    // two agree, these are the bytes the caller read in between.
    if (sameStatus(statusOf(path)))
        hash = hashOf(bytes);
}

QString OpenFileGuard::Holder::describe() const
{
    QStringList parts;
    if (pid > 0)
        parts << QStringLiteral("process %1").arg(pid);
    if (!host.isEmpty())
        parts << QStringLiteral("on host \"%1\"").arg(host);
    QString text = parts.join(QLatin1Char(' '));
    if (since.isValid())
        text += (text.isEmpty() ? QString() : QStringLiteral(", ")) +
                QStringLiteral("since %1").arg(since.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    return text.isEmpty() ? QStringLiteral("its lock names no process") : text;
}

OpenFileGuard::~OpenFileGuard()
{
    releaseLock();
}

void OpenFileGuard::hold(const QString &path, const FileStamp &stamp, Since since)
{
    m_path = path;
    m_stamp = stamp;
    m_since = since;
    const QByteArray lockPath = lockPathFor(path);
    // Saved again under the same name: the lock held stays.
    if (m_lockFd >= 0 && lockPath == m_lockPath)
        return;
    releaseLock();
    if (!lockPath.isEmpty())
        takeLock(lockPath);
}

void OpenFileGuard::release()
{
    m_path.clear();
    m_stamp = FileStamp();
    releaseLock();
}

bool OpenFileGuard::holds(const QString &path) const
{
    return !m_path.isEmpty() && SafeFile::isSameFile(path, m_path);
}

std::optional<OpenFileGuard::Change> OpenFileGuard::changeOnDisk() const
{
    if (m_path.isEmpty())
        return std::nullopt;
    const FileStamp now = FileStamp::statusOf(m_path);
    if (!now.exists)
        return std::nullopt;
    Change change;
    change.since = m_since;
    change.earlierSize = m_stamp.size;
    change.size = now.size;
    change.modified = QDateTime::fromMSecsSinceEpoch(now.modifiedNs / 1'000'000);
    // The cheap checks first: another size is a change, the same status of
    // a file not written around its stamp is none.
    if (!m_stamp.exists || now.size != m_stamp.size || m_stamp.hash.isEmpty())
        return change;
    const bool recent =
        std::max(m_stamp.modifiedNs, m_stamp.changedNs) > m_stamp.takenNs - CoarseTimeNs;
    if (m_stamp.sameStatus(now) && !recent)
        return std::nullopt;
    QByteArray bytes;
    QString reason;
    if (SafeFile::read(m_path, m_stamp.size, &bytes, &reason) && hashOf(bytes) == m_stamp.hash)
        return std::nullopt;
    return change;
}

std::optional<OpenFileGuard::Holder> OpenFileGuard::heldElsewhere(const QString &path) const
{
    const QByteArray lockPath = lockPathFor(path);
    if (lockPath.isEmpty())
        return std::nullopt;
    const int fd = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    std::optional<Holder> holder;
    struct stat found;
    struct stat mine;
    const bool usable = ::fstat(fd, &found) == 0 && S_ISREG(found.st_mode);
    const bool own =
        usable && m_lockFd >= 0 && ::fstat(m_lockFd, &mine) == 0 && sameInode(found, mine);
    if (usable && !own) {
        // The kernel drops a lock with the process that held it, however it
        // ended: a lock that can be had is stale.
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            QByteArray text(4096, Qt::Uninitialized);
            const ssize_t got = ::read(fd, text.data(), std::size_t(text.size()));
            text.truncate(got > 0 ? qsizetype(got) : 0);
            holder = holderFrom(text);
        }
    }
    ::close(fd);
    return holder;
}

QString OpenFileGuard::lockFileName(const QString &path)
{
    const QByteArray lockPath = lockPathFor(path);
    return lockPath.isEmpty() ? QString() : FileName::fromNative(lockPath);
}

void OpenFileGuard::takeLock(const QByteArray &lockPath)
{
    // A folder that takes no new file (read-only, full) or a lock held by
    // another copy leaves the file open without a lock of this copy's.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(lockPath.constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (fd < 0)
            return;
        struct stat opened;
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
            ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return;
        }
        // Its holder may have removed the file between the open and the
        // lock: a lock on a file no name leads to tells no one anything.
        struct stat named;
        if (::stat(lockPath.constData(), &named) != 0 || !sameInode(named, opened)) {
            ::close(fd);
            continue;
        }
        const QByteArray text = lockText();
        QString reason;
        if (::ftruncate(fd, 0) == 0)
            SafeFile::writeAll(fd, text.constData(), text.size(), &reason);
        m_lockFd = fd;
        m_lockPath = lockPath;
        rememberLock(this, fd, lockPath);
        return;
    }
}

void OpenFileGuard::releaseLock()
{
    if (m_lockFd < 0)
        return;
    forgetLock(this);
    // Removed only while it is still this copy's file, then unlocked.
    struct stat mine;
    struct stat named;
    if (::fstat(m_lockFd, &mine) == 0 && ::stat(m_lockPath.constData(), &named) == 0 &&
        sameInode(mine, named))
        ::unlink(m_lockPath.constData());
    ::close(m_lockFd);
    m_lockFd = -1;
    m_lockPath.clear();
}
