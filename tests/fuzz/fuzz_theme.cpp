// Theme files (chart files whose look a chart takes), applied as the theme selector applies
// a user's theme file to a chart with series, a custom axis and a tool, which is then drawn.
// Only the loader's two errors and the chart library's exception may leave it.
#include "FuzzChart.h"
#include "FuzzSupport.h"

#include "chart/engine/ChartException.h"
#include "chart/tools/ChartThemes.h"

ORMETA_FUZZ_TARGET(fuzz::StartChartTarget)
{
    const QString path = fuzz::InputFile(data, size, QStringLiteral(".duz"));
    duz::TChart chart;
    chart.SetBounds(0, 0, 400, 300);
    fuzz::ChartWithSeries(chart);
    try {
        duz::TThemesList::Apply(&chart, path);
        fuzz::DrawChart(chart);
    } catch (const duz::ChartException&) {
    } catch (const duz::EReadError&) {
    }
    return 0;
}
