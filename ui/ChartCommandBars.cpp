#include "ui/ChartCommandBars.h"

#include "chart/editors/DuzCommander.h"
#include "chart/engine/Chart.h"
#include "core/forms/ChartCommander.h"
#include "ui/ChartBridge.h"
#include "platform/ui/Control.h"
#include "platform/ui/ExtControls.h"

#include <algorithm>

void InstallChartCommandBars()
{
    SetChartCommanderFactory([](TComponent* Owner, TChartSlot* const* Slot) -> TPanel* {
        auto* bar = new duz::TDuzCommander(Owner);
        // The slot's chart is made on first use; the bar asks for it when it needs it.
        bar->FindPanel = [Slot]() -> duz::TCustomDuzPanel* { return *Slot ? ChartIn(*Slot) : nullptr; };
        return bar;
    });
}

void UninstallChartCommandBars()
{
    SetChartCommanderFactory({});
}

void FitCommandBar(TControl* Holder, TPanel* Bar, int Right, int Top)
{
    if (!Holder || !Bar)
        return;
    auto* commander = dynamic_cast<duz::TCustomDuzCommander*>(Bar);
    const int needed = commander ? commander->NeededWidth() : Bar->Width();
    // The controls on the same row that end left of Right keep their room.
    int freeLeft = 0;
    if (TWinControl* row = Holder->Parent())
        for (int i = 0; i < row->ControlCount(); ++i) {
            TControl* c = row->Controls(i);
            const int middle = c->Top() + c->Height() / 2;
            const bool sameRow = middle >= Top && middle < Top + Holder->Height();
            if (c != Holder && c->Visible() && sameRow && c->Left() + c->Width() <= Right)
                freeLeft = std::max(freeLeft, c->Left() + c->Width() + 4);
        }
    const int width = std::max(commander ? commander->MinimumWidth() : 1, std::min(needed, Right - freeLeft));
    Holder->SetBounds(Right - width, Top, width, Holder->Height());
    if (Holder != Bar)
        Bar->SetBounds(0, 0, width, Bar->Height());
}
