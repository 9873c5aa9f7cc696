/*
 * Builds a small dialog with a prompt, a list of three numbered entries and an OK button.
 */
#include "core/forms/TForm34.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm34* Form34 = nullptr;

TForm34::TForm34(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form34"_s);
    SetBounds(0, 0, 350, 150);
    Label1 = MakeControl<TLabel>(this, this, "Label1", 8, 8, 320, 13);
    CBZavPar = MakeControl<TComboBox>(this, this, "CBZavPar", 8, 27, 320, 21);
    // The entries count from 1 but the item indexes from 0, so "2:" is index 1; none is selected
    // here.
    CBZavPar->Items()->SetStringList({u"1:"_s, u"2:"_s, u"3:"_s});
    ZavriKonec = MakeControl<TBitBtn>(this, this, "ZavriKonec", 253, 60, 75, 25);
    ZavriKonec->SetCaption(u"OK"_s);
}

TForm34::~TForm34()
{
    if (Form34 == this)
        Form34 = nullptr;
}
