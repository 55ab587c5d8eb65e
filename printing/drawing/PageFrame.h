// The frame every report page carries (rules, header, footer, title, logo and
// basic information) and the page geometry the tables are laid out in.
#pragma once

#include "PageGeometry.h"

#include <QFont>
#include <QString>

class QPainter;
struct ReportInfo;

// The geometry of an A4 page in `layout` ("A4Portrait" or "A4Landscape") at
// the given resolution; any other layout gives an invalid geometry. Every x
// follows the horizontal resolution and every y the vertical one.
PageGeometry pageGeometry(const QString &layout, int dpiX, int dpiY);

// The report's typeface: a plain sans-serif face, in points at the resolution
// of the painter's device.
QFont reportFont(int pointSize, bool bold = false);

// Draws the value of a basic-information row (the frame's or a report's own)
// at the value column, on its one line: a value too long for the room up to
// the right margin is drawn smaller, down to 6 points, and only beyond that
// shortened, so that none runs off the paper.
void drawInfoValue(QPainter &painter, const PageGeometry &geometry, int top, const QString &value);

// Draws the frame of page `pageNumber`. Leaves the painter with the basic
// information font in regular style and a white opaque text background.
void DrawPageFrame(QPainter &painter, const PageGeometry &geometry, int pageNumber,
                   const ReportInfo &info);
