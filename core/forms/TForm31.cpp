/*
 * Builds a borderless window that stays on top, with lines of text from the upper left and a
 * picture at the lower right. The labels are first made at provisional places, then a table gives
 * five of them their final top and text. The timer is set up but not started.
 */
#include "core/forms/TForm31.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm31* Form31 = nullptr;

TForm31::TForm31(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form31"_s);
    SetBounds(0, 0, 570, 300);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 562, 295);
    Panel1->SetAlign(alClient);
    Label1 = MakeControl<TLabel>(this, Panel1, "Label1", 8, 8, 360, 13);
    Label2 = MakeControl<TLabel>(this, Panel1, "Label2", 8, 27, 360, 13);
    Label6 = MakeControl<TLabel>(this, Panel1, "Label6", 8, 46, 360, 13);
    Label7 = MakeControl<TLabel>(this, Panel1, "Label7", 8, 65, 360, 13);
    Label9 = MakeControl<TLabel>(this, Panel1, "Label9", 8, 84, 360, 13);
    Label10 = MakeControl<TLabel>(this, Panel1, "Label10", 8, 103, 360, 13);
    // The texts are centred over the picture when the splash is shown.
    const struct {
        // The pointer is copied as the table is built, so the labels must be made first; otherwise
        // the loop would go through null.
        TLabel* label;
        int top;
        QString text;
    } texts[] = {
        {Label1, 8, u"O R M E T A"_s},
        {Label2, 38, u"Pravděpodobnostní posouzení spolehlivosti"_s},
        {Label6, 54, u"přímou kombinací histogramů"_s},
        {Label7, 70, u"Probabilistic assessment of reliability"_s},
        {Label9, 86, u"by direct combination of histograms"_s},
    };
    for (const auto& t : texts) {
        t.label->SetTop(t.top);
        t.label->SetAutoSize(true);
        t.label->SetCaption(t.text);
    }
    Label1->SetFontSize(14);
    Label1->SetFontStyle(fsBold);
    // From top 8 the heading ends at 32, which leaves 6 pixels before the next line at 38.
    Label1->SetHeight(24);
    // This label is not in the table and gets no text here, so it is hidden.
    Label10->SetVisible(false);
    Image1 = MakeControl<TImage>(this, Panel1, "Image1", 374, 103, 180, 180);
    // The splash stays in front of the windows being made until its time is up.
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    Timer1 = MakeTimer(this, "Timer1");
    SetBorderStyle(bsNone);
    Timer1->SetInterval(7000);
    // Left stopped, so that the 7000 ms count from the moment it is enabled and not from
    // construction.
    Timer1->SetEnabled(false);
}

TForm31::~TForm31()
{
    if (Form31 == this)
        Form31 = nullptr;
}
