#include "core/forms/TForm2.h"

#include "core/forms/ChartSlot.h"
#include "core/forms/MakeControl.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form2"_s);
    SetBounds(0, 0, 1044, 470);
    PopupMenu1 = MakeMenu<TPopupMenu>(this, "PopupMenu1");
    Nastaven1 = MakeMenuItem(this, PopupMenu1->Items(), "Nastaven1");
    SouborText = MakeMenuItem(this, Nastaven1, "SouborText");
    SouborWord = MakeMenuItem(this, Nastaven1, "SouborWord");
    SouborWord->SetCaption(u"Word"_s);
    Nastaven2 = MakeMenuItem(this, PopupMenu1->Items(), "Nastaven2");
    Bitmapa = MakeMenuItem(this, Nastaven2, "Bitmapa");
    Bitmapa->SetCaption(u"Bitmap"_s);
    Metafile = MakeMenuItem(this, Nastaven2, "Metafile");
    Metafile->SetCaption(u"Metafile"_s);
    JPGFile = MakeMenuItem(this, Nastaven2, "JPGFile");
    JPGFile->SetCaption(u"JPEG"_s);
    Schranka = MakeMenuItem(this, Nastaven2, "Schranka");
    SpeedPanel = MakeControl<TPanel>(this, this, "SpeedPanel", 0, 0, 1036, 78);
    SpeedPanel->SetAlign(alTop);
    DuzCommander1 = MakeControl<TPanel>(this, SpeedPanel, "DuzCommander1", 8, 8, 160, 27);
    KontTisk = MakeControl<TSpeedButton>(this, SpeedPanel, "KontTisk", 174, 8, 25, 25);
    VypisHist = MakeControl<TSpeedButton>(this, SpeedPanel, "VypisHist", 205, 8, 25, 25);
    UlozHist = MakeControl<TSpeedButton>(this, SpeedPanel, "UlozHist", 236, 8, 25, 25);
    UlozVysl = MakeControl<TSpeedButton>(this, SpeedPanel, "UlozVysl", 267, 8, 25, 25);
    UlozVysl->SetPopupMenu(PopupMenu1);
    OtevriWord = MakeControl<TSpeedButton>(this, SpeedPanel, "OtevriWord", 298, 8, 25, 25);
    UlozGraf = MakeControl<TSpeedButton>(this, SpeedPanel, "UlozGraf", 329, 8, 25, 25);
    UlozGraf->SetPopupMenu(PopupMenu1);
    SpeedButton1 = MakeControl<TSpeedButton>(this, SpeedPanel, "SpeedButton1", 360, 8, 25, 25);
    KrivkaTrvani = MakeControl<TSpeedButton>(this, SpeedPanel, "KrivkaTrvani", 391, 8, 25, 25);
    Posudek = MakeControl<TSpeedButton>(this, SpeedPanel, "Posudek", 422, 8, 25, 25);
    Graf3D = MakeControl<TSpeedButton>(this, SpeedPanel, "Graf3D", 453, 8, 25, 25);
    BChar = MakeControl<TSpeedButton>(this, SpeedPanel, "BChar", 484, 8, 25, 25);
    ChB_TypHist = MakeControl<TCheckBox>(this, SpeedPanel, "ChB_TypHist", 515, 8, 130, 17);
    CheckBox1 = MakeControl<TCheckBox>(this, SpeedPanel, "CheckBox1", 651, 8, 110, 17);
    Label7 = MakeControl<TLabel>(this, SpeedPanel, "Label7", 767, 8, 90, 13);
    Label12 = MakeControl<TLabel>(this, SpeedPanel, "Label12", 863, 8, 70, 13);
    SpinEdAngle = MakeControl<TSpinEdit>(this, SpeedPanel, "SpinEdAngle", 939, 8, 50, 22);
    CBValInd = MakeControl<TComboBox>(this, SpeedPanel, "CBValInd", 8, 41, 90, 21);
    CBValInd->Items()->SetStringList({u"Index x"_s, u"Value  x"_s, u""_s});
    CBMarks = MakeControl<TComboBox>(this, SpeedPanel, "CBMarks", 104, 41, 90, 21);
    CBMarks->Items()->SetStringList({u"P(x)"_s, u"x"_s, u"x & P(x)"_s, u"INT ... x"_s, u"INT & P(x)"_s});
    ExitBtn = MakeControl<TBitBtn>(this, SpeedPanel, "ExitBtn", 200, 41, 75, 25);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 300, 435);
    Panel1->SetAlign(alRight);
    StringGrid1 = MakeControl<TStringGrid>(this, Panel1, "StringGrid1", 8, 8, 280, 110);
    SetGridShape(StringGrid1, 2, 5, 1, 0);
    StringGrid1->SetColWidths(0, 153);
    StringGrid1->SetColWidths(1, 103);
    StringGrid3 = MakeControl<TStringGrid>(this, Panel1, "StringGrid3", 8, 124, 280, 70);
    SetGridShape(StringGrid3, 2, 3, 1, 0);
    StringGrid3->SetColWidths(0, 153);
    StringGrid3->SetColWidths(1, 103);
    Label13 = MakeControl<TLabel>(this, Panel1, "Label13", 8, 200, 120, 13);
    Label14 = MakeControl<TLabel>(this, Panel1, "Label14", 134, 200, 140, 13);
    EditXY = MakeControl<TEdit>(this, Panel1, "EditXY", 8, 219, 120, 21);
    EditP = MakeControl<TEdit>(this, Panel1, "EditP", 134, 219, 140, 21);
    Label8 = MakeControl<TLabel>(this, Panel1, "Label8", 8, 246, 120, 13);
    Edit9 = MakeControl<TEdit>(this, Panel1, "Edit9", 134, 246, 120, 21);
    StringGrid2 = MakeControl<TStringGrid>(this, Panel1, "StringGrid2", 8, 273, 280, 150);
    SetGridShape(StringGrid2, 5, 12, 0, 1);
    GroupBox1 = MakeControl<TGroupBox>(this, this, "GroupBox1", 0, 0, 1036, 238);
    GroupBox1->SetAlign(alBottom);
    Detail = MakeControl<TBitBtn>(this, GroupBox1, "Detail", 8, 18, 75, 25);
    Label5 = MakeControl<TLabel>(this, GroupBox1, "Label5", 89, 18, 130, 13);
    Uroven = MakeControl<TEdit>(this, GroupBox1, "Uroven", 225, 18, 120, 21);
    Label10 = MakeControl<TLabel>(this, GroupBox1, "Label10", 351, 18, 220, 13);
    CBNorma = MakeControl<TComboBox>(this, GroupBox1, "CBNorma", 577, 18, 140, 21);
    CBNorma->Items()->SetStringList({u"ČSN EN 1990"_s, u"ČSN (STN) 73 1401"_s});
    Label20 = MakeControl<TLabel>(this, GroupBox1, "Label20", 723, 18, 160, 13);
    Label15 = MakeControl<TLabel>(this, GroupBox1, "Label15", 889, 18, 100, 13);
    Label16 = MakeControl<TLabel>(this, GroupBox1, "Label16", 8, 49, 200, 13);
    Button1 = MakeControl<TButton>(this, GroupBox1, "Button1", 214, 49, 40, 25);
    GroupBox2 = MakeControl<TGroupBox>(this, GroupBox1, "GroupBox2", 260, 49, 300, 129);
    Label6 = MakeControl<TLabel>(this, GroupBox2, "Label6", 8, 18, 280, 13);
    Pf = MakeControl<TRadioButton>(this, GroupBox2, "Pf", 8, 37, 130, 17);
    Pd = MakeControl<TRadioButton>(this, GroupBox2, "Pd", 144, 37, 130, 17);
    Label3 = MakeControl<TLabel>(this, GroupBox2, "Label3", 8, 60, 130, 13);
    Label9 = MakeControl<TLabel>(this, GroupBox2, "Label9", 144, 60, 80, 13);
    Label18 = MakeControl<TLabel>(this, GroupBox2, "Label18", 8, 79, 80, 13);
    Edit2 = MakeControl<TEdit>(this, GroupBox2, "Edit2", 94, 79, 130, 21);
    Edit1 = MakeControl<TEdit>(this, GroupBox2, "Edit1", 8, 106, 80, 21);
    Edit3 = MakeControl<TEdit>(this, GroupBox2, "Edit3", 94, 106, 80, 21);
    GroupBox3 = MakeControl<TGroupBox>(this, GroupBox1, "GroupBox3", 566, 49, 300, 187);
    StringGrid5 = MakeControl<TStringGrid>(this, GroupBox3, "StringGrid5", 8, 18, 280, 52);
    SetGridShape(StringGrid5, 2, 2, 1, 0);
    StringGrid5->SetColWidths(0, 153);
    StringGrid5->SetColWidths(1, 103);
    StringGrid6 = MakeControl<TStringGrid>(this, GroupBox3, "StringGrid6", 8, 76, 280, 28);
    SetGridShape(StringGrid6, 2, 1, 1, 0);
    StringGrid6->SetColWidths(0, 153);
    StringGrid6->SetColWidths(1, 103);
    Label4 = MakeControl<TLabel>(this, GroupBox3, "Label4", 8, 110, 90, 13);
    Edit7 = MakeControl<TEdit>(this, GroupBox3, "Edit7", 104, 110, 90, 21);
    Edit12 = MakeControl<TEdit>(this, GroupBox3, "Edit12", 200, 110, 90, 21);
    Edit4 = MakeControl<TEdit>(this, GroupBox3, "Edit4", 8, 137, 90, 21);
    Edit5 = MakeControl<TEdit>(this, GroupBox3, "Edit5", 104, 137, 90, 21);
    Edit6 = MakeControl<TEdit>(this, GroupBox3, "Edit6", 200, 137, 90, 21);
    Edit8 = MakeControl<TEdit>(this, GroupBox3, "Edit8", 8, 164, 90, 21);
    Chart1 = MakeControl<TChartSlot>(this, this, "Chart1", 0, 0, 1036, 260);
    Chart1->SetAlign(alClient);
}

TForm2::~TForm2()
{
    if (Form2 == this)
        Form2 = nullptr;
}
