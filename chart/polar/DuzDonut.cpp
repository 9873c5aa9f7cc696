/*
 * Turns a pie into a ring by starting the hole percentage at 50 and restoring that value when
 * copied formatting leaves none.
 */
#include "chart/polar/DuzDonut.h"

#include "chart/canvas/DuzConst.h"
#include "chart/engine/ChartRegistry.h"

namespace duz {

void TDonutSeries::Publish(TPublisher& p)
{
    p.For<TDonutSeries>()
        .Integer("DonutPercent", &TDonutSeries::DonutPercent, &TDonutSeries::SetDonutPercent)
        .Default(50);
}
DUZ_IMPLEMENT_CLASS(TDonutSeries, TPieSeries)

TDonutSeries::TDonutSeries(TComponent* AOwner) : TPieSeries(AOwner)
{
    // Repeats the default given in Publish; change the two together.
    SetDonutPercent(50);
}

void TDonutSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* donut = dynamic_cast<const TDonutSeries*>(Source))
        SetDonutPercent(donut->DonutPercent());
    TPieSeries::AssignFormatting(Source);
    // Checked last, so a zero or negative percentage left by either copy becomes 50.
    if (DonutPercent() <= 0)
        SetDonutPercent(50);
}

void RegisterDuzDonutUnit()
{
    RegisterDuzSeries(TDonutSeries::StaticClassInfo(), &DuzMsg_GalleryDonut, &DuzMsg_GalleryExtended, 1);
}

void UnRegisterDuzDonutUnit()
{
    UnRegisterDuzSeries({&TDonutSeries::StaticClassInfo()});
}

}  // namespace duz
