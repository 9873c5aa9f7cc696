// The antialiasing canvas drawing into its buffer: colours and blending depth,
// antialiased edges, gradients, clipping, shapes, entities, text sizes, the XOR
// fallback and its place among the render classes.
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/support/RenderFixture.h"
#include "platform/gdiplus/GdiPlusGraphics.h"

#include <gtest/gtest.h>

#include <cmath>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace test_gdiplus_canvas {
using namespace duz;

namespace {
class GDIPlusFixture {
public:
    GDIPlusFixture(int W, int H) : rect_{0, 0, W, H}
    {
        charttest::EnsureChartEnvironment();
        canvas_.InitWindow(nullptr, nullptr, clWhite, false, rect_);
        canvas_.ResetState();
        canvas_.Pen()->SetStyle(psClear);
    }
    TGDIPlusCanvas& Canvas() { return canvas_; }
    QRgb Pixel(int X, int Y) { return canvas_.Bitmap()->Image().pixel(X, Y); }
    int Red(int X, int Y) { return qRed(Pixel(X, Y)); }
    // Pixels of the buffer that are neither of the two colours.
    int Shades(QRgb A, QRgb B)
    {
        const QImage& img = canvas_.Bitmap()->Image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) != A && img.pixel(x, y) != B;
        return n;
    }
    void SolidBrush(TColor C)
    {
        canvas_.Brush()->SetStyle(bsSolid);
        canvas_.Brush()->SetColor(C);
    }

private:
    TRect rect_;
    TGDIPlusCanvas canvas_;
};
}  // namespace

TEST(GDIPlusColours, ConversionKeepsAlphaAndNoColourIsTransparent)
{
    struct Case {
        TColor Color;
        int Alpha;
        gdiplus::ARGB Expected;
    } cases[] = {
        {RGBColor(255, 0, 0), 255, 0xFFFF0000u},
        {RGBColor(1, 2, 3), 128, 0x80010203u},
        {TColor(0x10000000) | RGBColor(0, 0, 255), 255, 0xEF0000FFu},  // the top byte lowers the alpha
        {clNone, 255, 0u},
        {RGBColor(9, 9, 9), 0, 0x00090909u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GDIPColor(c.Color, c.Alpha), c.Expected) << std::hex << c.Color;
    // System colours show as the colour they stand for, not as nothing.
    EXPECT_EQ(gdiplus::AlphaOf(GDIPColor(clWindow, 255)), 255u);
}

TEST(GDIPlusColours, NoColourFillsAndHatchBacksLeaveTheBackground)
{
    GDIPlusFixture f(20, 20);
    f.SolidBrush(clNone);
    f.Canvas().FillRect({0, 0, 20, 20});
    EXPECT_EQ(f.Pixel(5, 5), qRgb(255, 255, 255));

    f.Canvas().Brush()->SetStyle(bsHorizontal);
    f.Canvas().Brush()->SetColor(RGBColor(0, 0, 0));
    f.Canvas().Brush()->SetBackColor(clNone);
    f.Canvas().FillRect({0, 0, 20, 20});
    EXPECT_EQ(f.Pixel(5, 0), qRgb(0, 0, 0));
    EXPECT_EQ(f.Pixel(5, 3), qRgb(255, 255, 255));  // the back of the hatch is see-through
}

TEST(GDIPlusBlending, NestedBlendingsMultiplyTheirOpacities)
{
    GDIPlusFixture f(10, 10);
    TGDIPlusCanvas& c = f.Canvas();
    EXPECT_EQ(c.Transparency, 255);
    // Callers end a blending only when they got one back.
    TDuzBlend* outer = c.BeginBlending({0, 0, 10, 10}, 50);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(c.Transparency, 128);
    TDuzBlend* inner = c.BeginBlending({0, 0, 10, 10}, 50);
    EXPECT_EQ(c.Transparency, 64);
    f.SolidBrush(RGBColor(0, 0, 0));
    c.FillRect({0, 0, 10, 10});
    EXPECT_NEAR(f.Red(5, 5), 255 - 64, 1);
    // Series that blend area by area move and apply the blending: the alpha is already there.
    inner->SetRectangle({2, 2, 8, 8});
    inner->DoBlend(50);
    EXPECT_NEAR(f.Red(5, 5), 255 - 64, 1);
    c.EndBlending(inner);
    EXPECT_EQ(c.Transparency, 128);
    c.EndBlending(outer);
    EXPECT_EQ(c.Transparency, 255);
    EXPECT_EQ(c.ApplyTransparency(0), 255);
    EXPECT_EQ(c.ApplyTransparency(100), 0);
}

// Ended blendings are taken again: nested ones stay apart, and one taken again is as a
// new one, whatever rectangle a series moved it to.
TEST(GDIPlusBlending, BlendingsTakenAgainStayApartAndStartAsNew)
{
    GDIPlusFixture f(10, 10);
    TGDIPlusCanvas& c = f.Canvas();
    for (int round = 0; round < 3; ++round) {
        TDuzBlend* outer = c.BeginBlending({0, 0, 4, 4}, 50);
        TDuzBlend* inner = c.BeginBlending({6, 7, 2, 3}, 50);
        ASSERT_NE(outer, inner);
        EXPECT_EQ(outer->Rect(), TRect{});
        EXPECT_EQ(inner->Rect(), TRect{});
        EXPECT_EQ(c.Transparency, 64);
        inner->SetRectangle({6, 7, 2, 3});
        EXPECT_EQ(inner->Rect(), (TRect{2, 3, 6, 7}));  // oriented
        outer->SetRectangle({1, 1, 5, 5});
        c.EndBlending(inner);
        c.EndBlending(outer);
        EXPECT_EQ(c.Transparency, 255);
    }
}

// A filled polygon with a pen is the fill in the smoothing the canvas had, then the outline
// in the pen's smoothing (a hairline is never smoothed).
TEST(GDIPlusEdges, APolygonFillKeepsTheSmoothingFromBeforeItsPen)
{
    const TPoint star[] = {{3, 4}, {30, 9}, {20, 14}, {36, 35}, {12, 22}, {5, 37}};
    for (int width : {0, 1}) {
        GDIPlusFixture once(40, 40), apart(40, 40);
        for (GDIPlusFixture* f : {&once, &apart}) {
            TGDIPlusCanvas& c = f->Canvas();
            c.Pen()->SetStyle(psSolid);
            c.Pen()->SetWidth(2);
            c.Line(0, 0, 1, 1);  // takes the wide pen: smoothing on
            c.Pen()->SetColor(RGBColor(200, 0, 0));
            c.Pen()->SetWidth(width);
            f->SolidBrush(RGBColor(0, 0, 160));
            if (f == &once) {
                c.Polygon(star, 6);
            } else {
                c.Pen()->SetStyle(psClear);
                c.Polygon(star, 6);
                c.Pen()->SetStyle(psSolid);
                c.Brush()->SetStyle(bsClear);
                c.Polygon(star, 6);
            }
        }
        EXPECT_EQ(once.Canvas().Bitmap()->Image(), apart.Canvas().Bitmap()->Image()) << "pen width " << width;
    }
}

TEST(GDIPlusEdges, WidePensAreAntialiasedHairlinesAreNot)
{
    for (auto [width, antialiased] : {std::pair{0, false}, {2, true}}) {
        GDIPlusFixture f(40, 40);
        TGDIPlusCanvas& c = f.Canvas();
        c.Pen()->SetStyle(psSolid);
        c.Pen()->SetColor(RGBColor(0, 0, 0));
        c.Pen()->SetWidth(width);
        c.Line(2, 3, 37, 30);
        EXPECT_EQ(f.Shades(qRgb(0, 0, 0), qRgb(255, 255, 255)) > 0, antialiased) << "width " << width;
    }
    GDIPlusFixture g(40, 40);
    g.SolidBrush(RGBColor(0, 0, 0));
    g.Canvas().Ellipse(4, 4, 36, 30);
    EXPECT_GT(g.Shades(qRgb(0, 0, 0), qRgb(255, 255, 255)), 4);
    EXPECT_EQ(g.Pixel(20, 17), qRgb(0, 0, 0));

    GDIPlusFixture off(40, 40);
    off.Canvas().SetAnti(false);
    off.SolidBrush(RGBColor(0, 0, 0));
    off.Canvas().Ellipse(4, 4, 36, 30);
    EXPECT_EQ(off.Shades(qRgb(0, 0, 0), qRgb(255, 255, 255)), 0);
}

// Switching smoothing off (as a surface does for its cells) holds for fills while no pen is
// taken; the next visible pen that is not a hairline takes the canvas' own smoothing again.
TEST(GDIPlusEdges, SmoothingSwitchedOffHoldsUntilTheNextWidePen)
{
    const TPoint upper[] = {{3, 4}, {36, 11}, {14, 18}};
    const TPoint lower[] = {{20, 20}, {38, 25}, {25, 38}};
    GDIPlusFixture f(40, 40);
    TGDIPlusCanvas& c = f.Canvas();
    c.Pen()->SetStyle(psClear);
    f.SolidBrush(RGBColor(0, 0, 0));
    c.SetAntiAlias(false);
    c.Polygon(upper, 3);
    EXPECT_EQ(f.Shades(qRgb(0, 0, 0), qRgb(255, 255, 255)), 0);

    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetColor(RGBColor(0, 0, 0));
    c.Pen()->SetWidth(1);
    c.Polygon(lower, 3);
    EXPECT_GT(f.Shades(qRgb(0, 0, 0), qRgb(255, 255, 255)), 4);
    EXPECT_TRUE(c.AntiAlias());
}

TEST(GDIPlusGradients, CentreFillsStartAtTheCentreAndBlendMoreStops)
{
    GDIPlusFixture f(41, 41);
    TGDIPlusCanvas& c = f.Canvas();
    c.GradientFill({0, 0, 41, 41}, RGBColor(255, 0, 0), RGBColor(0, 0, 255), gdFromCenter);
    EXPECT_GT(qRed(f.Pixel(20, 20)), 240);
    EXPECT_GT(qBlue(f.Pixel(0, 20)), 230);
    EXPECT_GT(qBlue(f.Pixel(20, 40)), 230);

    // Three stops: a preset blend with the middle colour halfway.
    TDuzGradient* g = c.Brush()->Gradient();
    g->SetDirection(gdLeftRight);
    g->SetStartColor(RGBColor(0, 0, 0));
    g->SetMidColor(RGBColor(0, 255, 0));
    g->SetEndColor(RGBColor(0, 0, 0));
    ASSERT_EQ(g->Colors()->Count(), 3);
    EXPECT_EQ(c.GetColorBlend(g), 3);
    EXPECT_FLOAT_EQ(c.IBlendPositions[0], 0.0f);
    EXPECT_FLOAT_EQ(c.IBlendPositions[2], 1.0f);
    c.FillRect({0, 0, 41, 41});
    EXPECT_GT(qGreen(f.Pixel(20, 10)), 230);
    EXPECT_LT(qGreen(f.Pixel(1, 10)), 40);
}

TEST(GDIPlusClipping, RectangleClipIsOnePixelTallerAtTopAndBottom)
{
    GDIPlusFixture f(100, 30);
    TGDIPlusCanvas& c = f.Canvas();
    c.ClipRectangle(TRect{0, 10, 100, 20});
    EXPECT_EQ(c.ClipDepth(), 1);
    f.SolidBrush(RGBColor(0, 0, 0));
    c.FillRect({0, 0, 100, 30});
    for (auto [row, inside] : {std::pair{8, false}, {9, true}, {20, true}, {21, false}})
        EXPECT_EQ(f.Red(50, row) == 0, inside) << "row " << row;
    c.UnClipRectangle();
    EXPECT_EQ(c.ClipDepth(), 0);
    c.FillRect({0, 0, 100, 30});
    EXPECT_EQ(f.Red(50, 0), 0);
    c.UnClipRectangle();  // on an empty stack: no clip, no harm
}

// A polygon clip without points still takes its level: undoing it leaves the clip that
// was there before, instead of taking that one away too.
TEST(GDIPlusClipping, EmptyPolygonClipKeepsTheStackBalanced)
{
    for (bool inverted : {false, true}) {
        GDIPlusFixture f(100, 30);
        TGDIPlusCanvas& c = f.Canvas();
        f.SolidBrush(RGBColor(0, 0, 0));
        c.ClipRectangle(TRect{0, 10, 50, 20});
        c.ClipPolygon(nullptr, 0, inverted);
        EXPECT_EQ(c.ClipDepth(), 2) << inverted;
        c.FillRect({0, 0, 100, 30});
        // No area: an intersection lets nothing through, an exclusion leaves the outer clip.
        EXPECT_EQ(f.Red(20, 15) == 0, inverted) << inverted;
        EXPECT_NE(f.Red(80, 15), 0) << inverted;
        c.UnClipRectangle();
        EXPECT_EQ(c.ClipDepth(), 1) << inverted;
        c.FillRect({0, 0, 100, 30});
        EXPECT_EQ(f.Red(20, 15), 0) << inverted;
        EXPECT_NE(f.Red(80, 15), 0) << inverted;  // the outer clip still holds
        EXPECT_NE(f.Red(20, 2), 0) << inverted;
        c.UnClipRectangle();
        EXPECT_EQ(c.ClipDepth(), 0) << inverted;
    }
}

TEST(GDIPlusShapes, AnglesCornersAndDonutHoles)
{
    struct AngleCase {
        double Start, End, ExpectedStart, ExpectedSweep;
    } angles[] = {{300, 0, 0, 60}, {30, 90, 270, 60}, {0, 360, 0, 360}, {350, 10, -10, 20}};
    for (const auto& a : angles) {
        double start = 0, sweep = 0;
        TGDIPlusCanvas::FixAngles(a.Start, a.End, start, sweep);
        EXPECT_DOUBLE_EQ(sweep, a.ExpectedSweep) << a.Start << ".." << a.End;
        EXPECT_DOUBLE_EQ(start, a.ExpectedStart) << a.Start << ".." << a.End;
    }
    // The first arc of a rounded rectangle starts half its width left of the right side.
    for (auto [corner, width] : {std::pair{5, 4.0f}, {0, 1.0f}, {500, 40.0f}}) {
        const auto path = TGDIPlusCanvas::RoundRectPath({0, 0, 40, 20}, corner, corner);
        EXPECT_FLOAT_EQ(path->GetPathPoints().front().X, 40 - width / 2) << corner;
    }

    GDIPlusFixture f(200, 200);
    f.SolidBrush(RGBColor(0, 0, 0));
    f.Canvas().Donut(100, 100, 100, 60, 0, 2 * M_PI, 50);  // hole of 50 × 30
    EXPECT_EQ(f.Pixel(100, 100), qRgb(255, 255, 255));
    EXPECT_EQ(f.Pixel(140, 100), qRgb(255, 255, 255));  // inside the hole (radius 50)
    EXPECT_EQ(f.Pixel(170, 100), qRgb(0, 0, 0));
    EXPECT_EQ(f.Pixel(100, 115), qRgb(255, 255, 255));  // hole's vertical radius is 30
    EXPECT_EQ(f.Pixel(100, 140), qRgb(0, 0, 0));

    // A pie from 30° to 90° counter-clockwise lies above-right of the centre.
    GDIPlusFixture p(100, 100);
    p.SolidBrush(RGBColor(0, 0, 0));
    p.Canvas().Pie(TRect{0, 0, 100, 100}, 30, 90);
    EXPECT_EQ(p.Pixel(60, 20), qRgb(0, 0, 0));
    EXPECT_EQ(p.Pixel(60, 80), qRgb(255, 255, 255));
    EXPECT_EQ(p.Pixel(20, 20), qRgb(255, 255, 255));

    // A slice without sweep is a line, also at 0° where the end 0 stands for a whole turn.
    for (double a : {0.0, 45.0}) {
        GDIPlusFixture z(100, 100);
        z.SolidBrush(RGBColor(0, 0, 0));
        z.Canvas().Pen()->SetStyle(psSolid);
        z.Canvas().Pen()->SetColor(RGBColor(0, 0, 0));
        z.Canvas().MoveTo(7, 9);
        z.Canvas().Pie(TRect{0, 0, 100, 100}, a, a);
        EXPECT_EQ(z.Canvas().PenPosition(), (TPoint{7, 9})) << a << ": a pie does not move the pen";
        EXPECT_EQ(z.Pixel(30, 50), qRgb(255, 255, 255)) << a << ": no disc";
        EXPECT_EQ(z.Pixel(50, 70), qRgb(255, 255, 255)) << a;
        EXPECT_GT(z.Shades(qRgb(255, 255, 255), qRgb(255, 255, 255)), 20) << a << ": a line is drawn";
        EXPECT_LT(z.Shades(qRgb(255, 255, 255), qRgb(255, 255, 255)), 200) << a;
    }
}

TEST(GDIPlusLines, InvisiblePensMoveTheirPosition)
{
    GDIPlusFixture f(20, 20);
    TGDIPlusCanvas& c = f.Canvas();
    c.MoveTo(1, 1);
    c.LineTo(15, 15);
    EXPECT_EQ(c.PenPosition(), (TPoint{15, 15}));
    EXPECT_EQ(f.Shades(qRgb(255, 255, 255), qRgb(255, 255, 255)), 0);
}

// Pens set one after another on one canvas, some of them the same again: each line is
// drawn as a canvas given that pen alone draws it (width, colour, style, small dots, ends
// and joins), whether the pen is made anew or taken again.
TEST(GDIPlusLines, EachLineIsDrawnWithThePenSetForIt)
{
    struct PenCase {
        TColor colour;
        int width;
        TPenStyle style;
        bool smallDots;
        TPenEndStyle ends;
        TPenJoinStyle joins;
    };
    const PenCase pens[] = {
        {RGBColor(200, 0, 0), 1, psSolid, false, esRound, jsRound},
        {RGBColor(200, 0, 0), 1, psSolid, false, esRound, jsRound},
        {RGBColor(0, 0, 200), 1, psSolid, false, esRound, jsRound},
        {RGBColor(0, 0, 200), 3, psSolid, false, esRound, jsRound},
        {RGBColor(0, 0, 200), 3, psDash, false, esRound, jsRound},
        {RGBColor(0, 0, 200), 3, psDash, false, esFlat, jsBevel},
        {RGBColor(0, 0, 200), 3, psDash, false, esSquare, jsMitter},
        {RGBColor(0, 0, 200), 1, psSolid, true, esRound, jsRound},
        {RGBColor(200, 0, 0), 1, psSolid, false, esRound, jsRound},
    };
    const auto apply = [](TGDIPlusCanvas& c, const PenCase& p) {
        c.Pen()->SetStyle(p.style);
        c.Pen()->SetColor(p.colour);
        c.Pen()->SetWidth(p.width);
        c.Pen()->SetSmallDots(p.smallDots);
        c.Pen()->SetEndStyle(p.ends);
        c.Pen()->SetJoinStyle(p.joins);
    };
    const auto line = [](TGDIPlusCanvas& c, int i) {
        const TPoint p[] = {{4, 4 + 8 * i}, {30, 6 + 8 * i}, {56, 4 + 8 * i}};
        c.Polyline(p, 3);
    };
    GDIPlusFixture together(64, 80);
    for (std::size_t i = 0; i < std::size(pens); ++i) {
        apply(together.Canvas(), pens[i]);
        line(together.Canvas(), int(i));
    }
    for (std::size_t i = 0; i < std::size(pens); ++i) {
        GDIPlusFixture one(64, 80);
        apply(one.Canvas(), pens[i]);
        line(one.Canvas(), int(i));
        const QImage& a = together.Canvas().Bitmap()->Image();
        const QImage& b = one.Canvas().Bitmap()->Image();
        int differing = 0;
        for (int y = 8 * int(i); y < 8 * int(i) + 8; ++y)
            for (int x = 0; x < a.width(); ++x)
                differing += a.pixel(x, y) != b.pixel(x, y);
        EXPECT_EQ(differing, 0) << "line " << i;
    }
}

TEST(GDIPlusRectangles, WideStrokesAreNotCoveredByTheFill)
{
    GDIPlusFixture f(60, 60);
    TGDIPlusCanvas& c = f.Canvas();
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetWidth(6);
    c.Pen()->SetColor(RGBColor(0, 0, 255));
    // A half-transparent fill would darken the stroke's inner half if it reached under it.
    TDuzBlend* blend = c.BeginBlending({0, 0, 60, 60}, 50);
    f.SolidBrush(RGBColor(255, 0, 0));
    c.Rectangle(10, 10, 50, 50);
    c.EndBlending(blend);
    const QRgb innerStroke = f.Pixel(30, 11);
    const QRgb outerStroke = f.Pixel(30, 8);
    EXPECT_EQ(qRed(innerStroke), qRed(outerStroke));
    EXPECT_GT(qRed(f.Pixel(30, 30)), 200);
}

TEST(GDIPlusEntities, TransformsApplyUntilTheEntityEnds)
{
    GDIPlusFixture f(40, 20);
    TGDIPlusCanvas& c = f.Canvas();
    f.SolidBrush(RGBColor(0, 0, 0));
    TDuzTransform t;
    t.Enabled = true;
    t.Translate = {20, 0, 0};
    c.BeginEntity(QStringLiteral("moved"), nullptr, &t);
    c.FillRect({0, 0, 5, 5});
    c.EndEntity();
    c.EndEntity();  // nothing left: no harm
    EXPECT_EQ(f.Pixel(22, 2), qRgb(0, 0, 0));
    EXPECT_EQ(f.Pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(c.ClipDepth(), 0);
    c.FillRect({0, 10, 5, 15});
    EXPECT_EQ(f.Pixel(2, 12), qRgb(0, 0, 0));
}

TEST(GDIPlusText, ShadowsWidenTheMeasuredText)
{
    GDIPlusFixture f(200, 50);
    TGDIPlusCanvas& c = f.Canvas();
    const int w = c.TextWidth(QStringLiteral("Ormeta"));
    const int h = c.TextHeight(QStringLiteral("Ormeta"));
    EXPECT_GT(w, 0);
    c.Font()->Shadow()->SetVisible(false);
    c.Font()->Shadow()->SetHorizSize(2);
    c.Font()->Shadow()->SetVertSize(2);
    EXPECT_EQ(c.TextWidth(QStringLiteral("Ormeta")), w);
    c.Font()->Shadow()->SetVisible(true);
    EXPECT_EQ(c.TextWidth(QStringLiteral("Ormeta")), w + 2);
    EXPECT_EQ(c.TextHeight(QStringLiteral("Ormeta")), h + 2);

    // Text is drawn in the font colour, the background stays.
    c.Font()->Shadow()->SetVisible(false);
    c.Font()->SetColor(RGBColor(0, 0, 0));
    c.TextOut(10, 10, QStringLiteral("Ormeta"));
    EXPECT_GT(f.Shades(qRgb(255, 255, 255), qRgb(255, 255, 255)), 20);
}

// The font the layer gets is never empty, and the text hint follows the font's quality:
// a font that leaves it to the canvas gets ClearType below 20 points and plain
// antialiasing from 20 points, unless the canvas names a quality of its own.
TEST(GDIPlusText, FontSizeAndTextHintFollowTheFont)
{
    struct Case {
        const char* Name;
        double Size;
        TFontQuality Quality;
        TGDIPlusFontQuality CanvasQuality;
        float LayerSize;
        gdiplus::TextRenderingHint Hint;
    } cases[] = {
        {"size 0", 0, fqDefault, gpfDefault, 0.1f, gdiplus::TextRenderingHintClearTypeGridFit},
        {"12 points", 12, fqDefault, gpfDefault, 12, gdiplus::TextRenderingHintClearTypeGridFit},
        {"24 points", 24, fqDefault, gpfDefault, 24, gdiplus::TextRenderingHintAntiAlias},
        {"the canvas's quality", 24, fqDefault, gpfNormal, 24,
         gdiplus::TextRenderingHintSingleBitPerPixelGridFit},
        {"best", 8, fqBest, gpfDefault, 8, gdiplus::TextRenderingHintAntiAlias},
        {"normal", 30, fqNormal, gpfDefault, 30, gdiplus::TextRenderingHintSingleBitPerPixelGridFit},
        {"ClearType", 30, fqClearType, gpfBest, 30, gdiplus::TextRenderingHintClearTypeGridFit},
    };
    for (const Case& k : cases) {
        GDIPlusFixture f(50, 20);
        TGDIPlusCanvas& c = f.Canvas();
        c.SetAntiText(k.CanvasQuality);
        TDuzFont font;
        font.SetQuality(k.Quality);
        font.SetSizeFloat(k.Size);
        c.AssignFont(&font);
        ASSERT_NE(c.GPFont(), nullptr) << k.Name;
        EXPECT_FLOAT_EQ(c.GPFont()->GetSize(), k.LayerSize) << k.Name;
        ASSERT_NE(c.Graphics(), nullptr) << k.Name;
        EXPECT_EQ(c.Graphics()->GetTextRenderingHint(), k.Hint) << k.Name;
    }
}

TEST(GDIPlusText, DigitFacesComeFromTheProgramsResources)
{
    GDIPlusFixture f(100, 40);
    TGDIPlusCanvas& c = f.Canvas();
    c.Font()->SetName(QStringLiteral("DS-Digital"));
    const gdiplus::Font* font = c.GPFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFamily().GetFamilyName(), QStringLiteral("DS-Digital"));
    EXPECT_TRUE(font->GetFamily().RealName().startsWith(QStringLiteral("DSEG7")));
    c.Font()->SetName(QStringLiteral("Elektra"));
    EXPECT_TRUE(c.GPFont()->GetFamily().RealName().startsWith(QStringLiteral("DSEG14")));
    c.Font()->SetName(QStringLiteral("No Such Face"));
    EXPECT_TRUE(c.GPFont()->GetFamily().IsValid());  // the generic sans serif
}

TEST(GDIPlusXOR, XorPensDrawThroughTheDeviceCanvas)
{
    GDIPlusFixture f(20, 20);
    TGDIPlusCanvas& c = f.Canvas();
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetColor(RGBColor(255, 255, 255));
    c.Pen()->SetMode(pmXor);
    c.Line(0, 5, 19, 5);
    EXPECT_EQ(f.Pixel(10, 5), qRgb(0, 0, 0));  // white XOR white
    c.Line(0, 5, 19, 5);
    EXPECT_EQ(f.Pixel(10, 5), qRgb(255, 255, 255));  // and back
}

// Smoothed lines need no shift to align them (the iso-surface's lines ask); aliased ones do.
TEST(GDIPlusEdges, OnlyAliasedDrawingAsksForAlignedLines)
{
    GDIPlusFixture f(20, 20);
    TGDIPlusCanvas& c = f.Canvas();
    EXPECT_TRUE(c.INoFixAlign);
    c.SetAnti(false);
    EXPECT_FALSE(c.INoFixAlign);
    c.SetAnti(true);
    EXPECT_TRUE(c.INoFixAlign);
    EXPECT_FALSE(TDuzCanvas3D().INoFixAlign) << "the device canvas";
}

// A soft shadow of one shape is drawn once and laid again: every copy has the pixels of
// the first, moved; a clip that is not a rectangle still cuts a laid copy.
TEST(GDIPlusShadows, EqualShadowsAreTheSamePixelsMovedAndStillClipped)
{
    GDIPlusFixture f(120, 80);
    TGDIPlusCanvas& c = f.Canvas();
    TDuzShadow shadow;
    shadow.SetColor(clNavy);
    shadow.SetSmooth(true);
    shadow.SetVisible(true);
    shadow.SetHorizSize(3);
    shadow.SetVertSize(3);
    const TRect first{10, 10, 40, 30}, second{60, 40, 90, 60};
    c.SmoothShadow(&shadow, first, false, 0, {}, 0, 0, 360);
    c.SmoothShadow(&shadow, second, false, 0, {}, 0, 0, 360);
    int shaded = 0;
    for (int y = -4; y < 24; ++y)
        for (int x = -4; x < 34; ++x) {
            ASSERT_EQ(f.Pixel(first.Left + x, first.Top + y), f.Pixel(second.Left + x, second.Top + y)) << x << "," << y;
            shaded += f.Pixel(first.Left + x, first.Top + y) != qRgb(255, 255, 255);
        }
    EXPECT_GT(shaded, 200);

    // A triangle clip over the second place: its lower left half stays white.
    GDIPlusFixture g(120, 80);
    const std::vector<TPoint> triangle{{60, 40}, {95, 40}, {95, 65}};
    g.Canvas().ClipPolygon(triangle.data(), int(triangle.size()));
    g.Canvas().SmoothShadow(&shadow, second, false, 0, {}, 0, 0, 360);
    g.Canvas().UnClipRectangle();
    EXPECT_EQ(g.Pixel(63, 57), qRgb(255, 255, 255)) << "outside the clip";
    EXPECT_NE(g.Pixel(85, 45), qRgb(255, 255, 255)) << "inside the clip";
}

// Rounded frames of one size and colour are filled from one sprite drawn once, and
// outlined from another: each frame has, pixel for pixel, what filling and outlining its
// path straight through the layer gives, over shapes of other colours, see-through or not,
// smoothed or not, clipped by a rectangle, by a polygon or by the buffer's edge, with thin
// and wide pens, solid and dashed (where a stroke lays a pixel twice, and where the edge
// or the clip cuts its dashes).
TEST(GDIPlusFrames, RoundedFramesHaveThePixelsOfTheirPathDrawnStraight)
{
    enum TClip { None, Rectangle, Polygon };
    struct Case {
        const char* Name;
        TColor Fill;
        TDuzTransparency Transparency;
        bool Anti;
        TClip Clip;
        int PenWidth;  // 0: no outline
        TPenStyle PenStyle;
    } cases[] = {
        {"opaque", RGBColor(255, 255, 200), 0, true, None, 0, psSolid},
        {"see-through", RGBColor(40, 120, 250), 35, true, None, 0, psSolid},
        {"aliased", RGBColor(200, 30, 30), 0, false, None, 0, psSolid},
        {"aliased see-through", RGBColor(20, 160, 60), 60, false, None, 0, psSolid},
        {"rectangle clip", RGBColor(255, 255, 200), 0, true, Rectangle, 0, psSolid},
        {"polygon clip", RGBColor(90, 0, 90), 20, true, Polygon, 0, psSolid},
        {"outlined", RGBColor(255, 255, 200), 0, true, None, 1, psSolid},
        {"outlined see-through", RGBColor(40, 120, 250), 35, true, None, 1, psSolid},
        {"outlined aliased", RGBColor(200, 30, 30), 0, false, None, 1, psSolid},
        {"outlined rectangle clip", RGBColor(255, 255, 200), 0, true, Rectangle, 1, psSolid},
        {"outlined polygon clip", RGBColor(90, 0, 90), 20, true, Polygon, 1, psSolid},
        {"wide outline", RGBColor(255, 255, 200), 0, true, None, 3, psSolid},
        {"wide dashed outline", RGBColor(20, 160, 60), 60, true, Polygon, 2, psDash},
        {"dashed outline", RGBColor(20, 160, 60), 60, true, None, 1, psDash},
        {"dotted outline clipped", RGBColor(200, 30, 30), 0, true, Polygon, 1, psDot},
    };
    // Three of one size (one reaching past the buffer's edge), another size, other corners.
    struct Frame {
        TRect R;
        int Round;
    } frames[] = {
        {{10, 8, 38, 24}, 4},  {{57, 31, 85, 47}, 4}, {{-9, 60, 19, 76}, 4},
        {{100, 12, 131, 33}, 4}, {{95, 50, 140, 90}, 11}, {{50, 70, 78, 86}, 0},
    };
    const std::vector<TPoint> triangle{{0, 0}, {160, 10}, {40, 100}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        GDIPlusFixture cached(160, 100), direct(160, 100);
        for (GDIPlusFixture* f : {&cached, &direct}) {
            TGDIPlusCanvas& c = f->Canvas();
            c.SetAnti(k.Anti);
            // Edges of other colours under the frames: stripes and a smoothed slanted edge.
            for (int i = 0; i < 8; ++i) {
                f->SolidBrush(RGBColor(30 * i, 255 - 25 * i, (70 * i) % 256));
                c.FillRect({20 * i, 0, 20 * i + 20, 100});
            }
            f->SolidBrush(RGBColor(0, 0, 0));
            const TPoint slant[] = {{0, 100}, {160, 40}, {160, 100}};
            c.Polygon(slant, 3);
            if (k.Clip == Rectangle)
                c.ClipRectangle(TRect{5, 5, 120, 80});
            else if (k.Clip == Polygon)
                c.ClipPolygon(triangle.data(), int(triangle.size()));
            f->SolidBrush(k.Fill);
            c.Pen()->SetStyle(k.PenStyle);
            c.Pen()->SetColor(RGBColor(64, 64, 64));
            c.Pen()->SetWidth(std::max(1, k.PenWidth));
            c.Pen()->SetVisible(k.PenWidth > 0);
        }
        const QImage before = cached.Canvas().Bitmap()->Image().copy();
        TDuzBlend* cachedBlend = cached.Canvas().BeginBlending({}, k.Transparency);
        TDuzBlend* directBlend = direct.Canvas().BeginBlending({}, k.Transparency);
        for (int pass = 0; pass < 2; ++pass)  // the second pass lays every frame from its sprites
            for (const Frame& fr : frames) {
                cached.Canvas().RoundRect(fr.R.Left, fr.R.Top, fr.R.Right, fr.R.Bottom, fr.Round, fr.Round);
                TGDIPlusCanvas& c = direct.Canvas();
                TRect r = fr.R;
                if (!k.Anti) {
                    --r.Right;
                    --r.Bottom;
                }
                const auto path = TGDIPlusCanvas::RoundRectPath(r, fr.Round, fr.Round);
                c.Graphics()->FillPath(*c.GBrush(r), *path);
                if (gdiplus::Pen* pen = c.HasPen(r))
                    c.Graphics()->DrawPath(*pen, *path);
            }
        cached.Canvas().EndBlending(cachedBlend);
        direct.Canvas().EndBlending(directBlend);
        int framed = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 160; ++x) {
                ASSERT_EQ(cached.Pixel(x, y), direct.Pixel(x, y)) << x << "," << y;
                framed += cached.Pixel(x, y) != before.pixel(x, y);
            }
        EXPECT_GT(framed, 1000) << "the frames were drawn";
    }
}

TEST(GDIPlusRegistration, TheDefaultCanvasExistsAndFallsBackWhenTheLayerIsDown)
{
    charttest::EnsureChartEnvironment();
    std::unique_ptr<TCanvas3D> canvas(DuzCreateRenderCanvas(QStringLiteral("TGDIPlusCanvas")));
    EXPECT_EQ(canvas->ClassName(), QStringLiteral("TGDIPlusCanvas"));
    EXPECT_EQ(canvas->Description(), QStringLiteral("GDI+"));
    EXPECT_EQ(canvas->EditorClass(), QStringLiteral("TGDIPlusEditor"));
    gdiplus::Shutdown();
    std::unique_ptr<TCanvas3D> fallback(DuzCreateRenderCanvas(QStringLiteral("TGDIPlusCanvas")));
    gdiplus::Startup();
    EXPECT_EQ(fallback->ClassName(), QStringLiteral("TDuzCanvas3D"));
}

TEST(GDIPlusLighting, TheSliceShinesOnItsTopFaceOnlyAndTheBrushIsKept)
{
    GDIPlusFixture f(100, 100);
    TGDIPlusCanvas& c = f.Canvas();
    f.SolidBrush(RGBColor(0, 0, 0));
    c.FillRect({0, 0, 100, 100});
    c.DrawLighting(edFlat, 0, {10, 10, 90, 90}, {10, 10, 90, 90}, {}, 0, 90, {50, 50}, false);
    EXPECT_GT(f.Red(60, 40), 20);             // inside the slice (0° to 90°, top right)
    EXPECT_EQ(f.Pixel(40, 60), qRgb(0, 0, 0));  // outside it
    EXPECT_FALSE(c.Brush()->HasGradient());
    EXPECT_EQ(c.Pen()->Style(), psClear);     // as it was before
    EXPECT_TRUE(c.IGradientPolygon.empty());
}

// A slice of no width has no face to shine on: nothing is lit and the canvas is as before.
TEST(GDIPlusLighting, ASliceOfNoWidthLightsNothing)
{
    GDIPlusFixture f(100, 100);
    TGDIPlusCanvas& c = f.Canvas();
    f.SolidBrush(RGBColor(0, 0, 0));
    c.FillRect({0, 0, 100, 100});
    c.DrawLighting(edCurved, 0, {10, 10, 90, 90}, {10, 10, 90, 90}, {}, 310, 310, {50, 50}, false);
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 100; x += 3)
            ASSERT_EQ(f.Pixel(x, y), qRgb(0, 0, 0)) << x << ", " << y;
    EXPECT_FALSE(c.Brush()->HasGradient());
    EXPECT_TRUE(c.IGradientPolygon.empty());
}

}  // namespace test_gdiplus_canvas
