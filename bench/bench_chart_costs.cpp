// Charts whose cost once grew faster than their size: many series in 3D, chart texts of
// many series, many long marks, marks of deeply nested HTML, and a panel whose bevel is
// as wide as an int goes. Peak memory is a counter (meaningful when one benchmark runs
// alone, by --benchmark_filter).
#include "BenchSupport.h"
#include "chart/analysis/DuzFunci.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/io/DuzStore.h"
#include "chart/series/LineSeries.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

void CostPeakMemory(benchmark::State& State)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    State.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}

std::unique_ptr<duz::TChart> CostChart(int Width, int Height, bool View3D)
{
    auto chart = benchsupport::MakeChart();
    chart->SetBounds(0, 0, Width, Height);
    chart->SetView3D(View3D);
    return chart;
}

void DrawCosting(benchmark::State& State, duz::TChart& Chart)
{
    benchsupport::DrawLoop(State, Chart);
    CostPeakMemory(State);
}

// A panel whose bevel width is the int range's end, at 20 x 20 pixels.
void BM_Cost_BevelAtIntRangeEnd(benchmark::State& State)
{
    benchsupport::RegisterChartFileClasses();
    auto chart = CostChart(20, 20, true);
    duz::LoadChartFromBytes(chart.get(), "object TChart\r\n"
                                         "  BevelWidth = 2147483647\r\n"
                                         "  object Series1: TLineSeries\r\n"
                                         "  end\r\n"
                                         "end\r\n");
    static_cast<duz::TChartSeries*>(chart->Series(0))->Add(1);
    static_cast<duz::TChartSeries*>(chart->Series(0))->Add(2);
    DrawCosting(State, *chart);
}
BENCHMARK(BM_Cost_BevelAtIntRangeEnd)->Unit(benchmark::kMillisecond);

// N line series of two points in the default 3D view, 800 x 600: each clips to the box
// of the series.
void BM_Cost_LineSeries3D(benchmark::State& State)
{
    auto chart = CostChart(800, 600, true);
    for (int i = 0; i < State.range(0); ++i) {
        auto* s = new duz::TLineSeries(chart.get());
        s->SetParentChart(chart.get());
        s->Add(i % 7);
        s->Add(i % 5);
    }
    DrawCosting(State, *chart);
}
BENCHMARK(BM_Cost_LineSeries3D)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

// A chart text of N empty line series, and of N series each computed from the one before.
QByteArray SeriesText(int N, bool Chained)
{
    QByteArray text = "object TChart\r\n";
    for (int i = 0; i < N; ++i) {
        text += "  object S" + QByteArray::number(i) + ": TLineSeries\r\n";
        if (Chained && i > 0) {
            text += "    DataSource = S" + QByteArray::number(i - 1) + "\r\n";
            text += "    object F" + QByteArray::number(i) + ": TAddDuzFunction\r\n    end\r\n";
        }
        text += "  end\r\n";
    }
    return text + "end\r\n";
}

void BM_Cost_LoadSeries(benchmark::State& State, bool Chained)
{
    benchsupport::RegisterChartFileClasses();
    static const bool functions = [] {
        duz::RegisterDuzFunciUnit();
        return true;
    }();
    (void)functions;
    const QByteArray text = SeriesText(int(State.range(0)), Chained);
    for (auto _ : State) {
        auto chart = CostChart(800, 600, false);
        duz::LoadChartFromBytes(chart.get(), text);
        benchmark::DoNotOptimize(chart->SeriesCount());
    }
    CostPeakMemory(State);
}
BENCHMARK_CAPTURE(BM_Cost_LoadSeries, Empty, false)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cost_LoadSeries, Chained, true)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// 20,000 points, each with a mark of its own 256 characters, at 1600 x 1200: letters of
// the Latin alphabet, of the Latin, Greek and Cyrillic alphabets, and with CJK ideographs.
void BM_Cost_LongMarks(benchmark::State& State, int Scripts, bool View3D)
{
    auto chart = CostChart(1600, 1200, View3D);
    chart->Legend()->SetVisible(true);
    auto* s = new duz::TLineSeries(chart.get());
    s->SetParentChart(chart.get());
    s->Marks()->SetVisible(true);
    static const char16_t ranges[][2] = {{u'a', u'z'}, {u'A', u'Z'}, {0xC0, 0x17F}, {0x391, 0x3C9}, {0x410, 0x44F},
                                         {0x4E00, 0x4FFF}};
    const int nRanges = Scripts == 0 ? 2 : Scripts == 1 ? 5 : 6;
    std::uint32_t seed = 1;
    for (int i = 0; i < 20000; ++i) {
        QString label(256, QLatin1Char(' '));
        for (QChar& c : label) {
            seed = seed * 1664525u + 1013904223u;
            const auto& r = ranges[(seed >> 8) % nRanges];
            c = QChar(char16_t(r[0] + (seed >> 16) % (r[1] - r[0] + 1)));
        }
        s->Add(i % 100, label);
    }
    DrawCosting(State, *chart);
}
BENCHMARK_CAPTURE(BM_Cost_LongMarks, Latin, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cost_LongMarks, LatinFlat, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cost_LongMarks, Alphabets, 1, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cost_LongMarks, WithIdeographs, 2, true)->Unit(benchmark::kMillisecond);

// 20 marks in HTML, each 8,000 tags deep.
void BM_Cost_NestedHtmlMarks(benchmark::State& State, const char* Open, const char* Close)
{
    auto chart = CostChart(800, 600, true);
    auto* s = new duz::TLineSeries(chart.get());
    s->SetParentChart(chart.get());
    s->Marks()->SetVisible(true);
    s->Marks()->SetTextFormat(duz::ttfHtml);
    const QString label = QString::fromLatin1(Open).repeated(8000) + QString::fromLatin1(Close).repeated(8000);
    for (int i = 0; i < 20; ++i)
        s->Add(i, label);
    DrawCosting(State, *chart);
}
BENCHMARK_CAPTURE(BM_Cost_NestedHtmlMarks, Bold, "<B>a", "</B>")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cost_NestedHtmlMarks, BoldClosedByTheStack, "<B>a", "</>")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cost_NestedHtmlMarks, Big, "<BIG>a", "</BIG>")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cost_NestedHtmlMarks, Font, "<FONT SIZE=+0>a", "</FONT>")->Unit(benchmark::kMillisecond);

}  // namespace
