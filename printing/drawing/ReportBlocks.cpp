// Pages, text lines and pictures of the assessment and comparison reports.
#include "ReportBlocks.h"

#include "PageFrame.h"
#include "PageSink.h"

#include <QFontMetrics>
#include <QPainter>

#include <climits>

// The geometry comes from the layout and the sink's own dots per inch, and the frame goes onto the
// page already open, so the sink must have its first page begun before the pager is made.
ReportPager::ReportPager(PageSink &sink, const QString &layout, const ReportInfo &info,
                         int firstPageNumber)
    : m_sink(sink), m_geometry(pageGeometry(layout, sink.dpiX(), sink.dpiY())), m_info(info),
      m_firstPageNumber(firstPageNumber), m_pageNumber(firstPageNumber)
{
    DrawPageFrame(m_sink.painter(), m_geometry, m_pageNumber, m_info);
}

QPainter &ReportPager::painter()
{
    return m_sink.painter();
}

bool ReportPager::nextPage()
{
    if (!m_sink.newPage())
        return false;
    // The number is raised only after the device gave a new page, so a refused page is never
    // counted by pagesUsed().
    DrawPageFrame(m_sink.painter(), m_geometry, ++m_pageNumber, m_info);
    return true;
}

int drawTextBlock(QPainter &painter, const PageGeometry &geometry, int top, const QString &text,
                  int pointSize, bool bold)
{
    painter.setFont(reportFont(pointSize, bold));
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    // A box of practically unlimited height lets boundingRect() measure the whole wrapped text;
    // halving INT_MAX keeps top plus height inside int.
    const QRect box(geometry.ContentLeft, top, geometry.ContentRight - geometry.ContentLeft,
                    INT_MAX / 2);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QRect used = painter.fontMetrics().boundingRect(box, flags, text);
    // The box is cut down to the measured height, so a text 40 dots high is drawn in a box 40 dots
    // high.
    painter.drawText(box.adjusted(0, 0, 0, -(box.height() - used.height())), flags, text);
    return used.height();
}

void drawLabelledLine(QPainter &painter, const PageGeometry &geometry, int top,
                      const QString &label, const QString &value)
{
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(reportFont(geometry.infoPointSize, true));
    // The baseline sits one ascent below `top`, so the label's top is at `top`.
    painter.drawText(QPoint(geometry.ContentLeft, top + painter.fontMetrics().ascent()), label);
    drawInfoValue(painter, geometry, top, value);
}

void drawPictureInBox(QPainter &painter, const QRect &box, QSize pictureSize,
                      const std::function<void(QPainter &)> &draw)
{
    painter.save();
    painter.translate(box.topLeft());
    // A 500 x 500 picture in a 1000 x 750 box is scaled by 2.0 and 1.5; the clip, set after
    // scaling, cuts the picture at its own edges, and restore() takes both back.
    painter.scale(double(box.width()) / pictureSize.width(),
                  double(box.height()) / pictureSize.height());
    painter.setClipRect(QRect(QPoint(0, 0), pictureSize));
    draw(painter);
    painter.restore();
}
