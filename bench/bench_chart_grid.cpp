// The chart data grid bound to a 100 000-point series, with the rows of one screen drawn.
#include "BenchSupport.h"
#include "EditorBenchSupport.h"
#include "chart/editors/shell/ChartGrid.h"
#include "chart/engine/Chart.h"
#include "chart/series/BarSeries.h"
#include "platform/ui/Control.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Measures text like a screen would and keeps nothing.
class NullCanvas : public TControlCanvas {
public:
    void FillRect(const TRect&) override {}
    // Consuming the size keeps the cell's text in use although nothing is painted.
    void TextOut(int, int, const QString& text) override { benchmark::DoNotOptimize(text.size()); }
    void TextRect(const TRect&, int, int, const QString& text) override { benchmark::DoNotOptimize(text.size()); }
    void Rectangle(const TRect&) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    // Every character counts as 7 pixels, so a text of 5 is 35 wide; the layout does not depend on
    // installed fonts.
    int TextWidth(const QString& text) override { return int(text.size()) * 7; }
    int TextHeight(const QString&) override { return 13; }
    void Draw(int, int, const std::shared_ptr<const QImage>&) override {}
    void StretchDraw(const TRect&, const std::shared_ptr<const QImage>&) override {}
};

void BM_ChartGrid_Open100k(benchmark::State& state)
{
    benchsupport::EnsureEditors();
    auto chart = benchsupport::MakeChart();
    auto* s = new duz::TBarSeries(chart.get());
    s->SetParentChart(chart.get());
    std::vector<double> values(100000);
    // Values run from 0 to 1220 in steps of 1.25 and start again after 977 points; point 1000 gets
    // 23 * 1.25 = 28.75.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = double(i % 977) * 1.25;
    s->AddArray(values);
    NullCanvas canvas;
    for (auto _ : state) {
        // A new grid in each pass puts its construction and its binding to the chart into the
        // measured time, beside the drawing.
        duz::TChartGrid grid;
        grid.SetBounds(0, 0, 600, 400);
        grid.SetChart(chart.get());
        // One past the last row to draw. Counting starts at row 0, so the rows above TopRow are
        // drawn too: with TopRow 1 and 20 visible rows, rows 0 to 20.
        const int rows = grid.TopRow() + grid.VisibleRowCount();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < grid.ColCount(); ++c)
                grid.DrawCell(&canvas, c, r, grid.CellRect(c, r), grid.CellState(c, r));
        benchmark::DoNotOptimize(grid.RowCount());
    }
}
BENCHMARK(BM_ChartGrid_Open100k)->Unit(benchmark::kMillisecond);

}  // namespace
