// Scorecards for tests: built through the document's own operations the way
// the basic-information dialog and the assessor's clicks build them, as the
// contents a file hands over, or as the lines of a file written byte by byte.
#pragma once

#include "ScorecardFileContents.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class ScorecardDocument;

// What the basic-information dialog hands over.
struct BasicInformation
{
    QString provider = QStringLiteral("Amberkloof Local Municipality");
    QString details = QStringLiteral("Eastern supply zone");
    QString date = QStringLiteral("2010");
    QStringList contacts{QString(), QString(), QString(), QString()};
};

// A fresh scorecard of `variant` as "Continue >" sets it up after Yes: the
// basic information and contact lines stored, the tables filled, nothing
// chosen. (The dialog always starts a big one; a small one otherwise comes
// only from a file, but its fresh tables are the same.)
void setUpScorecard(ScorecardDocument &document, const QString &variant,
                    const BasicInformation &info = {});
void setUpBig(ScorecardDocument &document, const BasicInformation &info = {});

// A scorecard of `variant` with its basic information, one option chosen in
// every item (the points cycling through 4, 3, 2, 1, 0) and a short comment
// on every item, ready to print.
void fillAnsweredScorecard(ScorecardDocument &document, const QString &variant);

// The contents of a file of `variant` as a fresh scorecard saves them: the
// basic information, every points line 0, no comment, nothing selected. The
// caller lays its own values over them.
ScorecardFileContents emptyFileContents(const QString &variant, const BasicInformation &info = {});

// The lines of a scorecard file as the program writes them (Windows-1252
// bytes), for files no save makes: stale, damaged or odd ones. Every field
// can be set to any bytes.
struct ScorecardLines
{
    QByteArray version;
    QByteArray variant;
    QByteArray provider = "Exampleton";
    QByteArray details = "District A";
    QByteArray year = "2009/10";
    QList<QByteArray> contacts{"A. N. Assessor", "012 345 6789", "", "assessor@example.org"};
    QList<QByteArray> points;   // items, then the total
    QList<QByteArray> comments; // as many as points
    QList<int> states;          // the 150 option states

    // A fresh file: every points line "0", no comment, every state 16384.
    static ScorecardLines big();
    static ScorecardLines small();

    // Ticks option `option` (from 1) of item `item` and writes `pointsLine` on
    // the item's points line; a stale file writes something else there.
    ScorecardLines &choose(int item, int option, int pointsLine);

    QList<QByteArray> lines() const;
    // The lines, each ended by CR LF.
    QByteArray bytes() const;
};

// `lines`, each ended by `lineEnd`.
QByteArray joinLines(const QList<QByteArray> &lines, const QByteArray &lineEnd = "\r\n");
