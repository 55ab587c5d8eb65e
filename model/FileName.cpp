// Lossless file names: UTF-8 with each stray byte kept as a lone surrogate.
#include "FileName.h"

#include <QFile>
#include <QStringDecoder>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// A stray byte B is always 0x80 or above, because every byte below 0x80 is valid UTF-8, so stray
// bytes map only to U+DC80 to U+DCFF.
constexpr char16_t StrayByteBase = 0xDC00;

bool isStrayByte(char16_t c)
{
    return c >= StrayByteBase + 0x80 && c <= StrayByteBase + 0xFF;
}

// Length of the valid UTF-8 sequence starting at `at`, or 0 when the byte
// there starts none (overlong forms, surrogates and values past U+10FFFF
// included, as the system's UTF-8 decoder refuses them too).
qsizetype utf8SequenceLength(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    char32_t value = 0;
    // The leads C0 and C1 can only start overlong two-byte forms, and leads F5 and above can only
    // give values past U+10FFFF, so they fall to the else branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the bytes is refused, so its lead becomes a stray byte
    // and each byte after it is looked at alone.
    if (at + length > bytes.size())
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong two-byte forms were already refused through their lead, so only the three- and
    // four-byte forms are checked here.
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (overlong || surrogate || value > 0x10FFFF)
        return 0;
    return length;
}

} // namespace

namespace FileName {

QString fromNative(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    // A byte order mark is part of a name like any other character; the
    // plain UTF-8 conversion would drop one at the start of a run.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype run = at;
        qsizetype length = 0;
        // The run covers the longest stretch of whole valid sequences, decoded in one call. For
        // "a\xE9b" the steps give "a", then U+DCE9, then "b".
        while (run < bytes.size() && (length = utf8SequenceLength(bytes, run)) > 0)
            run += length;
        name += utf8.decode(bytes.sliced(at, run - at));
        if (run < bytes.size()) {
            name += QChar(char16_t(StrayByteBase + static_cast<unsigned char>(bytes[run])));
            ++run;
        }
        at = run;
    }
    return name;
}

QByteArray toNative(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype at = 0;
    while (at < name.size()) {
        qsizetype run = at;
        // Every character that is not a stray-byte surrogate goes through toUtf8; U+DCE9, for
        // example, becomes the single byte 0xE9.
        while (run < name.size() && !isStrayByte(name.at(run).unicode()))
            ++run;
        bytes += QStringView(name).sliced(at, run - at).toUtf8();
        if (run < name.size()) {
            bytes += char(name.at(run).unicode() - StrayByteBase);
            ++run;
        }
        at = run;
    }
    return bytes;
}

QString shown(const QString &name)
{
    const auto hex = [](int value) {
        // Two hex digits at least, upper case: 0x1B gives \x1B, and U+2028 gives \x2028 in full.
        return QStringLiteral("\\x") + QString::number(value, 16).toUpper().rightJustified(2, u'0');
    };
    QString text;
    text.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (isStrayByte(u))
            text += hex(u - StrayByteBase);
        else if (u == '\n')
            text += QStringLiteral("\\n");
        else if (u == '\r')
            text += QStringLiteral("\\r");
        else if (u == '\t')
            text += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029)
            text += hex(u);
        else
            text += c;
    }
    return text;
}

QString fromLossy(const QString &path)
{
    // An absolute path splits into an empty first part, so `resolved` stays empty until the '/'
    // added before part 1.
    const QList<QStringView> parts = QStringView(path).split(QLatin1Char('/'));
    QString resolved;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = parts.at(i).toString();
        const QString folder = resolved;
        if (i > 0)
            resolved += QLatin1Char('/');
        struct stat status;
        // A part is kept as it is when it holds no U+FFFD or when it exists as written; lstat does
        // not follow a link at the end.
        if (!part.contains(QChar::ReplacementCharacter) ||
            ::lstat(toNative(resolved + part).constData(), &status) == 0) {
            resolved += part;
            continue;
        }
        // With `folder` empty, part 0 lies in the current directory and any later part lies under
        // the root, as in "/a".
        DIR *entries = ::opendir(folder.isEmpty() && i > 0 ? "/"
                                 : folder.isEmpty()        ? "."
                                                           : toNative(folder).constData());
        if (!entries)
            return path;
        QByteArray match;
        int matches = 0;
        while (const dirent *entry = ::readdir(entries)) {
            // Every entry is counted but only the first match is kept, so a second match makes the
            // name ambiguous.
            if (QFile::decodeName(entry->d_name) == part && ++matches == 1)
                match = entry->d_name;
        }
        ::closedir(entries);
        if (matches != 1)
            return path;
        // The matched entry's bytes keep every stray byte, and the parts after it are looked up
        // beneath it.
        resolved += fromNative(match);
    }
    return resolved;
}

} // namespace FileName
