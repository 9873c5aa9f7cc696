// The editors of the 3D, financial and statistical series on screen (offscreen platform),
// embedded as on the series page: each tab looked at for blank buttons and cut texts, and
// saved as a picture for a person to look at.
#include "chart/editors/ArrowSeriesEditor.h"
#include "chart/editors/BoxSeriesEditor.h"
#include "chart/editors/BubbleCloudEditor.h"
#include "chart/editors/CandleEditor.h"
#include "chart/editors/ChartShapeEditor.h"
#include "chart/editors/ClockEditor.h"
#include "chart/editors/DoubleHorizBarEditor.h"
#include "chart/editors/PolarContourEditor.h"
#include "chart/editors/PolarGridEditor.h"
#include "chart/editors/SmithEditor.h"
#include "platform/ui/StdControls.h"
#include "chart/extra/DuzDoubleHorizBar.h"
#include "chart/extra/DuzPolarContour.h"
#include "chart/extra/DuzPolarGrid.h"
#include "chart/extra/DuzSmith.h"
#include "chart/editors/ColorGridEditor.h"
#include "chart/editors/ContourEditor.h"
#include "chart/editors/DonutEditor.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/Grid3DEditor.h"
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

// Builds series with sample points, embeds their editors in a series page and pictures the
// editors' tabs. Six of the seven tests are rows of LookAtEditor calls, which pair a series class
// with its editor class and give a name for the pictures; the palette test drives its controls by
// hand because it needs a combo box changed between two pictures. Within a test the calls share
// the fixture's chart_, while each call makes its own host. GoogleTest builds a new fixture for
// each test, so no series carries over from one test to the next.
TEST_F(MoreSeriesEditorPictures, Grid3DFamily)
{
    // The lambda hands LookAtEditor the editor's own page control, so host page 0 is not pictured
    // as one view but walked tab by tab under the name "waterfall". The host's further pages are
    // pictured whole: page 1 becomes "waterfall-page1". A lambda returning null would act as if
    // none were given.
    LookAtEditor<TWaterFallSeries, TWaterFallEditor>(QStringLiteral("waterfall"),
                                                     [](TWaterFallEditor* e) { return e->PageControl1; });
    LookAtEditor<TIsoSurfaceSeries, TIsoSurfaceEditor>(QStringLiteral("isosurface"),
                                                       [](TIsoSurfaceEditor* e) { return e->PageControl1; });
    LookAtEditor<TColorGridSeries, TColorGridEditor>(QStringLiteral("colorgrid"),
                                                     [](TColorGridEditor* e) { return e->PageControl1; });
    LookAtEditor<TTowerSeries, TTowerSeriesEditor>(QStringLiteral("tower"),
                                                   [](TTowerSeriesEditor* e) { return e->PageControl1; });
    // Without an accessor the own page control stays null, so the Format page is looked at once,
    // as "vector-page0". An editor that gains tabs needs an accessor here, or just the tab in
    // front is seen.
    LookAtEditor<TVector3DSeries, TVectorSeriesEditor>(QStringLiteral("vector"));
    LookAtEditor<TBubbleCloudSeries, TBubbleCloudEditor>(QStringLiteral("bubblecloud"),
                                                         [](TBubbleCloudEditor* e) { return e->PageControl1; });
    // LookAtEditor adds its series to chart_ and does not take it out again, so this editor opens
    // on the seventh series of the chart. Reordering the calls changes what the chart holds when
    // an editor opens.
    LookAtEditor<TContourSeries, TContourSeriesEditor>(QStringLiteral("contour"),
                                                       [](TContourSeriesEditor* e) { return e->PageControl1; });
}

// A failed ASSERT inside LookAtEditor returns from that helper alone, so the calls after it still
// run and one missing editor does not hide the state of the others. The failure message carries
// the picture name to tell which call it was.
TEST_F(MoreSeriesEditorPictures, FinancialAndStatistical)
{
    // The form is created from the name the series returns from GetEditorClass; the second
    // template argument just casts the result. If the two disagree the cast gives null and the
    // call fails, so this also checks the pairing of series and editor.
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
    // Rose and donut pass no accessor, so each gets a single view of its Format page.
    LookAtEditor<TRoseSeries, TRoseSeriesEditor>(QStringLiteral("rose"));
    LookAtEditor<TDonutSeries, TDonutSeriesEditor>(QStringLiteral("donut"));
    LookAtEditor<TTernarySeries, TTernarySeriesEditor>(QStringLiteral("ternary"),
                                                       [](TTernarySeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TTriSurfaceSeries, TTriSurfaceSeriesEditor>(
        QStringLiteral("trisurface"), [](TTriSurfaceSeriesEditor* e) { return e->PageControl1; });
}

TEST_F(MoreSeriesEditorPictures, ClockGridContourSmithAndDoubleBar)
{
    LookAtEditor<TClockSeries, TClockEditor>(QStringLiteral("clock"),
                                             [](TClockEditor* e) { return e->PageControl1; });
    LookAtEditor<TPolarGridSeries, TPolarGridEditor>(QStringLiteral("polargrid"),
                                                     [](TPolarGridEditor* e) { return e->PageControl1; });
    LookAtEditor<TPolarContourSeries, TPolarContourSeriesEditor>(
        QStringLiteral("polarcontour"), [](TPolarContourSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TSmithSeries, TSmithSeriesEdit>(QStringLiteral("smith"),
                                                 [](TSmithSeriesEdit* e) { return e->PageControl1; });
    // The third argument lists page controls nested inside tabs of PageControl1. After the normal
    // round the host goes back to page 0, and for each nested control the tab that is its direct
    // parent is brought to the front first; a control with another kind of parent fails the test.
    // PageLeft is pictured under "doublehorizbar-inner0", PageRight under "doublehorizbar-inner1",
    // and both go before a second sheet, "doublehorizbar-inner".
    LookAtEditor<TDoubleHorizBarSeries, TDoubleHorizBarEditor>(
        QStringLiteral("doublehorizbar"), [](TDoubleHorizBarEditor* e) { return e->PageControl1; },
        [](TDoubleHorizBarEditor* e) { return std::vector<TPageControl*>{e->PageLeft, e->PageRight}; });
}

// Follows the palette editor nested in the polar grid editor, two levels of tabs down, and
// pictures it before and after the palette style is changed. LookAtEditor only switches tabs, so
// it cannot reach the second state.
TEST_F(MoreSeriesEditorPictures, PaletteEntriesInTheDataGrid)
{
    auto* grid = new TPolarGridSeries(&chart_);
    grid->SetParentChart(&chart_);
    grid->FillSampleValues(8);
    // Declared after the series and local to the test, so the host and its embedded form are
    // destroyed while the series and chart_ still exist.
    editortest::SeriesEditorHost host;
    auto* editor = host.Embed<TPolarGridEditor>(grid);
    // Embed gives null both for an unregistered editor and for a form of another class; the ASSERT
    // ends the test before the pointer is used.
    ASSERT_NE(editor, nullptr);
    ShowWithPeers(host.Host());
    // The outer tab must be in front first, since the nested editor's pages are seen through it.
    editor->PageControl1->SelectPageByUser(editor->TabPalette);
    TGrid3DSeriesEditor* palette = editor->PaletteEditor;
    ASSERT_NE(palette, nullptr);
    // This TabPalette belongs to the nested editor, not to the polar grid editor whose tab of the
    // same name was picked above.
    palette->PageControl1->SelectPageByUser(palette->TabPalette);
    Look(host.Host(), QStringLiteral("palette-grid-style"));
    // The enum value is passed as the item to pick, so the combo box must list its styles in the
    // order of the enum.
    palette->CBPalStyle->SelectByUser(int(psCustom));
    Look(host.Host(), QStringLiteral("palette-grid-custom"));
    // Comes after both looks, as LookAtEditor also saves its sheet once its pages have been looked
    // at.
    SaveSheet(QStringLiteral("palette-grid"));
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
    // No accessor here, so the Format page gives one picture, "highlowline-page0".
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
    // The shape goes through the same steps as the other series: it is built on the chart, given
    // eight sample values and asked for its editor class.
    LookAtEditor<TChartShape, TChartShapeEditor>(QStringLiteral("shape"),
                                                 [](TChartShapeEditor* e) { return e->PageControl1; });
}

}  // namespace moreserieseditorpicturestest
