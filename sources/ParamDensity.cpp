#include "sources/ParamDensity.h"

#include "core/SpecialFunctions.h"
#include "sources/ParamTypes.h"

#include <cmath>

namespace paramdist {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

double d(long double v) { return static_cast<double>(v); }
long double Expo(long double v) { return special::Expo(d(v)); }
long double Log(long double v) { return special::Log(d(v)); }
long double Power(long double x, long double y) { return special::Power(d(x), d(y)); }
long double Gamma(long double v) { return special::Gamma(d(v)); }

// Counts the steps of one search.
struct StepGuard {
    long steps = 0;
    bool next() { return ++steps <= MaxSearchSteps; }
};

}  // namespace

void Density::Prepare()
{
    switch (type) {
    case tNormal:
        C1 = std::sqrt(2 * kPi) * sigma;
        C2 = 2 * sigma * sigma;
        break;
    case tLogNormal2P:
        c = (sigma / mi) * (sigma / mi) + 1;
        C4 = std::sqrt(2 * kPi);
        break;
    case tGumbelI:
    case tGumbelII:
        alpha = kPi / (std::sqrt(6.0L) * sigma);
        u = mi - 0.577L / alpha;
        break;
    case tCauchy:
        C4 = kPi * sigma;
        break;
    case tLaplace:
        C2 = 2 * sigma;
        break;
    case tRayleigh:
        C2 = mi * mi;
        break;
    case tLevy:
        C2 = std::sqrt(mi * 0.5L / kPi);
        C3 = -0.5L * mi;
        break;
    case tStudent:
        C2 = (1 + mi) / 2;
        C4 = Gamma((1 + mi) / 2) / (Gamma(mi / 2) * std::sqrt(kPi * mi));
        break;
    case tBetaZero:
        B = Gamma(mi) * Gamma(sigma) / Gamma(mi + sigma);
        break;
    case tBetaGeneral:
        B = Gamma(mi) * Gamma(sigma) / Gamma(mi + sigma);
        C3 = mi - 1;
        C4 = sigma - 1;
        C5 = pa4 - pa3;
        C6 = mi + sigma - 1;
        break;
    case tGamma:
        C3 = Power(sigma, mi) * Gamma(mi);
        break;
    case tSnedecor:
        C2 = Power(mi / sigma, mi / 2) * Gamma((mi + sigma) / 2) / Gamma(mi / 2) / Gamma(sigma / 2);
        C3 = mi / 2 - 1;
        C4 = -(mi + sigma) / 2;
        C5 = mi / sigma;
        break;
    case tPareto:
        C2 = Power(mi, sigma) * sigma;
        break;
    case tUniform:
        C2 = 1 / (sigma - mi);
        break;
    case tTriangular:
        C2 = 2 * (sigma - mi) * (pa3 - mi);
        C3 = 2 * (sigma - mi) * (sigma - pa3);
        break;
    case tLogNormal3P: {
        long double a = pa3;
        const bool neg = a > 0;
        if (a > 0)
            a = -a;
        const long double A = a * a + 2;
        const long double Bv = std::fabs(std::sqrt(a * a + 4));
        const long double L = Bv / (2 * a * a) - A / (2 * a * a * a);
        C = Power(L, 0.3333333333333333);
        if (C != 0 && a != 0) {
            u0 = 1 / (a * a * C) + C - 1 / a;
            if (neg)
                u0 = -u0;
            D = 1 / (u0 * u0) + 1;
        }
        break;
    }
    default:
        break;
    }
}

long double Density::operator()(long double x) const
{
    switch (type) {
    case tNormal:
        return 1 / (Expo((x - mi) * (x - mi) / C2) * C1);
    case tLogNormal2P: {
        if (x <= 0 || mi == 0)
            return 0;
        const long double lc = Log(c);
        return std::exp(-Power(Log(std::sqrt(c) * x / mi), 2) / (2 * lc)) *
               (1 / (std::sqrt(lc) * x * C4));
    }
    case tGumbelI: {
        const long double z = -alpha * (x - u);
        return alpha * Expo(z - Expo(z));
    }
    case tGumbelII: {
        const long double z = -alpha * (u - x);
        return alpha * Expo(z - Expo(z));
    }
    case tRaisedCosine:
        return ((std::cos(kPi * (x - mi) / sigma) + 1) / 2) / sigma;
    case tCauchy: {
        const long double t = (x - mi) / sigma;
        return 1 / ((t * t + 1) * C4);
    }
    case tFisherTippett: {
        const long double e = Expo((mi - x) / sigma);
        return e * Expo(-e) / sigma;
    }
    case tLaplace:
        return Expo(-std::fabs(x - mi) / sigma) / C2;
    case tLogistic: {
        const long double e = Expo(-(x - mi) / sigma);
        return e / ((1 + e) * sigma * (1 + e));
    }
    case tWeibull: {
        if (x < 0)
            return 0;
        const long double k = mi, lambda = sigma;
        if (x == 0 && k < 1)
            return 0;  // the pole at 0 is no class value
        return Expo(-Power(x / lambda, k)) * Power(x / lambda, k - 1) * (k / lambda);
    }
    case tRayleigh:
        if (x < 0)
            return 0;
        return Expo((x / mi) * (-0.5L) * (x / mi)) * (x / C2);
    case tLevy:
        if (x <= 0)
            return 0;
        return Expo(C3 / x) * C2 / Power(x, 1.5L);
    case tStudent:
        return Power(x * x / mi + 1, -C2) * C4;
    case tBetaZero:
        if (x <= 0 || x >= 1)
            return 0;
        return Power(1 - x, sigma - 1) * Power(x, mi - 1) / B;
    case tBetaGeneral:
        if (x <= pa3 || x >= pa4)
            return 0;
        return (Power(pa4 - x, C4) * Power(x - pa3, C3) / B) / Power(C5, C6);
    case tGamma:
        if (x <= 0)
            return 0;
        return Expo(-x / sigma) * Power(x, mi - 1) / C3;
    case tSnedecor:
        if (x <= 0)
            return 0;
        return Power(C5 * x + 1, C4) * (Power(x, C3) * C2);
    case tPareto:
        if (x <= 0)
            return 0;
        return C2 / Power(x, 1 + sigma);
    case tUniform:
        return C2;
    case tTriangular:
        if (pa3 < x)
            return C3 != 0 ? (sigma - x) / C3 : 0;
        return C2 != 0 ? (x - mi) / C2 : 0;
    case tExponential:
        return Expo(-x / mi) * (1 / mi);
    case tChi2:
        if (x <= 0)
            return 0;
        return Power(x, mi / 2 - 1) * Expo(-x / 2) / Gamma(mi / 2) / Power(2, mi / 2);
    case tHalfLogistic: {
        const long double e = Expo(-x);
        return 2 * e / Power(e + 1, 2);
    }
    case tLogNormal3P: {
        const long double uu = (x - mi) / sigma;
        const long double dist = std::fabs(uu - u0);
        if (dist == 0 || u0 == 0)
            return 0;
        const long double L = std::log(std::sqrt(D) * dist / std::fabs(u0));
        return Expo(-L * L / (std::log(D) * 2)) / (std::sqrt(Log(D) * 2 * kPi) * dist);
    }
    default:
        return 0;
    }
}

SearchEnd SearchSymmetric(const Density& f, long double start, long double h, double eps,
                          Range& r)
{
    StepGuard g;
    long double x = start;
    long double T = f(x) * eps;
    while (f(x) > T) {
        if (!g.next())
            return SearchEnd::StepLimit;
        x += h;
    }
    r.maxX = d(x);
    x = start;
    T = f(start) * eps;
    while (f(x) > T) {
        if (!g.next())
            return SearchEnd::StepLimit;
        x -= h;
    }
    r.minX = d(x);
    return SearchEnd::Done;
}

SearchEnd SearchRatio(const Density& f, long double start, long double h, double eps, Range& r)
{
    StepGuard g;
    long double x = start;
    long double rs = f(start);
    long double r1 = rs;
    while (std::fabs(r1 / rs) > eps) {
        if (!g.next())
            return SearchEnd::StepLimit;
        x += h;
        r1 = f(x);
    }
    r.maxX = d(x);
    x = start;
    rs = f(start);
    r1 = rs;
    while (std::fabs(r1 / rs) > eps) {
        if (!g.next())
            return SearchEnd::StepLimit;
        x -= h;
        r1 = f(x);
        if (r1 == rs)
            break;
    }
    r.minX = d(x);
    return SearchEnd::Done;
}

SearchEnd SearchPositive(const Density& f, long double start, long double h, double eps,
                         Range& r)
{
    StepGuard g;
    long double x = start;
    long double v = f(start);
    while (v > eps) {
        if (!g.next())
            return SearchEnd::StepLimit;
        x += h;
        const long double v1 = f(x);
        if (v1 == v)
            break;
        v = v1;
    }
    r.maxX = d(x);
    x = start;
    v = f(start);
    while (v > eps) {
        if (!g.next())
            return SearchEnd::StepLimit;
        x -= h;
        const long double v1 = f(x);
        if (x < 0 || v1 == v)
            break;
        v = v1;
    }
    r.minX = d(x);
    return SearchEnd::Done;
}

SearchEnd SearchBetaZero(const Density& f, long double start, long double h, double eps, Range& r)
{
    StepGuard g;
    r.minX = 0;
    long double x = start;
    long double v = f(x);
    long double T = v * eps;
    while (T < v) {
        if (!g.next())
            return SearchEnd::StepLimit;
        v = f(x);
        x -= h;
        if (x <= 0)
            v = 0;
    }
    if (x > 0)
        r.minX = d(x + h);
    r.maxX = 1;
    x = start;
    v = f(x);
    T = v * eps;
    while (T < v) {
        if (!g.next())
            return SearchEnd::StepLimit;
        v = f(x);
        x += h;
        if (x >= 1)
            v = 0;
    }
    if (x < 1)
        r.maxX = d(x - h);
    return SearchEnd::Done;
}

SearchEnd SearchBetaGeneral(const Density& f, long double h, double eps, bool fitting, Range& r)
{
    StepGuard g;
    const long double a = f.pa3, b = f.pa4;
    // The mode: step up while the density does not fall.
    long double x = a;
    long double mode = a;
    long double r8 = f(a), r7 = 0;
    while (r7 <= r8) {
        if (!g.next())
            return SearchEnd::StepLimit;
        x += h;
        r7 = r8;
        r8 = x < b ? f(x) : 0;
    }
    if (x > a)
        mode = x - h;
    r.minX = d(a);
    x = mode;
    long double v = f(x);
    long double T = v * eps;
    while (T < v) {
        if (!g.next())
            return SearchEnd::StepLimit;
        x -= h;
        v = f(x);
        if (x <= a)
            v = 0;
    }
    if (x > a)
        r.minX = d(x + h);
    r.maxX = d(b);
    x = mode;
    v = f(x);
    T = v * eps;
    while (T < v) {
        if (!g.next())
            return SearchEnd::StepLimit;
        const long double p = f(x);
        x += h;
        v = f(x);
        if (p == v) {
            if (fitting)
                return SearchEnd::Refused;
            break;
        }
        if (x >= b)
            v = 0;
    }
    if (x < b)
        r.maxX = d(x - h);
    return SearchEnd::Done;
}

SearchEnd SearchPareto(const Density& f, long double h, double eps, bool fitting, Range& r)
{
    StepGuard g;
    const long double xm = f.mi;
    r.minX = d(xm);
    long double x = xm;
    const long double T = f(xm) * eps;
    while (f(x) > T) {
        if (!g.next())
            return SearchEnd::StepLimit;
        const long double p = f(x);
        x += h;
        if (f(x) == p) {
            if (fitting)
                return SearchEnd::Refused;
            break;
        }
    }
    r.maxX = d(x - h);
    return SearchEnd::Done;
}

SearchEnd SearchFromDelta(const Density& f, long double delta, long double h, double eps,
                          double scale, Range& r)
{
    StepGuard g;
    r.minX = d(delta);
    long double x = delta;
    const long double T = f(delta) * eps * scale;
    while (f(x) > T) {
        if (!g.next())
            return SearchEnd::StepLimit;
        x += h;
    }
    if (x > 0)
        r.maxX = d(x - h);
    return SearchEnd::Done;
}

SearchEnd ModeSearch(const Density& f, long double x, long double h, bool stopOnEqual,
                     long double& mode)
{
    StepGuard g;
    long double prev = f(x);
    for (;;) {
        if (!g.next())
            return SearchEnd::StepLimit;
        x += h;
        const long double v = f(x);
        if (v < prev || (stopOnEqual && v == prev) || !(v == v))
            break;
        prev = v;
    }
    mode = x - h;
    return SearchEnd::Done;
}

}  // namespace paramdist
