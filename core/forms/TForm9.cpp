/*
 * Builds a colour window as two columns of group boxes on one panel, each group filled with rows
 * of a button and a small read-only field. Two local lambdas do the layout: one sizes a group by
 * its row count, the other adds a row and takes the next name from a running counter. The order of
 * the row calls therefore fixes which button, field name and Samples entry belong together.
 */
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
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 590, 425);
    Panel1->SetAlign(alClient);
    // Two columns of groups; each row is a colour button with its sample field beside it.
    constexpr int pitch = 26;
    // The height follows from the rows: 20 + 5 * 26 = 150, likewise 228 for 8 rows and 72 for 2.
    // The tops further down are worked out from these figures, so a change of pitch or row count
    // needs them changed too.
    auto group = [this](const char* name, int left, int top, int rows) {
        return MakeControl<TGroupBox>(this, Panel1, name, left, top, 280, 20 + rows * pitch);
    };
    // Runs on across the groups; the 21 row calls use up the name tables and Samples exactly, and
    // one more would reach past their ends.
    int slot = 0;
    auto row = [this, &slot](TGroupBox* g, int index) {
        static const char* const buttonNames[] = {
            "Button1",  "Button2",  "Button3",  "Button4",  "Button5",  "Button6",  "Button7",
            "Button8",  "Button9",  "Button10", "Button11", "Button12", "Button13", "Button14",
            "Button15", "Button16", "Button17", "Button18", "Button19", "Button20", "Button21"};
        static const char* const editNames[] = {
            "Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit5",  "Edit6",  "Edit7",
            "Edit8",  "Edit9",  "Edit10", "Edit11", "Edit12", "Edit13", "Edit14",
            "Edit15", "Edit16", "Edit17", "Edit18", "Edit19", "Edit20", "Edit21"};
        const int top = 17 + index * pitch;
        TButton* b = MakeControl<TButton>(this, g, buttonNames[slot], 6, top, 232, 23);
        TEdit* e = MakeControl<TEdit>(this, g, editNames[slot], 242, top + 1, 32, 21);
        e->SetReadOnly(true);
        e->SetTabStop(false);
        Samples[size_t(slot)] = e;
        ++slot;
        return b;
    };
    GroupBox1 = group("GroupBox1", 8, 6, 5);
    Button1 = row(GroupBox1, 0);
    Button2 = row(GroupBox1, 1);
    Button3 = row(GroupBox1, 2);
    Button4 = row(GroupBox1, 3);
    Button5 = row(GroupBox1, 4);
    GroupBox3 = group("GroupBox3", 296, 6, 8);
    Button6 = row(GroupBox3, 0);
    Button7 = row(GroupBox3, 1);
    Button8 = row(GroupBox3, 2);
    Button9 = row(GroupBox3, 3);
    Button10 = row(GroupBox3, 4);
    Button11 = row(GroupBox3, 5);
    Button12 = row(GroupBox3, 6);
    Button13 = row(GroupBox3, 7);
    GroupBox4 = group("GroupBox4", 8, 6 + 150 + 6, 2);
    Button14 = row(GroupBox4, 0);
    Button15 = row(GroupBox4, 1);
    GroupBox2 = group("GroupBox2", 296, 6 + 228 + 6, 2);
    Button16 = row(GroupBox2, 0);
    Button17 = row(GroupBox2, 1);
    GroupBox5 = group("GroupBox5", 8, 162 + 72 + 6, 2);
    Button18 = row(GroupBox5, 0);
    Button19 = row(GroupBox5, 1);
    GroupBox6 = group("GroupBox6", 296, 240 + 72 + 6, 2);
    Button20 = row(GroupBox6, 0);
    Button21 = row(GroupBox6, 1);
}

TForm9::~TForm9()
{
    if (Form9 == this)
        Form9 = nullptr;
}
