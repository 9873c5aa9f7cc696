#include "core/forms/TForm33.h"

#include "core/forms/ChartSlot.h"
#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm33* Form33 = nullptr;

TForm33::TForm33(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form33"_s);
    SetBounds(0, 0, 1024, 600);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 1016, 60);
    Panel1->SetAlign(alTop);
    Label4 = MakeControl<TLabel>(this, Panel1, "Label4", 8, 8, 300, 13);
    CBVyber = MakeControl<TComboBox>(this, Panel1, "CBVyber", 314, 8, 180, 21);
    CBVyber->Items()->SetStringList({u"Raw data"_s, u"Histograms of RawData"_s});
    Label3 = MakeControl<TLabel>(this, Panel1, "Label3", 500, 8, 100, 13);
    CBTypVyberu = MakeControl<TComboBox>(this, Panel1, "CBTypVyberu", 606, 8, 180, 21);
    // The sort key is chosen, never typed: a click anywhere on the list opens it.
    CBTypVyberu->SetStyle(csDropDownList);
    CBTypVyberu->Items()->SetStringList({u""_s, u"Closeness"_s, u"Median"_s, u"Mode"_s, u"Average"_s, u"Standard deviation"_s, u"Dispersion"_s, u"Variation [%]"_s, u"Skewness"_s, u"Kurtosis"_s});
    ChBVymazRadkuTab = MakeControl<TCheckBox>(this, Panel1, "ChBVymazRadkuTab", 792, 8, 110, 17);
    BKonec = MakeControl<TBitBtn>(this, Panel1, "BKonec", 908, 8, 75, 25);
    SGCharPDZ = MakeControl<TStringGrid>(this, this, "SGCharPDZ", 8, 68, 1000, 52);
    SetGridShape(SGCharPDZ, 4, 2, 1, 1);
    Label1 = MakeControl<TLabel>(this, this, "Label1", 8, 126, 900, 13);
    // Room for the heading row, the raw data's row and the horizontal scroll bar.
    SGCharPD = MakeControl<TStringGrid>(this, this, "SGCharPD", 8, 145, 1000, 70);
    SetGridShape(SGCharPD, 11, 2, 1, 1);
    Label2 = MakeControl<TLabel>(this, this, "Label2", 8, 221, 900, 13);
    SGChar = MakeControl<TStringGrid>(this, this, "SGChar", 0, 0, 1016, 250);
    SGChar->SetAlign(alBottom);
    SetGridShape(SGChar, 12, 24, 1, 1);
    SGChar->SetOptions(SGChar->Options() | goRowSelect);
    // The statistics columns as wide as their headings in either language.
    for (auto [grid, first] : {std::pair{SGCharPD, 5}, std::pair{SGChar, 5}}) {
        grid->SetColWidths(first, 96);
        grid->SetColWidths(first + 1, 128);
        grid->SetColWidths(first + 2, 70);
        grid->SetColWidths(first + 3, 132);
    }
    SGCharPDZ->SetColWidths(1, 96);
    SGCharPDZ->SetColWidths(2, 128);
    SGChar->SetColWidths(11, 72);
    // The raw data's histogram and the fit shown, side by side above the fit table.
    Chart1 = MakeControl<TChartSlot>(this, this, "Chart1", 8, 240, 496, 102);
    Chart2 = MakeControl<TChartSlot>(this, this, "Chart2", 512, 240, 496, 102);
}

TForm33::~TForm33()
{
    if (Form33 == this)
        Form33 = nullptr;
}
