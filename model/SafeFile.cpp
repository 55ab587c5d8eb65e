// Checked reading and atomic writing of files, on POSIX calls so that every
// failure carries the system's own reason.
#include "SafeFile.h"

#include "FileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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

// Closes a descriptor when it goes out of scope, unless released.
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

// The file a write lands in: a symbolic link is followed to its target, so
// the link itself stays a link.
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? path : target;
}

mode_t modeForNewFile()
{
    // The permissions a plain open() would give, as the user's umask says.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

namespace SafeFile {

QString notRegularFileReason()
{
    return QStringLiteral("it is not a regular file");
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

QString readOnlyReason()
{
    return QStringLiteral("the file is read-only");
}

bool isReadOnly(const QString &path)
{
    const QByteArray native = nativePath(path);
    struct stat status;
    if (::stat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // The superuser may write anything; the permissions still say what the
    // owner meant.
    if ((status.st_mode & 0222) == 0)
        return true;
    return ::access(native.constData(), W_OK) != 0 && errno == EACCES;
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
    struct stat status;
    if (::stat(nativePath(path).constData(), &status) != 0)
        return true; // nothing there yet (or a dangling link): the write creates it
    if (S_ISREG(status.st_mode))
        return true;
    *reason = notRegularFileReason();
    return false;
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

bool write(const QString &path, const QByteArray &bytes, QString *reason,
           const std::function<void()> &beforeRename)
{
    if (!isWritableTarget(path, reason))
        return false;
    const QString target = resolvedTarget(path);
    const QFileInfo targetInfo(target);

    // The temporary file lives in the target's folder, so the rename stays on
    // one file system and is atomic.
    QByteArray temporary = nativePath(
        QDir(targetInfo.absolutePath())
            .filePath(QLatin1Char('.') + targetInfo.fileName() + QStringLiteral(".XXXXXX")));
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        *reason = systemReason(errno);
        return false;
    }
    const auto fail = [&](const QString &why) {
        *reason = why;
        ::unlink(temporary.constData());
        return false;
    };

    struct stat old;
    const mode_t mode = ::stat(nativePath(target).constData(), &old) == 0 ? (old.st_mode & 07777)
                                                                          : modeForNewFile();
    if (::fchmod(fd.get(), mode) != 0)
        return fail(systemReason(errno));
    if (!writeAll(fd.get(), bytes.constData(), bytes.size(), reason))
        return fail(*reason);
    if (::fsync(fd.get()) != 0)
        return fail(systemReason(errno));
    if (fd.close() != 0)
        return fail(systemReason(errno));
    if (beforeRename)
        beforeRename();
    if (::rename(temporary.constData(), nativePath(target).constData()) != 0)
        return fail(systemReason(errno));
    return true;
}

} // namespace SafeFile
