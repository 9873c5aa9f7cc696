// A long polyline drawn in column strips on several threads gives the pixels of the same
// polyline drawn whole, and lines that strips could change are drawn whole.
#include "platform/gdiplus/GdiPlusGraphics.h"
#include "support/PictureCompare.h"

#include <QImage>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace gdi_plus_strips_test {
using namespace gdiplus;

namespace {

// In every shape but BackAndForth and WithNaN, x runs one way at the counts used here, rising or,
// for Falling, falling.
enum class Shape { Saw, Fractional, PixelSteps, Gaps, LongJumps, Falling, BackAndForth, WithNaN };

// Builds the points from the shape and count alone, so two calls with the same arguments return
// the same line and their drawings can be compared pixel by pixel.
std::vector<PointF> makePoints(Shape shape, int count)
{
    std::vector<PointF> p;
    p.reserve(std::size_t(count));
    // The seed is fixed and local, so each call restarts the same sequence. A seed kept between
    // calls would give the whole and the strip drawing different points.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // The multiplication wraps modulo 2^32, which is well defined for an unsigned type.
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, so the quotient is at least 0 and below 1.
        return double(seed >> 8) / double(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        // t stays below 1, as the last point has i = count - 1.
        const double t = double(i) / count;
        switch (shape) {
        case Shape::Saw:  // whole pixels, many points per column, as a dense series gives
            p.push_back({float(std::round(20 + 360 * t)), float(std::round(150 + 100 * std::sin(t * 9) + (i % 13) * 3))});
            break;
        case Shape::Fractional:
            // At 6000 points x advances by 370 / 6000, about 0.062, per point. The jitter stays
            // below 0.05, so x never steps back. A larger jitter or count could break that.
            p.push_back({float(15 + 370 * t + next() * 0.05), float(40 + 220 * next())});
            break;
        case Shape::PixelSteps:  // steep segments up to a pixel wide, across every strip edge
            // x stands still for nine points, then moves by 0.3 to 1.0. Only the first point,
            // which has no predecessor, takes 12.3.
            p.push_back({float(p.empty() ? 12.3 : p.back().X + (i % 10 == 0 ? 0.3 + 0.7 * next() : 0)),
                         float(20 + 260 * next())});
            break;
        case Shape::Gaps:  // a dense line with long steps here and there
            // floor(t * 8) goes from 0 to 7, so there are seven extra steps of 12 pixels and the
            // line ends near x = 354.
            p.push_back({float(std::round(20 + 250 * t) + 12 * std::floor(t * 8)), float(std::round(150 + 80 * std::sin(t * 7)) + (i % 9) * 2)});
            break;
        case Shape::LongJumps:  // mostly one column, now and then a long steep or shallow step
            // Point 89 of a group moves 20 to the right and the next group starts 5 further: x
            // goes 10, 30, 35, 55, 60. With 6000 points the line runs far past the right edge of
            // the 400 pixel wide image.
            p.push_back({float(10 + 25 * (i / 90) + (i % 90 == 89 ? 20 : 0)), float(i % 90 == 0 ? 290 * next() : 150 + (i % 7))});
            break;
        case Shape::Falling:
            p.push_back({float(390 - 380 * t), float(150 + 120 * std::sin(t * 31) + (i % 5))});
            break;
        case Shape::BackAndForth:
            p.push_back({float(200 + 180 * std::sin(t * 40)), float(20 + 260 * t)});
            break;
        case Shape::WithNaN:
            // One NaN x in the middle, with ordinary points on both sides of it.
            p.push_back({i == count / 2 ? std::numeric_limits<float>::quiet_NaN() : float(10 + 380 * t),
                         float(150 + 90 * std::cos(t * 17))});
            break;
        }
    }
    return p;
}

// The table fills this by position, so the order of the fields matters. The defaults describe an
// opaque, solid, antialiased line one pixel wide, and a row states only what differs, up to its
// last changed field.
struct Case {
    const char* name;
    Shape shape;
    bool strips;  // whether the line goes through the strips
    int count = 6000;
    ARGB colour = MakeARGB(255, 200, 30, 40);
    float width = 1;
    DashStyle dash = DashStyleSolid;
    SmoothingMode smoothing = SmoothingModeHighQuality;
    PixelOffsetMode offset = PixelOffsetModeHighQuality;
    bool clip = false;
    bool translate = false;
    bool rotate = false;
};

// Draws one case on a fresh white image, whole or in strips. Everything before the branch is
// shared, so the two results can differ only by the way the line is drawn. Only the strip way can
// raise runs.
QImage draw(const Case& c, QImage::Format format, bool inStrips, std::atomic<int>& runs)
{
    QImage img(400, 300, format);
    img.fill(Qt::white);
    Graphics g(&img);
    g.SetSmoothingMode(c.smoothing);
    g.SetPixelOffsetMode(c.offset);
    if (c.clip)
        g.SetClip(Rect{37, 61, 290, 170});  // the line leaves it on every side
    if (c.translate)
        g.TranslateTransform(13.5f, -7.25f);
    if (c.rotate)
        g.RotateTransform(3);
    Pen pen(c.colour, c.width);
    pen.SetDashStyle(c.dash);
    pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    const std::vector<PointF> points = makePoints(c.shape, c.count);
    if (!inStrips) {
        g.DrawLines(pen, points.data(), int(points.size()));
        return img;
    }
    // Every strip on a thread of its own, so that they really paint at once.
    auto runner = [&runs](int count, const std::function<void(int)>& proc) {
        // Counts calls of the runner, not strips: four strips in one call add one.
        ++runs;
        std::vector<std::thread> threads;
        for (int k = 0; k < count; ++k)
            threads.emplace_back(proc, k);
        // All threads are joined before the runner returns, so no strip is still painting when the
        // image is handed back. Destroying a thread that was not joined would also end the
        // program.
        for (std::thread& t : threads)
            t.join();
    };
    EXPECT_EQ(g.DrawLinesInStrips(pen, points.data(), int(points.size()), 4, runner), Ok);
    return img;
}

TEST(LineStrips, StripsGiveTheWholeLinesPixels)
{
    // Rows marked true must use the runner, rows marked false must not. The transparent row would
    // reveal a pixel painted by two strips, since blending alpha 120 twice gives another colour
    // than blending it once.
    const Case cases[] = {
        {"dense saw", Shape::Saw, true},
        {"fractional points", Shape::Fractional, true},
        {"steps of up to a pixel", Shape::PixelSteps, true},
        {"long steps here and there", Shape::Gaps, true},
        {"long steps everywhere", Shape::LongJumps, true},
        {"falling x", Shape::Falling, true},
        {"clipped on every side", Shape::Saw, true, 6000, MakeARGB(255, 200, 30, 40), 1, DashStyleSolid,
         SmoothingModeHighQuality, PixelOffsetModeHighQuality, true},
        {"long steps, clipped", Shape::Gaps, true, 6000, MakeARGB(255, 200, 30, 40), 1, DashStyleSolid,
         SmoothingModeHighQuality, PixelOffsetModeHighQuality, true},
        {"centre shift", Shape::Fractional, true, 6000, MakeARGB(255, 200, 30, 40), 1, DashStyleSolid,
         SmoothingModeAntiAlias, PixelOffsetModeNone},
        {"translated", Shape::Saw, true, 6000, MakeARGB(255, 200, 30, 40), 1, DashStyleSolid,
         SmoothingModeHighQuality, PixelOffsetModeHighQuality, true, true},
        {"transparent colour", Shape::Saw, true, 6000, MakeARGB(120, 20, 60, 200)},
        {"hairline", Shape::Fractional, true, 6000, MakeARGB(255, 0, 0, 0), 0},
        // Drawn whole:
        {"x back and forth", Shape::BackAndForth, false},
        {"a NaN point", Shape::WithNaN, false},
        {"few points", Shape::Saw, false, 500},
        {"dashed", Shape::Saw, false, 6000, MakeARGB(255, 200, 30, 40), 1, DashStyleDash},
        {"wide pen", Shape::Saw, false, 6000, MakeARGB(255, 200, 30, 40), 3},
        {"aliased", Shape::Saw, false, 6000, MakeARGB(255, 200, 30, 40), 1, DashStyleSolid,
         SmoothingModeHighSpeed},
        {"rotated", Shape::Saw, false, 6000, MakeARGB(255, 200, 30, 40), 1, DashStyleSolid,
         SmoothingModeHighQuality, PixelOffsetModeHighQuality, false, false, true},
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << ", format " << int(format));
            // A new counter for each case, so the expected count is exactly 1 or 0.
            std::atomic<int> runs{0};
            const QImage whole = draw(c, format, false, runs);
            const QImage strips = draw(c, format, true, runs);
            // Equal pixels alone would also result if the strips were never used, so the path
            // taken is checked separately.
            EXPECT_EQ(runs.load(), c.strips ? 1 : 0);
            EXPECT_EQ(testsupport::DifferingPixels(whole, strips), 0);
            EXPECT_NE(whole, QImage(whole.size(), format)) << "something was drawn";
        }
    }
}

TEST(LineStrips, OtherDevicesAndBadInput)
{
    std::atomic<int> runs{0};
    // Runs the strips one after another, which is enough here because the test only asks whether
    // the runner is called.
    auto runner = [&runs](int count, const std::function<void(int)>& proc) {
        ++runs;
        for (int k = 0; k < count; ++k)
            proc(k);
    };
    const std::vector<PointF> points = makePoints(Shape::Saw, 4000);
    Pen pen(MakeARGB(255, 0, 0, 0), 1);
    // An image of another depth shares bytes between columns: drawn whole.
    QImage mono(400, 300, QImage::Format_Grayscale8);
    mono.fill(255);
    Graphics g(&mono);
    // An aliased line is drawn whole anyway, so antialiasing is on to keep that from being the
    // reason here.
    g.SetSmoothingMode(SmoothingModeHighQuality);
    EXPECT_EQ(g.DrawLinesInStrips(pen, points.data(), int(points.size()), 4, runner), Ok);
    EXPECT_EQ(runs.load(), 0);
    QImage blank(mono.size(), mono.format());
    blank.fill(255);
    EXPECT_NE(mono, blank) << "drawn whole";
    // No runner, one strip, or no points.
    EXPECT_EQ(g.DrawLinesInStrips(pen, points.data(), int(points.size()), 4, {}), Ok);
    EXPECT_EQ(g.DrawLinesInStrips(pen, points.data(), int(points.size()), 1, runner), Ok);
    // A null array is refused even with a count of 10, and below a single point is refused because
    // it makes no line.
    EXPECT_EQ(g.DrawLinesInStrips(pen, nullptr, 10, 4, runner), InvalidParameter);
    EXPECT_EQ(g.DrawLinesInStrips(pen, points.data(), 1, 4, runner), InvalidParameter);
    // The counter was never reset, so this covers every call in the test.
    EXPECT_EQ(runs.load(), 0);
}

}  // namespace
}  // namespace gdi_plus_strips_test
