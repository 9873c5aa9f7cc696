/*
 * Checks chart functions by feeding them small hand-calculated sources and comparing the output
 * points with the expected numbers, and checks the volume series through its positions, pixels and
 * click results. Most function tests follow one path: build a source, set up the function, attach
 * both to an output line, then read that line's values back. Parameters are mostly set before the
 * function is attached, so that the first calculation already uses them. Financial functions take
 * candles as their source, and on-balance volume needs a second series for the volumes. Tests that
 * read screen positions draw the chart first.
 */
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzObject.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/CandleRegistration.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/FinancialFunctions.h"
#include "chart/series/GeometryFunctions.h"
#include "chart/series/DispersionFunctions.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PriceIndicators.h"
#include "chart/series/VolumeSeries.h"
#include "FunctionFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace duz {
namespace {

using charttest::FunctionSeriesTestBase;
using FunctionSeriesTest = FunctionSeriesTestBase;

// One row of a table test: Make builds the function, X and Y are the source points, and Expected
// holds the output Y values. An empty X leaves the positions to the source helper. The number of
// values in Expected matters as much as their size, since many functions give fewer points than
// they get.
struct FunctionCase {
    const char* Name;
    std::function<TDuzFunction*()> Make;
    std::vector<double> X, Y;
    std::vector<double> Expected;
};

// Returns a factory rather than a function object, so a table row can be built without creating
// anything and each call gives a new object. F has to be named by the caller because it cannot be
// deduced from a generic lambda. Setup is captured by value and outlives the temporary lambda
// passed in.
template <class F>
std::function<TDuzFunction*()> Make(std::function<void(F&)> Setup = {})
{
    return [Setup] {
        auto* f = new F(nullptr);
        // Rows that need no settings leave Setup empty, and calling an empty std::function throws
        // std::bad_function_call.
        if (Setup)
            Setup(*f);
        return f;
    };
}

// Output lengths differ by kind: a window average of period 3 over three points gives one value,
// momentum gives one fewer than its source, while performance, percentage change and slope keep
// the length and start with 0. Zero divisors and equal X values must give 0, not infinity or NaN.
TEST_F(FunctionSeriesTest, AveragesAndChangesOverTheirWindows)
{
    // Performance measures against the first value, percentage change against the previous one:
    // for 50, 75, 25 the last results are (25 - 50) / 50 = -50% and (25 - 75) / 75 = -66.7%. The
    // exponential average mixes in the previous source value, not the previous result: the second
    // point is 0.2·20 + 0.8·10 = 12, but the third is 0.2·20 + 0.8·20 = 20. EMA does carry its
    // result on: with period 3 the factor is 0.5, giving 0.5·4 + 0.5·2 = 3, then 0.5·6 + 0.5·3 =
    // 4.5.
    const FunctionCase cases[] = {
        {"plain average", Make<TMovingAverageFunction>([](auto& f) { f.InternalSetPeriod(3); }), {}, {10, 20, 30}, {20}},
        {"index weighted", Make<TMovingAverageFunction>([](auto& f) {
             // Weights are the places in the window, counted from 1: (1·10 + 2·20 + 3·30) / 6 =
             // 70/3.
             f.InternalSetPeriod(3);
             f.SetWeightedIndex(true);
         }),
         {}, {10, 20, 30}, {70.0 / 3}},
        {"X weighted, X all 0", Make<TMovingAverageFunction>([](auto& f) {
             // Both weightings are switched on, and the X weighting wins: index weights would give
             // values above 0, whereas X weights that add up to 0 must give 0 for both windows.
             f.InternalSetPeriod(2);
             f.SetWeighted(true);
             f.SetWeightedIndex(true);
         }),
         {0, 0, 0}, {10, 20, 30}, {0, 0}},
        {"X weighted", Make<TMovingAverageFunction>([](auto& f) {
             // The X values are the weights: (1·10 + 3·20) / (1 + 3) = 17.5.
             f.InternalSetPeriod(2);
             f.SetWeighted(true);
         }),
         {1, 3}, {10, 20}, {17.5}},
        {"exponential average", Make<TExpAverageFunction>(), {}, {10, 20, 20}, {10, 12, 20}},
        {"exponential average, weight 1", Make<TExpAverageFunction>([](auto& f) { f.SetWeight(1); }), {}, {10, 20, 5},
         {10, 20, 5}},
        {"EMA", Make<TExpMovAveFunction>([](auto& f) { f.InternalSetPeriod(3); }), {}, {2, 4, 6}, {2, 3, 4.5}},
        {"EMA of one point", Make<TExpMovAveFunction>([](auto& f) { f.InternalSetPeriod(3); }), {}, {2}, {}},
        {"SMMA", Make<TSmoothedMovAvgFunction>([](auto& f) { f.InternalSetPeriod(2); }), {}, {2, 4, 6, 8},
         {3, 4.5, 6.25}},
        {"momentum", Make<TMomentumFunction>(), {}, {5, 7, 4}, {2, -3}},
        {"momentum division", Make<TMomentumDivFunction>(), {}, {5, 7, 4}, {140, 400.0 / 7}},
        {"momentum division by 0", Make<TMomentumDivFunction>(), {}, {0, 7}, {0}},
        {"performance", Make<TPerformanceFunction>(), {}, {50, 75, 25}, {0, 50, -50}},
        {"performance from 0", Make<TPerformanceFunction>(), {}, {0, 75}, {0, 0}},
        {"percentage change", Make<TPercentChangeFunction>(), {}, {50, 75, 25}, {0, 50, -200.0 / 3}},
        {"percentage change from 0", Make<TPercentChangeFunction>(), {}, {0, 75}, {0, 0}},
        {"slope", Make<TSlopeFunction>(), {0, 2}, {1, 5}, {0, 2}},
        {"slope, same X", Make<TSlopeFunction>(), {2, 2}, {1, 5}, {0, 0}},
    };
    for (const FunctionCase& c : cases) {
        TLineSeries* out = Fed(c.Make(), Source(c.X, c.Y));
        const std::vector<double> got = YOf(out);
        // Stops the test on a wrong length, because the loop below indexes Expected by the
        // position in got.
        ASSERT_EQ(got.size(), c.Expected.size()) << c.Name;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.Expected[i], 1e-9) << c.Name << " point " << i;
    }
}

// SetComplete(true) divides by the number of values n, the default by n - 1. A single value or a
// constant source has no spread and must give 0, although the sample formula would divide by 0
// there.
TEST_F(FunctionSeriesTest, DispersionOverAllPointsOrGroups)
{
    // The mean is 5 and the squared deviations add up to 32, so the population result is √(32/8) =
    // 2 and the sample result √(32/7).
    const std::vector<double> eight{2, 4, 4, 4, 5, 5, 7, 9};
    // RMS of 3 and 4 starts from 9 + 16 = 25: divided by n - 1 = 1 the root is 5, divided by n = 2
    // it is √12.5. Variance divides by n by default: 5 / 4 = 1.25. For kurtosis the fourth powers
    // of the deviations add up to 10.25, while the standard deviation in the divisor is the sample
    // one, √(5/3).
    const FunctionCase cases[] = {
        {"std deviation, population", Make<TStdDeviationFunction>([](auto& f) { f.SetComplete(true); }), {}, eight, {2}},
        {"std deviation, sample", Make<TStdDeviationFunction>(), {}, eight, {std::sqrt(32.0 / 7)}},
        {"std deviation of one value", Make<TStdDeviationFunction>(), {}, {5}, {0}},
        {"RMS, sample", Make<TRMSFunction>(), {}, {3, 4}, {5}},
        {"RMS, population", Make<TRMSFunction>([](auto& f) { f.SetComplete(true); }), {}, {3, 4}, {std::sqrt(12.5)}},
        {"RMS of one value", Make<TRMSFunction>([](auto& f) { f.SetComplete(true); }), {}, {3}, {0}},
        {"variance", Make<TVarianceFunction>(), {}, {1, 2, 3, 4}, {1.25}},
        {"variance of one value", Make<TVarianceFunction>(), {}, {7}, {0}},
        {"skewness, symmetric", Make<TSkewnessFunction>(), {}, {1, 2, 3}, {0}},
        {"skewness, constant", Make<TSkewnessFunction>(), {}, {4, 4, 4}, {0}},
        {"kurtosis", Make<TKurtosisFunction>(), {}, {1, 2, 3, 4}, {10.25 / (3 * std::pow(std::sqrt(5.0 / 3), 4))}},
        {"kurtosis, constant", Make<TKurtosisFunction>(), {}, {4, 4, 4}, {0}},
    };
    // One value over all points: every point of the result carries it.
    for (const FunctionCase& c : cases) {
        TLineSeries* out = Fed(c.Make(), Source(c.X, c.Y));
        const std::vector<double> got = YOf(out);
        ASSERT_FALSE(got.empty()) << c.Name;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.Expected[0], 1e-9) << c.Name << " point " << i;
    }
    // Ties the kurtosis expression in the table to a readable number: 10.25 / (3 · 25/9) = 1.23.
    EXPECT_NEAR(10.25 / (3 * std::pow(std::sqrt(5.0 / 3), 4)), 1.23, 0.005);
}

// With period 2 the six points form three groups, yet each group's result is the skewness of all
// six points, not of its own two.
TEST_F(FunctionSeriesTest, SkewnessOfGroupsCoversTheWholeSource)
{
    TLineSeries* source = Source({}, {1, 2, 4, 8, 16, 3});
    auto* f = new TSkewnessFunction(nullptr);
    f->InternalSetPeriod(2);
    TLineSeries* out = Fed(f, source);
    const double whole = TSkewnessFunction::Distrib(source, 3);
    // The value 16 pulls the distribution to the right. A result clearly away from 0 keeps the
    // comparison below from being met by groups that merely return 0.
    EXPECT_GT(whole, 0.5);
    EXPECT_EQ(YOf(out), std::vector<double>(3, whole));
}

// Crossings are looked for between segments, so a source with one point has none. Where both lines
// have a point at the crossing, up to four pairs of segments meet there, and still only one point
// may come out.
TEST_F(FunctionSeriesTest, CrossPointsOfTwoPolylines)
{
    const struct {
        const char* Name;
        std::vector<double> XA, YA, XB, YB;
        std::vector<std::pair<double, double>> Expected;
    } cases[] = {
        {"one crossing", {0, 2}, {0, 2}, {0, 2}, {2, 0}, {{1, 1}}},
        {"parallel", {0, 2}, {0, 2}, {0, 2}, {1, 3}, {}},
        {"two crossings", {0, 2, 4}, {0, 2, 0}, {0, 4}, {1, 1}, {{1, 1}, {3, 1}}},
        {"one point only", {0}, {0}, {0, 2}, {2, 0}, {}},
        {"crossing at a point both share", {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {2, 1, 0}, {{1, 1}}},
        {"a point of one on a segment of the other", {0, 1, 2}, {0, 1, 2}, {0, 2}, {2, 0}, {{1, 1}}},
    };
    for (const auto& c : cases) {
        auto* target = new TLineSeries(chart.get());
        target->SetParentChart(chart.get());
        auto* f = new TCrossPointsFunction(nullptr);
        // The update bracket spans the wiring of both sources; the result is read only after
        // EndUpdate(), when the function has the pair it needs.
        f->BeginUpdate();
        target->SetFunction(f);
        target->InternalAddDataSource(Source(c.XA, c.YA));
        target->InternalAddDataSource(Source(c.XB, c.YB));
        f->EndUpdate();
        ASSERT_EQ(target->Count(), int(c.Expected.size())) << c.Name;
        for (int i = 0; i < target->Count(); ++i) {
            EXPECT_NEAR(target->XValues()->GetValue(i), c.Expected[std::size_t(i)].first, 1e-9) << c.Name;
            EXPECT_NEAR(target->YValues()->GetValue(i), c.Expected[std::size_t(i)].second, 1e-9) << c.Name;
        }
    }
    // A single source is a valid state while a chart is being set up, so it must give an empty
    // result rather than fail.
    auto* lone = new TLineSeries(chart.get());
    auto* f = new TCrossPointsFunction(nullptr);
    lone->SetFunction(f);
    lone->SetDataSource(Source({0, 2}, {0, 2}));
    EXPECT_EQ(lone->Count(), 0) << "one source has nothing to cross";
}

// The bounding box runs from 0 to 10 in X and 0 to 4 in Y, so its middle is (5, 2). The mean of
// the three points would have X = 4, which tells the two definitions apart.
TEST_F(FunctionSeriesTest, CentroidIsTheMiddleOfTheBoundingBox)
{
    TLineSeries* out = Fed(new TCentroidDuzFunction(nullptr), Source({0, 10, 2}, {0, 4, 2}));
    ASSERT_EQ(out->Count(), 1);
    EXPECT_EQ(out->XValues()->GetValue(0), 5);
    EXPECT_EQ(out->YValues()->GetValue(0), 2);

    // A horizontal series exchanges the roles of its value lists, so the same source must give the
    // middle with X and Y swapped.
    auto* horizontal = new THorizLineSeries(chart.get());
    horizontal->SetParentChart(chart.get());
    horizontal->SetFunction(new TCentroidDuzFunction(nullptr));
    horizontal->SetDataSource(Source({0, 10, 2}, {0, 4, 2}));
    ASSERT_EQ(horizontal->Count(), 1);
    EXPECT_EQ(horizontal->XValues()->GetValue(0), 2) << "swapped for a horizontal series";
    EXPECT_EQ(horizontal->YValues()->GetValue(0), 5);
}

// The fifth source point, (5, 5), lies inside the square and must not appear. Which corner comes
// first is left open: the test only asks that the last point repeats the first and that the others
// lie within 0.5 of a corner.
TEST_F(FunctionSeriesTest, PerimeterClosesTheHullOfTheSquare)
{
    TLineSeries* square = Source({0, 10, 10, 0, 5}, {0, 0, 10, 10, 5});
    Draw();
    TLineSeries* out = Fed(new TPerimeterFunction(nullptr), square);
    ASSERT_EQ(out->Count(), 5) << "four corners and the first again";
    EXPECT_NEAR(out->XValues()->GetValue(0), out->XValues()->GetValue(4), 1e-9);
    EXPECT_NEAR(out->YValues()->GetValue(0), out->YValues()->GetValue(4), 1e-9);
    for (int i = 0; i < 4; ++i) {
        const double x = out->XValues()->GetValue(i), y = out->YValues()->GetValue(i);
        EXPECT_TRUE((std::abs(x) < 0.5 || std::abs(x - 10) < 0.5) && (std::abs(y) < 0.5 || std::abs(y - 10) < 0.5))
            << i << ": " << x << ", " << y;
    }
}

// Both ends of the range 0 to 1 are allowed; 1 itself is used in the table of averages.
TEST_F(FunctionSeriesTest, ExpAverageWeightOutsideUnitRangeIsRefused)
{
    TExpAverageFunction f;
    f.SetWeight(0);
    EXPECT_THROW(f.SetWeight(1.0001), EDuzError);
    EXPECT_THROW(f.SetWeight(-0.1), EDuzError);
    // A refused value must leave the old weight in place, so the check has to come before the
    // assignment in the setter.
    EXPECT_EQ(f.Weight(), 0);
    // EXPECT_THROW shows only the type of the exception, so the text is checked by catching it
    // here.
    try {
        f.SetWeight(2);
    } catch (const EDuzError& e) {
        EXPECT_EQ(e.Message(), "ExpAverage Weight must be between 0 and 1");
    }
}

// The flag works against what its name suggests: with IgnoreNulls on, the null point counts with
// its stored 100; switched off, the point is left out. The setter alone must refresh the output,
// as nothing else is called before it is read.
TEST_F(FunctionSeriesTest, EmaSkipsNullsOnlyWhenAsked)
{
    TLineSeries* source = Source({}, {2, 100, 6, 8});
    source->SetNull(1);
    auto* f = new TExpMovAveFunction(nullptr);
    f->InternalSetPeriod(3);
    TLineSeries* out = Fed(f, source);
    EXPECT_EQ(out->Count(), 4) << "nulls take part with their stored value by default";
    f->SetIgnoreNulls(false);
    const std::vector<double> y = YOf(out);
    ASSERT_EQ(y.size(), 3u);
    EXPECT_DOUBLE_EQ(y[1], 4);  // 0.5·6 + 0.5·2
    // The second result keeps the position of the source point it came from, 2, and does not move
    // into the gap the null left.
    EXPECT_EQ(out->XValues()->GetValue(1), 2);
}

TEST_F(FunctionSeriesTest, SettersRecalculateOnlyOnChange)
{
    TLineSeries* source = Source({}, {10, 20, 30});
    auto* f = new TMovingAverageFunction(nullptr);
    f->InternalSetPeriod(3);
    TLineSeries* out = Fed(f, source);
    // The -1 serves as a marker: it survives setters called with the current value and is replaced
    // by 70/3 once a setting really changes.
    out->YValues()->SetValue(0, -1);  // a recalculation would overwrite it
    f->SetWeighted(false);
    f->SetWeightedIndex(false);
    EXPECT_EQ(out->YValues()->GetValue(0), -1);
    f->SetWeightedIndex(true);
    EXPECT_NEAR(out->YValues()->GetValue(0), 70.0 / 3, 1e-9);
}

// Fills a series that belongs to no chart and has no data source of its own. The old point 99 must
// be gone afterwards, leaving the averages of neighbouring pairs: 3, 5, 7.
TEST_F(FunctionSeriesTest, WorkingSeriesRefilledFromAnotherSource)
{
    TLineSeries* source = Source({}, {2, 4, 6, 8});
    TChartSeries work;
    auto* f = new TMovingAverageFunction(nullptr);
    f->InternalSetPeriod(2);
    work.SetFunction(f);
    work.AddXY(0, 99);
    ReCalculateSource(&work, source);
    EXPECT_EQ(YOf(&work), (std::vector<double>{3, 5, 7}));
    // The refill must close each update it opens, or the series would stay in the updating state.
    EXPECT_FALSE(work.IsUpdating());
}

// --- the volume series --------------------------------------------------------------------

class VolumeSeriesTest : public charttest::SeriesChartTest {
protected:
    // The colour given here is the one the pixel checks below look for.
    TVolumeSeries* Volume(std::initializer_list<double> Values)
    {
        auto* s = Add<TVolumeSeries>(0xFF0000, Values);
        return s;
    }
};

// Compares against the margins of the base class, so only the part added for the pen is tested: 1
// for width 1, 3 for width 3.
TEST_F(VolumeSeriesTest, MarginsGrowWithThePen)
{
    const struct {
        int Width, Extra;
    } cases[] = {{1, 1}, {3, 3}};
    for (auto c : cases) {
        TVolumeSeries s;
        s.Pen()->SetWidth(c.Width);
        int a = 0, b = 0, pa = 0, pb = 0;
        s.CalcHorizMargins(a, b);
        TCustomSeries& base = s;
        // The qualified name bypasses virtual dispatch; a plain call through the reference would
        // run the TVolumeSeries override again and the difference would be 0.
        base.TCustomSeries::CalcHorizMargins(pa, pb);
        EXPECT_EQ(a - pa, c.Extra) << c.Width;
        EXPECT_EQ(b - pb, c.Extra) << c.Width;
    }
}

// Without UseYOrigin the lines start at the bottom end of the axis, or at the top end when the
// axis is inverted; with it they start at the value 0. The chart is drawn after each change,
// before OriginPosition() is read.
TEST_F(VolumeSeriesTest, LinesStartAtTheAxisEndOrTheOrigin)
{
    chart->SetInternalCanvas(new TDuzCanvas3D);
    TVolumeSeries* s = Volume({5, 10, -4, 8});
    Draw();
    TChartAxis* axis = s->GetVertAxis();
    EXPECT_EQ(s->OriginPosition(), axis->IEndPos);
    axis->SetInverted(true);
    Draw();
    EXPECT_EQ(s->OriginPosition(), axis->IStartPos) << "hanging from the top";
    axis->SetInverted(false);
    s->SetUseYOrigin(true);
    auto bmp = Draw();
    EXPECT_EQ(s->OriginPosition(), s->CalcYPosValue(0));
    // point 2 lies below the origin: its line runs down from it
    const int x = s->CalcXPos(2);
    // Screen Y grows downwards, so halfway between the origin and the value -4 lies on the line,
    // while five pixels above the origin must be free of it.
    EXPECT_EQ(Pixel(*bmp, x, (s->OriginPosition() + s->CalcYPos(2)) / 2), TColor(0xFF0000));
    EXPECT_NE(Pixel(*bmp, x, s->OriginPosition() - 5), TColor(0xFF0000));
}

TEST_F(VolumeSeriesTest, EveryPassDrawsEachLineInTheSeriesColour)
{
    // The pen is kept between points of one colour; the first point of a later pass must
    // still take it, whichever end of the series the pass starts from.
    const struct {
        const char* Name;
        bool Inverted;
    } cases[] = {{"left to right", false}, {"inverted horizontal axis", true}};
    for (auto c : cases) {
        // Each round starts on a new chart, so no pen or axis state carries over from the other
        // direction.
        chart = charttest::MakeFlatChart(500, 400);
        chart->SetInternalCanvas(new TDuzCanvas3D);
        TVolumeSeries* s = Volume({5, 10, 4, 8});
        s->GetHorizAxis()->SetInverted(c.Inverted);
        s->GetVertAxis()->SetMinMax(0, 12);  // no line of zero length
        // The first picture is thrown away; the second is the later pass whose pen handling is
        // under test.
        Draw();
        auto bmp = Draw();
        for (int i = 0; i < s->Count(); ++i)
            EXPECT_EQ(Pixel(*bmp, s->CalcXPos(i), (s->OriginPosition() + s->CalcYPos(i)) / 2), TColor(0xFF0000))
                << c.Name << " point " << i;
    }
}

// A hit returns the index of the point, a miss -1. The reach to the side follows the pen: one
// pixel for width 1, three for width 3. Along the line the hit area ends at the value.
TEST_F(VolumeSeriesTest, ClickHitsOnlyTheLine)
{
    TVolumeSeries* s = Volume({5, 10, 4, 8});
    Draw();
    // Aims halfway between the value and the foot of the line, well away from both ends.
    const int x = s->CalcXPos(1), y = (s->CalcYPos(1) + s->OriginPosition()) / 2;
    EXPECT_EQ(s->Clicked(x, y), 1);
    EXPECT_EQ(s->Clicked(x + 1, y), 1) << "a line is one pixel wide on either side";
    EXPECT_EQ(s->Clicked(x + 2, y), -1) << "tolerance 0 with a pen of width 1";
    s->Pen()->SetWidth(3);
    EXPECT_EQ(s->Clicked(x + 3, y), 1);
    EXPECT_EQ(s->Clicked(x + 4, y), -1);
    EXPECT_EQ(s->Clicked(x, s->CalcYPos(1) - 5), -1) << "above the value";
}

TEST_F(VolumeSeriesTest, SampleValuesAndColourFollowTheSeries)
{
    TVolumeSeries s;
    EXPECT_EQ(s.NumSampleValues(), 40);
    s.AddSampleValues(40);
    EXPECT_EQ(s.Count(), 40);
    for (int i = 0; i < s.Count(); ++i)
        EXPECT_GE(s.YValues()->GetValue(i), 0);
    s.SetSeriesColor(0x00FF00);
    EXPECT_EQ(s.Pen()->Color(), TColor(0x00FF00));
    TVolumeSeries::SetSubGallery(&s, 3);
    EXPECT_TRUE(s.UseYOrigin());
}

}  // namespace
}  // namespace duz

namespace duz {
namespace {

// --- price functions ----------------------------------------------------------------------

class PriceFunctionTest : public FunctionSeriesTestBase {};

// Each volume is added when the close is above the open and taken off otherwise, also when both
// are equal. The mixed row runs 5, 5 - 3 = 2, 2 - 2 = 0, 0 + 4 = 4. The first volume is added
// whatever its direction, and the output ends where the shorter of the two series ends.
TEST_F(PriceFunctionTest, OnBalanceVolumeFollowsCloseAgainstOpen)
{
    const struct {
        const char* Name;
        std::vector<std::array<double, 2>> OpenClose;
        std::vector<double> Volumes, Expected;
    } cases[] = {
        // up, equal (taken off), down, up
        {"mixed", {{10, 12}, {12, 12}, {12, 11}, {11, 13}}, {5, 3, 2, 4}, {5, 2, 0, 4}},
        {"first period down still adds", {{12, 10}, {10, 9}}, {5, 1}, {5, 4}},
        {"volume shorter than prices", {{10, 12}, {12, 13}, {13, 14}}, {5, 1}, {5, 6}},
    };
    for (const auto& c : cases) {
        TCandleSeries* prices = Prices(c.OpenClose);
        TLineSeries* volume = Source({}, c.Volumes);
        auto* f = new TOBVFunction(nullptr);
        // The volume series is set before the function is fed, so the first calculation already
        // has both inputs.
        f->SetVolume(volume);
        TLineSeries* out = Fed(f, prices);
        EXPECT_EQ(YOf(out), c.Expected) << c.Name;
    }
}

TEST_F(PriceFunctionTest, OnBalanceVolumeForgetsAFreedVolumeSeries)
{
    TCandleSeries* prices = Prices({{10, 12}, {12, 13}});
    TLineSeries* volume = Source({}, {5, 1});
    auto* f = new TOBVFunction(nullptr);
    f->SetVolume(volume);
    TLineSeries* out = Fed(f, prices);
    EXPECT_EQ(out->Count(), 2);
    // The function holds a plain pointer to a series it does not own, so it has to be told of the
    // deletion: the pointer goes back to null and the output is emptied without any further call.
    delete volume;
    EXPECT_EQ(f->Volume(), nullptr);
    EXPECT_EQ(out->Count(), 0);

    TLineSeries* plain = Source({}, {1, 2});
    // A new volume series is supplied first, so the empty result below comes from the source
    // without prices, not from a missing volume.
    f->SetVolume(Source({}, {5, 1}));
    out->SetDataSource(plain);
    EXPECT_EQ(out->Count(), 0) << "a source without prices gives nothing";
}

// The preview starts with candles and two lines, removes the line at index 1 and appends a volume
// series and a fast line, giving 3 - 1 + 2 = 4 series. The remaining line moves up to index 1.
TEST_F(PriceFunctionTest, OnBalanceVolumePreviewReplacesTheSecondSeriesOnly)
{
    RegisterDuzCandleUnit();
    ASSERT_NE(DuzVolumeSeriesClass, nullptr);
    auto* candles = new TCandleSeries(chart.get());
    candles->SetParentChart(chart.get());
    candles->FillSampleValues(12);
    Source({}, {1, 2});
    TLineSeries* third = Source({}, {3, 4});
    auto* f = new TOBVFunction(chart.get());
    f->PrepareForGallery(chart.get());

    ASSERT_EQ(chart->SeriesCount(), 4);
    EXPECT_EQ(chart->Series(0), candles);
    EXPECT_EQ(chart->Series(1), third) << "only the second series goes";
    TChartSeries* volume = chart->Series(2);
    // Comparing the addresses of the class information demands exactly the registered class; a
    // derived one would not pass.
    EXPECT_EQ(&volume->ClassInfo(), DuzVolumeSeriesClass);
    EXPECT_EQ(volume->Count(), candles->Count());
    EXPECT_EQ(volume->Title(), DuzMsg_GalleryVolume);
    EXPECT_EQ(f->Volume(), volume);
    auto* line = dynamic_cast<TFastLineSeries*>(chart->Series(3));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->FunctionType(), f);
    EXPECT_EQ(line->DataSource(), candles);
    // The on-balance line and the volumes must share one vertical axis.
    EXPECT_EQ(volume->VertAxis(), line->VertAxis());
}

// The first result stands at point 2, so n points give n - 2 results. It starts at the low 9 and
// then moves towards the highest high by the capped factor 0.05: 9 + 0.05·(12 - 9) = 9.15, then
// 9.15 + 0.05·(13 - 9.15) = 9.3425.
TEST_F(PriceFunctionTest, StopAndReverseFromTheThirdPoint)
{
    const std::vector<double> highs{10, 11, 12, 13, 14}, lows{9, 10.95, 11, 12, 13};
    auto pricesOf = [&](int n) {
        auto* s = new TCandleSeries(chart.get());
        s->SetParentChart(chart.get());
        for (int i = 0; i < n; ++i)
            s->AddCandle(i, lows[std::size_t(i)], highs[std::size_t(i)], lows[std::size_t(i)], i == 0 ? 9 : lows[std::size_t(i)]);
        return s;
    };
    auto* f = new TSARFunction(nullptr);
    f->SetAccelerationFactor(0.1);
    f->SetMaxStep(0.05);  // below the factor: every new extreme caps the acceleration at it
    TLineSeries* out = Fed(f, pricesOf(5));
    const std::vector<double> y = YOf(out);
    ASSERT_EQ(y.size(), 3u);
    EXPECT_DOUBLE_EQ(y[0], 9);
    EXPECT_DOUBLE_EQ(y[1], 9.15);
    EXPECT_DOUBLE_EQ(y[2], 9.3425);
    EXPECT_EQ(out->XValues()->GetValue(0), 2);

    out->SetDataSource(pricesOf(3));
    EXPECT_EQ(out->Count(), 1) << "three points give one";
    out->SetDataSource(pricesOf(2));
    EXPECT_EQ(out->Count(), 0);
}

// Calls the calculation directly with plain vectors, without series or chart. Its result is
// indexed like the source points, so s[2] belongs to the third point; no points must give an empty
// vector.
TEST_F(PriceFunctionTest, StopAndReverseTurnsOnStrictCrossings)
{
    TSARFunction f;
    // rising start; the low of point 2 lies below the stop: the trend turns to the extreme high
    const std::vector<double> s = f.CalculateSAR(3, 9, {10, 11, 12}, {8, 9, 5});
    EXPECT_DOUBLE_EQ(s[2], 10);
    EXPECT_TRUE(f.CalculateSAR(0, 0, {}, {}).empty());
}

// The first value is the plain mean of the first three ranges, (2 + 4 + 6) / 3 = 4, placed at
// point 2. Later ones carry it on: (4·2 + 8) / 3 = 16/3.
TEST_F(PriceFunctionTest, AverageTrueRangeSmoothsAfterItsFirstPeriod)
{
    auto* prices = new TCandleSeries(chart.get());
    prices->SetParentChart(chart.get());
    int x = 0;
    // Each candle closes at 10, the middle of every range, so the distance from the previous close
    // to a high or low is only half the span and never the largest.
    for (double range : {2.0, 4.0, 6.0, 8.0})  // every true range is the high-low span
        prices->AddCandle(x++, 10, 10 + range / 2, 10 - range / 2, 10);
    auto* f = new TATRFunction(nullptr);
    f->InternalSetPeriod(3);
    TLineSeries* out = Fed(f, prices);
    const std::vector<double> y = YOf(out);
    ASSERT_EQ(y.size(), 2u);
    EXPECT_DOUBLE_EQ(y[0], 4);
    EXPECT_DOUBLE_EQ(y[1], 16.0 / 3);
    EXPECT_EQ(out->XValues()->GetValue(0), 2);

    // Uses SetPeriod because the function is already attached: the output must follow at once,
    // with nothing else called in between.
    f->SetPeriod(5);
    EXPECT_EQ(out->Count(), 0) << "fewer points than the period";
}

// The result is 100 - 100 / (1 + up / down), and 100 where nothing went down. Closes 10, 11, 10
// have one gain and one loss of 1, hence 50. A window of one point holds no change, so even the
// fall from 12 to 9 gives 100. The open-close style adds up whole closes, not differences: 12 up
// and 10 down give about 54.5.
TEST_F(PriceFunctionTest, RelativeStrengthOfEachWindow)
{
    const struct {
        const char* Name;
        TRSIStyle Style;
        double Period;
        std::vector<std::array<double, 2>> OpenClose;
        std::vector<double> Expected;
    } cases[] = {
        {"closes, one loss and one gain", rsiClose, 3, {{10, 10}, {10, 11}, {11, 10}}, {50}},
        {"closes, one-point windows", rsiClose, 1, {{10, 10}, {10, 12}, {12, 9}}, {100, 100, 100}},
        {"open-close, no loss", rsiOpenClose, 2, {{9, 10}, {10, 11}, {11, 12}}, {100, 100}},
        // closes summed by direction: up 12, down 10 over two points
        {"open-close, mixed", rsiOpenClose, 2, {{10, 12}, {12, 10}}, {100 - 100 / (12.0 / 10 + 1)}},
    };
    for (const auto& c : cases) {
        auto* f = new TRSIFunction(nullptr);
        f->SetStyle(c.Style);
        f->InternalSetPeriod(c.Period);
        TLineSeries* out = Fed(f, Prices(c.OpenClose));
        const std::vector<double> y = YOf(out);
        ASSERT_EQ(y.size(), c.Expected.size()) << c.Name;
        for (std::size_t i = 0; i < y.size(); ++i)
            EXPECT_NEAR(y[i], c.Expected[i], 1e-9) << c.Name << " point " << i;
    }
}

// Sources are judged by their type alone: the candles are accepted although they hold no points.
TEST_F(PriceFunctionTest, OnlyPriceSeriesFeedFinancialFunctions)
{
    TSARFunction f;
    TLineSeries line;
    TCandleSeries candles;
    EXPECT_FALSE(f.IsValidSource(&line));
    EXPECT_TRUE(f.IsValidSource(&candles));
    TRSIFunction rsi;
    EXPECT_FALSE(rsi.IsValidSource(&line));
    EXPECT_TRUE(rsi.IsValidSource(&candles));

    // HideSeries takes any series, not just prices, and removes it from the legend, from what is
    // stored and from the editor in one call.
    TFinancialFunction::HideSeries(&line);
    EXPECT_FALSE(line.ShowInLegend());
    EXPECT_TRUE(line.DontSerialize);
    EXPECT_FALSE(line.ShowInEditor);
}

}  // namespace
}  // namespace duz
