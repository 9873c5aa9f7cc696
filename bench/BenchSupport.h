// What several benchmark files share: an 800 x 600 2D chart without legend, the chart file
// classes registered once, the loop that draws a chart, and the loop that refills a
// function's series from its source.
#pragma once

#include "AllocationCount.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzFunction.h"
#include "chart/engine/Legend.h"
#include "chart/io/DuzIO.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/StandardSeries.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace benchsupport {

// The classes a chart file may name, registered once, before a chart is read.
inline void RegisterChartFileClasses()
{
    static const bool registered = [] {
        duz::RegisterDuzEngine();
        duz::RegisterDuzSeriesLibrary();
        duz::RegisterDuzIOLibrary();
        return true;
    }();
    (void)registered;
}

inline std::unique_ptr<duz::TChart> MakeChart()
{
    static const bool started = [] {
        duz::DuzCanvasStartup();
        return true;
    }();
    (void)started;
    auto chart = std::make_unique<duz::TChart>();
    chart->SetBounds(0, 0, 800, 600);
    chart->SetView3D(false);
    chart->Legend()->SetVisible(false);
    return chart;
}

// The 100 000-point series of the line and area benchmarks (a line series draws point by
// point, one segment each; an area as one polygon).
template <class T>
std::unique_ptr<duz::TChart> MakeCustom100kChart(duz::TCustomSeriesDrawStyle Style)
{
    auto chart = MakeChart();
    auto* s = new T(chart.get());
    s->SetParentChart(chart.get());
    s->SetDrawStyle(Style);
    for (int i = 0; i < 100000; ++i)
        s->AddXY(i, std::sin(i * 1e-3) * 100 + (i % 7));
    return chart;
}

// Times drawing the whole chart into an image; "allocs" is the C++ heap allocations per draw.
inline void DrawLoop(benchmark::State& state, duz::TChart& chart)
{
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        std::unique_ptr<duz::TBitmap> bmp(chart.DuzCreateBitmap(0xFFFFFF, chart.GetRectangle()));
        benchmark::DoNotOptimize(bmp.get());
    }
    if (state.iterations() > 0)
        state.counters["allocs"] = double(AllocationCount() - before) / double(state.iterations());
}

// Times full refills of a series that F fills from Source.
inline void RefillLoop(benchmark::State& state, duz::TDuzFunction* F, duz::TChartSeries& Source)
{
    duz::TChartSeries target(nullptr);
    target.SetFunction(F);
    target.SetDataSource(&Source);
    for (auto _ : state) {
        target.CheckDataSource();
        benchmark::DoNotOptimize(target.Count());
    }
    state.counters["points"] = target.Count();
    target.SetDataSource(nullptr);
}

}  // namespace benchsupport
