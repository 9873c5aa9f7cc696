/*
 * Holds the histogram window's shared state and the routines that decide what the charted object
 * is called, which colour it has and how its bars are redrawn. The project's flags and rows,
 * together with the radio buttons and visible windows, select the object through ordered tests in
 * which the first match wins. Vykresli draws the chart buffer into Serie1 by appending, so a
 * caller that wants a fresh chart clears the series first. The data-label settings pass from the
 * window's controls through MarkStyl into the stored series look, and Vykresli applies that look
 * again.
 */
#include "ui/HistogramWindowState.h"

#include "chart/series/HistogramSeries.h"
#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/HistogramLabels.h"
#include "core/MainWindowParts.h"
#include "core/ProjectData.h"
#include "core/WindowStates.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm10.h"
#include "core/forms/TForm19.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm8.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "ui/ChartBridge.h"
#include "ui/HistogramWindowParts.h"

using namespace Qt::StringLiterals;

namespace {

// The rules NadpisA and NadpisB share, with the short forms where `shortForm` is set.
QString Nadpis(bool shortForm)
{
    // The order of the tests is the priority: an optimisation row beats the open reliability
    // charts, and those beat the radio buttons. The long form joins name and definition with " =
    // ", the short form gives the name alone.
    const ProjectData& P = Project();
    const bool komb = histwin::CombinationShown();
    const bool suma = histwin::SummationShown();
    if (P.AktRowOpt != 0)
        return histwin::VariableText(P.AktRowOpt, 1);
    if (P.OpenFS1)
        return shortForm ? histwin::FsGridCell(1, 1)
                         : histwin::FsGridCell(1, 1) + u" = "_s + histwin::FsGridCell(2, 1);
    if (P.OpenFS2)
        return histwin::FsVariableCell(1, P.AktRowFS);
    if (histwin::ModelRadio())
        return shortForm ? histwin::ModelText(P.AktRowM, 1)
                         : histwin::ModelText(P.AktRowM, 1) + u" = "_s + histwin::ModelText(P.AktRowM, 2);
    // A combination being built takes precedence over the variable in both forms, but a summation
    // does so only in the short form. With the variable radio set and the summation window open,
    // NadpisA therefore names the variable and NadpisB the summation row.
    if (histwin::VariableRadio() && (shortForm ? !komb && !suma : !komb)) {
        if (shortForm && histwin::ParametricVisible() && Form26 && Form26->CBTypRozdeleni)
            return u"ParRoz"_s + Form26->CBTypRozdeleni->Text();
        return histwin::VariableText(P.AktRowP, 1);
    }
    if (komb)
        return parts::Cell(Form10 ? Form10->StrGrKombProm : nullptr, 2, P.AktRowKP);
    if (suma)
        return parts::Cell(Form19 ? Form19->StrGrSumaProm : nullptr, 2, P.AktRowSP);
    if (histwin::GroupRadio())
        return shortForm ? histwin::GroupCell(1, P.AktRowG)
                         : histwin::GroupCell(1, P.AktRowG) + u" = "_s + histwin::GroupCell(2, P.AktRowG);
    if (histwin::GroupVariableRadio())
        return parts::Cell(Form8 ? Form8->StrGrGrupyProm : nullptr, 1, P.AktRowGP);
    return QString();
}

// The chart colour when a look-up or a redraw draws the bars again: black when no object
// is charted.
TColor RedrawColour()
{
    return ChartedObjectColour().value_or(clBlack);
}

}  // namespace

// The tests run in order of priority, so an open OpenFS1 chart gives the result colour whatever
// the radio buttons say. The empty result matters to the look-ups, which stop on it; RedrawColour
// turns it into black instead.
std::optional<TColor> ChartedObjectColour()
{
    const ProjectData& P = Project();
    if (P.OpenFS1)
        return P.ColorChartVysl;
    if (P.OpenFS2 || histwin::CombinationShown() || P.VypOpt)
        return P.ColorChart;
    if (histwin::ModelRadio())
        return P.ColorChartVysl;
    if (histwin::VariableRadio() || histwin::GroupRadio() || histwin::GroupVariableRadio())
        return P.ColorChart;
    return std::nullopt;
}

HistogramWindowState& HistWindow() { return WindowState<HistogramWindowState>(); }

namespace {
struct DataLabelsBoxGuard {
    bool quiet = false;  // CheckBox1 changed by the program, not by the user
};
}  // namespace

bool& DataLabelsBoxQuiet() { return WindowState<DataLabelsBoxGuard>().quiet; }

void UntickDataLabelsBox()
{
    if (!Form2 || !Form2->CheckBox1)
        return;
    // The flag must be up before SetChecked, because the box's handler can run inside that call.
    // It is then set to false rather than to its former value, so calls must not be nested inside
    // another quiet section.
    DataLabelsBoxQuiet() = true;
    Form2->CheckBox1->SetChecked(false);
    DataLabelsBoxQuiet() = false;
}

// Copies the tick, style and angle from the window's controls into the series' look. Missing
// controls count as unticked, style unchanged and 90 degrees.
void MarkStyl(IHistogramSeries* series)
{
    TForm2* f = Form2;
    if (!series || !f)
        return;
    // A series the user has hidden shows no data labels, and the box says so.
    if (const duz::THistogramSeries* shown = DuzSeriesOf(series); shown && !shown->Active())
        UntickDataLabelsBox();
    const int style = f->CBMarks ? f->CBMarks->ItemIndex() : -1;
    // The tick is read after the possible untick above, so a hidden series gets its labels
    // switched off in the same call.
    histwin::SetSeriesMarks(series, f->CheckBox1 && f->CheckBox1->Checked(), style,
                            f->SpinEdAngle ? f->SpinEdAngle->Value() : 90, kLabelValueFormat);
}

void Serie_1_2_3_D_Clear()
{
    const MainHistogramSeries& m = MainSeries();
    for (IHistogramSeries* s : {m.Serie1, m.Serie2, m.Serie3, m.SerieD})
        if (s)
            s->Clear();
}

QString NadpisA() { return Nadpis(false); }
QString NadpisB() { return Nadpis(true); }

// Appends one bar per class to Serie1, from PoleGraf[1] to PoleGraf[n]. Bars already there stay,
// so PlainChart, for one, clears the series beforehand. Without the window or Serie1 nothing is
// drawn.
void Vykresli()
{
    TForm2* f = Form2;
    const MainHistogramSeries& m = MainSeries();
    if (!f || !m.Serie1)
        return;
    const ProjectData& P = Project();
    m.Serie1->SetParentChart(f->Chart1);
    histwin::SetSeriesCursor(m.Serie1, crCross);
    const TColor colour = RedrawColour();
    // Visibility and angle come from the stored look and -1 keeps the style, so a redraw preserves
    // the labels instead of reading the window's controls again.
    histwin::SetSeriesMarks(m.Serie1, histwin::LookOf(m.Serie1).marksVisible, -1,
                            histwin::LookOf(m.Serie1).marksAngle, kLabelValueFormat);
    const bool byValue = histwin::LabelsByValue();
    f->Chart1->BottomAxis.Title.Caption = byValue ? TextCis(415) : u"Index   x"_s;
    f->Chart1->BottomAxis.LabelsSeparation = 30;
    const int n = PocetTrid(P.PoleParaGraf);
    const double c1 = P.PoleParaGraf[2], w = P.PoleParaGraf[5];
    // Classes count from 1, index labels from 0. With c1 = 10 and w = 2, class 3 is labelled from
    // 10 - 2 + 3 * 2 = 14 by value, or 2 by index.
    for (int e = 1; e <= n; ++e)
        m.Serie1->AddY(P.PoleGraf[e], byValue ? StrBottomGraf(c1 - w + e * w) : QString::number(e - 1),
                       colour);
    m.Serie1->Filled();
}
