// Axis drawing beyond the plain axis: a partner axis that limits the grid, sub-axes laid
// outside their master, the axis drawn somewhere else, label rectangles, and the new
// properties in the axis' published table.
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/TestSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>
#include <vector>

namespace duz::enginetest {
namespace {

constexpr TColor kGrid = 0x00A000;

TEST(AxisExtras, APartnerAxisLimitsTheGridLines)
{
    ChartFixture fx;
    fx.AddSeries({0, 10}, {0, 10});
    TChartAxis* bottom = fx.chart.BottomAxis();
    bottom->Grid()->SetColor(kGrid);
    bottom->Grid()->SetStyle(psSolid);
    // The partner covers the lower half of the chart's height.
    TChartAxis* partner = fx.chart.CustomAxes()->Add();
    partner->StartPosition = 50;
    partner->SetMinMax(0, 10);
    bottom->SetPartnerAxis(partner);
    QImage img = fx.Render();
    ASSERT_GE(bottom->Tick.size(), 3u);
    const int x = bottom->Tick[1];
    const TRect& r = fx.chart.ChartRect;
    const int upper = r.Top + (r.Bottom - r.Top) / 4, lower = r.Bottom - (r.Bottom - r.Top) / 4;
    EXPECT_EQ(ChartFixture::Pixel(img, x, upper), kGrid) << "without UsePartnerAxis the grid spans the chart";
    bottom->SetUsePartnerAxis(true);
    img = fx.Render();
    EXPECT_NE(ChartFixture::Pixel(img, x, upper), kGrid);
    EXPECT_EQ(ChartFixture::Pixel(img, x, lower), kGrid);
}

// In 3D the partner does not limit the grid: the lines cross the chart rectangle, on the
// back wall with the axes behind and at the front otherwise.
TEST(AxisExtras, In3DTheGridCrossesTheChartWhateverThePartner)
{
    for (const bool behind : {true, false}) {
        ChartFixture fx;
        fx.chart.SetView3D(true);
        fx.chart.SetAxisBehind(behind);
        fx.AddSeries({0, 10}, {0, 10});
        TChartAxis* bottom = fx.chart.BottomAxis();
        bottom->Grid()->SetColor(kGrid);
        bottom->Grid()->SetStyle(psSolid);
        TChartAxis* partner = fx.chart.CustomAxes()->Add();
        partner->StartPosition = 50;
        partner->SetMinMax(0, 10);
        bottom->SetPartnerAxis(partner);
        bottom->SetUsePartnerAxis(true);
        const QImage img = fx.Render();
        ASSERT_GE(bottom->Tick.size(), 3u);
        const TRect& r = fx.chart.ChartRect;
        const int depth = behind ? fx.chart.Width3D : 0;
        for (const int y : {r.Top + (r.Bottom - r.Top) / 4, r.Bottom - (r.Bottom - r.Top) / 4}) {
            const TPoint p = fx.chart.Canvas()->Calculate3DPosition(bottom->Tick[1], y, depth);
            EXPECT_EQ(ChartFixture::Pixel(img, p.X, p.Y), kGrid) << "behind " << behind << ", y " << y;
        }
    }
}

TEST(AxisExtras, ASubAxisIsLaidBelowItsMaster)
{
    ChartFixture fx;
    fx.AddSeries({0, 10}, {0, 10});
    TChartAxis* bottom = fx.chart.BottomAxis();
    fx.Render();
    const int plainBottom = fx.chart.ChartRect.Bottom;
    TChartAxis* sub = bottom->SubAxes()->Add();
    EXPECT_EQ(sub->Master(), bottom);
    sub->AxisPen()->SetColor(clRed);
    sub->SetMinMax(100, 200);
    const QImage img = fx.Render();
    // The sub-axis takes a band of its own: the chart rectangle shrinks, and its line
    // lies below the master's labels, drawn in its own colour with its own range.
    EXPECT_LT(fx.chart.ChartRect.Bottom, plainBottom);
    EXPECT_GT(sub->FPosAxis, bottom->FPosLabels);
    EXPECT_EQ(sub->IStartPos, bottom->IStartPos);
    EXPECT_EQ(sub->IEndPos, bottom->IEndPos);
    EXPECT_EQ(ChartFixture::Pixel(img, (sub->IStartPos + sub->IEndPos) / 2, sub->FPosAxis), clRed);
    EXPECT_DOUBLE_EQ(sub->Minimum(), 100);
    EXPECT_TRUE(bottom->HasSubAxes());
}

// Grid lines of the bottom axis: at every n-th tick or halfway between ticks, in the pen's
// colour or, when that is automatic, in gray.
TEST(AxisGrid, LinesAtEveryNthTickOrBetweenTicksInTheirColour)
{
    const struct {
        const char* Name;
        int Every;
        bool Centered;
        TColor Color, Drawn;
    } Cases[] = {
        {"every tick", 1, false, clRed, clRed},
        {"every second tick", 2, false, clRed, clRed},
        {"every third tick, centred", 3, true, clRed, clRed},
        {"centred between every two ticks", 1, true, clBlue, clBlue},
        {"automatic colour", 1, false, clDuzColor, 0x808080},
    };
    for (const auto& c : Cases) {
        ChartFixture fx;
        fx.AddSeries({0, 10}, {0, 10});
        fx.chart.LeftAxis()->Grid()->SetVisible(false);
        TAxisGridPen* grid = fx.chart.BottomAxis()->Grid();
        grid->SetColor(c.Color);
        grid->SetDrawEvery(c.Every);
        grid->SetCentered(c.Centered);
        const QImage img = fx.Render();
        const std::vector<int>& tick = fx.chart.BottomAxis()->Tick;
        ASSERT_GE(tick.size(), 4u) << c.Name;
        const int y = (fx.chart.ChartRect.Top + fx.chart.ChartRect.Bottom) / 2;
        std::vector<int> expected, drawn;
        const TRect& r = fx.chart.ChartRect;
        for (int i = c.Centered ? 1 : 0; i < int(tick.size()); ++i) {
            const int x = c.Centered ? DuzRound((tick[i] + tick[i - 1]) * 0.5) : tick[i];
            if (i % c.Every == 0 && x > r.Left && x < r.Right)  // not on the axis lines
                expected.push_back(x);
        }
        std::sort(expected.begin(), expected.end());
        ASSERT_GE(expected.size(), 2u) << c.Name;
        for (int x = fx.chart.ChartRect.Left + 1; x < fx.chart.ChartRect.Right; ++x)
            if (ChartFixture::Pixel(img, x, y) == c.Drawn)
                drawn.push_back(x);
        EXPECT_EQ(drawn, expected) << c.Name;
    }
}

// A position away from the axis' edge moves every axis toward the inside of the chart.
// Copying a grid pen (a chart copied, an axis given another's grid) keeps what makes it a
// grid: centring, drawing always, every n-th line and depth, besides the pen itself.
TEST(AxisGrid, AssignCopiesTheGridSettings)
{
    TAxisGridPen source, target;
    source.SetCentered(true);
    source.SetDrawAlways(true);
    source.SetDrawEvery(3);
    source.SetZPosition(40);
    source.SetColor(0x112233);
    target.Assign(&source);
    EXPECT_TRUE(target.Centered());
    EXPECT_TRUE(target.DrawAlways());
    EXPECT_EQ(target.DrawEvery(), 3);
    EXPECT_EQ(target.ZPosition(), 40);
    EXPECT_EQ(target.Color(), TColor(0x112233));
}

namespace {
class RepaintCountingChart : public TChart {
public:
    void Invalidate() override
    {
        ++repaints;
        TChart::Invalidate();
    }
    int repaints = 0;
};
}  // namespace

// The labels angle is kept modulo 360 (truncating: -90 stays -90) and a real change
// repaints the chart; setting the angle it already has does not.
TEST(AxisLabelsAngle, KeptModulo360AndRepaintsOnlyOnChange)
{
    charttest::EnsureChartEnvironment();
    const struct {
        int set, kept;
        bool repaints;
    } cases[] = {{90, 90, true}, {450, 90, false}, {-90, -90, true}, {360, 0, true}, {720, 0, false}};
    RepaintCountingChart chart;
    TChartAxis* axis = chart.BottomAxis();
    for (const auto& c : cases) {
        const int before = chart.repaints;
        axis->SetLabelsAngle(c.set);
        EXPECT_EQ(axis->LabelsAngle(), c.kept) << c.set;
        EXPECT_EQ(chart.repaints > before, c.repaints) << c.set;
    }
}

// The scale's switches repaint the chart only when a setting really changes.
TEST(AxisScaleSwitches, RepaintOnlyOnAChange)
{
    charttest::EnsureChartEnvironment();
    RepaintCountingChart chart;
    TChartAxis* axis = chart.BottomAxis();
    const struct {
        const char* Name;
        std::function<void()> Set;
        bool Repaints;
    } cases[] = {
        {"automatic again", [&] { axis->SetAutomatic(true); }, false},
        {"automatic maximum again", [&] { axis->SetAutomaticMaximum(true); }, false},
        {"automatic minimum off", [&] { axis->SetAutomaticMinimum(false); }, true},
        {"automatic minimum off again", [&] { axis->SetAutomaticMinimum(false); }, false},
        {"automatic maximum on, whole axis not", [&] { axis->SetAutomaticMaximum(true); }, false},
        {"automatic", [&] { axis->SetAutomatic(true); }, true},
        {"logarithmic", [&] { axis->SetLogarithmic(true); }, true},
        {"logarithmic again", [&] { axis->SetLogarithmic(true); }, false},
        {"linear", [&] { axis->SetLogarithmic(false); }, true},
    };
    for (const auto& c : cases) {
        const int before = chart.repaints;
        c.Set();
        EXPECT_EQ(chart.repaints > before, c.Repaints) << c.Name;
    }
}

// A custom label freed by the application's code leaves the axis' list itself and the chart
// repaints; the list's own Delete frees it once; an automatic label freed between two
// drawings leaves the list too.
TEST(AxisItems, AnItemFreedByCodeLeavesItsList)
{
    charttest::EnsureChartEnvironment();
    RepaintCountingChart chart;
    TAxisItems& items = chart.BottomAxis()->Items();
    TAxisItem* a = items.Add(1, QStringLiteral("a"));
    items.Add(2, QStringLiteral("b"));
    TAxisItem* c = items.Add(3, QStringLiteral("c"));
    int before = chart.repaints;
    delete a;
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items[0]->Text(), QStringLiteral("b"));
    EXPECT_EQ(items[1], c);
    EXPECT_GT(chart.repaints, before);
    items.Delete(1);
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items[0]->Text(), QStringLiteral("b"));

    ChartFixture fx;
    fx.AddSeries({0, 10}, {0, 10});
    fx.Render();
    ASSERT_GT(fx.chart.BottomAxis()->Items().Count(), 0) << "the automatic list is filled";
    TAxisItem* automatic = fx.chart.BottomAxis()->Items()[0];
    delete automatic;
    fx.Render();
    EXPECT_GT(fx.chart.BottomAxis()->Items().Count(), 0);
}

// Copying an axis' items copies their selection look too: from a source that never made
// one, the look it would make, not the target's old one.
TEST(AxisItems, CopyFromTakesTheSelectionLook)
{
    charttest::EnsureChartEnvironment();
    RepaintCountingChart chart;
    TAxisItems& target = chart.LeftAxis()->Items();
    TAxisItems& withLook = chart.RightAxis()->Items();
    TAxisItems& without = chart.BottomAxis()->Items();
    target.Selected()->Hover()->Font()->SetColor(clRed);
    withLook.Selected()->Hover()->Font()->SetColor(clBlue);

    target.CopyFrom(withLook);
    EXPECT_EQ(target.Selected()->Hover()->Font()->Color(), clBlue) << "from a source with a look";
    EXPECT_TRUE(target.Auto()) << "an automatic source leaves the items";

    ASSERT_FALSE(without.HasSelected());
    target.CopyFrom(without);
    EXPECT_FALSE(without.HasSelected()) << "the source is only read";
    EXPECT_EQ(target.Selected()->Hover()->Font()->Color(), without.Selected()->Hover()->Font()->Color())
        << "from a source without one: the look it makes";
    EXPECT_TRUE(target.Selected()->Hover()->Font()->Style() & FontStyle(fsBold));
}

TEST(AxisGrid, PositionPercentMovesTheAxisInward)
{
    ChartFixture fx;
    const TRect r{0, 0, 300, 200};
    const struct {
        const char* Name;
        TChartAxis* Axis;
        double Percent;
        TDuzUnits Units;
        int Edge, Expected;
    } Cases[] = {
        {"bottom, 10 %", fx.chart.BottomAxis(), 10, muPercent, 200, 180},
        {"top, 10 %", fx.chart.TopAxis(), 10, muPercent, 0, 20},
        {"left, 10 %", fx.chart.LeftAxis(), 10, muPercent, 0, 30},
        {"right, 10 %", fx.chart.RightAxis(), 10, muPercent, 300, 270},
        {"bottom, 7 pixels", fx.chart.BottomAxis(), 7, muPixels, 200, 193},
        {"no offset", fx.chart.BottomAxis(), 0, muPercent, 200, 200},
    };
    for (const auto& c : Cases) {
        c.Axis->PositionPercent = c.Percent;
        c.Axis->PositionUnits = c.Units;
        EXPECT_EQ(c.Axis->ApplyPosition(c.Edge, r), c.Expected) << c.Name;
        c.Axis->PositionPercent = 0;
        c.Axis->PositionUnits = muPercent;
    }
}

TEST(AxisExtras, CustomDrawPutsTheAxisElsewhereAndKeepsItsState)
{
    ChartFixture fx;
    fx.AddSeries({0, 10}, {0, 10});
    TChartAxis* left = fx.chart.LeftAxis();
    left->AxisPen()->SetColor(clBlue);
    fx.chart.OnAfterDraw = [&](TObject*) {
        left->CustomDrawMinMax(150, 130, 160, false, -5, 5, 1);
    };
    const QImage img = fx.Render();
    fx.chart.OnAfterDraw = nullptr;
    // The line near x = 160 (the pen's half width to its left), far from the real axis.
    const int y = (left->IStartPos + left->IEndPos) / 2;
    int blue = 0;
    for (int x = 155; x <= 162; ++x)
        blue += ChartFixture::Pixel(img, x, y) == clBlue;
    EXPECT_GT(blue, 0);
    EXPECT_TRUE(left->Automatic());
    EXPECT_DOUBLE_EQ(left->Minimum(), 0);
    EXPECT_DOUBLE_EQ(left->Maximum(), 10);
    EXPECT_TRUE(left->Grid()->Visible());
}

TEST(AxisExtras, LabelRectanglesFindTheItems)
{
    ChartFixture fx;
    fx.AddSeries({0, 10}, {0, 10});
    TChartAxis* bottom = fx.chart.BottomAxis();
    bottom->Items().Add(5, QStringLiteral("five"));
    fx.Render();
    const TRect r = bottom->Items().RectOf(0);
    EXPECT_LT(r.Left, bottom->CalcPosValue(5));
    EXPECT_GT(r.Right, bottom->CalcPosValue(5));
    EXPECT_EQ(r.Top, bottom->FPosLabels);
    EXPECT_EQ(bottom->Items().Clicked((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), 0);
    EXPECT_EQ(bottom->Items().Clicked(r.Left - 20, r.Top), -1);
    EXPECT_FALSE(bottom->Items().Selected()->Visible());
    EXPECT_EQ(bottom->Items().Selected()->HoverIndex(), -1);
}

TEST(AxisExtras, AnInstalledLabelWidthQuerySizesTheLabelsBand)
{
    ChartFixture fx;
    fx.AddSeries({0, 10}, {0, 1000});
    TChartAxis* left = fx.chart.LeftAxis();
    fx.Render();
    const int plain = fx.chart.ChartRect.Left;
    const int own = left->MaxLabelsWidth();
    ASSERT_GT(own, 0);
    const TAxisCalcLabelsWidth former = left->GetCalcLabelsWidth();
    EXPECT_EQ(former(left), own) << "without a query the axis measures its own labels";
    std::vector<TChartAxis*> asked;
    left->SetCalcLabelsWidth([&](TChartAxis* Sender) {
        asked.push_back(Sender);
        return former(Sender) + 40;
    });
    fx.Render();
    EXPECT_EQ(fx.chart.ChartRect.Left, plain + 40);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), left);
    EXPECT_EQ(fx.chart.BottomAxis()->MaxLabelsWidth(), fx.chart.BottomAxis()->OwnMaxLabelsWidth()) << "one axis only";
    left->SetCalcLabelsWidth(nullptr);
    fx.Render();
    EXPECT_EQ(fx.chart.ChartRect.Left, plain);
    EXPECT_EQ(left->MaxLabelsWidth(), own);
}

TEST(AxisExtras, NewPropertiesArePublished)
{
    ChartFixture fx;
    TChartAxis* bottom = fx.chart.BottomAxis();
    for (const char* name : {"PartnerAxis", "UsePartnerAxis", "Shape", "SubAxes"})
        EXPECT_NE(bottom->ClassInfo().FindProperty(QString::fromLatin1(name)), nullptr) << name;
}

// Values far off the axis (found by fuzzing drawn chart files): placed at the int range's
// end, every sum drawing made of their positions (a mark's frame, a candle's spacing, a
// cell's width) went past it. They are placed at the far reach, out of sight on their side;
// a value within the reach keeps its position.
TEST(AxisExtras, ValuesFarOffTheAxisLieAtTheFarReachOnTheirSide)
{
    ChartFixture fx;
    fx.AddSeries({0, 10}, {0, 10});
    fx.Render();
    const TChartAxis* x = fx.chart.BottomAxis();
    const TChartAxis* y = fx.chart.LeftAxis();
    EXPECT_EQ(x->CalcXPosValue(1e300), DuzFarReach);
    EXPECT_EQ(x->CalcXPosValue(-1e300), -DuzFarReach);
    EXPECT_EQ(y->CalcYPosValue(1e300), -DuzFarReach);
    EXPECT_EQ(y->CalcYPosValue(-1e300), DuzFarReach);
    const int ten = x->CalcXPosValue(10), zero = x->CalcXPosValue(0);
    EXPECT_EQ(x->CalcXPosValue(1000), zero + 100 * (ten - zero)) << "within the reach";
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// Axes are drawn before the series: the point labels must come from this drawing's
// visible range, so that a chart drawn once (saved as a picture) shows them.
TEST(AxisPointLabels, TheFirstDrawingShowsThePointLabels)
{
    ChartFixture fx;
    TTestSeries* s = fx.AddSeries({1, 2, 3}, {5, 6, 7});
    for (int i = 0; i < 3; ++i)
        s->SetXLabel(i, QStringLiteral("P%1").arg(i));
    fx.Render();
    const TAxisItems& items = fx.chart.BottomAxis()->Items();
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items[0]->Text(), QStringLiteral("P0"));
    EXPECT_EQ(items[2]->Text(), QStringLiteral("P2"));
}

// A label taken from a point shows the point's picture under it on the bottom axis; the
// labels band makes room for it. Without UseImages neither happens.
TEST(AxisPointLabels, APointsPictureIsDrawnUnderItsLabel)
{
    ChartFixture fx;
    TTestSeries* s = fx.AddSeries({1, 2, 3}, {5, 6, 7});
    for (int i = 0; i < 3; ++i)
        s->SetXLabel(i, QStringLiteral("P%1").arg(i));
    TBitmap bitmap(10, 12);
    bitmap.Image().fill(Qt::blue);
    s->Pictures()->Put(1, TDuzPictureList::FromGraphic(&bitmap));
    TChartAxis* bottom = fx.chart.BottomAxis();

    bottom->LabelsUseImages = false;
    QImage image = fx.Render();
    const int plainBottom = fx.chart.ChartRect.Bottom;
    int x = bottom->CalcPosValue(2);
    auto labelHeight = [&] {
        fx.chart.Canvas()->AssignFont(bottom->LabelsFont());
        return fx.chart.Canvas()->TextHeight(QStringLiteral("W"));
    };
    int labelBottom = bottom->FPosLabels + labelHeight();
    EXPECT_NE(ChartFixture::Pixel(image, x, labelBottom + 6), TColor(0xFF0000));

    bottom->LabelsUseImages = true;
    image = fx.Render();
    EXPECT_EQ(plainBottom - fx.chart.ChartRect.Bottom, 12) << "the band grows by the picture's height";
    x = bottom->CalcPosValue(2);
    labelBottom = bottom->FPosLabels + labelHeight();
    EXPECT_EQ(ChartFixture::Pixel(image, x, labelBottom + 6), TColor(0xFF0000));
    EXPECT_NE(ChartFixture::Pixel(image, bottom->CalcPosValue(1), labelBottom + 6), TColor(0xFF0000))
        << "no picture under a point without one";
}

// An axis offset read from a chart file at the int range's end (found by fuzzing a chart
// file: 7 + 2,147,483,647 overflowed in the axis' layout): the positions stay at the
// range's end instead of wrapping round, so the axis keeps its place on the chart and a
// finite, ordered scale.
TEST(AxisExtras, OffsetsAtTheIntRangesEndKeepTheAxisInPlace)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        bool horizontal;
        int minimumOffset, maximumOffset;
    } cases[] = {
        {"bottom axis, minimum offset", true, kMax, 0},
        {"left axis, maximum offset", false, 0, kMax},
        {"bottom axis, both offsets", true, kMax, kMax},
    };
    for (const Case& c : cases) {
        ChartFixture fx;
        fx.AddSeries({0, 10}, {0, 10});
        TChartAxis* axis = c.horizontal ? fx.chart.BottomAxis() : fx.chart.LeftAxis();
        fx.Render();
        const int plainStart = axis->IStartPos, plainEnd = axis->IEndPos;
        axis->MinimumOffset = c.minimumOffset;
        axis->MaximumOffset = c.maximumOffset;
        EXPECT_NO_THROW(fx.Render()) << c.what;
        EXPECT_EQ(axis->IStartPos, plainStart) << c.what;
        EXPECT_EQ(axis->IEndPos, plainEnd) << c.what;
        EXPECT_TRUE(std::isfinite(axis->IMinimum) && std::isfinite(axis->IMaximum)) << c.what;
        EXPECT_LE(axis->IMinimum, axis->IMaximum) << c.what;
    }
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// A boxed labels band grows by the frame on both sides and by the shadow.
TEST(AxisExtras, OpaqueLabelsMakeRoomForTheirFrameAndShadow)
{
    const struct {
        const char* Name;
        bool Transparent;
        bool FrameVisible;
        int FrameWidth;
        int Shadow;
        int Extra;
    } Cases[] = {
        {"transparent", true, true, 3, 4, 0},
        {"opaque without frame or shadow", false, false, 3, 0, 0},
        {"opaque with a frame", false, true, 3, 0, 6},
        {"opaque with a shadow", false, false, 3, 4, 4},
        {"opaque with both", false, true, 2, 5, 9},
    };
    for (const auto& c : Cases) {
        ChartFixture fx;
        fx.AddSeries({0, 10}, {0, 1000});
        TChartAxis* bottom = fx.chart.BottomAxis();
        fx.Render();
        const int plain = bottom->SizeLabels();
        ASSERT_GT(plain, 0);
        TCustomTextShape* format = bottom->LabelsFormat();
        format->SetTransparent(c.Transparent);
        format->Pen()->SetVisible(c.FrameVisible);
        format->Pen()->SetWidth(c.FrameWidth);
        format->Shadow()->SetVisible(c.Shadow != 0);
        format->Shadow()->SetSize(c.Shadow);
        EXPECT_EQ(bottom->SizeLabels(), plain + c.Extra) << c.Name;
    }
}

}  // namespace
}  // namespace duz::enginetest
