// The triangle surface over 20 000 scattered points (first paint with its triangulation,
// and a repaint with it cached) and a polar grid of 100 x 100 cells, each chart 800 x 600.
#include "BenchSupport.h"

#include "chart/polar/DuzPolarGrid.h"
#include "chart/triangulation/DuzTriSurface.h"

#include <benchmark/benchmark.h>

#include <random>

using benchsupport::DrawLoop;
using benchsupport::MakeChart;

namespace {

duz::TTriSurfaceSeries* AddScattered(duz::TChart& chart, int N)
{
    chart.SetView3D(true);
    auto* s = new duz::TTriSurfaceSeries(&chart);
    s->SetParentChart(&chart);
    s->SetHideTriangles(true);
    s->Brush()->SetStyle(duz::bsSolid);
    std::mt19937 random(42);
    std::uniform_real_distribution<double> at(-500, 500);
    for (int i = 0; i < N; ++i) {
        const double x = at(random), z = at(random);
        s->AddXYZ(x, std::sin(x / 100) * std::cos(z / 100), z);
    }
    return s;
}

void BM_Draw_TriSurface20k_First(benchmark::State& state)
{
    auto chart = MakeChart();
    // Every paint triangulates, as the first one does.
    AddScattered(*chart, 20000)->CacheTriangles = false;
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_TriSurface20k_First)->Unit(benchmark::kMillisecond);

void BM_Draw_TriSurface20k_Cached(benchmark::State& state)
{
    auto chart = MakeChart();
    AddScattered(*chart, 20000);
    std::unique_ptr<duz::TBitmap> first(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_TriSurface20k_Cached)->Unit(benchmark::kMillisecond);

void BM_Draw_PolarGrid100(benchmark::State& state)
{
    auto chart = MakeChart();
    auto* g = new duz::TPolarGridSeries(chart.get());
    g->SetParentChart(chart.get());
    g->SetGridStyle(duz::gsSquared);
    g->FillSampleValues(100);
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_PolarGrid100)->Unit(benchmark::kMillisecond);

}  // namespace
