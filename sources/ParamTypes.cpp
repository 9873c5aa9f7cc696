/*
 * Holds the table of parametric distribution types, with the formulas and rules behind it. A row
 * of kTypes joins a type's texts and slot masks to functions that estimate its parameters from raw
 * data, check them, prepare the density's constants, evaluate the density and find the x range.
 * These functions share one Generation: estimates fill g.p and the result texts, the density reads
 * constants its Prepare step left in g.f, and the range functions use both to set g.P.MinX2 and
 * g.P.MaxX2. Constants must therefore be prepared before a density is evaluated or a constants
 * check runs. The accessors at the end look rows up by type number and answer harmlessly for a
 * number outside the table.
 */
#include "sources/ParamTypes.h"

#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "core/SpecialFunctions.h"
#include "platform/ui/Dialogs.h"
#include "sources/ParamDistribution.h"
#include "sources/ParamGeneration.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace paramdist {
// Named, not anonymous: the sources are built in batches and the densities' helpers have
// the same names elsewhere.
namespace types_table {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// The special functions take doubles, so arguments are narrowed here. The arithmetic around them
// runs in long double, but a result that passes through Expo, Log, Power or Gamma has had its
// arguments rounded to double.
double d(long double v) { return static_cast<double>(v); }
long double Expo(long double v) { return special::Expo(d(v)); }
long double Log(long double v) { return special::Log(d(v)); }
long double Power(long double x, long double y) { return special::Power(d(x), d(y)); }
long double Gamma(long double v) { return special::Gamma(d(v)); }

// Fixed notation whatever the size: 2/3 becomes "0.66667" and 0.000001 becomes "0.00000".
QString Fixed5(long double v) { return QString::number(double(v), 'f', 5); }

// Slot bits.
constexpr unsigned S1 = 1, S2 = 2, S3 = 4, S4 = 8;

// ---- Estimates from the raw data ----

// Sets slot `slot` to v and its text to v with five decimals.
void SetP(Generation& g, int slot, long double v)
{
    // The slot keeps full precision and only the text is rounded, so the densities do not work
    // with the five-decimal value.
    g.p[slot - 1] = v;
    g.res.texts[slot - 1] = Fixed5(v);
}
// Titles are built from these texts, so an estimate must fill a slot before it asks for its text
// here.
QString E(const Generation& g, int slot) { return g.res.texts[slot - 1]; }
// Slot 1 takes the raw mean as its text says.
void TakeMean(Generation& g)
{
    // The text comes from the raw data as it stands and is not formatted again with five decimals.
    g.p[0] = g.m;
    g.res.texts[0] = g.q.meanText;
}

// Cannot fail; the Gumbel estimates rely on this and ignore the result. The title ends with a
// bracket that is not opened here, as do the other titles.
bool EstimateMeanSigma(Generation& g)
{
    g.p[0] = g.m, g.p[1] = g.s;
    g.res.texts[0] = g.q.meanText, g.res.texts[1] = g.q.sigmaText;
    g.res.chartTitle = u"Mi="_s + E(g, 1) + u",Sigma="_s + E(g, 2) + u")"_s;
    return true;
}

// The Gumbel types refuse data whose median lies on the other side of the middle.
bool EstimateGumbelI(Generation& g)
{
    // Slots, texts and title are filled before the test, so they hold the estimates even when the
    // type is then refused.
    EstimateMeanSigma(g);
    // This density has its long tail on the right, so a median above the middle of the data
    // contradicts it. With data from 0 to 10 the middle is 5: a median of 6 is refused here and
    // accepted by type II. A median exactly on the middle passes both tests.
    if ((g.q.maxPD - g.q.minPD) / 2 + g.q.minPD < g.q.medPD)
        return g.Refuse();
    return true;
}
bool EstimateGumbelII(Generation& g)
{
    EstimateMeanSigma(g);
    if ((g.q.maxPD - g.q.minPD) / 2 + g.q.minPD > g.q.medPD)
        return g.Refuse();
    return true;
}

// Slot 1 the mean, slot 2 the deviation times a factor; `name` is slot 2's title text.
template <const char16_t* Name>
bool EstimateScaled(Generation& g, long double scale2)
{
    TakeMean(g);
    SetP(g, 2, scale2);
    g.res.chartTitle = u"Mi="_s + E(g, 1) + QString::fromUtf16(Name) + E(g, 2) + u")"_s;
    return true;
}
// These title pieces are template arguments, so they must be named arrays with static storage; a
// string literal cannot be passed directly. fromUtf16 reads up to the terminating zero.
constexpr char16_t kS[] = u",s=";
constexpr char16_t kBeta[] = u",Beta=";
constexpr char16_t kB[] = u",b=";
constexpr char16_t kSpaceS[] = u", s=";

bool EstimateRaisedCosine(Generation& g)
{
    // A raised cosine of half-width s has the variance s * s * (1/3 - 2/pi^2), and the divisor is
    // that factor. A deviation of 1 gives a half-width of about 2.766.
    return EstimateScaled<kS>(g, std::sqrt(g.s * g.s / 0.1306909660486577904638L));
}
bool EstimateFisherTippett(Generation& g)
{
    // Inverts the type's deviation, pi * beta / sqrt(6).
    return EstimateScaled<kBeta>(g, std::sqrt(6.0L) * g.s / kPi);
}
// The variance of a Laplace distribution is 2 * b * b, hence the division by the root of 2.
bool EstimateLaplace(Generation& g) { return EstimateScaled<kB>(g, g.s / std::sqrt(2.0L)); }
bool EstimateLogistic(Generation& g)
{
    // Inverts the logistic deviation, pi * s / sqrt(3).
    return EstimateScaled<kSpaceS>(g, std::sqrt(3.0L) * g.s / kPi);
}

bool EstimateWeibull(Generation& g)
{
    // The shape arrives ready in kWeib; only the scale is solved here, from mean = lambda *
    // Gamma(1 + 1/k). For k = 1 the gamma value is 1 and lambda equals the mean; for k = 2 and a
    // mean of 5 it is about 5.642.
    const long double k = g.q.kWeib;
    SetP(g, 1, k);
    SetP(g, 2, g.m / special::Gamma(double(1 / k + 1)));
    g.res.chartTitle = u"k="_s + E(g, 1) + u", Lambda="_s + E(g, 2) + u")"_s;
    return true;
}

bool EstimateRayleigh(Generation& g)
{
    SetP(g, 1, g.s);
    g.res.chartTitle = u"Sigma="_s + E(g, 1) + u")"_s;
    return true;
}

bool EstimateStudent(Generation& g)
{
    const long double s = g.s;
    // Solves variance = n / (n - 2) for n. A variance of 1.5 gives 3 / 0.5 = 6 degrees of freedom.
    const long double n = 2 * s * s / (s * s - 1);
    SetP(g, 1, n);
    g.res.chartTitle = u"n="_s + E(g, 1) + u")"_s;
    // A variance below 1 makes n negative, for example 0.5 gives 1 / -0.5 = -2, and is refused
    // here. The slot and the title have been written by then.
    if (!(n - 1 > 0))
        return g.Refuse();
    return true;
}

bool EstimateBetaZero(Generation& g)
{
    const long double m = g.m;
    const long double v = g.s * g.s;
    const long double a = m * m * (1 - m) * v / ((1 - m) * (1 - m) * (1 - m) * (1 - m) + m);
    SetP(g, 1, a);
    // Ties beta to alfa so that alfa / (alfa + beta) equals the mean: a mean of 0.25 gives beta =
    // 3 * alfa.
    SetP(g, 2, a * (1 - m) / m);
    g.res.chartTitle = u"alfa="_s + E(g, 1) + u",beta="_s + E(g, 2) + u")"_s;
    return true;
}

bool EstimateBetaGeneral(Generation& g)
{
    const long double a = g.q.minPD, b = g.q.maxPD, m = g.m;
    // The ends of the support are taken from the data's minimum and maximum, and are stored before
    // the refusals below.
    SetP(g, 3, a);
    SetP(g, 4, b);
    const long double v = g.s * g.s;
    // A mean equal to the maximum would divide by zero in the next step.
    if (m - b == 0)
        return g.Refuse();
    // The ratio alfa / beta, which follows from where the mean divides the interval. It is 0 when
    // the mean equals the minimum, which is refused below together with a zero variance.
    const long double qq = (a - m) / (m - b);
    if (qq == 0 || (1 + qq) * (1 + qq) * v == 0)
        return g.Refuse();
    // The variance gives alfa + beta, and dividing by 1 + qq leaves beta. With a = 0, b = 1, mean
    // 0.5 and variance 0.05, qq is 1, the sum is 1 / (4 * 0.05) - 1 = 4, and both parameters come
    // out as 2.
    const long double beta = ((b - a) * (b - a) * qq / ((1 + qq) * (1 + qq) * v) - 1) / (1 + qq);
    SetP(g, 1, beta * qq);
    SetP(g, 2, beta);
    g.res.chartTitle = u"alfa="_s + E(g, 1) + u",beta="_s + E(g, 2) + u"a="_s + E(g, 3) +
                       u",b="_s + E(g, 4) + u")"_s;
    return true;
}

bool EstimateGamma(Generation& g)
{
    // Moment estimates from mean = k * theta and variance = k * theta^2. A mean of 6 with a
    // variance of 12 gives k = 3 and theta = 2.
    SetP(g, 1, g.m * g.m / (g.s * g.s));
    SetP(g, 2, g.s * g.s / g.m);
    g.res.chartTitle = u"k="_s + E(g, 1) + u",theta="_s + E(g, 2) + u")"_s;
    return true;
}

bool EstimateSnedecor(Generation& g)
{
    const long double m = g.m, s = g.s;
    // Solves mean = n2 / (n2 - 2) for n2: a mean of 1.25 gives 2.5 / 0.25 = 10.
    const long double n2 = 2 * m / (m - 1);
    const long double n1 = 2 * n2 * n2 / ((1 - 2 * n2 * n2) * s * s * (n2 - 2) * (n2 - 4));
    SetP(g, 1, n1);
    SetP(g, 2, n2);
    g.res.chartTitle = u"n1="_s + E(g, 1) + u",n2="_s + E(g, 2) + u")"_s;
    if (!(n1 > 0))
        return g.Refuse(TextCis(507), 2, Dialogs::mtInformation, 2);
    return true;
}

// Slot 1 the mean; `Name` is its title text.
template <const char16_t* Name>
bool EstimateMeanOnly(Generation& g)
{
    TakeMean(g);
    g.res.chartTitle = QString::fromUtf16(Name) + E(g, 1) + u")"_s;
    return true;
}
constexpr char16_t kDelta[] = u"delta=";
constexpr char16_t kN[] = u"n=";
constexpr char16_t kDeltaCap[] = u"Delta=";

bool EstimateLogNormal3P(Generation& g)
{
    // The three raw moments go in unchanged; PrepLogNormal3P turns the skewness into the constants
    // the density needs.
    g.p[0] = g.m, g.p[1] = g.s, g.p[2] = g.g;
    auto& T = g.res.texts;
    T[0] = g.q.meanText, T[1] = g.q.sigmaText, T[2] = g.q.skewText;
    g.res.chartTitle =
        u"Mi="_s + E(g, 1) + u",Sigma="_s + E(g, 2) + u",Skewness="_s + E(g, 3) + u")"_s;
    return true;
}

// ---- Ranges ----
// Each sets the search step and finds the range; the fitting may keep the bounds the
// prologue set, and on the raw data's own Min and Max (closeness) most types search not.

// A symmetric search from slot 1 in steps of `step` times slot 2; the fitting keeps its
// bounds where the density at lo and hi is already below eps of the peak.
bool SymmetricRange(Generation& g, Range& r, bool& kept, long double step, double lo, double hi)
{
    const double eps = g.P.EpsPara;
    const Density& f = g.f;
    // The step follows the scale parameter, so the number of steps to a given relative depth does
    // not depend on the units of the data.
    g.krok = step * g.p[1];
    // Both ends must pass. For a normal with Sigma 1 and eps 0.001, bounds at least 3.72 from the
    // mean on either side are kept. On this path kept tells the caller that no search took place.
    if (g.q.fitting && f(g.p[0]) * eps >= f(lo) && f(g.p[0]) * eps >= f(hi))
        return kept = true;
    // Leaves MinX2 and MaxX2 as they were set before the call.
    if (g.q.closeness)
        return true;
    return g.Apply(SearchSymmetric(f, g.p[0], g.krok, eps, r), r);
}

bool RangeNormal(Generation& g, Range& r, bool& kept)
{
    return SymmetricRange(g, r, kept, 0.01L, g.q.minPD, g.q.maxPD);
}

bool RangeLogNormal2P(Generation& g, Range& r, bool& kept)
{
    const double eps = g.P.EpsPara;
    const Density& f = g.f;
    g.krok = 0.01L * g.p[1];
    if (g.q.fitting && f(g.p[0]) * eps >= f(g.q.minPD) && f(g.p[0]) * eps >= f(g.q.maxPD)) {
        // When the present range already reaches into both tails, the outcome depends on the
        // raw-data window: with it shown the type is refused, otherwise the range is kept.
        if (g.q.rawWindowShown)
            return g.Refuse();
        return kept = true;
    }
    // A search that Apply does not accept ends the generation here; with closeness it is skipped
    // and the bounds stay.
    if (!g.q.closeness && !g.Apply(SearchRatio(f, g.p[0], g.krok, eps, r), r))
        return false;
    return true;
}

// The ratio search from slot 1.
bool RatioFromMi(Generation& g, Range& r)
{
    // The caller must have set g.krok first, since the search takes its step from there.
    if (g.q.closeness)
        return true;
    return g.Apply(SearchRatio(g.f, g.p[0], g.krok, g.P.EpsPara, r), r);
}

bool RangeGumbel(Generation& g, Range& r, bool&)
{
    // A step ten times finer, relative to Sigma, than the lognormal types use.
    g.krok = 0.001L * g.p[1];
    return RatioFromMi(g, r);
}

bool RangeLogNormal3P(Generation& g, Range& r, bool&)
{
    g.krok = 0.01L * g.p[1];
    return RatioFromMi(g, r);
}

bool RangeRaisedCosine(Generation& g, Range&, bool& kept)
{
    // The density is zero at Mi - s and Mi + s and its formula rises again beyond them, so these
    // exact ends are set without a search, even when the raw data's bounds were asked for.
    g.P.MinX2 = double(g.p[0] - g.p[1]);
    g.P.MaxX2 = double(g.p[0] + g.p[1]);
    return kept = true;  // fixed whatever the mode
}

bool RangeCauchy(Generation& g, Range& r, bool&)
{
    // The tails fall only with the square of the distance: ten Gama from the centre the density is
    // still 1/101 of its peak. A larger eps ends the search earlier. The new value is stored in
    // g.P before the search reads it, and also when closeness skips the search.
    g.P.EpsPara = g.P.EpsPara * 10;
    g.krok = 0.001L * g.p[1];
    if (g.q.closeness)
        return true;
    return g.Apply(SearchSymmetric(g.f, g.p[0], g.krok, g.P.EpsPara, r), r);
}

bool RangeFisherTippett(Generation& g, Range& r, bool& kept)
{
    const double eps = g.P.EpsPara;
    const auto& p = g.p;
    g.krok = 0.001L * p[1];
    if (g.q.fitting && eps >= special::Expo(double((p[0] - g.q.maxPD) / p[1])) &&
        eps >= special::Expo(double((p[0] - g.q.minPD) / p[1])))
        return kept = true;
    if (g.q.closeness)
        return true;
    return g.Apply(SearchRatio(g.f, p[0], g.krok, eps, r), r);
}

bool RangeLaplace(Generation& g, Range& r, bool& kept)
{
    // Tests the bounds currently in g.P, where the normal type tests the raw data's minimum and
    // maximum.
    return SymmetricRange(g, r, kept, 0.001L, g.P.MinX2, g.P.MaxX2);
}

bool RangeLogistic(Generation& g, Range& r, bool& kept)
{
    const double eps = g.P.EpsPara;
    const auto& p = g.p;
    g.krok = 0.001L * p[1];
    if (g.q.fitting && eps >= special::Expo(double(-(g.P.MaxX2 - p[0]) / p[1])) &&
        eps >= special::Expo(double(-(g.P.MinX2 - p[0]) / p[1])))
        return kept = true;
    if (g.q.closeness)
        return true;
    return g.Apply(SearchSymmetric(g.f, p[0], g.krok, eps, r), r);
}

bool RangeWeibull(Generation& g, Range& r, bool&)
{
    // Tightens the threshold a hundredfold in g.P itself, ahead of the search that reads it.
    g.P.EpsPara = g.P.EpsPara * 0.01;
    const long double k = g.p[0], lambda = g.p[1];
    // The step follows the larger of k and lambda when lambda exceeds 1, otherwise the smaller.
    // With k = 2, lambda = 5 gives a step of 0.005 and lambda = 0.5 gives 0.0005.
    const long double m = lambda > 1 ? std::max(k, lambda) : std::min(k, lambda);
    g.krok = 0.001L * m;
    // The raw bounds stand, but the lower one is replaced by 0, where the support begins;
    // minRawSet marks minRaw as valid.
    if (g.q.closeness) {
        g.minRaw = 0;
        g.minRawSet = true;
        return true;
    }
    // For k up to 1 the density falls from 0 onwards, so the search starts just beside 0 and
    // avoids the pole that k below 1 has there.
    long double start = 0.00001L;
    if (k > 1) {
        if (g.q.fitting && g.q.rawWindowShown) {
            // Here the peak is located numerically and written into start; a search that does not
            // finish hands its end state to Apply and goes no further.
            const SearchEnd e = ModeSearch(g.f, 0.000001L, g.krok, false, start);
            if (e != SearchEnd::Done)
                return g.Apply(e, r);
        } else {
            // The peak in closed form, lambda * ((k - 1) / k)^(1/k): k = 2 and lambda = 5 start
            // the search at about 3.536.
            start = lambda * special::Power(double((k - 1) / k), double(1 / k));
        }
    }
    if (!g.Apply(SearchPositive(g.f, start, g.krok, g.P.EpsPara, r), r))
        return false;
    // Comes after Apply, so the range begins at the end of the support whatever lower bound the
    // search gave.
    g.P.MinX2 = 0;
    return true;
}

// The positive-axis search from `start`, the range starting at 0.
bool PositiveFrom(Generation& g, Range& r, long double start)
{
    // Needs g.krok, and any change to EpsPara, to be made by the caller beforehand.
    if (g.q.closeness)
        return true;
    if (!g.Apply(SearchPositive(g.f, start, g.krok, g.P.EpsPara, r), r))
        return false;
    g.P.MinX2 = 0;
    return true;
}

bool RangeRayleigh(Generation& g, Range& r, bool&)
{
    g.P.EpsPara = g.P.EpsPara * 0.01;
    g.krok = 0.001L * g.p[0];
    // The Rayleigh density peaks at x = Sigma, so the search leaves from the top of the curve.
    return PositiveFrom(g, r, g.p[0]);
}

bool RangeLevy(Generation& g, Range& r, bool&)
{
    g.krok = 0.001L * g.p[0];
    // The peak of this density lies at c / 3.
    return PositiveFrom(g, r, g.p[0] / 3);
}

bool RangeChi2(Generation& g, Range& r, bool&)
{
    g.krok = 0.01L;
    // Starts from n, which is the mean of the distribution; the peak lies lower, at n - 2 for n
    // above 2.
    return PositiveFrom(g, r, g.p[0]);
}

bool RangeStudent(Generation& g, Range& r, bool&)
{
    // There is no scale parameter, so the step is a fixed number and the search is centred on 0.
    g.krok = 0.1L;
    if (g.q.closeness)
        return true;
    return g.Apply(SearchSymmetric(g.f, 0, g.krok, g.P.EpsPara, r), r);
}

bool RangeBetaZero(Generation& g, Range& r, bool&)
{
    g.krok = 0.001L;
    const long double a = g.p[0], b = g.p[1];
    // With both parameters above 1 the curve has an inner peak, at 1/3 for alfa = 2 and beta = 3.
    // Otherwise there is none to start from, and the formula would divide by zero for alfa = beta
    // = 1, so the search starts next to 0. Closeness is not consulted here.
    const long double start = (a > 1 && b > 1) ? (a - 1) / (a + b - 2) : 0.00001L;
    return g.Apply(SearchBetaZero(g.f, start, g.krok, g.P.EpsPara, r), r);
}

bool RangeBetaGeneral(Generation& g, Range& r, bool&)
{
    g.krok = 0.0001L;
    return g.Apply(SearchBetaGeneral(g.f, g.krok, g.P.EpsPara, g.q.fitting, r), r);
}

bool RangeGamma(Generation& g, Range& r, bool&)
{
    // Lowers the threshold by five orders of magnitude before the search uses it.
    g.P.EpsPara = g.P.EpsPara * 0.00001;
    g.krok = 0.001L * g.p[1];
    if (g.q.closeness)
        return true;
    // Starts at the peak, (k - 1) * theta, which is 4 for k = 3 and theta = 2. Unlike
    // PositiveFrom, this leaves the lower bound as Apply set it.
    return g.Apply(SearchPositive(g.f, (g.p[0] - 1) * g.p[1], g.krok, g.P.EpsPara, r), r);
}

bool RangeSnedecor(Generation& g, Range& r, bool&)
{
    g.krok = 0.01L;
    if (g.q.closeness)
        return true;
    long double mode = 0;
    // The peak is found numerically from 0.01 on and then serves as the start of the range search;
    // without a peak there is no range to look for.
    const SearchEnd e = ModeSearch(g.f, 0.01L, g.krok, true, mode);
    if (e != SearchEnd::Done)
        return g.Apply(e, r);
    if (!g.Apply(SearchPositive(g.f, mode, g.krok, g.P.EpsPara, r), r))
        return false;
    g.P.MinX2 = 0;
    return true;
}

bool RangePareto(Generation& g, Range& r, bool&)
{
    g.krok = 0.1L;
    // A larger k makes the curve steeper and a small Xm squeezes it towards 0, so both refine the
    // step: k = 4 and Xm = 0.5 give 0.1 / 4 * 0.5 = 0.0125.
    if (g.p[1] > 1)
        g.krok /= g.p[1];
    if (g.p[0] < 1)
        g.krok *= g.p[0];
    return g.Apply(SearchPareto(g.f, g.krok, g.P.EpsPara, g.q.fitting, r), r);
}

bool RangeFromAToB(Generation& g, Range&, bool& kept)
{
    // The parameters are themselves the ends of the range, so neither a step nor a threshold is
    // involved.
    g.P.MinX2 = double(g.p[0]);
    g.P.MaxX2 = double(g.p[1]);
    return kept = true;
}

bool RangeExponential(Generation& g, Range& r, bool&)
{
    g.krok = 0.1L * g.p[0];
    return g.Apply(SearchFromDelta(g.f, g.p[0], g.krok, g.P.EpsPara, 1.0, r), r);
}

bool RangeHalfLogistic(Generation& g, Range& r, bool&)
{
    g.krok = 0.1L;
    return g.Apply(SearchFromDelta(g.f, g.p[0], g.krok, g.P.EpsPara, 0.1, r), r);
}

// ---- Checks ----

bool CheckBetaGeneral(Generation& g)
{
    // Written as a negation so that equal ends, and a NaN, are refused too. dataCleared is set
    // before the refusal is returned.
    if (!(g.p[3] > g.p[2])) {
        g.res.dataCleared = true;
        return g.Refuse(TextCis(505) + u" a < b !"_s, 4);
    }
    return true;
}

bool CheckUniform(Generation& g)
{
    // Equal ends must not pass: PrepUniform divides by b - a.
    if (!(g.p[1] > g.p[0])) {
        g.res.dataCleared = true;
        return g.Refuse(TextCis(505) + u" a < b !"_s, 1);
    }
    return true;
}

bool CheckTriangular(Generation& g)
{
    // Slots 1 and 2 are a and b for both types, so the uniform check serves here. It has to come
    // first, because a = b = c would satisfy the test on c.
    if (!CheckUniform(g))
        return false;
    if (!(g.p[0] <= g.p[2] && g.p[2] <= g.p[1])) {
        g.res.dataCleared = true;
        return g.Refuse(TextCis(505) + u" a <= c <= b !"_s, 3);
    }
    return true;
}

bool CheckLogNormal3P(Generation& g)
{
    // PrepLogNormal3P divides by powers of the skewness, so zero cannot be turned into constants.
    if (g.p[2] == 0)
        return g.RefuseUnlessFitting(TextCis(505) + u" Skewness <> 0 !"_s);
    return true;
}

bool CheckBetaGeneralConstants(Generation& g)
{
    // The negated comparison also catches NaN. B comes from products of gamma functions, which
    // grow very fast with the parameters, and the density divides by it.
    if (!(g.f.B <= 1e308L) || !std::isfinite(double(g.f.B))) {
        g.res.dataCleared = true;
        return g.Refuse(TextCis(506), 2);
    }
    return true;
}

bool CheckBetaZeroConstants(Generation& g)
{
    // B is the divisor in DenBetaZero. Unlike the general beta, a refusal here leaves dataCleared
    // alone.
    if (!std::isfinite(double(g.f.B)) || g.f.B == 0)
        return g.Refuse(TextCis(506), 2);
    return true;
}

bool CheckGammaConstants(Generation& g)
{
    // C3 is the divisor in DenGamma.
    if (g.f.C3 == 0)
        return g.Refuse();
    // For k below 1 the start of RangeGamma's search, (k - 1) * theta, would be negative.
    if (!(g.p[0] >= 1))
        return g.RefuseUnlessFitting(TextCis(509) + u"(k-1).theta >= 0   !"_s, Dialogs::mtConfirmation);
    return true;
}

bool CheckSnedecorConstants(Generation& g)
{
    // A NaN fails this comparison as well as a value that is too large.
    if (!(g.f.C2 <= 1e308L))
        return g.Refuse(TextCis(506), 1);
    return true;
}

bool CheckLogNormal3PConstants(Generation& g)
{
    // With C at 0, PrepLogNormal3P skips u0 and D, so the density has no usable constants.
    if (g.f.C == 0)
        return g.RefuseUnlessFitting(TextCis(508));
    return true;
}

// The lognormal 2P and the Fisher-Tippett widen a fitted range to the raw data's.
bool WidenToRawData(Generation& g, bool kept)
{
    // A range that was kept without a search is left alone; only a searched one is adjusted.
    if (g.q.fitting && g.q.rawWindowShown && !kept)
        g.OpravMinMax();
    return true;
}

bool GammaRangeHasWidth(Generation& g, bool)
{
    // A range whose ends coincide has no width to divide into classes.
    if (g.P.MinX2 == g.P.MaxX2)
        return g.RefuseUnlessFitting(TextCis(128), Dialogs::mtConfirmation);
    return true;
}

bool SnedecorRangeOrdered(Generation& g, bool)
{
    // Equal ends pass; reversed ends, or a NaN in either, are refused.
    if (!(g.P.MinX2 <= g.P.MaxX2))
        return g.Refuse(TextCis(507), 2, Dialogs::mtInformation, 2);
    return true;
}

// ---- Eps visibility ----

bool NoEps(double, double) { return false; }
// Matches the shape of the density: for k below 1 it has a pole at 0 instead of a finite peak.
bool WeibullEps(double k, double) { return k >= 1; }
bool BetaZeroEps(double a, double b) { return a > 1 && b > 1; }

// ---- Densities ----
// Each type's constants (Prepare) and density; long double throughout.

// Below the lower end `low` of its support a density is 0. At the end itself the formula
// holds with 0 to the power 0 as 1 (an exponential, a gamma of shape 1, a chi-square of 2
// degrees of freedom are not 0 there), except where the power of (x - low) is negative:
// the pole is no class value.
bool OffSupport(long double x, long double low, long double exponent)
{
    // For a gamma of shape 0.5 the exponent is -0.5, so x = 0 gives 0; for shape 1 it is 0 and the
    // formula is used at x = 0.
    return x < low || (x == low && exponent < 0);
}

void PrepNormal(Density& f)
{
    // C1 is the reciprocal of the peak height and C2 the divisor of the squared distance.
    f.C1 = std::sqrt(2 * kPi) * f.sigma;
    f.C2 = 2 * f.sigma * f.sigma;
}
long double DenNormal(const Density& f, long double x)
{
    return 1 / (Expo((x - f.mi) * (x - f.mi) / f.C2) * f.C1);
}

void PrepLogNormal2P(Density& f)
{
    // Mi and Sigma are the mean and deviation of the values themselves, not of their logarithms.
    // The variance of the logarithm is ln(c): Sigma = Mi gives c = 2 and a log variance of about
    // 0.693.
    f.c = (f.sigma / f.mi) * (f.sigma / f.mi) + 1;
    f.C4 = std::sqrt(2 * kPi);
}
long double DenLogNormal2P(const Density& f, long double x)
{
    // Also covers Mi = 0, for which c was computed with a division by zero; the return comes
    // before c is used.
    if (x <= 0 || f.mi == 0)
        return 0;
    const long double lc = Log(f.c);
    // Dividing x by Mi / sqrt(c), the median, centres the logarithm at 0.
    return std::exp(-Power(Log(std::sqrt(f.c) * x / f.mi), 2) / (2 * lc)) *
           (1 / (std::sqrt(lc) * x * f.C4));
}

void PrepGumbel(Density& f)
{
    f.alpha = kPi / (std::sqrt(6.0L) * f.sigma);
    // Mi is the mean, while the formula needs the position u of the peak. The two differ by
    // Euler's constant, here 0.577, divided by alpha.
    f.u = f.mi - 0.577L / f.alpha;
}
long double DenGumbelI(const Density& f, long double x)
{
    const long double z = -f.alpha * (x - f.u);
    return f.alpha * Expo(z - Expo(z));
}
long double DenGumbelII(const Density& f, long double x)
{
    const long double z = -f.alpha * (f.u - x);
    return f.alpha * Expo(z - Expo(z));
}

long double DenRaisedCosine(const Density& f, long double x)
{
    // Has no test of its own for the support: beyond Mi - s and Mi + s the cosine would rise
    // again. It relies on the bounds set by RangeRaisedCosine.
    return ((std::cos(kPi * (x - f.mi) / f.sigma) + 1) / 2) / f.sigma;
}

void PrepCauchy(Density& f) { f.C4 = kPi * f.sigma; }
long double DenCauchy(const Density& f, long double x)
{
    const long double t = (x - f.mi) / f.sigma;
    return 1 / ((t * t + 1) * f.C4);
}

long double DenFisherTippett(const Density& f, long double x)
{
    // The value of e is 1 at x = Mi, where the curve peaks.
    const long double e = Expo((f.mi - x) / f.sigma);
    return e * Expo(-e) / f.sigma;
}

void PrepLaplace(Density& f) { f.C2 = 2 * f.sigma; }
long double DenLaplace(const Density& f, long double x)
{
    return Expo(-std::fabs(x - f.mi) / f.sigma) / f.C2;
}

long double DenLogistic(const Density& f, long double x)
{
    const long double e = Expo(-(x - f.mi) / f.sigma);
    return e / ((1 + e) * f.sigma * (1 + e));
}

long double DenWeibull(const Density& f, long double x)
{
    const long double k = f.mi, lambda = f.sigma;
    // For k below 1 the power of x / lambda is negative and has a pole at 0; for k = 1 the value
    // at 0 is 1 / lambda.
    if (OffSupport(x, 0, k - 1))
        return 0;
    return Expo(-Power(x / lambda, k)) * Power(x / lambda, k - 1) * (k / lambda);
}

void PrepRayleigh(Density& f) { f.C2 = f.mi * f.mi; }
long double DenRayleigh(const Density& f, long double x)
{
    // The factor x already gives 0 at the end of the support, so only negative x needs a test.
    if (x < 0)
        return 0;
    return Expo((x / f.mi) * (-0.5L) * (x / f.mi)) * (x / f.C2);
}

void PrepLevy(Density& f)
{
    f.C2 = std::sqrt(f.mi * 0.5L / kPi);
    f.C3 = -0.5L * f.mi;
}
long double DenLevy(const Density& f, long double x)
{
    // Zero is excluded as well, since x is a divisor twice below.
    if (x <= 0)
        return 0;
    return Expo(f.C3 / x) * f.C2 / Power(x, 1.5L);
}

void PrepStudent(Density& f)
{
    const long double mi = f.mi;
    f.C2 = (1 + mi) / 2;
    // Normalises the area to 1. For n = 1 it is Gamma(1) / (Gamma(0.5) * sqrt(pi)) = 1 / pi, the
    // peak of a standard Cauchy curve.
    f.C4 = Gamma((1 + mi) / 2) / (Gamma(mi / 2) * std::sqrt(kPi * mi));
}
long double DenStudent(const Density& f, long double x)
{
    return Power(x * x / f.mi + 1, -f.C2) * f.C4;
}

// The beta function written with gamma functions: alfa = 2 and beta = 3 give 1 * 2 / 24 = 1/12.
void PrepBetaZero(Density& f) { f.B = Gamma(f.mi) * Gamma(f.sigma) / Gamma(f.mi + f.sigma); }
long double DenBetaZero(const Density& f, long double x)
{
    // The upper end is tested by measuring from 1 downwards, so one helper covers the poles at
    // both ends.
    if (OffSupport(x, 0, f.mi - 1) || OffSupport(1 - x, 0, f.sigma - 1))
        return 0;
    return Power(1 - x, f.sigma - 1) * Power(x, f.mi - 1) / f.B;
}

void PrepBetaGeneral(Density& f)
{
    f.B = Gamma(f.mi) * Gamma(f.sigma) / Gamma(f.mi + f.sigma);
    f.C3 = f.mi - 1;
    f.C4 = f.sigma - 1;
    // The width b - a; raised to C6 = alfa + beta - 1 in the density, it rescales the curve from
    // the unit interval to a..b.
    f.C5 = f.pa4 - f.pa3;
    f.C6 = f.mi + f.sigma - 1;
}
long double DenBetaGeneral(const Density& f, long double x)
{
    // The second call swaps the roles, with b as the point and x as the limit. It is true for x
    // above b, and at b itself when beta is below 1.
    if (OffSupport(x, f.pa3, f.C3) || OffSupport(f.pa4, x, f.C4))
        return 0;
    return (Power(f.pa4 - x, f.C4) * Power(x - f.pa3, f.C3) / f.B) / Power(f.C5, f.C6);
}

void PrepGamma(Density& f) { f.C3 = Power(f.sigma, f.mi) * Gamma(f.mi); }
long double DenGamma(const Density& f, long double x)
{
    if (OffSupport(x, 0, f.mi - 1))
        return 0;
    return Expo(-x / f.sigma) * Power(x, f.mi - 1) / f.C3;
}

void PrepSnedecor(Density& f)
{
    const long double mi = f.mi, sigma = f.sigma;
    f.C2 = Power(mi / sigma, mi / 2) * Gamma((mi + sigma) / 2) / Gamma(mi / 2) / Gamma(sigma / 2);
    f.C3 = mi / 2 - 1;
    f.C4 = -(mi + sigma) / 2;
    f.C5 = mi / sigma;
}
long double DenSnedecor(const Density& f, long double x)
{
    // C3 is n1 / 2 - 1, so the pole at 0 exists only for n1 below 2.
    if (OffSupport(x, 0, f.C3))
        return 0;
    return Power(f.C5 * x + 1, f.C4) * (Power(x, f.C3) * f.C2);
}

void PrepPareto(Density& f) { f.C2 = Power(f.mi, f.sigma) * f.sigma; }
long double DenPareto(const Density& f, long double x)
{
    if (x <= 0)
        return 0;
    return f.C2 / Power(x, 1 + f.sigma);
}

void PrepUniform(Density& f) { f.C2 = 1 / (f.sigma - f.mi); }
// Does not look at x; the class values are right because RangeFromAToB confines the range to a..b.
long double DenUniform(const Density& f, long double) { return f.C2; }

void PrepTriangular(Density& f)
{
    f.C2 = 2 * (f.sigma - f.mi) * (f.pa3 - f.mi);
    f.C3 = 2 * (f.sigma - f.mi) * (f.sigma - f.pa3);
}
long double DenTriangular(const Density& f, long double x)
{
    // A peak lying on an end makes one constant 0, for example c = a gives C2 = 0, and the tests
    // avoid dividing by it.
    if (f.pa3 < x)
        return f.C3 != 0 ? (f.sigma - x) / f.C3 : 0;
    return f.C2 != 0 ? (x - f.mi) / f.C2 : 0;
}

long double DenExponential(const Density& f, long double x)
{
    // The parameter delta is the mean, not the rate.
    return Expo(-x / f.mi) * (1 / f.mi);
}

long double DenChi2(const Density& f, long double x)
{
    if (OffSupport(x, 0, f.mi / 2 - 1))
        return 0;
    // The type has no Prepare function, so the normalising factors are computed anew at every
    // call.
    return Power(x, f.mi / 2 - 1) * Expo(-x / 2) / Gamma(f.mi / 2) / Power(2, f.mi / 2);
}

long double DenHalfLogistic(const Density&, long double x)
{
    const long double e = Expo(-x);
    return 2 * e / Power(e + 1, 2);
}

void PrepLogNormal3P(Density& f)
{
    long double a = f.pa3;
    const bool neg = a > 0;
    // The formulas are worked with a negative skewness, so that both terms of L are positive and
    // the cube root gets a positive base. The sign goes back into u0 below.
    if (a > 0)
        a = -a;
    const long double A = a * a + 2;
    const long double Bv = std::fabs(std::sqrt(a * a + 4));
    const long double L = Bv / (2 * a * a) - A / (2 * a * a * a);
    f.C = Power(L, 0.3333333333333333);
    if (f.C != 0 && a != 0) {
        // u0 is the limit of the distribution in units of Sigma from Mi. Skewness 1 gives L =
        // 2.618, C = 1.378 and u0 = 3.104, turned to -3.104, so the limit lies 3.104 Sigma below
        // the mean; D is then 1.104.
        f.u0 = 1 / (a * a * f.C) + f.C - 1 / a;
        if (neg)
            f.u0 = -f.u0;
        f.D = 1 / (f.u0 * f.u0) + 1;
    }
}
long double DenLogNormal3P(const Density& f, long double x)
{
    const long double uu = (x - f.mi) / f.sigma;
    const long double dist = std::fabs(uu - f.u0);
    // The logarithm has no value at the limit itself, and u0 is a divisor.
    if (dist == 0 || f.u0 == 0)
        return 0;
    const long double L = std::log(std::sqrt(f.D) * dist / std::fabs(f.u0));
    return Expo(-L * L / (std::log(f.D) * 2)) / (std::sqrt(Log(f.D) * 2 * kPi) * dist);
}

// ---- The table ----

// clang-format off
const Distribution kTypes[] = {
    // catalogue, window list, fitting name, caption, labels, shown, positive, spanByParams, eps,
    // prepare, density, checks, constants, estimate, range, after range
    {322, u"", u"", u" F (x | Mi,Sigma)", {u"Mi", u"Sigma", u"", u""}, S1 | S2, S2, false, nullptr,
     PrepNormal, DenNormal, nullptr, nullptr, EstimateMeanSigma, RangeNormal, nullptr},
    {0, u"LogNormal 2P", u"LogNormal_2P", u" F (x | Mi,Sigma)", {u"Mi", u"Sigma", u"", u""}, S1 | S2, S1 | S2, false, nullptr,
     PrepLogNormal2P, DenLogNormal2P, nullptr, nullptr, EstimateMeanSigma, RangeLogNormal2P, WidenToRawData},
    {0, u"Gumbelovo I", u"Gumbelovo_I", u" F (x | Mi,Sigma)", {u"Mi", u"Sigma", u"", u""}, S1 | S2, S2, false, nullptr,
     PrepGumbel, DenGumbelI, nullptr, nullptr, EstimateGumbelI, RangeGumbel, nullptr},
    {0, u"Gumbelovo II", u"Gumbelovo_II", u" F (x | Mi,Sigma)", {u"Mi", u"Sigma", u"", u""}, S1 | S2, S2, false, nullptr,
     PrepGumbel, DenGumbelII, nullptr, nullptr, EstimateGumbelII, RangeGumbel, nullptr},
    {0, u"Raised-cosine", u"Raised-cosine", u" F (x | Mi,s)", {u"Mi", u"s", u"", u""}, S1 | S2, S2, false, nullptr,
     nullptr, DenRaisedCosine, nullptr, nullptr, EstimateRaisedCosine, RangeRaisedCosine, nullptr},
    {0, u"Cauchy", u"Cauchy", u" F (x | Xo,gama)", {u"Xo", u"Gama", u"", u""}, S1 | S2, S2, false, nullptr,
     PrepCauchy, DenCauchy, nullptr, nullptr, nullptr, RangeCauchy, nullptr},
    {0, u"Fisher-Tippett", u"Fisher-Tippett", u" F (x | Mi,beta)", {u"Mi", u"Beta", u"", u""}, S1 | S2, S2, false, nullptr,
     nullptr, DenFisherTippett, nullptr, nullptr, EstimateFisherTippett, RangeFisherTippett, WidenToRawData},
    {0, u"Laplace", u"Laplace", u" F (x | Mi,b)", {u"Mi", u"b", u"", u""}, S1 | S2, S2, false, nullptr,
     PrepLaplace, DenLaplace, nullptr, nullptr, EstimateLaplace, RangeLaplace, nullptr},
    {0, u"Logistic", u"Logistic", u" F (x | Mi,s)", {u"Mi", u"s", u"", u""}, S1 | S2, S2, false, nullptr,
     nullptr, DenLogistic, nullptr, nullptr, EstimateLogistic, RangeLogistic, nullptr},
    {0, u"Weibull", u"Weibull", u" F (x | k,lambda)", {u"k", u"lambda", u"", u""}, S1 | S2, S1 | S2, false, WeibullEps,
     nullptr, DenWeibull, nullptr, nullptr, EstimateWeibull, RangeWeibull, nullptr},
    {0, u"Rayleigh", u"Rayleigh", u" F (x | Sigma)", {u"Sigma", u"", u"", u""}, S1, S1, false, nullptr,
     PrepRayleigh, DenRayleigh, nullptr, nullptr, EstimateRayleigh, RangeRayleigh, nullptr},
    {0, u"Lévy", u"Lévy", u" F (x | c)", {u"c", u"", u"", u""}, S1, S1, false, nullptr,
     PrepLevy, DenLevy, nullptr, nullptr, nullptr, RangeLevy, nullptr},
    {324, u"", u"", u" F (x | n)", {u"n", u"", u"", u""}, S1, S1, false, nullptr,
     PrepStudent, DenStudent, nullptr, nullptr, EstimateStudent, RangeStudent, nullptr},
    {325, u"", u"", u" F (x | alfa,beta)", {u"alfa", u"beta", u"", u""}, S1 | S2, S1 | S2, false, BetaZeroEps,
     PrepBetaZero, DenBetaZero, nullptr, CheckBetaZeroConstants, EstimateBetaZero, RangeBetaZero, nullptr},
    {326, u"", u"", u" F (x | alfa,beta,a,b)", {u"alfa", u"beta", u"a", u"b"}, S1 | S2 | S3 | S4, S1 | S2, false, nullptr,
     PrepBetaGeneral, DenBetaGeneral, CheckBetaGeneral, CheckBetaGeneralConstants, EstimateBetaGeneral, RangeBetaGeneral, nullptr},
    {0, u"Gama", u"Gama", u" F (x | k,theta)", {u"k", u"theta", u"", u""}, S1 | S2, S1 | S2, false, nullptr,
     PrepGamma, DenGamma, nullptr, CheckGammaConstants, EstimateGamma, RangeGamma, GammaRangeHasWidth},
    {0, u"Snedecorovo", u"Snedecorovo", u" F(x|n1,n2)", {u"n1", u"n2", u"", u""}, S1 | S2, S1 | S2, false, nullptr,
     PrepSnedecor, DenSnedecor, nullptr, CheckSnedecorConstants, EstimateSnedecor, RangeSnedecor, SnedecorRangeOrdered},
    {0, u"Pareto", u"Pareto", u" F (x | xm,k)", {u"Xm", u"k", u"", u""}, S1 | S2, S1 | S2, false, nullptr,
     PrepPareto, DenPareto, nullptr, nullptr, nullptr, RangePareto, nullptr},
    {0, u"Uniform", u"Uniform", u" F (x | a,b)", {u"a", u"b", u"", u""}, S1 | S2, 0, true, NoEps,
     PrepUniform, DenUniform, CheckUniform, nullptr, nullptr, RangeFromAToB, nullptr},
    {0, u"Triangular", u"Triangular", u" F (x | a,b,c)", {u"a", u"b", u"c", u""}, S1 | S2 | S3, 0, true, NoEps,
     PrepTriangular, DenTriangular, CheckTriangular, nullptr, nullptr, RangeFromAToB, nullptr},
    {323, u"", u"", u" F (x | delta)", {u"delta", u"", u"", u""}, S1, S1, false, nullptr,
     nullptr, DenExponential, nullptr, nullptr, EstimateMeanOnly<kDelta>, RangeExponential, nullptr},
    {0, u"X2", u"X2", u" F(x | n)", {u"n", u"", u"", u""}, S1, S1, false, nullptr,
     nullptr, DenChi2, nullptr, nullptr, EstimateMeanOnly<kN>, RangeChi2, nullptr},
    {0, u"Half-Logistic", u"Half-Logistic", u" F (x | delta)", {u"delta", u"", u"", u""}, S1, 0, false, nullptr,
     nullptr, DenHalfLogistic, nullptr, nullptr, EstimateMeanOnly<kDeltaCap>, RangeHalfLogistic, nullptr},
    {0, u"LogNormal 3P", u"LogNormal_3P", u" F (x | Mi,Sigma,Skewness)", {u"Mi", u"Sigma", u"        Skewness", u""}, S1 | S2 | S3, S1 | S2, false, nullptr,
     PrepLogNormal3P, DenLogNormal3P, CheckLogNormal3P, CheckLogNormal3PConstants, EstimateLogNormal3P, RangeLogNormal3P, nullptr},
};
// clang-format on
static_assert(std::size(kTypes) == TypeCount, "one row for every type");

// Type numbers are row indexes, so the rows of kTypes must stand in the order of the type numbers.
// The assertion above checks only how many there are, not their order.
bool valid(int type) { return type >= 0 && type < TypeCount; }

}  // namespace types_table

using types_table::kTypes;
using types_table::valid;

// The pointer leads into the constant table, so it stays valid and must not be freed; callers have
// to handle null for an unknown type.
const Distribution* DistributionOf(int type) { return valid(type) ? &kTypes[type] : nullptr; }

QString ListText(int type)
{
    if (!valid(type))
        return {};
    const Distribution& r = kTypes[type];
    // A nonzero catalogue number takes precedence, and the name columns of such rows are empty.
    return r.catalogueText ? TextCis(r.catalogueText) : QString::fromUtf16(r.fitName);
}

QStringList WindowListItems()
{
    QStringList items;
    // Follows table order, so an item's position equals its type number. Names differ from
    // ListText where the two columns do: "LogNormal 2P" here, "LogNormal_2P" there.
    for (const Distribution& r : kTypes)
        items << (r.catalogueText ? TextCis(r.catalogueText) : QString::fromUtf16(r.windowName));
    return items;
}

QString FitName(int type) { return ListText(type); }

QString CaptionSuffix(int type)
{
    return valid(type) ? QString::fromUtf16(kTypes[type].captionSuffix) : QString();
}

QString ParamLabel(int type, int slot)
{
    // Slots count from 1, array elements from 0.
    if (!valid(type) || slot < 1 || slot > 4)
        return {};
    return QString::fromUtf16(kTypes[type].labels[slot - 1]);
}

bool SlotVisible(int type, int slot)
{
    if (slot < 1 || slot > 4)
        return false;
    if (!valid(type))
        return slot <= 2;  // no type chosen: the two slots most types have
    // Slot 3 tests bit 4: the triangular mask 1 + 2 + 4 = 7 shows it, a two-slot mask of 3 does
    // not.
    return (kTypes[type].visibleSlots & (1u << (slot - 1))) != 0;
}

bool EpsVisible(int type, double p1, double p2)
{
    if (!valid(type))
        return true;
    const auto rule = kTypes[type].epsShown;
    // A row without a rule shows the entry whatever the parameters.
    return rule ? rule(p1, p2) : true;
}

// True for the uniform and the triangular, whose range is given by a and b.
bool SpanByParams(int type) { return valid(type) && kTypes[type].spanByParams; }

}  // namespace paramdist
