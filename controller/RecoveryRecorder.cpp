// The recorder's worker thread, its lock, and the search for the recovery
// files of ended copies.
#include "RecoveryRecorder.h"

#include "FileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

constexpr char RecordingSuffix[] = ".recovery";
constexpr char LockSuffix[] = ".lock";
constexpr char DamagedSuffix[] = ".damaged-recovery";

// "1234-9f3a…" for "1234-9f3a….recovery".
QString baseOf(const QString &recordingPath)
{
    return recordingPath.chopped(qsizetype(sizeof RecordingSuffix - 1));
}

// A removal is as durable as a write: the folder is flushed after it, so
// that a power cut right after a discard does not bring the file back.
void syncFolder(const QString &folder)
{
    const int fd =
        ::open(FileName::toNative(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool sameFile(int fd, const QString &path)
{
    struct stat held;
    struct stat named;
    return ::fstat(fd, &held) == 0 && ::stat(FileName::toNative(path).constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

QString RecoveryRecorder::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/recovery");
}

RecoveryRecorder::RecoveryRecorder(QString folder) : m_folder(std::move(folder))
{
    // The process and a random part: a process number is used again after
    // its process ended, and the file of that one may still be waiting.
    const QString base =
        m_folder + QLatin1Char('/') +
        QStringLiteral("%1-%2")
            .arg(QCoreApplication::applicationPid())
            .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    m_path = base + QLatin1String(RecordingSuffix);
    m_lockPath = base + QLatin1String(LockSuffix);
}

RecoveryRecorder::~RecoveryRecorder()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

void RecoveryRecorder::setWriteSteps(SafeFile::WriteSteps steps)
{
    const std::lock_guard lock(m_mutex);
    m_steps = std::move(steps);
}

bool RecoveryRecorder::takeLock(QString *reason)
{
    // Held for as long as this copy has a recovery file: other copies see a
    // running copy by it and never offer its file.
    QDir().mkpath(m_folder);
    const int fd = ::open(FileName::toNative(m_lockPath).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_lockFd = fd;
    return true;
}

void RecoveryRecorder::record(RecoveryRecord record)
{
    // Without its lock the file would look like that of an ended copy, which
    // another copy may offer or remove while this one runs: nothing is
    // written then.
    QString reason;
    if (m_lockFd < 0 && !takeLock(&reason)) {
        const std::lock_guard lock(m_mutex);
        reportOutcome(reason);
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_pending = std::move(record);
        if (!m_worker.joinable())
            m_worker = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

void RecoveryRecorder::reportOutcome(const QString &error)
{
    if (error != std::exchange(m_lastError, error) && m_failureHandler)
        m_failureHandler(error);
}

void RecoveryRecorder::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_pending || m_stop; });
        if (!m_pending)
            return;
        const RecoveryRecord record = std::move(*m_pending);
        m_pending.reset();
        m_writing = true;
        const SafeFile::WriteSteps steps = m_steps;
        lock.unlock();

        // The encoding is done here too: the GUI thread only hands over
        // the document's values.
        QString reason;
        const bool written = SafeFile::write(m_path, RecoveryFile::encode(record), &reason, steps);

        lock.lock();
        m_writing = false;
        reportOutcome(written ? QString() : reason);
        m_idle.notify_all();
    }
}

void RecoveryRecorder::waitForIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_pending && !m_writing; });
}

void RecoveryRecorder::discard()
{
    {
        std::unique_lock lock(m_mutex);
        m_pending.reset();
        // A write that runs is let finish, then undone: none starts after.
        m_idle.wait(lock, [this] { return !m_writing; });
        ::unlink(FileName::toNative(m_path).constData());
        SafeFile::removeStaleTemporaries(m_path);
    }
    syncFolder(m_folder);
    if (m_lockFd >= 0) {
        if (sameFile(m_lockFd, m_lockPath))
            ::unlink(FileName::toNative(m_lockPath).constData());
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

QString RecoveryRecorder::lastError() const
{
    const std::lock_guard lock(m_mutex);
    return m_lastError;
}

void RecoveryRecorder::setFailureHandler(std::function<void(const QString &)> handler)
{
    const std::lock_guard lock(m_mutex);
    m_failureHandler = std::move(handler);
}

std::vector<RecoveryRecorder::Ended> RecoveryRecorder::findEnded(const QString &folder)
{
    std::vector<Ended> ended;
    const QStringList names =
        QDir(folder).entryList({QLatin1Char('*') + QLatin1String(RecordingSuffix)},
                               QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        const QString lockPath = baseOf(path) + QLatin1String(LockSuffix);
        // A missing lock is that of a copy that ended; one held is that of a
        // copy that runs (this one included: a lock belongs to its open file).
        const int fd = ::open(FileName::toNative(lockPath).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        // Its holder may have removed it meanwhile, with its recovery file.
        if (!sameFile(fd, lockPath) || !QFileInfo::exists(path)) {
            ::close(fd);
            continue;
        }
        ended.emplace_back(path, fd, lockPath);
    }
    return ended;
}

RecoveryRecorder::Ended::Ended(QString path, int lockFd, QString lockPath)
    : m_path(std::move(path)), m_lockFd(lockFd), m_lockPath(std::move(lockPath))
{
}

RecoveryRecorder::Ended::Ended(Ended &&other) noexcept
    : m_path(std::move(other.m_path)), m_lockFd(std::exchange(other.m_lockFd, -1)),
      m_lockPath(std::move(other.m_lockPath))
{
}

RecoveryRecorder::Ended &RecoveryRecorder::Ended::operator=(Ended &&other) noexcept
{
    if (this != &other) {
        releaseLock(false);
        m_path = std::move(other.m_path);
        m_lockFd = std::exchange(other.m_lockFd, -1);
        m_lockPath = std::move(other.m_lockPath);
    }
    return *this;
}

RecoveryRecorder::Ended::~Ended()
{
    releaseLock(false);
}

void RecoveryRecorder::Ended::releaseLock(bool removeLockFile)
{
    if (m_lockFd < 0)
        return;
    if (removeLockFile && sameFile(m_lockFd, m_lockPath))
        ::unlink(FileName::toNative(m_lockPath).constData());
    ::close(m_lockFd);
    m_lockFd = -1;
}

void RecoveryRecorder::Ended::remove()
{
    ::unlink(FileName::toNative(m_path).constData());
    SafeFile::removeStaleTemporaries(m_path);
    syncFolder(QFileInfo(m_path).path());
    releaseLock(true);
}

QString RecoveryRecorder::Ended::keepAside()
{
    const QString aside = baseOf(m_path) + QLatin1String(DamagedSuffix);
    const bool renamed = ::rename(FileName::toNative(m_path).constData(),
                                  FileName::toNative(aside).constData()) == 0;
    syncFolder(QFileInfo(m_path).path());
    releaseLock(true);
    return renamed ? aside : m_path;
}
