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

// Exit statuses scripts can rely on.
enum CliExitCode
{
    CliSuccess = 0,
    CliFailure = 1, // a file was refused or an output could not be written
    CliUsage = 2,   // wrong command line
};

inline const QString CliProgramName = QStringLiteral("quorval-cli");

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

    // Parses as parse() does and asks for at least one file; the files are
    // the positional arguments.
    bool parseFiles(const QStringList &arguments, QStringList *files, int *exitCode);

private:
    QString m_command;
    QString m_usage;
    QCommandLineParser m_parser;
};

// The output file of a command that writes one, given as -o or --output.
QCommandLineOption outputOption(const QString &description);

// Whether `output` may be written: never over one of the scorecard files it
// comes from (a usage error), and only as a regular file, not onto a pipe, a
// device or a folder (a refused output, reported on standard error). False
// with the exit status in `*exitCode` when it may not.
bool outputAllowed(CommandParser &command, const QStringList &inputs, const QString &output,
                   int *exitCode);

// Whether a file name ends in `suffix` (".png"), in any letter case.
bool hasSuffix(const QString &name, const char *suffix);

// Bytes made in memory, written whole or not at all; a failure is reported
// on standard error.
bool writeOutputFile(const QString &out, const QByteArray &bytes);

// Declares the one scorecard FILE a command reads, parses `arguments` and
// hands out the file and the value of `output`. Returns false with the exit
// status in `*exitCode` after help or a usage error: no file or more than
// one, no output, or an output that would replace the file.
bool parseFileAndOutput(CommandParser &command, const QCommandLineOption &output,
                        const QStringList &arguments, QString *input, QString *out, int *exitCode);
