// Chart files read as the program opens them, with every chart library class registered,
// and then drawn whole, as a window shows the chart. The loader may refuse the file with
// its two errors and the drawing with the chart library's exception; nothing else may
// leave it.
#include "FuzzChart.h"
#include "FuzzSupport.h"

#include "chart/engine/ChartException.h"
#include "chart/io/DuzStore.h"

#include <QByteArray>

ORMETA_FUZZ_TARGET(fuzz::StartChartTarget)
{
    duz::TChart chart;
    chart.SetBounds(0, 0, 400, 300);
    if (!fuzz::LoadChartInput(chart, data, size))
        return 0;
    try {
        fuzz::DrawChart(chart);
    } catch (const duz::ChartException&) {
    }
    return 0;
}
