// Waiting for a program run by a test.
#include "CliRun.h"

#include <QProcess>

Run Run::of(QProcess &process)
{
    Run result;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}
