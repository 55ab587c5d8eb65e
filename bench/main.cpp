// quorval-bench: measures start-up, peak memory, a click, opening a file, the
// command-line tool in batch, the dashboard of a country, the breakdown report
// and long comments in print, each against its baseline, and prints one
// Markdown table. Run it through `make bench`.
#include "DashboardFigures.h"
#include "Figures.h"
#include "KeyFigure.h"
#include "StartupRun.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>

#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace {

// One line of the printed table: the figure's name, its measurement (the median, the baseline, the
// unit and a note, as printTable reads them) and the words naming what the baseline measured.
struct Row
{
    QString figure;
    Measurement m;
    QString baseline; // what the figure is compared with
};

// Three decimals below 10 and one from 10 up, so small times keep their detail: 2.5 with "ms"
// gives "2.500 ms", 42.0 with "MiB" gives "42.0 MiB".
QString number(double value, const QString &unit)
{
    return QStringLiteral("%1 %2").arg(value, 0, 'f', value < 10 ? 3 : 1).arg(unit);
}

// A start-up in a child process, so that each one starts cold in the same way
// and its peak memory is its own.
std::optional<std::pair<double, double>> startupOnce(const QString &kind)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child gets the offscreen platform whatever the parent was given, so no start-up needs a
    // display and each one starts on the same platform.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    // Runs this same executable with "--startup program" or "--startup text", which main() sends
    // to runProgramStartup or runTextWindowStartup before it makes an application of its own.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup"), kind});
    // A child that runs past 60 seconds or exits with a non-zero status, such as the 2 main()
    // returns for an unknown kind, counts as a start-up that did not finish.
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return std::nullopt;
    // The child prints "<ms> <peak KiB>"; "812.345 104448" gives 812.345 ms and 104448 / 1024 =
    // 102.0 MiB, and any other shape of output is refused.
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 2)
        return std::nullopt;
    return std::make_pair(parts.at(0).toDouble(), parts.at(1).toDouble() / 1024.0);
}

QString cpuModel()
{
    // The value after the colon of the first "model name" line; "unknown CPU" when the file cannot
    // be opened or has no such line.
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    if (cpuinfo.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : cpuinfo.readAll().split('\n')) {
            if (line.startsWith("model name"))
                return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
        }
    }
    return QStringLiteral("unknown CPU");
}

// Start-up and peak memory: 21 start-ups of each kind, taking turns.
void appendStartup(QList<Row> &rows, const std::function<void(const char *)> &progress)
{
    progress("start-up");
    constexpr int StartupRounds = 21;
    QList<double> programMs, textMs, programMiB, textMiB;
    QString startupNote;
    // The loop stops at the first failed start-up; the rows are still appended, but the note makes
    // printTable show both as not measured.
    for (int i = 0; i < StartupRounds && startupNote.isEmpty(); ++i) {
        // The program and the text window alternate in each round, so a change in the machine's
        // load during the run falls on both kinds alike.
        const auto program = startupOnce(QStringLiteral("program"));
        const auto text = startupOnce(QStringLiteral("text"));
        if (!program || !text) {
            startupNote = QStringLiteral("a start-up did not finish");
            break;
        }
        programMs.append(program->first);
        programMiB.append(program->second);
        textMs.append(text->first);
        textMiB.append(text->second);
    }
    const QString textWindow = QStringLiteral("text window");
    // The program's median is the figure and the text window's median its baseline; the same note
    // goes on both rows, since they come from the same runs.
    rows.append(
        {QStringLiteral("Start-up to first paint, main window and splash (aim: at most 1.2)"),
         {median(programMs), median(textMs), QStringLiteral("ms"), startupNote},
         textWindow});
    rows.append({QStringLiteral("Peak memory at first paint, VmHWM (aim: at most 1.15)"),
                 {median(programMiB), median(textMiB), QStringLiteral("MiB"), startupNote},
                 textWindow});
}

// A 1 MiB scorecard of one comment in the two reports that print comments, in
// words and as one word without a break point.
void appendLongComments(QList<Row> &rows, const std::function<void(const char *)> &progress)
{
    // Every pairing of the two reports with the two kinds of comment text, each giving its own
    // row.
    const struct
    {
        LongCommentReport report;
        LongCommentText text;
        const char *name;
    } kinds[] = {
        {LongCommentReport::Assessment, LongCommentText::Words, "assessment report, words"},
        {LongCommentReport::Assessment, LongCommentText::OneWord, "assessment report, one word"},
        {LongCommentReport::Summary, LongCommentText::Words, "summary section, words"},
        {LongCommentReport::Summary, LongCommentText::OneWord, "summary section, one word"},
    };
    for (const auto &kind : kinds) {
        progress("long comment");
        int pages = 0;
        qsizetype characters = 0;
        // measureLongComment fills in the page and character counts through the pointers; the
        // row's title is built only after the call, so that it can show them.
        const Measurement m = measureLongComment(kind.report, kind.text, 3, &pages, &characters);
        rows.append({QStringLiteral("Long comment: 1 MiB scorecard, %1 (%2 characters, %3 pages)")
                         .arg(QLatin1String(kind.name))
                         .arg(characters)
                         .arg(pages),
                     m, QStringLiteral("a quarter of the comment")});
    }
}

// The dashboard over 2,570 files: the page's size, its time and its load.
void appendDashboard(QList<Row> &rows, const std::function<void(const char *)> &progress)
{
    progress("dashboard");
    // The tool's path and the load-time script come from macros set when the benchmark is built.
    const DashboardFigures figures = measureDashboard(
        QStringLiteral(QUORVAL_CLI_PATH), QStringLiteral(QUORVAL_LOAD_TIME_SCRIPT), 7, 7);
    // An empty baseline text: this row and the load row name no comparison of their own.
    rows.append({QStringLiteral("Dashboard page: 257 municipalities over 10 years, 2,570 files "
                                "(aim: at most 5 MB)"),
                 figures.pageSize, QString()});
    rows.append({QStringLiteral("Dashboard: quorval-cli dashboard of those files (aim: at most 2)"),
                 figures.time, QStringLiteral("quorval-cli summary of the same files")});
    rows.append({QStringLiteral("Dashboard in headless Chromium: navigation to load event end "
                                "(aim: under 1,000 ms)"),
                 figures.load, QString()});
}

void printTable(QTextStream &out, const QList<Row> &rows)
{
    // The machine line comes first, so that the figures below can be read against the hardware and
    // Qt they were taken on.
    out << "Machine: " << QThread::idealThreadCount() << " CPUs (nproc), " << cpuModel() << ", "
        << QSysInfo::prettyProductName() << ", Qt " << qVersion() << "\n\n";
    out << "| Figure | Median | Compared with | Baseline | Ratio |\n";
    out << "|---|---|---|---|---|\n";
    for (const Row &row : rows) {
        const Measurement &m = row.m;
        // A row with a note gives only the note; its numbers are not printed.
        if (!m.note.isEmpty()) {
            out << "| " << row.figure << " | not measured: " << m.note << " | - | - | - |\n";
            continue;
        }
        // A baseline of zero or less gives dashes in the last three columns instead of a ratio,
        // which keeps the division below away from zero.
        const bool hasBaseline = m.baseline > 0.0;
        // The ratio is the median over the baseline with two decimals: 14.2 ms against 11.8 ms
        // prints 1.20.
        out << "| " << row.figure << " | " << number(m.median, m.unit) << " | "
            << (hasBaseline ? row.baseline : QStringLiteral("-")) << " | "
            << (hasBaseline ? number(m.baseline, m.unit) : QStringLiteral("-")) << " | "
            << (hasBaseline ? QString::number(m.median / m.baseline, 'f', 2) : QStringLiteral("-"))
            << " |\n";
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // The clock is read before anything else, including QApplication, so a child's start-up time
    // includes Qt's own start.
    const long long start = steadyNanoseconds();
    // The child mode takes exactly three arguments; an unknown kind returns 2, which startupOnce
    // counts as a failed start-up.
    if (argc == 3 && std::strcmp(argv[1], "--startup") == 0) {
        if (std::strcmp(argv[2], "program") == 0)
            return runProgramStartup(argc, argv, start);
        if (std::strcmp(argv[2], "text") == 0)
            return runTextWindowStartup(argc, argv, start);
        return 2;
    }

    // The offscreen platform is used only when the caller has not chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    // Progress goes to standard error, so standard output carries the table alone.
    const auto progress = [](const char *what) {
        QTextStream(stderr) << "quorval-bench: " << what << "...\n";
    };
    // `quorval-bench --startup` measures only the start-up,
    // `quorval-bench --long-comments` only the long comments,
    // `quorval-bench --dashboard` only the dashboard.
    if (argc == 2 && std::strcmp(argv[1], "--startup") == 0) {
        // Each single-section mode prints its own table and skips the others.
        QList<Row> rows;
        appendStartup(rows, progress);
        printTable(out, rows);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--long-comments") == 0) {
        QList<Row> rows;
        appendLongComments(rows, progress);
        printTable(out, rows);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--dashboard") == 0) {
        QList<Row> rows;
        appendDashboard(rows, progress);
        printTable(out, rows);
        return 0;
    }

    QList<Row> rows;
    appendStartup(rows, progress);
    progress("click");
    rows.append({QStringLiteral("Click: SelectOption + breakdown repaint"), measureClick(301),
                 QStringLiteral("repaint alone")});
    progress("key press");
    rows.append({QStringLiteral("Key press: arrow + Space, SelectOption + breakdown repaint"),
                 measureKeyPress(301), QStringLiteral("repaint alone")});
    progress("recording");
    // measureRecordedClick fills in toDisk through the pointer while the first row is built; the
    // second append comes after it and so reads the filled value.
    Measurement toDisk;
    rows.append({QStringLiteral(
                     "Click with its recording for recovery, with the repaint (aim: at most 1.2)"),
                 measureRecordedClick(201, &toDisk), QStringLiteral("the click alone")});
    rows.append({QStringLiteral("From a step to its recording on disk (aim: under 1,000 ms)"),
                 toDisk, QString()});
    progress("open");
    rows.append({QStringLiteral("Open: read, check, apply a big answered file"), measureOpen(501),
                 QString()});
    progress("batch");
    rows.append({QStringLiteral("Batch: quorval-cli summary, 10,000 files (aim: at most 2)"),
                 measureBatch(QStringLiteral(QUORVAL_CLI_PATH), 10000, 7),
                 QStringLiteral("cat of the same files")});
    progress("trend");
    rows.append({QStringLiteral("Trend: quorval-cli trend, 10,000 files of one municipality"),
                 measureTrend(QStringLiteral(QUORVAL_CLI_PATH), 10000, 7),
                 QStringLiteral("quorval-cli summary of the same files")});
    progress("workbook");
    rows.append(
        {QStringLiteral("Workbook: quorval-cli summary -o OUT.xlsx, 10,000 files (aim: at most 2)"),
         measureWorkbook(QStringLiteral(QUORVAL_CLI_PATH), 10000, 7),
         QStringLiteral("the same summary as CSV (-o OUT.csv)")});
    appendDashboard(rows, progress);
    progress("report");
    int pages = 0;
    // measureReport sets the page count, which the row's title then shows.
    Measurement report = measureReport(7, &pages);
    rows.append(
        {QStringLiteral("Report: breakdown section to PDF at 600 dpi (%1 pages)").arg(pages),
         report, QStringLiteral("page frames only")});

    appendLongComments(rows, progress);

    printTable(out, rows);
    // Timings never fail a build: the table is information, not a test.
    return 0;
}
