// The two start-ups the benchmark compares. The program's one is main() with
// a probe added: the same resources, the same ProgramWindows, the same show().
// The baseline is a plain text window: what any program that shows text in
// these faces pays before its first frame.
#include "StartupRun.h"

#include "FirstPaintProbe.h"
#include "ProgramWindows.h"
#include "QuorvalResources.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

#include <chrono>
#include <cstdio>

namespace {

// A value of /proc/self/status in KiB ("VmHWM:", the peak resident set so
// far, or "VmRSS:"); 0 if unknown.
long long statusKiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const qsizetype length = qsizetype(qstrlen(key));
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(length).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

long long peakResidentKiB()
{
    return statusKiB("VmHWM:");
}

void reportAndQuit(long long startNanoseconds)
{
    const double ms = double(steadyNanoseconds() - startNanoseconds) / 1e6;
    std::printf("%.3f %lld\n", ms, peakResidentKiB());
    std::fflush(stdout);
    // exit() rather than quit(): quit() first asks every window to close, and
    // the main window would ask whether to save.
    QCoreApplication::exit(0);
}

} // namespace

long long steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int runProgramStartup(int &argc, char **argv, long long startNanoseconds)
{
    // Phase times go to standard error, which the benchmark ignores; run
    // `quorval-bench --startup program` by hand to see where start-up goes.
    long long last = startNanoseconds;
    const auto phase = [&last](const char *name) {
        const long long now = steadyNanoseconds();
        std::fprintf(stderr, "%-26s %8.3f ms %8lld KiB peak\n", name, double(now - last) / 1e6,
                     peakResidentKiB());
        last = now;
    };

    QApplication app(argc, argv);
    phase("QApplication");
    initQuorvalResources();
    ProgramWindows::installFontSubstitutes();
    phase("resources, fonts");

    ProgramWindows windows;
    phase("document, main window, splash");
    FirstPaintProbe probe(&windows.ScorecardForm, [&phase, startNanoseconds] {
        phase("first paint");
        reportAndQuit(startNanoseconds);
    });
    windows.show();
    phase("show");
    return app.exec();
}

int runTextWindowStartup(int &argc, char **argv, long long startNanoseconds)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    auto *central = new QWidget(&window);
    auto *layout = new QVBoxLayout(central);
    // One label in each face the program's windows ask for.
    for (const char *face :
         {"Verdana", "Tahoma", "Arial", "Arial Black", "MS Sans Serif", "Times New Roman"}) {
        auto *label = new QLabel(QStringLiteral("Quorval %1").arg(QLatin1String(face)), central);
        label->setFont(QFont(QLatin1String(face), 10));
        layout->addWidget(label);
    }
    window.setCentralWidget(central);
    FirstPaintProbe probe(&window, [startNanoseconds] { reportAndQuit(startNanoseconds); });
    window.showMaximized();
    return app.exec();
}
