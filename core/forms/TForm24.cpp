#include "core/forms/TForm24.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm24* Form24 = nullptr;

TForm24::TForm24(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form24"_s);
    SetBounds(0, 0, 450, 170);
    Panel3 = MakeControl<TPanel>(this, this, "Panel3", 0, 0, 442, 33);
    Panel3->SetAlign(alTop);
    Label1 = MakeControl<TLabel>(this, this, "Label1", 8, 41, 420, 13);
    Label2 = MakeControl<TLabel>(this, this, "Label2", 8, 60, 420, 13);
    LBDobaVyp = MakeControl<TLabel>(this, this, "LBDobaVyp", 8, 79, 120, 13);
    Graf = MakeControl<TBitBtn>(this, this, "Graf", 134, 79, 90, 25);
    RunFunSpo = MakeControl<TBitBtn>(this, this, "RunFunSpo", 230, 79, 90, 25);
}

TForm24::~TForm24()
{
    if (Form24 == this)
        Form24 = nullptr;
}
