/*
 * Keeps a surface series in water-fall mode: the constructor switches the mode on and Assign
 * restores it after the base copy. The gallery functions add one variant to those of the surface.
 */
#include "chart/series/WaterFall.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/AxisPanel.h"

namespace duz {

void TWaterFallSeries::Publish(TPublisher& p)
{
    auto b = p.For<TWaterFallSeries>();
    b.Boolean("WaterFall", &TSurfaceSeries::WaterFall, &TSurfaceSeries::SetWaterFall).Default(1);
    b.Object<TDuzPen>("WaterLines", [](TWaterFallSeries& s) { return s.WaterLines(); },
                      &TSurfaceSeries::SetWaterLines);
}
DUZ_IMPLEMENT_CLASS(TWaterFallSeries, TSurfaceSeries)

TWaterFallSeries::TWaterFallSeries(TComponent* AOwner) : TSurfaceSeries(AOwner)
{
    SetWaterFall(true);
    SetHideCells(false);
}

void TWaterFallSeries::Assign(const TPersistent* Source)
{
    TSurfaceSeries::Assign(Source);
    // Must follow the base copy, or a source with the mode off would leave this series out of it.
    SetWaterFall(true);
}

void TWaterFallSeries::GalleryChanged3D(bool Is3D)
{
    TSurfaceSeries::GalleryChanged3D(Is3D);
    if (TCustomAxisPanel* chart = ParentChart())
        chart->SetView3D(Is3D);
}

QStringList TWaterFallSeries::SubGalleryNames()
{
    return TSurfaceSeries::SubGalleryNames() + QStringList{DuzMsg_NoLines};
}

void TWaterFallSeries::SetSubGallery(TWaterFallSeries* Series, int Index)
{
    // Index 6 is the name SubGalleryNames appends after the surface's own, so it has to move if
    // the surface gains a variant.
    if (Index == 6)
        Series->WaterLines()->SetVisible(false);
    else
        TSurfaceSeries::SetSubGallery(Series, Index);
}

}  // namespace duz
