#include "chart/extra/ExtraLibrary.h"

#include "chart/extra/CurvFitt.h"
#include "chart/extra/DuzCount.h"
#include "chart/extra/DuzCumu.h"
#include "chart/extra/DuzDownSampling.h"
#include "chart/extra/DuzFunci.h"
#include "chart/extra/DuzHistogram.h"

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
