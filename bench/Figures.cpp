// In-process measurements: click, open, report, long comments and the batch run
// of the command-line tool.
#include "Figures.h"

#include "AssessmentReport.h"
#include "BreakdownTable.h"
#include "Catalogue.h"
#include "MainUnit.h"
#include "PageFrame.h"
#include "PagedDeviceSink.h"
#include "PrintReport.h"
#include "QuorvalResources.h"
#include "RecoveryRecorder.h"
#include "ReportInfo.h"
#include "ReportSection.h"
#include "ScorecardBasics.h"
#include "ScorecardController.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"
#include "ScorecardFileContents.h"
#include "ScorecardRecord.h"
#include "SilentPrompter.h"
#include "StartupRun.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

// Wall time of `work` on the steady clock, converted from nanoseconds to milliseconds: 2,500,000
// ns gives 2.5.
double elapsedMs(const std::function<void()> &work)
{
    const long long start = steadyNanoseconds();
    work();
    return double(steadyNanoseconds() - start) / 1e6;
}

// A big scorecard with an answer in every item; `variation` shifts the
// chosen options so that generated files differ.
void setUpAnsweredBig(ScorecardDocument &document, int variation)
{
    document.setBasicInformation(QStringLiteral("Riverton Local Municipality %1").arg(variation),
                                 QStringLiteral("Eastern district"), QStringLiteral("2010"));
    document.setContactLines({QStringLiteral("A. N. Assessor"), QStringLiteral("012 345 6789"),
                              QString(), QStringLiteral("assessor@example.org")});
    document.setScorecardVariant(QLatin1String(BigMunicipality));
    document.FillNewScorecard();
    // Every item gets option (item + variation) % 5 counted from its first. With variation 0, item
    // 1 takes its second option and item 5 its first. Raising the variation by one moves each item
    // one option on, wrapping after the fifth.
    for (int item = 1; item <= ItemPointsCount; ++item)
        document.SelectOption(firstOptionRow(item) + (item + variation) % 5);
    // Column 4, row 3 is the comment cell that measureLongComment empties and refills.
    document.editSummaryCell(4, 3, QStringLiteral("Leak repairs within 48 h"));
    document.prepareForSaving();
}

} // namespace

Measurement Measurement::of(double median, double baseline)
{
    Measurement m;
    m.median = median;
    m.baseline = baseline;
    return m;
}

// A missing figure keeps the zero median and baseline. Callers tell it apart by its non-empty
// note.
Measurement Measurement::missing(const QString &why)
{
    Measurement m;
    m.note = why;
    return m;
}

double median(QList<double> &values)
{
    if (values.isEmpty())
        return 0.0;
    // Sorting happens in place, which is why the list is taken by non-const reference. The values
    // 4, 1, 3, 2 sort to 1, 2, 3, 4 and give (2 + 3) / 2 = 2.5; an odd count gives the middle
    // value.
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

namespace {

// A main window showing the Scorecard page of an answered big scorecard, made
// before the scorecard is set up, as in the program, so that it shows the
// pages when the tables are filled. Returns the breakdown's viewport.
QWidget *showScorecardPage(TScorecardForm &window, ScorecardDocument &document)
{
    window.showMaximized();
    setUpAnsweredBig(document, 0);
    window.findChild<QTabWidget *>(QStringLiteral("PageControl1"))
        ->setCurrentWidget(window.findChild<QWidget *>(QStringLiteral("TabSheet3")));
    // Pending layout and paint events run here, so the first timed click does not pay for them.
    QApplication::processEvents();
    return window.findChild<BreakdownTable *>(QStringLiteral("BreakDownGrid"))->viewport();
}

// The breakdown rows a run of clicks takes in turn: the ten options of the
// first two items, which are on screen.
int clickedRow(int i)
{
    // Even i click item 1 and odd i click item 2, with the option moving on every second click. i
    // = 0 to 9 give each item options 0, 1, 2, 3, 4 in turn, and then the cycle repeats.
    return firstOptionRow(1 + i % 2) + (i / 2) % 5;
}

} // namespace

Measurement measureClick(int rounds)
{
    SilentPrompter prompter;
    ScorecardController controller(prompter);
    ScorecardDocument &document = controller.document();
    TScorecardForm window(controller, prompter);
    QWidget *viewport = showScorecardPage(window, document);
    QList<double> clicks;
    QList<double> repaints;
    // Each round times the choice with its repaint, then the repaint alone. The processEvents
    // calls between them drain what each left queued, so that work does not fall into the next
    // timing.
    for (int i = 0; i < rounds; ++i) {
        clicks.append(elapsedMs([&] {
            document.SelectOption(clickedRow(i));
            viewport->repaint();
        }));
        QApplication::processEvents();
        repaints.append(elapsedMs([&] { viewport->repaint(); }));
        QApplication::processEvents();
    }
    return Measurement::of(median(clicks), median(repaints));
}

Measurement measureRecordedClick(int rounds, Measurement *stepToDisk)
{
    // The same click (the step through the controller and the breakdown's
    // repaint) in two windows, one of which records every step.
    QTemporaryDir dir;
    SilentPrompter prompter;
    // The recorder writes into the temporary folder, and only the `recorded` controller is given
    // it. Both controllers share one prompter.
    RecoveryRecorder recorder(dir.filePath(QStringLiteral("recovery")));
    ScorecardController recorded(prompter, &recorder);
    ScorecardController alone(prompter);
    TScorecardForm recordedWindow(recorded, prompter);
    TScorecardForm aloneWindow(alone, prompter);
    QWidget *recordedViewport = showScorecardPage(recordedWindow, recorded.document());
    QWidget *aloneViewport = showScorecardPage(aloneWindow, alone.document());
    QList<double> withRecording;
    QList<double> without;
    QList<double> toDisk;
    for (int i = 0; i < rounds; ++i) {
        without.append(elapsedMs([&] {
            // Both sides go through the controller's chooseOption, so the two timings differ in
            // the recorder.
            alone.chooseOption(clickedRow(i));
            aloneViewport->repaint();
        }));
        QApplication::processEvents();
        // Waiting until the recorder is idle keeps the previous round's writing from overlapping
        // the recorded click.
        recorder.waitForIdle();
        withRecording.append(elapsedMs([&] {
            recorded.chooseOption(clickedRow(i));
            recordedViewport->repaint();
        }));
        QApplication::processEvents();
        // A step in an item the clicks leave alone, this time until it is
        // on disk.
        toDisk.append(elapsedMs([&] {
            // This step cycles through item 3's five options, away from the rows that items 1 and
            // 2 are clicked on. The wait lasts until the recorder has nothing left to write.
            recorded.chooseOption(firstOptionRow(3) + i % 5);
            recorder.waitForIdle();
        }));
    }
    *stepToDisk = Measurement::of(median(toDisk), 0.0);
    return Measurement::of(median(withRecording), median(without));
}

Measurement measureOpen(int rounds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("answered.sc"));
    {
        // The writing document lives only in this block, so it is gone before the timed rounds
        // begin.
        ScorecardDocument answered;
        setUpAnsweredBig(answered, 0);
        QString error;
        if (!dir.isValid() || !ScorecardFile::write(answered.fileContents(), path, &error))
            return Measurement::missing(QStringLiteral("cannot write the file: ") + error);
    }
    ScorecardDocument document;
    QList<double> opens;
    for (int i = 0; i < rounds; ++i) {
        // Each round reads, checks and applies the file into the same document. When the read
        // fails, nothing is applied, but the round's time still counts.
        opens.append(elapsedMs([&] {
            ScorecardFileContents contents;
            if (ScorecardFile::read(path, &contents, nullptr))
                document.applyFile(contents);
        }));
    }
    return Measurement::of(median(opens), 0.0);
}

Measurement measureReport(int rounds, int *pages)
{
    // The resources hold the logo loaded below. The fixed date keeps the report the same from run
    // to run.
    initQuorvalResources();
    ScorecardDocument document;
    setUpAnsweredBig(document, 0);
    const ReportInfo info =
        ReportInfo::fromDocument(document, QImage(QStringLiteral(":/report-logo.jpg")),
                                 QDateTime(QDate(2010, 8, 1), QTime(9, 0)));
    const QString layout = sectionLayout(ReportSection::Breakdown);

    // Both runs write a whole PDF into memory, so the file system stays out
    // of the figure and only the drawing on the pages differs.
    const auto render = [&](const std::function<int(PagedDeviceSink &, QPainter &)> &draw) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Every render uses the same resolution and margin-free A4 page, so the two runs differ
        // only in what `draw` puts on the pages.
        writer.setResolution(600);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        PagedDeviceSink sink(writer, painter);
        const int used = draw(sink, painter);
        // Ending the painter finishes the PDF inside the buffer before the buffer goes out of
        // scope.
        painter.end();
        return used;
    };
    const auto breakdown = [&](PagedDeviceSink &sink, QPainter &) {
        return printSection(sink, document, ReportSection::Breakdown, layout, info);
    };
    *pages = render(breakdown);
    // The untimed render above gives the page count, so the frame-only baseline draws exactly as
    // many pages as the breakdown used.
    const auto frames = [&](PagedDeviceSink &sink, QPainter &painter) {
        const PageGeometry geometry = pageGeometry(layout, sink.dpiX(), sink.dpiY());
        for (int page = 1; page <= *pages; ++page) {
            // The writer starts on a page, so a new one is opened only before the second and later
            // pages.
            if (page > 1)
                sink.newPage();
            DrawPageFrame(painter, geometry, page, info);
        }
        return *pages;
    };

    QList<double> reports;
    QList<double> framesOnly;
    for (int i = 0; i < rounds; ++i) {
        reports.append(elapsedMs([&] { render(breakdown); }));
        framesOnly.append(elapsedMs([&] { render(frames); }));
    }
    return Measurement::of(median(reports), median(framesOnly));
}

namespace {

// `length` characters of sentences, or of one word of hexadecimal digits
// (letters and digits in a row have no break point between them).
QString longComment(LongCommentText text, qsizetype length)
{
    QString comment;
    comment.reserve(length);
    if (text == LongCommentText::Words) {
        const QString sentences = QStringLiteral(
            "Leak repairs within 48 hours in the northern zone; the bulk meters of the "
            "treatment works were not read from March to June, so the water balance for those "
            "months is an estimate. ");
        // The sentences repeat until the text is at least `length` long, then it is cut to exactly
        // `length`, possibly in the middle of a word.
        while (comment.size() < length)
            comment += sentences;
        comment.truncate(length);
    } else {
        // A fixed seed and the same multiply-and-add step as the country files. The top four bits,
        // 0 to 15, pick a hexadecimal digit, so the text is the same on every run.
        quint32 state = 20100801;
        for (qsizetype i = 0; i < length; ++i) {
            state = state * 1664525u + 1013904223u;
            comment += QLatin1Char("0123456789abcdef"[state >> 28]);
        }
    }
    return comment;
}

} // namespace

Measurement measureLongComment(LongCommentReport report, LongCommentText text, int rounds,
                               int *pages, qsizetype *characters)
{
    initQuorvalResources();
    ScorecardDocument document;
    setUpAnsweredBig(document, 0);
    // The comment of item 3 fills the file up to 1 MiB, as saved.
    constexpr int Row = 3;
    // Item 3's comment is emptied first, so the encoded size counts everything except the comment.
    // The rest of the maximum file size is what the comment may take.
    document.editSummaryCell(4, Row, QString());
    const qsizetype length =
        ScorecardFile::MaximumFileSize - ScorecardFile::encode(document.fileContents()).size();
    const QString comment = longComment(text, length);
    document.editSummaryCell(4, Row, comment);
    // The length counts one byte per character. When the encoded file does not come out exactly at
    // the maximum, the figure is given up.
    if (ScorecardFile::encode(document.fileContents()).size() != ScorecardFile::MaximumFileSize)
        return Measurement::missing(QStringLiteral("the scorecard is not 1 MiB"));
    *characters = comment.size();

    const QImage logo(QStringLiteral(":/report-logo.jpg"));
    const QDateTime moment(QDate(2010, 8, 1), QTime(9, 0));
    const bool assessment = report == LongCommentReport::Assessment;
    // The report of the document as it stands, into a PDF in memory, as
    // `quorval-cli report` writes it before saving the file.
    const auto print = [&] {
        // Printing is prepared and the report info rebuilt on every call, because the comment
        // changes between the full run and the quarter run.
        document.prepareForPrinting();
        const ReportInfo info = ReportInfo::fromDocument(document, logo, moment);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(
            QPageSize(QPageSize::A4), assessment ? QPageLayout::Portrait : QPageLayout::Landscape,
            QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        PagedDeviceSink sink(writer, painter);
        // The assessment report prints a record made from the document under the name long.sc. The
        // summary prints its own section with that section's layout. Both return the number of
        // pages used.
        const int used =
            assessment
                ? PrintAssessmentReport(
                      sink, ScorecardRecord::fromDocument(QStringLiteral("long.sc"), document),
                      info)
                : printSection(sink, document, ReportSection::Summary,
                               sectionLayout(ReportSection::Summary), info);
        painter.end();
        return used;
    };
    // The first quarter of the comment: 400,000 characters give 100,000.
    const QString quarter = comment.left(comment.size() / 4);

    QList<double> full;
    QList<double> quarters;
    for (int i = 0; i < rounds; ++i) {
        // The full comment is put back before each full print, because the quarter run leaves the
        // shorter text in the cell. Only the full run's page count is kept.
        document.editSummaryCell(4, Row, comment);
        full.append(elapsedMs([&] { *pages = print(); }));
        document.editSummaryCell(4, Row, quarter);
        quarters.append(elapsedMs([&] { print(); }));
    }
    return Measurement::of(median(full), median(quarters));
}

namespace {

// `count` generated scorecard files of one municipality in `dir`: five answer
// patterns over forty assessment years, so that the files differ and a trend
// can run over them. Returns their names, or an empty list.
QStringList writeBatchFiles(const QTemporaryDir &dir, int count)
{
    constexpr int Years = 40;
    QList<QByteArray> patterns;
    // Two hundred documents: i % 5 picks the answer pattern and i / 5 the year. So i = 0 to 4 are
    // 1990, and i = 199 is the fifth pattern of 2029.
    for (int i = 0; i < 5 * Years; ++i) {
        ScorecardDocument document;
        setUpAnsweredBig(document, i % 5);
        // The name and year are set after setUpAnsweredBig so that all files name one
        // municipality, and the summary is refreshed after the change.
        document.setBasicInformation(QStringLiteral("Riverton Local Municipality"),
                                     QStringLiteral("Eastern district"),
                                     QString::number(1990 + i / 5));
        document.refreshSummary();
        patterns.append(ScorecardFile::encode(document.fileContents()));
    }
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // File i takes pattern i % 200. s00000.sc to s00199.sc all differ, and s00200.sc repeats
        // the bytes of s00000.sc.
        const QString name = QStringLiteral("s%1.sc").arg(i, 5, 10, QLatin1Char('0'));
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(patterns.at(i % patterns.size())) < 0)
            return {};
        names.append(name);
    }
    return names;
}

// Runs a program over the files with its output thrown away; true when it
// ended well.
bool runQuietly(const QTemporaryDir &dir, const QString &program, const QStringList &arguments)
{
    QProcess process;
    // The working directory is the files' folder, so bare file names and relative outputs such as
    // scores.xlsx resolve there.
    process.setWorkingDirectory(dir.path());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    // There is no time limit: the call waits as long as the program runs.
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// `subject` against `baseline` over `fileCount` files of one municipality.
Measurement measureOverFiles(const QString &cliPath, int fileCount, int rounds,
                             const QStringList &subject, const QStringList &baseline)
{
    if (cliPath.isEmpty() || !QFile::exists(cliPath))
        return Measurement::missing(QStringLiteral("quorval-cli is not built"));
    QTemporaryDir dir;
    if (!dir.isValid())
        return Measurement::missing(QStringLiteral("no temporary folder"));
    const QStringList files = writeBatchFiles(dir, fileCount);
    if (files.isEmpty())
        return Measurement::missing(QStringLiteral("cannot write the files"));
    return measureCliOverFiles(cliPath, dir, files, rounds, subject, baseline);
}

} // namespace

Measurement measureCliOverFiles(const QString &cliPath, const QTemporaryDir &dir,
                                const QStringList &files, int rounds, const QStringList &subject,
                                const QStringList &baseline)
{
    // The first word names the program: "cat", or a quorval-cli command.
    const auto run = [&](const QStringList &command) {
        // For cat, only the files are passed, and any further words of the command are dropped.
        // For quorval-cli, the command's words come before the files.
        return command.first() == QLatin1String("cat") ? runQuietly(dir, command.first(), files)
                                                       : runQuietly(dir, cliPath, command + files);
    };
    QList<double> subjects;
    QList<double> baselines;
    for (int i = 0; i < rounds; ++i) {
        bool ok = true;
        // `ok` is set inside the timed call but checked after it, so the check stays out of the
        // figure. The first failure of either command ends the measurement with a note naming that
        // command.
        subjects.append(elapsedMs([&] { ok = run(subject); }));
        if (!ok)
            return Measurement::missing(
                QStringLiteral("quorval-cli %1 failed").arg(subject.first()));
        baselines.append(elapsedMs([&] { ok = run(baseline); }));
        if (!ok)
            return Measurement::missing(QStringLiteral("%1 failed").arg(baseline.first()));
    }
    return Measurement::of(median(subjects), median(baselines));
}

Measurement measureBatch(const QString &cliPath, int fileCount, int rounds)
{
    return measureOverFiles(cliPath, fileCount, rounds, {QStringLiteral("summary")},
                            {QStringLiteral("cat")});
}

Measurement measureTrend(const QString &cliPath, int fileCount, int rounds)
{
    return measureOverFiles(cliPath, fileCount, rounds, {QStringLiteral("trend")},
                            {QStringLiteral("summary")});
}

Measurement measureWorkbook(const QString &cliPath, int fileCount, int rounds)
{
    const QString summary = QStringLiteral("summary");
    const QString output = QStringLiteral("-o");
    // Both sides write their output file into the temporary folder, so the difference between them
    // is the workbook format against CSV.
    return measureOverFiles(cliPath, fileCount, rounds,
                            {summary, output, QStringLiteral("scores.xlsx")},
                            {summary, output, QStringLiteral("scores.csv")});
}
