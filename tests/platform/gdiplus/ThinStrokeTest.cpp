// The direct thin smoothed stroke against Qt's raster engine on the same image: every
// pixel equal, for closed and open outlines, polylines and single lines of every slope, on
// and across the image's edge and the clip, over random backgrounds.
#include "platform/gdiplus/FastPolygonFill.h"
#include "platform/gdiplus/GdiPlusGraphics.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace thin_stroke_test {
using namespace gdiplus;

namespace {

// The first differing pixel, or an empty string.
std::string FirstDifference(const QImage& expected, const QImage& actual)
{
    // Rows are scanned from the top and each from the left, so a failure names the topmost
    // differing pixel. The bounds come from the expected image alone, so both images must have the
    // same size.
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y)) {
                std::ostringstream out;
                out << "at " << x << "," << y << " Qt " << std::hex << expected.pixel(x, y) << " direct "
                    << actual.pixel(x, y);
                return out.str();
            }
    return {};
}

// Random pixels, some of them white; premultiplied ones valid as such.
QImage RandomBackground(std::mt19937& rng, int width, int height, QImage::Format format)
{
    QImage img(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t v = rng();
            // Format_RGB32 needs its top byte at 0xff. A premultiplied pixel may have no channel
            // above its alpha, which qPremultiply ensures: 0x80ff0000 becomes 0x80800000.
            v = format == QImage::Format_RGB32 ? v | 0xff000000u : qPremultiply(v);
            // Opaque white is valid in both formats. The second draw is made for every pixel, so
            // each pixel uses up two random numbers whatever its value.
            if (rng() % 3 == 0)
                v = 0xffffffffu;
            // Pixels are written as whole 32-bit words, so the format must be one with 32 bits per
            // pixel.
            reinterpret_cast<std::uint32_t*>(img.scanLine(y))[x] = v;
        }
    return img;
}

// Straight and Any keep the points of an outline on one common offset, so the differences between
// them are whole pixels. AnyFractional gives each coordinate a fraction of its own.
enum class Slopes { Straight, Any, AnyFractional };

// Points of an outline: runs along x, along y or at 45 degrees (Straight), or anywhere;
// with repeated points, returns to the first point and runs out of the image.
std::vector<PointF> RandomPoints(std::mt19937& rng, int width, int height, Slopes slopes)
{
    const int count = 2 + int(rng() % 6);
    // 0.46875 is 0.5 - 1/32, the same shift that GraphicsDrawsQtsOutlines gives Qt for
    // PixelOffsetModeNone. About one outline in four gets it, the others lie on whole pixels.
    const float offset = rng() % 4 == 0 ? 0.46875f : 0.0f;
    // Called once for each coordinate. Only AnyFractional draws a new number here, from 0 to
    // 0.99999; otherwise x and y get the same offset, which keeps 45 degree runs exact.
    auto fraction = [&] { return slopes == Slopes::AnyFractional ? float(rng() % 100000) / 100000.0f : offset; };
    // Coordinates run from -4 to width + 3 and from -4 to height + 3, so that outlines start or
    // end outside the image and cross its edges.
    int x = int(rng() % unsigned(width + 8)) - 4, y = int(rng() % unsigned(height + 8)) - 4;
    std::vector<PointF> points{{x + fraction(), y + fraction()}};
    while (int(points.size()) < count) {
        const int kind = int(rng() % 10);
        // A repeated point makes a segment of no length. x and y stay as they are and still belong
        // to the last point, so a following straight run starts from the right place.
        if (kind == 0) {
            points.push_back(points.back());
            continue;
        }
        // Left out for Straight, because the line from the last point to the first may have any
        // slope.
        if (kind == 1 && slopes != Slopes::Straight) {
            points.push_back(points.front());
            continue;
        }
        // From -10 to 10; a length of 0 gives one more repeated point.
        const int length = int(rng() % 21) - 10;
        if (slopes != Slopes::Straight) {
            x = int(rng() % unsigned(width + 8)) - 4;
            y = int(rng() % unsigned(height + 8)) - 4;
        } else {
            // Each run changes one coordinate, or both by the same amount. From (3, 7) with length
            // 4 the four cases lead to (7, 7), (3, 11), (7, 11) and (7, 3).
            switch (rng() % 4) {
            case 0: x += length; break;
            case 1: y += length; break;
            case 2: x += length, y += length; break;
            default: x += length, y -= length; break;
            }
        }
        points.push_back({x + fraction(), y + fraction()});
    }
    return points;
}

bool Straight(PointF a, PointF b)
{
    // Exact comparison of floats works for the points of a Straight outline, which are small whole
    // numbers plus 0 or 0.46875 and so are held without rounding. Two equal points count as
    // straight, since dx is 0.
    const float dx = std::abs(a.X - b.X), dy = std::abs(a.Y - b.Y);
    return dx == 0 || dy == 0 || dx == dy;
}

// One stroke, given alike to DrawByQt and DrawDirectly, and printed by Describe when they differ.
// DegenerateOutlinesGiveQtsPixels fills it by position, so the order of the fields matters.
struct StrokeCase {
    std::vector<PointF> points;
    ThinStrokeShape shape = ThinStrokeShape::ClosedPath;
    LineCap cap = LineCapFlat;
    float width = 1;
    ARGB colour = 0;
    QRegion clip;  // empty: none
    QPointF shift;  // the world-to-device translation
};

std::string Describe(const StrokeCase& c)
{
    std::ostringstream out;
    out << "shape " << int(c.shape) << " cap " << int(c.cap) << " width " << c.width << " colour " << std::hex
        << c.colour << std::dec << " shift " << c.shift.x() << "," << c.shift.y() << " clip";
    for (const QRect& r : c.clip)
        out << " " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    out << " points";
    for (const PointF& p : c.points)
        out << " (" << p.X << "," << p.Y << ")";
    return out.str();
}

// What Qt draws: the path a graphics object strokes, or the polyline it draws.
void DrawByQt(QImage& img, const StrokeCase& c, const Pen& pen)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The clip is set before the world transform, because QPainter takes a clip region in the
    // coordinates in force at that moment. Set after it, the region would move along with the
    // shift.
    if (!c.clip.isEmpty())
        p.setClipRegion(c.clip);
    p.setWorldTransform(QTransform::fromTranslate(c.shift.x(), c.shift.y()));
    // A polyline goes through drawPolyline, which takes the painter's own pen, while the other
    // shapes are stroked as paths. The two ways are compared separately because Qt need not give
    // them the same pixels.
    if (c.shape == ThinStrokeShape::Polyline) {
        QPolygonF polygon;
        for (const PointF& q : c.points)
            polygon << QPointF(q.X, q.Y);
        p.setPen(pen.ToQPen());
        p.drawPolyline(polygon);
        return;
    }
    QPainterPath path;
    path.moveTo(c.points[0].X, c.points[0].Y);
    for (std::size_t i = 1; i < c.points.size(); ++i)
        path.lineTo(c.points[i].X, c.points[i].Y);
    // Closing adds the line back to the first point and joins the ends there, where an open path
    // has a cap at either end.
    if (c.shape == ThinStrokeShape::ClosedPath)
        path.closeSubpath();
    p.strokePath(path, pen.ToQPen());
}

// Returns false when TryFastStroke leaves the stroke to Qt. The target holds pointers to the local
// transform and to the clip of the case, so it is valid only within this call. An empty region is
// passed as a null pointer, meaning no clip.
bool DrawDirectly(QImage& img, const StrokeCase& c, const Pen& pen)
{
    const QTransform toDevice = QTransform::fromTranslate(c.shift.x(), c.shift.y());
    FastFillTarget target{&img, &toDevice, nullptr, true, 0, c.clip.isEmpty() ? nullptr : &c.clip};
    return TryFastStroke(target, {}, pen, c.points.data(), int(c.points.size()), c.shape);
}

// Thousands of random strokes; each must give Qt's pixels exactly.
void ExpectQtsPixels(Slopes slopes, unsigned seed)
{
    // The fixed seed makes a failing trial come back on the next run. Adding, removing or moving a
    // draw from rng changes every trial after it.
    std::mt19937 rng(seed);
    const ThinStrokeShape shapes[] = {ThinStrokeShape::ClosedPath, ThinStrokeShape::OpenPath,
                                      ThinStrokeShape::Polyline};
    const LineCap caps[] = {LineCapFlat, LineCapSquare, LineCapRound};
    int drawn = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const int width = 8 + int(rng() % 30), height = 8 + int(rng() % 30);
        StrokeCase c;
        c.points = RandomPoints(rng, width, height, slopes);
        c.shape = shapes[rng() % 3];
        if (rng() % 5 == 0) {
            // RandomPoints gives at least two points, so this only shortens the list. A single
            // line has nothing to close, hence the open path.
            c.points.resize(2);  // a single line
            c.shape = ThinStrokeShape::OpenPath;
        }
        // The runs themselves are straight, but the closing line need not be: (0, 0), (5, 0), (5,
        // 3) would close with dx 5 and dy 3. Such an outline is left open, so that this set holds
        // only straight lines.
        if (slopes == Slopes::Straight) {
            bool straight = true;
            for (std::size_t i = 1; i < c.points.size(); ++i)
                straight = straight && Straight(c.points[i - 1], c.points[i]);
            if (c.shape == ThinStrokeShape::ClosedPath)
                straight = straight && Straight(c.points.back(), c.points.front());
            if (!straight)
                c.shape = ThinStrokeShape::OpenPath;
        }
        c.cap = caps[rng() % 3];
        // About a quarter of the pens start with width 0, which Qt draws as a cosmetic line one
        // pixel wide, and the rest with width 1. One in eight is then replaced by a thinner pen of
        // 0.25 to 0.745.
        c.width = (rng() % 4 == 0) ? 0.0f : 1.0f;
        if (rng() % 8 == 0)
            c.width = 0.25f + float(rng() % 100) / 200.0f;
        c.colour = rng();
        // Half of the colours are made opaque, the others keep a random alpha, and after that one
        // in eight gets alpha 0, which must leave the background as it is.
        if (rng() % 2)
            c.colour |= 0xff000000u;
        if (rng() % 8 == 0)
            c.colour &= 0x00ffffffu;
        // One rectangle, or several: a clip of many rectangles cuts pixel by pixel.
        const int rectangles = rng() % 3 == 0 ? 1 + int(rng() % 3) : 0;
        // Corners start at -2 and sizes at 1, so a rectangle may overlap another, reach over the
        // image's edge or miss the image altogether. The region is not empty even then, and counts
        // as a clip.
        for (int k = 0; k < rectangles; ++k)
            c.clip += QRect(int(rng() % unsigned(width)) - 2, int(rng() % unsigned(height)) - 2,
                            1 + int(rng() % unsigned(width)), 1 + int(rng() % unsigned(height)));
        // Whole pixels from -3 to 3 only, so the shift does not change where in a pixel the points
        // lie.
        if (rng() % 4 == 0)
            c.shift = QPointF(int(rng() % 7) - 3, int(rng() % 7) - 3);
        Pen pen(c.colour, c.width);
        pen.SetLineCap(c.cap, c.cap, DashCapFlat);

        const QImage::Format format = rng() % 2 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
        const QImage background = RandomBackground(rng, width, height, format);
        QImage expected = background, actual = background;
        // Both copies still share the pixels of background. Without detaching them the direct
        // stroke would meet a shared image, which it refuses, as RefusesWhatItCannotMatch shows.
        expected.detach();
        actual.detach();
        DrawByQt(expected, c, pen);
        // Width 0 does not count as thinner, since it stands for the one pixel line.
        const bool thinner = c.width > 0 && c.width < 1;
        if (!DrawDirectly(actual, c, pen)) {
            // Only a thinner pen under a clip is left to Qt.
            EXPECT_TRUE(thinner && !c.clip.isEmpty()) << Describe(c);
            continue;
        }
        ++drawn;
        const std::string difference = FirstDifference(expected, actual);
        // The assertion leaves this function at the first trial that differs, so the count below
        // is checked only when all trials have matched.
        ASSERT_TRUE(difference.empty()) << "trial " << trial << ": " << Describe(c) << ": " << difference;
    }
    // Keeps the test from passing because the direct stroke refuses too much. Thin pens are about
    // 1 in 8 and clips 1 in 3, so some 167 of the 4000 trials may be refused.
    EXPECT_GT(drawn, 3000);
}

}  // namespace

TEST(ThinStroke, StraightOutlinesOnWholeAndOffsetPixelsGiveQtsPixels)
{
    ExpectQtsPixels(Slopes::Straight, 1);
}

TEST(ThinStroke, OutlinesOfAnySlopeGiveQtsPixels)
{
    ExpectQtsPixels(Slopes::Any, 2);
}

TEST(ThinStroke, OutlinesBetweenPixelsGiveQtsPixels)
{
    ExpectQtsPixels(Slopes::AnyFractional, 3);
}

// Degenerate outlines written out: each must give Qt's pixels, and draws something
// where Qt does.
TEST(ThinStroke, DegenerateOutlinesGiveQtsPixels)
{
    // The points are meant for the image of 20 by 18 pixels made below, whose last column is 19
    // and last row 17. The first case has one point only, so its path is a start and a close
    // without a line between them.
    const struct {
        const char* name;
        std::vector<PointF> points;
        ThinStrokeShape shape;
    } cases[] = {
        {"a point", {{5, 5}}, ThinStrokeShape::ClosedPath},
        {"a zero-length line", {{5, 5}, {5, 5}}, ThinStrokeShape::OpenPath},
        {"a zero-length polyline", {{5, 5}, {5, 5}, {5, 5}}, ThinStrokeShape::Polyline},
        {"a two-point polygon", {{3, 4}, {12, 4}}, ThinStrokeShape::ClosedPath},
        {"a two-point diagonal polygon", {{3, 4}, {12, 13}}, ThinStrokeShape::ClosedPath},
        {"collinear points", {{2, 2}, {6, 2}, {9, 2}, {14, 2}}, ThinStrokeShape::ClosedPath},
        {"repeated points", {{2, 2}, {2, 2}, {9, 2}, {9, 2}, {9, 9}, {9, 9}}, ThinStrokeShape::ClosedPath},
        {"repeated end points of a polyline", {{2, 2}, {2, 2}, {9, 2}, {9, 9}, {9, 9}}, ThinStrokeShape::Polyline},
        {"a polyline ending where it starts", {{2, 2}, {9, 2}, {9, 9}, {2, 2}}, ThinStrokeShape::Polyline},
        {"an open path ending where it starts", {{2, 2}, {9, 2}, {9, 9}, {2, 2}}, ThinStrokeShape::OpenPath},
        {"a self-touching outline", {{2, 2}, {8, 8}, {14, 2}, {14, 14}, {8, 8}, {2, 14}}, ThinStrokeShape::ClosedPath},
        {"a line back over itself", {{2, 5}, {12, 5}, {4, 5}}, ThinStrokeShape::Polyline},
        {"a bar's front, side and top", {{4, 6}, {7, 6}, {7, 16}, {4, 16}}, ThinStrokeShape::ClosedPath},
        {"a bar's side", {{7, 6}, {13, 0}, {13, 10}, {7, 16}}, ThinStrokeShape::ClosedPath},
        {"along the image's edges", {{0, 0}, {19, 0}, {19, 17}, {0, 17}}, ThinStrokeShape::ClosedPath},
        {"wholly outside", {{-9, -9}, {-3, -9}, {-3, -3}}, ThinStrokeShape::ClosedPath},
        {"far outside and across", {{-1e6f, 5}, {1e6f, 5}, {1e6f, 1e6f}}, ThinStrokeShape::OpenPath},
    };
    for (const auto& c : cases)
        for (const LineCap cap : {LineCapFlat, LineCapSquare})
            for (const ARGB colour : {MakeARGB(255, 20, 30, 200), MakeARGB(100, 200, 30, 20)})
                for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
                    // A new generator with the same seed for each combination, so cases in the
                    // same format start from the same background and do not depend on those before
                    // them.
                    std::mt19937 rng(7);
                    const QImage background = RandomBackground(rng, 20, 18, format);
                    QImage expected = background, actual = background;
                    expected.detach();
                    actual.detach();
                    StrokeCase s{c.points, c.shape, cap, 1, colour, QRegion(), QPointF()};
                    Pen pen(colour, 1);
                    pen.SetLineCap(cap, cap, DashCapFlat);
                    DrawByQt(expected, s, pen);
                    // With width 1 and no clip there is no ground for a refusal, so even an
                    // outline that marks no pixel has to be accepted.
                    ASSERT_TRUE(DrawDirectly(actual, s, pen)) << c.name;
                    EXPECT_EQ(FirstDifference(expected, actual), "") << c.name << ", cap " << int(cap);
                }
}

// What the direct stroke cannot match is left to Qt, the image untouched.
TEST(ThinStroke, RefusesWhatItCannotMatch)
{
    const std::vector<PointF> square{{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QImage before = img.copy();
    const QTransform shift = QTransform::fromTranslate(1, 1);
    const QTransform rotation = QTransform().rotate(10);
    const QRegion rect(3, 3, 6, 6);
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(4, 4, 8, 8));
    Pen dashed(MakeARGB(255, 0, 0, 0), 1);
    dashed.SetDashStyle(DashStyleDash);
    const SolidBrush red(MakeARGB(255, 255, 0, 0));
    Pen brushed(MakeARGB(255, 0, 0, 0), 1);
    brushed.SetBrush(&red);
    const Pen plain(MakeARGB(255, 0, 0, 0), 1);
    // Half a pixel is refused only together with a clip; without one, ExpectQtsPixels requires the
    // direct stroke to take such a pen.
    const Pen wide(MakeARGB(255, 0, 0, 0), 1.5f), thin(MakeARGB(255, 0, 0, 0), 0.5f);
    QImage argb(16, 16, QImage::Format_ARGB32);
    QImage shared = img;  // not detached: writing would copy it
    QImage doubled(16, 16, QImage::Format_RGB32);  // a painter draws on it twice as large
    doubled.fill(Qt::white);
    doubled.setDevicePixelRatio(2);
    const struct {
        const char* name;
        // The image whose pixels are compared, which may differ from the one in the target. In the
        // shared case the target is the copy and this is img: a write into their common pixels
        // would show up here.
        QImage* image;
        FastFillTarget target;
        const Pen* pen;
    } cases[] = {
        {"aliased", &img, {&img, &shift, nullptr, false}, &plain},
        {"rotated", &img, {&img, &rotation, nullptr, true}, &plain},
        {"dashed", &img, {&img, &shift, nullptr, true}, &dashed},
        {"a pen with a brush", &img, {&img, &shift, nullptr, true}, &brushed},
        {"a wide pen", &img, {&img, &shift, nullptr, true}, &wide},
        {"a thin pen under a clip", &img, {&img, &shift, nullptr, true, 0, &rect}, &thin},
        {"a clip path cutting the outline", &img, {&img, &shift, &ellipse, true}, &plain},
        {"a non-premultiplied image", &argb, {&argb, &shift, nullptr, true}, &plain},
        {"a shared image", &img, {&shared, &shift, nullptr, true}, &plain},
        {"an image of pixel ratio 2", &doubled, {&doubled, &shift, nullptr, true}, &plain},
    };
    for (const auto& c : cases) {
        const QImage untouched = c.image->copy();
        EXPECT_FALSE(TryFastStroke(c.target, {}, *c.pen, square.data(), 4, ThinStrokeShape::ClosedPath)) << c.name;
        EXPECT_EQ(*c.image, untouched) << c.name;
    }
    EXPECT_EQ(img, before);
    // A coordinate that is not a number must be refused too, although pen, transform and image are
    // of the plain kind.
    const std::vector<PointF> notANumber{{2, 2}, {std::nanf(""), 4}};
    EXPECT_FALSE(TryFastStroke({&img, &shift, nullptr, true}, {}, plain, notANumber.data(), 2,
                               ThinStrokeShape::OpenPath));
    EXPECT_EQ(img, before);
}

// Through a graphics object, with its pixel offset modes, translations and clips: the
// outlines of filled and unfilled polygons, lines and polylines as Qt strokes them.
TEST(ThinStroke, GraphicsDrawsQtsOutlines)
{
    // The front and the side of a bar share the edge at x = 13 from y = 15 to 35, so the
    // translucent outline of the side blends over the black one there. The zigzag has 45 degree,
    // steeper or flatter, and horizontal lines.
    const std::vector<PointF> front{{10, 15}, {13, 15}, {13, 35}, {10, 35}};
    const std::vector<PointF> side{{13, 15}, {24, 4}, {24, 24}, {13, 35}};
    const std::vector<PointF> zigzag{{2, 40}, {12, 30}, {22, 40}, {32, 33}, {47, 33}};
    const ARGB black = MakeARGB(255, 0, 0, 0), glass = MakeARGB(120, 30, 60, 200);
    const struct {
        const char* name;
        PixelOffsetMode offset;
        QPointF shift;
        QRegion clip;  // empty: none
    } settings[] = {
        {"pixel edges", PixelOffsetModeHighQuality, {}, {}},
        {"pixel edges, translated", PixelOffsetModeHalf, {5, -3}, {}},
        {"pixel centres", PixelOffsetModeNone, {}, {}},
        {"pixel edges, clipped", PixelOffsetModeHighQuality, {2, 2}, QRect(11, 8, 20, 25)},
        {"pixel edges, clipped to many rectangles", PixelOffsetModeHighQuality, {},
         QRegion(QRect(11, 8, 20, 25)) + QRegion(0, 30, 20, 10)},
    };
    for (const auto& s : settings) {
        QTransform qt = QTransform::fromTranslate(s.shift.x(), s.shift.y());
        // In this mode whole coordinates mean pixel centres, which the plain painter must be told
        // by a shift of 0.46875. The other modes count from pixel edges, as Qt does, and need
        // none.
        if (s.offset == PixelOffsetModeNone)
            qt *= QTransform::fromTranslate(0.5 - 1.0 / 32, 0.5 - 1.0 / 32);
        std::mt19937 rng(11);
        const QImage background = RandomBackground(rng, 48, 44, QImage::Format_RGB32);
        QImage expected = background, actual = background;
        expected.detach();
        actual.detach();
        const SolidBrush fill(MakeARGB(255, 250, 200, 0));
        {
            // The block ends the graphics object, and with it its work on the image, before the
            // pixels are compared.
            Graphics g(&actual);
            g.KeepPainter(true);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            g.SetPixelOffsetMode(s.offset);
            g.TranslateTransform(float(s.shift.x()), float(s.shift.y()));
            if (!s.clip.isEmpty())
                g.SetClip(s.clip);
            // The order has to be the same as in the painter's strokes below: glass has alpha 120,
            // so where outlines cross, the result depends on which came first.
            g.FillAndDrawPolygon(fill, Pen(black, 1), front.data(), 4);
            g.DrawPolygon(Pen(glass, 1), side.data(), 4);
            g.DrawLine(Pen(glass, 0), 2, 2, 40, 20);
            g.DrawLines(Pen(black, 1), zigzag.data(), int(zigzag.size()));
        }
        {
            // The fill as the graphics object fills it, then Qt's strokes.
            Graphics g(&expected);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            g.SetPixelOffsetMode(s.offset);
            g.TranslateTransform(float(s.shift.x()), float(s.shift.y()));
            if (!s.clip.isEmpty())
                g.SetClip(s.clip);
            // Only the fill, without an outline. The fill is thus the same on both sides, and a
            // difference points to the strokes.
            g.FillPolygon(fill, front.data(), 4);
        }
        {
            // A painter of its own, started only after the graphics object above is gone, since an
            // image can have one active painter at a time.
            QPainter p(&expected);
            p.setRenderHint(QPainter::Antialiasing);
            // Set while the painter has no transform yet, so the region counts in device pixels.
            // The graphics object gets its clip after the translation, and the two agree only if
            // it takes the region in device pixels as well.
            if (!s.clip.isEmpty())
                p.setClipRegion(s.clip);
            p.setWorldTransform(qt);
            auto outline = [](const std::vector<PointF>& points) {
                QPainterPath path;
                path.moveTo(points[0].X, points[0].Y);
                for (std::size_t i = 1; i < points.size(); ++i)
                    path.lineTo(points[i].X, points[i].Y);
                path.closeSubpath();
                return path;
            };
            p.strokePath(outline(front), Pen(black, 1).ToQPen());
            p.strokePath(outline(side), Pen(glass, 1).ToQPen());
            // Left open, unlike the outlines above, so both ends get caps.
            QPainterPath line;
            line.moveTo(2, 2);
            line.lineTo(40, 20);
            p.strokePath(line, Pen(glass, 0).ToQPen());
            QPolygonF polyline;
            for (const PointF& q : zigzag)
                polyline << QPointF(q.X, q.Y);
            p.setPen(Pen(black, 1).ToQPen());
            p.drawPolyline(polyline);
        }
        EXPECT_EQ(FirstDifference(expected, actual), "") << s.name;
    }
}

}  // namespace thin_stroke_test
