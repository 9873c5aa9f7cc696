// Chart tools: moving a snapping cursor by XOR on the window picture, finding the nearest
// of 100 000 points, a chart carrying 1000 user-drawn lines, axis breaks on a 100 000-point
// line, a data table, and the axis' value-to-pixel routine as tools replace it. The charts
// are 800 x 600 and 2D, as in bench_draw.cpp.
#include "BenchSupport.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/engine/PanelHost.h"
#include "chart/engine/Axis.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/DuzTools.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

std::unique_ptr<duz::TChart> MakeToolChart(int Points)
{
    auto chart = benchsupport::MakeChart();
    auto* s = new duz::TLineSeries(chart.get());
    s->SetParentChart(chart.get());
    for (int i = 0; i < Points; ++i)
        s->AddXY(i, std::sin(i * 6.0 / Points) * 100 + (i % 7));
    return chart;
}

// Paints the chart as its window does.
void PaintChart(duz::TChart& chart, QImage& image)
{
    QPainter p(&image);
    chart.Paint(&p);
}

void BM_Tool_CursorXorMove(benchmark::State& state)
{
    auto chart = MakeToolChart(1024);
    auto host = std::make_unique<duz::TDuzPanelHost>(chart.get(), nullptr);
    auto* cursor = new duz::TCursorTool(chart.get());
    cursor->SetParentChart(chart.get());
    cursor->SetSeries(chart->Series(0));
    cursor->Snap = true;
    cursor->FollowMouse = true;
    QImage image(800, 600, QImage::Format_RGB32);
    PaintChart(*chart, image);
    const duz::TRect R = chart->ChartRect;
    const int y = (R.Top + R.Bottom) / 2;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            chart->MouseMove(0, R.Left + 1 + i * (R.Right - R.Left - 2) / 100, y);
        benchmark::DoNotOptimize(cursor->ScreenPoint());
    }
    // One iteration is 100 moves: the time per move is the iteration time / 100.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Tool_CursorXorMove)->Unit(benchmark::kMillisecond);

void BM_Tool_NearestPoint100k(benchmark::State& state)
{
    auto chart = MakeToolChart(100000);
    std::unique_ptr<duz::TBitmap> bmp(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    duz::TChartSeries* s = chart->Series(0);
    const duz::TRect R = chart->ChartRect;
    int x = R.Left + 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(duz::TNearestTool::GetNearestPoint(s, x, (R.Top + R.Bottom) / 2));
        x = x + 37 < R.Right ? x + 37 : R.Left + 3;
    }
}
BENCHMARK(BM_Tool_NearestPoint100k)->Unit(benchmark::kMillisecond);

void BM_Draw_DrawLines1000(benchmark::State& state)
{
    auto chart = MakeToolChart(1024);
    if (state.range(0)) {
        auto* tool = new duz::TDrawLineTool(chart.get());
        tool->SetParentChart(chart.get());
        tool->SetFullRepaint(state.range(0) == 2);
        for (int i = 0; i < 1000; ++i)
            tool->Lines()->AddLine(i % 1000, (i % 200) - 100, (i * 7) % 1000, ((i * 13) % 200) - 100);
    }
    for (auto _ : state) {
        std::unique_ptr<duz::TBitmap> bmp(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
        benchmark::DoNotOptimize(bmp.get());
    }
}
// 0: the chart alone, 1: with the 1000 lines (inverting pen), 2: the lines in their pen.
BENCHMARK(BM_Draw_DrawLines1000)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Draw_AxisBreaks100k(benchmark::State& state)
{
    auto chart = benchsupport::MakeCustom100kChart<duz::TLineSeries>(duz::dsSegments);
    if (state.range(0)) {
        auto* tool = new duz::TAxisBreaksTool(chart.get());
        tool->SetParentChart(chart.get());
        tool->SetAxis(chart->GetBottomAxis());
        tool->Breaks()->Add(10000, 20000);
        tool->Breaks()->Add(40000, 45000);
        tool->Breaks()->Add(70000, 80000);
    }
    benchsupport::DrawLoop(state, *chart);
}
// 0: the BM_Draw_Line100k chart alone, 1: with three breaks on its bottom axis.
BENCHMARK(BM_Draw_AxisBreaks100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Draw_DataTable(benchmark::State& state)
{
    auto chart = benchsupport::MakeChart();
    for (int k = 0; k < 5; ++k) {
        auto* s = new duz::TLineSeries(chart.get());
        s->SetParentChart(chart.get());
        for (int i = 0; i < 50; ++i)
            s->AddXY(i, 10 * k + (i * 7 + k * 3) % 11);
    }
    if (state.range(0)) {
        auto* table = new duz::TDataTableTool(chart.get());
        table->SetParentChart(chart.get());
    }
    benchsupport::DrawLoop(state, *chart);
}
// 0: the bare chart, 1: with a data table and its legend cells.
BENCHMARK(BM_Draw_DataTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Axis_CalcPosValue(benchmark::State& state)
{
    auto chart = MakeToolChart(1024);
    std::unique_ptr<duz::TBitmap> bmp(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    duz::TChartAxis* axis = chart->GetBottomAxis();
    if (state.range(0)) {
        // As a tool installs its routine over the one in use.
        auto old = axis->GetCalcXPosValue();
        axis->SetCalcXPosValue([old](double Value) { return old(Value); });
    }
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 0; i < 1000000; ++i)
            sum += axis->CalcPosValue(i * 0.001);
        benchmark::DoNotOptimize(sum);
    }
}
// 0: the axis' own routine, 1: a replaced one that calls it.
BENCHMARK(BM_Axis_CalcPosValue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
