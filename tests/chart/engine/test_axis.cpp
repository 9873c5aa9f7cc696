// Axis scaling: the 1-2-5 steps, increments from label sizes, calendar increments,
// rounded ends, value <-> pixel conversion on linear, logarithmic, inverted and depth
// axes, the range setters and the axis exceptions with their texts.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace duz {
namespace {

// An axis without chart, laid over a pixel extent with a fixed working range.
void Scale(TChartAxis& Axis, int StartPos, int EndPos, double Min, double Max)
{
    // Writes the working range straight into the fields, so no setter swaps, checks or refuses the
    // ends. Tests can therefore give equal ends, as in 5..5, or a range wider than the data.
    Axis.IMinimum = Min;
    Axis.IMaximum = Max;
    Axis.SetPixelExtent(StartPos, EndPos);
}

TEST(AxisSteps, NextStepRunsOneTwoFive)
{
    // The result is strictly above the input: a value already on a step moves on to the next one
    // (2 to 5, 5 to 10), while 4.99 only reaches 5. The same pattern repeats in each decade, as
    // 0.3 and 250 show.
    const struct {
        double value, next;
    } cases[] = {{1, 2}, {2, 5}, {4.99, 5}, {5, 10}, {9.99, 10}, {10, 20}, {0.3, 0.5}, {250, 500}};
    for (const auto& c : cases)
        EXPECT_NEAR(DuzNextStep(c.value), c.next, 1e-12) << c.value;
    // Infinity has no finite decade to scale by, so the answer is a plain 1.
    EXPECT_EQ(DuzNextStep(INFINITY), 1);
}

TEST(AxisIncrement, LabelSizeWithSeparationGivesTenOnFourHundredPixels)
{
    TChartAxis axis;
    axis.SetHorizontal(true);
    // The separation of 2.5 px rounds to 2 because ties go to the even number, hence 27 and not 28
    // px per label. 100/16 is 6.25, and the next step above that is 10.
    Scale(axis, 0, 400, 0, 100);
    // 25 + nearest(2.5) = 27 px per label: 15 fit; 100/16 gives 16 labels, next step 10.
    EXPECT_DOUBLE_EQ(axis.CalcXYIncrement(25), 10);
}

TEST(AxisIncrement, WithoutRoomOrRangeTheIncrementFallsBack)
{
    TChartAxis axis;
    axis.SetHorizontal(true);
    Scale(axis, 0, 400, 5, 5);
    EXPECT_DOUBLE_EQ(axis.CalcLabelsIncrement(4), 1) << "a zero range steps by one";
    Scale(axis, 0, 400, 0, 100);
    // Room for zero labels yields the smallest increment instead of a division by zero.
    EXPECT_DOUBLE_EQ(axis.CalcLabelsIncrement(0), MinAxisIncrement);
    axis.SetIncrement(7);
    // 100/7 is about 14 labels, well within 100. With room for 5, 14 would still give about 7
    // labels, so the increment doubles once more to 28, which gives fewer than 4.
    EXPECT_DOUBLE_EQ(axis.CalcLabelsIncrement(100), 7) << "a desired increment that fits is kept";
    EXPECT_DOUBLE_EQ(axis.CalcLabelsIncrement(5), 28) << "a desired increment only doubles";
    // Beyond 2^31 labels the desired increment climbs 1-2-5 (1 .. 500), then doubles
    // until ten labels fit: 500 * 2^28.
    Scale(axis, 0, 400, 0, 1e12);
    axis.SetIncrement(1);
    // 500 is the first step that brings 1e12 below 2^31 labels (2e9). Doubling then needs a factor
    // of at least 2e8, which 2^28 is the first power of two to reach; 1000 * 2^27 is the same
    // number.
    EXPECT_DOUBLE_EQ(axis.CalcLabelsIncrement(10), 1000.0 * 134217728.0);
}

TEST(AxisIncrement, CalendarStepsClimbTheTableThenDoubleYears)
{
    // Three days at one day each make 3 labels, within the room of 4. Ten years at 365 days make
    // 10 labels and at 730 days 5, both over the room of 3; 1460 days make 2.5.
    const struct {
        double range;
        int room;
        double increment;
    } cases[] = {
        {3, 4, 1},        // micro-seconds up through the table to one day
        {3650, 3, 1460},  // one year, doubled to 730 and 1460 days
    };
    for (const auto& c : cases) {
        TChartAxis axis;
        axis.SetHorizontal(true);
        Scale(axis, 0, 400, 0, c.range);
        axis.IAxisDateTime = true;
        EXPECT_NEAR(axis.CalcDateTimeIncrement(c.room), c.increment, 1e-9) << c.range;
    }
}

TEST(AxisRange, RoundedEndsFollowTheIncrement)
{
    TChartAxis axis;
    axis.SetHorizontal(true);
    axis.SetIncrement(10);
    axis.LabelsGridIgnoresLabelSize = true;
    axis.SetLabelsSeparation(0);
    axis.MaximumRound = true;
    axis.MinimumRound = true;
    Scale(axis, 0, 400, 3, 97);
    // The rounding works outward and overwrites the working range: with steps of 10, 3 goes down
    // to 0 and 97 up to 100.
    axis.CalcRoundScales();
    EXPECT_DOUBLE_EQ(axis.IMinimum, 0);
    EXPECT_DOUBLE_EQ(axis.IMaximum, 100);
}

TEST(AxisPositions, LinearNormalAndInverted)
{
    TChartAxis h;
    h.SetHorizontal(true);
    // 400 pixels for 100 units make 4 pixels a unit, so 25 lies at 100 + 100 = 200. Inverted, the
    // same distance is taken from the other end: 500 - 100 = 400.
    Scale(h, 100, 500, 0, 100);
    EXPECT_EQ(h.CalcPosValue(0), 100);
    EXPECT_EQ(h.CalcPosValue(25), 200);
    EXPECT_EQ(h.CalcPosValue(100), 500);
    EXPECT_DOUBLE_EQ(h.CalcPosPoint(200), 25);
    h.SetInverted(true);
    EXPECT_EQ(h.CalcPosValue(25), 400);
    EXPECT_DOUBLE_EQ(h.CalcPosPoint(400), 25);

    TChartAxis v;  // vertical axes grow upward on the screen
    Scale(v, 0, 200, 0, 10);
    EXPECT_EQ(v.CalcPosValue(0), 200);
    EXPECT_EQ(v.CalcPosValue(10), 0);
    EXPECT_EQ(v.CalcPosValue(2.5), 150);
    EXPECT_DOUBLE_EQ(v.CalcPosPoint(150), 2.5);
    v.SetInverted(true);
    EXPECT_EQ(v.CalcPosValue(2.5), 50);
    // A size is a length, not a position: 2.5 units at 20 pixels each, without the start of the
    // axis.
    EXPECT_EQ(v.CalcSizeValue(2.5), 50);
}

TEST(AxisPositions, EqualEndsPutEveryValueAtTheCentre)
{
    TChartAxis axis;
    axis.SetHorizontal(true);
    // A range of zero cannot be divided by, so each value lands on the middle pixel, (10 + 110) /
    // 2.
    Scale(axis, 10, 110, 7, 7);
    for (double v : {-1e9, 7.0, 12.0})
        EXPECT_EQ(axis.CalcPosValue(v), 60);
}

TEST(AxisPositions, LogarithmicVerticalAxis)
{
    TChartAxis axis;
    axis.IMinimum = 1;
    axis.IMaximum = 1000;
    axis.SetLogarithmic(true);
    // Three decades share 300 pixels, 100 for each, counted upward from the end at 300.
    Scale(axis, 0, 300, 1, 1000);
    EXPECT_EQ(axis.CalcPosValue(10), 200);  // 100 pixels above the end
    EXPECT_EQ(axis.CalcPosValue(100), 100);
    EXPECT_EQ(axis.CalcPosValue(0), 300) << "non-positive values sit at the axis end";
    EXPECT_EQ(axis.CalcPosPoint(0), 1000);
    EXPECT_EQ(axis.CalcPosPoint(300), 1);
    // The two ends come back exactly, but a pixel between them goes through a power, so a
    // tolerance is needed.
    EXPECT_NEAR(axis.CalcPosPoint(100), 100, 1e-9);
    // The position of the second value less that of the first: 100 - 200.
    EXPECT_EQ(axis.CalcSizeValue(10, 100), -100) << "a signed pixel difference";
}

TEST(AxisPositions, DepthAxisCountsFromZero)
{
    TChartDepthAxis axis;
    // Two units over 40 pixels make 20 pixels a unit. Unlike a vertical axis, the minimum sits at
    // pixel 0 until the axis is inverted; 0.5 is the middle of the range and stays at 20 either
    // way.
    Scale(axis, 0, 40, -0.5, 1.5);
    EXPECT_EQ(axis.CalcPosValue(-0.5), 0);
    EXPECT_EQ(axis.CalcPosValue(0.5), 20);
    axis.SetInverted(true);
    EXPECT_EQ(axis.CalcPosValue(0.5), 20);
    EXPECT_EQ(axis.CalcPosValue(1.5), 0);
}

TEST(AxisPositions, MarginsWidenTheRange)
{
    TChartAxis axis;
    axis.SetHorizontal(true);
    Scale(axis, 0, 100, 0, 10);
    // Margins are given as left, top, right, bottom. The 10 units fit in the 80 pixels left over,
    // 0.125 a pixel, so 10 pixels of margin add 1.25.
    axis.AdjustMaxMinRect({10, 0, 10, 0});
    // the data now fills 10..90, so the full extent shows 1.25 more at each end
    EXPECT_DOUBLE_EQ(axis.IMinimum, -1.25);
    EXPECT_DOUBLE_EQ(axis.IMaximum, 11.25);
    EXPECT_EQ(axis.CalcPosValue(0), 10);
    EXPECT_EQ(axis.CalcPosValue(10), 90);
}

// Margins as wide as the axis or wider leave the data no pixel: the range is kept, not
// turned into 0..0; one pixel left still widens it.
TEST(AxisPositions, MarginsLeavingNoPixelKeepTheRange)
{
    // In the last case 28 - 14 - 13 leaves one pixel for the 10 units. The bottom margin then
    // lowers the minimum by 13 * 10 and the top one raises the maximum by 14 * 10.
    const struct {
        TRect margins;
        double min, max;
    } cases[] = {
        {{0, 14, 0, 14}, 10, 20},
        {{0, 32, 0, 33}, 10, 20},
        {{0, 0, 0, 2147483647}, 10, 20},
        {{0, 14, 0, 13}, -120, 160},
    };
    for (const auto& c : cases) {
        TChartDepthAxis axis;
        Scale(axis, 0, 28, 10, 20);
        axis.AdjustMaxMinRect(c.margins);
        EXPECT_DOUBLE_EQ(axis.IMinimum, c.min) << c.margins.Top << "/" << c.margins.Bottom;
        EXPECT_DOUBLE_EQ(axis.IMaximum, c.max) << c.margins.Top << "/" << c.margins.Bottom;
        EXPECT_EQ(axis.IAxisSize, 28);
    }
}

TEST(AxisSetters, MinMaxSwapsAndClearsAutomatic)
{
    TChartAxis axis;
    axis.SetMinMax(10, 5);
    EXPECT_EQ(axis.Minimum(), 5);
    EXPECT_EQ(axis.Maximum(), 10);
    EXPECT_FALSE(axis.Automatic());
    EXPECT_FALSE(axis.AutomaticMinimum());
    EXPECT_FALSE(axis.AutomaticMaximum());
    axis.SetAutomaticMinimum(true);
    EXPECT_FALSE(axis.Automatic());
    axis.SetAutomaticMaximum(true);
    EXPECT_TRUE(axis.Automatic()) << "both ends automatic make the axis automatic";
}

TEST(AxisSetters, ScrollMovesBothEnds)
{
    TChartAxis axis;
    axis.SetMinMax(0, 10);
    // This must follow SetMinMax, which clears the automatic flag; otherwise the last check would
    // pass even if Scroll left the flag alone.
    axis.SetAutomatic(true);
    axis.Scroll(2.5);
    EXPECT_EQ(axis.Minimum(), 2.5);
    EXPECT_EQ(axis.Maximum(), 12.5);
    EXPECT_FALSE(axis.Automatic());
}

TEST(AxisSetters, ZeroDepthPositionIsKeptOffZero)
{
    TChartAxis axis;
    axis.SetZPosition(0);
    EXPECT_DOUBLE_EQ(axis.ZPosition(), 0.01);
}

// The texts come from the message table, filled at start-up.
class AxisErrors : public ::testing::Test {
protected:
    void SetUp() override { charttest::EnsureChartEnvironment(); }
};

TEST_F(AxisErrors, RefusedValuesRaiseTheirTexts)
{
    TChartAxis axis;
    axis.SetMinMax(0, 10);
    // A missing exception or a wrong text is recorded without ending the test, so the remaining
    // calls still run.
    auto expectRefused = [](const std::function<void()>& call, const QString& text) {
        try {
            call();
            ADD_FAILURE() << "no exception for " << text.toStdString();
        } catch (const AxisException& e) {
            EXPECT_EQ(e.Message(), text);
        }
    };
    expectRefused([&] { axis.SetMinimum(50); }, DuzMsg_AxisMinMax);
    expectRefused([&] { axis.SetMaximum(-5); }, DuzMsg_AxisMaxMin);
    expectRefused([&] { axis.SetLogarithmicBase(1); }, DuzMsg_AxisLogBase);
    expectRefused([&] { axis.SetLogarithmicBase(-2); }, DuzMsg_AxisLogBase);
    expectRefused([&] { axis.SetIncrement(-1); }, DuzMsg_AxisIncrementNeg);
    expectRefused([&] { axis.SetLabelsSeparation(-1); }, DuzMsg_AxisLabelSep);
    // The checks above compare a message with its own table entry and would also pass with an
    // unfilled table; these literals pin the actual texts.
    EXPECT_EQ(DuzMsg_AxisMinMax, QStringLiteral("Axis Minimum Value must be <= Maximum"));
    EXPECT_EQ(DuzMsg_AxisIncrementNeg, QStringLiteral("Axis increment must be >= 0"));
    // the refused values were not stored
    EXPECT_EQ(axis.Minimum(), 0);
    EXPECT_EQ(axis.Maximum(), 10);
    EXPECT_EQ(axis.Increment(), 0);
    EXPECT_EQ(axis.LogarithmicBase(), 10);
}

TEST_F(AxisErrors, LogarithmicRefusesANegativeRangeAndKeepsItsFlag)
{
    TChartAxis axis;
    axis.SetMinMax(-5, 10);
    try {
        axis.SetLogarithmic(true);
        ADD_FAILURE() << "a negative minimum was accepted";
    } catch (const AxisException& e) {
        EXPECT_EQ(e.Message(), DuzMsg_AxisLogNotPositive);
    }
    // The refusal must leave the axis linear, so that the range can be corrected and the switch
    // tried again.
    EXPECT_FALSE(axis.Logarithmic());
    axis.SetMinMax(0, 10);
    EXPECT_NO_THROW(axis.SetLogarithmic(true)) << "zero is accepted";
}

TEST(AxisRects, OverlapNeedsOneSharedPixel)
{
    // Right and bottom edges are exclusive: the first rectangle covers pixels 0 to 9, so it shares
    // pixel 9,9 here but only touches a rectangle that starts at 10.
    EXPECT_TRUE(DuzRectIntersects({0, 0, 10, 10}, {9, 9, 20, 20}));
    EXPECT_FALSE(DuzRectIntersects({0, 0, 10, 10}, {10, 0, 20, 10}));
    TRect both;
    // This form also hands back the common part: the larger of the left and top edges and the
    // smaller of the right and bottom ones.
    EXPECT_TRUE(DuzRectIntersects({0, 0, 10, 10}, {5, -5, 20, 5}, both));
    EXPECT_EQ(both, (TRect{5, 0, 10, 5}));
}

}  // namespace
}  // namespace duz
