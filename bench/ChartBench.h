// Shared set-up of the chart drawing benchmarks: an 800 x 600 chart without legend, drawn
// whole into an image once per iteration.
#pragma once

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace chartbench {

inline std::unique_ptr<duz::TChart> MakeChart(bool View3D = false)
{
    static const bool started = [] {
        duz::DuzCanvasStartup();
        return true;
    }();
    (void)started;
    auto chart = std::make_unique<duz::TChart>();
    chart->SetBounds(0, 0, 800, 600);
    chart->SetView3D(View3D);
    chart->Legend()->SetVisible(false);
    return chart;
}

inline void DrawLoop(benchmark::State& state, duz::TChart& chart)
{
    for (auto _ : state) {
        std::unique_ptr<duz::TBitmap> bmp(chart.DuzCreateBitmap(0xFFFFFF, chart.GetRectangle()));
        benchmark::DoNotOptimize(bmp.get());
    }
}

}  // namespace chartbench
