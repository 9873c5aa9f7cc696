#include "core/forms/TForm28.h"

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

TForm28* Form28 = nullptr;

TForm28::TForm28(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form28"_s);
    SetBounds(0, 0, 1010, 590);
    PopupMenu1 = MakeMenu<TPopupMenu>(this, "PopupMenu1");
    MakeExportMenu(this, PopupMenu1);
    SpeedPanel = MakeControl<TPanel>(this, this, "SpeedPanel", 0, 0, 1002, SpeedPanelHeight);
    SpeedPanel->SetAlign(alTop);
    // The chart command bar, shown with the main window's option: at the row's end when it
    // fits there, else on a row of its own below (ui/ChartCommandBars).
    DuzCommander1 = MakeChartCommander(this, SpeedPanel, "DuzCommander1", &Chart1L, 600, 8, 130, 27);
    DuzCommander1->SetVisible(false);
    BNovy = MakeControl<TSpeedButton>(this, SpeedPanel, "BNovy", 8, 8, 25, 25);
    OpenData = MakeControl<TSpeedButton>(this, SpeedPanel, "OpenData", 36, 8, 25, 25);
    UlozGraf = MakeControl<TSpeedButton>(this, SpeedPanel, "UlozGraf", 64, 8, 25, 25);
    UlozGraf->SetPopupMenu(PopupMenu1);
    SpeedButton1 = MakeControl<TSpeedButton>(this, SpeedPanel, "SpeedButton1", 92, 8, 25, 25);
    const ChartOptionsLayout options{.Left = 128,
                                     .Top = 8,
                                     .CaptionTopName = "Label3",
                                     .IndexOrValue = {u"Index x"_s, u"Value  x"_s, u""_s}};
    MakeChartOptions(this, SpeedPanel, options, {CheckBox1, Label3, Label2, SpinEdAngle, CBValInd});
    // The table, store and cancel commands keep to the row's right end at any width: the
    // chart command bar, when shown, lies over the row's middle.
    auto* commands = MakeControl<TPanel>(this, SpeedPanel, "SpeedPanelCommands", 757, 0, 245, SpeedPanelHeight);
    commands->SetAlign(alRight);
    commands->SetBevelOuter(bvNone);
    BTabChar = MakeControl<TBitBtn>(this, commands, "BTabChar", 4, 8, 75, 25);
    Vlozit = MakeControl<TBitBtn>(this, commands, "Vlozit", 85, 8, 75, 25);
    BitBtn2 = MakeControl<TBitBtn>(this, commands, "BitBtn2", 166, 8, 75, 25);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 348, 776);
    Panel1->SetAlign(alLeft);
    // The input groups are taller than the window: they scroll inside the panel.
    auto* groups = MakeControl<TScrollBox>(this, Panel1, "ScrollBox1", 0, 0, 348, 776);
    groups->SetAlign(alClient);
    GroupBox2 = MakeControl<TGroupBox>(this, groups, "GroupBox2", 8, 8, 314, 107);
    Label1 = MakeControl<TLabel>(this, GroupBox2, "Label1", 8, 18, 100, 13);
    EdNazev = MakeControl<TEdit>(this, GroupBox2, "EdNazev", 114, 18, 190, 21);
    MemoDat = MakeControl<TMemo>(this, GroupBox2, "MemoDat", 8, 45, 295, 60);
    GroupBox5 = MakeControl<TGroupBox>(this, groups, "GroupBox5", 8, 121, 314, 160);
    StringGrid5 = MakeControl<TStringGrid>(this, GroupBox5, "StringGrid5", 8, 18, 295, 28);
    SetGridShape(StringGrid5, 2, 1, 1, 0);
    StringGrid5->SetDefaultRowHeight(22);  // one row, no scroll bar
    StringGrid5->SetColWidths(0, 162);
    StringGrid5->SetColWidths(1, 109);
    StringGrid3 = MakeControl<TStringGrid>(this, GroupBox5, "StringGrid3", 8, 52, 295, 100);
    SetGridShape(StringGrid3, 2, 4, 1, 0);
    StringGrid3->SetColWidths(0, 162);
    StringGrid3->SetColWidths(1, 109);
    // The fitted types and the two histogram commands.
    GroupBox7 = MakeControl<TGroupBox>(this, groups, "GroupBox7", 8, 287, 314, 125);
    Label11 = MakeControl<TLabel>(this, GroupBox7, "Label11", 8, 18, 200, 13);
    CBTypPara = MakeControl<TComboBox>(this, GroupBox7, "CBTypPara", 8, 37, 200, 21);
    StringGrid4 = MakeControl<TStringGrid>(this, GroupBox7, "StringGrid4", 8, 64, 295, 28);
    SetGridShape(StringGrid4, 2, 1, 1, 0);
    StringGrid4->SetDefaultRowHeight(22);
    StringGrid4->SetColWidths(0, 162);
    StringGrid4->SetColWidths(1, 109);
    BuParam = MakeControl<TBitBtn>(this, GroupBox7, "BuParam", 8, 98, 90, 25);
    Button2 = MakeControl<TButton>(this, GroupBox7, "Button2", 104, 98, 90, 25);
    GroupBox6 = MakeControl<TGroupBox>(this, groups, "GroupBox6", 8, 418, 314, 294);
    Label4 = MakeControl<TLabel>(this, GroupBox6, "Label4", 8, 18, 60, 13);
    EdPocetIntervalu = MakeControl<TEdit>(this, GroupBox6, "EdPocetIntervalu", 74, 18, 60, 21);
    EdEps = MakeControl<TEdit>(this, GroupBox6, "EdEps", 140, 18, 90, 21);
    EdMin = MakeControl<TEdit>(this, GroupBox6, "EdMin", 8, 45, 90, 21);
    EdMax = MakeControl<TEdit>(this, GroupBox6, "EdMax", 104, 45, 90, 21);
    StringGrid6 = MakeControl<TStringGrid>(this, GroupBox6, "StringGrid6", 8, 72, 295, 76);
    SetGridShape(StringGrid6, 2, 3, 1, 0);
    StringGrid6->SetColWidths(0, 162);
    StringGrid6->SetColWidths(1, 109);
    StringGrid1 = MakeControl<TStringGrid>(this, GroupBox6, "StringGrid1", 8, 154, 295, 110);
    SetGridShape(StringGrid1, 2, 5, 1, 0);
    StringGrid1->SetColWidths(0, 162);
    StringGrid1->SetColWidths(1, 109);
    StringGrid2 = MakeControl<TStringGrid>(this, this, "StringGrid2", 0, 0, 250, 200);
    StringGrid2->SetAlign(alRight);
    SetGridShape(StringGrid2, 5, 12, 0, 1);
    ProgressBar1 = MakeControl<TProgressBar>(this, this, "ProgressBar1", 0, 0, 1002, 16);
    ProgressBar1->SetAlign(alBottom);
    Chart1L = MakeControl<TChartSlot>(this, this, "Chart1L", 0, 0, 1002, 260);
    Chart1L->SetAlign(alClient);
    // Class probabilities as the histogram charts show them: neighbouring labels of a
    // fine scale (0.0148, 0.015, 0.0152) stay apart.
    Chart1L->LeftAxis.ValuesFormat = u"#,##0.#####"_s;
    CBMarks = MakeMarksStyle(this, SpeedPanel, options, 118, HistogramMarksStyles());
    ChB_TypHist = MakeControl<TCheckBox>(this, GroupBox6, "ChB_TypHist", 200, 45, 110, 17);
    ChB_TypHist->SetCaption(u"Pure Discrete"_s);
    // Below the class range: options that rebuild the raw-data histogram.
    ChBAll = MakeControl<TCheckBox>(this, GroupBox6, "ChBAll", 8, 270, 80, 17);
    ChBPosunu = MakeControl<TCheckBox>(this, GroupBox6, "ChBPosunu", 96, 270, 90, 17);
    CBPosun = MakeControl<TComboBox>(this, GroupBox6, "CBPosun", 192, 268, 110, 21);
    BChar = MakeControl<TBitBtn>(this, GroupBox7, "BChar", 200, 98, 60, 25);
    GroupBox4 = MakeControl<TGroupBox>(this, this, "GroupBox4", 0, 0, 1002, 20);
    GroupBox4->SetAlign(alTop);
    // The entry panel for a new data set: shown over the class table by its command.
    GroupBox3 = MakeControl<TGroupBox>(this, this, "GroupBox3", 0, 0, 250, 400);
    GroupBox3->SetVisible(false);
    Memo1 = MakeControl<TMemo>(this, GroupBox3, "Memo1", 8, 18, 234, 341);
    BSave = MakeControl<TButton>(this, GroupBox3, "BSave", 8, 367, 90, 25);
    Bcancel = MakeControl<TButton>(this, GroupBox3, "Bcancel", 104, 367, 90, 25);
}

TForm28::~TForm28()
{
    if (Form28 == this)
        Form28 = nullptr;
}
