// The box plot's statistics over 100 000 samples in random order.
#include "chart/statistical/DuzBoxPlot.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

void BM_BoxPlot_Stats100k(benchmark::State& state)
{
    // A fixed seed gives each run the same samples, drawn before the timed loop so that only the
    // statistics are timed.
    std::mt19937 random(162);
    std::normal_distribution<double> sample(50, 15);
    std::vector<double> samples(100000);
    for (double& v : samples)
        v = sample(random);
    for (auto _ : state) {
        const duz::TBoxStats s = duz::BoxPlotStats(samples, 1.5);
        // Consuming one result keeps the compiler from dropping the call.
        benchmark::DoNotOptimize(s.Median);
    }
}
BENCHMARK(BM_BoxPlot_Stats100k)->Unit(benchmark::kMillisecond);

}  // namespace
