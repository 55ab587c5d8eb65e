// Writing and checking the recovery file: a few header lines, then the
// scorecard file's bytes.
#include "RecoveryFile.h"

#include "FileName.h"
#include "SafeFile.h"
#include "Windows1252.h"

#include <QCryptographicHash>
#include <QList>

namespace {

// Must match exactly, without line ending; parse refuses any other first line as not a recovery
// file of this program.
constexpr char FirstLine[] = "Quorval recovery 1";
// Also the largest value a contact-lines line may carry, so that line is one digit from 0 to 4.
constexpr int ContactLineCount = 4;

// Header values are percent-encoded UTF-8 (a file name as the system's bytes),
// so any text stays on its line.
QByteArray escaped(const QByteArray &bytes)
{
    // Space is added to the encoded set, so no value holds a space or line break: "a b\n" becomes
    // "a%20b%0A". That keeps "text KEY VALUE" splittable at its first space after the key.
    return bytes.toPercentEncoding(QByteArray(), QByteArray(" "));
}

QByteArray digestOf(const QByteArray &bytes)
{
    // Lowercase hexadecimal SHA-256, compared as text with the second field of the scorecard line.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Whether the scorecard file gives `text` back exactly: its code page holds
// every character and no line break splits the value.
bool scorecardHolds(const QString &text)
{
    // A text with a line break, or with a character such as 日 that Windows-1252 lacks, gets its
    // own text line in the header.
    return !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')) &&
           Windows1252::canEncode(text);
}

// The texts of a scorecard by the key the header names them with.
QList<std::pair<QByteArray, QString *>> textsOf(ScorecardFileContents &contents)
{
    // The pointers point into `contents`, so it must outlive the list and keep its lists' sizes
    // meanwhile. Keys count from 1: the second comment is "comment-2".
    QList<std::pair<QByteArray, QString *>> texts = {{"name", &contents.providerName},
                                                     {"details", &contents.additionalDetails},
                                                     {"date", &contents.assessmentDate}};
    for (int i = 0; i < contents.contactLines.size(); ++i)
        texts.append({"contact-" + QByteArray::number(i + 1), &contents.contactLines[i]});
    for (int i = 0; i < contents.comments.size(); ++i)
        texts.append({"comment-" + QByteArray::number(i + 1), &contents.comments[i]});
    return texts;
}

// "opened|saved SIZE MODIFIED CHANGED TAKEN DEVICE INODE HASH", the hash in
// hexadecimal or "-" when the bytes were unknown.
bool parseStamp(const QByteArray &value, RecoveryRecord *record)
{
    // Exactly eight fields; one more or fewer refuses the whole stamp.
    const QList<QByteArray> parts = value.split(' ');
    if (parts.size() != 8 || (parts.at(0) != "opened" && parts.at(0) != "saved"))
        return false;
    // In the order encode writes them: size, modified, changed, taken, device, inode.
    qint64 numbers[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i + 1).toLongLong(&ok);
        if (!ok)
            return false;
    }
    const QByteArray hash = parts.at(7) == "-" ? QByteArray() : QByteArray::fromHex(parts.at(7));
    // fromHex skips characters that are not hex digits, so the hash must come back to the very
    // same text; uppercase "AB" fails as well, since toHex writes "ab".
    if (parts.at(7) != "-" && hash.toHex() != parts.at(7))
        return false;
    record->fileStampSince =
        parts.at(0) == "saved" ? OpenFileGuard::Since::Saved : OpenFileGuard::Since::Opened;
    FileStamp &stamp = record->fileStamp;
    // Only a file-stamp line sets exists; without one the record keeps the default, false.
    stamp.exists = true;
    stamp.size = numbers[0];
    stamp.modifiedNs = numbers[1];
    stamp.changedNs = numbers[2];
    stamp.takenNs = numbers[3];
    // Written as qint64, so a value above the signed range comes back negative and this cast
    // restores its bits.
    stamp.device = quint64(numbers[4]);
    stamp.inode = quint64(numbers[5]);
    stamp.hash = hash;
    return true;
}

} // namespace

namespace RecoveryFile {

QByteArray encode(const RecoveryRecord &record)
{
    // Encoded first: the last header line needs its size and digest.
    const QByteArray scorecard = ScorecardFile::encode(record.contents);
    QByteArray out = FirstLine;
    // Written even for a never-saved scorecard; the empty name comes back empty.
    out += "\nbelongs-to " + escaped(FileName::toNative(record.fileName));
    if (record.fileStamp.exists) {
        const FileStamp &stamp = record.fileStamp;
        out +=
            "\nfile-stamp " +
            QByteArray(record.fileStampSince == OpenFileGuard::Since::Saved ? "saved" : "opened");
        for (const qint64 number : {stamp.size, stamp.modifiedNs, stamp.changedNs, stamp.takenNs,
                                    qint64(stamp.device), qint64(stamp.inode)})
            out += ' ' + QByteArray::number(number);
        out += ' ' + (stamp.hash.isEmpty() ? QByteArray("-") : stamp.hash.toHex());
    }
    // In UTC with milliseconds; parse reads it back with the same format.
    out += "\nlast-step " + record.lastStep.toUTC().toString(Qt::ISODateWithMs).toLatin1();
    out += "\nunsaved " + QByteArray(record.unsaved ? "1" : "0");
    out += "\nfile-version " + escaped(record.fileProgramVersion.toUtf8());
    // The scorecard file always has four contact lines; the document may
    // hold fewer.
    out += "\ncontact-lines " + QByteArray::number(record.contents.contactLines.size());
    // A copy, since textsOf hands out pointers to change through.
    ScorecardFileContents contents = record.contents;
    for (const auto &[key, text] : textsOf(contents)) {
        // Texts the scorecard part gives back exactly are left to it.
        if (!scorecardHolds(*text))
            out += "\ntext " + key + ' ' + escaped(text->toUtf8());
    }
    // The last header line; parse stops reading lines there and takes the rest as the scorecard.
    out += "\nscorecard " + QByteArray::number(scorecard.size()) + ' ' + digestOf(scorecard) + '\n';
    return out + scorecard;
}

bool parse(const QByteArray &bytes, RecoveryRecord *record, ScorecardFileError *error)
{
    int lineNumber = 0;
    const auto fail = [error, &lineNumber](const QString &reason, bool atLine = true) {
        if (error) {
            error->line = atLine ? lineNumber : 0;
            error->reason = reason;
        }
        return false;
    };

    // Filled apart from `record`, which stays untouched on any failure.
    RecoveryRecord parsed;
    QList<std::pair<QByteArray, QString>> texts;
    int contactLines = ContactLineCount;
    qsizetype position = 0;
    for (;;) {
        // A header line without its line feed means the scorecard line was never reached.
        const qsizetype end = bytes.indexOf('\n', position);
        ++lineNumber;
        if (end < 0)
            return fail(QStringLiteral("the recovery file was cut short before its scorecard"));
        const QByteArray line = bytes.mid(position, end - position);
        position = end + 1;
        if (lineNumber == 1) {
            if (line != FirstLine)
                return fail(QStringLiteral("it is not a recovery file of this program"));
            continue;
        }
        // A line without a space is all key with an empty value.
        const qsizetype blank = line.indexOf(' ');
        const QByteArray key = line.left(blank);
        const QByteArray value = blank < 0 ? QByteArray() : line.mid(blank + 1);
        const QByteArray text = QByteArray::fromPercentEncoding(value);
        if (key == "belongs-to") {
            parsed.fileName = FileName::fromNative(text);
        } else if (key == "file-stamp") {
            if (!parseStamp(value, &parsed))
                return fail(QStringLiteral("the stamp of the file it belongs to is unreadable"));
        } else if (key == "last-step") {
            parsed.lastStep = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
            if (!parsed.lastStep.isValid())
                return fail(QStringLiteral("\"%1\" is no time").arg(QString::fromLatin1(value)));
        } else if (key == "unsaved" && (value == "0" || value == "1")) {
            parsed.unsaved = value == "1";
        } else if (key == "file-version") {
            parsed.fileProgramVersion = QString::fromUtf8(text);
        } else if (key == "contact-lines" && value.size() == 1 && value[0] >= '0' &&
                   value[0] <= '0' + ContactLineCount) {
            contactLines = value[0] - '0';
        } else if (key == "text" && value.contains(' ')) {
            texts.append({value.left(value.indexOf(' ')),
                          QString::fromUtf8(
                              QByteArray::fromPercentEncoding(value.mid(value.indexOf(' ') + 1)))});
        } else if (key == "scorecard") {
            const QList<QByteArray> parts = value.split(' ');
            bool sized = false;
            const qsizetype size = parts.value(0).toLongLong(&sized);
            // parts.value(0) gives an empty array when there is no first field, which fails the
            // number check.
            if (parts.size() != 2 || !sized || size < 0)
                return fail(
                    QStringLiteral("the size and check sum of the scorecard are unreadable"));
            const QByteArray scorecard = bytes.mid(position);
            // Kept because lineNumber is overwritten with the scorecard's own error line.
            const int headerLines = lineNumber;
            // A shorter part is refused here; a longer one passes and fails the exact size check
            // after the reader.
            if (scorecard.size() < size)
                return fail(QStringLiteral("the recovery file was cut short: it holds %1 of the "
                                           "%2 bytes of its scorecard")
                                .arg(scorecard.size())
                                .arg(size),
                            false);
            // The scorecard reader checks first, so that a damaged value is
            // named by its line.
            ScorecardFileError scorecardError;
            if (!ScorecardFile::parse(scorecard, &parsed.contents, &scorecardError)) {
                lineNumber = scorecardError.line > 0 ? headerLines + scorecardError.line : 0;
                return fail(scorecardError.reason, scorecardError.line > 0);
            }
            if (scorecard.size() != size || digestOf(scorecard) != parts.at(1))
                return fail(QStringLiteral("the scorecard was changed after it was recorded"),
                            false);
            // Only a checked scorecard ends the header loop with success.
            break;
        } else {
            // Unknown keys are refused; the line is quoted up to its first 80 bytes.
            return fail(QStringLiteral("\"%1\" is not a line of a recovery file")
                            .arg(QString::fromUtf8(line.left(80))));
        }
    }

    // The texts the scorecard file could not hold, as they were typed.
    parsed.contents.contactLines = parsed.contents.contactLines.mid(0, contactLines);
    // Any warnings the scorecard reader produced are dropped from the recovered contents.
    parsed.contents.warnings.clear();
    // Built after contact lines are cut to their count, so a text line for a contact or comment
    // beyond the lists finds no field and is ignored; of two lines with one key, the later wins.
    const auto fields = textsOf(parsed.contents);
    for (const auto &[key, text] : std::as_const(texts)) {
        for (const auto &[fieldKey, field] : fields) {
            if (fieldKey == key)
                *field = text;
        }
    }
    // A null `record` only checks the bytes.
    if (record)
        *record = parsed;
    return true;
}

bool read(const QString &path, RecoveryRecord *record, ScorecardFileError *error)
{
    if (error)
        *error = ScorecardFileError{path, 0, QString()};
    QByteArray bytes;
    QString reason;
    // Texts a scorecard file cannot hold are kept in the header, percent-
    // encoded: at most nine bytes a character of the largest scorecard.
    if (!SafeFile::read(path, 16 * ScorecardFile::MaximumFileSize, &bytes, &reason)) {
        if (error)
            error->reason = reason;
        return false;
    }
    // parse fills in line and reason and leaves the path.
    return parse(bytes, record, error);
}

} // namespace RecoveryFile
