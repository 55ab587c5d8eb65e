// What a run of a program in a test gave: its exit status and its output.
#pragma once

#include <QByteArray>

class QProcess;

struct Run
{
    int exitCode = -1; // -1: it did not end normally within two minutes
    QByteArray out;
    QByteArray err;

    // Waits for the started `process` and collects what it gave.
    static Run of(QProcess &process);
};
