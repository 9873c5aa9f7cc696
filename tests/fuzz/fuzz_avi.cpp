// AVI files played by the chart's video player tool into the chart's background: opened,
// then frame after frame on the tool's timer (the first frames, and again from the start
// when the tool loops), then the chart drawn with the last frame. Only the chart library's
// error may leave it.
#include "FuzzChart.h"
#include "FuzzSupport.h"

#include "chart/tools/VideoTool.h"
#include "platform/ui/ExtControls.h"

ORMETA_FUZZ_TARGET(fuzz::StartChartTarget)
{
    duz::TChart chart;
    chart.SetBounds(0, 0, 400, 300);
    auto* player = new duz::TVideoPlayerTool(&chart);
    chart.Tools().Add(player);
    player->SetFileName(fuzz::InputFile(data, size, QStringLiteral(".avi")));
    player->SetLoop(true);
    try {
        player->Play();
        for (int frame = 0; frame < 12 && player->Playing(); ++frame)
            player->Timer()->Fire();
        fuzz::DrawChart(chart);
    } catch (const duz::EDuzError&) {
    }
    return 0;
}
