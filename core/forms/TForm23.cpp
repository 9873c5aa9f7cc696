/*
 * Builds the distribution-function window: a tool row on top, the class table at the right and the
 * chart in the remaining area, with a command bar lying hidden over the chart. The chart has to
 * exist before the bar's panel, which is its child. Both the display options and the marks list
 * are placed from one shared layout.
 */
#include "core/forms/TForm23.h"

#include "core/forms/ChartCommander.h"
#include "core/forms/ChartOptionsRow.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/MakeControl.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm23* Form23 = nullptr;

TForm23::TForm23(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form23"_s);
    HelpContexts::Set(this, 124);
    SetBounds(0, 0, 683, 400);
    SetConstraints({683, 400, 0, 0});
    SetBorderIcons(biSystemMenu | biMaximize);
    PopupMenu1 = MakeMenu<TPopupMenu>(this, "PopupMenu1");
    MakeExportMenu(this, PopupMenu1);
    // The export menu must be made first, since this constructor has no other step that could fill
    // the inherited Schranka.
    Schranka->SetChecked(true);
    // One tool row: the commands, then the chart's display options.
    SpeedPanel = MakeControl<TPanel>(this, this, "SpeedPanel", 0, 0, 675, SpeedPanelHeight);
    SpeedPanel->SetAlign(alTop);
    OtevriWord = MakeControl<TSpeedButton>(this, SpeedPanel, "OtevriWord", 8, 5, 25, 25);
    UlozGraf = MakeControl<TSpeedButton>(this, SpeedPanel, "UlozGraf", 36, 5, 25, 25);
    UlozGraf->SetPopupMenu(PopupMenu1);
    SpeedButton1 = MakeControl<TSpeedButton>(this, SpeedPanel, "SpeedButton1", 64, 5, 25, 25);
    Popis = MakeControl<TSpeedButton>(this, SpeedPanel, "Popis", 92, 5, 25, 25);
    ExitBtn = MakeControl<TBitBtn>(this, SpeedPanel, "ExitBtn", 124, 5, 60, 25);
    // Fields not named here keep the defaults of ChartOptionsLayout. Left starts 12 pixels after
    // ExitBtn, which ends at 124 + 60 = 184.
    const ChartOptionsLayout options{.Left = 196, .Top = 5, .IndexOrValue = {u"Index  X"_s, u"Value  X"_s, u""_s}};
    MakeChartOptions(this, SpeedPanel, options, {CheckBox1, Label1, Label2, SpinEdAngle, CBValInd});
    CBMarks = MakeMarksStyle(this, SpeedPanel, options, 90, HistogramMarksStyles());
    StringGrid2 = MakeControl<TStringGrid>(this, this, "StringGrid2", 0, 0, 256, 200);
    StringGrid2->SetAlign(alRight);
    SetGridShape(StringGrid2, 3, 12, 0, 1);
    // Number, class value, distribution function: room for "-14.68750" and "1.78368E-05".
    for (int c = 0; const int w : {56, 84, 96})
        StringGrid2->SetColWidths(c++, w);
    Chart1L = MakeControl<TChartSlot>(this, this, "Chart1L", 0, 0, 675, 260);
    Chart1L->SetAlign(alClient);
    // Each # after the point is an optional digit, so 0.01500 is written as 0.015.
    Chart1L->SetHistogramDesign(u"#,##0.#####"_s, QString());
    // The chart command bar on its hidden panel over the chart, shown when the window is as
    // wide as the screen.
    Panel2 = MakeControl<TPanel>(this, Chart1L, "Panel2", 375, 4, 300, 27);
    // Next to the 256-pixel table the chart gets about 675 - 256 = 419 pixels, too few for a bar
    // reaching to 375 + 300 = 675.
    Panel2->SetVisible(false);
    DuzCommander1 = MakeChartCommander(this, Panel2, "DuzCommander1", &Chart1L, 0, 0, 300, 27);
}

TForm23::~TForm23()
{
    if (Form23 == this)
        Form23 = nullptr;
}
