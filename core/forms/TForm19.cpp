/*
 * Builds the summation window: a panel with two rows of labels and commands on top, and below it
 * an editable input table that fills the rest. The table's shape is set before its column widths,
 * so that the columns being sized already exist.
 */
#include "core/forms/TForm19.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm19* Form19 = nullptr;

TForm19::TForm19(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form19"_s);
    SetBounds(0, 0, 770, 440);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 762, 68);
    Panel1->SetAlign(alTop);
    Label1 = MakeControl<TLabel>(this, Panel1, "Label1", 8, 8, 120, 13);
    Label2 = MakeControl<TLabel>(this, Panel1, "Label2", 134, 8, 150, 13);
    Label16 = MakeControl<TLabel>(this, Panel1, "Label16", 290, 8, 120, 13);
    MaxIntS = MakeControl<TLabel>(this, Panel1, "MaxIntS", 416, 8, 70, 13);
    // The small buttons follow each other in steps of 31, a width of 25 and a gap of 6, from 492
    // to 616.
    OtevriSum = MakeControl<TSpeedButton>(this, Panel1, "OtevriSum", 492, 8, 25, 25);
    SaveSuma = MakeControl<TSpeedButton>(this, Panel1, "SaveSuma", 523, 8, 25, 25);
    DelRow = MakeControl<TSpeedButton>(this, Panel1, "DelRow", 554, 8, 25, 25);
    GrafHistSuma = MakeControl<TSpeedButton>(this, Panel1, "GrafHistSuma", 585, 8, 25, 25);
    OtevHistSuma = MakeControl<TSpeedButton>(this, Panel1, "OtevHistSuma", 616, 8, 25, 25);
    VypocetSuma = MakeControl<TBitBtn>(this, Panel1, "VypocetSuma", 647, 8, 90, 25);
    // The first row already ends at 647 + 90 = 737 of 762, so this button opens a second one,
    // ending at 64 inside the panel's 68.
    ExitForm19 = MakeControl<TBitBtn>(this, Panel1, "ExitForm19", 8, 39, 75, 25);
    StrGrSumaProm = MakeControl<TInputGrid>(this, this, "StrGrSumaProm", 0, 0, 762, 200);
    StrGrSumaProm->SetAlign(alClient);
    StrGrSumaProm->SetOptions(StrGrSumaProm->Options() | goEditing);
    SetGridShape(StrGrSumaProm, 9, 17, 1, 1);
    StrGrSumaProm->SetColWidths(3, 76);  // Min, Max: "   118.43750"
    StrGrSumaProm->SetColWidths(4, 76);
    StrGrSumaProm->SetColWidths(6, 150);
    StrGrSumaProm->SetColWidths(7, 120);
}

TForm19::~TForm19()
{
    // Leaves the global untouched if it names another instance.
    if (Form19 == this)
        Form19 = nullptr;
}
