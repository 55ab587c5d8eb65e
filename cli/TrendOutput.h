// The trend command's rows: one municipality's scorecards in the order of
// their assessment years, and their CSV.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct ScorecardRecord;

// The sort key of an assessment year: its first run of digits ("2009/10"
// gives 2009); a year without digits sorts after all others.
qint64 assessmentYearKey(const QString &year);

// Sorts `records` by assessment year; equal years keep the order given.
void sortByAssessmentYear(QList<ScorecardRecord> &records);

// The provider names found, each trimmed, in the order first met; one name
// means all the files are of one municipality.
QStringList providersOf(const QList<ScorecardRecord> &records);

// "year,total,financial,technical,institutional,social,answered", one row per
// record; UTF-8 with CR LF line ends.
QByteArray trendCsv(const QList<ScorecardRecord> &records);
