// Clustering a point series: k-means on 100 000 points in ten Gaussian blobs, hierarchical
// (no linkage and Ward) and quality-threshold on 2000 points. Points and seeds come from
// the library's seeded generator, so every run clusters the same data.
#include "BenchSupport.h"

#include "chart/engine/DuzRandom.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ClusteringTool.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// Blobs of Count points around Blobs centres on a 100 x 100 square.
std::unique_ptr<duz::TChart> MakeBlobChart(int Count, int Blobs, double Spread)
{
    auto chart = benchsupport::MakeChart();
    auto* s = new duz::TPointSeries(chart.get());
    s->SetParentChart(chart.get());
    // The generator's state is shared, so the order of the draws is part of the data: all centres
    // first, then two draws for each point. An extra draw in between would change every later
    // point.
    duz::DuzRandSeed(2026);
    std::vector<std::pair<double, double>> centres;
    for (int b = 0; b < Blobs; ++b)
        centres.emplace_back(duz::DuzRandomReal() * 100, duz::DuzRandomReal() * 100);
    for (int i = 0; i < Count; ++i) {
        // Points go to the blobs in turn, so 100 000 points over 10 blobs make 10 000 each.
        const auto& c = centres[std::size_t(i % Blobs)];
        // Box-Muller from two uniform draws.
        const double u = std::max(1e-12, duz::DuzRandomReal()), v = duz::DuzRandomReal();
        // Spread is the standard deviation along each axis. The floor of 1e-12 under u keeps the
        // logarithm finite and limits r to about 7.4 times Spread, some 22 for a Spread of 3;
        // points can thus lie outside the square of the centres.
        const double r = Spread * std::sqrt(-2 * std::log(u));
        s->AddXY(c.first + r * std::cos(6.283185307179586 * v), c.second + r * std::sin(6.283185307179586 * v));
    }
    return chart;
}

// Works on the chart's first series, which must exist before the call. The method is left at the
// tool's default; callers that need another one set it afterwards.
duz::TClusteringTool* MakeTool(duz::TChart& Chart)
{
    auto* tool = new duz::TClusteringTool(&Chart);
    tool->SetParentChart(&Chart);
    tool->SetSeries(Chart.Series(0));
    tool->SetColorEach(false);
    return tool;
}

void BM_Cluster_KMeans100k(benchmark::State& state)
{
    auto chart = MakeBlobChart(100000, 10, 3);
    duz::TClusteringTool* tool = MakeTool(*chart);
    tool->KMeans()->SetNumClusters(10);
    for (auto _ : state) {
        // Seeding again before each pass starts the generator from the same state, so the passes
        // do not differ by their random draws.
        duz::DuzRandSeed(7);
        benchmark::DoNotOptimize(tool->Execute());
    }
}
BENCHMARK(BM_Cluster_KMeans100k)->Unit(benchmark::kMillisecond);

void BM_Cluster_Hierarchical2000(benchmark::State& state)
{
    auto chart = MakeBlobChart(2000, 5, 4);
    duz::TClusteringTool* tool = MakeTool(*chart);
    tool->SetMethod(duz::cmHierarchical);
    tool->Hierarchical()->SetNumClusters(5);
    // The benchmark's argument is the linkage's enum value itself, and the label set after the
    // loop names it in the report.
    tool->SetLinkage(duz::TLinkageMethod(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tool->Execute());
    state.SetLabel(state.range(0) == duz::lmWard ? "lmWard" : "lmNone");
}
BENCHMARK(BM_Cluster_Hierarchical2000)->Arg(duz::lmNone)->Arg(duz::lmWard)->Unit(benchmark::kMillisecond);

void BM_Cluster_QT2000(benchmark::State& state)
{
    auto chart = MakeBlobChart(2000, 20, 1.5);
    duz::TClusteringTool* tool = MakeTool(*chart);
    tool->SetMethod(duz::cmQT);
    // The limit of 6 is four times the blobs' Spread of 1.5, and each blob has 100 points against
    // the minimum count of 5.
    tool->QTClustering()->SetMaxDiameter(6);
    tool->QTClustering()->SetMinCount(5);
    int clusters = 0;
    for (auto _ : state) {
        // The number of clusters is a result here, not a setting, so the last pass's count is
        // reported.
        clusters = tool->Execute()->Count();
    }
    state.counters["clusters"] = clusters;
}
BENCHMARK(BM_Cluster_QT2000)->Unit(benchmark::kMillisecond);

}  // namespace
