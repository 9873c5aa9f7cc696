#include "core/forms/TForm8.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm8* Form8 = nullptr;

TForm8::TForm8(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form8"_s);
    SetBounds(0, 0, 914, 325);
    SetConstraints({914, 325, 914, 325});
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 906, 33);
    Panel1->SetAlign(alTop);
    JmenoProGrupy = MakeControl<TLabel>(this, Panel1, "JmenoProGrupy", 8, 8, 60, 13);
    NazGrupy = MakeControl<TLabel>(this, Panel1, "NazGrupy", 74, 8, 500, 13);
    ExitForm8 = MakeControl<TBitBtn>(this, Panel1, "ExitForm8", 642, 8, 75, 25);
    CBTypPromGrupy = MakeControl<TComboBox>(this, this, "CBTypPromGrupy", 8, 41, 150, 21);
    // A list to choose from, as the main window's type list; it opens wide enough for its
    // texts over the type column.
    CBTypPromGrupy->SetStyle(csDropDownList);
    CBTypPromGrupy->SetDropDownWidth(160);
    CBTypPromGrupy->SetVisible(false);
    StrGrGrupyProm = MakeControl<TStringGrid>(this, this, "StrGrGrupyProm", 0, 0, 906, 200);
    StrGrGrupyProm->SetAlign(alClient);
    SetGridShape(StrGrGrupyProm, 9, 11, 1, 1);
    // Wide enough for the longest type name ("Parametrické rozdělení") and for Min and Max
    // as their display texts give them ("-1.23457E+05").
    for (int c = 0; const int w : {24, 70, 130, 90, 84, 84, 60, 150, 120})
        StrGrGrupyProm->SetColWidths(c++, w);
    // The chart and open-file buttons sit at the right end of the cell chosen, as in the
    // main window's variable grid, and show only while they have the focus.
    GrafHistGrupy = MakeControl<TBitBtn>(this, this, "GrafHistGrupy", 0, 0, 18, 18);
    GrafHistGrupy->SetCaption(u"G"_s);
    OtevHistGrupy = MakeControl<TBitBtn>(this, this, "OtevHistGrupy", 0, 0, 18, 18);
    OtevHistGrupy->SetCaption(u"..."_s);
    GrafHistGrupy->Hide();
    OtevHistGrupy->Hide();
}

TForm8::~TForm8()
{
    if (Form8 == this)
        Form8 = nullptr;
}
