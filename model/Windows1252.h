// Conversion between text and the Windows-1252 code page of scorecard files.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Windows1252 {

// Characters the code page cannot hold become "?"; `lossy` tells whether any did.
QByteArray encode(const QString &text, bool *lossy = nullptr);
// The same, written to `out`, which has room for one byte a character;
// returns the end of what was written. A whole file is encoded into one buffer.
char *encodeInto(char *out, QStringView text, bool *lossy = nullptr);
bool canEncode(const QString &text);
QString decode(QByteArrayView bytes);

} // namespace Windows1252
