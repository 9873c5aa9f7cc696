// Densities of the parametric distribution types and the searches that decide over
// which x range a histogram of one of them is built.
//
// The arithmetic runs in long double. The searches take as many steps as the tail needs
// (a Pareto of shape 0.3 at Eps 1E-7 some 24 million). A search ends with
// SearchEnd::Stalled, and the caller refuses the type, when x no longer moves: a step lost
// in the rounding of a huge x would walk on the spot for ever.
#pragma once

namespace paramdist {

// One type with its four parameters (slots 1..4: Mi, Sigma, Pa3, Pa4) and the constants
// derived from them.
struct Density {
    int type = 0;
    long double mi = 0, sigma = 0, pa3 = 0, pa4 = 0;

    // Derived constants (meaning per type).
    long double C1 = 0, C2 = 0, C3 = 0, C4 = 0, C5 = 0, C6 = 0;
    long double B = 0;                 // beta function of the beta types
    long double alpha = 0, u = 0;      // Gumbel
    long double c = 0;                 // lognormal 2P
    long double u0 = 0, D = 0, C = 0;  // lognormal 3P

    // Computes the constants for `type` from the parameters.
    void Prepare();
    // The density at x (0 outside the type's support).
    long double operator()(long double x) const;
};

enum class SearchEnd { Done, Stalled, Refused };

struct Range {
    double minX = 0, maxX = 0;
};

// Method S: symmetric outward search with the threshold f(start)·eps.
SearchEnd SearchSymmetric(const Density& f, long double start, long double h, double eps,
                          Range& r);
// Method R: outward search on the ratio f(x)/f(start).
SearchEnd SearchRatio(const Density& f, long double start, long double h, double eps, Range& r);
// Method P: positive-axis search against the absolute threshold eps.
SearchEnd SearchPositive(const Density& f, long double start, long double h, double eps,
                         Range& r);
// Own search of the beta on [0, 1] from `start`.
SearchEnd SearchBetaZero(const Density& f, long double start, long double h, double eps,
                         Range& r);
// Own search of the general beta on [a, b]; while fitting, two equal successive values
// refuse the type.
SearchEnd SearchBetaGeneral(const Density& f, long double h, double eps, bool fitting, Range& r);
// Own search of the Pareto from xm.
SearchEnd SearchPareto(const Density& f, long double h, double eps, bool fitting, Range& r);
// Own search of the exponential and half-logistic from delta (threshold f(delta)·eps·scale).
SearchEnd SearchFromDelta(const Density& f, long double delta, long double h, double eps,
                          double scale, Range& r);
// Steps upwards from x while the density does not decrease (and, with stopOnEqual, while
// two successive values differ); the result is the last x minus h.
SearchEnd ModeSearch(const Density& f, long double x, long double h, bool stopOnEqual,
                     long double& mode);

}  // namespace paramdist
