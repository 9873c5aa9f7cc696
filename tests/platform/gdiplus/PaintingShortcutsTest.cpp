// Painting shortcuts of the antialiasing layer give the general way's pixels.
//
// A graphics object that keeps its painter open between operations draws exactly what
// one that opens a painter for each operation draws, also when its state changes in
// between and when a device context paints on the same image.
#include "platform/gdi/GdiDC.h"
#include "platform/gdiplus/GdiPlusGraphics.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPolygonF>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace gdi_plus_kept_test {
using namespace gdiplus;

namespace {
constexpr ARGB kRed = MakeARGB(255, 220, 20, 20);
constexpr ARGB kBlue = MakeARGB(160, 20, 40, 230);
constexpr ARGB kGreen = MakeARGB(255, 20, 180, 40);

// Draws a fixed sequence on an image through a graphics object and a device context.
QImage drawSequence(bool keep)
{
    QImage img(120, 90, QImage::Format_RGB32);
    img.fill(Qt::white);
    gdi::DC dc(&img);
    Graphics g(&img, [&dc] { dc.EndPainting(); });
    if (keep) {
        g.KeepPainter(true);
        dc.SetOtherPainter(g.PainterEnder());
    }
    g.SetSmoothingMode(SmoothingModeHighQuality);
    g.FillEllipse(SolidBrush(kRed), {5.3f, 4.1f, 50, 40});
    // The device context paints in between: its rectangle lies over the ellipse.
    gdi::LogBrush green;
    green.Color = 0x00FF00;
    dc.SelectBrush(green);
    dc.Rectangle(30, 20, 70, 50);
    g.FillRectangle(SolidBrush(kBlue), {40.5f, 30.5f, 30, 30});
    // Clip, replaced, intersected and reset between operations.
    g.SetClip(Rect{0, 0, 60, 90});
    g.FillEllipse(SolidBrush(kGreen), {45, 10, 40, 40});
    g.SetClip(Rect{50, 0, 70, 45}, CombineModeIntersect);
    g.DrawLine(Pen(kRed, 3), 0, 0, 119, 89);
    g.ResetClip();
    // Transform and smoothing changes.
    g.TranslateTransform(60, 50);
    g.RotateTransform(20);
    g.SetSmoothingMode(SmoothingModeHighSpeed);
    const PointF tri[] = {{0, 0}, {40, 5}, {10, 30}};
    g.FillPolygon(SolidBrush(kBlue), tri, 3);
    g.ResetTransform();
    // An image at half opacity, then a clear of a clipped strip that must not leak into
    // the next operation's composition mode.
    QImage stamp(10, 10, QImage::Format_ARGB32);
    stamp.fill(qRgba(0, 0, 0, 255));
    ImageAttributes half;
    half.SetAlphaScale(0.5f);
    g.DrawImage(stamp, {100, 5, 10, 10}, {0, 0, 10, 10}, &half);
    g.SetClip(Rect{0, 80, 120, 10});
    g.Clear(MakeARGB(255, 250, 250, 0));
    g.ResetClip();
    g.FillRectangle(SolidBrush(MakeARGB(128, 0, 0, 0)), {0, 75, 120, 10});
    // Pixels read through the device context see everything drawn so far.
    dc.Flush();
    return img;
}
}  // namespace

// A rectangle reaching past the int range (a bar or a panel whose coordinates came from a
// file) is still filled up to the picture's edge, on both sides: the whole-pixel shortcut
// converted its corners to int, outside that range.
TEST(PaintingShortcuts, ARectangleReachingPastTheIntRangeIsFilledToThePicturesEdge)
{
    struct Case {
        const char* what;
        RectF rect;
    } cases[] = {
        {"to the right", {10, 10, 3e9f, 10}},
        {"from the left", {-3e9f, 10, 3e9f + 1024, 10}},  // floats: the width keeps its last 1,024
    };
    for (const Case& c : cases) {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            Graphics g(&img);
            g.FillRectangle(SolidBrush(kRed), c.rect);
        }
        EXPECT_EQ(img.pixel(20, 15), QColor(220, 20, 20).rgb()) << c.what;
        EXPECT_EQ(img.pixel(20, 5), QColor(Qt::white).rgb()) << c.what;
    }
}

TEST(KeptPainter, DrawsWhatAPainterPerOperationDraws)
{
    const QImage perOperation = drawSequence(false);
    const QImage kept = drawSequence(true);
    EXPECT_TRUE(perOperation == kept);
    // The sequence reached the picture (a pixel of each of a few steps).
    EXPECT_EQ(kept.pixel(35, 25), qRgb(0, 255, 0) | 0xFF000000u);  // the device context's rectangle
    EXPECT_EQ(qRed(kept.pixel(5, 85)), 250);                      // the clear, under the half-black fill
}

TEST(KeptPainter, EndsWhenTheDeviceContextFlushesOrPaints)
{
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    gdi::DC dc(&img);
    Graphics g(&img, [&dc] { dc.EndPainting(); });
    g.KeepPainter(true);
    dc.SetOtherPainter(g.PainterEnder());
    g.FillRectangle(SolidBrush(kRed), {0, 0, 10, 10});
    EXPECT_TRUE(img.paintingActive());
    dc.Flush();
    EXPECT_FALSE(img.paintingActive());
    g.FillRectangle(SolidBrush(kRed), {0, 0, 10, 10});
    dc.MoveTo(0, 15);
    dc.LineTo(19, 15);  // the context's own painter could not begin beside another
    dc.Flush();
    EXPECT_EQ(img.pixel(5, 15), 0xFF000000u);
    g.KeepPainter(false);
    g.FillRectangle(SolidBrush(kRed), {0, 0, 10, 10});
    EXPECT_FALSE(img.paintingActive());
}

// Two layers keep painters on one image (a chart and an inner chart drawn on it): each
// ends the other's before it paints, and both paint.
TEST(KeptPainter, TwoKeepersOnOneImageTakeTurns)
{
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    gdi::DC dc(&img);
    int hostKey = 0, innerKey = 0;
    Graphics host(&img, [&] { dc.EndPainting(); dc.EndOtherPainters(&hostKey); });
    Graphics inner(&img, [&] { dc.EndPainting(); dc.EndOtherPainters(&innerKey); });
    for (auto [g, key] : {std::pair{&host, &hostKey}, std::pair{&inner, &innerKey}}) {
        g->KeepPainter(true);
        dc.SetOtherPainter(g->PainterEnder(), key);
    }
    host.FillRectangle(SolidBrush(kRed), {0, 0, 10, 10});
    inner.FillRectangle(SolidBrush(kGreen), {10, 0, 10, 10});
    host.FillRectangle(SolidBrush(kRed), {0, 10, 10, 10});
    dc.Flush();
    EXPECT_FALSE(img.paintingActive());
    EXPECT_EQ(img.pixel(5, 5), qRgb(220, 20, 20) | 0xFF000000u);
    EXPECT_EQ(img.pixel(15, 5), qRgb(20, 180, 40) | 0xFF000000u);
    EXPECT_EQ(img.pixel(5, 15), qRgb(220, 20, 20) | 0xFF000000u);
    // An owner's entry is replaced, not added again: one flush still ends each painter.
    dc.SetOtherPainter(inner.PainterEnder(), &innerKey);
    inner.FillRectangle(SolidBrush(kGreen), {10, 10, 10, 10});
    dc.Flush();
    EXPECT_FALSE(img.paintingActive());
    inner.KeepPainter(false);
    host.KeepPainter(false);
}

TEST(KeptPainter, TheEnderOutlivesTheGraphics)
{
    QImage img(10, 10, QImage::Format_RGB32);
    std::function<void()> ender;
    {
        Graphics g(&img);
        g.KeepPainter(true);
        ender = g.PainterEnder();
        g.FillRectangle(SolidBrush(kRed), {0, 0, 5, 5});
    }
    EXPECT_FALSE(img.paintingActive());
    ender();  // nothing left to end, nothing touched
    EXPECT_EQ(img.pixel(2, 2), qRgb(220, 20, 20) | 0xFF000000u);
}

}  // namespace gdi_plus_kept_test

namespace gdi_plus_mask_test {
using namespace gdiplus;

// A path gradient on an image is painted through a coverage mask; on other devices (a
// picture recorder here, played back onto the same image) it is a texture fill. Both give
// the same pixels: image formats, clipping, translations on and between pixel edges,
// aliased edges and a gradient with transparent colours.
TEST(PathGradientMask, PaintsWhatATextureFillPaints)
{
    GraphicsPath shape;
    const PointF slice[] = {{40.2f, 35.1f}, {78.6f, 20.3f}, {80.1f, 44.4f}, {60.7f, 70.9f}, {41.3f, 36.2f}};
    shape.AddPolygon(slice, 5);
    shape.AddEllipse({5.5f, 50.25f, 30, 20});
    struct Case {
        const char* Name;
        QImage::Format Format;
        double Dx, Dy;
        bool Clip, Antialias, Transparent;
    };
    const Case cases[] = {
        {"rgb32", QImage::Format_RGB32, 0.46875, 0.46875, false, true, false},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, 0.3, 1.7, false, true, true},
        {"argb32", QImage::Format_ARGB32, 0.46875, 0.46875, false, true, true},
        {"clipped", QImage::Format_RGB32, 0.46875, 0.46875, true, true, false},
        {"on half pixels", QImage::Format_RGB32, 0.5, -0.5, false, true, true},
        {"whole pixels, aliased", QImage::Format_RGB32, 3, 2, false, false, false},
        {"partly off the image", QImage::Format_RGB32, -20.25, -30.75, false, true, true},
    };
    for (const Case& c : cases) {
        PathGradientBrush brush(shape);
        const ARGB colours[3] = {MakeARGB(c.Transparent ? 90 : 255, 10, 40, 200), MakeARGB(255, 240, 200, 20),
                                 MakeARGB(c.Transparent ? 0 : 255, 255, 255, 255)};
        const float positions[3] = {0, 0.4f, 1};
        brush.SetPresetBlend(colours, positions, 3);
        auto paint = [&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing, c.Antialias);
            if (c.Clip)
                p.setClipRect(QRect(0, 30, 100, 25));
            p.translate(c.Dx, c.Dy);
            brush.Fill(p, shape.ToQt());
        };
        QImage masked(100, 90, c.Format);
        for (int y = 0; y < masked.height(); ++y)
            for (int x = 0; x < masked.width(); ++x)
                masked.setPixel(x, y, qRgba(x * 2, y * 2, (x * y) % 256, c.Format == QImage::Format_RGB32 ? 255 : 200));
        QImage textured = masked.copy();
        {
            QPainter p(&masked);
            paint(p);
        }
        QPicture recorded;
        {
            QPainter p(&recorded);
            paint(p);
        }
        {
            QPainter p(&textured);
            recorded.play(&p);
        }
        EXPECT_TRUE(masked == textured) << c.Name;
    }
}

// Each shape's mask holds that shape alone: after a bigger one, and after one that
// reached beyond the image it was painted on.
TEST(PathGradientMask, EachShapeIsPaintedAlone)
{
    auto paint = [](QPainter& p, const std::vector<RectF>& ellipses) {
        p.setRenderHint(QPainter::Antialiasing);
        for (const RectF& r : ellipses) {
            GraphicsPath shape;
            shape.AddEllipse(r);
            PathGradientBrush brush(shape);
            brush.SetCenterColor(MakeARGB(255, 250, 240, 10));
            brush.SetSurroundColor(MakeARGB(120, 10, 20, 200));
            brush.Fill(p, shape.ToQt());
        }
    };
    // Masked directly, and played back from a recording, which fills with a texture.
    auto both = [&](QSize size, const std::vector<RectF>& ellipses) {
        QImage masked(size, QImage::Format_RGB32);
        masked.fill(Qt::white);
        QImage textured = masked.copy();
        {
            QPainter p(&masked);
            paint(p, ellipses);
        }
        QPicture recorded;
        {
            QPainter p(&recorded);
            paint(p, ellipses);
        }
        {
            QPainter p(&textured);
            recorded.play(&p);
        }
        return std::pair{masked, textured};
    };
    const auto [big, bigTextured] = both({300, 240}, {{5.5f, 4.25f, 280, 220}, {200.3f, 150.1f, 30, 25}});
    EXPECT_TRUE(big == bigTextured);
    const auto [beyond, beyondTextured] = both({60, 50}, {{-100.3f, -80.2f, 280, 220}});
    EXPECT_TRUE(beyond == beyondTextured);
    const auto [after, afterTextured] = both({300, 240}, {{20.5f, 10.75f, 200, 160}});
    EXPECT_TRUE(after == afterTextured);
}

}  // namespace gdi_plus_mask_test

namespace gdi_plus_cache_test {
using namespace gdiplus;

// Gradient images are reused for a fill drawn again exactly as before; any change of the
// gradient, of the filled outline or of its place renders anew.
TEST(PathGradientReuse, OnlyTheSameFillReusesItsPixels)
{
    GraphicsPath circle;
    circle.AddEllipse({10, 10, 60, 60});
    auto fill = [&](ARGB centre, const QPainterPath& outline, double dx) {
        PathGradientBrush brush(circle);
        brush.SetCenterColor(centre);
        brush.SetSurroundColor(MakeARGB(255, 0, 0, 160));
        QImage img(90, 90, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(dx, 0);
        brush.Fill(p, outline);
        p.end();
        return img;
    };
    // An octagon and a diamond with the same bounding box: the diamond's rows are narrower.
    QPainterPath whole;
    whole.addPolygon(QPolygonF({QPointF(40, 10), QPointF(61.2, 18.8), QPointF(70, 40), QPointF(61.2, 61.2),
                                QPointF(40, 70), QPointF(18.8, 61.2), QPointF(10, 40), QPointF(18.8, 18.8)}));
    whole.closeSubpath();
    QPainterPath diamond;
    diamond.addPolygon(QPolygonF({QPointF(40, 10), QPointF(70, 40), QPointF(40, 70), QPointF(10, 40)}));
    diamond.closeSubpath();
    const QImage first = fill(MakeARGB(255, 255, 255, 0), whole, 0.46875);
    EXPECT_TRUE(fill(MakeARGB(255, 255, 255, 0), whole, 0.46875) == first);
    const QImage otherColour = fill(MakeARGB(255, 0, 255, 0), whole, 0.46875);
    EXPECT_GT(qGreen(otherColour.pixel(40, 40)), 240);
    EXPECT_LT(qRed(otherColour.pixel(40, 40)), 10);
    EXPECT_GT(qRed(first.pixel(40, 40)), 240);
    // The diamond alone, then the octagon: the octagon is complete beside the diamond.
    const ARGB violet = MakeARGB(255, 200, 0, 200);
    EXPECT_EQ(fill(violet, diamond, 0.46875).pixel(21, 21), qRgb(255, 255, 255));
    EXPECT_NE(fill(violet, whole, 0.46875).pixel(21, 21), qRgb(255, 255, 255));
    // Moved by a pixel: the same picture one pixel further right.
    const QImage moved = fill(MakeARGB(255, 255, 255, 0), whole, 1.46875);
    EXPECT_EQ(moved.pixel(41, 40), first.pixel(40, 40));
    EXPECT_EQ(moved.pixel(11, 40), first.pixel(10, 40));
}

// More gradients than are kept: the oldest go, and a fill drawn again after them paints
// what it painted at first.
TEST(PathGradientReuse, FillsBeyondTheKeptOnesStillPaintTheirOwnPixels)
{
    auto fill = [](int k) {
        GraphicsPath shape;
        shape.AddEllipse({2, 2, 400, 300});
        PathGradientBrush brush(shape);
        brush.SetCenterColor(MakeARGB(255, 255, 255, 0));
        brush.SetSurroundColor(MakeARGB(255, k * 9 % 256, 0, 160));
        QImage img(410, 310, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(0.46875, 0.46875);
        brush.Fill(p, shape.ToQt());
        p.end();
        return img;
    };
    const QImage first = fill(0);
    for (int k = 1; k < 40; ++k)  // 40 images of 122 000 pixels: more than are kept
        ASSERT_NE(fill(k).pixel(20, 150), first.pixel(20, 150)) << k;
    EXPECT_TRUE(fill(0) == first);
    EXPECT_TRUE(fill(39) == fill(39));
}

}  // namespace gdi_plus_cache_test

namespace gdi_plus_polygon_path_test {
using namespace gdiplus;

// The polygon as moveTo, one lineTo per point and a close: the path a polygon had always
// been, which a long polygon's outline must stay.
QPainterPath PointByPoint(const std::vector<PointF>& points)
{
    QPainterPath p;
    p.moveTo(points[0].X, points[0].Y);
    for (std::size_t i = 1; i < points.size(); ++i)
        p.lineTo(points[i].X, points[i].Y);
    p.closeSubpath();
    return p;
}

// A long polygon's outline goes into the path as a list: the same elements, exactly, and
// the same pixels filled and outlined by Qt, with repeated points, points the path takes
// as equal (closer than its fuzziness) and a last point on the first.
TEST(PolygonPath, ALongPolygonIsThePathOfItsPoints)
{
    std::uint64_t state = 2463534242ull;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return double(state % 100000) / 100000;
    };
    for (int round = 0; round < 40; ++round) {
        const int n = round == 0 ? 8 : 8 + int(next() * 300);
        std::vector<PointF> points;
        for (int i = 0; i < n; ++i) {
            const double a = 6.283185307179586 * i / n, r = 20 + 25 * next();
            PointF p{float(60 + r * std::cos(a)), float(50 + r * std::sin(a))};
            if (!points.empty() && next() < 0.15)
                p = points.back();  // the same point again
            if (i == n / 2)
                p = {0, 50};
            else if (i == n / 2 + 1)
                p = {1e-13f, 50};  // not the same, but equal as QPointF compares
            if (round % 3 == 1 && i == n - 1)
                p = points.front();  // closed by its last point
            points.push_back(p);
        }
        GraphicsPath path;
        path.AddPolygon(points.data(), n);
        const QPainterPath listed = path.ToQt(), reference = PointByPoint(points);
        ASSERT_EQ(listed.elementCount(), reference.elementCount()) << "round " << round;
        for (int i = 0; i < listed.elementCount(); ++i) {
            const QPainterPath::Element a = listed.elementAt(i), b = reference.elementAt(i);
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.type == b.type) << "round " << round << " element " << i;
        }
        for (const bool antialias : {true, false}) {
            auto draw = [&](const QPainterPath& outline, bool wide) {
                QImage img(120, 100, QImage::Format_RGB32);
                img.fill(Qt::white);
                QPainter p(&img);
                p.setRenderHint(QPainter::Antialiasing, antialias);
                p.fillPath(outline, QLinearGradient(0, 0, 120, 100));
                p.strokePath(outline, QPen(Qt::darkBlue, wide ? 3.5 : 1));
                return img;
            };
            for (const bool wide : {false, true})
                EXPECT_TRUE(draw(listed, wide) == draw(reference, wide)) << "round " << round;
        }
    }
}

}  // namespace gdi_plus_polygon_path_test
