#include "chart/extra/ExtraLibrary.h"

#include "chart/extra/ArrowCha.h"
#include "chart/extra/Bar3D.h"
#include "chart/extra/BubbleCh.h"
#include "chart/extra/CurvFitt.h"
#include "chart/extra/DuzBezie.h"
#include "chart/extra/DuzCalendar.h"
#include "chart/extra/DuzCircularGauge.h"
#include "chart/extra/DuzCount.h"
#include "chart/extra/DuzBoxPlot.h"
#include "chart/extra/DuzCumu.h"
#include "chart/extra/DuzDonut.h"
#include "chart/extra/DuzDoubleHorizBar.h"
#include "chart/extra/DuzDownSampling.h"
#include "chart/extra/DuzEquiVolume.h"
#include "chart/extra/DuzErrorPoint.h"
#include "chart/extra/DuzFunci.h"
#include "chart/extra/DuzFunnel.h"
#include "chart/extra/DuzGauges.h"
#include "chart/extra/DuzHighLowLine.h"
#include "chart/extra/DuzHistogram.h"
#include "chart/extra/DuzPoin3.h"
#include "chart/extra/DuzPolar.h"
#include "chart/extra/DuzPyramid.h"
#include "chart/extra/DuzRenkoSeries.h"
#include "chart/extra/DuzPolarContour.h"
#include "chart/extra/DuzPolarGrid.h"
#include "chart/extra/DuzRose.h"
#include "chart/extra/DuzSmith.h"
#include "chart/extra/DuzTernary.h"
#include "chart/extra/DuzTriSurface.h"
#include "chart/extra/DuzMapSeries.h"
#include "chart/extra/DuzOrgSeries.h"
#include "chart/extra/DuzShapeSeries.h"
#include "chart/extra/DuzTreeMapSeries.h"
#include "chart/extra/ErrorBar.h"
#include "chart/extra/MyPoint.h"
#include "chart/extra/GanttCh.h"
#include "chart/extra/ImageBar.h"
#include "chart/extra/DuzKnobGauge.h"
#include "chart/extra/DuzLinearGauge.h"
#include "chart/extra/DuzNumericGauge.h"
#include "chart/extra/DuzTagCloud.h"

#include <iterator>

namespace duz {

namespace {

struct TExtraUnit {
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

void RegisterDuzExtraLibrary()
{
    for (const TExtraUnit& unit : ExtraUnits)
        unit.Register();
}

void UnRegisterDuzExtraLibrary()
{
    for (auto unit = std::rbegin(ExtraUnits); unit != std::rend(ExtraUnits); ++unit)
        if (unit->UnRegister)
            unit->UnRegister();
}

}  // namespace duz
