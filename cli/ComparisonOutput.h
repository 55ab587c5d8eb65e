// The compare command's table as CSV, JSON or a worksheet.
#pragma once

#include "OutputTable.h"

#include <QByteArray>

struct ScorecardRecord;

// "item,description,max,earlier,later,change", one row per item, then the
// rows total, financial, technical, institutional, social and answered. An
// unanswered item's points and its change are empty.
Table comparisonTable(const ScorecardRecord &earlier, const ScorecardRecord &later);

// The table as CSV: UTF-8 with CR LF line ends.
QByteArray comparisonCsv(const ScorecardRecord &earlier, const ScorecardRecord &later);

// The same as one object: {"variant", "earlier": {"file", "provider", "year"},
// "later": {...}, "items": [{"item", "description", "max", "earlier", "later",
// "change"}], "total": {"max", "earlier", "later", "change"}, "financial",
// "technical", "institutional", "social", "answered"}; a missing value is null.
QByteArray comparisonJson(const ScorecardRecord &earlier, const ScorecardRecord &later);
