#include "core/forms/TForm26.h"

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
    Nastaven2 = MakeMenuItem(this, PopupMenu1->Items(), "Nastaven2");
    Bitmapa = MakeMenuItem(this, Nastaven2, "Bitmapa");
    Bitmapa->SetCaption(u"Bitmap"_s);
    Metafile = MakeMenuItem(this, Nastaven2, "Metafile");
    Metafile->SetCaption(u"Metafile"_s);
    JPGFile = MakeMenuItem(this, Nastaven2, "JPGFile");
    JPGFile->SetCaption(u"JPEG"_s);
    Schranka = MakeMenuItem(this, Nastaven2, "Schranka");
    SpeedPanel = MakeControl<TPanel>(this, this, "SpeedPanel", 0, 0, 878, 78);
    SpeedPanel->SetAlign(alTop);
    DuzCommander1 = MakeControl<TPanel>(this, SpeedPanel, "DuzCommander1", 8, 8, 160, 27);
    UlozGraf = MakeControl<TSpeedButton>(this, SpeedPanel, "UlozGraf", 174, 8, 25, 25);
    UlozGraf->SetPopupMenu(PopupMenu1);
    SpeedButton1 = MakeControl<TSpeedButton>(this, SpeedPanel, "SpeedButton1", 205, 8, 25, 25);
    ChB_TypHist = MakeControl<TCheckBox>(this, SpeedPanel, "ChB_TypHist", 236, 8, 130, 17);
    CheckBox1 = MakeControl<TCheckBox>(this, SpeedPanel, "CheckBox1", 372, 8, 110, 17);
    Label1 = MakeControl<TLabel>(this, SpeedPanel, "Label1", 488, 8, 90, 13);
    Label2 = MakeControl<TLabel>(this, SpeedPanel, "Label2", 584, 8, 70, 13);
    SpinEdAngle = MakeControl<TSpinEdit>(this, SpeedPanel, "SpinEdAngle", 660, 8, 50, 22);
    CBValInd = MakeControl<TComboBox>(this, SpeedPanel, "CBValInd", 716, 8, 90, 21);
    CBValInd->Items()->SetStringList({u"Index x"_s, u"Value  x"_s, u""_s});
    VypocetParaRoz = MakeControl<TBitBtn>(this, SpeedPanel, "VypocetParaRoz", 8, 41, 75, 25);
    Vlozit = MakeControl<TBitBtn>(this, SpeedPanel, "Vlozit", 89, 41, 75, 25);
    BitBtn1 = MakeControl<TBitBtn>(this, SpeedPanel, "BitBtn1", 170, 41, 75, 25);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 300, 488);
    Panel1->SetAlign(alLeft);
    GBTypRozd = MakeControl<TGroupBox>(this, Panel1, "GBTypRozd", 8, 8, 284, 95);
    Label11 = MakeControl<TLabel>(this, GBTypRozd, "Label11", 8, 18, 40, 13);
    CBTypRozdeleni = MakeControl<TComboBox>(this, GBTypRozd, "CBTypRozdeleni", 54, 18, 200, 21);
    CBTypRozdeleni->Items()->SetStringList({u"Normal"_s, u"LogNormal_2P"_s, u"Gumbelovo_I"_s, u"Gumbelovo_II"_s, u"Raised-cosine"_s, u"Cauchy"_s, u"Fisher-Tippett"_s, u"Laplace"_s, u"Logistic"_s, u"Weibull"_s, u"Rayleigh"_s, u"Lévy"_s, u"Beta"_s, u"Beta at zero"_s, u"Beta general"_s, u"Gama"_s, u"Snedecorovo"_s, u"Pareto"_s, u"Uniform"_s, u"Triangular"_s, u"Exponential"_s, u"X2"_s, u"Half-Logistic"_s, u"LogNormal_3P"_s});
    Label4 = MakeControl<TLabel>(this, GBTypRozd, "Label4", 8, 45, 60, 13);
    EdPocetIntervalu = MakeControl<TEdit>(this, GBTypRozd, "EdPocetIntervalu", 74, 45, 60, 21);
    Label6 = MakeControl<TLabel>(this, GBTypRozd, "Label6", 140, 45, 100, 13);
    EdEps = MakeControl<TEdit>(this, GBTypRozd, "EdEps", 8, 72, 90, 21);
    GBParametry = MakeControl<TGroupBox>(this, Panel1, "GBParametry", 8, 109, 284, 95);
    EdPara1 = MakeControl<TEdit>(this, GBParametry, "EdPara1", 8, 18, 120, 21);
    EdPara2 = MakeControl<TEdit>(this, GBParametry, "EdPara2", 134, 18, 120, 21);
    EdPara3 = MakeControl<TEdit>(this, GBParametry, "EdPara3", 8, 45, 120, 21);
    EdPara4 = MakeControl<TEdit>(this, GBParametry, "EdPara4", 134, 45, 120, 21);
    EdMin = MakeControl<TEdit>(this, GBParametry, "EdMin", 8, 72, 120, 21);
    EdMax = MakeControl<TEdit>(this, GBParametry, "EdMax", 134, 72, 120, 21);
    LabPara1 = MakeControl<TLabel>(this, GBParametry, "LabPara1", 8, 4, 120, 13);
    LabPara2 = MakeControl<TLabel>(this, GBParametry, "LabPara2", 134, 4, 120, 13);
    LabPara3 = MakeControl<TLabel>(this, GBParametry, "LabPara3", 8, 31, 120, 13);
    LabPara4 = MakeControl<TLabel>(this, GBParametry, "LabPara4", 134, 31, 120, 13);
    CBMarks = MakeControl<TComboBox>(this, SpeedPanel, "CBMarks", 812, 8, 60, 21);
    CBMarks->Items()->SetStringList({u"Value"_s, u"Label"_s, u"Label and value"_s, u"X value"_s,
                                     u"X and Y"_s, u"Point index"_s});
    BChar = MakeControl<TBitBtn>(this, SpeedPanel, "BChar", 251, 41, 75, 25);
    StringGrid1 = MakeControl<TStringGrid>(this, Panel1, "StringGrid1", 8, 210, 284, 110);
    SetGridShape(StringGrid1, 2, 5, 1, 0);
    StringGrid1->SetColWidths(0, 156);
    StringGrid1->SetColWidths(1, 104);
    StringGrid2 = MakeControl<TStringGrid>(this, Panel1, "StringGrid2", 8, 326, 284, 150);
    SetGridShape(StringGrid2, 5, 12, 0, 1);
    Chart1L = MakeControl<TChartSlot>(this, this, "Chart1L", 0, 0, 878, 260);
    Chart1L->SetAlign(alClient);
}

TForm26::~TForm26()
{
    if (Form26 == this)
        Form26 = nullptr;
}
