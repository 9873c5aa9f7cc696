// The chart libraries as the program starts them (every series, function, tool, animation
// and data source class a chart file may name), and a chart drawn as a window shows it,
// for the chart targets and their seeds.
#pragma once

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/GDIPlusComponent.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/extra/ExtraLibrary.h"
#include "chart/io/DuzIO.h"
#include "chart/io/DuzStore.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeries.h"
#include "chart/tools/DuzTools.h"
#include "FuzzSupport.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace fuzz {

inline void StartChartLibrary()
{
    static const bool started = [] {
        duz::DuzCanvasStartup();
        duz::RegisterDuzEngine();
        duz::RegisterDuzSeriesLibrary();
        duz::RegisterDuzExtraLibrary();
        duz::RegisterDuzToolsLibrary();
        duz::RegisterDuzIOLibrary();
        return true;
    }();
    (void)started;
}

// A chart file's bytes read into the chart as the program loads them; false when the
// loader refuses them with one of its two errors.
inline bool LoadChartInput(duz::TChart& chart, const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        duz::LoadChartFromBytes(&chart, bytes);
    } catch (const duz::ChartException&) {
        return false;
    } catch (const duz::EReadError&) {
        return false;
    }
    return true;
}

// A line, a bar and an area series with points, a custom axis and a note, as a user's
// chart holds them, for the readers that change a chart which is already there.
inline void ChartWithSeries(duz::TChart& chart)
{
    auto* line = new duz::TLineSeries(&chart);
    line->SetParentChart(&chart);
    line->FillSampleValues(6);
    auto* bar = new duz::TBarSeries(&chart);
    bar->SetParentChart(&chart);
    bar->FillSampleValues(4);
    bar->SetCustomVertAxis(chart.CustomAxes()->Add());
    auto* area = new duz::TAreaSeries(&chart);
    area->SetParentChart(&chart);
    area->FillSampleValues(5);
    auto* note = new duz::TAnnotationTool(&chart);
    note->SetText(QStringLiteral("Peak"));
    chart.Tools().Add(note);
}

// The chart drawn whole into a small picture. Nearly all of a drawing's time goes to
// filling pixels (gradients, soft shadows), which is the same code at any size; at a
// quarter of a window's area the same files reach the same drawing code.
inline void DrawChart(duz::TCustomChart& chart)
{
    constexpr int kWidth = 200, kHeight = 150;
    chart.SetBounds(0, 0, kWidth, kHeight);
    std::unique_ptr<duz::TBitmap> picture(chart.DuzCreateBitmap(clWhite, duz::TRect{0, 0, kWidth, kHeight}));
}

// The application and the chart libraries started, and a chart drawn once in 2D and 3D
// (fonts, pictures and caches made), so that no input's time includes them.
inline void StartChartTarget()
{
    Start();
    StartChartLibrary();
    static const bool warm = [] {
        duz::TChart chart;
        ChartWithSeries(chart);
        DrawChart(chart);
        chart.SetView3D(true);
        DrawChart(chart);
        return true;
    }();
    (void)warm;
}

}  // namespace fuzz
