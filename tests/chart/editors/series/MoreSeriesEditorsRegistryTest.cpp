// The 3D, financial and extra series find their editors by the names they return, and
// the editors go with the library's other registrations.
#include "chart/editors/SeriesEditorHost.h"
#include "chart/points/ArrowCha.h"
#include "chart/points/BubbleCh.h"
#include "chart/statistical/DuzBoxPlot.h"
#include "chart/polar/DuzDonut.h"
#include "chart/diagrams/DuzDoubleHorizBar.h"
#include "chart/polar/DuzPolarContour.h"
#include "chart/polar/DuzPolarGrid.h"
#include "chart/polar/DuzSmith.h"
#include "chart/financial/DuzEquiVolume.h"
#include "chart/statistical/DuzErrorPoint.h"
#include "chart/diagrams/DuzFunnel.h"
#include "chart/statistical/DuzHighLowLine.h"
#include "chart/points/DuzPoin3.h"
#include "chart/polar/DuzPolar.h"
#include "chart/diagrams/DuzPyramid.h"
#include "chart/financial/DuzRenkoSeries.h"
#include "chart/polar/DuzRose.h"
#include "chart/diagrams/DuzShapeSeries.h"
#include "chart/triangulation/DuzTernary.h"
#include "chart/triangulation/DuzTriSurface.h"
#include "chart/statistical/ErrorBar.h"
#include "chart/points/GanttCh.h"
#include "chart/points/ImageBar.h"
#include "chart/points/MyPoint.h"
#include "chart/series/BubbleCloud.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/ColorGrid.h"
#include "chart/series/Contour.h"
#include "chart/series/IsoSurface.h"
#include "chart/series/Tower.h"
#include "chart/series/Vector3D.h"
#include "chart/series/WaterFall.h"

#include <functional>
#include <memory>

namespace moreserieseditorsregistrytest {
using namespace duz;

using MoreSeriesEditorsRegistry = editortest::SeriesEditorsFixture;

// Turns a series type into a factory with one common signature, so that classes with different
// constructors' names can share a single list and be created in turn by the loop below. The type
// must have a default constructor and convert to TChartSeries*.
template <class S>
std::function<TChartSeries*()> make()
{
    // The pointer is an owning one: whoever calls the factory has to delete the series, which the
    // loop does through a unique_ptr.
    return [] { return new S; };
}

// Follows the route by name from end to end: the series gives a class name, the name creates a
// form, and the form must refer back to that series. The registrations are then withdrawn and
// restored, which shows where the names are resolved.
TEST_F(MoreSeriesEditorsRegistry, EachSeriesFindsTheEditorItNames)
{
    // Holds factories instead of finished objects, so each series exists only for its own turn. A
    // type added to this list is covered with no other change.
    const std::vector<std::function<TChartSeries*()>> makers = {
        make<TWaterFallSeries>(),    make<TIsoSurfaceSeries>(),   make<TColorGridSeries>(),
        make<TTowerSeries>(),        make<TVector3DSeries>(),     make<TBubbleCloudSeries>(),
        make<TContourSeries>(),      make<TCandleSeries>(),       make<TErrorSeries>(),
        make<TErrorBarSeries>(),     make<THighLowSeries>(),      make<TBoxSeries>(),
        make<THorizBoxSeries>(),     make<TRenkoSeries>(),        make<TKagiSeries>(),
        make<TEquiVolumeSeries>(),   make<TPolarSeries>(),        make<TRadarSeries>(),
        make<TPolarBarSeries>(),     make<TRoseSeries>(),         make<TWindRoseSeries>(),
        make<TDonutSeries>(),        make<TErrorPointSeries>(),   make<TErrorPoint3DSeries>(),
        make<TGanttSeries>(),        make<TArrowSeries>(),        make<TBubbleSeries>(),
        make<TPoint3DSeries>(),      make<TBubble3DSeries>(),     make<TMyPointSeries>(),
        make<TBarJoinSeries>(),      make<THighLowLineSeries>(),  make<TPyramidSeries>(),
        make<TVolumePipeSeries>(),   make<TFunnelSeries>(),       make<TTernarySeries>(),
        make<TTriSurfaceSeries>(),   make<TImageBarSeries>(),     make<TChartShape>(),
        make<TClockSeries>(),        make<TPolarGridSeries>(),    make<TPolarContourSeries>(),
        make<TSmithSeries>(),        make<TDoubleHorizBarSeries>(),
    };
    for (const auto& create : makers) {
        // Declared before the form and therefore destroyed after it, so the series outlives the
        // form whose Tag refers to it.
        std::unique_ptr<TChartSeries> series(create());
        const QString name = series->GetEditorClass();
        std::unique_ptr<TForm> form(DuzCreateEditorForm(name, nullptr, series.get()));
        // The next check dereferences the form, so an unknown name has to end the test here. The
        // name is printed because nothing else tells which turn failed.
        ASSERT_NE(form, nullptr) << name.toStdString();
        // ObjectToTag turns the pointer into the Tag's value, so equality means this very series
        // was handed over, not just that a form of some kind was made.
        EXPECT_EQ(form->Tag(), ObjectToTag(series.get())) << name.toStdString();
    }
    // The registry is reached through free functions and is not part of the fixture, so the
    // removal must be undone before the test ends. The two checks in between are EXPECTs, which
    // carry on after a failure and let the registration below run.
    UnRegisterDuzEditors();
    EXPECT_EQ(DuzGetFormClass(QStringLiteral("TContourSeriesEditor")), nullptr);
    EXPECT_EQ(DuzGetFormClass(QStringLiteral("TCandleEditor")), nullptr);
    RegisterDuzEditors();
    EXPECT_NE(DuzGetFormClass(QStringLiteral("TCandleEditor")), nullptr);
}

}  // namespace moreserieseditorsregistrytest
