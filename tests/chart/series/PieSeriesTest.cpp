#include "chart/series/PieSeries.h"

#include "chart/canvas/Bitmap.h"
#include "chart/engine/Chart.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace duz {
namespace {

class PieSeriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        chart = std::make_unique<TChart>();
        chart->SetBounds(0, 0, 400, 400);
        chart->SetView3D(false);
        chart->Legend()->SetVisible(false);
        pie = new TPieSeries(chart.get());
        pie->SetParentChart(chart.get());
    }

    std::unique_ptr<TBitmap> Draw()
    {
        return std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    }

    std::unique_ptr<TChart> chart;
    TPieSeries* pie = nullptr;
};

TEST_F(PieSeriesTest, SlicesInTheirQuadrants)
{
    pie->Add(1, QStringLiteral("a"), clRed);
    pie->Add(1, QStringLiteral("b"), clGreen);
    pie->Add(2, QStringLiteral("c"), clBlue);
    auto bmp = Draw();
    const TRect c = pie->CircleRect();
    ASSERT_GT(pie->XRadius(), 10);
    EXPECT_EQ(pie->XRadius(), pie->YRadius()) << "kept round";
    const int cx = (c.Left + c.Right) / 2, cy = (c.Top + c.Bottom) / 2, d = pie->XRadius() / 2;
    struct Case { int X, Y; TColor Colour; int Index; };
    const Case Cases[] = {
        {cx + d, cy - d, clRed, 0},    // 0..90 degrees, upper right
        {cx - d, cy - d, clGreen, 1},  // 90..180, upper left
        {cx, cy + d, clBlue, 2},       // 180..360, lower half
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(gdi::FromPixel(bmp->Image().pixel(C.X, C.Y)), C.Colour) << C.Index;
        EXPECT_EQ(pie->Clicked(C.X, C.Y), C.Index);
    }
    EXPECT_EQ(pie->Clicked(c.Left - 5, c.Top - 5), -1);
}

TEST_F(PieSeriesTest, OtherSliceGathersTheSmallPoints)
{
    for (double v : {50.0, 45.0, 3.0, 2.0})
        pie->Add(v);
    pie->SetOtherStyle(TPieOtherStyle::poBelowPercent);
    pie->SetOtherValue(10);
    pie->SetOtherColor(clBlack);
    auto bmp = Draw();
    ASSERT_EQ(pie->Count(), 5);
    const int other = pie->OtherIndex();
    ASSERT_EQ(other, 4);
    EXPECT_DOUBLE_EQ(pie->YValues()->GetValue(other), 5);
    EXPECT_EQ(pie->GetXLabel(other), QStringLiteral("Other"));
    EXPECT_TRUE(pie->IsGrouped(2));
    EXPECT_TRUE(pie->IsGrouped(3));
    EXPECT_DOUBLE_EQ(pie->Angle(2).EndAngle, pie->Angle(2).StartAngle);
    // The next pass builds the slice again instead of adding a second one.
    Draw();
    EXPECT_EQ(pie->Count(), 5);
}

TEST_F(PieSeriesTest, ExplodedSliceMovesOut)
{
    pie->Add(1, {}, clRed);
    pie->Add(1, {}, clGreen);
    pie->SetExplodedSlice(0, 30);
    Draw();
    EXPECT_EQ(pie->ExplodedSlice(0), 30);
    EXPECT_EQ(pie->ExplodedSlice(5), 0);
    // Slice 0 (upper half) moved up: a point just above the circle now hits it.
    const TRect c = pie->CircleRect();
    EXPECT_EQ(pie->Clicked((c.Left + c.Right) / 2, c.Top - 2), 0);
}

TEST_F(PieSeriesTest, DrawsInThreeDimensions)
{
    chart->SetView3D(true);
    pie->Add(3, {}, clRed);
    pie->Add(1, {}, clBlue);
    auto bmp = Draw();
    EXPECT_GT(pie->XRadius(), 10);
}

} // namespace
} // namespace duz
