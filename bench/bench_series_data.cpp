// Series data: 100 000 points with X values and labels through the "Data" value and
// back, and 100 000 points through a summing function by period and moving.
#include "BenchSupport.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzFunction.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

constexpr int kPoints = 100000;

// X climbs by 0.5 from 0 to 49999.5. Since 37 shares no factor with 1000, Y takes each value from
// 0 to 999 once in every 1000 points: 0, 37, 74 and so on, with point 28 wrapping to 36.
void FillSource(duz::TChartSeries& s)
{
    s.BeginUpdate();
    for (int i = 0; i < kPoints; ++i)
        s.AddXY(i * 0.5, (i * 37) % 1000, QStringLiteral("P%1").arg(i));
    s.EndUpdateSilently();
}

void BM_SeriesData_RoundTrip100k(benchmark::State& state)
{
    duz::TChartSeries source(nullptr);
    FillSource(source);
    // One target serves all passes, so from the second pass on ReadData meets a series that has
    // already been read into.
    duz::TChartSeries target(nullptr);
    for (auto _ : state) {
        // A fresh array per pass makes the output grow from empty each time, so that growth is
        // part of the measured cost.
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        source.WriteData(out);
        // A second buffer over the same bytes starts reading at position 0, whereas `out` stands
        // at the end of what it wrote.
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        target.ReadData(in);
        benchmark::DoNotOptimize(target.Count());
    }
}
BENCHMARK(BM_SeriesData_RoundTrip100k)->Unit(benchmark::kMillisecond);

double Sum(const duz::TChartValues& AValues)
{
    // The 0.0 makes the running sum a double; a plain 0 would make it an int and cut the fraction
    // at each addition.
    return std::accumulate(AValues.begin(), AValues.end(), 0.0);
}

class TSum : public duz::TDuzFunction {
public:
    using TDuzFunction::TDuzFunction;
    double CalculateValue(const duz::TChartValues& AValues) override { return Sum(AValues); }
};

class TMovingSum : public duz::TDuzMovingFunction {
public:
    using TDuzMovingFunction::TDuzMovingFunction;
    double CalculateValue(const duz::TChartValues& AValues) override { return Sum(AValues); }
};

void Refill(benchmark::State& state, duz::TDuzFunction* f, double period)
{
    duz::TChartSeries source(nullptr);
    FillSource(source);
    f->SetPeriod(period);
    benchsupport::RefillLoop(state, f, source);
}

void BM_Function_ByPeriod100k(benchmark::State& state)
{
    Refill(state, new TSum(nullptr), 10);
}
BENCHMARK(BM_Function_ByPeriod100k)->Unit(benchmark::kMillisecond);

void BM_Function_Moving100k(benchmark::State& state)
{
    Refill(state, new TMovingSum(nullptr), 20);
}
BENCHMARK(BM_Function_Moving100k)->Unit(benchmark::kMillisecond);

}  // namespace
