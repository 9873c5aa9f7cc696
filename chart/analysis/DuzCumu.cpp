/*
 * Makes a running total by reading back the totals already stored in the function's own series,
 * and adding the next source value to the latest one. Points must therefore be calculated in
 * ascending order, each stored before the next is asked for.
 */
#include "chart/analysis/DuzCumu.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"

namespace duz {

void TCumulative::Publish(TPublisher& p)
{
    auto b = p.For<TCumulative>();
    b.Float("Period", &TCumulative::Period, &TCumulative::SetPeriod).Always();
}
DUZ_IMPLEMENT_CLASS(TCumulative, TDuzFunction)

TCumulative::TCumulative(TComponent* AOwner) : TDuzFunction(AOwner)
{
    // Calculate reads only the value at First, so a period of 1 lets every source point into the
    // total.
    InternalSetPeriod(1);
}

void TCumulative::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzFunction::PrepareForGallery(Chart);
    if (TChartSeries* s = ParentSeries())
        s->SetVertAxis(aRightAxis);
}

namespace {
// The function series' own value at Index (0 where it has none).
double CumuOwnValue(const TChartSeries* Own, int Index)
{
    const TChartValueList* list = Own ? Own->MandatoryValueList() : nullptr;
    return list && Index >= 0 && Index < list->Count() ? list->GetValue(Index) : 0;
}
}  // namespace

double TCumulative::Calculate(TChartSeries* Source, int First, int)
{
    if (First < 0)
        return 0;
    const double value = ValueList(Source)->GetValue(First);
    if (First == 0)
        return value;
    // The previous total is the last one stored, not the one at First - 1, because longer periods
    // store fewer totals than the source has points. Values 2, 5, 4 give 2, 7, 11.
    const TChartSeries* own = ParentSeries();
    return value + CumuOwnValue(own, own ? own->Count() - 1 : -1);
}

double TCumulative::CalculateMany(const std::vector<TComponent*>& SourceSeriesList, int ValueIndex)
{
    double total = ValueIndex > 0 ? CumuOwnValue(ParentSeries(), ValueIndex - 1) : 0;
    for (TComponent* c : SourceSeriesList)
        if (auto* s = dynamic_cast<TChartSeries*>(c); s && ValueList(s)->Count() > ValueIndex)
            total += ValueList(s)->GetValue(ValueIndex);
    return total;
}

void RegisterDuzCumuUnit()
{
    RegisterDuzFunction(TCumulative::StaticClassInfo(), &DuzMsg_FunctionCumulative, &DuzMsg_GalleryExtended, 2);
}

void UnRegisterDuzCumuUnit()
{
    UnRegisterDuzFunctions({&TCumulative::StaticClassInfo()});
}

}  // namespace duz
