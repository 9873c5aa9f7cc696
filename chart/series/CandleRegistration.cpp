/*
 * Adds the candle, volume and Darvas series and four financial functions to the chart registry and
 * takes them out again. A flag shared by both functions makes repeated registration harmless and
 * is cleared on removal, so the unit can be registered anew.
 */
#include "chart/series/CandleRegistration.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/CompressFunction.h"
#include "chart/series/DarvasSeries.h"
#include "chart/series/OHLCSeries.h"
#include "chart/series/PriceIndicators.h"
#include "chart/series/VolumeSeries.h"

#include <utility>

namespace duz {

namespace {
// True from the first registration until UnRegisterDuzCandleUnit.
bool CandleUnitStarted = false;
}  // namespace

void RegisterDuzCandleUnit()
{
    // Sets the flag and reads its old value in one step, so a second call leaves before adding
    // duplicates.
    if (std::exchange(CandleUnitStarted, true))
        return;
    RegisterDuzSeries(TCandleSeries::StaticClassInfo(), &DuzMsg_GalleryCandle, &DuzMsg_GalleryFinancial, 1);
    RegisterDuzSeries(TVolumeSeries::StaticClassInfo(), &DuzMsg_GalleryVolume, &DuzMsg_GalleryFinancial, 1);
    RegisterDuzSeries(TDarvasSeries::StaticClassInfo(), &DuzMsg_GalleryDarvas, &DuzMsg_GalleryFinancial, 1);
    RegisterDuzFunction(TADXFunction::StaticClassInfo(), &DuzMsg_FunctionADX, &DuzMsg_GalleryFinancial, 1);
    RegisterDuzFunction(TATRFunction::StaticClassInfo(), &DuzMsg_FunctionATR, &DuzMsg_GalleryFinancial, 1);
    RegisterDuzFunction(TRSIFunction::StaticClassInfo(), &DuzMsg_FunctionRSI, &DuzMsg_GalleryFinancial, 1);
    RegisterDuzFunction(TCompressFunction::StaticClassInfo(), &DuzMsg_FunctionCompress, &DuzMsg_GalleryFinancial, 1);
    // These pointers give other code the two classes without naming their types.
    DuzVolumeSeriesClass = &TVolumeSeries::StaticClassInfo();
    DuzCandleSeriesClass = &TCandleSeries::StaticClassInfo();
}

void UnRegisterDuzCandleUnit()
{
    CandleUnitStarted = false;
    // Both lists have to match the registrations above: a class added there needs an entry here
    // too.
    UnRegisterDuzSeries({&TCandleSeries::StaticClassInfo(), &TVolumeSeries::StaticClassInfo(),
                         &TDarvasSeries::StaticClassInfo()});
    UnRegisterDuzFunctions({&TADXFunction::StaticClassInfo(), &TATRFunction::StaticClassInfo(),
                            &TRSIFunction::StaticClassInfo(), &TCompressFunction::StaticClassInfo()});
}

}  // namespace duz
