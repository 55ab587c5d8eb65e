// Writing tables as an .xlsx workbook with libxlsxwriter.
#include "WorkbookWriter.h"

#include "CliSupport.h"
#include "EndingSignals.h"
#include "FileName.h"
#include "PlainText.h"
#include "ScorecardBasics.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

// The most characters a workbook cell holds, and the rows of a worksheet.
constexpr qsizetype MaximumCellText = 32767;
constexpr qsizetype MaximumRows = LXW_ROW_MAX;
// Column widths in characters: room for a short header, never wider than
// a window.
constexpr double NarrowestColumn = 6.0;
constexpr double WidestColumn = 60.0;

// Text as the workbook stores it: what the CSV shows, but valid UTF-8, so a
// byte of a file name that is not UTF-8 (kept as a lone surrogate) becomes
// U+FFFD.
QByteArray workbookText(const QString &text)
{
    QString clean = withoutControlCharacters(text);
    for (qsizetype i = 0; i < clean.size(); ++i) {
        const QChar c = clean.at(i);
        if (c.isHighSurrogate() && i + 1 < clean.size() && clean.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            clean[i] = QChar::ReplacementCharacter;
    }
    return clean.toUtf8();
}

// The colour as libxlsxwriter takes it, 0xRRGGBB.
lxw_color_t rgbOf(BgrColour colour)
{
    return rgbFromBgr(colour) & 0xFFFFFFu;
}

// The formats of one workbook, each made once: the library keeps every format
// added, and a workbook holds a limited number. Looked up for every number
// cell, so by plain values and not by a name built each time.
class Formats
{
public:
    explicit Formats(lxw_workbook *workbook) : m_workbook(workbook)
    {
        m_header = workbook_add_format(workbook);
        format_set_bold(m_header);
    }

    lxw_format *header() const { return m_header; }

    lxw_format *of(const TableCell &cell)
    {
        if (cell.points) {
            // The fill of the points scale; white text on red and orange,
            // as the program's tables write it.
            bool onScale = false;
            const BgrColour fill = pointsColour(int(cell.value), &onScale);
            if (!onScale)
                return nullptr;
            const bool dark = cell.value == 0 || cell.value == 1;
            return cached(m_pointFormats, {fill, dark}, [&](lxw_format *format) {
                format_set_pattern(format, LXW_PATTERN_SOLID);
                format_set_bg_color(format, rgbOf(fill));
                format_set_font_color(format, dark ? LXW_COLOR_WHITE : LXW_COLOR_BLACK);
            });
        }
        if (!cell.withSign && cell.decimals == 0)
            return nullptr;
        return cached(m_numberFormats, {cell.decimals, cell.withSign}, [&](lxw_format *format) {
            const QString zeros =
                cell.decimals > 0 ? QStringLiteral("0.") + QString(cell.decimals, QLatin1Char('0'))
                                  : QStringLiteral("0");
            // A change: "+1", "-0.67", and no change as a plain "0".
            const QString numberFormat =
                cell.withSign ? QStringLiteral("+%1;-%1;%1").arg(zeros) : zeros;
            format_set_num_format(format, numberFormat.toLatin1().constData());
        });
    }

private:
    template <typename Key, typename Make>
    lxw_format *cached(std::map<Key, lxw_format *> &formats, const Key &key, Make make)
    {
        auto found = formats.find(key);
        if (found == formats.end()) {
            lxw_format *format = workbook_add_format(m_workbook);
            make(format);
            found = formats.emplace(key, format).first;
        }
        return found->second;
    }

    lxw_workbook *m_workbook;
    lxw_format *m_header = nullptr;
    // By fill and dark text; by decimals and sign.
    std::map<std::pair<BgrColour, bool>, lxw_format *> m_pointFormats;
    std::map<std::pair<int, bool>, lxw_format *> m_numberFormats;
};

QString errorText(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

// Failures of the library's own files, whose cause is the system's (a full
// or read-only temporary folder).
bool isFileError(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return true;
    default:
        return false;
    }
}

// The library tells of a failure on the standard error output in words of
// its own; while one lives those are held back, and the command says what
// failed once, in its own line.
class LibraryMessagesHeld final
{
public:
    LibraryMessagesHeld()
    {
        std::fflush(stderr);
        m_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~LibraryMessagesHeld()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    LibraryMessagesHeld(const LibraryMessagesHeld &) = delete;
    LibraryMessagesHeld &operator=(const LibraryMessagesHeld &) = delete;

private:
    int m_saved = -1;
};

// Where a failed cell is: "row 12 (FILE), column provider of sheet NAME".
QString cellPlace(const Table &table, qsizetype row, qsizetype column)
{
    const TableRow &cells = table.rows.at(row);
    const QString first = cells.isEmpty() ? QString() : cells.first().shown();
    return QStringLiteral("the %1 of row %2 (%3) on the sheet %4")
        .arg(table.header.value(column), QString::number(row + 2), FileName::shown(first),
             table.name);
}

bool writeSheet(lxw_workbook *workbook, Formats &formats, const Table &table, QString *reason)
{
    if (table.rows.size() + 1 > MaximumRows) {
        *reason = QStringLiteral("the sheet %1 would have %2 rows; a workbook sheet holds at "
                                 "most %3")
                      .arg(table.name)
                      .arg(table.rows.size() + 1)
                      .arg(MaximumRows);
        return false;
    }
    lxw_worksheet *sheet = [&] {
        const EndingSignals::Held held; // see workbookBytes()
        return workbook_add_worksheet(workbook, table.name.toUtf8().constData());
    }();
    if (!sheet) {
        *reason = QStringLiteral("the sheet %1 could not be made").arg(table.name);
        return false;
    }
    const qsizetype columns = table.header.size();
    std::vector<qsizetype> widths(std::size_t(columns), 0);
    const auto fit = [&](qsizetype column, qsizetype characters) {
        widths[std::size_t(column)] = std::max(widths[std::size_t(column)], characters);
    };
    for (qsizetype c = 0; c < columns; ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), table.header.at(c).toUtf8().constData(),
                               formats.header());
        fit(c, table.header.at(c).size());
    }
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        const TableRow &row = table.rows.at(r);
        for (qsizetype c = 0; c < row.size() && c < columns; ++c) {
            const TableCell &cell = row.at(c);
            const auto at = lxw_row_t(r + 1);
            lxw_error error = LXW_NO_ERROR;
            switch (cell.kind) {
            case TableCell::Kind::Empty:
                continue;
            case TableCell::Kind::Text: {
                if (cell.text.size() > MaximumCellText) {
                    *reason = QStringLiteral("%1 has %2 characters; a workbook cell holds at "
                                             "most %3")
                                  .arg(cellPlace(table, r, c))
                                  .arg(cell.text.size())
                                  .arg(MaximumCellText);
                    return false;
                }
                error = worksheet_write_string(sheet, at, lxw_col_t(c),
                                               workbookText(cell.text).constData(), nullptr);
                fit(c, cell.text.size());
                break;
            }
            case TableCell::Kind::Number:
                error =
                    worksheet_write_number(sheet, at, lxw_col_t(c), cell.value, formats.of(cell));
                fit(c, cell.shown().size());
                break;
            }
            if (error != LXW_NO_ERROR) {
                *reason = QStringLiteral("%1: %2").arg(cellPlace(table, r, c), errorText(error));
                return false;
            }
        }
    }
    for (qsizetype c = 0; c < columns; ++c) {
        // A little more than the widest text, for the filter's button.
        const double width =
            std::clamp(double(widths[std::size_t(c)]) + 3.0, NarrowestColumn, WidestColumn);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    if (columns > 0)
        worksheet_autofilter(sheet, 0, 0, lxw_row_t(table.rows.size()), lxw_col_t(columns - 1));
    return true;
}

} // namespace

bool workbookBytes(const QList<Table> &sheets, const WorkbookProperties &properties,
                   QByteArray *bytes, QString *reason)
{
    // The library writes its file by name. Where the system allows, that is
    // an unnamed file in the temporary folder, reached through /proc, so
    // that nothing is left behind whatever ends the program; elsewhere a
    // private folder that is removed with everything in it. The library's
    // own temporary files lose their names the moment they are made (when a
    // sheet is added and while the workbook is closed); Ctrl+C, kill or a
    // logout waits for those steps, so that none is cut in between. The
    // output itself is then written as every other output is.
    const QByteArray temporaryFolder = QFile::encodeName(QDir::tempPath());
    const int unnamed = ::open(temporaryFolder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    const auto closeUnnamed = qScopeGuard([unnamed] {
        if (unnamed >= 0)
            ::close(unnamed);
    });
    std::optional<QTemporaryDir> folder;
    if (unnamed < 0 && !folder.emplace().isValid()) {
        *reason =
            QStringLiteral("no temporary folder for the workbook: %1").arg(folder->errorString());
        return false;
    }
    const QByteArray path =
        unnamed >= 0 ? "/proc/self/fd/" + QByteArray::number(unnamed)
                     : QFile::encodeName(folder->filePath(QStringLiteral("workbook.xlsx")));
    // Rows go to disk as they are written, so thousands of rows take little
    // memory; every sheet is written row by row, as that asks.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    QByteArray libraryFolder = folder ? QFile::encodeName(folder->path()) : temporaryFolder;
    options.tmpdir = libraryFolder.data();
    lxw_workbook *workbook = workbook_new_opt(path.constData(), &options);
    if (!workbook) {
        *reason = QStringLiteral("the workbook could not be made");
        return false;
    }
    // The properties are XML inside the workbook, which has no place for
    // control characters.
    QByteArray title = withoutControlCharacters(properties.title).toUtf8();
    QByteArray subject = withoutControlCharacters(properties.subject).toUtf8();
    lxw_doc_properties documentProperties{};
    documentProperties.title = title.data();
    documentProperties.subject = subject.data();
    workbook_set_properties(workbook, &documentProperties);

    Formats formats(workbook);
    bool ok = true;
    for (const Table &table : sheets) {
        if (!writeSheet(workbook, formats, table, reason)) {
            ok = false;
            break;
        }
    }
    // Closing writes the file, and frees the workbook even after a failure.
    int systemError = 0;
    const lxw_error closed = [&] {
        const EndingSignals::Held held;
        const LibraryMessagesHeld quiet;
        errno = 0;
        const lxw_error result = workbook_close(workbook);
        systemError = errno;
        return result;
    }();
    if (!ok)
        return false;
    if (closed != LXW_NO_ERROR) {
        *reason = isFileError(closed) && systemError != 0
                      ? QStringLiteral("the workbook could not be made in the temporary folder "
                                       "%1: %2")
                            .arg(FileName::shown(QFile::decodeName(libraryFolder)),
                                 QString::fromLocal8Bit(std::strerror(systemError)))
                      : errorText(closed);
        return false;
    }
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

bool writeWorkbook(const QString &out, const QList<Table> &sheets,
                   const WorkbookProperties &properties)
{
    QByteArray bytes;
    QString reason;
    if (!workbookBytes(sheets, properties, &bytes, &reason)) {
        printError(QStringLiteral("%1: %2").arg(FileName::shown(out), reason));
        return false;
    }
    return writeOutputFile(out, bytes);
}
