// The direct solid and two-stop gradient polygon fills against Qt's raster engine, on the
// same image.
//
// Tolerance, antialiased: Qt keeps vertices to 1/64 pixel and splits edges over pixels with
// integer steps, where the direct fill takes each pixel's exact area; a pixel's coverage
// may thus differ by a few 256ths, i.e. an edge pixel by a few steps per channel. Inside
// and outside the shape the pixels are equal. Aliased: a pixel whose centre lies within
// 1/64 pixel of an edge may fall the other way; all others are equal.
#include "platform/gdi/GdiDC.h"
#include "platform/gdiplus/FastPolygonFill.h"
#include "platform/gdiplus/GdiPlusGraphics.h"

#include <QImage>
#include <QPolygon>
#include <QRegion>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fast_polygon_fill_test {
using namespace gdiplus;

namespace {

// Sums up how two pictures differ. The position stays at (-1, -1) while they are equal; otherwise
// it is the first pixel, row by row, that shows the largest difference, for use in failure
// messages.
struct Difference {
    int differing = 0;
    int largest = 0;  // largest difference in one channel
    QPoint where{-1, -1};
};

Difference Compare(const QImage& a, const QImage& b)
{
    Difference d;
    // Both pictures are brought to one format first, so that a picture in one format can be
    // compared with the same drawing in another. The loops use the size of the first, so both must
    // be equally large.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            if (p == q)
                continue;
            ++d.differing;
            // The worst of the four channels counts, not their sum, which matches the tolerance of
            // a few steps per channel.
            const int diff = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (diff > d.largest) {
                d.largest = diff;
                d.where = QPoint(col, row);
            }
        }
    return d;
}

// A background with something to blend over: stripes of grey and colour.
QImage Background(QImage::Format format)
{
    QImage img(64, 48, format);
    // Cells of 5 by 7 pixels alternate between two opaque colours: (0, 0) is blue and (5, 0) grey.
    // Opaque values are the same premultiplied or not, so they can be set directly in both formats
    // the fills accept.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, (x / 5 + y / 7) % 2 ? qRgb(240, 240, 240) : qRgb(30, 90, 160));
    return img;
}

// A polygon with the way it is to be filled. The outline closes by itself from the last point to
// the first; without winding, the odd-even rule applies.
struct Shape {
    const char* name;
    std::vector<QPointF> points;
    bool winding;
    QRgb colour;  // non-premultiplied
    QRect clip;   // empty: the whole image
};

// A star of Spikes points whose inner and outer radii alternate.
std::vector<QPointF> Star(QPointF centre, double outer, double inner, int spikes)
{
    std::vector<QPointF> p;
    for (int k = 0; k < 2 * spikes; ++k) {
        // Even vertices take the outer radius and odd ones the inner, at equal angles over the
        // full turn. Forty spikes thus give 80 vertices, which put many short edges into each row.
        const double a = k * 3.141592653589793 / spikes, r = k % 2 ? inner : outer;
        p.emplace_back(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    }
    return p;
}

// A pentagram: drawn in one go, its centre is wound twice.
std::vector<QPointF> Pentagram(QPointF centre, double radius)
{
    std::vector<QPointF> p;
    for (int k = 0; k < 5; ++k) {
        // Each step turns by 144 degrees, so five steps go round twice and join every second
        // corner. The first corner is at the top, as y grows downwards. The centre, wound twice,
        // is a hole under the odd-even rule and filled under the winding rule.
        const double a = -3.141592653589793 / 2 + k * 4 * 3.141592653589793 / 5;
        p.emplace_back(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
    }
    return p;
}

const QRgb kOpaque = qRgba(200, 30, 40, 255);
// Half transparent, so the result depends on the background and on correct blending; an opaque
// colour would hide a mistake there.
const QRgb kHalf = qRgba(20, 160, 60, 128);

std::vector<Shape> Shapes()
{
    // Each shape stresses one thing: crossing edges, edges steeper or flatter than a pixel, a
    // shape inside a single pixel, edges exactly on pixel borders, and vertices outside the image.
    // The two halves of the bow tie wind in opposite directions, so a winding rule that took only
    // positive counts would lose one of them.
    return {
        {"triangle", {{3.2, 4.7}, {50.6, 10.1}, {20.3, 41.9}}, false, kOpaque, {}},
        {"concave", {{5, 5}, {55, 5}, {55, 40}, {30, 15.5}, {5, 40}}, false, kOpaque, {}},
        {"star_many_vertices", Star({32, 24}, 21.3, 9.7, 40), false, kOpaque, {}},
        {"pentagram_even_odd", Pentagram({31.4, 24.2}, 20), false, kOpaque, {}},
        {"pentagram_winding", Pentagram({31.4, 24.2}, 20), true, kOpaque, {}},
        {"bow_tie_winding", {{4, 4}, {60, 44}, {60, 4}, {4, 44}}, true, kOpaque, {}},
        {"transparent_colour", Star({30, 22}, 19, 8, 7), true, kHalf, {}},
        {"sub_pixel", {{10.2, 10.3}, {10.9, 10.4}, {10.5, 10.8}}, false, kOpaque, {}},
        {"thin_sliver", {{2, 20.1}, {62, 20.4}, {62, 20.9}, {2, 20.3}}, false, kOpaque, {}},
        {"clipped", Star({32, 24}, 30, 12, 9), false, kOpaque, QRect(10, 8, 35, 25)},
        {"clipped_transparent", Star({32, 24}, 30, 12, 9), true, kHalf, QRect(0, 12, 64, 20)},
        {"beyond_the_image", {{-30, -20}, {90, 5}, {20, 80}}, false, kOpaque, {}},
        {"straight_pixel_edges", {{8, 8}, {40, 8}, {40, 30}, {8, 30}}, false, kOpaque, {}},
    };
}

// The background with the polygon (world coordinates, placed by Shift) filled by Qt.
QImage FilledByQt(QImage::Format format, bool antialias, const QRect& clip, QPointF shift,
                  const std::vector<QPointF>& points, bool winding, const QBrush& brush)
{
    QImage img = Background(format);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, antialias);
    if (!clip.isEmpty())
        p.setClipRect(clip);
    // The shift is set after the clip, so the clip stays in device pixels while the polygon moves.
    // The other order would shift the clip too and no longer match the direct fill, which takes
    // its clip in device pixels.
    p.setWorldTransform(QTransform::fromTranslate(shift.x(), shift.y()));
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    path.closeSubpath();
    path.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
    p.fillPath(path, brush);
    return img;
}

QImage DrawnByQt(const Shape& s, QImage::Format format, bool antialias)
{
    // The conversion through fromRgba keeps the alpha; building a QColor straight from the QRgb
    // value would make the half transparent shapes opaque.
    return FilledByQt(format, antialias, s.clip, {}, s.points, s.winding, QColor::fromRgba(s.colour));
}

QImage DrawnDirectly(const Shape& s, QImage::Format format, bool antialias)
{
    QImage img = Background(format);
    // The direct fill takes an actual rectangle, so the empty clip that stands for "no clip" in
    // the tables becomes the whole image here.
    const QRect clip = s.clip.isEmpty() ? img.rect() : s.clip;
    // A false result would mean that the fill refused the shape. The check makes that visible by
    // itself, rather than only as a picture that differs from Qt's.
    EXPECT_TRUE(
        FillPolygonSolid(img, clip, s.points.data(), int(s.points.size()), s.colour, s.winding, antialias));
    return img;
}

// The parameter is the pixel format; every test of this fixture runs once for each format named in
// the instantiation below.
class FastPolygonFill : public ::testing::TestWithParam<QImage::Format> {};

// The distance from the centre of pixel (X, Y) to the shape's nearest edge.
double EdgeDistance(const Shape& s, int X, int Y)
{
    // The centre is projected on each edge and the foot held within the edge's ends. For an edge
    // from (0, 0) to (10, 0) and pixel (12, 0), t = 1.25 is held at 1, so the distance is taken to
    // the end point: about 2.55.
    const QPointF c(X + 0.5, Y + 0.5);
    double best = 1e9;
    for (std::size_t k = 0; k < s.points.size(); ++k) {
        // The remainder joins the last vertex to the first, giving the closing edge that the point
        // list does not state.
        const QPointF a = s.points[k], b = s.points[(k + 1) % s.points.size()];
        const QPointF ab = b - a;
        const double len2 = QPointF::dotProduct(ab, ab);
        // Two equal vertices in a row give an edge of length zero; t is then 0, which avoids
        // dividing by zero and measures to the point itself.
        const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(c - a, ab) / len2, 0.0, 1.0) : 0.0;
        const QPointF d = c - (a + t * ab);
        best = std::min(best, std::hypot(d.x(), d.y()));
    }
    return best;
}

// Differing pixels farther than Distance from every edge.
int DifferingAwayFromEdges(const Shape& s, const QImage& a, const QImage& b, double distance)
{
    // The distance is worked out only for pixels that differ, as the left side of the && is tested
    // first. Edges inside a shape count too, for instance where a pentagram crosses itself.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) && EdgeDistance(s, x, y) > distance;
    return n;
}

TEST_P(FastPolygonFill, AntialiasedGivesQtsCoverageWithinRounding)
{
    for (const Shape& s : Shapes()) {
        const QImage qt = DrawnByQt(s, GetParam(), true), direct = DrawnDirectly(s, GetParam(), true);
        const Difference d = Compare(qt, direct);
        // Four steps per channel is the room given to pixels an edge passes through, where the two
        // fills round the coverage differently.
        EXPECT_LE(d.largest, 4) << s.name << " at " << d.where.x() << "," << d.where.y();
        // A pixel wholly inside or outside (its centre farther than half a diagonal
        // from every edge) is equal.
        EXPECT_EQ(DifferingAwayFromEdges(s, qt, direct, 0.71), 0) << s.name;
    }
}

TEST_P(FastPolygonFill, AliasedTakesThePixelsWhoseCentreIsInside)
{
    for (const Shape& s : Shapes()) {
        const QImage qt = DrawnByQt(s, GetParam(), false), direct = DrawnDirectly(s, GetParam(), false);
        const Difference d = Compare(qt, direct);
        // The margin is twice the 1/64 pixel to which Qt rounds a vertex. Farther from the edges
        // than that, both fills must agree on which side a centre lies.
        EXPECT_EQ(DifferingAwayFromEdges(s, qt, direct, 1.0 / 32), 0) << s.name;
        // Centres on an edge are rare.
        EXPECT_LE(d.differing, 10) << s.name;
    }
}

// These are the two formats in which the direct fills draw. The function gives each run a readable
// name, made of letters and digits because GoogleTest allows no spaces or punctuation there.
INSTANTIATE_TEST_SUITE_P(Formats, FastPolygonFill,
                         ::testing::Values(QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied),
                         [](const auto& info) {
                             return std::string(info.param == QImage::Format_RGB32 ? "RGB32" : "ARGB32Premultiplied");
                         });

// A polygon and a two-colour line in the same world coordinates, with the shift that takes both to
// the device. The clip alone is already in device pixels.
struct GradientCase {
    const char* name;
    std::vector<QPointF> points;  // world coordinates
    QPointF start, end;           // world coordinates
    QRgb from, to;                // non-premultiplied
    bool repeat;
    QPointF shift;  // world to device
    QRect clip;     // device; empty: the whole image
};

const QRgb kYellow = qRgb(250, 230, 40), kDarkBlue = qRgb(20, 60, 150);

std::vector<GradientCase> GradientCases()
{
    // A 3D bar's side face: vertical edges on whole world units, slanted top and bottom.
    const std::vector<QPointF> side{{20, 10}, {33, 3}, {33, 40}, {20, 47}};
    // Its top face: horizontal edges, slanted sides.
    const std::vector<QPointF> top{{8, 20}, {40, 20}, {52, 9}, {20, 9}};
    // This is 30/64, which Qt's vertex grid holds exactly, so the faces' whole-number corners are
    // not moved by rounding. Their edges then pass just before the pixel centres, at .46875
    // against .5.
    const QPointF centres(0.46875, 0.46875);
    // The lines are horizontal or vertical, in both directions, and shorter or longer than the
    // face. With the line from 12 to 16 and a face from 9 to 20, the repeated colours run through
    // nearly three periods; a padded line holds its end colours beyond its ends instead.
    return {
        {"along x", side, {19, 0}, {33, 0}, kYellow, kDarkBlue, true, centres, {}},
        {"along x reversed", side, {33, 5}, {19, 5}, kYellow, kDarkBlue, true, centres, {}},
        {"along y", top, {0, 9}, {0, 20}, kYellow, kDarkBlue, true, centres, {}},
        {"along y reversed", top, {3, 20}, {3, 9}, kDarkBlue, kYellow, true, centres, {}},
        {"padded, line shorter than the face", side, {24, 0}, {29, 0}, kYellow, kDarkBlue, false, {}, {}},
        {"repeated, line shorter than the face", top, {0, 12}, {0, 16}, kYellow, kDarkBlue, true, {}, {}},
        {"line longer than the face", side, {-10, 0}, {60, 0}, kYellow, kDarkBlue, false, {0.3, -1.7}, {}},
        {"transparent stops", side, {19, 0}, {33, 0}, qRgba(200, 20, 20, 60), qRgba(20, 200, 20, 0), true, centres,
         {}},
        {"half transparent down y", top, {0, 9}, {0, 20}, qRgba(255, 255, 255, 128), qRgba(0, 0, 90, 200), false,
         centres, {}},
        {"narrower than a pixel", {{30.2, 5}, {30.9, 5.3}, {30.9, 40.2}, {30.2, 40}}, {30, 0}, {31, 0}, kYellow,
         kDarkBlue, true, {}, {}},
        {"flatter than a pixel", {{5, 30.1}, {55, 30.3}, {55, 30.8}, {5, 30.6}}, {0, 30}, {0, 31}, kYellow,
         kDarkBlue, false, {}, {}},
        {"clipped", side, {19, 0}, {33, 0}, kYellow, kDarkBlue, true, centres, QRect(24, 12, 30, 20)},
        {"clipped along y", top, {0, 9}, {0, 20}, kYellow, kDarkBlue, true, centres, QRect(0, 12, 30, 5)},
    };
}

QImage GradientByQt(const GradientCase& c, QImage::Format format, bool antialias)
{
    // The line stays in world coordinates: the painter's transform moves the brush together with
    // the polygon, so adding the shift here would apply it twice.
    QLinearGradient g(c.start, c.end);
    g.setColorAt(0, QColor::fromRgba(c.from));
    g.setColorAt(1, QColor::fromRgba(c.to));
    g.setSpread(c.repeat ? QGradient::RepeatSpread : QGradient::PadSpread);
    return FilledByQt(format, antialias, c.clip, c.shift, c.points, false, g);
}

QImage GradientDirectly(const GradientCase& c, QImage::Format format, bool antialias)
{
    QImage img = Background(format);
    // The direct fill takes its vertices in device coordinates, so the shift is added beforehand.
    // The gradient line is passed unshifted, with the shift beside it.
    std::vector<QPointF> device;
    for (const QPointF& p : c.points)
        device.push_back(p + c.shift);
    const TwoStopGradient g{c.start.x(), c.start.y(), c.end.x(),     c.end.y(), c.shift.x(),
                            c.shift.y(), c.from,      c.to,          c.repeat};
    EXPECT_TRUE(FillPolygonLinearGradient(img, c.clip.isEmpty() ? img.rect() : c.clip, device.data(),
                                          int(device.size()), g, false, antialias))
        << c.name;
    return img;
}

// Largest difference in one channel over the pixels whose centre lies farther than
// Distance from every edge.
int LargestAwayFromEdges(const Shape& s, const QImage& a, const QImage& b, double distance)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Equal pixels are skipped before the distance is measured, which is the costly part
            // as it runs over every edge.
            if (p == q || EdgeDistance(s, x, y) <= distance)
                continue;
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

class FastGradientFill : public ::testing::TestWithParam<QImage::Format> {};

TEST_P(FastGradientFill, GivesQtsColours)
{
    for (const bool antialias : {true, false}) {
        for (const GradientCase& c : GradientCases()) {
            const std::string name = std::string(c.name) + (antialias ? ", antialiased" : ", aliased");
            const QImage qt = GradientByQt(c, GetParam(), antialias);
            const QImage direct = GradientDirectly(c, GetParam(), antialias);
            // The outline serves only to measure distances, so its colour and fill rule are
            // unused. Its points must be shifted, because the pixels it is compared with are in
            // device coordinates.
            Shape outline{c.name, {}, false, 0, c.clip};
            for (const QPointF& p : c.points)
                outline.points.push_back(p + c.shift);
            const Difference d = Compare(qt, direct);
            // Qt's table and its fixed-point steps are reproduced: away from the edges the
            // colours are Qt's own; on the edges the coverage is rounded as for solid fills.
            EXPECT_EQ(LargestAwayFromEdges(outline, qt, direct, antialias ? 0.71 : 1.0 / 32), 0) << name;
            if (antialias)
                EXPECT_LE(d.largest, 4) << name << " at " << d.where.x() << "," << d.where.y();
            else
                EXPECT_LE(d.differing, 10) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FastGradientFill,
                         ::testing::Values(QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied),
                         [](const auto& info) {
                             return std::string(info.param == QImage::Format_RGB32 ? "RGB32" : "ARGB32Premultiplied");
                         });

// A refused fill must return false and leave the picture alone, since the caller then has the
// general painter draw it. A part already laid would be blended twice.
TEST(FastPolygonFillLimits, RefusesWhatItCannotDrawAndLeavesTheImage)
{
    const std::vector<QPointF> triangle{{1, 1}, {20, 3}, {8, 19}};
    // The value in the last column is added to one coordinate. With 0 the triangle is valid and
    // the format alone is the reason to refuse; a NaN or an infinity stays one after the addition,
    // in a format that is otherwise accepted.
    const struct {
        const char* name;
        QImage::Format format;
        double poison;
    } cases[] = {
        {"non-premultiplied ARGB32", QImage::Format_ARGB32, 0},
        {"24-bit", QImage::Format_RGB888, 0},
        {"not a number", QImage::Format_RGB32, std::nan("")},
        {"infinite", QImage::Format_RGB32, HUGE_VAL},
    };
    for (const auto& c : cases) {
        QImage img(24, 24, c.format);
        img.fill(Qt::white);
        const QImage before = img;
        std::vector<QPointF> points = triangle;
        points[1].setX(points[1].x() + c.poison);
        EXPECT_FALSE(FillPolygonSolid(img, img.rect(), points.data(), 3, kOpaque, false, true)) << c.name;
        // The two images share their pixels until one is written to; a write through QImage
        // detaches the copy, so a change would show here.
        EXPECT_EQ(img, before) << c.name;
    }
}

TEST(FastGradientFillLimits, LeavesToQtWhatItCannotMatch)
{
    // The square and the format are ones the fill accepts, so only the gradient line can cause the
    // refusal.
    const std::vector<QPointF> square{{4, 4}, {20, 4}, {20, 20}, {4, 20}};
    const struct {
        const char* name;
        TwoStopGradient gradient;
    } cases[] = {
        {"a slanted line", {0, 0, 10, 10, 0, 0, kYellow, kDarkBlue, false}},
        {"no line", {5, 5, 5, 5, 0, 0, kYellow, kDarkBlue, false}},
        {"too short along x for fixed point", {5, 5, 5 + 1e-6, 5, 0, 0, kYellow, kDarkBlue, true}},
        {"too short along y for fixed point", {5, 5, 5, 5 + 1e-6, 0, 0, kYellow, kDarkBlue, true}},
        {"not a number", {5, std::nan(""), 5, 9, 0, 0, kYellow, kDarkBlue, true}},
    };
    for (const auto& c : cases) {
        QImage img(24, 24, QImage::Format_RGB32);
        img.fill(Qt::white);
        const QImage before = img;
        EXPECT_FALSE(FillPolygonLinearGradient(img, img.rect(), square.data(), 4, c.gradient, false, true)) << c.name;
        EXPECT_EQ(img, before) << c.name;
    }
}

// The same decision one level up, with brush objects: a brush is taken when its line follows an
// axis and it has exactly two colours, standing at the ends of the line.
TEST(FastGradientFillLimits, TakesOnlyTwoStopGradientBrushesAlongAnAxis)
{
    const PointF square[] = {{4, 4}, {20, 4}, {20, 20}, {4, 20}};
    const RectF area{2, 2, 20, 20};
    const ARGB yellow = MakeARGB(255, 250, 230, 40), blue = MakeARGB(255, 20, 60, 150);
    LinearGradientBrush threeStops(area, yellow, blue, LinearGradientModeHorizontal);
    const ARGB colours[] = {yellow, MakeARGB(255, 0, 255, 0), blue};
    const float positions[] = {0, 0.4f, 1};
    threeStops.SetPresetBlend(colours, positions, 3);
    LinearGradientBrush stopsInside(area, yellow, blue, LinearGradientModeVertical);
    // There are two stops, but the first stands at 0.2, not at 0. A stretch before it remains,
    // which a gradient known only by its two end colours cannot express.
    const float inside[] = {0.2f, 1};
    stopsInside.SetPresetBlend(colours, inside, 2);
    const struct {
        const char* name;
        LinearGradientBrush brush;
        bool taken;
    } cases[] = {
        {"along x", LinearGradientBrush(area, yellow, blue, LinearGradientModeHorizontal), true},
        {"along y", LinearGradientBrush(area, yellow, blue, LinearGradientModeVertical), true},
        {"diagonal", LinearGradientBrush(area, yellow, blue, LinearGradientModeForwardDiagonal), false},
        {"three stops", threeStops, false},
        {"a stop inside the line", stopsInside, false},
    };
    for (const auto& c : cases) {
        QImage img(24, 24, QImage::Format_RGB32);
        img.fill(Qt::white);
        const QImage before = img.copy();  // a shared image is left to Qt
        // The target holds pointers to this transform and to the image, so both must live until
        // the call returns.
        const QTransform none;
        EXPECT_EQ(TryFastFillPolygon({&img, &none, nullptr, true}, {}, c.brush, square, 4, false), c.taken) << c.name;
        // The picture must change exactly when the fill says it took the brush. This finds both a
        // refusal that has drawn something and an acceptance that has drawn nothing.
        EXPECT_EQ(img != before, c.taken) << c.name;
    }
}

// Rectangles on whole pixels have no partly covered edge pixels, so no tolerance is given: every
// pixel must equal Qt's.
TEST(FastRectangleFill, GivesQtsPixels)
{
    const struct {
        const char* name;
        QRect rect;
        QRgb colour;
        QRect clip;  // empty: the whole image
    } cases[] = {
        {"opaque", QRect(5, 7, 30, 20), kOpaque, {}},
        {"transparent colour", QRect(5, 7, 30, 20), kHalf, {}},
        {"clipped", QRect(5, 7, 30, 20), kHalf, QRect(10, 0, 40, 12)},
        {"beyond the image", QRect(-10, 30, 100, 40), kOpaque, {}},
        {"invisible colour", QRect(5, 7, 30, 20), qRgba(10, 20, 30, 0), {}},
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const auto& c : cases) {
            QImage qt = Background(format);
            {
                // The painter lives in its own block, so that it has finished before the image is
                // compared.
                QPainter p(&qt);
                if (!c.clip.isEmpty())
                    p.setClipRect(c.clip);
                p.fillRect(c.rect, QColor::fromRgba(c.colour));
            }
            QImage direct = Background(format);
            EXPECT_TRUE(FillRectangleSolid(direct, c.clip.isEmpty() ? direct.rect() : c.clip, c.rect, c.colour))
                << c.name;
            EXPECT_EQ(Compare(qt, direct).differing, 0) << c.name;
        }
    }
    QImage other(8, 8, QImage::Format_ARGB32);
    // The colours and the rectangle would do; the non-premultiplied format is the reason to
    // refuse.
    EXPECT_FALSE(FillRectangleSolid(other, other.rect(), other.rect(), kOpaque));
}

// Here true means that nothing remains to be done, in contrast to the refusals above. If these
// cases returned false, the caller would start the general painter just to draw nothing.
TEST(FastPolygonFillLimits, NothingToDrawIsDone)
{
    QImage img(24, 24, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QImage before = img;
    const std::vector<QPointF> triangle{{1, 1}, {20, 3}, {8, 19}};
    // Fewer than three vertices, an invisible colour, a clip beside the shape, a shape
    // beside the image.
    EXPECT_TRUE(FillPolygonSolid(img, img.rect(), triangle.data(), 2, kOpaque, false, true));
    EXPECT_TRUE(FillPolygonSolid(img, img.rect(), triangle.data(), 3, qRgba(255, 0, 0, 0), false, true));
    // The clip begins at x = 21 and the triangle ends at x = 20, so they have no pixel in common
    // though both lie inside the image.
    EXPECT_TRUE(FillPolygonSolid(img, QRect(21, 0, 3, 24), triangle.data(), 3, kOpaque, false, true));
    const std::vector<QPointF> away{{100, 100}, {120, 100}, {110, 120}};
    EXPECT_TRUE(FillPolygonSolid(img, img.rect(), away.data(), 3, kOpaque, false, true));
    EXPECT_EQ(img, before);
}

// On an image of another pixel ratio a painter scales what it draws: such fills are left
// to it, and come out as large as it draws them.
TEST(FastPolygonFillLimits, LeavesImagesOfAnotherPixelRatioToQt)
{
    const PointF square[4] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    // With a ratio of 2, the painter doubles all coordinates: the square from 2 to 8 covers the
    // image's pixels 4 to 15. That is why (15, 15) is black below and (17, 17) still white.
    img.setDevicePixelRatio(2);
    const QTransform none;
    EXPECT_FALSE(TryFastFillPolygon({&img, &none, nullptr, true}, {}, SolidBrush(MakeARGB(255, 0, 0, 0)), square, 4,
                                    false));
    {
        // The graphics object ends with this block, so its drawing is complete before the pixels
        // are read.
        Graphics g(&img);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.SetPixelOffsetMode(PixelOffsetModeHalf);
        g.FillPolygon(SolidBrush(MakeARGB(255, 0, 0, 0)), square, 4);
    }
    EXPECT_EQ(img.pixel(15, 15), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(17, 17), qRgb(255, 255, 255));
}

// A fill cut to a region of many rectangles gives, inside the region, the very pixels of
// the uncut fill, and leaves every pixel outside it: Qt cuts its spans so.
TEST(FastPolygonFillMask, CutsTheFillToTheRegion)
{
    const std::vector<QPointF> star = Star({30, 22}, 21, 8, 7);
    // A slanted triangle breaks up into many rectangles. The added one reaches past the right and
    // lower edges of the 64 by 48 image, so the cut must also hold where the region goes beyond
    // it.
    const QRegion region = QRegion(QPolygon({QPoint(2, 2), QPoint(58, 10), QPoint(20, 40)})) + QRegion(40, 30, 30, 30);
    // A region of a single rectangle would test no more than an ordinary clip does.
    ASSERT_GT(region.rectCount(), 1);
    // One gradient changes along x and ends partly transparent, the other changes along y and
    // repeats, so colours that vary within a row and colours that vary from row to row are both
    // cut.
    const TwoStopGradient along{5, 3, 45, 3, 0, 0, qRgba(250, 230, 40, 255), qRgba(20, 60, 150, 200), false};
    const TwoStopGradient down{5, 3, 5, 40, 0, 0, qRgba(20, 60, 150, 255), qRgba(250, 230, 40, 255), true};
    const struct {
        const char* name;
        // Each entry draws the same shape with or without a mask; a null mask gives the uncut fill
        // that serves as the reference.
        std::function<bool(QImage&, const QRegion*)> fill;
    } cases[] = {
        {"solid",
         [&](QImage& img, const QRegion* mask) {
             return FillPolygonSolid(img, img.rect(), star.data(), int(star.size()), kHalf, false, true, mask);
         }},
        {"solid, aliased",
         [&](QImage& img, const QRegion* mask) {
             return FillPolygonSolid(img, img.rect(), star.data(), int(star.size()), kOpaque, true, false, mask);
         }},
        {"gradient along x",
         [&](QImage& img, const QRegion* mask) {
             return FillPolygonLinearGradient(img, img.rect(), star.data(), int(star.size()), along, false, true, mask);
         }},
        {"gradient along y",
         [&](QImage& img, const QRegion* mask) {
             return FillPolygonLinearGradient(img, img.rect(), star.data(), int(star.size()), down, true, true, mask);
         }},
    };
    for (const auto& c : cases)
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            const QImage background = Background(format);
            // Both start from deep copies of one background, so neither drawing can reach the
            // other's pixels or the reference.
            QImage whole = background.copy(), cut = background.copy();
            ASSERT_TRUE(c.fill(whole, nullptr)) << c.name;
            ASSERT_TRUE(c.fill(cut, &region)) << c.name;
            int wrong = 0;
            for (int y = 0; y < cut.height(); ++y)
                for (int x = 0; x < cut.width(); ++x)
                    wrong += cut.pixel(x, y) != (region.contains(QPoint(x, y)) ? whole : background).pixel(x, y);
            EXPECT_EQ(wrong, 0) << c.name;
            // If the region missed the star, the loop above would find no fault in an empty
            // drawing; this shows that something was laid.
            EXPECT_NE(cut, background) << c.name;
        }
}

// Through a graphics object: an image of a format the direct fill takes against one it
// leaves to Qt, with the same operations.
QImage ThroughGraphics(QImage::Format format, const std::function<void(Graphics&)>& draw)
{
    QImage img = Background(format);
    gdi::DC dc(&img);
    {
        // Qt allows one active painter on an image at a time. The graphics object is given a way
        // to end the context's painting, and the context a way to end the painter that the
        // graphics object keeps.
        Graphics g(&img, [&dc] { dc.EndPainting(); });
        g.KeepPainter(true);
        dc.SetOtherPainter(g.PainterEnder());
        draw(g);
    }
    // Read after the graphics object is gone, so that its kept painter has finished. One common
    // format lets the results of both kinds of image be compared.
    return img.convertToFormat(QImage::Format_RGB32);
}

// Exact: left to Qt on both images.
enum class Match { Exact, Antialiased, Aliased };

TEST(FastPolygonFillGraphics, GivesThePixelsOfTheGeneralWay)
{
    const std::vector<QPointF> star = Star({30, 22}, 19, 8, 7);
    std::vector<PointF> points;
    for (const QPointF& p : star)
        points.push_back({float(p.x()), float(p.y())});
    // The count and the points are captured by reference in the entries below, so they must not
    // change before the entries are run.
    const int n = int(points.size());
    const struct {
        const char* name;
        std::function<void(Graphics&)> draw;
        Match match;
    } cases[] = {
        {"smooth, translated, both rules",
         [&](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             // The shift has fractions of a pixel, so the edges fall elsewhere within the pixels
             // than the vertices alone would put them, in both fills that follow.
             g.TranslateTransform(3.25f, -2.5f);
             g.FillPolygon(SolidBrush(MakeARGB(255, 200, 30, 40)), points.data(), n, FillModeWinding);
             g.FillPolygon(SolidBrush(MakeARGB(120, 20, 40, 200)), points.data(), n, FillModeAlternate);
         },
         Match::Antialiased},
        {"aliased, half-pixel offset, rectangle clip",
         [&](Graphics& g) {
             g.SetPixelOffsetMode(PixelOffsetModeHalf);
             // The clip is a whole-pixel rectangle, which cuts pixels off without making any of
             // them partly covered.
             g.SetClip(Rect{5, 6, 40, 30});
             g.FillPolygon(SolidBrush(MakeARGB(255, 200, 30, 40)), points.data(), n);
         },
         Match::Aliased},
        {"filled and outlined",
         [&](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeHighQuality);
             // Filling and outlining come from one call, so the outline has to lie over the fill
             // at the same place on both images, whichever way the fill was drawn.
             g.FillAndDrawPolygon(SolidBrush(MakeARGB(255, 250, 200, 0)), Pen(MakeARGB(255, 0, 0, 0), 1),
                                  points.data(), n);
         },
         Match::Antialiased},
        {"two-stop gradients along x and y, translated",
         [&](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             g.TranslateTransform(1.5f, 0.25f);
             LinearGradientBrush across(RectF{5, 3, 40, 30}, MakeARGB(255, 250, 230, 40), MakeARGB(200, 20, 60, 150),
                                        LinearGradientModeHorizontal);
             g.FillAndDrawPolygon(across, Pen(MakeARGB(255, 0, 0, 0), 1), points.data(), n);
             LinearGradientBrush down(RectF{10, 8, 30, 20}, MakeARGB(255, 20, 60, 150), MakeARGB(255, 250, 230, 40),
                                      LinearGradientModeVertical);
             // The star reaches from about 3 to 41 in y, past both ends of the brush's stretch
             // from 8 to 28, so the wrap mode decides the colours of its upper and lower parts.
             down.SetWrapMode(WrapModeClamp);
             g.FillPolygon(down, points.data(), n);
         },
         Match::Antialiased},
        {"rectangles on whole pixels, one clipped",
         [&](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             g.SetPixelOffsetMode(PixelOffsetModeHalf);
             g.FillRectangle(SolidBrush(MakeARGB(255, 200, 30, 40)), RectF{3, 4, 30, 20});
             // The clip is set between the two fills and cuts only the second one. That one is
             // half transparent and lies over the first.
             g.SetClip(Rect{10, 10, 40, 30});
             g.FillRectangle(SolidBrush(MakeARGB(120, 20, 40, 200)), RectF{6, 2, 40, 30});
         },
         Match::Exact},
        {"rotated", [&](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             // A turned shape is left to the general painter on both images, so not a single pixel
             // may differ.
             g.RotateTransform(10);
             g.FillPolygon(SolidBrush(MakeARGB(255, 200, 30, 40)), points.data(), n);
         },
         Match::Exact},
        {"clipped to an ellipse", [&](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             GraphicsPath ellipse;
             ellipse.AddEllipse(RectF{10, 5, 40, 30});
             // A curved clip that cuts through the star covers some pixels only in part. The fill
             // is left to Qt, and the two pictures must be equal.
             g.SetClip(ellipse);
             g.FillPolygon(SolidBrush(MakeARGB(255, 200, 30, 40)), points.data(), n);
         },
         Match::Exact},
        {"clipped to a region of many rectangles, partly outside", [&](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             g.SetClip(QRegion(QPolygon({QPoint(2, 2), QPoint(58, 10), QPoint(20, 40)})));
             g.FillPolygon(SolidBrush(MakeARGB(255, 200, 30, 40)), points.data(), n);
         },
         Match::Antialiased},
        {"a gradient clipped to a region of many rectangles", [&](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             g.SetClip(QRegion(QPolygon({QPoint(2, 2), QPoint(58, 10), QPoint(20, 40)})));
             LinearGradientBrush across(RectF{5, 3, 40, 30}, MakeARGB(255, 250, 230, 40), MakeARGB(200, 20, 60, 150),
                                        LinearGradientModeHorizontal);
             g.FillPolygon(across, points.data(), n);
         },
         Match::Antialiased},
        {"a region clip holding the shape", [&](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             // This region holds the whole star, whose x runs from about 12 to 49 and y from about
             // 3 to 41. The clip is no rectangle but cuts nothing away.
             g.SetClip(QRegion(QPolygon({QPoint(0, 0), QPoint(60, 0), QPoint(60, 44), QPoint(30, 48), QPoint(0, 44)})));
             g.FillPolygon(SolidBrush(MakeARGB(255, 200, 30, 40)), points.data(), n);
         },
         Match::Antialiased},
        {"a convex clip path holding the shape", [&](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             GraphicsPath hexagon;
             // The corners lie on half pixels, so the clip's own border is partly covered, but the
             // star stays well inside it. The clip therefore has no effect on the star's pixels.
             const PointF corners[6] = {{8, 0.5f}, {52, 0.5f}, {59.5f, 22}, {52, 45}, {8, 45}, {0.5f, 22}};
             hexagon.AddPolygon(corners, 6);
             g.SetClip(hexagon);
             g.FillPolygon(SolidBrush(MakeARGB(255, 200, 30, 40)), points.data(), n);
         },
         Match::Antialiased},
        {"clipped to a fractional rectangle", [&](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             // A clip edge at 10.5 covers half of the pixels in its column, which a clip of whole
             // pixels cannot express.
             g.SetClip(RectF{10.5f, 5.25f, 30, 20});
             g.FillPolygon(SolidBrush(MakeARGB(255, 200, 30, 40)), points.data(), n);
         },
         Match::Exact},
    };
    for (const auto& c : cases) {
        // The same calls run on a format the direct fill accepts and on one it refuses, so the
        // second picture is Qt's own and serves as the reference.
        const QImage direct = ThroughGraphics(QImage::Format_RGB32, c.draw);
        const QImage general = ThroughGraphics(QImage::Format_ARGB32, c.draw);
        const Difference d = Compare(direct, general);
        switch (c.match) {
        case Match::Exact: EXPECT_EQ(d.differing, 0) << c.name << " at " << d.where.x() << "," << d.where.y(); break;
        case Match::Antialiased:
            EXPECT_LE(d.largest, 4) << c.name << " at " << d.where.x() << "," << d.where.y();
            break;
        // Without antialiasing a pixel on an edge is either drawn or not, so a single difference
        // can be as large as the colours allow; the number of such pixels is limited instead of
        // their size.
        case Match::Aliased: EXPECT_LE(d.differing, 3) << c.name; break;
        }
    }
}

}  // namespace
// A drawing that lays pixels more than once (a see-through thin polyline over itself,
// whose short pieces meet again and again) recorded once and laid at whole-pixel places
// over a background of every level: the very pixels drawing it there gives. Where the
// device's edge or the clip cuts it, it is refused and nothing is laid.
TEST(FastLaidLevels, GiveTheRecordedDrawingsPixelsAnywhere)
{
    // Draws the same polyline at a given whole-pixel place. Its 25 points move 0.9 to the right
    // each time and jump up and down, and two long strokes lead back over them, so many pixels are
    // covered more than once. All of it fits in the 30 by 18 sprite below.
    const auto draw = [](QImage& Img, QPoint At, QColor Colour) {
        Graphics g(&Img);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.TranslateTransform(float(At.x()), float(At.y()));
        std::vector<PointF> zigzag;
        for (int i = 0; i <= 24; ++i)
            zigzag.push_back({2 + i * 0.9f, 3 + float(std::fmod(i * 7.3, 11.0))});
        zigzag.push_back({3, 12});
        zigzag.push_back({20, 4});
        g.DrawLines(Pen(MakeARGB(Colour.alpha(), Colour.red(), Colour.green(), Colour.blue()), 1), zigzag.data(),
                    int(zigzag.size()));
    };
    // A background with every level in every channel.
    const auto background = [] {
        QImage img(96, 64, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // Multiplying by odd numbers and keeping the remainder spreads the levels over the
                // picture. The alpha runs from 128 to 255, so the target is partly transparent as
                // well; qPremultiply is needed because setPixel stores the value as given.
                const int v = (x * 37 + y * 91) % 256;
                img.setPixel(x, y, qPremultiply(qRgba(v, 255 - v, (v * 5) % 256, 255 - (y * 3) % 128)));
            }
        return img;
    };
    for (const QColor colour : {QColor(20, 40, 200, 255), QColor(200, 30, 30, 140)}) {
        QImage sprite(30, 18, QImage::Format_ARGB32_Premultiplied);
        LaidLevels levels;
        // The drawing is recorded at the origin, so the sprite's upper left corner is the place
        // given when it is laid. A pixel covered twice by a transparent pen cannot be laid as one
        // plain colour, and the levels carry what is needed for it.
        RecordLaidLevels(sprite, levels, [&](QImage& Img) { draw(Img, {}, colour); });
        EXPECT_FALSE(levels.Pixels.empty()) << "the pieces meet: some pixels are laid twice";
        QImage laid = background(), direct = background();
        const QTransform none;
        // The target refers to the image by pointer, so the later calls lay onto the same picture,
        // one over the other.
        const FastFillTarget target{&laid, &none, nullptr, true, 0, nullptr};
        // The places lie wholly inside the image: from (60, 40) the sprite ends at (90, 58),
        // within 96 by 64. The last one overlaps the second, so it is also laid over pixels that
        // are no longer the background.
        for (const QPoint at : {QPoint(0, 0), QPoint(31, 7), QPoint(60, 40), QPoint(33, 9)}) {
            ASSERT_TRUE(TryFastLayLevels(target, {}, sprite, levels, at.x(), at.y()));
            draw(direct, at, colour);
        }
        const Difference d = Compare(laid, direct);
        // No tolerance: the sprite must give what drawing the lines at each place gives, to the
        // last step of each channel.
        EXPECT_EQ(d.differing, 0) << "first at " << d.where.x() << "," << d.where.y();

        // Cut by the edge, or by a clip of the rectangle beside it: refused, untouched.
        const QImage before = laid.copy();
        // From x = 80 the sprite would end at 110, past the image's width of 96.
        EXPECT_FALSE(TryFastLayLevels(target, {}, sprite, levels, 80, 10));
        const QRegion clip(QRect(0, 0, 40, 40));
        const FastFillTarget clipped{&laid, &none, nullptr, true, 0, &clip};
        // The clip ends at 40 in both directions, while the sprite would reach to 50 and 48. At
        // (5, 5) it ends at 35 and 23, inside the clip, and is taken.
        EXPECT_FALSE(TryFastLayLevels(clipped, {}, sprite, levels, 20, 30));
        EXPECT_EQ(Compare(laid, before).differing, 0);
        EXPECT_TRUE(TryFastLayLevels(clipped, {}, sprite, levels, 5, 5));
        EXPECT_GT(Compare(laid, before).differing, 0) << "laid inside the clip";
    }
}

}  // namespace fast_polygon_fill_test

namespace fast_polygon_fill_test {
namespace {

// Each pixel laid as a fill lays its colour: s + d·(255 − alpha of s), each channel of d
// scaled with Qt's rounding, the sum taken as one 32-bit word.
void BlendPlainly(QImage& device, const QRect& clip, const QImage& sprite, QPoint at)
{
    // The reference for the faster blend, one pixel and one channel at a time. Pixels outside the
    // clip or the device are passed over, so the sprite may lie partly or wholly outside.
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x) {
            const QPoint p = at + QPoint(x, y);
            if (!clip.contains(p) || !device.rect().contains(p))
                continue;
            // The words are read as stored, premultiplied, without any conversion that could round
            // them.
            const std::uint32_t s = reinterpret_cast<const std::uint32_t*>(sprite.constScanLine(y))[x];
            auto& d = reinterpret_cast<std::uint32_t*>(device.scanLine(p.y()))[p.x()];
            std::uint32_t scaled = 0;
            for (int c = 0; c < 4; ++c) {
                // The shift and the added 0x80 divide by 255 with rounding. For a channel of 200
                // under a sprite alpha of 128, t = 200 x 127 = 25400, and (25400 + 99 + 128) >> 8
                // gives 100, for an exact 99.6.
                const std::uint32_t t = ((d >> (8 * c)) & 0xFF) * (255 - (s >> 24));
                scaled |= ((t + (t >> 8) + 0x80) >> 8) << (8 * c);
            }
            // Adding whole words needs no carry between channels: a premultiplied channel of s is
            // at most its alpha a, and the scaled channel of d at most 255 - a, so each sum stays
            // within 255.
            d = s + scaled;
        }
}

}  // namespace

// Sprites of random premultiplied pixels, with runs of clear and of opaque ones, laid at
// places inside, across the edges and under a clip rectangle, on both formats of device,
// with and without their runs: every pixel is the plain per-pixel blend's.
TEST(FastBlendImage, GivesThePlainBlendsPixels)
{
    // The fixed seed makes a failing round come back when the test is run again.
    std::mt19937 random(80);
    // Gives a number from 0 to the limit, the limit included; a limit of 0 gives 0.
    const auto byte = [&](int limit) { return int(random() % unsigned(limit + 1)); };
    for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32})
        for (int round = 0; round < 40; ++round) {
            // Widths from 1 to 38 leave rows that do not divide evenly into groups of four, down
            // to single pixels.
            QImage sprite(1 + byte(37), 1 + byte(20), QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < sprite.height(); ++y) {
                auto* line = reinterpret_cast<std::uint32_t*>(sprite.scanLine(y));
                for (int x = 0; x < sprite.width(); ++x) {
                    // Runs of one kind, so that groups of four are wholly clear or opaque.
                    const int kind = (x / 5 + y + round) % 4;
                    // One kind in four is wholly clear, one opaque, and the other two have a
                    // random alpha. The pattern moves by one with each row and round, so runs
                    // begin at changing columns.
                    const int alpha = kind == 0 ? 0 : kind == 1 ? 255 : byte(255);
                    // Each channel is drawn from 0 to the pixel's alpha, as a premultiplied colour
                    // requires. A larger one could overflow into the next channel when the words
                    // are added.
                    line[x] = alpha == 0 && byte(3) != 0
                                  ? 0u
                                  : qRgba(byte(alpha), byte(alpha), byte(alpha), alpha);
                }
            }
            QImage device(64, 48, format);
            for (int y = 0; y < device.height(); ++y)
                for (int x = 0; x < device.width(); ++x) {
                    // An RGB32 pixel keeps an alpha byte of 255, and the blend leaves it so: a
                    // sprite alpha of a adds to 255 - a. The whole words can therefore be compared
                    // in this format as well.
                    const int a = format == QImage::Format_RGB32 ? 255 : byte(255);
                    device.setPixel(x, y, qRgba(byte(a), byte(a), byte(a), a));
                }
            QImage plain = device.copy();
            // The place runs from -16 to 64 in x and from -16 to 48 in y, so the sprite is cut at
            // each side of the 64 by 48 device or misses it entirely. Such a miss must still
            // return true.
            const QPoint at(byte(80) - 16, byte(64) - 16);
            // Every third round has a random clip, which may itself reach past the device; the
            // others use the whole device.
            const QRect clip = round % 3 == 0 ? QRect(byte(30), byte(20), 1 + byte(40), 1 + byte(30)) : device.rect();
            BlendPlainly(plain, clip, sprite, at);
            SpriteRuns runs, otherSize;
            runs.Build(sprite);
            // The runs of an image one column wider do not describe this sprite. Given with it,
            // they must not change the result.
            otherSize.Build(sprite.copy(0, 0, sprite.width() + 1, sprite.height()));
            // Laid pixel by pixel, by its runs, and with runs of another image (not used).
            for (const SpriteRuns* given : {static_cast<const SpriteRuns*>(nullptr), static_cast<const SpriteRuns*>(&runs), static_cast<const SpriteRuns*>(&otherSize)}) {
                QImage laid = device.copy();
                const QRegion clipRegion(clip);
                const QTransform none;
                // The clip is passed only in the rounds that have one, otherwise a null pointer.
                // The region is a local of the loop because the target merely points to it.
                const FastFillTarget target{&laid, &none, nullptr, false, 0, round % 3 == 0 ? &clipRegion : nullptr};
                ASSERT_TRUE(TryFastBlendImage(target, {}, sprite, at.x(), at.y(), given));
                // Word by word: premultiplied pixels that differ may look alike once converted.
                int differing = 0;
                QPoint first(-1, -1);
                for (int y = 0; y < laid.height(); ++y)
                    for (int x = 0; x < laid.width(); ++x)
                        if (reinterpret_cast<const std::uint32_t*>(laid.constScanLine(y))[x] !=
                                reinterpret_cast<const std::uint32_t*>(plain.constScanLine(y))[x] &&
                            differing++ == 0)
                            first = QPoint(x, y);
                EXPECT_EQ(differing, 0) << "format " << format << " round " << round << " runs "
                                        << (given == &runs ? "own" : given ? "other" : "none") << " first at "
                                        << first.x() << "," << first.y();
            }
        }
}

}  // namespace fast_polygon_fill_test
