/*
 * Draws bars from a start value that each point carries in a list of offsets. AddBar stores the
 * offset along with the point, the two origin methods feed it to the bar drawing of the base
 * class, and the limit methods bring it into the vertical range. The gallery methods leave out the
 * stacked variants, and they have to agree on the numbering that results.
 */
#include "chart/points/Bar3D.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"

#include <algorithm>
#include <cmath>

namespace duz {

void TBar3DSeries::Publish(TPublisher& p)
{
    using S = TBar3DSeries;
    auto b = p.For<S>();
    b.Object<TChartValueList>("OffsetValues", [](S& s) { return s.OffsetValues(); }, &S::SetOffsetValues);
}
DUZ_IMPLEMENT_CLASS(TBar3DSeries, TBarSeries)

TBar3DSeries::TBar3DSeries(TComponent* AOwner)
    : TBarSeries(AOwner), FOffsetValues(new TChartValueList(this, DuzMsg_ValuesOffset))
{
}

void TBar3DSeries::SetOffsetValues(const TChartValueList* Value)
{
    if (Value)
        FOffsetValues->Assign(Value);
}

int TBar3DSeries::AddBar(double AX, double AY, double AOffset, const QString& AXLabel, TColor AColor)
{
    // The offset has to be in TempValue before AddXY runs, since that call adds the point the
    // offset belongs to.
    FOffsetValues->TempValue = AOffset;
    return AddXY(AX, AY, AXLabel, AColor);
}

double TBar3DSeries::PointOrigin(int ValueIndex, bool SumAll) const
{
    // SumAll is ignored: the start is the point's own offset and does not build on other series.
    return FOffsetValues->GetValue(ValueIndex);
}

double TBar3DSeries::GetOriginValue(int ValueIndex) const
{
    return TBarSeries::GetOriginValue(ValueIndex) + FOffsetValues->GetValue(ValueIndex);
}

double TBar3DSeries::MaxYValue()
{
    double result = TBarSeries::MaxYValue();
    // An offset can lie above its bar's value: with value 50 and offset 80 the maximum must be 80.
    // The stacked modes keep the base result.
    if (MultiBar() == TMultiBar::mbNone || MultiBar() == TMultiBar::mbSide)
        for (int i = 0; i < Count(); ++i)
            result = std::max(result, FOffsetValues->GetValue(i));
    return result;
}

double TBar3DSeries::MinYValue()
{
    double result = TBarSeries::MinYValue();
    if (MultiBar() == TMultiBar::mbNone || MultiBar() == TMultiBar::mbSide)
        for (int i = 0; i < Count(); ++i)
            if (const double o = FOffsetValues->GetValue(i); o < 0)
                result = std::min(result, GetyValue(i) + o);
    return result;
}

void TBar3DSeries::CreateSubGallery(const TSubGalleryAdd& AddSubChart) const
{
    // Names 5 to 7 are skipped, so name 8 is offered as variant 5. SetSubGallery adds the 3 back,
    // and the two must change together.
    const QStringList names = TCustomBarSeries::SubGalleryNames();
    for (int i = 0; i < names.size(); ++i)
        if (i < 5 || i > 7)
            AddSubChart(names[i]);
}

void TBar3DSeries::SetSubGallery(int Index)
{
    // Without the three stacked variants the sides variants follow the plain ones.
    TCustomBarSeries::SetSubGallery(this, Index < 5 ? Index : Index + 3);
}

void TBar3DSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    TSeriesRandomBounds r = RandomBounds(NumValues);
    const double range = r.DifY;
    for (int i = 0; i < NumValues; ++i) {
        const double y = std::abs(RandomValue(int(std::nearbyint(range)))) + 10;
        // Adding 1 keeps the divisor above zero when the random number is 0. A range of 100 and a
        // random 3 give an offset of 25.
        AddBar(r.tmpX, y, std::abs(range / (RandomValue(5) + 1)));
        r.tmpX += r.StepX;
    }
}

void RegisterBar3DUnit()
{
    RegisterDuzSeries(TBar3DSeries::StaticClassInfo(), &DuzMsg_GalleryBar3D, &DuzMsg_GallerySamples, 1);
}

void UnRegisterBar3DUnit()
{
    UnRegisterDuzSeries({&TBar3DSeries::StaticClassInfo()});
}

}  // namespace duz
