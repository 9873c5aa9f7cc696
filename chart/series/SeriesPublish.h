// Published properties that several series classes take from the series base.
#pragma once

#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"

namespace duz {

// The series' chart, settable by name; a series is written as a child of its chart, so
// the link itself is never stored.
template <class C>
void PublishParentChart(TPublisher::Builder<C>& b)
{
    b.template Component<TCustomDuzPanel>(
         "ParentChart", [](const C& s) -> TCustomDuzPanel* { return s.ParentChart(); },
         [](C& s, TCustomDuzPanel* v) { s.SetParentChart(v); })
        .NeverStored();
}

}  // namespace duz
