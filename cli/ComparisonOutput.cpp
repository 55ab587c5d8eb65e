// Writing the comparison of two scorecards.
#include "ComparisonOutput.h"

#include "CsvSummaryWriter.h"
#include "ScorecardComparison.h"
#include "ScorecardRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

QJsonValue jsonNumber(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonObject assessment(const ScorecardRecord &record)
{
    return {{QStringLiteral("file"), record.file},
            {QStringLiteral("provider"), record.provider},
            {QStringLiteral("year"), record.year}};
}

} // namespace

QByteArray comparisonCsv(const ScorecardRecord &earlier, const ScorecardRecord &later)
{
    QByteArray text = "item,description,max,earlier,later,change\r\n";
    for (const ScoreChange &row : compareScorecards(earlier, later)) {
        const QStringList fields{row.key,
                                 csvField(row.description),
                                 row.valueText(row.max),
                                 row.valueText(row.earlier),
                                 row.valueText(row.later),
                                 row.changeText()};
        text += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return text;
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
        if (row.isItem()) {
            values.insert(QStringLiteral("item"), row.key.toInt());
            values.insert(QStringLiteral("description"), row.description);
            items.append(values);
        } else {
            object.insert(row.key, values);
        }
    }
    object.insert(QStringLiteral("items"), items);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}
