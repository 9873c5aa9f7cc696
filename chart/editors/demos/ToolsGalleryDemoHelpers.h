// Small helpers of the tools gallery's demo tables (both demo sources use them).
#pragma once

#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesCreate.h"

#include <QRandomGenerator>

namespace duz::demos {

inline int Random(int Range)
{
    return Range > 0 ? int(QRandomGenerator::global()->bounded(Range)) : 0;
}

// The chart's first tool when it is of that class.
template <class T>
T* FirstTool(TChart* Chart)
{
    return Chart && Chart->Tools().Count() ? dynamic_cast<T*>(Chart->Tools().Get(0)) : nullptr;
}

template <class T>
T* AddTool(TChart* Chart)
{
    return dynamic_cast<T*>(Chart->Tools().Add(T::StaticClassInfo()));
}

// A series of the class on the chart with Count sample values (the class's own number for 0).
inline TChartSeries* AddSeries(TChart* Chart, const TClassInfo& Class, int Count)
{
    TChartSeries* s = CreateNewSeries(Chart, Chart, Class);
    if (s)
        s->FillSampleValues(Count);
    return s;
}

}  // namespace duz::demos
