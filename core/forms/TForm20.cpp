/*
 * Builds the failure-area detail window: a tool row on top, a group with the point table and class
 * counts at the bottom, the class list at the right and the chart in the room that is left. The
 * constructor does the whole job and depends on its order, because a parent must exist before its
 * children and a menu before the button that opens it. The global Form20 is cleared by the
 * destructor but not set by the constructor, so whoever creates the window assigns it.
 */
#include "core/forms/TForm20.h"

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

TForm20* Form20 = nullptr;

TForm20::TForm20(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form20"_s);
    HelpContexts::Set(this, 114);
    SetBounds(0, 0, 820, 644);
    // Minimum width and height come first, then the maximum; a zero sets no limit, so the window
    // can grow but not shrink below its designed size.
    SetConstraints({820, 644, 0, 0});
    SetBorderIcons(biSystemMenu | biMaximize);
    PopupMenu1 = MakeMenu<TPopupMenu>(this, "PopupMenu1");
    Nastaven1 = MakeMenuItem(this, PopupMenu1->Items(), "Nastaven1");
    SouborText = MakeMenuItem(this, Nastaven1, "SouborText");
    SouborWord = MakeMenuItem(this, Nastaven1, "SouborWord");
    SouborWord->SetCaption(u"Word"_s);
    PopupMenu2 = MakeMenu<TPopupMenu>(this, "PopupMenu2");
    MakeExportMenu(this, PopupMenu2);
    SouborText->SetChecked(true);
    // Schranka is inherited, not created by name here, and nothing earlier than MakeExportMenu
    // could have filled it, so this line has to stay after that call.
    Schranka->SetChecked(true);
    // One tool row: the commands, then the chart's display options.
    SpeedPanel = MakeControl<TPanel>(this, this, "SpeedPanel", 0, 0, 812, SpeedPanelHeight);
    SpeedPanel->SetAlign(alTop);
    TabVys = MakeControl<TSpeedButton>(this, SpeedPanel, "TabVys", 8, 5, 25, 25);
    UlozHist = MakeControl<TSpeedButton>(this, SpeedPanel, "UlozHist", 36, 5, 25, 25);
    UlozVysl = MakeControl<TSpeedButton>(this, SpeedPanel, "UlozVysl", 64, 5, 25, 25);
    UlozVysl->SetPopupMenu(PopupMenu1);
    OtevriWord = MakeControl<TSpeedButton>(this, SpeedPanel, "OtevriWord", 92, 5, 25, 25);
    UlozGraf = MakeControl<TSpeedButton>(this, SpeedPanel, "UlozGraf", 120, 5, 25, 25);
    UlozGraf->SetPopupMenu(PopupMenu2);
    SpeedButton2 = MakeControl<TSpeedButton>(this, SpeedPanel, "SpeedButton2", 148, 5, 25, 25);
    ExitBtn = MakeControl<TBitBtn>(this, SpeedPanel, "ExitBtn", 180, 5, 60, 25);
    // One layout serves both helper calls below, so the options and the marks list move together.
    // Left leaves 16 pixels after ExitBtn, which ends at 180 + 60 = 240; another button in the row
    // means raising it.
    const ChartOptionsLayout options{.Left = 256,
                                     .Top = 5,
                                     .BoxWidth = 110,
                                     .CaptionTopName = "Label30",
                                     .CaptionBottomName = "Label29",
                                     .IndexOrValue = {u"Index x"_s, u"Value  x"_s, u""_s}};
    MakeChartOptions(this, SpeedPanel, options, {CheckBox1, Label30, Label29, SpinEdAngle, CBValInd});
    CBMarks = MakeMarksStyle(this, SpeedPanel, options, 90, HistogramMarksStyles());
    // Point table, class counts and the failure line at the bottom, each grid tall enough
    // for its rows.
    GroupBox1 = MakeControl<TGroupBox>(this, this, "GroupBox1", 0, 0, 812, 172);
    GroupBox1->SetAlign(alBottom);
    StringGrid1 = MakeControl<TStringGrid>(this, GroupBox1, "StringGrid1", 8, 18, 480, 126);
    SetGridShape(StringGrid1, 4, 5, 0, 1);
    StringGrid1->SetColWidths(0, 70);
    StringGrid1->SetColWidths(1, 120);
    StringGrid1->SetColWidths(2, 130);
    StringGrid1->SetColWidths(3, 150);
    StringGrid3 = MakeControl<TStringGrid>(this, GroupBox1, "StringGrid3", 496, 18, 308, 78);
    SetGridShape(StringGrid3, 2, 3, 0, 0);
    StringGrid3->SetColWidths(0, 200);
    StringGrid3->SetColWidths(1, 100);
    Label5 = MakeControl<TLabel>(this, GroupBox1, "Label5", 496, 102, 200, 13);
    Label5->SetVisible(false);
    Label7 = MakeControl<TLabel>(this, GroupBox1, "Label7", 8, 150, 600, 16);
    Label7->SetFontColor(clRed);
    Label7->SetFontStyle(fsBold);
    // The list of the shown classes at the right.
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 260, 389);
    Panel1->SetAlign(alRight);
    StringGrid2 = MakeControl<TStringGrid>(this, Panel1, "StringGrid2", 0, 0, 260, 389);
    // The three columns set below add up to 56 + 84 + 96 = 236 pixels, which leaves 24 of the
    // panel's 260.
    SetGridShape(StringGrid2, 3, 12, 0, 1);
    StringGrid2->SetAlign(alClient);
    // Number, class value, probability: room for "-14.68750" and "1.78368E-05".
    for (int c = 0; const int w : {56, 84, 96})
        StringGrid2->SetColWidths(c++, w);
    Chart1 = MakeControl<TChartSlot>(this, this, "Chart1", 0, 0, 812, 260);
    Chart1->SetAlign(alClient);
    Chart1->SetHistogramDesign(u"#.# x10E-#"_s, u"#,##0.#####"_s);
    // The chart command bar on its hidden panel over the chart, shown when the window is as
    // high as the screen.
    Panel4 = MakeControl<TPanel>(this, Chart1, "Panel4", 472, 3, 320, 27);
    // At the designed size the chart is about 812 - 260 = 552 pixels wide, while this panel
    // reaches to 472 + 320 = 792, so it would not fit before the window is enlarged.
    Panel4->SetVisible(false);
    // The bar receives the address of the Chart1 field, not the chart itself.
    DuzCommander1 = MakeChartCommander(this, Panel4, "DuzCommander1", &Chart1, 0, 0, 320, 27);
}

TForm20::~TForm20()
{
    // A second instance being destroyed must not clear a pointer that refers to another live
    // window, hence the comparison.
    if (Form20 == this)
        Form20 = nullptr;
}
