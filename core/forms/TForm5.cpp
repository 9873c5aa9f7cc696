/*
 * Builds the controls of a window in its constructor: a panel aligned to the top holds the entry
 * row and the buttons, and a list aligned to the client area takes the rest.
 */
#include "core/forms/TForm5.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm5* Form5 = nullptr;

TForm5::TForm5(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form5"_s);
    SetBounds(0, 0, 610, 600);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 602, 70);
    Panel1->SetAlign(alTop);
    Label1 = MakeControl<TLabel>(this, Panel1, "Label1", 8, 8, 150, 13);
    Edit1 = MakeControl<TEdit>(this, Panel1, "Edit1", 164, 8, 260, 21);
    BitBtn1 = MakeControl<TBitBtn>(this, Panel1, "BitBtn1", 430, 8, 90, 25);
    Konec = MakeControl<TBitBtn>(this, Panel1, "Konec", 8, 39, 90, 25);
    BDelphi7 = MakeControl<TBitBtn>(this, Panel1, "BDelphi7", 104, 39, 90, 25);
    ButonDelphi = MakeControl<TBitBtn>(this, Panel1, "ButonDelphi", 200, 39, 90, 25);
    ListBoxDDL = MakeControl<TListBox>(this, this, "ListBoxDDL", 0, 0, 602, 120);
    ListBoxDDL->SetAlign(alClient);
}

TForm5::~TForm5()
{
    // Form5 is cleared only when it points at this very window, so destroying a second instance
    // leaves a pointer to the first one intact.
    if (Form5 == this)
        Form5 = nullptr;
}
