// Tables, a logo and a printing moment for the printing tests; the scorecards
// come from TestScorecards.h.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

class CellTable;
class ScorecardDocument;

// A breakdown table with `dataRows` rows below its header: a heading row every
// sixth row, the rest options worth 2 points.
CellTable breakdownTable(int dataRows);

// A fixed moment, so the footer does not change from run to run.
QDateTime fixedPrintingMoment();

// A stand-in for the report logo: 126 x 259, the real picture's size.
QImage testLogo();
