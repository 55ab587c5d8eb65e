// Two assessments of the same variant side by side: every item, the total, the
// four category scores and the answered count, each with its change.
#pragma once

#include <QList>
#include <QString>

#include <optional>

struct ScorecardRecord;

struct ScoreChange
{
    QString key;         // "1" to "25", "total", "financial", ..., "answered"
    QString description; // the item's description, or a name for the other rows
    double max = 0.0;
    std::optional<double> earlier; // empty for an item without a chosen option
    std::optional<double> later;
    int decimals = 0; // 2 for the category scores, 0 otherwise

    bool isItem() const;
    // Later less earlier; empty when either side is.
    std::optional<double> change() const;
    bool wentDown() const;

    // Values as the CSV shows them: whole numbers, or two decimals with a full
    // stop; empty for a missing value. A change carries its sign ("+1",
    // "-0.25"); no change is "0" or "0.00".
    QString valueText(const std::optional<double> &value) const;
    QString changeText() const;
};

// The rows of the comparison, in the order of the CSV. The category scores are
// taken at two decimals, so a change is the difference of the values shown.
QList<ScoreChange> compareScorecards(const ScorecardRecord &earlier, const ScorecardRecord &later);
