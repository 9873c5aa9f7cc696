// Analysis functions over large sources: a trend over 1 000 000 points, polynomial fits of
// 5 and 20 coefficients over 100 000 points, down-sampling of 1 000 000 points by groups
// and by Douglas-Peucker; each refills its series from a source on a chart. And the
// triangulation of 10 000 and 100 000 random points in a square.
#include "BenchSupport.h"
#include "chart/analysis/CurvFitt.h"
#include "chart/analysis/DuzDownSampling.h"
#include "chart/triangulation/DuzTriangulate.h"
#include "chart/series/LineSeries.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// A source on a chart with N points of a wave, X = 0, 1, 2 …; Noise adds a random wiggle.
duz::TLineSeries* WaveSource(duz::TChart& Chart, int N, double Noise = 0)
{
    auto* s = new duz::TLineSeries(&Chart);
    s->SetParentChart(&Chart);
    // The fixed seed gives the same wiggle on every run, so timings can be compared. Noise must
    // not be negative, as the range below would then be reversed.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> wiggle(-Noise, Noise);
    s->BeginUpdate();
    // One wave takes about 314,000 points, so a million points hold a little over three. Without
    // noise a sawtooth of 0 to 0.6 is added instead: point 13 gets 13 % 7 = 6, that is 0.6.
    for (int i = 0; i < N; ++i)
        s->AddXY(i, std::sin(i * 2e-5) * 100 + (Noise > 0 ? wiggle(random) : (i % 7) * 0.1));
    s->EndUpdate();
    return s;
}

void BM_Function_Trend1M(benchmark::State& state)
{
    auto chart = benchsupport::MakeChart();
    duz::TLineSeries* source = WaveSource(*chart, 1000000);
    benchsupport::RefillLoop(state, new duz::TTrendFunction(nullptr), *source);
}
BENCHMARK(BM_Function_Trend1M)->Unit(benchmark::kMillisecond);

// Both fits use the same 100,000 points, under a third of a wave, so their times differ by the
// degree alone.
void FitBenchmark(benchmark::State& state, int Degree)
{
    auto chart = benchsupport::MakeChart();
    duz::TLineSeries* source = WaveSource(*chart, 100000);
    auto* f = new duz::TCurveFittingFunction(nullptr);
    f->SetPolyDegree(Degree);
    f->SetFactor(1);
    benchsupport::RefillLoop(state, f, *source);
}

void BM_Function_CurveFit100k(benchmark::State& state)
{
    FitBenchmark(state, 5);
}
BENCHMARK(BM_Function_CurveFit100k)->Unit(benchmark::kMillisecond);

void BM_Function_CurveFit20_100k(benchmark::State& state)
{
    FitBenchmark(state, 20);
}
BENCHMARK(BM_Function_CurveFit20_100k)->Unit(benchmark::kMillisecond);

void BM_Function_DownSample1M(benchmark::State& state)
{
    auto chart = benchsupport::MakeChart();
    duz::TLineSeries* source = WaveSource(*chart, 1000000);
    auto* f = new duz::TDownSamplingFunction(nullptr);
    f->SetDownSampleMethod(duz::dsMinMaxFirstLast);
    // A million points down to 2000 asks for a reduction of 500 to 1.
    f->DisplayedPointCount = 2000;
    benchsupport::RefillLoop(state, f, *source);
}
BENCHMARK(BM_Function_DownSample1M)->Unit(benchmark::kMillisecond);

void BM_Function_Douglas1M(benchmark::State& state)
{
    auto chart = benchsupport::MakeChart();
    // The wiggle reaches 1.0 either way, twice the tolerance set below, so the points do not
    // reduce to a few long lines as a smooth wave would.
    duz::TLineSeries* source = WaveSource(*chart, 1000000, 1.0);
    auto* f = new duz::TDownSamplingFunction(nullptr);
    f->SetTolerance(0.5);
    benchsupport::RefillLoop(state, f, *source);
}
BENCHMARK(BM_Function_Douglas1M)->Unit(benchmark::kMillisecond);

void TriangulateBenchmark(benchmark::State& state, int n)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1000);
    // Points are numbered from 1. Slot 0 stays at 0, 0, which is why the arrays, and the count
    // given to CreateTriangles, are one larger than n.
    std::vector<double> x(std::size_t(n) + 1), z(std::size_t(n) + 1);
    for (int k = 1; k <= n; ++k) {
        x[std::size_t(k)] = unit(random);
        z[std::size_t(k)] = unit(random);
    }
    for (auto _ : state) {
        // Maps each position to the point standing there. The triangulator moves points through
        // SetXYZ, which changes only this table, so x and z stay intact and each iteration starts
        // from the same order. Refilling it is part of the timed work.
        std::vector<int> standing(std::size_t(n) + 1);
        for (int k = 0; k <= n; ++k)
            standing[std::size_t(k)] = k;
        duz::TTriangulator t;
        t.GetX = [&](int k) { return x[std::size_t(standing[std::size_t(k)])]; };
        t.GetZ = [&](int k) { return z[std::size_t(standing[std::size_t(k)])]; };
        // This copies and does not swap: after SetXYZ(3, 8) on a fresh table, positions 3 and 8
        // both read point 8.
        t.SetXYZ = [&](int Target, int Source) { standing[std::size_t(Target)] = standing[std::size_t(Source)]; };
        t.ImprovedTriangles = true;
        t.CreateTriangles(n + 1);
        benchmark::DoNotOptimize(t.NumTriangles);
        state.counters["triangles"] = t.NumTriangles;
    }
}
void BM_Triangulate10k(benchmark::State& state)
{
    TriangulateBenchmark(state, 10000);
}
BENCHMARK(BM_Triangulate10k)->Unit(benchmark::kMillisecond);

// With the same seed, the first 10,000 points here are those of the smaller benchmark, so the two
// times show how the cost grows with the number of points.
void BM_Triangulate100k(benchmark::State& state)
{
    TriangulateBenchmark(state, 100000);
}
BENCHMARK(BM_Triangulate100k)->Unit(benchmark::kMillisecond);

}  // namespace
