// A 2D chart without legend that series tests fill and draw into a bitmap (500×400 in the
// fixture, any size from MakeFlatChart).
#pragma once

#include "chart/canvas/Bitmap.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace duz::charttest {

// A 2D chart of the given size, the drawing layer started; the legend hidden unless asked.
inline std::unique_ptr<TChart> MakeFlatChart(int Width, int Height, bool ShowLegend = false)
{
    EnsureChartEnvironment();
    auto chart = std::make_unique<TChart>();
    chart->SetBounds(0, 0, Width, Height);
    chart->SetView3D(false);
    if (!ShowLegend)
        chart->Legend()->SetVisible(false);
    return chart;
}

// A new series of class T on the chart.
template <class T>
T* AttachSeries(TChart& Chart)
{
    auto* s = new T(&Chart);
    s->SetParentChart(&Chart);
    return s;
}

class SeriesChartTest : public ::testing::Test {
protected:
    void SetUp() override { chart = MakeFlatChart(500, 400); }

    // A series of class T on the chart with the given colour and values.
    template <class T>
    T* Add(TColor Color, std::initializer_list<double> Values)
    {
        auto* s = AttachSeries<T>(*chart);
        s->SetSeriesColor(Color);
        for (double v : Values)
            s->Add(v);
        return s;
    }

    std::unique_ptr<TBitmap> Draw()
    {
        return std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    }

    static TColor Pixel(TBitmap& B, int X, int Y) { return gdi::FromPixel(B.Image().pixel(X, Y)); }

    std::unique_ptr<TChart> chart;
};

}  // namespace duz::charttest
