/*
 * Sorts the values of one source series into equal bins and writes bin centres and counts into the
 * parent series. The free Histogram function does the arithmetic on plain vectors, and AddPoints
 * gathers the input, optionally accumulates the counts and stores the result directly in the value
 * lists. Each setter recalculates only on a real change. Because the lists are filled without
 * AddXY, AddPoints must itself set the counts, mark the lists modified and notify the series, in
 * that order.
 */
#include "chart/analysis/DuzHistogram.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"

#include <algorithm>
#include <cmath>

namespace duz {

// The names stand in the order of the enumerators, truncate first, and have to stay so.
const TEnumType TDataStyleType{"TDataStyle", {"hdsTruncate", "hdsRound"}};

// For 0 .. 10 in 5 bins the centres are 1, 3, 5, 7, 9. The value 3 gives a position of 1.5, which
// is bin 1 when truncated and bin 2 when rounded.
void Histogram(const TChartValues& Values, TChartValues& Centres, TChartValues& Counts, double Min, double Max,
               int NumBins, TDataStyle DataStyle)
{
    NumBins = std::max(1, NumBins);
    Centres.assign(std::size_t(NumBins), 0);
    Counts.assign(std::size_t(NumBins), 0);
    // Equal limits would make the range 0 and the bin position a division by zero. For the value
    // 10 and 4 bins the limits become 7.5 and 12.5, and the value falls into bin 2.
    if (Min == Max) {
        Min = Min - std::floor(NumBins * 0.5) - 0.5;
        Max = Max + std::ceil(NumBins * 0.5) + 0.5;
    }
    const double range = Max - Min;
    const double width = range / NumBins;
    for (int i = 0; i < NumBins; ++i)
        Centres[std::size_t(i)] = Min + (i + 0.5) * width;
    double above = 0;
    for (double v : Values) {
        const double t = (v - Min) * NumBins / range;
        const double index = DataStyle == hdsRound ? std::nearbyint(t) : std::trunc(t);
        // The maximum itself gives exactly NumBins, one past the last bin, so it is collected here
        // and added to the last bin at the end. The tests run on the double because converting a
        // NaN or an out-of-range number to an index is undefined.
        if (index >= NumBins)
            above += 1;
        else if (index >= 0)  // below the first bin, or not a number: left out
            Counts[std::size_t(index)] += 1;
    }
    Counts[std::size_t(NumBins - 1)] += above;
}

void THistogramFunction::Publish(TPublisher& p)
{
    // The defaults given here repeat the initialisers in the class; change both together.
    auto b = p.For<THistogramFunction>();
    b.Boolean("Cumulative", &THistogramFunction::Cumulative, &THistogramFunction::SetCumulative).Default(0);
    b.Integer("NumBins", &THistogramFunction::NumBins, &THistogramFunction::SetNumBins).Default(20);
    b.Boolean("IncludeNulls", &THistogramFunction::IncludeNulls, &THistogramFunction::SetIncludeNulls).Default(1);
    b.Enum("DataStyle", TDataStyleType, &THistogramFunction::DataStyle, &THistogramFunction::SetDataStyle)
        .Default(hdsTruncate);
}
DUZ_IMPLEMENT_CLASS(THistogramFunction, TDuzFunction)

THistogramFunction::THistogramFunction(TComponent* AOwner) : TDuzFunction(AOwner)
{
    // The bins take the place of periods, and AddPoints reads a single source.
    CanUsePeriod = false;
    SingleSource = true;
    InternalSetPeriod(1);
}

void THistogramFunction::SetCumulative(bool Value)
{
    if (FCumulative != Value) {
        FCumulative = Value;
        ReCalculate();
    }
}

void THistogramFunction::SetNumBins(int Value)
{
    // Clamped before the comparison, so that asking for 0 while already at 1 causes no
    // recalculation.
    Value = std::max(1, Value);
    if (FNumBins != Value) {
        FNumBins = Value;
        ReCalculate();
    }
}

void THistogramFunction::SetIncludeNulls(bool Value)
{
    if (FIncludeNulls != Value) {
        FIncludeNulls = Value;
        ReCalculate();
    }
}

void THistogramFunction::SetDataStyle(TDataStyle Value)
{
    if (FDataStyle != Value) {
        FDataStyle = Value;
        ReCalculate();
    }
}

void THistogramFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* parent = ParentSeries();
    if (!parent || !Source || Source->Count() == 0)
        return;
    parent->Clear();
    const TChartValueList* y = Source->MandatoryValueList();
    TChartValues values;
    values.reserve(std::size_t(Source->Count()));
    for (int i = 0; i < Source->Count(); ++i)
        if (FIncludeNulls || !Source->IsNull(i))
            values.push_back(y->GetValue(i));
    TChartValues centres, counts;
    // The limits come from the source list, not from the gathered values, so leaving nulls out
    // changes the counts but not the bins.
    Histogram(values, centres, counts, y->MinValue(), y->MaxValue(), FNumBins, FDataStyle);
    // Each bin adds the finished sum before it: 2, 5, 1 becomes 2, 7, 8.
    if (FCumulative)
        for (std::size_t i = 1; i < counts.size(); ++i)
            counts[i] += counts[i - 1];
    // Straight into the value lists: no labels, no colours. Further lists of the series
    // get as many zeros, so that every list keeps the same count.
    const int n = int(counts.size());
    for (int k = 0; k < parent->ValuesList().Count(); ++k) {
        TChartValueList* list = parent->ValuesList().Get(k);
        if (list == parent->XValues())
            list->Value = centres;
        else if (list == parent->YValues())
            list->Value = counts;
        else
            list->Value.assign(std::size_t(n), 0);
        // Assigning the vector does not by itself update the list's own count.
        list->SetCount(n);
    }
    // Marked modified: the cached statistics are read anew, and the series hears of the
    // change once, as from any list marked modified. Clearing left the lists marked
    // already, which would keep that notice back.
    for (int k = 0; k < parent->ValuesList().Count(); ++k)
        parent->ValuesList().Get(k)->SetModified(true);
    parent->NotifyValue(veModify, -1);
}

void THistogramFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzFunction::PrepareForGallery(Chart);
    if (TChartSeries* s = ParentSeries())
        s->SetVertAxis(aRightAxis);
}

void RegisterDuzHistogramUnit()
{
    RegisterDuzFunction(THistogramFunction::StaticClassInfo(), &DuzMsg_HistogramFunction, &DuzMsg_GalleryExtended, 1);
}

void UnRegisterDuzHistogramUnit()
{
    // Names the same class info that was registered, which identifies the entry to remove.
    UnRegisterDuzFunctions({&THistogramFunction::StaticClassInfo()});
}

}  // namespace duz
