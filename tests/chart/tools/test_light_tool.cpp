// The light filter's darkening by distance and the lighting tool at its drawing stages.
#include "ToolShots.h"
#include "ToolsFixture.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/support/PropertyStream.h"
#include "chart/tools/LightTool.h"

namespace duz::toolstest {
namespace lighttest {

// On a 300 x 400 picture (diagonal 500) with the light in the top-left corner: a pixel
// 250 away (150, 200) loses round(20 x 10 x 250 / 500) = 100 levels in linear style and
// round(0.1 x (100 x 251 / 500)^2) = 252 with the spotlight; the corner 499 away loses 200
// and everything; factor 0 leaves the picture as it is.
TEST(LightFilterTest, DarkeningOnAThreeByFourHundredPicture)
{
    struct Row {
        TLightStyle style;
        int factor, expected, corner;
    };
    for (const Row r : {Row{lsLinear, 10, 155, 56}, Row{lsSpotLight, 10, 3, 0}, Row{lsLinear, 0, 255, 255},
                        Row{lsSpotLight, 0, 255, 255}}) {
        SCOPED_TRACE(testing::Message() << r.style << " factor " << r.factor);
        TBitmap b(300, 400);
        b.Image().fill(0xFFFFFFFFu);
        TLightFilter light;
        light.SetStyle(r.style);
        light.SetFactor(r.factor);
        light.SetLeft(0);
        light.SetTop(0);
        light.Apply(&b);
        const QRgb p = b.Image().pixel(150, 200);
        EXPECT_EQ(qRed(p), r.expected);
        EXPECT_EQ(qGreen(p), r.expected);
        EXPECT_EQ(qBlue(p), r.expected);
        // The light point itself (in spotlight style too: the diagonal is above 45 pixels).
        EXPECT_EQ(b.Image().pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
        EXPECT_EQ(qRed(b.Image().pixel(299, 399)), r.corner);
    }
}

TEST(LightFilterTest, FactorOneHundredBlackensBeyondAQuarterOfTheDiagonal)
{
    TBitmap b(100, 100);
    b.Image().fill(0xFF808080u);
    TLightFilter light;
    light.SetFactor(100);
    light.Apply(&b);
    EXPECT_EQ(b.Image().pixel(50, 50) & 0xFFFFFFu, 0x808080u);  // the centre is the light point
    EXPECT_EQ(b.Image().pixel(0, 0) & 0xFFFFFFu, 0u);
}

using LightToolTest = ToolsTest;

TEST_F(LightToolTest, DarkensTheChartAroundItsPointAtTheChosenStage)
{
    PlainWhiteChart();
    AddLine({3, 7, 4, 9, 5});
    auto* light = AddTool<TLightTool>();
    light->SetFactor(30);
    const QImage shown = Paint();
    SaveShot(shown, "light_tool");
    EXPECT_GT(qGray(shown.pixel(200, 150)), 200);  // the centre stays bright
    EXPECT_LT(qGray(shown.pixel(5, 5)), 60);       // the corners go dark

    light->SetFollowMouse(true);
    Move(20, 20);
    EXPECT_EQ(light->Left(), 20);
    EXPECT_EQ(light->Top(), 20);
    const QImage moved = Paint();
    EXPECT_GT(qGray(moved.pixel(20, 20)), 200);

    light->SetActive(false);
    const QImage off = Paint();
    EXPECT_EQ(off.pixel(5, 5) & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(LightToolTest, BeforeSeriesLeavesTheSeriesUndimmed)
{
    PlainWhiteChart();
    TLineSeries* s = AddLine({5, 5, 5, 5, 5});
    s->Pen()->SetWidth(3);
    auto* light = AddTool<TLightTool>();
    light->SetFactor(100);
    light->SetLeft(0);
    light->SetTop(0);
    light->SetDrawStyle(ldsBeforeSeries);
    const QImage shown = Paint();
    const int y = s->CalcYPosValue(5);
    EXPECT_EQ(Pixel(shown, 350, y) & 0xFFFFFF, 0x00FF00u);  // the line keeps its colour
    EXPECT_EQ(Pixel(shown, 350, y + 30) & 0xFFFFFF, 0u);    // the background around it is dark
}

// Drawn without a buffer into part of a picture, the chart renders itself for the light at
// the size of its bounds there, not of its window: the picture beyond stays as it was.
TEST_F(LightToolTest, UnbufferedTheLightCoversTheChartBoundsOnly)
{
    PlainWhiteChart();
    chart->SetBufferedDisplay(false);
    AddLine({3, 7, 4});
    auto* light = AddTool<TLightTool>();
    light->SetFactor(100);
    TBitmap picture(400, 300);
    picture.Image().fill(gdi::ToPixel(0x00FFFF));
    chart->Draw(picture.Canvas(), {100, 100, 300, 250});
    EXPECT_EQ(gdi::FromPixel(picture.Image().pixel(350, 280)), TColor(0x00FFFF));
    EXPECT_EQ(gdi::FromPixel(picture.Image().pixel(250, 50)), TColor(0x00FFFF));
    EXPECT_NE(gdi::FromPixel(picture.Image().pixel(150, 120)), TColor(0x00FFFF));  // the chart is drawn
}

// A picture made of the chart (an export) is drawn without the window's buffer: the light
// works on that drawing, not on what the window showed last.
TEST_F(LightToolTest, AnExportIsLitAsItIsDrawnNow)
{
    PlainWhiteChart();
    TLineSeries* s = AddLine({5, 5, 5});
    s->Pen()->SetWidth(3);
    AddTool<TLightTool>();
    Paint();
    s->SetSeriesColor(0x0000FF);
    std::unique_ptr<TBitmap> picture(chart->DuzCreateBitmap(0x00FFFF, chart->GetRectangle()));
    const int x = chart->Width() / 2, y = s->CalcYPosValue(5);
    const TColor c = gdi::FromPixel(picture->Image().pixel(x, y));
    EXPECT_GT(c & 0xFF, 0xC0u) << std::hex << c;  // red, near the light point
    EXPECT_LT((c >> 8) & 0xFF, 0x40u) << std::hex << c;
}

TEST_F(LightToolTest, SettingsSurviveTheStreamAndTheFilterIsRegistered)
{
    auto* light = AddTool<TLightTool>();
    light->SetFactor(40);
    light->SetStyle(lsSpotLight);
    light->SetDrawStyle(ldsBeforeAxes);
    light->SetLeft(12);
    TLightTool copy;
    charttest::ReadInto(&copy, charttest::PropertiesOf(light));
    EXPECT_EQ(copy.Factor(), 40);
    EXPECT_EQ(copy.Style(), lsSpotLight);
    EXPECT_EQ(copy.DrawStyle(), ldsBeforeAxes);
    EXPECT_EQ(copy.Left(), 12);
    EXPECT_EQ(copy.Top(), -1);
    EXPECT_EQ(copy.Description(), DuzMsg_LightTool);
    EXPECT_EQ(TLightFilter().Description(), DuzMsg_LightTool);
    EXPECT_NE(FindClass(QStringLiteral("TLightFilter")), nullptr);
    ASSERT_NE(DuzFilterClasses(), nullptr);
    EXPECT_TRUE(DuzFilterClasses()->contains(QStringLiteral("TLightFilter")));
}

// A copied tool keeps its own light; a copied filter (as filter lists are copied) takes it.
TEST_F(LightToolTest, ACopiedToolKeepsItsLightACopiedFilterTakesIt)
{
    auto* light = AddTool<TLightTool>();
    light->SetFactor(40);
    light->SetDrawStyle(ldsBeforeAxes);
    light->SetFollowMouse(true);
    TLightTool copy;
    copy.Assign(light);
    EXPECT_EQ(copy.Factor(), 10);
    EXPECT_EQ(copy.DrawStyle(), ldsAfterChart);
    EXPECT_FALSE(copy.FollowMouse());

    TLightFilter filter, filterCopy;
    filter.SetFactor(40);
    filter.SetStyle(lsSpotLight);
    filterCopy.Assign(&filter);
    EXPECT_EQ(filterCopy.Factor(), 40);
    EXPECT_EQ(filterCopy.Style(), lsSpotLight);
}

}  // namespace lighttest
}  // namespace duz::toolstest
