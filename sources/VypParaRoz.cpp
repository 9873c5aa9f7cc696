/*
 * Computes a histogram of a parametric distribution from the texts of up to four parameters.
 * Generate runs one Generation: the texts are parsed, fitting replaces them with estimates, the
 * distribution's own hooks check the parameters and set the range, and the density is sampled at
 * the class midpoints into PoleA2 and normalised. Range, class width and total are left in the
 * project. A refusal lowers P.VarExit and sets failed_, and Generate reports success only if
 * VarExit is still true.
 */
#include "sources/VypParaRoz.h"

#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "core/SpecialFunctions.h"
#include "platform/tarvolib/Tarvolib.h"
#include "sources/ParamDistribution.h"
#include "sources/ParamGeneration.h"
#include "sources/ParamTypes.h"

#include <cfenv>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace paramdist {

std::optional<double> ReadParam(const QString& text) { return ReadPlainNumber(text); }

static_assert(Dialogs::mtError == 1, "Generation::Refuse defaults to the error box");

Generation::Generation(const GenerationRequest& request) : q(request), P(Project()) {}

void Generation::Message(const QString& text, int focus, int type, int title)
{
    // Outside window mode neither the box nor the focus slot is set; a focus of 0 means no entry
    // to return to.
    if (!q.windowMode)
        return;
    if (focus)
        res.focusSlot = focus;
    DefMessageDlg(TextCis(title), text, type, Dialogs::mbOK, 1);
}

// Returns false in every case, so a check can end with "return Refuse(...)". An empty text refuses
// without a box.
bool Generation::Refuse(const QString& text, int focus, int type, int title)
{
    P.VarExit = false;
    failed_ = true;
    if (!text.isEmpty())
        Message(text, focus, type, title);
    else if (focus && q.windowMode)
        res.focusSlot = focus;
    return false;
}

bool Generation::RefuseUnlessFitting(const QString& text, int type)
{
    P.VarExit = false;
    failed_ = true;
    // Here fitting decides, not window mode: trying many types would otherwise raise a box for
    // each one that fails.
    if (!q.fitting)
        DefMessageDlg(TextCis(3), text, type, Dialogs::mbOK, 1);
    return false;
}

// With k 0 the entries are only parsed into parsed_; with k 1 or 2 that parameter must also be
// above zero.
bool Generation::TestNa0(int k)
{
    const QString remembered[4] = {P.sP1, P.sP2, P.sP3, P.sP4};
    for (int i = 0; i < 4; ++i) {
        const auto v = ReadParam(res.texts[i]);
        if (!v && res.texts[i].trimmed().isEmpty() && !SlotVisible(q.type, i + 1)) {
            parsed_[i] = 0;  // an entry the type does not show cannot be corrected
            continue;
        }
        if (!v) {
            P.VarExit = false;
            if (q.fitting && !q.windowMode) {
                // The fitting replaces the parameters with its estimates.
                parsed_[i] = 0;
                P.VarExit = true;
                continue;
            }
            // The run goes on, but VarExit is already false, and Run copies it into res.ok.
            if (!q.windowMode)
                return true;
            const QString text = TextCis(501) + u"\r\n\r\n        "_s + TextCis(502) +
                                 res.labels[i] + u" : "_s + res.texts[i];
            Message(text, i + 1, Dialogs::mtError, 3);
            // The rejected entry goes back to its remembered text.
            res.texts[i] = remembered[i];
            failed_ = true;
            return false;
        }
        parsed_[i] = *v;
    }
    if (k == 1 || k == 2) {
        // Written as a negation so that a NaN is refused as well.
        if (!(parsed_[k - 1] > 0)) {
            const QString text =
                TextCis(503) + u"\r\n\r\n     "_s + res.labels[k - 1] + TextCis(504);
            return Refuse(text, k);
        }
    }
    return true;
}

void Generation::OpravMinMax()
{
    const double r1PD = q.maxPD - q.minPD;
    const double r2PD = q.modePD - q.minPD;
    // Acts only when the mode lies in the lower half of the data range, and only widens. With data
    // from 0 to 10 and mode 3, a range of 1 to 8 becomes 0 to 10; with mode 5 it stays.
    if (r2PD < r1PD / 2) {
        if (P.MaxX2 < q.maxPD)
            P.MaxX2 = q.maxPD;
        if (P.MinX2 > q.minPD)
            P.MinX2 = q.minPD;
    }
}

bool Generation::Apply(SearchEnd end, const Range& r)
{
    if (end == SearchEnd::Stalled) {
        res.stalled = true;
        Refuse(TextCis(507), 2, Dialogs::mtInformation, 2);
        return false;
    }
    if (end == SearchEnd::Refused) {
        Refuse();
        return false;
    }
    // The range found is stored only when the search neither stalled nor was refused.
    P.MinX2 = r.minX;
    P.MaxX2 = r.maxX;
    return !failed_;
}

bool Generation::ChecksAndRange()
{
    const Distribution& d = *DistributionOf(q.type);
    // Parameter checks on the texts.
    if (!TestNa0(0))
        return false;
    // Bit k-1 of the mask stands for parameter k, so a mask of 2 tests the second one.
    for (int k = 1; k <= 4; ++k)
        if ((d.positiveSlots & (1u << (k - 1))) && !TestNa0(k))
            return false;
    // When fitting, p already holds the estimates and must not be overwritten by the texts.
    if (!q.fitting)
        for (int i = 0; i < 4; ++i)
            p[i] = parsed_[i];

    f.type = q.type;
    f.mi = p[0], f.sigma = p[1], f.pa3 = p[2], f.pa4 = p[3];
    if (d.checkParams && !d.checkParams(*this))
        return false;
    // Prepare needs the parameters set above and must precede checkConstants, which tests its
    // outcome.
    f.Prepare();
    if (d.checkConstants && !d.checkConstants(*this))
        return false;

    Range r{P.MinX2, P.MaxX2};
    bool kept = false;
    if (!d.range(*this, r, kept))
        return false;
    // For a closeness run the raw data's ends replace the range, unless the range method asked to
    // keep its own.
    if (q.closeness && !kept) {
        P.MinX2 = q.rawMin;
        P.MaxX2 = q.rawMax;
    }
    if (d.afterRange && !d.afterRange(*this, kept))
        return false;
    // Whatever the method left, a histogram needs a finite range of positive width.
    if (!std::isfinite(P.MinX2) || !std::isfinite(P.MaxX2) ||
        (!(P.MaxX2 > P.MinX2) && !q.fitting))
        return Refuse(TextCis(507), 1, Dialogs::mtInformation, 2);
    return true;
}

void Generation::Sample()
{
    P.dx2 = (P.MaxX2 - P.MinX2) / q.nx2;
    // A zero width gets this far only when fitting, where it fails the fit without a message.
    if (P.dx2 == 0 && q.fitting)
        P.VarExit = false;
}

GenerationResult Generation::Run()
{
    res.texts = q.texts;
    const int t = q.type;
    P.EpsPara = q.eps;
    P.VarExit = true;
    for (int i = 0; i < 4; ++i)
        res.labels[i] = ParamLabel(t, i + 1);
    res.caption = TextCis(401) + CaptionSuffix(t);

    const Distribution* d = DistributionOf(t);
    if (q.newType) {
        if (d && d->spanByParams)
            res.texts[0] = u"0"_s, res.texts[1] = u"20"_s, res.texts[2] = u"5"_s;
        else
            res.texts = {u"10"_s, u"1"_s, u"1.1"_s, u"1.9"_s};
    }
    if (!d) {
        Refuse();
        return res;
    }
    // A rejected entry returns before PoleA2 is zeroed, so the former histogram survives.
    if (!TestNa0(0))
        return res;
    for (int i = 0; i < 4; ++i)
        p[i] = parsed_[i];

    auto& A = P.PoleA2;
    for (int i = 1; i <= MaxTridy; ++i)
        A[i] = 0;
    const int n = q.nx2;
    if (n < 1 || n > MaxTridy) {
        Refuse();
        return res;
    }
    // Fitting starts from the mean, deviation and skewness of the data; an unreadable one counts
    // as 0.
    if (q.fitting) {
        m = ReadParam(q.meanText).value_or(0);
        s = ReadParam(q.sigmaText).value_or(0);
        g = ReadParam(q.skewText).value_or(0);
        p[0] = m, p[1] = s;
        P.MinX2 = q.minPD;
        P.MaxX2 = q.maxPD;
    }
    if (q.closeness) {
        P.MinX2 = q.rawMin;
        minRaw = P.MinX2;
        minRawSet = true;
    }
    const QString prefix = TextCis(395) + q.typeText + u"\r\n\r\n       "_s;

    std::feclearexcept(FE_ALL_EXCEPT);
    long double r1 = 0;
    bool sampled = false;
    // The estimate has to run before the checks, which use its parameters; a type without an
    // estimate cannot be fitted.
    if ((!q.fitting || (d->estimate ? d->estimate(*this) : Refuse())) && ChecksAndRange()) {
        Sample();
        for (int i = 1; i <= n; ++i) {
            // Class midpoints: from 0 with width 2 they are 1, 3, 5. Classes below the raw minimum
            // stay 0.
            const long double x = P.MinX2 + (i - 0.5L) * P.dx2;
            if (q.closeness && minRawSet && x < minRaw)
                continue;
            A[i] = double(f(x));
            r1 += A[i];
        }
        sampled = true;
    }
    // Floating-point faults of the checks, the searches and the sampling.
    const int flags = std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
    std::feclearexcept(FE_ALL_EXCEPT);
    if (flags && !failed_) {
        const int text = (flags & FE_DIVBYZERO) ? 125 : (flags & FE_OVERFLOW) ? 126 : 128;
        DefMessageDlg(TextCis(3), prefix + TextCis(text), Dialogs::mtError, Dialogs::mbOK, 1);
        res.mathError = true;
        // What was sampled before the fault is no usable histogram.
        P.VarExit = false;
    }
    if (!sampled) {
        P.VarExit = false;
        res.ok = false;
        return res;
    }
    // Such a sum cannot serve as the divisor below, so the classes are emptied.
    if (r1 == 0 || !std::isfinite(double(r1))) {
        P.VarExit = false;
        res.ok = false;
        for (int i = 1; i <= n; ++i)
            A[i] = 0;
        return res;
    }
    long double V = 0;
    for (int i = 1; i <= n; ++i) {
        A[i] = double(A[i] / r1);
        if (A[i] != 0)
            V += 1.0L / A[i];
    }
    // Keeps V within the range of a signed 64-bit integer.
    while (V > 9223372036854775807.0L)
        V /= 10;
    double smallest = 0;
    for (int i = 1; i <= n; ++i) {
        // Unscaled, V is at least 1/A[i] and no class rounds to 0; after the scaling above, very
        // small classes can drop out.
        if (std::nearbyint(V * A[i]) == 0)
            A[i] = 0;
        if (A[i] != 0 && (smallest == 0 || A[i] < smallest))
            smallest = A[i];
    }
    // Every class keeps at least one unit of the total: the total follows the smallest
    // class that is left, not merely the end classes.
    long double total = smallest != 0 ? 1.0L / smallest : V;
    if (total > V)
        total = V;
    // Classes 0.5, 0.3 and 0.2 give V of about 10.33, smallest 0.2 and a total of 5.
    P.sumaX2 = double(total);
    P.sumax = P.sumaX2;
    res.ok = P.VarExit;
    return res;
}

GenerationResult Generate(const GenerationRequest& request)
{
    Generation g(request);
    GenerationResult r = g.Run();
    // Run's early returns do not set ok, so VarExit has to be included here.
    r.ok = Project().VarExit && r.ok;
    return r;
}

}  // namespace paramdist
