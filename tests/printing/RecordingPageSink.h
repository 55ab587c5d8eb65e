// A page sink for tests that records what the report draws on each page,
// through a RecordingPainter.
#pragma once

#include "PageSink.h"
#include "RecordingPainter.h"

class RecordingPageSink final : public PageSink
{
public:
    RecordingPageSink(int dpiX, int dpiY) : m_recording(dpiX, dpiY) {}

    QPainter &painter() override { return m_recording.painter(); }
    int dpiX() const override { return m_recording.dpiX(); }
    int dpiY() const override { return m_recording.dpiY(); }
    bool newPage() override
    {
        m_recording.newPage();
        return true;
    }

    const QList<RecordedPage> &pages() const { return m_recording.pages(); }
    // Ends the painter; later drawing is lost.
    void finish() { m_recording.finish(); }

private:
    RecordingPainter m_recording;
};
