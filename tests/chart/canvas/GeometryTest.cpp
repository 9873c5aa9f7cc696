// Geometry of the drawing layer: rectangles, polygons, hulls, arrows and arcs.
#include "chart/canvas/DuzCanvas.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Graphics.h"
#include "platform/ui/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace geometry_test {
using namespace duz;

// Ties go to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2. A value past either
// end of the range stops at that end, and NaN gives 0 in both widths.
TEST(Rounding, HalfToEvenAndDefinedForEveryInput)
{
    // Coordinates come from files: NaN and values beyond the integer range must convert
    // to a defined position rather than whatever the processor makes of them.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double in;
        // The lowest int is spelled -2147483647 - 1 in the table because the literal 2147483648 is
        // already too large for an int before the minus applies.
        int out;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {-0.4, 0},
        {2147483647.0, 2147483647}, {2147483647.4, 2147483647}, {-2147483648.0, -2147483647 - 1},
        {2147483648.0, 2147483647}, {3.4e240, 2147483647}, {inf, 2147483647},
        {-2147483649.0, -2147483647 - 1}, {-3.4e240, -2147483647 - 1}, {-inf, -2147483647 - 1},
        {nan, 0}, {-nan, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DuzRound(c.in), c.out) << c.in;
    EXPECT_EQ(DuzRound64(2.5), 2);
    // 9.3e18 lies just above the 64-bit limit of about 9.22e18, so the result stops at the
    // maximum.
    EXPECT_EQ(DuzRound64(9.3e18), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(DuzRound64(-inf), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(DuzRound64(nan), 0);
}

// A multiple of a full turn ends at 360 rather than 0: 361 gives 1, but 720 gives 360. Negative
// angles pass through unchanged, and infinity gives 0.
TEST(Angles, WholeTurnsAboveAFullTurnAreTakenOff)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double In, Out;
    } cases[] = {
        {45, 45}, {360, 360}, {361, 1}, {720, 360}, {720.5, 0.5}, {-10, -10}, {-1e300, -1e300},
        {1e20, 280}, {1e300, 360}, {inf, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DuzWithinTurn(c.In), c.Out) << c.In;
    // NaN compares unequal even to itself, so it cannot sit in the table above, which is checked
    // with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(DuzWithinTurn(std::nan(""))));
}

TEST(Rectangles, PointInRectIncludesEveryEdge)
{
    // Right and Bottom count as inside here, so this rectangle holds 11 integer positions each
    // way.
    const TRect r{0, 0, 10, 10};
    for (const TPoint p : {TPoint{0, 0}, TPoint{10, 10}, TPoint{10, 0}, TPoint{5, 10}})
        EXPECT_TRUE(PointInRect(r, p)) << p.X << "," << p.Y;
    EXPECT_FALSE(PointInRect(r, 11, 5));
    EXPECT_FALSE(PointInRect(r, 5, -1));
}

TEST(Rectangles, OrientCentreAndBounds)
{
    EXPECT_EQ(OrientRectangle({10, 10, 0, 0}), (TRect{0, 0, 10, 10}));
    EXPECT_EQ(RectCenter({-5, 0, 0, 7}), (TPoint{-2, 3}));  // truncated towards zero
    const TPoint one[] = {{5, 5}};
    // The integer form puts Right and Bottom one past the largest coordinate, so a single point
    // still gives a 1 by 1 rectangle.
    EXPECT_EQ(RectFromPolygon(one, 1), (TRect{5, 5, 6, 6}));
    EXPECT_EQ(PolygonBounds(std::vector<TPoint>{}), DuzZeroRect);
    // The floating-point form adds no such extra unit: the right edge is the largest X itself,
    // 1.5.
    EXPECT_EQ(PolygonBounds(std::vector<TPointFloat>{{1.5, 2}, {-1, 4}}), (TRectFloat{-1, 2, 1.5, 4}));
}

// Shapes without an area need their own answers: no points give the origin, one point gives
// itself, and two give their midpoint. The triangle's centre is the mean of its corners, (0 + 6 +
// 0) / 3 = 2.
TEST(Polygons, CentroidOfShapes)
{
    struct Case {
        std::vector<TPoint> points;
        TPointFloat centre;
    } cases[] = {
        {{}, {0, 0}},
        {{{3, 4}}, {3, 4}},
        {{{0, 0}, {10, 4}}, {5, 2}},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {5, 5}},
        {{{0, 0}, {6, 0}, {0, 6}}, {2, 2}},
        {{{0, 0}, {5, 5}, {10, 10}}, {0, 0}},  // no area
    };
    for (const auto& c : cases) {
        const TPointFloat p = PolygonCentroid(c.points);
        EXPECT_NEAR(p.X, c.centre.X, 1e-9) << c.points.size();
        EXPECT_NEAR(p.Y, c.centre.Y, 1e-9) << c.points.size();
    }
}

TEST(Polygons, InsideTestsUseTheEvenOddRule)
{
    const std::vector<TPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(PolygonInPolygon({{2, 2}, {8, 8}}, square));
    // The first argument is the inner polygon. One corner outside is enough to fail: (12, 8) lies
    // beyond the right edge at 10.
    EXPECT_FALSE(PolygonInPolygon({{2, 2}, {12, 8}}, square));
    EXPECT_FALSE(PolygonInPolygon({{2, 2}}, {}));
    EXPECT_TRUE(PolygonInPolygon({}, square)) << "no point lies outside";
    EXPECT_TRUE(PolygonInPolygon({}, {}));
}

TEST(Polygons, ConvexityNeedsOneTurningDirection)
{
    EXPECT_TRUE(IsConvexPolygon(std::vector<TPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    // The corner at (5, 2) dents the right side. The turn at (10, 0) has a cross product of 20 and
    // the next one -50, so the direction changes.
    EXPECT_FALSE(IsConvexPolygon(std::vector<TPoint>{{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}}));
    EXPECT_FALSE(IsConvexPolygon(std::vector<TPoint>{{0, 0}, {5, 5}, {10, 10}}));  // collinear
    EXPECT_FALSE(IsConvexPolygon(std::vector<TPoint>{{0, 0}, {1, 1}}));
    EXPECT_TRUE(IsConvexPolygon(std::vector<TPointFloat>{{0, 0}, {1.5, 0}, {0, 1.5}}));
}

TEST(Polygons, ConvexHullDropsInnerPointsAndPutsThePivotLast)
{
    std::vector<TPoint> p = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}};
    ASSERT_TRUE(ConvexHull(p));
    // The hull replaces the points in place. Comparing whole vectors pins the order as well as the
    // members, so a different starting corner would fail here too.
    EXPECT_EQ(p, (std::vector<TPoint>{{10, 10}, {0, 10}, {0, 0}, {10, 0}}));

    std::vector<TPoint> three = {{0, 0}, {4, 0}, {2, 9}};
    EXPECT_TRUE(ConvexHull(three));
    EXPECT_EQ(three.size(), 3u);
    std::vector<TPoint> two = {{0, 0}, {4, 0}};
    EXPECT_FALSE(ConvexHull(two));
}

TEST(Distances, PointAtDistanceBeforeTheEnd)
{
    // The distance is measured back from the second point: 10 - 3 = 7. The two vertical lines
    // below run in opposite directions, which checks the sign of the step.
    EXPECT_EQ(PointAtDistance(TPoint{0, 0}, TPoint{10, 0}, 3), (TPoint{7, 0}));
    EXPECT_EQ(PointAtDistance(TPoint{0, 10}, TPoint{0, 0}, 3), (TPoint{0, 3}));
    EXPECT_EQ(PointAtDistance(TPoint{0, 0}, TPoint{0, 10}, 3), (TPoint{0, 7}));
    EXPECT_FLOAT_EQ(DuzHypot(3, 4), 5.0f);
    EXPECT_DOUBLE_EQ(DuzDistance(-6, 8), 10.0);
}

TEST(Culling, TheTurnOfThreeCornersDecides)
{
    // Clockwise on the screen (y grows downwards) is turned away.
    EXPECT_TRUE(DuzCull(TPoint{0, 0}, TPoint{10, 0}, TPoint{10, 10}));
    // The same three corners in reverse order flip the answer; a zero turn, as below, is not
    // culled.
    EXPECT_FALSE(DuzCull(TPoint{10, 10}, TPoint{10, 0}, TPoint{0, 0}));
    EXPECT_FALSE(DuzCull(TPoint{0, 0}, TPoint{5, 5}, TPoint{10, 10}));  // collinear
    EXPECT_TRUE(DuzCull(TPointFloat{0, 0}, TPointFloat{10, 0}, TPointFloat{10, 10}));
}

TEST(Arrows, SevenPointsOfTheOutline)
{
    // The head is 10 long, so the barbs stand at X = 90, and 20 wide, so they reach 10 to either
    // side. The 50 makes the shaft half as wide as the head, 5 to either side.
    const TPointArray p = TDuzCanvas::GetArrowPoints(50, {0, 0}, {100, 0}, 20, 10);
    ASSERT_EQ(p.size(), 7u);
    const TPointArray expected = {{0, 5}, {0, -5}, {90, -5}, {90, -10}, {100, 0}, {90, 10}, {90, 5}};
    // The shaft corners and barbs in whichever order the frame gives them.
    EXPECT_EQ(p[4], (TPoint{100, 0}));
    for (const TPoint& e : expected)
        EXPECT_NE(std::find(p.begin(), p.end(), e), p.end()) << e.X << "," << e.Y;
    EXPECT_TRUE(TDuzCanvas::GetArrowPoints(50, {5, 5}, {5, 5}, 20, 10).empty());
    // The head is never longer than the arrow.
    const TPointArray shortArrow = TDuzCanvas::GetArrowPoints(50, {0, 0}, {4, 0}, 10, 10);
    // The head of 10 is cut to the arrow's length of 4, which puts the barb at 4 - 4 = 0; uncut it
    // would lie behind the start, at -6.
    EXPECT_EQ(shortArrow[3].X, 0);
}

TEST(Arcs, AnglesFromRayPoints)
{
    float start = 0, end = 0;
    // The box is centred on (50, 50). The first ray points right, which is 0 degrees, and the
    // second points up, which is 90, as angles grow anticlockwise on the screen.
    TDuzCanvas::CalcArcAngles(0, 0, 100, 100, 100, 50, 50, 0, start, end);
    EXPECT_NEAR(start, 0.0f, 1e-4f);
    EXPECT_NEAR(end, 90.0f, 1e-4f);
    // Down is 270 and left is 180. The end may be smaller than the start; no full turn is added to
    // put them in order.
    TDuzCanvas::CalcArcAngles(0, 0, 100, 100, 50, 100, 0, 50, start, end);
    EXPECT_NEAR(start, 270.0f, 1e-4f);
    EXPECT_NEAR(end, 180.0f, 1e-4f);
}

TEST(Colours, AlphaByte)
{
    EXPECT_EQ(ColorAlpha(TColor(0x80123456)), 0x80u);
    // The given alpha replaces the one already in the top byte, so 0x7F is gone from the result.
    EXPECT_EQ(ColorFrom(0x7F123456, 0), 0x123456);
    EXPECT_EQ(ColorFrom(0x123456, 0xFF), TColor(0xFF123456));
}

TEST(Colours, SystemCodesAreNotColoursWithATransparencyByte)
{
    // A transparency of 128 or more makes a colour negative, as the system codes are.
    EXPECT_TRUE(DuzIsSystemColor(clBtnFace));
    EXPECT_EQ(DuzColorToRGB(clBtnFace), ColorToRGB(clBtnFace));
    EXPECT_FALSE(DuzIsSystemColor(ColorFrom(0x0000FF, 128)));
    // The mask leaves the alpha byte out of the comparison. Red sits in the lowest byte of a
    // colour.
    EXPECT_EQ(DuzColorToRGB(ColorFrom(0x0000FF, 128)) & 0xFFFFFF, 0x0000FF) << "red stays red";
    EXPECT_FALSE(DuzIsSystemColor(ColorFrom(0x123456, 200)));
    EXPECT_FALSE(DuzIsSystemColor(0x0000FF));
}

}  // namespace geometry_test
