/*
 * Checks trend lines, the correlation coefficient and polynomial curve fitting against results
 * worked out by hand. Most cases build a source series, attach a function to a target series
 * through the fixture and compare the points that come out; others call the function directly and
 * need no target. The elimination and power routines beneath the curve fit are tested alone with
 * small systems. Point ranges are passed as first and last index, with -1, -1 standing for the
 * whole source. Results that pass through floating-point fitting are compared with a tolerance,
 * while positions copied from the source are mostly compared exactly.
 */
#include "chart/analysis/CurvFitt.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartException.h"
#include "chart/series/BarSeries.h"
#include "chart/analysis/ExtraFunctionFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trend_fitting_test {
using namespace duz;
using namespace duz::charttest;

class TrendFunctions : public ExtraFunctionTest {};

TEST_F(TrendFunctions, StraightAndExponentialTrends)
{
    const double e = std::exp(1.0);
    // M and B mean y = M * x + B for a straight line and y = M * exp(B * x) for an exponential
    // one. In the fitted line the X mean is 1.5 and the Y mean 2, so the slope is 3 / 5 = 0.6 and
    // the intercept 2 - 0.6 * 1.5 = 1.1. In the last case the logarithms count as 0, 1, 0: slope
    // 0, mean 1/3, hence M = exp(1/3).
    const struct {
        const char* Name;
        bool Exponential;
        std::vector<double> X, Y;
        double M, B;
    } Cases[] = {
        {"a line through the points", false, {1, 2, 3}, {2, 4, 6}, 2, 0},
        {"a fitted line", false, {0, 1, 2, 3}, {1, 2, 2, 3}, 0.6, 1.1},
        {"every point at one X", false, {2, 2, 2}, {1, 5, 3}, 1, 0},
        {"exponential through (0, 1) and (1, e)", true, {0, 1}, {1, e}, 1, 1},
        {"zero and negative Y add 0 to the logarithms", true, {0, 1, 2}, {0, e, -4}, std::exp(1.0 / 3), 0},
    };
    for (const auto& c : Cases) {
        TLineSeries* source = Source(c.X, c.Y);
        TCustomTrendFunction* f = c.Exponential ? static_cast<TCustomTrendFunction*>(new TExpTrendFunction)
                                                : new TTrendFunction;
        // Neither start value is an expected result, so a CalculateTrend that returned true
        // without writing its outputs would be noticed.
        double m = -99, b = -99;
        ASSERT_TRUE(f->CalculateTrend(m, b, source, -1, -1)) << c.Name;
        EXPECT_NEAR(m, c.M, 1e-12) << c.Name;
        EXPECT_NEAR(b, c.B, 1e-12) << c.Name;
        TLineSeries* target = Fed(f, source);
        ASSERT_EQ(target->Count(), 2) << c.Name;
        const double last = c.X.back();
        EXPECT_EQ(XOf(target), (std::vector<double>{c.X.front(), last})) << c.Name;
        // Only the two ends are drawn, even for an exponential trend. The fitted line ends at 0.6
        // * 3 + 1.1 = 2.9; with three points at X 2 both ends lie at X 2.
        const double expected = c.Exponential ? c.M * std::exp(c.B * last) : c.M * last + c.B;
        EXPECT_NEAR(target->YValues()->GetValue(1), expected, 1e-12) << c.Name;
    }
}

TEST_F(TrendFunctions, PeriodsRangesAndTooFewPoints)
{
    // One segment per period: (1, 2), (2, 4) rise by 2, then (3, 1), (4, 0) fall by 1.
    TLineSeries* source = Source({1, 2, 3, 4}, {2, 4, 1, 0});
    auto* f = new TTrendFunction;
    f->SetPeriod(2);
    TLineSeries* target = Fed(f, source);
    EXPECT_EQ(Pairs(target), (std::vector<double>{1, 2, 2, 4, 3, 1, 4, 0}));

    // Unordered X: the segment runs between the smallest and the largest X.
    TLineSeries* unordered = Source({}, {});
    // The order is switched off before the points go in, so they can stay as 3, 1, 2. Taking the
    // first and last point as the ends would then draw from 3 to 2 instead of from 1 to 3.
    unordered->XValues()->SetOrder(loNone);
    for (auto [x, y] : {std::pair{3.0, 6.0}, {1.0, 2.0}, {2.0, 4.0}})
        unordered->AddXY(x, y);
    EXPECT_EQ(Pairs(Fed(new TTrendFunction, unordered)), (std::vector<double>{1, 2, 3, 6}));

    // Horizontal series: the positions are Y, the values X.
    auto* across = new THorizLineSeries(chart.get());
    across->SetParentChart(chart.get());
    for (int i = 1; i <= 3; ++i)
        across->AddXY(2 * i, i);
    EXPECT_EQ(Pairs(Fed<THorizLineSeries>(new TTrendFunction, across)), (std::vector<double>{2, 1, 6, 3}));

    // One point has no trend: the call returns false and leaves m at 42, and a series fed from it
    // stays empty instead of showing a lone dot.
    TLineSeries* one = Source({5}, {7});
    TTrendFunction g;
    double m = 42, b = 43;
    EXPECT_FALSE(g.CalculateTrend(m, b, one, -1, -1));
    EXPECT_EQ(m, 42);
    EXPECT_EQ(Fed(new TTrendFunction, one)->Count(), 0);
    // Several sources: each index yields 0.
    EXPECT_EQ(YOf(FedMany(new TTrendFunction, {source, one})), (std::vector<double>{0, 0, 0, 0}));
}

TEST_F(TrendFunctions, CorrelationCoefficients)
{
    // For the scattered values, with X running 0 to 3, the products of the deviations sum to 4 and
    // both sums of squares are 5, giving 4 / 5 = 0.8. Constant Y would divide by zero, and a
    // variance rounded below 0 would have no real square root; both are expected to give 1.
    const struct {
        const char* Name;
        std::vector<double> Y;
        double Expected;
    } Cases[] = {
        {"rising line", {1, 3, 5, 7}, 1},
        {"falling line", {8, 6, 4, 2}, -1},
        {"constant Y", {3, 3, 3, 3}, 1},
        {"constant Y whose variance rounds below 0", {0.1, 0.1, 0.1}, 1},
        {"one point", {4}, 1},
        {"scattered", {1, 3, 2, 4}, 0.8},
    };
    for (const auto& c : Cases) {
        TLineSeries* source = Source({}, c.Y);
        TCorrelationFunction f;
        EXPECT_NEAR(f.Coefficient(source, -1, -1), c.Expected, 1e-12) << c.Name;
        EXPECT_NEAR(f.Calculate(source, -1, -1), c.Expected, 1e-12) << c.Name;
    }
    // A line is drawn level over the source's X range; a series of single points gets one.
    TLineSeries* rising = Source({2, 4, 6}, {1, 2, 3});
    EXPECT_EQ(Pairs(Fed(new TCorrelationFunction, rising)), (std::vector<double>{2, 1, 6, 1}));
    EXPECT_EQ(Pairs(Fed<TBarSeries>(new TCorrelationFunction, rising)), (std::vector<double>{0, 1}));
}

class CurveFitting : public ExtraFunctionTest {};

TEST_F(CurveFitting, PolynomialsThroughTheirPoints)
{
    // A cubic is reproduced exactly by four or more coefficients.
    std::vector<double> x, y;
    // X runs from 3 to 7 in steps of 0.5, so the smallest X is 3, the shift that the coefficient
    // check further down relies on.
    for (int i = 0; i < 9; ++i) {
        x.push_back(i * 0.5 + 3);
        y.push_back(2 - x.back() + 0.5 * x.back() * x.back() * x.back());
    }
    TLineSeries* source = Source(x, y);
    auto* f = new TCurveFittingFunction;
    EXPECT_EQ(f->PolyDegree(), 5);
    EXPECT_EQ(f->GetEditorClass(), QStringLiteral("TCurveFittingEditor"));
    // The degree counts coefficients, not the highest power: 4 means a cubic with a constant term.
    f->SetPolyDegree(4);
    TLineSeries* target = Fed(f, source);
    ASSERT_EQ(target->Count(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(target->YValues()->GetValue(i), y[std::size_t(i)], 1e-9) << i;
    // X 10 lies outside the source's 3 to 7, so this also checks that the curve can be evaluated
    // beyond the fitted points. Shifting X and Y leaves the leading coefficient as it was, which
    // is why the fourth one is still 0.5.
    EXPECT_NEAR(f->GetCurveYValue(source, 10), 2 - 10 + 500, 1e-7);
    // Coefficients are of the shifted polynomial: x - 3, y - smallest Y.
    EXPECT_NEAR(double(f->AnswerVector(4)), 0.5, 1e-9);

    // Degree 2 over collinear points gives the line.
    TLineSeries* line = Source({0, 1, 2, 5}, {1, 3, 5, 11});
    auto* g = new TCurveFittingFunction;
    g->SetPolyDegree(2);
    const std::vector<double> fitted = YOf(Fed(g, line));
    ASSERT_EQ(fitted.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(fitted[i], 1 + 2 * line->XValues()->GetValue(int(i)), 1e-12) << i;
    // The smallest X is 0 and the smallest Y is 1, so the shifted line is y - 1 = 2x. Its constant
    // is 0 rather than 1, and the slope stays 2.
    EXPECT_NEAR(double(g->AnswerVector(1)), 0, 1e-12);
    EXPECT_NEAR(double(g->AnswerVector(2)), 2, 1e-12);
}

TEST_F(CurveFitting, RangesAndFactor)
{
    // The points lie on y = x * x, which three coefficients reproduce. A range yields (last -
    // first) * factor + 1 points after clamping: 1 to 3 with factor 4 gives 2 * 4 + 1 = 9, and 2
    // to 40 is cut to 2 to 4, giving 3.
    TLineSeries* source = Source({0, 1, 2, 3, 4}, {0, 1, 4, 9, 16});
    const struct {
        const char* Name;
        int FirstPoint, LastPoint, Factor;
        int Points;
        double FirstX;
    } Cases[] = {
        {"every point", -1, -1, 1, 5, 0},
        {"factor 4 over three points", 1, 3, 4, 9, 1},
        {"factor below 1 counts as 1", -1, -1, 0, 5, 0},
        {"last point beyond the source: clamped", 2, 40, 1, 3, 2},
        {"first point before the source: clamped", -7, 1, 1, 2, 0},
        {"empty range", 3, 2, 1, 0, 0},
    };
    for (const auto& c : Cases) {
        auto* f = new TCurveFittingFunction;
        f->SetPolyDegree(3);
        f->SetFirstPoint(c.FirstPoint);
        f->SetLastPoint(c.LastPoint);
        f->SetFactor(c.Factor);
        EXPECT_GE(f->Factor(), 1);
        TLineSeries* target = Fed(f, source);
        ASSERT_EQ(target->Count(), c.Points) << c.Name;
        if (c.Points > 0) {
            EXPECT_NEAR(target->XValues()->GetValue(0), c.FirstX, 1e-12) << c.Name;
        }
    }
    // Factor 4 puts three points between two source points.
    auto* f = new TCurveFittingFunction;
    f->SetPolyDegree(3);
    f->SetFactor(4);
    f->SetFirstPoint(1);
    f->SetLastPoint(2);
    TLineSeries* target = Fed(f, source);
    EXPECT_EQ(XOf(target), (std::vector<double>{1, 1.25, 1.5, 1.75, 2}));
    EXPECT_NEAR(target->YValues()->GetValue(2), 2.25, 1e-9);

    // Fitting over points 2 .. 4 only: a line through them is a poor fit at point 0.
    auto* part = new TCurveFittingFunction;
    // The calculation range limits the points that are fitted, not the ones drawn. Through (2, 4),
    // (3, 9), (4, 16) the slope is 6 and the mean Y 29/3, so the line meets X 0 at 29/3 - 18 =
    // -25/3. The last index 99 goes beyond the source's five points.
    part->SetPolyDegree(2);
    part->SetFirstCalcPoint(2);
    part->SetLastCalcPoint(99);
    EXPECT_NEAR(Fed(part, source)->YValues()->GetValue(0), -25.0 / 3, 1e-9);

    // Fewer source points than coefficients: nothing.
    auto* big = new TCurveFittingFunction;
    big->SetPolyDegree(6);
    EXPECT_EQ(Fed(big, source)->Count(), 0);
}

TEST_F(CurveFitting, MessagesAndSingularFits)
{
    TCurveFittingFunction f;
    // These values lie just outside both ends of the range and below zero. A refused degree must
    // leave the previous one, 5, in place.
    for (int bad : {0, 21, -3}) {
        try {
            f.SetPolyDegree(bad);
            ADD_FAILURE() << bad;
        } catch (const ChartException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Polynomial degree must be between 1 and 20"));
        }
        EXPECT_EQ(f.PolyDegree(), 5);
    }
    f.SetPolyDegree(20);
    EXPECT_EQ(f.PolyDegree(), 20);
    f.SetPolyDegree(3);
    // The upper limit follows the current degree, 3 here, not the largest degree allowed. Index 3
    // is accepted even though nothing has been fitted yet.
    for (int bad : {0, 4}) {
        try {
            (void)f.AnswerVector(bad);
            ADD_FAILURE() << bad;
        } catch (const ChartException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Answer Vector index must be between 1 and 3"));
        }
    }
    EXPECT_NO_THROW((void)f.AnswerVector(3));

    // Three points at one X cannot give three coefficients: the series stays empty and
    // works again once the source can be fitted.
    TLineSeries* source = Source({2, 2, 2}, {1, 2, 3});
    auto* g = new TCurveFittingFunction;
    g->SetPolyDegree(3);
    // The target is built by hand because SetDataSource is expected to throw; a helper that throws
    // before returning would leave no pointer with which to check the series afterwards.
    TLineSeries* target = new TLineSeries(chart.get());
    target->SetParentChart(chart.get());
    target->SetFunction(g);
    try {
        target->SetDataSource(source);
        ADD_FAILURE() << "no error";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot process fitting"));
    }
    EXPECT_EQ(target->Count(), 0);
    // The error must not leave the series in its updating state, or it could not recover when the
    // source changes.
    EXPECT_FALSE(target->IsUpdating());
    // Both changes are held in one update because the first alone gives X 0, 2, 2, which still
    // cannot determine three coefficients. At EndUpdate the positions are 0, 1, 2.
    source->BeginUpdate();
    source->SetXValue(0, 0);
    source->SetXValue(1, 1);
    source->EndUpdate();
    EXPECT_EQ(target->Count(), 3);
}

TEST(PolynomialRoutines, EliminationPowersAndValues)
{
    // These arrays count from 1. FKT fills ascending powers: for 3 they are 1, 3, 9, 27, so entry
    // 4 is 27. CalcFitting then sums 1 - 2 * 4 + 0.5 * 16 = 1.
    TDegreeVector powers{};
    FKT(4, powers, 3);
    EXPECT_EQ(powers[1], 1);
    EXPECT_EQ(powers[4], 27);
    TDegreeVector answer{};
    answer[1] = 1, answer[2] = -2, answer[3] = 0.5;
    EXPECT_EQ(CalcFitting(3, answer, 4), 1 - 8 + 8);

    // y = 3, x + 3y = 10 after a row exchange (the first pivot is 0): x = 1, y = 3.
    TDegreeMatrix a{};
    TDegreeVector b{}, s{};
    a[1][1] = 0, a[1][2] = 1, b[1] = 3;
    a[2][1] = 1, a[2][2] = 3, b[2] = 10;
    EXPECT_EQ(GaussianFitting(2, a, b, s, 1e-15L), -1);  // one exchange: the sign flips
    EXPECT_NEAR(double(s[1]), 1, 1e-15);
    EXPECT_NEAR(double(s[2]), 3, 1e-15);

    // The second row is twice the first, so elimination leaves no usable pivot; the result 0
    // reports this, while 1 or -1 would carry the sign of the exchanges.
    TDegreeMatrix singular{};
    TDegreeVector r{}, t{};
    singular[1][1] = 1, singular[1][2] = 2, singular[2][1] = 2, singular[2][2] = 4;
    EXPECT_EQ(GaussianFitting(2, singular, r, t, 1e-15L), 0);

    // Element 0 is a filler. The three points all have Y 1, so a fit with a single coefficient, a
    // constant, must return 1.
    TVector xs{0, 0, 1, 2}, ys{0, 1, 1, 1};
    TDegreeVector constant{};
    PolyFitting(3, 1, xs, ys, constant);
    EXPECT_NEAR(double(constant[1]), 1, 1e-15);
    TDegreeVector untouched{};
    // The marker 7 shows that a failed fit throws before it writes to the caller's answer.
    untouched[1] = 7;
    TVector same{0, 1, 1}, any{0, 2, 3};
    EXPECT_THROW(PolyFitting(2, 2, same, any, untouched), ChartException);
    EXPECT_EQ(untouched[1], 7);
}

}  // namespace trend_fitting_test
