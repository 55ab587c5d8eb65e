// The trend of one municipality over several assessments: the total and the
// four category scores as lines over the assessment years, on one picture.
#pragma once

#include "RadarChart.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;

struct TrendPoint
{
    QString year;
    int total = 0;
    CategoryScores categories;
};

namespace TrendChart {

inline constexpr int Width = 800;
inline constexpr int Height = 500;

// The five lines, in the order of their legend: the total, then the
// categories in the order of the summary's columns.
inline constexpr int SeriesCount = 5;
QString seriesLabel(int series);
QColor seriesColour(int series);
// The value of `series` at `point`: the total on its 0 to 100 axis, a
// category on its 0 to 4 axis.
double seriesValue(const TrendPoint &point, int series);

// The area the lines are drawn in: the total's axis (0 to 100) runs up its
// left edge and the categories' axis (0 to 4) up its right edge, so that a
// quarter of the total and one category point share a grid line.
QRect plotArea();
// Where point `index` of `count` points lies, and the height of a value.
int pointX(int index, int count);
int valueY(int series, double value);

} // namespace TrendChart

// Draws the chart into the Width x Height area at the painter's origin. The
// title names the municipality; `points` are in the order to be drawn.
void drawTrendChart(QPainter &painter, const QList<TrendPoint> &points, const QString &title);

QImage renderTrendChart(const QList<TrendPoint> &points, const QString &title);
