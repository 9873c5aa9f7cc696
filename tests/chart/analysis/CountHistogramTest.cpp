/*
 * Checks the functions that count points, keep running totals and sort values into histogram bins.
 * The binning routine is tested alone on plain lists first, then through the function that writes
 * its bins into a target series. Those tests also check that the bins reach further series fed by
 * the histogram, and that all value lists of the target stay equally long.
 */
#include "chart/analysis/DuzCount.h"
#include "chart/analysis/DuzCumu.h"
#include "chart/analysis/DuzHistogram.h"

#include "chart/series/BarSeries.h"
#include "chart/analysis/ExtraFunctionFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace count_histogram_test {
using namespace duz;
using namespace duz::charttest;

// An empty subclass, there for the suite name.
class CountAndCumulative : public ExtraFunctionTest {};

// Bounds -1, -1 count the whole series, and 1 to 3 includes both ends, so it counts 3 points.
TEST_F(CountAndCumulative, CountsPointsNullsIncluded)
{
    TLineSeries* source = Source({}, {4, 1, 7, 2, 9});
    source->SetNull(1);
    TCountDuzFunction count;
    EXPECT_EQ(count.Calculate(source, -1, -1), 5);
    EXPECT_EQ(count.Calculate(source, 1, 3), 3);
    auto* byPeriod = new TCountDuzFunction;
    // Five points in groups of two give two full groups; the fifth point fills no group and yields
    // no result.
    byPeriod->SetPeriod(2);
    EXPECT_EQ(YOf(Fed(byPeriod, source)), (std::vector<double>{2, 2}));
    // Several sources: how many have a point at each index.
    TLineSeries* shorter = Source({}, {1, 1});
    // Both series have points at indexes 0 and 1, only the longer one at 2 to 4.
    EXPECT_EQ(YOf(FedMany(new TCountDuzFunction, {source, shorter})), (std::vector<double>{2, 2, 1, 1, 1}));
}

TEST_F(CountAndCumulative, RunningTotals)
{
    TLineSeries* source = Source({}, {1, 2, 3});
    auto* f = new TCumulative;
    EXPECT_EQ(f->Period(), 1);
    EXPECT_EQ(YOf(Fed(f, source)), (std::vector<double>{1, 3, 6}));
    // Several sources add up index by index onto the total so far.
    TLineSeries* other = Source({}, {10, 20});
    // The totals are 1 + 10 = 11, then 11 + 2 + 20 = 33, then 33 + 3 = 36: the shorter source adds
    // nothing past its end.
    EXPECT_EQ(YOf(FedMany(new TCumulative, {source, other})), (std::vector<double>{11, 33, 36}));
    // A longer period takes only each period's first value.
    auto* pairs = new TCumulative;
    // The groups are 1, 2 and 3, 4; their first values 1 and 3 give the totals 1 and 1 + 3 = 4.
    pairs->SetPeriod(2);
    EXPECT_EQ(YOf(Fed(pairs, Source({}, {1, 2, 3, 4}))), (std::vector<double>{1, 4}));
    TCumulative lone;
    EXPECT_EQ(lone.Calculate(source, -1, -1), 0);
}

// The bin index comes from (value - minimum) / bin width, cut or rounded. For 0 to 10 in 2 bins
// the width is 5, so 10 gives index 2 and is moved into the last bin. In 4 bins the width is 2.5:
// 1.25 gives 0.5, rounded to 0, and 3.75 gives 1.5, rounded to 2. With all values 3 the range
// becomes 0.5 to 5.5, and 3 falls into bin 2.
TEST(HistogramRoutine, BinsAndTheirEdges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* Name;
        TChartValues Values;
        double Min, Max;
        int Bins;
        TDataStyle Style;
        TChartValues Centres, Counts;
    } Cases[] = {
        {"truncated: the maximum goes to the last bin", {0, 5, 10}, 0, 10, 2, hdsTruncate, {2.5, 7.5}, {1, 2}},
        {"rounded", {0, 5, 10}, 0, 10, 2, hdsRound, {2.5, 7.5}, {1, 2}},
        {"rounded halves go to the even bin", {1.25, 3.75}, 0, 10, 4, hdsRound, {1.25, 3.75, 6.25, 8.75}, {1, 0, 1, 0}},
        {"all values equal: bins around them", {3, 3, 3}, 3, 3, 4, hdsTruncate, {1.125, 2.375, 3.625, 4.875}, {0, 0, 3, 0}},
        {"below the first bin and not a number: left out", {-3, nan, 2}, 0, 4, 2, hdsTruncate, {1, 3}, {0, 1}},
        {"no values", {}, 0, 1, 3, hdsTruncate, {1.0 / 6, 0.5, 5.0 / 6}, {0, 0, 0}},
    };
    for (const auto& c : Cases) {
        TChartValues centres, counts;
        Histogram(c.Values, centres, counts, c.Min, c.Max, c.Bins, c.Style);
        // Stops the test on a wrong size, as the loop below reads both lists by the same index.
        ASSERT_EQ(centres.size(), c.Centres.size()) << c.Name;
        for (std::size_t i = 0; i < centres.size(); ++i)
            EXPECT_NEAR(centres[i], c.Centres[i], 1e-12) << c.Name << " bin " << i;
        EXPECT_EQ(counts, c.Counts) << c.Name;
    }
}

class HistogramFunction : public ExtraFunctionTest {};

// The range 0 to 10 in two bins puts 0 and 2 in the first and 5, 10 and 10 in the second. Leaving
// out the null 10 gives 2 and 2, and accumulating gives 2 and 4. Each setter refills the target.
TEST_F(HistogramFunction, FillsBinsFromTheSourceValues)
{
    TLineSeries* source = Source({}, {0, 5, 10, 10, 2});
    source->SetNull(2);
    auto* f = new THistogramFunction;
    EXPECT_EQ(f->NumBins(), 20);
    EXPECT_FALSE(f->CanUsePeriod);
    f->SetNumBins(2);
    TBarSeries* target = Fed<TBarSeries>(f, source);
    EXPECT_EQ(XOf(target), (std::vector<double>{2.5, 7.5}));
    EXPECT_EQ(YOf(target), (std::vector<double>{2, 3}));
    f->SetIncludeNulls(false);
    EXPECT_EQ(YOf(target), (std::vector<double>{2, 2}));
    // The cast reaches the base's setting, which must still be true after the histogram's own was
    // switched off.
    EXPECT_TRUE(static_cast<TDuzFunction*>(f)->IncludeNulls()) << "the base's setting is apart";
    f->SetCumulative(true);
    EXPECT_EQ(YOf(target), (std::vector<double>{2, 4})) << "the last bin holds every value counted";
    // A bin count below 1 is raised to 1; accumulation is still on, and the single bin holds the
    // four values.
    f->SetNumBins(-4);
    EXPECT_EQ(f->NumBins(), 1);
    EXPECT_EQ(YOf(target), std::vector<double>{4});
    EXPECT_EQ(target->YValues()->MaxValue(), 4) << "the lists' statistics follow";

    // A source without points leaves the histogram as it was.
    TLineSeries empty(chart.get());
    f->AddPoints(&empty);
    EXPECT_EQ(YOf(target), std::vector<double>{4});
}

TEST_F(HistogramFunction, SeriesTakingTheHistogramHearOfItsNewBins)
{
    TLineSeries* source = Source({}, {0, 5, 10});
    auto* f = new THistogramFunction;
    f->SetNumBins(2);
    TBarSeries* histogram = Fed<TBarSeries>(f, source);
    auto* copy = new TLineSeries(chart.get());
    copy->SetParentChart(chart.get());
    copy->SetDataSource(histogram);
    ASSERT_EQ(YOf(copy), (std::vector<double>{1, 2}));

    // The histogram refilled by its function alone, not by a refill of its series: the
    // bins are written straight into its lists, and the lists marked modified tell it on.
    histogram->RecalcOptions = 0;
    source->YValues()->SetValue(0, 10);
    ASSERT_EQ(YOf(histogram), (std::vector<double>{1, 2})) << "not following its source now";
    f->AddPoints(source);
    EXPECT_EQ(YOf(histogram), (std::vector<double>{1, 2}));  // 5, 10 and 10 over 5..10
    // The source is now 10, 5, 10, so the range is 5 to 10 and the bins are 2.5 wide. The counts
    // equal the old ones, so it is the moved centres that show the refill.
    EXPECT_EQ(XOf(histogram), (std::vector<double>{6.25, 8.75}));
    EXPECT_EQ(XOf(copy), XOf(histogram));
    EXPECT_EQ(YOf(copy), YOf(histogram));
}

// A candle series has more value lists than X and Y. Bins written straight into the lists must
// bring the others to the same length too, or an index valid in one would be out of range in
// another.
TEST_F(HistogramFunction, EveryValueListOfTheSeriesKeepsTheSameCount)
{
    TLineSeries* source = Source({}, {1, 2, 3, 4});
    auto* f = new THistogramFunction;
    f->SetNumBins(3);
    TCandleSeries* target = Fed<TCandleSeries>(f, source);
    for (int k = 0; k < target->ValuesList().Count(); ++k)
        EXPECT_EQ(target->ValuesList().Get(k)->Count(), 3) << k;
    EXPECT_NO_THROW(Draw());
}

}  // namespace count_histogram_test
