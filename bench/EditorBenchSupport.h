// The chart editors' benchmarks start the engine, the standard series and the editors once.
#pragma once

#include "chart/editors/forms/EditorRegistry.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/StandardSeries.h"

namespace benchsupport {

inline void EnsureEditors()
{
    static const bool ready = [] {
        duz::RegisterDuzEngine();
        duz::RegisterDuzSeriesLibrary();
        duz::RegisterDuzEditors();
        return true;
    }();
    (void)ready;
}

}  // namespace benchsupport
