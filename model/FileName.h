// File names as the system holds them: any bytes but '/' and NUL. Qt's own
// conversion turns bytes that are not UTF-8 into U+FFFD and loses the name;
// these functions keep every byte, so a name read from the command line or a
// folder reaches the same file when it is opened or written.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace FileName {

// The name for `bytes`: UTF-8 where the bytes are UTF-8; each other byte B
// becomes the lone surrogate U+DC00 + B, which no valid name holds.
QString fromNative(QByteArrayView bytes);

// The bytes of `name` for the system's calls; the mirror of fromNative().
QByteArray toNative(const QString &name);

// The name the system holds for `path` as Qt's own conversion gives it, in
// file dialogs and folder lists: each byte that is not UTF-8 read as U+FFFD.
// Part by part from the left, a part that holds U+FFFD and does not exist
// becomes the one entry of its folder that reads as it does; the path is
// returned as it is when no entry or more than one reads so.
QString fromLossy(const QString &path);

// `name` for a one-line message: a byte that is not UTF-8 shows as \xE9, a
// control character or line separator as \n, \r, \t or \x1B; anything else
// as it is, so ordinary names are shown unchanged.
QString shown(const QString &name);

} // namespace FileName
