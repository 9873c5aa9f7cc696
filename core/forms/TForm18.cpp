/*
 * Builds the 3D chart window: a column of settings at the right, a chart command bar on top and
 * the chart on a panel filling the rest. The command bar is bound to the address of the Chart1
 * member, so it can be made before the chart exists. Two buttons are created hidden and serve as
 * commands only.
 */
#include "core/forms/TForm18.h"

#include "core/forms/ChartCommander.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm18* Form18 = nullptr;

TForm18::TForm18(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form18"_s);
    HelpContexts::Set(this, 125);
    SetBounds(0, 0, 696, 475);
    // The zeros set no upper limit, so the window can grow but not shrink below its starting size.
    SetConstraints({696, 475, 0, 0});
    SetShowHint(true);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 551, 0, 137, 441);
    Panel1->SetAlign(alRight);
    BitBtn2 = MakeControl<TBitBtn>(this, Panel1, "BitBtn2", 8, 8, 121, 25);
    Label2 = MakeControl<TLabel>(this, Panel1, "Label2", 8, 44, 121, 13);
    Label3 = MakeControl<TLabel>(this, Panel1, "Label3", 8, 62, 121, 13);
    Label4 = MakeControl<TLabel>(this, Panel1, "Label4", 8, 80, 121, 13);
    // Block sizes along the two variables (the window names them when it opens).
    LabdX = MakeControl<TLabel>(this, Panel1, "LabdX", 8, 108, 121, 13);
    LabdX->SetCaption(u"d X"_s);
    EdDX = MakeControl<TEdit>(this, Panel1, "EdDX", 8, 124, 57, 21);
    // Both block sizes start at 10, here and in EdDY.
    EdDX->SetText(u"10"_s);
    LabDY = MakeControl<TLabel>(this, Panel1, "LabDY", 8, 154, 121, 13);
    LabDY->SetCaption(u"d Y"_s);
    EdDY = MakeControl<TEdit>(this, Panel1, "EdDY", 8, 170, 57, 21);
    EdDY->SetText(u"10"_s);
    Label1 = MakeControl<TLabel>(this, Panel1, "Label1", 8, 204, 50, 13);
    CheBoPorucha = MakeControl<TCheckBox>(this, Panel1, "CheBoPorucha", 8, 222, 121, 17);
    CheBoPorucha->SetCaption(u"pf"_s);
    CheBoGraf_FS = MakeControl<TCheckBox>(this, Panel1, "CheBoGraf_FS", 8, 242, 121, 17);
    CheBoGraf_FS->SetCaption(u"RF"_s);
    BVykresliGraf = MakeControl<TBitBtn>(this, Panel1, "BVykresliGraf", 8, 270, 57, 25);
    BVykresliGraf->SetVisible(false);
    ButPorucha = MakeControl<TBitBtn>(this, Panel1, "ButPorucha", 72, 270, 57, 25);
    ButPorucha->SetVisible(false);
    // Chart1 is still null at this point, which is why its address is handed over.
    DuzCommander1 = MakeChartCommander(this, this, "DuzCommander1", &Chart1, 0, 0, 551, 33);
    DuzCommander1->SetAlign(alTop);
    // Its hint is the design's in both languages: no fill sets it.
    DuzCommander1->SetHint(QStringLiteral("Ikony ovládání grafu | Pracovní ikony grafu. "));
    Panel3 = MakeControl<TPanel>(this, this, "Panel3", 0, 0, 551, 441);
    // The panel takes what the right column and the command bar leave free, and the chart in turn
    // fills the panel.
    Panel3->SetAlign(alClient);
    Chart1 = MakeControl<TChartSlot>(this, Panel3, "Chart1", 0, 0, 551, 441);
    Chart1->SetAlign(alClient);
}

TForm18::~TForm18()
{
    // Only the instance held in the global may reset it.
    if (Form18 == this)
        Form18 = nullptr;
}
