// Ordering and writing the trend of one municipality.
#include "TrendOutput.h"

#include "CsvSummaryWriter.h"
#include "ScorecardRecord.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <limits>

qint64 assessmentYearKey(const QString &year)
{
    qsizetype i = 0;
    while (i < year.size() && !year.at(i).isDigit())
        ++i;
    if (i == year.size())
        return std::numeric_limits<qint64>::max();
    qint64 key = 0;
    // Nine digits are more than any year needs and cannot overflow.
    for (int digits = 0; i < year.size() && year.at(i).isDigit() && digits < 9; ++i, ++digits)
        key = key * 10 + year.at(i).digitValue();
    return key;
}

void sortByAssessmentYear(QList<ScorecardRecord> &records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const ScorecardRecord &a, const ScorecardRecord &b) {
                         return assessmentYearKey(a.year) < assessmentYearKey(b.year);
                     });
}

QStringList providersOf(const QList<ScorecardRecord> &records)
{
    QStringList names;
    QSet<QString> seen;
    for (const ScorecardRecord &record : records) {
        const QString name = record.provider.trimmed();
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

QByteArray trendCsv(const QList<ScorecardRecord> &records)
{
    QByteArray text = "year,total,financial,technical,institutional,social,answered\r\n";
    text.reserve(text.size() + records.size() * 48);
    for (const ScorecardRecord &record : records) {
        const QStringList fields{csvField(record.year),
                                 QString::number(record.total),
                                 QString::number(record.financial, 'f', 2),
                                 QString::number(record.technical, 'f', 2),
                                 QString::number(record.institutional, 'f', 2),
                                 QString::number(record.social, 'f', 2),
                                 QString::number(record.answered)};
        text += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return text;
}
