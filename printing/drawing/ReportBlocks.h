// The pieces the assessment and comparison reports are built of besides their
// tables: numbered pages with the frame, headings and lines of text, labelled
// values, and a picture drawn for 500 x 500 pixels scaled into a box.
#pragma once

#include "PageGeometry.h"
#include "ReportInfo.h"

#include <QSize>
#include <QString>

#include <functional>

class PageSink;
class QPainter;

// The pages of one report or section: the first page gets its frame when the
// pager is made, every later page when it is begun. A section printed after
// others in one document starts at the number after their last page.
class ReportPager
{
public:
    ReportPager(PageSink &sink, const QString &layout, const ReportInfo &info,
                int firstPageNumber = 1);

    const PageGeometry &geometry() const { return m_geometry; }
    int pageNumber() const { return m_pageNumber; }
    // The pages begun so far, the first one included.
    int pagesUsed() const { return m_pageNumber - m_firstPageNumber + 1; }
    QPainter &painter();
    // Closes the page and begins the next with its frame; false when the
    // device refused.
    bool nextPage();

private:
    PageSink &m_sink;
    PageGeometry m_geometry;
    ReportInfo m_info;
    int m_firstPageNumber;
    int m_pageNumber;
};

// Text from the left margin, wrapped to the width of the page's content, its
// top at `top`. Returns its height.
int drawTextBlock(QPainter &painter, const PageGeometry &geometry, int top, const QString &text,
                  int pointSize, bool bold);

// A label in bold at the left margin and its value where the frame puts the
// values of the basic information, both in the frame's information font.
void drawLabelledLine(QPainter &painter, const PageGeometry &geometry, int top,
                      const QString &label, const QString &value);

// Calls `draw` with the painter scaled so that a picture laid out for
// `pictureSize` pixels fills `box`; the picture stays vector graphics on a
// PDF page.
void drawPictureInBox(QPainter &painter, const QRect &box, QSize pictureSize,
                      const std::function<void(QPainter &)> &draw);
