/*
 * Evaluates the gamma function, exponential, logarithms and powers so that arguments outside the
 * workable range yield a fixed number and a code instead of an infinity. Guards return through
 * DefaultVal, which leaves the code in the shared gErrCode, so a caller reads it before the next
 * call resets or replaces it. Gamma picks a route by the size of its argument: Stirling above 13,
 * reflection below -13, and between them a shift into 2..3 or down to GamSmall. Power settles
 * special cases in PowerTests, passes whole exponents to IntPower and goes through the logarithm
 * for the rest.
 */
#include "core/SpecialFunctions.h"

#include <cmath>
#include <cstdint>

namespace special {

int gErrCode = kErrNone;

namespace {

using ext = long double;

// Untyped constants of the original units are extended; their literals keep that.
constexpr ext MaxNumExt = 1.79769313486231499995E308L;  // MaxNum where it is multiplied first
// Natural logarithms of the smallest normal and the largest double; outside them e^x cannot be
// stored at full precision or at all.
constexpr ext MinLog = -708.3964185322641L;
constexpr ext MaxLog = 709.782712893384L;
constexpr ext MaxGam = 171.624376956302L;
constexpr ext ReflectionLimit = 1.747568921895230614758E-308L;  // pi / MaxNum
constexpr ext InversionLimit = 5.562684646268006267E-309L;      // 1 / MaxNum
constexpr ext Sqrt2Pi = 2.506628274631000502471L;
constexpr ext Log10E = 0.4342944819032518276455L;
constexpr ext Pi = 3.141592653589793238296L;

// Coefficients of the gamma function (Cephes, extended-precision routines), rounded
// to double. Entries past a table's degree are 0.
constexpr PolCoefs STIR = {
    0.0007147391378143611,   -2.363848809501759E-05, -0.000595023755405633,
    6.989332260623193E-05,   0.0007840334842744753,  -0.00022947197478731854,
    -0.0026813271618763043,  0.003472222222230075,   0.08333333333333331,
    0};
// Series of 1 / (x Gamma(x)) near 0, highest power first. SN is the same series for -x with the
// sign of the divisor built in, so GamSmall can pass |x| to either table.
constexpr PolCoefs S = {
    -0.00119394505138151, 0.00722059947803691, -0.009622023360406271, -0.042197733607059154,
    0.1665386113720805,   -0.04200263503403344, -0.655878071520254,   0.5772156649015329,
    1,                    0};
constexpr PolCoefs SN = {
    0.0011333741672438944, 0.00722083726189317,  0.009621911155035977, -0.04219773343731192,
    -0.16653861139444134,  -0.04200263503402113, 0.6558780715202537,   0.5772156649015329,
    -1,                    0};
// P / Q approximates Gamma(y + 2) for y in 0..1. Both tables end their used part with 1, so the
// quotient is exactly 1 at y = 0.
constexpr PolCoefs P = {
    4.212760487471622E-05, 0.00045429319606080093, 0.004092666828394036, 0.023853632434611083,
    0.11130628160193616,   0.36295154366402393,    0.8378004301573126,   1,
    0,                     0};
constexpr PolCoefs Q = {
    -1.3971485174761705E-05, 0.0002346584059160635, -0.0012377992466531523,
    -0.0007955933682494738,  0.02773706565840073,   -0.04633887671244534,
    -0.22435109056703292,    0.41501609505884557,   1,
    0};

// Rounds an extended intermediate to the double that the algorithm stores.
inline double stored(ext v)
{
    // One call is one rounding step. Merging or dropping calls changes the last digits of the
    // results.
    return static_cast<double>(v);
}

}  // namespace

void SetErrCode(int code)
{
    gErrCode = code;
}

double DefaultVal(int code, double value)
{
    SetErrCode(code);
    return value;
}

// Reads coef[0] to coef[n], so n may not exceed PolDegreeMax. With coefficients 2, 3, 4, n = 2 and
// x = 10 the value runs 2, 23, 234.
double PolEvl(double x, const PolCoefs& coef, int n)
{
    double a = coef[0];
    for (int i = 1; i <= n; ++i)
        a = stored(static_cast<ext>(a) * x + coef[i]);
    return a;
}

int SgnGamma(double x)
{
    if (x > 0)
        return 1;
    // For x = -1.5 the whole part is 1, odd, and the sign is 1; for x = -0.5 it is 0 and the sign
    // is -1.
    const double wholePart = std::trunc(std::fabs(x));
    if (!std::isfinite(wholePart))
        return -1;  // not odd; fmod would raise FE_INVALID
    return std::fmod(wholePart, 2.0) != 0 ? 1 : -1;
}

double Stirling(double x)
{
    // The series runs in powers of 1 / x, so x must not be 0.
    const double w = stored(1 / static_cast<ext>(x));
    double p;
    if (x > 1024) {
        // The asymptotic tail is short enough to spell out; each bracket is stored.
        p = stored(6.97281375836585777404E-5L * w + 7.84039221720066627440E-4L);
        p = stored(p * static_cast<ext>(w) - 2.29472093621399176963E-4L);
        p = stored(p * static_cast<ext>(w) - 2.68132716049382716047E-3L);
        p = stored(p * static_cast<ext>(w) + 3.47222222222222222218E-3L);
        p = stored(p * static_cast<ext>(w) + 8.33333333333333333220E-2L);
    } else {
        p = PolEvl(w, STIR, 8);
    }
    // exp() runs in extended range, so Gamma up to MaxGam does not overflow here.
    const ext xe = x;
    return stored(Sqrt2Pi * std::exp((xe - 0.5L) * std::log(xe) - xe) * (1 + w * static_cast<ext>(p)));
}

// The factor z carries what Gamma gathered while shifting its argument towards 0; the kernel
// supplies only the part close to the pole.
double GamSmall(double x, double z)
{
    if (x == 0)
        return DefaultVal(kErrSingularity, MaxNum);
    double p;
    if (x < 0) {
        x = -x;
        p = PolEvl(x, SN, 8);
    } else {
        p = PolEvl(x, S, 8);
    }
    return stored(z / (static_cast<ext>(x) * p));
}

double Gamma(double x)
{
    SetErrCode(kErrNone);
    const int s = SgnGamma(x);
    // Poles are sorted out before the reflection and the shifting loops, both of which divide by
    // values that are 0 at a whole negative x.
    if (x == 0 || (x < 0 && x == std::trunc(x)))
        return DefaultVal(kErrSingularity, stored(s * MaxNumExt));
    if (x > MaxGam)
        return DefaultVal(kErrOverflow, MaxNum);

    const double q = std::fabs(x);
    if (q > 13) {
        if (x > 0)
            return stored(s * static_cast<ext>(Stirling(x)));
        // Reflection: Gamma(x) = pi / (x sin(pi x) Gamma(-x)).
        double n = std::trunc(q);
        // Taking the distance to the nearest whole number keeps the sine's argument within half a
        // turn of pi. For x = -14.7, n goes from 14 to 15 and f from 0.7 to -0.3. The absolute
        // value then drops the sign, which s puts back.
        double f = q - n;
        if (f > 0.5) {
            n = n + 1;
            f = q - n;
        }
        // Below -MaxGam Stirling(q) exceeds the double range: the rounding raises
        // FE_OVERFLOW, and the quotient below becomes 0.
        const double t = stored(std::fabs(q * std::sin(Pi * f)) * static_cast<ext>(Stirling(q)));
        if (t <= ReflectionLimit)
            return DefaultVal(kErrOverflow, stored(s * MaxNumExt));
        return stored(s * (Pi / t));
    }

    // Gamma(y + 1) = y Gamma(y) moves the argument step by step, with z collecting the factors.
    // Gamma(5) takes 4, 3 and 2, so z = 24 at y = 2. Gamma(4.5) stops at y = 2.5 with z = 3.5 *
    // 2.5 = 8.75.
    double z = 1;
    double y = x;
    while (y >= 3) {
        y = y - 1;
        z = stored(static_cast<ext>(z) * y);
    }
    // Going upwards divides instead: -1.5 becomes 0.5 with z = 1 / (-1.5 * -0.5) = 1.3333. The
    // loop stops short of 0 so that it does not divide by a tiny y; GamSmall takes that strip.
    while (y < -0.03125) {
        z = stored(static_cast<ext>(z) / y);
        y = y + 1;
    }
    if (y <= 0.03125)
        return GamSmall(y, z);
    while (y < 2) {
        z = stored(static_cast<ext>(z) / y);
        y = y + 1;
    }
    if (y == 2 || y == 3)
        return z;
    y = y - 2;
    return stored(static_cast<ext>(z) * PolEvl(y, P, 7) / PolEvl(y, Q, 8));
}

int Sgn(double x)
{
    return x < 0 ? -1 : 1;
}

double Expo(double x)
{
    SetErrCode(kErrNone);
    if (x < MinLog)
        return DefaultVal(kErrUnderflow, 0);
    if (x > MaxLog)
        return DefaultVal(kErrOverflow, MaxNum);
    return stored(std::exp(static_cast<ext>(x)));
}

double Log(double x)
{
    SetErrCode(kErrNone);
    if (x < 0)
        return DefaultVal(kErrDomain, -MaxNum);
    if (x == 0)
        return DefaultVal(kErrSingularity, -MaxNum);
    return stored(std::log(static_cast<ext>(x)));
}

double Log10(double x)
{
    SetErrCode(kErrNone);
    if (x < 0)
        return DefaultVal(kErrDomain, -MaxNum);
    if (x == 0)
        return DefaultVal(kErrSingularity, -MaxNum);
    return stored(std::log(static_cast<ext>(x)) * Log10E);
}

// When the result is false, r is left unset and the caller must compute it. Testing x = 0 first
// makes 0^0 equal 1 and keeps a zero base away from the divisions and logarithms that follow.
bool PowerTests(double x, double y, double& r)
{
    if (x == 0) {
        if (y == 0)
            r = 1;
        else if (y > 0)
            r = 0;
        else
            r = DefaultVal(kErrSingularity, MaxNum);
        return true;
    }
    if (y == 0) {
        r = 1;
        return true;
    }
    if (y == 1) {
        r = x;
        return true;
    }
    return false;
}

double IntPower(double x, int n)
{
    double r;
    if (PowerTests(x, n, r))
        return r;

    bool invert = n < 0;
    // The base is brought to |x| <= 1 so that repeated squaring shrinks and cannot overflow. For
    // 2^10 the loop computes 0.5^10 = 1/1024 and the end inverts it to 1024; for 2^-3 the two
    // inversions cancel and 0.125 is returned directly.
    if (std::fabs(x) > 1) {
        x = stored(1 / static_cast<ext>(x));
        invert = !invert;
    }
    r = 1;
    // |n| in 64 bits: -INT_MIN does not fit an int.
    std::int64_t m = n < 0 ? -static_cast<std::int64_t>(n) : n;
    while (m > 0) {
        if (m % 2 != 0)
            r = stored(static_cast<ext>(r) * x);
        x = stored(static_cast<ext>(x) * x);
        m /= 2;
    }
    if (invert) {
        // An overflow shows up here as a power too small to invert: 2^1100 leaves r = 0 and
        // returns MaxNum.
        if (std::fabs(r) < InversionLimit)
            return DefaultVal(kErrOverflow, Sgn(r) * MaxNum);
        r = stored(1 / static_cast<ext>(r));
    }
    return r;
}

double Power(double x, double y)
{
    double r;
    if (PowerTests(x, y, r))
        return r;
    // The bound keeps the cast within int. Whole exponents beyond it take the logarithm route,
    // which needs a positive base.
    if (std::fabs(y) < 2147483647 && y == std::trunc(y))
        return IntPower(x, static_cast<int>(y));
    if (x <= 0)
        return DefaultVal(kErrDomain, 0);
    const double e = stored(y * std::log(static_cast<ext>(x)));
    if (e < MinLog)
        return DefaultVal(kErrUnderflow, 0);
    if (e > MaxLog)
        return DefaultVal(kErrOverflow, MaxNum);
    return stored(std::exp(static_cast<ext>(e)));
}

}  // namespace special
