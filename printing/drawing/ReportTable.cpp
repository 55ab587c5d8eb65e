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
    int needed = m_rowHeight;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (m_flow.firstPartColumns.contains(int(c)))
            continue;
        const int height = cells[c].height(first[c]);
        const bool grows = m_flow.growth == RowFlow::Growth::WiderThanOneLine
                               ? !cells[c].fitsOnOneLine(first[c])
                               : height > m_rowHeight;
        if (grows)
            needed = std::max(needed, std::max(height, m_rowHeight) + m_extraHeight);
    }
    return needed;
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
                                 bool bold, const std::function<bool()> &startPage)
{
    // Each text is laid out once; a page draws the next run of its lines.
    const std::size_t columns = m_widths.size();
    std::vector<WrappedText> cells;
    cells.reserve(columns);
    for (int c = 0; c < int(columns); ++c)
        cells.push_back(layOut(c, texts.value(c), bold));
    const auto flows = [&](std::size_t c) {
        return !m_flow.repeatedColumns.contains(int(c)) &&
               !m_flow.firstPartColumns.contains(int(c));
    };
    std::vector<int> first(columns, 0); // the first line not yet drawn
    bool firstPart = true;
    const auto linesFrom = [&](const std::vector<int> &counts) {
        std::vector<CellLines> runs;
        for (std::size_t c = 0; c < columns; ++c) {
            const bool shown = firstPart || !m_flow.firstPartColumns.contains(int(c));
            runs.push_back({&cells[c], first[c], shown ? counts[c] : 0});
        }
        return runs;
    };
    const auto allLeft = [&] {
        std::vector<int> counts;
        for (std::size_t c = 0; c < columns; ++c)
            counts.push_back(cells[c].lineCount() - first[c]);
        return counts;
    };
    // A page's rows start under its header row; a row there has the whole
    // page to itself.
    const int pageRowsTop = m_top + m_rowHeight;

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
            if (!flows(c))
                continue;
            const WrappedText &text = cells[c];
            const int left = text.lineCount() - first[c];
            heads[c] = text.linesFitting(first[c], room - m_insetTop - m_extraHeight);
            anyHead = anyHead || text.hasVisibleText(first[c], heads[c]);
            anyTail = anyTail || text.hasVisibleText(first[c] + heads[c], left - heads[c]);
        }
        const bool freshPage = m_y <= pageRowsTop;
        // A row that a page under its header row can hold is not split.
        const bool fitsOnAPage = needed <= m_geometry.FooterRuleY - pageRowsTop;
        if (!freshPage &&
            (!anyHead || room < m_rowHeight || fitsOnAPage || m_flow.tallRowStartsOnANewPage)) {
            // The whole row, or what is left of it, starts on the next page.
            if (!startPage())
                return false;
            continue;
        }
        if (!anyTail) {
            // Nothing left to carry but blanks: what fits is shown, cut off
            // at the footer.
            drawRow(linesFrom(heads), looks, room, bold);
            return true;
        }
        // Every part draws at least one line of a text with lines left, so
        // even lines of blanks taller than a page come to an end.
        drawRow(linesFrom(heads), looks, room, bold);
        for (std::size_t c = 0; c < columns; ++c) {
            if (flows(c))
                first[c] += heads[c];
        }
        firstPart = false;
        if (!startPage())
            return false;
    }
}
