// Ordering and writing the trend of one municipality.
#include "TrendOutput.h"

#include "CsvSummaryWriter.h"
#include "ScorecardDocument.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <limits>

TrendRow TrendRow::fromDocument(const QString &file, const ScorecardDocument &document)
{
    const Globals &globals = document.globals();
    return {file,
            globals.ProviderName,
            globals.AssessmentDate,
            cellIntegerValue(document.scorecardGrid().cell(3, document.summaryTotalRow())),
            globals.FinancialScore,
            globals.TechnicalScore,
            globals.InstitutionalScore,
            globals.SocialScore,
            document.answeredItemCount()};
}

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

void sortByAssessmentYear(QList<TrendRow> &records)
{
    std::stable_sort(records.begin(), records.end(), [](const TrendRow &a, const TrendRow &b) {
        return assessmentYearKey(a.year) < assessmentYearKey(b.year);
    });
}

QStringList providersOf(const QList<TrendRow> &records)
{
    QStringList names;
    QSet<QString> seen;
    for (const TrendRow &record : records) {
        const QString name = record.provider.trimmed();
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

QByteArray trendCsv(const QList<TrendRow> &records)
{
    QByteArray text = "year,total,financial,technical,institutional,social,answered\r\n";
    text.reserve(text.size() + records.size() * 48);
    for (const TrendRow &record : records) {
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
