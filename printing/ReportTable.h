// A table on report pages: columns laid from the left margin, cells with a
// border, an inset text box and wrapped 8-point text. The report sections and
// the assessment and comparison reports draw their tables with it.
#pragma once

#include "PageGeometry.h"
#include "ScorecardBasics.h"

#include <QColor>
#include <QStringList>

#include <functional>
#include <vector>

class PageSink;
struct ReportInfo;

// Sizes given in screen pixels at 96 dots per inch, in printer dots.
int screenPixels(int pixels, int dpi);

// Red and orange are too dark for black type on paper.
QColor pointsTextColour(int points);

struct CellLook
{
    QColor fill;
    QColor text = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
};

class ReportTable
{
public:
    ReportTable(PageSink &sink, const PageGeometry &geometry, int top, std::vector<int> widths,
                int standardRowHeight);

    // Where rows start on a new page, and where the next row goes.
    int top() const { return m_top; }
    int y() const { return m_y; }
    void setY(int y) { m_y = y; }
    int standardRowHeight() const { return m_rowHeight; }
    int extraHeight() const { return m_extraHeight; }
    int textInsetTop() const { return m_insetTop; }
    const PageGeometry &geometry() const { return m_geometry; }

    // The height of `text` in `column`, wrapped to the width of its text box.
    int wrappedTextHeight(int column, const QString &text, bool bold) const;
    bool fitsOnOneLine(int column, const QString &text, bool bold) const;
    // The height a row needs to show all its texts: the standard height, or
    // the tallest wrapped text plus the extra height.
    int neededHeight(const QStringList &texts, bool bold) const;
    // Where `text` in `column` is to be split so that its first part, wrapped
    // as the row draws it, takes at most `height`: after the last whole line
    // that fits, and at least after the first. The rest is carried on.
    qsizetype splitAfterLinesFitting(int column, const QString &text, bool bold, int height) const;

    void drawRow(const QStringList &texts, const std::vector<CellLook> &looks, int height,
                 bool bold);

    // Draws a row of the height its texts need. A row that would cross the
    // footer rule goes on the next page, begun by `startPage` (new page,
    // frame, header row); one taller than a page is carried on: what fits goes
    // on this page, the rest on the next ones, with `keptColumns` (an item
    // number) shown again in every part. Returns false when a page could not
    // be begun.
    bool drawFlowingRow(const QStringList &texts, const std::vector<CellLook> &looks, bool bold,
                        const std::function<bool()> &startPage, const QList<int> &keptColumns = {});

    // Starts the next page with its frame; the caller draws the header row.
    bool newPage(int pageNumber, const ReportInfo &info);

private:
    int textBoxWidth(int column) const;

    PageSink &m_sink;
    PageGeometry m_geometry;
    int m_top;
    std::vector<int> m_widths;
    int m_rowHeight;
    int m_y;
    int m_insetX = 0;
    int m_insetTop = 0;
    int m_extraHeight = 0;
};
