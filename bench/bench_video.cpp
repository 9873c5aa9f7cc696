// Recording video: appending one 800 x 600 chart picture to an AVI file, stored as it is
// and through the Motion-JPEG compressor. A recording at 20 frames per second leaves
// 50 ms per frame for drawing and writing together.
#include "BenchSupport.h"

#include "chart/series/LineSeries.h"
#include "chart/tools/VideoTool.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

void BM_Video_Frame800x600(benchmark::State& state)
{
    auto chart = benchsupport::MakeChart();
    auto* s = new duz::TLineSeries(chart.get());
    s->SetParentChart(chart.get());
    for (int i = 0; i < 500; ++i)
        s->AddXY(i, std::sin(i * 0.05) * 100);
    std::unique_ptr<duz::TBitmap> picture(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    QTemporaryDir dir;
    auto* tool = new duz::TVideoTool(chart.get());
    tool->SetParentChart(chart.get());
    tool->SetActive(false);  // frames come from the loop below, not from paints
    if (state.range(0))
        tool->SetCompression(QStringLiteral("MJPG"));
    tool->StartRecording(QDir(dir.path()).filePath(QStringLiteral("bench.avi")));
    for (auto _ : state) {
        tool->AddFrame(picture.get());
        if (tool->FrameCount() >= 500) {  // keep the file small
            state.PauseTiming();
            tool->StopRecording();
            tool->StartRecording(QDir(dir.path()).filePath(QStringLiteral("bench.avi")));
            state.ResumeTiming();
        }
    }
    tool->StopRecording();
    state.SetLabel(state.range(0) ? "MJPG" : "uncompressed");
}
BENCHMARK(BM_Video_Frame800x600)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
