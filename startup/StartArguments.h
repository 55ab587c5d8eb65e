// The program's command line: nothing, or the one scorecard file that a file
// manager hands over when a .sc file is opened with the program.
#pragma once

#include <QString>
#include <QStringList>

struct StartArguments
{
    bool valid = true;
    QString file;  // the scorecard file to open after the splash; empty for none
    QString error; // why the command line was refused, for standard error

    // Checks the arguments that follow the program name. Options of any kind
    // (Qt's own included) and more than one file are refused: the program
    // keeps no settings, so a file is all it can be told at start.
    static StartArguments parse(const QStringList &arguments);
    // The same for main()'s own arguments, program name first. Each is taken
    // byte for byte, so a file name that is not UTF-8 still names its file.
    static StartArguments parse(int argc, const char *const *argv);

    // The line printed on standard error, with the reason, for a refused
    // command line.
    static QString usage();
};

// What main() does with a refused command line, before any window exists.
inline constexpr int StartUsageExitCode = 2;
