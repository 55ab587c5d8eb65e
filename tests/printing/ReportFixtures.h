// Tables, a logo, a printing moment and the basic information of a report for
// the printing tests; the scorecards come from TestScorecards.h.
#pragma once

#include "ReportInfo.h"

#include <QDateTime>
#include <QImage>
#include <QString>

class CellTable;

// A breakdown table with `dataRows` rows below its header: a heading row every
// sixth row, the rest options worth 2 points.
CellTable breakdownTable(int dataRows);

// A summary table of `itemRows` items worth 2 of 4 points, each with
// `comment`, and its total row.
CellTable summaryTable(int itemRows, const QString &comment = QString());

// A fixed moment, so the footer does not change from run to run.
QDateTime fixedPrintingMoment();

// A stand-in for the report logo: 126 x 259, the real picture's size.
QImage testLogo();

// The report of "Kaborra", "Eastern district", 2024, with the test logo,
// printed at the fixed moment.
ReportInfo sampleReportInfo();
