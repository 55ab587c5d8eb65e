// Reading and writing the files the programs keep (scorecards, bitmaps,
// reports) so that nothing is lost: only regular files are read or replaced,
// and a write replaces its target only once every byte is on disk.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace SafeFile {

// Reads the regular file at `path` whole. More than `maxBytes` bytes are not
// read: `bytes` then holds maxBytes + 1 of them, so the caller can tell a
// file that is too large. A pipe, a device or a folder is refused before it is
// read, so a name that leads to one can never block the program.
// On failure `reason` gets the system's message ("No such file or directory")
// or "it is not a regular file".
bool read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *reason);

// Whether `path` may be replaced: it does not exist yet, or it is a regular
// file that is not read-only (a symbolic link counts as the file it leads
// to). `reason` says why not.
bool isWritableTarget(const QString &path, QString *reason);

// Writes `size` bytes to the open descriptor `fd`, going on after partial
// writes; false with the system's message when a write fails or writes
// nothing (a full disk).
bool writeAll(int fd, const char *data, qint64 size, QString *reason);

// Stand-ins for single system calls of a write, so that tests can make a
// step fail or stop the write between two steps. Empty members do the real
// thing.
struct WriteSteps
{
    // Flushes a descriptor to the disk (fsync); returns 0 or -1 with errno.
    std::function<int(int fd)> sync = {};
    // Runs between the flush of the temporary file and its rename.
    std::function<void()> beforeRename = {};
};

// Writes `bytes` to `path` whole or not at all and returns only once they
// are on the disk. A symbolic link, and a chain of them, is followed to the
// file it finally leads to; that file keeps its owner and group (where the
// system allows), its permissions, ACLs and extended attributes.
//
// The bytes go to a temporary file beside the target, named
// ".NAME.quorval-XXXXXX", which is flushed, renamed over the target, and the
// folder flushed after it: a power cut at any moment leaves the old file or
// the new one. A temporary file that an earlier write left behind when it was
// killed is removed; one of a write that still runs is left alone. Ctrl+C,
// SIGTERM, SIGHUP and SIGPIPE during a write remove its temporary file before
// they end the program.
//
// Where no rename can keep every promise, the file is written in place
// (after its room has been reserved, so a full disk fails before a byte is
// written): a file with several names (hard links), so every name sees the
// new bytes, and a writable file in a folder that takes no new file.
//
// A read-only file, a folder, a pipe or a device is never replaced. On any
// failure before the rename the target is untouched, nothing is left behind
// and `reason` gets the system's error ("No space left on device").
bool write(const QString &path, const QByteArray &bytes, QString *reason,
           const WriteSteps &steps = {});

// Whether `path` names an existing file that its permissions mark read-only
// (no write permission for anyone, or none for this user). A write refuses
// such a file rather than replace it.
bool isReadOnly(const QString &path);

// Whether the two names lead to one and the same file (links followed).
bool isSameFile(const QString &first, const QString &second);

// The reason given for a name that is not a regular file.
QString notRegularFileReason();

// The temporary files of writes to `path` that are no longer running (a
// killed program, a power cut) are removed; returns how many. Every write
// does this for its own target.
int removeStaleTemporaries(const QString &path);
// The reason given for a file that is read-only.
QString readOnlyReason();

} // namespace SafeFile
