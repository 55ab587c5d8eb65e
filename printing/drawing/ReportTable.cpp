// Table layout and drawing on report pages.
#include "ReportTable.h"

#include "PageFrame.h"
#include "PageSink.h"

#include <QPainter>

int screenPixels(int pixels, int dpi)
{
    return roundHalfEven(double(dpi) * pixels / 96.0);
}

QColor pointsTextColour(int points)
{
    return points == 0 || points == 1 ? QColor(Qt::white) : QColor(Qt::black);
}

ReportTable::ReportTable(PageSink &sink, const PageGeometry &geometry, int top,
                         std::vector<int> widths, int standardRowHeight, WrappedText::Breaks breaks)
    : m_sink(sink), m_geometry(geometry), m_top(top), m_widths(std::move(widths)),
      m_rowHeight(standardRowHeight), m_y(top), m_breaks(breaks)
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

WrappedText ReportTable::layOut(int column, const QString &text, bool bold) const
{
    return WrappedText(text, reportFont(8, bold), m_sink.painter().device(), textBoxWidth(column),
                       m_breaks);
}

int ReportTable::wrappedTextHeight(int column, const QString &text, bool bold) const
{
    return layOut(column, text, bold).height();
}

int ReportTable::neededHeight(const std::vector<WrappedText> &cells,
                              const std::vector<int> &first) const
{
    int wrapped = 0;
    for (std::size_t c = 0; c < cells.size(); ++c)
        wrapped = std::max(wrapped, cells[c].height(first[c]));
    return wrapped > m_rowHeight ? wrapped + m_extraHeight : m_rowHeight;
}

void ReportTable::drawRow(const QStringList &texts, const std::vector<CellLook> &looks, int height,
                          bool bold)
{
    std::vector<WrappedText> laidOut;
    std::vector<CellLines> cells;
    laidOut.reserve(m_widths.size());
    for (int c = 0; c < int(m_widths.size()); ++c)
        laidOut.push_back(layOut(c, texts.value(c), bold));
    for (const WrappedText &text : laidOut)
        cells.push_back({&text, 0, text.lineCount()});
    drawRow(cells, looks, height, bold);
}

void ReportTable::drawRow(const std::vector<CellLines> &cells, const std::vector<CellLook> &looks,
                          int height, bool bold)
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

        // Whatever does not fit in the text box is cut off at its edges.
        const QRect textBox = cell.adjusted(m_insetX, m_insetTop, -m_insetX, 0);
        if (c < cells.size() && cells[c].text) {
            painter.setClipRect(textBox);
            painter.setPen(look.text);
            cells[c].text->draw(painter, textBox, look.alignment, cells[c].first, cells[c].count);
            painter.setClipping(false);
        }
        x += m_widths[c];
    }
    m_y += height;
}

bool ReportTable::drawFlowingRow(const QStringList &texts, const std::vector<CellLook> &looks,
                                 bool bold, const std::function<bool()> &startPage,
                                 const QList<int> &keptColumns)
{
    // Each text is laid out once; a page draws the next run of its lines.
    const std::size_t columns = m_widths.size();
    std::vector<WrappedText> cells;
    cells.reserve(columns);
    for (int c = 0; c < int(columns); ++c)
        cells.push_back(layOut(c, texts.value(c), bold));
    std::vector<int> first(columns, 0); // the first line not yet drawn
    const auto linesFrom = [&](const std::vector<int> &counts) {
        std::vector<CellLines> runs;
        for (std::size_t c = 0; c < columns; ++c)
            runs.push_back({&cells[c], first[c], counts[c]});
        return runs;
    };
    const auto allLeft = [&] {
        std::vector<int> counts;
        for (std::size_t c = 0; c < columns; ++c)
            counts.push_back(cells[c].lineCount() - first[c]);
        return counts;
    };

    int pageTop = -1; // the y where the current page's rows began, once a page was started here
    for (;;) {
        const int needed = neededHeight(cells, first);
        const int room = m_geometry.FooterRuleY - m_y;
        if (needed <= room) {
            drawRow(linesFrom(allLeft()), looks, needed, bold);
            return true;
        }
        // The lines that fit above the footer, and whether any text is on
        // either side of the split.
        std::vector<int> heads = allLeft();
        bool anyHead = false;
        bool anyTail = false;
        for (std::size_t c = 0; c < columns; ++c) {
            if (keptColumns.contains(int(c)))
                continue;
            const WrappedText &text = cells[c];
            const int left = text.lineCount() - first[c];
            heads[c] = text.linesFitting(first[c], room - m_insetTop - m_extraHeight);
            anyHead = anyHead || text.hasVisibleText(first[c], heads[c]);
            anyTail = anyTail || text.hasVisibleText(first[c] + heads[c], left - heads[c]);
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
            drawRow(linesFrom(anyHead ? heads : allLeft()), looks, room, bold);
            return true;
        }
        drawRow(linesFrom(heads), looks, room, bold);
        for (std::size_t c = 0; c < columns; ++c) {
            if (!keptColumns.contains(int(c)))
                first[c] += heads[c];
        }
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
