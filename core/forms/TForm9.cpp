#include "core/forms/TForm9.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm9* Form9 = nullptr;

TForm9::TForm9(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form9"_s);
    SetBounds(0, 0, 590, 425);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 582, 446);
    Panel1->SetAlign(alClient);
    GroupBox1 = MakeControl<TGroupBox>(this, Panel1, "GroupBox1", 8, 8, 270, 169);
    Button1 = MakeControl<TButton>(this, GroupBox1, "Button1", 8, 18, 240, 25);
    Button2 = MakeControl<TButton>(this, GroupBox1, "Button2", 8, 49, 240, 25);
    Button3 = MakeControl<TButton>(this, GroupBox1, "Button3", 8, 80, 240, 25);
    Button4 = MakeControl<TButton>(this, GroupBox1, "Button4", 8, 111, 240, 25);
    Button5 = MakeControl<TButton>(this, GroupBox1, "Button5", 8, 142, 240, 25);
    GroupBox3 = MakeControl<TGroupBox>(this, Panel1, "GroupBox3", 284, 8, 270, 262);
    Button6 = MakeControl<TButton>(this, GroupBox3, "Button6", 8, 18, 240, 25);
    Button7 = MakeControl<TButton>(this, GroupBox3, "Button7", 8, 49, 240, 25);
    Button8 = MakeControl<TButton>(this, GroupBox3, "Button8", 8, 80, 240, 25);
    Button9 = MakeControl<TButton>(this, GroupBox3, "Button9", 8, 111, 240, 25);
    Button10 = MakeControl<TButton>(this, GroupBox3, "Button10", 8, 142, 240, 25);
    Button11 = MakeControl<TButton>(this, GroupBox3, "Button11", 8, 173, 240, 25);
    Button12 = MakeControl<TButton>(this, GroupBox3, "Button12", 8, 204, 240, 25);
    Button13 = MakeControl<TButton>(this, GroupBox3, "Button13", 8, 235, 240, 25);
    GroupBox4 = MakeControl<TGroupBox>(this, Panel1, "GroupBox4", 8, 276, 270, 76);
    Button14 = MakeControl<TButton>(this, GroupBox4, "Button14", 8, 18, 240, 25);
    Button15 = MakeControl<TButton>(this, GroupBox4, "Button15", 8, 49, 240, 25);
    GroupBox2 = MakeControl<TGroupBox>(this, Panel1, "GroupBox2", 284, 276, 270, 76);
    Button16 = MakeControl<TButton>(this, GroupBox2, "Button16", 8, 18, 240, 25);
    Button17 = MakeControl<TButton>(this, GroupBox2, "Button17", 8, 49, 240, 25);
    GroupBox5 = MakeControl<TGroupBox>(this, Panel1, "GroupBox5", 8, 358, 270, 76);
    Button18 = MakeControl<TButton>(this, GroupBox5, "Button18", 8, 18, 240, 25);
    Button19 = MakeControl<TButton>(this, GroupBox5, "Button19", 8, 49, 240, 25);
    GroupBox6 = MakeControl<TGroupBox>(this, Panel1, "GroupBox6", 284, 358, 270, 76);
    Button20 = MakeControl<TButton>(this, GroupBox6, "Button20", 8, 18, 240, 25);
    Button21 = MakeControl<TButton>(this, GroupBox6, "Button21", 8, 49, 240, 25);
}

TForm9::~TForm9()
{
    if (Form9 == this)
        Form9 = nullptr;
}
