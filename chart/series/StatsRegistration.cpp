/*
 * Puts the statistics functions and two histogram series into the gallery and removes them again.
 * A flag shared by start-up and shut-down lets the registration run once per start; shut-down
 * clears it, so the unit can be started again. Functions and series go through separate registry
 * calls in both directions, and a class added to the start-up list needs an entry in the matching
 * shut-down list.
 */
#include "chart/series/StatsRegistration.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/BandFunctions.h"
#include "chart/series/DispersionFunctions.h"
#include "chart/series/GeometryFunctions.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/MedianPriceFunctions.h"
#include "chart/series/MoneyFlowFunctions.h"
#include "chart/series/Oscillators.h"

#include <utility>

namespace duz {

namespace {
// True from the first start-up until the next shut-down. It tells whether this unit has been
// started and does not look at what the registry holds.
bool StatsUnitStarted = false;

// Shortens the list below by fixing the last argument to 1 for every function of the unit.
void Function(const TClassInfo& Class, const QString* Caption, const QString* Page)
{
    RegisterDuzFunction(Class, Caption, Page, 1);
}
}  // namespace

void RegisterDuzStatsUnit()
{
    // The exchange sets the flag and returns its former value in one step: false on the first
    // call, which goes on, and true on a repeat, which returns before touching the registry. The
    // flag is already up while the entries are being added.
    if (std::exchange(StatsUnitStarted, true))
        return;
    // The pages are passed as addresses of the shared message strings, not as texts, so entries of
    // one page all carry the same pointer.
    const QString* math = &DuzMsg_GalleryMath;
    const QString* stats = &DuzMsg_GalleryStats;
    const QString* financial = &DuzMsg_GalleryFinancial;
    Function(TMovingAverageFunction::StaticClassInfo(), &DuzMsg_FunctionMovingAverage, math);
    Function(TExpMovAveFunction::StaticClassInfo(), &DuzMsg_FunctionExpMovAve, math);
    Function(TExpAverageFunction::StaticClassInfo(), &DuzMsg_FunctionExpAverage, math);
    Function(TSmoothedMovAvgFunction::StaticClassInfo(), &DuzMsg_FunctionSMMA, math);
    Function(TMomentumFunction::StaticClassInfo(), &DuzMsg_FunctionMomentum, math);
    Function(TMomentumDivFunction::StaticClassInfo(), &DuzMsg_FunctionMomentumDiv, math);
    Function(TStdDeviationFunction::StaticClassInfo(), &DuzMsg_FunctionStdDeviation, stats);
    Function(TRMSFunction::StaticClassInfo(), &DuzMsg_FunctionRMS, stats);
    Function(TSkewnessFunction::StaticClassInfo(), &DuzMsg_FunctionSkewness, stats);
    Function(TKurtosisFunction::StaticClassInfo(), &DuzMsg_FunctionKurtosis, stats);
    Function(TMACDFunction::StaticClassInfo(), &DuzMsg_FunctionMACD, financial);
    Function(TMoneyFlowFunction::StaticClassInfo(), &DuzMsg_FunctionMoneyFlow, financial);
    Function(TRVIFunction::StaticClassInfo(), &DuzMsg_FunctionRVI, financial);
    Function(TAOFunction::StaticClassInfo(), &DuzMsg_FunctionAO, financial);
    Function(TACFunction::StaticClassInfo(), &DuzMsg_FunctionAC, financial);
    Function(TAlligatorFunction::StaticClassInfo(), &DuzMsg_FunctionAlligator, financial);
    Function(TGatorFunction::StaticClassInfo(), &DuzMsg_FunctionGator, financial);
    Function(TStochasticFunction::StaticClassInfo(), &DuzMsg_FunctionStochastic, financial);
    Function(TBollingerFunction::StaticClassInfo(), &DuzMsg_FunctionBollinger, financial);
    // The crossing points and the perimeter are the two functions that go to the extended page.
    Function(TCrossPointsFunction::StaticClassInfo(), &DuzMsg_FunctionCross, &DuzMsg_GalleryExtended);
    Function(TPerformanceFunction::StaticClassInfo(), &DuzMsg_FunctionPerf, stats);
    Function(TVarianceFunction::StaticClassInfo(), &DuzMsg_FunctionVariance, stats);
    Function(TPerimeterFunction::StaticClassInfo(), &DuzMsg_FunctionPerimeter, &DuzMsg_GalleryExtended);
    Function(TPercentChangeFunction::StaticClassInfo(), &DuzMsg_FunctionPercentage, stats);
    Function(TSlopeFunction::StaticClassInfo(), &DuzMsg_FunctionSlope, stats);
    // The histograms are series and not functions, so they take the series call directly and
    // appear in a removal list of their own.
    RegisterDuzSeries(THistogramSeries::StaticClassInfo(), &DuzMsg_GalleryHistogram, stats, 1);
    RegisterDuzSeries(THorizHistogramSeries::StaticClassInfo(), &DuzMsg_GalleryHorizHistogram, stats, 1);
    Function(TCLVFunction::StaticClassInfo(), &DuzMsg_FunctionCLV, financial);
    Function(TPVOFunction::StaticClassInfo(), &DuzMsg_FunctionPVO, financial);
    Function(TCCIFunction::StaticClassInfo(), &DuzMsg_FunctionCCI, financial);
    Function(TCentroidDuzFunction::StaticClassInfo(), &DuzMsg_FunctionCentroid, stats);
}

void UnRegisterDuzStatsUnit()
{
    // Without this reset a later start-up would return at its first test and leave the gallery
    // without these entries. Shut-down does not test the flag, so the removal calls are made even
    // when the unit was never started.
    StatsUnitStarted = false;
    UnRegisterDuzFunctions({&TMovingAverageFunction::StaticClassInfo(), &TExpMovAveFunction::StaticClassInfo(),
                            &TExpAverageFunction::StaticClassInfo(), &TSmoothedMovAvgFunction::StaticClassInfo(),
                            &TMomentumFunction::StaticClassInfo(), &TMomentumDivFunction::StaticClassInfo(),
                            &TStdDeviationFunction::StaticClassInfo(), &TRMSFunction::StaticClassInfo(),
                            &TSkewnessFunction::StaticClassInfo(), &TKurtosisFunction::StaticClassInfo(),
                            &TMACDFunction::StaticClassInfo(), &TMoneyFlowFunction::StaticClassInfo(),
                            &TRVIFunction::StaticClassInfo(), &TAOFunction::StaticClassInfo(),
                            &TACFunction::StaticClassInfo(), &TAlligatorFunction::StaticClassInfo(),
                            &TGatorFunction::StaticClassInfo(), &TStochasticFunction::StaticClassInfo(),
                            &TBollingerFunction::StaticClassInfo(), &TCrossPointsFunction::StaticClassInfo(), &TPerformanceFunction::StaticClassInfo(),
                            &TVarianceFunction::StaticClassInfo(), &TPerimeterFunction::StaticClassInfo(),
                            &TPercentChangeFunction::StaticClassInfo(), &TSlopeFunction::StaticClassInfo(),
                            &TCLVFunction::StaticClassInfo(), &TPVOFunction::StaticClassInfo(),
                            &TCCIFunction::StaticClassInfo(), &TCentroidDuzFunction::StaticClassInfo()});
    // The two histogram classes are removed through the series call, matching the way they were
    // added.
    UnRegisterDuzSeries({&THistogramSeries::StaticClassInfo(), &THorizHistogramSeries::StaticClassInfo()});
}

}  // namespace duz
