/*
 * Registers the basic series classes and starts the other units of the series library.
 * RegisterDuzSeriesLibrary is the single call for everything, while RegisterDuzStandardSeries adds
 * the basic series alone.
 */
#include "chart/series/StandardSeries.h"

#include "chart/canvas/DuzConst.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CandleRegistration.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/FinancialFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/Series3DRegistration.h"
#include "chart/series/SmoothingFunction.h"
#include "chart/series/StatsRegistration.h"

namespace duz {

void RegisterDuzStandardSeries()
{
    // The order of these calls is the gallery order, so a new series belongs at its place in the
    // gallery. Calls without a page or number leave both to RegisterDuzSeries.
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

void RegisterDuzSeriesLibrary()
{
    RegisterDuzStandardSeries();
    RegisterDuzOHLCUnit();
    RegisterDuzCandleUnit();
    RegisterDuzStatsUnit();
    // This unit and the statistics unit check for an earlier start themselves, one by searching
    // the registry and the other with a flag.
    RegisterDuzSmoothingFunction();
    RegisterDuz3DSeries();
}

} // namespace duz
