// quorval-cli: scorecard files checked, summarised, drawn and printed in
// batch, without a window.
#include "CliCommands.h"
#include "CliDrawingCommands.h"

#include "FileName.h"
#include "Globals.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace {

// The first argument that is not an option names the command; after "--"
// the next argument does, whatever it looks like.
QString commandWord(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return i + 1 < argc ? FileName::fromNative(argv[i + 1]) : QString();
        if (argv[i][0] != '-')
            return FileName::fromNative(argv[i]);
    }
    return QString();
}

// The drawing module lies beside the program in the build folder, and in
// lib/quorval/ beside bin/ once installed. The paths stay bytes: Qt's own
// file names would lose a folder whose name is not UTF-8, and the module
// with it.
QList<QByteArray> drawingModuleCandidates(const char *argv0)
{
    char link[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", link, sizeof link);
    QByteArray program = length > 0 ? QByteArray(link, length) : QByteArray(argv0);
    const qsizetype slash = program.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : program.left(slash);
    const QByteArray name = QUORVAL_CLI_DRAWING_MODULE;
    return {folder + '/' + name, folder + "/../lib/quorval/" + name};
}

int runInDrawingModule(int &argc, char **argv)
{
    QString reason;
    for (const QByteArray &path : drawingModuleCandidates(argv[0])) {
        if (::access(path.constData(), F_OK) != 0)
            continue;
        // Kept loaded until the process ends (never closed, and
        // RTLD_NODELETE keeps it so): Qt's own clean-up at exit may still run
        // code of the module.
        void *module = ::dlopen(path.constData(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
        const auto entry =
            module ? reinterpret_cast<int (*)(int *, char **)>(::dlsym(module, CliDrawingEntry))
                   : nullptr;
        if (entry)
            return entry(&argc, argv);
        reason = QString::fromLocal8Bit(::dlerror());
        break;
    }
    if (reason.isEmpty())
        reason = QStringLiteral("%1 not found").arg(QStringLiteral(QUORVAL_CLI_DRAWING_MODULE));
    printError(
        QStringLiteral("%1: cannot load the drawing module: %2").arg(CliProgramName, reason));
    return CliFailure;
}

// The tool speaks for itself on standard error, one line per file, so that
// scripts can read it. Qt's own notes on its set-up (such as a missing
// XDG_RUNTIME_DIR on a server) would mix in; only its critical messages are
// kept.
void qtMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(qtMessages);
    // A write past the file-size limit (ulimit -f) fails with "File too
    // large" and is reported as any failed write, instead of ending the
    // program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // Batch runs happen on servers and in scripts without a display; the
    // pictures and reports are drawn off-screen all the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Reading thousands of files needs no fonts or platform plug-in, so only
    // the drawing commands pay for Qt Gui.
    if (commandNeedsGui(commandWord(argc, argv), nativeArguments(argc, argv).mid(1)))
        return runInDrawingModule(argc, argv);

    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(CliProgramName);
    QCoreApplication::setApplicationVersion(Globals().ProgramVersion);
    // Not QCoreApplication::arguments(): it decodes the bytes and loses
    // file names that are not UTF-8. The application has taken its own
    // options out of argv by now.
    return runQuorvalCli(nativeArguments(argc, argv));
}
