/*
 * Checks the reduction of many points to few, first on plain arrays and then through the function
 * that fills a target series. Points are grouped by X width or by count and each group is cut down
 * to a few points, while the Douglas-Peucker method drops points lying close to a straight line
 * instead. The function tests add what a series brings with it: the order of its lists, sources
 * that run across, and the visible range of the chart.
 */
#include "chart/analysis/DuzDownSampling.h"

#include "chart/engine/Axis.h"
#include "chart/engine/PanelHost.h"
#include "chart/series/LineSeries.h"
#include "chart/analysis/ExtraFunctionFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace down_sampling_test {
using namespace duz;
using namespace duz::charttest;

// The colour asked for kept points; it differs from clNone, so null points can be told apart in
// the results.
constexpr TColor Ink = 0x123456;

// XY holds x and y in turn, so it is twice as long as Colors, which has one entry per point.
struct Reduced {
    std::vector<double> XY;
    std::vector<TColor> Colors;
};

// Reduces the points (X, Y), X = 0, 1, 2 … when X is empty; NullAt lists the null points.
Reduced ReduceOf(TDownSampleMethod Method, double Tolerance, bool ByCount, std::vector<double> X,
                 const std::vector<double>& Y, std::set<int> NullAt = {})
{
    if (X.empty())
        for (std::size_t i = 0; i < Y.size(); ++i)
            X.push_back(double(i));
    // The source only points into X and Y, so both lists must stay alive and unchanged until the
    // reduction returns.
    TDownSampleSource source;
    source.X = X.data();
    source.Y = Y.data();
    source.Count = int(Y.size());
    if (!NullAt.empty())
        source.IsNull = [NullAt](int i) { return NullAt.count(i) > 0; };
    // The output arrays have room for as many points as the source. The returned count tells how
    // many are filled, and only those are copied into the result.
    std::vector<double> x(Y.size()), y(Y.size());
    std::vector<TColor> colors(Y.size());
    const int n = Reduce(Method, Tolerance, ByCount, source, 0, source.Count, x.data(), y.data(), colors.data(), Ink);
    Reduced r;
    for (int i = 0; i < n; ++i) {
        r.XY.insert(r.XY.end(), {x[std::size_t(i)], y[std::size_t(i)]});
        r.Colors.push_back(colors[std::size_t(i)]);
    }
    return r;
}

// Groups by width hold points less than the tolerance apart: for X = 0 to 19 and tolerance 10, X =
// 10 starts the second group. Methods that keep one point place it midway between the group's
// first and last X, so 0 to 9 gives 4.5. The four-point method keeps X order, so the largest and
// smallest change places according to which comes first.
TEST(DownSamplingReduce, GroupsAndWhatEachMethodKeeps)
{
    std::vector<double> rising;
    for (int i = 0; i < 20; ++i)
        rising.push_back(i);
    const struct {
        const char* Name;
        TDownSampleMethod Method;
        double Tolerance;
        bool ByCount;
        std::vector<double> Y;
        std::vector<double> Expected;  // x, y pairs
    } Cases[] = {
        {"max over groups less than 10 wide", dsMax, 10, false, rising, {4.5, 9, 14.5, 19}},
        {"min", dsMin, 10, false, rising, {4.5, 0, 14.5, 10}},
        {"average of a group of 8 points", dsAverage, 8, true, {1, 3, 5, 7, 9, 11, 13, 15}, {3.5, 8}},
        {"min-max: the smallest at the first X even when it comes last", dsMinMax, 5, false, {5, 9, 1}, {0, 1, 2, 9}},
        {"first, max, min, last", dsMinMaxFirstLast, 9, false, {5, 9, 6, 1, 4}, {0, 5, 1, 9, 3, 1, 4, 4}},
        {"first, min, max, last", dsMinMaxFirstLast, 9, false, {5, 1, 6, 9, 4}, {0, 5, 1, 1, 3, 9, 4, 4}},
        {"three points, first the smallest: the largest in between", dsMinMaxFirstLast, 3, true, {2, 8, 5},
         {0, 2, 1, 8, 2, 5}},
        {"three points: the smallest in between", dsMinMaxFirstLast, 3, true, {5, 2, 8}, {0, 5, 1, 2, 2, 8}},
        {"two points stay as they are", dsMinMaxFirstLast, 2, true, {4, 3, 9, 9}, {0, 4, 1, 3, 2, 9, 3, 9}},
        {"groups by count: the last one shorter", dsMax, 2, true, {1, 4, 2, 3, 8}, {0.5, 4, 2.5, 3, 4, 8}},
        {"null method without repeated X", dsMinMaxFirstLastNull, 9, false, {5, 5, 5, 5}, {0, 5, 3, 5}},
    };
    for (const auto& c : Cases) {
        const Reduced r = ReduceOf(c.Method, c.Tolerance, c.ByCount, {}, c.Y);
        EXPECT_EQ(r.XY, c.Expected) << c.Name;
        for (TColor color : r.Colors)
            EXPECT_EQ(color, Ink) << c.Name;
    }
}

TEST(DownSamplingReduce, ToleranceZeroKeepsEveryPointAndNullsStayNull)
{
    const std::vector<double> y{3, 0, 7, 0, 2};
    // Neither grouping may merge points at tolerance 0. No null test is passed in, yet the null
    // method gives the two points with Y = 0 the colour clNone; the other methods leave them in
    // the given colour.
    for (TDownSampleMethod m : {dsMax, dsMin, dsMinMax, dsAverage, dsMinMaxFirstLast, dsMinMaxFirstLastNull})
        for (bool byCount : {false, true}) {
            const Reduced r = ReduceOf(m, 0, byCount, {}, y);
            EXPECT_EQ(r.XY, (std::vector<double>{0, 3, 1, 0, 2, 7, 3, 0, 4, 2})) << m << byCount;
            const bool nullColours = m == dsMinMaxFirstLastNull;
            EXPECT_EQ(r.Colors, (std::vector<TColor>{Ink, nullColours ? clNone : Ink, Ink, nullColours ? clNone : Ink, Ink}))
                << m;
        }
}

TEST(DownSamplingReduce, NullMethodLetsOneNullIntoAGroup)
{
    // Groups of four: the second null and everything after it only widen the group.
    const Reduced withNulls = ReduceOf(dsMinMaxFirstLastNull, 4, true, {}, {0, 5, 0, 7}, {0, 2});
    EXPECT_EQ(withNulls.XY, (std::vector<double>{0, 0, 1, 5}));
    EXPECT_EQ(withNulls.Colors, (std::vector<TColor>{clNone, Ink}));
    // The plain method ignores nulls. The smallest is also the first point and the largest also
    // the last, so each is written twice; the null method leaves out such repeats.
    const Reduced plain = ReduceOf(dsMinMaxFirstLast, 4, true, {}, {0, 5, 0, 7}, {0, 2});
    EXPECT_EQ(plain.XY, (std::vector<double>{0, 0, 0, 0, 3, 7, 3, 7}));
}

TEST(DownSamplingReduce, DouglasPeucker)
{
    // The middle point lies on the line between its neighbours, so only the ends remain.
    EXPECT_EQ(ReduceOf(dsDouglas, 0.1, false, {0, 1, 2}, {0, 1, 2}).XY, (std::vector<double>{0, 0, 2, 2}));
    // A spike beyond the tolerance stays, small bumps go.
    EXPECT_EQ(ReduceOf(dsDouglas, 0.5, false, {}, {0, 0.2, 0, 3, 0, -0.3, 0}).XY,
              (std::vector<double>{0, 0, 2, 0, 3, 3, 4, 0, 6, 0}));
    EXPECT_TRUE(ReduceOf(dsDouglas, 1, false, {}, {4}).XY.empty()) << "one point: nothing";

    // A wiggle splits at one end after the other: every point kept, one level deeper each.
    std::vector<double> x, y;
    // The depth of splitting grows with the number of points here, so an implementation that calls
    // itself for each split would nest thousands of calls.
    for (int i = 0; i < 5000; ++i) {
        x.push_back(i);
        y.push_back((i % 2) * 3.0);
    }
    std::vector<double> xo(x.size()), yo(y.size());
    EXPECT_EQ(PolySimplify2D(1, x.data(), y.data(), int(x.size()), xo.data(), yo.data()), 5000);
    // The result is the squared distance, 3 * 3 + 4 * 4 = 25, with no root taken.
    EXPECT_EQ(DistSquared2D(1, 2, 4, 6), 25);
}

class DownSamplingFunction : public ExtraFunctionTest {};

// A negative tolerance is raised to 0. The target is then 100 points at four per group, which
// makes 25 groups of 1000 / 25 = 40 points; this count takes over from the tolerance, which alone
// would keep every point.
TEST_F(DownSamplingFunction, PropertiesAndRefill)
{
    std::vector<double> y;
    for (int i = 0; i < 1000; ++i)
        y.push_back(std::sin(i * 0.05) * 10 + (i % 3));
    TLineSeries* source = Source({}, y);
    auto* f = new TDownSamplingFunction;
    EXPECT_EQ(f->DownSampleMethod(), dsDouglas);
    EXPECT_EQ(f->Tolerance(), 1);
    EXPECT_EQ(f->GetEditorClass(), QStringLiteral("TDownSamplingEditor"));
    f->SetTolerance(-2);
    EXPECT_EQ(f->Tolerance(), 0);
    f->SetDownSampleMethod(dsMinMaxFirstLast);
    // A plain field, so it is set before the function is hooked up and the first fill uses it.
    f->DisplayedPointCount = 100;  // groups of 40 points, four kept of each
    TLineSeries* target = Fed(f, source);
    EXPECT_EQ(f->ReducedSize, 100);
    EXPECT_EQ(target->Count(), 100);
    EXPECT_EQ(target->XValues()->Order(), loAscending);
    EXPECT_EQ(target->YValues()->Order(), loNone);
    EXPECT_EQ(target->GetValueColor(5), target->SeriesColor());

    // The source across: its values are this series' X.
    THorizLineSeries* across = new THorizLineSeries(chart.get());
    across->SetParentChart(chart.get());
    // Here Y is the running position and X = i * i the value. Groups less than 2 wide along Y are
    // 0 and 1, 2 and 3, 4 and 5, with the largest values 1, 9 and 25 at the positions 0.5, 2.5 and
    // 4.5.
    for (int i = 0; i < 6; ++i)
        across->AddXY(i * i, i);
    auto* g = new TDownSamplingFunction;
    g->SetDownSampleMethod(dsMax);
    g->SetTolerance(2);
    TLineSeries* fromAcross = Fed(g, across);
    EXPECT_EQ(Pairs(fromAcross), (std::vector<double>{1, 0.5, 9, 2.5, 25, 4.5}));
    // The ascending order moves to the Y list, because that is the one that now holds the
    // positions.
    EXPECT_EQ(fromAcross->XValues()->Order(), loNone);
    EXPECT_EQ(fromAcross->YValues()->Order(), loAscending);

    // A source without points leaves the series as it was.
    TLineSeries empty(chart.get());
    g->AddPoints(&empty);
    EXPECT_EQ(fromAcross->Count(), 3);
}

// The visible indexes are known only after a drawing, so the function must have the chart drawn
// once before it can limit itself to them.
TEST_F(DownSamplingFunction, ChartNeverDrawnReducesTheVisiblePointsOnly)
{
    TDuzPanelHost host(chart.get(), nullptr);
    chart->BottomAxis()->SetMinMax(10, 20);
    std::vector<double> x, y;
    // The half steps keep the points off the axis limits 10 and 20, so exactly the points 10.5 to
    // 19.5, indexes 10 to 19, are visible.
    for (int i = 0; i < 40; ++i) {
        x.push_back(i + 0.5);
        y.push_back(i + 0.5);
    }
    TPointSeries* source = new TPointSeries(chart.get());
    source->SetParentChart(chart.get());
    for (int i = 0; i < 40; ++i)
        source->AddXY(x[std::size_t(i)], y[std::size_t(i)]);
    for (TDownSampleMethod m : {dsMax, dsDouglas}) {
        auto* f = new TDownSamplingFunction;
        f->SetDownSampleMethod(m);
        f->SetTolerance(0);
        TLineSeries* target = Fed(f, source);
        EXPECT_GT(chart->ChartRect.Width(), 0) << "drawn once";
        EXPECT_EQ(source->FirstVisibleIndex, 10);
        EXPECT_EQ(source->LastVisibleIndex, 19);
        if (m == dsMax) {
            EXPECT_EQ(target->Count(), 10) << "the last visible point too";
            EXPECT_EQ(target->XValues()->First(), 10.5);
            EXPECT_EQ(target->XValues()->Last(), 19.5);
        } else {
            // All points lie on one straight line, so only the first and last visible ones are
            // left.
            EXPECT_EQ(Pairs(target), (std::vector<double>{10.5, 10.5, 19.5, 19.5})) << "from the first visible point";
        }
        // Empties the rectangle so that the next method again starts from a chart that counts as
        // never drawn.
        chart->ChartRect = {};
    }
}

}  // namespace down_sampling_test
