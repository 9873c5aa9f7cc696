/*
 * Judges the charted histogram against a limit value: how probable a result below the limit is,
 * and which reliability class that probability meets. PosudekVysledku drives it all, taking target
 * values from DesignValuesOf, the failure probability from NajdiPoruchu and the quantiles from
 * ZjistiKvantil, then writing them to Form2, the journal and the protocol list. The outcome also
 * stays in P.Kvantil and LastAssessment(), which are set even when there is no window. PoleGraf
 * and PoleParaGraf must hold the histogram to be judged before the call.
 */
#include "ui/ResultAssessment.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/WindowStates.h"
#include "core/forms/TForm2.h"
#include "engine/RunSeams.h"
#include "engine/RunState.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StdControls.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Class probability, 0 beyond the classes in use (the search from the right looks one
// class past the last one).
long double ClassP(const tPoleP& p, int n, int i)
{
    // Index 0 is asked for as well, when the limit lies before the first class.
    if (i < 1 || i > n || i > MaxTridy)
        return 0;
    return p[i];
}

}  // namespace

// The rows go from the smallest target probability to the largest, and ReliabilityClass depends on
// that order.
DesignValues DesignValuesOf(DesignStandard standard, bool ultimate)
{
    DesignValues v;
    if (standard == DesignStandard::CSN731401) {
        const std::array<double, 3> pd = ultimate ? std::array{0.000008, 0.00007, 0.0005}
                                                  : std::array{0.023, 0.07, 0.16};
        const std::array<double, 3> beta = ultimate ? std::array{4.3, 3.8, 3.3}
                                                    : std::array{2.0, 1.5, 1.0};
        for (int r = 0; r < 3; ++r)
            v.rows[r] = {QString(), 105 + r, 105 + r, pd[r], beta[r]};
        return v;
    }
    static const std::array<QString, 3> labels = {u"RC3/CC3"_s, u"RC2/CC2"_s, u"RC1/CC1"_s};
    if (ultimate) {
        const std::array<double, 3> pd = {0.0000084, 0.000072, 0.00048};
        const std::array<double, 3> beta = {4.3, 3.8, 3.3};
        // A catalogue label of 0 tells PosudekVysledku to show the literal label; the hint still
        // comes from the catalogue.
        for (int r = 0; r < 3; ++r)
            v.rows[r] = {labels[r], 0, 408 + r, pd[r], beta[r]};
        v.textButtonVisible = true;
        return v;
    }
    // All three rows are equal, so ReliabilityClass can return only 1 or 4 for them, and the row
    // labels are hidden.
    for (int r = 0; r < 3; ++r)
        v.rows[r] = {labels[r], 0, 408 + r, 0.067, 1.5};
    v.labelsVisible = false;
    return v;
}

// Finds the class k = i - 1 that holds the limit and the cumulative probability up to it. Take
// interval classes centred at 10, 12, 14 with width 2, probabilities 0.2, 0.5, 0.3 and limit 12.5.
// The lower edge 13 of class 3 is the first above the limit, so k = 2, a = 11, b = 13, Pa = 0.2,
// Pb = 0.7, and atH = 0.2 + 0.5 * 1.5 / 2 = 0.575.
FailureBracket NajdiPoruchu(const AssessmentInput& in, bool zleva)
{
    const tPoleP& p = *in.p;
    const tPolePP& para = *in.para;
    FailureBracket r;
    const int n = PocetTrid(para);
    const double x1 = para[2], xn = para[3], h = para[5], H = in.limit;
    r.n = n;
    r.x1 = x1;

    // Lower edge of class i (interval classes) or its value (point classes).
    const auto x = [&](int i) { return in.discrete ? x1 + (i - 1.5) * h : x1 + (i - 1) * h; };

    long double S = 0;
    int i = 0;
    bool stopped = false;
    if (zleva) {
        for (i = 1; i <= n; ++i) {
            // Added before the test, so on stopping S covers classes 1..i; the code after the
            // search relies on this.
            S += ClassP(p, n, i);
            if (x(i) > H) {
                stopped = true;
                break;
            }
        }
        // No class edge above the limit: the limit lies in (or past) the last class;
        // treat the class beyond the last as empty and interpolate as everywhere else.
        if (!stopped && n > 0) {
            i = n + 1;
            stopped = true;
        }
    } else {
        for (i = n; i >= 1; --i) {
            S += ClassP(p, n, i);
            // Strict, as is the test from the left, so a point class exactly at the limit counts
            // as failing from the left but not from the right.
            if (x(i) < H) {
                stopped = true;
                break;
            }
        }
        if (stopped) {
            // Turns the sum from the right into the state the left search leaves. In the example
            // above it stops at i = 2 with S = 0.8; 1 - (0.8 - 0.5) = 0.7 covers classes 1..2, and
            // stepping to i = 3 makes it 1.0. This takes the probabilities to sum to 1.
            S = 1 - (S - ClassP(p, n, i));
            ++i;
            S += ClassP(p, n, i);
        }
    }

    if (stopped) {
        const int k = i - 1;
        const long double pi = ClassP(p, n, i), pk = ClassP(p, n, k);
        double a, b, Pa, Pb, atH;
        if (in.discrete) {
            a = x1 + (i - 2.5) * h;
            b = x1 + (i - 1.5) * h;
            Pa = double(S - pi - pk);
            Pb = double(S - pi);
            // A given pf0 replaces the interpolated value.
            if (in.pf0 > 0)
                atH = in.pf0;
            else if (Pb - Pa == 0)
                atH = Pa;
            else
                atH = double(Pa + pk * (H - a) / h);
        } else {
            // Point classes have no width to interpolate over: a and b are the values of classes k
            // and i, and the probability stays at Pa between them.
            a = x1 + (i - 2) * h;
            b = x1 + (i - 1) * h;
            Pa = double(S - pi);
            Pb = double(S);
            atH = Pa;
        }
        // Only the search from the left gets here: the limit lies before the first class, so
        // nothing fails and ffa keeps its default.
        if (i == 1) {
            atH = 0;
            Pa = 0;
        } else {
            r.ffa = a;
        }
        r.found = true;
        r.ff0 = H;
        r.ffb = b;
        r.ppa = Pa;
        r.ppb = Pb;
        r.ppx = atH;
        r.pn0 = k;
        r.lastFailureCentre = b - h / 2;
        r.Kvantil = std::min(1.0, atH + in.kvantilOd1);
    } else {
        // From the right with every class at or above the limit: nothing fails but the
        // combinations counted as failing.
        r.Kvantil = std::min(1.0, in.kvantilOd1);
    }

    // Compared with the last centre, not the upper edge. With the last centre at 14 and width 2, a
    // limit of 14.5 gives Kvantil 1, while ppx keeps the interpolated value.
    if (xn < H) {
        r.Kvantil = 1;
        r.out = true;
    }
    return r;
}

int ReliabilityClass(double pf, const DesignValues& values)
{
    // Takes the first row whose target is not exceeded. For the ultimate EN 1990 values, 0.0001 is
    // above 0.0000084 and 0.000072 but below 0.00048, giving class 3; 4 means that no class is
    // met.
    for (int c = 0; c < 3; ++c)
        if (values.rows[c].targetPf >= pf)
            return c + 1;
    return 4;
}

double ReliabilityIndex(double pf, bool* defined)
{
    if (defined)
        *defined = pf > 0;
    // Written as a negation so that NaN is undefined too, like 0 and negative values.
    if (!(pf > 0))
        return 0;
    // For pf = 0.000072 this gives 4.1427 / 0.198 - 1.5 = 19.42, and the index is 4.407 - 0.605 =
    // 3.80. Above about 0.505 t turns negative, and the result stays at -0.605 instead of taking a
    // root of it.
    const double t = -std::log10(pf) / 0.198 - 1.5;
    return t >= 0 ? std::sqrt(t) - 0.605 : -0.605;
}

QString ReliabilityIndexText(double pf)
{
    bool defined = false;
    const double beta = ReliabilityIndex(pf, &defined);
    return defined ? StrNaCarku(beta) : TextCis(359);
}

double ZjistiKvantil(const tPoleP& p, const tPolePP& para, double P, bool pureDiscrete)
{
    const int n = PocetTrid(para);
    const double x1 = para[2], h = para[5];
    // For point classes the start is one width before the first value, so that s + i * h is the
    // value of class i; otherwise it is the histogram's lower edge.
    const double s = pureDiscrete ? x1 - h : x1 - h / 2;
    long double C = 0;
    for (int i = 1; i <= n; ++i) {
        C += p[i];
        if (C >= P) {
            if (pureDiscrete)
                return s + i * h;
            // Interpolates inside class i. With centres 10, 12, 14, probabilities 0.2, 0.5, 0.3
            // and P = 0.45 it gives 9 + 2 + 0.25 * 2 / 0.5 = 12. P must be above 0: then the class
            // that first lifts C to P has a nonzero p[i] to divide by.
            return double(s + (i - 1) * h + (P - (C - p[i])) * h / p[i]);
        }
    }
    // Never reached (the probabilities sum to less): the upper end of the histogram.
    return pureDiscrete ? para[3] : para[3] + h / 2;
}

namespace {
struct AssessmentShown {
    FailureBracket last;
};
}  // namespace

FailureBracket& LastAssessment() { return WindowState<AssessmentShown>().last; }

namespace {

void SetEditText(TEdit* e, const QString& s)
{
    if (e)
        e->SetText(s);
}
void SetShown(TControl* c, bool v)
{
    if (c)
        c->SetVisible(v);
}

}  // namespace

void PosudekVysledku(bool Zleva)
{
    ProjectData& P = Project();
    TForm2* f = Form2;
    const bool windowShown = f && f->Visible();
    const bool pureTicked = f && f->ChB_TypHist && f->ChB_TypHist->Checked();
    // True stands for interval classes, that is, the box is not ticked; with the window hidden the
    // search uses point classes.
    P.TypHistDiscrete = windowShown ? !pureTicked : false;
    // Reset before the check below, so an early return leaves no result of an earlier assessment
    // behind.
    LastAssessment() = FailureBracket{};
    P.Kvantil = 0;

    if (!P.VyslHist && !P.VyslHistFS && !P.BOptimalizace) {
        DefMessageDlg(TextCis(2), TextCis(10), 2, Dialogs::mbOK, 1);
        return;
    }

    const DesignStandard standard = f && f->CBNorma && f->CBNorma->ItemIndex() == 1
                                        ? DesignStandard::CSN731401
                                        : DesignStandard::EN1990;
    const bool ultimate = !(f && f->Pd && f->Pd->Checked());
    const DesignValues design = DesignValuesOf(standard, ultimate);

    if (f) {
        TEdit* const targets[3] = {f->Edit1, f->Edit2, f->Edit3};
        TEdit* const quantiles[3] = {f->Edit4, f->Edit5, f->Edit6};
        for (int r = 0; r < 3; ++r) {
            SetEditText(targets[r], StrNaCarku1(design.rows[r].targetPf));
            SetEditText(quantiles[r], QString());
            if (quantiles[r] && f->Label4 && f->Label5)
                quantiles[r]->SetHint(f->Label4->Caption() + u" : "_s + f->Label5->Caption()
                                      + u" - "_s + TextCis(design.rows[r].catalogueHint));
        }
        TEdit* const indexes[3] = {f->Edit9, f->Edit10, f->Edit11};
        TLabel* const labels[3] = {f->Label1, f->Label2, f->Label3};
        for (int r = 0; r < 3; ++r) {
            SetEditText(indexes[r], StrNaCarku(design.rows[r].targetBeta));
            if (labels[r]) {
                const DesignRow& row = design.rows[size_t(r)];
                labels[r]->SetCaption(row.catalogueLabel ? TextCis(row.catalogueLabel) : row.label);
                labels[r]->SetVisible(design.labelsVisible);
            }
        }
        SetShown(f->Button1, design.textButtonVisible);
        for (TLabel* heading : {f->Label15, f->Label16, f->Label20})
            SetShown(heading, design.labelsVisible);
        SetEditText(f->Edit7, u"0.00000"_s);
    }

    AssessmentInput in;
    in.p = &P.PoleGraf;
    in.para = &P.PoleParaGraf;
    in.limit = P.HodnotaPoruchy;
    in.pf0 = RunGlobals().pf0;
    in.kvantilOd1 = P.Kvantil_od_1;
    in.discrete = P.TypHistDiscrete;
    const FailureBracket r = NajdiPoruchu(in, Zleva);
    LastAssessment() = r;
    P.Kvantil = r.Kvantil;
    // Without the window the journal and protocol lines are skipped as well.
    if (!f)
        return;

    if (r.found && f->StringGrid3) {
        f->StringGrid3->SetCells(1, 0, u"  "_s + QString::number(int(r.pn0)) + u" / "_s
                                           + QString::number(r.n));
        f->StringGrid3->SetCells(1, 1, StrNaCarku(r.x1));
        f->StringGrid3->SetCells(1, 2, StrNaCarku(r.lastFailureCentre));
    }
    SetEditText(f->Edit7, StrNaCarku1(r.Kvantil));
    SetEditText(f->Edit12, r.out ? u"  <OUT> "_s : ReliabilityIndexText(r.Kvantil));

    TEdit* const quantiles[3] = {f->Edit4, f->Edit5, f->Edit6};
    for (int row = 0; row < 3; ++row)
        SetEditText(quantiles[row],
                    StrNaCarku(ZjistiKvantil(P.PoleGraf, P.PoleParaGraf,
                                             design.rows[row].targetPf, pureTicked)));

    const int cls = ReliabilityClass(r.Kvantil, design);
    if (f->Uroven) {
        QString text;
        // Class 4 must be handled first, because cls - 1 would then index past the three rows.
        if (cls == 4)
            text = TextCis(77);
        else if (standard == DesignStandard::CSN731401)
            text = TextCis(design.rows[cls - 1].catalogueLabel);
        else if (!ultimate)
            text = TextCis(403);
        else
            text = f->Label1 ? std::array{f->Label1, f->Label2, f->Label3}[size_t(cls - 1)]->Caption()
                             : design.rows[size_t(cls - 1)].label;
        f->Uroven->SetText(text);
        f->Uroven->SetColor(cls == 4 ? clRed : clYellow);
        f->Uroven->SetFontColor(cls == 4 ? clWhite : clBlack);
    }

    if (JournalOn()) {
        UlozJournal(P.StrZaklOkno + u"Posudek - Velikost Poruchy"_s);
        Oddelovac1();
        // Reads the texts back from the window, so the journal shows the same rounding.
        WriteJournalLine(u"     Porucha :    "_s + (f->Edit7 ? f->Edit7->Text() : QString())
                         + u"( "_s + (f->Uroven ? f->Uroven->Text() : QString()) + u" )"_s);
        Oddelovac();
    }

    // Exactly 0 or 1 is what a limit outside the histogram yields, so there is no failure bracket
    // to show in detail.
    const bool hideFailureBox = r.Kvantil == 0 || r.Kvantil == 1 || P.Kvantil_od_1 > 0;
    SetShown(f->GroupBox1, !hideFailureBox);
    SetShown(f->Detail, !hideFailureBox);
    if (hideFailureBox && f->StringGrid3)
        f->StringGrid3->SetCells(1, 0, QString());

    // An optimisation run keeps the assessed failure in its protocol list, in red.
    if (P.BylaOptim == 2 || P.BylaOptim >= 10) {
        RunProgressWindows().AddProtocolLine(QString(), 0);
        RunProgressWindows().AddProtocolLine(TextCis(108) + (f->Edit7 ? f->Edit7->Text() : QString()), 0x0000FF);
    }
}

// Empties only these boxes; P.Kvantil and LastAssessment() keep their values.
void VymazPosudku()
{
    TForm2* f = Form2;
    if (!f)
        return;
    for (TEdit* e : {f->Uroven, f->Edit4, f->Edit5, f->Edit6, f->Edit7})
        SetEditText(e, QString());
}
