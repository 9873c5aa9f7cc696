/*
 * Builds the dialog shown after an interrupted interval optimisation: four text lines, a group
 * with one label and four edit fields, and two buttons below. Positions are fixed and nothing is
 * aligned, so a taller part means moving what lies under it by hand.
 */
#include "core/forms/TForm25.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm25* Form25 = nullptr;

TForm25::TForm25(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form25"_s);
    SetBounds(0, 0, 560, 265);
    Label2 = MakeControl<TLabel>(this, this, "Label2", 8, 8, 520, 13);
    Label3 = MakeControl<TLabel>(this, this, "Label3", 8, 27, 520, 13);
    Label4 = MakeControl<TLabel>(this, this, "Label4", 8, 46, 520, 13);
    Label5 = MakeControl<TLabel>(this, this, "Label5", 8, 65, 520, 13);
    // Children are placed relative to the group, so they move with it. The fields end at 18 + 21 =
    // 39 of its 41 pixels, leaving no room for a second row.
    GroupBox1 = MakeControl<TGroupBox>(this, this, "GroupBox1", 8, 84, 530, 41);
    HodPosudkuP = MakeControl<TLabel>(this, GroupBox1, "HodPosudkuP", 8, 18, 80, 13);
    EdPosudekP = MakeControl<TEdit>(this, GroupBox1, "EdPosudekP", 94, 18, 90, 21);
    EdMinP = MakeControl<TEdit>(this, GroupBox1, "EdMinP", 190, 18, 90, 21);
    EdMaxP = MakeControl<TEdit>(this, GroupBox1, "EdMaxP", 286, 18, 90, 21);
    EdDP = MakeControl<TEdit>(this, GroupBox1, "EdDP", 382, 18, 60, 21);
    IntervOptim = MakeControl<TBitBtn>(this, this, "IntervOptim", 8, 131, 90, 25);
    ZavriKonec = MakeControl<TBitBtn>(this, this, "ZavriKonec", 104, 131, 90, 25);
}

TForm25::~TForm25()
{
    if (Form25 == this)
        Form25 = nullptr;
}
