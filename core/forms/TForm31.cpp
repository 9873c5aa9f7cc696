#include "core/forms/TForm31.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm31* Form31 = nullptr;

TForm31::TForm31(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form31"_s);
    SetBounds(0, 0, 570, 300);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 562, 295);
    Panel1->SetAlign(alClient);
    Label1 = MakeControl<TLabel>(this, Panel1, "Label1", 8, 8, 360, 13);
    Label2 = MakeControl<TLabel>(this, Panel1, "Label2", 8, 27, 360, 13);
    Label6 = MakeControl<TLabel>(this, Panel1, "Label6", 8, 46, 360, 13);
    Label7 = MakeControl<TLabel>(this, Panel1, "Label7", 8, 65, 360, 13);
    Label9 = MakeControl<TLabel>(this, Panel1, "Label9", 8, 84, 360, 13);
    Label10 = MakeControl<TLabel>(this, Panel1, "Label10", 8, 103, 360, 13);
    Image1 = MakeControl<TImage>(this, Panel1, "Image1", 374, 103, 180, 180);
    Timer1 = MakeTimer(this, "Timer1");
    SetBorderStyle(bsNone);
    Timer1->SetInterval(7000);
    Timer1->SetEnabled(false);
}

TForm31::~TForm31()
{
    if (Form31 == this)
        Form31 = nullptr;
}
