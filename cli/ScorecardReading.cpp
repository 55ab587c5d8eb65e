// Opening scorecard files for the command-line tool.
#include "ScorecardReading.h"

#include "CliSupport.h"
#include "FileName.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"
#include "ScorecardFileContents.h"

bool openScorecardFile(const QString &path, ScorecardDocument &document)
{
    ScorecardFileContents contents;
    ScorecardFileError error;
    if (!ScorecardFile::read(path, &contents, &error)) {
        printError(refusalLine(path, error));
        return false;
    }
    // applyFile mends the points to follow the option states. Nothing read
    // here is saved again, so no change is tracked.
    document.applyFile(contents, ScorecardDocument::ChangeTracking::Off);
    return true;
}

QString refusalLine(const QString &path, const ScorecardFileError &error)
{
    // The path is printed as the user typed it, so a script can match it
    // against its own list of files; only a byte that is not UTF-8 or a
    // control character is escaped, so the message stays one line.
    const QString file = FileName::shown(path);
    if (error.line > 0)
        return QStringLiteral("%1: line %2: %3")
            .arg(file, QString::number(error.line), error.reason);
    return QStringLiteral("%1: %2").arg(file, error.reason);
}
