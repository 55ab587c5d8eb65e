// Program entry: the windows are created once and live for the whole run.
#include "ProgramWindows.h"
#include "QuorvalResources.h"
#include "StartArguments.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    // The command line is checked before the application object exists, so
    // a wrong one opens no window and needs no display.
    const StartArguments start = StartArguments::parse(argc, argv);
    if (!start.valid) {
        const QString text = QStringLiteral("quorval: %1\n%2\n").arg(start.error, start.usage());
        std::fputs(text.toLocal8Bit().constData(), stderr);
        return StartUsageExitCode;
    }

    // A write past the file-size limit (ulimit -f) fails with "File too
    // large" and is reported as any failed write, instead of ending the
    // program without a word.
    std::signal(SIGXFSZ, SIG_IGN);

    QApplication app(argc, argv);
    initQuorvalResources();
    // Lets the desktop match the windows to the installed menu entry and its
    // icon (the Wayland app id; on X11 the entry names the window class).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Quorval"));

    ProgramWindows::installFontSubstitutes();
    // The recovery folder is named by the program, not by the name its file
    // was started under.
    QCoreApplication::setApplicationName(QStringLiteral("quorval"));
    ProgramWindows windows(RecoveryRecorder::defaultFolder());
    if (!start.file.isEmpty())
        windows.openFileAfterSplash(start.file);
    windows.show();
    return app.exec();
}
