// The 3D palette series' palette files, loaded into a surface with points as the series
// editor loads them, and the chart then drawn with the palette. Only the chart library's
// error and the number conversion's error may leave it.
#include "FuzzChart.h"
#include "FuzzSupport.h"

#include "chart/series/Surface.h"
#include "platform/text/Format.h"

ORMETA_FUZZ_TARGET(fuzz::StartChartTarget)
{
    const QString path = fuzz::InputFile(data, size, QStringLiteral(".txt"));
    duz::TChart chart;
    chart.SetBounds(0, 0, 400, 300);
    auto* surface = new duz::TSurfaceSeries(&chart);
    surface->SetParentChart(&chart);
    surface->FillSampleValues(8);
    surface->SetUsePalette(true);
    try {
        surface->LoadPaletteFromFile(path);
        fuzz::DrawChart(chart);
    } catch (const duz::EDuzError&) {
    } catch (const EConvertError&) {
    }
    return 0;
}
