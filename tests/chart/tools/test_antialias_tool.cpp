// The anti-alias tool: its canvas installed in the chart and kept there, the smoothing
// switch, the filters over every finished picture and their stream form.
#include "ToolShots.h"
#include "ToolsFixture.h"

#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/Filters.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/ChartThemes.h"

#include <QBuffer>

#include <algorithm>

namespace duz::toolstest {
namespace antialiastest {

using AntiAliasToolTest = ToolsTest;

TEST_F(AntiAliasToolTest, TheCanvasIsInstalledAndKept)
{
    PlainCanvas();
    auto* tool = AddTool<TAntiAliasTool>();
    ASSERT_NE(tool->Canvas(), nullptr);
    EXPECT_EQ(chart->Canvas(), tool->Canvas());
    EXPECT_TRUE(tool->AntiAlias());
    EXPECT_TRUE(tool->Canvas()->AntiAlias());

    tool->SetAntiAlias(false);
    EXPECT_FALSE(tool->Canvas()->AntiAlias());
    tool->SetActive(false);
    EXPECT_FALSE(tool->AntiAlias());
    EXPECT_EQ(chart->Canvas(), tool->Canvas());  // off, but still the chart's canvas
    tool->SetActive(true);
    EXPECT_TRUE(tool->AntiAlias());  // switching on always smooths again

    TCanvas3D* canvas = tool->Canvas();
    delete tool;
    EXPECT_EQ(chart->Canvas(), canvas);
    EXPECT_NE(dynamic_cast<TAntiAliasCanvas*>(chart->Canvas()), nullptr);
    AddLine({1, 3, 2});
    Paint();  // still draws
}

TEST_F(AntiAliasToolTest, ACanvasReplacedByTheChartIsForgotten)
{
    auto* tool = AddTool<TAntiAliasTool>();
    PlainCanvas();  // the chart frees the tool's canvas
    EXPECT_EQ(tool->Canvas(), nullptr);
    EXPECT_FALSE(tool->AntiAlias());
    tool->SetAntiAlias(true);  // a new one, installed again
    EXPECT_EQ(chart->Canvas(), tool->Canvas());
}

// The two themes that want plain lines switch the canvas' smoothing off; on the tool's
// canvas the tool then reads off too, and switching it on again smooths again.
TEST_F(AntiAliasToolTest, ThemesWithoutSmoothingSwitchTheToolOff)
{
    for (TChartThemeClass theme : {&TLookoutTheme::StaticClassInfo(), &TAndrosTheme::StaticClassInfo()}) {
        TChart host;
        auto* tool = new TAntiAliasTool(&host);
        tool->SetParentChart(&host);
        ApplyChartTheme(theme, &host);
        EXPECT_EQ(host.Canvas(), tool->Canvas()) << theme->Name;
        EXPECT_FALSE(tool->Canvas()->AntiAlias()) << theme->Name;
        EXPECT_FALSE(tool->AntiAlias()) << theme->Name;
        tool->SetAntiAlias(true);
        EXPECT_TRUE(tool->Canvas()->AntiAlias()) << theme->Name;

        TChart plain;  // the default antialiasing canvas
        ASSERT_NE(dynamic_cast<TGDIPlusCanvas*>(plain.Canvas()), nullptr);
        ApplyChartTheme(theme, &plain);
        EXPECT_FALSE(static_cast<TGDIPlusCanvas*>(plain.Canvas())->AntiAlias()) << theme->Name;
    }
}

TEST_F(AntiAliasToolTest, FiltersGoOverEveryFinishedPicture)
{
    chart->SetColor(0xFFFFFF);
    AddLine({1, 5, 2, 8});
    auto* tool = AddTool<TAntiAliasTool>();
    const QImage plain = Paint();
    bool coloured = false;
    for (int y = 0; y < plain.height() && !coloured; ++y)
        for (int x = 0; x < plain.width() && !coloured; ++x)
            coloured = qRed(plain.pixel(x, y)) != qGreen(plain.pixel(x, y));
    EXPECT_TRUE(coloured);
    tool->Filters()->Add(TGrayScaleFilter::StaticClassInfo());
    chart->Invalidate();
    const QImage grey = Paint();
    SaveShot(grey, "antialias_tool_grey");
    for (int y = 0; y < grey.height(); y += 3)
        for (int x = 0; x < grey.width(); x += 3)
            ASSERT_EQ(qRed(grey.pixel(x, y)), qGreen(grey.pixel(x, y))) << x << "," << y;

    // The filters are stored as "FilterItems" only when there are some.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(buffer);
    writer.WriteComponent(tool);
    buffer.close();
    EXPECT_TRUE(buffer.data().contains("FilterItems"));
    TAntiAliasTool copy;
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    reader.ReadComponent(&copy);
    ASSERT_EQ(copy.Filters()->Count(), 1);
    EXPECT_EQ(copy.Filters()->Item(0)->ClassName(), QStringLiteral("TGrayScaleFilter"));
    TAntiAliasTool empty;
    QBuffer none;
    none.open(QIODevice::WriteOnly);
    TWriter w2(none);
    w2.WriteComponent(&empty);
    EXPECT_FALSE(none.data().contains("FilterItems"));
}

TEST_F(AntiAliasToolTest, TheCanvasIsARenderClass)
{
    EXPECT_EQ(DuzAntiAliasCanvas, &TAntiAliasCanvas::StaticClassInfo());
    const auto& classes = DuzRenderClasses();
    EXPECT_NE(std::find(classes.begin(), classes.end(), &TAntiAliasCanvas::StaticClassInfo()), classes.end());
    std::unique_ptr<TCanvas3D> made(DuzCreateRenderCanvas(QStringLiteral("TAntiAliasCanvas")));
    EXPECT_NE(dynamic_cast<TAntiAliasCanvas*>(made.get()), nullptr);
    EXPECT_EQ(made->Description(), DuzMsg_AntiAlias);
    EXPECT_EQ(made->EditorClass(), QStringLiteral("TAntiAliasEditor"));
}

// The filters are a published property that a chart file never holds by that name.
TEST_F(AntiAliasToolTest, FiltersArePublishedButStoredAsFilterItems)
{
    auto* tool = AddTool<TAntiAliasTool>();
    const TPropInfo* prop = tool->ClassInfo().FindProperty(QStringLiteral("Filters"));
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->GetObj(*tool), tool->Filters());
    ASSERT_TRUE(prop->Stored);
    EXPECT_FALSE(prop->Stored(*tool));
}

}  // namespace antialiastest
}  // namespace duz::toolstest
