#include "core/forms/TForm3.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"

using namespace Qt::Literals::StringLiterals;

TForm3* Form3 = nullptr;

TForm3::TForm3(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form3"_s);
    SetBounds(0, 0, 414, 384);
    SpeedPanel = MakeControl<TPanel>(this, this, "SpeedPanel", 0, 0, 406, 45);
    SpeedPanel->SetAlign(alTop);
    KontTisk = MakeControl<TSpeedButton>(this, SpeedPanel, "KontTisk", 8, 8, 25, 25);
    ExitBtn = MakeControl<TBitBtn>(this, SpeedPanel, "ExitBtn", 39, 8, 75, 25);
    StringGrid1 = MakeControl<TStringGrid>(this, this, "StringGrid1", 0, 0, 406, 200);
    StringGrid1->SetAlign(alClient);
    SetGridShape(StringGrid1, 2, 15, 0, 0);
}

TForm3::~TForm3()
{
    if (Form3 == this)
        Form3 = nullptr;
}
