/*
 * Builds a window of centred text lines, with a row of three buttons in the middle and one more at
 * the bottom. A local helper makes the labels alike, and the few that differ are adjusted right
 * after they are made.
 */
#include "core/forms/TForm4.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm4* Form4 = nullptr;

TForm4::TForm4(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form4"_s);
    SetBounds(0, 0, 342, 539);
    // Every line spans the window and is centred by itself, whatever the font makes of it.
    auto line = [this](const char* name, int top) {
        auto* label = MakeControl<TLabel>(this, this, name, 6, top, 330, 16);
        // With automatic sizing the label would shrink to its text, and centring would have no
        // spare width to work in.
        label->SetAutoSize(false);
        label->SetAlignment(taCenter);
        return label;
    };
    Label1 = line("Label1", 24);
    // The larger font needs more than the helper's 16 pixels; the heading now ends at 54, before
    // the line at 70.
    Label1->SetHeight(30);
    Label1->SetFontSize(16);
    Label1->SetFontStyle(fsBold);
    Label2 = line("Label2", 70);
    Label3 = line("Label3", 88);
    Label8 = line("Label8", 118);
    Label4 = line("Label4", 164);
    Label4->SetFontStyle(fsBold);
    Label5 = line("Label5", 182);
    Label6 = line("Label6", 228);
    Label6->SetFontStyle(fsBold);
    Label7 = line("Label7", 246);
    BitBtn1 = MakeControl<TBitBtn>(this, this, "BitBtn1", 9, 270, 104, 25);
    BitBtn2 = MakeControl<TBitBtn>(this, this, "BitBtn2", 119, 270, 104, 25);
    // Three buttons of 104 with gaps of 6 run from 9 to 333, so both side margins are 9.
    BitBtn3 = MakeControl<TBitBtn>(this, this, "BitBtn3", 229, 270, 104, 25);
    Label9 = line("Label9", 330);
    Label10 = line("Label10", 348);
    BitBtn4 = MakeControl<TBitBtn>(this, this, "BitBtn4", 123, 490, 95, 25);
}

TForm4::~TForm4()
{
    if (Form4 == this)
        Form4 = nullptr;
}
