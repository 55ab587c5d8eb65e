// The drawing commands of quorval-cli, diagram and report, and the entry of
// the module they are built into. Everything here may use Qt Gui.
#include "CliDrawingCommands.h"

#include "CliCommands.h"
#include "CliSupport.h"
#include "Globals.h"
#include "ImageFiles.h"
#include "PrintReport.h"
#include "QuorvalResources.h"
#include "RadarChart.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"
#include "ScorecardReading.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>

namespace {

// The report's resolution when none is given: fine enough for any printer.
constexpr int DefaultDpi = 600;
// Below 72 dpi the report's text and lines collapse to nothing; above 4800 the
// page coordinates grow without any gain in the vector output.
constexpr int MinimumDpi = 72;
constexpr int MaximumDpi = 4800;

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
    const QImage image =
        renderRadarChart(document.categoryScores(), document.globals().ProviderName, QLocale());
    QString reason;
    const bool png = out.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    if (!(png ? writeImageFile(image, out, "PNG", &reason)
              : writeBitmapFile(image, out, &reason))) {
        printError(QStringLiteral("%1: %2").arg(out, reason));
        return CliFailure;
    }
    return CliSuccess;
}

bool reportSections(const QString &name, QList<ReportSection> *sections)
{
    if (name == QLatin1String("indicators"))
        *sections = {ReportSection::Indicators};
    else if (name == QLatin1String("summary"))
        *sections = {ReportSection::Summary};
    else if (name == QLatin1String("breakdown"))
        *sections = {ReportSection::Breakdown};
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
                                           QStringLiteral("indicators, summary, breakdown or all."),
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
        return command.usageError(
            QStringLiteral("no section given (--section indicators|summary|breakdown|all)"));
    QList<ReportSection> sections;
    const QString sectionName = command.parser().value(sectionOption);
    if (!reportSections(sectionName, &sections))
        return command.usageError(
            QStringLiteral("unknown section '%1': use indicators, summary, breakdown or all")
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
    document.prepareForPrinting();
    initQuorvalResources();
    const QImage logo(QStringLiteral(":/report-logo.jpg"));
    // One moment for every page, as a print job started now would show.
    QString reason;
    if (!printSectionsToPdf(out, dpi, document, sections, logo, QDateTime::currentDateTime(),
                            &reason)) {
        printError(reason);
        return CliFailure;
    }
    return CliSuccess;
}

} // namespace

int quorvalCliDrawingMain(int *argc, char **argv)
{
    QGuiApplication application(*argc, argv);
    QCoreApplication::setApplicationName(CliProgramName);
    QCoreApplication::setApplicationVersion(Globals().ProgramVersion);
    const CliDrawingCommands commands{runDiagram, runReport};
    return runQuorvalCli(QCoreApplication::arguments(), &commands);
}
