#include "core/forms/TForm22.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm22* Form22 = nullptr;

TForm22::TForm22(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form22"_s);
    SetBounds(0, 0, 337, 99);
    Label1 = MakeControl<TLabel>(this, this, "Label1", 8, 8, 250, 13);
    Label2 = MakeControl<TLabel>(this, this, "Label2", 8, 27, 80, 13);
    LBDobaVyp = MakeControl<TLabel>(this, this, "LBDobaVyp", 94, 27, 80, 13);
    BPrerus = MakeControl<TBitBtn>(this, this, "BPrerus", 180, 27, 90, 25);
    SetBorderIcons(0);
    LBDobaVyp->SetCaption(u"00:00:00"_s);
}

TForm22::~TForm22()
{
    if (Form22 == this)
        Form22 = nullptr;
}
