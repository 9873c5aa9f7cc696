/*
 * Checks the chart's indicator functions (directional index, compression, oscillators, bands,
 * money flow, median price averages) against values worked out by hand. A typical test builds a
 * source with Candles or Source, configures a function and lets Fed attach both to a target, after
 * which the target and the extra series held by the function, such as a signal line or a lower
 * band, are filled. YOf and XOf read the results back, so the values and the bar where an
 * indicator starts are both pinned. The setter tests plant a marker value in the output and see
 * whether a recalculation overwrites it. The last test needs no chart and asks the property system
 * which settings get stored.
 */
#include "chart/engine/ChartValueList.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/BandFunctions.h"
#include "chart/series/CompressFunction.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/MedianPriceFunctions.h"
#include "chart/series/MoneyFlowFunctions.h"
#include "chart/series/Oscillators.h"
#include "chart/series/PriceIndicators.h"
#include "chart/series/VolumeSeries.h"
#include "platform/text/Format.h"
#include "FunctionFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace duz::indicatortest {

using Prices4 = std::vector<std::array<double, 4>>;  // open, high, low, close

// Adds a comparison helper and a price generator to the series builders of the base. Both are
// static and keep no state, so they can be used in any order within a test.
class IndicatorTest : public charttest::FunctionSeriesTestBase {
protected:
    // The tolerance of 1e-9 is there because expected values such as 600/17 have no exact binary
    // form. Name ends up in the failure message and is what tells the rows of a case table apart.
    static void ExpectValues(const std::vector<double>& Got, const std::vector<double>& Want, const char* Name)
    {
        // A length mismatch leaves the helper before the loop can index past the shorter list.
        // ASSERT returns from this helper only, so the calling test still goes on with its next
        // line.
        ASSERT_EQ(Got.size(), Want.size()) << Name;
        for (std::size_t i = 0; i < Got.size(); ++i)
            EXPECT_NEAR(Got[i], Want[i], 1e-9) << Name << " point " << i;
    }
    // n periods whose prices follow a saw-tooth, so that every indicator has something to do.
    static Prices4 Saw(int N)
    {
        Prices4 p;
        for (int i = 0; i < N; ++i) {
            // Bar 0 has mid 100, giving open 99, high 102, low 98 and close 101; bar 1 has mid 101
            // and high 104. The range is 4 on even bars and 5 on odd ones, never 0, so a formula
            // dividing by high minus low has a usable divisor. Tests that want the zero range
            // build their own bars.
            const double mid = 100 + (i % 7) * 3 - (i % 3) * 2;
            p.push_back({mid - 1, mid + 2 + i % 2, mid - 2, mid + 1});
        }
        return p;
    }
};

// --- directional index and compression ----------------------------------------------------

TEST_F(IndicatorTest, DirectionalIndexNeedsTwoPeriodsOfPoints)
{
    // The default period is 14. With 28 bars the two direction lines run from bar 14 to bar 27,
    // which is 14 points, while the index starts at bar 2 * 14 - 2 = 26 and so has 2. One bar
    // fewer must leave all three series empty, not just the index.
    const struct {
        int Points;
        std::size_t Lines, Index;
    } cases[] = {{27, 0, 0}, {28, 14, 2}};
    for (auto c : cases) {
        auto* f = new TADXFunction(nullptr);
        TLineSeries* out = Fed(f, Candles(Saw(c.Points)));
        EXPECT_EQ(std::size_t(f->DMUp()->Count()), c.Lines) << c.Points;
        EXPECT_EQ(std::size_t(f->DMDown()->Count()), c.Lines) << c.Points;
        EXPECT_EQ(std::size_t(out->Count()), c.Index) << c.Points;
        if (c.Lines) {
            EXPECT_EQ(f->DMUp()->XValues()->GetValue(0), 14);
            EXPECT_EQ(XOf(out), (std::vector<double>{26, 27}));
        }
    }
}

TEST_F(IndicatorTest, DirectionalIndexSmoothsTheMovementsOfEachPeriod)
{
    // Period 2: true ranges 3, 4, 5, 3; +DM 2, 0, 2, 1; −DM 0, 2, 0, 0 (from point 1 on).
    // Smoothed sums from point 2: TR 7, 8.5, 7.25; +DM 2, 3, 2.5; −DM 2, 1, 0.5.
    auto* f = new TADXFunction(nullptr);
    // The period is set before Fed attaches the function, so the first fill already uses it.
    f->InternalSetPeriod(2);
    TLineSeries* out =
        Fed(f, Candles({{9, 10, 8, 9}, {10, 12, 9, 11}, {9, 11, 7, 8}, {11, 13, 10, 12}, {12, 14, 11, 13}}));
    // A smoothed sum loses half of itself at period 2 before the new movement is added: the true
    // range goes 7, then 7 - 3.5 + 5 = 8.5, then 8.5 - 4.25 + 3 = 7.25. A line value is 100 times
    // its movement sum over the range sum, so point 3 gives 100 * 3 / 8.5 = 600/17.
    ExpectValues(YOf(f->DMUp()), {200.0 / 7, 600.0 / 17, 1000.0 / 29}, "+DI");
    ExpectValues(YOf(f->DMDown()), {200.0 / 7, 200.0 / 17, 200.0 / 29}, "-DI");
    EXPECT_EQ(XOf(f->DMUp()), (std::vector<double>{2, 3, 4}));
    // DX 0, 50, 66.67; the first index is the mean of the DX up to point 2, then Wilder's.
    ExpectValues(YOf(out), {0, 25, 275.0 / 6}, "ADX");
    // The index starts at 2 * 2 - 2 = 2, the same bar as the direction lines; the two starts
    // coincide at this period but not at 14, where they are 14 and 26.
    EXPECT_EQ(XOf(out), (std::vector<double>{2, 3, 4}));
}

TEST_F(IndicatorTest, DirectionalIndexOfFlatMovementsIsZero)
{
    // Highs never above the one before, lows never below: no directional movement.
    Prices4 inside{{10, 20, 0, 10}};
    // Each bar lies inside the one before it: highs run 20, 19, 18 and lows 0, 1, 2. The true
    // range stays positive here, so the zeros come from the movements alone.
    for (int i = 1; i < 6; ++i)
        inside.push_back({10, 20.0 - i, double(i), 10});
    // With a true range of 0 the direction lines would divide 0 by 0. The exact comparison with 0
    // below also fails on NaN, so it catches a missing guard.
    Prices4 still(6, {10, 10, 10, 10});  // no true range at all
    for (const Prices4& p : {inside, still}) {
        auto* f = new TADXFunction(nullptr);
        f->InternalSetPeriod(2);
        TLineSeries* out = Fed(f, Candles(p));
        ASSERT_GT(out->Count(), 0);
        for (double v : YOf(out))
            EXPECT_EQ(v, 0);
        // The direction line is checked along with the index, because equal nonzero lines would
        // also give an index of 0.
        for (double v : YOf(f->DMUp()))
            EXPECT_EQ(v, 0);
    }
}

TEST_F(IndicatorTest, CompressionBucketsByPointsOrCalendar)
{
    // Wednesday 3 January 2018 to Tuesday 9 January.
    const double wednesday = EncodeDate(2018, 1, 3);
    // Days count from Sunday as 1, so 4 is Wednesday. The bucket boundaries expected below rest on
    // this, hence the check before anything is built.
    ASSERT_EQ(DayOfWeek(wednesday), 4);
    auto* daily = new TCandleSeries(chart.get());
    daily->SetParentChart(chart.get());
    for (int d = 0; d < 7; ++d)
        daily->AddCandle(wednesday + d, 10 + d, 20 + d, 5 + d, 11 + d);
    // The function is left at its default unit, the week. Days 0 to 4 run from Wednesday to Sunday
    // and form the first bucket: open 10 from day 0, high 20 + 4 = 24, low 5 from day 0, close 11
    // + 4 = 15. The bucket carries the date of its last day.
    auto* weekly = Fed<TCandleSeries>(new TCompressFunction(nullptr), daily);
    ASSERT_EQ(weekly->Count(), 2) << "Wednesday to Sunday, then Monday and Tuesday";
    EXPECT_EQ(weekly->OpenValues()->GetValue(0), 10);
    EXPECT_EQ(weekly->HighValues()->GetValue(0), 24);
    EXPECT_EQ(weekly->LowValues()->GetValue(0), 5);
    EXPECT_EQ(weekly->CloseValues()->GetValue(0), 15);
    EXPECT_EQ(weekly->DateValues()->GetValue(0), wednesday + 4);
    // Day 6 has the highest price, 20 + 6 = 26, and it falls in the second bucket. The list's
    // maximum has to reflect it even though a bucket's prices keep changing after the point was
    // added.
    EXPECT_EQ(weekly->HighValues()->MaxValue(), 26) << "extremes follow the lists written in place";

    auto* byFive = new TCompressFunction(nullptr);
    byFive->InternalSetPeriod(5);
    auto* fives = Fed<TCandleSeries>(byFive, Candles(Saw(12)));
    // A period of 5 groups by point count instead of by date: bars 0 to 4, 5 to 9, and the
    // incomplete rest 10 and 11. The short last bucket is kept, at the X of its last bar.
    EXPECT_EQ(XOf(fives), (std::vector<double>{4, 9, 11}));

    // A plain source gives its own value as every price.
    auto* plain = Fed<TCandleSeries>(new TCompressFunction(nullptr), Source({0.5, 0.6, 0.7}, {3, 5, 1}));
    // The three X values are fractions of one day, so they share a week and end up in a single
    // bucket.
    ASSERT_EQ(plain->Count(), 1);
    EXPECT_EQ(plain->OpenValues()->GetValue(0), 3);
    EXPECT_EQ(plain->HighValues()->GetValue(0), 5);
    EXPECT_EQ(plain->LowValues()->GetValue(0), 1);
    EXPECT_EQ(plain->CloseValues()->GetValue(0), 1);

    // Minute 0 has key 0, the key before the first point: the first point still opens a bucket.
    auto* minutes = new TCompressFunction(nullptr);
    minutes->SetCompress(ocMinute);
    // Adding 0.5 to a date gives noon, where the minute is 0. The points after 10 and 70 seconds
    // fall in minutes 0 and 1, so the closes are 2, the last value of the first bucket, and 3.
    const double noon = EncodeDate(2018, 1, 3) + 0.5;
    auto* byMinute =
        Fed<TCandleSeries>(minutes, Source({noon, noon + 10.0 / 86400, noon + 70.0 / 86400}, {1, 2, 3}));
    EXPECT_EQ(YOf(byMinute), (std::vector<double>{2, 3}));

    TLineSeries* notPrices = Fed(new TCompressFunction(nullptr), Source({}, {1, 2}));
    EXPECT_EQ(notPrices->Count(), 0) << "only a price series can hold the buckets";
}

TEST_F(IndicatorTest, CompressionSumsTheVolumeOfEachBucket)
{
    TCandleSeries* daily = Candles(Saw(5));
    // Bars pair with volumes by index: the buckets hold bars 0 and 1, 2 and 3, and 4 alone, giving
    // 1 + 2 = 3, 4 + 8 = 12, and 0 for the bar that has no volume.
    TLineSeries* volume = Source({}, {1, 2, 4, 8});  // one period short
    // The targets are plain locals in no chart, and CompressSeries is called directly. This covers
    // the route that needs neither Fed nor a data source, and it is the one that takes a volume
    // series.
    TCandleSeries weekly;
    TChartSeries weeklyVolume;
    TCompressFunction f;
    f.InternalSetPeriod(2);
    f.CompressSeries(daily, &weekly, &weeklyVolume, volume);
    EXPECT_EQ(XOf(&weekly), (std::vector<double>{1, 3, 4}));
    EXPECT_EQ(YOf(&weeklyVolume), (std::vector<double>{3, 12, 0})) << "no volume beyond its series";
    EXPECT_EQ(XOf(&weeklyVolume), (std::vector<double>{1, 3, 4}));
    EXPECT_EQ(weeklyVolume.YValues()->MaxValue(), 12);
}

// A date handler may move a bucket before the earlier ones: its later points go on into
// that bucket, wherever the new point was placed, and the other buckets keep their prices.
TEST_F(IndicatorTest, CompressionFillsTheBucketItOpened)
{
    TCandleSeries* daily = Candles({{10, 12, 9, 11}, {20, 22, 19, 21}, {30, 32, 29, 31}, {40, 45, 35, 41}});
    auto* f = new TCompressFunction(nullptr);
    f->SetCompress(ocDay);
    // The date arrives by reference, so the handler decides the bucket by overwriting it. Points 0
    // and 1 keep days 0 and 1; points 2 and 3 both become day -5 and share one bucket.
    f->OnGetDate = [](TCompressFunction*, TChartSeries*, double& ADate, int ValueIndex) {
        if (ValueIndex >= 2)
            ADate = -5;  // the last two periods fall on one day before the others
    };
    auto* out = Fed<TCandleSeries>(f, daily);
    ASSERT_EQ(out->Count(), 3);
    // The buckets are looked up by date because the position of the moved one among the three is
    // not what is being tested. A failed lookup would be negative, and the assertions stop the
    // test before that is used as an index.
    const int moved = out->DateValues()->Locate(3);  // the bucket's date is its last source date
    const int second = out->DateValues()->Locate(1);
    ASSERT_GE(moved, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(out->OpenValues()->GetValue(moved), 30);
    // The moved bucket merges bars 2 and 3: high is the larger of 32 and 45, low the smaller of 29
    // and 35, open comes from bar 2 and close from bar 3.
    EXPECT_EQ(out->HighValues()->GetValue(moved), 45);
    EXPECT_EQ(out->LowValues()->GetValue(moved), 29);
    EXPECT_EQ(out->CloseValues()->GetValue(moved), 41);
    EXPECT_EQ(out->HighValues()->GetValue(second), 22) << "the bucket of point 1 keeps its own prices";
    EXPECT_EQ(out->CloseValues()->GetValue(second), 21);
}

// --- oscillators --------------------------------------------------------------------------

TEST_F(IndicatorTest, StochasticPlacesTheCloseInTheRange)
{
    auto* f = new TStochasticFunction(nullptr);
    f->InternalSetPeriod(3);
    TLineSeries* out = Fed(f, Candles({{3, 5, 1, 4}, {4, 6, 2, 5}, {5, 7, 3, 6}}));
    // Three bars give one value: the lowest low is 1, the highest high 7 and the last close 6, so
    // 5 / 6 * 100, about 83.3.
    ExpectValues(YOf(out), {(6.0 - 1) / (7 - 1) * 100}, "stochastic");
    auto* flat = new TStochasticFunction(nullptr);
    flat->InternalSetPeriod(2);
    // A range of 0 has to give 0 instead of a division by zero, and the point is still added.
    ExpectValues(YOf(Fed(flat, Candles({{5, 5, 5, 5}, {5, 5, 5, 5}}))), {0}, "high equal to low");
}

TEST_F(IndicatorTest, MacdOfAConstantSourceIsZeroEverywhere)
{
    auto* f = new TMACDFunction(nullptr);
    EXPECT_EQ(f->Period(), 26);
    EXPECT_EQ(f->Period2(), 12);
    EXPECT_EQ(f->Period3(), 9);
    // The series is wired by hand instead of through Fed, because its colour must be white before
    // the function is attached.
    auto* target = new TLineSeries(chart.get());
    target->SetParentChart(chart.get());
    target->SetSeriesColor(0xFFFFFF);
    target->SetFunction(f);
    target->SetDataSource(Source({}, std::vector<double>(30, 7)));
    EXPECT_EQ(target->SeriesColor(), TColor(0xFF0000)) << "white turns blue";
    ASSERT_EQ(target->Count(), 30);
    ExpectValues(YOf(target), std::vector<double>(30, 0), "MACD");
    ExpectValues(YOf(f->Signal()), std::vector<double>(30, 0), "signal");
    ExpectValues(YOf(f->Histogram()), std::vector<double>(30, 0), "histogram");

    f->SetPeriod2(0.5);
    EXPECT_EQ(f->Period2(), 1) << "a fast period below 1 becomes 1";

    // One point is too few for this indicator. The 30 points of the previous source must also
    // vanish from the line, the signal and the histogram, so nothing stale stays on the chart.
    target->SetDataSource(Source({}, {7}));
    EXPECT_EQ(target->Count(), 0);
    EXPECT_EQ(f->Signal()->Count(), 0);
    EXPECT_EQ(f->Histogram()->Count(), 0);
}

// A fast period that differs from the one held is taken (below 1 as 1) and recalculates,
// also when it comes out as the period held.
TEST_F(IndicatorTest, MacdFastPeriodBelowOneCountsAsOne)
{
    // The comparison is made with the value as given, before it is raised to 1. That is why 0.5
    // against a held 1 recalculates although the period stays 1, while 1 against 1 does nothing.
    const struct {
        double Held, Given, Period;
        bool Recalculates;
    } cases[] = {
        {12, 12, 12, false},
        {12, 0.5, 1, true},
        {1, 0.5, 1, true},
        {1, 1, 1, false},
    };
    for (auto c : cases) {
        auto* f = new TMACDFunction(nullptr);
        TLineSeries* out = Fed(f, Candles(Saw(30)));
        // The held value is set before the marker is planted, since this call may itself
        // recalculate and would wipe the marker.
        f->SetPeriod2(c.Held);
        ASSERT_GT(out->Count(), 0);
        const double marker = -12345;
        out->YValues()->Value[0] = marker;  // a recalculation overwrites it
        f->SetPeriod2(c.Given);
        EXPECT_EQ(f->Period2(), c.Period) << c.Held << " -> " << c.Given;
        EXPECT_EQ(out->YValues()->GetValue(0) != marker, c.Recalculates) << c.Held << " -> " << c.Given;
    }
}

TEST_F(IndicatorTest, MacdIsTheFastMinusTheSlowAverage)
{
    auto* f = new TMACDFunction(nullptr);
    // The smoothing factor is 2 / (period + 1), so a period of 1 gives 1 and the average equals
    // the source.
    f->SetPeriod2(1);                 // the fast average is the source itself
    f->InternalSetPeriod(3);          // k = 0.5
    // The slow average starts at 2 and moves halfway to each new value: 2, then 2 + 0.5 * 2 = 3,
    // then 3 + 0.5 * 3 = 4.5.
    TLineSeries* out = Fed(f, Source({}, {2, 4, 6}));
    ExpectValues(YOf(out), {0, 1, 1.5}, "MACD");  // source minus 2, 3, 4.5
    f->SetPeriod3(1);
    ExpectValues(YOf(f->Signal()), {0, 1, 1.5}, "a one-point signal follows the line");
    // The histogram is the line minus its signal, so it is 0 wherever the two coincide.
    ExpectValues(YOf(f->Histogram()), {0, 0, 0}, "histogram");
}

TEST_F(IndicatorTest, VolumeOscillatorInPercentOrPoints)
{
    // In points mode the difference of the averages is multiplied by 100: (110 - 105) * 100 = 500.
    // In percent mode the same difference is divided by the fast average, 100 * 5 / 110, and a
    // fast average of 0 has to give 0.
    const struct {
        const char* Name;
        bool Percentage;
        std::vector<double> Source, Expected;
    } cases[] = {
        // fast k = 0.5 (period 3), slow k = 0.25 (period 7): 100, 110 against 100, 105
        {"points", false, {100, 120}, {0, 500}},
        {"percent of the fast average", true, {100, 120}, {0, 100 * 5.0 / 110}},
        {"constant", true, {4, 4, 4}, {0, 0, 0}},
        {"fast average of 0", true, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        auto* f = new TPVOFunction(nullptr);
        // The main period drives the fast average here and Period2 the slow one, the reverse of
        // TMACDFunction. Swapping the two calls would turn the expected 500 into -500.
        f->InternalSetPeriod(3);
        f->SetPeriod2(7);
        f->SetPercentage(c.Percentage);
        ExpectValues(YOf(Fed(f, Source({}, c.Source))), c.Expected, c.Name);
    }
}

// --- bands --------------------------------------------------------------------------------

TEST_F(IndicatorTest, BollingerBandsAroundTheAverage)
{
    // The bands lie 2 deviations from the average. For the window 1, 3 the mean is 2 and the
    // deviation 1 (divided by the count, not the count minus 1), so the bands are 4 and 0. The
    // exponential row moves the centre to 1 + 2/3 * 2 = 7/3, but the distance stays 2 because the
    // deviation is still taken about the window's own mean.
    const struct {
        const char* Name;
        double Period;
        bool Exponential;
        std::vector<double> Source, Upper, Lower;
    } cases[] = {
        {"moving average, period 2", 2, false, {1, 3, 5}, {4, 6}, {0, 2}},
        {"constant", 3, false, {5, 5, 5, 5}, {5, 5}, {5, 5}},
        // the exponential average has a point per source point: 1, then 7/3
        {"exponential", 2, true, {1, 3}, {7.0 / 3 + 2}, {7.0 / 3 - 2}},
        // a period that rounds to 0 has no window; an exponential average of one point has none
        {"period rounding to 0", 0.4, false, {1, 3, 5}, {}, {}},
        {"exponential over one point", 1, true, {4}, {}, {}},
    };
    // The average's series passes through the source's chart; a source in no chart is
    // averaged all the same.
    for (bool inChart : {true, false})
        for (const auto& c : cases) {
            auto* f = new TBollingerFunction(nullptr);
            f->InternalSetPeriod(c.Period);
            // Set explicitly for both kinds of row, because exponential is the default.
            f->SetExponential(c.Exponential);
            TLineSeries* source = Source({}, c.Source);
            if (!inChart)
                source->SetParentChart(nullptr);
            // Counted after the source has been placed or taken out, so the difference comes only
            // from attaching the function: the target and the lower band. A leftover average
            // series would make it 3.
            const int series = chart->SeriesCount();
            TLineSeries* upper = Fed(f, source);
            ExpectValues(YOf(upper), c.Upper, c.Name);
            ExpectValues(YOf(f->LowBand()), c.Lower, c.Name);
            EXPECT_EQ(chart->SeriesCount(), series + 2) << c.Name << ": the bands only";
        }
}

TEST_F(IndicatorTest, CommodityChannelIndexInMeanDeviations)
{
    auto* f = new TCCIFunction(nullptr);
    EXPECT_EQ(f->Period(), 20);
    EXPECT_EQ(f->Constant(), 0.015);
    f->InternalSetPeriod(3);
    TLineSeries* out = Fed(f, Source({}, {1, 2, 3}));
    // The mean deviation of 1, 2, 3 about 2 is (1 + 0 + 1) / 3, so the index is (3 - 2) / (0.015 *
    // 2/3) = 100. Only bar 2 has a full window.
    ExpectValues(YOf(out), {100}, "a = 2, md = 2/3");
    EXPECT_EQ(XOf(out), std::vector<double>{2});
    f->SetConstant(0);
    // The change refills the attached line at once: with a factor of 1 the value is 1 / (2/3) =
    // 1.5.
    ExpectValues(YOf(out), {1.5}, "a constant of 0 acts as 1");

    auto* flat = new TCCIFunction(nullptr);
    flat->InternalSetPeriod(3);
    // Unlike the stochastic, which reports 0 for a flat range, this function leaves the point out.
    EXPECT_EQ(Fed(flat, Source({}, {4, 4, 4, 4}))->Count(), 0) << "no deviation, no index";
    auto* prices = new TCCIFunction(nullptr);
    prices->InternalSetPeriod(2);
    // typical prices (high + low + close) / 3: 2, 4
    ExpectValues(YOf(Fed(prices, Candles({{0, 3, 0, 3}, {0, 6, 0, 6}}))), {1 / (1 * 0.015)}, "typical price");
}

TEST_F(IndicatorTest, RelativeVigorAndItsSignal)
{
    auto* f = new TRVIFunction(nullptr);
    EXPECT_EQ(f->Period(), 10);
    // The signal is a series with a function of its own; its pointer is checked before the period
    // is read through it.
    ASSERT_NE(f->Signal()->FunctionType(), nullptr);
    EXPECT_EQ(f->Signal()->FunctionType()->Period(), 4);
    f->InternalSetPeriod(2);
    // raw values (close − open) / (high − low): 0.5, 0 (high = low), −1, 1, 0.5
    TLineSeries* out =
        Fed(f, Candles({{1, 3, 1, 2}, {5, 5, 5, 5}, {3, 3, 1, 1}, {1, 3, 1, 3}, {1, 3, 1, 2}}));
    ExpectValues(YOf(out), {0.25, -0.5, 0, 0.75}, "two-point average");
    // The signal averages the raw ratios, not the two-point line: (0.5 + 0 - 1 + 1) / 4 and (0 - 1
    // + 1 + 0.5) / 4 are both 0.125. Taken from the line it would have a single value.
    ExpectValues(YOf(f->Signal()), {0.125, 0.125}, "four-point average of the raw values");

    auto* flat = new TRVIFunction(nullptr);
    flat->InternalSetPeriod(2);
    ExpectValues(YOf(Fed(flat, Candles(Prices4(3, {5, 5, 5, 5})))), {0, 0}, "high equal to low");
    auto* notPrices = new TRVIFunction(nullptr);
    EXPECT_EQ(Fed(notPrices, Source({}, {1, 2, 3}))->Count(), 0);
}

// --- close location and money flow --------------------------------------------------------

TEST_F(IndicatorTest, CloseLocationBetweenLowAndHigh)
{
    // The location is ((close - low) - (high - close)) / (high - low), running from -1 at the low
    // to 1 at the high. The last row fixes the case without a range as 1, not 0.
    const struct {
        double High, Low, Close, Expected;
    } bars[] = {{10, 0, 10, 1}, {10, 0, 0, -1}, {10, 0, 5, 0}, {4, 4, 4, 1}};
    for (auto b : bars)
        EXPECT_EQ(TCLVFunction::CloseLocation(b.High, b.Low, b.Close), b.Expected) << b.Close;

    const Prices4 highLowHigh{{0, 10, 0, 10}, {0, 10, 0, 0}, {0, 10, 0, 10}};
    auto* accumulated = new TCLVFunction(nullptr);
    ExpectValues(YOf(Fed(accumulated, Candles(highLowHigh))), {1, 0, 1}, "accumulated");
    auto* weighted = new TCLVFunction(nullptr);
    weighted->SetAccumulate(false);
    weighted->SetVolume(Source({}, {2, 3}));
    // The locations 1, -1, 1 are multiplied by 2 and 3; the third bar has no volume and keeps its
    // plain location.
    ExpectValues(YOf(Fed(weighted, Candles(highLowHigh))), {2, -3, 1}, "weighted while there is volume");
    EXPECT_EQ(Fed(new TCLVFunction(nullptr), Source({}, {1, 2}))->Count(), 0) << "no prices";
}

TEST_F(IndicatorTest, MoneyFlowOverAWindowOfVolume)
{
    auto* f = new TMoneyFlowFunction(nullptr);
    EXPECT_EQ(f->Period(), 21);
    EXPECT_FALSE(f->Accumulate());
    f->InternalSetPeriod(1);
    TLineSeries* volume = Source({}, {100, 300});
    f->SetVolume(volume);
    TCandleSeries* bars = Candles({{0, 10, 0, 10}, {0, 10, 0, 0}});  // close locations 1 and −1
    TLineSeries* out = Fed(f, bars);
    // The second value covers both bars: (1 * 100 - 1 * 300) / (100 + 300) = -0.5. The first has
    // only one bar behind it and is still reported.
    ExpectValues(YOf(out), {1, -0.5}, "money flow");

    f->SetCMFStyle(cmfHistogram);
    EXPECT_FALSE(out->Active()) << "the histogram shows the result instead";
    EXPECT_TRUE(f->Histogram()->Active());
    EXPECT_FALSE(f->Area()->Active());
    EXPECT_EQ(f->Histogram()->ParentChart(), chart.get());
    ExpectValues(YOf(f->Histogram()), {1, -0.5}, "histogram");
    EXPECT_EQ(f->Histogram()->GetValueColor(0), f->UpColor());
    EXPECT_EQ(f->Histogram()->GetValueColor(1), f->DownColor());
    f->SetCMFStyle(cmfLine);
    EXPECT_TRUE(out->Active());
    EXPECT_FALSE(f->Histogram()->Active());

    out->SetDataSource(Source({}, {1, 2}));
    EXPECT_EQ(out->Count(), 0) << "a source without prices adds nothing";
    // The candles come back before the volume is deleted. The line is already empty from the plain
    // source, so without this the last check would say nothing about the missing volume.
    out->SetDataSource(bars);
    // The function must notice the deletion, drop its pointer and refill; otherwise it would keep
    // pointing at a destroyed series.
    delete volume;
    EXPECT_EQ(f->Volume(), nullptr);
    EXPECT_EQ(out->Count(), 0) << "without volume there is no flow";
}

TEST_F(IndicatorTest, MoneyFlowWindowIsOneLongerThanThePeriod)
{
    auto* f = new TMoneyFlowFunction(nullptr);
    f->InternalSetPeriod(1);
    f->SetVolume(Source({}, {100}));  // bars beyond the volume add their close location unweighted
    TLineSeries* out = Fed(f, Candles({{0, 10, 0, 10}, {0, 10, 0, 0}, {0, 10, 0, 0}}));
    // Bar 1 gives (100 - 1) / 100, since a bar without volume adds to the sum but not to the
    // divisor. The window of bar 2 holds no volume at all, so its sum of -2 stands undivided.
    ExpectValues(YOf(out), {1, (100 - 1) / 100.0, -2}, "window of two bars");
}

// --- median price oscillators -------------------------------------------------------------

TEST_F(IndicatorTest, OscillatorsNeedTheirLongestAverage)
{
    // The awesome oscillator needs 34 bars, so it starts at bar 33; the accelerator averages 5 of
    // its values and starts 4 bars later. The jaw needs 13 bars and is drawn 8 further on. Each
    // indicator is tried one bar short and with exactly enough.
    const struct {
        const char* Name;
        std::function<TDuzFunction*()> Make;
        int Points;
        std::vector<double> X;  // of the results
    } cases[] = {
        {"awesome, 33 bars", [] { return new TAOFunction(nullptr); }, 33, {}},
        {"awesome, 34 bars", [] { return new TAOFunction(nullptr); }, 34, {33}},
        {"accelerator, 37 bars", [] { return new TACFunction(nullptr); }, 37, {}},
        {"accelerator, 38 bars", [] { return new TACFunction(nullptr); }, 38, {37}},
        {"alligator jaw, 12 bars", [] { return new TAlligatorFunction(nullptr); }, 12, {}},
        {"alligator jaw, 13 bars", [] { return new TAlligatorFunction(nullptr); }, 13, {12 + 8}},
        {"gator, 12 bars", [] { return new TGatorFunction(nullptr); }, 12, {}},
        {"gator, 13 bars, at the jaw's X", [] { return new TGatorFunction(nullptr); }, 13, {12 + 8}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XOf(Fed<TVolumeSeries>(c.Make(), Candles(Saw(c.Points)))), c.X) << c.Name;
}

TEST_F(IndicatorTest, AlligatorLinesShiftedForward)
{
    auto* f = new TAlligatorFunction(nullptr);
    TLineSeries* jaw = Fed(f, Candles(Saw(13)));
    EXPECT_EQ(XOf(jaw), std::vector<double>{20});
    EXPECT_EQ(jaw->SeriesColor(), TColor(0xFF0000));
    // The teeth average 8 bars and so cover bars 7 to 12, drawn 5 ahead; the lips average 5 and
    // cover bars 4 to 12, drawn 3 ahead.
    EXPECT_EQ(f->Teeth()->Count(), 6);
    EXPECT_EQ(f->Teeth()->XValues()->GetValue(0), 7 + 5);
    EXPECT_EQ(f->Lips()->Count(), 9);
    EXPECT_EQ(f->Lips()->XValues()->GetValue(0), 4 + 3);
    jaw->SetDataSource(Candles(Saw(5)));
    EXPECT_EQ(f->Teeth()->Count(), 0) << "no teeth without a jaw";
}

TEST_F(IndicatorTest, OscillatorBarsColouredByTheirRise)
{
    // A constant price: every awesome value is 0.
    auto* f = new TAOFunction(nullptr);
    TVolumeSeries* out = Fed<TVolumeSeries>(f, Candles(Prices4(36, {5, 5, 5, 5})));
    // 36 bars less the 33 before the first full average leave three values. They are equal, so the
    // colours below show how ties are treated.
    ASSERT_EQ(out->Count(), 3);
    EXPECT_TRUE(out->UseYOrigin());
    EXPECT_EQ(out->GetValueColor(0), TColor(0x008000)) << "recoloured by the second";
    EXPECT_EQ(out->GetValueColor(1), TColor(0x008000)) << "the second equal value is green";
    EXPECT_EQ(out->GetValueColor(2), TColor(0x0000FF)) << "the third is red";
}

TEST_F(IndicatorTest, OscillatorValuesFromTheMedianPriceAverages)
{
    const Prices4 prices = Saw(40);
    std::vector<double> median;
    for (const auto& p : prices)
        median.push_back((p[1] + p[2]) * 0.5);
    // Last must be at least Count - 1. The earliest call, with bar 33 and 34 values, starts
    // exactly at index 0.
    const auto mean = [&median](int Last, int Count) {
        double sum = 0;
        for (int k = Last - Count + 1; k <= Last; ++k)
            sum += median[k];
        return sum / Count;
    };
    std::vector<double> awesome;
    for (int i = 33; i < 40; ++i)
        awesome.push_back(mean(i, 5) - mean(i, 34));
    ExpectValues(YOf(Fed<TVolumeSeries>(new TAOFunction(nullptr), Candles(prices))), awesome, "awesome");

    std::vector<double> accelerator;
    // Entry 4 is the first with four earlier ones; it belongs to bar 33 + 4 = 37, which is where
    // the X values below begin.
    for (std::size_t i = 4; i < awesome.size(); ++i)
        accelerator.push_back(awesome[i] -
                              (awesome[i] + awesome[i - 1] + awesome[i - 2] + awesome[i - 3] + awesome[i - 4]) / 5);
    TVolumeSeries* ac = Fed<TVolumeSeries>(new TACFunction(nullptr), Candles(prices));
    ExpectValues(YOf(ac), accelerator, "accelerator");
    EXPECT_EQ(XOf(ac), (std::vector<double>{37, 38, 39}));
}

TEST_F(IndicatorTest, GatorPairsTheAlligatorLinesByIndexNotByX)
{
    auto* alligator = new TAlligatorFunction(nullptr);
    TLineSeries* jaw = Fed(alligator, Candles(Saw(30)));
    auto* gator = new TGatorFunction(nullptr);
    TVolumeSeries* upper = Fed<TVolumeSeries>(gator, Candles(Saw(30)));
    ASSERT_EQ(upper->Count(), jaw->Count());
    std::vector<double> up, down;
    // At the same index the lines stand for different bars: entry 0 is bar 12 of the jaw, bar 7 of
    // the teeth and bar 4 of the lips. The jaw is the shortest, with 18 points against 23 and 26,
    // so its count is a valid bound for all three.
    for (int a = 0; a < jaw->Count(); ++a) {
        const double teeth = alligator->Teeth()->YValues()->GetValue(a);
        up.push_back(std::abs(jaw->YValues()->GetValue(a) - teeth));
        down.push_back(-std::abs(teeth - alligator->Lips()->YValues()->GetValue(a)));
    }
    ExpectValues(YOf(upper), up, "upper");
    ExpectValues(YOf(gator->Bottom()), down, "lower");
    EXPECT_EQ(XOf(upper), XOf(jaw));
    EXPECT_EQ(XOf(gator->Bottom()), XOf(jaw));
}

TEST_F(IndicatorTest, GatorHalvesLieOnTheirSidesOfZero)
{
    auto* f = new TGatorFunction(nullptr);
    TVolumeSeries* upper = Fed<TVolumeSeries>(f, Candles(Saw(40)));
    // One point for each bar from 12 on, 40 - 12 = 28. Without the count checks the sign loops
    // would pass on empty series.
    ASSERT_EQ(upper->Count(), 28);
    ASSERT_EQ(f->Bottom()->Count(), 28);
    for (double v : YOf(upper))
        EXPECT_GE(v, 0);
    for (double v : YOf(f->Bottom()))
        EXPECT_LE(v, 0);
    EXPECT_TRUE(f->Bottom()->UseYOrigin());
    EXPECT_EQ(f->Bottom()->SeriesColor(), TColor(0x008000));
}

// --- setters ------------------------------------------------------------------------------

TEST_F(IndicatorTest, SettersRecalculateOnlyOnChange)
{
    // Each setter is given the value it holds, then another one.
    const struct {
        const char* Name;
        std::function<TDuzFunction*()> Make;
        // Called with false it must set exactly the default. For the two boolean properties the
        // argument is negated, because their default is true; a changed default needs a change
        // here too.
        std::function<void(TDuzFunction*, bool)> Set;  // false: the current value
    } cases[] = {
        {"Bollinger deviation", [] { return new TBollingerFunction(nullptr); },
         [](TDuzFunction* f, bool c) { static_cast<TBollingerFunction*>(f)->SetDeviation(c ? 3 : 2); }},
        {"Bollinger exponential", [] { return new TBollingerFunction(nullptr); },
         [](TDuzFunction* f, bool c) { static_cast<TBollingerFunction*>(f)->SetExponential(!c); }},
        {"CCI constant", [] { return new TCCIFunction(nullptr); },
         [](TDuzFunction* f, bool c) { static_cast<TCCIFunction*>(f)->SetConstant(c ? 0.02 : 0.015); }},
        {"MACD fast period", [] { return new TMACDFunction(nullptr); },
         [](TDuzFunction* f, bool c) { static_cast<TMACDFunction*>(f)->SetPeriod2(c ? 5 : 12); }},
        {"close location accumulation", [] { return new TCLVFunction(nullptr); },
         [](TDuzFunction* f, bool c) { static_cast<TCLVFunction*>(f)->SetAccumulate(!c); }},
        {"money flow style", [] { return new TMoneyFlowFunction(nullptr); },
         [](TDuzFunction* f, bool c) { static_cast<TMoneyFlowFunction*>(f)->SetCMFStyle(c ? cmfArea : cmfLine); }},
        {"compression unit", [] { return new TCompressFunction(nullptr); },
         [](TDuzFunction* f, bool c) { static_cast<TCompressFunction*>(f)->SetCompress(c ? ocDay : ocWeek); }},
    };
    for (const auto& c : cases) {
        TDuzFunction* f = c.Make();
        // Money flow adds no points without volume, which would fail the count check below.
        if (auto* clv = dynamic_cast<TCLVFunction*>(f))
            clv->SetVolume(Source({}, std::vector<double>(30, 1)));
        // Compression fills only a price series, so it gets candles as its target. The cast gives
        // both branches of the conditional a common pointer type.
        TChartSeries* out = dynamic_cast<TCompressFunction*>(f) ? static_cast<TChartSeries*>(Fed<TCandleSeries>(f, Candles(Saw(30))))
                                                                : Fed(f, Candles(Saw(30)));
        ASSERT_GT(out->Count(), 0) << c.Name;
        const double marker = -12345;
        out->YValues()->Value[0] = marker;  // a recalculation overwrites it
        c.Set(f, false);
        EXPECT_EQ(out->YValues()->GetValue(0), marker) << c.Name << ": same value";
        c.Set(f, true);
        // An emptied output counts as recalculated, and the test on Count avoids reading index 0
        // of an empty list. The marker lies far outside the real results, so a refill shows even
        // when the first value is the same under both settings.
        EXPECT_NE(out->Count() > 0 ? out->YValues()->GetValue(0) : 0, marker) << c.Name << ": new value";
    }
}

TEST_F(IndicatorTest, VolumeOscillatorPercentageRecalculatesOnEveryAssignment)
{
    auto* f = new TPVOFunction(nullptr);
    TChartSeries* out = Fed(f, Candles(Saw(30)));
    ASSERT_GT(out->Count(), 0);
    // The repeated false is the point of the list: the third assignment changes nothing and must
    // still refill the line, unlike the setters in the test above. The marker is planted anew on
    // each pass.
    for (bool percentage : {true, false, false}) {
        const double marker = -12345;
        out->YValues()->Value[0] = marker;
        f->SetPercentage(percentage);
        EXPECT_EQ(f->Percentage(), percentage);
        EXPECT_NE(out->YValues()->GetValue(0), marker) << "percentage " << percentage;
    }
}

// A real published with a default other than 0 is stored exactly when it differs from that
// default: a Bollinger deviation or a CCI constant set to 0 must reach the chart file, or
// reading it back would give the default instead.
TEST(IndicatorSettings, RealsAreStoredWhenTheyDifferFromTheirDefault)
{
    struct Case {
        const char* Name;
        std::function<TDuzFunction*()> Make;
        const char16_t* Property;
        std::function<void(TDuzFunction*, double)> Set;
        double Value;
        bool Written;
    };
    const auto deviation = [](TDuzFunction* f, double v) { static_cast<TBollingerFunction*>(f)->SetDeviation(v); };
    const auto constant = [](TDuzFunction* f, double v) { static_cast<TCCIFunction*>(f)->SetConstant(v); };
    const auto bollinger = [] { return new TBollingerFunction(nullptr); };
    const auto cci = [] { return new TCCIFunction(nullptr); };
    const Case cases[] = {
        {"deviation at its default", bollinger, u"Deviation", deviation, 2, false},
        {"deviation 0", bollinger, u"Deviation", deviation, 0, true},
        {"deviation 3", bollinger, u"Deviation", deviation, 3, true},
        {"constant at its default", cci, u"Constant", constant, 0.015, false},
        {"constant 0", cci, u"Constant", constant, 0, true},
        {"constant 0.02", cci, u"Constant", constant, 0.02, true},
    };
    for (const Case& c : cases) {
        // No series takes this function, so the test has to delete it itself.
        std::unique_ptr<TDuzFunction> f(c.Make());
        const TPropInfo* prop = f->ClassInfo().FindProperty(c.Property);
        ASSERT_NE(prop, nullptr) << c.Name;
        c.Set(f.get(), c.Value);
        // The decision is made from the current value, so it has to be asked after the setter has
        // run.
        EXPECT_EQ(PropShouldBeWritten(*f, *prop), c.Written) << c.Name;
    }
}

}  // namespace duz::indicatortest
