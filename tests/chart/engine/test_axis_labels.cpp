// Axis labels: which values get a label (linear from the largest down, inverted,
// logarithmic powers and the additive pass, custom items), the bounds that keep the
// loops finite, degree texts and the label angle.
#include "chart/engine/Axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace duz {
namespace {

// An axis without chart over 0..400 pixels, labels of values, a fixed increment kept
// as given (separation 0 switches the overlap refinement off).
struct LabelAxis {
    TChartAxis axis;
    // Writes the range straight into IMinimum and IMaximum, so no series or chart is needed to
    // work it out. The 400-pixel extent makes positions easy to check: over 0..100 one unit is 4
    // pixels, so 25 lies at 100.
    LabelAxis(double Min, double Max, double Increment, bool Horizontal = true)
    {
        axis.SetHorizontal(Horizontal);
        axis.LabelStyle = talValue;
        axis.SetLabelsSeparation(0);
        axis.SetIncrement(Increment);
        axis.IMinimum = Min;
        axis.IMaximum = Max;
        axis.SetPixelExtent(0, 400);
    }
    // Runs the label pass and returns the item values in list order. The pass also refreshes
    // axis.Tick, so some tests call this only for that effect and ignore the result.
    std::vector<double> values()
    {
        axis.DoDrawLabels();
        std::vector<double> result;
        for (int i = 0; i < axis.Items().Count(); ++i)
            result.push_back(axis.Items()[i]->Value());
        return result;
    }
};

TEST(AxisLabelSequence, LinearLabelsRunFromTheLargestDown)
{
    // The first label is the largest multiple of the increment inside the range. For 0.5..9.5 by
    // 2, 9.5 / 2 = 4.75 truncates to 4, which gives 8; the steps then run 6, 4, 2, and 0 falls
    // below the minimum. For -30..30 by 20 the start is 20 and -40 is already outside.
    const struct {
        double min, max, increment;
        std::vector<double> labels;
    } cases[] = {
        {0, 100, 10, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}},  // 0 is drawn: the limit is just below it
        {0.5, 9.5, 2, {8, 6, 4, 2}},                                 // start trunc(4.75) x 2
        {-30, 30, 20, {20, 0, -20}},
    };
    for (const auto& c : cases) {
        LabelAxis a(c.min, c.max, c.increment);
        EXPECT_EQ(a.values(), c.labels) << c.min << ".." << c.max;
    }
}

TEST(AxisLabelSequence, TheLabelNextToZeroIsZeroNotARoundingRest)
{
    // Steps such as 0.1 have no exact binary form, so stepping down to zero can leave a tiny rest,
    // which an exponent format would print as a number of its own.
    const struct {
        double min, max, increment;
        const char* format;
        const char* zero;  // the text of the zero label, nullptr when zero is off the axis
    } cases[] = {
        {0, 8.5e-5, 5e-6, "#.# x10E-#", "0.0 x10E0"},  // not "1.8 x16E-20"
        {0, 1, 0.1, "0.###", "0"},
        {0, 0.7, 0.1, "#.# x10E-#", "0.0 x10E0"},
        {-0.3, 0.3, 0.1, "0.###", "0"},  // zero passed on the way down
        {1e-9, 1e-8, 1e-9, "#.# x10E-#", nullptr},  // small values that are not zero stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " by " << c.increment);
        LabelAxis a(c.min, c.max, c.increment);
        a.axis.AxisValuesFormat = QString::fromLatin1(c.format);
        const std::vector<double> values = a.values();
        ASSERT_FALSE(values.empty());
        int zeros = 0;
        for (double v : values) {
            // The tolerance scales with the step: for 1e-9..1e-8 by 1e-9 it is 1e-15, so the
            // genuine label 1e-9 passes.
            EXPECT_FALSE(v != 0 && std::fabs(v) < c.increment * 1e-6) << v << " is zero up to rounding";
            zeros += v == 0;
        }
        EXPECT_EQ(zeros, c.zero ? 1 : 0);
        if (c.zero)
            EXPECT_EQ(a.axis.LabelValue(0).toStdString(), c.zero);
    }
}

TEST(AxisLabelSequence, TicksFollowTheLabelsInTheSameOrder)
{
    LabelAxis a(0, 100, 25);
    a.values();
    EXPECT_EQ(a.axis.Tick, (std::vector<int>{400, 300, 200, 100, 0}));
    // Inverting mirrors the positions but not the label order: 100 still comes first, now at pixel
    // 0.
    a.axis.SetInverted(true);
    a.values();
    EXPECT_EQ(a.axis.Tick, (std::vector<int>{0, 100, 200, 300, 400})) << "inverted: 100 at the start";
}

TEST(AxisLabelSequence, LabelsOffTheAxisEndsAreDroppedWithoutLabelsOnAxis)
{
    LabelAxis a(0, 100, 25);
    a.axis.LabelsOnAxis = false;
    EXPECT_EQ(a.values(), (std::vector<double>{75, 50, 25}));
}

TEST(AxisLabelSequence, TooManyOrNegativeStepsGiveNoLabelsAndEnd)
{
    LabelAxis wide(0, 1e6, 10);
    EXPECT_TRUE(wide.values().empty()) << "100000 labels are not drawn";
    // The step count would be about 1e300, far beyond any integer, so it must be bounded before it
    // is used as a loop count.
    LabelAxis tiny(0, 1, 1e-300);
    EXPECT_TRUE(tiny.values().empty());
    // The span, 3.4e308, exceeds the largest double and becomes infinite when computed as maximum
    // minus minimum. Only the upper bound of the count is checked here.
    LabelAxis huge(-1.7e308, 1.7e308, 1e307);
    EXPECT_LE(int(huge.values().size()), DuzMaxAxisLabels) << "steps near the double limit stop";
    EXPECT_THROW(tiny.axis.SetIncrement(-0.5), AxisException);
}

TEST(AxisLabelSequence, LogarithmicPowersAndTheAdditivePass)
{
    LabelAxis decades(1, 1000, 0, false);
    decades.axis.SetLogarithmic(true);
    // Range and extent are set again once the scale is logarithmic, so that the pass starts from
    // exactly these values.
    decades.axis.IMinimum = 1;
    decades.axis.IMaximum = 1000;
    decades.axis.SetPixelExtent(0, 300);
    const std::vector<double> powers = decades.values();
    ASSERT_EQ(powers.size(), 4u);
    // Logarithmic labels run upward, unlike the linear ones, and are compared with a tolerance
    // because powers may carry rounding.
    const double expected[] = {1, 10, 100, 1000};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(powers[std::size_t(i)], expected[i], 1e-9);

    LabelAxis within(2, 8, 0, false);
    within.axis.SetLogarithmic(true);
    within.axis.IMinimum = 2;
    within.axis.IMaximum = 8;
    within.axis.SetPixelExtent(0, 300);
    const std::vector<double> steps = within.values();
    // start RoundLogPower(2) = 1; 1 and 10 are outside, so steps of 0.1 from 1
    ASSERT_FALSE(steps.empty());
    // From 2 to 8 by 0.1 there are 61 values with both ends included. Summing 0.1 may push either
    // end just outside, so the first may be 2.0 or 2.1, the last 7.9 or 8.0, and the count 59 to
    // 61.
    EXPECT_NEAR(steps.front(), 2.05, 0.051);
    EXPECT_NEAR(steps.back(), 7.95, 0.051);
    EXPECT_GE(steps.size(), 59u);
    EXPECT_LE(steps.size(), 61u);
}

TEST(AxisLabelSequence, CustomItemsReplaceTheAutomaticLabels)
{
    LabelAxis a(0, 10, 1);
    a.axis.Items().Add(5, QStringLiteral("five"));
    a.axis.Items().Add(50, QStringLiteral("outside"));
    EXPECT_FALSE(a.axis.Items().Auto());
    a.axis.DoDrawLabels();
    ASSERT_EQ(a.axis.Items().Count(), 2) << "custom items stay in the list";
    // 5 is the middle of 0..10, hence pixel 200 of 400. Items and Tick therefore need not have the
    // same length when the list is custom.
    EXPECT_EQ(a.axis.Tick, (std::vector<int>{200})) << "only the item inside the range has a tick";
    EXPECT_EQ(a.axis.Items()[0]->LabelPos, 200);
}

TEST(AxisLabelTexts, DegreesMinutesAndSeconds)
{
    // The fraction is split by 60 twice: 0.515625 x 60 = 30.9375 gives 30 minutes, and 0.9375 x 60
    // = 56.25 gives 56 seconds. Parts that are zero are left out, as in 3°. These values are exact
    // in a float, so no rounding blurs the result.
    const struct {
        float value;
        bool isLat;
        const char16_t* text;
    } cases[] = {
        {-12.5f, true, u"12°30' S"},
        {12.5f, true, u"12°30' N"},
        {-3.0f, false, u"3° W"},
        {10.515625f, false, u"10°30'56\" E"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TChartAxis::ToDegree(c.value, c.isLat), QString::fromUtf16(c.text)) << c.value;
    EXPECT_EQ(TChartAxis::ToDegree(3e15f), QStringLiteral("+INF"));
    EXPECT_EQ(TChartAxis::ToDegree(-3e15f), QStringLiteral("-INF"));
}

TEST(AxisLabelTexts, AngleIsStoredModuloWithItsSign)
{
    TChartAxis axis;
    axis.SetLabelsAngle(-90);
    EXPECT_EQ(axis.LabelsAngle(), -90);
    axis.SetLabelsAngle(450);
    EXPECT_EQ(axis.LabelsAngle(), 90);
}

TEST(AxisMinorTicks, MarksBetweenAndBeyondTheMajorTicks)
{
    TChartAxis axis;
    axis.SetHorizontal(true);
    axis.IMinimum = 0;
    axis.IMaximum = 100;
    axis.SetPixelExtent(0, 400);
    axis.MinorTickCount = 3;
    // The ticks are set by hand, without a label pass. Three marks divide the 40 pixels into four
    // steps of 10. The order counts in the comparison: outer marks alternate below and above the
    // ticks, then the inner ones run downward.
    axis.Tick = {100, 140};
    // 130, 120 and 110 between the ticks; the same spacing beyond the outer ones
    const std::vector<int> expected{90, 150, 80, 160, 70, 170, 130, 120, 110};
    EXPECT_EQ(axis.MinorTickPositions(), expected);
}

}  // namespace
}  // namespace duz
