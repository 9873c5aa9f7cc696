#include "chart/series/FastLineSeries.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace duz {
namespace {

class FastLineSeriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        chart = std::make_unique<TChart>();
        chart->SetBounds(0, 0, 500, 300);
        chart->SetView3D(false);
        chart->Legend()->SetVisible(false);
        s = new TFastLineSeries(chart.get());
        s->SetParentChart(chart.get());
        s->SetSeriesColor(clRed);
    }

    std::unique_ptr<TBitmap> Draw()
    {
        return std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    }

    void AddWave(int N)
    {
        for (int i = 0; i < N; ++i)
            s->AddXY(i, std::sin(i * 0.01) * 100 + (i % 7));
    }

    std::unique_ptr<TChart> chart;
    TFastLineSeries* s = nullptr;
};

TEST_F(FastLineSeriesTest, DrawsTheLineInTheSeriesColour)
{
    s->AddXY(0, 0);
    s->AddXY(10, 10);
    auto bmp = Draw();
    const int x = s->GetHorizAxis()->CalcXPosValue(5);
    // The chart's canvas smooths lines: look for a red-dominated pixel on the line.
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy) {
        const TColor c = gdi::FromPixel(bmp->Image().pixel(x, s->GetVertAxis()->CalcYPosValue(5) + dy));
        found = found || ((c & 0xFF) > 2 * ((c >> 8) & 0xFF) && (c & 0xFF) > 2 * ((c >> 16) & 0xFF));
    }
    EXPECT_TRUE(found);
}

TEST_F(FastLineSeriesTest, PixelSkippingAndPolyline)
{
    AddWave(10000);
    struct Case { const char* Name; bool DrawAll; TDrawAllPointsStyle Style; TFastLineDrawStyle DrawStyle; bool Stairs; };
    const Case Cases[] = {
        {"every point", true, daFirst, flSegments, false},
        {"first of each column", false, daFirst, flSegments, false},
        {"min/max of each column", false, daMinMax, flSegments, false},
        {"one polyline", true, daFirst, flAll, false},
        {"stairs fall back to segments", true, daFirst, flAll, true},
    };
    for (const Case& C : Cases) {
        s->SetDrawAllPoints(C.DrawAll);
        s->SetDrawAllPointsStyle(C.Style);
        s->SetDrawStyle(C.DrawStyle);
        s->SetStairs(C.Stairs);
        Draw();
        const int columns = s->GetHorizAxis()->IAxisSize + 1;
        if (C.DrawStyle == flAll && !C.Stairs)
            EXPECT_EQ(s->LineCalls(), 1) << C.Name;
        else if (C.DrawAll)
            EXPECT_GE(s->LineCalls(), 9999) << C.Name;
        else if (C.Style == daFirst)
            EXPECT_LE(s->LineCalls(), columns) << C.Name;
        else
            EXPECT_LE(s->LineCalls(), 3 * columns) << C.Name;
    }
}

TEST_F(FastLineSeriesTest, PreparedPolylineStartsAtThePointBefore)
{
    AddWave(100);
    s->SetDrawStyle(flAll);
    Draw();
    ASSERT_EQ(s->PreparedPoints().size(), 100u);
    EXPECT_EQ(s->PreparedPoints()[0], (TPoint{s->CalcXPos(0), s->CalcYPos(0)}));
    EXPECT_EQ(s->PreparedPoints()[99], (TPoint{s->CalcXPos(99), s->CalcYPos(99)}));
}

TEST_F(FastLineSeriesTest, RealTimeAddingDrawsOnlyTheNewSegment)
{
    AddWave(50);
    Draw();
    s->SetAutoRepaint(false);
    const int before = s->LineCalls();
    s->AddXY(50, 0);
    EXPECT_EQ(s->LineCalls(), before + 1);
}

TEST_F(FastLineSeriesTest, ClickOnTheLineAndOnStairs)
{
    s->AddXY(0, 0);
    s->AddXY(10, 10);
    s->AddXY(20, 0);
    Draw();
    s->CalcFirstLastVisibleIndex();
    const TPoint p0{s->CalcXPos(0), s->CalcYPos(0)};
    const TPoint p1{s->CalcXPos(1), s->CalcYPos(1)};
    EXPECT_EQ(s->Clicked(p1.X, p1.Y), 1);
    EXPECT_EQ(s->Clicked((p0.X + p1.X) / 2, (p0.Y + p1.Y) / 2), 0);
    EXPECT_EQ(s->Clicked(p0.X + 3, p1.Y), -1);
    s->SetStairs(true);
    // Normal stairs: the horizontal leg at the first point's height.
    EXPECT_EQ(s->Clicked((p0.X + p1.X) / 2, p0.Y), 0);
    s->SetInvertedStairs(true);
    EXPECT_EQ(s->Clicked((p0.X + p1.X) / 2, p0.Y), -1);
    EXPECT_EQ(s->Clicked(p0.X, (p0.Y + p1.Y) / 2), 0);
}

TEST_F(FastLineSeriesTest, MarginsGrowWithThePen)
{
    struct Case { int Width; int Margin; };
    for (const Case& C : {Case{1, 1}, Case{4, 3}}) {
        s->Pen()->SetWidth(C.Width);
        int a = 0, b = 0;
        s->CalcHorizMargins(a, b);
        EXPECT_EQ(a, C.Margin);
        EXPECT_EQ(b, C.Margin);
    }
}

} // namespace
} // namespace duz
