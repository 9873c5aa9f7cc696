#include "chart/series/StandardSeries.h"

#include "chart/canvas/DuzConst.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/SmoothingFunction.h"
#include "chart/series/Surface.h"

namespace duz {

namespace {

// Gallery texts of the histogram series (the message table has no entries for them).
QString GalleryHistogram;
QString GalleryHorizHistogram;
QString GalleryStats;

} // namespace

void RegisterDuzStandardSeries()
{
    RegisterDuzSeries(TLineSeries::StaticClassInfo(), &DuzMsg_GalleryLine);
    RegisterDuzSeries(TBarSeries::StaticClassInfo(), &DuzMsg_GalleryBar);
    RegisterDuzSeries(THorizBarSeries::StaticClassInfo(), &DuzMsg_GalleryHorizBar);
    RegisterDuzSeries(TAreaSeries::StaticClassInfo(), &DuzMsg_GalleryArea);
    RegisterDuzSeries(TPointSeries::StaticClassInfo(), &DuzMsg_GalleryPoint);
    RegisterDuzSeries(TPieSeries::StaticClassInfo(), &DuzMsg_GalleryPie, &DuzMsg_GalleryStandard, 1);
    RegisterDuzSeries(TFastLineSeries::StaticClassInfo(), &DuzMsg_GalleryFastLine);
    RegisterDuzSeries(THorizLineSeries::StaticClassInfo(), &DuzMsg_GalleryHorizLine, &DuzMsg_GalleryStandard, 1);
    RegisterDuzSeries(THorizAreaSeries::StaticClassInfo(), &DuzMsg_GalleryHorizArea, &DuzMsg_GalleryStandard, 1);
}

void RegisterDuzHistogramSeries()
{
    GalleryHistogram = QStringLiteral("Histogram");
    GalleryHorizHistogram = QStringLiteral("Horizontal") + NewLine + QStringLiteral("Histogram");
    GalleryStats = QStringLiteral("Stats");
    RegisterDuzSeries(THistogramSeries::StaticClassInfo(), &GalleryHistogram, &GalleryStats, 2);
    RegisterDuzSeries(THorizHistogramSeries::StaticClassInfo(), &GalleryHorizHistogram, &GalleryStats, 2);
}

void UnRegisterDuzHistogramSeries()
{
    UnRegisterDuzSeries({&THistogramSeries::StaticClassInfo(), &THorizHistogramSeries::StaticClassInfo()});
}

void RegisterDuzSeriesLibrary()
{
    RegisterDuzStandardSeries();
    RegisterDuzHistogramSeries();
    RegisterDuzSmoothingFunction();
    RegisterDuz3DSeries();
}

} // namespace duz
