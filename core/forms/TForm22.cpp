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
    SetConstraints({337, 99, 337, 99});
    SetCursor(crHourGlass);
    // The headline with the elapsed time beside it; below, the caption "Variables :" and
    // the variable being treated, and the stop button at the right.
    Label1 = MakeControl<TLabel>(this, this, "Label1", 8, 8, 240, 13);
    LBDobaVyp = MakeControl<TLabel>(this, this, "LBDobaVyp", 256, 8, 72, 13);
    Label2 = MakeControl<TLabel>(this, this, "Label2", 8, 34, 70, 13);
    Label3 = MakeControl<TLabel>(this, this, "Label3", 80, 34, 150, 13);
    Label3->SetAutoSize(false);
    BPrerus = MakeControl<TBitBtn>(this, this, "BPrerus", 238, 30, 90, 25);
    SetBorderIcons(0);
    LBDobaVyp->SetCaption(u"00:00:00"_s);
}

TForm22::~TForm22()
{
    if (Form22 == this)
        Form22 = nullptr;
}
