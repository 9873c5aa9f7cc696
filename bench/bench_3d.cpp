// The 3D grid family: tracing and drawing contour lines and filled bands, the surface and
// iso-surface, the colour grid and towers over sample grids, each chart 800 x 600.
#include "BenchSupport.h"

#include "chart/canvas/DuzCanvas3D.h"
#include "chart/series/ColorGrid.h"
#include "chart/series/Contour.h"
#include "chart/series/IsoSurface.h"
#include "chart/series/Surface.h"
#include "chart/series/Tower.h"

#include <benchmark/benchmark.h>

using benchsupport::DrawLoop;
using benchsupport::MakeChart;

namespace {

template <class T>
T* AddGrid(duz::TChart& chart, int N)
{
    auto* s = new T(&chart);
    s->SetParentChart(&chart);
    s->IInGallery = true;  // the sample surface's formula
    s->CreateValues(N, N);
    s->IInGallery = false;
    s->FillGridIndex();
    return s;
}

void BM_Contour_Trace100x100(benchmark::State& state)
{
    auto chart = MakeChart();
    auto* c = AddGrid<duz::TContourSeries>(*chart, 100);
    c->CreateAutoLevels();
    for (auto _ : state) {
        c->CalculateLevels();
        benchmark::DoNotOptimize(c->Levels()->Get(0)->SegmentCount());
    }
}
BENCHMARK(BM_Contour_Trace100x100)->Unit(benchmark::kMillisecond);

void BM_Draw_Contour100x100(benchmark::State& state)
{
    auto chart = MakeChart();
    AddGrid<duz::TContourSeries>(*chart, 100);
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_Contour100x100)->Unit(benchmark::kMillisecond);

// Filled bands: the contour's 10 automatic levels painted through its hidden iso-surface.
void BM_Draw_ContourFilled100x100(benchmark::State& state)
{
    auto chart = MakeChart();
    AddGrid<duz::TContourSeries>(*chart, 100)->SetFilled(true);
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_ContourFilled100x100)->Unit(benchmark::kMillisecond);

void BM_Draw_IsoSurface100x100(benchmark::State& state)
{
    auto chart = MakeChart();
    chart->SetView3D(true);
    AddGrid<duz::TIsoSurfaceSeries>(*chart, 100)->SetPaletteSteps(10);
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_IsoSurface100x100)->Unit(benchmark::kMillisecond);

void BM_Draw_Surface100x100(benchmark::State& state)
{
    auto chart = MakeChart();
    chart->SetView3D(true);
    if (state.range(0) == 1)
        chart->SetInternalCanvas(new duz::TDuzCanvas3D());
    AddGrid<duz::TSurfaceSeries>(*chart, 100);
    DrawLoop(state, *chart);
}
// 0: the chart's default canvas, 1: the plain canvas.
BENCHMARK(BM_Draw_Surface100x100)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A 10 x 10 block of points and one point a million columns away: a regular grid of
// eleven million cells, nearly all empty. Its drawing should cost about what its points
// cost. 1: hidden cells sorted by depth, 0: drawn in grid order.
void BM_Cost_SparseIsoSurface(benchmark::State& state)
{
    auto chart = MakeChart();
    chart->SetView3D(true);
    auto* s = new duz::TIsoSurfaceSeries(chart.get());
    s->SetParentChart(chart.get());
    for (int x = 1; x <= 10; ++x)
        for (int z = 1; z <= 10; ++z)
            s->AddXYZ(x, std::sin(x * 0.5) + std::cos(z * 0.7), z);
    s->AddXYZ(1000000, 0, 1);
    s->SetHideCells(state.range(0) == 1);
    s->FillGridIndex();
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Cost_SparseIsoSurface)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_Draw_ColorGrid200x200(benchmark::State& state)
{
    auto chart = MakeChart();
    AddGrid<duz::TColorGridSeries>(*chart, 200);
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_ColorGrid200x200)->Unit(benchmark::kMillisecond);

void BM_Draw_Tower20x20(benchmark::State& state)
{
    auto chart = MakeChart();
    chart->SetView3D(true);
    AddGrid<duz::TTowerSeries>(*chart, 20);
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_Tower20x20)->Unit(benchmark::kMillisecond);

}  // namespace
