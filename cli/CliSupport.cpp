// Shared parts of the quorval-cli commands.
#include "CliSupport.h"

#include "SafeFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

// Whether writing `output` would replace the scorecard file `input` itself.
bool isSameFile(const QString &input, const QString &output)
{
    const QString target = QFileInfo(output).canonicalFilePath();
    return !target.isEmpty() && target == QFileInfo(input).canonicalFilePath();
}

} // namespace

void writeBytes(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

void printError(const QString &text)
{
    writeBytes(stderr, (text + QLatin1Char('\n')).toUtf8());
}

int printUsageError(const QString &command, const QString &message)
{
    const QString prefix =
        command.isEmpty() ? CliProgramName : CliProgramName + QLatin1Char(' ') + command;
    printError(QStringLiteral("%1: %2").arg(prefix, message));
    printError(QStringLiteral("Try '%1 --help' for more information.").arg(prefix));
    return CliUsage;
}

int finishOutput(int exitCode)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        printError(QStringLiteral("%1: cannot write the output: %2")
                       .arg(CliProgramName, QString::fromLocal8Bit(std::strerror(errno))));
        return CliFailure;
    }
    return exitCode;
}

// Qt's usage line shows the program's full path and knows nothing of
// commands; ours is the name a user types, with the command.
QByteArray withUsageLine(QString help, const QString &usage)
{
    help.replace(0, help.indexOf(QLatin1Char('\n')),
                 QStringLiteral("Usage: %1 %2").arg(CliProgramName, usage));
    return help.toUtf8();
}

CommandParser::CommandParser(const QString &command, const QString &usage,
                             const QString &description)
    : m_command(command), m_usage(usage)
{
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
}

bool CommandParser::parse(const QStringList &arguments, int *exitCode)
{
    if (!m_parser.parse(arguments)) {
        *exitCode = printUsageError(m_command, m_parser.errorText());
        return false;
    }
    if (m_parser.isSet(QStringLiteral("help")) || m_parser.isSet(QStringLiteral("help-all"))) {
        writeBytes(stdout,
                   withUsageLine(m_parser.helpText(), m_command + QLatin1Char(' ') + m_usage));
        *exitCode = finishOutput(CliSuccess);
        return false;
    }
    return true;
}

bool CommandParser::parseFiles(const QStringList &arguments, QStringList *files, int *exitCode)
{
    if (!parse(arguments, exitCode))
        return false;
    *files = m_parser.positionalArguments();
    if (files->isEmpty()) {
        *exitCode = usageError(QStringLiteral("no file given"));
        return false;
    }
    return true;
}

int CommandParser::usageError(const QString &message) const
{
    return printUsageError(m_command, message);
}

QCommandLineOption outputOption(const QString &description)
{
    return QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")}, description,
                              QStringLiteral("OUT"));
}

bool parseFileAndOutput(CommandParser &command, const QCommandLineOption &output,
                        const QStringList &arguments, QString *input, QString *out, int *exitCode)
{
    command.parser().addPositionalArgument(QStringLiteral("FILE"),
                                           QStringLiteral("The scorecard file (.sc)."));
    if (!command.parse(arguments, exitCode))
        return false;
    const QStringList files = command.parser().positionalArguments();
    if (files.size() != 1) {
        *exitCode = command.usageError(files.isEmpty() ? QStringLiteral("no file given")
                                                       : QStringLiteral("give exactly one file"));
        return false;
    }
    *input = files.first();
    *out = command.parser().value(output);
    if (out->isEmpty()) {
        *exitCode = command.usageError(QStringLiteral("no output file given (-o OUT)"));
        return false;
    }
    if (isSameFile(*input, *out)) {
        *exitCode = command.usageError(
            QStringLiteral("the output would replace the scorecard file %1 itself").arg(*input));
        return false;
    }
    return true;
}

bool outputAllowed(CommandParser &command, const QStringList &inputs, const QString &output,
                   int *exitCode)
{
    for (const QString &input : inputs) {
        if (isSameFile(input, output)) {
            *exitCode = command.usageError(
                QStringLiteral("the output would replace the scorecard file %1 itself").arg(input));
            return false;
        }
    }
    QString reason;
    if (!SafeFile::isWritableTarget(output, &reason)) {
        printError(QStringLiteral("%1: %2").arg(output, reason));
        *exitCode = CliFailure;
        return false;
    }
    return true;
}

bool hasSuffix(const QString &name, const char *suffix)
{
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

bool writeOutputFile(const QString &out, const QByteArray &bytes)
{
    QString reason;
    if (!SafeFile::write(out, bytes, &reason)) {
        printError(QStringLiteral("%1: %2").arg(out, reason));
        return false;
    }
    return true;
}
