/*
 * Builds a window with two texts and a check box under one another, 6 pixels apart.
 */
#include "core/forms/TForm30.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm30* Form30 = nullptr;

TForm30::TForm30(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form30"_s);
    SetBounds(0, 0, 605, 205);
    Label1 = MakeControl<TLabel>(this, this, "Label1", 8, 8, 580, 100);
    Label1->SetWordWrap(true);  // a notice of several lines
    Label2 = MakeControl<TLabel>(this, this, "Label2", 8, 114, 580, 13);
    CheckBox1 = MakeControl<TCheckBox>(this, this, "CheckBox1", 8, 133, 580, 17);
}

TForm30::~TForm30()
{
    // Another instance may be the current one, so the pointer is cleared only when it names this
    // window.
    if (Form30 == this)
        Form30 = nullptr;
}
