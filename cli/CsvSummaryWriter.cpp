// Writing the summary as CSV.
#include "CsvSummaryWriter.h"

#include "FileName.h"
#include "ScorecardRecord.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr int ItemColumns = 25;
constexpr int FirstCategoryColumn = ItemColumns + 1; // after the items and the total
constexpr int CategoryColumns = 4;
// Text columns before the numbers: file, variant, provider, details, year.
constexpr int TextColumns = 5;

const QLatin1String LineEnd("\r\n");

// Category scores with two decimals and a full stop, whatever the locale.
QString decimalText(double value)
{
    return QString::number(value, 'f', 2);
}

bool isCategoryColumn(int column)
{
    return column >= FirstCategoryColumn && column < FirstCategoryColumn + CategoryColumns;
}

// A statistic shown like its column: categories with two decimals; integer
// columns as integers where the value is whole (a median of an even count
// may fall half-way: "2.50").
QString statisticText(int column, double value)
{
    if (!isCategoryColumn(column) && value == std::floor(value))
        return QString::number(qint64(value));
    return decimalText(value);
}

QByteArray line(const QStringList &fields)
{
    return (fields.join(QLatin1Char(',')) + LineEnd).toUtf8();
}

} // namespace

QString csvField(const QString &text)
{
    const bool needsQuotes = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                             text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray CsvSummaryWriter::header()
{
    QStringList fields{QStringLiteral("file"), QStringLiteral("variant"),
                       QStringLiteral("provider"), QStringLiteral("details"),
                       QStringLiteral("year")};
    for (int k = 1; k <= ItemColumns; ++k)
        fields.append(QStringLiteral("item%1").arg(k));
    fields << QStringLiteral("total") << QStringLiteral("financial") << QStringLiteral("technical")
           << QStringLiteral("institutional") << QStringLiteral("social")
           << QStringLiteral("answered");
    return line(fields);
}

QByteArray CsvSummaryWriter::record(const ScorecardRecord &record)
{
    // Written straight into the line's bytes: a batch writes thousands.
    QByteArray text;
    text.reserve(256);
    // The file's name as the system holds it, byte for byte, so a script can
    // open the file it names even when the name is not UTF-8.
    text += FileName::toNative(csvField(record.file));
    text += ',';
    for (const QString *field :
         {&record.variant, &record.provider, &record.details, &record.year}) {
        text += csvField(*field).toUtf8();
        text += ',';
    }
    const auto number = [&text](int value) {
        char digits[16];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    };
    for (int k = 1; k <= ItemColumns; ++k) {
        if (k <= record.items.size()) {
            const int points = record.items.at(k - 1).points;
            number(points);
            keep(k - 1, points);
        }
        text += ',';
    }
    number(record.total);
    keep(ItemColumns, record.total);

    const double categories[CategoryColumns] = {record.financial, record.technical,
                                                record.institutional, record.social};
    for (int c = 0; c < CategoryColumns; ++c) {
        const QString value = decimalText(categories[c]);
        text += ',';
        text += value.toLatin1();
        // The statistics work on the values as the column shows them, so they
        // agree with what a spreadsheet computes from this file.
        if (m_keepStatistics)
            keep(FirstCategoryColumn + c, value.toDouble());
    }
    text += ',';
    number(record.answered);
    keep(NumericColumns - 1, record.answered);
    text += "\r\n";
    return text;
}

void CsvSummaryWriter::keep(int column, double value)
{
    if (m_keepStatistics)
        m_values[std::size_t(column)].push_back(value);
}

QByteArray CsvSummaryWriter::statistics() const
{
    const auto row = [this](const QString &name, auto statistic) {
        QStringList fields{name};
        for (int i = 1; i < TextColumns; ++i)
            fields.append(QString());
        for (int c = 0; c < NumericColumns; ++c)
            fields.append(statistic(c, m_values[std::size_t(c)]));
        return line(fields);
    };

    QByteArray text;
    text += row(QStringLiteral("count"), [](int, const std::vector<double> &values) {
        return QString::number(values.size());
    });
    text += row(QStringLiteral("min"), [](int column, const std::vector<double> &values) {
        return values.empty()
                   ? QString()
                   : statisticText(column, *std::min_element(values.begin(), values.end()));
    });
    text += row(QStringLiteral("median"), [](int column, std::vector<double> values) {
        if (values.empty())
            return QString();
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        const double median =
            values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
        return statisticText(column, median);
    });
    text += row(QStringLiteral("max"), [](int column, const std::vector<double> &values) {
        return values.empty()
                   ? QString()
                   : statisticText(column, *std::max_element(values.begin(), values.end()));
    });
    return text;
}
