// Chart tools: moving a snapping cursor by XOR on the window picture, finding the nearest
// of 100 000 points, and a chart carrying 1000 user-drawn lines. The charts are 800 x 600
// and 2D, as in bench_draw.cpp.
#include "BenchSupport.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/engine/PanelHost.h"
#include "chart/series/LineSeries.h"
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

}  // namespace
