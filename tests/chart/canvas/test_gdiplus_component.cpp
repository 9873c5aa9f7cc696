// The component that switches a panel to the antialiasing canvas, supersampling by
// Scale, and the image control that shows a picture through filters.
#include "chart/canvas/Filters.h"
#include "chart/canvas/FiltersImage.h"
#include "chart/canvas/GDIPlusComponent.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace test_gdiplus_component {
using namespace duz;

// Stands for the chart panel: it owns one canvas.
class FakePanel : public duz::TComponent {
public:
    FakePanel() : duz::TComponent(nullptr), canvas(std::make_unique<TDuzCanvas3D>()) {}
    std::unique_ptr<TCanvas3D> canvas;
};

class PanelHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        DuzPanelCanvasAccess.Canvas = [](duz::TComponent* p) { return static_cast<FakePanel*>(p)->canvas.get(); };
        DuzPanelCanvasAccess.SetCanvas = [](duz::TComponent* p, TCanvas3D* c) {
            static_cast<FakePanel*>(p)->canvas.reset(c);
        };
    }
    void TearDown() override { DuzPanelCanvasAccess = {}; }
};

TEST_F(PanelHooks, ActivatingSwitchesThePanelsCanvasAndCarriesTheSettings)
{
    FakePanel panel;
    panel.canvas->SetUseBuffer(false);
    TDuzGDIPlus gdiplus;
    gdiplus.SetAntialias(false);
    gdiplus.SetDuzPanel(&panel);
    EXPECT_EQ(gdiplus.GetCanvas(), nullptr);  // not active yet
    gdiplus.SetActive(true);
    TGDIPlusCanvas* canvas = gdiplus.GetCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->AntiAlias());
    EXPECT_FALSE(canvas->UseBuffer());  // taken over from the old canvas
    EXPECT_EQ(canvas->Tag, &gdiplus);
    gdiplus.SetScale(2);
    EXPECT_FLOAT_EQ(canvas->Scale(), 2);
    gdiplus.SetActive(false);
    EXPECT_EQ(panel.canvas->ClassName(), QStringLiteral("TDuzCanvas3D"));
}

TEST_F(PanelHooks, APanelThatGoesAwayDetachesItself)
{
    TDuzGDIPlus gdiplus;
    {
        FakePanel panel;
        gdiplus.SetDuzPanel(&panel);
        gdiplus.SetActive(true);
    }
    EXPECT_EQ(gdiplus.DuzPanel(), nullptr);
    EXPECT_FALSE(gdiplus.Active());
    gdiplus.Activate();  // without a panel: nothing
}

// A component that goes away gives its panel the plain canvas back; streams find it by name.
TEST_F(PanelHooks, AComponentThatGoesAwayGivesThePlainCanvasBack)
{
    FakePanel panel;
    {
        TDuzGDIPlus gdiplus;
        gdiplus.SetDuzPanel(&panel);
        gdiplus.SetActive(true);
        ASSERT_EQ(panel.canvas->ClassName(), QStringLiteral("TGDIPlusCanvas"));
    }
    EXPECT_EQ(panel.canvas->ClassName(), QStringLiteral("TDuzCanvas3D"));
    EXPECT_EQ(FindClass(u"TDuzGDIPlus"), &TDuzGDIPlus::StaticClassInfo());
}

TEST_F(PanelHooks, ThePanelIsAPublishedLinkReadAfterActive)
{
    // A form stream sets Active first, then links the panel: the panel is switched then.
    const TPropInfo* link = TDuzGDIPlus::StaticClassInfo().FindProperty(u"DuzPanel");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Kind, TPropKind::Component);
    FakePanel panel;
    TDuzGDIPlus gdiplus;
    gdiplus.SetActive(true);
    link->SetObj(gdiplus, &panel);
    EXPECT_EQ(gdiplus.DuzPanel(), &panel);
    EXPECT_EQ(link->GetObj(gdiplus), &panel);
    EXPECT_NE(gdiplus.GetCanvas(), nullptr);
    link->SetObj(gdiplus, nullptr);
    EXPECT_EQ(panel.canvas->ClassName(), QStringLiteral("TDuzCanvas3D"));
}

TEST(GDIPlusComponentSettings, ScaleIsStoredOnlyWhenNotOne)
{
    TDuzGDIPlus gdiplus;
    EXPECT_TRUE(gdiplus.Antialias());
    EXPECT_EQ(gdiplus.AntiAliasText(), gpfDefault);
    EXPECT_FALSE(gdiplus.IsScaleStored());
    gdiplus.SetScale(2);
    EXPECT_TRUE(gdiplus.IsScaleStored());
}

TEST(GDIPlusScale, TheBufferIsDrawnLargerAndShrunkIntoPlace)
{
    charttest::EnsureChartEnvironment();
    TGDIPlusCanvas canvas;
    canvas.SetScale(2);
    canvas.InitWindow(nullptr, nullptr, clWhite, false, {0, 0, 20, 20});
    ASSERT_EQ(canvas.Bitmap()->Width(), 40);
    canvas.ResetState();
    canvas.Pen()->SetStyle(psClear);
    canvas.Brush()->SetColor(RGBColor(0, 0, 0));
    canvas.FillRect({0, 0, 20, 40});  // the left half of the enlarged picture
    TBitmap target(40, 40);
    canvas.ShowImage(target.Canvas(), nullptr, {0, 0, 20, 20});
    EXPECT_EQ(target.Image().pixel(5, 10), qRgb(0, 0, 0));
    EXPECT_EQ(target.Image().pixel(15, 10), qRgb(255, 255, 255));
}

TEST(ImageFiltered, ShowsThePictureThroughItsFiltersAndCachesTheResult)
{
    charttest::EnsureChartEnvironment();
    TImageFiltered image;
    EXPECT_EQ(image.Filtered(), nullptr);
    TBitmap source(2, 2);
    source.Image().fill(qRgb(10, 20, 30));
    image.Picture()->SetGraphic(&source);
    image.Filters()->Add(TInvertFilter::StaticClassInfo());
    TBitmap* filtered = image.Filtered();
    ASSERT_NE(filtered, nullptr);
    EXPECT_EQ(filtered->Image().pixel(1, 1), qRgb(245, 235, 225));
    EXPECT_EQ(image.Filtered(), filtered);  // cached
    image.Filters()->Clear();
    EXPECT_EQ(image.Filtered()->Image().pixel(1, 1), qRgb(10, 20, 30));
}

// The filtered picture lands where the control puts its unfiltered picture: at its own size
// unless stretched, scaled only when a filter changed its size; the control's own settings
// stay as they were.
TEST(ImageFiltered, PaintsIntoTheUnfilteredPicturesDestination)
{
    charttest::EnsureChartEnvironment();
    struct Case {
        const char* name;
        bool stretch, center, proportional;
        int resizeTo;  // 0: no resize filter
        QRect covered;
    } cases[] = {
        {"own size at the corner", false, false, false, 0, {0, 0, 4, 2}},
        {"stretched over the client", true, false, false, 0, {0, 0, 20, 20}},
        {"centred", false, true, false, 0, {8, 9, 4, 2}},
        {"proportional, smaller than the client", false, false, true, 0, {0, 0, 4, 2}},
        {"stretched proportionally", true, false, true, 0, {0, 0, 20, 10}},
        {"resized by a filter, shown at the picture's size", false, false, false, 8, {0, 0, 4, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TImageFiltered image;
        image.SetBounds(0, 0, 20, 20);
        image.SetStretch(c.stretch);
        image.SetCenter(c.center);
        image.SetProportional(c.proportional);
        TBitmap source(4, 2);
        source.Image().fill(qRgb(10, 20, 30));
        image.Picture()->SetGraphic(&source);
        image.Filters()->Add(TInvertFilter::StaticClassInfo());
        if (c.resizeTo) {
            auto* resize = static_cast<TResizeFilter*>(image.Filters()->Add(TResizeFilter::StaticClassInfo()));
            resize->Width = c.resizeTo;
            resize->Height = c.resizeTo;
        }
        image.Paint();
        EXPECT_EQ(image.Stretch(), c.stretch);
        ASSERT_TRUE(image.::TImage::Picture() != nullptr);
        const QImage shown = image.::TImage::Picture()->convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), QSize(20, 20));
        int inside = 0, outside = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const QRgb p = shown.pixel(x, y);
                if (c.covered.contains(x, y)) {
                    inside += p == qRgb(245, 235, 225);
                } else {
                    outside += qAlpha(p) != 0;
                }
            }
        EXPECT_EQ(inside, c.covered.width() * c.covered.height());
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace test_gdiplus_component
