// The scorecard file a window has open: a stamp of the file as last read or
// written, to notice a change made on disk since, and a lock beside it that
// tells other copies of the program the file is open here.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// A file as it stood at one moment: its status (which file, its size and
// times) and a hash of its bytes, for when the status alone cannot tell.
struct FileStamp
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // nanoseconds since the epoch
    qint64 changedNs = 0;  // the status change time, which no program can set back
    qint64 takenNs = 0;    // when the status was taken
    QByteArray hash;       // empty: the bytes are unknown and count as changed

    // The status of the file at `path` (links followed); no bytes are read.
    static FileStamp statusOf(const QString &path);
    // The file at `path` just written with `bytes`: its status and their hash.
    static FileStamp ofWritten(const QString &path, const QByteArray &bytes);

    // Whether `other` shows the same file, not written since.
    bool sameStatus(const FileStamp &other) const;
    // Called once the file was read for its contents: hashes its bytes as
    // they are now. If its status moved since the stamp was taken, what was
    // read may not be what is hashed: the bytes stay unknown, and the file
    // counts as changed at the next save.
    void confirmUnchanged(const QString &path);
};

class OpenFileGuard final
{
public:
    enum class Since
    {
        Opened,
        Saved
    };

    // How the file on disk differs from what the window read or wrote.
    struct Change
    {
        Since since = Since::Opened;
        qint64 earlierSize = 0;
        qint64 size = 0;
        QDateTime modified;
    };

    // Another copy of the program that holds a file open.
    struct Holder
    {
        qint64 pid = 0;
        QString host;
        QDateTime since; // invalid when the lock does not say
        // "process 4242 on host "office-pc", since 12 Dec 2026 14:03"
        QString describe() const;
    };

    OpenFileGuard() = default;
    ~OpenFileGuard();
    OpenFileGuard(const OpenFileGuard &) = delete;
    OpenFileGuard &operator=(const OpenFileGuard &) = delete;

    // The window now shows the file at `path`, as `stamp` found it. The lock
    // of the file held so far is released and this file's taken, where its
    // folder allows one and no other copy holds it.
    void hold(const QString &path, const FileStamp &stamp, Since since);
    // No file is open any more (a new scorecard, the end of the program).
    void release();

    QString path() const { return m_path; }
    // The held file as it was last read or written, and which of the two.
    const FileStamp &stamp() const { return m_stamp; }
    Since since() const { return m_since; }
    bool isLocked() const { return m_lockFd >= 0; }
    // Whether `path` leads to the file held (links followed). A file removed
    // since is not held any more: writing it anew replaces nothing.
    bool holds(const QString &path) const;
    // The change made on disk to the held file since it was read or written;
    // none when its bytes are the same, even if it was touched or replaced.
    std::optional<Change> changeOnDisk() const;

    // The other copy that holds the file at `path` open: one whose lock is
    // held by a running process (a lock left by a copy that ended is stale
    // and does not count), other than this guard's own.
    std::optional<Holder> heldElsewhere(const QString &path) const;

    // The lock file beside the file at `path` (links followed to the file
    // itself, so every name of a file shares one lock): hidden, and named
    // for the file, ".X.sc.quorval-lock". Empty when the file does not exist.
    static QString lockFileName(const QString &path);

private:
    void takeLock(const QByteArray &lockPath);
    void releaseLock();

    QString m_path;
    FileStamp m_stamp;
    Since m_since = Since::Opened;
    int m_lockFd = -1;
    QByteArray m_lockPath;
};
