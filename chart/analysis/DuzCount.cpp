/*
 * Counts points without reading their values: one calculation measures a period or the whole
 * source, the other tells how many of several sources reach a given index.
 */
#include "chart/analysis/DuzCount.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"

namespace duz {

DUZ_IMPLEMENT_CLASS(TCountDuzFunction, TDuzFunction)

void TCountDuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzFunction::PrepareForGallery(Chart);
    if (Chart && Chart->SeriesCount() > 1)
        Chart->Series(1)->SetVertAxis(aRightAxis);
}

double TCountDuzFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    // A First of -1 means the whole source. Otherwise both ends belong to the period, so First 3
    // and Last 7 give 5.
    if (First == -1)
        return ValueList(Source)->Count();
    return Last - First + 1;
}

double TCountDuzFunction::CalculateMany(const std::vector<TComponent*>& SourceSeriesList, int ValueIndex)
{
    int count = 0;
    // Components that are not series are passed over.
    for (TComponent* c : SourceSeriesList)
        if (auto* s = dynamic_cast<TChartSeries*>(c); s && ValueList(s)->Count() > ValueIndex)
            ++count;
    return count;
}

void RegisterDuzCountUnit()
{
    RegisterDuzBasicFunction(TCountDuzFunction::StaticClassInfo(), &DuzMsg_FunctionCount);
}

void UnRegisterDuzCountUnit()
{
    UnRegisterDuzFunctions({&TCountDuzFunction::StaticClassInfo()});
}

}  // namespace duz
