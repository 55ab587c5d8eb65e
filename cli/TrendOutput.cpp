// Ordering and writing the trend of one municipality.
#include "TrendOutput.h"

#include "ScorecardRecord.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <limits>

TrendRow TrendRow::fromRecord(const ScorecardRecord &record)
{
    return {record.file,   record.variant,   record.provider,  record.year,
            record.total,  record.financial, record.technical, record.institutional,
            record.social, record.answered};
}

qint64 assessmentYearKey(const QString &year)
{
    qsizetype i = 0;
    // Skips any leading non-digits, so "FY 2011" gives 2011 and "2009/10" reads 2, 0, 0, 9 and
    // stops at the slash, giving 2009.
    while (i < year.size() && !year.at(i).isDigit())
        ++i;
    // A year without a number ("not known yet") cannot be the newest: it
    // comes first, so a dated assessment is always the latest.
    if (i == year.size())
        return -1;
    // The digit loop stops after nine digits, so a longer run such as "20092010123" gives
    // 200920101; the key then stays below a thousand million.
    qint64 key = 0;
    // Nine digits are more than any year needs and cannot overflow.
    for (int digits = 0; i < year.size() && year.at(i).isDigit() && digits < 9; ++i, ++digits)
        key = key * 10 + year.at(i).digitValue();
    return key;
}

void sortByAssessmentYear(QList<TrendRow> &records)
{
    // The key is worked out again on each comparison rather than stored; the stable sort keeps
    // files with equal keys, including all undated ones at -1, in the order given.
    std::stable_sort(records.begin(), records.end(), [](const TrendRow &a, const TrendRow &b) {
        return assessmentYearKey(a.year) < assessmentYearKey(b.year);
    });
}

QStringList providersOf(const QList<TrendRow> &records)
{
    QStringList names;
    QSet<QString> seen;
    for (const TrendRow &record : records) {
        // Trimming makes " Town" and "Town" one provider; a blank provider still counts as a name
        // of its own.
        const QString name = record.provider.trimmed();
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

Table trendTable(const QList<TrendRow> &records)
{
    Table table{QStringLiteral("Trend"),
                {QStringLiteral("year"), QStringLiteral("total"), QStringLiteral("financial"),
                 QStringLiteral("technical"), QStringLiteral("institutional"),
                 QStringLiteral("social"), QStringLiteral("answered")},
                {}};
    table.rows.reserve(records.size());
    // Each row's seven cells follow the header's order, so the two must change together.
    for (const TrendRow &record : records)
        table.rows.append(
            {TableCell::ofYear(record.year), TableCell::ofInteger(record.total),
             TableCell::ofHundredths(record.financial), TableCell::ofHundredths(record.technical),
             TableCell::ofHundredths(record.institutional), TableCell::ofHundredths(record.social),
             TableCell::ofInteger(record.answered)});
    return table;
}

QByteArray trendCsv(const QList<TrendRow> &records)
{
    return csvTable(trendTable(records));
}
