#include "sources/VypParaRoz.h"

#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "core/SpecialFunctions.h"
#include "platform/tarvolib/Tarvolib.h"
#include "sources/ParamDensity.h"
#include "sources/ParamTypes.h"

#include <cfenv>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace paramdist {

std::optional<double> ReadParam(const QString& text) { return ReadPlainNumber(text); }

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

QString Fixed5(long double v) { return QString::number(double(v), 'f', 5); }

class Generator {
public:
    Generator(const GenerationRequest& q) : q_(q), P_(Project()) {}
    GenerationResult Run();

private:
    // Shows an error message in window mode.
    void Message(const QString& text, int focus, int type = Dialogs::mtError, int title = 3);
    // Refuses the type: no histogram.
    bool Refuse(const QString& text = {}, int focus = 0, int type = Dialogs::mtError,
                int title = 3);
    // Parses the four texts; for k = 1 or 2 checks that slot k is positive.
    bool TestNa0(int k);
    bool Estimate();        // fitting: parameters from the data
    bool ChecksAndRange();  // checks, constants and the range
    bool SearchRange(bool& kept);
    void OpravMinMax();
    void Sample();
    void ApplySearch(SearchEnd end, const Range& r);

    const GenerationRequest& q_;
    ProjectData& P_;
    GenerationResult res_;
    Density f_;
    std::array<long double, 4> p_{};  // the generation's copies of the parameters
    std::array<double, 4> parsed_{};  // the parameters as the texts read
    long double krok_ = 0.1L;
    double minRaw_ = 0;
    bool minRawSet_ = false;
    long double m_ = 0, s_ = 0, g_ = 0;  // raw mean, deviation, skewness
    bool keptByFit_ = false;
    bool failed_ = false;
};

void Generator::Message(const QString& text, int focus, int type, int title)
{
    if (!q_.windowMode)
        return;
    if (focus)
        res_.focusSlot = focus;
    DefMessageDlg(TextCis(title), text, type, Dialogs::mbOK, 1);
}

bool Generator::Refuse(const QString& text, int focus, int type, int title)
{
    P_.VarExit = false;
    failed_ = true;
    if (!text.isEmpty())
        Message(text, focus, type, title);
    else if (focus && q_.windowMode)
        res_.focusSlot = focus;
    return false;
}

bool Generator::TestNa0(int k)
{
    const QString remembered[4] = {P_.sP1, P_.sP2, P_.sP3, P_.sP4};
    for (int i = 0; i < 4; ++i) {
        const auto v = ReadParam(res_.texts[i]);
        if (!v && res_.texts[i].trimmed().isEmpty() && !SlotVisible(q_.type, i + 1)) {
            parsed_[i] = 0;  // an entry the type does not show cannot be corrected
            continue;
        }
        if (!v) {
            P_.VarExit = false;
            if (q_.fitting && !q_.windowMode) {
                // The fitting replaces the parameters with its estimates.
                parsed_[i] = 0;
                P_.VarExit = true;
                continue;
            }
            if (!q_.windowMode)
                return true;
            const QString text = TextCis(501) + u"\r\n\r\n        "_s + TextCis(502) +
                                 res_.labels[i] + u" : "_s + res_.texts[i];
            Message(text, i + 1);
            res_.texts[i] = remembered[i];
            failed_ = true;
            return false;
        }
        parsed_[i] = *v;
    }
    if (k == 1 || k == 2) {
        if (!(parsed_[k - 1] > 0)) {
            const QString text =
                TextCis(503) + u"\r\n\r\n     "_s + res_.labels[k - 1] + TextCis(504);
            return Refuse(text, k);
        }
    }
    return true;
}

void Generator::OpravMinMax()
{
    const double r1PD = q_.maxPD - q_.minPD;
    const double r2PD = q_.modePD - q_.minPD;
    if (r2PD < r1PD / 2) {
        if (P_.MaxX2 < q_.maxPD)
            P_.MaxX2 = q_.maxPD;
        if (P_.MinX2 > q_.minPD)
            P_.MinX2 = q_.minPD;
    }
}

bool Generator::Estimate()
{
    const int t = q_.type;
    auto& T = res_.texts;
    auto setP = [&](int slot, long double v) {
        p_[slot - 1] = v;
        T[slot - 1] = Fixed5(v);
    };
    auto E = [&](int slot) { return T[slot - 1]; };
    switch (t) {
    case tNormal:
    case tLogNormal2P:
    case tGumbelI:
    case tGumbelII:
        p_[0] = m_, p_[1] = s_;
        T[0] = q_.meanText, T[1] = q_.sigmaText;
        res_.chartTitle = u"Mi="_s + E(1) + u",Sigma="_s + E(2) + u")"_s;
        if (t == tGumbelI && (q_.maxPD - q_.minPD) / 2 + q_.minPD < q_.medPD)
            return Refuse();
        if (t == tGumbelII && (q_.maxPD - q_.minPD) / 2 + q_.minPD > q_.medPD)
            return Refuse();
        return true;
    case tRaisedCosine:
        p_[0] = m_;
        T[0] = q_.meanText;
        setP(2, std::sqrt(s_ * s_ / 0.1306909660486577904638L));
        res_.chartTitle = u"Mi="_s + E(1) + u",s="_s + E(2) + u")"_s;
        return true;
    case tFisherTippett:
        p_[0] = m_;
        T[0] = q_.meanText;
        setP(2, std::sqrt(6.0L) * s_ / kPi);
        res_.chartTitle = u"Mi="_s + E(1) + u",Beta="_s + E(2) + u")"_s;
        return true;
    case tLaplace:
        p_[0] = m_;
        T[0] = q_.meanText;
        setP(2, s_ / std::sqrt(2.0L));
        // Its own caption, not the one the previous type left.
        res_.chartTitle = u"Mi="_s + E(1) + u",b="_s + E(2) + u")"_s;
        return true;
    case tLogistic:
        p_[0] = m_;
        T[0] = q_.meanText;
        setP(2, std::sqrt(3.0L) * s_ / kPi);
        res_.chartTitle = u"Mi="_s + E(1) + u", s="_s + E(2) + u")"_s;
        return true;
    case tWeibull: {
        const long double k = q_.kWeib;
        setP(1, k);
        setP(2, m_ / special::Gamma(double(1 / k + 1)));
        res_.chartTitle = u"k="_s + E(1) + u", Lambda="_s + E(2) + u")"_s;
        return true;
    }
    case tRayleigh:
        setP(1, s_);
        res_.chartTitle = u"Sigma="_s + E(1) + u")"_s;
        return true;
    case tStudent: {
        const long double n = 2 * s_ * s_ / (s_ * s_ - 1);
        setP(1, n);
        res_.chartTitle = u"n="_s + E(1) + u")"_s;
        if (!(n - 1 > 0))
            return Refuse();
        return true;
    }
    case tBetaZero: {
        const long double v = s_ * s_;
        const long double a = m_ * m_ * (1 - m_) * v / ((1 - m_) * (1 - m_) * (1 - m_) * (1 - m_) + m_);
        setP(1, a);
        setP(2, a * (1 - m_) / m_);
        res_.chartTitle = u"alfa="_s + E(1) + u",beta="_s + E(2) + u")"_s;
        return true;
    }
    case tBetaGeneral: {
        const long double a = q_.minPD, b = q_.maxPD;
        setP(3, a);
        setP(4, b);
        const long double v = s_ * s_;
        if (m_ - b == 0)
            return Refuse();
        const long double qq = (a - m_) / (m_ - b);
        if (qq == 0 || (1 + qq) * (1 + qq) * v == 0)
            return Refuse();
        const long double beta = ((b - a) * (b - a) * qq / ((1 + qq) * (1 + qq) * v) - 1) / (1 + qq);
        setP(1, beta * qq);
        setP(2, beta);
        res_.chartTitle = u"alfa="_s + E(1) + u",beta="_s + E(2) + u"a="_s + E(3) + u",b="_s +
                          E(4) + u")"_s;
        return true;
    }
    case tGamma:
        setP(1, m_ * m_ / (s_ * s_));
        setP(2, s_ * s_ / m_);
        res_.chartTitle = u"k="_s + E(1) + u",theta="_s + E(2) + u")"_s;
        return true;
    case tSnedecor: {
        const long double n2 = 2 * m_ / (m_ - 1);
        const long double n1 =
            2 * n2 * n2 / ((1 - 2 * n2 * n2) * s_ * s_ * (n2 - 2) * (n2 - 4));
        setP(1, n1);
        setP(2, n2);
        res_.chartTitle = u"n1="_s + E(1) + u",n2="_s + E(2) + u")"_s;
        if (!(n1 > 0))
            return Refuse(TextCis(507), 2, Dialogs::mtInformation, 2);
        return true;
    }
    case tExponential:
    case tChi2:
    case tHalfLogistic:
        p_[0] = m_;
        T[0] = q_.meanText;
        res_.chartTitle = (t == tExponential ? u"delta="_s : t == tChi2 ? u"n="_s : u"Delta="_s) +
                          E(1) + u")"_s;
        return true;
    case tLogNormal3P:
        p_[0] = m_, p_[1] = s_, p_[2] = g_;
        T[0] = q_.meanText, T[1] = q_.sigmaText, T[2] = q_.skewText;
        res_.chartTitle =
            u"Mi="_s + E(1) + u",Sigma="_s + E(2) + u",Skewness="_s + E(3) + u")"_s;
        return true;
    default:  // Cauchy, Lévy, Pareto, Uniform, Triangular cannot represent measured data
        return Refuse();
    }
}

void Generator::ApplySearch(SearchEnd end, const Range& r)
{
    if (end == SearchEnd::StepLimit) {
        res_.stepLimit = true;
        Refuse(TextCis(507), 2, Dialogs::mtInformation, 2);
        return;
    }
    if (end == SearchEnd::Refused) {
        Refuse();
        return;
    }
    P_.MinX2 = r.minX;
    P_.MaxX2 = r.maxX;
}

// Determines the range by the type's method; `kept` tells that the fitting kept the
// bounds the prologue set.
bool Generator::SearchRange(bool& kept)
{
    const int t = q_.type;
    const bool fit = q_.fitting;
    const double eps = P_.EpsPara;
    Range r{P_.MinX2, P_.MaxX2};
    kept = false;
    auto own = [&](SearchEnd e) {
        ApplySearch(e, r);
        return !failed_;
    };
    switch (t) {
    case tNormal:
        krok_ = 0.01L * p_[1];
        if (fit && f_(p_[0]) * eps >= f_(q_.minPD) && f_(p_[0]) * eps >= f_(q_.maxPD))
            return kept = true;
        if (q_.closeness)
            return true;
        return own(SearchSymmetric(f_, p_[0], krok_, eps, r));
    case tLogNormal2P: {
        krok_ = 0.01L * p_[1];
        if (fit && f_(p_[0]) * eps >= f_(q_.minPD) && f_(p_[0]) * eps >= f_(q_.maxPD)) {
            if (q_.rawWindowShown)
                return Refuse();
            return kept = true;
        }
        if (!q_.closeness && !own(SearchRatio(f_, p_[0], krok_, eps, r)))
            return false;
        return true;
    }
    case tGumbelI:
    case tGumbelII:
        krok_ = 0.001L * p_[1];
        if (q_.closeness)
            return true;
        return own(SearchRatio(f_, p_[0], krok_, eps, r));
    case tRaisedCosine:
        P_.MinX2 = double(p_[0] - p_[1]);
        P_.MaxX2 = double(p_[0] + p_[1]);
        return kept = true;  // fixed whatever the mode
    case tCauchy:
        P_.EpsPara = eps * 10;
        krok_ = 0.001L * p_[1];
        if (q_.closeness)
            return true;
        return own(SearchSymmetric(f_, p_[0], krok_, P_.EpsPara, r));
    case tFisherTippett:
        krok_ = 0.001L * p_[1];
        if (fit && eps >= special::Expo(double((p_[0] - q_.maxPD) / p_[1])) &&
            eps >= special::Expo(double((p_[0] - q_.minPD) / p_[1])))
            return kept = true;
        if (q_.closeness)
            return true;
        return own(SearchRatio(f_, p_[0], krok_, eps, r));
    case tLaplace:
        krok_ = 0.001L * p_[1];
        if (fit && f_(p_[0]) * eps >= f_(P_.MinX2) && f_(p_[0]) * eps >= f_(P_.MaxX2))
            return kept = true;
        if (q_.closeness)
            return true;
        return own(SearchSymmetric(f_, p_[0], krok_, eps, r));
    case tLogistic:
        krok_ = 0.001L * p_[1];
        if (fit && eps >= special::Expo(double(-(P_.MaxX2 - p_[0]) / p_[1])) &&
            eps >= special::Expo(double(-(P_.MinX2 - p_[0]) / p_[1])))
            return kept = true;
        if (q_.closeness)
            return true;
        return own(SearchSymmetric(f_, p_[0], krok_, eps, r));
    case tWeibull: {
        P_.EpsPara = eps * 0.01;
        const long double k = p_[0], lambda = p_[1];
        const long double m = lambda > 1 ? std::max(k, lambda) : std::min(k, lambda);
        krok_ = 0.001L * m;
        if (q_.closeness) {
            minRaw_ = 0;
            minRawSet_ = true;
            return true;
        }
        long double start = 0.00001L;
        if (k > 1) {
            if (fit && q_.rawWindowShown) {
                const SearchEnd e = ModeSearch(f_, 0.000001L, krok_, false, start);
                if (e != SearchEnd::Done)
                    return own(e);
            } else {
                start = lambda * special::Power(double((k - 1) / k), double(1 / k));
            }
        }
        if (!own(SearchPositive(f_, start, krok_, P_.EpsPara, r)))
            return false;
        P_.MinX2 = 0;
        return true;
    }
    case tRayleigh:
    case tLevy:
    case tChi2: {
        long double start = 0;
        if (t == tRayleigh) {
            P_.EpsPara = eps * 0.01;
            krok_ = 0.001L * p_[0];
            start = p_[0];
        } else if (t == tLevy) {
            krok_ = 0.001L * p_[0];
            start = p_[0] / 3;
        } else {
            krok_ = 0.01L;
            start = p_[0];
        }
        if (q_.closeness)
            return true;
        if (!own(SearchPositive(f_, start, krok_, P_.EpsPara, r)))
            return false;
        P_.MinX2 = 0;
        return true;
    }
    case tStudent:
        krok_ = 0.1L;
        if (q_.closeness)
            return true;
        return own(SearchSymmetric(f_, 0, krok_, eps, r));
    case tBetaZero: {
        krok_ = 0.001L;
        const long double a = p_[0], b = p_[1];
        const long double start = (a > 1 && b > 1) ? (a - 1) / (a + b - 2) : 0.00001L;
        return own(SearchBetaZero(f_, start, krok_, eps, r));
    }
    case tBetaGeneral:
        krok_ = 0.0001L;
        return own(SearchBetaGeneral(f_, krok_, eps, fit, r));
    case tGamma:
        P_.EpsPara = eps * 0.00001;
        krok_ = 0.001L * p_[1];
        if (q_.closeness)
            return true;
        return own(SearchPositive(f_, (p_[0] - 1) * p_[1], krok_, P_.EpsPara, r));
    case tSnedecor: {
        krok_ = 0.01L;
        if (q_.closeness)
            return true;
        long double mode = 0;
        const SearchEnd e = ModeSearch(f_, 0.01L, krok_, true, mode);
        if (e != SearchEnd::Done)
            return own(e);
        if (!own(SearchPositive(f_, mode, krok_, eps, r)))
            return false;
        P_.MinX2 = 0;
        return true;
    }
    case tPareto:
        krok_ = 0.1L;
        if (p_[1] > 1)
            krok_ /= p_[1];
        if (p_[0] < 1)
            krok_ *= p_[0];
        return own(SearchPareto(f_, krok_, eps, fit, r));
    case tUniform:
    case tTriangular:
        P_.MinX2 = double(p_[0]);
        P_.MaxX2 = double(p_[1]);
        return kept = true;
    case tExponential:
        krok_ = 0.1L * p_[0];
        return own(SearchFromDelta(f_, p_[0], krok_, eps, 1.0, r));
    case tHalfLogistic:
        krok_ = 0.1L;
        return own(SearchFromDelta(f_, p_[0], krok_, eps, 0.1, r));
    case tLogNormal3P:
        krok_ = 0.01L * p_[1];
        if (q_.closeness)
            return true;
        return own(SearchRatio(f_, p_[0], krok_, eps, r));
    default:
        return Refuse();
    }
}

bool Generator::ChecksAndRange()
{
    const int t = q_.type;
    // Parameter checks on the texts.
    auto checks = [&](std::initializer_list<int> needed) {
        if (!TestNa0(0))
            return false;
        for (int k : needed)
            if (!TestNa0(k))
                return false;
        return true;
    };
    switch (t) {
    case tNormal: case tGumbelI: case tGumbelII: case tRaisedCosine: case tCauchy:
    case tFisherTippett: case tLaplace: case tLogistic:
        if (!checks({2}))
            return false;
        break;
    case tLogNormal2P: case tWeibull: case tBetaZero: case tBetaGeneral: case tGamma:
    case tSnedecor: case tPareto: case tLogNormal3P:
        if (!checks({1, 2}))
            return false;
        break;
    case tRayleigh: case tLevy: case tStudent: case tExponential: case tChi2:
        if (!checks({1}))
            return false;
        break;
    default:
        if (!checks({}))
            return false;
        break;
    }
    if (!q_.fitting)
        for (int i = 0; i < 4; ++i)
            p_[i] = parsed_[i];

    f_.type = t;
    f_.mi = p_[0], f_.sigma = p_[1], f_.pa3 = p_[2], f_.pa4 = p_[3];

    // Conditions beyond the signs.
    switch (t) {
    case tBetaGeneral:
        if (!(p_[3] > p_[2])) {
            res_.dataCleared = true;
            return Refuse(TextCis(505) + u" a < b !"_s, 4);
        }
        break;
    case tUniform:
    case tTriangular:
        if (!(p_[1] > p_[0])) {
            res_.dataCleared = true;
            return Refuse(TextCis(505) + u" a < b !"_s, 1);
        }
        if (t == tTriangular && !(p_[0] <= p_[2] && p_[2] <= p_[1])) {
            res_.dataCleared = true;
            return Refuse(TextCis(505) + u" a <= c <= b !"_s, 3);
        }
        break;
    case tLogNormal3P:
        if (p_[2] == 0)
            return Refuse(q_.fitting ? QString() : TextCis(505) + u" Skewness <> 0 !"_s, 3);
        break;
    default:
        break;
    }
    f_.Prepare();
    switch (t) {
    case tBetaGeneral:
        if (!(f_.B <= 1e308L) || !std::isfinite(double(f_.B))) {
            res_.dataCleared = true;
            return Refuse(TextCis(506), 2);
        }
        break;
    case tBetaZero:
        if (!std::isfinite(double(f_.B)) || f_.B == 0)
            return Refuse(TextCis(506), 2);
        break;
    case tGamma:
        if (f_.C3 == 0)
            return Refuse();
        if (!(p_[0] >= 1))
            return Refuse(q_.fitting ? QString() : TextCis(509) + u"(k-1).theta >= 0   !"_s, 1,
                          Dialogs::mtConfirmation);
        break;
    case tSnedecor:
        if (!(f_.C2 <= 1e308L))
            return Refuse(TextCis(506), 1);
        break;
    case tLogNormal3P:
        if (f_.C == 0)
            return Refuse(q_.fitting ? QString() : TextCis(508), 3);
        break;
    default:
        break;
    }

    bool kept = false;
    if (!SearchRange(kept))
        return false;
    keptByFit_ = kept;
    const bool fixedRange = t == tRaisedCosine || t == tUniform || t == tTriangular;
    if (q_.closeness && !kept && !fixedRange) {
        P_.MinX2 = q_.rawMin;
        P_.MaxX2 = q_.rawMax;
    }
    if ((t == tLogNormal2P || t == tFisherTippett) && q_.fitting && q_.rawWindowShown && !kept)
        OpravMinMax();
    if (t == tGamma && P_.MinX2 == P_.MaxX2)
        return Refuse(q_.fitting ? QString() : TextCis(128), 1, Dialogs::mtConfirmation);
    if (t == tSnedecor && !(P_.MinX2 <= P_.MaxX2))
        return Refuse(TextCis(507), 2, Dialogs::mtInformation, 2);
    // Whatever the method left, a histogram needs a finite range of positive width.
    if (!std::isfinite(P_.MinX2) || !std::isfinite(P_.MaxX2) ||
        (!(P_.MaxX2 > P_.MinX2) && !q_.fitting))
        return Refuse(TextCis(507), 1, Dialogs::mtInformation, 2);
    return true;
}

void Generator::Sample()
{
    P_.dx2 = (P_.MaxX2 - P_.MinX2) / q_.nx2;
    if (P_.dx2 == 0 && q_.fitting)
        P_.VarExit = false;
}

GenerationResult Generator::Run()
{
    res_.texts = q_.texts;
    const int t = q_.type;
    P_.EpsPara = q_.eps;
    P_.VarExit = true;
    for (int i = 0; i < 4; ++i)
        res_.labels[i] = ParamLabel(t, i + 1);
    res_.caption = TextCis(401) + CaptionSuffix(t);

    if (q_.newType) {
        if (t == tUniform || t == tTriangular)
            res_.texts[0] = u"0"_s, res_.texts[1] = u"20"_s, res_.texts[2] = u"5"_s;
        else
            res_.texts = {u"10"_s, u"1"_s, u"1.1"_s, u"1.9"_s};
    }
    if (t < 0 || t >= TypeCount) {
        Refuse();
        return res_;
    }
    if (!TestNa0(0))
        return res_;
    for (int i = 0; i < 4; ++i)
        p_[i] = parsed_[i];

    auto& A = P_.PoleA2;
    for (int i = 1; i <= MaxTridy; ++i)
        A[i] = 0;
    const int n = q_.nx2;
    if (n < 1 || n > MaxTridy) {
        Refuse();
        return res_;
    }
    if (q_.fitting) {
        m_ = ReadParam(q_.meanText).value_or(0);
        s_ = ReadParam(q_.sigmaText).value_or(0);
        g_ = ReadParam(q_.skewText).value_or(0);
        p_[0] = m_, p_[1] = s_;
        P_.MinX2 = q_.minPD;
        P_.MaxX2 = q_.maxPD;
    }
    if (q_.closeness) {
        P_.MinX2 = q_.rawMin;
        minRaw_ = P_.MinX2;
        minRawSet_ = true;
    }
    const QString prefix = TextCis(395) + q_.typeText + u"\r\n\r\n       "_s;

    std::feclearexcept(FE_ALL_EXCEPT);
    long double r1 = 0;
    bool sampled = false;
    if ((!q_.fitting || Estimate()) && ChecksAndRange()) {
        Sample();
        for (int i = 1; i <= n; ++i) {
            const long double x = P_.MinX2 + (i - 0.5L) * P_.dx2;
            if (q_.closeness && minRawSet_ && x < minRaw_)
                continue;
            A[i] = double(f_(x));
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
        res_.mathError = true;
        // What was sampled before the fault is no usable histogram.
        P_.VarExit = false;
    }
    if (!sampled) {
        P_.VarExit = false;
        res_.ok = false;
        return res_;
    }
    if (r1 == 0 || !std::isfinite(double(r1))) {
        P_.VarExit = false;
        res_.ok = false;
        for (int i = 1; i <= n; ++i)
            A[i] = 0;
        return res_;
    }
    long double V = 0;
    for (int i = 1; i <= n; ++i) {
        A[i] = double(A[i] / r1);
        if (A[i] != 0)
            V += 1.0L / A[i];
    }
    while (V > 9223372036854775807.0L)
        V /= 10;
    double smallest = 0;
    for (int i = 1; i <= n; ++i) {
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
    P_.sumaX2 = double(total);
    P_.sumax = P_.sumaX2;
    res_.ok = P_.VarExit;
    return res_;
}

}  // namespace

GenerationResult Generate(const GenerationRequest& request)
{
    Generator g(request);
    GenerationResult r = g.Run();
    r.ok = Project().VarExit && r.ok;
    return r;
}

}  // namespace paramdist
