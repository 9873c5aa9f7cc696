/*
 * Charts a histogram in its window and sets the window up for it. GrafHistogramu reads the class
 * data from Project(), records the call in HistWindow(), prepares titles and series, and then
 * either enters a compact layout without bars or fills the chart and the statistics grid. Kind 10
 * with zone codes present spreads the bars over three coloured series; the other full charts use
 * one series. The series come from MainSeries() and are attached and detached here, while the list
 * of charted bars is kept for readers outside. The compact layout saves the normal geometry, and
 * the next full chart restores it.
 */
#include "ui/HistogramWindow.h"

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
#include "platform/ui/ComControls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "sources/SourceCommon.h"
#include "ui/ChartBridge.h"
#include "ui/HistogramWindowForm.h"
#include "ui/HistogramWindowParts.h"
#include "ui/LookUps.h"
#include "ui/ResultAssessment.h"

#include <array>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr TColor DefaultPointColour = TColor(0x20000000);  // drawn in the series colour

// Holds the bars of the last full chart. The compact layout does not refill it.
struct ChartedHistogram {
    std::vector<HistogramBar> bars;
};

std::vector<HistogramBar>& Bars() { return WindowState<ChartedHistogram>().bars; }

// The project name (or else the results name) up to its first ".", as the dated subtitle
// starts with it.
QString SubtitleName()
{
    QString name = RunMainWindow().FileCell(1, 0);
    if (name.isEmpty())
        name = RunMainWindow().FileCell(1, 1);
    // The cut is at the first dot, not the last, so "beam.v2.dis" gives "beam , ". A name that is
    // empty after the cut gets no separator either.
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name = name.left(dot);
    return name.isEmpty() ? name : name + u" , "_s;
}

QString BottomAxisTitle() { return histwin::LabelsByValue() ? TextCis(415) : u"Index   x"_s; }

// The window's size within its limits.
void SizeForm2(TForm2* f, int width, int height)
{
    // The height limits are read from the shared state, so a caller must set MinHeight and
    // MaxHeight before calling; a maximum of 0 means no upper limit.
    const HistogramWindowState& s = HistWindow();
    // The limits hold on screen too (the compact layout lifts the minimum height).
    f->SetConstraints({TForm2::MinWidth, s.MinHeight, 0, s.MaxHeight});
    f->SetBounds(f->Left(), f->Top(), width, height);
}

void AttachZoneSeries(TForm2* f)
{
    const MainHistogramSeries& m = MainSeries();
    const std::array<std::pair<IHistogramSeries*, TColor>, 3> zones = {
        std::pair{m.SerieA, clYellow}, std::pair{m.Serie5, clRed}, std::pair{m.Serie4, clBlue}};
    // A series that does not exist is skipped, here and wherever the series are used below, so a
    // chart can be prepared with some of them absent.
    for (auto [series, colour] : zones) {
        if (!series)
            continue;
        series->SetParentChart(f->Chart1);
        histwin::SetSeriesColour(series, colour);
    }
}

// Only the link to the chart is cut. The series objects stay available and are attached again by
// the next chart of kind 10.
void DetachZoneSeries()
{
    const MainHistogramSeries& m = MainSeries();
    for (IHistogramSeries* s : {m.SerieA, m.Serie5, m.Serie4})
        if (s)
            s->SetParentChart(nullptr);
}

// Step 15: the compact layout with only the assessment panel.
void EnterCompactLayout(TForm2* f)
{
    ProjectData& P = Project();
    HistogramWindowState& s = HistWindow();
    parts::SetVisible(f->SpeedPanel, false);
    PosudekVysledku(true);
    // The normal geometry is saved once; a second compact chart keeps it.
    if (!s.BylaZonOpt) {
        s.Form2Sirka = f->Width();
        s.Form2Vyska = f->Height();
        s.Form2Panel1Height = f->Panel1->Height();
        s.Form2Panel2Top = f->Panel2->Top();
        s.Form2Chart1Height = f->Chart1->Height();
    }
    // The flag says both that the geometry is saved and that LeaveCompactLayout has something to
    // restore.
    s.BylaZonOpt = true;
    f->Panel3->SetTop(0);
    // The normal minimum height of 470 would not allow a window 190 high, so the limits change
    // before the size does.
    s.MinHeight = 0;
    s.MaxHeight = 190;
    SizeForm2(f, f->Width(), 190);
    parts::SetVisible(f->Panel1, false);
    parts::SetVisible(f->Panel2, false);
    parts::SetVisible(f->Panel3, true);
    if (P.Kvantil_od_1 > 0) {
        parts::SetVisible(f->GroupBox1, false);
        parts::SetVisible(f->Detail, false);
    }
    f->Show();
}

// Steps 16 and 17: bars and statistics.
void AddBars(TForm2* f, int Kind, TColor BarColor)
{
    ProjectData& P = Project();
    const MainHistogramSeries& m = MainSeries();
    const int n = PocetTrid(P.PoleParaGraf);
    Bars() = HistogramBars(P.PoleGraf, P.PoleParaGraf, histwin::LabelsByIndex());
    // Both conditions are needed: kind 10 without zone codes falls through to the single series,
    // which GrafHistogramu has attached for that case.
    const bool zones = P.PoleInd[1][1] > 0 && Kind == 10;
    if (zones) {
        // The selected row is held to 1 to 11 before it indexes the zone table.
        const int row = std::clamp(P.AktRowOpt, 1, 11);
        for (int i = 1; i <= n; ++i) {
            const HistogramBar& b = Bars()[size_t(i - 1)];
            IHistogramSeries* carrying = nullptr;
            // Code 1 puts the bar in the red series, 2 in the yellow and 3 in the blue. A class
            // with another code adds no point to any of them, so the three still agree with one
            // another.
            switch (P.PoleInd[row][i]) {
            case 1:
                carrying = m.Serie5;
                break;
            case 2:
                carrying = m.SerieA;
                break;
            case 3:
                carrying = m.Serie4;
                break;
            default:
                continue;
            }
            // Every zone series gets a point per class, so their indexes stay aligned;
            // only Serie5 carries the labels.
            for (IHistogramSeries* s : {m.SerieA, m.Serie5, m.Serie4}) {
                if (!s)
                    continue;
                // For a class of code 2 with probability 0.12, SerieA gets 0.12 and the other two
                // get 0 at the same index.
                const double value = s == carrying ? b.p : 0;
                s->AddY(value, s == m.Serie5 ? b.label : QString(), DefaultPointColour);
            }
        }
        for (IHistogramSeries* s : {m.SerieA, m.Serie5, m.Serie4})
            if (s)
                s->Filled();
    } else {
        // The sum is accumulated in long double to limit rounding over many small probabilities.
        // It is written to the grid only in this branch; a zone chart leaves that cell as it was.
        long double sum = 0;
        for (int i = 1; i <= n; ++i) {
            const HistogramBar& b = Bars()[size_t(i - 1)];
            if (m.Serie1)
                m.Serie1->AddY(b.p, b.label, BarColor);
            sum += P.PoleGraf[i];
        }
        if (m.Serie1)
            m.Serie1->Filled();
        parts::SetCellInside(f->StringGrid1, 1, 3, StrNaCarku(double(sum)));
        f->Refresh();
    }
    parts::SetCellInside(f->StringGrid1, 1, 0, u"       "_s + QString::number(n));
    parts::SetCellInside(f->StringGrid1, 1, 1, StrNaCarku(P.PoleParaGraf[2]));
    parts::SetCellInside(f->StringGrid1, 1, 2, StrNaCarku(P.PoleParaGraf[3]));
    parts::SetCellInside(f->StringGrid1, 1, 4, StrNaCarku(P.PoleParaGraf[6]));
    // These cells restart at zero with each full chart instead of keeping what they showed before.
    parts::SetCellInside(f->StringGrid5, 1, 0, u"0.00000"_s);
    parts::SetCellInside(f->StringGrid5, 1, 1, u"0.00000"_s);
    parts::SetCellInside(f->StringGrid6, 1, 0, u"0.00000"_s);
}

// Step 18: back from the compact layout.
void LeaveCompactLayout(TForm2* f)
{
    HistogramWindowState& s = HistWindow();
    // Without a saved geometry the stored sizes mean nothing, so a full chart that follows another
    // full chart keeps the window's current size.
    if (!s.BylaZonOpt)
        return;
    s.BylaZonOpt = false;
    // The limits are lifted before the size is restored, since the compact maximum of 190 would
    // still hold the window down. Clearing the flag lets the next compact chart save the geometry
    // anew.
    s.MinHeight = 470;
    s.MaxHeight = 0;
    SizeForm2(f, s.Form2Sirka, s.Form2Vyska);
    f->Panel1->SetHeight(s.Form2Panel1Height);
    f->Panel2->SetTop(s.Form2Panel2Top);
    f->Chart1->SetHeight(s.Form2Chart1Height);
}

}  // namespace

// Classes are numbered from 1 in the arrays, but bars and index labels start at 0. With a first
// centre of 2 and a width of 0.5, class 3 lies at 3.0 and has the index label "2". No classes give
// an empty list.
std::vector<HistogramBar> HistogramBars(const tPoleP& p, const tPolePP& para, bool labelsByIndex)
{
    std::vector<HistogramBar> bars;
    const int n = PocetTrid(para);
    const double x1 = para[2], h = para[5];
    for (int i = 1; i <= n; ++i) {
        // The last centre is taken as stored, free of the rounding of x1 + (n - 1) h.
        const double x = i == n ? para[3] : x1 + (i - 1) * h;
        bars.push_back({x, p[i], labelsByIndex ? QString::number(i - 1) : StrBottomGraf(x)});
    }
    return bars;
}

void ResetHistogramWindowState()
{
    // The geometry saved for the compact layout is part of this state and is discarded with it.
    HistWindow() = HistogramWindowState{};
    Bars().clear();
    SetLookUpKind(0);
    histwin::ResetSeriesLooks();
}

// The reference follows the live list. The next full chart or a reset replaces its contents, so
// pointers to single bars must not be kept across either.
const std::vector<HistogramBar>& ChartedBars() { return Bars(); }

// The caller must have filled PoleGraf and PoleParaGraf in Project() beforehand; the arguments
// carry only the kind, texts and colours.
void GrafHistogramu(int Kind, const QString& Title1, const QString& Title2, TColor BarColor,
                    TColor Color2)
{
    ProjectData& P = Project();
    HistogramWindowState& s = HistWindow();
    s.BarRad = 0;
    // The arguments are recorded before the class count is checked, so a call that ends early
    // still replaces the remembered ones.
    s.ZPosud = Kind;
    s.ZNadpis1 = Title1;
    s.ZNadpis2 = Title2;
    s.ZBarva = BarColor;
    s.ZBarva1 = Color2;
    UlozJournal(u"Graf Histogramu : "_s + Title1 + u" "_s + Title2 + u"    ... Typ = "_s
                + QString::number(Kind));
    const int n = PocetTrid(P.PoleParaGraf);
    // An empty histogram ends silently and a single class ends with a message. Both leave the
    // window and its series untouched.
    if (n == 0)
        return;
    if (n == 1) {
        DefMessageDlg(TextCis(2), TextCis(419), 2, Dialogs::mbOK, 1);
        return;
    }
    TForm2* f = EnsureForm2();
    if (!f)
        return;

    f->BChar->SetEnabled(n > 1);
    f->KrivkaTrvani->SetEnabled(n > 1);
    const bool modelRadio = histwin::ModelRadio();
    // OpenFS1 is enough by itself, while the other two ways also need the model radio. Visible
    // optimisation or zone codes then override all three and disable the assessment button.
    bool assess = (histwin::FsCheckEnabled() && P.AktRowM == P.CelRowM && modelRadio)
                  || (P.BOptimalizace && modelRadio) || P.OpenFS1;
    const bool zoneMarks = P.PoleInd[1][1] > 0;
    if (histwin::OptimisationVisible() || zoneMarks)
        assess = false;
    f->Posudek->SetEnabled(assess);
    histwin::SetChartColours(f->Chart1, P.ColorNadpis, P.ColorPozadi);

    // The save command stores a path here once a target is chosen; a newly charted histogram has
    // none yet.
    s.FilNamHist.clear();
    f->Uroven->SetText(QString());
    f->Edit7->SetText(QString());
    TabVysDisPur();

    const QString subtitle = Kind == 1 ? u"( "_s + SubtitleName() + srcwin::NowText() + u" ) "_s
                                       : QString();
    P.NadpisGraf1 = u"Histogram  : "_s + Title2;
    P.NadpisGraf2 = subtitle;
    s.NadpisGraf3 = Title2;

    f->SetCaption(u"Ormeta - "_s + Title1);
    f->EditXY->SetText(QString());
    f->EditP->SetText(QString());
    f->SpeedButton1->SetHint(TextCis(121) + f->Caption());
    // Titles are appended as lines, so without clearing they would pile up from chart to chart.
    // Only kind 1 gets the dated second line.
    f->Chart1->Title.clear();
    f->Chart1->Title << u"Histogram : "_s + Title2;
    if (Kind == 1)
        f->Chart1->Title << subtitle;
    s.NadpisINT = Title2;
    // The window's cursor, which its controls without a cursor of their own show too.
    f->SetCursor(crCross);

    const MainHistogramSeries& m = MainSeries();
    f->Chart1->BottomAxis.LabelsSeparation = 30;
    f->Chart1->BottomAxis.Title.Caption = BottomAxisTitle();
    const bool zoneControls = Kind == 10;
    if (Kind == 10) {
        // AddBars only appends points, so the old ones must go before it runs.
        for (IHistogramSeries* z : {m.SerieA, m.Serie5, m.Serie4})
            if (z)
                z->Clear();
        // Visibility and angle are read back from the series' present look and passed on
        // unchanged, so only the label format is imposed.
        histwin::SetSeriesMarks(m.Serie5, histwin::LookOf(m.Serie5).marksVisible, -1,
                                histwin::LookOf(m.Serie5).marksAngle, kLabelValueFormat);
        AttachZoneSeries(f);
        // Without zone codes AddBars draws into Serie1, which therefore has to be on the chart.
        if (!zoneMarks && m.Serie1)
            m.Serie1->SetParentChart(f->Chart1);
        for (TControl* c : std::initializer_list<TControl*>{f->EditP, f->EditXY, f->Label13, f->Label14,
                                                            f->StringGrid5, f->StringGrid6})
            parts::SetVisible(c, false);
    } else {
        // The zone bars of an earlier zone chart would stand among this chart's bars.
        DetachZoneSeries();
        if (m.Serie1) {
            m.Serie1->Clear();
            m.Serie1->SetParentChart(f->Chart1);
        }
        f->EditP->SetEnabled(true);
        f->EditXY->SetEnabled(true);
        // An earlier chart of kind 10 may have hidden these controls, so they are shown again
        // explicitly.
        for (TControl* c : std::initializer_list<TControl*>{f->Label13, f->Label14, f->EditP, f->EditXY,
                                                            f->StringGrid5, f->StringGrid6,
                                                            f->CheckBox1, f->CBMarks})
            parts::SetVisible(c, true);
        const int lookUp = LookUpKind();
        if ((lookUp == 1 && !f->EditXY->Text().isEmpty()) || (lookUp == 2 && !f->EditP->Text().isEmpty()))
            MarkStyl(m.SerieD);
        MarkStyl(m.Serie1);
    }
    for (TControl* c : std::initializer_list<TControl*>{f->Zona, f->Zona1, f->Zona2, f->Zona3})
        parts::SetVisible(c, zoneControls);
    // Charting again sets the chart's texts over what the chart editor changed.
    SyncChartTexts(f->Chart1);
    f->Chart1->Repaint();

    // Kind 1 with zone codes gets the compact layout and no bars. Kind 10 with codes gets zone
    // bars, and every other combination fills Serie1.
    if (zoneMarks && Kind == 1) {
        EnterCompactLayout(f);
    } else {
        parts::SetVisible(f->SpeedPanel, true);
        f->Panel3->SetTop(30);
        AddBars(f, Kind, BarColor);
        // The saved geometry is put back before the two panels become visible again, so they
        // appear at their normal size and place.
        LeaveCompactLayout(f);
        parts::SetVisible(f->Panel1, true);
        parts::SetVisible(f->Panel2, true);
        f->SpeedPanel->SetEnabled(true);
        parts::SetVisible(f->ExitBtn, true);
        f->Refresh();
    }

    f->SetFormStyle(fsStayOnTop);
    f->Show();
    f->SetEnabled(true);
    PlaceCommandBar(f, true);
    histwin::EnableMain(false);
    for (TControl* c : std::initializer_list<TControl*>{f->CheckBox1, f->CBValInd, f->CBMarks, f->Label7,
                                                        f->Label12, f->SpinEdAngle})
        parts::SetVisible(c, true);
    // The normal layout is at least 470 high and the compact one is 190, so the height test keeps
    // the focus out of the compact layout. The visibility test covers kind 10, where the field is
    // hidden.
    if (f->Height() > 469 && f->EditXY->Visible())
        f->EditXY->SetFocus();
}
