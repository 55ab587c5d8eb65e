// Shared set-up and screen helpers of the main window tests.
#include "WindowFixture.h"

#include "TestScorecards.h"

#include "BreakdownTable.h"
#include "StringGrid.h"
#include "SummaryTable.h"

#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>
#include <set>

// ButtonFace and Text follow the grid's own palette, so they match whatever style the test runs
// under; the other fills are fixed RGB values. A value outside the switch falls through to an
// invalid QColor.
QColor fillColour(Fill fill, const StringGrid *grid)
{
    switch (fill) {
    case Fill::ButtonFace:
        return grid->palette().color(QPalette::Button);
    case Fill::Text:
        return grid->palette().color(QPalette::Text);
    case Fill::White:
        return QColor(255, 255, 255);
    case Fill::LightYellow:
        return QColor(255, 255, 153);
    case Fill::Yellow:
        return QColor(255, 232, 18);
    case Fill::Orange:
        return QColor(255, 109, 6);
    case Fill::Red:
        return QColor(231, 55, 26);
    }
    return {};
}

// The form is shown and the constructor waits until it is exposed, so grabs and mouse presses land
// on painted widgets. A window that never appears only produces a warning, and the later screen
// checks then fail by themselves.
WindowFixture::WindowFixture()
{
    // Large enough for every page; the grids keep their own sizes.
    form.resize(1100, 1000);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        qWarning("main window not exposed");
}

// The :: prefix reaches the free setUpBig from TestScorecards.h instead of calling this member
// again.
void WindowFixture::setUpBig()
{
    ::setUpBig(document);
}

BreakdownTable *WindowFixture::breakdown() const
{
    return control<BreakdownTable>("BreakDownGrid");
}

SummaryTable *WindowFixture::summary() const
{
    return control<SummaryTable>("ScorecardGrid");
}

void WindowFixture::showPage(const char *name) const
{
    // Both the tab widget and the page are found by object name. A widget that is not one of
    // PageControl1's pages leaves the current page unchanged.
    control<QTabWidget>("PageControl1")->setCurrentWidget(control<QWidget>(name));
}

QImage grabGrid(StringGrid *grid)
{
    return grid->viewport()->grab().toImage();
}

QPoint cellCorner(const StringGrid *grid, int column, int row)
{
    // Example: a cell whose rectangle ends at (99, 49) gives the point (97, 47).
    return grid->cellRect(column, row).bottomRight() - QPoint(2, 2);
}

QStringList coloursIn(const QImage &image, const QRect &rect)
{
    // The std::set removes duplicate "#rrggbb" names and sorts them. Both edges of the rectangle
    // are included, so a 2×2 rectangle samples four pixels.
    std::set<QString> names;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            names.insert(image.pixelColor(x, y).name());
    }
    return QStringList(names.begin(), names.end());
}

int nearestDistance(const QImage &image, const QRect &rect, const QColor &colour)
{
    // Starts at 255, the largest possible channel difference, so an empty rectangle returns 255.
    // Each pixel is scored by its worst channel: (250, 100, 0) against (255, 109, 6) scores 9.
    int nearest = 255;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            nearest = std::min(nearest, std::max({std::abs(c.red() - colour.red()),
                                                  std::abs(c.green() - colour.green()),
                                                  std::abs(c.blue() - colour.blue())}));
        }
    }
    return nearest;
}

void pressAt(StringGrid *grid, const QPoint &pos)
{
    // A press followed by a release at the same point, which is a full click as the grid sees it.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

QList<int> selectedRows(const ScorecardDocument &document)
{
    QList<int> rows;
    // Option rows are numbered from 1 to OptionStateCount, matching the grid rows under the header
    // row.
    for (int r = 1; r <= OptionStateCount; ++r) {
        if (document.optionState(r) == OptionSelected)
            rows << r;
    }
    return rows;
}

int wrappedLines(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    int lines = 0;
    // Each createLine takes the text that is still unplaced, and setLineWidth lays that line out
    // at the given width; an invalid line means all the text has been placed.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}
