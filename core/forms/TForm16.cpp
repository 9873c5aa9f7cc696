/*
 * Builds a small window with a label and an edit box side by side, and clears the global pointer
 * when the instance it names is destroyed.
 */
#include "core/forms/TForm16.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm16* Form16 = nullptr;

TForm16::TForm16(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form16"_s);
    SetBounds(0, 0, 300, 80);
    Label1 = MakeControl<TLabel>(this, this, "Label1", 8, 8, 120, 13);
    Edit1 = MakeControl<TEdit>(this, this, "Edit1", 134, 8, 150, 21);
}

TForm16::~TForm16()
{
    if (Form16 == this)
        Form16 = nullptr;
}
