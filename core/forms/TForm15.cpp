/*
 * Builds the optimisation window from top to bottom: a command panel, a group of settings, the
 * table on its own panel and a protocol list along the lower edge. Each container is created
 * before the controls inside it, because MakeControl takes the parent pointer as its second
 * argument. The form goes in as the first argument throughout, whichever panel or group the
 * control sits on. Only a few captions and one starting value are set here.
 */
#include "core/forms/TForm15.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm15* Form15 = nullptr;

TForm15::TForm15(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form15"_s);
    SetBounds(0, 0, 805, 600);
    // The menu is made first because SaveOptim is given it further down, when the pointer must
    // already be set.
    PopupMenu1 = MakeMenu<TPopupMenu>(this, "PopupMenu1");
    SouborText = MakeMenuItem(this, PopupMenu1->Items(), "SouborText");
    SouborText->SetCaption(u"&Textový (*.txt)"_s);
    SouborWord = MakeMenuItem(this, PopupMenu1->Items(), "SouborWord");
    SouborWord->SetCaption(u"&Word (*.doc)"_s);
    // Top: what is calculated and how long it took, then the commands.
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 797, 68);
    Panel1->SetAlign(alTop);
    Label1 = MakeControl<TLabel>(this, Panel1, "Label1", 8, 8, 150, 13);
    DLL_Kalk = MakeControl<TLabel>(this, Panel1, "DLL_Kalk", 160, 8, 100, 13);
    Label3 = MakeControl<TLabel>(this, Panel1, "Label3", 270, 8, 60, 13);
    Nazev = MakeControl<TLabel>(this, Panel1, "Nazev", 332, 8, 250, 13);
    // With auto-size off the label keeps its width of 250 and ends at 582, so a long title cannot
    // run into Label6 at 590.
    Nazev->SetAutoSize(false);
    Label6 = MakeControl<TLabel>(this, Panel1, "Label6", 590, 8, 110, 13);
    LBDobaVyp = MakeControl<TLabel>(this, Panel1, "LBDobaVyp", 704, 8, 85, 13);
    // The commands share one row: top 34 plus height 25 ends at 59, inside the panel's 68.
    RunOpt = MakeControl<TBitBtn>(this, Panel1, "RunOpt", 8, 34, 40, 25);
    BPrerus = MakeControl<TBitBtn>(this, Panel1, "BPrerus", 52, 34, 100, 25);
    BBZavri = MakeControl<TBitBtn>(this, Panel1, "BBZavri", 156, 34, 40, 25);
    IntervOptim = MakeControl<TBitBtn>(this, Panel1, "IntervOptim", 212, 34, 40, 25);
    ZonovOptim = MakeControl<TBitBtn>(this, Panel1, "ZonovOptim", 256, 34, 40, 25);
    OtevriWord = MakeControl<TSpeedButton>(this, Panel1, "OtevriWord", 312, 34, 25, 25);
    SaveOptim = MakeControl<TSpeedButton>(this, Panel1, "SaveOptim", 340, 34, 25, 25);
    SaveOptim->SetPopupMenu(PopupMenu1);
    OptimDef = MakeControl<TSpeedButton>(this, Panel1, "OptimDef", 368, 34, 25, 25);
    // The settings, a row each: failure value, range, the two tolerances, the result's size.
    GroupBox1 = MakeControl<TGroupBox>(this, this, "GroupBox1", 8, 72, 789, 130);
    CheBoPorZleva = MakeControl<TCheckBox>(this, GroupBox1, "CheBoPorZleva", 8, 20, 236, 17);
    HodPosudku = MakeControl<TLabel>(this, GroupBox1, "HodPosudku", 252, 22, 80, 13);
    EdPosudek = MakeControl<TEdit>(this, GroupBox1, "EdPosudek", 336, 18, 100, 21);
    // The label's top is 4 below that of its edit box so that both have the same middle: 49 + 6.5
    // and 45 + 10.5 are both 55.5.
    LabMin = MakeControl<TLabel>(this, GroupBox1, "LabMin", 8, 49, 30, 13);
    LabMin->SetCaption(u"Min"_s);
    EdMin = MakeControl<TEdit>(this, GroupBox1, "EdMin", 40, 45, 110, 21);
    LabMax = MakeControl<TLabel>(this, GroupBox1, "LabMax", 160, 49, 30, 13);
    LabMax->SetCaption(u"Max"_s);
    EdMax = MakeControl<TEdit>(this, GroupBox1, "EdMax", 192, 45, 110, 21);
    LabD = MakeControl<TLabel>(this, GroupBox1, "LabD", 312, 49, 40, 13);
    LabD->SetCaption(u"D [%]"_s);
    EdD = MakeControl<TEdit>(this, GroupBox1, "EdD", 354, 45, 60, 21);
    EdD->SetText(u"10"_s);
    EdOPTz = MakeControl<TEdit>(this, GroupBox1, "EdOPTz", 430, 45, 150, 21);
    Label5 = MakeControl<TLabel>(this, GroupBox1, "Label5", 8, 76, 236, 13);
    EdEpsilon = MakeControl<TEdit>(this, GroupBox1, "EdEpsilon", 252, 72, 90, 21);
    Label8 = MakeControl<TLabel>(this, GroupBox1, "Label8", 356, 76, 230, 13);
    SpEdMinIntTestH = MakeControl<TSpinEdit>(this, GroupBox1, "SpEdMinIntTestH", 590, 72, 60, 22);
    Label4 = MakeControl<TLabel>(this, GroupBox1, "Label4", 8, 103, 236, 13);
    SpEdVysledku = MakeControl<TSpinEdit>(this, GroupBox1, "SpEdVysledku", 252, 99, 70, 22);
    ChB_KonTsk = MakeControl<TCheckBox>(this, GroupBox1, "ChB_KonTsk", 356, 101, 260, 17);
    // The layout's text; the optimisation command gives it the menu item's before showing.
    ChB_KonTsk->SetCaption(u"Detailed &Analysis of optimalization"_s);
    // The table on a panel of its own; the optimisation's clock window opens at its left edge.
    Panel3 = MakeControl<TPanel>(this, this, "Panel3", 8, 208, 789, 220);
    // Without a bevel the panel draws no edge of its own around the table that fills it.
    Panel3->SetBevelOuter(bvNone);
    TabOptimalizace = MakeControl<TStringGrid>(this, Panel3, "TabOptimalizace", 0, 0, 789, 220);
    TabOptimalizace->SetAlign(alClient);
    SetGridShape(TabOptimalizace, 4, 12, 1, 1);  // rows 1..11 for the variable rows
    // The four widths add up to 760, which leaves 29 of the panel's 789 for grid lines and a
    // scroll bar.
    for (int c = 0; const int w : {60, 420, 140, 140})
        TabOptimalizace->SetColWidths(c++, w);
    // The chart button is placed over a cell of the table, so it shares the table's parent.
    GrafHistOptAn = MakeControl<TBitBtn>(this, Panel3, "GrafHistOptAn", 0, 0, 25, 25);
    // Its position of 0, 0 is provisional, so it stays hidden until it is placed over a cell.
    GrafHistOptAn->SetVisible(false);
    ListBox1 = MakeControl<TProtocolList>(this, this, "ListBox1", 0, 0, 797, 164);
    // Only the height of 164 lasts; the alignment sets the position and the width.
    ListBox1->SetAlign(alBottom);
}

TForm15::~TForm15()
{
    // The check keeps the global valid when some other instance is the one destroyed.
    if (Form15 == this)
        Form15 = nullptr;
}
