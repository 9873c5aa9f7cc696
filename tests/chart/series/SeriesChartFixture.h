// A 500×400 2D chart without legend that series tests fill and draw into a bitmap.
#pragma once

#include "chart/canvas/Bitmap.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace duz::charttest {

class SeriesChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureChartEnvironment();
        chart = std::make_unique<TChart>();
        chart->SetBounds(0, 0, 500, 400);
        chart->SetView3D(false);
        chart->Legend()->SetVisible(false);
    }

    // A series of class T on the chart with the given colour and values.
    template <class T>
    T* Add(TColor Color, std::initializer_list<double> Values)
    {
        auto* s = new T(chart.get());
        s->SetParentChart(chart.get());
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
