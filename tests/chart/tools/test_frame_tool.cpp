// The frame tool: the margins it takes and gives back, the stock frames from the
// program's resources, what a chart file keeps of the picture, and the drawn frame.
#include "ToolShots.h"
#include "ToolsFixture.h"

#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/support/PropertyStream.h"
#include "chart/tools/ChartThemes.h"
#include "chart/tools/FrameTool.h"

namespace duz::toolstest {
namespace frametest {

using FrameToolTest = ToolsTest;

TEST_F(FrameToolTest, MarginsMakeRoomForFrameAndPassePartout)
{
    auto* frame = AddTool<TFrameTool>();
    EXPECT_EQ(chart->MarginUnits(), muPixels);
    for (int m : {chart->MarginLeft(), chart->MarginTop(), chart->MarginRight(), chart->MarginBottom()})
        EXPECT_EQ(m, 16);
    frame->Brush()->SetStyle(bsSolid);
    EXPECT_EQ(chart->MarginLeft(), 32);
    EXPECT_EQ(chart->MarginBottom(), 32);
    frame->SetSize(20);
    EXPECT_EQ(chart->MarginTop(), 36);

    frame->SetActive(false);
    EXPECT_EQ(chart->MarginUnits(), muPercent);
    EXPECT_EQ(std::vector<int>({chart->MarginLeft(), chart->MarginTop(), chart->MarginRight(), chart->MarginBottom()}),
              (std::vector<int>{3, 4, 3, 4}));

    // A tool that never set them leaves the margins alone.
    chart->SetMarginLeft(7);
    auto* other = AddTool<TFrameTool>();
    other->SetActive(false);
    other->SetResizeChart(false);
    chart->SetMarginLeft(9);
    other->SetActive(true);
    other->SetActive(false);
    EXPECT_EQ(chart->MarginLeft(), 9);
}

TEST_F(FrameToolTest, StockFramesComeFromTheResourcesAndOnlyCustomPicturesAreStored)
{
    TBitmap b;
    LoadBitmapFromResourceName(&b, QStringLiteral("DUZFRAME3"));  // any case
    EXPECT_EQ(b.Width(), 32);
    EXPECT_THROW(LoadBitmapFromResourceName(&b, QStringLiteral("DuzFrame8")), EResNotFound);

    TFrameTool frame;
    ASSERT_NE(frame.Frame()->Graphic(), nullptr);
    for (int style = 1; style <= 7; ++style) {
        frame.SetStyle(style);
        EXPECT_EQ(frame.Frame()->Graphic()->Width(), 32) << style;
    }
    frame.SetStyle(4);
    const QByteArray stock = charttest::PropertiesOf(&frame);
    EXPECT_FALSE(stock.contains("Frame.Data"));
    TFrameTool reloaded;
    charttest::ReadInto(&reloaded, stock);
    EXPECT_EQ(reloaded.Style(), 4);
    ASSERT_NE(reloaded.Frame()->Graphic(), nullptr);

    TBitmap own(8, 4);
    own.Image().fill(0xFF0000FFu);
    frame.Frame()->SetGraphic(&own);
    frame.SetStyle(0);
    const QByteArray custom = charttest::PropertiesOf(&frame);
    TFrameTool read;
    charttest::ReadInto(&read, custom);
    EXPECT_EQ(read.Style(), 0);
    ASSERT_NE(read.Frame()->Graphic(), nullptr);
    EXPECT_EQ(read.Frame()->Graphic()->Width(), 8);
}

TEST_F(FrameToolTest, APanelShadowMakesTheFrameSmaller)
{
    PlainWhiteChart();
    AddLine({2, 6, 3, 8});
    auto* frame = AddTool<TFrameTool>();
    frame->SetStyle(6);  // dark outer edge
    const QImage plain = Paint();
    SaveShot(plain, "frame_tool");
    // The strip's dark outer edge lies on the panel's edges.
    auto dark = [](const QImage& I, int X, int Y) { return qGray(I.pixel(X, Y)) < 60; };
    EXPECT_TRUE(dark(plain, 399, 150));
    EXPECT_TRUE(dark(plain, 150, 0));
    EXPECT_FALSE(dark(plain, 389, 150));
    chart->Shadow()->SetVisible(true);
    chart->Shadow()->SetHorizSize(5);
    chart->Shadow()->SetVertSize(5);
    chart->Invalidate();
    const QImage shadowed = Paint();
    EXPECT_TRUE(dark(shadowed, 389, 150));
    EXPECT_TRUE(dark(shadowed, 150, 289));
    EXPECT_FALSE(dark(shadowed, 379, 150));

    frame->Brush()->SetStyle(bsSolid);
    frame->Brush()->SetColor(0xE0E0E0);
    frame->SetStyle(4);
    chart->Shadow()->SetVisible(false);
    chart->Invalidate();
    const QImage mat = Paint();
    SaveShot(mat, "frame_tool_paspartou");
    EXPECT_EQ(Pixel(mat, 200, 20) & 0xFFFFFF, 0xE0E0E0u);  // the passe-partout band
}

// A theme without a frame tool of its own leaves a frame added after it as it is made: no
// passe-partout, so margins of the frame's width and the chart itself under the frame.
TEST_F(FrameToolTest, AFrameOnAThemedChartKeepsItsClearPassePartout)
{
    PlainWhiteChart();
    AddLine({2, 6, 3, 8});
    ApplyChartTheme(&TOperaTheme::StaticClassInfo(), chart.get(), -1);
    chart->SetColor(0xFFFFFF);
    chart->Gradient()->SetVisible(false);
    for (int round = 0; round < 2; ++round) {  // the second finds the base tool the first left in the theme
        auto* frame = AddTool<TFrameTool>();
        frame->SetSize(30);
        EXPECT_EQ(frame->Brush()->Style(), bsClear) << round;
        EXPECT_EQ(chart->MarginLeft(), 30) << round;
        EXPECT_EQ(chart->MarginTop(), 30) << round;
        const QImage framed = Paint();
        if (round == 0)
            SaveShot(framed, "frame_tool_themed");
        // Just inside the frame, where a passe-partout would lie, the white panel shows.
        EXPECT_EQ(Pixel(framed, 33, 150) & 0xFFFFFF, 0xFFFFFFu) << round;
        EXPECT_EQ(Pixel(framed, 200, 268) & 0xFFFFFF, 0xFFFFFFu) << round;
        delete frame;
    }
}

// A frame of no width, a negative width or a picture without pixels leaves the chart as it is.
TEST_F(FrameToolTest, AFrameOfNothingLeavesTheChartAsItIs)
{
    PlainWhiteChart();
    AddLine({2, 6, 3, 8});
    auto* frame = AddTool<TFrameTool>();
    frame->SetResizeChart(false);
    frame->SetActive(false);
    const QImage plain = Paint();
    frame->SetActive(true);
    struct Case {
        int size;
        bool emptyPicture;
    } cases[] = {{0, false}, {-6, false}, {16, true}};
    for (const Case& c : cases) {
        frame->SetStyle(6);
        if (c.emptyPicture) {
            const TBitmap empty;
            frame->Frame()->SetGraphic(&empty);
            frame->SetStyle(0);
            ASSERT_NE(frame->Frame()->Graphic(), nullptr);
        }
        frame->SetSize(c.size);
        chart->Invalidate();
        const QImage framed = Paint();
        EXPECT_EQ(Pixel(framed, 0, 150), Pixel(plain, 0, 150)) << c.size;
        EXPECT_EQ(Pixel(framed, 200, 0), Pixel(plain, 200, 0)) << c.size;
    }
}

}  // namespace frametest
}  // namespace duz::toolstest
