// One frame step of a player with 20 number animations on chart properties; the chart
// is not repainted (no window shows it).
#include "BenchSupport.h"
#include "chart/engine/DuzAnimate.h"
#include "chart/engine/PropertyAnimations.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Animation_FrameStep(benchmark::State& state)
{
    auto chart = benchsupport::MakeChart();
    std::int64_t now = 1000;
    duz::AnimateTickProc = [&] { return now; };
    duz::TDuzAnimate player;
    player.PlayByFrames = true;
    const char* paths[] = {"MarginLeft", "MarginTop", "MarginRight", "MarginBottom", "BevelWidth"};
    for (int i = 0; i < 20; ++i) {
        auto* a = new duz::TNumberAnimation(&player);
        a->SetInstance(chart.get());
        a->SetPropertyName(QString::fromLatin1(paths[i % 5]));
        a->StartValue = 1;
        a->EndValue = 20;
        a->SetDuration(1 << 30);
        a->SetAnimate(&player);
    }
    player.Play();
    for (auto _ : state) {
        now += 16;
        duz::DuzMultiTimer().Dispatch();
    }
    state.counters["frame"] = player.CurrentFrame;
    player.Stop();
    duz::AnimateTickProc = nullptr;
}
BENCHMARK(BM_Animation_FrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace
