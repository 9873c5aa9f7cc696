#include "ui/LookUps.h"

#include "core/HistogramLabels.h"
#include "core/forms/TForm2.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

#include <cmath>

namespace {

struct Classes {
    int n;
    double c1, cn, w;
};

Classes ClassesOf(const tPolePP& para)
{
    return {PocetTrid(para), para[2], para[3], para[5]};
}

QString UsualLabel(const LookUpSettings& s, const Classes& c, int i)
{
    return s.labelsByValue ? StrBottomGraf(c.c1 + (i - 1) * c.w) : QString::number(i - 1);
}

QString IndexLabel(int i) { return QString::number(i - 1); }

}  // namespace

ValueLookUp EditaceXYCalc(const LookUpSettings& s, double x, std::optional<double> pfAtLimit,
                          double limit)
{
    const tPoleP& p = *s.p;
    const Classes c = ClassesOf(*s.para);
    ValueLookUp r;
    const double lower = s.discrete ? c.c1 - c.w / 2 : c.c1;
    const double upper = s.discrete ? c.cn + c.w / 2 : c.cn;
    const bool inside = s.discrete ? (x > lower && x <= upper) : (x >= lower && x <= upper);
    if (c.n < 1 || !inside)
        return r;
    r.inRange = true;

    if (x == upper) {
        r.classP = p[c.n];
        r.cumulative = 1;
        for (int i = 1; i <= c.n; ++i)
            r.points.push_back({p[i], s.discrete ? StrBottomGraf(c.c1 + (i - 1) * c.w)
                                                 : IndexLabel(i),
                                s.highlight});
        return r;
    }

    double F = 0;
    int k = c.n;  // the class that holds x; the last one unless a class lies beyond x
    for (int i = 1; i <= c.n; ++i) {
        const double e = s.discrete ? c.c1 + (i - 1.5) * c.w : c.c1 + (i - 1) * c.w;
        F += p[i];
        if (s.discrete && e < x) {
            r.points.push_back({p[i], UsualLabel(s, c, i), s.highlight});
            continue;
        }
        if (!s.discrete && e <= x) {
            r.points.push_back({p[i], IndexLabel(i), s.highlight});
            continue;
        }
        k = i - 1;
        for (int j = i; j <= c.n; ++j)
            r.points.push_back({p[j], UsualLabel(s, c, j), s.rest});
        F -= p[i];  // F is now the sum of p1 .. pk
        break;
    }
    r.classP = p[k];
    if (s.discrete) {
        // Linear inside class k, also when k is the last class.
        const double lowerEdge = c.c1 + (k - 1.5) * c.w;
        F = (F - p[k]) + p[k] * (x - lowerEdge) / c.w;
        if (pfAtLimit && x == limit)
            F = *pfAtLimit;
    }
    r.cumulative = F;
    return r;
}

ProbabilityLookUp EditacePCalc(const LookUpSettings& s, double p)
{
    const tPoleP& pr = *s.p;
    const Classes c = ClassesOf(*s.para);
    ProbabilityLookUp r;
    if (!(p > 0 && p <= 1) || c.n < 1)
        return r;
    r.inRange = true;
    if (p == 1) {
        r.reached = true;
        r.quantile = s.discrete ? c.cn + c.w / 2 : c.cn;
        for (int i = 1; i <= c.n; ++i)
            r.points.push_back({pr[i], UsualLabel(s, c, i), s.highlight});
        return r;
    }
    const double base = s.discrete ? c.c1 - c.w / 2 : c.c1 - c.w;
    long double F = 0;
    for (int i = 1; i <= c.n; ++i) {
        F += pr[i];
        r.points.push_back({pr[i], UsualLabel(s, c, i), s.highlight});
        if (F < p)
            continue;
        r.quantile = s.discrete ? double(base + i * c.w - (F - p) * c.w / pr[i]) : base + i * c.w;
        r.reached = true;
        for (int j = i + 1; j <= c.n; ++j)
            r.points.push_back({pr[j], UsualLabel(s, c, j), s.rest});
        break;
    }
    return r;
}

bool LookUpKeyFilter(QChar& key, bool* beep)
{
    if (beep)
        *beep = false;
    const char16_t k = key.unicode();
    const bool allowed = k == 8 || k == 13 || k == u',' || k == u'-' || k == u'.'
                         || (k >= u'0' && k <= u'9') || k == u'E' || k == u'e';
    if (!allowed) {
        if (beep)
            *beep = true;
        return false;
    }
    if (k == u',')
        key = u'.';
    else if (k == u'e')
        key = u'E';
    return k != 13;
}

bool LookUpNumber(const QString& text, double& out)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(u'E'))
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// ---- The window's look-ups ----------------------------------------------------------------

namespace {

struct LookUpState {
    std::vector<LookUpPoint> points;
    int kind = 0;
};
LookUpState& State()
{
    static LookUpState s;
    return s;
}

LookUpSettings WindowSettings(TColor highlight, TColor rest)
{
    const ProjectData& P = Project();
    const bool pure = Form2 && Form2->ChB_TypHist && Form2->ChB_TypHist->Checked();
    return {&P.PoleGraf, &P.PoleParaGraf, !pure, false, highlight, rest};
}

void SetCell(TStringGrid* g, int col, int row, const QString& text)
{
    if (g && col < g->ColCount() && row < g->RowCount())
        g->SetCells(col, row, text);
}

}  // namespace

void EditaceXY(double x, TColor C, std::optional<double> pfAtLimit)
{
    ProjectData& P = Project();
    State().kind = 1;
    State().points.clear();
    TStringGrid* grid = Form2 ? Form2->StringGrid5 : nullptr;
    SetCell(grid, 1, 0, QStringLiteral("0.00000"));
    SetCell(grid, 1, 1, QStringLiteral("0.00000"));
    const LookUpSettings s = WindowSettings(P.ColorFceVysl, C);
    P.TypHistDiscrete = s.discrete;
    const ValueLookUp r = EditaceXYCalc(s, x, pfAtLimit, P.HodnotaPoruchy);
    if (!r.inRange) {
        if (Form2 && Form2->EditXY)
            Form2->EditXY->SetText(QString());
        return;
    }
    State().points = r.points;
    SetCell(grid, 1, 0, StrNaCarku(r.classP));
    SetCell(grid, 1, 1, StrNaCarku(r.cumulative));
}

void EditaceP(double p, TColor C)
{
    ProjectData& P = Project();
    State().kind = 2;
    State().points.clear();
    TStringGrid* grid = Form2 ? Form2->StringGrid6 : nullptr;
    const ProbabilityLookUp r = EditacePCalc(WindowSettings(P.ColorKvantil, C), p);
    if (!r.inRange) {
        if (Form2 && Form2->EditP)
            Form2->EditP->SetText(QString());
        return;
    }
    State().points = r.points;
    SetCell(grid, 1, 0, StrNaCarku(r.quantile));
}

const std::vector<LookUpPoint>& HighlightedClasses() { return State().points; }
int LookUpKind() { return State().kind; }
