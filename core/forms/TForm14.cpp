#include "core/forms/TForm14.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HelpContexts.h"

using namespace Qt::Literals::StringLiterals;

TForm14* Form14 = nullptr;

TForm14::TForm14(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form14"_s);
    HelpContexts::Set(this, 117);
    SetBounds(0, 0, 500, 355);
    SetConstraints({500, 355, 500, 0});
    ValueListEditor1 = MakeControl<TStringGrid>(this, this, "ValueListEditor1", 0, 0, 492, 54);
    ValueListEditor1->SetAlign(alClient);
    SetGridShape(ValueListEditor1, 2, 2, 0, 1);
    // The view opens at the keys: a grid scrolled sideways shows its current cell.
    ValueListEditor1->SetCol(0);
}

TForm14::~TForm14()
{
    if (Form14 == this)
        Form14 = nullptr;
}
