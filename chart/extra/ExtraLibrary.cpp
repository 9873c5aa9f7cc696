/*
 * Starts up and shuts down the series, gauges, maps and functions of the library through one
 * constant table that pairs each unit's register and unregister routines. RegisterDuzExtraLibrary
 * walks the table from the top and UnRegisterDuzExtraLibrary from the bottom, so a unit is removed
 * before the units listed above it are asked to go. The table is the sole state kept here: nothing
 * records whether start-up has run, so calling the two in the right order is left to the caller.
 */
#include "chart/extra/ExtraLibrary.h"

#include "chart/points/ArrowCha.h"
#include "chart/points/Bar3D.h"
#include "chart/points/BubbleCh.h"
#include "chart/analysis/CurvFitt.h"
#include "chart/points/DuzBezie.h"
#include "chart/diagrams/DuzCalendar.h"
#include "chart/gauges/DuzCircularGauge.h"
#include "chart/analysis/DuzCount.h"
#include "chart/statistical/DuzBoxPlot.h"
#include "chart/analysis/DuzCumu.h"
#include "chart/polar/DuzDonut.h"
#include "chart/diagrams/DuzDoubleHorizBar.h"
#include "chart/analysis/DuzDownSampling.h"
#include "chart/financial/DuzEquiVolume.h"
#include "chart/statistical/DuzErrorPoint.h"
#include "chart/analysis/DuzFunci.h"
#include "chart/diagrams/DuzFunnel.h"
#include "chart/gauges/DuzGauges.h"
#include "chart/statistical/DuzHighLowLine.h"
#include "chart/analysis/DuzHistogram.h"
#include "chart/points/DuzPoin3.h"
#include "chart/polar/DuzPolar.h"
#include "chart/diagrams/DuzPyramid.h"
#include "chart/financial/DuzRenkoSeries.h"
#include "chart/polar/DuzPolarContour.h"
#include "chart/polar/DuzPolarGrid.h"
#include "chart/polar/DuzRose.h"
#include "chart/polar/DuzSmith.h"
#include "chart/triangulation/DuzTernary.h"
#include "chart/triangulation/DuzTriSurface.h"
#include "chart/maps/DuzMapSeries.h"
#include "chart/hierarchy/DuzOrgSeries.h"
#include "chart/diagrams/DuzShapeSeries.h"
#include "chart/hierarchy/DuzTreeMapSeries.h"
#include "chart/statistical/ErrorBar.h"
#include "chart/points/MyPoint.h"
#include "chart/points/GanttCh.h"
#include "chart/points/ImageBar.h"
#include "chart/gauges/DuzKnobGauge.h"
#include "chart/gauges/DuzLinearGauge.h"
#include "chart/gauges/DuzNumericGauge.h"
#include "chart/diagrams/DuzTagCloud.h"

#include <iterator>

namespace duz {

namespace {

// Plain function pointers make the table constant data with nothing to construct, so it can be
// read even while other static objects are still being initialised.
struct TExtraUnit {
    // Must be filled in on each row: the start-up loop calls it without a test, whereas a null
    // UnRegister is allowed for.
    void (*Register)();
    void (*UnRegister)();  // none: the unit keeps its classes registered
};

// One row per unit, in start-up order; a new unit adds its row here.
const TExtraUnit ExtraUnits[] = {
    {RegisterDuzFunciUnit, nullptr},
    {RegisterCurvFittUnit, UnRegisterCurvFittUnit},
    {RegisterDuzCountUnit, UnRegisterDuzCountUnit},
    {RegisterDuzCumuUnit, UnRegisterDuzCumuUnit},
    {RegisterDuzHistogramUnit, UnRegisterDuzHistogramUnit},
    {RegisterDuzDownSamplingUnit, UnRegisterDuzDownSamplingUnit},
    {RegisterDuzPolarUnit, UnRegisterDuzPolarUnit},
    {RegisterDuzDonutUnit, UnRegisterDuzDonutUnit},
    {RegisterDuzRoseUnit, UnRegisterDuzRoseUnit},
    {RegisterDuzSmithUnit, UnRegisterDuzSmithUnit},
    {RegisterDuzPolarGridUnit, UnRegisterDuzPolarGridUnit},
    {RegisterDuzPolarContourUnit, UnRegisterDuzPolarContourUnit},
    {RegisterDuzTriSurfaceUnit, UnRegisterDuzTriSurfaceUnit},
    {RegisterDuzTernaryUnit, UnRegisterDuzTernaryUnit},
    {RegisterDuzMapSeriesUnit, UnRegisterDuzMapSeriesUnit},
    {RegisterDuzOrgSeriesUnit, UnRegisterDuzOrgSeriesUnit},
    {RegisterDuzTreeMapSeriesUnit, UnRegisterDuzTreeMapSeriesUnit},
    {RegisterErrorBarUnit, UnRegisterErrorBarUnit},
    {RegisterDuzShapeSeriesUnit, UnRegisterDuzShapeSeriesUnit},
    {RegisterDuzBoxPlotUnit, UnRegisterDuzBoxPlotUnit},
    {RegisterDuzPoin3Unit, UnRegisterDuzPoin3Unit},
    {RegisterDuzErrorPointUnit, UnRegisterDuzErrorPointUnit},
    {RegisterGanttChUnit, nullptr},
    {RegisterArrowChaUnit, nullptr},
    {RegisterBubbleChUnit, nullptr},
    {RegisterDuzBezieUnit, UnRegisterDuzBezieUnit},
    {RegisterMyPointUnit, UnRegisterMyPointUnit},
    {RegisterBar3DUnit, UnRegisterBar3DUnit},
    {RegisterDuzPyramidUnit, UnRegisterDuzPyramidUnit},
    {RegisterDuzHighLowLineUnit, UnRegisterDuzHighLowLineUnit},
    {RegisterDuzRenkoKagiUnit, UnRegisterDuzRenkoKagiUnit},
    {RegisterDuzEquiVolumeUnit, UnRegisterDuzEquiVolumeUnit},
    {RegisterDuzFunnelUnit, UnRegisterDuzFunnelUnit},
    {RegisterImageBarUnit, UnRegisterImageBarUnit},
    {RegisterDuzGaugesUnit, UnRegisterDuzGaugesUnit},
    {RegisterDuzNumericGaugeUnit, UnRegisterDuzNumericGaugeUnit},
    {RegisterDuzLinearGaugeUnit, UnRegisterDuzLinearGaugeUnit},
    {RegisterDuzCircularGaugeUnit, UnRegisterDuzCircularGaugeUnit},
    {RegisterDuzKnobGaugeUnit, UnRegisterDuzKnobGaugeUnit},
    {RegisterDuzTagCloudUnit, UnRegisterDuzTagCloudUnit},
    {RegisterDuzCalendarUnit, UnRegisterDuzCalendarUnit},
    {RegisterDuzDoubleHorizBarUnit, UnRegisterDuzDoubleHorizBarUnit},
};

}  // namespace

// Position in the table alone decides the order, so moving a row changes which classes are already
// registered when a unit's routine runs.
void RegisterDuzExtraLibrary()
{
    // The routines return nothing, so the loop cannot tell how one went; an exception from one
    // would leave the rows below it unregistered.
    for (const TExtraUnit& unit : ExtraUnits)
        unit.Register();
}

// Takes the same rows backwards: DuzDoubleHorizBar goes first, and the walk ends at DuzFunci,
// which has no routine and is passed over.
void UnRegisterDuzExtraLibrary()
{
    // Reverse iterators give the mirror order without a second list to keep in step. Four rows
    // carry no routine (DuzFunci, GanttCh, ArrowCha and BubbleCh), hence the test before the call.
    for (auto unit = std::rbegin(ExtraUnits); unit != std::rend(ExtraUnits); ++unit)
        if (unit->UnRegister)
            unit->UnRegister();
}

}  // namespace duz
