// Keeps this copy's recovery file: the scorecard after every finished step,
// written off the GUI thread so that no click waits for the disk; and finds
// the recovery files of copies that ended without saving or discarding.
#pragma once

#include "RecoveryFile.h"
#include "SafeFile.h"

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class RecoveryRecorder final
{
public:
    // The folder of the recovery files, in the user's own data folder
    // (~/.local/share/quorval/recovery on Linux).
    static QString defaultFolder();

    // Records into `folder`, which is made when the first step is recorded.
    explicit RecoveryRecorder(QString folder);
    // What was handed over is written before the recorder goes: a copy that
    // ends without discarding leaves its last step on disk.
    ~RecoveryRecorder();
    RecoveryRecorder(const RecoveryRecorder &) = delete;
    RecoveryRecorder &operator=(const RecoveryRecorder &) = delete;

    QString folder() const { return m_folder; }
    // This copy's recovery file; it exists once a step was recorded.
    QString path() const { return m_path; }

    // Hands the scorecard after a step over and returns at once. It reaches
    // the disk as a save does (SafeFile::write); of several steps handed over
    // while a write runs, only the newest is written.
    void record(RecoveryRecord record);
    // Returns once everything handed over is written (or its write failed).
    void waitForIdle();
    // The work is saved or given up: nothing handed over is written any more,
    // and this copy's recovery file and its lock are removed. A later step
    // starts them again.
    void discard();
    // Why the last write failed; empty once one succeeds.
    QString lastError() const;
    // Called when recording starts to fail (with the reason) and when it
    // works again (with an empty reason), on the recorder's own thread or on
    // the one that hands a step over. Clear it before whatever it calls goes
    // away.
    void setFailureHandler(std::function<void(const QString &reason)> handler);

    // Stand-ins for the write's system calls (tests); set before the first
    // step is recorded.
    void setWriteSteps(SafeFile::WriteSteps steps);

    // The recovery file of a copy of the program that ended. While this value
    // lives, its lock is held here, so no other copy starting at the same
    // time offers it too.
    class Ended final
    {
    public:
        Ended(QString path, int lockFd, QString lockPath);
        Ended(Ended &&other) noexcept;
        Ended &operator=(Ended &&other) noexcept;
        ~Ended();

        QString path() const { return m_path; }
        // The recovery file is given up: it and its lock are removed.
        void remove();
        // A damaged recovery file is renamed so that it says so (".damaged-
        // recovery" for ".recovery") and is not offered again; returns the
        // new name, or the old one when the rename failed.
        QString keepAside();

    private:
        void releaseLock(bool removeLockFile);

        QString m_path;
        int m_lockFd = -1;
        QString m_lockPath;
    };

    // The recovery files in `folder` whose copy no longer runs: a running
    // copy holds its lock, and the kernel drops a lock with its process,
    // however it ended.
    static std::vector<Ended> findEnded(const QString &folder);

private:
    void run();
    bool takeLock(QString *reason);
    // Tells the failure handler when the outcome changed; m_mutex is held.
    void reportOutcome(const QString &error);

    const QString m_folder;
    QString m_path;
    QString m_lockPath;
    int m_lockFd = -1;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake; // something to write, or the end
    std::condition_variable m_idle; // a write ended
    std::optional<RecoveryRecord> m_pending;
    bool m_writing = false;
    bool m_stop = false;
    QString m_lastError;
    std::function<void(const QString &)> m_failureHandler;
    SafeFile::WriteSteps m_steps;
    std::thread m_worker;
};
