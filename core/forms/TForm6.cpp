/*
 * Builds a window with a profile list, a unit list and buttons on a panel aligned to the top,
 * above a grid aligned to the client area.
 */
#include "core/forms/TForm6.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm6* Form6 = nullptr;

TForm6::TForm6(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form6"_s);
    SetBounds(0, 0, 900, 600);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 892, 70);
    Panel1->SetAlign(alTop);
    Label3 = MakeControl<TLabel>(this, Panel1, "Label3", 8, 8, 60, 13);
    CBProfil = MakeControl<TComboBox>(this, Panel1, "CBProfil", 74, 8, 90, 21);
    CBProfil->Items()->SetStringList({u"IPE"_s, u"IPEA"_s, u"IPEO"_s, u"IPN"_s, u"UPE"_s, u"UAP"_s, u"UPN"_s, u"HEB"_s, u"HEA"_s, u"HEM"_s, u"HEAA"_s, u"HE"_s, u"HL"_s, u"HD"_s, u"HP"_s, u""_s});
    Label1 = MakeControl<TLabel>(this, Panel1, "Label1", 170, 8, 130, 13);
    CBJednotky = MakeControl<TComboBox>(this, Panel1, "CBJednotky", 306, 8, 80, 21);
    // The leading blanks belong to the item texts: each is six characters long, so code that
    // compares the chosen unit with a bare "mm" has to strip them first.
    CBJednotky->Items()->SetStringList({u"    mm"_s, u"    cm"_s, u"     m"_s});
    Panel2 = MakeControl<TPanel>(this, Panel1, "Panel2", 392, 8, 160, 25);
    LabVyb = MakeControl<TLabel>(this, Panel2, "LabVyb", 6, 6, 148, 13);
    Vlozit = MakeControl<TBitBtn>(this, Panel1, "Vlozit", 558, 8, 90, 25);
    Cancel = MakeControl<TBitBtn>(this, Panel1, "Cancel", 654, 8, 90, 25);
    StrGrProf = MakeControl<TStringGrid>(this, this, "StrGrProf", 0, 0, 892, 200);
    StrGrProf->SetAlign(alClient);
    SetGridShape(StrGrProf, 18, 18, 1, 1);
}

TForm6::~TForm6()
{
    // A window that is not the one Form6 points to leaves the pointer alone when it is destroyed.
    if (Form6 == this)
        Form6 = nullptr;
}
