// The 3D projection of the device canvas and its inverse.
#include "chart/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace projection_test {
using namespace duz;

namespace {

struct Projected {
    TView3DOptions options;
    std::unique_ptr<charttest::RenderFixture> fixture;

    Projected(int Width, int Height, int MaxDepth, const std::function<void(TView3DOptions&)>& setup)
    {
        setup(options);
        fixture = std::make_unique<charttest::RenderFixture>(Width, Height, &options, MaxDepth);
    }
    TDuzCanvas3D& c() { return fixture->Canvas(); }
};

}  // namespace

TEST(Projection, OrthogonalMovesDepthRightAndUp)
{
    Projected p(200, 100, 0, [](TView3DOptions& o) { o.SetOrthoAngle(45); });
    const TPoint a = p.c().Calculate3DPosition(50, 50, 0);
    const TPoint b = p.c().Calculate3DPosition(50, 50, 10);
    EXPECT_EQ(a, (TPoint{50, 50}));
    EXPECT_EQ(b, (TPoint{60, 40}));
}

TEST(Projection, OrthoAngleFactors)
{
    struct Case {
        int angle;
        double orthoX;
        double orthoY;
    } cases[] = {{45, 1, 1}, {135, -1, 1}, {90, 1, 1}, {30, 1, std::tan(30 * DuzPiStep)}};
    for (const auto& c : cases) {
        Projected p(100, 100, 0, [&](TView3DOptions& o) { o.SetOrthoAngle(c.angle); });
        EXPECT_DOUBLE_EQ(p.c().IOrthoX, c.orthoX) << c.angle;
        EXPECT_NEAR(p.c().IOrthoY, c.orthoY, 1e-12) << c.angle;
    }
}

TEST(Projection, NoRotationIsIdentityPlusOffsets)
{
    Projected p(300, 200, 100, [](TView3DOptions& o) {
        o.SetOrthogonal(false);
        o.SetElevation(0);
        o.SetRotation(0);
        o.SetPerspective(0);
        o.SetHorizOffset(7);
        o.SetVertOffset(-3);
    });
    for (const TPoint3D q : {TPoint3D{0, 0, 0}, TPoint3D{40, 120, 50}, TPoint3D{299, 5, 100}})
        EXPECT_EQ(p.c().Calculate3DPosition(q), (TPoint{q.x + 7, q.y - 3})) << q.x;
}

TEST(Projection, PerspectiveFactorFromTheChartWidth)
{
    Projected off(600, 400, 100, [](TView3DOptions& o) {
        o.SetOrthogonal(false);
        o.SetPerspective(0);
    });
    EXPECT_FALSE(off.c().IHasPerspec);
    Projected on(600, 400, 100, [](TView3DOptions& o) {
        o.SetOrthogonal(false);
        o.SetPerspective(15);
    });
    EXPECT_TRUE(on.c().IHasPerspec);
    EXPECT_DOUBLE_EQ(on.c().IZoomPerspec, 15 * 1.0 * (1.0 / 120.0) / 600);
}

TEST(Projection, InverseUndoesTheRotationAtAKnownDepth)
{
    struct View {
        double elevation, rotation;
        int tilt;
    } views[] = {{345, 345, 0}, {0, 30, 0}, {315, 60, 0}, {20, 300, 0}, {345, 345, 15}, {30, 10, -20}};
    for (const auto& v : views) {
        Projected p(400, 300, 200, [&](TView3DOptions& o) {
            o.SetOrthogonal(false);
            o.SetPerspective(0);
            o.SetElevationFloat(v.elevation);
            o.SetRotationFloat(v.rotation);
            o.SetTilt(v.tilt);
            o.SetZoom(120);
        });
        for (const TPoint3D q : {TPoint3D{100, 80, 0}, TPoint3D{250, 200, 150}, TPoint3D{10, 290, 60}}) {
            const TPoint s = p.c().Calculate3DPosition(q);
            int x = s.X, y = s.Y;
            p.c().Calculate2DPosition(x, y, q.z);
            EXPECT_NEAR(x, q.x, 2) << v.elevation << "/" << v.rotation << "/" << v.tilt;
            EXPECT_NEAR(y, q.y, 2) << v.elevation << "/" << v.rotation << "/" << v.tilt;
        }
    }
}

TEST(Projection, OrthogonalInverse)
{
    Projected p(200, 200, 50, [](TView3DOptions& o) { o.SetZoom(150); });
    const TPoint s = p.c().Calculate3DPosition(30, 40, 20);
    int x = s.X, y = s.Y;
    p.c().Calculate2DPosition(x, y, 20);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
}

// A value far off its axis is placed at the int range's end; measured from the centre it
// once wrapped to the other end (a theme file drew that way, found by fuzzing). Projected
// and taken back, such a point stays at its own end, within the centre's offset.
TEST(Projection, PointsAtTheIntRangesEndsStayAtTheirEnds)
{
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    struct View {
        const char* what;
        bool orthogonal;
        int depth;
    } views[] = {{"orthogonal", true, 0}, {"orthogonal, deep", true, 40}, {"3D, unturned", false, 40}};
    for (const View& v : views) {
        Projected p(300, 200, 100, [&](TView3DOptions& o) {
            o.SetOrthogonal(v.orthogonal);
            o.SetElevation(0);
            o.SetRotation(0);
            o.SetPerspective(0);
            o.SetHorizOffset(7);
            o.SetVertOffset(-3);
        });
        for (const TPoint q : {TPoint{kMin, kMax}, TPoint{kMax, kMin}}) {
            const TPoint s = p.c().Calculate3DPosition(q.X, q.Y, v.depth);
            EXPECT_LT(std::abs(std::int64_t(s.X) - q.X), 1000) << v.what << ": " << q.X;
            EXPECT_LT(std::abs(std::int64_t(s.Y) - q.Y), 1000) << v.what << ": " << q.Y;
            int x = q.X, y = q.Y;
            p.c().Calculate2DPosition(x, y, v.depth);
            EXPECT_LT(std::abs(std::int64_t(x) - q.X), 1000) << v.what << ", taken back: " << q.X;
            EXPECT_LT(std::abs(std::int64_t(y) - q.Y), 1000) << v.what << ", taken back: " << q.Y;
        }
    }
}

TEST(Projection, FloatFormAgreesWithTheIntegerForm)
{
    Projected p(400, 300, 100, [](TView3DOptions& o) {
        o.SetOrthogonal(false);
        o.SetElevation(340);
        o.SetRotation(20);
        o.SetPerspective(30);
    });
    for (const TPoint3D q : {TPoint3D{10, 20, 5}, TPoint3D{300, 100, 90}}) {
        TPointFloat f{double(q.x), double(q.y)};
        p.c().Calculate3DPosition(f, float(q.z));
        const TPoint i = p.c().Calculate3DPosition(q);
        EXPECT_NEAR(f.X, i.X, 1.0);
        EXPECT_NEAR(f.Y, i.Y, 1.0);
    }
}

TEST(Projection, FrontPlaneBracketsNest)
{
    Projected p(100, 100, 10, [](TView3DOptions& o) { o.SetOrthogonal(false); });
    const TPoint rotated = p.c().Calculate3DPosition(20, 20, 10);
    p.c().FrontPlaneBegin();
    p.c().FrontPlaneBegin();
    p.c().FrontPlaneEnd();
    EXPECT_EQ(p.c().Calculate3DPosition(20, 20, 10), (TPoint{20, 20}));  // still flat
    p.c().FrontPlaneEnd();
    EXPECT_EQ(p.c().Calculate3DPosition(20, 20, 10), rotated);

    // The count is a plain count: an end without a begin takes it below 0, and the next
    // begin only brings it back, so only a second begin makes the front plane flat.
    p.c().FrontPlaneEnd();
    EXPECT_EQ(p.c().Calculate3DPosition(20, 20, 10), rotated);
    p.c().FrontPlaneBegin();
    EXPECT_EQ(p.c().Calculate3DPosition(20, 20, 10), rotated);
    p.c().FrontPlaneBegin();
    EXPECT_EQ(p.c().Calculate3DPosition(20, 20, 10), (TPoint{20, 20}));
    p.c().FrontPlaneEnd();
    EXPECT_EQ(p.c().Calculate3DPosition(20, 20, 10), rotated);
}

TEST(Projection, CircleAndSpiralPoints)
{
    const TRect r{0, 0, 100, 50};
    charttest::RenderFixture f(100, 100);
    const TPointFloat right = f->PointFromCircle(r, 0);
    EXPECT_DOUBLE_EQ(right.X, 100);
    EXPECT_DOUBLE_EQ(right.Y, 25);
    const TPointFloat top = f->PointFromCircle(r, 90);
    EXPECT_NEAR(top.Y, 0, 1e-9);
    EXPECT_NEAR(f->PointFromCircle(r, 90, 0, true).Y, 50, 1e-9);
    EXPECT_EQ(TCanvas3D::PointFromSpiral(r, 0, 0), (TPoint{75, 25}));
}

// Operations that the 3D canvas builds from 2D ones at a projected depth. Orthogonal at
// 45 degrees moves a point at depth z by z right and z up.
TEST(Projection, ThreeDimensionalFormsDrawAtTheirDepth)
{
    struct Case {
        const char* name;
        std::function<void(charttest::TRecordingCanvas&)> draw;
        QString op;
        std::vector<double> args;
    } cases[] = {
        {"rounded rectangle at its front depth",
         [](charttest::TRecordingCanvas& c) { c.TCanvas3D::RoundRect({10, 10, 50, 40}, 5, 5, 10, 20); },
         "RoundRect", {20, 0, 60, 30, 5, 5}},
        {"diamond at its middle depth",
         [](charttest::TRecordingCanvas& c) { c.TCanvas3D::Diamond(10, 10, 50, 40, 0, 20); },
         "Polygon", {40, 0, 60, 15, 40, 30, 20, 15}},
        {"horizontal line", [](charttest::TRecordingCanvas& c) { c.HorizLine3D(10, 50, 20, 5); }, "LineTo",
         {55, 15}},
        {"depth line", [](charttest::TRecordingCanvas& c) { c.ZLine3D(10, 20, 0, 4); }, "LineTo", {14, 16}},
    };
    for (const auto& k : cases) {
        TView3DOptions options;
        options.SetOrthoAngle(45);
        charttest::RecordingFixture f(200, 100, &options, 20);
        k.draw(f.Canvas());
        const auto calls = f->CallsOf(k.op);
        ASSERT_FALSE(calls.empty()) << k.name;
        EXPECT_EQ(calls.back().Args, k.args) << k.name << ": " << calls.back().ToString().toStdString();
    }
}

// In the front plane of an oblique chart an ellipse at a depth lands where a rectangle at
// that depth does: 10 right and 10 up at 45 degrees.
TEST(Projection, EllipseInTheFrontPlaneKeepsTheObliqueProjection)
{
    TView3DOptions options;
    options.SetOrthoAngle(45);
    charttest::RenderFixture f(200, 100, &options, 20);
    f->Brush()->SetColor(clRed);
    f->Brush()->SetStyle(bsSolid);
    f->FrontPlaneBegin();
    f->EllipseWithZ(10, 10, 50, 40, 10);
    f->FrontPlaneEnd();
    EXPECT_EQ(f.Pixel(50, 8), clRed);     // inside (20, 0, 60, 30) only
    EXPECT_EQ(f.Pixel(20, 35), clWhite);  // inside the unprojected (10, 10, 50, 40) only
}

// Text drawn in 3D follows the zoom in whole percent, as the stored zoom reads.
TEST(Projection, TextFollowsTheZoomInWholePercent)
{
    struct Case {
        double zoom;
        double size;
    } cases[] = {{100.4, 8}, {150.6, 8 * 1.51}, {200, 16}};
    for (const auto& c : cases) {
        Projected p(200, 100, 0, [&](TView3DOptions& o) { o.SetZoomFloat(c.zoom); });
        TDuzFont font;
        font.SetSizeFloat(8);
        p.c().AssignFont3D(&font);
        EXPECT_NEAR(p.c().Font()->SizeFloat(), c.size, 1e-4) << c.zoom;
    }
}

}  // namespace projection_test
