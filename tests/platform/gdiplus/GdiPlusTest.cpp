// The GDI+-like layer drawing into images: antialiased edges, alpha, hatches,
// gradients, path gradients, curves, clipping, transforms and text padding.
#include "platform/gdiplus/GdiPlusGraphics.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace gdi_plus_test {
using namespace gdiplus;

namespace {
constexpr ARGB kWhite = MakeARGB(255, 255, 255, 255);
constexpr ARGB kBlack = MakeARGB(255, 0, 0, 0);

QImage whiteImage(int W, int H)
{
    QImage img(W, H, QImage::Format_ARGB32);
    img.fill(Qt::white);
    return img;
}

int redOf(const QImage& img, int x, int y)
{
    return qRed(img.pixel(x, y));
}
}  // namespace

TEST(Antialiasing, EdgePixelsLieBetweenTheTwoColours)
{
    struct Case {
        const char* Name;
        std::function<void(Graphics&)> Draw;
        int X, Y;  // a pixel the edge crosses
    } cases[] = {
        {"diagonal line", [](Graphics& g) { g.DrawLine(Pen(kBlack, 2), 2, 2, 30, 20); }, 16, 11},
        {"ellipse fill", [](Graphics& g) { g.FillEllipse(SolidBrush(kBlack), {4, 4, 24, 24}); }, 7, 8},
        {"polygon fill", [](Graphics& g) {
             const PointF p[] = {{2, 2}, {30, 10}, {2, 30}};
             g.FillPolygon(SolidBrush(kBlack), p, 3);
         }, 16, 6},
    };
    for (const auto& c : cases) {
        QImage smooth = whiteImage(32, 32), rough = whiteImage(32, 32);
        {
            Graphics g(&smooth);
            g.SetSmoothingMode(SmoothingModeHighQuality);
            g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
            c.Draw(g);
        }
        {
            Graphics g(&rough);
            g.SetSmoothingMode(SmoothingModeHighSpeed);
            c.Draw(g);
        }
        // Some pixel along the edge is a shade of grey when antialiased, none without.
        int shades = 0, roughShades = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int v = redOf(smooth, x, y), w = redOf(rough, x, y);
                shades += v > 10 && v < 245;
                roughShades += w > 10 && w < 245;
            }
        EXPECT_GT(shades, 3) << c.Name;
        EXPECT_EQ(roughShades, 0) << c.Name;
    }
}

TEST(Alpha, ColoursBlendByTheirAlpha)
{
    QImage img = whiteImage(4, 4);
    Graphics g(&img);
    g.FillRectangle(SolidBrush(MakeARGB(128, 0, 0, 0)), {0, 0, 4, 4});
    EXPECT_NEAR(redOf(img, 1, 1), 127, 1);
    g.FillRectangle(SolidBrush(MakeARGB(0, 0, 0, 0)), {0, 0, 4, 4});  // invisible
    EXPECT_NEAR(redOf(img, 1, 1), 127, 1);
}

TEST(Hatches, EveryStyleHasItsOwnPatternInDeviceAlignment)
{
    std::set<std::array<std::uint8_t, 8>> distinct;
    for (int s = 0; s < HatchStyleTotal; ++s)
        distinct.insert(HatchPattern(HatchStyle(s)));
    EXPECT_EQ(int(distinct.size()), int(HatchStyleTotal));

    auto bits = [](HatchStyle s) {
        int n = 0;
        for (std::uint8_t row : HatchPattern(s))
            n += __builtin_popcount(row);
        return n;
    };
    EXPECT_EQ(bits(HatchStyle50Percent), 32);
    EXPECT_LT(bits(HatchStyle05Percent), bits(HatchStyle90Percent));

    // A horizontal hatch: the top row of every 8 in the fore colour, whatever the transform.
    QImage img = whiteImage(16, 16);
    Graphics g(&img);
    g.TranslateTransform(3, 3);
    g.FillRectangle(HatchBrush(HatchStyleHorizontal, kBlack, kWhite), {-3, -3, 16, 16});
    EXPECT_EQ(redOf(img, 5, 0), 0);
    EXPECT_EQ(redOf(img, 5, 8), 0);
    EXPECT_EQ(redOf(img, 5, 4), 255);
}

TEST(Gradients, LinearEndsAndPresetBlend)
{
    LinearGradientBrush horizontal({0, 0, 100, 10}, kBlack, kWhite, LinearGradientModeHorizontal);
    EXPECT_EQ(horizontal.ColorAt({0, 5}), kBlack);
    EXPECT_EQ(RedOf(horizontal.ColorAt({50, 5})), 128u);
    LinearGradientBrush vertical({0, 0, 10, 100}, kBlack, kWhite, LinearGradientModeVertical);
    EXPECT_EQ(RedOf(vertical.ColorAt({5, 25})), 64u);
    // Forward diagonal: from the top-left corner to the bottom-right one.
    LinearGradientBrush diagonal({0, 0, 200, 100}, kBlack, kWhite, LinearGradientModeForwardDiagonal);
    EXPECT_EQ(diagonal.ColorAt({0, 0}), kBlack);
    EXPECT_EQ(RedOf(diagonal.ColorAt({200, 0})), 128u);  // the other corners lie halfway

    const ARGB colors[] = {kBlack, MakeARGB(255, 255, 0, 0), kWhite};
    const float positions[] = {0, 0.5f, 1};
    ASSERT_EQ(horizontal.SetPresetBlend(colors, positions, 3), Ok);
    EXPECT_EQ(horizontal.ColorAt({50, 5}), MakeARGB(255, 255, 0, 0));
    EXPECT_EQ(horizontal.SetPresetBlend(colors, positions, 1), InvalidParameter);
}

TEST(PathGradients, CentreAndOutlineColoursAlongRays)
{
    GraphicsPath square;
    square.AddRectangle({0, 0, 100, 100});
    PathGradientBrush brush(square);
    EXPECT_EQ(brush.GetCenterPoint(), (PointF{50, 50}));
    brush.SetCenterColor(kWhite);
    brush.SetSurroundColor(kBlack);
    EXPECT_EQ(brush.ColorAt({50, 50}), kWhite);
    EXPECT_EQ(brush.ColorAt({100, 30}), kBlack);  // on the outline
    EXPECT_EQ(RedOf(brush.ColorAt({75, 50})), 128u);  // halfway to the right edge
    EXPECT_EQ(RedOf(brush.ColorAt({50, 25})), 128u);  // halfway to the top edge

    // A centre moved off the middle: the ray to the near edge is shorter.
    brush.SetCenterPoint({25, 50});
    EXPECT_EQ(RedOf(brush.ColorAt({12.5f, 50})), 128u);
    EXPECT_EQ(RedOf(brush.ColorAt({62.5f, 50})), 128u);
    EXPECT_EQ(brush.ColorAt({150, 50}), 0u);  // outside

    // Rendered: centre white, just inside the outline nearly black.
    QImage img = whiteImage(100, 100);
    Graphics g(&img);
    g.SetSmoothingMode(SmoothingModeHighQuality);
    g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
    GraphicsPath circle;
    circle.AddEllipse({0, 0, 100, 100});
    PathGradientBrush radial(circle);
    radial.SetCenterColor(MakeARGB(255, 255, 0, 0));
    radial.SetSurroundColor(MakeARGB(255, 0, 0, 255));
    g.FillPath(radial, circle);
    EXPECT_GT(qRed(img.pixel(50, 50)), 245);
    EXPECT_LT(qRed(img.pixel(50, 2)), 20);
    EXPECT_GT(qBlue(img.pixel(50, 2)), 230);
    EXPECT_EQ(img.pixel(1, 1), qRgb(255, 255, 255));  // outside the circle
}

// The fill computes only the pixels the outline reaches, and finds the edge a ray meets
// among the edges of its direction: each inner pixel must still take the colour of the
// exhaustive test over every edge. Shapes: an off-centre ellipse, a concave star, a
// centre outside the path, and a slice filled with a larger gradient.
TEST(PathGradients, EveryInnerPixelTakesItsExactColour)
{
    struct Case {
        const char* Name;
        std::function<void(GraphicsPath&)> Shape;
        PointF Center;
        QPainterPath Outline;  // empty: the shape itself
    };
    // Whole-pixel corners keep the image of the fill on the pixel grid.
    auto star = [](GraphicsPath& p) {
        std::vector<PointF> pts;
        for (int k = 0; k < 14; ++k) {
            const double a = k * M_PI / 7, r = k % 2 ? 25 : 70;
            pts.push_back({float(std::round(80 + r * std::cos(a))), float(std::round(75 + r * std::sin(a)))});
        }
        p.AddPolygon(pts.data(), int(pts.size()));
    };
    QPolygonF wedge{QPointF(80, 75)};
    for (int d = 30; d <= 130; d += 5)
        wedge << QPointF(std::round(80 + 60 * std::cos(d * M_PI / 180)), std::round(75 - 60 * std::sin(d * M_PI / 180)));
    QPainterPath slice;
    slice.addPolygon(wedge);
    slice.closeSubpath();
    const Case cases[] = {
        {"ellipse", [](GraphicsPath& p) { p.AddEllipse({10, 20, 140, 100}); }, {60, 60}, {}},
        {"star", star, {85, 70}, {}},
        {"centre outside", [](GraphicsPath& p) { p.AddRectangle({20, 20, 100, 100}); }, {150, 70}, {}},
        {"slice", [](GraphicsPath& p) { p.AddEllipse({0, 0, 160, 150}); }, {50, 40}, slice},
    };
    const ARGB colors[] = {MakeARGB(255, 0, 40, 200), MakeARGB(255, 250, 250, 20), MakeARGB(255, 200, 0, 0)};
    const float positions[] = {0, 0.3f, 1};
    for (const Case& c : cases) {
        GraphicsPath shape;
        c.Shape(shape);
        PathGradientBrush brush(shape);
        brush.SetPresetBlend(colors, positions, 3);
        brush.SetCenterPoint(c.Center);
        const QPainterPath outline = c.Outline.isEmpty() ? shape.ToQt() : c.Outline;
        QImage img(170, 160, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        {
            QPainter painter(&img);
            painter.setRenderHint(QPainter::Antialiasing);
            brush.Fill(painter, outline);
        }
        int checked = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (!outline.contains(QRectF(x, y, 1, 1)))
                    continue;
                ++checked;
                const ARGB exact = brush.ColorAt({x + 0.5f, y + 0.5f});
                const ARGB expected = exact ? exact : brush.GetBlend().At(0);
                ASSERT_EQ(img.pixel(x, y), expected) << c.Name << " at " << x << "," << y;
            }
        EXPECT_GT(checked, 1000) << c.Name;
    }
}

// A shape far larger than the image (the shadow of a mark as wide as a label of many
// thousand letters) is rendered only where it can be seen: the pixels are those of the
// same fill on a larger image, also scaled and under a clip, and a shape a hundred
// million pixels wide still fills the image with its exact colours.
TEST(PathGradients, AShapeFarBeyondTheImageIsRenderedWhereItIsSeen)
{
    const ARGB colors[] = {MakeARGB(255, 0, 40, 200), MakeARGB(255, 250, 250, 20), MakeARGB(255, 200, 0, 0)};
    const float positions[] = {0, 0.3f, 1};
    auto fill = [&](const RectF& box, PointF centre, int width, double scale, bool clip) {
        GraphicsPath shape;
        shape.AddRectangle(box);
        PathGradientBrush brush(shape);
        brush.SetPresetBlend(colors, positions, 3);
        brush.SetCenterPoint(centre);
        QImage img(width, 100, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing);
        if (clip)
            painter.setClipRect(QRect(30, 5, 120, 70));
        painter.scale(scale, scale);
        brush.Fill(painter, shape.ToQt());
        return img;
    };
    const struct {
        const char* name;
        double scale;
        bool clip;
    } cases[] = {{"on the pixel grid", 1, false}, {"scaled", 2, false}, {"clipped", 1, true}};
    for (const auto& c : cases) {
        const RectF wide{-3000, 10, 9000, 60};
        const QImage small = fill(wide, {100, 40}, 200, c.scale, c.clip);
        const QImage large = fill(wide, {100, 40}, 1500, c.scale, c.clip);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(small.pixel(x, y), large.pixel(x, y)) << c.name << " at " << x << "," << y;
    }

    GraphicsPath huge;
    huge.AddRectangle({-5e7f, 10, 1e8f, 60});
    PathGradientBrush brush(huge);
    brush.SetPresetBlend(colors, positions, 3);
    brush.SetCenterPoint({100, 40});
    const QImage img = fill({-5e7f, 10, 1e8f, 60}, {100, 40}, 200, 1, false);
    for (int y = 11; y < 69; ++y)
        for (int x = 0; x < 200; ++x) {
            const ARGB exact = brush.ColorAt({x + 0.5f, y + 0.5f});
            ASSERT_EQ(img.pixel(x, y), exact ? exact : brush.GetBlend().At(0)) << x << "," << y;
        }
}

// Filling in bands of rows must give exactly the pixels of one fill: antialiased and
// not, under a clip, under a scaling transform, with a texture brush.
TEST(BandedFills, GiveThePixelsOfOneFill)
{
    QPainterPath star;
    star.moveTo(60.3, 2.7);
    for (int k = 1; k < 10; ++k) {
        const double a = k * M_PI / 5 - M_PI / 2, r = k % 2 ? 22.4 : 57.1;
        star.lineTo(60.3 + r * std::cos(a), 60.2 + r * std::sin(a));
    }
    star.closeSubpath();
    QPainterPath thin;
    thin.addRect(QRectF(30.25, 3.5, 1.3, 110.6));
    QImage texture(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            texture.setPixel(x, y, qRgba(x * 30, y * 50, 90, 200));
    struct Case {
        const char* Name;
        QPainterPath Path;
        QBrush Fill;
        bool Antialias;
        double Scale;
        bool Clip;
    };
    const Case cases[] = {
        {"star", star, QBrush(QColor(200, 30, 60, 180)), true, 1, false},
        {"star, aliased", star, QBrush(QColor(200, 30, 60)), false, 1, false},
        {"thin bar, clipped", thin, QBrush(QColor(20, 130, 60)), true, 1, true},
        {"star, scaled", star, QBrush(texture), true, 1.7, false},
    };
    for (const Case& c : cases) {
        QImage one = whiteImage(200, 200), banded = one;
        for (QImage* img : {&one, &banded}) {
            QPainter painter(img);
            painter.setRenderHint(QPainter::Antialiasing, c.Antialias);
            if (c.Clip)
                painter.setClipRect(QRect(0, 40, 200, 47));
            painter.scale(c.Scale, c.Scale);
            if (img == &one)
                painter.fillPath(c.Path, c.Fill);
            else
                FillPathInBands(painter, c.Path, c.Fill);
        }
        EXPECT_EQ(one, banded) << c.Name;
    }
}

TEST(Paths, CardinalSplinesPassThroughTheirPoints)
{
    const PointF pts[] = {{0, 0}, {10, 20}, {30, 5}, {40, 40}};
    const auto b = CardinalBeziers(pts, 4, 0.5f, false);
    ASSERT_EQ(b.size(), 10u);  // start + 3 per segment
    EXPECT_EQ(b[0], pts[0]);
    EXPECT_EQ(b[3], pts[1]);
    EXPECT_EQ(b[9], pts[3]);
    // Tension 0: the control points sit on the points, the curve is the polyline.
    const auto straight = CardinalBeziers(pts, 4, 0.0f, false);
    EXPECT_EQ(straight[1], pts[0]);
    EXPECT_EQ(straight[2], pts[1]);
    // Closed curves come back to the start.
    EXPECT_EQ(CardinalBeziers(pts, 4, 0.5f, true).back(), pts[0]);

    // Point types survive a round trip.
    GraphicsPath p;
    p.AddLine(0, 0, 10, 0);
    p.AddLine(10, 0, 10, 10);
    p.CloseFigure();
    const GraphicsPath copy(p.GetPathPoints(), p.GetPathTypes());
    EXPECT_EQ(copy.GetPathPoints(), p.GetPathPoints());
    EXPECT_EQ(p.GetPathTypes().front(), PathPointTypeStart);
}

// A path kept and built again (as the rounded frames' outline is) is the path built fresh:
// the same points and kinds, and the same pixels filled and stroked, whatever was in it
// before; arcs added one after another each start where their own ellipse says.
TEST(Paths, ARewoundPathBuiltAgainIsTheFreshPath)
{
    const auto build = [](GraphicsPath& p, float x, float y, float w, float h) {
        p.AddArc(x + w - 8, y, 8, 6, 270, 90);
        p.AddArc(x + w - 8, y + h - 6, 8, 6, 0, 90);
        p.AddArc(x, y + h - 6, 8, 6, 90, 90);
        p.AddArc(x, y, 8, 6, 180, 90);
        p.CloseFigure();
    };
    GraphicsPath kept;
    kept.AddLine(1, 1, 40, 30);  // something else first, in another figure
    kept.AddArc(3, 3, 20, 20, 10, 300);
    struct Frame {
        float X, Y, W, H;
    } frames[] = {{4, 5, 30, 18}, {11.5f, 2, 22, 26}, {0, 0, 9, 7}};
    for (const Frame& f : frames) {
        kept.Rewind();
        build(kept, f.X, f.Y, f.W, f.H);
        GraphicsPath fresh;
        build(fresh, f.X, f.Y, f.W, f.H);
        EXPECT_EQ(kept.GetPathPoints(), fresh.GetPathPoints()) << f.X;
        EXPECT_EQ(kept.GetPathTypes(), fresh.GetPathTypes()) << f.X;
        QImage a = whiteImage(40, 40), b = a;
        for (auto [img, path] : {std::pair{&a, &kept}, std::pair{&b, &fresh}}) {
            Graphics g(img);
            g.SetSmoothingMode(SmoothingModeHighQuality);
            g.FillPath(SolidBrush(MakeARGB(180, 200, 30, 30)), *path);
            g.DrawPath(Pen(MakeARGB(255, 10, 10, 90), 1), *path);
        }
        EXPECT_EQ(a, b) << f.X;
        EXPECT_NE(a, whiteImage(40, 40)) << "the frame was drawn";
    }
    // The first arc of a frame starts at its ellipse's right end: the top-right corner's arc
    // from 270 degrees starts at the top.
    const PointF start = kept.GetPathPoints().front();
    EXPECT_NEAR(start.X, 5, 1e-4);
    EXPECT_NEAR(start.Y, 0, 1e-4);
}

// Lines drawn one after another each look as their own path stroked: nothing of the line
// before is drawn again.
TEST(Lines, EachLooksAsItsOwnPathStroked)
{
    struct Seg {
        float X1, Y1, X2, Y2;
    } segs[] = {{2, 3, 40, 9}, {5, 40, 30, 12.5f}, {44, 2, 44, 44}};
    QImage lines = whiteImage(48, 48), paths = lines;
    {
        Graphics g(&lines);
        g.SetSmoothingMode(SmoothingModeHighQuality);
        for (const Seg& s : segs)
            g.DrawLine(Pen(MakeARGB(160, 20, 90, 30), 1.5f), s.X1, s.Y1, s.X2, s.Y2);
    }
    {
        Graphics g(&paths);
        g.SetSmoothingMode(SmoothingModeHighQuality);
        for (const Seg& s : segs) {
            GraphicsPath p;
            p.AddLine(s.X1, s.Y1, s.X2, s.Y2);
            g.DrawPath(Pen(MakeARGB(160, 20, 90, 30), 1.5f), p);
        }
    }
    EXPECT_EQ(lines, paths);
}

// A solid rectangle on pixel edges is filled as whole pixels: it must look exactly as
// the same rectangle filled as a path, in every smoothing and offset mode.
TEST(SolidRectangles, LookAsTheSamePathFilled)
{
    struct Case {
        const char* Name;
        SmoothingMode Smoothing;
        PixelOffsetMode Offset;
        float Shift;  // a world translation
        bool Clip;
        ARGB Color;
    };
    const Case cases[] = {
        {"smooth, pixel edges", SmoothingModeHighQuality, PixelOffsetModeHighQuality, 0, false, MakeARGB(255, 200, 0, 0)},
        {"translucent", SmoothingModeHighQuality, PixelOffsetModeHighQuality, 0, false, MakeARGB(120, 0, 90, 200)},
        {"translated, clipped", SmoothingModeHighQuality, PixelOffsetModeHighQuality, 3, true, MakeARGB(255, 0, 120, 0)},
        {"half-pixel world shift", SmoothingModeHighQuality, PixelOffsetModeHighQuality, 0.5f, false, MakeARGB(255, 9, 9, 9)},
        {"pixel centres", SmoothingModeHighQuality, PixelOffsetModeNone, 0, false, MakeARGB(255, 200, 0, 0)},
        {"aliased", SmoothingModeHighSpeed, PixelOffsetModeHighQuality, 0, false, MakeARGB(255, 200, 0, 0)},
    };
    const PointF bar[] = {{10, 5}, {13, 5}, {13, 40}, {10, 40}};
    const PointF flat[] = {{2, 30}, {2, 33}, {45, 33}, {45, 30}, {2, 30}};
    for (const Case& c : cases) {
        QImage fast = whiteImage(50, 50), path = fast;
        for (QImage* img : {&fast, &path}) {
            Graphics g(img);
            g.SetSmoothingMode(c.Smoothing);
            g.SetPixelOffsetMode(c.Offset);
            g.TranslateTransform(c.Shift, c.Shift);
            if (c.Clip)
                g.SetClip(Rect{0, 0, 50, 20});
            const SolidBrush brush(c.Color);
            for (auto [points, count] : {std::pair{bar, 4}, std::pair{flat, 5}}) {
                if (img == &fast) {
                    g.FillPolygon(brush, points, count);
                } else {
                    GraphicsPath p;
                    p.AddPolygon(points, count);
                    g.FillPath(brush, p);
                }
            }
        }
        EXPECT_EQ(fast, path) << c.Name;
    }
}

// A polygon filled and outlined in one go must look exactly as the fill followed by the
// outline: many small vertices, a rectangle on pixel edges, a pen with a brush, a clip.
TEST(FilledAndOutlinedPolygons, LookAsTheFillThenTheOutline)
{
    std::vector<PointF> star;
    for (int v = 0; v < 200; ++v) {
        const double a = v * 2 * M_PI / 200, r = v % 2 ? 9.0 : 5.5;
        star.push_back({float(25 + r * std::cos(a)), float(25 + r * std::sin(a))});
    }
    const PointF bar[] = {{10, 5}, {13, 5}, {13, 40}, {10, 40}};
    const PointF triangle[] = {{3.5f, 2}, {46, 20.25f}, {8, 47}};
    const SolidBrush penFill(MakeARGB(255, 0, 160, 0));
    struct Case {
        const char* Name;
        const PointF* Points;
        int Count;
        SmoothingMode Smoothing;
        float PenWidth;
        bool PenBrush, Clip;
    };
    const Case cases[] = {
        {"star, smooth", star.data(), int(star.size()), SmoothingModeHighQuality, 1, false, false},
        {"star, aliased, wide pen", star.data(), int(star.size()), SmoothingModeHighSpeed, 3, false, false},
        {"rectangle on pixel edges", bar, 4, SmoothingModeHighQuality, 1, false, false},
        {"triangle, pen with a brush", triangle, 3, SmoothingModeHighQuality, 2, true, false},
        {"triangle, clipped", triangle, 3, SmoothingModeHighQuality, 1, false, true},
    };
    for (const Case& c : cases) {
        QImage once = whiteImage(50, 50), apart = once;
        for (QImage* img : {&once, &apart}) {
            Graphics g(img);
            g.SetSmoothingMode(c.Smoothing);
            if (c.Clip)
                g.SetClip(Rect{0, 0, 30, 50});
            const SolidBrush brush(MakeARGB(255, 40, 40, 200));
            Pen pen(MakeARGB(255, 200, 0, 0), c.PenWidth);
            if (c.PenBrush)
                pen.SetBrush(&penFill);
            if (img == &once) {
                EXPECT_EQ(g.FillAndDrawPolygon(brush, pen, c.Points, c.Count), Ok) << c.Name;
            } else {
                g.FillPolygon(brush, c.Points, c.Count);
                g.DrawPolygon(pen, c.Points, c.Count);
            }
        }
        EXPECT_EQ(once, apart) << c.Name;
    }
    QImage img = whiteImage(10, 10);
    Graphics g(&img);
    EXPECT_EQ(g.FillAndDrawPolygon(SolidBrush(kBlack), Pen(kBlack), bar, 2), InvalidParameter);
    EXPECT_EQ(g.FillAndDrawPolygon(SolidBrush(kBlack), Pen(kBlack), nullptr, 4), InvalidParameter);
}

// Lines through many points go to the painter as one polyline: they must look exactly as
// the same points stroked as a path, for thin, wide and dashed pens, smooth or not.
TEST(Polylines, LookAsTheSamePathStroked)
{
    std::vector<PointF> zigzag;
    for (int i = 0; i < 400; ++i)
        zigzag.push_back({2 + i * 0.11f, float(25 + 18 * std::sin(i * 0.37) + (i % 7))});
    struct Case {
        const char* Name;
        float Width;
        DashStyle Dash;
        SmoothingMode Smoothing;
        PixelOffsetMode Offset;
    };
    const Case cases[] = {
        {"thin", 1, DashStyleSolid, SmoothingModeHighQuality, PixelOffsetModeHighQuality},
        {"wide", 3, DashStyleSolid, SmoothingModeHighQuality, PixelOffsetModeHighQuality},
        {"dashed", 2, DashStyleDash, SmoothingModeHighQuality, PixelOffsetModeHighQuality},
        {"pixel centres", 1, DashStyleSolid, SmoothingModeHighQuality, PixelOffsetModeNone},
        {"aliased", 1, DashStyleSolid, SmoothingModeHighSpeed, PixelOffsetModeNone},
    };
    for (const Case& c : cases) {
        QImage lines = whiteImage(50, 50), path = lines;
        for (QImage* img : {&lines, &path}) {
            Graphics g(img);
            g.SetSmoothingMode(c.Smoothing);
            g.SetPixelOffsetMode(c.Offset);
            Pen pen(MakeARGB(200, 20, 40, 160), c.Width);
            pen.SetDashStyle(c.Dash);
            if (img == &lines) {
                g.DrawLines(pen, zigzag.data(), int(zigzag.size()));
            } else {
                GraphicsPath p;
                p.AddLines(zigzag.data(), int(zigzag.size()));
                g.DrawPath(pen, p);
            }
        }
        EXPECT_EQ(lines, path) << c.Name;
    }
}

TEST(Clipping, ReplaceIntersectExcludeAndReset)
{
    QImage img = whiteImage(24, 24);
    Graphics g(&img);
    g.SetClip(Rect{0, 9, 24, 12});
    EXPECT_EQ(g.GetVisibleClipBounds(), (RectF{0, 9, 24, 12}));
    GraphicsPath hole;
    hole.AddRectangle({5, 0, 5, 24});
    g.SetClip(hole, CombineModeExclude);
    g.FillRectangle(SolidBrush(kBlack), {0, 0, 24, 24});
    EXPECT_EQ(redOf(img, 2, 8), 255);   // above the clip
    EXPECT_EQ(redOf(img, 2, 9), 0);
    EXPECT_EQ(redOf(img, 2, 20), 0);
    EXPECT_EQ(redOf(img, 2, 21), 255);  // below the clip
    EXPECT_EQ(redOf(img, 7, 12), 255);  // excluded strip
    g.ResetClip();
    EXPECT_FALSE(g.IsClipped());
}

TEST(Transforms, PrependedStepsAndPixelOffset)
{
    QImage img = whiteImage(20, 20);
    Graphics g(&img);
    g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
    g.TranslateTransform(10, 0);
    g.ScaleTransform(2, 2);  // prepended: scale first, then move
    g.FillRectangle(SolidBrush(kBlack), {0, 0, 2, 2});
    EXPECT_EQ(redOf(img, 10, 0), 0);
    EXPECT_EQ(redOf(img, 13, 3), 0);
    EXPECT_EQ(redOf(img, 14, 3), 255);
    EXPECT_EQ(redOf(img, 9, 0), 255);

    // Without the half-pixel offset a 1-pixel line at y = 5 covers row 5 alone.
    QImage line = whiteImage(10, 10);
    Graphics h(&line);
    h.SetPixelOffsetMode(PixelOffsetModeNone);
    h.SetSmoothingMode(SmoothingModeHighSpeed);
    h.DrawLine(Pen(kBlack, 1), 0, 5, 9, 5);
    EXPECT_EQ(redOf(line, 4, 5), 0);
    EXPECT_EQ(redOf(line, 4, 4), 255);
    EXPECT_EQ(redOf(line, 4, 6), 255);
}

// An empty image has no resolution: text on it measures as without a device, not 0 high.
TEST(Text, AnEmptyImageMeasuresLikeNoDevice)
{
    const Font font(FontFamily::GenericSansSerif(), 12, FontStyleRegular, UnitPoint);
    QImage empty;
    Graphics onEmpty(&empty);
    Graphics none(nullptr);
    const RectF a = onEmpty.MeasureString(QStringLiteral("W"), font, {0, 0});
    const RectF b = none.MeasureString(QStringLiteral("W"), font, {0, 0});
    EXPECT_GT(a.Height, 12);
    EXPECT_FLOAT_EQ(a.Height, b.Height);
    EXPECT_FLOAT_EQ(a.Width, b.Width);
}

TEST(Text, DefaultFormatPadsBothEndsTypographicDoesNot)
{
    const Font font(FontFamily::GenericSansSerif(), 12, FontStyleRegular, UnitPoint);
    EXPECT_FLOAT_EQ(font.EmPixels(), 16.0f);
    QImage img = whiteImage(200, 40);
    Graphics g(&img);
    const StringFormat typo = StringFormat::GenericTypographic();
    const RectF plain = g.MeasureString(QStringLiteral("Ormeta"), font, {0, 0});
    const RectF tight = g.MeasureString(QStringLiteral("Ormeta"), font, {0, 0}, &typo);
    EXPECT_NEAR(plain.Width - tight.Width, 2 * 16.0f / 6, 0.01);
    EXPECT_GT(plain.Height, 12);
    // Surrogate pairs are measured whole.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    EXPECT_EQ(clef.size(), 2);
    EXPECT_GT(g.MeasureString(clef, font, {0, 0}, &typo).Width, 0);

    EXPECT_EQ(g.DrawString(QStringLiteral("Ormeta"), font, {0, 0}, SolidBrush(kBlack)), Ok);
    int dark = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 3; ++x)
            dark += redOf(img, x, y) < 128;
    EXPECT_EQ(dark, 0);  // the padding keeps the first columns clear
}

// A text of a million characters was shaped whole at every measuring and drawing (a
// label of 4 MB took 4 s to draw). A long text is measured by its characters and drawn
// where the device shows it: its width is its characters' together, and the picture is
// the one its start alone gives, left-aligned, right-aligned and turned.
TEST(Text, ALongTextIsMeasuredByItsCharactersAndDrawnWhereItIsSeen)
{
    const Font font(FontFamily::GenericSansSerif(), 12, FontStyleRegular, UnitPoint);
    const StringFormat typo = StringFormat::GenericTypographic();
    const QString unit = QStringLiteral("0123456789");  // figures of one width, never kerned
    const QString text = unit.repeated(100000);
    QImage probe = whiteImage(4, 4);
    Graphics measuring(&probe);
    const float one = measuring.MeasureString(unit, font, {0, 0}, &typo).Width;
    EXPECT_NEAR(measuring.MeasureString(text, font, {0, 0}, &typo).Width, 100000.0 * one, 100000.0 * one * 1e-4);

    const QString start = unit.repeated(40);  // wider than the picture
    const struct {
        const char* name;
        float x;
        float angle;
    } placements[] = {{"from the left edge", 5, 0}, {"ending at the right edge", 0, 0}, {"turned", 5, 30}};
    for (const auto& c : placements) {
        SCOPED_TRACE(c.name);
        const auto draw = [&](const QString& what) {
            QImage img = whiteImage(300, 120);
            Graphics g(&img);
            g.RotateTransform(c.angle);
            const float x = c.x > 0 ? c.x : 295 - g.MeasureString(what, font, {0, 0}, &typo).Width;
            EXPECT_EQ(g.DrawString(what, font, {x, 40}, SolidBrush(kBlack), &typo), Ok);
            return img;
        };
        const QImage whole = draw(text);
        const QImage seen = draw(c.x > 0 ? start : text.right(start.size()));
        // The same picture, but for a glyph's edge where the positions differ in their
        // last bits.
        int differing = 0, dark = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                differing += std::abs(redOf(whole, x, y) - redOf(seen, x, y)) > 96;
                dark += redOf(whole, x, y) < 128;
            }
        EXPECT_GT(dark, 200);
        EXPECT_LT(differing, dark / 50);
    }
}

// Fonts are kept resolved with the advances of the texts measured in them: whatever was
// measured before, and with more fonts in turn than are kept, each measures as Qt
// measures it on a device of that resolution.
TEST(Text, KeptFontsMeasureAsQtAtEachResolution)
{
    const FontFamily sans = FontFamily::GenericSansSerif();
    const std::vector<Font> fonts = {
        Font(sans, 12, FontStyleRegular, UnitPoint), Font(sans, 12, FontStyleBold, UnitPoint),
        Font(sans, 12, FontStyleItalic | FontStyleUnderline, UnitPoint), Font(sans, 9, FontStyleRegular, UnitPoint),
        Font(sans, 16, FontStyleRegular, UnitPixel), Font(sans, 30, FontStyleStrikeout, UnitPoint),
    };
    const QString texts[] = {QStringLiteral("W"), QStringLiteral("Ormeta 1.25"), QString(), QStringLiteral("iiii")};
    for (int round = 0; round < 2; ++round)
        for (const int dpi : {0, 72, 96, 150}) {
            QImage device(4, 4, QImage::Format_RGB32);
            if (dpi > 0) {
                device.setDotsPerMeterX(qRound(dpi / 0.0254));
                device.setDotsPerMeterY(qRound(dpi / 0.0254));
                ASSERT_EQ(device.logicalDpiY(), dpi);
            }
            for (const Font& font : fonts) {
                const QFontMetricsF qt(font.ToQFont(dpi), dpi > 0 ? &device : nullptr);
                SCOPED_TRACE(QStringLiteral("%1 px, style %2, %3 dpi, round %4")
                                 .arg(font.EmPixels()).arg(font.GetStyle()).arg(dpi).arg(round).toStdString());
                EXPECT_EQ(font.Height(dpi), qt.height());
                EXPECT_EQ(font.Ascent(dpi), qt.ascent());
                for (const QString& text : texts)
                    EXPECT_EQ(font.Advance(text, dpi), qt.horizontalAdvance(text)) << text.toStdString();
            }
        }
    // Kept apart by style and size.
    EXPECT_GT(fonts[1].Advance(QStringLiteral("Ormeta"), 96), fonts[0].Advance(QStringLiteral("Ormeta"), 96));
    EXPECT_GT(fonts[5].Height(96), fonts[0].Height(96));
}

TEST(PrivateFonts, FamiliesAnswerToTheNameTheProgramAsks)
{
    // Found from the test data folder: the compiler's file name may be relative to any
    // build folder.
    QFile file(testsupport::dataPath(QStringLiteral("../../chart/canvas/fonts/DSEG7Classic-Regular.ttf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    PrivateFontCollection fonts;
    EXPECT_EQ(fonts.AddMemoryFont(file.readAll(), QStringLiteral("DS-Digital")), Ok);
    ASSERT_EQ(fonts.GetFamilyCount(), 1);
    EXPECT_TRUE(fonts.Find(QStringLiteral("DS-Digital")).IsValid());
    EXPECT_FALSE(fonts.Find(QStringLiteral("ds-digital")).IsValid());  // names are case-sensitive
    EXPECT_EQ(fonts.AddMemoryFont(QByteArray("not a font")), InvalidParameter);
}

// Texts drawn from glyphs shaped once give drawText's very pixels: plain texts (figures,
// signs, separators, spaces, accented, Greek and Cyrillic letters, kerned pairs and
// ligatures) in several fonts, sizes and colours, at whole and fractional places, under a
// whole and a fractional translation, smoothed or not, both when first shaped and when
// kept. Texts written right to left, CJK and control characters are left to drawText.
TEST(Text, ShapedOnceTextsGiveDrawTextsPixels)
{
    const struct {
        const char* name;
        QString text;
        bool plain;
    } texts[] = {
        {"figures", QStringLiteral("0123456789"), true},
        {"signs and separators", QStringLiteral("-12.5 +3,75 (8%) 1 234"), true},
        {"spaces at both ends", QStringLiteral("  7.0  "), true},
        {"one character", QStringLiteral("8"), true},
        {"accented", QString::fromUtf8("Température élevée, Größe, ñandú"), true},
        {"Greek and Cyrillic", QString::fromUtf8("Ωμέγα σ Привет"), true},
        {"kerned pairs and ligatures", QStringLiteral("AVATAR WAVE To fi ffl"), true},
        {"right to left", QString::fromUtf8("שלום 12"), false},
        {"Arabic", QString::fromUtf8("مرحبا"), false},
        {"CJK", QString::fromUtf8("数据 12"), false},
        {"a tab", QStringLiteral("a\tb"), false},
        {"a soft hyphen", QString::fromUtf8("ab\u00ADcd"), false},
    };
    const struct {
        const char* family;
        double points;
        bool bold, italic;
    } fonts[] = {{"DejaVu Sans", 8, false, false},
                 {"DejaVu Sans", 9.5, true, false},
                 {"DejaVu Serif", 12, false, true},
                 {"Nimbus Sans", 7, false, false}};
    const QColor colours[] = {QColor(0, 0, 0), QColor(200, 40, 90), QColor(10, 120, 250, 128)};
    const QPointF places[] = {{4, 20}, {10.3, 21.7}, {5.51, 19.25}, {3.984375, 22.015625}};
    const QPointF moves[] = {{0, 0}, {7, 3}, {2.5, 0.25}};
    int laidByShape = 0;
    for (const auto& t : texts)
        for (const auto& f : fonts)
            for (const bool smooth : {true, false}) {
                QFont font(QString::fromLatin1(f.family));
                font.setPointSizeF(f.points);
                font.setBold(f.bold);
                font.setItalic(f.italic);
                if (!smooth)
                    font.setStyleStrategy(QFont::NoAntialias);
                for (std::size_t k = 0; k < std::size(places); ++k) {
                    const QColor colour = colours[k % std::size(colours)];
                    const QPointF move = moves[k % std::size(moves)];
                    SCOPED_TRACE(std::string(t.name) + ", " + f.family + " " + std::to_string(f.points) +
                                 (smooth ? "" : ", aliased") + ", place " + std::to_string(k));
                    const auto draw = [&](bool shaped, int times, bool* tookIt) {
                        QImage img(360, 40, QImage::Format_ARGB32_Premultiplied);
                        img.fill(Qt::white);
                        QPainter p(&img);
                        p.setWorldTransform(QTransform::fromTranslate(move.x(), move.y()));
                        p.setPen(colour);
                        for (int i = 0; i < times; ++i) {
                            const bool took = shaped && DrawShapedText(p, font, places[k], t.text);
                            if (tookIt)
                                *tookIt = took;
                            if (!took) {
                                p.setFont(font);
                                p.drawText(places[k], t.text);
                            }
                        }
                        return img;
                    };
                    // A text is shaped when drawn a second time, then kept.
                    bool took = false;
                    const QImage expected = draw(false, 1, nullptr);
                    EXPECT_TRUE(draw(true, 1, &took) == expected) << "when seen";
                    const QImage first = draw(true, 1, &took);
                    EXPECT_EQ(took, t.plain) << "when shaped";
                    const QImage kept = draw(true, 1, &took);
                    EXPECT_EQ(took, t.plain) << "when kept";
                    laidByShape += took;
                    EXPECT_TRUE(first == expected) << "when first shaped";
                    EXPECT_TRUE(kept == expected) << "when kept";
                }
            }
    EXPECT_GT(laidByShape, 0);
}

// Through the graphics object: a plain text in a solid brush drawn again is laid from its
// shaped glyphs, at the place drawText gives it, in the colour asked for, one colour after
// another; an underlined font is drawn by drawText alone, with its line.
TEST(Text, DrawStringLaysShapedTextsWherePaddingAndAscentPlaceThem)
{
    const Font font(FontFamily(QStringLiteral("DejaVu Sans")), 9, FontStyleRegular, UnitPoint);
    const Font underlined(FontFamily(QStringLiteral("DejaVu Sans")), 9, FontStyleUnderline, UnitPoint);
    const StringFormat typo = StringFormat::GenericTypographic();
    for (const Font* f : {&font, &underlined})
        for (const StringFormat* format : {static_cast<const StringFormat*>(nullptr), &typo, &typo}) {
            QImage drawn = whiteImage(200, 60);
            {
                Graphics g(&drawn);
                g.TranslateTransform(3, 2);
                EXPECT_EQ(g.DrawString(QStringLiteral("-42.25"), *f, {10, 5}, SolidBrush(MakeARGB(255, 200, 0, 0)), format),
                          Ok);
                EXPECT_EQ(g.DrawString(QStringLiteral("Température 7"), *f, {10.5f, 25}, SolidBrush(kBlack), format),
                          Ok);
            }
            QImage expected = whiteImage(200, 60);
            {
                QPainter p(&expected);
                const int dpi = expected.logicalDpiY();
                p.setWorldTransform(QTransform::fromTranslate(3, 2));
                p.setFont(f->ToQFont(dpi));
                const double pad = format ? 0 : StringPadding(f->EmPixels());
                p.setPen(QColor(200, 0, 0));
                p.drawText(QPointF(10 + pad, 5 + f->Ascent(dpi)), QStringLiteral("-42.25"));
                p.setPen(QColor(0, 0, 0));
                p.drawText(QPointF(10.5 + pad, 25 + f->Ascent(dpi)), QStringLiteral("Température 7"));
            }
            EXPECT_TRUE(drawn == expected) << (f == &font ? "plain" : "underlined") << (format ? ", typographic" : "");
        }
}

}  // namespace gdi_plus_test
