// Comparing two scorecard records row by row.
#include "ScorecardComparison.h"

#include "ScorecardRecord.h"

#include <algorithm>
#include <cmath>

namespace {

double hundredths(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

bool ScoreChange::isItem() const
{
    // Item rows carry their number as key; every other row's key starts with a letter, and an
    // empty key counts as no item.
    return !key.isEmpty() && key.front().isDigit();
}

std::optional<double> ScoreChange::change() const
{
    if (!earlier || !later)
        return std::nullopt;
    // Rounding the difference drops floating-point noise in the category rows: 2.35 - 2.1 gives
    // about 0.2500000000000002, shown and compared as 0.25.
    const double difference = decimals > 0 ? hundredths(*later - *earlier) : *later - *earlier;
    // No change is plain 0, never "-0.00".
    return difference == 0.0 ? 0.0 : difference;
}

bool ScoreChange::wentDown() const
{
    const std::optional<double> difference = change();
    return difference && *difference < 0.0;
}

QString ScoreChange::valueText(const std::optional<double> &value) const
{
    if (!value)
        return QString();
    // Whole-number rows are cut to qint64, so any fraction is dropped, not rounded.
    return decimals > 0 ? QString::number(*value, 'f', decimals) : QString::number(qint64(*value));
}

QString ScoreChange::changeText() const
{
    const std::optional<double> difference = change();
    if (!difference)
        return QString();
    const QString text = valueText(difference);
    // Only a rise needs the sign added; a fall already carries its minus from QString::number.
    return *difference > 0.0 ? QLatin1Char('+') + text : text;
}

QList<ScoreChange> compareScorecards(const ScorecardRecord &earlier, const ScorecardRecord &later)
{
    QList<ScoreChange> rows;
    // Only positions both records have are compared; extra items in the longer record get no row.
    const qsizetype items = std::min(earlier.items.size(), later.items.size());
    const auto points = [](const ScorecardRecord::Item &item) -> std::optional<double> {
        if (!item.hasPoints())
            return std::nullopt;
        return item.points;
    };
    for (qsizetype i = 0; i < items; ++i) {
        const ScorecardRecord::Item &before = earlier.items.at(i);
        const ScorecardRecord::Item &after = later.items.at(i);
        // Number, description and maximum come from the later record.
        rows.append({QString::number(after.number), after.description(), double(after.maxPoints),
                     points(before), points(after), 0});
    }
    // Unlike an item, the total always has both values, so its change is never empty.
    rows.append({QStringLiteral("total"), QStringLiteral("Total"), double(later.maxTotal),
                 double(earlier.total), double(later.total), 0});
    const auto category = [&](const char *key, const char *name, double before, double after) {
        rows.append({QLatin1String(key), QLatin1String(name), 4.0, hundredths(before),
                     hundredths(after), 2});
    };
    category("financial", "Financial", earlier.financial, later.financial);
    category("technical", "Technical", earlier.technical, later.technical);
    category("institutional", "Institutional", earlier.institutional, later.institutional);
    category("social", "Social", earlier.social, later.social);
    // The maximum of the answered row is the number of items compared.
    rows.append({QStringLiteral("answered"), QStringLiteral("Items answered"), double(items),
                 double(earlier.answered), double(later.answered), 0});
    return rows;
}
