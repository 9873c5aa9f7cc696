/*
 * Adds eight series classes to the chart registry and takes the same eight out again. Registration
 * pairs each class info with a caption and a gallery page, while removal needs the class infos
 * alone. A class added to one list therefore has to be added to the other, or it stays registered
 * after shut-down.
 */
#include "chart/series/Series3DRegistration.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/BubbleCloud.h"
#include "chart/series/ColorGrid.h"
#include "chart/series/Contour.h"
#include "chart/series/IsoSurface.h"
#include "chart/series/Surface.h"
#include "chart/series/Tower.h"
#include "chart/series/Vector3D.h"
#include "chart/series/WaterFall.h"

namespace duz {

void RegisterDuz3DSeries()
{
    RegisterDuzSeries(TSurfaceSeries::StaticClassInfo(), &DuzMsg_GallerySurface, &DuzMsg_Gallery3D, 1);
    RegisterDuzSeries(TContourSeries::StaticClassInfo(), &DuzMsg_GalleryContour, &DuzMsg_Gallery3D, 1);
    RegisterDuzSeries(TWaterFallSeries::StaticClassInfo(), &DuzMsg_GalleryWaterFall, &DuzMsg_Gallery3D, 1);
    RegisterDuzSeries(TColorGridSeries::StaticClassInfo(), &DuzMsg_GalleryColorGrid, &DuzMsg_Gallery3D, 1);
    RegisterDuzSeries(TVector3DSeries::StaticClassInfo(), &DuzMsg_GalleryVector3D, &DuzMsg_Gallery3D, 1);
    RegisterDuzSeries(TTowerSeries::StaticClassInfo(), &DuzMsg_GalleryTower, &DuzMsg_Gallery3D, 1);
    RegisterDuzSeries(TIsoSurfaceSeries::StaticClassInfo(), &DuzMsg_IsoSurfaceSeries, &DuzMsg_Gallery3D, 1);
    // The bubble cloud is filed under the samples page; the seven classes before it share the 3D
    // page.
    RegisterDuzSeries(TBubbleCloudSeries::StaticClassInfo(), &DuzMsg_GalleryBubbleCloud, &DuzMsg_GallerySamples, 1);
}

void UnRegisterDuz3DSeries()
{
    // Entries are named by the addresses of their class infos, so changed captions or pages need
    // no change here.
    UnRegisterDuzSeries({&TSurfaceSeries::StaticClassInfo(), &TContourSeries::StaticClassInfo(),
                         &TWaterFallSeries::StaticClassInfo(), &TColorGridSeries::StaticClassInfo(),
                         &TVector3DSeries::StaticClassInfo(), &TTowerSeries::StaticClassInfo(),
                         &TIsoSurfaceSeries::StaticClassInfo(), &TBubbleCloudSeries::StaticClassInfo()});
}

}  // namespace duz
