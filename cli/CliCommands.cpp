// The commands of quorval-cli and their command-line parsing.
#include "CliCommands.h"

#include "AssessmentReport.h"
#include "BitmapLocation.h"
#include "ComparisonOutput.h"
#include "CsvSummaryWriter.h"
#include "JsonSummaryWriter.h"
#include "PagedDeviceSink.h"
#include "PrintReport.h"
#include "QuorvalResources.h"
#include "RadarChart.h"
#include "ReportBlocks.h"
#include "ReportInfo.h"
#include "SafeFile.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"
#include "ScorecardReading.h"
#include "ScorecardRecord.h"
#include "TrendChart.h"
#include "TrendOutput.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QSvgGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QString ProgramName = QStringLiteral("quorval-cli");

// The report's resolution when none is given: fine enough for any printer.
constexpr int DefaultDpi = 600;
// Below 72 dpi the report's text and lines collapse to nothing; above 4800 the
// page coordinates grow without any gain in the vector output.
constexpr int MinimumDpi = 72;
constexpr int MaximumDpi = 4800;

void writeBytes(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

void printError(const QString &text)
{
    writeBytes(stderr, (text + QLatin1Char('\n')).toUtf8());
}

int printUsageError(const QString &command, const QString &message)
{
    const QString prefix =
        command.isEmpty() ? ProgramName : ProgramName + QLatin1Char(' ') + command;
    printError(QStringLiteral("%1: %2").arg(prefix, message));
    printError(QStringLiteral("Try '%1 --help' for more information.").arg(prefix));
    return CliUsage;
}

// Standard output is buffered; a full disk or a closed pipe shows only when
// it is flushed, and a batch must not report success over lost records.
int finishOutput(int exitCode)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        printError(QStringLiteral("%1: cannot write the output: %2")
                       .arg(ProgramName, QString::fromLocal8Bit(std::strerror(errno))));
        return CliFailure;
    }
    return exitCode;
}

// Qt's usage line shows the program's full path and knows nothing of
// commands; ours is the name a user types, with the command.
QByteArray withUsageLine(QString help, const QString &usage)
{
    help.replace(0, help.indexOf(QLatin1Char('\n')),
                 QStringLiteral("Usage: %1 %2").arg(ProgramName, usage));
    return help.toUtf8();
}

// Whether writing `output` would replace the scorecard file `input` itself.
bool isSameFile(const QString &input, const QString &output)
{
    const QString target = QFileInfo(output).canonicalFilePath();
    return !target.isEmpty() && target == QFileInfo(input).canonicalFilePath();
}

// A parser for one command's own options and arguments.
class CommandParser
{
public:
    CommandParser(const QString &command, const QString &usage, const QString &description)
        : m_command(command), m_usage(usage)
    {
        m_parser.setApplicationDescription(description);
        m_parser.addHelpOption();
    }

    QCommandLineParser &parser() { return m_parser; }

    // Parses `arguments` (program name first, the command word removed).
    // Returns false when the command is to end at once with `*exitCode`:
    // after its help, or on wrong usage.
    bool parse(const QStringList &arguments, int *exitCode)
    {
        if (!m_parser.parse(arguments)) {
            *exitCode = printUsageError(m_command, m_parser.errorText());
            return false;
        }
        if (m_parser.isSet(QStringLiteral("help")) || m_parser.isSet(QStringLiteral("help-all"))) {
            writeBytes(stdout,
                       withUsageLine(m_parser.helpText(), m_command + QLatin1Char(' ') + m_usage));
            *exitCode = finishOutput(CliSuccess);
            return false;
        }
        return true;
    }

    int usageError(const QString &message) const { return printUsageError(m_command, message); }

    // Parses as parse() does and asks for at least one file; the files are
    // the positional arguments.
    bool parseFiles(const QStringList &arguments, QStringList *files, int *exitCode)
    {
        if (!parse(arguments, exitCode))
            return false;
        *files = m_parser.positionalArguments();
        if (files->isEmpty()) {
            *exitCode = usageError(QStringLiteral("no file given"));
            return false;
        }
        return true;
    }

private:
    QString m_command;
    QString m_usage;
    QCommandLineParser m_parser;
};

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

    CsvSummaryWriter csv(stats);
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

// The output file of a command that writes one, given as -o or --output.
QCommandLineOption outputOption(const QString &description)
{
    return QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")}, description,
                              QStringLiteral("OUT"));
}

// Whether `output` may be written: never over one of the scorecard files it
// comes from (a wrong command line), and only as a regular file, not onto a
// pipe, a device or a folder (a refused output).
bool outputAllowed(CommandParser &command, const QStringList &inputs, const QString &output,
                   int *exitCode)
{
    for (const QString &input : inputs) {
        if (isSameFile(input, output)) {
            *exitCode = command.usageError(
                QStringLiteral("the output would replace the scorecard file %1 itself").arg(input));
            return false;
        }
    }
    QString reason;
    if (!SafeFile::isWritableTarget(output, &reason)) {
        printError(QStringLiteral("%1: %2").arg(output, reason));
        *exitCode = CliFailure;
        return false;
    }
    return true;
}

// The single scorecard file and the output file of `diagram` and `report`.
bool inputAndOutput(CommandParser &command, const QCommandLineOption &output, QString *input,
                    QString *out, int *exitCode)
{
    const QStringList files = command.parser().positionalArguments();
    if (files.size() != 1) {
        *exitCode = command.usageError(files.isEmpty() ? QStringLiteral("no file given")
                                                       : QStringLiteral("give exactly one file"));
        return false;
    }
    *input = files.first();
    *out = command.parser().value(output);
    if (out->isEmpty()) {
        *exitCode = command.usageError(QStringLiteral("no output file given (-o OUT)"));
        return false;
    }
    return outputAllowed(command, {*input}, *out, exitCode);
}

// Opens every file as the program does. Each refused one is reported as
// `check` reports it; false when any was refused.
bool openRecords(const QStringList &files, QList<ScorecardRecord> *records)
{
    bool ok = true;
    for (const QString &file : files) {
        ScorecardDocument document;
        ScorecardFileError error;
        if (!openScorecardFile(file, document, &error)) {
            printError(refusalLine(file, error));
            ok = false;
            continue;
        }
        records->append(ScorecardRecord::fromDocument(file, document));
    }
    return ok;
}

bool hasSuffix(const QString &name, const char *suffix)
{
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// A picture file: PNG when the name ends in ".png", a 24-bit BMP otherwise.
bool writePicture(const QImage &image, const QString &out)
{
    QString reason;
    if (!(hasSuffix(out, ".png") ? writeImageFile(image, out, "PNG", &reason)
                                 : writeBitmapFile(image, out, &reason))) {
        printError(QStringLiteral("%1: %2").arg(out, reason));
        return false;
    }
    return true;
}

// Bytes made in memory, written whole or not at all.
bool writeOutputFile(const QString &out, const QByteArray &bytes)
{
    QString reason;
    if (!SafeFile::write(out, bytes, &reason)) {
        printError(QStringLiteral("%1: %2").arg(out, reason));
        return false;
    }
    return true;
}

QImage reportLogo()
{
    initQuorvalResources();
    return QImage(QStringLiteral(":/report-logo.jpg"));
}

// A PDF of portrait report pages at the default resolution.
bool writeReportPdf(const QString &out, int dpi, const QString &programVersion,
                    const std::function<void(PageSink &)> &draw)
{
    QString reason;
    if (!writePdfFile(
            out, dpi, programVersion, QPageLayout::Portrait,
            [&](QPdfWriter &, PagedDeviceSink &sink) {
                draw(sink);
                return true;
            },
            &reason)) {
        printError(reason);
        return false;
    }
    return true;
}

int runDiagram(const QStringList &arguments)
{
    CommandParser command(QStringLiteral("diagram"), QStringLiteral("[options] FILE -o OUT"),
                          QStringLiteral("Writes the scorecard file's spider diagram, the picture "
                                         "the program shows for it: a PNG file when OUT ends in "
                                         ".png, a 24-bit BMP file otherwise."));
    const QCommandLineOption output = outputOption(QStringLiteral("The picture file to write."));
    command.parser().addOption(output);
    command.parser().addPositionalArgument(QStringLiteral("FILE"),
                                           QStringLiteral("The scorecard file (.sc)."));
    int exitCode = CliSuccess;
    QString input;
    QString out;
    if (!command.parse(arguments, &exitCode) ||
        !inputAndOutput(command, output, &input, &out, &exitCode))
        return exitCode;

    ScorecardDocument document;
    ScorecardFileError error;
    if (!openScorecardFile(input, document, &error)) {
        printError(refusalLine(input, error));
        return CliFailure;
    }
    // The call the Spider Diagram page makes, so the pictures agree pixel for pixel.
    const QImage image = renderRadarChart(categoryScores(document.globals()),
                                          document.globals().ProviderName, QLocale());
    return writePicture(image, out) ? CliSuccess : CliFailure;
}

bool reportSections(const QString &name, QList<ReportSection> *sections)
{
    if (name == QLatin1String("indicators"))
        *sections = {ReportSection::Indicators};
    else if (name == QLatin1String("summary"))
        *sections = {ReportSection::Summary};
    else if (name == QLatin1String("breakdown"))
        *sections = {ReportSection::Breakdown};
    else if (name == QLatin1String("assessment"))
        *sections = {};
    else if (name == QLatin1String("all"))
        *sections = {ReportSection::Indicators, ReportSection::Summary, ReportSection::Breakdown};
    else
        return false;
    return true;
}

int runReport(const QStringList &arguments)
{
    CommandParser command(QStringLiteral("report"),
                          QStringLiteral("[options] FILE --section SECTION -o OUT.pdf"),
                          QStringLiteral("Prints report sections of the scorecard file to a PDF "
                                         "file with the program's own page frame; with 'all' each "
                                         "section starts on a new page in its own layout."));
    const QCommandLineOption sectionOption(QStringLiteral("section"),
                                           QStringLiteral("indicators, summary, breakdown, "
                                                          "assessment or all."),
                                           QStringLiteral("SECTION"));
    const QCommandLineOption dpiOption(
        QStringLiteral("dpi"),
        QStringLiteral("Resolution of the report in dots per inch, %1 to %2 (default %3).")
            .arg(MinimumDpi)
            .arg(MaximumDpi)
            .arg(DefaultDpi),
        QStringLiteral("N"), QString::number(DefaultDpi));
    const QCommandLineOption output = outputOption(QStringLiteral("The PDF file to write."));
    command.parser().addOption(sectionOption);
    command.parser().addOption(dpiOption);
    command.parser().addOption(output);
    command.parser().addPositionalArgument(QStringLiteral("FILE"),
                                           QStringLiteral("The scorecard file (.sc)."));
    int exitCode = CliSuccess;
    QString input;
    QString out;
    if (!command.parse(arguments, &exitCode) ||
        !inputAndOutput(command, output, &input, &out, &exitCode))
        return exitCode;

    if (!command.parser().isSet(sectionOption))
        return command.usageError(QStringLiteral(
            "no section given (--section indicators|summary|breakdown|assessment|all)"));
    QList<ReportSection> sections;
    const QString sectionName = command.parser().value(sectionOption);
    if (!reportSections(sectionName, &sections))
        return command.usageError(
            QStringLiteral(
                "unknown section '%1': use indicators, summary, breakdown, assessment or all")
                .arg(sectionName));
    bool dpiOk = false;
    const int dpi = command.parser().value(dpiOption).toInt(&dpiOk);
    if (!dpiOk || dpi < MinimumDpi || dpi > MaximumDpi)
        return command.usageError(QStringLiteral("the resolution must be a whole number from %1 "
                                                 "to %2, not '%3'")
                                      .arg(MinimumDpi)
                                      .arg(MaximumDpi)
                                      .arg(command.parser().value(dpiOption)));

    ScorecardDocument document;
    ScorecardFileError error;
    if (!openScorecardFile(input, document, &error)) {
        printError(refusalLine(input, error));
        return CliFailure;
    }
    const QImage logo = reportLogo();
    // One moment for every page, as a print job started now would show.
    const QDateTime now = QDateTime::currentDateTime();
    if (sections.isEmpty()) { // the whole assessment
        const ScorecardRecord record = ScorecardRecord::fromDocument(input, document);
        const ReportInfo info = ReportInfo::fromDocument(document, logo, now);
        return writeReportPdf(out, dpi, document.globals().ProgramVersion,
                              [&](PageSink &sink) { PrintAssessmentReport(sink, record, info); })
                   ? CliSuccess
                   : CliFailure;
    }
    QString reason;
    if (!printSectionsToPdf(out, dpi, document, sections, logo, now, &reason)) {
        printError(reason);
        return CliFailure;
    }
    return CliSuccess;
}

int runCompare(const QStringList &arguments)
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
        if (out.isEmpty() ||
            !(hasSuffix(out, ".png") || hasSuffix(out, ".bmp") || hasSuffix(out, ".pdf") ||
              hasSuffix(out, ".csv") || hasSuffix(out, ".json")))
            return command.usageError(
                QStringLiteral("the output must end in .png, .bmp, .pdf, .csv or .json"));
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
                       .arg(ProgramName, earlier.file, earlier.variant, later.file, later.variant));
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
    if (hasSuffix(out, ".pdf")) {
        ScorecardDocument version;
        ReportInfo info{version.globals().ProgramVersion,
                        later.provider,
                        later.details,
                        QStringLiteral("%1 and %2").arg(earlier.year, later.year),
                        reportLogo(),
                        QDateTime::currentDateTime()};
        return writeReportPdf(
                   out, DefaultDpi, info.programVersion,
                   [&](PageSink &sink) { PrintComparisonReport(sink, earlier, later, info); })
                   ? CliSuccess
                   : CliFailure;
    }
    const RadarComparison comparison{
        {earlier.financial, earlier.technical, earlier.institutional, earlier.social},
        {later.financial, later.technical, later.institutional, later.social},
        later.provider,
        earlier.year,
        later.year};
    return writePicture(renderRadarComparison(comparison, QLocale()), out) ? CliSuccess
                                                                           : CliFailure;
}

int runTrend(const QStringList &arguments)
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
    command.parser().addPositionalArgument(
        QStringLiteral("FILE"), QStringLiteral("Scorecard files (.sc) of one municipality."),
        QStringLiteral("FILE..."));
    int exitCode = CliSuccess;
    QStringList files;
    if (!command.parseFiles(arguments, &files, &exitCode))
        return exitCode;
    const QString out = command.parser().value(output);
    if (command.parser().isSet(output)) {
        if (!(hasSuffix(out, ".png") || hasSuffix(out, ".svg") || hasSuffix(out, ".pdf")))
            return command.usageError(QStringLiteral("the chart must end in .png, .svg or .pdf"));
        if (!outputAllowed(command, files, out, &exitCode))
            return exitCode;
    }

    QList<ScorecardRecord> records;
    records.reserve(files.size());
    if (!openRecords(files, &records))
        return CliFailure;
    const QStringList providers = providersOf(records);
    if (providers.size() > 1) {
        QStringList quoted;
        for (const QString &name : providers)
            quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
        printError(QStringLiteral("%1 trend: the files are of more than one provider: %2")
                       .arg(ProgramName, quoted.join(QStringLiteral(", "))));
        return CliFailure;
    }
    sortByAssessmentYear(records);
    if (out.isEmpty()) {
        writeBytes(stdout, trendCsv(records));
        return finishOutput(CliSuccess);
    }

    QList<TrendPoint> points;
    for (const ScorecardRecord &record : std::as_const(records))
        points.append({record.year,
                       record.total,
                       {record.financial, record.technical, record.institutional, record.social}});
    const QString title = providers.value(0);
    const QSize size(TrendChart::Width, TrendChart::Height);
    if (hasSuffix(out, ".png"))
        return writePicture(renderTrendChart(points, title), out) ? CliSuccess : CliFailure;
    if (hasSuffix(out, ".svg")) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(title);
        QPainter painter(&svg);
        drawTrendChart(painter, points, title);
        painter.end();
        return writeOutputFile(out, buffer.data()) ? CliSuccess : CliFailure;
    }
    // One landscape page, the chart across its width.
    QString reason;
    ScorecardDocument version;
    if (!writePdfFile(
            out, DefaultDpi, version.globals().ProgramVersion, QPageLayout::Landscape,
            [&](QPdfWriter &, PagedDeviceSink &sink) {
                const int margin = sink.dpiX() / 2;
                const int width = roundHalfEven(11.69 * sink.dpiX()) - 2 * margin;
                const QRect box(margin, margin, width,
                                width * TrendChart::Height / TrendChart::Width);
                drawPictureInBox(sink.painter(), box, size, [&](QPainter &painter) {
                    drawTrendChart(painter, points, title);
                });
                return true;
            },
            &reason)) {
        printError(reason);
        return CliFailure;
    }
    return CliSuccess;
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

int runQuorvalCli(const QStringList &arguments)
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
        "  report FILE --section indicators|summary|breakdown|assessment|all [--dpi N]\n"
        "         -o OUT.pdf                   report sections as a PDF file\n"
        "  compare [--format csv|json] EARLIER LATER [-o OUT]\n"
        "                                      two assessments item by item; OUT.png,\n"
        "                                      .bmp: both on one diagram; .pdf: a report\n"
        "  trend FILE... [-o OUT.png|OUT.svg|OUT.pdf]\n"
        "                                      one municipality over the years\n"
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
                               .arg(ProgramName, QCoreApplication::applicationVersion())
                               .toUtf8());
        return finishOutput(CliSuccess);
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return printUsageError(QString(), QStringLiteral("no command given"));

    const QString command = positional.first();
    const QStringList commandArguments =
        QStringList{arguments.value(0, ProgramName)} + positional.mid(1);
    if (command == QLatin1String("check"))
        return runCheck(commandArguments);
    if (command == QLatin1String("summary"))
        return runSummary(commandArguments);
    if (command == QLatin1String("diagram"))
        return runDiagram(commandArguments);
    if (command == QLatin1String("report"))
        return runReport(commandArguments);
    if (command == QLatin1String("compare"))
        return runCompare(commandArguments);
    if (command == QLatin1String("trend"))
        return runTrend(commandArguments);
    return printUsageError(QString(), QStringLiteral("unknown command '%1'").arg(command));
}
