// A panel drawing on a recording canvas, for the engine's drawing tests.
#pragma once

#include "chart/canvas/View3DOptions.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/support/RecordingCanvas.h"

#include <memory>

namespace duz::enginetest {

// Joins a panel to a recording canvas, so that a test can draw on the panel and check the recorded
// calls or the resulting pixels. The panel is flat, and its bounds and chart rectangle both cover
// the same width by height area.
class PanelOnRecorder {
public:
    PanelOnRecorder(int width = 400, int height = 250) : fixture_(width, height)
    {
        panel_.SetBounds(0, 0, width, height);
        panel_.SetView3D(false);
        panel_.SetEmbeddedCanvas(&fixture_.Canvas());
        panel_.ChartRect = {0, 0, width, height};
        panel_.ChartWidth = width;
        panel_.ChartHeight = height;
    }
    // Members die in reverse order, so the panel goes before the fixture; it lets go of the
    // borrowed canvas first.
    ~PanelOnRecorder() { panel_.SetEmbeddedCanvas(nullptr); }

    TCustomDuzPanelExtended& Panel() { return panel_; }
    charttest::TRecordingCanvas& Canvas() { return fixture_.Canvas(); }
    TColor Pixel(int x, int y)
    {
        const QImage& image = fixture_.Canvas().Bitmap()->Image();
        return gdi::FromPixel(image.pixel(x, y));
    }

private:
    charttest::RecordingFixture fixture_;
    TCustomDuzPanelExtended panel_{nullptr};
};

}  // namespace duz::enginetest
