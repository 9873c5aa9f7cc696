// A theme chart read from the program's resources and its look copied into a chart with
// ten series (each series formatted from the theme chart).
#include "BenchSupport.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/io/DuzIO.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeries.h"
#include "chart/tools/ChartThemes.h"
#include "chart/tools/DuzTools.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Theme_ApplyFromResource(benchmark::State& state)
{
    static const bool started = [] {
        duz::RegisterDuzEngine();
        duz::RegisterDuzSeriesLibrary();
        duz::RegisterDuzIOLibrary();
        duz::RegisterDuzToolsLibrary();
        return true;
    }();
    (void)started;
    auto chart = benchsupport::MakeChart();
    for (int i = 0; i < 10; ++i) {
        auto* s = new duz::TLineSeries(chart.get());
        s->SetParentChart(chart.get());
        for (int j = 0; j < 20; ++j)
            s->Add(j * i);
    }
    for (auto _ : state)
        duz::TThemesList::ApplyFromResource(chart.get(), QStringLiteral("DUZBLUESKYTHEME"));
}
BENCHMARK(BM_Theme_ApplyFromResource)->Unit(benchmark::kMillisecond);

}  // namespace
