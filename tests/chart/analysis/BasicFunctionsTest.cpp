/*
 * Checks the basic chart functions on two levels: first the free reductions over plain value
 * lists, then the function objects that fill a target series from one or more sources. Most
 * fixture tests follow the same path: build a source, set up the function, hook it to a target,
 * and read the points back from the target. Several tests then change a source point or a property
 * and read the target again, so they also cover the automatic refill. Plain fields such as the
 * callback start no refill, so after setting them a test calls the recalculation itself or uses a
 * setter that triggers it.
 */
#include "chart/analysis/DuzFunci.h"

#include "chart/engine/Axis.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/BarSeries.h"
#include "chart/series/StandardSeries.h"
#include "chart/analysis/ExtraFunctionFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace basic_functions_test {
using namespace duz;
using namespace duz::charttest;

// Each reduction has a row with no values, and all of them must give 0 there, the product
// included. The list is not assumed sorted or finite: for the median, NaN, 2, 1 is ordered as 1,
// 2, NaN, whose middle is 2.
TEST(BasicReductions, EveryReductionOverItsEdgeCases)
{
    using Reduce = std::function<double(const TChartValues&)>;
    const struct {
        const char* Name;
        Reduce F;
        TChartValues Values;
        double Expected;
    } Cases[] = {
        {"add", AddReduce, {1, 2, 3.5}, 6.5},
        {"add, none", AddReduce, {}, 0},
        {"subtract", SubtractReduce, {10, 3, 2}, 5},
        {"subtract one value", SubtractReduce, {7}, 7},
        {"subtract, none", SubtractReduce, {}, 0},
        {"multiply", MultiplyReduce, {2, -3, 4}, -24},
        {"multiply, none", MultiplyReduce, {}, 0},
        {"divide skips zeros", DivideReduce, {10, 0, 5}, 2},
        {"divide, none", DivideReduce, {}, 0},
        {"high", HighReduce, {3, 9, -1, 9}, 9},
        {"high, none", HighReduce, {}, 0},
        {"low", LowReduce, {3, 9, -1, 9}, -1},
        {"low, none", LowReduce, {}, 0},
        {"average", AverageReduce, {1, 2, 6}, 3},
        {"average, none", AverageReduce, {}, 0},
        {"median of two: their mean", MedianReduce, {1, 2}, 1.5},
        {"median of three: the middle one", MedianReduce, {1, 2, 3}, 2},
        {"median of four: mean of the middle two", MedianReduce, {1, 2, 3, 4}, 2.5},
        {"median of one value", MedianReduce, {7}, 7},
        {"median, none", MedianReduce, {}, 0},
        {"median of unsorted values", MedianReduce, {3, 5, 0}, 3},
        {"median, a NaN sorts last", MedianReduce, {std::numeric_limits<double>::quiet_NaN(), 2, 1}, 2},
        {"mode: the smallest of the most frequent", ModeReduce, {1, 1, 2, 2, 3}, 1},
        {"mode of distinct values: the smallest", ModeReduce, {1, 2, 3}, 1},
        {"mode: a longer run wins", ModeReduce, {1, 2, 2, 2, 3, 3}, 2},
        {"mode, none", ModeReduce, {}, 0},
    };
    // The row's name goes into the message, since all rows fail at the same source line.
    for (const auto& c : Cases)
        EXPECT_DOUBLE_EQ(c.F(c.Values), c.Expected) << c.Name;
}

// The caller keeps the number of filled slots and passes it in; the list must already have room
// for the new value, as the insertion moves values up within it.
TEST(BasicReductions, SortedInsertionKeepsArrivalOrderOfEqualValues)
{
    TChartValues v(5);
    int n = 0;
    // The filled part grows as 3; 1 3; 1 2 3; 1 1 2 3; 1 1 2 3 5.
    for (double x : {3.0, 1.0, 2.0, 1.0, 5.0})
        InsertSorted(v, n++, x);
    EXPECT_EQ(v, (TChartValues{1, 1, 2, 3, 5}));
    // Only the filled part moves.
    TChartValues partly{4, 9, 0, 7};
    // Two slots are filled, 4 and 9. The 5 goes between them, 9 moves into the slot that held 0,
    // and the 7 beyond stays.
    InsertSorted(partly, 2, 5);
    EXPECT_EQ(partly, (TChartValues{4, 5, 9, 7}));
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class BasicFunctions : public ExtraFunctionTest {};

// With several sources the function combines the values found at one index, giving one result per
// index. At index 0 the values are 10, 0 and 5: subtract gives 10 - 0 - 5 = 5, divide skips the 0
// and gives 10 / 5 = 2, and the median is 5.
TEST_F(BasicFunctions, SeveralSeriesPointByPoint)
{
    const struct {
        const char* Name;
        TDuzFunction* F;
        std::vector<double> Expected;
    } Cases[] = {
        {"add", new TAddDuzFunction, {15, 9, 12}},
        {"subtract", new TSubtractDuzFunction, {5, -7, 4}},
        {"multiply", new TMultiplyDuzFunction, {0, 7, 0}},
        {"divide skips zeros", new TDivideDuzFunction, {2, 1.0 / 7, 2}},
        {"high", new THighDuzFunction, {10, 7, 8}},
        {"median", new TMedianDuzFunction, {5, 1, 4}},
    };
    // No X values are given, so the points lie at 0, 1 and 2, which is what the targets must show
    // as X.
    TLineSeries* a = Source({}, {10, 1, 8});
    TLineSeries* b = Source({}, {0, 7, 0});
    TLineSeries* c = Source({}, {5, 1, 4});
    for (const auto& k : Cases) {
        TLineSeries* target = FedMany(k.F, {a, b, c});
        EXPECT_EQ(YOf(target), k.Expected) << k.Name;
        EXPECT_EQ(XOf(target), (std::vector<double>{0, 1, 2})) << k.Name;
    }
}

// Covers the whole-series result, where one value stands for all points. With the 9 at index 2
// null, the average is (4 + 2 + 9 + 6) / 4 = 5.25 with nulls and (4 + 2 + 6) / 3 = 4 without.
TEST_F(BasicFunctions, WholeSeriesShortcutsAndNulls)
{
    // The cached maximum is that of every point, the null one too.
    TLineSeries* source = Source({}, {4, 2, 9, 6});
    source->SetNull(2);
    const struct {
        const char* Name;
        TDuzFunction* F;
        bool IncludeNulls;
        double Expected;
    } Cases[] = {
        {"high with nulls: the cached maximum", new THighDuzFunction, true, 9},
        {"high without nulls", new THighDuzFunction, false, 6},
        {"low with nulls", new TLowDuzFunction, true, 2},
        {"average with nulls: cached total by count", new TAverageDuzFunction, true, 21.0 / 4},
        {"average without nulls", new TAverageDuzFunction, false, 4},
    };
    for (const auto& c : Cases) {
        // Set before the function is hooked to its target, so the first fill already uses it.
        c.F->SetIncludeNulls(c.IncludeNulls);
        TLineSeries* target = Fed(c.F, source);
        // A line is drawn level from the smallest to the largest X.
        ASSERT_EQ(target->Count(), 2) << c.Name;
        EXPECT_DOUBLE_EQ(target->YValues()->GetValue(0), c.Expected) << c.Name;
        EXPECT_DOUBLE_EQ(target->YValues()->GetValue(1), c.Expected) << c.Name;
        EXPECT_EQ(XOf(target), (std::vector<double>{0, 3})) << c.Name;
    }
    // The bounds -1, -1 ask for the whole series. Without points the average must be 0, not the
    // result of a division by a zero count.
    TLineSeries empty(chart.get());
    TAverageDuzFunction average;
    EXPECT_EQ(average.Calculate(&empty, -1, -1), 0);
}

// The first fill has no period, so the maximum of all points is drawn at both ends. Period 2 then
// makes the groups 1, 5 and 11, 2, with the maxima 5 and 11.
TEST_F(BasicFunctions, RecalculatesWhenASourcePointChanges)
{
    TLineSeries* source = Source({}, {1, 5, 3, 2});
    auto* high = new THighDuzFunction;
    TLineSeries* target = Fed(high, source);
    EXPECT_EQ(YOf(target), (std::vector<double>{5, 5}));
    // No recalculation is called here: changing the source point alone must reach the target.
    source->SetYValue(2, 11);
    EXPECT_EQ(YOf(target), (std::vector<double>{11, 11}));
    high->SetPeriod(2);  // a setter that changes something recalculates
    EXPECT_EQ(YOf(target), (std::vector<double>{5, 11}));
}

// The function needs no source series; point i lies at StartX + i * period and its Y comes from
// the callback. ValueIndex holds the point's index only while the callback runs and is -1
// otherwise.
TEST_F(BasicFunctions, CustomFunctionMakesItsPointsFromTheCallback)
{
    auto* f = new TCustomDuzFunction;
    EXPECT_EQ(f->NumPoints, 100);
    EXPECT_EQ(f->Period(), 1);
    EXPECT_EQ(f->ValueIndex, -1);
    TLineSeries* target = new TLineSeries(chart.get());
    target->SetParentChart(chart.get());
    target->SetFunction(f);
    EXPECT_EQ(target->Count(), 0) << "no callback, no points";

    std::vector<int> indexes;
    f->NumPoints = 4;
    f->StartX = 10;
    // Set while there is still no callback. This setter refills, so after the callback is in place
    // it would run the handler an extra time and the recorded indexes would no longer be just 0 to
    // 3.
    f->SetPeriod(0.5);
    f->OnCalculate = [&](TCustomDuzFunction* Sender, double X, double& Y) {
        indexes.push_back(Sender->ValueIndex);
        Y = X * 2;
    };
    // Assigning the callback fills nothing by itself. This one pass gives X = 10, 10.5, 11, 11.5
    // and Y twice that.
    f->ReCalculate();
    EXPECT_EQ(Pairs(target), (std::vector<double>{10, 20, 10.5, 21, 11, 22, 11.5, 23}));
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(f->ValueIndex, -1);

    // A handler that never sets y; with period 0 every point shares StartX.
    f->OnCalculate = [](TCustomDuzFunction*, double, double&) {};
    // The setter does the refill, so no explicit recalculation is needed. Y stays 0 because it is
    // 0 when handed to the handler.
    f->SetPeriod(0);
    EXPECT_EQ(Pairs(target), (std::vector<double>{10, 0, 10, 0, 10, 0, 10, 0}));

    // A failing handler leaves the series updatable and the index reset.
    f->OnCalculate = [](TCustomDuzFunction* Sender, double, double& Y) {
        if (Sender->ValueIndex == 2)
            throw std::runtime_error("stop");
        Y = 1;
    };
    // The exception must reach the caller. Points 0 and 1 were added before the third call threw,
    // hence the count of 2 below.
    EXPECT_THROW(f->ReCalculate(), std::runtime_error);
    EXPECT_EQ(f->ValueIndex, -1);
    EXPECT_EQ(target->Count(), 2);
    f->OnCalculate = [](TCustomDuzFunction*, double, double& Y) { Y = 3; };
    // The next pass must start from an empty series: four points, not the two left over plus four
    // more.
    f->ReCalculate();
    EXPECT_EQ(YOf(target), (std::vector<double>{3, 3, 3, 3}));
}

// The bounds are compared with X values, not with point indexes: 2 to 4 picks the points at X = 2,
// 3 and 4. Each setter refills at once, so raising the start to 5 while the end is still 4 empties
// the target until the end follows.
TEST_F(BasicFunctions, SubsetKeepsBothBoundsAndNothingWhenReversed)
{
    TLineSeries* source = Source({1, 2, 3, 4, 5}, {10, 20, 30, 40, 50});
    auto* f = new TSubsetDuzFunction;
    EXPECT_FALSE(f->CanUsePeriod);
    f->SetStartValue(2);
    f->SetEndValue(4);
    TLineSeries* target = Fed(f, source);
    EXPECT_EQ(Pairs(target), (std::vector<double>{2, 20, 3, 30, 4, 40}));
    f->SetStartValue(5);
    EXPECT_EQ(target->Count(), 0);
    f->SetEndValue(5);
    EXPECT_EQ(Pairs(target), (std::vector<double>{5, 50}));
}

// The copied list is the source's list named exactly as the value source; any other text
// copies the mandatory list.
TEST_F(BasicFunctions, SubsetCopiesTheListNamedExactlyByTheValueSource)
{
    TLineSeries* source = Source({1, 2, 3}, {10, 20, 30});
    auto* f = new TSubsetDuzFunction;
    f->SetStartValue(1);
    f->SetEndValue(3);
    TLineSeries* target = Fed(f, source);
    // The match is case-sensitive. "X" copies the source's X list, so the pairs are 1, 1 and so
    // on, while "x" and "Z" match no list and give the Y values.
    const struct {
        const char* valueSource;
        std::vector<double> pairs;
    } cases[] = {
        {"X", {1, 1, 2, 2, 3, 3}},
        {"x", {1, 10, 2, 20, 3, 30}},
        {"Z", {1, 10, 2, 20, 3, 30}},
    };
    for (const auto& c : cases) {
        // Changing the value source refills the target with no further call.
        target->MandatoryValueList()->SetValueSource(QString::fromLatin1(c.valueSource));
        EXPECT_EQ(Pairs(target), c.pairs) << c.valueSource;
    }
}

// Each result is the running sum of absolute values as a percentage of their total. Here the total
// is 2 + 3 + 5 = 10, so the sums 2, 5 and 10 give 20, 50 and 100.
TEST_F(BasicFunctions, ParetoGivesCumulativePercentagesOfAbsoluteValues)
{
    TLineSeries* source = Source({}, {2, -3, 5});
    auto* f = new TParetoDuzFunction;
    EXPECT_EQ(f->Period(), 1);
    TLineSeries* target = Fed(f, source);
    const std::vector<double> y = YOf(target);
    ASSERT_EQ(y.size(), 3u);
    EXPECT_DOUBLE_EQ(y[0], 20);
    EXPECT_DOUBLE_EQ(y[1], 50);
    EXPECT_DOUBLE_EQ(y[2], 100);
    // The same sums when asked point by point from outside a refill.
    EXPECT_DOUBLE_EQ(f->Calculate(source, 1, 1), 50);
    // Asked for index 0 after index 1: the result must not build on the sum left by the previous
    // call.
    EXPECT_DOUBLE_EQ(f->Calculate(source, 0, 0), 20);

    TLineSeries* zeros = Source({}, {0, 0});
    auto* g = new TParetoDuzFunction;
    // With a total of 0 the percentages must be 0 and not NaN.
    EXPECT_EQ(YOf(Fed(g, zeros)), (std::vector<double>{0, 0}));
}

// Each preview rearranges the chart for its own function, so the chart is cleared and refilled
// before each one. Series are reached through the chart or through the function afterwards,
// because a preview may replace them.
TEST_F(BasicFunctions, GalleryPreviews)
{
    RegisterDuzEngine();
    RegisterDuzSeriesLibrary();
    // Gives the preview a source with four points at index 0 and an empty series at index 1 to
    // receive the function.
    auto twoSeries = [&] {
        chart->FreeAllSeries();
        Source({}, {5, 9, 2, 7});
        Source({}, {});
    };

    twoSeries();
    auto* multiply = new TMultiplyDuzFunction;
    multiply->PrepareForGallery(chart.get());
    EXPECT_EQ(multiply->ParentSeries(), chart->Series(1));
    EXPECT_EQ(chart->Series(1)->VertAxis(), aRightAxis);
    EXPECT_EQ(chart->RightAxis()->AxisValuesFormat, QStringLiteral("1E+1"));

    twoSeries();
    auto* custom = new TCustomDuzFunction;
    custom->PrepareForGallery(chart.get());
    // One point per degree, so the point at index 45 is the value at 45 degrees.
    EXPECT_EQ(chart->Series(1)->Count(), 360);
    EXPECT_DOUBLE_EQ(chart->Series(1)->YValues()->GetValue(45), 2);  // (sin 45° + cos 45°)²
    EXPECT_FALSE(chart->Series(0)->Active());
    EXPECT_EQ(chart->Title()->Caption(), QStringLiteral("y = Sqr(Sin(x) + Cos(x))"));
    EXPECT_EQ(chart->LeftAxis()->Title()->Caption(), QStringLiteral("Y"));

    chart->FreeAllSeries();
    Source({}, {5, 9, 2, 7});
    // The second series starts as a bar series, and the preview must put a line series in its
    // place.
    Add<TBarSeries>(clRed, {});
    auto* subset = new TSubsetDuzFunction;
    subset->PrepareForGallery(chart.get());
    // The bounds 1 and 3 over X = 0 to 3 leave out the first point, so 9, 2 and 7 remain.
    EXPECT_EQ(subset->StartValue(), 1);
    EXPECT_EQ(subset->EndValue(), 3);
    ASSERT_NE(subset->ParentSeries(), nullptr);
    EXPECT_EQ(subset->ParentSeries()->ClassName(), QStringLiteral("TLineSeries"));
    EXPECT_EQ(YOf(subset->ParentSeries()), (std::vector<double>{9, 2, 7}));

    twoSeries();
    auto* pareto = new TParetoDuzFunction;
    pareto->PrepareForGallery(chart.get());
    EXPECT_TRUE(dynamic_cast<TBarSeries*>(chart->Series(0)));
    // The source is turned into bars sorted from the largest value down, which makes the
    // cumulative line rise steeply first and end at 100.
    EXPECT_EQ(YOf(chart->Series(0)), (std::vector<double>{9, 7, 5, 2}));
    EXPECT_EQ(chart->RightAxis()->AxisValuesFormat, QStringLiteral("0%"));
    EXPECT_DOUBLE_EQ(YOf(pareto->ParentSeries()).back(), 100);
}

}  // namespace basic_functions_test
