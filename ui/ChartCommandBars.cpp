#include "ui/ChartCommandBars.h"

#include "chart/editors/DuzCommander.h"
#include "chart/engine/Chart.h"
#include "core/forms/ChartCommander.h"
#include "ui/ChartBridge.h"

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
