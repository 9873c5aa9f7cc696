// The chart libraries as the program starts them, for the chart file's fuzz target and
// its seeds.
#pragma once

#include "chart/canvas/DuzCanvas3D.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/io/DuzIO.h"
#include "chart/series/StandardSeries.h"
#include "chart/tools/DuzTools.h"

namespace fuzz {

inline void StartChartLibrary()
{
    static const bool started = [] {
        duz::DuzCanvasStartup();
        duz::RegisterDuzEngine();
        duz::RegisterDuzSeriesLibrary();
        duz::RegisterDuzToolsLibrary();
        duz::RegisterDuzIOLibrary();
        return true;
    }();
    (void)started;
}

}  // namespace fuzz
