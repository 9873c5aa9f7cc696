/*
 * Builds a small message window of three stacked panels: a top strip, a middle with two centred
 * messages and a bottom with the elapsed time and two buttons. The constructor gives the parts
 * designed positions and then calls ArrangeParts, which recomputes them from the real client width
 * and can be called again whenever that width changes.
 */
#include "core/forms/TForm24.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

TForm24* Form24 = nullptr;

TForm24::TForm24(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form24"_s);
    SetBounds(0, 0, 450, 170);
    SetBorderIcons(0);
    // The height is fixed at 170, while the width may range from 450 to 600, so ArrangeParts deals
    // with horizontal positions alone.
    SetConstraints({450, 170, 600, 170});
    SetShowHint(true);
    Panel3 = MakeControl<TPanel>(this, this, "Panel3", 0, 0, 450, 25);
    Panel3->SetAlign(alTop);
    Panel2 = MakeControl<TPanel>(this, this, "Panel2", 0, 137, 450, 33);
    Panel2->SetAlign(alBottom);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 25, 450, 112);
    Panel1->SetAlign(alClient);
    // The two messages are centred across the whole middle.
    Label1 = MakeControl<TLabel>(this, Panel1, "Label1", 4, 30, 442, 13);
    Label2 = MakeControl<TLabel>(this, Panel1, "Label2", 4, 56, 442, 13);
    for (TLabel* label : {Label1, Label2}) {
        // A label that sizes itself to its text would have no spare width to centre in.
        label->SetAutoSize(false);
        label->SetAlignment(taCenter);
    }
    // The calculation time takes the room left of the two buttons at the right edge.
    LBDobaVyp = MakeControl<TLabel>(this, Panel2, "LBDobaVyp", 8, 10, 370, 13);
    LBDobaVyp->SetAutoSize(false);
    LBDobaVyp->SetCaption(u"00:00:00"_s);
    Graf = MakeControl<TBitBtn>(this, Panel2, "Graf", 390, 4, 25, 25);
    RunFunSpo = MakeControl<TBitBtn>(this, Panel2, "RunFunSpo", 418, 4, 25, 25);
    for (TBitBtn* button : {Graf, RunFunSpo})
        button->SetCursor(crHandPoint);
    // This stays last because ArrangeParts uses both messages, both buttons and the time label
    // without null checks.
    ArrangeParts();
}

void TForm24::ArrangeParts()
{
    const int width = ClientWidth();
    Label1->SetWidth(width - 8);
    Label2->SetWidth(width - 8);
    RunFunSpo->SetLeft(width - 32);
    Graf->SetLeft(width - 60);
    // Graf must already be moved, as its new left edge bounds the time label: at width 450 it is
    // 390, giving 378. The floor of 40 takes over below width 112.
    LBDobaVyp->SetWidth(std::max(Graf->Left() - 12, 40));
}

TForm24::~TForm24()
{
    if (Form24 == this)
        Form24 = nullptr;
}
