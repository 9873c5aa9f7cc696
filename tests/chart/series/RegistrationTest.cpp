#include "chart/series/StandardSeries.h"

#include "chart/canvas/DuzConst.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

namespace duz {
namespace {

TEST(SeriesRegistration, GalleryEntriesAndRepeatedStartUp)
{
    charttest::EnsureChartEnvironment();
    RegisterDuzEngine();
    RegisterDuzSeriesLibrary();
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    const int count = types.Count();

    TDuzSeriesType* fast = types.Find(&TFastLineSeries::StaticClassInfo(), 0);
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(*fast->Description, QStringLiteral("Fast Line"));
    EXPECT_EQ(*fast->GalleryPage, DuzMsg_GalleryStandard);
    EXPECT_EQ(fast->NumGallerySeries, 2);

    // Standard page order: bars before the fast line.
    int bar = -1, fastIndex = -1;
    for (int i = 0; i < types.Count(); ++i) {
        if (types[i]->SeriesClass == &TBarSeries::StaticClassInfo() && bar < 0)
            bar = i;
        if (types[i]->SeriesClass == &TFastLineSeries::StaticClassInfo() && fastIndex < 0)
            fastIndex = i;
    }
    ASSERT_GE(bar, 0);
    EXPECT_LT(bar, fastIndex);
    EXPECT_EQ(*types.Find(&THorizBarSeries::StaticClassInfo(), 0)->Description,
              QStringLiteral("Horizontal") + NewLine + QStringLiteral("Bar"));

    TDuzSeriesType* horiz = types.Find(&THorizHistogramSeries::StaticClassInfo(), 0);
    ASSERT_NE(horiz, nullptr);
    EXPECT_EQ(*horiz->Description, QStringLiteral("Horizontal") + NewLine + QStringLiteral("Histogram"));
    EXPECT_EQ(*horiz->GalleryPage, QStringLiteral("Stats"));
    EXPECT_EQ(types.Find(QStringLiteral("THistogramSeries")), &THistogramSeries::StaticClassInfo());

    RegisterDuzSeriesLibrary();
    EXPECT_EQ(types.Count(), count) << "a second start-up adds nothing";

    UnRegisterDuzHistogramSeries();
    EXPECT_EQ(types.Find(&THistogramSeries::StaticClassInfo(), 0), nullptr);
    RegisterDuzHistogramSeries();
}

} // namespace
} // namespace duz
