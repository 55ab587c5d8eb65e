// The three parts of the report a print job can hold, and the paper layout
// each one is laid out for.
#pragma once

#include <QPageLayout>
#include <QString>

enum class ReportSection
{
    Indicators,
    Summary,
    Breakdown
};

inline constexpr char A4Portrait[] = "A4Portrait";
inline constexpr char A4Landscape[] = "A4Landscape";

// The summary's five columns need the width of a landscape page; the other
// two sections are portrait. The printer, the PDF writer and the page
// geometry all take the orientation from here.
inline QPageLayout::Orientation sectionOrientation(ReportSection section)
{
    return section == ReportSection::Summary ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The section's layout text, A4Portrait or A4Landscape.
inline QString sectionLayout(ReportSection section)
{
    return QLatin1String(sectionOrientation(section) == QPageLayout::Landscape ? A4Landscape
                                                                               : A4Portrait);
}

// The section's short name in the report's title: "Indicators", "Summary" or
// "Breakdown".
inline QString sectionName(ReportSection section)
{
    switch (section) {
    case ReportSection::Indicators:
        return QStringLiteral("Indicators");
    case ReportSection::Summary:
        return QStringLiteral("Summary");
    case ReportSection::Breakdown:
        return QStringLiteral("Breakdown");
    }
    return QString();
}
