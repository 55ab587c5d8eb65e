// A table on report pages: columns laid from the left margin, cells with a
// border, an inset text box and wrapped 8-point text. The report sections and
// the assessment and comparison reports draw their tables with it.
#pragma once

#include "PageGeometry.h"
#include "ScorecardBasics.h"
#include "WrappedText.h"

#include <QColor>
#include <QStringList>

#include <functional>
#include <vector>

class PageSink;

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

// How a table's rows grow and carry on from page to page.
struct RowFlow
{
    // How a cell's text makes its row taller than the standard height (by its
    // text's height plus the extra height).
    enum class Growth
    {
        // When its lines are taller than the standard row.
        TallerLines,
        // When its text is wider than its text box measured on one line, as
        // the painter decides whether a text needs more than one line: a
        // single word too long for the cell makes the row taller although it
        // stays on one line.
        WiderThanOneLine,
    };
    Growth growth = Growth::TallerLines;

    // Shown again in every part of a carried-on row (an item number).
    QList<int> repeatedColumns;
    // Shown in a row's first part only, cut off at its bottom, and left out
    // when the row's height is measured: only the other columns make the row
    // grow and carry on.
    QList<int> firstPartColumns;

    // A row that does not fit under the rows already on a page starts on the
    // next page even when it is taller than a page, so that a carried-on row
    // always starts under a header row; otherwise such a row begins in the
    // room that is left.
    bool tallRowStartsOnANewPage = false;
};

// A run of the lines of a text laid out in a cell's text box.
struct CellLines
{
    const WrappedText *text = nullptr;
    int first = 0;
    int count = 0;
};

class ReportTable
{
public:
    // `breaks` says where cell texts may be wrapped: the three fixed sections
    // wrap at word boundaries only, the program's own reports also inside a
    // word too long for its cell.
    ReportTable(PageSink &sink, const PageGeometry &geometry, int top, std::vector<int> widths,
                int standardRowHeight, WrappedText::Breaks breaks = WrappedText::Breaks::AtWords);

    // Where rows start on a new page, and where the next row goes.
    int top() const { return m_top; }
    int y() const { return m_y; }
    void setY(int y) { m_y = y; }
    int standardRowHeight() const { return m_rowHeight; }
    int extraHeight() const { return m_extraHeight; }
    const PageGeometry &geometry() const { return m_geometry; }

    // The height of `text` in `column`, wrapped to the width of its text box.
    int wrappedTextHeight(int column, const QString &text, bool bold) const;

    // Draws a row `height` dots high with every line of its texts.
    void drawRow(const QStringList &texts, const std::vector<CellLook> &looks, int height,
                 bool bold);

    // How drawFlowingRow() measures a row and carries it on.
    void setRowFlow(RowFlow flow) { m_flow = std::move(flow); }

    // Draws a row of the height its texts need. A row that would cross the
    // footer rule goes on the next page, begun by `startPage` (new page,
    // frame, header row); one taller than a page is carried on: what fits goes
    // on this page, the rest on the next ones, as the table's row flow says.
    // Returns false when a page could not be begun.
    bool drawFlowingRow(const QStringList &texts, const std::vector<CellLook> &looks, bool bold,
                        const std::function<bool()> &startPage);

private:
    int textBoxWidth(int column) const;
    // `text` laid out in the text box of `column`, in the row's font (8
    // points, bold or regular), to be measured and drawn in runs of lines.
    WrappedText layOut(int column, const QString &text, bool bold) const;
    // A row `height` dots high with a run of lines of a laid-out text in each
    // cell, so that a long text is laid out once however many pages it is
    // drawn on.
    void drawRow(const std::vector<CellLines> &cells, const std::vector<CellLook> &looks,
                 int height, bool bold);
    // The height a row needs to show the lines of its cells from `first` on:
    // the standard height, or the tallest run of lines plus the extra height,
    // as the row flow measures them.
    int neededHeight(const std::vector<WrappedText> &cells, const std::vector<int> &first) const;

    PageSink &m_sink;
    PageGeometry m_geometry;
    int m_top;
    std::vector<int> m_widths;
    int m_rowHeight;
    int m_y;
    int m_insetX = 0;
    int m_insetTop = 0;
    int m_extraHeight = 0;
    WrappedText::Breaks m_breaks;
    RowFlow m_flow;
};
