// The tools gallery's demos: every row of the demo table built and drawn once at 400 x 300.
#include "BenchSupport.h"

#include "chart/canvas/Bitmap.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/demos/ToolsGalleryDemos.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/StandardSeries.h"
#include "chart/tools/DuzTools.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_ToolDemos_BuildAll(benchmark::State& state)
{
    static const bool ready = [] {
        duz::RegisterDuzEngine();
        duz::RegisterDuzSeriesLibrary();
        duz::RegisterDuzToolsLibrary();
        return true;
    }();
    (void)ready;
    duz::TDuzToolTypes& types = duz::CheckDuzToolTypes();
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (int i = 0; i < types.Count(); ++i) {
            duz::TToolDemos demos;
            duz::TChart* chart = demos.Prepare(types.Get(i));
            if (!chart)
                continue;
            chart->SetBounds(0, 0, 400, 300);
            std::unique_ptr<duz::TBitmap> bmp(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
            benchmark::DoNotOptimize(bmp.get());
            ++rows;
        }
    }
    // The time per row is the reported time divided by this.
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ToolDemos_BuildAll)->Unit(benchmark::kMillisecond);

}  // namespace
