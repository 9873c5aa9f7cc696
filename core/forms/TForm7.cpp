/*
 * Builds a small window with a grid at the top and one row of a label, a spin field and buttons
 * below it, all placed directly on the window.
 */
#include "core/forms/TForm7.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm7* Form7 = nullptr;

TForm7::TForm7(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form7"_s);
    SetBounds(0, 0, 820, 131);
    StrGrPro2 = MakeControl<TStringGrid>(this, this, "StrGrPro2", 8, 8, 790, 52);
    SetGridShape(StrGrPro2, 9, 2, 1, 1);
    Label16 = MakeControl<TLabel>(this, this, "Label16", 8, 66, 100, 13);
    MaxIntPro = MakeControl<TSpinEdit>(this, this, "MaxIntPro", 114, 66, 70, 22);
    GrafHistInt = MakeControl<TBitBtn>(this, this, "GrafHistInt", 190, 66, 25, 25);
    Vlozit = MakeControl<TBitBtn>(this, this, "Vlozit", 221, 66, 90, 25);
    Cancel = MakeControl<TBitBtn>(this, this, "Cancel", 317, 66, 90, 25);
}

TForm7::~TForm7()
{
    // Keeps Form7 from dangling, but leaves it alone when it points to another instance.
    if (Form7 == this)
        Form7 = nullptr;
}
