// The editors of the 3D, financial and statistical series on screen (offscreen platform),
// embedded as on the series page: each tab looked at for blank buttons and cut texts, and
// saved as a picture for a person to look at.
#include "chart/editors/series/ArrowSeriesEditor.h"
#include "chart/editors/series/BoxSeriesEditor.h"
#include "chart/editors/series/BubbleCloudEditor.h"
#include "chart/editors/series/CandleEditor.h"
#include "chart/editors/series/ChartShapeEditor.h"
#include "chart/editors/series/ClockEditor.h"
#include "chart/editors/series/DoubleHorizBarEditor.h"
#include "chart/editors/series/PolarContourEditor.h"
#include "chart/editors/series/PolarGridEditor.h"
#include "chart/editors/series/SmithEditor.h"
#include "platform/ui/StdControls.h"
#include "chart/diagrams/DuzDoubleHorizBar.h"
#include "chart/polar/DuzPolarContour.h"
#include "chart/polar/DuzPolarGrid.h"
#include "chart/polar/DuzSmith.h"
#include "chart/editors/series/ColorGridEditor.h"
#include "chart/editors/series/ContourEditor.h"
#include "chart/editors/series/DonutEditor.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/series/EquiVolumeEditor.h"
#include "chart/editors/series/ErrorPointEditors.h"
#include "chart/editors/series/ErrorSeriesEditor.h"
#include "chart/editors/series/GanttSeriesEditor.h"
#include "chart/editors/series/HighLowEditor.h"
#include "chart/editors/series/HighLowLineEditor.h"
#include "chart/editors/series/Point3DSeriesEditor.h"
#include "chart/editors/series/ImageBarSeriesEditor.h"
#include "chart/editors/series/IsoSurfaceEditor.h"
#include "chart/editors/series/PolarSeriesEditor.h"
#include "chart/editors/series/ProportionalSeriesEditors.h"
#include "chart/editors/series/RenkoKagiEditors.h"
#include "chart/editors/series/RoseEditors.h"
#include "chart/editors/SeriesEditorPictures.h"
#include "chart/editors/series/TernaryEditors.h"
#include "chart/editors/series/TowerEditor.h"
#include "chart/editors/series/VectorEditor.h"
#include "chart/editors/series/WaterFallEditor.h"
#include "chart/engine/Chart.h"
#include "chart/points/ArrowCha.h"
#include "chart/statistical/DuzBoxPlot.h"
#include "chart/statistical/DuzErrorPoint.h"
#include "chart/diagrams/DuzFunnel.h"
#include "chart/diagrams/DuzPyramid.h"
#include "chart/statistical/DuzHighLowLine.h"
#include "chart/points/DuzPoin3.h"
#include "chart/points/GanttCh.h"
#include "chart/points/ImageBar.h"
#include "chart/polar/DuzDonut.h"
#include "chart/polar/DuzPolar.h"
#include "chart/polar/DuzRose.h"
#include "chart/diagrams/DuzShapeSeries.h"
#include "chart/triangulation/DuzTernary.h"
#include "chart/triangulation/DuzTriSurface.h"
#include "chart/financial/DuzEquiVolume.h"
#include "chart/financial/DuzRenkoSeries.h"
#include "chart/statistical/ErrorBar.h"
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

// Opens one series editor after another and has each looked at and saved as a picture, grouped by
// series family. LookAtEditor takes the series and editor types as template arguments, a picture
// name and, for editors with tabs, a lambda that returns the page control to step through. A
// lambda is needed because the page control belongs to an editor that does not exist until the
// call creates it. The picture names differ throughout, so each result can be traced to its
// editor. One test works by hand, because it has to change a nested editor between two pictures.
TEST_F(MoreSeriesEditorPictures, Grid3DFamily)
{
    // The lambda's parameter must be the same class as the second template argument, so that
    // PageControl1 is found in that editor. Keep the two in step when copying a line for a new
    // series.
    LookAtEditor<TWaterFallSeries, TWaterFallEditor>(QStringLiteral("waterfall"),
                                                     [](TWaterFallEditor* e) { return e->PageControl1; });
    LookAtEditor<TIsoSurfaceSeries, TIsoSurfaceEditor>(QStringLiteral("isosurface"),
                                                       [](TIsoSurfaceEditor* e) { return e->PageControl1; });
    LookAtEditor<TColorGridSeries, TColorGridEditor>(QStringLiteral("colorgrid"),
                                                     [](TColorGridEditor* e) { return e->PageControl1; });
    LookAtEditor<TTowerSeries, TTowerSeriesEditor>(QStringLiteral("tower"),
                                                   [](TTowerSeriesEditor* e) { return e->PageControl1; });
    // No lambda is passed, so no page control is named for stepping through tabs.
    LookAtEditor<TVector3DSeries, TVectorSeriesEditor>(QStringLiteral("vector"));
    LookAtEditor<TBubbleCloudSeries, TBubbleCloudEditor>(QStringLiteral("bubblecloud"),
                                                         [](TBubbleCloudEditor* e) { return e->PageControl1; });
    LookAtEditor<TContourSeries, TContourSeriesEditor>(QStringLiteral("contour"),
                                                       [](TContourSeriesEditor* e) { return e->PageControl1; });
}

// Candle, error bar, high-low, box plot, Renko, Kagi and equivolume series share this test. Each
// call names its own series and editor, so the lines do not depend on their order.
TEST_F(MoreSeriesEditorPictures, FinancialAndStatistical)
{
    LookAtEditor<TCandleSeries, TCandleEditor>(QStringLiteral("candle"),
                                               [](TCandleEditor* e) { return e->PageControl1; });
    LookAtEditor<TErrorBarSeries, TErrorSeriesEditor>(QStringLiteral("errorbar"),
                                                      [](TErrorSeriesEditor* e) { return e->PageControl1; });
    // Not to be confused with THighLowLineSeries, which has a separate editor and is looked at
    // with the point family under "highlowline".
    LookAtEditor<THighLowSeries, THighLowEditor>(QStringLiteral("highlow"),
                                                 [](THighLowEditor* e) { return e->PageControl1; });
    LookAtEditor<TBoxSeries, TBoxSeriesEditor>(QStringLiteral("boxplot"),
                                               [](TBoxSeriesEditor* e) { return e->PageControl1; });
    // Renko and Kagi are distinct series with distinct editor classes, so each needs a call of its
    // own.
    LookAtEditor<TRenkoSeries, TRenkoSeriesEditor>(QStringLiteral("renko"),
                                                   [](TRenkoSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TKagiSeries, TKagiSeriesEditor>(QStringLiteral("kagi"),
                                                 [](TKagiSeriesEditor* e) { return e->PageControl1; });
    // The only editor in this group looked at without a page control.
    LookAtEditor<TEquiVolumeSeries, TEquiVolumeEditor>(QStringLiteral("equivolume"));
}

// Besides the round charts, this group also takes in the ternary and triangle surface series, so
// look here for them and not in the 3D group.
TEST_F(MoreSeriesEditorPictures, PolarFamily)
{
    LookAtEditor<TPolarSeries, TPolarSeriesEditor>(QStringLiteral("polar"),
                                                   [](TPolarSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TWindRoseSeries, TWindRoseEditor>(QStringLiteral("windrose"),
                                                   [](TWindRoseEditor* e) { return e->PageControl1; });
    // The rose and donut editors are called without a page control, whereas the wind rose editor
    // above is stepped through tab by tab.
    LookAtEditor<TRoseSeries, TRoseSeriesEditor>(QStringLiteral("rose"));
    LookAtEditor<TDonutSeries, TDonutSeriesEditor>(QStringLiteral("donut"));
    LookAtEditor<TTernarySeries, TTernarySeriesEditor>(QStringLiteral("ternary"),
                                                       [](TTernarySeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TTriSurfaceSeries, TTriSurfaceSeriesEditor>(
        QStringLiteral("trisurface"), [](TTriSurfaceSeriesEditor* e) { return e->PageControl1; });
}

// Holds further polar series, the Smith chart and the double horizontal bar.
TEST_F(MoreSeriesEditorPictures, ClockGridContourSmithAndDoubleBar)
{
    LookAtEditor<TClockSeries, TClockEditor>(QStringLiteral("clock"),
                                             [](TClockEditor* e) { return e->PageControl1; });
    // Steps through the outer tabs only. The tabs of the palette editor nested inside one of them
    // are handled in the next test.
    LookAtEditor<TPolarGridSeries, TPolarGridEditor>(QStringLiteral("polargrid"),
                                                     [](TPolarGridEditor* e) { return e->PageControl1; });
    LookAtEditor<TPolarContourSeries, TPolarContourSeriesEditor>(
        QStringLiteral("polarcontour"), [](TPolarContourSeriesEditor* e) { return e->PageControl1; });
    // This editor class ends in Edit, not Editor, so the template argument and the lambda must
    // both use that spelling.
    LookAtEditor<TSmithSeries, TSmithSeriesEdit>(QStringLiteral("smith"),
                                                 [](TSmithSeriesEdit* e) { return e->PageControl1; });
    LookAtEditor<TDoubleHorizBarSeries, TDoubleHorizBarEditor>(
        QStringLiteral("doublehorizbar"), [](TDoubleHorizBarEditor* e) { return e->PageControl1; });
}

// The palette tab of the polar grid editor holds a complete TGrid3DSeriesEditor with tabs of its
// own. Reaching the data grid takes one selection at each level, and the grid is then looked at
// before and after the palette style changes.
TEST_F(MoreSeriesEditorPictures, PaletteEntriesInTheDataGrid)
{
    // Set up by hand because the nested tab and the palette style have to be chosen between the
    // pictures, which a single LookAtEditor call has no argument for.
    auto* grid = new TPolarGridSeries(&chart_);
    grid->SetParentChart(&chart_);
    // Filled before the editor is embedded, so that the editor opens on a series that already has
    // values.
    grid->FillSampleValues(8);
    editortest::SeriesEditorHost host;
    auto* editor = host.Embed<TPolarGridEditor>(grid);
    ASSERT_NE(editor, nullptr);
    // The host has to be on screen before its tabs are worked and its picture is taken.
    ShowWithPeers(host.Host());
    editor->PageControl1->SelectPageByUser(editor->TabPalette);
    // Read only after the palette tab has been selected, and checked for null before use. Keep
    // this order, since the test does not assume that the nested editor exists earlier.
    TGrid3DSeriesEditor* palette = editor->PaletteEditor;
    ASSERT_NE(palette, nullptr);
    // The outer and nested editors both have members called PageControl1 and TabPalette. This line
    // means the nested ones; using the outer ones would merely select the same tab again.
    palette->PageControl1->SelectPageByUser(palette->TabPalette);
    // Taken before the style is touched, so it shows the palette the editor opened with and gives
    // the next picture something to be compared with.
    Look(host.Host(), QStringLiteral("palette-grid-style"));
    // The enum value is used directly as the item index, so the order of the items in the combo
    // has to match the order of the palette styles.
    palette->CBPalStyle->SelectByUser(int(psCustom));
    Look(host.Host(), QStringLiteral("palette-grid-custom"));
    // Saved once, after both looks, under the prefix their names share.
    SaveSheet(QStringLiteral("palette-grid"));
}

// Error points, Gantt bars, arrows, 3D points and high-low lines are looked at here.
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
    // Called without a page control, unlike the other four editors in this test.
    LookAtEditor<THighLowLineSeries, THighLowLineEditor>(QStringLiteral("highlowline"));
}

// Pyramid, volume pipe and funnel are joined here by the image bar and the chart shape.
TEST_F(MoreSeriesEditorPictures, ProportionalFigures)
{
    LookAtEditor<TPyramidSeries, TPyramidSeriesEditor>(QStringLiteral("pyramid"),
                                                       [](TPyramidSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TVolumePipeSeries, TVolumePipeSeriesEditor>(
        QStringLiteral("volumepipe"), [](TVolumePipeSeriesEditor* e) { return e->PageControl1; });
    // The funnel and image bar editors are called without a page control; the other three in this
    // test are stepped through by tab.
    LookAtEditor<TFunnelSeries, TFunnelSeriesEditor>(QStringLiteral("funnel"));
    LookAtEditor<TImageBarSeries, TImageBarSeriesEditor>(QStringLiteral("imagebar"));
    // TChartShape lacks the usual Series ending but is passed as the series type like the rest,
    // and its picture is named "shape".
    LookAtEditor<TChartShape, TChartShapeEditor>(QStringLiteral("shape"),
                                                 [](TChartShapeEditor* e) { return e->PageControl1; });
}

}  // namespace moreserieseditorpicturestest
