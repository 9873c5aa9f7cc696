/*
 * Builds a chart window: a tool bar on top, a table at the right edge and the chart in the space
 * left between them. The export menu is filled first and then attached to the UlozGraf button. The
 * command bar and the chart are tied together through the address of the Chart2 member.
 */
#include "core/forms/TForm17.h"

#include "core/forms/ChartCommander.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm17* Form17 = nullptr;

TForm17::TForm17(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form17"_s);
    SetBounds(0, 0, 800, 399);
    PopupMenu1 = MakeMenu<TPopupMenu>(this, "PopupMenu1");
    MakeExportMenu(this, PopupMenu1);
    SpeedPanel = MakeControl<TPanel>(this, this, "SpeedPanel", 0, 0, 792, SpeedPanelHeight);
    SpeedPanel->SetAlign(alTop);
    // The address of Chart2 is passed, not its value: the chart is created further down and the
    // pointer is still null here.
    DuzCommander1 = MakeChartCommander(this, SpeedPanel, "DuzCommander1", &Chart2, 8, 8, 300, 33);
    DuzCommander1->SetVisible(false);  // shown by the window on a wide screen
    // The hidden command bar spans 8 to 308, so it shares its strip with the buttons from 174 on.
    OtevriWord = MakeControl<TSpeedButton>(this, SpeedPanel, "OtevriWord", 174, 8, 25, 25);
    UlozGraf = MakeControl<TSpeedButton>(this, SpeedPanel, "UlozGraf", 205, 8, 25, 25);
    UlozGraf->SetPopupMenu(PopupMenu1);
    SpeedButton1 = MakeControl<TSpeedButton>(this, SpeedPanel, "SpeedButton1", 236, 8, 25, 25);
    CBValInd = MakeControl<TComboBox>(this, SpeedPanel, "CBValInd", 267, 8, 90, 21);
    CBValInd->SetStyle(csDropDownList);
    CBValInd->Items()->SetStringList({u"Index f(z)"_s, u"Value f(z)"_s});
    ExitBtn = MakeControl<TBitBtn>(this, SpeedPanel, "ExitBtn", 363, 8, 75, 25);
    StringGrid2 = MakeControl<TStringGrid>(this, this, "StringGrid2", 0, 0, 200, 260);
    StringGrid2->SetAlign(alRight);
    SetGridShape(StringGrid2, 3, 2, 0, 1);
    Chart2 = MakeControl<TChartSlot>(this, this, "Chart2", 0, 0, 592, 260);
    Chart2->SetAlign(alClient);
    // Failure probabilities are small (1E-4 and less): the axis keeps their significant
    // digits, where a fixed number of decimals would show a row of zeros.
    Chart2->LeftAxis.ValuesFormat = u"#.### E-"_s;
}

TForm17::~TForm17()
{
    // A different instance may be the current one, and its pointer must survive.
    if (Form17 == this)
        Form17 = nullptr;
}
