// The guarded numeric functions: values, default values on failure, failure codes,
// and which floating-point exceptions reach the caller.
#include "core/SpecialFunctions.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace test_special_functions {
using namespace special;

namespace {

// Inexact and underflow are left out on purpose: ordinary rounding raises the first, and a quiet
// underflow to 0, as in 10^-400, is an accepted result below.
constexpr int kHarmful = FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID;

// Runs f with cleared exception flags and returns the harmful flags it raised.
template <class F>
int harmfulFlagsOf(F f)
{
    // Floating-point flags are sticky, so flags left by earlier code would otherwise be counted
    // against f.
    std::feclearexcept(FE_ALL_EXCEPT);
    f();
    const int raised = std::fetestexcept(kHarmful);
    // The flags are cleared again after reading, so what f raised cannot leak into the code that
    // runs next.
    std::feclearexcept(FE_ALL_EXCEPT);
    return raised;
}

// The tolerance scales with the expected value, which suits results from 1e-308 to 1e308. An
// expected value of 0 would leave no tolerance at all.
void expectRelNear(double actual, double expected, double rel)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * rel) << "expected " << expected;
}

// Reference values: mpmath 1.3 at 30 significant digits, evaluated at the double nearest
// to x (Gamma(171.6) and Gamma(171.599999999999994) differ in the 14th digit), or
// closed forms (Gamma(n + 1/2) from sqrt(pi), Gamma(n) = (n - 1)!).
struct GammaCase {
    double x;
    double expected;
};

const GammaCase kGammaValues[] = {
    {0.5, 1.772453850905516027298},     // sqrt(pi)
    {-0.5, -3.544907701811032054596},   // -2 sqrt(pi)
    {1.5, 0.8862269254527580136491},    // sqrt(pi) / 2
    {2.5, 1.329340388179137020474},     // 3 sqrt(pi) / 4
    {4.5, 11.63172839656744892914},     // 105 sqrt(pi) / 16
    {-1.5, 2.363271801207354703064},
    {-2.5, -0.9453087204829418812257},
    {0.01, 99.43258511915060163207},    // small-argument kernel
    {-0.01, -100.5871979644107771120},  // small-argument kernel, SN table
    {0.03125, 31.45283517707606127304},
    {-0.03125, -32.60904080181356641807},
    {12.9, 372227524.6644961854046},    // rational approximation after reduction
    {13.5, 1710542068.319573215696},    // Stirling
    {20, 121645100408832000.0},         // 19!
    {30.7, 9.528117499079477550936e+31},
    {100.3, 3.711481867182676702885e+156},
    {171.6, 1.585896909667256508986e+308},  // just below MaxGam
    {-13.5, 1.360449247303171048629e-10},   // reflection with f = 0.5
    {-13.25, 3.713450175594567067568e-10},  // reflection with f < 0.5
    {-20.5, -2.834656574391334871400e-19},
    {-100.7, -1.646701216921823221573e-159},  // reflection with f > 0.5
    {-170.5, -3.312739521538607314810e-308},
};

TEST(Gamma, MatchesReferenceValues)
{
    for (const GammaCase& c : kGammaValues) {
        SCOPED_TRACE(c.x);
        // A code other than kErrNone is planted first, so the check after the call proves that
        // Gamma resets it itself.
        gErrCode = kErrDomain;
        // 4e-16 is a little under two machine epsilons (2.2e-16 each). For 19! that allows about
        // 48.7, or three steps between neighbouring doubles, which lie 16 apart there.
        expectRelNear(Gamma(c.x), c.expected, 4e-16);
        EXPECT_EQ(gErrCode, kErrNone);
    }
}

// Factorials this small are exact in a double, so plain equality is asked for, with no tolerance.
TEST(Gamma, IsExactAtSmallIntegers)
{
    EXPECT_EQ(Gamma(1), 1.0);
    EXPECT_EQ(Gamma(2), 1.0);
    EXPECT_EQ(Gamma(3), 2.0);
    EXPECT_EQ(Gamma(4), 6.0);
    EXPECT_EQ(Gamma(5), 24.0);
}

TEST(Gamma, SmallArgumentUsesTheKernelOfTheSTable)
{
    // 1 / (0.01 * S(0.01)), S from its coefficients with Horner's scheme.
    const double s[] = {-0.00119394505138151, 0.00722059947803691, -0.009622023360406271,
                        -0.042197733607059154, 0.1665386113720805, -0.04200263503403344,
                        -0.655878071520254, 0.5772156649015329, 1};
    long double p = s[0];
    // Each step multiplies in long double and rounds the sum back to double. The last coefficient
    // is 1, so S(0.01) is about 1.0057 and the result about 99.43, close to 1/x.
    for (int i = 1; i < 9; ++i)
        p = static_cast<double>(p * 0.01L + s[i]);
    EXPECT_DOUBLE_EQ(Gamma(0.01), static_cast<double>(1 / (0.01L * p)));
}

struct FailureCase {
    const char* name;
    double x;
    double expected;
    int code;
};

// At a pole the sign of the default alternates: even poles (0, -2) give -MaxNum, odd ones (-1,
// -15) give MaxNum. Poles and overflow can return the same number, so only the code tells them
// apart.
const FailureCase kGammaFailures[] = {
    {"pole at 0", 0, -MaxNum, kErrSingularity},
    {"pole at -1", -1, MaxNum, kErrSingularity},
    {"pole at -2", -2, -MaxNum, kErrSingularity},
    {"pole at -15 (beyond the small range)", -15, MaxNum, kErrSingularity},
    {"above MaxGam", 171.7, MaxNum, kErrOverflow},
    {"far above MaxGam", 1e6, MaxNum, kErrOverflow},
};

TEST(Gamma, PolesAndOverflowGiveDefaultsAndCodes)
{
    for (const FailureCase& c : kGammaFailures) {
        SCOPED_TRACE(c.name);
        double r = 0;
        EXPECT_EQ(harmfulFlagsOf([&] { r = Gamma(c.x); }), 0);
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(gErrCode, c.code);
    }
}

// Here the flag is expected to reach the caller, unlike at the poles and above MaxGam. The result
// is 0, and r starts at 1 so that the 0 must come from the call.
TEST(Gamma, NonIntegralArgumentBelowMinusMaxGamRaisesOverflow)
{
    for (double x : {-172.5, -500.25, -2000.5}) {
        SCOPED_TRACE(x);
        double r = 1;
        EXPECT_NE(harmfulFlagsOf([&] { r = Gamma(x); }) & FE_OVERFLOW, 0);
        EXPECT_EQ(r, 0.0);
    }
}

TEST(Gamma, FiniteArgumentsRaiseNoHarmfulFlags)
{
    for (double x : {171.6, 13.5, 0.01, -13.5, -170.5, 2.5})
        EXPECT_EQ(harmfulFlagsOf([&] { Gamma(x); }), 0) << x;
}

// For the arguments up to 0, the integer part cut towards zero decides: -1.5 gives -1, odd, hence
// 1; -0.5 gives 0, even, hence -1. The positive 2.5 gives 1 although 2 is even.
TEST(SgnGamma, FollowsTheParityOfTheIntegerPart)
{
    EXPECT_EQ(SgnGamma(2.5), 1);
    EXPECT_EQ(SgnGamma(0), -1);
    EXPECT_EQ(SgnGamma(-0.5), -1);
    EXPECT_EQ(SgnGamma(-1.5), 1);
    EXPECT_EQ(SgnGamma(-2), -1);
    EXPECT_EQ(SgnGamma(-13.5), 1);
}

TEST(Sgn, ZeroCountsAsPositive)
{
    EXPECT_EQ(Sgn(0), 1);
    EXPECT_EQ(Sgn(-0.0), 1);
    EXPECT_EQ(Sgn(1e-300), 1);
    EXPECT_EQ(Sgn(-1e-300), -1);
}

TEST(PolEvl, EvaluatesFromTheHighestPower)
{
    // The last argument is the degree, so n + 1 coefficients count: 2*100 + 3*10 + 4 = 234. The
    // 99s would spoil the result if a coefficient past the degree were used.
    const PolCoefs c = {2, 3, 4, 99, 99, 99, 99, 99, 99, 99};
    EXPECT_EQ(PolEvl(10, c, 2), 234.0);
    EXPECT_EQ(PolEvl(10, c, 0), 2.0);
}

struct GuardCase {
    const char* name;
    // A plain function pointer lets one table drive Expo, Log and Log10, which share this
    // signature.
    double (*f)(double);
    double x;
    double expected;
    int code;
};

// Log and Log10 return -MaxNum both at 0 and below it, so a caller can tell the two only by the
// code: singularity at 0, domain for negative arguments.
const GuardCase kGuards[] = {
    {"Expo far below MinLog", Expo, -800, 0, kErrUnderflow},
    {"Expo just below MinLog", Expo, -708.3964185322642, 0, kErrUnderflow},
    {"Expo above MaxLog", Expo, 710, MaxNum, kErrOverflow},
    {"Expo at MaxLog, the top of the double range", Expo, 709.782712893384, 1.7976931348622732e308, kErrNone},
    {"Expo of 0", Expo, 0, 1, kErrNone},
    {"Log of 0", Log, 0, -MaxNum, kErrSingularity},
    {"Log of -1", Log, -1, -MaxNum, kErrDomain},
    {"Log of 1", Log, 1, 0, kErrNone},
    {"Log10 of 0", Log10, 0, -MaxNum, kErrSingularity},
    {"Log10 of -1e-300", Log10, -1e-300, -MaxNum, kErrDomain},
    {"Log10 of 1000", Log10, 1000, 3, kErrNone},
};

TEST(GuardedFunctions, GiveDefaultsAndCodesWithoutHarmfulFlags)
{
    for (const GuardCase& c : kGuards) {
        SCOPED_TRACE(c.name);
        // No row expects 99, so a function that left the code alone would fail here even when it
        // succeeds.
        gErrCode = 99;
        double r = -1;
        EXPECT_EQ(harmfulFlagsOf([&] { r = c.f(c.x); }), 0);
        EXPECT_DOUBLE_EQ(r, c.expected);
        EXPECT_EQ(gErrCode, c.code);
    }
}

// The arguments -708 and 709.78 lie just inside the limits that the guard table crosses, so the
// guards must not cut off results that a double can still hold.
TEST(GuardedFunctions, ComputeInsideTheirDomain)
{
    EXPECT_DOUBLE_EQ(Expo(1), 2.718281828459045235360);
    EXPECT_DOUBLE_EQ(Expo(-708), 3.307553003638408e-308);  // exp(-708), mpmath
    EXPECT_DOUBLE_EQ(Expo(709.78), 1.7928227943945155e308);  // exp(709.78), mpmath
    EXPECT_DOUBLE_EQ(Log(2.718281828459045235360), 1);
    EXPECT_DOUBLE_EQ(Log10(0.001), -3);
    EXPECT_DOUBLE_EQ(Log10(2), 0.3010299956639811952);
}

struct PowerCase {
    const char* name;
    double x;
    double y;
    double expected;
    int code;  // 99: gErrCode untouched
};

// Success leaves the code untouched, so callers must not read gErrCode as the outcome of a
// successful Power. An integral exponent underflows to 0 quietly, while a fractional one reports
// kErrUnderflow.
const PowerCase kPowers[] = {
    {"0^0", 0, 0, 1, 99},
    {"0^2", 0, 2, 0, 99},
    {"0^-1", 0, -1, MaxNum, kErrSingularity},
    {"x^0", -7.5, 0, 1, 99},
    {"x^1", -7.5, 1, -7.5, 99},
    {"negative base, odd integral exponent", -2, 3, -8, 99},
    {"negative base, even integral exponent", -2, 4, 16, 99},
    {"negative integral exponent", 2, -3, 0.125, 99},
    {"negative base, fractional exponent", -8, 1.0 / 3, 0, kErrDomain},
    {"square root", 2, 0.5, 1.4142135623730950488, 99},
    {"fractional power", 10, 2.5, 316.22776601683793320, 99},
    {"integral overflow", 10, 400, MaxNum, kErrOverflow},
    {"integral underflow", 10, -400, 0, 99},
    {"fractional overflow", 2.5, 1000.5, MaxNum, kErrOverflow},
    {"fractional underflow", 0.5, 1100.5, 0, kErrUnderflow},
    {"exponent beyond the int range", 2, 1e10, MaxNum, kErrOverflow},
};

TEST(Power, SpecialCasesIntegralAndRealExponents)
{
    for (const PowerCase& c : kPowers) {
        SCOPED_TRACE(c.name);
        gErrCode = 99;
        double r = -1;
        EXPECT_EQ(harmfulFlagsOf([&] { r = Power(c.x, c.y); }), 0);
        EXPECT_DOUBLE_EQ(r, c.expected);
        EXPECT_EQ(gErrCode, c.code);
    }
}

// The exponent is stored as a double, which holds INT_MIN and INT_MAX exactly. INT_MIN has no
// positive counterpart in int; it is even, so -1 gives 1, while the odd INT_MAX gives -1.
const PowerCase kIntPowers[] = {
    {"small fraction to a large negative power overflows", 0.5, -1100, MaxNum, kErrOverflow},
    {"negative base: the product underflows to -0, whose sign counts as positive", -0.5, -1101, MaxNum, kErrOverflow},
    {"large base to a large negative power underflows quietly", 2, -1100, 0, 99},
    {"large power", 2, 1000, 1.0715086071862673e301, 99},
    {"negative base", -3, 5, -243, 99},
    {"the most negative exponent", -1, INT_MIN, 1, 99},
    {"the largest exponent", -1, INT_MAX, -1, 99},
    {"zero to a negative power", 0, -2, MaxNum, kErrSingularity},
};

// 0.5^1100 is too small for a double and becomes 0, so inverting it would divide by zero. The
// expected overflow code with no harmful flag shows that this is caught first.
TEST(IntPower, RepeatedSquaringWithInversionGuard)
{
    for (const PowerCase& c : kIntPowers) {
        SCOPED_TRACE(c.name);
        gErrCode = 99;
        double r = -1;
        EXPECT_EQ(harmfulFlagsOf([&] { r = IntPower(c.x, static_cast<int>(c.y)); }), 0);
        EXPECT_DOUBLE_EQ(r, c.expected);
        EXPECT_EQ(gErrCode, c.code);
    }
}

TEST(ErrorCode, ResetByTheFunctionsThatStartClean)
{
    // All four must clear an old error on success, even when the previous call left one behind.
    for (double (*f)(double) : {Gamma, Expo, Log, Log10}) {
        gErrCode = kErrDomain;
        f(2.5);
        EXPECT_EQ(gErrCode, kErrNone);
    }
    SetErrCode(kErrUnderflow);
    EXPECT_EQ(gErrCode, kErrUnderflow);
    // DefaultVal does two things at once: it returns its second argument and stores the first as
    // the error code, which the next line checks.
    EXPECT_EQ(DefaultVal(kErrOverflow, 42), 42);
    EXPECT_EQ(gErrCode, kErrOverflow);
}

}  // namespace

}  // namespace test_special_functions
