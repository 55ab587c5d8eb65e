// The commands of quorval-cli and their command-line parsing. check and
// summary run here on Qt Core alone; diagram and report are passed in by the
// drawing module (CliDrawingCommands).
#include "CliCommands.h"

#include "ComparisonOutput.h"
#include "CsvSummaryWriter.h"
#include "FileName.h"
#include "JsonSummaryWriter.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"
#include "ScorecardReading.h"
#include "ScorecardRecord.h"
#include "TrendOutput.h"

#include <QCoreApplication>

namespace {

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
    if (!command.parseFiles(arguments, &files, &exitCode))
        return exitCode;
    const bool strict = command.parser().isSet(strictOption);

    for (const QString &file : files) {
        ScorecardFileContents contents;
        ScorecardFileError error;
        if (!ScorecardFile::read(file, &contents, &error)) {
            printError(refusalLine(file, error));
            exitCode = CliFailure;
            continue;
        }
        for (const ScorecardFileWarning &warning : contents.warnings)
            printError(
                QStringLiteral("%1: line %2: warning: %3")
                    .arg(FileName::shown(file), QString::number(warning.line), warning.reason));
        if (strict && !contents.warnings.isEmpty())
            exitCode = CliFailure;
    }
    return exitCode;
}

int runSummary(const QStringList &arguments)
{
    CommandParser command(QStringLiteral("summary"), QStringLiteral("[options] FILE..."),
                          QStringLiteral("Prints one record per readable scorecard file, in the "
                                         "order given, with the points as the program shows them. "
                                         "Refused files are reported on standard error and "
                                         "skipped."));
    const QCommandLineOption formatOption(QStringLiteral("format"),
                                          QStringLiteral("Output format: csv (default) or json."),
                                          QStringLiteral("csv|json"), QStringLiteral("csv"));
    const QCommandLineOption statsOption(
        QStringLiteral("stats"),
        QStringLiteral("Adds the rows count, min, median and max of every numeric column (csv)."));
    command.parser().addOption(formatOption);
    command.parser().addOption(statsOption);
    command.addFileListOptions();
    command.parser().addPositionalArgument(QStringLiteral("FILE"),
                                           QStringLiteral("Scorecard files (.sc) to summarise."),
                                           QStringLiteral("FILE..."));
    int exitCode = CliSuccess;
    if (!command.parse(arguments, &exitCode))
        return exitCode;

    const QString format = command.parser().value(formatOption);
    const bool json = format == QLatin1String("json");
    if (!json && format != QLatin1String("csv"))
        return command.usageError(
            QStringLiteral("unknown format '%1': use csv or json").arg(format));
    const bool stats = command.parser().isSet(statsOption);
    // The JSON output is one array of scorecards; rows of statistics have no
    // place in it.
    if (json && stats)
        return command.usageError(QStringLiteral("--stats goes with the csv format only"));
    QStringList files;
    if (!command.takeFiles(&files, &exitCode))
        return exitCode;

    CsvSummaryWriter csv(stats);
    JsonSummaryWriter jsonWriter;
    writeBytes(stdout, json ? JsonSummaryWriter::begin() : CsvSummaryWriter::header());
    // One document for all files: opening a file replaces a scorecard whole
    // (the file fuzzer checks that an opened file gives the same over an
    // answered scorecard as over a fresh one), and its tables are reused.
    ScorecardDocument document;
    for (const QString &file : files) {
        if (!openScorecardFile(file, document)) {
            exitCode = CliFailure;
            continue;
        }
        const ScorecardRecord record = ScorecardRecord::fromDocument(file, document);
        if (json)
            writeBytes(stdout, jsonWriter.record(record));
        else
            writeBytes(stdout, csv.record(record));
    }
    if (json)
        writeBytes(stdout, jsonWriter.end());
    else if (stats)
        writeBytes(stdout, csv.statistics());
    return finishOutput(exitCode);
}

// Opens every file as the program does. Each refused one is reported as
// `check` reports it; false when any was refused.
bool openRecords(const QStringList &files, QList<ScorecardRecord> *records)
{
    bool ok = true;
    ScorecardDocument document; // reused, as in runSummary
    for (const QString &file : files) {
        if (!openScorecardFile(file, document)) {
            ok = false;
            continue;
        }
        records->append(ScorecardRecord::fromDocument(file, document));
    }
    return ok;
}

int runCompare(const QStringList &arguments, const CliDrawingCommands *drawing)
{
    CommandParser command(
        QStringLiteral("compare"), QStringLiteral("[options] EARLIER LATER"),
        QStringLiteral("Compares two scorecards of the same variant, item by item. Prints CSV "
                       "(or JSON) of the points, the total, the category scores and the answered "
                       "count of both with their change; with -o OUT.png or OUT.bmp writes the "
                       "spider diagram of both, with -o OUT.pdf a comparison report."));
    const QCommandLineOption formatOption(QStringLiteral("format"),
                                          QStringLiteral("Output format: csv (default) or json."),
                                          QStringLiteral("csv|json"), QStringLiteral("csv"));
    const QCommandLineOption output = outputOption(
        QStringLiteral("The file to write: .png or .bmp (diagram), .pdf (report), .csv or "
                       ".json (the table)."));
    command.parser().addOption(formatOption);
    command.parser().addOption(output);
    command.parser().addPositionalArgument(QStringLiteral("EARLIER"),
                                           QStringLiteral("The earlier scorecard file (.sc)."));
    command.parser().addPositionalArgument(QStringLiteral("LATER"),
                                           QStringLiteral("The later scorecard file (.sc)."));
    int exitCode = CliSuccess;
    if (!command.parse(arguments, &exitCode))
        return exitCode;
    const QStringList files = command.parser().positionalArguments();
    if (files.size() != 2)
        return command.usageError(QStringLiteral("give two files: EARLIER and LATER"));
    const QString format = command.parser().value(formatOption);
    if (format != QLatin1String("csv") && format != QLatin1String("json"))
        return command.usageError(
            QStringLiteral("unknown format '%1': use csv or json").arg(format));
    const QString out = command.parser().value(output);
    if (command.parser().isSet(output)) {
        const auto endings = {".png", ".bmp", ".pdf", ".csv", ".json"};
        if (!hasOneOfSuffixes(out, endings))
            return command.usageError(
                QStringLiteral("the output must end in %1").arg(suffixChoice(endings)));
        if (!outputAllowed(command, files, out, &exitCode))
            return exitCode;
    }

    QList<ScorecardRecord> records;
    if (!openRecords(files, &records))
        return CliFailure;
    const ScorecardRecord &earlier = records.at(0);
    const ScorecardRecord &later = records.at(1);
    if (earlier.variant != later.variant) {
        printError(QStringLiteral("%1 compare: %2 is a %3 scorecard and %4 a %5 one; only "
                                  "scorecards of the same variant can be compared")
                       .arg(CliProgramName, FileName::shown(earlier.file), earlier.variant,
                            FileName::shown(later.file), later.variant));
        return CliFailure;
    }

    const bool json = hasSuffix(out, ".json") || (!hasSuffix(out, ".csv") && format == "json");
    const QByteArray table = json ? comparisonJson(earlier, later) : comparisonCsv(earlier, later);
    if (out.isEmpty()) {
        writeBytes(stdout, table);
        return finishOutput(CliSuccess);
    }
    if (hasSuffix(out, ".csv") || hasSuffix(out, ".json"))
        return writeOutputFile(out, table) ? CliSuccess : CliFailure;
    // A picture or a comparison report: main() runs compare in the drawing
    // module whenever an output file is named.
    return drawing && drawing->comparison(earlier, later, out) ? CliSuccess : CliFailure;
}

int runTrend(const QStringList &arguments, const CliDrawingCommands *drawing)
{
    CommandParser command(
        QStringLiteral("trend"), QStringLiteral("[options] FILE..."),
        QStringLiteral("Follows one municipality over its assessments: prints, in the order of "
                       "the assessment years, the total, the category scores and the answered "
                       "count of each file; with -o draws them as a line chart (PNG, SVG or "
                       "PDF)."));
    const QCommandLineOption output =
        outputOption(QStringLiteral("The chart to write: OUT.png, OUT.svg or OUT.pdf."));
    command.parser().addOption(output);
    command.addFileListOptions();
    command.parser().addPositionalArgument(
        QStringLiteral("FILE"), QStringLiteral("Scorecard files (.sc) of one municipality."),
        QStringLiteral("FILE..."));
    int exitCode = CliSuccess;
    if (!command.parse(arguments, &exitCode))
        return exitCode;
    const QString out = command.parser().value(output);
    const auto endings = {".png", ".svg", ".pdf"};
    if (command.parser().isSet(output) && !hasOneOfSuffixes(out, endings))
        return command.usageError(
            QStringLiteral("the chart must end in %1").arg(suffixChoice(endings)));
    QStringList files;
    if (!command.takeFiles(&files, &exitCode))
        return exitCode;
    if (command.parser().isSet(output) && !outputAllowed(command, files, out, &exitCode))
        return exitCode;

    QList<TrendRow> records;
    records.reserve(files.size());
    bool refused = false;
    ScorecardDocument document; // reused, as in runSummary
    for (const QString &file : files) {
        if (openScorecardFile(file, document))
            records.append(TrendRow::fromDocument(file, document));
        else
            refused = true;
    }
    if (refused)
        return CliFailure;
    const QStringList providers = providersOf(records);
    if (providers.size() > 1) {
        QStringList quoted;
        for (const QString &name : providers)
            quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
        printError(QStringLiteral("%1 trend: the files are of more than one provider: %2")
                       .arg(CliProgramName, quoted.join(QStringLiteral(", "))));
        return CliFailure;
    }
    sortByAssessmentYear(records);
    if (out.isEmpty()) {
        // No file (an empty list) gives the header alone, as summary does.
        writeBytes(stdout, trendCsv(records));
        return finishOutput(CliSuccess);
    }

    if (records.isEmpty()) {
        printError(QStringLiteral("%1 trend: no scorecard file to draw").arg(CliProgramName));
        return CliFailure;
    }
    return drawing && drawing->trendChart(records, providers.value(0), out) ? CliSuccess
                                                                            : CliFailure;
}

} // namespace

bool commandNeedsGui(const QString &command, const QStringList &arguments)
{
    if (command == QLatin1String("diagram") || command == QLatin1String("report"))
        return true;
    // compare and trend draw only into an output file; their tables, over
    // thousands of files, need no fonts.
    if (command == QLatin1String("compare") || command == QLatin1String("trend")) {
        for (const QString &argument : arguments) {
            if (argument == QLatin1String("--"))
                break;
            if (argument.startsWith(QLatin1String("-o")) ||
                argument.startsWith(QLatin1String("--output")))
                return true;
        }
    }
    return false;
}

int runQuorvalCli(const QStringList &arguments, const CliDrawingCommands *drawing)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads scorecard files (.sc) without a window.\n"
        "\n"
        "Commands:\n"
        "  check [--strict] FILE...            report files the program would refuse,\n"
        "                                      and signs of damage as warnings\n"
        "  summary [--format csv|json] [--stats] FILE...\n"
        "                                      one record per file: points, total,\n"
        "                                      category scores\n"
        "  diagram FILE -o OUT.png|OUT.bmp     the spider diagram as PNG or BMP\n"
        "  report FILE --section indicators|summary|breakdown|assessment|all [--dpi N]\n"
        "         -o OUT.pdf                   report sections as a PDF file\n"
        "  compare [--format csv|json] EARLIER LATER [-o OUT]\n"
        "                                      two assessments item by item; OUT.png,\n"
        "                                      .bmp: both on one diagram; .pdf: a report\n"
        "  trend FILE... [-o OUT.png|OUT.svg|OUT.pdf]\n"
        "                                      one municipality over the years\n"
        "\n"
        "check, summary and trend also read FILE names from a list with\n"
        "--files-from LIST (one a line; '-': standard input; --null: ended by NUL).\n"
        "No output replaces a scorecard file or a read-only file.\n"
        "\n"
        "Run 'quorval-cli COMMAND --help' for the options of a command.\n"
        "Exit status: 0 all went well, 1 a file was refused or could not be\n"
        "written, 2 wrong usage."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("COMMAND"),
        QStringLiteral("check, summary, diagram, report, compare or trend."),
        QStringLiteral("COMMAND [ARGS...]"));
    // Everything after the command word belongs to the command's own parser.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!parser.parse(arguments))
        return printUsageError(QString(), parser.errorText());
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
    if (positional.isEmpty())
        return printUsageError(QString(), QStringLiteral("no command given"));

    const QString command = positional.first();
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
    if (command == QLatin1String("diagram") || command == QLatin1String("report")) {
        // main() hands these to the drawing module, which passes its commands in.
        if (!drawing) {
            printError(
                QStringLiteral("%1: %2 needs the drawing module").arg(CliProgramName, command));
            return CliFailure;
        }
        return command == QLatin1String("diagram") ? drawing->diagram(commandArguments)
                                                   : drawing->report(commandArguments);
    }
    return printUsageError(QString(), QStringLiteral("unknown command '%1'").arg(command));
}
