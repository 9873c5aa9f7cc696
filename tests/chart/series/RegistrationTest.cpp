/*
 * Tests the gallery registry of chart types: which series and function classes it holds, on which
 * page, in which order, with which caption and how many preview series. The registry is shared by
 * the whole process, so each test repeats the start-up calls and relies on a repeat adding
 * nothing. Entries follow the order of registration, which means that a unit shut down and started
 * again gets a new place after those still registered. For that reason the test of the page order
 * first shuts its three units down, and tests that remove entries register them again before they
 * end.
 */
#include "chart/series/StandardSeries.h"

#include "chart/canvas/DuzConst.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/BarSeries.h"
#include "chart/series/BandFunctions.h"
#include "chart/series/CandleRegistration.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/CompressFunction.h"
#include "chart/series/DarvasSeries.h"
#include "chart/series/DispersionFunctions.h"
#include "chart/series/FinancialFunctions.h"
#include "chart/series/GeometryFunctions.h"
#include "chart/series/MedianPriceFunctions.h"
#include "chart/series/MoneyFlowFunctions.h"
#include "chart/series/Oscillators.h"
#include "chart/series/PointFigureSeries.h"
#include "chart/series/PriceIndicators.h"
#include "chart/series/VolumeSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/SmoothingFunction.h"
#include "chart/series/StatsRegistration.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

namespace duz {
namespace {

// Looks at a few entries in detail, then starts the library a second time, and last shuts the
// statistics unit down and starts it again.
TEST(SeriesRegistration, GalleryEntriesAndRepeatedStartUp)
{
    charttest::EnsureChartEnvironment();
    // The engine is started before the series library in each test here; keep that order.
    RegisterDuzEngine();
    RegisterDuzSeriesLibrary();
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    // Taken after the first start-up, as the number the repeated start-up below must leave
    // unchanged.
    const int count = types.Count();

    TDuzSeriesType* fast = types.Find(&TFastLineSeries::StaticClassInfo(), 0);
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(*fast->Description, QStringLiteral("Fast Line"));
    EXPECT_EQ(*fast->GalleryPage, DuzMsg_GalleryStandard);
    EXPECT_EQ(fast->NumGallerySeries, 2);

    // Standard page order: bars before the fast line.
    int bar = -1, fastIndex = -1;
    // The checks for a negative index keep the first entry found for each class, should a class
    // have more than one.
    for (int i = 0; i < types.Count(); ++i) {
        if (types[i]->SeriesClass == &TBarSeries::StaticClassInfo() && bar < 0)
            bar = i;
        if (types[i]->SeriesClass == &TFastLineSeries::StaticClassInfo() && fastIndex < 0)
            fastIndex = i;
    }
    ASSERT_GE(bar, 0);
    // A missing fast line would leave fastIndex at -1 and fail here as well, since bar is known to
    // be 0 or more.
    EXPECT_LT(bar, fastIndex);
    // The caption holds a line break, so it takes two lines in the gallery; a space in its place
    // would not match.
    EXPECT_EQ(*types.Find(&THorizBarSeries::StaticClassInfo(), 0)->Description,
              QStringLiteral("Horizontal") + NewLine + QStringLiteral("Bar"));

    TDuzSeriesType* horiz = types.Find(&THorizHistogramSeries::StaticClassInfo(), 0);
    ASSERT_NE(horiz, nullptr);
    EXPECT_EQ(*horiz->Description, QStringLiteral("Horizontal") + NewLine + QStringLiteral("Histogram"));
    EXPECT_EQ(*horiz->GalleryPage, QStringLiteral("Stats"));
    // Finding by name returns the class itself, not the gallery entry that the search by class
    // returns.
    EXPECT_EQ(types.Find(QStringLiteral("THistogramSeries")), &THistogramSeries::StaticClassInfo());

    RegisterDuzSeriesLibrary();
    EXPECT_EQ(types.Count(), count) << "a second start-up adds nothing";

    UnRegisterDuzStatsUnit();
    EXPECT_EQ(types.Find(&THistogramSeries::StaticClassInfo(), 0), nullptr);
    // Puts the unit back, because later tests in the same process use the same registry.
    RegisterDuzStatsUnit();
}


TEST(SeriesRegistration, StandardPageInGalleryOrderAndSmoothingInExtended)
{
    charttest::EnsureChartEnvironment();
    RegisterDuzEngine();
    RegisterDuzSeriesLibrary();
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    // The rows stand in gallery order, and the loop below compares them by position. A new series
    // on the standard page needs a row at the place where it is registered.
    const struct {
        const TClassInfo* Class;
        QString Caption;
        int Preview;
    } Expected[] = {
        {&TLineSeries::StaticClassInfo(), QStringLiteral("Line"), 2},
        {&TBarSeries::StaticClassInfo(), QStringLiteral("Bar"), 2},
        {&THorizBarSeries::StaticClassInfo(), QStringLiteral("Horizontal") + NewLine + QStringLiteral("Bar"), 2},
        {&TAreaSeries::StaticClassInfo(), QStringLiteral("Area"), 2},
        {&TPointSeries::StaticClassInfo(), QStringLiteral("Point"), 2},
        {&TPieSeries::StaticClassInfo(), QStringLiteral("Pie"), 1},
        {&TFastLineSeries::StaticClassInfo(), QStringLiteral("Fast Line"), 2},
        {&THorizLineSeries::StaticClassInfo(), QStringLiteral("Horizontal") + NewLine + QStringLiteral("Line"), 1},
        {&THorizAreaSeries::StaticClassInfo(), QStringLiteral("Horizontal") + NewLine + QStringLiteral("Area"), 1},
    };
    // Collects only series: an entry with a function class is passed over, even when it is on the
    // standard page.
    std::vector<const TClassInfo*> standard;
    for (int i = 0; i < types.Count(); ++i)
        if (!types[i]->FunctionClass && *types[i]->GalleryPage == DuzMsg_GalleryStandard)
            standard.push_back(types[i]->SeriesClass);
    // Equal sizes are required before the loop, which uses one index for both lists. A series too
    // many on the page is caught here too.
    ASSERT_EQ(standard.size(), std::size(Expected));
    for (std::size_t k = 0; k < standard.size(); ++k) {
        // Position is tested by index, while caption and preview count are read from the entry
        // found by class, so a wrong order does not confuse the other two checks.
        EXPECT_EQ(standard[k], Expected[k].Class) << k;
        TDuzSeriesType* t = types.Find(Expected[k].Class, 0);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(*t->Description, Expected[k].Caption);
        EXPECT_EQ(t->NumGallerySeries, Expected[k].Preview);
    }

    // Searches afresh at each call, because the entry is removed and added again below and a kept
    // pointer would not follow that. The return type is written out since the two returns, a
    // pointer and nullptr, would not deduce to one type.
    auto smoothing = [&]() -> TDuzSeriesType* {
        for (int i = 0; i < types.Count(); ++i)
            if (types[i]->FunctionClass == &TSmoothingFunction::StaticClassInfo())
                return types[i];
        return nullptr;
    };
    ASSERT_NE(smoothing(), nullptr);
    EXPECT_EQ(*smoothing()->Description, QStringLiteral("Smoothing"));
    EXPECT_EQ(*smoothing()->GalleryPage, DuzMsg_GalleryExtended);
    UnRegisterDuzSmoothingFunction();
    EXPECT_EQ(smoothing(), nullptr);
    // Registers the function again for the tests that follow. Its new entry goes in after the
    // others, which is why the next test leaves it out when it compares the extended page.
    RegisterDuzSmoothingFunction();
    EXPECT_NE(smoothing(), nullptr);
}

// Compares whole pages, in order, after a fresh start of the three units, then shuts them down to
// see their entries go, and starts them once more.
TEST(SeriesRegistration, FinancialAndStatisticsPagesAndTheirShutDowns)
{
    charttest::EnsureChartEnvironment();
    RegisterDuzEngine();
    // The pages' order is the units' start-up order: start them afresh, whatever unit an
    // earlier test of this process shut down and started again on its own.
    UnRegisterDuzOHLCUnit();
    UnRegisterDuzCandleUnit();
    UnRegisterDuzStatsUnit();
    // Starts the three units again in the library's own order; what was still registered is not
    // added twice.
    RegisterDuzSeriesLibrary();
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    // Returns the classes on one page in registry order. It reads the registry at each call, so
    // the same lambda serves before and after the shut-down. It also expects a preview count of 1
    // for each entry, so it does not suit the standard page, where Line and Bar have 2.
    auto page = [&](const QString& Page) {
        std::vector<const TClassInfo*> classes;
        for (int i = 0; i < types.Count(); ++i)
            if (*types[i]->GalleryPage == Page) {
                // A function entry is known by its function class, and an entry without one by its
                // series class.
                classes.push_back(types[i]->FunctionClass ? types[i]->FunctionClass : types[i]->SeriesClass);
                EXPECT_EQ(types[i]->NumGallerySeries, 1) << classes.back()->Name;
            }
        return classes;
    };
    // The price unit, the candle unit, then the statistics unit's financial functions.
    const std::vector<const TClassInfo*> financial{
        &TOBVFunction::StaticClassInfo(),       &TSARFunction::StaticClassInfo(),
        &TPointFigureSeries::StaticClassInfo(), &TCandleSeries::StaticClassInfo(),
        &TVolumeSeries::StaticClassInfo(),      &TDarvasSeries::StaticClassInfo(),
        &TADXFunction::StaticClassInfo(),       &TATRFunction::StaticClassInfo(),
        &TRSIFunction::StaticClassInfo(),       &TCompressFunction::StaticClassInfo(),
        &TMACDFunction::StaticClassInfo(),      &TMoneyFlowFunction::StaticClassInfo(),
        &TRVIFunction::StaticClassInfo(),       &TAOFunction::StaticClassInfo(),
        &TACFunction::StaticClassInfo(),        &TAlligatorFunction::StaticClassInfo(),
        &TGatorFunction::StaticClassInfo(),     &TStochasticFunction::StaticClassInfo(),
        &TBollingerFunction::StaticClassInfo(), &TCLVFunction::StaticClassInfo(),
        &TPVOFunction::StaticClassInfo(),       &TCCIFunction::StaticClassInfo()};
    // Comparing whole vectors checks membership and order together: an extra, missing or moved
    // class fails.
    EXPECT_EQ(page(DuzMsg_GalleryFinancial), financial);
    const std::vector<const TClassInfo*> math{
        &TMovingAverageFunction::StaticClassInfo(), &TExpMovAveFunction::StaticClassInfo(),
        &TExpAverageFunction::StaticClassInfo(),    &TSmoothedMovAvgFunction::StaticClassInfo(),
        &TMomentumFunction::StaticClassInfo(),      &TMomentumDivFunction::StaticClassInfo()};
    EXPECT_EQ(page(DuzMsg_GalleryMath), math);
    const std::vector<const TClassInfo*> stats{
        &TStdDeviationFunction::StaticClassInfo(), &TRMSFunction::StaticClassInfo(),
        &TSkewnessFunction::StaticClassInfo(),     &TKurtosisFunction::StaticClassInfo(),
        &TPerformanceFunction::StaticClassInfo(),  &TVarianceFunction::StaticClassInfo(),
        &TPercentChangeFunction::StaticClassInfo(), &TSlopeFunction::StaticClassInfo(),
        &THistogramSeries::StaticClassInfo(),      &THorizHistogramSeries::StaticClassInfo(),
        &TCentroidDuzFunction::StaticClassInfo()};
    EXPECT_EQ(page(DuzMsg_GalleryStats), stats);
    std::vector<const TClassInfo*> extended = page(DuzMsg_GalleryExtended);
    // Smoothing is registered apart from the three units and was not shut down above, so its place
    // on this page depends on which tests ran before. It is taken out to leave only the entries
    // whose order this test controls.
    std::erase(extended, &TSmoothingFunction::StaticClassInfo());
    EXPECT_EQ(extended, (std::vector<const TClassInfo*>{&TCrossPointsFunction::StaticClassInfo(),
                                                         &TPerimeterFunction::StaticClassInfo()}));
    TDuzSeriesType* bollinger = nullptr;
    for (int i = 0; i < types.Count(); ++i)
        if (types[i]->FunctionClass == &TBollingerFunction::StaticClassInfo())
            bollinger = types[i];
    // The search leaves the pointer null when nothing matches, and the next line dereferences it.
    ASSERT_NE(bollinger, nullptr);
    EXPECT_EQ(*bollinger->Description, QStringLiteral("Bollinger") + NewLine + QStringLiteral("bands"));
    EXPECT_EQ(DuzCandleSeriesClass, &TCandleSeries::StaticClassInfo());
    EXPECT_EQ(DuzVolumeSeriesClass, &TVolumeSeries::StaticClassInfo());
    TSARFunction sar;
    EXPECT_EQ(sar.GallerySource(), &TCandleSeries::StaticClassInfo());

    UnRegisterDuzOHLCUnit();
    UnRegisterDuzCandleUnit();
    UnRegisterDuzStatsUnit();
    // Empty pages show that everything on them came from the three units, with nothing left
    // behind.
    EXPECT_TRUE(page(DuzMsg_GalleryFinancial).empty());
    EXPECT_TRUE(page(DuzMsg_GalleryMath).empty());
    EXPECT_TRUE(page(DuzMsg_GalleryStats).empty());
    // The extended page keeps smoothing alone: cross points and perimeter went with the units.
    EXPECT_EQ(page(DuzMsg_GalleryExtended), std::vector<const TClassInfo*>{&TSmoothingFunction::StaticClassInfo()});
    // Brings the registry back for later tests, and shows that a full shut-down and start gives
    // the same order again.
    RegisterDuzSeriesLibrary();
    EXPECT_EQ(page(DuzMsg_GalleryFinancial), financial) << "the units start again after a shut-down";
}

// Checks captions only, looked up by class, so the order of the rows does not matter here as it
// does in the page test.
TEST(SeriesRegistration, FinancialAndStatisticsCaptions)
{
    charttest::EnsureChartEnvironment();
    RegisterDuzEngine();
    RegisterDuzSeriesLibrary();
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    // Matches an entry by its function class if it has one, so a function cannot answer for a
    // series class. A class that is not found gives a text no row expects, and the failure then
    // says plainly what is wrong.
    auto caption = [&](const TClassInfo& Class) -> QString {
        for (int i = 0; i < types.Count(); ++i)
            if ((types[i]->FunctionClass ? types[i]->FunctionClass : types[i]->SeriesClass) == &Class)
                return *types[i]->Description;
        return QStringLiteral("<not registered>");
    };
    // Joins the two lines of a caption with the same NewLine the registry uses. Only the break
    // between the parts counts: "Moving Average" in the smoothed row stays on one line.
    auto two = [](const char* A, const char* B) { return QString::fromLatin1(A) + NewLine + QString::fromLatin1(B); };
    const struct {
        const TClassInfo& Class;
        QString Caption;
    } rows[] = {
        {TCandleSeries::StaticClassInfo(), QStringLiteral("Candle")},
        {TVolumeSeries::StaticClassInfo(), QStringLiteral("Volume")},
        {TDarvasSeries::StaticClassInfo(), QStringLiteral("Darvas")},
        {TADXFunction::StaticClassInfo(), QStringLiteral("ADX")},
        {TATRFunction::StaticClassInfo(), QStringLiteral("ATR")},
        {TRSIFunction::StaticClassInfo(), QStringLiteral("R.S.I.")},
        {TCompressFunction::StaticClassInfo(), QStringLiteral("Compression")},
        {TMovingAverageFunction::StaticClassInfo(), two("Moving", "Average")},
        {TExpMovAveFunction::StaticClassInfo(), two("Exp.Moving", "Average")},
        {TExpAverageFunction::StaticClassInfo(), two("Exponential", "Average")},
        {TSmoothedMovAvgFunction::StaticClassInfo(), two("Smoothed", "Moving Average")},
        {TMomentumFunction::StaticClassInfo(), QStringLiteral("Momentum")},
        {TMomentumDivFunction::StaticClassInfo(), two("Momentum", "Division")},
        {TStdDeviationFunction::StaticClassInfo(), two("Standard", "Deviation")},
        {TRMSFunction::StaticClassInfo(), two("Root Mean", "Square")},
        {TSkewnessFunction::StaticClassInfo(), QStringLiteral("Skewness")},
        {TKurtosisFunction::StaticClassInfo(), QStringLiteral("Kurtosis")},
        {TMACDFunction::StaticClassInfo(), QStringLiteral("MACD")},
        {TMoneyFlowFunction::StaticClassInfo(), QStringLiteral("Money Flow")},
        {TRVIFunction::StaticClassInfo(), QStringLiteral("RVI")},
        {TAOFunction::StaticClassInfo(), two("Awesome", "Oscillator")},
        {TACFunction::StaticClassInfo(), two("Accelerator", "Decelerator")},
        {TAlligatorFunction::StaticClassInfo(), QStringLiteral("Alligator")},
        {TGatorFunction::StaticClassInfo(), two("Gator", "Oscillator")},
        {TStochasticFunction::StaticClassInfo(), QStringLiteral("Stochastic")},
        {TBollingerFunction::StaticClassInfo(), two("Bollinger", "bands")},
        {TCrossPointsFunction::StaticClassInfo(), QStringLiteral("Cross Points")},
        {TPerformanceFunction::StaticClassInfo(), QStringLiteral("Performance")},
        {TVarianceFunction::StaticClassInfo(), QStringLiteral("Variance")},
        {TPerimeterFunction::StaticClassInfo(), QStringLiteral("Perimeter")},
        {TPercentChangeFunction::StaticClassInfo(), two("Percentage", "Change")},
        {TSlopeFunction::StaticClassInfo(), QStringLiteral("Slope")},
        {THistogramSeries::StaticClassInfo(), QStringLiteral("Histogram")},
        {THorizHistogramSeries::StaticClassInfo(), two("Horizontal", "Histogram")},
        {TCLVFunction::StaticClassInfo(), two("Close Location", "Value")},
        {TPVOFunction::StaticClassInfo(), two("Volume", "Oscillator")},
        {TCCIFunction::StaticClassInfo(), two("Commodity", "Channel Index")},
        {TCentroidDuzFunction::StaticClassInfo(), QStringLiteral("Centroid")},
    };
    // The class name is added to the message, because the captions alone would not tell which row
    // failed.
    for (const auto& row : rows)
        EXPECT_EQ(caption(row.Class), row.Caption) << row.Class.Name;
}

} // namespace
} // namespace duz
