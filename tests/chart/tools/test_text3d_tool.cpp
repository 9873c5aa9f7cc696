// The 3D text tool: outlines from the device's text path, holes found and cut out of the
// fill, lines one font height apart, and when the outline is rebuilt.
#include "ToolShots.h"
#include "ToolsFixture.h"

#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Geometry.h"
#include "chart/support/PropertyStream.h"
#include "chart/tools/Text3DTool.h"

#include <algorithm>

namespace duz::toolstest {
namespace text3dtest {

class Text3DTest : public ToolsTest {
protected:
    TText3DTool* Tool(const QString& Text)
    {
        PlainWhiteChart();
        auto* t = AddTool<TText3DTool>();
        t->Font()->SetColor(0x0000FF);
        t->SetText(Text);
        return t;
    }
    static int Top(const std::vector<TPoint>& P)
    {
        return std::min_element(P.begin(), P.end(), [](const TPoint& a, const TPoint& b) { return a.Y < b.Y; })->Y;
    }
};

TEST_F(Text3DTest, TheLetterOHasAHoleThatStaysUnfilled)
{
    TText3DTool* tool = Tool(QStringLiteral("O"));
    tool->Font()->SetSize(60);
    const QImage shown = Paint();
    SaveShot(shown, "text3d_tool");
    ASSERT_EQ(tool->Polygons().size(), 2u);
    // One ring and its hole, in the order the font's path gives them.
    const int hole = tool->Interior()[0] ? 0 : 1, ring = 1 - hole;
    EXPECT_TRUE(tool->Interior()[std::size_t(hole)]);
    EXPECT_FALSE(tool->Interior()[std::size_t(ring)]);
    EXPECT_EQ(tool->Clipped()[std::size_t(ring)], hole);
    EXPECT_EQ(tool->Clipped()[std::size_t(hole)], -1);
    // The middle of the O shows the chart, the ring the font colour.
    const TRect inner = PolygonBounds(tool->Polygons()[std::size_t(hole)]);
    const int cx = (inner.Left + inner.Right) / 2, cy = (inner.Top + inner.Bottom) / 2;
    EXPECT_NE(Pixel(shown, cx, cy) & 0xFFFFFF, 0x0000FFu);
    const TRect outer = PolygonBounds(tool->Polygons()[std::size_t(ring)]);
    int red = 0;
    for (int x = outer.Left; x < inner.Left; ++x)
        red += (Pixel(shown, x, cy) & 0xFFFFFF) == 0x0000FF;
    EXPECT_GT(red, 2);
}

TEST_F(Text3DTest, LinesAreOneFontHeightApartAndChangesRebuildOnlyWhenNeeded)
{
    TText3DTool* tool = Tool(QStringLiteral("I"));
    Paint();
    ASSERT_EQ(tool->Polygons().size(), 1u);
    const int oneLine = Top(tool->Polygons()[0]);
    tool->SetText(QStringLiteral("I") + DuzLineSeparator + QStringLiteral("I"));
    EXPECT_TRUE(tool->Dirty());
    Paint();
    ASSERT_EQ(tool->Polygons().size(), 2u);
    const int second = Top(tool->Polygons()[1]);
    EXPECT_EQ(Top(tool->Polygons()[0]), oneLine);
    EXPECT_GT(second - oneLine, 24);  // one line of a 24-point font lower
    EXPECT_LT(second - oneLine, 50);

    tool->Position()->SetZ(10);
    tool->Rotation()->SetX(15);
    EXPECT_FALSE(tool->Dirty());  // position and rotation only repaint
    Paint();
    tool->Font()->SetSize(30);
    EXPECT_TRUE(tool->Dirty());
    Paint();
    tool->SetAngle(90);
    EXPECT_TRUE(tool->Dirty());  // the angle rebuilds the outline too
    Paint();
    // Turned a quarter: the upright letter now lies flat.
    const TRect r = PolygonBounds(tool->Polygons()[0]);
    EXPECT_GT(r.Right - r.Left, r.Bottom - r.Top);
}

// The angle turns each letter and keeps the line running left to right: the letters of a
// turned word still stand side by side at one height, each one leaning.
TEST_F(Text3DTest, TheAngleTurnsTheLettersNotTheLine)
{
    TText3DTool* tool = Tool(QStringLiteral("III"));
    tool->Font()->SetSize(40);
    Paint();
    ASSERT_EQ(tool->Polygons().size(), 3u);
    std::vector<TRect> upright;
    for (const auto& p : tool->Polygons())
        upright.push_back(PolygonBounds(p));
    tool->SetAngle(30);
    Paint();
    ASSERT_EQ(tool->Polygons().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const TRect r = PolygonBounds(tool->Polygons()[i]);
        SCOPED_TRACE(i);
        EXPECT_GT(r.Right - r.Left, upright[i].Right - upright[i].Left + 10) << "the letter leans";
        EXPECT_NEAR(r.Bottom, PolygonBounds(tool->Polygons()[0]).Bottom, 1) << "on the same line";
        if (i > 0)
            EXPECT_GT(r.Left, PolygonBounds(tool->Polygons()[i - 1]).Left);
    }
}

// A new position moves the text at the next paint, without making the outline again.
TEST_F(Text3DTest, MovingThePositionMovesTheText)
{
    TText3DTool* tool = Tool(QStringLiteral("I"));
    tool->Font()->SetSize(40);
    Paint();
    ASSERT_EQ(tool->Polygons().size(), 1u);
    const TRect at = PolygonBounds(tool->Polygons()[0]);
    const int cx = (at.Left + at.Right) / 2, cy = (at.Top + at.Bottom) / 2;
    tool->Position()->SetX(tool->Position()->X() + 150);
    tool->Position()->SetY(tool->Position()->Y() + 60);
    EXPECT_FALSE(tool->Dirty());
    const QImage moved = Paint();
    EXPECT_NE(Pixel(moved, cx, cy) & 0xFFFFFF, 0x0000FFu) << "nothing left where the text was";
    EXPECT_EQ(Pixel(moved, cx + 150, cy + 60) & 0xFFFFFF, 0x0000FFu) << "the text is where it was moved to";
}

// The shadow is drawn with the projection centre moved by the shadow's size: in a 3D view
// zoomed to twice the size it lies the shadow's size away on the screen (not twice that),
// and the letters over it stay where they are without a shadow.
TEST_F(Text3DTest, TheShadowMovesTheProjectionCentre)
{
    TText3DTool* tool = Tool(QStringLiteral("I"));
    tool->Font()->SetSize(30);
    tool->Font()->OutLine()->SetVisible(false);
    tool->Position()->SetPoint(180, 120, 0);  // near the middle, where the zoom keeps it in sight
    chart->SetView3D(true);
    chart->View3DOptions()->SetOrthogonal(true);
    chart->View3DOptions()->SetZoom(200);
    // The right and bottom edges of the pixels of one colour.
    const auto edges = [](const QImage& Image, TColor Color) {
        TPoint far{-1, -1};
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if (Pixel(Image, x, y) == Color)
                    far = {std::max(far.X, x), std::max(far.Y, y)};
        return far;
    };
    const TPoint letters = edges(Paint(), 0x0000FF);
    ASSERT_GE(letters.X, 0);
    TDuzShadow* shadow = tool->Font()->Shadow();
    shadow->SetColor(0xFF0000);
    shadow->SetHorizSize(6);
    shadow->SetVertSize(4);
    shadow->SetVisible(true);
    const QImage shaded = Paint();
    EXPECT_EQ(edges(shaded, 0x0000FF), letters);
    EXPECT_EQ(edges(shaded, 0xFF0000), (TPoint{letters.X + 6, letters.Y + 4}));
}

TEST_F(Text3DTest, EmptyTextAndTheStream)
{
    TText3DTool* tool = Tool(QString());
    Paint();
    EXPECT_TRUE(tool->Polygons().empty());
    tool->SetText(QStringLiteral("Hi"));
    tool->Position()->SetPoint(20, 30, 5);
    tool->SetAngle(15);
    TText3DTool copy;
    charttest::ReadInto(&copy, charttest::PropertiesOf(tool));
    EXPECT_EQ(copy.Text(), QStringLiteral("Hi"));
    EXPECT_EQ(copy.Position()->X(), 20);
    EXPECT_EQ(copy.Position()->Z(), 5);
    EXPECT_EQ(copy.Angle(), 15);
    EXPECT_EQ(copy.Font()->Size(), 24);
    EXPECT_EQ(copy.Description(), DuzMsg_Text3D);
}

}  // namespace text3dtest
}  // namespace duz::toolstest
