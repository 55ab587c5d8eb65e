// A painter for tests that records what is drawn on each page (texts, filled
// and outlined rectangles, lines, pictures) on an A4-sized device at a chosen
// resolution, without rasterising anything.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

struct RecordedText
{
    QPointF baseline;
    QString text;
    QColor colour;
    QFont font;
    bool clipped = false;
    QRectF clip;
    qreal width = 0; // of the text as laid out, from the baseline's start
};

struct RecordedRect
{
    QRectF rect;
    QColor colour; // fill colour or outline colour
};

struct RecordedPage
{
    // Every drawing call in order, as an index into the lists below, so a test
    // can tell what was drawn over what.
    QList<RecordedText> texts;
    QList<RecordedRect> fills;
    QList<RecordedRect> outlines;
    QList<QLineF> lines;
    QList<QRectF> images;
    QStringList order; // "text:<text>", "fill", "outline", "line", "image"

    // The first text equal to `text`, or nullptr.
    const RecordedText *findText(const QString &text) const;
    bool hasText(const QString &text) const { return findText(text) != nullptr; }
};

class RecordingEngine;

class RecordingPainter
{
public:
    RecordingPainter(int dpiX, int dpiY);
    ~RecordingPainter();

    QPainter &painter() { return m_painter; }
    int dpiX() const { return m_dpiX; }
    int dpiY() const { return m_dpiY; }
    // What is drawn from now on goes on a new page.
    void newPage();

    const QList<RecordedPage> &pages() const;
    // Ends the painter; later drawing is lost.
    void finish();

private:
    class Device;
    int m_dpiX;
    int m_dpiY;
    std::unique_ptr<RecordingEngine> m_engine;
    std::unique_ptr<Device> m_device;
    QPainter m_painter;
};
