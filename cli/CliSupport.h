// What every command of quorval-cli shares: exit statuses, writing to the
// standard streams, usage errors and the parser of one command's options.
// Qt Core only, so the batch commands never load Qt Gui.
#pragma once

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <initializer_list>
#include <optional>

// Exit statuses scripts can rely on.
enum CliExitCode
{
    CliSuccess = 0,
    CliFailure = 1, // a file was refused or an output could not be written
    CliUsage = 2,   // wrong command line
};

inline const QString CliProgramName = QStringLiteral("quorval-cli");

// The command line as the system passed it, every byte of a file name kept
// (FileName::fromNative); Qt's own list loses names that are not UTF-8.
QStringList nativeArguments(int argc, char **argv);

void writeBytes(std::FILE *stream, const QByteArray &bytes);
// One line on standard error.
void printError(const QString &text);
// "quorval-cli COMMAND: MESSAGE" and the hint to --help; returns CliUsage.
int printUsageError(const QString &command, const QString &message);
// Flushes standard output. Standard output is buffered; a full disk or a
// closed pipe shows only when it is flushed, and a batch must not report
// success over lost records. Returns `exitCode`, or CliFailure on a failure.
int finishOutput(int exitCode);
// Qt's help text with the usage line a user types: "Usage: quorval-cli USAGE".
QByteArray withUsageLine(QString help, const QString &usage);

// A parser for one command's own options and arguments.
class CommandParser
{
public:
    CommandParser(const QString &command, const QString &usage, const QString &description);

    QCommandLineParser &parser() { return m_parser; }

    // Parses `arguments` (program name first, the command word removed).
    // Returns false when the command is to end at once with `*exitCode`:
    // after its help, or on wrong usage.
    bool parse(const QStringList &arguments, int *exitCode);

    int usageError(const QString &message) const;

    // Adds --files-from LIST and --null, so a command takes any number of
    // files, more than one command line holds.
    void addFileListOptions();

    // Parses as parse() does and hands out the files: the positional
    // arguments, then the names of each --files-from list in turn. At least
    // one file must be named unless a list is given (it may be empty). A list
    // that cannot be read ends the command with CliFailure, before any file
    // is read.
    bool parseFiles(const QStringList &arguments, QStringList *files, int *exitCode);
    // The same after parse(), for a command that checks its options first,
    // so that a wrong one never waits for a list on standard input.
    bool takeFiles(QStringList *files, int *exitCode);
    // The lists named by --files-from, "-" for standard input.
    QStringList fileLists() const;

private:
    QString m_command;
    QString m_usage;
    QCommandLineParser m_parser;
    std::optional<QCommandLineOption> m_filesFrom;
    std::optional<QCommandLineOption> m_null;
};

// The output file of a command that writes one, given as -o or --output.
QCommandLineOption outputOption(const QString &description);

// Whether `output` may be written: never over one of the scorecard files it
// comes from or a list that names them (a usage error); only as a regular
// file, not onto a pipe, a device or a folder; never over a read-only file or
// over any existing file that holds a scorecard (refused outputs, reported on
// standard error naming the file). False with the exit status in `*exitCode` when it may not. Every
// command that writes a file asks this before it reads or draws anything.
bool outputAllowed(CommandParser &command, const QStringList &inputs, const QString &output,
                   int *exitCode);

// Whether a file name ends in `suffix` (".png"), in any letter case.
bool hasSuffix(const QString &name, const char *suffix);
bool hasOneOfSuffixes(const QString &name, std::initializer_list<const char *> suffixes);
// The endings for a message: ".png, .bmp or .pdf".
QString suffixChoice(std::initializer_list<const char *> suffixes);

// The one place a refused or failed output is reported: "OUT: REASON" on
// standard error, the name on one line with odd bytes escaped. Returns false.
bool refuseOutput(const QString &output, const QString &reason);

// Bytes made in memory, written whole or not at all; a failure is reported
// on standard error. An existing read-only file or scorecard is refused here
// too, as outputAllowed() refuses it.
bool writeOutputFile(const QString &out, const QByteArray &bytes);

// Declares the one scorecard FILE a command reads, parses `arguments` and
// hands out the file and the value of `output`. Returns false with the exit
// status in `*exitCode` after help or a usage error: no file or more than
// one, or no output. The command then checks its output's ending and asks
// outputAllowed().
bool parseFileAndOutput(CommandParser &command, const QCommandLineOption &output,
                        const QStringList &arguments, QString *input, QString *out, int *exitCode);
