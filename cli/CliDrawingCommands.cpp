// The drawing commands of quorval-cli, diagram and report, and the entry of
// the module they are built into. Everything here may use Qt Gui.
#include "CliDrawingCommands.h"

#include "AssessmentReport.h"
#include "CliCommands.h"
#include "CliSupport.h"
#include "DashboardCommand.h"
#include "FileName.h"
#include "Globals.h"
#include "PagedDeviceSink.h"
#include "PlainText.h"
#include "PrintReport.h"
#include "QuorvalResources.h"
#include "RadarChart.h"
#include "ReportBlocks.h"
#include "ReportInfo.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"
#include "ScorecardReading.h"
#include "ScorecardRecord.h"
#include "TrendChart.h"
#include "TrendOutput.h"

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QSvgGenerator>

namespace {

// The report's resolution when none is given: fine enough for any printer.
constexpr int DefaultDpi = 600;
// Below 72 dpi the report's text and lines collapse to nothing; above 4800 the
// page coordinates grow without any gain in the vector output.
constexpr int MinimumDpi = 72;
constexpr int MaximumDpi = 4800;

// A picture file: PNG when the name ends in ".png", a 24-bit BMP otherwise
// (the commands accept no other ending). Encoded here, so the bytes reach the
// file through writeOutputFile() like every other output.
bool writePicture(const QImage &image, const QString &out)
{
    const bool png = hasSuffix(out, ".png");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Three bytes a pixel hold the diagram's colours exactly; Qt writes an
    // uncompressed 24-bit file from this format.
    if (image.isNull() ||
        !(png ? image.save(&buffer, "PNG")
              : image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))) {
        printError(QStringLiteral("%1: the picture could not be drawn").arg(FileName::shown(out)));
        return false;
    }
    return writeOutputFile(out, buffer.data());
}

QImage reportLogo()
{
    initQuorvalResources();
    return QImage(QStringLiteral(":/report-logo.jpg"));
}

// A PDF file of report pages titled `title`, the first one in `orientation`.
bool writeReportPdf(const QString &out, int dpi, const QString &title,
                    QPageLayout::Orientation orientation,
                    const std::function<void(PagedDeviceSink &)> &draw)
{
    QString reason;
    if (!writePdfFile(
            out, dpi, Globals().ProgramVersion, title, orientation,
            [&](QPdfWriter &, PagedDeviceSink &sink) {
                draw(sink);
                return true;
            },
            &reason))
        return refuseOutput(out, reason);
    return true;
}

CategoryScores scoresOf(const ScorecardRecord &record)
{
    return {record.financial, record.technical, record.institutional, record.social};
}

bool writeComparison(const ScorecardRecord &earlier, const ScorecardRecord &later,
                     const QString &out)
{
    if (hasSuffix(out, ".pdf")) {
        const ReportInfo info{Globals().ProgramVersion,
                              later.provider,
                              later.details,
                              QStringLiteral("%1 and %2").arg(earlier.year, later.year),
                              reportLogo(),
                              QDateTime::currentDateTime()};
        return writeReportPdf(
            out, DefaultDpi,
            reportTitle(later.provider, info.assessmentDate, QStringLiteral("Comparison")),
            QPageLayout::Portrait,
            [&](PagedDeviceSink &sink) { PrintComparisonReport(sink, earlier, later, info); });
    }
    const RadarComparison comparison{scoresOf(earlier), scoresOf(later), later.provider,
                                     earlier.year, later.year};
    return writePicture(renderRadarComparison(comparison, QLocale()), out);
}

bool writeTrendChart(const QList<TrendRow> &rows, const QString &provider, const QString &out)
{
    // The words of the chart also become the text of an SVG file, which holds
    // no control characters.
    const QString title = withoutControlCharacters(provider);
    QList<TrendPoint> points;
    for (const TrendRow &row : rows)
        points.append({withoutControlCharacters(row.year),
                       row.total,
                       {row.financial, row.technical, row.institutional, row.social}});
    const QSize size(TrendChart::Width, TrendChart::Height);
    if (hasSuffix(out, ".png"))
        return writePicture(renderTrendChart(points, title), out);
    if (hasSuffix(out, ".svg")) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        // The generator writes its title element as given, so the markup of
        // a name such as "Water & Sanitation" is escaped here.
        svg.setTitle(title.toHtmlEscaped());
        QPainter painter(&svg);
        drawTrendChart(painter, points, title);
        painter.end();
        return writeOutputFile(out, buffer.data());
    }
    // One landscape page, the chart across its width.
    return writeReportPdf(
        out, DefaultDpi, title, QPageLayout::Landscape, [&](PagedDeviceSink &sink) {
            const int margin = sink.dpiX() / 2;
            const int width = roundHalfEven(11.69 * sink.dpiX()) - 2 * margin;
            const QRect box(margin, margin, width, width * TrendChart::Height / TrendChart::Width);
            drawPictureInBox(sink.painter(), box, size,
                             [&](QPainter &painter) { drawTrendChart(painter, points, title); });
        });
}

int runDiagram(const QStringList &arguments)
{
    CommandParser command(QStringLiteral("diagram"), QStringLiteral("[options] FILE -o OUT"),
                          QStringLiteral("Writes the scorecard file's spider diagram, the picture "
                                         "the program shows for it: a PNG file when OUT ends in "
                                         ".png, a 24-bit BMP file when it ends in .bmp."));
    const QCommandLineOption output =
        outputOption(QStringLiteral("The picture file to write: OUT.png or OUT.bmp."));
    command.parser().addOption(output);
    int exitCode = CliSuccess;
    QString input;
    QString out;
    if (!parseFileAndOutput(command, output, arguments, &input, &out, &exitCode))
        return exitCode;
    // Any other ending was once written as a bitmap, over whatever had the
    // name, a scorecard included.
    const auto endings = {".png", ".bmp"};
    if (!hasOneOfSuffixes(out, endings))
        return command.usageError(
            QStringLiteral("the picture must end in %1").arg(suffixChoice(endings)));
    if (!outputAllowed(command, {input}, out, &exitCode))
        return exitCode;

    ScorecardDocument document;
    if (!openScorecardFile(input, document))
        return CliFailure;
    // The call the Spider Diagram page makes, so the pictures agree pixel for pixel.
    const QImage image =
        renderRadarChart(document.categoryScores(), document.globals().ProviderName, QLocale());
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
    int exitCode = CliSuccess;
    QString input;
    QString out;
    if (!parseFileAndOutput(command, output, arguments, &input, &out, &exitCode))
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
    if (!hasSuffix(out, ".pdf"))
        return command.usageError(QStringLiteral("the report must end in .pdf"));
    if (!outputAllowed(command, {input}, out, &exitCode))
        return exitCode;

    ScorecardDocument document;
    if (!openScorecardFile(input, document))
        return CliFailure;
    document.prepareForPrinting();
    const QImage logo = reportLogo();
    // One moment for every page, as a print job started now would show.
    const QDateTime now = QDateTime::currentDateTime();
    if (sections.isEmpty()) { // the whole assessment
        const ScorecardRecord record = ScorecardRecord::fromDocument(input, document);
        const ReportInfo info = ReportInfo::fromDocument(document, logo, now);
        return writeReportPdf(
                   out, dpi,
                   reportTitle(record.provider, record.year, QStringLiteral("Assessment")),
                   QPageLayout::Portrait,
                   [&](PagedDeviceSink &sink) { PrintAssessmentReport(sink, record, info); })
                   ? CliSuccess
                   : CliFailure;
    }
    QString reason;
    return printSectionsToPdf(out, dpi, document, sections, logo, now, &reason) ||
                   refuseOutput(out, reason)
               ? CliSuccess
               : CliFailure;
}

} // namespace

int quorvalCliDrawingMain(int *argc, char **argv)
{
    QGuiApplication application(*argc, argv);
    QCoreApplication::setApplicationName(CliProgramName);
    QCoreApplication::setApplicationVersion(Globals().ProgramVersion);
    const CliDrawingCommands commands{runDiagram, runReport, writeComparison, writeTrendChart,
                                      runDashboard};
    // Built from argv, which the application has rid of its own options:
    // QCoreApplication::arguments() loses file names that are not UTF-8.
    return runQuorvalCli(nativeArguments(*argc, argv), &commands);
}
