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

#include <algorithm>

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
    // The chart command bar, shown with the main window's option, lies on the window over
    // the tool row (ui/ChartCommandBars).
    DuzCommander1 = MakeChartCommander(this, this, "DuzCommander1", &Chart1L, 600, 4, 130, 27);
    DuzCommander1->SetVisible(false);
    BNovy = MakeControl<TSpeedButton>(this, SpeedPanel, "BNovy", 8, 4, 25, 25);
    OpenData = MakeControl<TSpeedButton>(this, SpeedPanel, "OpenData", 36, 4, 25, 25);
    UlozGraf = MakeControl<TSpeedButton>(this, SpeedPanel, "UlozGraf", 64, 4, 25, 25);
    UlozGraf->SetPopupMenu(PopupMenu1);
    SpeedButton1 = MakeControl<TSpeedButton>(this, SpeedPanel, "SpeedButton1", 92, 4, 25, 25);
    const ChartOptionsLayout options{.Left = 128,
                                     .Top = 4,
                                     .CaptionTopName = "Label3",
                                     .IndexOrValue = {u"Index x"_s, u"Value  x"_s, u""_s}};
    MakeChartOptions(this, SpeedPanel, options, {CheckBox1, Label3, Label2, SpinEdAngle, CBValInd});
    // The table, store and cancel commands keep to the row's right end at any width: the
    // chart command bar, when shown, lies over the row's middle.
    auto* commands = MakeControl<TPanel>(this, SpeedPanel, "SpeedPanelCommands", 757, 0, 245, SpeedPanelHeight);
    commands->SetAlign(alRight);
    commands->SetBevelOuter(bvNone);
    BTabChar = MakeControl<TBitBtn>(this, commands, "BTabChar", 4, 4, 75, 25);
    Vlozit = MakeControl<TBitBtn>(this, commands, "Vlozit", 85, 4, 75, 25);
    BitBtn2 = MakeControl<TBitBtn>(this, commands, "BitBtn2", 166, 4, 75, 25);
    // Below the tool row: the data column at the left, the class table at the right, the
    // other groups between them in one row and the chart under that row.
    GroupBox2 = MakeControl<TGroupBox>(this, this, "GroupBox2", 8, GroupsTop, 130, 400);
    Label1 = MakeControl<TLabel>(this, GroupBox2, "Label1", 8, 18, 114, 13);
    EdNazev = MakeControl<TEdit>(this, GroupBox2, "EdNazev", 8, 34, 114, 21);
    MemoDat = MakeControl<TMemo>(this, GroupBox2, "MemoDat", 8, 61, 114, 300);
    GroupBox5 = MakeControl<TGroupBox>(this, this, "GroupBox5", 144, GroupBox2->Top(), 220, 262);
    StringGrid5 = MakeControl<TStringGrid>(this, GroupBox5, "StringGrid5", 8, 18, 204, 28);
    SetGridShape(StringGrid5, 2, 1, 1, 0);
    StringGrid5->SetDefaultRowHeight(22);  // one row, no scroll bar
    StringGrid5->SetColWidths(0, 112);
    StringGrid5->SetColWidths(1, 74);
    StringGrid3 = MakeControl<TStringGrid>(this, GroupBox5, "StringGrid3", 8, 52, 204, 100);
    SetGridShape(StringGrid3, 2, 4, 1, 0);
    StringGrid3->SetColWidths(0, 112);
    StringGrid3->SetColWidths(1, 74);
    // The fitted types and the two histogram commands, under the data's statistics.
    GroupBox7 = MakeControl<TGroupBox>(this, GroupBox5, "GroupBox7", 0, 152, 220, 110);
    Label11 = MakeControl<TLabel>(this, GroupBox7, "Label11", 8, 6, 204, 13);
    CBTypPara = MakeControl<TComboBox>(this, GroupBox7, "CBTypPara", 8, 22, 204, 21);
    StringGrid4 = MakeControl<TStringGrid>(this, GroupBox7, "StringGrid4", 8, 48, 204, 28);
    SetGridShape(StringGrid4, 2, 1, 1, 0);
    StringGrid4->SetDefaultRowHeight(22);
    StringGrid4->SetColWidths(0, 112);
    StringGrid4->SetColWidths(1, 74);
    BuParam = MakeControl<TBitBtn>(this, GroupBox7, "BuParam", 8, 80, 66, 25);
    Button2 = MakeControl<TButton>(this, GroupBox7, "Button2", 77, 80, 66, 25);
    GroupBox6 = MakeControl<TGroupBox>(this, this, "GroupBox6", 370, GroupBox2->Top(), 384, 262);
    Label4 = MakeControl<TLabel>(this, GroupBox6, "Label4", 8, 21, 60, 13);
    EdPocetIntervalu = MakeControl<TEdit>(this, GroupBox6, "EdPocetIntervalu", 74, 18, 60, 21);
    EdEps = MakeControl<TEdit>(this, GroupBox6, "EdEps", 140, 18, 90, 21);
    EdMin = MakeControl<TEdit>(this, GroupBox6, "EdMin", 8, 45, 126, 21);
    EdMax = MakeControl<TEdit>(this, GroupBox6, "EdMax", 140, 45, 90, 21);
    StringGrid6 = MakeControl<TStringGrid>(this, GroupBox6, "StringGrid6", 8, 72, 180, 76);
    SetGridShape(StringGrid6, 2, 3, 1, 0);
    StringGrid6->SetColWidths(0, 94);
    StringGrid6->SetColWidths(1, 64);
    StringGrid1 = MakeControl<TStringGrid>(this, GroupBox6, "StringGrid1", 196, 72, 180, 126);
    SetGridShape(StringGrid1, 2, 5, 1, 0);
    StringGrid1->SetColWidths(0, 94);
    StringGrid1->SetColWidths(1, 64);
    // The class table stands by the data column, a little lower and shorter.
    StringGrid2 = MakeControl<TStringGrid>(this, this, "StringGrid2", 764, GroupBox2->Top() + 8, 230, 390);
    SetGridShape(StringGrid2, 5, 12, 0, 1);
    ProgressBar1 = MakeControl<TProgressBar>(this, this, "ProgressBar1", 0, 0, 1002, 16);
    ProgressBar1->SetAlign(alBottom);
    Chart1L = MakeControl<TChartSlot>(this, this, "Chart1L", GroupBox5->Left(), 302, 594, 200);
    // Class probabilities as the histogram charts show them: neighbouring labels of a
    // fine scale (0.0148, 0.015, 0.0152) stay apart.
    Chart1L->LeftAxis.ValuesFormat = u"#,##0.#####"_s;
    CBMarks = MakeMarksStyle(this, SpeedPanel, options, 118, HistogramMarksStyles());
    ChB_TypHist = MakeControl<TCheckBox>(this, GroupBox6, "ChB_TypHist", 238, 47, 130, 17);
    ChB_TypHist->SetCaption(u"Pure Discrete"_s);
    // Below the class range: options that rebuild the raw-data histogram.
    ChBAll = MakeControl<TCheckBox>(this, GroupBox6, "ChBAll", 8, 210, 80, 17);
    ChBPosunu = MakeControl<TCheckBox>(this, GroupBox6, "ChBPosunu", 96, 210, 90, 17);
    CBPosun = MakeControl<TComboBox>(this, GroupBox6, "CBPosun", 192, 208, 110, 21);
    BChar = MakeControl<TBitBtn>(this, GroupBox7, "BChar", 146, 80, 66, 25);
    // The fitted type's title, over the chart.
    GroupBox4 = MakeControl<TGroupBox>(this, this, "GroupBox4", Chart1L->Left(), 282, 594, 20);
    // The entry panel for a new data set: shown over the class table by its command.
    GroupBox3 = MakeControl<TGroupBox>(this, this, "GroupBox3", 0, 0, 250, 400);
    GroupBox3->SetVisible(false);
    Memo1 = MakeControl<TMemo>(this, GroupBox3, "Memo1", 8, 18, 234, 341);
    BSave = MakeControl<TButton>(this, GroupBox3, "BSave", 8, 367, 90, 25);
    Bcancel = MakeControl<TButton>(this, GroupBox3, "Bcancel", 104, 367, 90, 25);
    PlaceGroups();
    OnResize = [this](TObject*) { PlaceGroups(); };
}

void TForm28::PlaceGroups()
{
    // The data column and the class table reach down to the progress bar; the chart takes
    // what the row of groups leaves between them.
    const int bottom = ProgressBar1->Top() - 4;
    GroupBox2->SetBounds(8, GroupsTop, GroupBox2->Width(), bottom - GroupsTop);
    MemoDat->SetHeight(GroupBox2->Height() - MemoDat->Top() - 8);
    StringGrid2->SetBounds(ClientWidth() - 8 - StringGrid2->Width(), GroupBox2->Top() + 8, StringGrid2->Width(),
                           GroupBox2->Height() - 10);
    const int chartLeft = GroupBox5->Left();
    const int chartTop = GroupsTop + std::max(GroupBox5->Height(), GroupBox6->Height()) + 4 + GroupBox4->Height();
    const int chartWidth = StringGrid2->Left() - 6 - chartLeft;
    GroupBox4->SetBounds(chartLeft, chartTop - GroupBox4->Height(), chartWidth, GroupBox4->Height());
    Chart1L->SetBounds(chartLeft, chartTop, chartWidth, bottom - chartTop);
}

TForm28::~TForm28()
{
    if (Form28 == this)
        Form28 = nullptr;
}
