/*
 * Builds the window for choosing a distribution and viewing its histogram: a tool row on top, a
 * left panel with the distribution type, its parameters and two tables, and the chart in the rest.
 * The constructor only creates and places the controls; it selects no distribution and fills no
 * parameter. The chart is made last, after the command bar that refers to it.
 */
#include "core/forms/TForm26.h"

#include "core/forms/ChartCommander.h"
#include "core/forms/ChartOptionsRow.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/MakeControl.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm26* Form26 = nullptr;

TForm26::TForm26(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form26"_s);
    SetBounds(0, 0, 886, 600);
    PopupMenu1 = MakeMenu<TPopupMenu>(this, "PopupMenu1");
    MakeExportMenu(this, PopupMenu1);
    // One tool row: the commands, the picture buttons, then the chart's display options.
    SpeedPanel = MakeControl<TPanel>(this, this, "SpeedPanel", 0, 0, 878, SpeedPanelHeight);
    SpeedPanel->SetAlign(alTop);
    // The four command buttons step by 34 pixels, 32 wide with a gap of 2, and end at 142; the
    // picture buttons start 8 pixels later.
    VypocetParaRoz = MakeControl<TBitBtn>(this, SpeedPanel, "VypocetParaRoz", 8, 5, 32, 25);
    Vlozit = MakeControl<TBitBtn>(this, SpeedPanel, "Vlozit", 42, 5, 32, 25);
    BitBtn1 = MakeControl<TBitBtn>(this, SpeedPanel, "BitBtn1", 76, 5, 32, 25);
    BChar = MakeControl<TBitBtn>(this, SpeedPanel, "BChar", 110, 5, 32, 25);
    UlozGraf = MakeControl<TSpeedButton>(this, SpeedPanel, "UlozGraf", 150, 5, 25, 25);
    UlozGraf->SetPopupMenu(PopupMenu1);
    SpeedButton1 = MakeControl<TSpeedButton>(this, SpeedPanel, "SpeedButton1", 178, 5, 25, 25);
    ChB_TypHist = MakeControl<TCheckBox>(this, SpeedPanel, "ChB_TypHist", 214, 9, 112, 17);
    ChB_TypHist->SetCaption(u"Pure Discrete"_s);
    // Left follows the check box, which ends at 214 + 112 = 326. The narrower box, caption and
    // angle widths are set for this row, and MakeMarksStyle reads the same layout.
    const ChartOptionsLayout options{.Left = 332,
                                     .Top = 5,
                                     .BoxWidth = 100,
                                     .CaptionWidth = 88,
                                     .AngleWidth = 48,
                                     .IndexOrValue = {u"Index x"_s, u"Value  x"_s, u""_s}};
    MakeChartOptions(this, SpeedPanel, options, {CheckBox1, Label1, Label2, SpinEdAngle, CBValInd});
    CBMarks = MakeMarksStyle(this, SpeedPanel, options, 116, HistogramMarksStyles());
    // The chart command bar, shown with the main window's option: at the row's end when it
    // fits there, else on a row of its own below (ui/ChartCommandBars).
    DuzCommander1 = MakeChartCommander(this, SpeedPanel, "DuzCommander1", &Chart1L, 560, 4, 300, 27);
    DuzCommander1->SetVisible(false);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 330, 564);
    // The four blocks inside have fixed places, 8 pixels apart: 8 to 84, 92 to 220, 228 to 338 and
    // 346 to 556, closing the panel's 564. Making one taller means shifting all those below it.
    Panel1->SetAlign(alLeft);
    // Inside a group box the caption takes the top 16 pixels.
    GBTypRozd = MakeControl<TGroupBox>(this, Panel1, "GBTypRozd", 8, 8, 314, 76);
    Label11 = MakeControl<TLabel>(this, GBTypRozd, "Label11", 8, 22, 44, 13);
    CBTypRozdeleni = MakeControl<TComboBox>(this, GBTypRozd, "CBTypRozdeleni", 56, 18, 250, 21);
    // This style allows picking from the list but no typing, so the text is one of the names
    // below.
    CBTypRozdeleni->SetStyle(csDropDownList);
    // The list has 24 names, with indexes 0 to 23. Code that works by index depends on this order:
    // a name inserted after Normal would move LogNormal_2P from 1 to 2 and shift the rest, whereas
    // one added at the end moves nothing.
    CBTypRozdeleni->Items()->SetStringList({u"Normal"_s, u"LogNormal_2P"_s, u"Gumbelovo_I"_s, u"Gumbelovo_II"_s, u"Raised-cosine"_s, u"Cauchy"_s, u"Fisher-Tippett"_s, u"Laplace"_s, u"Logistic"_s, u"Weibull"_s, u"Rayleigh"_s, u"Lévy"_s, u"Beta"_s, u"Beta at zero"_s, u"Beta general"_s, u"Gama"_s, u"Snedecorovo"_s, u"Pareto"_s, u"Uniform"_s, u"Triangular"_s, u"Exponential"_s, u"X2"_s, u"Half-Logistic"_s, u"LogNormal_3P"_s});
    Label4 = MakeControl<TLabel>(this, GBTypRozd, "Label4", 8, 50, 60, 13);
    EdPocetIntervalu = MakeControl<TEdit>(this, GBTypRozd, "EdPocetIntervalu", 70, 46, 56, 21);
    Label6 = MakeControl<TLabel>(this, GBTypRozd, "Label6", 134, 50, 100, 13);
    EdEps = MakeControl<TEdit>(this, GBTypRozd, "EdEps", 236, 46, 70, 21);
    // Each parameter's label stands above its field; the range fields close the group.
    GBParametry = MakeControl<TGroupBox>(this, Panel1, "GBParametry", 8, 92, 314, 128);
    // Two columns of 146 pixels start at 8 and 160, so the right one ends at 306 and leaves the
    // same 8-pixel margin. Each field lies 14 pixels below the top of its label.
    LabPara1 = MakeControl<TLabel>(this, GBParametry, "LabPara1", 8, 18, 146, 13);
    LabPara2 = MakeControl<TLabel>(this, GBParametry, "LabPara2", 160, 18, 146, 13);
    EdPara1 = MakeControl<TEdit>(this, GBParametry, "EdPara1", 8, 32, 146, 21);
    EdPara2 = MakeControl<TEdit>(this, GBParametry, "EdPara2", 160, 32, 146, 21);
    LabPara3 = MakeControl<TLabel>(this, GBParametry, "LabPara3", 8, 57, 146, 13);
    LabPara4 = MakeControl<TLabel>(this, GBParametry, "LabPara4", 160, 57, 146, 13);
    EdPara3 = MakeControl<TEdit>(this, GBParametry, "EdPara3", 8, 71, 146, 21);
    EdPara4 = MakeControl<TEdit>(this, GBParametry, "EdPara4", 160, 71, 146, 21);
    // The two range fields have no labels of their own in this group.
    EdMin = MakeControl<TEdit>(this, GBParametry, "EdMin", 8, 99, 146, 21);
    EdMax = MakeControl<TEdit>(this, GBParametry, "EdMax", 160, 99, 146, 21);
    StringGrid1 = MakeControl<TStringGrid>(this, Panel1, "StringGrid1", 8, 228, 314, 110);
    SetGridShape(StringGrid1, 2, 5, 1, 0);
    StringGrid1->SetColWidths(0, 170);
    StringGrid1->SetColWidths(1, 120);
    StringGrid2 = MakeControl<TStringGrid>(this, Panel1, "StringGrid2", 8, 346, 314, 210);
    // Five columns are made, but the loop below sets widths for 0 to 2 only, 70 + 98 + 112 = 280
    // of 314 pixels; columns 3 and 4 keep the width the grid gave them.
    SetGridShape(StringGrid2, 5, 12, 0, 1);
    // The class table: number, class value, probability.
    for (int c = 0; const int w : {70, 98, 112})
        StringGrid2->SetColWidths(c++, w);
    // DuzCommander1 was given the address of this field while it was still null. Passing the
    // pointer's value there would have handed over null, so keep the address or make the chart
    // first.
    Chart1L = MakeControl<TChartSlot>(this, this, "Chart1L", 0, 0, 878, 260);
    Chart1L->SetAlign(alClient);
    // Class probabilities as the histogram charts show them: neighbouring labels of a
    // fine scale (0.0148, 0.015, 0.0152) stay apart.
    Chart1L->LeftAxis.ValuesFormat = u"#,##0.#####"_s;
}

TForm26::~TForm26()
{
    if (Form26 == this)
        Form26 = nullptr;
}
