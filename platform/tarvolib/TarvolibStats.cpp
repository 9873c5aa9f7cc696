// Statistics of histograms and data series.
//
// Estimators (the library's own choice, named here so callers know what they get):
// - histogram routines are moments of the class distribution: class values weighted by
//   the class probabilities normalised by their own sum (population form);
// - data-series routines (PrumerY, RozptylY, PrumerXY) are sample estimators with the
//   divisor n - 1, like the raw-data variance;
// - skewness is the moment coefficient g1 = m3 / m2^(3/2), kurtosis the excess
//   g2 = m4 / m2^2 - 3 (so a normal shape gives 0 and "kurtosis + 3" is the plain
//   concentration coefficient);
// - the closeness of a fit is the coefficient of determination
//   R^2 = 1 - sum (Y_i - X_i)^2 / sum (Y_i - meanY)^2.
// Sums run in long double.
#include "platform/tarvolib/Tarvolib.h"

#include <algorithm>
#include <cmath>

namespace {

int clampedCount(std::span<const double> a, int n)
{
    return std::clamp(n, 0, static_cast<int>(std::min<std::size_t>(a.size(), 1u << 30)));
}

// Class i (0-based here) of a histogram whose first and last class values are min, max.
struct ClassGrid {
    double min;
    double step;  // distance between neighbouring class values
    long double value(int i) const { return static_cast<long double>(min) + static_cast<long double>(step) * i; }
};

ClassGrid gridOf(double min, double max, int n)
{
    return {min, n > 1 ? (max - min) / (n - 1) : 0.0};
}

long double sumOf(std::span<const double> X, int n)
{
    long double s = 0;
    for (int i = 0; i < n; ++i)
        s += X[std::size_t(i)];
    return s;
}

// The mean of f(class value) over the classes, weighted by the class probabilities
// normalised by their sum; nothing when the histogram is empty.
template <class F>
std::optional<long double> classMean(std::span<const double> X, double min, double max, int n, F f)
{
    n = clampedCount(X, n);
    const long double total = sumOf(X, n);
    if (n < 1 || !(total > 0))
        return std::nullopt;
    const ClassGrid g = gridOf(min, max, n);
    long double s = 0;
    for (int i = 0; i < n; ++i)
        s += X[std::size_t(i)] * f(g.value(i));
    return s / total;
}

// Central moment of order k about `mean`; nothing when the histogram is empty.
std::optional<long double> centralMoment(std::span<const double> X, double min, double max,
                                         double mean, int n, int k)
{
    return classMean(X, min, max, n, [mean, k](long double value) {
        const long double d = value - mean;
        long double p = 1;
        for (int j = 0; j < k; ++j)
            p *= d;
        return p;
    });
}

}  // namespace

// ---------------------------------------------------------------- histogram statistics
double PrumerX(std::span<const double> X, double min, double max, int n)
{
    return static_cast<double>(classMean(X, min, max, n, [](long double value) { return value; }).value_or(0));
}

double RozptylX(std::span<const double> X, double min, double max, double mean, int n)
{
    return static_cast<double>(centralMoment(X, min, max, mean, n, 2).value_or(0));
}

// Mean absolute deviation about the mean.
double StrHodX(std::span<const double> X, double min, double max, double mean, int n)
{
    return static_cast<double>(
        classMean(X, min, max, n, [mean](long double value) { return std::fabs(value - mean); }).value_or(0));
}

// `total` (the frequency count behind the histogram) does not enter the moment
// coefficients: the class weights are normalised by their own sum.
double Skewness(std::span<const double> X, double min, double max, double mean, double /*total*/,
                int n)
{
    const auto m2 = centralMoment(X, min, max, mean, n, 2);
    const auto m3 = centralMoment(X, min, max, mean, n, 3);
    if (!m2 || !m3 || !(*m2 > 0))
        return 0;
    return static_cast<double>(*m3 / std::pow(*m2, 1.5L));
}

double Kurtosis(std::span<const double> X, double min, double max, double mean, double /*total*/,
                int n)
{
    const auto m2 = centralMoment(X, min, max, mean, n, 2);
    const auto m4 = centralMoment(X, min, max, mean, n, 4);
    if (!m2 || !m4 || !(*m2 > 0))
        return 0;
    return static_cast<double>(*m4 / (*m2 * *m2) - 3);
}

// Coefficient of variation in per cent, 100 * sigma / |mean|; 0 when the mean is 0.
double KoefVariX(double mean, double sigma)
{
    if (mean == 0)
        return 0;
    return 100.0 * sigma / std::fabs(mean);
}

QString VypMedian(bool discrete, std::span<const double> X, double min, double max, int n)
{
    n = clampedCount(X, n);
    const long double total = sumOf(X, n);
    if (n < 1 || !(total > 0))
        return UndefinedText();
    const ClassGrid g = gridOf(min, max, n);
    const long double half = total / 2;
    // Rounding in the running sum must not push an exact half into the next class.
    const long double tolerance = total * 1e-12L;
    long double below = 0;  // probability of the classes before i
    for (int i = 0; i < n; ++i) {
        const long double p = X[std::size_t(i)];
        if (p > 0 && below + p >= half - tolerance) {
            if (!discrete)
                return StrNaCarku1(static_cast<double>(g.value(i)));
            // Grouped-data median: linear within the class interval.
            const long double lower = g.value(i) - g.step / 2.0L;
            const long double share = std::clamp((half - below) / p, 0.0L, 1.0L);
            return StrNaCarku1(static_cast<double>(lower + g.step * share));
        }
        below += p;
    }
    return StrNaCarku1(static_cast<double>(g.value(n - 1)));
}

// Value of the most probable class (the first one on a tie).
QString VypMode(std::span<const double> X, double min, double max, int n)
{
    n = clampedCount(X, n);
    int best = -1;
    for (int i = 0; i < n; ++i) {
        if (X[std::size_t(i)] > 0 && (best < 0 || X[std::size_t(i)] > X[std::size_t(best)]))
            best = i;
    }
    if (best < 0)
        return UndefinedText();
    return StrNaCarku1(static_cast<double>(gridOf(min, max, n).value(best)));
}

// ---------------------------------------------------------------- data-series statistics
double PrumerY(std::span<const double> Y, int n)
{
    n = clampedCount(Y, n);
    if (n < 1)
        return 0;
    return static_cast<double>(sumOf(Y, n) / n);
}

double RozptylY(std::span<const double> Y, double mean, int n)
{
    n = clampedCount(Y, n);
    if (n < 2)
        return 0;
    long double s = 0;
    for (int i = 0; i < n; ++i) {
        const long double d = Y[std::size_t(i)] - static_cast<long double>(mean);
        s += d * d;
    }
    return static_cast<double>(s / (n - 1));
}

double PrumerXY(std::span<const double> Y, double x1, double xn, double meanX, double meanY,
                int n)
{
    n = clampedCount(Y, n);
    if (n < 2)
        return 0;
    const ClassGrid g = gridOf(x1, xn, n);
    long double s = 0;
    for (int i = 0; i < n; ++i)
        s += (g.value(i) - meanX) * (Y[std::size_t(i)] - static_cast<long double>(meanY));
    return static_cast<double>(s / (n - 1));
}

// Coefficient of variation in per cent from a variance and a mean.
QString KoefVariY(double variance, double mean)
{
    if (!(variance >= 0) || mean == 0)
        return UndefinedText();
    return StrNaCarku1(100.0 * std::sqrt(variance) / std::fabs(mean));
}

// Pearson correlation coefficient from the two standard deviations and the covariance.
QString KoefKorel(double sx, double sy, double sxy)
{
    const double d = sx * sy;
    if (d == 0 || !std::isfinite(d))
        return UndefinedText();
    return StrNaCarku1(sxy / d);
}

// Slope of the regression of y on x: covariance over the variance of x. The standard
// deviation is part of the call for symmetry with the correlation.
QString KoefRegreseX(double /*sx*/, double sx2, double sxy)
{
    if (sx2 == 0 || !std::isfinite(sx2))
        return UndefinedText();
    return StrNaCarku1(sxy / sx2);
}

// Slope of the regression of x on y.
QString KoefRegreseY(double /*sy*/, double sy2, double sxy)
{
    if (sy2 == 0 || !std::isfinite(sy2))
        return UndefinedText();
    return StrNaCarku1(sxy / sy2);
}

double VypocetCharTesnosti(int n, std::span<const double> X, std::span<const double> Y,
                           double meanY, double varianceY, double /*reserved*/)
{
    n = std::min(clampedCount(X, n), clampedCount(Y, n));
    if (n < 1 || !(varianceY > 0))
        return 0;
    long double residual = 0;
    long double spread = 0;
    for (int i = 0; i < n; ++i) {
        const long double y = Y[std::size_t(i)];
        const long double e = y - X[std::size_t(i)];
        const long double d = y - meanY;
        residual += e * e;
        spread += d * d;
    }
    if (!(spread > 0))
        return 0;
    return static_cast<double>(1 - residual / spread);
}
