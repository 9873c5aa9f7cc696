/*
 * Builds a form with a strip of labels and buttons along the top and an editable grid filling the
 * rest. The constructor only creates and lays out the controls; it attaches no event handlers.
 */
#include "core/forms/TForm10.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

// The constructor leaves this null, so whoever creates the form has to assign it.
TForm10* Form10 = nullptr;

TForm10::TForm10(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form10"_s);
    SetBounds(0, 0, 750, 322);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 742, 68);
    Panel1->SetAlign(alTop);
    // Controls in this row sit 6 pixels apart: 8 + 120 + 6 puts the next at 134, and the last ends
    // at 647 + 90 = 737, inside the panel's 742.
    Label1 = MakeControl<TLabel>(this, Panel1, "Label1", 8, 8, 120, 13);
    Label2 = MakeControl<TLabel>(this, Panel1, "Label2", 134, 8, 150, 13);
    Label16 = MakeControl<TLabel>(this, Panel1, "Label16", 290, 8, 120, 13);
    MaxIntK = MakeControl<TLabel>(this, Panel1, "MaxIntK", 416, 8, 70, 13);
    OtevriKomb = MakeControl<TSpeedButton>(this, Panel1, "OtevriKomb", 492, 8, 25, 25);
    SaveKomb = MakeControl<TSpeedButton>(this, Panel1, "SaveKomb", 523, 8, 25, 25);
    DelRow = MakeControl<TSpeedButton>(this, Panel1, "DelRow", 554, 8, 25, 25);
    GrafHistKomb = MakeControl<TSpeedButton>(this, Panel1, "GrafHistKomb", 585, 8, 25, 25);
    OtevHistKomb = MakeControl<TSpeedButton>(this, Panel1, "OtevHistKomb", 616, 8, 25, 25);
    VypocetKomb = MakeControl<TBitBtn>(this, Panel1, "VypocetKomb", 647, 8, 90, 25);
    ExitForm8 = MakeControl<TBitBtn>(this, Panel1, "ExitForm8", 8, 39, 75, 25);
    StrGrKombProm = MakeControl<TInputGrid>(this, this, "StrGrKombProm", 0, 0, 742, 200);
    StrGrKombProm->SetAlign(alClient);
    // OR-ing adds editing while keeping the options already set.
    StrGrKombProm->SetOptions(StrGrKombProm->Options() | goEditing);
    SetGridShape(StrGrKombProm, 8, 11, 1, 1);
    StrGrKombProm->SetColWidths(3, 76);  // Min, Max: "   118.43750"
    StrGrKombProm->SetColWidths(4, 76);
    StrGrKombProm->SetColWidths(6, 150);
    StrGrKombProm->SetColWidths(7, 120);
}

// Clears the global only when it points to this instance, so destroying another TForm10 leaves it
// intact.
TForm10::~TForm10()
{
    if (Form10 == this)
        Form10 = nullptr;
}
