// Gradient fills of the device canvas, read back from the picture.
#include "chart/canvas/Bitmap.h"
#include "chart/support/RecordingCanvas.h"

#include <QSet>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace gradient_test {
using namespace duz;

using charttest::RenderFixture;

namespace {
// Collects the distinct colours in one column, from top up to but not including bottom. A colour
// that fills several rows counts once, so the size of the set tells how many different bands were
// drawn.
QSet<unsigned> columnColours(RenderFixture& f, int x, int top, int bottom)
{
    QSet<unsigned> colours;
    for (int y = top; y < bottom; ++y)
        colours.insert(unsigned(f.Pixel(x, y)));
    return colours;
}
}  // namespace

TEST(GradientFill, DefaultGradientPutsTheStartColourAtTheBottom)
{
    RenderFixture f(10, 2);
    TDuzGradient g;
    g.SetVisible(true);
    f->GradientFill(&g, {0, 0, 10, 2});
    // The default gradient runs from white to yellow: 0x00FFFF has red and green full, as blue is
    // the highest of the three colour bytes. Two rows leave room for the two end colours and
    // nothing between.
    EXPECT_EQ(f.Pixel(5, 1), 0xFFFFFF);
    EXPECT_EQ(f.Pixel(5, 0), 0x00FFFF);
}

TEST(GradientFill, BandCountsFollowTheExtent)
{
    RenderFixture tall(4, 300);
    tall->GradientFill({0, 0, 4, 300}, clBlack, clWhite, gdTopBottom);
    // There are just 256 greys from black to white, so 300 rows cannot each have a colour of their
    // own and some bands are more than one row high.
    EXPECT_EQ(columnColours(tall, 2, 0, 300).size(), 256);

    RenderFixture flat(20, 5);
    flat->GradientFill({0, 2, 20, 3}, clRed, clBlue, gdTopBottom);  // one pixel high
    EXPECT_EQ(flat.Count(clRed) + flat.Count(clBlue), 0);
}

TEST(GradientFill, EndsOfEveryDirection)
{
    // Most direction names say where the end colour lies: gdTopBottom starts at the bottom, and
    // gdFromTopLeft starts in the bottom right corner. gdFromCenter does start in the centre. 39
    // is the last pixel of a side of 40.
    struct Case {
        TGradientDirection dir;
        TPoint startAt;  // where the start colour lands
        TPoint endAt;
    } cases[] = {
        {gdTopBottom, {20, 39}, {20, 0}},  {gdBottomTop, {20, 0}, {20, 39}},
        {gdLeftRight, {39, 20}, {0, 20}},  {gdRightLeft, {0, 20}, {39, 20}},
        {gdFromCenter, {20, 20}, {0, 0}},  {gdFromTopLeft, {39, 39}, {0, 0}},
        {gdFromBottomLeft, {39, 0}, {0, 39}},
    };
    for (const auto& c : cases) {
        RenderFixture f(40, 40);
        f->GradientFill({0, 0, 40, 40}, clRed, clBlue, c.dir);
        // The samples are compared with a threshold rather than the exact end colours, since a
        // pixel near an end may already hold a slight blend.
        const TColor s = f.Pixel(c.startAt.X, c.startAt.Y);
        const TColor e = f.Pixel(c.endAt.X, c.endAt.Y);
        EXPECT_GT(GetRValue(s), 200) << TGradientDirectionType.NameOf(c.dir).toStdString();
        EXPECT_GT(GetBValue(e), 200) << TGradientDirectionType.NameOf(c.dir).toStdString();
    }
}

// Unlike gdFromTopLeft and gdFromBottomLeft, the diagonals have the start colour in the corner
// they set out from: the bottom left for up and the top left for down. The samples lie one pixel
// in from the corners.
TEST(GradientFill, DiagonalsStartInTheirCorner)
{
    RenderFixture up(40, 40);
    up->GradientFill({0, 0, 40, 40}, clRed, clBlue, gdDiagonalUp);
    EXPECT_GT(GetRValue(up.Pixel(1, 38)), 200);
    EXPECT_GT(GetBValue(up.Pixel(38, 1)), 200);
    RenderFixture down(40, 40);
    down->GradientFill({0, 0, 40, 40}, clRed, clBlue, gdDiagonalDown);
    EXPECT_GT(GetRValue(down.Pixel(1, 1)), 200);
}

TEST(GradientFill, BalanceKeepsTheEndColourExact)
{
    // At 50 the blend is even and both ends are exact. At 70 the bottom row is no longer the pure
    // start colour, while the top row must still be the end colour.
    for (int balance : {50, 70}) {
        RenderFixture f(4, 100);
        f->GradientFill({0, 0, 4, 100}, RGBColor(0, 0, 0), RGBColor(200, 100, 50), gdTopBottom, balance);
        EXPECT_EQ(f.Pixel(1, 0), RGBColor(200, 100, 50)) << balance;  // last band, top
        if (balance == 50)
            EXPECT_EQ(f.Pixel(1, 99), RGBColor(0, 0, 0));
        else
            EXPECT_NE(f.Pixel(1, 99), RGBColor(0, 0, 0));
    }
}

// The fill runs upwards, from the start colour in row 99 through the middle colour at row 50 to
// the end colour in row 0.
TEST(GradientFill, MiddleColourSplitsTheFillButNotFromTheCentre)
{
    RenderFixture f(4, 100);
    TDuzGradient g;
    g.SetStartColor(clRed);
    g.SetEndColor(clBlue);
    g.SetMidColor(clLime);
    f->GradientFill(&g, {0, 0, 4, 100});
    EXPECT_EQ(f.Pixel(1, 50), clLime);  // the middle of the rectangle
    EXPECT_EQ(f.Pixel(1, 99), clRed);
    EXPECT_EQ(f.Pixel(1, 0), clBlue);

    RenderFixture a(40, 40), b(40, 40);
    g.SetDirection(gdFromCenter);
    a->GradientFill(&g, {0, 0, 40, 40});
    // clNone takes the middle colour away. The direction set above stays, so the two pictures
    // differ in the middle colour alone and must be equal if a centred fill ignores it.
    g.SetMidColor(clNone);
    b->GradientFill(&g, {0, 0, 40, 40});
    EXPECT_EQ(a.Image(), b.Image());
}

TEST(GradientFill, MonochromeCanvasesPaintInGrey)
{
    RenderFixture f(4, 60);
    f->SetMonochrome(true);
    TDuzGradient g;
    g.SetStartColor(clRed);
    g.SetEndColor(clBlue);
    f->GradientFill(&g, {0, 0, 4, 60});
    QSet<unsigned> colours = columnColours(f, 1, 0, 60);
    for (unsigned c : colours)
        EXPECT_TRUE(GetRValue(TColor(c)) == GetGValue(TColor(c)) && GetGValue(TColor(c)) == GetBValue(TColor(c)));
    // With both end colours turned into one grey, the steps between them are that grey too, so the
    // whole column holds a single colour.
    EXPECT_EQ(colours.size(), 1);  // red and blue are the same grey
}

TEST(GradientFill, RadialRingsFromTheCentreOut)
{
    RenderFixture f(60, 60);
    f->GradientFill({0, 0, 60, 60}, clRed, clBlue, gdRadial);
    EXPECT_GT(GetRValue(f.Pixel(30, 30)), 200);
    // The corner is about 42 pixels from the centre, outside a circle that fits the 60 pixel
    // square, and it still gets the exact end colour.
    EXPECT_EQ(f.Pixel(0, 0), clBlue);
    RenderFixture empty(10, 10);
    empty->GradientFill({5, 5, 5, 5}, clRed, clBlue, gdRadial);  // nothing to fill
    // 100 is the full 10 by 10 picture, so an empty rectangle leaves every pixel white.
    EXPECT_EQ(empty.Count(clWhite), 100);
}

// The rings are drawn with the chart brush as it is: a hatched brush leaves its hatch, in
// the end colour, where the rings do not reach; a solid one fills there, also on a second
// shape after the device brush was left clear by the first.
TEST(GradientFill, RadialRingsTakeTheBrushStyle)
{
    struct Case {
        TBrushStyle style;
        bool cornerHatched;
    } cases[] = {{bsSolid, false}, {bsCross, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.style));
        RenderFixture f(120, 60);
        // Without an outline, the corner pixels counted below come from the fill alone.
        f->Pen()->SetStyle(psClear);
        f->Brush()->SetColor(clLime);
        f->Brush()->SetStyle(c.style);
        TDuzGradient* g = f->Brush()->Gradient();
        g->SetDirection(gdRadial);
        g->SetStartColor(clRed);
        g->SetEndColor(clBlue);
        g->SetVisible(true);
        f->Polygon(std::vector<TPoint>{{0, 0}, {59, 0}, {59, 59}, {0, 59}});
        f->Polygon(std::vector<TPoint>{{60, 0}, {119, 0}, {119, 59}, {60, 59}});
        EXPECT_GT(GetRValue(f.Pixel(30, 30)), 200);
        EXPECT_GT(GetRValue(f.Pixel(90, 30)), 200);
        for (int left : {0, 60}) {
            // Each 6 by 6 corner patch lies outside the rings. A solid brush makes all 36 pixels
            // blue; a hatched one leaves other pixels between its blue lines.
            int blue = 0, other = 0;
            for (int y = 0; y < 6; ++y)
                for (int x = left; x < left + 6; ++x)
                    (f.Pixel(x, y) == clBlue ? blue : other)++;
            EXPECT_GT(blue, 0) << left;
            EXPECT_EQ(other > 0, c.cornerHatched) << left;
        }
        // The fill may change the device brush, but the chart brush must keep the style it was
        // given.
        EXPECT_EQ(f->Brush()->Style(), c.style);
    }
}

TEST(GradientFill, RotatedGradientsGoThroughTheRotationHook)
{
    RenderFixture f(200, 200);
    TDuzGradient g;
    g.SetVisible(true);
    g.SetAngle(90);
    g.SetStartColor(clRed);
    g.SetEndColor(clBlue);
    QSize seen;
    TColor top = clNone, bottom = clNone;
    // The hook is a global, and the one set below holds references to this test's local variables.
    // It must be put back before the test ends, or a later turned fill would call it with those
    // variables gone.
    const auto installed = DuzGradientRotate;  // set by the bitmap filters at start-up
    DuzGradientRotate = [&](TCustomDuzGradient* gradient, TBitmap* bitmap) {
        EXPECT_EQ(gradient, &g);
        seen = QSize(bitmap->Width(), bitmap->Height());
        // The hook gets the fill drawn unturned over the whole bitmap.
        top = gdi::FromPixel(bitmap->Image().pixel(bitmap->Width() / 2, 1));
        bottom = gdi::FromPixel(bitmap->Image().pixel(bitmap->Width() / 2, bitmap->Height() - 2));
    };
    f->GradientFill(&g, {50, 50, 150, 100});
    // The rectangle is 100 wide and 50 high. A quarter turn swaps the sides to 50 by 100, and the
    // bitmap is 2 larger each way.
    EXPECT_EQ(seen, QSize(52, 102));
    // The hook receives an unturned picture, yet the gradient's own angle must read the same after
    // the fill as before it.
    EXPECT_EQ(g.Angle(), 90);
    EXPECT_GT(GetBValue(top), 200);
    EXPECT_LT(GetRValue(top), 50);
    EXPECT_GT(GetRValue(bottom), 200);
    EXPECT_LT(GetBValue(bottom), 50);

    // Without the hook the fill is drawn unrotated, inside its rectangle only.
    DuzGradientRotate = nullptr;
    f.Clear(clGray);
    f->GradientFill(&g, {50, 50, 150, 100});
    // Drawn unrotated, the end colour is at the top, so blue leads near row 50 and red near row
    // 100. The gray at row 45 shows that nothing was painted above the rectangle.
    EXPECT_GT(GetBValue(f.Pixel(100, 55)), GetRValue(f.Pixel(100, 55)));
    EXPECT_GT(GetRValue(f.Pixel(100, 95)), GetBValue(f.Pixel(100, 95)));
    EXPECT_EQ(f.Pixel(100, 45), clGray);
    DuzGradientRotate = installed;
}

// A turned fill covers its whole rectangle and nothing beside it, whatever the angle: the
// turned bitmap is centred by its size after turning.
TEST(GradientFill, TurnedFillsCoverTheirRectangleExactly)
{
    for (int angle : {90, 30, 135, 270}) {
        RenderFixture f(200, 200);
        f.Clear(clGray);
        TDuzGradient g;
        g.SetVisible(true);
        g.SetAngle(angle);
        g.SetStartColor(clRed);
        g.SetEndColor(clBlue);
        const TRect r{50, 50, 150, 100};
        f->GradientFill(&g, r);
        // A blend of red and blue has no green, while gray and white do, so any green marks a
        // pixel the turned fill missed.
        int uncovered = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (GetGValue(f.Pixel(x, y)) != 0)  // neither the gray behind nor white around the turned fill
                    ++uncovered;
        EXPECT_EQ(uncovered, 0) << angle;
        // One point lies just beyond each side. Right and Bottom are not part of the fill, so X =
        // 150 and Y = 100 are already outside.
        for (const TPoint outside : {TPoint{49, 75}, TPoint{150, 75}, TPoint{100, 49}, TPoint{100, 100}})
            EXPECT_EQ(f.Pixel(outside.X, outside.Y), clGray) << angle << " at " << outside.X << "," << outside.Y;
    }
}

TEST(GradientFill, ShapesWithAVisibleGradientAreFilledWithIt)
{
    RenderFixture f(60, 60);
    f->Pen()->SetStyle(psClear);
    TDuzGradient* g = f->Brush()->Gradient();
    g->SetStartColor(clRed);
    g->SetEndColor(clBlue);
    g->SetVisible(true);
    f->Ellipse(0, 0, 60, 60);
    // The samples lie a few rows in from the ends, where some blending has begun, so the threshold
    // is lower than at the very edge.
    EXPECT_GT(GetRValue(f.Pixel(30, 55)), 150);
    EXPECT_GT(GetBValue(f.Pixel(30, 4)), 150);
    EXPECT_EQ(f.Pixel(1, 1), clWhite);  // outside the ellipse
}

TEST(GradientFill, ClippedShapesKeepTheGradientInsideTheirOutline)
{
    // The pie runs from the right round to the left over the top, so it covers just the upper
    // half. That is why the samples inside the shapes lie above row 30, where all four are filled.
    struct Case {
        const char* shape;
        std::function<void(TDuzCanvas3D&)> draw;
        TPoint outside;
    } cases[] = {
        {"ellipse", [](TDuzCanvas3D& c) { c.Ellipse(0, 0, 60, 60); }, {1, 1}},
        {"round rectangle", [](TDuzCanvas3D& c) { c.RoundRect(0, 0, 60, 60, 40, 40); }, {1, 1}},
        {"polygon", [](TDuzCanvas3D& c) { c.Polygon(std::vector<TPoint>{{0, 59}, {59, 59}, {30, 0}}); }, {2, 2}},
        {"pie", [](TDuzCanvas3D& c) { c.Pie(0, 0, 60, 60, 60, 30, 0, 30); }, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        // The shapes take the upper 60 rows; the 20 below stay free for the plain rectangle drawn
        // at the end.
        RenderFixture f(60, 80);
        f->Pen()->SetStyle(psClear);
        f->Brush()->SetColor(clLime);
        TDuzGradient* g = f->Brush()->Gradient();
        g->SetStartColor(clRed);
        g->SetEndColor(clBlue);
        g->SetVisible(true);
        c.draw(f.Canvas());
        EXPECT_GT(GetBValue(f.Pixel(30, 8)), GetRValue(f.Pixel(30, 8))) << "the end colour at the top";
        EXPECT_NE(f.Pixel(30, 25), clLime) << "not the plain brush";
        EXPECT_EQ(f.Pixel(c.outside.X, c.outside.Y), clWhite) << "nothing outside the outline";

        // The device brush is back: a plain shape drawn next is filled.
        g->SetVisible(false);
        f->Rectangle(10, 65, 50, 78);
        EXPECT_EQ(f.Pixel(30, 70), clLime);
    }
}

TEST(GradientFill, SubGradientsBlendOverTheFirst)
{
    RenderFixture f(40, 40);
    TDuzGradient g;
    g.SetStartColor(clRed);
    // Equal start and end colours make both layers flat, so the sampled pixel shows the blending
    // alone, wherever it lies.
    g.SetEndColor(clRed);
    g.SetVisible(true);
    TSubGradient* sub = g.SubGradient();
    sub->SetStartColor(clBlue);
    sub->SetEndColor(clBlue);
    sub->SetTransparency(50);
    sub->SetVisible(true);
    g.Draw(&f.Canvas(), TRect{0, 0, 40, 40});
    const TColor mixed = f.Pixel(20, 20);
    // Half of the red shows through the blue: 255 / 2 = 127.5 for both channels, and the tolerance
    // of 2 allows for rounding either way.
    EXPECT_NEAR(GetRValue(mixed), 128, 2);
    EXPECT_NEAR(GetBValue(mixed), 127, 2);
}

}  // namespace gradient_test
