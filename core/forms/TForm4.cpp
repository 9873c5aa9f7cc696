#include "core/forms/TForm4.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm4* Form4 = nullptr;

TForm4::TForm4(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form4"_s);
    SetBounds(0, 0, 342, 539);
    Label1 = MakeControl<TLabel>(this, this, "Label1", 8, 8, 300, 13);
    Label2 = MakeControl<TLabel>(this, this, "Label2", 8, 27, 300, 13);
    Label3 = MakeControl<TLabel>(this, this, "Label3", 8, 46, 300, 13);
    Label4 = MakeControl<TLabel>(this, this, "Label4", 8, 65, 300, 13);
    Label6 = MakeControl<TLabel>(this, this, "Label6", 8, 84, 300, 13);
    Label7 = MakeControl<TLabel>(this, this, "Label7", 8, 103, 300, 13);
    Label8 = MakeControl<TLabel>(this, this, "Label8", 8, 122, 300, 13);
    Label9 = MakeControl<TLabel>(this, this, "Label9", 8, 141, 300, 13);
    Label10 = MakeControl<TLabel>(this, this, "Label10", 8, 160, 300, 13);
    BitBtn1 = MakeControl<TBitBtn>(this, this, "BitBtn1", 8, 179, 95, 25);
    BitBtn2 = MakeControl<TBitBtn>(this, this, "BitBtn2", 109, 179, 95, 25);
    BitBtn3 = MakeControl<TBitBtn>(this, this, "BitBtn3", 210, 179, 95, 25);
    BitBtn4 = MakeControl<TBitBtn>(this, this, "BitBtn4", 8, 210, 95, 25);
}

TForm4::~TForm4()
{
    if (Form4 == this)
        Form4 = nullptr;
}
