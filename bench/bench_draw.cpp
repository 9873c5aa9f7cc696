// Chart drawing: a 1024-class histogram, a million-point fast line and 100 000-point line
// and area series, a bevelled 3D pie, stacked 3D bars (with and without their marks) and
// eight fast lines prepared in parallel, each drawn as a whole 800 x 600 chart into an image.
#include "BenchSupport.h"
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/canvas/DuzGradient.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using benchsupport::DrawLoop;
using benchsupport::MakeChart;

void BM_Draw_Histogram1024(benchmark::State& state)
{
    auto chart = MakeChart();
    auto* s = new duz::THistogramSeries(chart.get());
    s->SetParentChart(chart.get());
    for (int i = 0; i < 1024; ++i) {
        const double x = (i - 512) / 128.0;
        s->AddXY(i, std::exp(-x * x / 2));
    }
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_Histogram1024)->Unit(benchmark::kMillisecond);

void BM_Draw_FastLine1M(benchmark::State& state)
{
    auto chart = MakeChart();
    auto* s = new duz::TFastLineSeries(chart.get());
    s->SetParentChart(chart.get());
    s->SetDrawAllPoints(false);
    for (int i = 0; i < 1000000; ++i)
        s->AddXY(i, std::sin(i * 1e-4) * 100 + (i % 13));
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_FastLine1M)->Unit(benchmark::kMillisecond);

template <class T>
void DrawCustom100k(benchmark::State& state, duz::TCustomSeriesDrawStyle Style)
{
    auto chart = benchsupport::MakeCustom100kChart<T>(Style);
    DrawLoop(state, *chart);
}

void BM_Draw_Line100k(benchmark::State& state) { DrawCustom100k<duz::TLineSeries>(state, duz::dsSegments); }
BENCHMARK(BM_Draw_Line100k)->Unit(benchmark::kMillisecond);

void BM_Draw_Area100kAll(benchmark::State& state) { DrawCustom100k<duz::TAreaSeries>(state, duz::dsAll); }
BENCHMARK(BM_Draw_Area100kAll)->Unit(benchmark::kMillisecond);

// 50 slices of a 3D pie with bevel and gradient: the slices sorted back to front.
void BM_Draw_Pie3D_Bevel(benchmark::State& state)
{
    auto chart = MakeChart();
    chart->SetView3D(true);
    auto* s = new duz::TPieSeries(chart.get());
    s->SetParentChart(chart.get());
    s->Bevel()->SetPercent(30);
    s->Gradient()->SetVisible(true);
    s->SetGradientBright(40);
    for (int i = 0; i < 50; ++i)
        s->Add(10 + (i * 37) % 23);
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_Pie3D_Bevel)->Unit(benchmark::kMillisecond);

// Four stacked 3D bar series of 500 points, drawn interleaved point by point, each bar
// with its mark; without the marks, the same bars alone (the marks' share is the difference).
std::unique_ptr<duz::TChart> MakeStackedBars3D(bool Marks)
{
    auto chart = MakeChart();
    chart->SetView3D(true);
    for (int k = 0; k < 4; ++k) {
        auto* s = new duz::TBarSeries(chart.get());
        s->SetParentChart(chart.get());
        s->SetMultiBar(duz::TMultiBar::mbStacked);
        for (int i = 0; i < 500; ++i)
            s->Add(1 + (i * (k + 3)) % 11);
        if (!Marks)
            s->Marks()->SetVisible(false);
    }
    return chart;
}

void BM_Draw_StackedBars3D(benchmark::State& state)
{
    auto chart = MakeStackedBars3D(true);
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_StackedBars3D)->Unit(benchmark::kMillisecond);

void BM_Draw_StackedBars3D_NoMarks(benchmark::State& state)
{
    auto chart = MakeStackedBars3D(false);
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_StackedBars3D_NoMarks)->Unit(benchmark::kMillisecond);

// Eight fast lines of 100 000 points; argument 0 prepares them serially, 4 on four threads.
void BM_Draw_ParallelSeries(benchmark::State& state)
{
    auto chart = MakeChart();
    chart->ParallelThreads = int(state.range(0));
    for (int k = 0; k < 8; ++k) {
        auto* s = new duz::TFastLineSeries(chart.get());
        s->SetParentChart(chart.get());
        s->SetDrawStyle(duz::flAll);  // one polyline: the style whose preparation runs in parallel
        for (int i = 0; i < 100000; ++i)
            s->AddXY(i, std::sin(i * 1e-4 + k) * 100 + (i % 13));
    }
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_ParallelSeries)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
