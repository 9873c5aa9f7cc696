/*
 * Evaluates a distribution's density through its table row and finds the x range worth covering by
 * walking from a starting point in steps of fixed size until the density has become negligible.
 * Density::Prepare has to run before the density is evaluated for a type that has derived
 * constants. The searches differ in their cut-off, in the support they respect and in how they
 * treat equal neighbouring values. They write the two ends of the Range separately, so a search
 * that ends as Stalled or Refused can leave it half updated, and its contents count only after
 * Done.
 */
#include "sources/ParamDensity.h"

#include "sources/ParamDistribution.h"

#include <cmath>

namespace paramdist {
namespace {

double d(long double v) { return static_cast<double>(v); }

// Asked before each step of x by dx: false when the step would not move x (lost in the
// rounding of a huge x, the walk would never end).
struct StepGuard {
    // With an 80-bit long double, 1E20 + 0.1 gives 1E20 again, so the answer is false. Infinity
    // does not move either. A NaN compares unequal and passes, so the loops must end on NaN by
    // their own conditions.
    bool next(long double x, long double dx) const { return x + dx != x; }
};

}  // namespace

void Density::Prepare()
{
    if (const Distribution* row = DistributionOf(type); row && row->prepare)
        row->prepare(*this);
}

// An unknown type has density 0 everywhere, which ends a search such as SearchSymmetric at its
// start.
long double Density::operator()(long double x) const
{
    const Distribution* row = DistributionOf(type);
    return row ? row->density(*this, x) : 0;
}

SearchEnd SearchSymmetric(const Density& f, long double start, long double h, double eps,
                          Range& r)
{
    // Each end is the first x whose density is no longer above the threshold. For a normal density
    // with mean 0 and deviation 1, eps 1E-7 and h 0.1, the walk ends at 5.7 and -5.7.
    StepGuard g;
    long double x = start;
    long double T = f(x) * eps;
    while (f(x) > T) {
        if (!g.next(x, h))
            return SearchEnd::Stalled;
        x += h;
    }
    r.maxX = d(x);
    x = start;
    T = f(start) * eps;
    while (f(x) > T) {
        if (!g.next(x, -h))
            return SearchEnd::Stalled;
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
    // If f(start) is 0 the ratio is NaN, the comparison fails and both ends stay at the start.
    while (std::fabs(r1 / rs) > eps) {
        if (!g.next(x, h))
            return SearchEnd::Stalled;
        x += h;
        r1 = f(x);
    }
    r.maxX = d(x);
    x = start;
    rs = f(start);
    r1 = rs;
    while (std::fabs(r1 / rs) > eps) {
        if (!g.next(x, -h))
            return SearchEnd::Stalled;
        x -= h;
        r1 = f(x);
        // The comparison is with the value at the start and not with the previous step, so a
        // density that is flat below the start ends the walk after one step.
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
        if (!g.next(x, h))
            return SearchEnd::Stalled;
        x += h;
        const long double v1 = f(x);
        // Two equal neighbours mean that the density has levelled off above eps, where the walk
        // might never get below it.
        if (v1 == v)
            break;
        v = v1;
    }
    r.maxX = d(x);
    x = start;
    v = f(start);
    while (v > eps) {
        if (!g.next(x, -h))
            return SearchEnd::Stalled;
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
        if (!g.next(x, -h))
            return SearchEnd::Stalled;
        // The density is taken before x moves, so x ends one step beyond the point that met the
        // threshold. Adding h gives that point back: met at 0.3 with h 0.1, x is 0.2 and minX 0.3.
        // If x reaches 0 first, the preset end remains.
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
        if (!g.next(x, h))
            return SearchEnd::Stalled;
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
        if (!g.next(x, h))
            return SearchEnd::Stalled;
        x += h;
        r7 = r8;
        // The density counts as zero from b on, so one that is still rising there turns down and
        // ends the climb.
        r8 = x < b ? f(x) : 0;
    }
    if (x > a)
        mode = x - h;
    r.minX = d(a);
    x = mode;
    long double v = f(x);
    long double T = v * eps;
    while (T < v) {
        if (!g.next(x, -h))
            return SearchEnd::Stalled;
        x -= h;
        v = f(x);
        if (x <= a)
            v = 0;
    }
    // Here x moves before the density is taken, so x + h is the last point still above the
    // threshold. A walk that reached a keeps a as its end.
    if (x > a)
        r.minX = d(x + h);
    r.maxX = d(b);
    x = mode;
    v = f(x);
    T = v * eps;
    while (T < v) {
        if (!g.next(x, h))
            return SearchEnd::Stalled;
        const long double p = f(x);
        x += h;
        v = f(x);
        // Equal neighbours stop the upward walk: fitting gives the type up, otherwise the range
        // ends at the first of the two.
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
    long double v = f(x);  // one evaluation a step: the long tails take millions
    while (v > T) {
        if (!g.next(x, h))
            return SearchEnd::Stalled;
        x += h;
        const long double next = f(x);
        if (next == v) {
            if (fitting)
                return SearchEnd::Refused;
            break;
        }
        v = next;
    }
    // Stepping back by h gives the last point above the threshold, or the first of two equal
    // values.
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
        if (!g.next(x, h))
            return SearchEnd::Stalled;
        x += h;
    }
    // When the walk ends at or below 0, maxX keeps the value the caller had in it.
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
        if (!g.next(x, h))
            return SearchEnd::Stalled;
        x += h;
        const long double v = f(x);
        // The last test is true for NaN alone, which would otherwise fail both comparisons and
        // keep the loop running. Without stopOnEqual a level stretch is walked across, since the
        // mode may lie behind it.
        if (v < prev || (stopOnEqual && v == prev) || !(v == v))
            break;
        prev = v;
    }
    mode = x - h;
    return SearchEnd::Done;
}

}  // namespace paramdist
