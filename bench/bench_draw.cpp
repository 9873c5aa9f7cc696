// Chart drawing: a 1024-class histogram, a million-point fast line and 100 000-point line
// and area series, each drawn as a whole 800 x 600 chart into an image.
#include "BenchSupport.h"
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/LineSeries.h"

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

// A line series draws point by point (one segment each); the area series as one polygon.
template <class T>
void DrawCustom100k(benchmark::State& state, duz::TCustomSeriesDrawStyle Style)
{
    auto chart = MakeChart();
    auto* s = new T(chart.get());
    s->SetParentChart(chart.get());
    s->SetDrawStyle(Style);
    for (int i = 0; i < 100000; ++i)
        s->AddXY(i, std::sin(i * 1e-3) * 100 + (i % 7));
    DrawLoop(state, *chart);
}

void BM_Draw_Line100k(benchmark::State& state) { DrawCustom100k<duz::TLineSeries>(state, duz::dsSegments); }
BENCHMARK(BM_Draw_Line100k)->Unit(benchmark::kMillisecond);

void BM_Draw_Area100kAll(benchmark::State& state) { DrawCustom100k<duz::TAreaSeries>(state, duz::dsAll); }
BENCHMARK(BM_Draw_Area100kAll)->Unit(benchmark::kMillisecond);

}  // namespace
