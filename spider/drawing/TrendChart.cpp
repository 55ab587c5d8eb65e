// Drawing the trend chart: grid, two value axes, one line per score, the
// years along the bottom and a label at the end of every line.
#include "TrendChart.h"

#include "ScorecardBasics.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>

using namespace TrendChart;

namespace {

constexpr int PlotLeft = 80;
constexpr int PlotTop = 80;
constexpr int PlotWidth = 560;
constexpr int PlotHeight = 340;
constexpr int GridLines = 5; // 0, 25, 50, 75, 100 and 0 to 4
constexpr int MarkerSize = 7;
// Line labels closer than this are moved apart, so that none covers another.
constexpr int LabelSpacing = 16;

// A plain sans-serif face in pixels, so the chart looks the same on a
// picture, an SVG drawing and a PDF page.
QFont chartFont(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void drawCentredText(QPainter &painter, int centreX, int top, const QString &text)
{
    const QFontMetrics metrics = painter.fontMetrics();
    painter.drawText(QPoint(centreX - roundHalfEven(metrics.horizontalAdvance(text) / 2.0),
                            top + metrics.ascent()),
                     text);
}

void drawAxes(QPainter &painter)
{
    const QRect plot = plotArea();
    painter.setFont(chartFont(12));
    const QFontMetrics metrics = painter.fontMetrics();
    for (int i = 0; i < GridLines; ++i) {
        const int y = valueY(0, 25.0 * i);
        painter.setPen(QPen(i == 0 ? QColor(Qt::black) : QColor(210, 210, 210), 1));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(Qt::black);
        const QString total = QString::number(25 * i);
        const int baseline = y + metrics.ascent() / 2 - 1;
        painter.drawText(QPoint(plot.left() - 8 - metrics.horizontalAdvance(total), baseline),
                         total);
        painter.drawText(QPoint(plot.right() + 8, baseline), QString::number(i));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
    painter.drawLine(plot.topRight(), plot.bottomRight());

    // The axis names stand above their axes.
    const int nameTop = plot.top() - 12 - metrics.height();
    painter.drawText(QPoint(plot.left() - 40, nameTop + metrics.ascent()),
                     QStringLiteral("Total (0 to 100)"));
    const QString categoryName = QStringLiteral("Categories (0 to 4)");
    painter.drawText(QPoint(plot.right() + 40 - metrics.horizontalAdvance(categoryName),
                            nameTop + metrics.ascent()),
                     categoryName);
}

void drawYears(QPainter &painter, const QList<TrendPoint> &points)
{
    const QRect plot = plotArea();
    painter.setFont(chartFont(12));
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    const int count = int(points.size());
    // Every year when they fit, otherwise every step-th one: a label never
    // runs into the next.
    int widest = 0;
    for (const TrendPoint &point : points)
        widest = std::max(widest, metrics.horizontalAdvance(point.year));
    const int spacing = count > 1 ? pointX(1, count) - pointX(0, count) : PlotWidth;
    const int step = std::max(1, int(std::ceil(double(widest + 8) / std::max(1, spacing))));
    for (int i = 0; i < count; i += step) {
        const int x = pointX(i, count);
        painter.drawLine(x, plot.bottom(), x, plot.bottom() + 4);
        drawCentredText(painter, x, plot.bottom() + 8, points.at(i).year);
    }
}

void drawSeries(QPainter &painter, const QList<TrendPoint> &points, int series)
{
    const int count = int(points.size());
    QPolygon line;
    line.reserve(count);
    for (int i = 0; i < count; ++i)
        line.append(QPoint(pointX(i, count), valueY(series, seriesValue(points.at(i), series))));
    const QColor colour = seriesColour(series);
    painter.setPen(QPen(colour, series == 0 ? 3 : 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
    // A mark on every point, so that a single year still shows.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (const QPoint &p : std::as_const(line))
        painter.drawRect(
            QRect(p.x() - MarkerSize / 2, p.y() - MarkerSize / 2, MarkerSize, MarkerSize));
}

// The name of each line right of its last point, moved apart where two lines
// end close together.
void drawSeriesLabels(QPainter &painter, const QList<TrendPoint> &points)
{
    if (points.isEmpty())
        return;
    painter.setFont(chartFont(12, true));
    const QFontMetrics metrics = painter.fontMetrics();
    const TrendPoint &last = points.last();
    std::array<std::pair<int, int>, SeriesCount> places{}; // y, series
    for (int s = 0; s < SeriesCount; ++s)
        places[std::size_t(s)] = {valueY(s, seriesValue(last, s)), s};
    std::sort(places.begin(), places.end());
    for (std::size_t i = 1; i < places.size(); ++i)
        places[i].first = std::max(places[i].first, places[i - 1].first + LabelSpacing);
    const int x = plotArea().right() + 40;
    for (const auto &[y, series] : places) {
        painter.setPen(seriesColour(series));
        painter.drawText(QPoint(x, y + metrics.ascent() / 2 - 1), seriesLabel(series));
    }
}

} // namespace

namespace TrendChart {

QString seriesLabel(int series)
{
    static const char *const labels[SeriesCount] = {"Total", "Financial", "Technical",
                                                    "Institutional", "Social"};
    return QLatin1String(labels[std::clamp(series, 0, SeriesCount - 1)]);
}

QColor seriesColour(int series)
{
    static const QColor colours[SeriesCount] = {QColor(0, 0, 0), QColor(200, 30, 30),
                                                QColor(30, 80, 200), QColor(20, 140, 60),
                                                QColor(220, 120, 0)};
    return colours[std::clamp(series, 0, SeriesCount - 1)];
}

double seriesValue(const TrendPoint &point, int series)
{
    switch (series) {
    case 0:
        return point.total;
    case 1:
        return point.categories.financial;
    case 2:
        return point.categories.technical;
    case 3:
        return point.categories.institutional;
    default:
        return point.categories.social;
    }
}

QRect plotArea()
{
    return QRect(PlotLeft, PlotTop, PlotWidth, PlotHeight);
}

int pointX(int index, int count)
{
    // Half a step of room at either end; one point stands in the middle.
    if (count <= 0)
        return PlotLeft;
    const double step = double(PlotWidth) / count;
    return PlotLeft + roundHalfEven(step * (index + 0.5));
}

int valueY(int series, double value)
{
    const double top = series == 0 ? 100.0 : 4.0;
    // Values outside the axis come only from hand-edited files; they stay at
    // its ends rather than leave the chart.
    const double share = std::isfinite(value) ? std::clamp(value / top, 0.0, 1.0) : 0.0;
    return PlotTop + PlotHeight - 1 - roundHalfEven(share * (PlotHeight - 1));
}

} // namespace TrendChart

void drawTrendChart(QPainter &painter, const QList<TrendPoint> &points, const QString &title)
{
    painter.save();
    painter.fillRect(QRect(0, 0, Width, Height), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    painter.setPen(Qt::black);
    painter.setFont(chartFont(18, true));
    drawCentredText(painter, Width / 2, 16, title);

    drawAxes(painter);
    drawYears(painter, points);
    for (int s = SeriesCount - 1; s >= 0; --s) // the total on top
        drawSeries(painter, points, s);
    drawSeriesLabels(painter, points);
    painter.restore();
}

QImage renderTrendChart(const QList<TrendPoint> &points, const QString &title)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    drawTrendChart(painter, points, title);
    painter.end();
    return image;
}
