// Reading and writing the scorecard file (.sc): one value per line, CR LF,
// Windows-1252. A file is read and checked whole before anything is applied,
// and written so that a failed save never harms the file it would replace.
#pragma once

#include "ScorecardFileContents.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ScorecardFileError
{
    QString path;
    int line = 0;   // 1-based line of the fault; 0 when the file as a whole is at fault
    QString reason; // e.g. "''x'' is not a valid integer value"

    // One message naming the file, the line and the reason, for the user.
    QString message() const;
};

namespace ScorecardFile {

inline constexpr qint64 MaximumFileSize = 1024 * 1024;
inline constexpr int ContactLineLimit = 4096;
// The most that can be typed into a comment and into each basic-information
// field. With them every scorecard fits MaximumFileSize when saved, so that
// whatever is saved can be opened again.
inline constexpr int CommentLimit = 32767;
inline constexpr int BasicInformationLimit = 4096;

// Checks the bytes of a scorecard file and splits them into its values.
// On failure `error` gets the line and the reason (its path is left alone).
bool parse(const QByteArray &bytes, ScorecardFileContents *contents, ScorecardFileError *error);

// Reads the file at `path` whole and checks it; nothing is applied.
bool read(const QString &path, ScorecardFileContents *contents, ScorecardFileError *error);

// The contact lines as a file keeps them: four at most (the rest of the
// lines joins the fourth, with blanks between), each within its limit.
QStringList contactLinesAsKept(const QStringList &lines);

// Names of the fields whose text Windows-1252 cannot hold (such characters
// would be written as "?"), e.g. "Name of Municipality", "Comment on item 3".
QStringList unencodableFields(const ScorecardFileContents &contents);

// The bytes of the file that holds `contents`: the mirror of parse(). A line
// break inside a text is written as a blank, as a value spans one line.
QByteArray encode(const ScorecardFileContents &contents);

// Writes the file whole or not at all: on any failure the earlier file of
// that name is left untouched and `error` names the file and the reason.
bool write(const ScorecardFileContents &contents, const QString &path, QString *error);

// Why the existing file `path` must not be replaced by an output of the
// program (a bitmap, a report, a table), or an empty text when it may be: a
// scorecard is someone's work and no output is one, so a name typed by
// mistake must never cost it. The test is the reader's own first check: the
// second line names a scorecard variant. It holds for every file Open accepts
// and also for a damaged or oversized scorecard Open refuses, which is still
// worth keeping; no output has such a line, so writing an earlier output
// again is never refused. A file that cannot be read is kept too.
QString outputRefusal(const QString &path);

} // namespace ScorecardFile
