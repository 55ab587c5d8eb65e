// The dashboard: many scorecards as one self-contained HTML page with its
// overview, ranking, heat maps, weakest items and a section per provider.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct ScorecardRecord;

struct DashboardInput
{
    QString title;
    QList<ScorecardRecord> records; // as the tables name them: providers trimmed
    qsizetype leftOut = 0;          // files refused and so not on the page
};

// The whole page as UTF-8. Every number on it is the record's own, as
// summary prints it; every text from a scorecard is escaped. The page loads
// nothing: its style sheet and script are inline and allowed by their hashes
// in its Content-Security-Policy, its charts inline SVG.
QByteArray dashboardPage(const DashboardInput &input);
