// Series editors: the bar editor's style gallery (its 15 preview charts built and drawn
// offscreen) and the palette editor refilling after a change of 1,000 palette steps.
#include "BenchSupport.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/editors/series/BarSeriesEditor.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/BarSeries.h"
#include "chart/series/StandardSeries.h"
#include "chart/series/Surface.h"
#include "platform/ui/Form.h"

#include "EditorBenchSupport.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The chart and its six-value bar series are made once, before timing starts. Each pass then pays
// for a new form, a new editor, the filling of the gallery and one picture per gallery chart.
void BM_BarStyleGallery_Build(benchmark::State& state)
{
    benchsupport::EnsureEditors();
    auto chart = benchsupport::MakeChart();
    auto* bar = new duz::TBarSeries(chart.get());
    bar->SetParentChart(chart.get());
    bar->FillSampleValues(6);
    for (auto _ : state) {
        ::TForm host;
        // The editor is handed the form as its owner and is not deleted here. The form leaves
        // scope at the end of each pass, so its teardown is timed too.
        auto* editor = new duz::TBarSeriesEditor(&host);
        editor->SetTag(duz::ObjectToTag(bar));
        editor->Bar = bar;
        editor->BarGallery->SetBounds(0, 0, 400, 240);
        editor->FillStyleGallery();
        for (int i = 0; i < editor->BarGallery->ChartCount(); ++i) {
            duz::TGalleryChart* cell = editor->BarGallery->GetChart(i);
            // The unique_ptr frees each picture before the next cell is drawn, so the loop holds
            // only one bitmap at a time.
            std::unique_ptr<duz::TBitmap> picture(cell->DuzCreateBitmap(0xFFFFFF, cell->GetRectangle()));
            benchmark::DoNotOptimize(picture.get());
        }
    }
}
BENCHMARK(BM_BarStyleGallery_Build)->Unit(benchmark::kMillisecond);

// The surface, the form and the editor are built before the loop, so opening the editor is not
// timed, only clearing the palette and updating it.
void BM_Grid3DPalette_Refill(benchmark::State& state)
{
    benchsupport::EnsureEditors();
    auto chart = benchsupport::MakeChart();
    auto* surface = new duz::TSurfaceSeries(chart.get());
    surface->SetParentChart(chart.get());
    surface->FillSampleValues(20);
    surface->SetPaletteSteps(1000);
    surface->SetUsePalette(true);
    ::TForm host;
    auto* editor = new duz::TGrid3DSeriesEditor(&host);
    editor->RefreshControls(surface);
    for (auto _ : state) {
        // What a change of style does: the palette made again, then the grid refilled.
        surface->ClearPalette();
        editor->UpdatePalette();
        // Reading the size after the update gives the loop a result that the optimizer has to
        // keep.
        benchmark::DoNotOptimize(surface->Palette().size());
    }
}
BENCHMARK(BM_Grid3DPalette_Refill)->Unit(benchmark::kMillisecond);

}  // namespace
