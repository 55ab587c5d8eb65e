// Shared parts of the quorval-cli commands.
#include "CliSupport.h"

#include "FileName.h"
#include "SafeFile.h"
#include "ScorecardFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads the names of the list `list` ("-": standard input) and appends them
// to `names`: one a line, or each ended by NUL with `nulSeparated`. The list
// is read whole before any file is, so a list that fails leaves no half-made
// table behind.
bool readFileList(const QString &list, bool nulSeparated, QStringList *names, QString *reason)
{
    const bool standardInput = list == QLatin1String("-");
    const int fd = standardInput
                       ? STDIN_FILENO
                       : ::open(FileName::toNative(list).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *reason = systemReason(errno);
        return false;
    }
    // A device other than a terminal is no list unless it is empty (the null
    // device): one that never ends, or only with the memory, is refused at
    // its first byte.
    struct stat status;
    const bool device = ::fstat(fd, &status) == 0 &&
                        (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) && !::isatty(fd);
    const char separator = nulSeparated ? '\0' : '\n';
    // No file name is longer; a list that holds such a "name" is no list (a
    // picture, a device without line ends) and would fill the memory.
    const QString tooLong =
        QStringLiteral("it holds a name longer than %1 bytes; is it a list of files?")
            .arg(PATH_MAX);
    bool firstEntry = true;
    const auto take = [&](QByteArrayView name) {
        // A list of lines saved by a Windows editor may begin with a
        // byte-order mark, which is no part of the first name.
        if (std::exchange(firstEntry, false) && !nulSeparated && name.startsWith("\xEF\xBB\xBF"))
            name = name.sliced(3);
        // Lists written on Windows end their lines in CR LF; a name that
        // really ends in CR can still be given in a NUL-separated list.
        if (!nulSeparated && name.endsWith('\r'))
            name.chop(1);
        if (name.size() > PATH_MAX) {
            *reason = tooLong;
            return false;
        }
        // No name holds a NUL byte: the list is one of NUL-ended names (or
        // no list at all).
        if (name.contains('\0')) {
            *reason = QStringLiteral(
                "it holds a NUL byte; a list of NUL-ended names (find -print0) needs --null");
            return false;
        }
        // An empty entry names no file: a blank line, or the NUL after the
        // last name.
        if (!name.isEmpty())
            names->append(FileName::fromNative(name));
        return true;
    };
    QByteArray pending;
    char buffer[65536];
    bool ok = true;
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *reason = systemReason(errno);
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (device) {
            *reason = QStringLiteral("it is a device, not a list of files");
            ok = false;
            break;
        }
        pending.append(buffer, n);
        qsizetype start = 0;
        for (qsizetype end; ok && (end = pending.indexOf(separator, start)) >= 0; start = end + 1)
            ok = take(QByteArrayView(pending.constData() + start, end - start));
        pending.remove(0, start);
        if (ok && pending.size() > PATH_MAX) {
            *reason = tooLong;
            ok = false;
        }
    }
    if (!standardInput)
        ::close(fd);
    // A last name without its separator.
    return ok && take(pending);
}

} // namespace

bool refuseOutput(const QString &output, const QString &reason)
{
    printError(QStringLiteral("%1: %2").arg(FileName::shown(output), reason));
    return false;
}

QStringList nativeArguments(int argc, char **argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(FileName::fromNative(argv[i]));
    return arguments;
}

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
    // An option with a value takes one; the parser would keep the last of
    // two without a word ("-o a.png -o b.png"). Only lists add up.
    const QStringList given = m_parser.optionNames();
    for (const QString &name : given) {
        if ((!m_filesFrom || !m_filesFrom->names().contains(name)) &&
            m_parser.values(name).size() > 1) {
            *exitCode = usageError(
                QStringLiteral("%1 is given more than once")
                    .arg((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name));
            return false;
        }
    }
    return true;
}

void CommandParser::addFileListOptions()
{
    m_filesFrom = QCommandLineOption(
        QStringLiteral("files-from"),
        QStringLiteral("Also reads the files named in LIST, one a line ('-': standard input); "
                       "they follow the FILEs given."),
        QStringLiteral("LIST"));
    m_null = QCommandLineOption(QStringLiteral("null"),
                                QStringLiteral("Each name in LIST ends with a NUL byte, not a "
                                               "line end, as find's -print0 writes them."));
    m_parser.addOption(*m_filesFrom);
    m_parser.addOption(*m_null);
}

bool CommandParser::parseFiles(const QStringList &arguments, QStringList *files, int *exitCode)
{
    return parse(arguments, exitCode) && takeFiles(files, exitCode);
}

bool CommandParser::takeFiles(QStringList *files, int *exitCode)
{
    *files = m_parser.positionalArguments();
    const bool lists = m_filesFrom && m_parser.isSet(*m_filesFrom);
    if (m_null && m_parser.isSet(*m_null) && !lists) {
        *exitCode = usageError(QStringLiteral("--null goes with --files-from"));
        return false;
    }
    // An empty list is no mistake: a search that found nothing gives an
    // empty table, as it would with any other number of files.
    if (files->isEmpty() && !lists) {
        *exitCode = usageError(QStringLiteral("no file given"));
        return false;
    }
    if (!lists)
        return true;
    const bool nulSeparated = m_parser.isSet(*m_null);
    for (const QString &list : m_parser.values(*m_filesFrom)) {
        QString reason;
        if (!readFileList(list, nulSeparated, files, &reason)) {
            printError(QStringLiteral("%1: cannot read the list of files: %2")
                           .arg(list == QLatin1String("-") ? QStringLiteral("standard input")
                                                           : FileName::shown(list),
                                reason));
            *exitCode = CliFailure;
            return false;
        }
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
    return true;
}

QStringList CommandParser::fileLists() const
{
    return m_filesFrom ? m_parser.values(*m_filesFrom) : QStringList();
}

bool outputAllowed(CommandParser &command, const QStringList &inputs, const QString &output,
                   int *exitCode)
{
    // The output is looked up once: a batch names thousands of inputs, and
    // when the output is not there yet none of them can be it.
    struct stat target;
    const bool exists = ::stat(FileName::toNative(output).constData(), &target) == 0;
    const auto isOutput = [&](const QString &name, bool standardInput = false) {
        struct stat status;
        const int found = standardInput ? ::fstat(STDIN_FILENO, &status)
                                        : ::stat(FileName::toNative(name).constData(), &status);
        return exists && found == 0 && status.st_dev == target.st_dev &&
               status.st_ino == target.st_ino;
    };
    for (const QString &input : inputs) {
        if (isOutput(input)) {
            *exitCode = command.usageError(
                QStringLiteral("the output would replace the scorecard file %1 itself")
                    .arg(FileName::shown(input)));
            return false;
        }
    }
    for (const QString &list : command.fileLists()) {
        const bool standardInput = list == QLatin1String("-");
        if (isOutput(list, standardInput)) {
            *exitCode = command.usageError(
                QStringLiteral("the output would replace the file list %1 itself")
                    .arg(standardInput ? QStringLiteral("read from standard input")
                                       : FileName::shown(list)));
            return false;
        }
    }
    *exitCode = CliFailure;
    QString reason;
    if (!SafeFile::isWritableTarget(output, &reason))
        return refuseOutput(output, reason);
    // Checked before anything is read or drawn, so a refusal costs nothing;
    // the write itself refuses it again.
    if (SafeFile::isReadOnly(output))
        return refuseOutput(output, SafeFile::readOnlyReason());
    if (const QString refusal = ScorecardFile::outputRefusal(output); !refusal.isEmpty())
        return refuseOutput(output, refusal);
    *exitCode = CliSuccess;
    return true;
}

bool hasSuffix(const QString &name, const char *suffix)
{
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

bool hasOneOfSuffixes(const QString &name, std::initializer_list<const char *> suffixes)
{
    for (const char *suffix : suffixes) {
        if (hasSuffix(name, suffix))
            return true;
    }
    return false;
}

QString suffixChoice(std::initializer_list<const char *> suffixes)
{
    QStringList names;
    for (const char *suffix : suffixes)
        names.append(QLatin1String(suffix));
    const QString last = names.takeLast();
    return names.isEmpty() ? last
                           : names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

bool writeOutputFile(const QString &out, const QByteArray &bytes)
{
    // Checked again at the last moment: the file may have appeared while the
    // output was made.
    if (const QString refusal = ScorecardFile::outputRefusal(out); !refusal.isEmpty())
        return refuseOutput(out, refusal);
    if (SafeFile::isReadOnly(out))
        return refuseOutput(out, SafeFile::readOnlyReason());
    QString reason;
    if (!SafeFile::write(out, bytes, &reason))
        return refuseOutput(out, reason);
    return true;
}
