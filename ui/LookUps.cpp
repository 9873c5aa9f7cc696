/*
 * Answers two questions about the charted histogram, the probability up to a value x and the
 * quantile for a probability p, and marks the classes involved on the chart. The Calc functions
 * work purely on the class probabilities and parameters passed in; EditaceXY and EditaceP feed
 * them from the project, keep the resulting points and draw them through SerieD. Leaving or
 * clicking a box starts the path: ReadBox checks the text, StartHighlight clears SerieD and moves
 * the data labels to it, then the look-up runs. An emptied box leads back to the plain chart
 * instead.
 */
#include "ui/LookUps.h"

#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/HistogramLabels.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/WindowStates.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm2.h"
#include "engine/RunSeams.h"
#include "engine/RunState.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "ui/HistogramWindowState.h"
#include "ui/HistogramWindowParts.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// c1 and cn are the values of the first and last class and w is the step between classes. Where
// classes have width, those values are their middles, so the edges lie w / 2 to either side.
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

// Finds class k that holds x, its probability and the cumulative probability up to x. In discrete
// mode classes are intervals and the sum is interpolated inside class k; otherwise the
// probabilities sit on the class values and the sum is a step function. Out of range or without
// classes, the result keeps its defaults and inRange is not set.
ValueLookUp EditaceXYCalc(const LookUpSettings& s, double x, std::optional<double> pfAtLimit,
                          double limit)
{
    const tPoleP& p = *s.p;
    const Classes c = ClassesOf(*s.para);
    ValueLookUp r;
    const double lower = s.discrete ? c.c1 - c.w / 2 : c.c1;
    const double upper = s.discrete ? c.cn + c.w / 2 : c.cn;
    // Intervals are open below and closed above, so the lowest edge is outside in discrete mode.
    // Without width the first class value itself carries probability and is therefore inside.
    const bool inside = s.discrete ? (x > lower && x <= upper) : (x >= lower && x <= upper);
    if (c.n < 1 || !inside)
        return r;
    r.inRange = true;

    // The upper end returns exactly 1, not the sum of the probabilities, which rounding may leave
    // slightly off.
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
        // In discrete mode e is the lower edge of class i, otherwise its value. The range check
        // above ensures that class 1 passes its test below, so k is at least 1 and p[k] is a real
        // class.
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
        // Class i is the first beyond x, so the one before it holds x. It and the classes after it
        // get the rest colour, and its probability, already added, is taken off again.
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
        // Counts the classes below k in full and class k in proportion. With c1 = 1, w = 2,
        // probabilities 0.2, 0.5, 0.3 and x = 3.5, class 2 starts at 2, so F = 0.2 + 0.5 * 1.5 / 2
        // = 0.575. Without width the result would stay at 0.7.
        F = (F - p[k]) + p[k] * (x - lowerEdge) / c.w;
        // The comparison is exact: the given probability replaces the interpolated one only when x
        // equals the limit itself, not close to it.
        if (pfAtLimit && x == limit)
            F = *pfAtLimit;
    }
    r.cumulative = F;
    return r;
}

// The inverse of EditaceXYCalc: adds up classes until the sum reaches p, then takes the quantile
// from that class. If the sum never gets there, inRange is set but reached is not, and the points
// hold the classes in the highlight colour.
ProbabilityLookUp EditacePCalc(const LookUpSettings& s, double p)
{
    const tPoleP& pr = *s.p;
    const Classes c = ClassesOf(*s.para);
    ProbabilityLookUp r;
    // Written as a negated range test so that a NaN is refused too.
    if (!(p > 0 && p <= 1) || c.n < 1)
        return r;
    r.inRange = true;
    // Handled apart from the loop, because a rounded sum may end just below 1 and never reach p.
    if (p == 1) {
        r.reached = true;
        r.quantile = s.discrete ? c.cn + c.w / 2 : c.cn;
        for (int i = 1; i <= c.n; ++i)
            r.points.push_back({pr[i], UsualLabel(s, c, i), s.highlight});
        return r;
    }
    // Chosen so that base + i * w is the upper edge of class i in discrete mode, and the value of
    // class i otherwise.
    const double base = s.discrete ? c.c1 - c.w / 2 : c.c1 - c.w;
    long double F = 0;
    for (int i = 1; i <= c.n; ++i) {
        F += pr[i];
        r.points.push_back({pr[i], UsualLabel(s, c, i), s.highlight});
        if (F < p)
            continue;
        // Steps back from the upper edge by the share of the class beyond p. With c1 = 1, w = 2,
        // probabilities 0.2, 0.5, 0.3 and p = 0.575, the sum reaches 0.7 in class 2 and the
        // quantile is 4 - 0.125 * 2 / 0.5 = 3.5. The divisor is not zero, since it was this class
        // that lifted the sum to p.
        r.quantile = s.discrete ? double(base + i * c.w - (F - p) * c.w / pr[i]) : base + i * c.w;
        r.reached = true;
        for (int j = i + 1; j <= c.n; ++j)
            r.points.push_back({pr[j], UsualLabel(s, c, j), s.rest});
        break;
    }
    return r;
}

// Returns whether the key goes on to the box, rewriting a comma to a point and e to E on the way.
// It judges single characters, not their order, so text such as 1-2 passes here and is refused by
// LookUpNumber.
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
    // Enter is swallowed without a beep: the key-down handler has its own use for it.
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

// The last look-up: kind 1 is by value, 2 by probability. HighlightedClasses returns a reference
// to these points, and the next look-up changes them.
struct LookUpState {
    std::vector<LookUpPoint> points;
    int kind = 0;
};
LookUpState& State() { return WindowState<LookUpState>(); }

LookUpSettings WindowSettings(TColor highlight, TColor rest)
{
    const ProjectData& P = Project();
    const bool pure = Form2 && Form2->ChB_TypHist && Form2->ChB_TypHist->Checked();
    // The tick is passed on inverted: with ChB_TypHist ticked, classes count as single values
    // without width.
    return {&P.PoleGraf, &P.PoleParaGraf, !pure, histwin::LabelsByValue(), highlight, rest};
}

// The highlighted classes drawn by the highlight series over the window's chart.
void DrawHighlight(int titleText)
{
    IHistogramSeries* d = MainSeries().SerieD;
    if (Form2 && Form2->Chart1)
        Form2->Chart1->Title = QStringList{TextCis(titleText) + HistWindow().NadpisGraf3};
    // The title has already changed at this point, so it is updated even where there is no
    // highlight series.
    if (!d)
        return;
    d->SetParentChart(Form2 ? Form2->Chart1 : nullptr);
    histwin::SetSeriesCursor(d, crCross);
    for (const LookUpPoint& pt : State().points)
        d->AddY(pt.value, pt.label, pt.color);
}

}  // namespace

void EditaceXY(double x, TColor C, std::optional<double> pfAtLimit, std::optional<double> limit)
{
    ProjectData& P = Project();
    // Kind and points are reset before the range check, so a refused x leaves no classes of the
    // previous look-up behind. The cells are zeroed early for the same reason.
    State().kind = 1;
    State().points.clear();
    TStringGrid* grid = Form2 ? Form2->StringGrid5 : nullptr;
    parts::SetCellInside(grid, 1, 0, QStringLiteral("0.00000"));
    parts::SetCellInside(grid, 1, 1, QStringLiteral("0.00000"));
    const LookUpSettings s = WindowSettings(P.ColorFceVysl, C);
    P.TypHistDiscrete = s.discrete;
    if (MainSeries().SerieD)
        MainSeries().SerieD->Clear();
    // Without an explicit limit, the project's failure value is where pfAtLimit applies.
    const ValueLookUp r = EditaceXYCalc(s, x, pfAtLimit, limit.value_or(P.HodnotaPoruchy));
    if (!r.inRange) {
        if (Form2 && Form2->EditXY)
            Form2->EditXY->SetText(QString());
        return;
    }
    State().points = r.points;
    DrawHighlight(189);
    parts::SetCellInside(grid, 1, 0, StrNaCarku(r.classP));
    parts::SetCellInside(grid, 1, 1, StrNaCarku(r.cumulative));
}

// Unlike EditaceXY, this does not clear SerieD, and drawing appends to it. A caller has to clear
// it first, as EditPExit does through StartHighlight.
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
    DrawHighlight(190);
    parts::SetCellInside(grid, 1, 0, StrNaCarku(r.quantile));
}

const std::vector<LookUpPoint>& HighlightedClasses() { return State().points; }
int LookUpKind() { return State().kind; }
void SetLookUpKind(int kind) { State().kind = kind; }

// ---- The boxes' handlers ------------------------------------------------------------------

namespace {

void ZeroCells(bool value)
{
    if (!Form2)
        return;
    if (value) {
        parts::SetCellInside(Form2->StringGrid5, 1, 0, StrNaCarku(0));
        parts::SetCellInside(Form2->StringGrid5, 1, 1, StrNaCarku(0));
    } else {
        parts::SetCellInside(Form2->StringGrid6, 1, 0, StrNaCarku(0));
    }
}

// Back to the plain chart after a box was emptied.
void PlainChart()
{
    const MainHistogramSeries& m = MainSeries();
    // Clearing comes first because Vykresli only appends. MarkStyl has to precede Vykresli as
    // well, since the redraw takes label visibility and angle from the stored look.
    Serie_1_2_3_D_Clear();
    histwin::SetMarksVisible(m.SerieD, false);
    MarkStyl(m.Serie1);
    if (Form2)
        Form2->Chart1->Title = QStringList{Project().NadpisGraf1, Project().NadpisGraf2};
    Vykresli();
}

void InvalidNumber(TEdit* box)
{
    DefMessageDlg(TextCis(3), TextCis(180) + box->Text(), 1, Dialogs::mbOK, 1);
    if (box->CanFocus())
        box->SetFocus();
}

// Steps shared by both boxes up to the number; false when the look-up stops there.
bool ReadBox(TEdit* box, bool value, double& number)
{
    ProjectData& P = Project();
    TForm2* f = Form2;
    UlozJournal(value ? u"Graf Histogramu : Edit hodnoty x"_s : u"Graf Histogramu : Edit velikosti kvantilu P"_s);
    ZeroCells(value);
    if (box->Text().isEmpty()) {
        PlainChart();
        return false;
    }
    f->StringGrid2->Hide();
    // Changed while StringGrid2 is hidden, so the grid reappears with the new mode already set.
    HistWindow().BarRad = value ? 1 : 2;
    f->StringGrid2->Show();
    if (!LookUpNumber(box->Text(), number)) {
        // A lone minus left in the value box is dropped with a beep, and the focus goes to the
        // probability box, without the error message.
        if (!value && f->EditXY->Text() == u"-"_s) {
            RunProgressWindows().Beep();
            f->EditXY->SetText(QString());
            parts::SetCellInside(f->StringGrid6, 1, 0, StrNaCarku(0));
            if (box->CanFocus())
                box->SetFocus();
            return false;
        }
        InvalidNumber(box);
        return false;
    }
    UlozJournal((value ? u"Graf Histogramu : Edit hodnoty x = "_s : u"Graf Histogramu : Edit velikosti kvantilu = "_s)
                + box->Text());
    (void)P;
    return true;
}

void StartHighlight()
{
    const MainHistogramSeries& m = MainSeries();
    if (m.SerieD)
        m.SerieD->Clear();
    // Labels move from the main bars to the highlight bars, so the two series do not print them
    // over each other.
    histwin::SetMarksVisible(m.Serie1, false);
    MarkStyl(m.SerieD);
}

}  // namespace

void EditXYExit()
{
    TForm2* f = Form2;
    if (!f)
        return;
    double x = 0;
    if (!ReadBox(f->EditXY, true, x))
        return;
    StartHighlight();
    const std::optional<TColor> C = ChartedObjectColour();
    // Without a charted object the handler ends here, with SerieD already cleared and the labels
    // already moved.
    if (!C)
        return;
    const ProjectData& P = Project();
    const int mark = RunGlobals().GrafMark;
    // The probability of failure the RUN accumulated stands for P(X <= x) only at the
    // limit: x = 0 on the reliability-function chart, the failure value on the last model.
    std::optional<double> pf;
    std::optional<double> limit;
    if (histwin::FailureDuringRun()) {
        if (mark == 3) {
            pf = RunGlobals().pf0;
            limit = 0.0;
        } else if (mark == 2 && P.AktRowM == P.CelRowM && histwin::FsGridCell(1, 1).isEmpty()) {
            // The limit stays empty on purpose of the call below: EditaceXY then compares x with
            // the project's failure value.
            pf = RunGlobals().pf0;
        }
    }
    EditaceXY(x, *C, pf, limit);
}

void EditPExit()
{
    TForm2* f = Form2;
    if (!f)
        return;
    double p = 0;
    if (!ReadBox(f->EditP, false, p))
        return;
    // Tested before StartHighlight, so a refused probability leaves the labels of the main bars as
    // they are.
    if (p <= 0 || p > 1) {
        f->EditP->SetText(QString());
        if (MainSeries().SerieD)
            MainSeries().SerieD->Clear();
        return;
    }
    StartHighlight();
    const std::optional<TColor> C = ChartedObjectColour();
    if (!C)
        return;
    EditaceP(p, *C);
}

// Both boxes must exist, as they are used untested. Leaving a box and clicking it both run its
// look-up.
void WireLookUpBoxes(TForm2& form)
{
    TForm2* f = &form;
    const auto keyPress = [](TObject*, QChar& key) {
        bool beep = false;
        if (!LookUpKeyFilter(key, &beep)) {
            if (beep)
                RunProgressWindows().Beep();
            // A null character cancels the key, for refused characters and for Enter alike.
            key = QChar();
        }
    };
    f->EditXY->OnKeyPress = keyPress;
    f->EditP->OnKeyPress = keyPress;
    // Builds the handler for either box from the box itself and its partner. The pointers are
    // captured, so both must live as long as the handler.
    const auto keyDown = [](TEdit* own, TEdit* other) {
        return [own, other](TObject*, TKey& key, TShiftState) {
            if (own->Text().isEmpty()) {
                Serie_1_2_3_D_Clear();
                Vykresli();
            }
            // Enter and Tab (13 and 9) start no look-up directly: moving the focus makes the box
            // lose it, and its OnExit does the work.
            if ((key == 13 || key == 9) && other->CanFocus())
                other->SetFocus();
        };
    };
    f->EditXY->OnKeyDown = keyDown(f->EditXY, f->EditP);
    f->EditP->OnKeyDown = keyDown(f->EditP, f->EditXY);
    f->EditXY->OnExit = [](TObject*) { EditXYExit(); };
    f->EditXY->OnClick = [](TObject*) { EditXYExit(); };
    f->EditP->OnExit = [](TObject*) { EditPExit(); };
    f->EditP->OnClick = [](TObject*) { EditPExit(); };
}
