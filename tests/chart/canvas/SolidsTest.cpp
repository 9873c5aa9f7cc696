// 3D solids of the device canvas, drawn and sampled at computed pixels, and their
// face selection from the operation log.
#include "chart/support/RecordingCanvas.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace solids_test {
using namespace duz;

using charttest::RecordingFixture;
using charttest::RenderFixture;

namespace {
// An oblique view at 45°: depth moves one pixel right and one up per unit.
TView3DOptions& oblique()
{
    static TView3DOptions o;
    return o;
}
}  // namespace

TEST(Colours, DarkAndBright)
{
    struct Case {
        TColor in;
        int amount;
        TColor dark;
        TColor bright;
    } cases[] = {
        {0x808080, 64, 0x404040, 0xC0C0C0},
        {0x102030, 64, 0x000000, 0x506070},
        {0xF0F0F0, 64, 0xB0B0B0, 0xFFFFFF},
        {TColor(0x7F808080), 64, 0x404040, 0xC0C0C0},  // the high byte is dropped
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyDark(c.in, std::uint8_t(c.amount)), c.dark);
        EXPECT_EQ(ApplyBright(c.in, std::uint8_t(c.amount)), c.bright);
    }
}

TEST(Cube, FacesDrawnAtTheirProjectedPlaces)
{
    RenderFixture f(200, 200, &oblique(), 40);
    f->Pen()->SetStyle(psClear);
    f->Brush()->SetColor(clBlue);
    f->Cube(50, 100, 80, 150, 0, 40, false);
    EXPECT_EQ(f.Pixel(75, 115), clBlue);   // front
    EXPECT_EQ(f.Pixel(120, 95), clBlue);   // right side, moved by the depth
    EXPECT_EQ(f.Pixel(95, 60), clBlue);    // top
    EXPECT_EQ(f.Pixel(60, 155), clWhite);  // under the front: no bottom face
    EXPECT_EQ(f.Pixel(45, 100), clWhite);  // left of the front: no left face
}

TEST(Cube, DarkSidesShadeTheSidesAndLeaveTheGradientOff)
{
    RenderFixture f(200, 200, &oblique(), 40);
    f->Pen()->SetStyle(psClear);
    f->Brush()->SetColor(RGBColor(0, 0, 255));
    f->Cube(50, 100, 80, 150, 0, 40, true);
    EXPECT_EQ(f.Pixel(75, 115), RGBColor(0, 0, 255));
    const TColor side = f.Pixel(136, 90);
    EXPECT_LT(GetBValue(side), 255);
    EXPECT_GE(GetBValue(side), 127);
    const TColor top = f.Pixel(95, 45);
    EXPECT_LT(GetBValue(top), 255);
    EXPECT_GE(GetBValue(top), 191);
    EXPECT_FALSE(f->Brush()->Gradient()->Visible());
}

TEST(Cube, ClearBrushesDrawTheFrontWhateverTheView)
{
    for (int rotation : {345, 200, 90}) {
        TView3DOptions o;
        o.SetOrthogonal(false);
        o.SetRotation(rotation);
        o.SetPerspective(0);
        RecordingFixture f(200, 200, &o, 40);
        f->Brush()->SetStyle(bsClear);
        f->Cube(50, 100, 80, 150, 0, 40, false);
        const auto polys = f.Canvas().CallsOf(QStringLiteral("Cube"));
        ASSERT_EQ(polys.size(), 1u);
        // Drawn again without the log's nesting filter to see the faces themselves.
        RecordingFixture g(200, 200, &o, 40);
        g->Brush()->SetStyle(bsClear);
        g->TDuzCanvas3D::Cube(50, 100, 80, 150, 0, 40, false);
        const auto faces = g->CallsOf(QStringLiteral("Polygon"));
        ASSERT_EQ(faces.size(), 5u) << rotation;  // front, right, left, top, bottom
        const TPoint a = g->Calculate3DPosition(50, 80, 0);
        EXPECT_EQ(faces[0].Args[0], a.X) << rotation;
        EXPECT_EQ(faces[0].Args[1], a.Y) << rotation;
    }
}

TEST(CylindersAndCones, ConePercentDecidesTheTopCircle)
{
    RecordingFixture pointed(200, 200, &oblique(), 40);
    pointed->TDuzCanvas3D::Cone(true, 50, 20, 150, 150, 0, 40, false, 0);
    const auto p = pointed->CallsOf(QStringLiteral("PolygonFloat"));
    ASSERT_EQ(p.size(), 1u);  // only the outline, ending at the apex
    const TPoint apex = pointed->Calculate3DPosition(100, 20, 20);
    EXPECT_NEAR(p[0].Args[p[0].Args.size() - 2], apex.X, 1);
    EXPECT_NEAR(p[0].Args.back(), apex.Y, 1);

    RecordingFixture half(200, 200, &oblique(), 40);
    half->TDuzCanvas3D::Cone(true, 50, 20, 150, 150, 0, 40, false, 50);
    const auto h = half->CallsOf(QStringLiteral("PolygonFloat"));
    ASSERT_EQ(h.size(), 2u);  // top circle, then the outline
    double minX = 1e9, maxX = -1e9;
    for (std::size_t i = 0; i < h[0].Args.size(); i += 2) {
        minX = std::min(minX, h[0].Args[i]);
        maxX = std::max(maxX, h[0].Args[i]);
    }
    // Half the radius and half the depth: the projected width of that ellipse.
    EXPECT_NEAR(maxX - minX, 2 * std::hypot(25.0, 10.0), 2);
}

// The circle has as many points as the side count says, down to one: bars with one or two
// sides draw a flat shape, not a prism.
TEST(CylindersAndCones, TheTopCircleHasTheSideCountsPoints)
{
    struct SidesGuard {
        int Kept = DuzNumCylinderSides;
        ~SidesGuard() { DuzNumCylinderSides = Kept; }
    } guard;
    for (int sides : {1, 2, 3, 32}) {
        DuzNumCylinderSides = sides;
        RecordingFixture f(200, 200, &oblique(), 40);
        f->TDuzCanvas3D::Cylinder(true, 50, 40, 150, 150, 0, 40, false);
        const auto p = f->CallsOf(QStringLiteral("PolygonFloat"));
        ASSERT_EQ(p.size(), 2u) << sides;  // the top circle, then the outline
        EXPECT_EQ(int(p[0].Args.size()), 2 * sides) << sides;
        if (sides <= 2)  // every point of the top, then every point of the base
            EXPECT_EQ(int(p[1].Args.size()), 2 * (2 * sides)) << sides;
    }
}

TEST(CylindersAndCones, CylinderLeavesItsGradientOn)
{
    RenderFixture f(200, 200, &oblique(), 40);
    f->Pen()->SetStyle(psClear);
    f->Brush()->SetColor(RGBColor(0, 200, 0));
    f->Cylinder(true, 50, 40, 150, 150, 0, 40, true);
    EXPECT_TRUE(f->Brush()->Gradient()->Visible());
    EXPECT_NE(f.Pixel(100, 100), clWhite);
    EXPECT_EQ(f.Pixel(10, 10), clWhite);
}

TEST(Pyramids, AFlatPyramidDrawsOnlyItsBaseWhenTheBaseFacesTheViewer)
{
    RecordingFixture f(200, 200, &oblique(), 40);
    f->TDuzCanvas3D::Pyramid(true, 50, 100, 150, 100, 0, 40, false);
    EXPECT_EQ(f->Count(QStringLiteral("Polygon")), 1);
    RecordingFixture g(200, 200, &oblique(), 40);
    g->TDuzCanvas3D::Pyramid(true, 50, 20, 150, 100, 0, 40, false);
    EXPECT_GT(g->Count(QStringLiteral("Polygon")), 1);
}

TEST(Triangles, TriSurfaceAsksForTrianglesFromOne)
{
    RecordingFixture f(100, 100, &oblique(), 10);
    std::vector<int> asked;
    TDuzCachedObject* cache = nullptr;
    f->TriSurface(3, false, false, nullptr, 0,
                  [&](int index, TTrianglePoints3D& p, TTriangleColors3D& c, TTriangleIndexes&) {
                      asked.push_back(index);
                      p = {TPoint3D{10, 10, 0}, TPoint3D{50, 10, 0}, TPoint3D{10, 50, 0}};
                      c = {clRed, clRed, clRed};
                  },
                  cache);
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(gdi::FromPixel(f->Bitmap()->Image().pixel(20, 20)), clRed);
}

TEST(Arrows3D, NothingForAnArrowOfZeroLength)
{
    RecordingFixture f(100, 100, &oblique(), 10);
    f->TDuzCanvas3D::Arrow(true, {20, 20}, {20, 20}, 10, 10, 0, 10, 50);
    EXPECT_TRUE(f->Calls.empty());
    f->TDuzCanvas3D::Arrow(true, {20, 20}, {80, 20}, 10, 10, 0, 10, 50);
    ASSERT_EQ(f->Count(QStringLiteral("Polygon")), 1);
    const TPoint tip = f->Calculate3DPosition(80, 20, 5);
    const auto poly = f->CallsOf(QStringLiteral("Polygon"))[0];
    EXPECT_EQ(poly.Args[8], tip.X);
    EXPECT_EQ(poly.Args[9], tip.Y);
}

TEST(Spheres, DrawnAsAnEllipseAtTheirDepth)
{
    RecordingFixture f(100, 100, &oblique(), 10);
    f->TDuzCanvas3D::Sphere(50, 50, 0, 10.4);
    EXPECT_EQ(f->Log(), QStringList({"EllipseWithZ(40,40,60,60,0)"}));
}

TEST(Pies, DonutAnglesAreRadians)
{
    RenderFixture f(200, 200);
    f->Pen()->SetStyle(psClear);
    f->Brush()->SetColor(clRed);
    f->Donut(100, 100, 80, 80, 0, 3.14159265358979323846 / 2, 50);
    EXPECT_EQ(f.Pixel(100 + 42, 100 - 42), clRed);    // upper right, inside the ring
    EXPECT_EQ(f.Pixel(100 - 42, 100 - 42), clWhite);  // upper left: outside the sector
    EXPECT_EQ(f.Pixel(100 + 20, 100 - 20), clWhite);  // the hole
}

// A ring sector whose ends meet on the rim has no area and draws nothing, not a spoke from
// the rim to the hole; a whole turn (within 0.01) is the whole ring.
TEST(Pies, FlatDonutWithoutSweepDrawsNothing)
{
    constexpr double Pi = 3.14159265358979323846;
    struct Case {
        const char* Name;
        double Start, End;
        bool Ring;
    } cases[] = {
        {"no sweep", Pi / 6, Pi / 6, false},
        {"no sweep at 0", 0, 0, false},
        {"sub-pixel sweep", Pi / 4, Pi / 4 + 0.001, false},
        {"a whole turn", 0, 2 * Pi, true},
        {"within 0.01 of a whole turn", 1, 1 + 2 * Pi - 0.005, true},
    };
    for (const Case& c : cases) {
        RenderFixture f(200, 200);
        f->Pen()->SetColor(clRed);
        f->Brush()->SetColor(clBlue);
        f->Donut(100, 100, 80, 80, c.Start, c.End, 50);
        if (!c.Ring) {
            EXPECT_EQ(f.Count(clRed), 0) << c.Name << ": no line";
            EXPECT_EQ(f.Count(clBlue), 0) << c.Name << ": nothing filled";
            continue;
        }
        for (int deg : {45, 135, 225, 315}) {
            const double a = deg * Pi / 180;
            EXPECT_EQ(f.Pixel(DuzRound(100 + 60 * std::cos(a)), DuzRound(100 - 60 * std::sin(a))), clBlue)
                << c.Name << " at " << deg;
        }
        EXPECT_EQ(f.Pixel(100 + 20, 100 - 20), clWhite) << c.Name << ": the hole";
    }
}

// A slice is filled blue and outlined red; its centre is (100, 100), radii 80.
TEST(Pies, FlatSlicesWithoutSweepAreLinesNotDiscs)
{
    constexpr double Step = 3.14159265358979323846 / 180;
    struct Case {
        const char* Name;
        double Start, End;
        bool Disc;  // the whole ellipse is filled
    } cases[] = {
        {"no sweep", 30, 30, false},
        {"no sweep at 0", 0, 0, false},
        {"sub-pixel sweep", 45, 45.1, false},
        {"sub-pixel sweep over 0", 359.95, 360.05, false},
        {"a whole turn", 0, 360, true},
        {"within 0.05 of a whole turn", 0, 359.97, true},
    };
    for (const Case& c : cases) {
        RenderFixture f(200, 200);
        f->Pen()->SetColor(clRed);
        f->Brush()->SetColor(clBlue);
        f->Pie(TRect{20, 20, 180, 180}, c.Start, c.End);
        auto at = [&](double Deg, double R) {
            return f.Pixel(DuzRound(100 + R * std::cos(Deg * Step)), DuzRound(100 - R * std::sin(Deg * Step)));
        };
        // A one-pixel line may pass a pixel beside the computed point.
        auto near = [&](double Deg, double R) {
            const int x = DuzRound(100 + R * std::cos(Deg * Step)), y = DuzRound(100 - R * std::sin(Deg * Step));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (f.Pixel(x + dx, y + dy) == clRed)
                        return clRed;
            return f.Pixel(x, y);
        };
        // Opposite the slice, half way out.
        EXPECT_EQ(at(c.Start + 180, 40), c.Disc ? clBlue : clWhite) << c.Name;
        if (!c.Disc) {
            EXPECT_EQ(near(c.Start, 40), clRed) << c.Name << ": the line from the centre";
            EXPECT_EQ(near(c.Start, 70), clRed) << c.Name;
            EXPECT_EQ(near(c.Start, 86), clWhite) << c.Name << ": the line ends at the rim";
            EXPECT_EQ(f.Count(clBlue), 0) << c.Name << ": nothing is filled";
        }
    }
    // A slice whose radial points differ is the device's sector.
    RenderFixture f(200, 200);
    f->Pen()->SetStyle(psClear);
    f->Brush()->SetColor(clBlue);
    f->Pie(TRect{20, 20, 180, 180}, 30, 90);
    EXPECT_EQ(f.Pixel(100 + 20, 100 - 50), clBlue);  // at about 68°
    EXPECT_EQ(f.Pixel(100 - 50, 100 - 20), clWhite);
}

TEST(Pies, AFlatSliceTakesTheGradientWithinItsSector)
{
    RenderFixture f(60, 60);
    f->Pen()->SetStyle(psClear);
    f->Brush()->SetColor(clLime);
    TDuzGradient* g = f->Brush()->Gradient();
    g->SetStartColor(clRed);
    g->SetEndColor(clBlue);
    g->SetVisible(true);
    f->Pie(TRect{0, 0, 60, 60}, 0, 180);  // the upper half
    EXPECT_GT(GetBValue(f.Pixel(30, 4)), 150) << "the gradient's top";
    EXPECT_NE(f.Pixel(30, 20), clLime) << "not the plain brush";
    EXPECT_NE(f.Pixel(30, 20), clWhite);
    EXPECT_EQ(f.Pixel(30, 45), clWhite) << "nothing below the sector";
    EXPECT_EQ(f.Pixel(2, 2), clWhite) << "nothing outside the ellipse";
    EXPECT_EQ(f->Brush()->Style(), bsSolid);
}

// A donut slice takes the gradient of its whole circle, as a pie slice does: at one point
// both show the same colour.
TEST(Pies, ADonutSliceTakesTheGradientOfTheWholeCircle)
{
    auto paint = [](bool Donut) {
        RenderFixture f(100, 100);
        f->Pen()->SetStyle(psClear);
        TDuzGradient* g = f->Brush()->Gradient();
        g->SetStartColor(clRed);
        g->SetEndColor(clBlue);
        g->SetVisible(true);
        if (Donut)
            f->Donut(50, 50, 40, 40, 0, kPi / 2, 30);
        else
            f->Pie(TRect{10, 10, 90, 90}, 0, 90);
        return std::pair{f.Pixel(70, 30), f.Pixel(60, 15)};
    };
    const auto donut = paint(true), pie = paint(false);
    EXPECT_NE(donut.first, clWhite);
    EXPECT_EQ(donut.first, pie.first);
    EXPECT_EQ(donut.second, pie.second);
}

TEST(Pies, A3DSliceShowsItsDarkenedSideBelowTheTopFace)
{
    RenderFixture f(200, 200, &oblique(), 40);
    f->Pen()->SetStyle(psClear);
    f->Brush()->SetColor(RGBColor(0, 0, 255));
    f->Pie3D(100, 90, 60, 60, 0, 20, 0, 2 * 3.14159265358979323846, true, false);
    // The top face keeps the colour; the front of the band below it is darkened.
    const TPoint top = f->Calculate3DPosition(100, 90, 20);
    const TPoint band = f->Calculate3DPosition(100, 90 + 60 + 10, 20);
    EXPECT_EQ(f.Pixel(top.X, top.Y), RGBColor(0, 0, 255));
    EXPECT_EQ(f.Pixel(band.X, band.Y), ApplyDark(RGBColor(0, 0, 255), 32));
    EXPECT_EQ(f->Brush()->Color(), RGBColor(0, 0, 255)) << "the dark sides are put back";
}

// With a hatched brush the dark sides darken the hatch lines, not the gaps between them; only
// the background colour is put back, so the hatch stays dark after the slice.
TEST(Pies, DarkSidesOfAHatchedSliceDarkenTheHatch)
{
    RenderFixture f(200, 200, &oblique(), 40);
    f->Pen()->SetStyle(psClear);
    const TColor hatch = RGBColor(0, 0, 255), back = RGBColor(255, 255, 0);
    f->Brush()->SetStyle(bsCross);
    f->Brush()->SetColor(hatch);
    f->SetBackMode(cbmOpaque);
    f->SetBackColor(back);
    f->Pie3D(100, 90, 60, 60, 0, 20, 0, 2 * 3.14159265358979323846, true, false);
    EXPECT_GT(f.Count(ApplyDark(hatch, 32)), 0);
    EXPECT_EQ(f.Count(ApplyDark(back, 32)), 0);
    EXPECT_EQ(f->Brush()->Color(), ApplyDark(hatch, 32));
    EXPECT_EQ(f->GetBackColor(), back);
}

// A gradient fills the sides of a 3D slice as it fills its top, not the plain brush colour.
TEST(Pies, A3DSliceTakesTheGradientOnItsSidesToo)
{
    RenderFixture f(200, 200, &oblique(), 40);
    f->Pen()->SetStyle(psClear);
    f->Brush()->SetColor(clLime);
    TDuzGradient* g = f->Brush()->Gradient();
    g->SetStartColor(clRed);
    g->SetEndColor(clBlue);
    g->SetVisible(true);
    f->Pie3D(100, 90, 60, 60, 0, 20, 0, 2 * 3.14159265358979323846, false, false, 0, g);
    const TPoint band = f->Calculate3DPosition(100, 90 + 60 + 10, 20);
    EXPECT_NE(f.Pixel(band.X, band.Y), clLime);
    EXPECT_NE(f.Pixel(band.X, band.Y), clWhite);
    EXPECT_TRUE(g->Visible());
}

// The faces of a 3D slice from the log: the top face starts at the centre of the top, the
// bottom face at the centre moved down by the depth, and each has one point per degree of
// its sweep besides the centre and the closing point.
TEST(Pies, A3DSliceDrawsItsBottomOnlyWhenSeenThrough)
{
    constexpr double Deg = 3.14159265358979323846 / 180;
    struct Case {
        const char* Name;
        double Start, End;  // degrees
        int Transparency;
        bool HideSides;
        bool Bottom;
        int TopPoints;
    } cases[] = {
        {"opaque", 0, 90, 0, false, false, 93},
        {"half transparent", 0, 90, 50, false, true, 93},
        {"half transparent, sides hidden", 0, 90, 50, true, false, 93},
        {"across zero: 350 to 10 is 350 to 370", 350, 10, 0, false, false, 23},
    };
    for (const Case& k : cases) {
        RecordingFixture f(200, 200, &oblique(), 40);
        f->Pen()->SetStyle(psClear);
        f->Brush()->SetColor(clBlue);
        f->Pie3D(100, 90, 60, 60, 0, 20, k.Start * Deg, k.End * Deg, false, true, 0, nullptr, 0, edNone,
                 k.Transparency, 0, false, k.HideSides);
        TPointFloat top{100, 90};
        f->Calculate3DPosition(top, 20);
        TPointFloat bottom{100, 110};
        f->Calculate3DPosition(bottom, 20);
        auto startsAt = [](const charttest::TCanvasCall& c, const TPointFloat& p) {
            return c.Args.size() >= 2 && std::abs(c.Args[0] - p.X) < 1e-3 && std::abs(c.Args[1] - p.Y) < 1e-3;
        };
        int bottoms = 0;
        int topPoints = -1;
        for (const auto& c : f->CallsOf("PolygonFloat")) {
            if (startsAt(c, bottom))
                ++bottoms;
            else if (startsAt(c, top))
                topPoints = int(c.Args.size() / 2);
        }
        EXPECT_EQ(bottoms, k.Bottom ? 1 : 0) << k.Name;
        EXPECT_EQ(topPoints, k.TopPoints) << k.Name;
    }
}

// A slice that starts at a whole turn gets a loop of one degree on its outer side: its two
// points, the rim at the top and at the bottom, still go to the canvas as a polygon, which
// the pen draws as the slice's edge.
TEST(Pies, A3DSliceDrawsADegenerateLoopAsItsEdge)
{
    constexpr double Deg = 3.14159265358979323846 / 180;
    RecordingFixture f(200, 200, &oblique(), 40);
    f->Pen()->SetColor(clRed);
    f->Brush()->SetColor(clBlue);
    f->Pie3D(100, 90, 60, 60, 0, 20, 360 * Deg, 545 * Deg, false, false);
    TPointFloat top{160, 90}, bottom{160, 110};
    f->Calculate3DPosition(top, 20);
    f->Calculate3DPosition(bottom, 20);
    auto at = [](const charttest::TCanvasCall& c, int i, const TPointFloat& p) {
        return std::abs(c.Args[std::size_t(2 * i)] - p.X) < 1e-3 && std::abs(c.Args[std::size_t(2 * i + 1)] - p.Y) < 1e-3;
    };
    int edges = 0;
    for (const auto& c : f->CallsOf("PolygonFloat"))
        if (c.Args.size() == 4)
            edges += (at(c, 0, top) && at(c, 1, bottom)) || (at(c, 0, bottom) && at(c, 1, top));
    EXPECT_EQ(edges, 1);
}

// The flat walls of a 3D slice: four corners go through the four-point polygon on whole
// pixels (the centre, or the hole, then the rim at the top and at the bottom); a bevel adds
// a corner and keeps the float polygon.
TEST(Pies, A3DSliceDrawsItsFourCornerWallsOnWholePixels)
{
    constexpr double Deg = 3.14159265358979323846 / 180;
    struct Case {
        const char* Name;
        int Donut, Bevel;
        int FourCornerWalls, FiveCornerWalls;
    } cases[] = {
        {"pie", 0, 0, 2, 0},
        {"donut", 50, 0, 2, 0},
        {"pie with a bevel", 0, 20, 0, 2},
    };
    for (const Case& k : cases) {
        RecordingFixture f(200, 200, &oblique(), 40);
        f->Pen()->SetStyle(psClear);
        f->Brush()->SetColor(clBlue);
        f->Pie3D(100, 90, 60, 60, 0, 20, 10 * Deg, 80 * Deg, false, true, k.Donut, nullptr, k.Bevel);
        int four = 0, five = 0;
        for (const auto& c : f->CallsOf("Polygon"))
            if (c.Args.size() == 8)
                ++four;
        for (const auto& c : f->CallsOf("PolygonFloat"))
            if (c.Args.size() == 10)
                ++five;
        EXPECT_EQ(four, k.FourCornerWalls) << k.Name;
        EXPECT_EQ(five, k.FiveCornerWalls) << k.Name;
        if (k.Donut == 0 && k.Bevel == 0) {
            // The wall at the start angle: centre at the top, the rim point, its copy below.
            const TPoint middle = f->Calculate3DPosition(100, 90, 20);
            const TPointFloat rim = f->PointFromCircle(TRect{40, 30, 160, 150}, 10, 20);
            bool found = false;
            for (const auto& c : f->CallsOf("Polygon"))
                if (c.Args.size() == 8 && c.Args[0] == middle.X && c.Args[1] == middle.Y &&
                    c.Args[2] == DuzRound(rim.X) && c.Args[3] == DuzRound(rim.Y))
                    found = true;
            EXPECT_TRUE(found) << k.Name;
        }
    }
}

// Drawn with device arcs, the top face of a bevelled slice runs from the centre to the
// outer rim at the start angle; the arc on the bevel's ellipse joins it from there.
TEST(Pies, A3DSliceWithArcsLinesItsTopToTheOuterRim)
{
    constexpr double Deg = 3.14159265358979323846 / 180;
    RecordingFixture f(200, 200, &oblique(), 40);
    f->Pie3DUsingArcs = true;
    f->Pen()->SetStyle(psClear);
    f->Brush()->SetColor(clBlue);
    f->Pie3D(100, 90, 60, 60, 0, 20, 30 * Deg, 60 * Deg, false, true, 0, nullptr, 20);
    const TPoint middle = f->Calculate3DPosition(100, 90, 20);
    const TPointFloat rim = f->PointFromCircle(TRect{40, 30, 160, 150}, 30, 20);
    const auto& calls = f.Canvas().Calls;
    auto top = std::find_if(calls.begin(), calls.end(), [&](const charttest::TCanvasCall& c) {
        return c.Op == "MoveTo" && c.Args[0] == middle.X && c.Args[1] == middle.Y;
    });
    ASSERT_NE(top, calls.end());
    ASSERT_NE(top + 1, calls.end());
    EXPECT_EQ((top + 1)->Op, "LineTo");
    EXPECT_EQ((top + 1)->Args[0], DuzRound(rim.X));
    EXPECT_EQ((top + 1)->Args[1], DuzRound(rim.Y));
}

// The lighting is laid over the slice's top face and its bottom: with a bevel those are the
// bevel's inner ellipse at the top and the ring's lower edge, not one ellipse twice.
TEST(Pies, A3DSliceLightsItsTopAndItsBottom)
{
    struct Case {
        const char* Name;
        int Bevel;
        TRect Top, Bottom;
    } cases[] = {
        {"bevel", 50, {50, 50, 150, 110}, {40, 50, 160, 130}},
        {"no bevel", 0, {40, 40, 160, 120}, {40, 60, 160, 140}},
    };
    for (const Case& k : cases) {
        RecordingFixture f(200, 200, &oblique(), 40);
        f->Pie3D(100, 80, 60, 40, 0, 20, 0, 1.5, false, true, 0, nullptr, k.Bevel, edFlat);
        const auto l = f->CallsOf(QStringLiteral("DrawLighting"));
        ASSERT_EQ(l.size(), 1u) << k.Name;
        const std::vector<double> expected{double(k.Top.Left),     double(k.Top.Top),    double(k.Top.Right),
                                           double(k.Top.Bottom),   double(k.Bottom.Left), double(k.Bottom.Top),
                                           double(k.Bottom.Right), double(k.Bottom.Bottom)};
        EXPECT_EQ(l[0].Args, expected) << k.Name;
    }
}

// The bevel's brightening stays on the brush: the top face is drawn with it.
TEST(Pies, A3DSliceDrawsItsTopWithTheBevelsBrush)
{
    constexpr double Deg = 3.14159265358979323846 / 180;
    RecordingFixture f(200, 200, &oblique(), 40);
    f->Pen()->SetStyle(psClear);
    f->Brush()->SetColor(RGBColor(0, 0, 200));
    f->Pie3D(100, 90, 60, 60, 0, 20, 200 * Deg, 340 * Deg, false, true, 0, nullptr, 20, edNone, 0, 40);
    const auto polys = f->CallsOf(QStringLiteral("PolygonFloat"));
    ASSERT_FALSE(polys.empty());
    const TPoint middle = f->Calculate3DPosition(100, 90, 20);
    const auto& top = polys.back();
    ASSERT_GE(top.Args.size(), 2u);
    EXPECT_NEAR(top.Args[0], middle.X, 1e-3);
    EXPECT_NEAR(top.Args[1], middle.Y, 1e-3);
    EXPECT_EQ(top.BrushColor, ApplyBright(RGBColor(0, 0, 200), 40));
}

}  // namespace solids_test
