// The dashboard figures: the page's size, its time against summary and its
// load in headless Chromium.
#include "DashboardFigures.h"

#include "CountryFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int Municipalities = 257;
constexpr int Years = 10;

// The page's load in headless Chromium, through the script that drives it.
Measurement measureLoad(const QString &page, const QString &script, int rounds)
{
    const QString chromium = QStringLiteral("/usr/bin/chromium");
    const QString chromedriver = QStringLiteral("/usr/bin/chromedriver");
    if (!QFile::exists(chromium) || !QFile::exists(chromedriver))
        return Measurement::missing(QStringLiteral("Chromium or chromedriver is not installed"));
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty() || !QFile::exists(script))
        return Measurement::missing(QStringLiteral("python3 or %1 is missing").arg(script));
    // Chromium keeps its profile and caches in a folder of its own.
    QTemporaryDir work;
    if (!work.isValid())
        return Measurement::missing(QStringLiteral("no temporary folder"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME and the XDG folders point into the temporary folder, so Chromium's profile and caches
    // start empty on each run and stay out of the user's own.
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QLatin1String(name), work.path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(work.path());
    // The script gets the page, the driver, the browser, the work folder and the number of rounds
    // as positional arguments, in that order.
    process.start(python,
                  {script, page, chromedriver, chromium, work.path(), QString::number(rounds)});
    // The script has five minutes at most. A timeout, a crash or a nonzero exit gives a missing
    // figure carrying the last line of the script's error output, or all of it when that output
    // has no newline.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        const QByteArray error = process.readAllStandardError().trimmed();
        return Measurement::missing(
            QStringLiteral("Chromium did not load the page (%1)")
                .arg(QString::fromUtf8(error.mid(error.lastIndexOf('\n') + 1))));
    }
    QList<double> times;
    // Lines that do not parse as numbers are skipped. Exactly one load time per round must remain,
    // or the figure is missing.
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        bool ok = false;
        const double ms = line.toDouble(&ok);
        if (ok)
            times.append(ms);
    }
    if (times.size() != rounds)
        return Measurement::missing(QStringLiteral("the load times did not come back"));
    return Measurement::of(median(times), 0.0);
}

} // namespace

DashboardFigures measureDashboard(const QString &cliPath, const QString &loadTimeScript, int rounds,
                                  int loadRounds)
{
    // When the measurement cannot start, every figure gets the same note, so callers see why
    // through any one of them.
    const auto none = [](const QString &why) {
        const Measurement missing = Measurement::missing(why);
        return DashboardFigures{missing, missing, missing};
    };
    if (cliPath.isEmpty() || !QFile::exists(cliPath))
        return none(QStringLiteral("quorval-cli is not built"));
    QTemporaryDir dir;
    if (!dir.isValid())
        return none(QStringLiteral("no temporary folder"));
    const QStringList files = writeCountryFiles(dir, Municipalities, Years);
    if (files.isEmpty())
        return none(QStringLiteral("cannot write the files"));

    const QString page = dir.filePath(QStringLiteral("country.html"));
    DashboardFigures figures;
    // Each round writes the page again over the same files, so the size measured below is that of
    // the last write. The timing is set against `summary` of the same files.
    figures.time = measureCliOverFiles(cliPath, dir, files, rounds,
                                       {QStringLiteral("dashboard"), QStringLiteral("-o"), page},
                                       {QStringLiteral("summary")});
    // When the command failed, the size and load figures take its note too rather than measuring a
    // page that may not exist.
    if (!figures.time.note.isEmpty())
        return none(figures.time.note);
    // Bytes over 10^6: a page of 12,500,000 bytes shows as 12.5 MB.
    figures.pageSize = Measurement::of(double(QFileInfo(page).size()) / 1e6, 0.0);
    figures.pageSize.unit = QStringLiteral("MB");
    figures.load = measureLoad(page, loadTimeScript, loadRounds);
    return figures;
}
