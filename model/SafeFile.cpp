// Checked reading and all-or-nothing writing of files, on POSIX calls so that
// every failure carries the system's own reason.
#include "SafeFile.h"

#include "EndingSignals.h"
#include "FileName.h"

#include <QByteArrayList>
#include <QByteArrayView>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray nativePath(const QString &path)
{
    return FileName::toNative(path);
}

// Closes a descriptor when it goes out of scope, unless closed before.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    // Closes now and reports what close() says: on some file systems a full
    // disk only shows there.
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray baseNameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The file a write lands in: symbolic links are followed one by one to the
// last name, which may not exist yet (a dangling link creates its target).
// Returns false with ELOOP for a circle of links.
bool finalTarget(QByteArray path, QByteArray *target)
{
    // As many links as the system itself follows before it gives up.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status;
        if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            *target = path;
            return true;
        }
        QByteArray link(qsizetype(status.st_size > 0 ? status.st_size : PATH_MAX), '\0');
        const ssize_t length = ::readlink(path.constData(), link.data(), std::size_t(link.size()));
        if (length < 0)
            return false;
        link.truncate(qsizetype(length));
        path = link.startsWith('/') ? link : folderOf(path) + '/' + link;
    }
    errno = ELOOP;
    return false;
}

bool isReadOnlyStatus(const QByteArray &path, const struct stat &status)
{
    // The superuser may write anything; the permissions still say what the
    // owner meant.
    if ((status.st_mode & 0222) == 0)
        return true;
    return ::access(path.constData(), W_OK) != 0 && errno == EACCES;
}

// The temporary files of one target share a prefix a person recognises:
// ".NAME.quorval-" and six random characters. A name near the system's limit
// is shortened so that the temporary name still fits.
constexpr QByteArrayView TemporaryMark = ".quorval-";
constexpr qsizetype TemporaryRandomLength = 6;

QByteArray temporaryPrefix(const QByteArray &target)
{
    constexpr qsizetype room = NAME_MAX - 1 - TemporaryMark.size() - TemporaryRandomLength;
    QByteArray name = baseNameOf(target);
    if (name.size() > room) {
        qsizetype cut = room;
        // Not inside a UTF-8 character, so the shortened name still reads.
        while (cut > 0 && (static_cast<unsigned char>(name.at(cut)) & 0xC0) == 0x80)
            --cut;
        name.truncate(cut);
    }
    return '.' + name + TemporaryMark.toByteArray();
}

// A write in progress holds an exclusive lock on its temporary file until
// the file has been renamed; a file without that lock is left from a write
// that ended before its rename. Removes it and returns true if so.
bool removeIfStale(const QByteArray &path)
{
    Descriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    // Still the file that was locked, and not renamed into place meanwhile.
    struct stat locked;
    struct stat named;
    if (::fstat(fd.get(), &locked) != 0 || ::lstat(path.constData(), &named) != 0 ||
        locked.st_dev != named.st_dev || locked.st_ino != named.st_ino || !S_ISREG(named.st_mode))
        return false;
    return ::unlink(path.constData()) == 0;
}

int removeStaleTemporariesOf(const QByteArray &target)
{
    const QByteArray folder = folderOf(target);
    const QByteArray prefix = temporaryPrefix(target);
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return 0;
    QList<QByteArray> candidates;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name.size() == prefix.size() + TemporaryRandomLength && name.startsWith(prefix))
            candidates.append(folder + '/' + name.toByteArray());
    }
    ::closedir(dir);
    int removed = 0;
    for (const QByteArray &candidate : std::as_const(candidates))
        removed += removeIfStale(candidate) ? 1 : 0;
    return removed;
}

// The temporary file of the write in flight, for the signal handler. Only
// one write registers at a time; a write on another thread meanwhile goes
// without, and its temporary file is found stale by the next write.
char g_inFlight[PATH_MAX + 1];
std::atomic<bool> g_inFlightTaken{false};
EndingSignals::Previous g_previous;

extern "C" void removeInFlightAndEnd(int signal)
{
    ::unlink(g_inFlight);
    EndingSignals::endAsBefore(signal, g_previous);
}

// While it lives, the signals that end a program from outside first remove
// the temporary file at `path`.
class InFlightTemporary
{
public:
    explicit InFlightTemporary(const QByteArray &path)
    {
        bool expected = false;
        if (path.size() > PATH_MAX || !g_inFlightTaken.compare_exchange_strong(expected, true))
            return;
        std::memcpy(g_inFlight, path.constData(), std::size_t(path.size()) + 1);
        m_registered = true;
        EndingSignals::install(removeInFlightAndEnd, g_previous);
    }
    ~InFlightTemporary()
    {
        if (!m_registered)
            return;
        EndingSignals::restore(g_previous);
        g_inFlightTaken.store(false);
    }
    InFlightTemporary(const InFlightTemporary &) = delete;
    InFlightTemporary &operator=(const InFlightTemporary &) = delete;

private:
    bool m_registered = false;
};

// What the user set on the file being replaced goes to its successor: owner
// and group where the system allows (only the superuser may give a file to
// another user; a member of the group may keep the group), then the
// permissions, then the extended attributes, which carry the ACLs.
void copyWhatTheUserSet(const QByteArray &from, const struct stat &old, int to)
{
    if (::fchown(to, old.st_uid, old.st_gid) != 0)
        (void)::fchown(to, uid_t(-1), old.st_gid);
    (void)::fchmod(to, old.st_mode & 07777);

    ssize_t size = ::listxattr(from.constData(), nullptr, 0);
    if (size <= 0)
        return;
    QByteArray names(qsizetype(size), '\0');
    size = ::listxattr(from.constData(), names.data(), std::size_t(names.size()));
    if (size <= 0)
        return;
    names.truncate(qsizetype(size));
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t valueSize = ::getxattr(from.constData(), name.constData(), nullptr, 0);
        if (valueSize < 0)
            continue;
        QByteArray value(qsizetype(valueSize), '\0');
        const ssize_t got =
            ::getxattr(from.constData(), name.constData(), value.data(), std::size_t(valueSize));
        // Attributes this user may not set (those of the system's security
        // modules, say) stay behind; the file is still written.
        if (got >= 0)
            (void)::fsetxattr(to, name.constData(), value.constData(), std::size_t(got), 0);
    }
}

int syncWith(const SafeFile::WriteSteps &steps, int fd)
{
    return steps.sync ? steps.sync(fd) : ::fsync(fd);
}

// After a rename, the folder holds the new name only once the folder itself
// is on the disk. File systems that cannot flush a folder say so with EINVAL;
// their renames are as durable as they get. A folder the user may write but
// not read (a drop folder) cannot be opened to be flushed: the whole file
// system that holds `file` is flushed instead.
bool syncFolder(const QByteArray &folder, int file, const SafeFile::WriteSteps &steps,
                QString *reason)
{
    Descriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 && errno == EACCES && ::syncfs(file) == 0)
        return true;
    if (fd.get() < 0 || (syncWith(steps, fd.get()) != 0 && errno != EINVAL)) {
        *reason = systemReason(errno);
        return false;
    }
    return true;
}

// Takes the write lock of an open file, waiting up to five seconds for it.
bool lockForWriting(int fd, QString *reason)
{
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            *reason = systemReason(errno);
            return false;
        }
        ::usleep(10000);
    }
    *reason = QStringLiteral("another program keeps it locked for writing");
    return false;
}

// The write for a file that a rename would harm or that its folder does not
// let a temporary file beside: the bytes go into the file itself.
bool writeInPlace(const QByteArray &target, const QByteArray &bytes, QString *reason,
                  const SafeFile::WriteSteps &steps)
{
    Descriptor fd(::open(target.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        *reason = systemReason(errno);
        return false;
    }
    // Another write of this file by a copy of the program waits for this
    // one, so the two never mix their bytes; a lock that some other program
    // keeps for long stops the write rather than hang it.
    if (!lockForWriting(fd.get(), reason))
        return false;
    // The room is taken before a byte changes, so a full disk leaves the old
    // file as it was. A file system that cannot reserve room is written
    // without (the system call, not the library's stand-in, which would read
    // a file open only for writing).
    if (::fallocate(fd.get(), 0, 0, off_t(std::max<qsizetype>(bytes.size(), 1))) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) {
        *reason = systemReason(errno);
        return false;
    }
    if (::lseek(fd.get(), 0, SEEK_SET) != 0 ||
        !SafeFile::writeAll(fd.get(), bytes.constData(), bytes.size(), reason))
        return false;
    if (::ftruncate(fd.get(), off_t(bytes.size())) != 0 || syncWith(steps, fd.get()) != 0 ||
        fd.close() != 0) {
        *reason = systemReason(errno);
        return false;
    }
    return true;
}

// Makes the temporary file for `target` and locks it, so that no other write
// takes it for stale; false with errno set when the folder takes no new file.
int makeTemporary(const QByteArray &target, QByteArray *temporary)
{
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QByteArray prefix = folderOf(target) + '/' + temporaryPrefix(target);
    // Made as a plain open() makes a file, so a new target gets the
    // permissions the umask or the folder's default ACL gives any new file
    // there. Another write may find the new file before it is locked and
    // remove it as stale; the lock then shows a file with no name left, and a
    // new one is made.
    for (int attempt = 0; attempt < 64; ++attempt) {
        *temporary = prefix;
        for (qsizetype i = 0; i < TemporaryRandomLength; ++i)
            temporary->append(
                Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)]);
        const int fd = ::open(temporary->constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        struct stat status;
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &status) == 0 && status.st_nlink > 0)
            return fd;
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return -1;
}

} // namespace

namespace SafeFile {

QString notRegularFileReason()
{
    return QStringLiteral("it is not a regular file");
}

QString readOnlyReason()
{
    return QStringLiteral("the file is read-only");
}

bool read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *reason)
{
    // O_NONBLOCK: opening a pipe for reading must not wait for a writer; the
    // descriptor is checked before a single byte is read.
    Descriptor fd(::open(nativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        *reason = systemReason(errno);
        return false;
    }
    struct stat status;
    if (::fstat(fd.get(), &status) != 0) {
        *reason = systemReason(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        *reason = notRegularFileReason();
        return false;
    }

    const qint64 wanted = maxBytes + 1;
    QByteArray data(qsizetype(std::min<qint64>(wanted, qint64(status.st_size) + 1)),
                    Qt::Uninitialized);
    qint64 got = 0;
    while (got < wanted) {
        if (got == data.size())
            data.resize(qsizetype(std::min<qint64>(wanted, qint64(data.size()) * 2)));
        const ssize_t n = ::read(fd.get(), data.data() + got, std::size_t(data.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *reason = systemReason(errno);
            return false;
        }
        if (n == 0)
            break;
        got += n;
    }
    data.truncate(qsizetype(got));
    *bytes = data;
    return true;
}

bool isReadOnly(const QString &path)
{
    const QByteArray native = nativePath(path);
    struct stat status;
    return ::stat(native.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           isReadOnlyStatus(native, status);
}

bool isSameFile(const QString &first, const QString &second)
{
    struct stat a;
    struct stat b;
    return ::stat(nativePath(first).constData(), &a) == 0 &&
           ::stat(nativePath(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

bool isWritableTarget(const QString &path, QString *reason)
{
    const QByteArray native = nativePath(path);
    struct stat status;
    if (::stat(native.constData(), &status) != 0)
        return true; // nothing there yet (or a dangling link): the write creates it
    if (!S_ISREG(status.st_mode)) {
        *reason = notRegularFileReason();
        return false;
    }
    if (isReadOnlyStatus(native, status)) {
        *reason = readOnlyReason();
        return false;
    }
    return true;
}

bool writeAll(int fd, const char *data, qint64 size, QString *reason)
{
    qint64 written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, std::size_t(size - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *reason = systemReason(errno);
            return false;
        }
        if (n == 0) {
            *reason = systemReason(ENOSPC);
            return false;
        }
        written += n;
    }
    return true;
}

int removeStaleTemporaries(const QString &path)
{
    QByteArray target;
    return finalTarget(nativePath(path), &target) ? removeStaleTemporariesOf(target) : 0;
}

bool write(const QString &path, const QByteArray &bytes, QString *reason, const WriteSteps &steps)
{
    QByteArray target;
    if (!finalTarget(nativePath(path), &target)) {
        *reason = systemReason(errno);
        return false;
    }
    struct stat old;
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        *reason = notRegularFileReason();
        return false;
    }
    if (exists && isReadOnlyStatus(target, old)) {
        *reason = readOnlyReason();
        return false;
    }
    if (exists && old.st_nlink > 1)
        return writeInPlace(target, bytes, reason, steps);

    removeStaleTemporariesOf(target);
    // The temporary file lives in the target's folder, so the rename stays on
    // one file system and is atomic.
    QByteArray temporary;
    Descriptor fd(makeTemporary(target, &temporary));
    if (fd.get() < 0) {
        if (exists && (errno == EACCES || errno == EPERM))
            return writeInPlace(target, bytes, reason, steps);
        *reason = systemReason(errno);
        return false;
    }
    const InFlightTemporary inFlight(temporary);
    const auto fail = [&](const QString &why) {
        *reason = why;
        ::unlink(temporary.constData());
        return false;
    };

    if (exists)
        copyWhatTheUserSet(target, old, fd.get());
    if (!writeAll(fd.get(), bytes.constData(), bytes.size(), reason))
        return fail(*reason);
    if (syncWith(steps, fd.get()) != 0)
        return fail(systemReason(errno));
    if (steps.beforeRename)
        steps.beforeRename();
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        // A shared folder with the sticky bit lets its users add files but
        // not replace another user's, which may still be writable.
        if (exists && (error == EPERM || error == EACCES)) {
            ::unlink(temporary.constData());
            return writeInPlace(target, bytes, reason, steps);
        }
        return fail(systemReason(error));
    }
    if (!syncFolder(folderOf(target), fd.get(), steps, reason))
        return false;
    // The lock ends with the descriptor, after the rename: until then no
    // other write takes this file for stale.
    if (fd.close() != 0) {
        *reason = systemReason(errno);
        return false;
    }
    return true;
}

} // namespace SafeFile
