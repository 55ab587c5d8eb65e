// What a scorecard file holds, as a plain value: what the reader hands over
// once a file is read and checked, and what the writer encodes. The document
// gives its own contents in this form to be saved.
#pragma once

#include "ScorecardBasics.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// What in an accepted file points at damage: the reader keeps such files
// readable, as older files may rely on it, but the command-line check reports them.
struct ScorecardFileWarning
{
    int line = 0; // 1-based
    QString reason;

    bool operator==(const ScorecardFileWarning &other) const = default;
};

struct ScorecardFileContents
{
    QString programVersion; // line 1
    QString variant;        // line 2, a known variant key
    QString providerName;
    QString additionalDetails;
    QString assessmentDate;
    QStringList contactLines; // lines 6 to 9
    QList<int> points;        // Summary "Points", rows 1 to N (N-th is the total)
    QStringList comments;     // Summary "Comments", rows 1 to N
    std::array<int, OptionStateCount> optionStates{}; // breakdown rows 1 to 150
    QList<ScorecardFileWarning> warnings;             // in line order
    // Bytes that Save writes for this scorecard once it is opened, unchanged;
    // never more than the largest file a scorecard may be.
    qint64 savedSize = 0;
};
