// The editors of the 3D, financial and statistical series on screen (offscreen platform),
// embedded as on the series page: each tab looked at for blank buttons and cut texts, and
// saved as a picture for a person to look at.
#include "chart/editors/ArrowSeriesEditor.h"
#include "chart/editors/BoxSeriesEditor.h"
#include "chart/editors/BubbleCloudEditor.h"
#include "chart/editors/CandleEditor.h"
#include "chart/editors/ChartShapeEditor.h"
#include "chart/editors/ColorGridEditor.h"
#include "chart/editors/ContourEditor.h"
#include "chart/editors/DonutEditor.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/EquiVolumeEditor.h"
#include "chart/editors/ErrorPointEditors.h"
#include "chart/editors/ErrorSeriesEditor.h"
#include "chart/editors/GanttSeriesEditor.h"
#include "chart/editors/HighLowEditor.h"
#include "chart/editors/HighLowLineEditor.h"
#include "chart/editors/Point3DSeriesEditor.h"
#include "chart/editors/ImageBarSeriesEditor.h"
#include "chart/editors/IsoSurfaceEditor.h"
#include "chart/editors/PolarSeriesEditor.h"
#include "chart/editors/ProportionalSeriesEditors.h"
#include "chart/editors/RenkoKagiEditors.h"
#include "chart/editors/RoseEditors.h"
#include "chart/editors/SeriesEditorPictures.h"
#include "chart/editors/TernaryEditors.h"
#include "chart/editors/TowerEditor.h"
#include "chart/editors/VectorEditor.h"
#include "chart/editors/WaterFallEditor.h"
#include "chart/engine/Chart.h"
#include "chart/extra/ArrowCha.h"
#include "chart/extra/DuzBoxPlot.h"
#include "chart/extra/DuzErrorPoint.h"
#include "chart/extra/DuzFunnel.h"
#include "chart/extra/DuzPyramid.h"
#include "chart/extra/DuzHighLowLine.h"
#include "chart/extra/DuzPoin3.h"
#include "chart/extra/GanttCh.h"
#include "chart/extra/ImageBar.h"
#include "chart/extra/DuzDonut.h"
#include "chart/extra/DuzPolar.h"
#include "chart/extra/DuzRose.h"
#include "chart/extra/DuzShapeSeries.h"
#include "chart/extra/DuzTernary.h"
#include "chart/extra/DuzTriSurface.h"
#include "chart/extra/DuzEquiVolume.h"
#include "chart/extra/DuzRenkoSeries.h"
#include "chart/extra/ErrorBar.h"
#include "chart/series/BubbleCloud.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/ColorGrid.h"
#include "chart/series/Contour.h"
#include "chart/series/IsoSurface.h"
#include "chart/series/Tower.h"
#include "chart/series/Vector3D.h"
#include "chart/series/WaterFall.h"
#include "platform/ui/ComControls.h"

#include <functional>

namespace moreserieseditorpicturestest {
using namespace duz;

using MoreSeriesEditorPictures = editortest::SeriesEditorPictures;

TEST_F(MoreSeriesEditorPictures, Grid3DFamily)
{
    LookAtEditor<TWaterFallSeries, TWaterFallEditor>(QStringLiteral("waterfall"),
                                                     [](TWaterFallEditor* e) { return e->PageControl1; });
    LookAtEditor<TIsoSurfaceSeries, TIsoSurfaceEditor>(QStringLiteral("isosurface"),
                                                       [](TIsoSurfaceEditor* e) { return e->PageControl1; });
    LookAtEditor<TColorGridSeries, TColorGridEditor>(QStringLiteral("colorgrid"),
                                                     [](TColorGridEditor* e) { return e->PageControl1; });
    LookAtEditor<TTowerSeries, TTowerSeriesEditor>(QStringLiteral("tower"),
                                                   [](TTowerSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TVector3DSeries, TVectorSeriesEditor>(QStringLiteral("vector"));
    LookAtEditor<TBubbleCloudSeries, TBubbleCloudEditor>(QStringLiteral("bubblecloud"),
                                                         [](TBubbleCloudEditor* e) { return e->PageControl1; });
    LookAtEditor<TContourSeries, TContourSeriesEditor>(QStringLiteral("contour"),
                                                       [](TContourSeriesEditor* e) { return e->PageControl1; });
}

TEST_F(MoreSeriesEditorPictures, FinancialAndStatistical)
{
    LookAtEditor<TCandleSeries, TCandleEditor>(QStringLiteral("candle"),
                                               [](TCandleEditor* e) { return e->PageControl1; });
    LookAtEditor<TErrorBarSeries, TErrorSeriesEditor>(QStringLiteral("errorbar"),
                                                      [](TErrorSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<THighLowSeries, THighLowEditor>(QStringLiteral("highlow"),
                                                 [](THighLowEditor* e) { return e->PageControl1; });
    LookAtEditor<TBoxSeries, TBoxSeriesEditor>(QStringLiteral("boxplot"),
                                               [](TBoxSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TRenkoSeries, TRenkoSeriesEditor>(QStringLiteral("renko"),
                                                   [](TRenkoSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TKagiSeries, TKagiSeriesEditor>(QStringLiteral("kagi"),
                                                 [](TKagiSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TEquiVolumeSeries, TEquiVolumeEditor>(QStringLiteral("equivolume"));
}

TEST_F(MoreSeriesEditorPictures, PolarFamily)
{
    LookAtEditor<TPolarSeries, TPolarSeriesEditor>(QStringLiteral("polar"),
                                                   [](TPolarSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TWindRoseSeries, TWindRoseEditor>(QStringLiteral("windrose"),
                                                   [](TWindRoseEditor* e) { return e->PageControl1; });
    LookAtEditor<TRoseSeries, TRoseSeriesEditor>(QStringLiteral("rose"));
    LookAtEditor<TDonutSeries, TDonutSeriesEditor>(QStringLiteral("donut"));
    LookAtEditor<TTernarySeries, TTernarySeriesEditor>(QStringLiteral("ternary"),
                                                       [](TTernarySeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TTriSurfaceSeries, TTriSurfaceSeriesEditor>(
        QStringLiteral("trisurface"), [](TTriSurfaceSeriesEditor* e) { return e->PageControl1; });
}

TEST_F(MoreSeriesEditorPictures, PointFamily)
{
    LookAtEditor<TErrorPoint3DSeries, TErrorPoint3DSeriesEditor>(
        QStringLiteral("errorpoint3d"), [](TErrorPoint3DSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TGanttSeries, TGanttSeriesEditor>(QStringLiteral("gantt"),
                                                   [](TGanttSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TArrowSeries, TArrowSeriesEditor>(QStringLiteral("arrow"),
                                                   [](TArrowSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TPoint3DSeries, TPoint3DSeriesEditor>(QStringLiteral("point3d"),
                                                       [](TPoint3DSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<THighLowLineSeries, THighLowLineEditor>(QStringLiteral("highlowline"));
}

TEST_F(MoreSeriesEditorPictures, ProportionalFigures)
{
    LookAtEditor<TPyramidSeries, TPyramidSeriesEditor>(QStringLiteral("pyramid"),
                                                       [](TPyramidSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TVolumePipeSeries, TVolumePipeSeriesEditor>(
        QStringLiteral("volumepipe"), [](TVolumePipeSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TFunnelSeries, TFunnelSeriesEditor>(QStringLiteral("funnel"));
    LookAtEditor<TImageBarSeries, TImageBarSeriesEditor>(QStringLiteral("imagebar"));
    LookAtEditor<TChartShape, TChartShapeEditor>(QStringLiteral("shape"),
                                                 [](TChartShapeEditor* e) { return e->PageControl1; });
}

}  // namespace moreserieseditorpicturestest
