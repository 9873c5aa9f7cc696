/*
 * Keeps a function's extra series in step with the series the function belongs to. Prepare asks
 * for the function's ParentSeries on each call, watches it for removal and copies its chart, axes
 * and handlers to the extra line. When the watched series goes, Notification pulls the lines out
 * of the chart but leaves them in FItems, so a later PrepareAll can bring them back. FFunction
 * must be alive whenever Prepare runs.
 */
#include "chart/series/FunctionAuxiliary.h"

#include "chart/canvas/Watched.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzFunction.h"

#include <algorithm>

namespace duz {

void HideSeries(TCustomChartSeries* ASeries)
{
    if (!ASeries)
        return;
    ASeries->SetShowInLegend(false);
    ASeries->DontSerialize = true;
    ASeries->ShowInEditor = false;
}

void PrepareSeries(TChartSeries* Aux, const TChartSeries* From, bool WithHorizAxes)
{
    if (!Aux || !From)
        return;
    Aux->SetParentChart(From->ParentChart());
    Aux->SetCustomVertAxis(From->CustomVertAxis());
    Aux->SetVertAxis(From->VertAxis());
    if (WithHorizAxes) {
        Aux->SetCustomHorizAxis(From->CustomHorizAxis());
        Aux->SetHorizAxis(From->HorizAxis());
    }
    Aux->XValues()->SetDateTime(From->XValues()->DateTime());
    // The handlers are overwritten on each call, so one set directly on Aux lasts only until the
    // next preparation.
    Aux->AfterDrawValues = From->AfterDrawValues;
    Aux->BeforeDrawValues = From->BeforeDrawValues;
}

TAuxiliarySeries::TAuxiliarySeries(TDuzFunction* AFunction) : TComponent(nullptr), FFunction(AFunction) {}

TAuxiliarySeries::~TAuxiliarySeries()
{
    // Each series leaves its chart as it goes.
    const std::vector<TChartSeries*> items = std::move(FItems);
    // FItems is already empty here, so a Notification arriving during the deletes finds no
    // half-deleted series to take out of the chart.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        delete *it;
    Watch(nullptr);
}

void TAuxiliarySeries::Adopt(TChartSeries* ASeries, TColor AColor)
{
    HideSeries(ASeries);
    ASeries->SetSeriesColor(AColor);
    FItems.push_back(ASeries);
}

void TAuxiliarySeries::Watch(TChartSeries* ASeries)
{
    SetWatched(this, FWatched, ASeries);
}

void TAuxiliarySeries::Prepare(TChartSeries* Aux, bool WithHorizAxes)
{
    TChartSeries* from = FFunction->ParentSeries();
    // With no parent series this ends the watch, and PrepareSeries then returns without touching
    // Aux.
    Watch(from);
    PrepareSeries(Aux, from, WithHorizAxes);
}

void TAuxiliarySeries::PrepareAll(bool WithHorizAxes)
{
    for (TChartSeries* s : FItems)
        Prepare(s, WithHorizAxes);
}

void TAuxiliarySeries::LeaveChart()
{
    for (TChartSeries* s : FItems)
        s->SetParentChart(nullptr);
}

void TAuxiliarySeries::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent && AComponent == FWatched) {
        // The function's series is gone: lines drawn for it would stay in its chart.
        FWatched = nullptr;
        LeaveChart();
    }
}

}  // namespace duz
