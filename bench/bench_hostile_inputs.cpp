// Inputs from outside that once cost seconds to minutes (tests/data/hostile, README.md
// there): each is read here as the program reads it, and should take well under a second.
#include "BenchSupport.h"
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Metafile.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/Titles.h"
#include "chart/io/DuzIO.h"
#include "chart/io/DuzStore.h"
#include "chart/io/SeriesFileSource.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeries.h"
#include "platform/office/Spreadsheet.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>

#include <memory>

namespace {

QString Hostile(const char* Name)
{
    return QStringLiteral(ORMETA_HOSTILE_DIR "/") + QLatin1String(Name);
}

QByteArray Bytes(const char* Name)
{
    QFile file(Hostile(Name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_Hostile_Workbook(benchmark::State& State, const char* Name)
{
    const QByteArray data = Bytes(Name);
    for (auto _ : State) {
        std::vector<std::pair<QString, office::SheetCells>> sheets;
        benchmark::DoNotOptimize(office::ReadXlsxSheets(data, sheets));
    }
}
BENCHMARK_CAPTURE(BM_Hostile_Workbook, SheetListed2000Times, "workbook_sheet_listed_2000_times.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_Workbook, EmptyStrings50Million, "workbook_50_million_empty_strings.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_Workbook, TextNested5MillionDeep, "workbook_text_nested_5_million_deep.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_Workbook, CellOf200MB, "workbook_cell_of_200_mb.xlsx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_Workbook, CellsNamedA1, "workbook_10_million_cells_named_a1.xlsx")
    ->Unit(benchmark::kMillisecond);

void BM_Hostile_TextLine(benchmark::State& State, const char* Name)
{
    auto chart = std::make_unique<duz::TChart>();
    auto* line = new duz::TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    auto* source = new duz::TSeriesTextSource(chart.get());
    source->SetSeries(line);
    source->SetFileName(Hostile(Name));
    for (auto _ : State)
        source->Load();
}
BENCHMARK_CAPTURE(BM_Hostile_TextLine, Fields50000, "text_line_of_50000_fields.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_TextLine, QuoteNeverClosed, "text_line_quote_never_closed.txt")
    ->Unit(benchmark::kMillisecond);

void BM_Hostile_JpegScans(benchmark::State& State)
{
    const QByteArray data = Bytes("jpeg_refinement_scan_3000_times.jpg");
    for (auto _ : State)
        benchmark::DoNotOptimize(duz::DecodeJpeg(data));
}
BENCHMARK(BM_Hostile_JpegScans)->Unit(benchmark::kMillisecond);

void BM_Hostile_TiledMetafile(benchmark::State& State)
{
    auto chart = benchsupport::MakeChart();
    duz::LoadChartFromFile(chart.get(), Hostile("back_image_one_pixel_metafile_tiled.duz"));
    for (auto _ : State)
        delete chart->DuzCreateBitmap();
}
BENCHMARK(BM_Hostile_TiledMetafile)->Unit(benchmark::kMillisecond);

// A picture as the viewer and a chart take it: rendered at its size (within the rendering
// limits), and drawn into a chart's bitmap.
void BM_Hostile_HatchedFrame(benchmark::State& State)
{
    QByteArray data = Bytes("hatched_frame_13_times.wmf");
    duz::TBitmap target(800, 600);
    for (auto _ : State) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        duz::TMetafile picture;
        picture.LoadFromStream(buffer);
        benchmark::DoNotOptimize(picture.ToImage());
        picture.Draw(*target.Canvas(), duz::TRect{0, 0, 800, 600});
    }
}
BENCHMARK(BM_Hostile_HatchedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A label of 400,000 letters read by a text source or stored in a chart file, drawn on the
// bottom axis, in the legend and as the point's mark with its smooth shadow; against it,
// a title of the same length.
void BM_Hostile_LongLabelText(benchmark::State& State)
{
    auto chart = benchsupport::MakeChart();
    auto* line = new duz::TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    auto* source = new duz::TSeriesTextSource(chart.get());
    source->SetSeries(line);
    source->SetFileName(Hostile("text_label_of_400000_letters.txt"));
    line->Marks()->SetVisible(true);
    for (auto _ : State) {
        source->Load();
        delete chart->DuzCreateBitmap();
    }
}
BENCHMARK(BM_Hostile_LongLabelText)->Unit(benchmark::kMillisecond);

void BM_Hostile_LongLabelChartFile(benchmark::State& State)
{
    static const bool registered = [] {
        duz::RegisterDuzEngine();
        duz::RegisterDuzSeriesLibrary();
        duz::RegisterDuzIOLibrary();
        return true;
    }();
    (void)registered;
    for (auto _ : State) {
        auto chart = benchsupport::MakeChart();
        duz::LoadChartFromFile(chart.get(), Hostile("point_label_of_400000_letters.duz"));
        delete chart->DuzCreateBitmap();
    }
}
BENCHMARK(BM_Hostile_LongLabelChartFile)->Unit(benchmark::kMillisecond);

void BM_Hostile_LongTitle(benchmark::State& State)
{
    auto chart = benchsupport::MakeChart();
    auto* line = new duz::TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    line->Add(1);
    chart->Title()->SetCaption(QString(400000, QLatin1Char('a')));
    for (auto _ : State)
        delete chart->DuzCreateBitmap();
}
BENCHMARK(BM_Hostile_LongTitle)->Unit(benchmark::kMillisecond);

// 20,000 hatched ellipses over a large frame: all but the first few are left out of the
// playback, and should cost next to nothing.
void BM_Hostile_HatchedEllipses(benchmark::State& State)
{
    QByteArray data = Bytes("hatched_ellipses_20000.wmf");
    duz::TBitmap target(800, 600);
    for (auto _ : State) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        duz::TMetafile picture;
        picture.LoadFromStream(buffer);
        benchmark::DoNotOptimize(picture.ToImage());
        picture.Draw(*target.Canvas(), duz::TRect{0, 0, 800, 600});
    }
}
BENCHMARK(BM_Hostile_HatchedEllipses)->Unit(benchmark::kMillisecond);

}  // namespace
