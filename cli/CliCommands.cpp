// The commands of quorval-cli and their command-line parsing. check and
// summary run here on Qt Core alone; diagram and report are passed in by the
// drawing module (CliDrawingCommands).
#include "CliCommands.h"

#include "ComparisonOutput.h"
#include "FileName.h"
#include "JsonSummaryWriter.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"
#include "ScorecardReading.h"
#include "ScorecardRecord.h"
#include "SummaryTable.h"
#include "TrendOutput.h"
#include "WorkbookWriter.h"

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <map>

ScorecardRecord tableRecord(const QString &file, const ScorecardDocument &document)
{
    ScorecardRecord record = ScorecardRecord::fromDocument(file, document);
    record.provider = record.provider.trimmed();
    return record;
}

namespace {

// Reads every file given, whether or not an earlier one was refused, so one run reports all of
// them; the exit status is the worst seen.
int runCheck(const QStringList &arguments)
{
    CommandParser command(QStringLiteral("check"), QStringLiteral("[options] FILE..."),
                          QStringLiteral("Reads each scorecard file with the program's own reader. "
                                         "Prints nothing for a good file, one line to standard "
                                         "error for a refused one, and one line for each sign of "
                                         "damage in a file that is still read: FILE: line N: "
                                         "warning: REASON."));
    const QCommandLineOption strictOption(
        QStringLiteral("strict"),
        QStringLiteral("Warnings count as refusals: exit status 1 when any file has one."));
    command.parser().addOption(strictOption);
    command.addFileListOptions();
    command.parser().addPositionalArgument(QStringLiteral("FILE"),
                                           QStringLiteral("Scorecard files (.sc) to check."),
                                           QStringLiteral("FILE..."));
    int exitCode = CliSuccess;
    QStringList files;
    // False means parsing has already settled the outcome, for example a usage error or a help
    // request, and exitCode holds the status to return.
    if (!command.parseFiles(arguments, &files, &exitCode))
        return exitCode;
    const bool strict = command.parser().isSet(strictOption);

    for (const QString &file : files) {
        ScorecardFileContents contents;
        ScorecardFileError error;
        // A refused file gives one line and a failure status; its warnings are not printed.
        if (!ScorecardFile::read(file, &contents, &error)) {
            printError(refusalLine(file, error));
            exitCode = CliFailure;
            continue;
        }
        for (const ScorecardFileWarning &warning : contents.warnings)
            printError(
                QStringLiteral("%1: line %2: warning: %3")
                    .arg(FileName::shown(file), QString::number(warning.line), warning.reason));
        // Without --strict, warnings are printed but leave the exit status as it was.
        if (strict && !contents.warnings.isEmpty())
            exitCode = CliFailure;
    }
    return exitCode;
}

// The kinds of table a command writes: CSV or JSON to standard output or a
// file, a workbook to a file only (it is no text).
enum class TableKind
{
    Csv,
    Json,
    Workbook,
};

// The table's kind after --format and the output's ending: with an output
// the ending chooses, and --format, when given, must say the same. `out` is
// empty without an output; its ending has been checked. False after a usage
// error.
bool tableKind(CommandParser &command, const QCommandLineOption &formatOption, const QString &out,
               TableKind *kind, int *exitCode)
{
    // The option defaults to "csv", so an unset --format still passes this check; a value such as
    // "xml" is a usage error even when an output's ending would choose the format.
    const QString format = command.parser().value(formatOption);
    if (format != QLatin1String("csv") && format != QLatin1String("json")) {
        *exitCode =
            command.usageError(QStringLiteral("unknown format '%1': use csv or json").arg(format));
        return false;
    }
    if (out.isEmpty()) {
        *kind = format == QLatin1String("json") ? TableKind::Json : TableKind::Csv;
        return true;
    }
    *kind = hasSuffix(out, ".json")   ? TableKind::Json
            : hasSuffix(out, ".xlsx") ? TableKind::Workbook
                                      : TableKind::Csv;
    // A given format agrees only when the two name the same text kind: json with ".json", csv with
    // ".csv". A workbook output never agrees, so any explicit --format beside an .xlsx output is
    // refused, while the unset default never conflicts.
    const bool agrees = (format == QLatin1String("json")) == (*kind == TableKind::Json) &&
                        *kind != TableKind::Workbook;
    if (command.parser().isSet(formatOption) && !agrees) {
        *exitCode = command.usageError(
            QStringLiteral("--format %1 does not go with the output %2; its ending chooses "
                           "the format")
                .arg(format, FileName::shown(out)));
        return false;
    }
    return true;
}

QCommandLineOption formatOption()
{
    return QCommandLineOption(QStringLiteral("format"),
                              QStringLiteral("Output format: csv (default) or json. With an "
                                             "output file its ending chooses the format."),
                              QStringLiteral("csv|json"), QStringLiteral("csv"));
}

QCommandLineOption bomOption()
{
    return QCommandLineOption(
        QStringLiteral("bom"),
        QStringLiteral("Starts the CSV with a byte-order mark, so that a spreadsheet on Windows "
                       "reads it as UTF-8."));
}

// --bom names a CSV output; anything else is wrong usage.
bool bomAllowed(CommandParser &command, const QCommandLineOption &bom, bool csv, int *exitCode)
{
    // Only an explicit --bom beside output that is not CSV is refused.
    if (csv || !command.parser().isSet(bom))
        return true;
    *exitCode = command.usageError(QStringLiteral("--bom goes with CSV output only"));
    return false;
}

// "N scorecard file(s)" for a workbook's subject.
QString fileCount(qsizetype count)
{
    // A singular for one file and the number otherwise: 0 gives "0 scorecard files".
    return count == 1 ? QStringLiteral("1 scorecard file")
                      : QStringLiteral("%1 scorecard files").arg(count);
}

int runSummary(const QStringList &arguments)
{
    CommandParser command(QStringLiteral("summary"), QStringLiteral("[options] FILE..."),
                          QStringLiteral("Prints one record per readable scorecard file, in the "
                                         "order given, with the points as the program shows them "
                                         "(an unanswered item's points are empty). Refused files "
                                         "are reported on standard error and skipped."));
    const QCommandLineOption format = formatOption();
    const QCommandLineOption statsOption(
        QStringLiteral("stats"),
        QStringLiteral("Adds the rows count, min, median and max of every numeric column, for "
                       "each variant apart (CSV and workbook)."));
    const QCommandLineOption bom = bomOption();
    const QCommandLineOption output = outputOption(
        QStringLiteral("The file to write: OUT.csv, OUT.json or OUT.xlsx (a workbook, one sheet "
                       "per variant)."));
    command.parser().addOption(format);
    command.parser().addOption(statsOption);
    command.parser().addOption(bom);
    command.parser().addOption(output);
    command.addFileListOptions();
    command.parser().addPositionalArgument(QStringLiteral("FILE"),
                                           QStringLiteral("Scorecard files (.sc) to summarise."),
                                           QStringLiteral("FILE..."));
    int exitCode = CliSuccess;
    // The options are checked first, and the files are taken only after every usage error about
    // the options has had its chance to stop the run.
    if (!command.parse(arguments, &exitCode))
        return exitCode;

    const QString out = command.parser().value(output);
    const auto endings = {".csv", ".json", ".xlsx"};
    // The ending is checked here, before tableKind, which relies on it being one of these three.
    if (command.parser().isSet(output) && !hasOneOfSuffixes(out, endings))
        return command.usageError(
            QStringLiteral("the output must end in %1").arg(suffixChoice(endings)));
    TableKind kind = TableKind::Csv;
    if (!tableKind(command, format, out, &kind, &exitCode))
        return exitCode;
    const bool stats = command.parser().isSet(statsOption);
    // The JSON output is one array of scorecards; rows of statistics have no
    // place in it.
    if (kind == TableKind::Json && stats)
        return command.usageError(QStringLiteral("--stats goes with CSV and workbooks, not JSON"));
    if (!bomAllowed(command, bom, kind == TableKind::Csv, &exitCode))
        return exitCode;
    QStringList files;
    if (!command.takeFiles(&files, &exitCode))
        return exitCode;
    // The output is checked against the input files before any file is read, so a refused output
    // leaves nothing half written.
    if (command.parser().isSet(output) && !outputAllowed(command, files, out, &exitCode))
        return exitCode;

    // Standard output gets each record as it is read; a file is written whole
    // at the end.
    QByteArray text;
    // With an output file the bytes collect in `text` until the end; without one each record goes
    // out as soon as it is made.
    const auto emit = [&](const QByteArray &bytes) {
        if (out.isEmpty())
            writeBytes(stdout, bytes);
        else
            text += bytes;
    };
    JsonSummaryWriter jsonWriter;
    SummaryStatistics statistics;
    // std::map keeps the variants sorted by name, which is the order of the workbook's sheets.
    std::map<QString, QList<TableRow>> sheets; // the workbook's rows, by variant
    // A workbook gets no opening bytes; its header goes into each sheet at the end.
    if (kind == TableKind::Json)
        emit(JsonSummaryWriter::begin());
    else if (kind == TableKind::Csv)
        emit((command.parser().isSet(bom) ? QByteArray(Utf8ByteOrderMark) : QByteArray()) +
             csvHeaderLine(summaryHeader()));
    // One document for all files: opening a file replaces a scorecard whole
    // (the file fuzzer checks that an opened file gives the same over an
    // answered scorecard as over a fresh one), and its tables are reused.
    ScorecardDocument document;
    // Counts only the files that were opened, for the workbook's subject line.
    qsizetype read = 0;
    for (const QString &file : files) {
        // A refused file sets the failure status and is skipped; the files after it are still
        // summarised.
        if (!openScorecardFile(file, document)) {
            exitCode = CliFailure;
            continue;
        }
        ++read;
        const ScorecardRecord record = tableRecord(file, document);
        if (kind == TableKind::Json) {
            emit(jsonWriter.record(record));
            continue;
        }
        TableRow row = summaryRow(record);
        // Statistics are gathered from CSV and workbook rows only, since JSON with --stats was
        // refused above.
        if (stats)
            statistics.add(record, row);
        if (kind == TableKind::Csv)
            emit(csvLine(row));
        else
            sheets[record.variant].append(std::move(row));
    }
    if (kind == TableKind::Json) {
        emit(jsonWriter.end());
    } else if (kind == TableKind::Csv) {
        if (stats) {
            for (const TableRow &row : statistics.rows())
                emit(csvLine(row));
        }
    } else {
        // One sheet per variant: their items are different questions.
        QList<Table> tables;
        // The rows are moved out of the map into their tables; the map is not used afterwards.
        for (auto &[variant, rows] : sheets)
            tables.append({variant, summaryHeader(), std::move(rows)});
        // With no file read, the workbook still gets one sheet, named "Summary", holding the
        // header alone.
        if (tables.isEmpty())
            tables.append({QStringLiteral("Summary"), summaryHeader(), {}});
        // The statistics sheet comes after every variant's sheet.
        if (stats)
            tables.append({QStringLiteral("Statistics"), summaryHeader(), statistics.rows()});
        const WorkbookProperties properties{QStringLiteral("Scorecard summary"),
                                            QStringLiteral("Points, total and category scores "
                                                           "of %1")
                                                .arg(fileCount(read))};
        // A written workbook returns exitCode, so a refused input still gives status 1 even though
        // the other files were written.
        return writeWorkbook(out, tables, properties) ? exitCode : CliFailure;
    }
    if (out.isEmpty())
        return finishOutput(exitCode);
    // The whole text is written to the file in one call at the end; a failed write gives failure
    // whatever the inputs did.
    return writeOutputFile(out, text) ? exitCode : CliFailure;
}

// Opens every file as the program does. Each refused one is reported as
// `check` reports it; false when any was refused.
bool openRecords(const QStringList &files, QList<ScorecardRecord> *records)
{
    // Every file is opened even after a refusal, so that each refused file is reported in the same
    // run.
    bool ok = true;
    ScorecardDocument document; // reused, as in runSummary
    for (const QString &file : files) {
        if (!openScorecardFile(file, document)) {
            ok = false;
            continue;
        }
        records->append(tableRecord(file, document));
    }
    return ok;
}

// Writes a table to standard output or to `out`: CSV (with the byte-order
// mark on request), JSON made by `json`, or a workbook.
int writeTable(const QString &out, TableKind kind, bool bom, const Table &table,
               const std::function<QByteArray()> &json, const WorkbookProperties &properties)
{
    // A workbook holds the one table as its only sheet and is written only to a file, never to
    // standard output.
    if (kind == TableKind::Workbook)
        return writeWorkbook(out, {table}, properties) ? CliSuccess : CliFailure;
    // `json` is called only when JSON is asked for, so callers with no JSON form can pass a
    // function that returns nothing.
    const QByteArray text =
        kind == TableKind::Json
            ? json()
            : (bom ? QByteArray(Utf8ByteOrderMark) : QByteArray()) + csvTable(table);
    if (out.isEmpty()) {
        writeBytes(stdout, text);
        return finishOutput(CliSuccess);
    }
    return writeOutputFile(out, text) ? CliSuccess : CliFailure;
}

// A picture or PDF asked for where the drawing module was not loaded: never
// without a word.
int notDrawn(const QString &out)
{
    printError(QStringLiteral("%1: cannot be drawn: the drawing module was not loaded for it")
                   .arg(FileName::shown(out)));
    return CliFailure;
}

int runCompare(const QStringList &arguments, const CliDrawingCommands *drawing)
{
    CommandParser command(
        QStringLiteral("compare"), QStringLiteral("[options] EARLIER LATER"),
        QStringLiteral("Compares two scorecards of the same variant, item by item. Prints CSV "
                       "(or JSON) of the points, the total, the category scores and the answered "
                       "count of both with their change; with an output file OUT.png or OUT.bmp "
                       "writes the spider diagram of both, OUT.pdf a comparison report, OUT.csv, "
                       "OUT.json or OUT.xlsx the table."));
    const QCommandLineOption format = formatOption();
    const QCommandLineOption bom = bomOption();
    const QCommandLineOption output = outputOption(
        QStringLiteral("The file to write: .png or .bmp (diagram), .pdf (report), .csv, .json "
                       "or .xlsx (the table)."));
    command.parser().addOption(format);
    command.parser().addOption(bom);
    command.parser().addOption(output);
    command.parser().addPositionalArgument(QStringLiteral("EARLIER"),
                                           QStringLiteral("The earlier scorecard file (.sc)."));
    command.parser().addPositionalArgument(QStringLiteral("LATER"),
                                           QStringLiteral("The later scorecard file (.sc)."));
    int exitCode = CliSuccess;
    if (!command.parse(arguments, &exitCode))
        return exitCode;
    const QStringList files = command.parser().positionalArguments();
    // Exactly two positional files are needed, in the order earlier, later.
    if (files.size() != 2)
        return command.usageError(QStringLiteral("give two files: EARLIER and LATER"));
    const QString out = command.parser().value(output);
    const auto endings = {".png", ".bmp", ".pdf", ".csv", ".json", ".xlsx"};
    if (command.parser().isSet(output) && !hasOneOfSuffixes(out, endings))
        return command.usageError(
            QStringLiteral("the output must end in %1").arg(suffixChoice(endings)));
    // No output means a CSV or JSON table on standard output; only the three table endings make a
    // table file.
    const bool table =
        !command.parser().isSet(output) || hasOneOfSuffixes(out, {".csv", ".json", ".xlsx"});
    TableKind kind = TableKind::Csv;
    // For a picture or a PDF, the empty output passed here keeps its ending from choosing a kind;
    // the call then only checks that the --format value is one of the two known ones.
    if (!tableKind(command, format, table ? out : QString(), &kind, &exitCode))
        return exitCode;
    // An explicit --format beside a picture or PDF output is a usage error, since nothing it names
    // would be written.
    if (!table && command.parser().isSet(format))
        return command.usageError(QStringLiteral("--format goes with a table, not with the "
                                                 "output %1")
                                      .arg(FileName::shown(out)));
    if (!bomAllowed(command, bom, table && kind == TableKind::Csv, &exitCode))
        return exitCode;
    if (command.parser().isSet(output) && !outputAllowed(command, files, out, &exitCode))
        return exitCode;

    QList<ScorecardRecord> records;
    // Any refused file stops the command before anything is written.
    if (!openRecords(files, &records))
        return CliFailure;
    // Both indexes hold: openRecords returned true, so both files were opened and appended in
    // order.
    const ScorecardRecord &earlier = records.at(0);
    const ScorecardRecord &later = records.at(1);
    if (earlier.variant != later.variant) {
        printError(QStringLiteral("%1 compare: %2 is a %3 scorecard and %4 a %5 one; only "
                                  "scorecards of the same variant can be compared")
                       .arg(CliProgramName, FileName::shown(earlier.file), earlier.variant,
                            FileName::shown(later.file), later.variant));
        return CliFailure;
    }

    if (table) {
        // The workbook's title names the later scorecard's provider and its subject both
        // assessment years.
        const WorkbookProperties properties{
            QStringLiteral("Scorecard comparison: %1").arg(later.provider),
            QStringLiteral("Assessments %1 and %2, item by item").arg(earlier.year, later.year)};
        return writeTable(
            out, kind, command.parser().isSet(bom), comparisonTable(earlier, later),
            [&] { return comparisonJson(earlier, later); }, properties);
    }
    // A picture or a comparison report: main() runs compare in the drawing
    // module whenever it draws.
    if (!drawing)
        return notDrawn(out);
    return drawing->comparison(earlier, later, out) ? CliSuccess : CliFailure;
}

// "BigMunicipality: a.sc, b.sc; SmallMunicipality: c.sc", at most a few
// names of each variant, so that a mix among thousands of files stays one
// readable line.
QString filesByVariant(const QList<TrendRow> &rows)
{
    // Seven files of one variant, a.sc to g.sc, show as "V: a.sc, b.sc, c.sc, d.sc, e.sc and 2
    // more"; the map sorts the variants by name.
    constexpr qsizetype NamesShown = 5;
    std::map<QString, QStringList> files;
    for (const TrendRow &row : rows)
        files[row.variant].append(FileName::shown(row.file));
    QStringList parts;
    for (const auto &[variant, names] : files) {
        QString part = variant + QStringLiteral(": ") +
                       QStringList(names.mid(0, NamesShown)).join(QStringLiteral(", "));
        if (names.size() > NamesShown)
            part += QStringLiteral(" and %1 more").arg(names.size() - NamesShown);
        parts.append(part);
    }
    return parts.join(QStringLiteral("; "));
}

int runTrend(const QStringList &arguments, const CliDrawingCommands *drawing)
{
    // Trend has no --format option: the table is CSV unless the output ends in .xlsx.
    CommandParser command(
        QStringLiteral("trend"), QStringLiteral("[options] FILE..."),
        QStringLiteral("Follows one municipality over its assessments: prints, in the order of "
                       "the assessment years, the total, the category scores and the answered "
                       "count of each file; with an output file draws them as a line chart "
                       "(PNG, SVG or PDF) or writes the table (CSV or workbook)."));
    const QCommandLineOption bom = bomOption();
    const QCommandLineOption output = outputOption(
        QStringLiteral("The file to write: OUT.png, OUT.svg or OUT.pdf (the chart), OUT.csv or "
                       "OUT.xlsx (the table)."));
    command.parser().addOption(bom);
    command.parser().addOption(output);
    command.addFileListOptions();
    command.parser().addPositionalArgument(
        QStringLiteral("FILE"), QStringLiteral("Scorecard files (.sc) of one municipality."),
        QStringLiteral("FILE..."));
    int exitCode = CliSuccess;
    if (!command.parse(arguments, &exitCode))
        return exitCode;
    const QString out = command.parser().value(output);
    const auto endings = {".png", ".svg", ".pdf", ".csv", ".xlsx"};
    if (command.parser().isSet(output) && !hasOneOfSuffixes(out, endings))
        return command.usageError(
            QStringLiteral("the output must end in %1").arg(suffixChoice(endings)));
    const bool table = !command.parser().isSet(output) || hasOneOfSuffixes(out, {".csv", ".xlsx"});
    // A picture or PDF ending also gives Csv here, but `table` is false for those, so the kind is
    // then never used as a table.
    const TableKind kind = hasSuffix(out, ".xlsx") ? TableKind::Workbook : TableKind::Csv;
    if (!bomAllowed(command, bom, table && kind == TableKind::Csv, &exitCode))
        return exitCode;
    QStringList files;
    if (!command.takeFiles(&files, &exitCode))
        return exitCode;
    if (command.parser().isSet(output) && !outputAllowed(command, files, out, &exitCode))
        return exitCode;

    QList<TrendRow> records;
    records.reserve(files.size());
    bool refused = false;
    ScorecardDocument document; // reused, as in runSummary
    // Every file is opened before the command fails, so that each refused one is reported.
    for (const QString &file : files) {
        if (openScorecardFile(file, document))
            records.append(TrendRow::fromRecord(tableRecord(file, document)));
        else
            refused = true;
    }
    if (refused)
        return CliFailure;
    // More than one provider stops the command, listing each name in quotes.
    const QStringList providers = providersOf(records);
    if (providers.size() > 1) {
        QStringList quoted;
        for (const QString &name : providers)
            quoted.append(QLatin1Char('"') + FileName::shown(name) + QLatin1Char('"'));
        printError(QStringLiteral("%1 trend: the files are of more than one provider: %2")
                       .arg(CliProgramName, quoted.join(QStringLiteral(", "))));
        return CliFailure;
    }
    // The totals of the two variants are out of different items, as compare
    // refuses to set them side by side.
    if (std::any_of(records.begin(), records.end(),
                    [&](const TrendRow &row) { return row.variant != records.first().variant; })) {
        printError(QStringLiteral("%1 trend: the files are of more than one variant: %2; only "
                                  "scorecards of the same variant make a trend")
                       .arg(CliProgramName, filesByVariant(records)));
        return CliFailure;
    }
    // The rows are sorted by assessment year just before output, after both checks have passed.
    sortByAssessmentYear(records);
    if (table) {
        // No file (an empty list) gives the header alone, as summary does.
        const WorkbookProperties properties{
            QStringLiteral("Scorecard trend: %1").arg(providers.value(0)),
            QStringLiteral("Total and category scores of %1 by assessment year")
                .arg(fileCount(records.size()))};
        // The kind is never JSON for trend, so the JSON function is never called and returns empty
        // bytes.
        return writeTable(
            out, kind, command.parser().isSet(bom), trendTable(records),
            [] { return QByteArray(); }, properties);
    }

    // A table may be empty, but a chart needs at least one file.
    if (records.isEmpty()) {
        printError(QStringLiteral("%1 trend: no scorecard file to draw").arg(CliProgramName));
        return CliFailure;
    }
    if (!drawing)
        return notDrawn(out);
    return drawing->trendChart(records, providers.value(0), out) ? CliSuccess : CliFailure;
}

// Whether a command's arguments name an output with -o or --output, and its
// value where it can be told without the command's parser.
bool findOutput(const QStringList &arguments, QString *value)
{
    // The option's spellings as the parser takes them: -o OUT, -oOUT, -o=OUT,
    // and the long forms --output and --o, each with a blank or "=".
    bool commandSeen = false;
    // Scans the raw arguments without knowing which options take values, so that it can run before
    // any command's parser exists.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A "--" before the command only leads to it; one after it ends the
        // options.
        if (argument == QLatin1String("--")) {
            // The "--" that leads to the command also skips the word after it, so that word counts
            // as the command even when it starts with a dash.
            if (commandSeen)
                break;
            commandSeen = true;
            ++i;
            continue;
        }
        // Any word without a leading dash marks the command as seen, so a later "--" ends the
        // scan.
        if (!argument.startsWith(QLatin1Char('-'))) {
            commandSeen = true;
            continue;
        }
        // "--output=a.png" gives "a.png"; "--output" alone takes the next argument.
        for (const QLatin1String longForm : {QLatin1String("--output"), QLatin1String("--o")}) {
            if (argument == longForm) {
                *value = arguments.value(i + 1);
                return true;
            }
            if (argument.startsWith(longForm + QLatin1Char('='))) {
                *value = argument.mid(longForm.size() + 1);
                return true;
            }
        }
        // "-o" alone takes the next argument; a missing one gives an empty value through
        // QStringList::value.
        if (argument == QLatin1String("-o")) {
            *value = arguments.value(i + 1);
            return true;
        }
        // "-oOUT" gives "OUT" and "-o=OUT" also gives "OUT"; the equals sign is dropped.
        if (argument.startsWith(QLatin1String("-o"))) {
            *value = argument.mid(argument.startsWith(QLatin1String("-o=")) ? 3 : 2);
            return true;
        }
    }
    return false;
}

} // namespace

// diagram, report and dashboard always need the graphical side; compare and trend need it only
// when an output is found and does not end in a table ending. "trend a.sc -o t.png" gives true,
// "-o t.xlsx" or no output gives false.
bool commandNeedsGui(const QString &command, const QStringList &arguments)
{
    if (command == QLatin1String("diagram") || command == QLatin1String("report") ||
        command == QLatin1String("dashboard"))
        return true;
    // compare and trend draw only into a picture or a PDF file; their tables,
    // over thousands of files, need no fonts, in a workbook neither. An
    // output that cannot be told here goes to the drawing module, which runs
    // every command.
    if (command == QLatin1String("compare") || command == QLatin1String("trend")) {
        QString output;
        return findOutput(arguments, &output) &&
               !hasOneOfSuffixes(output, {".csv", ".json", ".xlsx"});
    }
    return false;
}

// Parses only the options before the command word, then hands the command its own argument list,
// so each command's parser sees only its own options.
int runQuorvalCli(const QStringList &arguments, const CliDrawingCommands *drawing)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads scorecard files (.sc) without a window.\n"
        "\n"
        "Commands:\n"
        "  check [--strict] FILE...            report files the program would refuse,\n"
        "                                      and signs of damage as warnings\n"
        "  summary [--format csv|json] [--stats] [--bom] FILE... [-o OUT]\n"
        "                                      one record per file: points, total,\n"
        "                                      category scores; OUT.csv, .json, .xlsx\n"
        "  diagram FILE -o OUT.png|OUT.bmp     the spider diagram as PNG or BMP\n"
        "  report FILE --section indicators|summary|breakdown|assessment|all [--dpi N]\n"
        "         -o OUT.pdf                   report sections as a PDF file\n"
        "  compare [--format csv|json] [--bom] EARLIER LATER [-o OUT]\n"
        "                                      two assessments item by item; OUT.png,\n"
        "                                      .bmp: both on one diagram; .pdf: a report;\n"
        "                                      .csv, .json, .xlsx: the table\n"
        "  trend [--bom] FILE... [-o OUT]      one municipality over the years; OUT.png,\n"
        "                                      .svg, .pdf: a chart; .csv, .xlsx: the table\n"
        "  dashboard [--title TEXT] FILE... -o OUT.html\n"
        "                                      many municipalities on one HTML page that\n"
        "                                      opens offline\n"
        "\n"
        "check, summary, trend and dashboard also read FILE names from a list with\n"
        "--files-from LIST (one a line; '-': standard input; --null: ended by NUL).\n"
        "No output replaces a scorecard file or a read-only file. CSV text that\n"
        "a spreadsheet would run as a formula starts with an apostrophe; --bom\n"
        "starts CSV with a byte-order mark; .xlsx writes a workbook.\n"
        "\n"
        "Run 'quorval-cli COMMAND --help' for the options of a command.\n"
        "Exit status: 0 all went well, 1 a file was refused or could not be\n"
        "written, 2 wrong usage."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("COMMAND"),
        QStringLiteral("check, summary, diagram, report, compare, trend or dashboard."),
        QStringLiteral("COMMAND [ARGS...]"));
    // Everything after the command word belongs to the command's own parser.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // A parse failure of the top-level options is a usage error.
    if (!parser.parse(arguments))
        return printUsageError(QString(), parser.errorText());
    // --help-all is looked up by name because addHelpOption also registers it alongside --help.
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        writeBytes(stdout,
                   withUsageLine(parser.helpText(), QStringLiteral("[options] COMMAND [ARGS...]")));
        return finishOutput(CliSuccess);
    }
    if (parser.isSet(versionOption)) {
        writeBytes(stdout, QStringLiteral("%1 %2\n")
                               .arg(CliProgramName, QCoreApplication::applicationVersion())
                               .toUtf8());
        return finishOutput(CliSuccess);
    }
    const QStringList positional = parser.positionalArguments();
    // Without a command word there is nothing to run, which is a usage error.
    if (positional.isEmpty())
        return printUsageError(QString(), QStringLiteral("no command given"));

    const QString command = positional.first();
    // QCommandLineParser::parse treats the first argument as the program's name, so the program's
    // name, or CliProgramName when the list is empty, is put in front of the command's own
    // arguments.
    const QStringList commandArguments =
        QStringList{arguments.value(0, CliProgramName)} + positional.mid(1);
    if (command == QLatin1String("check"))
        return runCheck(commandArguments);
    if (command == QLatin1String("summary"))
        return runSummary(commandArguments);
    if (command == QLatin1String("compare"))
        return runCompare(commandArguments, drawing);
    if (command == QLatin1String("trend"))
        return runTrend(commandArguments, drawing);
    // These three run only with the drawing module; without it the command fails with a message
    // rather than as a usage error.
    if (command == QLatin1String("diagram") || command == QLatin1String("report") ||
        command == QLatin1String("dashboard")) {
        // main() hands these to the drawing module, which passes its commands in.
        if (!drawing) {
            printError(
                QStringLiteral("%1: %2 needs the drawing module").arg(CliProgramName, command));
            return CliFailure;
        }
        if (command == QLatin1String("dashboard"))
            return drawing->dashboard(commandArguments);
        return command == QLatin1String("diagram") ? drawing->diagram(commandArguments)
                                                   : drawing->report(commandArguments);
    }
    // Any other word is an unknown command and a usage error.
    return printUsageError(QString(), QStringLiteral("unknown command '%1'").arg(command));
}
