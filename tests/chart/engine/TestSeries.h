// A small point series standing in for the standard series in the engine's tests: each
// point is a filled 7 x 7 square in the series colour, found again by the mouse.
#pragma once

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/engine/Chart.h"
#include "chart/support/RenderFixture.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesDraw.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace duz::enginetest {

class TTestSeries : public TChartSeries {
    DUZ_CLASS(TTestSeries)
public:
    using TChartSeries::TChartSeries;
    static constexpr int Half = 3;

    int CalcXPos(int ValueIndex) override { return SeriesCalcXPos(this, ValueIndex); }
    int CalcYPos(int ValueIndex) override { return SeriesCalcYPos(this, ValueIndex); }
    void CalcFirstLastVisibleIndex() override { SeriesCalcFirstLastVisibleIndex(this); }
    void DrawLegend(int ValueIndex, const TRect& R) override { SeriesDrawLegend(this, ValueIndex, R); }
    void DrawValue(int ValueIndex) override
    {
        Drawn.push_back(ValueIndex);
        TCanvas3D* canvas = ParentChart()->Canvas();
        const TColor color = GetValueColor(ValueIndex);
        canvas->Pen()->SetStyle(psSolid);
        canvas->Pen()->SetColor(color);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(color);
        const int x = CalcXPos(ValueIndex), y = CalcYPos(ValueIndex);
        canvas->Rectangle(x - Half, y - Half, x + Half + 1, y + Half + 1);
    }
    int Clicked(int X, int Y) override
    {
        for (int i = 0; i < Count(); ++i)
            if (std::abs(CalcXPos(i) - X) <= Half && std::abs(CalcYPos(i) - Y) <= Half)
                return i;
        return -1;
    }
    std::vector<int> Drawn;
};

inline const TClassInfo& TTestSeries::StaticClassInfo()
{
    static const TClassInfo info{"TTestSeries", &TChartSeries::StaticClassInfo(),
                                 &duz_detail::Create<TTestSeries>, &TTestSeries::PublishOwn};
    return info;
}

// A second class for the registry and retyping tests.
class TOtherTestSeries : public TTestSeries {
    DUZ_CLASS(TOtherTestSeries)
public:
    using TTestSeries::TTestSeries;
};

inline const TClassInfo& TOtherTestSeries::StaticClassInfo()
{
    static const TClassInfo info{"TOtherTestSeries", &TTestSeries::StaticClassInfo(),
                                 &duz_detail::Create<TOtherTestSeries>, &TOtherTestSeries::PublishOwn};
    return info;
}

// A flat chart without bevel, drawn into a picture of its own size.
// Sets up fonts and message texts before the chart member is built: a chart made
// earlier would keep the default fonts of an unprepared process.
struct ChartEnvironment {
    ChartEnvironment() { charttest::EnsureChartEnvironment(); }
};

struct ChartFixture : private ChartEnvironment {
    explicit ChartFixture(int Width = 400, int Height = 300)
    {
        // the device canvas draws without antialiasing: text pixels keep their colour
        chart.SetInternalCanvas(new TDuzCanvas3D());
        chart.SetBounds(0, 0, Width, Height);
        chart.SetView3D(false);
        chart.SetBevelOuter(bvNone);
    }
    ~ChartFixture() { chart.FreeAllSeries(); }
    TTestSeries* AddSeries(const std::vector<double>& X, const std::vector<double>& Y)
    {
        auto* s = new TTestSeries(nullptr);
        chart.AddSeries(s);
        for (std::size_t i = 0; i < X.size(); ++i)
            s->AddXY(X[i], Y[i]);
        return s;
    }
    QImage Render()
    {
        std::unique_ptr<TBitmap> bmp(chart.DuzCreateBitmap(0xFFFFFF, chart.GetRectangle()));
        return bmp->Image().copy();
    }
    static TColor Pixel(const QImage& Image, int X, int Y) { return gdi::FromPixel(Image.pixel(X, Y)); }
    TChart chart;
};

// Pixels of one colour inside a rectangle of the picture.
inline int CountColour(const QImage& Image, const TRect& R, TColor Colour)
{
    int n = 0;
    for (int y = std::max(0, R.Top); y < std::min(Image.height(), R.Bottom); ++y)
        for (int x = std::max(0, R.Left); x < std::min(Image.width(), R.Right); ++x)
            n += ChartFixture::Pixel(Image, x, y) == Colour;
    return n;
}

}  // namespace duz::enginetest
