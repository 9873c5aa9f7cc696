// Chart editor pages: switching the series page between a histogram and a bar series
// (their editor forms rebuilt, headless), and building and drawing the marks-style gallery.
#include "BenchSupport.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/BarSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/StandardSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

#include "EditorBenchSupport.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Puts the series into the page's combo box under its name. The index returned by Add says which
// item receives the series pointer as its object value, so a row leads back to its series.
void AddSeriesItem(duz::TFormDuzSeries& page, duz::TChartSeries* series)
{
    page.CBSeries->Items()->SetObjectValue(page.CBSeries->Items()->Add(series->Name()), duz::ObjectToTag(series));
}

// The chart, both series and the page are built once, outside the loop, so a pass times just one
// selection in the combo box.
void BM_SeriesPage_Switch(benchmark::State& state)
{
    benchsupport::EnsureEditors();
    auto chart = benchsupport::MakeChart();
    auto* histogram = new duz::THistogramSeries(chart.get());
    histogram->SetName(QStringLiteral("Histogram1"));
    histogram->SetParentChart(chart.get());
    histogram->FillSampleValues(50);
    auto* bar = new duz::TBarSeries(chart.get());
    bar->SetName(QStringLiteral("Bar1"));
    bar->SetParentChart(chart.get());
    bar->FillSampleValues(10);
    // Declared after the chart, so it is destroyed before it; the page's items and TheSeries hold
    // pointers to that chart's series.
    duz::TFormDuzSeries page(nullptr);
    AddSeriesItem(page, histogram);
    AddSeriesItem(page, bar);
    page.TheSeries = histogram;
    page.Show();
    page.SetCBSeries();
    // Row 0 is the histogram, which is already TheSeries, so the first pass has to pick row 1, the
    // bar. 1 - row then gives 0, 1, 0 and so on; picking the same row twice would leave no switch
    // to measure.
    int row = 1;
    for (auto _ : state) {
        page.CBSeries->SelectByUser(row);
        row = 1 - row;
        benchmark::DoNotOptimize(page.LastSeries);
    }
}
BENCHMARK(BM_SeriesPage_Switch)->Unit(benchmark::kMillisecond);

// Each pass makes a new page, so the time covers its construction, showing, tab changes, cell
// drawing and destruction; the chart and its bar series are shared by the passes.
void BM_MarksGallery_Build(benchmark::State& state)
{
    benchsupport::EnsureEditors();
    auto chart = benchsupport::MakeChart();
    auto* bar = new duz::TBarSeries(chart.get());
    bar->SetParentChart(chart.get());
    bar->FillSampleValues(5);
    for (auto _ : state) {
        duz::TFormDuzSeries page(nullptr);
        AddSeriesItem(page, bar);
        page.TheSeries = bar;
        page.Show();
        page.SetCBSeries();
        // The outer Marks tab is selected first, then the gallery tab inside it, and both before
        // the loop below reads the number of gallery cells.
        page.PageSeries->SelectPageByUser(page.TabMarks);
        page.PageControlMarks->SelectPageByUser(page.TabMarksGallery);
        for (int i = 0; i < page.MarksGallery->ChartCount(); ++i) {
            duz::TGalleryChart* cell = page.MarksGallery->GetChart(i);
            // The caller owns the returned bitmap; the unique_ptr frees it before the next cell is
            // drawn.
            std::unique_ptr<duz::TBitmap> picture(cell->DuzCreateBitmap(0xFFFFFF, cell->GetRectangle()));
            benchmark::DoNotOptimize(picture.get());
        }
        benchmark::DoNotOptimize(page.MarksGallery->ChartCount());
    }
}
BENCHMARK(BM_MarksGallery_Build)->Unit(benchmark::kMillisecond);

}  // namespace
