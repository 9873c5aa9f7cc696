// Densities and range searches of the parametric distribution types.
#include "sources/ParamDensity.h"
#include "sources/ParamTypes.h"

#include <gtest/gtest.h>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace test_param_density {
using namespace paramdist;

namespace {

Density Make(int type, long double p1, long double p2 = 0, long double p3 = 0, long double p4 = 0)
{
    Density f;
    f.type = type;
    f.mi = p1, f.sigma = p2, f.pa3 = p3, f.pa4 = p4;
    f.Prepare();
    return f;
}

struct DensityCase {
    const char* name;
    int type;
    long double p[4];
    long double x;
    double expected;
};

// Reference values computed with python3's math module from the textbook densities
// (scipy's norm, lognorm, gumbel_r/_l, weibull_min, gamma, t, beta, f, pareto, chi2,
// rayleigh, levy, laplace, logistic, cauchy, expon agree with these formulas).
const DensityCase kDensityCases[] = {
    {"normal", tNormal, {2, 0.5}, 2.3, 0.6664492057835993},
    {"lognormal_mean_sd", tLogNormal2P, {10, 1}, 9, 0.26781350278164595},
    {"gumbel_I", tGumbelI, {10, 2}, 11, 0.14109641217487173},
    {"gumbel_II", tGumbelII, {10, 2}, 11, 0.07372806892550599},
    {"raised_cosine", tRaisedCosine, {0, 2}, 0.5, 0.42677669529663687},
    {"cauchy", tCauchy, {0, 2}, 1, 0.12732395447351627},
    {"fisher_tippett", tFisherTippett, {0, 1}, 0.5, 0.3307042988904181},
    {"laplace", tLaplace, {0, 1}, 0.5, 0.3032653298563167},
    {"logistic", tLogistic, {0, 1}, 1, 0.19661193324148188},
    {"weibull", tWeibull, {2, 3}, 2.5, 0.2774176603329312},
    {"rayleigh", tRayleigh, {2}, 1.5, 0.2830648507458777},
    {"levy", tLevy, {1}, 0.5, 0.4151074974205948},
    {"student", tStudent, {5}, 1.2, 0.17765861346493544},
    {"beta_zero", tBetaZero, {2, 3}, 0.3, 1.764},
    {"beta_general", tBetaGeneral, {2, 3, 1, 3}, 1.6, 0.882},
    {"gamma", tGamma, {3, 2}, 4, 0.1353352832366127},
    {"snedecor", tSnedecor, {5, 10}, 1.5, 0.28645862666105665},
    {"pareto", tPareto, {1, 3}, 2, 0.1875},
    {"uniform", tUniform, {0, 20}, 7, 0.05},
    // The triangular keeps the factor 2 in its denominators; the histogram is normalised.
    {"triangular_rising", tTriangular, {0, 20, 5}, 3, 0.015},
    {"triangular_falling", tTriangular, {0, 20, 5}, 11, 9.0 / 600.0},
    {"exponential", tExponential, {2}, 1, 0.3032653298563167},
    {"chi2", tChi2, {4}, 3, 0.16734762011132237},
    {"half_logistic", tHalfLogistic, {1}, 1, 0.39322386648296376},
    // At the lower end of the support 0 to the power 0 is 1.
    {"gamma_shape_1_at_0", tGamma, {1, 2}, 0, 0.5},
    {"gamma_shape_3_at_0", tGamma, {3, 2}, 0, 0},
    {"chi2_n2_at_0", tChi2, {2}, 0, 0.5},
    {"chi2_n4_at_0", tChi2, {4}, 0, 0},
    {"snedecor_n1_2_at_0", tSnedecor, {2, 10}, 0, 1},
    {"weibull_k1_at_0", tWeibull, {1, 2}, 0, 0.5},
    {"rayleigh_at_0", tRayleigh, {2}, 0, 0},
    {"beta_zero_alpha1_at_0", tBetaZero, {1, 3}, 0, 3},
    {"beta_zero_beta1_at_1", tBetaZero, {3, 1}, 1, 3},
    {"beta_general_alpha1_at_a", tBetaGeneral, {1, 3, 1, 3}, 1, 1.5},
    {"beta_general_beta1_at_b", tBetaGeneral, {3, 1, 1, 3}, 3, 1.5},
};

class DensityValue : public ::testing::TestWithParam<DensityCase> {};

TEST_P(DensityValue, MatchesIndependentFormula)
{
    const DensityCase& c = GetParam();
    const Density f = Make(c.type, c.p[0], c.p[1], c.p[2], c.p[3]);
    EXPECT_NEAR(double(f(c.x)), c.expected, 1e-12 * std::max(1.0, c.expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(AllTypes, DensityValue, ::testing::ValuesIn(kDensityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Density, OutsideSupportAndAtAPoleIsZero)
{
    struct Case {
        const char* what;
        Density f;
        long double x;
    } const cases[] = {
        {"lognormal below 0", Make(tLogNormal2P, 10, 1), -1},
        {"weibull of shape below 1: the pole at 0", Make(tWeibull, 0.5, 1), 0},
        {"levy at 0", Make(tLevy, 1), 0},
        {"beta above 1", Make(tBetaZero, 2, 3), 1.2},
        {"beta of alpha below 1: the pole at 0", Make(tBetaZero, 0.5, 0.5), 0},
        {"beta of beta below 1: the pole at 1", Make(tBetaZero, 0.5, 0.5), 1},
        {"general beta below a", Make(tBetaGeneral, 2, 3, 1, 3), 0.5},
        {"general beta above b", Make(tBetaGeneral, 1, 1, 1, 3), 3.5},
        {"gamma of shape 1 below 0", Make(tGamma, 1, 2), -0.002},
        {"gamma of shape 2 below 0 (the formula would be negative)", Make(tGamma, 2, 2), -1},
        {"chi-square of 2 below 0", Make(tChi2, 2), -0.5},
        {"chi-square of 1: the pole at 0", Make(tChi2, 1), 0},
        {"snedecor of n1 = 1: the pole at 0", Make(tSnedecor, 1, 10), 0},
        {"weibull of shape 2 below 0 (the formula would be negative)", Make(tWeibull, 2, 1), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(double(c.f(c.x)), 0.0) << c.what;
}

TEST(Density, LogNormal3PBoundFollowsSkewness)
{
    // u0 from the cubic of the shifted lognormal, python3 math: ±3.1038034027355366.
    EXPECT_NEAR(double(Make(tLogNormal3P, 0, 1, 1).u0), -3.1038034027355366, 1e-12);
    EXPECT_NEAR(double(Make(tLogNormal3P, 0, 1, -1).u0), 3.1038034027355366, 1e-12);
    const Density f = Make(tLogNormal3P, 10, 2, 1);
    // Positive skewness: the density vanishes at the bound below the mean, and the long
    // tail lies above it.
    EXPECT_EQ(double(f(10 + 2 * f.u0)), 0.0);
    EXPECT_GT(double(f(14)), double(f(6.5)));
}

TEST(RangeSearch, NormalSymmetricStopsAtFirstStepBelowThreshold)
{
    // exp(-x²/2) <= 1e-7 first at x = 5.68 on the 0.01 grid (python3, stepping by 0.01).
    const Density f = Make(tNormal, 0, 1);
    Range r;
    ASSERT_EQ(SearchSymmetric(f, 0, 0.01L, 1e-7, r), SearchEnd::Done);
    EXPECT_NEAR(r.maxX, 5.68, 1e-9);
    EXPECT_NEAR(r.minX, -5.68, 1e-9);
}

TEST(RangeSearch, ParetoEndsOneStepBeforeTheThreshold)
{
    const Density f = Make(tPareto, 1, 3);
    Range r;
    EXPECT_EQ(SearchPareto(f, 0.1L / 3, 1e-7, false, r), SearchEnd::Done);
    EXPECT_DOUBLE_EQ(r.minX, 1.0);
    // 3/x^4 <= 3e-7 from x = 1e7^(1/4) = 56.234 (python3).
    EXPECT_GT(r.maxX, 56.2);
    EXPECT_LT(r.maxX, 56.27);
}

// A search takes as many steps as the tail needs: a Cauchy (0, 1) at Eps 1E-7 in steps of
// 0.001 (1/(1+x²) <= 1E-7 from x = 3162.3), and a triangle (a 0, b 21000001, c 1) from its
// mode in steps of 1, which falls to 1E-7 of its top only 2.1 below b: some 21 million
// steps. (The Pareto of Xm 10, k 0.3 at 1E-7 takes 24 million too, but each of its steps
// costs a power: bench/bench_param_range.)
TEST(RangeSearch, LongTailsAreWalkedToTheEnd)
{
    Range r;
    ASSERT_EQ(SearchSymmetric(Make(tCauchy, 0, 1), 0, 0.001L, 1e-7, r), SearchEnd::Done);
    EXPECT_NEAR(r.maxX, 3162.278, 0.002);
    EXPECT_NEAR(r.minX, -3162.278, 0.002);
    ASSERT_EQ(SearchSymmetric(Make(tTriangular, 0, 21000001, 1), 1, 1, 1e-7, r), SearchEnd::Done);
    EXPECT_EQ(r.maxX, 20999999.0);
    EXPECT_EQ(r.minX, 0.0);
}

// A location so large that the step is lost in its rounding ends at once instead of
// walking on the spot.
TEST(RangeSearch, AStepLostInTheRoundingEnds)
{
    Range r;
    EXPECT_EQ(SearchSymmetric(Make(tNormal, 1e25, 1), 1e25L, 0.01L, 1e-7, r), SearchEnd::Stalled);
    EXPECT_EQ(SearchRatio(Make(tCauchy, 1e25, 1), 1e25L, 0.001L, 1e-7, r), SearchEnd::Stalled);
}

TEST(RangeSearch, ExponentialStartsAtDelta)
{
    const Density f = Make(tExponential, 2);
    Range r;
    ASSERT_EQ(SearchFromDelta(f, 2, 0.2L, 1e-7, 1.0, r), SearchEnd::Done);
    EXPECT_DOUBLE_EQ(r.minX, 2.0);
    // e^{-x/2} <= 1e-7·e^{-1}: x >= 2 + 2·ln(1e7) = 34.236; on the 0.2 grid from 2 the
    // loop passes 34.4 and the bound is one step back.
    EXPECT_NEAR(r.maxX, 34.2, 1e-9);
}

TEST(RangeSearch, GammaOfShapeOneSearchesFromZero)
{
    // The search starts at (k - 1)·theta = 0, where the density is 1/theta, and runs up to
    // e^{-x/2}/2 <= 1e-12: x >= 2·ln(5e11) = 53.8756 (python3); below 0 it stops at once.
    const Density f = Make(tGamma, 1, 2);
    Range r;
    ASSERT_EQ(SearchPositive(f, 0, 0.002L, 1e-12, r), SearchEnd::Done);
    EXPECT_GT(r.maxX, 53.875);
    EXPECT_LT(r.maxX, 53.878);
    EXPECT_NEAR(r.minX, -0.002, 1e-12);
}

TEST(RangeSearch, GeneralBetaStaysInsideItsInterval)
{
    const Density f = Make(tBetaGeneral, 2, 3, 1, 3);
    Range r;
    ASSERT_EQ(SearchBetaGeneral(f, 0.0001L, 1e-7, false, r), SearchEnd::Done);
    EXPECT_GE(r.minX, 1.0);
    EXPECT_LE(r.maxX, 3.0);
    EXPECT_LT(r.minX, 1.001);  // the density rises linearly from a
    EXPECT_GT(r.maxX, 2.99);
}

TEST(Types, VisibilityOfEntries)
{
    struct Row {
        int type;
        bool s2, s3, s4;
    } rows[] = {{tNormal, true, false, false},   {tRayleigh, false, false, false},
                {tBetaGeneral, true, true, true}, {tTriangular, true, true, false},
                {tLogNormal3P, true, true, false}, {tHalfLogistic, false, false, false}};
    for (const Row& r : rows) {
        EXPECT_TRUE(SlotVisible(r.type, 1));
        EXPECT_EQ(SlotVisible(r.type, 2), r.s2) << r.type;
        EXPECT_EQ(SlotVisible(r.type, 3), r.s3) << r.type;
        EXPECT_EQ(SlotVisible(r.type, 4), r.s4) << r.type;
    }
    EXPECT_FALSE(EpsVisible(tUniform, 0, 20));
    EXPECT_FALSE(EpsVisible(tWeibull, 0.5, 1));
    EXPECT_TRUE(EpsVisible(tWeibull, 1, 1));
    EXPECT_FALSE(EpsVisible(tBetaZero, 1, 3));
    EXPECT_TRUE(EpsVisible(tBetaZero, 2, 3));
    EXPECT_EQ(ParamLabel(tLogNormal3P, 3), QStringLiteral("        Skewness"));
}

}  // namespace

}  // namespace test_param_density

#include "sources/ParamDistribution.h"

namespace test_param_density {
namespace {

// Every row is complete: a type without a density or a range search would crash the
// generation, and the window's list must name the same type as the fitting.
TEST(Types, EveryRowIsCompleteAndTheListsAgree)
{
    const QStringList items = WindowListItems();
    ASSERT_EQ(items.size(), TypeCount);
    for (int t = 0; t < TypeCount; ++t) {
        const Distribution* row = DistributionOf(t);
        ASSERT_NE(row, nullptr) << t;
        EXPECT_NE(row->density, nullptr) << t;
        EXPECT_NE(row->range, nullptr) << t;
        EXPECT_EQ(items[t], QString(ListText(t)).replace(u'_', u' ')) << t;
        EXPECT_EQ(FitName(t), ListText(t)) << t;
    }
    EXPECT_EQ(DistributionOf(-1), nullptr);
    EXPECT_EQ(DistributionOf(TypeCount), nullptr);
    EXPECT_EQ(double(Make(TypeCount, 1, 1)(0.5)), 0.0);
}

}  // namespace
}  // namespace test_param_density
