// The print preview of a 1024-class histogram chart in an 800 x 600 preview, drawn the
// metafile way and the bitmap way (each drawing is what a margin drag repaints).
#include "BenchSupport.h"
#include "chart/canvas/Bitmap.h"
#include "chart/editors/shell/DuzPreviewPanel.h"
#include "chart/engine/Chart.h"
#include "chart/series/HistogramSeries.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

void PreviewLoop(benchmark::State& state, bool AsBitmap)
{
    auto chart = benchsupport::MakeChart();
    auto* s = new duz::THistogramSeries(chart.get());
    s->SetParentChart(chart.get());
    for (int i = 0; i < 1024; ++i) {
        const double x = (i - 512) / 128.0;
        s->AddXY(i, std::exp(-x * x / 2));
    }
    duz::TDuzPreviewPanel preview;
    preview.SetBounds(0, 0, 800, 600);
    preview.SetPanel(chart.get());
    preview.SetAsBitmap(AsBitmap);
    for (auto _ : state) {
        std::unique_ptr<duz::TBitmap> picture(preview.DuzCreateBitmap());
        benchmark::DoNotOptimize(picture->Width());
    }
    preview.SetPanel(nullptr);
}

void BM_Preview_PaintMetafile(benchmark::State& state)
{
    PreviewLoop(state, false);
}
BENCHMARK(BM_Preview_PaintMetafile)->Unit(benchmark::kMillisecond);

void BM_Preview_PaintBitmap(benchmark::State& state)
{
    PreviewLoop(state, true);
}
BENCHMARK(BM_Preview_PaintBitmap)->Unit(benchmark::kMillisecond);

}  // namespace
