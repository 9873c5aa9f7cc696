// Series band and statistics tools: a band between two crossing 100 000-point lines
// (compared with the same chart without the band), and the statistics report over
// 1 000 000 points.
#include "BenchSupport.h"

#include "chart/engine/ChartRegistry.h"
#include "chart/extra/ExtraLibrary.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeries.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesStatsTool.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace {

// Two lines that cross about 200 times; the band (argument 1) fills where the first is lower.
void BM_Draw_SeriesBand100k(benchmark::State& state)
{
    auto chart = benchsupport::MakeChart();
    auto* a = new duz::TLineSeries(chart.get());
    auto* b = new duz::TLineSeries(chart.get());
    a->SetParentChart(chart.get());
    b->SetParentChart(chart.get());
    constexpr int n = 100000;
    const double w = 200 * 3.14159265358979 / n;
    for (int i = 0; i < n; ++i) {
        a->AddXY(i, std::sin(i * w) * 100);
        b->AddXY(i, std::cos(i * w * 0.5) * 20);
    }
    if (state.range(0)) {
        auto* band = new duz::TSeriesBandTool(chart.get());
        band->SetParentChart(chart.get());
        band->SetSeries(a);
        band->SetSeries2(b);
        band->SetCondition(duz::bcLower);
        band->Brush()->SetColor(0x80C0FF);
    }
    benchsupport::DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_SeriesBand100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Tool_Statistics1M(benchmark::State& state)
{
    static const bool started = [] {
        duz::RegisterDuzEngine();
        duz::RegisterDuzSeriesLibrary();
        duz::RegisterDuzExtraLibrary();
        return true;
    }();
    (void)started;
    auto chart = benchsupport::MakeChart();
    auto* s = new duz::TLineSeries(chart.get());
    s->SetParentChart(chart.get());
    // One block: the value lists grow by a fixed step, so point-by-point adding of a
    // million points would time the setup, not the report.
    std::vector<double> xs(1000000), ys(1000000);
    for (int i = 0; i < 1000000; ++i) {
        xs[std::size_t(i)] = i;
        ys[std::size_t(i)] = std::sin(i * 1e-3) * 100 + (std::int64_t(i) * 7919 % 1000) * 1e-3;
    }
    s->AddArray(xs, ys);
    duz::TSeriesStatsTool tool;
    tool.SetSeries(s);
    for (auto _ : state) {
        QStringList lines;
        tool.Statistics(lines);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_Tool_Statistics1M)->Unit(benchmark::kMillisecond);

}  // namespace
