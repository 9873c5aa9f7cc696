// Chart editors: opening the editor dialog on a chart of 20 series (headless, its series
// list filled), its tree on 50 series and custom axes, building and drawing the "Standard" page of the series gallery, and the
// channel counts of a 1024 x 1024 picture for the filters editor's histogram.
#include "BenchSupport.h"

#include "chart/canvas/Bitmap.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/EditorTree.h"
#include "chart/editors/properties/FiltersEditor.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Form.h"

#include <QImage>
#include "EditorBenchSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// The chart with its 20 series is set up once. A pass then creates, shows, hides and destroys an
// editor, and all four steps count towards the time, as the unique_ptr goes out of scope inside
// the loop.
void BM_EditChart_Open(benchmark::State& state)
{
    benchsupport::EnsureEditors();
    auto chart = benchsupport::MakeChart();
    for (int i = 0; i < 20; ++i) {
        auto* s = new duz::TLineSeries(chart.get());
        s->SetName(QStringLiteral("Line%1").arg(i + 1));
        s->SetParentChart(chart.get());
        s->FillSampleValues(10);
    }
    for (auto _ : state) {
        std::unique_ptr<duz::TChartEditForm> editor(duz::GetChartEditClass(nullptr, chart.get()));
        // Each pass has a new form, so both flags are cleared again every time, before Show.
        editor->RememberPosition = editor->RememberSize = false;
        editor->Show();
        benchmark::DoNotOptimize(editor->LBSeries->Items()->Count());
        editor->Hide();
    }
}
BENCHMARK(BM_EditChart_Open)->Unit(benchmark::kMillisecond);

// The tree of the editor in tree mode on 50 series and 4 custom axes of 2 sub-axes each.
void BM_EditorTree_Build(benchmark::State& state)
{
    benchsupport::EnsureEditors();
    auto chart = benchsupport::MakeChart();
    for (int i = 0; i < 50; ++i) {
        auto* s = new duz::TLineSeries(chart.get());
        s->SetName(QStringLiteral("Line%1").arg(i + 1));
        s->SetParentChart(chart.get());
    }
    // Gives 4 custom axes and 4 x 2 = 8 sub-axes, 12 added axes in all, on top of the 50 series.
    for (int i = 0; i < 4; ++i) {
        duz::TChartAxis* axis = chart->CustomAxes()->Add();
        axis->SubAxes()->Add();
        axis->SubAxes()->Add();
    }
    for (auto _ : state) {
        // Creating and showing the editor stays off the clock, so the result covers PrepareTree
        // and the node count alone.
        state.PauseTiming();
        std::unique_ptr<duz::TChartEditForm> editor(duz::GetChartEditClass(nullptr, chart.get()));
        editor->RememberPosition = editor->RememberSize = false;
        // The form is shown with tree mode off; the tree is then requested explicitly by
        // PrepareTree in the timed part.
        editor->TreeMode = false;
        editor->Show();
        state.ResumeTiming();
        duz::PrepareTree(editor.get());
        benchmark::DoNotOptimize(editor->Tree->NodeCount());
        state.PauseTiming();
        // The explicit reset destroys the editor while timing is paused. Left to the end of the
        // scope, the destructor would run after ResumeTiming and be added to the tree's time.
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorTree_Build)->Unit(benchmark::kMillisecond);

// Form and panel are new in each pass, so laying out the page, drawing every cell to a bitmap and
// tearing the form down are all timed.
void BM_GalleryPanel_StandardPage(benchmark::State& state)
{
    benchsupport::EnsureEditors();
    // The returned chart is dropped at once; the call is made for its side effect, which would
    // otherwise fall into the first timed pass.
    benchsupport::MakeChart();  // the canvas start-up
    for (auto _ : state) {
        ::TForm form;
        auto* panel = new duz::TChartGalleryPanel(&form);
        panel->SetParent(&form);
        panel->SetBounds(0, 0, 500, 380);
        // Has to come before the loop, which takes its bounds and its cells from the page created
        // here.
        panel->CreateGalleryPage(QStringLiteral("Standard"));
        for (int i = 0; i < panel->ChartCount(); ++i) {
            duz::TGalleryChart* cell = panel->GetChart(i);
            std::unique_ptr<duz::TBitmap> picture(cell->DuzCreateBitmap(0xFFFFFF, cell->GetRectangle()));
            benchmark::DoNotOptimize(picture.get());
        }
        // Assigned rather than added up, so the report shows the cells of one page, whatever the
        // number of passes.
        state.counters["cells"] = panel->ChartCount();
    }
}
BENCHMARK(BM_GalleryPanel_StandardPage)->Unit(benchmark::kMillisecond);

// Counts the channels of 1024 x 1024 = 1,048,576 random pixels; the picture is filled once, before
// timing starts.
void BM_FiltersHistogram_1024(benchmark::State& state)
{
    duz::TBitmap picture(1024, 1024);
    picture.SetPixelFormat(duz::pf32bit);
    QImage pixels(1024, 1024, QImage::Format_RGB32);
    // The fixed seed yields the same pixels in every run, which keeps results comparable.
    std::mt19937 random(7);
    for (int y = 0; y < pixels.height(); ++y) {
        // Format_RGB32 holds one pixel in 32 bits, so a row can be written as quint32 values, one
        // generator output each. The pointer is fetched anew for each row instead of assuming that
        // rows follow one another without gaps.
        auto* line = reinterpret_cast<quint32*>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            line[x] = random();
    }
    picture.SetImage(pixels);
    duz::TChannelCounts counts;
    for (auto _ : state) {
        duz::DuzChannelCounts(&picture, counts);
        benchmark::DoNotOptimize(counts[0][0]);
    }
}
BENCHMARK(BM_FiltersHistogram_1024)->Unit(benchmark::kMillisecond);

}  // namespace
