// The summary as a table: one row per scorecard file and, on request, the
// count, minimum, median and maximum of every numeric column for each
// variant.
#pragma once

#include "OutputTable.h"

#include <array>
#include <map>
#include <vector>

struct ScorecardRecord;

// file, variant, provider, details, year, item1 to item25, total, financial,
// technical, institutional, social, answered.
QStringList summaryHeader();

// The record's row. An unanswered item's points are empty, not 0: an item
// answered with its 0-point option is 0. The items a small scorecard lacks
// are empty too; category scores have two decimals.
TableRow summaryRow(const ScorecardRecord &record);

// Statistics of each variant apart: the items of the two variants are
// different questions (item 2 is worth 5 in one, 4 in the other).
class SummaryStatistics
{
public:
    void add(const ScorecardRecord &record, const TableRow &row);

    // For each variant met, by name: the rows "count", "min", "median" and
    // "max", the variant in its column. An item column counts the answered
    // items only; a column the variant lacks is empty.
    QList<TableRow> rows() const;

private:
    // item1 to item25, total, the four categories, answered.
    static constexpr int NumericColumns = 25 + 1 + 4 + 1;

    struct Values
    {
        int itemCount = 0;
        std::array<std::vector<double>, NumericColumns> columns;
    };

    std::map<QString, Values> m_variants;
};
