// The rows and statistics of the summary.
#include "SummaryTable.h"

#include "ScorecardRecord.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int ItemColumns = 25;
// Text columns before the numbers: file, variant, provider, details, year.
constexpr int TextColumns = 5;
constexpr int FirstCategoryColumn = ItemColumns + 1; // of the numeric columns

bool isCategoryColumn(int column)
{
    return column >= FirstCategoryColumn && column < FirstCategoryColumn + 4;
}

// A statistic shown like its column: categories with two decimals; the
// other columns as whole numbers where the value is whole (a median of an
// even count may fall half-way: "2.50").
TableCell statisticCell(int column, double value)
{
    if (!isCategoryColumn(column) && value == std::floor(value))
        return TableCell::ofInteger(qint64(value));
    return TableCell::ofHundredths(value);
}

} // namespace

QStringList summaryHeader()
{
    QStringList fields{QStringLiteral("file"), QStringLiteral("variant"),
                       QStringLiteral("provider"), QStringLiteral("details"),
                       QStringLiteral("year")};
    for (int k = 1; k <= ItemColumns; ++k)
        fields.append(QStringLiteral("item%1").arg(k));
    fields << QStringLiteral("total") << QStringLiteral("financial") << QStringLiteral("technical")
           << QStringLiteral("institutional") << QStringLiteral("social")
           << QStringLiteral("answered");
    return fields;
}

TableRow summaryRow(const ScorecardRecord &record)
{
    TableRow row;
    row.reserve(TextColumns + ItemColumns + 6);
    row << TableCell::ofText(record.file) << TableCell::ofText(record.variant)
        << TableCell::ofText(record.provider) << TableCell::ofText(record.details)
        << TableCell::ofYear(record.year);
    for (int k = 1; k <= ItemColumns; ++k) {
        const bool shown = k <= record.items.size() && record.items.at(k - 1).hasPoints();
        row << (shown ? TableCell::ofPoints(record.items.at(k - 1).points) : TableCell::empty());
    }
    row << TableCell::ofInteger(record.total) << TableCell::ofHundredths(record.financial)
        << TableCell::ofHundredths(record.technical)
        << TableCell::ofHundredths(record.institutional) << TableCell::ofHundredths(record.social)
        << TableCell::ofInteger(record.answered);
    return row;
}

void SummaryStatistics::add(const ScorecardRecord &record, const TableRow &row)
{
    Values &values = m_variants[record.variant];
    values.itemCount = std::max(values.itemCount, int(record.items.size()));
    // The values as the row shows them, so the statistics agree with what a
    // spreadsheet computes from the same table.
    for (int c = 0; c < NumericColumns; ++c) {
        const TableCell &cell = row.at(TextColumns + c);
        if (cell.kind == TableCell::Kind::Number)
            values.columns[std::size_t(c)].push_back(cell.value);
    }
}

QList<TableRow> SummaryStatistics::rows() const
{
    QList<TableRow> rows;
    for (const auto &[variant, values] : m_variants) {
        const auto row = [&](const char *name, auto statistic) {
            TableRow cells{TableCell::ofText(QLatin1String(name)), TableCell::ofText(variant)};
            while (cells.size() < TextColumns)
                cells.append(TableCell::empty());
            for (int c = 0; c < NumericColumns; ++c) {
                // An item the variant does not have has no statistics, as
                // its rows have no value there.
                const bool lacking = c < ItemColumns && c >= values.itemCount;
                cells.append(lacking ? TableCell::empty()
                                     : statistic(c, values.columns[std::size_t(c)]));
            }
            rows.append(cells);
        };
        row("count", [](int, const std::vector<double> &column) {
            return TableCell::ofInteger(qint64(column.size()));
        });
        row("min", [](int c, const std::vector<double> &column) {
            return column.empty()
                       ? TableCell::empty()
                       : statisticCell(c, *std::min_element(column.begin(), column.end()));
        });
        row("median", [](int c, std::vector<double> column) {
            if (column.empty())
                return TableCell::empty();
            std::sort(column.begin(), column.end());
            // Worked out in thousandths, as the values have at most two
            // decimals: half-way between two of them rounds away from zero,
            // as a spreadsheet shows MEDIAN(0.14; 0.21) as 0.18, where the
            // binary 0.175 would show 0.17.
            const auto thousandths = [](double value) { return std::llround(value * 1000.0); };
            const std::size_t middle = column.size() / 2;
            const qint64 median =
                column.size() % 2 == 1
                    ? thousandths(column[middle])
                    : (thousandths(column[middle - 1]) + thousandths(column[middle])) / 2;
            return statisticCell(c, double(std::llround(double(median) / 10.0)) / 100.0);
        });
        row("max", [](int c, const std::vector<double> &column) {
            return column.empty()
                       ? TableCell::empty()
                       : statisticCell(c, *std::max_element(column.begin(), column.end()));
        });
    }
    return rows;
}
