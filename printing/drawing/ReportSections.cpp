// Table layout and drawing of the three report sections.
#include "ReportSections.h"

#include "CellTable.h"
#include "PageFrame.h"
#include "PageSink.h"
#include "ReportBlocks.h"
#include "ReportTable.h"
#include "ScorecardBasics.h"

#include <QPainter>

#include <vector>

namespace {

// Collects the first `columns` cells of `row`, left to right, passing the column before the row as
// cell() takes them.
QStringList rowTexts(const CellTable &grid, int row, int columns)
{
    QStringList texts;
    for (int c = 0; c < columns; ++c)
        texts.append(grid.cell(c, row));
    return texts;
}

} // namespace

int PrintIndicatorsSection(PageSink &sink, const QString &layout, const CellTable &grid,
                           const ReportInfo &info, int firstPageNumber)
{
    const ReportPager pages(sink, layout, info, firstPageNumber);
    const PageGeometry &g = pages.geometry();
    // An unknown layout leaves the geometry invalid; nothing is laid out and no page is counted.
    if (!g.valid)
        return 0;
    // The description column stops as far short of the right margin as the
    // number column is wide.
    const int numberWidth = inchesToDots(0.8, g.DpiX);
    // The description gets the content width less two number columns: with 2000 dots of content
    // and a 240-dot number column it is 1520 dots wide.
    ReportTable table(sink, g, inchesToDots(3.0, g.DpiY),
                      {numberWidth, g.ContentRight - g.ContentLeft - 2 * numberWidth},
                      screenPixels(25, g.DpiY));

    const QColor highlight = QColor(rgbFromBgr(HighlightColour));
    // Twenty-six short rows always fit above the footer: one page, no break.
    for (int r = 0; r < grid.rowCount(); ++r) {
        // The number column is always highlighted and centred, the description only in the header
        // row, which is also the only bold row.
        const std::vector<CellLook> looks{
            {highlight, Qt::black, Qt::AlignHCenter},
            {r == 0 ? highlight : QColor(Qt::white), Qt::black, Qt::AlignLeft}};
        table.drawRow(rowTexts(grid, r, 2), looks, table.standardRowHeight(), r == 0);
    }
    // No page is ever begun here, so one page is the count.
    return 1;
}

int PrintSummarySection(PageSink &sink, const QString &layout, const CellTable &grid,
                        const ReportInfo &info, int firstPageNumber)
{
    ReportPager pages(sink, layout, info, firstPageNumber);
    const PageGeometry &g = pages.geometry();
    if (!g.valid)
        return 0;
    // The four fixed columns take 6.1 inches together; the comments column gets whatever content
    // width is left.
    const int widths[4] = {inchesToDots(0.6, g.DpiX), inchesToDots(4.0, g.DpiX),
                           inchesToDots(0.75, g.DpiX), inchesToDots(0.75, g.DpiX)};
    const int commentsWidth =
        g.ContentRight - g.ContentLeft - widths[0] - widths[1] - widths[2] - widths[3];
    // Standard rows are 15 screen pixels: at 300 dots per inch, 15 x 300 / 96 = 46.875, which
    // screenPixels() rounds to 47 dots.
    ReportTable table(sink, g, inchesToDots(2.6, g.DpiY),
                      {widths[0], widths[1], widths[2], widths[3], commentsWidth},
                      screenPixels(15, g.DpiY));
    // Only the comment makes a row grow, measured as the painter measures a
    // text in a box; a comment too long for the rest of a page is carried on
    // to the next page, under the repeated header row, in the same row's
    // colours, while the other cells show in the row's first part only.
    RowFlow flow;
    flow.growth = RowFlow::Growth::WiderThanOneLine;
    flow.firstPartColumns = {0, 1, 2, 3};
    flow.tallRowStartsOnANewPage = true;
    table.setRowFlow(std::move(flow));

    const QColor highlight = QColor(rgbFromBgr(HighlightColour));
    const QColor white(Qt::white);
    const Qt::Alignment alignments[5] = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignHCenter,
                                         Qt::AlignHCenter, Qt::AlignLeft};
    // Five highlighted cells in the columns' own alignments, for the header row and the total row.
    const auto highlightedRow = [&] {
        std::vector<CellLook> looks;
        for (Qt::Alignment a : alignments)
            looks.push_back({highlight, Qt::black, a});
        return looks;
    };
    // The last grid row is the total; with a header alone it is row 0 as well.
    const int totalRow = grid.rowCount() - 1;
    const int standard = table.standardRowHeight();
    // Begins a page, puts the next row under the table's top and repeats the header in bold;
    // drawFlowingRow() calls it for carried-on comments too, so both kinds of break look the same.
    // False when the device refused a page.
    const auto startPage = [&] {
        if (!pages.nextPage())
            return false;
        table.setY(table.top());
        table.drawRow(rowTexts(grid, 0, 5), highlightedRow(), standard, true);
        return true;
    };

    for (int r = 0; r < grid.rowCount(); ++r) {
        std::vector<CellLook> looks;
        if (r == 0 || r == totalRow) {
            looks = highlightedRow();
        } else {
            // The points cell is coloured by its value; 0 and 1 get white type.
            const int points = cellIntegerValue(grid.cell(SummaryColumn::Points, r));
            looks = {
                {highlight, Qt::black, alignments[0]},
                {white, Qt::black, alignments[1]},
                {highlight, Qt::black, alignments[2]},
                {QColor(rgbFromBgr(pointsColour(points))), pointsTextColour(points), alignments[3]},
                {white, Qt::black, alignments[4]}};
        }
        // A page takes no further row once two standard rows no longer fit.
        if (r > 0 && table.y() + 2 * standard > g.FooterRuleY && !startPage())
            return pages.pagesUsed();
        // False means a page could not be begun; the pages begun up to then are counted.
        if (!table.drawFlowingRow(rowTexts(grid, r, 5), looks, r == 0, startPage))
            return pages.pagesUsed();
    }
    return pages.pagesUsed();
}

int PrintBreakdownSection(PageSink &sink, const QString &layout, const CellTable &grid,
                          const ReportInfo &info, bool skipEmptyOptionRows, int firstPageNumber)
{
    ReportPager pages(sink, layout, info, firstPageNumber);
    const PageGeometry &g = pages.geometry();
    if (!g.valid)
        return 0;
    const int pointsWidth = inchesToDots(0.8, g.DpiX);
    // Rows are 20 screen pixels, 62.5 dots at 300 dots per inch, which rounds half to even to 62.
    ReportTable table(sink, g, inchesToDots(2.8, g.DpiY),
                      {g.ContentRight - g.ContentLeft - pointsWidth, pointsWidth},
                      screenPixels(20, g.DpiY));

    const QColor highlight = QColor(rgbFromBgr(HighlightColour));
    const int standard = table.standardRowHeight();
    const auto drawHeader = [&] {
        table.drawRow(
            rowTexts(grid, 0, 2),
            {{highlight, Qt::black, Qt::AlignHCenter}, {highlight, Qt::black, Qt::AlignHCenter}},
            standard, true);
    };
    // The header goes on the first page here and on each later page after a break.
    drawHeader();

    // Thirty rows keep a page of standard rows well clear of the footer.
    constexpr int RowsPerPage = 30;
    int rowsOnPage = 0;
    for (int j = 1; j < grid.rowCount(); ++j) {
        const QString text = grid.cell(0, j);
        const QString points = grid.cell(1, j);
        // Heading rows stay even when blank; a skipped row does not count towards the page's
        // thirty.
        if (skipEmptyOptionRows && !isHeadingRow(j) && text.isEmpty() && points.isEmpty())
            continue;

        const int wrapped = table.wrappedTextHeight(0, text, false);
        // Only the text column is measured: with a 62-dot standard row, a 90-dot wrapped text and
        // 15 dots extra, the row is 105 dots high.
        const int height = wrapped > standard ? wrapped + table.extraHeight() : standard;

        // A page breaks after thirty rows or before a row that would cross the footer rule, but
        // never before its first row, so a row taller than a page is drawn on a fresh page rather
        // than breaking again and again.
        if (rowsOnPage == RowsPerPage || (rowsOnPage > 0 && table.y() + height > g.FooterRuleY)) {
            if (!pages.nextPage())
                return pages.pagesUsed();
            table.setY(table.top());
            drawHeader();
            rowsOnPage = 0;
        }

        std::vector<CellLook> looks;
        if (points.isEmpty()) {
            // An item's heading row.
            looks = {{highlight, Qt::black, Qt::AlignLeft},
                     {highlight, Qt::black, Qt::AlignHCenter}};
        } else {
            const int value = cellIntegerValue(points);
            looks = {{QColor(Qt::white), Qt::black, Qt::AlignLeft},
                     {QColor(rgbFromBgr(pointsColour(value))), pointsTextColour(value),
                      Qt::AlignHCenter}};
        }
        table.drawRow({text, points}, looks, height, false);
        ++rowsOnPage;
    }
    // Counts the first page and every page begun after it.
    return pages.pagesUsed();
}
