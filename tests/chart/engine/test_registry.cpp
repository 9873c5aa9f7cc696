// Registries of series and tool classes: duplicates, sub-styles, lookups by class and
// by name, removal and the gallery name.
#include "chart/canvas/DuzConst.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/TestSeries.h"

#include <gtest/gtest.h>

namespace duz::enginetest {
namespace {

class TRecordingTool : public TDuzCustomTool {
    DUZ_CLASS(TRecordingTool)
public:
    using TDuzCustomTool::TDuzCustomTool;
};
DUZ_IMPLEMENT_CLASS(TRecordingTool, TDuzCustomTool)

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        RegisterDuzEngine();
        CheckDuzSeriesTypes().Clear();
        CheckDuzToolTypes().Clear();
    }
    void TearDown() override
    {
        CheckDuzSeriesTypes().Clear();
        CheckDuzToolTypes().Clear();
    }
    const TClassInfo& plain = TTestSeries::StaticClassInfo();
    const TClassInfo& other = TOtherTestSeries::StaticClassInfo();
    QString description = QStringLiteral("Points");
};

TEST_F(RegistryTest, DuplicatesAndSubStyles)
{
    RegisterDuzSeries(plain, &description);
    RegisterDuzSeries(plain, &description);
    ASSERT_EQ(CheckDuzSeriesTypes().Count(), 1);
    EXPECT_EQ(*CheckDuzSeriesTypes()[0]->GalleryPage, DuzMsg_GalleryStandard);
    EXPECT_EQ(CheckDuzSeriesTypes()[0]->NumGallerySeries, 2);
    RegisterDuzSeriesFunction(&plain, nullptr, &description, &DuzMsg_GalleryStandard, 1, 1);
    RegisterDuzSeriesFunction(&plain, nullptr, &description, &DuzMsg_GalleryStandard, 1, 1);
    ASSERT_EQ(CheckDuzSeriesTypes().Count(), 2) << "a sub-style registered twice is kept once";
    EXPECT_EQ(CheckDuzSeriesTypes().Find(&plain, 0), CheckDuzSeriesTypes()[0]);
    EXPECT_EQ(CheckDuzSeriesTypes().Find(&plain, 1), CheckDuzSeriesTypes()[1]);
    EXPECT_EQ(FindClass(u"TTestSeries"), &plain) << "known to the class registry by name";
}

TEST_F(RegistryTest, LookupsSkipFunctionEntriesAndAreCaseSensitive)
{
    RegisterDuzSeriesFunction(&plain, &other, &description, &DuzMsg_GalleryStandard, 2, 0);
    EXPECT_EQ(CheckDuzSeriesTypes().Find(QStringLiteral("TTestSeries")), nullptr);
    RegisterDuzSeries(plain, &description);
    EXPECT_EQ(CheckDuzSeriesTypes().Find(QStringLiteral("TTestSeries")), &plain);
    EXPECT_EQ(CheckDuzSeriesTypes().Find(QStringLiteral("ttestseries")), nullptr);
    UnRegisterDuzSeries({&plain});
    EXPECT_EQ(CheckDuzSeriesTypes().Count(), 0) << "both entries of the class go";
}

TEST_F(RegistryTest, GalleryNameFallsBackToTheClassName)
{
    TOtherTestSeries series;
    EXPECT_EQ(GetGallerySeriesName(&series), QStringLiteral("TOtherTestSeries"));
    QString name = QStringLiteral("Other points");
    RegisterDuzSeries(other, &name);
    EXPECT_EQ(GetGallerySeriesName(&series), name);
    name = QStringLiteral("Translated");
    EXPECT_EQ(GetGallerySeriesName(&series), name) << "the text is read when asked";
}

TEST_F(RegistryTest, ToolsOnceEach)
{
    const TClassInfo& tool = TRecordingTool::StaticClassInfo();
    RegisterDuzTools({&tool, &tool});
    ASSERT_EQ(CheckDuzToolTypes().Count(), 1);
    EXPECT_EQ(CheckDuzToolTypes().Get(0), &tool);
    UnRegisterDuzTools({&tool});
    EXPECT_EQ(CheckDuzToolTypes().Count(), 0);
    UnRegisterDuzTools({&tool});  // not registered: nothing happens
    EXPECT_EQ(CheckDuzToolTypes().Count(), 0);
}

}  // namespace
}  // namespace duz::enginetest
