// Shadows: the smooth-shadow kernel and blur, the blending bracket and the fallback.
#include "chart/canvas/Bitmap.h"
#include "chart/support/RecordingCanvas.h"

#include <gtest/gtest.h>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace shadow_test {
using namespace duz;

using charttest::RecordingFixture;
using charttest::RenderFixture;

TEST(ShadowKernel, WeightsOfTheDefaultBlur)
{
    // A size of 4 gives 2 * 4 + 1 = 9 weights, mirrored around a centre of 100000. These fit
    // 100000 / 1.8^(d * d / 4) at distance d: d = 2 gives 100000 / 1.8 = 55556.
    EXPECT_EQ(DuzShadowKernel(4, 0),
              (std::vector<int>{9526, 26646, 55556, 86334, 100000, 86334, 55556, 26646, 9526}));
    const std::vector<int> stronger = DuzShadowKernel(4, 20);  // base 2
    // At distance 4 the exponent is 16 / 4 = 4, so the end weight is 100000 / 2^4 = 6250, below
    // the 9526 of the default.
    EXPECT_EQ(stronger.front(), 6250);
    EXPECT_EQ(stronger[4], 100000);
    EXPECT_EQ(DuzShadowKernel(0, 0), (std::vector<int>{100000}));
}

TEST(ShadowBlur, AWhiteShadowLeavesTheBackgroundAlone)
{
    TBitmap shadow(20, 20);
    shadow.Image().fill(Qt::white);
    TBitmap back(30, 30);
    // Each pixel differs from its neighbours, so a shift or smear of the background would show as
    // well as a darkening.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            back.Image().setPixel(x, y, qRgb(x * 8, y * 8, 100));
    const QImage before = back.Image().copy();
    DuzShadowSmooth(&shadow, &back, 5, 5, 20, 20, 4, 0, nullptr, false);
    EXPECT_EQ(back.Image(), before);
}

TEST(ShadowBlur, AShadowDarkensTheMiddleAndFadesAtItsEdges)
{
    TBitmap shadow(30, 30);
    shadow.Image().fill(Qt::white);
    shadow.Canvas()->Brush()->SetColor(0x808080);
    shadow.Canvas()->Pen()->SetStyle(psClear);
    shadow.Canvas()->FillRect({5, 5, 25, 25});
    TBitmap back(40, 40);
    back.Image().fill(Qt::white);
    // Partly outside the background on the left: only the part that lands is worked.
    DuzShadowSmooth(&shadow, &back, -3, 5, 30, 30, 4, 0, nullptr, false);
    // Moved by (-3, 5), the square covers columns 2 to 21 and rows 10 to 29. This pixel is more
    // than 4 from each side, so the blur sees plain grey there.
    const int middle = qRed(back.Image().pixel(12, 20));
    // Column 23 is two past the square's last column, within the blur's reach of 4, so it gets a
    // part of the grey.
    const int edge = qRed(back.Image().pixel(1 + 22, 20));
    EXPECT_EQ(middle, 128);
    EXPECT_GT(edge, middle);
    EXPECT_LT(edge, 255);
    EXPECT_EQ(back.Image().pixel(39, 39), qRgb(255, 255, 255));
}

TEST(Shadows, NothingIsDrawnWithoutColourOrSize)
{
    // The plus sign turns each lambda into a plain function pointer; without it the two would have
    // different types and could not share one list.
    for (auto setup : {+[](TDuzShadow& s) { s.SetColor(clNone); s.SetSize(4); },
                       +[](TDuzShadow& s) { s.SetSize(0); }}) {
        RecordingFixture f(50, 50);
        TDuzShadow s;
        setup(s);
        s.Draw(&f.Canvas(), TRect{5, 5, 30, 30});
        EXPECT_TRUE(f->Calls.empty());
        // Draw has to return before it opens a blending bracket, not just before it paints.
        EXPECT_TRUE(f->TranspStack().empty());
    }
}

TEST(Shadows, SmoothShadowsNeedTheBuffer)
{
    // With the buffer: blurred into it.
    RenderFixture f(60, 60);
    TDuzShadow s;
    s.SetSize(4);
    s.SetTransparency(0);
    s.SetColor(0x404040);
    s.Draw(&f.Canvas(), TRect{10, 10, 40, 40});
    EXPECT_LT(GetRValue(f.Pixel(30, 30)), 0x80);
    EXPECT_EQ(f.Pixel(2, 2), clWhite);

    // Without a buffer: the plain shape.
    charttest::EnsureChartEnvironment();
    charttest::TRecordingCanvas direct;
    TBitmap window(60, 60);
    direct.SetUseBuffer(false);
    direct.InitWindow(window.Canvas(), nullptr, clWhite, false, {0, 0, 60, 60});
    direct.ResetState();
    // Drops what the set-up calls recorded, so the log below holds the shadow's own drawing.
    direct.ClearLog();
    s.Draw(&direct, TRect{10, 10, 40, 40});
    // The shape is the rectangle moved right and down by the size: 10 + 4 = 14 and 40 + 4 = 44.
    EXPECT_EQ(direct.Log(), QStringList({"FillRect(14,14,44,44)"}));
    EXPECT_EQ(window.Canvas()->Pixel(20, 20), 0x404040);
}

TEST(Shadows, TransparentShadowsAreBlendedOverTheBackground)
{
    RenderFixture f(60, 60);
    f.Clear(clRed);
    TDuzShadow s;
    s.SetSize(4);
    s.SetSmooth(false);
    s.SetColor(clBlue);
    s.SetTransparency(50);
    s.Draw(&f.Canvas(), TRect{10, 10, 40, 40});
    const TColor mixed = f.Pixel(30, 30);
    // Half of the red background stays and half of the blue is added; the tolerance allows for
    // rounding.
    EXPECT_NEAR(GetRValue(mixed), 128, 2);
    EXPECT_NEAR(GetBValue(mixed), 127, 2);
    EXPECT_EQ(f.Pixel(2, 2), clRed);
    EXPECT_TRUE(f->TranspStack().empty());
}

TEST(Shadows, RotatedCornersStayAroundTheCentre)
{
    TFourPoints p;
    // The centre (5, 10) stays put while an offset (dx, dy) becomes (dy, -dx). The corner (0, 0)
    // has the offset (-5, -10), which turns into (-10, 5) and lands on (-5, 15).
    TDuzShadow::RectToFourPoints({0, 0, 10, 20}, 90, p);
    EXPECT_EQ(p[0], (TPoint{-5, 15}));
    EXPECT_EQ(p[1], (TPoint{-5, 5}));
    EXPECT_EQ(p[2], (TPoint{15, 5}));
}

}  // namespace shadow_test
