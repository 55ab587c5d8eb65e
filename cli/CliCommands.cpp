// The commands of quorval-cli and their command-line parsing. check and
// summary run here on Qt Core alone; diagram and report are passed in by the
// drawing module (CliDrawingCommands).
#include "CliCommands.h"

#include "CsvSummaryWriter.h"
#include "JsonSummaryWriter.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"
#include "ScorecardReading.h"
#include "ScorecardRecord.h"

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
    command.parser().addPositionalArgument(QStringLiteral("FILE"),
                                           QStringLiteral("Scorecard files (.sc) to check."),
                                           QStringLiteral("FILE..."));
    int exitCode = CliSuccess;
    if (!command.parse(arguments, &exitCode))
        return exitCode;
    const QStringList files = command.parser().positionalArguments();
    if (files.isEmpty())
        return command.usageError(QStringLiteral("no file given"));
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
            printError(QStringLiteral("%1: line %2: warning: %3")
                           .arg(file, QString::number(warning.line), warning.reason));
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
    const QStringList files = command.parser().positionalArguments();
    if (files.isEmpty())
        return command.usageError(QStringLiteral("no file given"));

    CsvSummaryWriter csv;
    JsonSummaryWriter jsonWriter;
    writeBytes(stdout, json ? JsonSummaryWriter::begin() : CsvSummaryWriter::header());
    for (const QString &file : files) {
        // A fresh document per file: nothing of one scorecard can leak into
        // the next one's record.
        ScorecardDocument document;
        ScorecardFileError error;
        if (!openScorecardFile(file, document, &error)) {
            printError(refusalLine(file, error));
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

} // namespace

bool commandNeedsGui(const QString &command)
{
    return command == QLatin1String("diagram") || command == QLatin1String("report");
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
        "  diagram FILE -o OUT                 the spider diagram as BMP or PNG\n"
        "  report FILE --section indicators|summary|breakdown|all [--dpi N] -o OUT.pdf\n"
        "                                      report sections as a PDF file\n"
        "\n"
        "Run 'quorval-cli COMMAND --help' for the options of a command.\n"
        "Exit status: 0 all went well, 1 a file was refused or could not be\n"
        "written, 2 wrong usage."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("COMMAND"),
                                 QStringLiteral("check, summary, diagram or report."),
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
    if (commandNeedsGui(command)) {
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
