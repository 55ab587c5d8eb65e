// Writing the comparison of two scorecards.
#include "ComparisonOutput.h"

#include "ScorecardComparison.h"
#include "ScorecardRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A missing value becomes JSON null rather than 0, so a reader can tell a value that is absent
// from one that is zero.
QJsonValue jsonNumber(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// Only the fields that say which assessment a side of the comparison is. The values themselves go
// into "items" and into the members named by the summary rows' keys.
QJsonObject assessment(const ScorecardRecord &record)
{
    return {{QStringLiteral("file"), record.file},
            {QStringLiteral("provider"), record.provider},
            {QStringLiteral("year"), record.year}};
}

} // namespace

Table comparisonTable(const ScorecardRecord &earlier, const ScorecardRecord &later)
{
    Table table{QStringLiteral("Comparison"),
                {QStringLiteral("item"), QStringLiteral("description"), QStringLiteral("max"),
                 QStringLiteral("earlier"), QStringLiteral("later"), QStringLiteral("change")},
                {}};
    for (const ScoreChange &row : compareScorecards(earlier, later)) {
        // The earlier and later cells are empty when the value is missing. Only item rows mark
        // their cells as points, so the total, category and answered rows are not styled as
        // points.
        const auto value = [&row](const std::optional<double> &number) {
            if (!number)
                return TableCell::empty();
            TableCell cell = TableCell::ofNumber(*number, row.decimals);
            cell.points = row.isItem();
            return cell;
        };
        TableCell change =
            row.change() ? TableCell::ofNumber(*row.change(), row.decimals) : TableCell::empty();
        // The change column asks for its sign to be written, even on an empty cell.
        change.withSign = true;
        table.rows.append(
            {row.isItem() ? TableCell::ofInteger(row.key.toInt()) : TableCell::ofText(row.key),
             TableCell::ofText(row.description), TableCell::ofNumber(row.max, row.decimals),
             value(row.earlier), value(row.later), change});
    }
    return table;
}

QByteArray comparisonCsv(const ScorecardRecord &earlier, const ScorecardRecord &later)
{
    return csvTable(comparisonTable(earlier, later));
}

QByteArray comparisonJson(const ScorecardRecord &earlier, const ScorecardRecord &later)
{
    QJsonObject object{{QStringLiteral("variant"), later.variant},
                       {QStringLiteral("earlier"), assessment(earlier)},
                       {QStringLiteral("later"), assessment(later)}};
    QJsonArray items;
    for (const ScoreChange &row : compareScorecards(earlier, later)) {
        QJsonObject values{{QStringLiteral("max"), row.max},
                           {QStringLiteral("earlier"), jsonNumber(row.earlier)},
                           {QStringLiteral("later"), jsonNumber(row.later)},
                           {QStringLiteral("change"), jsonNumber(row.change())}};
        // Item rows go into the "items" array with their number and description. Every other row
        // becomes a member of the top object under its own key, for example "total", beside
        // "variant", "earlier" and "later".
        if (row.isItem()) {
            values.insert(QStringLiteral("item"), row.key.toInt());
            values.insert(QStringLiteral("description"), row.description);
            items.append(values);
        } else {
            object.insert(row.key, values);
        }
    }
    object.insert(QStringLiteral("items"), items);
    // The indented JSON goes through withEscapedControlCharacters before it is returned.
    return withEscapedControlCharacters(QJsonDocument(object).toJson(QJsonDocument::Indented));
}
