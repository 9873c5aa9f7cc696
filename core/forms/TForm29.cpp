/*
 * Lays out a small window of fixed size: a three-row grid, a number field, two lists side by side
 * in a group box and a row of buttons.
 */
#include "core/forms/TForm29.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm29* Form29 = nullptr;

TForm29::TForm29(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form29"_s);
    SetBounds(0, 0, 415, 345);
    // The lower and upper limits are equal, so the size cannot change and the fixed positions
    // below need no resize handling.
    SetConstraints({415, 345, 415, 345});
    SetFormStyle(fsStayOnTop);
    StringGrid1 = MakeControl<TStringGrid>(this, this, "StringGrid1", 8, 8, 391, 76);
    SetGridShape(StringGrid1, 2, 3, 1, 0);
    StringGrid1->SetColWidths(0, 220);
    StringGrid1->SetColWidths(1, 147);
    Label2 = MakeControl<TLabel>(this, this, "Label2", 8, 90, 120, 13);
    PocetDeleni = MakeControl<TSpinEdit>(this, this, "PocetDeleni", 134, 90, 60, 22);
    GroupBox1 = MakeControl<TGroupBox>(this, this, "GroupBox1", 8, 118, 391, 170);
    LBVysledky = MakeControl<TListBox>(this, GroupBox1, "LBVysledky", 8, 18, 240, 150);
    // Positions count from the group box: the first list ends at 8 + 240 = 248, which leaves a gap
    // of 6 before this one.
    LBOdDo = MakeControl<TListBox>(this, GroupBox1, "LBOdDo", 254, 18, 130, 150);
    RunModelu = MakeControl<TBitBtn>(this, this, "RunModelu", 8, 294, 90, 25);
    BitBtn1 = MakeControl<TBitBtn>(this, this, "BitBtn1", 104, 294, 90, 25);
    ExitProgram = MakeControl<TBitBtn>(this, this, "ExitProgram", 200, 294, 90, 25);
}

TForm29::~TForm29()
{
    if (Form29 == this)
        Form29 = nullptr;
}
