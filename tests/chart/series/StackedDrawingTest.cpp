// The pipeline with real series: stacked 3D bars drawn interleaved point by point,
// the parallel preparation giving the serial picture, and the hover pen of a bar.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartElements.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/SeriesChartFixture.h"

#include <gtest/gtest.h>

namespace duz::charttest {
namespace {

// Bars that log the order in which the chart asks for them.
class TLoggingBars : public TBarSeries {
public:
    using TBarSeries::TBarSeries;
    void DrawValue(int ValueIndex) override
    {
        if (Log)
            Log->push_back({this, ValueIndex});
        TBarSeries::DrawValue(ValueIndex);
    }
    std::vector<std::pair<TChartSeries*, int>>* Log = nullptr;
};

class StackedDrawingTest : public SeriesChartTest {};

TEST_F(StackedDrawingTest, StackedBarsIn3DAreDrawnPointByPoint)
{
    chart->SetView3D(true);
    chart->Set3DPercent(40);
    std::vector<std::pair<TChartSeries*, int>> log;
    TLoggingBars* a = Add<TLoggingBars>(clRed, {3, 3, 3});
    TLoggingBars* b = Add<TLoggingBars>(clBlue, {3, 3, 3});
    for (TLoggingBars* s : {a, b}) {
        s->SetMultiBar(TMultiBar::mbStacked);
        s->SetBarWidthPercent(100);
        s->Log = &log;
    }
    EXPECT_TRUE(a->MoreSameZOrder());
    auto bmp = Draw();
    EXPECT_EQ(a->GetZOrder(), b->GetZOrder());
    const std::vector<std::pair<TChartSeries*, int>> interleaved = {{a, 0}, {b, 0}, {a, 1}, {b, 1}, {a, 2}, {b, 2}};
    EXPECT_EQ(log, interleaved);
    // The lower bar of the second point stands in front of the side of the upper bar of
    // the first: drawn later, it covers it.
    const TRect r = a->CalcBarBounds(1);
    const int yJoin = a->CalcYPos(1);
    EXPECT_EQ(Pixel(*bmp, r.Left + 2, yJoin + 3), clRed);
    EXPECT_EQ(Pixel(*bmp, r.Left + 2, yJoin - 3), clBlue);
}

TEST_F(StackedDrawingTest, ParallelPreparationDrawsTheSerialPicture)
{
    for (int k = 0; k < 4; ++k) {
        auto* s = new TFastLineSeries(chart.get());
        s->SetParentChart(chart.get());
        for (int i = 0; i < 2000; ++i)
            s->AddXY(i, (i * (k + 7)) % 50 + k * 10);
    }
    chart->BottomAxis()->SetMinMax(100, 1500);
    const QImage serial = Draw()->Image().copy();
    chart->ParallelThreads = 4;
    const QImage parallel = Draw()->Image().copy();
    chart->ParallelThreads = 0;
    EXPECT_TRUE(serial == parallel);
    // Again, after the range changed between the drawings: the preparation follows it.
    chart->BottomAxis()->SetMinMax(500, 900);
    const QImage serial2 = Draw()->Image().copy();
    chart->ParallelThreads = 4;
    EXPECT_TRUE(Draw()->Image() == serial2);
}

TEST_F(StackedDrawingTest, TheHoveredBarTakesTheHoverPenAndLosesItOnLeave)
{
    auto* s = new THistogramSeries(chart.get());
    s->SetParentChart(chart.get());
    s->SetSeriesColor(clWhite);
    s->Pen()->SetColor(clBlack);
    for (int i = 0; i < 5; ++i)
        s->AddXY(i, 4);
    s->Selected()->Hover()->Pen()->SetColor(clRed);
    auto top = [&](TBitmap& B) { return Pixel(B, s->CalcXPos(2), s->CalcYPos(2)); };
    auto bmp = Draw();
    const TColor plain = Pixel(*bmp, s->CalcXPos(0), s->CalcYPos(0));
    EXPECT_NE(top(*bmp), clRed);
    // The mouse over the middle of the third bar hovers it.
    chart->MouseMove(0, s->CalcXPos(2), (s->CalcYPos(2) + chart->ChartRect.Bottom) / 2);
    EXPECT_EQ(s->Selected()->HoverIndex(), 2);
    bmp = Draw();
    EXPECT_EQ(top(*bmp), clRed);
    EXPECT_NE(plain, clRed);
    EXPECT_NE(plain, clWhite) << "the outline of a bar that is not hovered";
    chart->InternalDoMouseLeave();
    EXPECT_EQ(s->Selected()->HoverIndex(), -1);
    bmp = Draw();
    EXPECT_EQ(top(*bmp), plain);
}

}  // namespace
}  // namespace duz::charttest
