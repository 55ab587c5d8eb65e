// Painting and keys of the Introduction table.
#include "IntroductionTable.h"

#include "GridPainting.h"
#include "ScorecardDocument.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace GridPainting;

IntroductionTable::IntroductionTable(const ScorecardDocument &document, QWidget *parent)
    : StringGrid(document.evaluationGrid(), parent)
{
    // The same font is kept in m_font because the cell painting sets it on the painter for each
    // cell.
    m_font.setFamily(QStringLiteral("Verdana"));
    m_font.setPixelSize(11);
    setFont(m_font);
    setColumnWidths({109, 582});
    setDefaultRowHeight(21);
    // Row 0 holds the column titles and stays put while the items scroll beneath it.
    setFixedRows(1);
    // Nothing here is changed, but the keys move over the items so that each
    // is seen and read in turn; the description is what a reader speaks.
    keepCurrentCell(DescriptionColumn, 1);
}

StringGrid::AccessibleCell IntroductionTable::accessibleCell(int column, int row) const
{
    AccessibleCell cell = StringGrid::accessibleCell(column, row);
    // Every row of the description column reports itself selectable, the title row included;
    // number cells do not.
    cell.selectable = column == DescriptionColumn;
    return cell;
}

QPoint IntroductionTable::rowHeaderCell(int column, int row) const
{
    // A description is headed by its item's number.
    if (column != DescriptionColumn || row < 1 || row >= rowCount())
        return {-1, -1};
    return {0, row};
}

void IntroductionTable::keyPressEvent(QKeyEvent *event)
{
    // moveCurrentRow returns true for the keys it consumed; any other key goes to the grid's own
    // handling.
    if (!moveCurrentRow(event))
        StringGrid::keyPressEvent(event);
}

void IntroductionTable::mousePressEvent(QMouseEvent *event)
{
    int column = -1;
    int row = -1;
    // A left click on either column makes the description in that row current; every press is
    // accepted, so the grid's own press handling never runs.
    if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint(), &column, &row)) {
        setCurrentCell(DescriptionColumn, row, false);
        setFocus(Qt::MouseFocusReason);
    }
    event->accept();
}

void IntroductionTable::drawCell(QPainter &painter, int column, int row, const QRect &rect)
{
    EvaluationGridDrawCell(painter, column, row, rect);
}

void IntroductionTable::EvaluationGridDrawCell(QPainter &painter, int column, int row,
                                               const QRect &rect)
{
    const QString text = table().cell(column, row);
    const QFontMetrics metrics(m_font);
    painter.setFont(m_font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.fillRect(rect, Qt::white);
    // Every cell first gets its text, 2 pixels in from the top-left, on white.
    painter.drawText(QPoint(rect.left() + 2, rect.top() + 2 + metrics.ascent()), text);

    const QColor highlight = toColor(HighlightColour);
    if (row == 0) {
        // The title row and number column are filled again with the highlight, which covers the
        // left-aligned text, then redrawn centred. The top-left cell passes both branches and
        // stays bold, because the bold font is still set on the painter.
        painter.fillRect(rect, highlight);
        QFont bold = m_font;
        bold.setBold(true);
        painter.setFont(bold);
        drawCentredText(painter, rect, text);
    }
    if (column == 0) {
        painter.fillRect(rect, highlight);
        drawCentredText(painter, rect, text);
    }
}
