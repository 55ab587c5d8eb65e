// The commands of quorval-cli (check, summary, diagram, report) and the
// parsing of its command line.
#pragma once

#include "CliSupport.h"

#include <QString>
#include <QStringList>

// The commands that draw. They live in the drawing module, which links Qt Gui;
// each takes its own command line (program name first, command word removed).
struct CliDrawingCommands
{
    int (*diagram)(const QStringList &arguments);
    int (*report)(const QStringList &arguments);
};

// Whether `command` draws text or pictures and so runs in the drawing module
// on a QGuiApplication (fonts, painting); the others run on a QCoreApplication.
bool commandNeedsGui(const QString &command);

// Runs the command line `arguments` (program name first) and returns the exit
// status. Records go to standard output, refusals and errors to standard error.
// `drawing` is null outside the drawing module.
int runQuorvalCli(const QStringList &arguments, const CliDrawingCommands *drawing = nullptr);
