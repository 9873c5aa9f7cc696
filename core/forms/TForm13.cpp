/*
 * Builds a window of fixed width whose list box fills it, and clears the global pointer when the
 * instance it names is destroyed.
 */
#include "core/forms/TForm13.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm13* Form13 = nullptr;

TForm13::TForm13(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form13"_s);
    HelpContexts::Set(this, 112);
    SetBounds(0, 0, 400, 600);
    SetConstraints({400, 600, 400, 0});  // exactly as wide, at least as high
    ListBox1 = MakeControl<TListBox>(this, this, "ListBox1", 0, 0, 392, 120);
    // The alignment overrides the 392 by 120 given above.
    ListBox1->SetAlign(alClient);
}

TForm13::~TForm13()
{
    if (Form13 == this)
        Form13 = nullptr;
}
