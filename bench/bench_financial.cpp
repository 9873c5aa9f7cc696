// Price charts: a 20-point moving average, 20-point Bollinger bands and the MACD with its
// signal line and histogram, each refilled over 100 000 source points, and 2 000 candle
// sticks drawn as a whole 800 x 600 chart.
#include "BenchSupport.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/BandFunctions.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/Oscillators.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// 100 000 points of a wave with a little noise.
void FillWave(duz::TChartSeries& Source)
{
    Source.BeginUpdate();
    for (int i = 0; i < 100000; ++i)
        Source.AddXY(i, std::sin(i * 1e-3) * 100 + (i % 7));
    Source.EndUpdate();
}

void BM_Function_MovingAverage100k(benchmark::State& state)
{
    duz::TChartSeries source(nullptr);
    FillWave(source);
    auto* f = new duz::TMovingAverageFunction(nullptr);
    f->SetPeriod(20);
    benchsupport::RefillLoop(state, f, source);
}
BENCHMARK(BM_Function_MovingAverage100k)->Unit(benchmark::kMillisecond);

void BM_Function_Bollinger100k(benchmark::State& state)
{
    duz::TChartSeries source(nullptr);
    FillWave(source);
    auto* f = new duz::TBollingerFunction(nullptr);
    f->SetPeriod(20);
    benchsupport::RefillLoop(state, f, source);
}
BENCHMARK(BM_Function_Bollinger100k)->Unit(benchmark::kMillisecond);

void BM_Function_MACD100k(benchmark::State& state)
{
    duz::TChartSeries source(nullptr);
    FillWave(source);
    auto* f = new duz::TMACDFunction(nullptr);
    benchsupport::RefillLoop(state, f, source);
}
BENCHMARK(BM_Function_MACD100k)->Unit(benchmark::kMillisecond);

void BM_Draw_Candle2000(benchmark::State& state)
{
    auto chart = benchsupport::MakeChart();
    auto* s = new duz::TCandleSeries(chart.get());
    s->SetParentChart(chart.get());
    double close = 100;
    for (int i = 0; i < 2000; ++i) {
        const double open = close + std::sin(i * 0.37) * 2;
        close = open + std::cos(i * 0.11) * 3;
        s->AddCandle(i, open, std::max(open, close) + 1 + (i % 3), std::min(open, close) - 1 - (i % 2), close);
    }
    benchsupport::DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_Candle2000)->Unit(benchmark::kMillisecond);

}  // namespace
