// The dashboard: many scorecards as one self-contained HTML page with its
// overview, ranking, heat maps, weakest items and a section per provider.
#pragma once

#include "ScorecardRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>
#include <utility>

class DashboardInput
{
public:
    QString title;
    qsizetype leftOut = 0; // files refused and so not on the page

    // The record of a file read, as the tables name it: provider trimmed.
    // Of the assessments that are not a provider's latest of their variant
    // only the numbers are kept.
    void add(ScorecardRecord record);
    const QList<ScorecardRecord> &records() const { return m_records; }
    void reserve(qsizetype count) { m_records.reserve(count); }

private:
    struct Latest
    {
        qsizetype index;
        qint64 year; // its sort key
    };
    QList<ScorecardRecord> m_records;
    std::map<std::pair<QString, QString>, Latest> m_latest; // by provider and variant
};

// The whole page as UTF-8. Every number on it is the record's own, as
// summary prints it; every text from a scorecard is escaped. The page loads
// nothing: its style sheet and script are inline and allowed by their hashes
// in its Content-Security-Policy, its charts inline SVG.
QByteArray dashboardPage(const DashboardInput &input);
