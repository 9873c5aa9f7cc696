// Registries of series and tool classes: duplicates, sub-styles, lookups by class and
// by name, removal and the gallery name.
#include "chart/canvas/DuzConst.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ElementPictures.h"
#include "chart/engine/TestSeries.h"

#include <gtest/gtest.h>

#include <memory>

namespace duz::enginetest {
namespace {

// Exists to give the tool registry a class with its own class info; ToolsOnceEach registers and
// removes it by that record and never creates an instance.
class TRecordingTool : public TDuzCustomTool {
    DUZ_CLASS(TRecordingTool)
public:
    using TDuzCustomTool::TDuzCustomTool;
};
DUZ_IMPLEMENT_CLASS(TRecordingTool, TDuzCustomTool)

class RegistryTest : public ::testing::Test {
protected:
    // The registries are shared by the whole process, so each test has to start from empty ones.
    // Clearing comes after RegisterDuzEngine, so entries that start-up may have added cannot enter
    // the counts checked below.
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        RegisterDuzEngine();
        CheckDuzSeriesTypes().Clear();
        CheckDuzToolTypes().Clear();
    }
    // Entries point at texts owned by the fixture or by a test body, so none may stay registered
    // after the test that owns the text.
    void TearDown() override
    {
        CheckDuzSeriesTypes().Clear();
        CheckDuzToolTypes().Clear();
    }
    const TClassInfo& plain = TTestSeries::StaticClassInfo();
    const TClassInfo& other = TOtherTestSeries::StaticClassInfo();
    // Registered by address, not by value: it must live as long as the entries that refer to it.
    QString description = QStringLiteral("Points");
};

TEST_F(RegistryTest, DuplicatesAndSubStyles)
{
    RegisterDuzSeries(plain, &description);
    // The same class with the same default sub-style is recognised, so the count stays at 1 after
    // two calls.
    RegisterDuzSeries(plain, &description);
    ASSERT_EQ(CheckDuzSeriesTypes().Count(), 1);
    EXPECT_EQ(*CheckDuzSeriesTypes()[0]->GalleryPage, DuzMsg_GalleryStandard);
    EXPECT_EQ(CheckDuzSeriesTypes()[0]->NumGallerySeries, 2);
    // With sub-style 1 there is no duplicate check: the one entry from above plus these two gives
    // 3.
    RegisterDuzSeriesFunction(&plain, nullptr, &description, &DuzMsg_GalleryStandard, 1, 1);
    RegisterDuzSeriesFunction(&plain, nullptr, &description, &DuzMsg_GalleryStandard, 1, 1);
    ASSERT_EQ(CheckDuzSeriesTypes().Count(), 3) << "a sub-style is appended every time";
    EXPECT_EQ(CheckDuzSeriesTypes().Find(&plain, 0), CheckDuzSeriesTypes()[0]);
    // Entries 1 and 2 both match sub-style 1; the lookup returns the earlier one.
    EXPECT_EQ(CheckDuzSeriesTypes().Find(&plain, 1), CheckDuzSeriesTypes()[1]);
    EXPECT_EQ(FindClass(u"TTestSeries"), &plain) << "known to the class registry by name";
}

TEST_F(RegistryTest, LookupsSkipFunctionEntriesAndAreCaseSensitive)
{
    // This entry carries a function class as well, so the lookup by class name passes over it and
    // returns null although the series class is registered.
    RegisterDuzSeriesFunction(&plain, &other, &description, &DuzMsg_GalleryStandard, 2, 0);
    EXPECT_EQ(CheckDuzSeriesTypes().Find(QStringLiteral("TTestSeries")), nullptr);
    // The function entry does not count as a duplicate of the plain class, so this adds a second
    // entry, and the name now has something to find.
    RegisterDuzSeries(plain, &description);
    EXPECT_EQ(CheckDuzSeriesTypes().Find(QStringLiteral("TTestSeries")), &plain);
    EXPECT_EQ(CheckDuzSeriesTypes().Find(QStringLiteral("ttestseries")), nullptr);
    UnRegisterDuzSeries({&plain});
    EXPECT_EQ(CheckDuzSeriesTypes().Count(), 0) << "both entries of the class go";
}

TEST_F(RegistryTest, GalleryNameFallsBackToTheClassName)
{
    TOtherTestSeries series;
    // With nothing registered for the class there is no description to show, so the class name
    // stands in.
    EXPECT_EQ(GetGallerySeriesName(&series), QStringLiteral("TOtherTestSeries"));
    QString name = QStringLiteral("Other points");
    RegisterDuzSeries(other, &name);
    EXPECT_EQ(GetGallerySeriesName(&series), name);
    // Only the variable changes, with no new registration. The new text appears because the entry
    // keeps the address of the string; a copy made at registration would still say "Other points".
    name = QStringLiteral("Translated");
    EXPECT_EQ(GetGallerySeriesName(&series), name) << "the text is read when asked";
}

TEST_F(RegistryTest, ToolsOnceEach)
{
    const TClassInfo& tool = TRecordingTool::StaticClassInfo();
    // The same class twice in one list still gives one entry: duplicates are checked while the
    // list is being worked through, not only against earlier calls.
    RegisterDuzTools({&tool, &tool});
    ASSERT_EQ(CheckDuzToolTypes().Count(), 1);
    EXPECT_EQ(CheckDuzToolTypes().Get(0), &tool);
    UnRegisterDuzTools({&tool});
    EXPECT_EQ(CheckDuzToolTypes().Count(), 0);
    UnRegisterDuzTools({&tool});  // not registered: nothing happens
    EXPECT_EQ(CheckDuzToolTypes().Count(), 0);
}

// A chart stream names axes, axis titles, marks, themed series and point pictures by their
// class: the engine's start-up makes each of them creatable from that name.
TEST_F(RegistryTest, EngineStartUpMakesItsStreamedClassesCreatableByName)
{
    for (const char* name :
         {"TChartAxisTitle", "TChartAxis", "TChartDepthAxis", "TSeriesMarks", "TThemedSeries", "TDuzPictureComponent"}) {
        SCOPED_TRACE(name);
        const TClassInfo* cls = FindClass(QString::fromLatin1(name));
        ASSERT_NE(cls, nullptr);
        // The caller owns the created object, hence the unique_ptr.
        std::unique_ptr<TObject> made(CreateObject(*cls));
        ASSERT_NE(made, nullptr);
        // Checks the class of the instance as well as its existence: a creator that built an
        // ancestor would pass the null check but give another name here.
        EXPECT_EQ(made->ClassName(), QString::fromLatin1(name));
    }
}

// The editors' series list shows each family with a picture of its own: classes of the
// polar, gauge and organisation families (and their descendants) do not fall back to the
// plain line picture that classes without one get.
TEST(ClassPictures, PolarGaugeAndOrganisationSeriesHaveTheirOwnPictures)
{
    charttest::EnsureChartEnvironment();
    // Hand-made class records holding just a name and a parent, so the picture can be chosen only
    // from the names along the parent chain. The real series classes are not needed.
    static const TClassInfo base{"TChartSeries", nullptr, nullptr, nullptr};
    static const TClassInfo unknown{"TSomeSeries", &base, nullptr, nullptr};
    static const TClassInfo polar{"TCustomPolarSeries", &base, nullptr, nullptr};
    static const TClassInfo polarLeaf{"TPolarSeries", &polar, nullptr, nullptr};
    static const TClassInfo radar{"TRadarSeries", &polar, nullptr, nullptr};
    static const TClassInfo gauge{"TGaugeSeries", &base, nullptr, nullptr};
    static const TClassInfo gaugeBase{"TCustomGauge", &base, nullptr, nullptr};
    static const TClassInfo circular{"TCircularGauge", &gaugeBase, nullptr, nullptr};
    static const TClassInfo org{"TCustomOrgSeries", &base, nullptr, nullptr};
    static const TClassInfo orgLeaf{"TOrgSeries", &org, nullptr, nullptr};
    const QImage generic = DuzClassPicture(unknown);
    // Starts with the generic picture, so the first comparison already proves that a class does
    // not fall back to it. Each accepted picture joins the list, and the fifth class is compared
    // with five pictures: the generic one and the four before it.
    std::vector<QImage> seen{generic};
    // The first two share the parent TCustomPolarSeries and must still differ from each other, so
    // a radar series cannot simply take the polar family's picture.
    for (const TClassInfo* c : {&polarLeaf, &radar, &gauge, &circular, &orgLeaf}) {
        SCOPED_TRACE(c->Name);
        const QImage picture = DuzClassPicture(*c);
        for (const QImage& other : seen)
            EXPECT_NE(picture, other);
        seen.push_back(picture);
    }
    EXPECT_EQ(DuzClassPicture(polarLeaf), DuzClassPicture(polar)) << "a descendant takes its family's picture";
}

}  // namespace
}  // namespace duz::enginetest
