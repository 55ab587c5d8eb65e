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
// file (a symbolic link to a regular file counts as that file).
bool isWritableTarget(const QString &path, QString *reason);

// Writes `size` bytes to the open descriptor `fd`, going on after partial
// writes; false with the system's message when a write fails or writes
// nothing (a full disk).
bool writeAll(int fd, const char *data, qint64 size, QString *reason);

// Writes `bytes` to a temporary file beside `path`, flushes it to the disk
// and renames it over `path`, keeping the permissions of the file it
// replaces. A symbolic link is written through to its target. On any failure
// the earlier file is untouched, the temporary file is removed and `reason`
// names the system's error ("No space left on device").
// `beforeRename` runs just before the rename; tests use it to make the
// rename fail.
bool write(const QString &path, const QByteArray &bytes, QString *reason,
           const std::function<void()> &beforeRename = {});

// Whether `path` names an existing file that its permissions mark read-only
// (no write permission for anyone, or none for this user). A write refuses
// such a file rather than replace it.
bool isReadOnly(const QString &path);

// Whether the two names lead to one and the same file (links followed).
bool isSameFile(const QString &first, const QString &second);

// The reason given for a name that is not a regular file.
QString notRegularFileReason();
// The reason given for a file that is read-only.
QString readOnlyReason();

} // namespace SafeFile
