// The commands of quorval-cli (check, summary, diagram, report, compare,
// trend, dashboard) and the parsing of its command line.
#pragma once

#include "CliSupport.h"

#include <QList>
#include <QString>
#include <QStringList>

class ScorecardDocument;
struct ScorecardRecord;
struct TrendRow;

// The commands that draw. They live in the drawing module, which links Qt Gui;
// each takes its own command line (program name first, command word removed).
struct CliDrawingCommands
{
    int (*diagram)(const QStringList &arguments);
    int (*report)(const QStringList &arguments);
    // compare and trend read and check their files here; only their pictures
    // and PDF files are drawn there. Each reports its own failure and returns
    // whether `out` was written.
    bool (*comparison)(const ScorecardRecord &earlier, const ScorecardRecord &later,
                       const QString &out);
    bool (*trendChart)(const QList<TrendRow> &rows, const QString &title, const QString &out);
    int (*dashboard)(const QStringList &arguments);
};

// The record of an opened file as every table names it: the provider
// trimmed, so that one municipality is one name whatever blanks a file holds
// around it (the file keeps its bytes).
ScorecardRecord tableRecord(const QString &file, const ScorecardDocument &document);

// Whether `command` with its `arguments` draws text or pictures and so runs in
// the drawing module on a QGuiApplication (fonts, painting); the others run on
// a QCoreApplication. compare and trend draw only with an output file.
bool commandNeedsGui(const QString &command, const QStringList &arguments);

// Runs the command line `arguments` (program name first) and returns the exit
// status. Records go to standard output, refusals and errors to standard error.
// `drawing` is null outside the drawing module.
int runQuorvalCli(const QStringList &arguments, const CliDrawingCommands *drawing = nullptr);
