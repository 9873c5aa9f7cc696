// Chart files (".duz", binary and text form), read into a chart as the program loads them,
// with every chart library class registered; a chart that loads is saved again in both
// forms. Only the loader's two errors may leave it.
#include "FuzzChart.h"
#include "FuzzSupport.h"

#include "chart/engine/ChartException.h"
#include "chart/io/DuzStore.h"

#include <QBuffer>
#include <QByteArray>

ORMETA_FUZZ_TARGET(fuzz::StartChartTarget)
{
    duz::TChart chart;
    chart.SetBounds(0, 0, 200, 150);
    if (!fuzz::LoadChartInput(chart, data, size))
        return 0;
    for (const bool text : {false, true}) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        duz::SaveChartToStream(&chart, buffer, true, text);
    }
    return 0;
}
