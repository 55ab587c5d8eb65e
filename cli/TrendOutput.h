// The trend command's rows: one municipality's scorecards in the order of
// their assessment years, and their table.
#pragma once

#include "OutputTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct ScorecardRecord;

// What the trend needs of one opened scorecard, and no more: a trend may
// hold thousands of them at once.
struct TrendRow
{
    QString file;
    QString variant;
    QString provider;
    QString year;
    int total = 0;
    double financial = 0.0;
    double technical = 0.0;
    double institutional = 0.0;
    double social = 0.0;
    int answered = 0;

    static TrendRow fromRecord(const ScorecardRecord &record);
};

// The sort key of an assessment year: its first run of digits ("2009/10"
// gives 2009); a year without digits sorts before all others, so that a
// dated assessment is always the latest.
qint64 assessmentYearKey(const QString &year);

// Sorts `rows` by assessment year; equal years keep the order given.
void sortByAssessmentYear(QList<TrendRow> &rows);

// The provider names found, each trimmed, in the order first met; one name
// means all the files are of one municipality.
QStringList providersOf(const QList<TrendRow> &rows);

// "year,total,financial,technical,institutional,social,answered", one row per
// row, the category scores with two decimals.
Table trendTable(const QList<TrendRow> &rows);
// The table as CSV: UTF-8 with CR LF line ends.
QByteArray trendCsv(const QList<TrendRow> &rows);
