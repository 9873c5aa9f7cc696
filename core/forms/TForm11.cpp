/*
 * Builds a window with a button panel along the bottom, an editable table filling the rest and a
 * second grid that starts hidden. The width is held at 720, while the height may grow from 310 to
 * 760.
 */
#include "core/forms/TForm11.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm11* Form11 = nullptr;

TForm11::TForm11(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form11"_s);
    SetBounds(0, 0, 720, 310);
    SetConstraints({720, 310, 720, 760});
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 712, 41);
    Panel1->SetAlign(alBottom);
    Label1 = MakeControl<TLabel>(this, Panel1, "Label1", 8, 14, 440, 13);
    // The RUN waits for this button: it says that it goes on.
    ExitProgram = MakeControl<TBitBtn>(this, Panel1, "ExitProgram", 456, 8, 150, 25);
    StrGrOdhad = MakeControl<TStringGrid>(this, this, "StrGrOdhad", 0, 0, 712, 200);
    StrGrOdhad->SetAlign(alClient);
    SetGridShape(StrGrOdhad, 6, 31, 1, 1);
    // Editing is added to the options already set, which stay as they are.
    StrGrOdhad->SetOptions(StrGrOdhad->Options() | goEditing);
    StringGrid1 = MakeControl<TStringGrid>(this, this, "StringGrid1", 8, 8, 196, 200);
    SetGridShape(StringGrid1, 3, 31, 1, 1);
    StringGrid1->SetVisible(false);
    SetBorderIcons(0);
    // c advances with the list, so 19 goes to column 0 and 101 to column 5.
    for (int c = 0; const int w : {19, 64, 273, 105, 103, 101})
        StrGrOdhad->SetColWidths(c++, w);
    StrGrOdhad->SetCells(3, 0, u"   Min"_s);
    StrGrOdhad->SetCells(4, 0, u"   Max"_s);
}

TForm11::~TForm11()
{
    // Destroying another instance leaves the global alone.
    if (Form11 == this)
        Form11 = nullptr;
}
