// The function framework: feeding by all points, by period (points, X ranges), several
// sources, the moving window, the period rules, cloning and streaming.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/DuzFunction.h"
#include "chart/engine/SeriesCreate.h"
#include "SumFunction.h"
#include "TestSeries.h"
#include "chart/engine/SeriesSource.h"
#include "chart/support/SeriesValues.h"

#include <QBuffer>
#include <QDate>

#include <gtest/gtest.h>

namespace duz::enginetest {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Copies the points into pairs so that a whole result can be compared with one ==. That comparison
// is exact, so tests whose X values may be rounded compare point by point with EXPECT_NEAR
// instead.
Points pointsOf(const TChartSeries* s)
{
    Points p;
    for (int i = 0; i < s->Count(); ++i)
        p.emplace_back(s->XValues()->GetValue(i), s->YValues()->GetValue(i));
    return p;
}

class FunctionTest : public ::testing::Test {
protected:
    void SetUp() override { charttest::EnsureChartEnvironment(); }
    TTestSeries* Source(const std::vector<double>& X, const std::vector<double>& Y) { return fx.AddSeries(X, Y); }
    // A series fed by a new function of class F from Source.
    template <class F>
    F* Fed(TChartSeries* From, const std::function<void(F&)>& Setup = {})
    {
        // Adds an empty series, gives it the new function and then links the source. Setup runs
        // before the function has a series or a source, so its settings are in place when the
        // points arrive. The series takes over the function, so the caller must not keep the
        // pointer after replacing it.
        auto* target = fx.AddSeries({}, {});
        auto* f = new F(nullptr);
        // Setup, SetFunction and SetDataSource stay inside one update of the function; a new step
        // that changes the function belongs before EndUpdate.
        f->BeginUpdate();
        if (Setup)
            Setup(*f);
        target->SetFunction(f);
        if (From)
            target->SetDataSource(From);
        f->EndUpdate();
        return f;
    }
    ChartFixture fx;
};

TEST_F(FunctionTest, FeedingByPeriod)
{
    // With period 0 the five ones add up to 5 at X 2, midway between 0 and 4. With period 2 the
    // groups are 1+2 at X 0 and 3+4 at X 2, and the point at 4 is left over. Ranges of 10 hold
    // 1+2, nothing and 4; the empty one still gives a point with 0. With paLast the first range is
    // placed at 0+10-0.01.
    const struct {
        const char* name;
        std::vector<double> x, y;
        double period;
        TFunctionPeriodStyle style;
        TFunctionPeriodAlign align;
        Points expected;
    } cases[] = {
        {"all points, one result at the middle", {0, 1, 2, 3, 4}, {1, 1, 1, 1, 1}, 0, psNumPoints, paCenter, {{2, 5}}},
        {"two points a group, the last alone gives none", {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, 2, psNumPoints,
         paFirst, {{0, 3}, {2, 7}}},
        {"centre of X 0 and 3", {0, 3}, {1, 1}, 2, psNumPoints, paCenter, {{1.5, 2}}},
        {"X ranges of 10 with an empty one", {0, 3, 25}, {1, 2, 4}, 10, psRange, paFirst,
         {{0, 3}, {10, 0}, {20, 4}}},
        {"range ends just before the next start", {0, 3, 25}, {1, 2, 4}, 10, psRange, paLast,
         {{9.99, 3}, {19.99, 0}, {29.99, 4}}},
        {"a period rounding to 0 makes groups of one", {0, 1, 2}, {5, 6, 7}, 0.4, psNumPoints, paFirst,
         {{0, 5}, {1, 6}, {2, 7}}},
        {"a range too small to advance stops", {1e6, 2e6}, {1, 2}, 1e-20, psRange, paFirst, {}},
        {"a range beyond the largest number stops", {1e308, 1.5e308}, {1, 2}, 1e308, psRange, paFirst, {}},
    };
    // The last two cases guard against a loop without end. 1e6 + 1e-20 is 1e6 again in a double,
    // so the range start would never move, and 1e308 + 1e308 exceeds the largest double, about
    // 1.8e308, and becomes infinite. Neither may give a point.
    for (const auto& c : cases) {
        TTestSeries* source = Source(c.x, c.y);
        auto* f = Fed<TSumTestFunction>(source, [&](TSumTestFunction& g) {
            g.SetPeriod(c.period);
            g.SetPeriodStyle(c.style);
            g.SetPeriodAlign(c.align);
        });
        const Points got = pointsOf(f->ParentSeries());
        // An assertion, because the loop below indexes the expected points by the size of the
        // result.
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, c.expected[i].first, 1e-9) << c.name << " point " << i;
            EXPECT_NEAR(got[i].second, c.expected[i].second, 1e-9) << c.name << " point " << i;
        }
    }
}

// Ranges that hold points are never cut short, however many; empty ranges (0 results)
// are kept up to their budget, and one more stops the calculation there.
TEST_F(FunctionTest, EmptyRangesAreKeptUpToTheirBudget)
{
    // Taken from the class, so the cases follow when the budget is changed.
    const int budget = TDuzFunction::kMaxEmptyRanges;
    std::vector<double> each(50000);
    for (std::size_t k = 0; k < each.size(); ++k)
        each[k] = double(k);
    // With a budget of 3, points at 0 and 4 leave the ranges 1, 2 and 3 empty, and the results are
    // 0 to 4, which is 5 or budget + 2. Points at 0 and 5 leave four empty; three are kept, so the
    // results stop at X 3 with the value 0 and number 4, or budget + 1.
    const struct {
        const char* name;
        std::vector<double> x;
        int results;
        std::pair<double, double> last;
    } cases[] = {
        {"a point in every range", each, 50000, {49999, 49999}},
        {"a gap of the budget's empty ranges", {0, budget + 1.0}, budget + 2, {budget + 1.0, budget + 1.0}},
        {"a gap of one more", {0, budget + 2.0}, budget + 1, {double(budget), 0}},
    };
    for (const auto& c : cases) {
        // The X values serve as Y values too, so the sum of a range with one point equals its X
        // and a misplaced point shows at once.
        TTestSeries* source = Source(c.x, c.x);
        auto* f = Fed<TSumTestFunction>(source, [](TSumTestFunction& g) {
            g.SetPeriod(1);
            g.SetPeriodStyle(psRange);
            g.SetPeriodAlign(paFirst);
        });
        const Points got = pointsOf(f->ParentSeries());
        ASSERT_EQ(int(got.size()), c.results) << c.name;
        EXPECT_EQ(got.front(), (std::pair<double, double>(0, 0))) << c.name;
        EXPECT_EQ(got.back(), c.last) << c.name;
    }
}

// A histogram's 256 classes summed by ranges of a hundredth of the class width: some
// 25,500 ranges, nearly all empty, and every class is counted in one of them.
TEST_F(FunctionTest, FineRangesOverAHistogramKeepEveryClass)
{
    // The class width is 100 ranges, so the last class lies 255 * 100 = 25,500 ranges after the
    // first. Neither 0.7225 nor 0.007225 is exact in a double, so computed range borders need not
    // meet the class positions exactly.
    std::vector<double> x, y;
    for (int k = 0; k < 256; ++k) {
        x.push_back(-14.6875 + k * 0.7225);
        y.push_back(1);
    }
    auto* f = Fed<TSumTestFunction>(Source(x, y), [](TSumTestFunction& g) {
        g.SetPeriod(0.007225);
        g.SetPeriodStyle(psRange);
        g.SetPeriodAlign(paFirst);
    });
    const Points got = pointsOf(f->ParentSeries());
    double total = 0;
    for (const auto& p : got)
        total += p.second;
    // Sums of ones this small are exact in a double, so a plain comparison is enough. A class that
    // fell between two ranges would make the total 255.
    EXPECT_EQ(total, 256);
    // A lower bound and not an exact count, since rounding at the borders may shift the number of
    // ranges slightly.
    EXPECT_GT(got.size(), 25000u);
    EXPECT_EQ(got.back().second, 1) << "the last class ends the results";
}

TEST_F(FunctionTest, MonthRangesOnADateTimeAxisFollowTheCalendar)
{
    // Dates are counted in days from 30 December 1899, the base of a TDateTime; 1 January 2024
    // becomes 45292.
    auto day = [](int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); };
    TTestSeries* source =
        Source({day(2024, 1, 1), day(2024, 1, 20), day(2024, 2, 15), day(2024, 3, 10)}, {1, 2, 4, 8});
    // Set before the function is fed, because it is the date axis that turns the period of 30 into
    // a calendar month.
    fx.chart.BottomAxis()->IAxisDateTime = true;
    auto* f = Fed<TSumTestFunction>(source, [](TSumTestFunction& g) {
        g.SetPeriod(30);  // one month
        g.SetPeriodStyle(psRange);
        g.SetPeriodAlign(paFirst);
    });
    // Fixed steps of 30 days from 1 January would start the second range on 31 January; the
    // expected starts are the first days of the months. January holds 1+2, February 4 and March 8.
    EXPECT_EQ(pointsOf(f->ParentSeries()),
              (Points{{day(2024, 1, 1), 3}, {day(2024, 2, 1), 4}, {day(2024, 3, 1), 8}}));
}

TEST_F(FunctionTest, WithoutSinglePointsTheResultSpansTheXRange)
{
    TTestSeries* source = Source({2, 5, 9}, {1, 1, 1});
    auto* target = fx.AddSeries({}, {});
    // Set before the function and the source are attached, so the one calculation over all points
    // already sees it. Its sum of 3 then appears twice, at the lowest source X, 2, and at the
    // highest, 9, which draws as a line.
    target->AllowSinglePoint = false;
    target->SetFunction(new TSumTestFunction(nullptr));
    target->SetDataSource(source);
    EXPECT_EQ(pointsOf(target), (Points{{2, 3}, {9, 3}}));
}

TEST_F(FunctionTest, NullPointsAreLeftOutWithoutIncludeNulls)
{
    TTestSeries* source = Source({0, 1, 2}, {1, 2, 3});
    source->SetNull(1);
    auto* with = Fed<TSumTestFunction>(source);
    // With the default period the whole source is handed over in one array, so there is exactly
    // one entry.
    ASSERT_EQ(with->Seen.size(), 1u);
    // A null point keeps its stored value, here 2, and it is passed on as long as nulls are
    // included.
    EXPECT_EQ(with->Seen.back(), (TChartValues{1, 2, 3}));
    auto* without = Fed<TSumTestFunction>(source, [](TSumTestFunction& g) { g.SetIncludeNulls(false); });
    EXPECT_EQ(without->Seen.back(), (TChartValues{1, 3}));
}

TEST_F(FunctionTest, TwoSourcesByValue)
{
    // By value the sources are matched by X, and only X 2 occurs in both: 20 + 200 = 220.
    TTestSeries* a = Source({1, 2}, {10, 20});
    TTestSeries* b = Source({2, 3}, {200, 300});
    for (bool includeNulls : {true, false}) {
        auto* target = fx.AddSeries({}, {});
        auto* f = new TSumTestFunction(nullptr);
        f->SetCalcByValue(true);
        f->SetIncludeNulls(includeNulls);
        target->SetFunction(f);
        target->DataSources()->Add(a);
        target->DataSources()->Add(b);
        if (includeNulls) {
            // With nulls included the result covers the X values of both sources, and an X that
            // one of them lacks becomes a null point. Without nulls such an X is dropped, which
            // leaves one point.
            ASSERT_EQ(target->Count(), 3);
            EXPECT_EQ(valuesOf(target->XValues()), (std::vector<double>{1, 2, 3}));
            EXPECT_TRUE(target->IsNull(0));
            EXPECT_FALSE(target->IsNull(1));
            EXPECT_EQ(target->YValues()->GetValue(1), 220);
            EXPECT_TRUE(target->IsNull(2));
        } else {
            EXPECT_EQ(pointsOf(target), (Points{{2, 220}}));
        }
    }
}

TEST_F(FunctionTest, ByValueTheLabelComesFromAnySourceThatLabelsThatX)
{
    TTestSeries* a = Source({1, 2}, {10, 20});
    TTestSeries* b = Source({1, 2}, {100, 200});
    // Only the second source is labelled, and only at its first point, so a search that ended at
    // the first source would find nothing for X 1.
    b->SetXLabel(0, QStringLiteral("one"));
    auto* target = fx.AddSeries({}, {});
    auto* f = new TSumTestFunction(nullptr);
    f->SetCalcByValue(true);
    target->SetFunction(f);
    target->DataSources()->Add(a);
    target->DataSources()->Add(b);
    ASSERT_EQ(target->Count(), 2);
    EXPECT_EQ(target->GetXLabel(0), QStringLiteral("one")) << "the first source has no label at X 1";
    EXPECT_EQ(target->YValues()->GetValue(0), 110);
    // An X without a label in either source gives an empty string.
    EXPECT_EQ(target->GetXLabel(1), QString());
}

TEST_F(FunctionTest, TwoSourcesByIndexFollowTheLongerSource)
{
    TTestSeries* a = Source({0, 1}, {1, 2});
    TTestSeries* b = Source({5, 6, 7}, {10, 20, 30});
    b->SetXLabel(2, QStringLiteral("last"));
    auto* target = fx.AddSeries({}, {});
    target->SetFunction(new TSumTestFunction(nullptr));
    target->DataSources()->Add(a);
    target->DataSources()->Add(b);
    // By index the n-th points are added whatever their X: 1+10, 2+20 and then 30 alone. The X
    // values and the label come from the longer source, although it was added second.
    EXPECT_EQ(pointsOf(target), (Points{{5, 11}, {6, 22}, {7, 30}}));
    EXPECT_EQ(target->GetXLabel(2), QStringLiteral("last"));
    // Feeding without a given source adds nothing, however many sources the series has.
    target->Clear();
    target->FunctionType()->AddPoints(nullptr);
    EXPECT_EQ(target->Count(), 0);
}

// By index each source gives one value; with nulls included the array keeps a slot per
// source, so a source too short leaves a 0 at its end (an average counts it).
TEST_F(FunctionTest, ByIndexTheArrayHasASlotPerSourceOnlyWithNulls)
{
    TTestSeries* a = Source({0, 1}, {1, 2});
    // The null point keeps its value 2, which is why that value still appears in the arrays with
    // nulls included.
    a->SetNull(1);
    TTestSeries* b = Source({5, 6, 7}, {10, 20, 30});
    for (bool includeNulls : {true, false}) {
        auto* target = fx.AddSeries({}, {});
        auto* f = new TSumTestFunction(nullptr);
        f->SetIncludeNulls(includeNulls);
        target->SetFunction(f);
        target->DataSources()->Add(a);
        target->DataSources()->Add(b);
        ASSERT_GE(f->Seen.size(), 3u);
        // Seen also keeps arrays from earlier calculations, so only the last three, one for each
        // index of the longer source, are compared. The assertion above makes sure that going back
        // three entries stays inside the vector.
        const std::vector<TChartValues> last(f->Seen.end() - 3, f->Seen.end());
        if (includeNulls)
            EXPECT_EQ(last, (std::vector<TChartValues>{{1, 10}, {2, 20}, {30, 0}}));
        else
            EXPECT_EQ(last, (std::vector<TChartValues>{{1, 10}, {20}, {30}}));
    }
}

TEST_F(FunctionTest, MovingWindow)
{
    TTestSeries* source = Source({0, 1, 2, 3, 4}, {1, 2, 3, 4, 5});
    // A window of 3 over 5 points has 5 - 3 + 1 = 3 positions: 1+2+3, 2+3+4 and 3+4+5. With paLast
    // each sum stands at the last X of its window, so the first is at 2.
    auto* f = Fed<TMovingSumTestFunction>(source, [](TMovingSumTestFunction& g) { g.SetPeriod(3); });
    EXPECT_EQ(f->PeriodAlign(), paLast);
    EXPECT_TRUE(f->SingleSource);
    EXPECT_EQ(pointsOf(f->ParentSeries()), (Points{{2, 6}, {3, 9}, {4, 12}}));
    // Changing a property recalculates the series at once. The sums stay the same and only move to
    // the first X of their windows.
    f->SetPeriodAlign(paFirst);
    EXPECT_EQ(pointsOf(f->ParentSeries()), (Points{{0, 6}, {1, 9}, {2, 12}}));
    f->SetPeriod(0.3);  // a window of one point, not a read before the first value
    EXPECT_EQ(pointsOf(f->ParentSeries()).size(), 5u);
    // A window longer than the five points fits nowhere, so the series is emptied and does not
    // keep its former results.
    f->SetPeriod(9);
    EXPECT_EQ(f->ParentSeries()->Count(), 0);

    // A function without a series shows what would be streamed when nothing has been changed.
    TDuzMovingFunction fresh(nullptr);
    const QString stored = StoredPropertyNames(&fresh).join(QLatin1Char(','));
    EXPECT_TRUE(stored.contains(QStringLiteral("Period"))) << "always stored";
    EXPECT_FALSE(stored.contains(QStringLiteral("PeriodAlign"))) << "paLast is its default";
}

TEST_F(FunctionTest, SplitAxesPutsTheResultsOnTheRightAxisBelowTheSource)
{
    TTestSeries* source = Source({0, 1}, {1, 2});
    auto* f = Fed<TSumTestFunction>(source);
    f->SplitAxes();
    EXPECT_EQ(f->ParentSeries()->VertAxis(), aRightAxis);
    // The left axis ends where the right one starts, so the source and the result share the height
    // without overlapping.
    EXPECT_EQ(fx.chart.LeftAxis()->EndPosition, 70);
    EXPECT_EQ(fx.chart.RightAxis()->StartPosition, 70);
}

TEST_F(FunctionTest, NegativePeriodIsRefused)
{
    TSumTestFunction f(nullptr);
    // A valid period comes first, so the last check can show that the refused value has not
    // replaced it.
    f.SetPeriod(2);
    try {
        f.SetPeriod(-1);
        FAIL() << "no exception";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Function Period should be >= 0"));
    }
    EXPECT_EQ(f.Period(), 2);
}

// A function with series of its own empties them when its series is emptied.
TEST_F(FunctionTest, ClearingTheSeriesClearsItsFunction)
{
    struct TClearCounting : TSumTestFunction {
        using TSumTestFunction::TSumTestFunction;
        // Only counts and does not call the inherited Clear, so the check of the emptied series
        // below rests on the series alone.
        void Clear() override { ++cleared; }
        int cleared = 0;
    };
    auto* target = fx.AddSeries({0, 1}, {2, 3});
    auto* f = new TClearCounting(nullptr);
    target->SetFunction(f);
    // Attaching the function may already have cleared it, so the test compares the difference and
    // not the count itself.
    const int before = f->cleared;
    target->Clear();
    EXPECT_EQ(f->cleared, before + 1);
    EXPECT_EQ(target->Count(), 0);
}

TEST_F(FunctionTest, ParentsAndDefaults)
{
    auto* series = fx.AddSeries({}, {});
    {
        // The function lives on the stack inside this block, so its destructor runs at the closing
        // brace, before the series is asked for its function again.
        TSumTestFunction f(nullptr);
        EXPECT_TRUE(f.IncludeNulls());
        EXPECT_TRUE(f.CanUsePeriod);
        EXPECT_EQ(f.PeriodAlign(), paCenter);
        EXPECT_EQ(f.GetEditorClass(), QStringLiteral("TDuzFunctionEditor"));
        EXPECT_TRUE(StoredPropertyNames(&f).join(',').contains(QStringLiteral("Period")));
        // Setting the parent links both sides: the series gets the function and the function
        // reports the series as its parent component.
        f.SetParentSeries(series);
        EXPECT_EQ(series->FunctionType(), &f);
        EXPECT_EQ(f.GetParentComponent(), series);
    }
    EXPECT_EQ(series->FunctionType(), nullptr) << "a freed function leaves its series";
    auto* first = new TSumTestFunction(nullptr);
    series->SetFunction(first);
    // From here on first points to a freed object and must not be used.
    series->SetFunction(new TSumTestFunction(nullptr));  // frees the first
    EXPECT_NE(series->FunctionType(), nullptr);
}

TEST_F(FunctionTest, ACloneHasItsOwnFunctionOfTheSameKind)
{
    TComponent owner(nullptr);
    TTestSeries* source = Source({0, 1, 2, 3}, {1, 2, 3, 4});
    // Both classes are passed as class information, so the series arrives with its function
    // already made and named.
    TChartSeries* fed = CreateNewSeries(&owner, &fx.chart, TTestSeries::StaticClassInfo(),
                                        &TSumTestFunction::StaticClassInfo());
    ASSERT_NE(fed->FunctionType(), nullptr);
    EXPECT_EQ(fed->FunctionType()->Name(), QStringLiteral("DuzFunction1"));
    fed->FunctionType()->SetPeriod(2);
    fed->SetDataSource(source);
    TChartSeries* clone = CloneChartSeries(fed);
    ASSERT_NE(clone->FunctionType(), nullptr);
    // The clone needs a function object of its own: a series frees its function, so a shared one
    // would be freed twice, and a new period in one series would change the other.
    EXPECT_NE(clone->FunctionType(), fed->FunctionType());
    EXPECT_EQ(clone->FunctionType()->ClassName(), QStringLiteral("TSumTestFunction"));
    EXPECT_EQ(clone->FunctionType()->Period(), 2);
    // The source is shared and not copied, so both series show the same points, 1+2 at 0.5 and 3+4
    // at 2.5.
    EXPECT_EQ(clone->DataSource(), source);
    EXPECT_EQ(pointsOf(clone), pointsOf(fed));
    EXPECT_EQ(pointsOf(clone), (Points{{0.5, 3}, {2.5, 7}}));
    // Frees the series while their owner, a local of this test, still exists.
    fx.chart.FreeAllSeries();
}

TEST_F(FunctionTest, AFunctionIsStreamedAsItsSeriesChild)
{
    // The reader makes the function from the class name in the stream, so the class must be
    // registered before reading.
    RegisterClass(TSumTestFunction::StaticClassInfo());
    TChartSeries series(nullptr);
    auto* f = new TSumTestFunction(nullptr);
    f->SetName(QStringLiteral("DuzFunction1"));
    f->SetPeriod(3);
    f->SetPeriodStyle(psRange);
    series.SetFunction(f);
    QByteArray bytes;
    {
        // This buffer lives in its own block, so it is closed before the same bytes are opened for
        // reading below.
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        TWriter(b).WriteComponent(&series);
    }
    TChartSeries back(nullptr);
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    // The target starts without a function, so the one found afterwards was made from the stream.
    TReader(b).ReadComponent(&back);
    ASSERT_NE(back.FunctionType(), nullptr);
    EXPECT_EQ(back.FunctionType()->ClassName(), QStringLiteral("TSumTestFunction"));
    EXPECT_EQ(back.FunctionType()->Period(), 3);
    EXPECT_EQ(back.FunctionType()->PeriodStyle(), psRange);
    // The function must belong to the series that was read, not to the one that was written.
    EXPECT_EQ(back.FunctionType()->ParentSeries(), &back);
}

}  // namespace
}  // namespace duz::enginetest
