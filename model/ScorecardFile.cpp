// The scorecard file: its line layout, the checks a file must pass before any
// of it reaches the open scorecard, and the atomic writer.
#include "ScorecardFile.h"

#include "Catalogue.h"
#include "FileName.h"
#include "ProgramVersion.h"
#include "SafeFile.h"
#include "Windows1252.h"

#include <QDir>

#include <charconv>

#include <sys/stat.h>

namespace {

// The largest scorecard that can be typed: 26 comments, three basic-information
// fields and four contact lines at their limits, with 26 points lines of an
// int each, 150 states and the version and variant lines; each line ends in
// CR LF.
static_assert(26 * (ScorecardFile::CommentLimit + 2) +
                      3 * (ScorecardFile::BasicInformationLimit + 2) +
                      4 * (ScorecardFile::ContactLineLimit + 2) + 26 * 13 + 150 * 7 + 2 * 64 <
                  ScorecardFile::MaximumFileSize,
              "a scorecard typed to its limits must fit a file");

constexpr int ContactLineCount = 4;

// A line of a damaged file may be megabytes of binary data; the message
// shows enough of it to recognise, without control characters that would
// cut or garble the message box.
QString shownText(const QString &text)
{
    constexpr qsizetype Limit = 80;
    QString shown = text.size() > Limit ? text.left(Limit) + QStringLiteral("...") : text;
    for (QChar &c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

QString notScorecardVariant(const QString &text)
{
    return QStringLiteral("not a scorecard file: ''%1'' is not \"%2\" or \"%3\"")
        .arg(shownText(text), QLatin1String(BigMunicipality), QLatin1String(SmallMunicipality));
}

QString tooLarge()
{
    return QStringLiteral("not a scorecard file: it is larger than %1 MiB")
        .arg(ScorecardFile::MaximumFileSize / (1024 * 1024));
}

QString tooLargeOnceSaved(qint64 savedSize)
{
    return QStringLiteral("the scorecard would take %1 bytes once saved (each line ending in CR LF "
                          "and the points worked out again), more than the %2 MiB a scorecard "
                          "file may hold")
        .arg(QString::number(savedSize),
             QString::number(ScorecardFile::MaximumFileSize / (1024 * 1024)));
}

// Hands out the file's lines in order; past the end every line is empty, so
// a short file fails at its first missing line that must hold a number.
class LineReader
{
public:
    explicit LineReader(const QByteArray &bytes) : m_bytes(bytes) {}

    int lineNumber() const { return m_lineNumber; }
    // The number of the file's last line once a line past it was handed
    // out, else 0.
    int endedAtLine() const { return m_endedAtLine; }
    // Whether the last line handed out ended without a line end.
    bool lastLineUnended() const { return m_unended; }
    // Lines the file holds after the ones handed out; a line end at the very
    // end of the file starts no line of its own.
    int linesLeft() const
    {
        if (m_position >= m_bytes.size())
            return 0;
        const QByteArrayView rest(m_bytes.constData() + m_position, m_bytes.size() - m_position);
        return int(rest.count('\n')) + (rest.endsWith('\n') ? 0 : 1);
    }

    // A CR left inside a line (from a file edited elsewhere) reads as the
    // blank the writer would put there, so a value reads as it will be saved.
    QString next()
    {
        const QByteArrayView line = nextBytes();
        QString text = Windows1252::decode(line);
        if (line.contains('\r'))
            text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return text;
    }

    // The next line as the file holds it, without its line end.
    QByteArrayView nextBytes()
    {
        ++m_lineNumber;
        m_unended = false;
        if (m_position >= m_bytes.size()) {
            if (m_endedAtLine == 0)
                m_endedAtLine = m_lineNumber - 1;
            return QByteArrayView();
        }
        qsizetype end = m_bytes.indexOf('\n', m_position);
        if (end < 0) {
            end = m_bytes.size();
            m_unended = true;
        }
        QByteArrayView line(m_bytes.constData() + m_position, end - m_position);
        m_position = end + 1;
        // CR LF is what this program writes; plain LF comes from files that
        // passed through other tools.
        if (line.endsWith('\r'))
            line.chop(1);
        return line;
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_position = 0;
    int m_lineNumber = 0;
    int m_endedAtLine = 0;
    bool m_unended = false;
};

// Bytes that a line of the given length takes when the program saves it.
constexpr qint64 savedLineSize(qsizetype length)
{
    return qint64(length) + 2;
}

// Bytes of a line holding `value` as the program writes numbers.
constexpr qint64 savedNumberLineSize(int value)
{
    qint64 length = value < 0 ? 2 : 1;
    for (qint64 rest = value < 0 ? -qint64(value) : value; rest >= 10; rest /= 10)
        ++length;
    return savedLineSize(qsizetype(length));
}

// The points lines a save writes once the file is open, so that the reader
// can tell the size of that save: a big scorecard works its points out from
// the option states (the last chosen option of an item counts), a small one
// keeps its points lines; their total follows, held within an int.
QList<int> pointsOnceOpened(const Catalogue &catalogue, const ScorecardFileContents &contents)
{
    const int items = int(catalogue.items.size());
    QList<int> points(items + 1, 0);
    const bool big = &catalogue == &bigMunicipalityCatalogue();
    qint64 total = 0;
    for (int k = 1; k <= items; ++k) {
        int &value = points[k - 1];
        if (big) {
            const auto options = catalogue.items[std::size_t(k - 1)].answerOptions();
            for (int j = 0; j < int(options.size()); ++j) {
                if (contents.optionStates[std::size_t(firstOptionRow(k) + j - 1)] == OptionSelected)
                    value = options[std::size_t(j)].points;
            }
        } else {
            value = contents.points.value(k - 1);
        }
        total += value;
    }
    points[items] = int(std::clamp<qint64>(total, std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max()));
    return points;
}

QString stateWarning(const QString &text)
{
    return QStringLiteral("option state %1 is neither %2 nor %3; it counts as not selected")
        .arg(shownText(text), QString::number(OptionUnselected), QString::number(OptionSelected));
}

// An unanswered item shows 0, whatever its options are worth.
bool isOfferedPoints(const CatalogueItem &item, int points)
{
    if (points == 0)
        return true;
    for (const CatalogueOption &option : item.answerOptions()) {
        if (option.points == points)
            return true;
    }
    return false;
}

// A value spans one line of the file; a line break inside a text would shift
// every later line and make the file unreadable.
QString asOneLine(QString text)
{
    for (QChar &c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return text;
}

// The four contact lines as a file holds them, however many were given.
QStringList contactLinesOf(const ScorecardFileContents &contents)
{
    QStringList lines;
    for (int i = 0; i < ContactLineCount; ++i)
        lines.append(contents.contactLines.value(i).left(ScorecardFile::ContactLineLimit));
    return lines;
}

} // namespace

QString ScorecardFileError::message() const
{
    const QString file = FileName::shown(QDir::toNativeSeparators(path));
    if (line > 0)
        return QStringLiteral("Cannot open \"%1\": line %2: %3")
            .arg(file, QString::number(line), reason);
    return QStringLiteral("Cannot open \"%1\": %2").arg(file, reason);
}

namespace ScorecardFile {

bool parse(const QByteArray &bytes, ScorecardFileContents *contents, ScorecardFileError *error)
{
    const auto fail = [error](int line, const QString &reason) {
        if (error) {
            error->line = line;
            error->reason = reason;
        }
        return false;
    };
    if (bytes.size() > MaximumFileSize)
        return fail(0, tooLarge());
    if (bytes.isEmpty())
        return fail(1, QStringLiteral("not a scorecard file: the file is empty"));

    LineReader in(bytes);
    // A line that must hold a value, past the end of a file cut short, is
    // refused as an empty one, and the message says where the file ends.
    const auto failHere = [&](const QString &reason) {
        return fail(in.lineNumber(), in.endedAtLine() == 0
                                         ? reason
                                         : QStringLiteral("%1 (the file ends at line %2)")
                                               .arg(reason, QString::number(in.endedAtLine())));
    };
    ScorecardFileContents parsed;
    const auto warn = [&](const QString &reason) {
        parsed.warnings.append({in.lineNumber(), reason});
    };
    // What the scorecard takes when it is saved again, byte for byte: a file
    // is accepted only when that fits the limit too, so whatever is opened can
    // be saved and opened again, and whatever is saved opens. Line ends become
    // CR LF, the version line becomes this program's, numbers are written
    // plainly and the points are worked out anew.
    qint64 savedSize = 0;
    const auto text = [&] {
        QString value = in.next();
        savedSize += savedLineSize(value.size());
        return value;
    };

    parsed.programVersion = in.next();
    savedSize += savedLineSize(qsizetype(qstrlen(ProgramVersionText)));
    parsed.variant = text();
    const Catalogue *catalogue = findCatalogue(parsed.variant);
    if (!catalogue)
        return failHere(notScorecardVariant(parsed.variant));
    parsed.providerName = text();
    parsed.additionalDetails = text();
    parsed.assessmentDate = text();
    for (int i = 0; i < ContactLineCount; ++i) {
        const QString line = in.next();
        if (line.size() > ContactLineLimit)
            warn(QStringLiteral(
                     "the contact line is longer than %1 characters; the rest is not read")
                     .arg(ContactLineLimit));
        parsed.contactLines.append(line.left(ContactLineLimit));
        savedSize += savedLineSize(parsed.contactLines.last().size());
    }

    // Each item's points, then the total; all must be whole numbers even
    // though a big scorecard recomputes them from its option states.
    const int items = int(catalogue->items.size());
    for (int i = 0; i <= items; ++i) {
        const QByteArrayView bytes = in.nextBytes();
        int points = 0;
        if (!toIntegerStrict(bytes, &points))
            return failHere(invalidIntegerMessage(shownText(Windows1252::decode(bytes))));
        if (i < items && !isOfferedPoints(catalogue->items[std::size_t(i)], points))
            warn(QStringLiteral("no option of item %1 is worth %2 points")
                     .arg(QString::number(i + 1), shownText(Windows1252::decode(bytes))));
        parsed.points.append(points);
    }
    for (int i = 0; i <= items; ++i)
        parsed.comments.append(text());
    // 150 numbers: read from the bytes, decoded only for a message.
    for (int &state : parsed.optionStates) {
        const QByteArrayView value = in.nextBytes();
        if (!toIntegerStrict(value, &state))
            return failHere(invalidIntegerMessage(shownText(Windows1252::decode(value))));
        if (state != OptionUnselected && state != OptionSelected)
            warn(stateWarning(Windows1252::decode(value)));
    }
    // A big scorecard keeps its states as the file holds them; a small one
    // gets them anew from its points, each unselected or selected.
    static_assert(savedNumberLineSize(OptionUnselected) == savedNumberLineSize(OptionSelected));
    const bool big = catalogue == &bigMunicipalityCatalogue();
    for (const int state : parsed.optionStates)
        savedSize += savedNumberLineSize(big ? state : OptionUnselected);
    for (const int points : pointsOnceOpened(*catalogue, parsed))
        savedSize += savedNumberLineSize(points);
    if (savedSize > MaximumFileSize)
        return fail(0, tooLargeOnceSaved(savedSize));
    parsed.savedSize = savedSize;

    // Damage that leaves the layout readable: a cut last line, or lines that
    // do not belong to the scorecard.
    if (in.lastLineUnended())
        warn(QStringLiteral("the last line has no line end; the file may have been cut short"));
    if (const int extra = in.linesLeft(); extra > 0) {
        in.next();
        warn(extra == 1
                 ? QStringLiteral("a line after the last line of the scorecard")
                 : QStringLiteral("%1 lines after the last line of the scorecard").arg(extra));
    }

    if (contents)
        *contents = parsed;
    return true;
}

bool read(const QString &path, ScorecardFileContents *contents, ScorecardFileError *error)
{
    if (error)
        *error = ScorecardFileError{path, 0, QString()};
    QByteArray bytes;
    QString reason;
    if (!SafeFile::read(path, MaximumFileSize, &bytes, &reason)) {
        if (error)
            error->reason = reason;
        return false;
    }
    return parse(bytes, contents, error);
}

QStringList contactLinesAsKept(const QStringList &lines)
{
    QStringList kept = lines.mid(0, ContactLineCount - 1);
    if (lines.size() == ContactLineCount) {
        kept.append(lines.last());
    } else if (lines.size() > ContactLineCount) {
        // Lines pasted beyond the last join it; blank ones add nothing.
        QStringList joined;
        for (const QString &line : lines.mid(ContactLineCount - 1)) {
            if (!line.trimmed().isEmpty())
                joined.append(line);
        }
        kept.append(joined.join(QLatin1Char(' ')));
    }
    for (QString &line : kept)
        line.truncate(ContactLineLimit);
    return kept;
}

QStringList unencodableFields(const ScorecardFileContents &contents)
{
    QStringList fields;
    const auto check = [&fields](const QString &text, const QString &field) {
        if (!Windows1252::canEncode(text))
            fields.append(field);
    };
    check(contents.providerName, QStringLiteral("Name of Municipality / Water Service Provider"));
    check(contents.additionalDetails, QStringLiteral("Additional details"));
    check(contents.assessmentDate, QStringLiteral("Assessment Date"));
    const QStringList contacts = contactLinesOf(contents);
    for (int i = 0; i < contacts.size(); ++i)
        check(contacts.at(i), QStringLiteral("Contact line %1").arg(i + 1));
    const int n = int(contents.comments.size());
    for (int row = 1; row <= n; ++row) {
        check(contents.comments.at(row - 1), row < n ? QStringLiteral("Comment on item %1").arg(row)
                                                     : QStringLiteral("Comment on the total row"));
    }
    return fields;
}

QByteArray encode(const ScorecardFileContents &contents)
{
    // The document compares this form after every change, so it is built
    // in one buffer, without a string per line.
    QStringList texts;
    texts << contents.programVersion << contents.variant << contents.providerName
          << contents.additionalDetails << contents.assessmentDate << contactLinesOf(contents);
    const QStringList &comments = contents.comments;

    // One byte a character, two for each line end and at most eleven digits
    // and a sign for a number: the room is known before a byte is written.
    qsizetype room = 0;
    for (const QString &text : std::as_const(texts))
        room += text.size() + 2;
    for (const QString &text : comments)
        room += text.size() + 2;
    room += (contents.points.size() + qsizetype(contents.optionStates.size())) * 13;
    QByteArray bytes(room, Qt::Uninitialized);
    char *out = bytes.data();
    const auto writeText = [&out](const QString &text) {
        if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
            out = Windows1252::encodeInto(out, asOneLine(text));
        else
            out = Windows1252::encodeInto(out, text);
        *out++ = '\r';
        *out++ = '\n';
    };
    const auto writeNumber = [&out](int value) {
        out = std::to_chars(out, out + 11, value).ptr;
        *out++ = '\r';
        *out++ = '\n';
    };
    for (const QString &text : std::as_const(texts))
        writeText(text);
    for (const int points : contents.points)
        writeNumber(points);
    for (const QString &text : comments)
        writeText(text);
    for (const int state : contents.optionStates)
        writeNumber(state);
    bytes.truncate(out - bytes.constData());
    return bytes;
}

bool write(const ScorecardFileContents &contents, const QString &path, QString *error)
{
    const QByteArray bytes = encode(contents);
    QString reason;
    // Nothing can be typed that makes a scorecard this large; the check keeps
    // the promise that every saved file can be opened again.
    if (bytes.size() > MaximumFileSize)
        reason = QStringLiteral("the scorecard would be larger than %1 MiB; shorten the longest "
                                "comments and save again")
                     .arg(MaximumFileSize / (1024 * 1024));
    else if (SafeFile::write(path, bytes, &reason))
        return true;
    if (error)
        *error = QStringLiteral("Cannot save \"%1\": %2")
                     .arg(FileName::shown(QDir::toNativeSeparators(path)), reason);
    return false;
}

QString outputRefusal(const QString &path)
{
    struct stat status;
    if (::stat(FileName::toNative(path).constData(), &status) != 0)
        return QString(); // nothing there yet
    // The first two lines are all the test reads. A scorecard the reader
    // opens holds them within its largest size, however long its first
    // line; a page of megabytes written before costs no more than that.
    QByteArray bytes;
    QString reason;
    if (!SafeFile::read(path, MaximumFileSize, &bytes, &reason)) {
        // A file that cannot be read could be a scorecard; it is kept.
        return QStringLiteral("cannot tell whether it is a scorecard file (%1); it is not "
                              "replaced")
            .arg(reason);
    }
    const qsizetype first = bytes.indexOf('\n');
    if (first < 0)
        return QString();
    QByteArrayView second(bytes.constData() + first + 1, bytes.size() - first - 1);
    if (const qsizetype end = second.indexOf('\n'); end >= 0)
        second.truncate(end);
    if (second.endsWith('\r'))
        second.chop(1);
    if (!findCatalogue(Windows1252::decode(second)))
        return QString();
    return QStringLiteral("it is a scorecard file; an output never replaces one");
}

} // namespace ScorecardFile
