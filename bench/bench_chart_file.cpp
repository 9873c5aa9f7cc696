// Chart files and data exports of one line series of 100 000 points with X values of its
// own and a label on every tenth point.
#include "BenchSupport.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/io/DuzIO.h"
#include "chart/io/DuzStore.h"
#include "chart/io/SeriesExport.h"
#include "chart/io/SeriesFileSource.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeries.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFilePoints = 100000;

// Registers the chart file classes as well as building the data, so a benchmark that calls it
// first can save and load without registering them itself.
std::unique_ptr<duz::TChart> FileChart()
{
    auto chart = benchsupport::MakeChart();
    benchsupport::RegisterChartFileClasses();
    auto* series = new duz::TLineSeries(chart.get());
    series->SetName(QStringLiteral("Series1"));
    series->SetParentChart(chart.get());
    series->BeginUpdate();
    // For i = 30 the point is X 7.5, Y 110.5 (1110 % 1000 + 0.5) with the label "P30"; for i = 31
    // it is 7.75, 147.5 and no label. As 37 and 1000 share no factor, Y runs through 1000
    // different values before it repeats.
    for (int i = 0; i < kFilePoints; ++i)
        series->AddXY(i * 0.25, (i * 37) % 1000 + 0.5, i % 10 == 0 ? QStringLiteral("P%1").arg(i) : QString());
    series->EndUpdate();
    return chart;
}

QByteArray Save(duz::TChart& chart, bool text)
{
    QByteArray bytes;
    // The buffer writes straight into `bytes`, which must therefore be declared before it and
    // outlive it.
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    duz::SaveChartToStream(&chart, out, true, text);
    return bytes;
}

// The chart is built once, outside the timing; each pass writes it into a new array, so the growth
// of that array is part of the measured time.
void SaveLoop(benchmark::State& state, bool text)
{
    auto chart = FileChart();
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = Save(*chart, text);
        size = bytes.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = double(size);
}

// The bytes are made before the timing starts. Each pass loads into the same target, so from the
// second pass on the chart already holds what the pass before loaded.
void LoadLoop(benchmark::State& state, bool text)
{
    const QByteArray bytes = Save(*FileChart(), text);
    auto target = benchsupport::MakeChart();
    for (auto _ : state) {
        duz::LoadChartFromBytes(target.get(), bytes);
        benchmark::DoNotOptimize(target->SeriesCount());
    }
    state.counters["bytes"] = double(bytes.size());
}

void BM_ChartFile_SaveBinary100k(benchmark::State& state) { SaveLoop(state, false); }
void BM_ChartFile_LoadBinary100k(benchmark::State& state) { LoadLoop(state, false); }
void BM_ChartFile_SaveText100k(benchmark::State& state) { SaveLoop(state, true); }
void BM_ChartFile_LoadText100k(benchmark::State& state) { LoadLoop(state, true); }
BENCHMARK(BM_ChartFile_SaveBinary100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartFile_LoadBinary100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartFile_SaveText100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartFile_LoadText100k)->Unit(benchmark::kMillisecond);

// The caller sets up the exporter and its options once; the passes share it, and each writes to an
// empty buffer. The counter holds the size of the last export.
void ExportLoop(benchmark::State& state, duz::TDuzExportData& exporter)
{
    qsizetype size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        exporter.SaveToStream(out);
        size = bytes.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = double(size);
}

void BM_Export_Text100k(benchmark::State& state)
{
    auto chart = FileChart();
    duz::TSeriesDataText text(chart.get(), nullptr);
    text.IncludeHeader = true;
    ExportLoop(state, text);
}
BENCHMARK(BM_Export_Text100k)->Unit(benchmark::kMillisecond);

void BM_Export_Ods100k(benchmark::State& state)
{
    auto chart = FileChart();
    duz::TSeriesDataODS ods(chart.get(), nullptr);
    ods.IncludeHeader = true;
    ExportLoop(state, ods);
}
BENCHMARK(BM_Export_Ods100k)->Unit(benchmark::kMillisecond);

// 100 000 lines "x,y" read by the text source in automatic mode.
void BM_TextSource_Load100k(benchmark::State& state)
{
    auto chart = FileChart();
    auto* series = chart->Series(0);
    QStringList lines;
    lines.reserve(kFilePoints);
    // The same X and Y as in FileChart, without labels: i = 3 gives "0.75,111.5". QString::arg
    // writes numbers with a decimal point whatever the locale, so the comma only separates the two
    // fields.
    for (int i = 0; i < kFilePoints; ++i)
        lines.append(QStringLiteral("%1,%2").arg(i * 0.25).arg((i * 37) % 1000 + 0.5));
    duz::TSeriesTextSource source(chart.get());
    source.SetSeries(series);
    for (auto _ : state) {
        source.LoadFromStrings(lines);
        benchmark::DoNotOptimize(series->Count());
    }
    // Read after the last pass, this shows how many points the series holds once the loads are
    // done.
    state.counters["points"] = double(series->Count());
}
BENCHMARK(BM_TextSource_Load100k)->Unit(benchmark::kMillisecond);

}  // namespace
