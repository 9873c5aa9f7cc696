// The chart editor's colour palette files ("Load color palette" on the General page),
// read into the chart's own palette, and the chart with series then drawn in it. A file
// it refuses ends in the error the page shows; nothing else may leave it.
#include "FuzzChart.h"
#include "FuzzSupport.h"

#include "chart/editors/pages/GeneralPage.h"

#include <stdexcept>

ORMETA_FUZZ_TARGET(fuzz::StartChartTarget)
{
    const QString path = fuzz::InputFile(data, size, QStringLiteral(".txt"));
    duz::TChart chart;
    chart.SetBounds(0, 0, 400, 300);
    fuzz::ChartWithSeries(chart);
    {
        duz::TFormDuzGeneral page(nullptr, &chart);
        try {
            page.LoadPalette(path);
        } catch (const std::runtime_error&) {
            return 0;
        }
    }
    fuzz::DrawChart(chart);
    return 0;
}
