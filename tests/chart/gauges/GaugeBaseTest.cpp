/*
 * Checks what the gauge series have in common: how several gauges share the chart rectangle, when
 * setting a value fires OnChange, the range and palette defaults and the tick-count arithmetic,
 * followed by the bar, scale and labels of the linear gauge. The fixture tests make gauges in one
 * chart, mostly draw it so that the layout is computed, and then read rectangles, pixels or the
 * labels caught by an axis event. The GaugeBand and GaugeTicks tests need no chart and call the
 * arithmetic directly.
 */
#include "chart/engine/Axis.h"
#include "chart/engine/DuzAnimate.h"
#include "chart/engine/PropertyAnimations.h"
#include "chart/gauges/DuzCircularGauge.h"
#include "chart/gauges/DuzGaugeBase.h"
#include "chart/gauges/DuzLinearGauge.h"
#include "chart/series/Frames.h"
#include "chart/gauges/GaugeFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace gauge_base_test {
using namespace duz;
using namespace duz::charttest;

using GaugeLayout = GaugeChartTest;

TEST_F(GaugeLayout, CircledGaugesSideBySideOthersStacked)
{
    auto* a = Make<TCircularGauge>();
    auto* b = Make<TCircularGauge>();
    Draw();
    // The copy serves again after the linear gauge has joined, so the test counts on ChartRect
    // staying the same between the two drawings.
    const duz::TRect r = chart->ChartRect;
    const int W = r.Right - r.Left;
    ASSERT_GT(W, r.Bottom - r.Top) << "the chart is wider than high";
    // Before the screen-ratio correction: the slots of the shared layout.
    a->CalcLayoutRect();
    b->CalcLayoutRect();
    EXPECT_EQ(a->IOrigRect.Left, r.Left);
    // A slot is half the width less a gap of 3. With W = 401 the integer division gives 200, so
    // each slot is 197 wide and the second starts 200 to the right of the first.
    EXPECT_EQ(a->IOrigRect.Right - a->IOrigRect.Left, W / 2 - 3);
    EXPECT_EQ(b->IOrigRect.Left, r.Left + W / 2);
    EXPECT_EQ(b->IOrigRect.Right - b->IOrigRect.Left, W / 2 - 3);
    EXPECT_EQ(a->IOrigRect.Top, r.Top);

    // A linear gauge breaks the side-by-side rule: all three are stacked.
    auto* l = Make<TLinearGauge>();
    Draw();
    const int H = r.Bottom - r.Top;
    for (TCustomGauge* g : std::initializer_list<TCustomGauge*>{a, b, l})
        g->CalcLayoutRect();
    // The height is divided before it is doubled, which matters for the rounding: with H = 302 a
    // slot step is 100, so the third slot starts 200 down and is 97 high, while 2 * H / 3 would
    // give 201.
    EXPECT_EQ(l->IOrigRect.Top, r.Top + 2 * (H / 3));
    EXPECT_EQ(l->IOrigRect.Bottom - l->IOrigRect.Top, H / 3 - 3);
    EXPECT_EQ(l->IOrigRect.Right - l->IOrigRect.Left, W);
}

TEST_F(GaugeLayout, CustomBoundsKeepTheirSlot)
{
    auto* a = Make<TLinearGauge>();
    auto* b = Make<TLinearGauge>();
    a->SetCustomBounds({10, 10, 60, 60});
    Draw();
    // Read straight after a whole drawing, without CalcLayoutRect: the custom rectangle has to
    // survive every step of Draw unchanged.
    EXPECT_EQ(a->IOrigRect, (duz::TRect{10, 10, 60, 60}));
    b->CalcLayoutRect();
    const duz::TRect r = chart->ChartRect;
    // As the second of two stacked gauges, b starts half the height down. If the gauge with custom
    // bounds were left out of the count, b would be alone and start at r.Top.
    EXPECT_EQ(b->IOrigRect.Top, r.Top + (r.Bottom - r.Top) / 2) << "the first slot stays reserved";
}

TEST_F(GaugeLayout, InternalAndInactiveGaugesTakeNoSlot)
{
    auto* a = Make<TLinearGauge>();
    auto* b = Make<TLinearGauge>();
    auto* c = Make<TLinearGauge>();
    b->SetActive(false);
    c->IInternalUse = true;
    Draw();
    a->CalcLayoutRect();
    const duz::TRect r = chart->ChartRect;
    // Only a is counted, so it gets the full height less the gap of 3. If one of the other two
    // still took a slot, the height would be H / 2 - 3.
    EXPECT_EQ(a->IOrigRect.Bottom - a->IOrigRect.Top, (r.Bottom - r.Top) - 3);
}

using GaugeBase = GaugeChartTest;

TEST_F(GaugeBase, EqualValueFiresNothing)
{
    auto* g = Make<TLinearGauge>();
    int changes = 0;
    g->OnChange = [&](TObject*) { ++changes; };
    // The new gauge starts at a random value; step away from it.
    const double v = g->Value() + 1.5;
    g->SetValue(v);
    EXPECT_EQ(changes, 1);
    // The very same double again: the setter has to notice that nothing changes, so the counter
    // stays at 1.
    g->SetValue(v);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g->Value(), v);
}

TEST_F(GaugeBase, ValueOfAnEmptyGaugeAddsItsPoint)
{
    auto* g = Make<TLinearGauge>();
    // Without a point there is no value to overwrite, so SetValue has to add one first. It still
    // counts as a single change: OnChange fires once, not once for the point and once for the
    // value.
    g->Clear();
    int changes = 0;
    g->OnChange = [&](TObject*) { ++changes; };
    g->SetValue(7);
    EXPECT_EQ(g->Count(), 1);
    EXPECT_EQ(g->Value(), 7);
    EXPECT_EQ(changes, 1);
}

// In the gallery a gauge swings its value from 0 towards 100 on a player of its own; the
// clock keeps its own time.
TEST_F(GaugeBase, GalleryAnimationSwingsTheValue)
{
    std::int64_t now = 1000;
    // The hook refers to the local variable now, which makes time depend on the test alone. It is
    // cleared at the end, because a call after the test returns would read a variable that no
    // longer exists.
    AnimateTickProc = [&] { return now; };
    auto* g = Make<TLinearGauge>();
    g->PrepareForGallery();
    TNumberAnimation* a = g->GalleryAnimation();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Duration(), 150000);
    EXPECT_TRUE(a->TwoWay);
    EXPECT_TRUE(a->KeepEndValue);
    ASSERT_NE(a->AnimateOrNull(), nullptr);
    EXPECT_EQ(a->AnimateOrNull()->Speed(), 20);
    EXPECT_TRUE(a->AnimateOrNull()->Loop);
    EXPECT_TRUE(a->AnimateOrNull()->Playing());
    DuzMultiTimer().Dispatch();  // the first frame starts the clock
    std::vector<double> values;
    for (int step = 0; step < 3; ++step) {
        // Three steps of 20000 move the clock on by 60000, less than half the duration of 150000.
        // The two-way swing is therefore still on its way up, and the three values have to rise.
        now += 20000;
        DuzMultiTimer().Dispatch();
        values.push_back(g->Value());
    }
    EXPECT_LT(values[0], values[1]);
    EXPECT_LT(values[1], values[2]);
    EXPECT_LE(values[2], 100);
    g->PrepareForGallery();
    EXPECT_EQ(g->GalleryAnimation(), a) << "made once";

    auto* still = Make<TClockGauge>();
    still->PrepareForGallery();
    EXPECT_EQ(still->GalleryAnimation(), nullptr);
    chart->FreeAllSeries();  // the playing gauge goes with its player
    AnimateTickProc = nullptr;
}

TEST_F(GaugeBase, RedLineCreatesBothLines)
{
    auto* g = Make<TLinearGauge>();
    // With the ranges cleared, asking for the red line has to fill the list up to its place: the
    // green line is made as item 0 and the red one as item 1. The red component is the low byte of
    // a TColor, so 0x0000FF is red.
    g->Ranges()->Clear();
    TGaugePointerRange* red = g->RedLine();
    ASSERT_EQ(g->Ranges()->Count(), 2);
    EXPECT_EQ(red, g->Ranges()->Items(1)->Format());
    EXPECT_EQ(g->Ranges()->Items(0)->Format()->Color(), TColor(0x008000));
    EXPECT_EQ(red->Color(), TColor(0x0000FF));
}

TEST_F(GaugeBase, ShortPaletteAnswersWithItsLastColour)
{
    auto* g = Make<TLinearGauge>();
    const std::vector<TColor> three{0x111111, 0x222222, 0x333333};
    g->SetGaugePalette(three);
    EXPECT_EQ(g->GetPaletteColor(0), TColor(0x111111));
    EXPECT_EQ(g->GetPaletteColor(2), TColor(0x333333));
    EXPECT_EQ(g->GetPaletteColor(23), TColor(0x333333));
    g->SetGaugePalette(std::span<const TColor>{});
    EXPECT_EQ(g->GetPaletteColor(5), chart->GetDefaultColor(5)) << "an empty palette uses the chart's colours";
}

TEST(GaugeBand, SpiralNarrowsWithTheAbsoluteAngle)
{
    TGaugePointerRange band;
    band.SetVertSize(50);
    const duz::TRect r{0, 0, 200, 200};
    // Measures the distance from (100, 100), the centre of r, so it holds for this rectangle only.
    // The outer radius there is 100.
    auto innerRadius = [](const std::vector<TPointFloat>& p, std::size_t i) {
        return std::hypot(p[i].X - 100, p[i].Y - 100);
    };
    // Two bands of the same span at different angles: the later one is narrower.
    const std::vector<TPointFloat> early = band.BandPoints(0, 30, r);
    const std::vector<TPointFloat> late = band.BandPoints(180, 210, r);
    // A span of 30 degrees gives 60 points, 30 for each edge. The inner edge is stored backwards:
    // index 30 is its point at the end of the span, 29 degrees, and the last index its point at
    // the start. In the exponent 119 is 90 + 29, which gives a radius of about 35.4.
    ASSERT_EQ(early.size(), 60u);
    EXPECT_NEAR(innerRadius(early, 30), std::exp(119 * M_PI / 180 * -0.5) * 100, 1e-9) << "the last inner point";
    EXPECT_GT(innerRadius(early, early.size() - 1), innerRadius(late, late.size() - 1));
    // Along one band the inner edge keeps narrowing.
    EXPECT_GT(innerRadius(early, early.size() - 1), innerRadius(early, 30));

    band.SetSpiralled(false);
    const std::vector<TPointFloat> flat = band.BandPoints(180, 210, r);
    // Without the spiral the inner edge is a plain arc: both of its ends lie 50 from the centre,
    // whatever the angle.
    EXPECT_NEAR(innerRadius(flat, 30), 50, 1e-9);
    EXPECT_NEAR(innerRadius(flat, flat.size() - 1), 50, 1e-9);
    EXPECT_TRUE(band.BandPoints(10, 11, r).empty()) << "a span of a degree draws nothing";
}

TEST(GaugeTicks, CountIsBoundedAndExact)
{
    // A range of 100 by 10 has ten steps, so 11 ticks with the end and 10 without. In doubles 0.3
    // / 0.1 falls just below 3, yet the end tick must not get lost. The limit is 10000: 100 by
    // 0.01 just fits without its end, and with it the answer is 0, not a shortened count. An
    // increment of zero or less, a negative range and a quotient that overflows also give 0.
    const struct {
        double Range, Inc;
        bool IncludeEnd;
        int Count;
    } cases[] = {
        {100, 10, true, 11},   {100, 10, false, 10}, {1, 0.1, true, 11},   {0.3, 0.1, true, 4},
        {100, 0, true, 0},     {0, 10, true, 1},     {0, 10, false, 0},    {100, 0.01, false, 10000}, {100, 0.01, true, 0},
        {100, 0.001, true, 0}, {1e300, 1e-300, true, 0}, {-5, 1, true, 0}, {100, -10, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GaugeTickCount(c.Range, c.Inc, c.IncludeEnd), c.Count) << c.Range << " by " << c.Inc;
}

// Minor ticks between majors: all of a few, about two a pixel of many, none of none.
TEST(GaugeTicks, MinorTicksAreNoCloserThanHalfAPixel)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The bounded results fit twice the pixels, rounded up first, plus one: 100 gives 201, 0.2
    // counts as 1 and gives 3, and 0 gives 1. The sign of the step does not matter. Infinity and
    // NaN are held at 2000001, and a count below the bound is returned as it is.
    const struct {
        int Count;
        double StepPixels;
        int Drawn;
    } cases[] = {
        {4, 100, 4},        {4, -100, 4},         {5000, 100, 201},     {INT_MAX, 100, 201}, {INT_MAX, 0.2, 3},
        {INT_MAX, 0, 1},    {0, 100, 0},          {-3, 100, 0},         {INT_MAX, inf, 2000001},
        {INT_MAX, std::nan(""), 2000001},         {7, inf, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GaugeMinorTickCount(c.Count, c.StepPixels), c.Drawn) << c.Count << " over " << c.StepPixels;
}

using LinearGauge = GaugeChartTest;

TEST_F(LinearGauge, MaximumIndicatorKeepsTheHighestValue)
{
    auto* g = Make<TLinearGauge>();
    EXPECT_EQ(g->MaxValue(), 100);
    g->SetValue(150);
    // A fall after the peak tells the two apart: Value follows down to 10, while MaxValue stays at
    // 150.
    g->SetValue(10);
    EXPECT_EQ(g->MaxValue(), 150);
    EXPECT_EQ(g->Value(), 10);
}

TEST_F(LinearGauge, BarAndPixelOfAValue)
{
    auto* g = Make<TLinearGauge>();
    g->SetCustomBounds({0, 0, 200, 100});
    // With the frame hidden the bar is measured on the full 200 pixels of the bounds: 160 long,
    // with the other 40 split into 20 on each side.
    g->Frame()->SetVisible(false);
    Draw();
    const duz::TRect bar = g->AxisRect();
    EXPECT_EQ(bar.Right - bar.Left, 160) << "80 % of the width";
    EXPECT_EQ(bar.Left, 20);
    EXPECT_EQ(bar.Bottom - bar.Top, 10) << "as thick as the ticks are long";
    // The result is an offset from the start of the bar, not a chart coordinate: 50 of 100 on 160
    // pixels is 80. Values outside the scale are not clamped, so -10 gives -16.
    EXPECT_EQ(g->GetPixelValue(50), 80);
    EXPECT_EQ(g->GetPixelValue(-10), -16);
    g->SetMaximum(0);
    Draw();
    EXPECT_EQ(g->GetPixelValue(50), 0) << "a scale of no extent";
}

TEST_F(LinearGauge, NegativeValueDrawsTheBarBackwards)
{
    auto* g = Make<TLinearGauge>();
    g->SetCustomBounds({0, 0, 500, 200});
    g->Frame()->SetVisible(false);
    // An opaque fill without an outline lets the pixels be compared with one exact colour.
    g->Hand()->SetTransparency(0);
    g->Hand()->SetColor(0x0000FF);
    g->Hand()->Pen()->SetVisible(false);
    g->SetValue(-20);
    auto b = DrawSaved(QStringLiteral("linear_negative"));
    const duz::TRect bar = g->AxisRect();
    const int y = (bar.Top + bar.Bottom) / 2;
    // The bar is 400 pixels long here, so -20 reaches 80 pixels to the left of the scale start and
    // the probe at 20 lies well inside it.
    EXPECT_EQ(Pixel(*b, bar.Left - 20, y), TColor(0x0000FF)) << "left of the scale start";
    EXPECT_NE(Pixel(*b, bar.Left + 20, y), TColor(0x0000FF));

    g->SetValue(0);
    b = Draw();
    EXPECT_NE(Pixel(*b, bar.Left - 2, y), TColor(0x0000FF)) << "the minimum draws no bar";
}

// A band's gradient runs along the bar whatever direction the range holds, and drawing
// leaves that direction as it was (it is stored with the chart).
TEST_F(LinearGauge, BandGradientRunsAlongTheBarAndTheRangeKeepsItsDirection)
{
    auto* g = Make<TLinearGauge>();
    g->SetCustomBounds({0, 0, 500, 200});
    g->Frame()->SetVisible(false);
    g->Hand()->SetVisible(false);
    g->RedLine()->SetVisible(false);
    TGaugePointerRange* band = g->GreenLine();
    band->SetStartValue(0);
    band->SetEndValue(100);
    band->SetVertSize(8);
    band->Gradient()->SetDirection(gdTopBottom);
    band->Gradient()->SetStartColor(0xFF0000);
    // Without a middle colour the gradient runs straight from one end colour to the other.
    band->Gradient()->SetMidColor(clNone);
    band->Gradient()->SetEndColor(0x0000FF);
    auto b = DrawSaved(QStringLiteral("linear_band_gradient"));
    EXPECT_EQ(band->Gradient()->Direction(), gdTopBottom);
    const duz::TRect bar = g->AxisRect();
    const int y = bar.Bottom + g->Axis()->AxisPen()->Width() + 4;
    // Compares the three colour bytes one by one, each with a tolerance of 40, because a pixel 3
    // in from the end has already moved a little along the gradient.
    auto close = [](TColor C, TColor Want) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((C >> shift) & 0xFF) - int((Want >> shift) & 0xFF)) > 40)
                return false;
        return true;
    };
    // The two ends of the band take the two colours of the gradient.
    const TColor left = Pixel(*b, bar.Left + 3, y), right = Pixel(*b, bar.Right - 3, y);
    EXPECT_TRUE((close(left, 0xFF0000) && close(right, 0x0000FF)) || (close(left, 0x0000FF) && close(right, 0xFF0000)))
        << std::hex << left << " " << right;
}

TEST_F(LinearGauge, VerticalLabelsRunFromMaximumDown)
{
    auto* g = Make<TLinearGauge>();
    g->SetHorizontal(false);
    g->SetCustomBounds({0, 0, 200, 400});
    std::vector<std::pair<QString, int>> labels;
    g->Axis()->OnDrawLabel = [&](TChartAxis*, int&, int& Y, int&, QString& Text, bool&) {
        labels.emplace_back(Text, Y);
    };
    g->Axis()->SetIncrement(25);
    DrawSaved(QStringLiteral("linear_vertical"));
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels.front().first, QStringLiteral("100"));
    EXPECT_EQ(labels.back().first, QStringLiteral("0"));
    // Y grows downwards, so the smaller value is the higher label.
    EXPECT_LT(labels.front().second, labels.back().second) << "the maximum at the top";
}

// A scale whose maximum lies below its minimum is past its end after one step: its first
// tick and label are drawn, at the start of the bar.
TEST_F(LinearGauge, AScaleRunningBackwardsShowsItsFirstTickOnly)
{
    // A horizontal scale begins at its minimum, here 100, and a vertical one at its maximum, here
    // 0, so the single label differs with the orientation. An increment of 0 leaves the step to
    // the gauge and must end the same way.
    const struct {
        bool Horizontal;
        double Increment;
        const char* Label;
    } cases[] = {{true, 25, "100"}, {false, 25, "0"}, {true, 0, "100"}, {false, 0, "0"}};
    auto* g = Make<TLinearGauge>();
    g->SetMinimum(100);
    g->SetMaximum(0);
    QStringList labels;
    // Both axes get the handler, so the labels are caught whichever one the gauge uses for its
    // orientation.
    for (TChartAxis* axis : {chart->BottomAxis(), chart->LeftAxis()})
        axis->OnDrawLabel = [&](TChartAxis*, int&, int&, int&, QString& Text, bool&) { labels << Text; };
    for (const auto& c : cases) {
        g->SetHorizontal(c.Horizontal);
        g->Axis()->SetIncrement(c.Increment);
        labels.clear();
        Draw();
        EXPECT_EQ(labels, QStringList{QString::fromLatin1(c.Label)}) << c.Horizontal << " " << c.Increment;
    }
}

TEST_F(LinearGauge, TinyIncrementDrawsNoTicks)
{
    auto* g = Make<TLinearGauge>();
    int labels = 0;
    g->Axis()->OnDrawLabel = [&](TChartAxis*, int&, int&, int&, QString&, bool&) { ++labels; };
    // A scale of 100 by 1e-9 would need 1e11 ticks, far over the limit of GaugeTickCount.
    g->Axis()->SetIncrement(1e-9);
    Draw();
    EXPECT_EQ(labels, 0) << "more than the limit of ticks: none, and no endless loop";
    g->Axis()->SetIncrement(0);
    g->SetMaximum(g->Minimum());
    Draw();
    EXPECT_EQ(labels, 0) << "no scale: neither ticks nor a bar";
}

}  // namespace gauge_base_test
