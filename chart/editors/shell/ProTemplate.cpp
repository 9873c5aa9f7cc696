/*
 * Adds two sample charts after the base class has added its own, each filled only when NewTemplate
 * returns a chart. Derived series read another series of the same chart, so the source is made
 * before it is linked.
 */
#include "chart/editors/shell/ProTemplate.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/Contour.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/Surface.h"
#include "chart/series/VolumeSeries.h"

namespace duz {

void TDuzProTemplate::Add()
{
    TDuzTemplate::Add();

    if (TGalleryChart* chart = NewTemplate(DuzMsg_TemplateFinancialStocks)) {
        TChartSeries* candle = CreateNewSeries(chart, chart, TCandleSeries::StaticClassInfo());
        candle->FillSampleValues(40);
        candle->SetTitle(DuzMsg_GalleryCandle);
        TChartSeries* volume = CreateNewSeries(chart, chart, TVolumeSeries::StaticClassInfo());
        volume->FillSampleValues(40);
        volume->SetTitle(DuzMsg_GalleryVolume);
        volume->SetVertAxis(aRightAxis);
        TChartSeries* average = NewFunctionSeries(chart, TFastLineSeries::StaticClassInfo(),
                                                  TMovingAverageFunction::StaticClassInfo());
        // The period is set on the function object that NewFunctionSeries attached; the candles
        // then become its input, so the line averages over 6.
        average->FunctionType()->SetPeriod(6);
        average->SetDataSource(candle);
        average->SetTitle(DuzMsg_FunctionMovingAverage);
        // Prices above, volumes below.
        chart->LeftAxis()->EndPosition = 70;
        // The left axis ends at 70 where the right one starts, so the two plots do not overlap.
        chart->RightAxis()->StartPosition = 70;
    }

    if (TGalleryChart* chart = NewTemplate(DuzMsg_TemplateXYZData)) {
        auto* contour = static_cast<TContourSeries*>(CreateNewSeries(chart, chart, TContourSeries::StaticClassInfo()));
        TChartSeries* surface = CreateNewSeries(chart, chart, TSurfaceSeries::StaticClassInfo());
        surface->FillSampleValues(20);
        contour->SetDataSource(surface);
        // Read after the surface has its samples: a minimum of -1 would put the contour at -0.9.
        contour->SetYPosition(surface->MinYValue() + 0.1);
        contour->Brush()->SetStyle(bsSolid);
    }
}

}  // namespace duz
