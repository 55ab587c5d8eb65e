// Table layout and drawing on report pages.
#include "ReportTable.h"

#include "PageFrame.h"
#include "PageSink.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <climits>

int screenPixels(int pixels, int dpi)
{
    return roundHalfEven(double(dpi) * pixels / 96.0);
}

QColor pointsTextColour(int points)
{
    return points == 0 || points == 1 ? QColor(Qt::white) : QColor(Qt::black);
}

ReportTable::ReportTable(PageSink &sink, const PageGeometry &geometry, int top,
                         std::vector<int> widths, int standardRowHeight)
    : m_sink(sink), m_geometry(geometry), m_top(top), m_widths(std::move(widths)),
      m_rowHeight(standardRowHeight), m_y(top)
{
    // A little air between the border and the text; none below, where the
    // next row's border follows.
    m_insetX = inchesToDots(0.05, geometry.DpiX);
    m_insetTop = inchesToDots(0.02, geometry.DpiY);
    m_extraHeight = inchesToDots(0.05, geometry.DpiY);
}

int ReportTable::textBoxWidth(int column) const
{
    return m_widths[std::size_t(column)] - 2 * m_insetX;
}

int ReportTable::wrappedTextHeight(int column, const QString &text, bool bold) const
{
    QPainter &painter = m_sink.painter();
    painter.setFont(reportFont(8, bold));
    return painter.fontMetrics()
        .boundingRect(QRect(0, 0, textBoxWidth(column), INT_MAX / 2),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
        .height();
}

bool ReportTable::fitsOnOneLine(int column, const QString &text, bool bold) const
{
    QPainter &painter = m_sink.painter();
    painter.setFont(reportFont(8, bold));
    return painter.fontMetrics().horizontalAdvance(text) <= textBoxWidth(column);
}

int ReportTable::neededHeight(const QStringList &texts, bool bold) const
{
    int wrapped = 0;
    for (int c = 0; c < int(m_widths.size()); ++c)
        wrapped = std::max(wrapped, wrappedTextHeight(c, texts.value(c), bold));
    return wrapped > m_rowHeight ? wrapped + m_extraHeight : m_rowHeight;
}

void ReportTable::drawRow(const QStringList &texts, const std::vector<CellLook> &looks, int height,
                          bool bold)
{
    QPainter &painter = m_sink.painter();
    painter.setFont(reportFont(8, bold));
    // The cell is already filled with the text's background colour.
    painter.setBackgroundMode(Qt::TransparentMode);
    int x = m_geometry.ContentLeft;
    for (std::size_t c = 0; c < m_widths.size(); ++c) {
        const QRect cell(x, m_y, m_widths[c], height);
        const CellLook &look = looks[c];
        painter.fillRect(cell, look.fill);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));

        const QRect textBox = cell.adjusted(m_insetX, m_insetTop, -m_insetX, 0);
        painter.setClipRect(textBox);
        painter.setPen(look.text);
        painter.drawText(textBox, int(look.alignment | Qt::AlignTop | Qt::TextWordWrap),
                         texts.value(int(c)));
        painter.setClipping(false);
        x += m_widths[c];
    }
    m_y += height;
}

qsizetype ReportTable::splitAfterLinesFitting(int column, const QString &text, bool bold,
                                              int height) const
{
    // Where each wrapped line ends.
    QTextLayout layout(text, reportFont(8, bold), m_sink.painter().device());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<qsizetype> ends;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(textBoxWidth(column));
        ends.push_back(line.textStart() + line.textLength());
    }
    layout.endLayout();
    if (ends.empty())
        return 0;
    // The painter spaces printed lines by whole dots, a little wider than the
    // font's own line spacing; so the lines are counted as drawn, halving the
    // range: the most lines whose drawn height fits, and at least one.
    std::size_t low = 1;
    std::size_t high = ends.size();
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (wrappedTextHeight(column, text.left(ends[middle - 1]), bold) <= height)
            low = middle;
        else
            high = middle - 1;
    }
    return ends[low - 1];
}

bool ReportTable::drawFlowingRow(const QStringList &texts, const std::vector<CellLook> &looks,
                                 bool bold, const std::function<bool()> &startPage,
                                 const QList<int> &keptColumns)
{
    QStringList rest = texts;
    int pageTop = -1; // the y where the current page's rows began, once a page was started here
    for (;;) {
        const int needed = neededHeight(rest, bold);
        const int room = m_geometry.FooterRuleY - m_y;
        if (needed <= room) {
            drawRow(rest, looks, needed, bold);
            return true;
        }
        QStringList heads = rest;
        QStringList tails = rest;
        bool anyHead = false;
        bool anyTail = false;
        for (int c = 0; c < int(m_widths.size()); ++c) {
            if (keptColumns.contains(c))
                continue;
            const QString text = rest.value(c);
            const qsizetype cut =
                splitAfterLinesFitting(c, text, bold, room - m_insetTop - m_extraHeight);
            heads[c] = text.left(cut).trimmed();
            tails[c] = text.mid(cut).trimmed();
            anyHead = anyHead || !heads[c].isEmpty();
            anyTail = anyTail || !tails[c].isEmpty();
        }
        const bool freshPage = m_y == pageTop;
        // A row that a page under its header row can hold is not split.
        const bool fitsOnAPage = needed <= m_geometry.FooterRuleY - m_top - m_rowHeight;
        if ((!anyHead || room < m_rowHeight || fitsOnAPage) && !freshPage) {
            // The whole row, or what is left of it, starts on the next page.
            if (!startPage())
                return false;
            pageTop = m_y;
            continue;
        }
        if (!anyTail || (!anyHead && freshPage)) {
            // Nothing left to carry, or a single line taller than a page:
            // what fits is shown, cut off at the footer.
            drawRow(anyHead ? heads : rest, looks, room, bold);
            return true;
        }
        drawRow(heads, looks, room, bold);
        rest = tails;
        if (!startPage())
            return false;
        pageTop = m_y;
    }
}

bool ReportTable::newPage(int pageNumber, const ReportInfo &info)
{
    if (!m_sink.newPage())
        return false;
    DrawPageFrame(m_sink.painter(), m_geometry, pageNumber, info);
    m_y = m_top;
    return true;
}
