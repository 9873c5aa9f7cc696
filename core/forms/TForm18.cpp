#include "core/forms/TForm18.h"

#include "core/forms/ChartSlot.h"
#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm18* Form18 = nullptr;

TForm18::TForm18(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form18"_s);
    SetBounds(0, 0, 696, 475);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 688, 33);
    Panel1->SetAlign(alTop);
    Label1 = MakeControl<TLabel>(this, Panel1, "Label1", 8, 8, 50, 13);
    CheBoGraf_FS = MakeControl<TCheckBox>(this, Panel1, "CheBoGraf_FS", 64, 8, 120, 17);
    CheBoPorucha = MakeControl<TCheckBox>(this, Panel1, "CheBoPorucha", 190, 8, 120, 17);
    EdDX = MakeControl<TEdit>(this, Panel1, "EdDX", 316, 8, 50, 21);
    EdDY = MakeControl<TEdit>(this, Panel1, "EdDY", 372, 8, 50, 21);
    BitBtn2 = MakeControl<TBitBtn>(this, Panel1, "BitBtn2", 428, 8, 75, 25);
    BVykresliGraf = MakeControl<TBitBtn>(this, Panel1, "BVykresliGraf", 509, 8, 75, 25);
    ButPorucha = MakeControl<TBitBtn>(this, Panel1, "ButPorucha", 590, 8, 75, 25);
    Chart1 = MakeControl<TChartSlot>(this, this, "Chart1", 0, 0, 688, 260);
    Chart1->SetAlign(alClient);
}

TForm18::~TForm18()
{
    if (Form18 == this)
        Form18 = nullptr;
}
