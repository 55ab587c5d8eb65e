// What a scorecard file holds once it has been read and checked, before any
// of it is applied to the open scorecard.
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
    QStringList points;       // Summary "Points", rows 1 to N (N-th is the total)
    QStringList comments;     // Summary "Comments", rows 1 to N
    std::array<int, OptionStateCount> optionStates{}; // breakdown rows 1 to 150
    QList<ScorecardFileWarning> warnings;             // in line order
    // Bytes that Save writes for this scorecard once it is opened, unchanged;
    // never more than the largest file a scorecard may be.
    qint64 savedSize = 0;
};
