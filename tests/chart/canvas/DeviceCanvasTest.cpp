// The device canvas: its buffer, shapes with picture and gradient fills, circles,
// text with shadows and rotation, and pixels at computed points.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/support/RecordingCanvas.h"
#include "platform/gdi/GdiDC.h"

#include <gtest/gtest.h>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace device_canvas_test {
using namespace duz;

using charttest::RecordingFixture;
using charttest::RenderFixture;

namespace {
// Leftmost column that has a pixel of the colour, or -1.
int firstColumnOf(RenderFixture& f, TColor color)
{
    // The image supplies the size alone; the colours are read through the fixture, in the same
    // form as the argument. Columns form the outer loop, so the first hit is the leftmost one.
    const QImage& image = f.Image();
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (f.Pixel(x, y) == color)
                return x;
    return -1;
}
}  // namespace

TEST(DeviceBuffer, ANewCanvasIsDirtyAndRedrawsNothing)
{
    charttest::EnsureChartEnvironment();
    TDuzCanvas3D c;
    EXPECT_TRUE(c.Dirty());
    // There is no finished picture in the buffer yet, so the canvas must report that nothing was
    // redrawn and the caller has to draw.
    EXPECT_FALSE(c.ReDrawBitmap());
    EXPECT_EQ(c.Description(), QStringLiteral("GDI"));
}

TEST(DeviceBuffer, ShowImageCopiesTheBufferAndCleansIt)
{
    charttest::EnsureChartEnvironment();
    TDuzCanvas3D c;
    const TRect r{0, 0, 30, 20};
    c.InitWindow(nullptr, nullptr, clWhite, false, r);
    c.ResetState();
    c.Brush()->SetColor(clRed);
    c.FillRect(r);

    TBitmap window(50, 40);
    // The target is 30 by 20, the size of the buffer, placed at (10, 10). (12, 12) therefore shows
    // the red fill and (5, 5) keeps the window's white.
    c.ShowImage(window.Canvas(), window.Canvas(), {10, 10, 40, 30});
    EXPECT_FALSE(c.Dirty());
    EXPECT_EQ(window.Canvas()->Pixel(12, 12), clRed);
    EXPECT_EQ(window.Canvas()->Pixel(5, 5), clWhite);

    // The pointer starts null and is set by the successful call. The assertion ends the test
    // before a null pointer could be used, and the caller deletes the bitmap.
    TBitmap* copy = nullptr;
    EXPECT_FALSE(c.RenderToBitmap(copy, {0, 0, 10, 10}));  // another size draws anew
    ASSERT_TRUE(c.RenderToBitmap(copy, r));
    EXPECT_EQ(copy->Width(), 30);
    EXPECT_EQ(copy->Canvas()->Pixel(1, 1), clRed);
    delete copy;
    c.Invalidate();
    EXPECT_TRUE(c.Dirty());
}

TEST(DeviceBuffer, SwitchingTheBufferOffKeepsItOnlyWhenAsked)
{
    charttest::EnsureChartEnvironment();
    TDuzCanvas3D c;
    c.InitWindow(nullptr, nullptr, clWhite, false, {0, 0, 10, 10});
    // The address is kept to show that the very same buffer comes back, not a new one of equal
    // size.
    TBitmap* buffer = c.Bitmap();
    c.IKeepBitmap = true;
    c.SetUseBuffer(false);
    c.SetUseBuffer(true);
    EXPECT_EQ(c.Bitmap(), buffer);
    // Without the keep flag, switching off drops the bitmap and marks the canvas dirty, since its
    // picture is gone.
    c.IKeepBitmap = false;
    c.SetUseBuffer(false);
    EXPECT_EQ(c.Bitmap(), nullptr);
    EXPECT_TRUE(c.Dirty());
}

TEST(DeviceBuffer, MonochromeMarksDirtyOnlyOnChange)
{
    charttest::EnsureChartEnvironment();
    TDuzCanvas3D c;
    c.InitWindow(nullptr, nullptr, clWhite, false, {0, 0, 10, 10});
    TBitmap window(10, 10);
    // A new canvas is dirty, so it is shown once first; otherwise the checks below could not tell
    // a change from the starting state.
    c.ShowImage(window.Canvas(), window.Canvas(), {0, 0, 10, 10});
    ASSERT_FALSE(c.Dirty());
    c.SetMonochrome(false);
    EXPECT_FALSE(c.Dirty());
    c.SetMonochrome(true);
    EXPECT_TRUE(c.Dirty());
}

TEST(DeviceShapes, CirclePointsCloseTheCurve)
{
    RenderFixture f(20, 20);
    std::vector<TPointFloat> p;
    // The box is 10 wide and 20 high, so the centre is (5, 10) and the curve starts at the bottom
    // middle, (5, 20). The last point repeats the first, so 180 points make 179 segments.
    f->GetCirclePoints(p, 0, 0, 10, 20);
    ASSERT_EQ(p.size(), 180u);
    EXPECT_NEAR(p.front().X, 5, 1e-6);
    EXPECT_NEAR(p.front().Y, 20, 1e-6);
    EXPECT_NEAR(p.back().X, p.front().X, 1e-4);
    EXPECT_NEAR(p.back().Y, p.front().Y, 1e-4);
}

TEST(DeviceShapes, PictureBrushesFillShapes)
{
    RenderFixture f(40, 40);
    TBitmap green(2, 2);
    // The picture is far smaller than the shapes, so a green pixel at (20, 20) shows that it
    // covers the shape and not just its corner.
    green.Image().fill(gdi::ToPixel(clLime));
    f->Brush()->Image()->SetGraphic(&green);
    f->Pen()->SetStyle(psClear);
    f->Rectangle(5, 5, 35, 35);
    EXPECT_EQ(f.Pixel(20, 20), clLime);
    EXPECT_EQ(f.Pixel(2, 2), clWhite);

    // A triangle: the picture is clipped to the polygon.
    f.Clear(clWhite);
    // The slanted side runs along x + y = 39. (35, 35) is outside the triangle but inside its
    // bounding box, so it would turn green if the picture were not clipped.
    const std::vector<TPoint> tri = {{0, 0}, {39, 0}, {0, 39}};
    f->Polygon(tri);
    EXPECT_EQ(f.Pixel(5, 5), clLime);
    EXPECT_EQ(f.Pixel(35, 35), clWhite);
}

// After a picture or gradient pass the device brush is left clear; only a rectangle's
// gradient pass gives the brush its style back.
TEST(DeviceShapes, TheDeviceBrushAfterAFillPass)
{
    enum Shape { Poly, Rect, Round };
    struct Case {
        Shape shape;
        bool gradient;
        TBrushStyle after;
    } cases[] = {
        {Poly, false, bsClear}, {Poly, true, bsClear},  {Rect, false, bsClear},
        {Rect, true, bsSolid},  {Round, false, bsClear}, {Round, true, bsSolid},
    };
    for (const auto& c : cases) {
        RenderFixture f(40, 40);
        TBitmap green(2, 2);
        green.Image().fill(gdi::ToPixel(clLime));
        if (c.gradient)
            f->Brush()->Gradient()->SetVisible(true);
        else
            f->Brush()->Image()->SetGraphic(&green);
        const std::vector<TPoint> tri = {{0, 0}, {39, 0}, {0, 39}};
        switch (c.shape) {
        case Poly: f->Polygon(tri); break;
        case Rect: f->Rectangle(5, 5, 35, 35); break;
        case Round: f->RoundRect(5, 5, 35, 35, 8, 8); break;
        }
        // Two brushes are compared: the one of the buffer's canvas, which the fill pass changes,
        // and the chart canvas's own, which must stay solid in all six cases. A rounded rectangle
        // behaves like a plain one here.
        EXPECT_EQ(f->Bitmap()->Canvas()->Brush()->Style(), c.after) << int(c.shape) << " " << c.gradient;
        EXPECT_EQ(f->Brush()->Style(), bsSolid);
    }
}

// A shape drawn without a clip between two gradient polygons must not let the second
// gradient spill over its polygon's bounding box.
TEST(DeviceShapes, EveryGradientPolygonStaysInsideItsOutline)
{
    RenderFixture f(200, 100);
    f->Pen()->SetStyle(psClear);
    f->Brush()->Gradient()->SetVisible(true);
    // At y = 12 this triangle is about two pixels wide around x = 50, so (12, 12) is in its
    // bounding box but outside its outline. (50, 80) is well inside, and the second triangle is
    // the same shape moved right by 100.
    const std::vector<TPoint> a = {{10, 90}, {50, 10}, {90, 90}};
    const std::vector<TPoint> b = {{110, 90}, {150, 10}, {190, 90}};
    f->Polygon(a);
    f->Rectangle(95, 95, 100, 100);
    f->Polygon(b);
    for (int x : {12, 112}) {
        EXPECT_EQ(f.Pixel(x, 12), clWhite) << x << ": outside the triangle";
        EXPECT_NE(f.Pixel(x + 38, 80), clWhite) << x << ": inside it";
    }
}

TEST(DeviceShapes, FilteredPicturesAreDrawnFilteredWithoutChangingThePicture)
{
    RenderFixture f(40, 40);
    TBitmap pic(9, 9);
    pic.Image().fill(gdi::ToPixel(clBlack));
    pic.Canvas()->SetPixel(4, 4, clWhite);
    TDuzPicture* image = f->Brush()->Image();
    image->SetGraphic(&pic);
    image->Filters()->Add(TBlurFilter::StaticClassInfo());
    f->Pen()->SetStyle(psClear);
    f->Draw(0, 0, image->Filtered());
    // (3, 3) touches the white pixel at (4, 4) diagonally. The blur averages nine pixels, one of
    // them white, which gives 255 / 9 = 28 in whole numbers.
    EXPECT_EQ(GetRValue(f.Pixel(3, 3)), 255 / 9);
    // Filtered() gave the blurred picture; the bitmap behind it still has plain black here.
    EXPECT_EQ(image->Bitmap()->Canvas()->Pixel(3, 3), clBlack);
}

TEST(DeviceText, ShadowToTheLeftMovesTheTextRight)
{
    RenderFixture f(80, 40);
    f->Font()->SetColor(clBlack);
    f->Font()->SetSize(14);
    TDuzShadow* s = f->Font()->Shadow();
    s->SetHorizSize(-3);
    s->SetVertSize(0);
    s->SetColor(clRed);
    // No transparency and no smoothing keep the shadow in pure red, which the search for an exact
    // colour needs.
    s->SetTransparency(0);
    s->SetSmooth(false);
    f->TextOut(10, 5, QStringLiteral("I"));
    const int red = firstColumnOf(f, clRed);
    const int black = firstColumnOf(f, clBlack);
    ASSERT_GE(red, 0);
    // Shadow and text have the same shape, so the distance between their first columns is the
    // shadow's offset of 3.
    EXPECT_EQ(black - red, 3);
}

TEST(DeviceText, RotationByWholeTurnsAndZero)
{
    RenderFixture a(60, 60), b(60, 60), c(60, 60), d(60, 60);
    for (RenderFixture* f : {&a, &b, &c, &d})
        (*f)->Font()->SetSize(12);
    // Whole turns are compared with each other, and a zero angle with plain TextOut.
    a->RotateLabel(20, 20, QStringLiteral("Ab"), 720);
    b->RotateLabel(20, 20, QStringLiteral("Ab"), 360);
    EXPECT_EQ(a.Image(), b.Image());
    c->RotateLabel(20, 20, QStringLiteral("Ab"), 0);
    d->TextOut(20, 20, QStringLiteral("Ab"));
    EXPECT_EQ(c.Image(), d.Image());
    // A quarter turn: the text runs upwards from the point.
    RenderFixture e(60, 60);
    e->Font()->SetSize(12);
    e->RotateLabel(20, 50, QStringLiteral("AbAb"), 90);
    // The search starts at 60, one past the last row, so a picture without black would fail the
    // check instead of passing it.
    int top = 60;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (e.Pixel(x, y) == clBlack)
                top = std::min(top, y);
    EXPECT_LT(top, 30);
}

TEST(DeviceText, OutlinedTextWithoutColourIsOnlyStroked)
{
    RenderFixture f(80, 50);
    f->Font()->SetSize(28);
    f->Font()->SetStyle(FontStyle(fsBold));
    // Without a font colour the letter has no fill, so the outline's blue is all that is drawn.
    f->Font()->SetColor(clNone);
    f->Font()->OutLine()->SetVisible(true);
    f->Font()->OutLine()->SetColor(clBlue);
    f->TextOut(5, 5, QStringLiteral("I"));
    // This also guards the search below: with no blue at all it would start from -1 and find white
    // in the empty margin.
    EXPECT_GT(f.Count(clBlue), 0);
    // The inside of the stroke is left as it was.
    const int blueLeft = firstColumnOf(f, clBlue);
    bool whiteInside = false;
    // Starting two columns in skips the left stroke; white in one of the next four columns is
    // enough.
    for (int x = blueLeft + 2; x < blueLeft + 6; ++x)
        whiteInside |= f.Pixel(x, 25) == clWhite;
    EXPECT_TRUE(whiteInside);
}

TEST(DeviceText, HtmlLabelsAreDrawnThroughTheHtmlLayout)
{
    RenderFixture a(100, 40), b(100, 40);
    a->TDuzCanvas::TextOut(5, 5, QStringLiteral("<b>x</b>y"), true);
    // The comparison stops at the width of the bold "x", so the font must be bold when that width
    // is measured as well as when the text is drawn.
    b->Font()->SetStyle(FontStyle(fsBold));
    b->TextOut(5, 5, QStringLiteral("x"));
    // The bold "x" is the same in both pictures; the plain "y" follows it.
    EXPECT_EQ(a.Image().copy(0, 0, 5 + b->TextWidth(QStringLiteral("x")), 40),
              b.Image().copy(0, 0, 5 + b->TextWidth(QStringLiteral("x")), 40));
}

TEST(DevicePixels, SetPixel3DUsesThePenForWidePens)
{
    // The options are passed by address and declared first, so they outlive the fixture.
    TView3DOptions o;
    RenderFixture f(40, 40, &o, 10);
    f->SetPixel3D(10, 10, 0, clRed);
    EXPECT_EQ(f.Pixel(10, 10), clRed);
    f->Pen()->SetWidth(3);
    f->Pen()->SetColor(clBlue);
    // With a pen width of 3 the pen's blue is used and the red argument is ignored. The one red
    // pixel counted below is the one from the first call.
    f->SetPixel3D(20, 20, 0, clRed);
    EXPECT_EQ(f.Pixel(20, 20), clBlue);
    EXPECT_EQ(f.Count(clRed), 1);
}

TEST(DevicePictures, PictureOnAThreeDimensionalPlane)
{
    RecordingFixture f(100, 100);
    TBitmap pic(2, 2);
    pic.Canvas()->SetPixel(0, 0, clRed);
    pic.Canvas()->SetPixel(1, 0, clLime);
    pic.Canvas()->SetPixel(0, 1, clBlue);
    pic.Canvas()->SetPixel(1, 1, clYellow);
    // Each of the four source pixels becomes a polygon of its own, 100 / 2 = 50 units on a side,
    // so the first covers (0, 0) to (50, 50). The samples at 25 and 75 are the middles of the
    // first and last cells.
    f->TCanvas3D::StretchDraw({0, 0, 100, 100}, &pic, 0, cpZ);
    ASSERT_EQ(f->Count(QStringLiteral("Polygon")), 4);
    EXPECT_EQ(f->CallsOf(QStringLiteral("Polygon"))[0].ToString(), QStringLiteral("Polygon(0,0,50,0,50,50,0,50)"));
    auto& canvas = f.Canvas();
    EXPECT_EQ(gdi::FromPixel(canvas.Bitmap()->Image().pixel(25, 25)), clRed);
    EXPECT_EQ(gdi::FromPixel(canvas.Bitmap()->Image().pixel(75, 75)), clYellow);
}

TEST(DevicePictures, SmoothStretchKeepsTheColoursOfFlatPictures)
{
    RenderFixture f(60, 60);
    TBitmap pic(4, 4);
    pic.Image().fill(gdi::ToPixel(clNavy));
    // Sixteen equal pixels are enlarged ten times. Mixing neighbours of one colour must give that
    // colour again, so an exact match is expected.
    f->StretchDraw({10, 10, 50, 50}, &pic);
    EXPECT_EQ(f.Pixel(30, 30), clNavy);
    EXPECT_EQ(f.Pixel(5, 5), clWhite);
}

}  // namespace device_canvas_test
