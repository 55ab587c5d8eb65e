// The recording paint engine and device behind RecordingPainter.
#include "RecordingPainter.h"

#include <QPaintDevice>

#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>

#include <climits>

// This is a linear search returning the first match. The pointer stays valid only as long as texts
// is not changed.
const RecordedText *RecordedPage::findText(const QString &text) const
{
    for (const RecordedText &t : texts) {
        if (t.text == text)
            return &t;
    }
    return nullptr;
}

class RecordingEngine final : public QPaintEngine
{
public:
    // One page exists from construction on, so drawing before any newPage has a page to land on;
    // newPage only appends further pages.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) { pages.append(RecordedPage()); }

    QList<RecordedPage> pages;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the pen, the brush and the clip are kept. A clip region and a clip path are both
    // reduced to their bounding rectangle, and a DirtyClipEnabled in the same update decides last
    // whether clipping counts.
    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
        if (flags & DirtyClipRegion) {
            m_clip = state.clipRegion().boundingRect();
            m_clipped = state.clipOperation() != Qt::NoClip;
        }
        if (flags & DirtyClipPath) {
            m_clip = state.clipPath().boundingRect();
            m_clipped = state.clipOperation() != Qt::NoClip;
        }
        if (flags & DirtyClipEnabled)
            m_clipped = state.isClipEnabled();
    }

    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            recordRect(QRectF(rects[i]));
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            recordRect(rects[i]);
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            recordLine(QLineF(lines[i]));
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            recordLine(lines[i]);
    }
    // Each text takes the pen colour, font and clip in force at the moment of the call, plus the
    // width of the laid-out item.
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        page().texts.append(
            {p, item.text(), m_pen.color(), item.font(), m_clipped, m_clip, item.width()});
        page().order.append(QStringLiteral("text:") + item.text());
    }
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override { recordImage(r); }
    void drawImage(const QRectF &r, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        recordImage(r);
    }
    // Paths and polygons leave no entry, neither in the lists nor in order.
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}

private:
    RecordedPage &page() { return pages.last(); }

    // A rectangle drawn with both a brush and a pen records a fill and then an outline, in that
    // order. With NoBrush and NoPen it records nothing.
    void recordRect(const QRectF &r)
    {
        if (m_brush.style() != Qt::NoBrush) {
            page().fills.append({r, m_brush.color()});
            page().order.append(QStringLiteral("fill"));
        }
        if (m_pen.style() != Qt::NoPen) {
            page().outlines.append({r, m_pen.color()});
            page().order.append(QStringLiteral("outline"));
        }
    }
    void recordLine(const QLineF &line)
    {
        page().lines.append(line);
        page().order.append(QStringLiteral("line"));
    }
    void recordImage(const QRectF &r)
    {
        page().images.append(r);
        page().order.append(QStringLiteral("image"));
    }

    QPen m_pen;
    QBrush m_brush;
    QRectF m_clip;
    bool m_clipped = false;
};

// An A4-sized device at the painter's resolution; its logical resolution is the
// one fonts are sized for, as on a printer.
class RecordingPainter::Device final : public QPaintDevice
{
public:
    Device(RecordingEngine *engine, int dpiX, int dpiY)
        : m_engine(engine), m_dpiX(dpiX), m_dpiY(dpiY)
    {
    }
    ~Device() override = default;

    QPaintEngine *paintEngine() const override { return m_engine; }

protected:
    // Pixel width and height are the A4 size in inches (8.27 by 11.69) times the resolution. At
    // 300 dpi this gives 2481 by 3507, while the size in millimetres stays 210 by 297.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return int(8.27 * m_dpiX);
        case PdmHeight:
            return int(11.69 * m_dpiY);
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_dpiY;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The returned value is the scale Qt uses for a ratio of 1, matching
            // PdmDevicePixelRatio.
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        // Any metric not listed is reported as 0.
        return 0;
    }

private:
    RecordingEngine *m_engine;
    int m_dpiX;
    int m_dpiY;
};

// Members are built in declaration order: the engine first, then the device holding a pointer to
// it, then the painter. begin can therefore run in the body, once both exist.
RecordingPainter::RecordingPainter(int dpiX, int dpiY)
    : m_dpiX(dpiX), m_dpiY(dpiY), m_engine(std::make_unique<RecordingEngine>()),
      m_device(std::make_unique<Device>(m_engine.get(), dpiX, dpiY))
{
    m_painter.begin(m_device.get());
}

// Ending the painter here runs before the members are destroyed, while the device and the engine
// are still alive.
RecordingPainter::~RecordingPainter()
{
    finish();
}

void RecordingPainter::newPage()
{
    // The painter's state is left as it is; only the list the engine appends to changes.
    m_engine->pages.append(RecordedPage());
}

const QList<RecordedPage> &RecordingPainter::pages() const
{
    return m_engine->pages;
}

// Checking isActive makes repeated calls harmless, including the destructor's call after an
// explicit finish.
void RecordingPainter::finish()
{
    if (m_painter.isActive())
        m_painter.end();
}
