// The dashboard command: its options, the files it reads and the page it
// writes.
#include "DashboardCommand.h"

#include "CliCommands.h"
#include "CliSupport.h"
#include "DashboardPage.h"
#include "ScorecardDocument.h"
#include "ScorecardReading.h"
#include "ScorecardRecord.h"

int runDashboard(const QStringList &arguments)
{
    CommandParser command(
        QStringLiteral("dashboard"), QStringLiteral("[options] FILE... -o OUT.html"),
        QStringLiteral("Writes one HTML page over many scorecard files: an overview, a ranking "
                       "of the providers by their latest total, heat maps of the points, the "
                       "items where the group is weakest and each provider's diagram, years, "
                       "answers and next steps. The page loads nothing from anywhere else. "
                       "Refused files are reported on standard error, left out and counted on "
                       "the page."));
    const QCommandLineOption titleOption(
        QStringLiteral("title"),
        QStringLiteral("The page's heading (default, also for a blank TEXT: Scorecard "
                       "dashboard)."),
        QStringLiteral("TEXT"), QStringLiteral("Scorecard dashboard"));
    const QCommandLineOption output = outputOption(QStringLiteral("The page to write: OUT.html."));
    command.parser().addOption(titleOption);
    command.parser().addOption(output);
    command.addFileListOptions();
    command.parser().addPositionalArgument(
        QStringLiteral("FILE"), QStringLiteral("Scorecard files (.sc) of any providers and years."),
        QStringLiteral("FILE..."));
    int exitCode = CliSuccess;
    if (!command.parse(arguments, &exitCode))
        return exitCode;
    if (!command.parser().isSet(output))
        return command.usageError(QStringLiteral("no output given (-o OUT.html)"));
    const QString out = command.parser().value(output);
    if (!hasSuffix(out, ".html"))
        return command.usageError(QStringLiteral("the page must end in .html"));
    QStringList files;
    if (!command.takeFiles(&files, &exitCode))
        return exitCode;
    if (!outputAllowed(command, files, out, &exitCode))
        return exitCode;

    DashboardInput input;
    // A page needs a title to be told apart, in a browser's tabs and for a
    // screen reader; a blank one gets the default.
    input.title = command.parser().value(titleOption).trimmed();
    if (input.title.isEmpty())
        input.title = titleOption.defaultValues().constFirst();
    input.reserve(files.size());
    ScorecardDocument document; // reused, as summary reuses it
    for (const QString &file : files) {
        if (openScorecardFile(file, document))
            input.add(tableRecord(file, document));
        else
            ++input.leftOut;
    }
    // The page is written with the files that could be read, as summary
    // prints their records; the exit status still tells a script that some
    // could not.
    if (!writeOutputFile(out, dashboardPage(input)))
        return CliFailure;
    return input.leftOut > 0 ? CliFailure : CliSuccess;
}
