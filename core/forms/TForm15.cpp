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
    PopupMenu1 = MakeMenu<TPopupMenu>(this, "PopupMenu1");
    SouborText = MakeMenuItem(this, PopupMenu1->Items(), "SouborText");
    SouborWord = MakeMenuItem(this, PopupMenu1->Items(), "SouborWord");
    SouborWord->SetCaption(u"Word"_s);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 797, 68);
    Panel1->SetAlign(alTop);
    Label1 = MakeControl<TLabel>(this, Panel1, "Label1", 8, 8, 150, 13);
    Label3 = MakeControl<TLabel>(this, Panel1, "Label3", 164, 8, 80, 13);
    Label6 = MakeControl<TLabel>(this, Panel1, "Label6", 250, 8, 120, 13);
    LBDobaVyp = MakeControl<TLabel>(this, Panel1, "LBDobaVyp", 376, 8, 80, 13);
    GrafHistOptAn = MakeControl<TSpeedButton>(this, Panel1, "GrafHistOptAn", 462, 8, 25, 25);
    OtevriWord = MakeControl<TSpeedButton>(this, Panel1, "OtevriWord", 493, 8, 25, 25);
    SaveOptim = MakeControl<TSpeedButton>(this, Panel1, "SaveOptim", 524, 8, 25, 25);
    SaveOptim->SetPopupMenu(PopupMenu1);
    OptimDef = MakeControl<TSpeedButton>(this, Panel1, "OptimDef", 555, 8, 25, 25);
    IntervOptim = MakeControl<TBitBtn>(this, Panel1, "IntervOptim", 586, 8, 90, 25);
    ZonovOptim = MakeControl<TBitBtn>(this, Panel1, "ZonovOptim", 682, 8, 90, 25);
    RunOpt = MakeControl<TBitBtn>(this, Panel1, "RunOpt", 8, 39, 90, 25);
    BPrerus = MakeControl<TBitBtn>(this, Panel1, "BPrerus", 104, 39, 90, 25);
    BBZavri = MakeControl<TBitBtn>(this, Panel1, "BBZavri", 200, 39, 75, 25);
    GroupBox1 = MakeControl<TGroupBox>(this, this, "GroupBox1", 8, 68, 780, 97);
    CheBoPorZleva = MakeControl<TCheckBox>(this, GroupBox1, "CheBoPorZleva", 8, 18, 225, 17);
    HodPosudku = MakeControl<TLabel>(this, GroupBox1, "HodPosudku", 214, 18, 80, 13);
    EdPosudek = MakeControl<TEdit>(this, GroupBox1, "EdPosudek", 300, 18, 90, 21);
    EdMin = MakeControl<TEdit>(this, GroupBox1, "EdMin", 396, 18, 90, 21);
    EdMax = MakeControl<TEdit>(this, GroupBox1, "EdMax", 492, 18, 90, 21);
    EdD = MakeControl<TEdit>(this, GroupBox1, "EdD", 588, 18, 60, 21);
    EdOPTz = MakeControl<TEdit>(this, GroupBox1, "EdOPTz", 654, 18, 90, 21);
    Label5 = MakeControl<TLabel>(this, GroupBox1, "Label5", 8, 45, 200, 13);
    EdEpsilon = MakeControl<TEdit>(this, GroupBox1, "EdEpsilon", 214, 45, 90, 21);
    Label8 = MakeControl<TLabel>(this, GroupBox1, "Label8", 310, 45, 210, 13);
    SpEdMinIntTestH = MakeControl<TSpinEdit>(this, GroupBox1, "SpEdMinIntTestH", 526, 45, 60, 22);
    Label4 = MakeControl<TLabel>(this, GroupBox1, "Label4", 8, 73, 210, 13);
    SpEdVysledku = MakeControl<TSpinEdit>(this, GroupBox1, "SpEdVysledku", 224, 73, 60, 22);
    ChB_KonTsk = MakeControl<TCheckBox>(this, GroupBox1, "ChB_KonTsk", 310, 73, 210, 17);
    TabOptimalizace = MakeControl<TStringGrid>(this, this, "TabOptimalizace", 8, 171, 780, 200);
    SetGridShape(TabOptimalizace, 4, 12, 1, 1);  // rows 1..11 for the variable rows
    ListBox1 = MakeControl<TListBox>(this, this, "ListBox1", 0, 0, 797, 150);
    ListBox1->SetAlign(alBottom);
}

TForm15::~TForm15()
{
    if (Form15 == this)
        Form15 = nullptr;
}
