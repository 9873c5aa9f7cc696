// Gauges redrawn continuously (gallery animation, the clock without snapping, a knob being
// dragged): each a 400 x 400 chart drawn to an image; the classic gauge's value change by
// XOR on the window's buffered canvas; a 500-word tag cloud on 800 x 600.
#include "BenchSupport.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/engine/Axis.h"
#include "chart/engine/PanelHost.h"
#include "chart/gauges/DuzCircularGauge.h"
#include "chart/gauges/DuzGauges.h"
#include "chart/gauges/DuzLinearGauge.h"
#include "chart/gauges/DuzNumericGauge.h"
#include "chart/diagrams/DuzTagCloud.h"
#include "chart/extra/ExtraLibrary.h"
#include "chart/engine/DuzShape.h"
#include "chart/series/Frames.h"
#include "platform/text/Format.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace gaugebench {

// Times the drawing of one series at a time: each benchmark takes a chart, attaches a gauge or tag
// cloud, sets its value and passes the chart to the shared draw loop. The XOR benchmark instead
// paints once and then times value changes alone. The gauges use the square chart made here, while
// the tag cloud keeps the size the support code gives.
std::unique_ptr<duz::TChart> MakeGaugeChart()
{
    auto chart = benchsupport::MakeChart();
    chart->SetBounds(0, 0, 400, 400);
    return chart;
}

// Returns the concrete type, so callers can use setters that only that gauge has.
template <class G>
G* AddGauge(duz::TChart& Chart)
{
    auto* g = new G(&Chart);
    g->SetParentChart(&Chart);
    return g;
}

void BM_Draw_CircularGauge(benchmark::State& state)
{
    auto chart = MakeGaugeChart();
    AddGauge<duz::TCircularGauge>(*chart)->SetValue(62);
    benchsupport::DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_CircularGauge)->Unit(benchmark::kMillisecond);

void BM_Draw_ClockGauge(benchmark::State& state)
{
    auto chart = MakeGaugeChart();
    auto* clock = AddGauge<duz::TClockGauge>(*chart);
    clock->SetTime(EncodeTime(10, 8, 30, 0));
    // Called by hand, as no event loop runs in this function to fire a timer.
    clock->TimerExpired();
    benchsupport::DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_ClockGauge)->Unit(benchmark::kMillisecond);

void BM_Draw_NumericGauge(benchmark::State& state)
{
    auto chart = MakeGaugeChart();
    auto* g = AddGauge<duz::TNumericGauge>(*chart);
    // Frame and face are switched on so that their drawing is part of the measured time.
    g->Frame()->SetVisible(true);
    g->Face()->SetVisible(true);
    g->SetValue(1234.5);
    benchsupport::DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_NumericGauge)->Unit(benchmark::kMillisecond);

void BM_Draw_LinearGauge(benchmark::State& state)
{
    auto chart = MakeGaugeChart();
    AddGauge<duz::TLinearGauge>(*chart)->SetValue(55);
    benchsupport::DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_LinearGauge)->Unit(benchmark::kMillisecond);

void BM_ClassicGauge_SetValueXor(benchmark::State& state)
{
    auto chart = MakeGaugeChart();
    // Declared after the chart, so it is destroyed first, while the chart it points to still
    // exists.
    auto host = std::make_unique<duz::TDuzPanelHost>(chart.get(), nullptr);
    auto* g = AddGauge<duz::TGaugeSeries>(*chart);
    QImage image(400, 400, QImage::Format_RGB32);
    {
        // The gauge is painted once before the loop, so the value changes start from a drawn
        // gauge. The inner scope ends the painter before timing begins.
        QPainter p(&image);
        chart->Paint(&p);
    }
    double v = 10;
    for (auto _ : state) {
        // The value runs from 11 to 81, then restarts at 10. It differs from the previous one on
        // every pass, so no call sets a value already held.
        v = v > 80 ? 10 : v + 1;
        g->SetValue(v);
    }
    // Without XOR drawing the loop would have timed something else, so the result is reported as
    // an error.
    if (!g->ShouldDoXor())
        state.SkipWithError("the canvas draws no XOR pens");
}
BENCHMARK(BM_ClassicGauge_SetValueXor)->Unit(benchmark::kMillisecond);

void BM_Draw_TagCloud500(benchmark::State& state)
{
    auto chart = benchsupport::MakeChart();
    auto* s = new duz::TTagCloudSeries(chart.get());
    s->SetParentChart(chart.get());
    // 7919 shares no factor with 1000, so the 500 words are all different: word0, word919, word838
    // and so on. The weights stay within 0 to 100; tag 3 gets 111 % 101 = 10.
    for (int i = 0; i < 500; ++i)
        s->AddTag(QStringLiteral("word%1").arg(i * 7919 % 1000), (i * 37) % 101);
    benchsupport::DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_TagCloud500)->Unit(benchmark::kMillisecond);

}  // namespace gaugebench
