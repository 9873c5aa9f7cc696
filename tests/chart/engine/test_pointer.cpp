// The series pointer: sizes, margins, colours, the symbols of every style and their hit
// test, and the callouts from a point to its mark.
#include "EngineFixture.h"

#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"

#include <memory>

#include <gtest/gtest.h>

namespace duz {
namespace {

using enginetest::PanelOnRecorder;

TEST(SeriesPointer, SizesBelowOneBecomeOne)
{
    // The default size is 4 in both directions, which the hit tests below rely on. Had 0 and -3
    // been refused, the pointer would still read 4; reading 1 shows they are raised to the lower
    // limit instead.
    TSeriesPointer p;
    p.SetHorizSize(0);
    p.SetVertSize(-3);
    EXPECT_EQ(p.HorizSize(), 1);
    EXPECT_EQ(p.VertSize(), 1);
    p.SetSize(6);
    EXPECT_EQ(p.Size(), 6);
}

TEST(SeriesPointer, MarginsMakeRoomForPenAndSize)
{
    // With a pen 3 wide and the default size of 4, the pointer needs 6 at the sides and 5 above
    // and below. The right margin starts at 9, already more than needed, and must stay; the others
    // start at 0 and are raised. The margins are passed by reference, so several pointers can
    // widen the same ones in turn.
    TSeriesPointer p;
    p.Pen()->SetWidth(3);
    int left = 0, right = 9, top = 0, bottom = 0;
    p.CalcHorizMargins(left, right);
    p.CalcVerticalMargins(top, bottom);
    EXPECT_EQ(left, 6);
    EXPECT_EQ(right, 9);  // only ever raised
    EXPECT_EQ(top, 5);
    EXPECT_EQ(bottom, 5);
}

TEST(SeriesPointer, InvisibleOrNotInflatingPointerLeavesMarginsAlone)
{
    for (bool visible : {false, true}) {
        TSeriesPointer p;
        p.SetVisible(visible);
        // Turning InflateMargins off is enough even for a visible pointer. The margins start at 1
        // and 2, neither zero nor equal, so a reset or a mix-up of the two sides would show.
        p.SetInflateMargins(false);
        int left = 1, right = 2;
        p.CalcHorizMargins(left, right);
        EXPECT_EQ(left, 1);
        EXPECT_EQ(right, 2);
    }
}

TEST(SeriesPointer, DarkPenDarkensOrBrightensThePointColour)
{
    PanelOnRecorder f;
    TSeriesPointer p;
    // TColor holds red in its lowest byte, so this is a red of 0xC0: below 0xFF, leaving room to
    // brighten, and above 0, leaving room to darken.
    const TColor red = 0x0000C0;
    // The sign chooses the direction: 50 darkens the colour given to PrepareCanvas and -50
    // brightens it. The result is read from the canvas pen, so it must be taken before the next
    // PrepareCanvas replaces it.
    p.SetDarkPen(50);
    p.PrepareCanvas(&f.Canvas(), red);
    const TColor darker = f.Canvas().Pen()->Color();
    p.SetDarkPen(-50);
    p.PrepareCanvas(&f.Canvas(), red);
    const TColor lighter = f.Canvas().Pen()->Color();
    EXPECT_LT(GetRValue(darker), 0xC0);
    EXPECT_GT(GetRValue(lighter), 0xC0);
    EXPECT_EQ(GetBValue(darker), 0);
}

TEST(SeriesPointer, AutomaticBrushTakesThePointColour)
{
    PanelOnRecorder f;
    TSeriesPointer p;
    // clDuzColor stands for "automatic" and is resolved only when the canvas is prepared, from the
    // colour passed in. That is why the check reads the canvas brush and not the pointer's own.
    p.Brush()->SetColor(clDuzColor);
    p.PrepareCanvas(&f.Canvas(), clLime);
    EXPECT_EQ(f.Canvas().Brush()->Color(), clLime);
}

// Every point ends the gradient in its own colour while the chart draws: that must not
// ask the chart for another paint, which would repaint for ever.
TEST(SeriesPointer, GradientEndingInThePointColourDoesNotRepaintTheChart)
{
    PanelOnRecorder f;
    TSeriesPointer p;
    // Without the panel as parent, a change to the pointer's gradient would have nobody to ask for
    // a repaint, and the test would pass without proving anything.
    p.SetParent(&f.Panel());
    p.Gradient()->SetVisible(true);
    auto& canvas = static_cast<TDuzCanvas3D&>(f.Canvas());
    // Showing the image brings the canvas to a state that is not dirty. The assertion below makes
    // sure of that, since the last check means nothing if the canvas was dirty before the drawing
    // began.
    canvas.IKeepBitmap = false;
    canvas.ShowImage(nullptr, nullptr, {0, 0, 1, 1});
    ASSERT_FALSE(canvas.Dirty());
    // With two different colours the end colour must really change between the two drawings, so an
    // assignment of an equal value cannot hide a repaint request.
    for (TColor c : {TColor(clRed), TColor(clBlue)}) {
        p.DrawPointer(&canvas, false, 50, 50, 5, 5, c, psRectangle);
        EXPECT_EQ(p.Gradient()->EndColor(), c);
        EXPECT_EQ(canvas.Gradient()->EndColor(), c);
    }
    EXPECT_FALSE(canvas.Dirty());
    // Holding back the repaint must not leave the panel's automatic repainting switched off for
    // later changes.
    EXPECT_TRUE(f.Panel().AutoRepaint);
}

TEST(SeriesPointer, RectangleCoversItsSizeOnBothSidesOfThePoint)
{
    PanelOnRecorder f;
    TSeriesPointer p;
    // Pen and brush share one colour, so outline and filling count alike. Around x = 10 with size
    // 4 the symbol reaches from 6 to 14, both included; 5 and 15 must still show the white
    // background.
    p.Pen()->SetColor(clRed);
    p.Brush()->SetColor(clRed);
    p.PrepareCanvas(&f.Canvas(), clRed);
    p.DrawPointer(&f.Canvas(), false, 10, 10, 4, 4, clRed, psRectangle);
    for (int x : {6, 10, 14})
        EXPECT_EQ(f.Pixel(x, 10), clRed) << x;
    EXPECT_EQ(f.Pixel(15, 10), clWhite);
    EXPECT_EQ(f.Pixel(5, 10), clWhite);
}

// One style and the canvas call expected from it. A null op means that the style must make no
// canvas call at all.
struct StyleCase {
    const char* name;
    TSeriesPointerStyle style;
    const char* op;
};

class PointerStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(PointerStyles, EachStyleDrawsItsOwnShape)
{
    const StyleCase& c = GetParam();
    PanelOnRecorder f;
    TSeriesPointer p;
    p.PrepareCanvas(&f.Canvas(), clRed);
    // Preparing the canvas may itself be recorded, so the log is emptied first; otherwise the
    // styles that draw nothing could not be checked for an empty list of calls.
    f.Canvas().ClearLog();
    p.DrawPointer(&f.Canvas(), false, 50, 50, 5, 5, clRed, c.style);
    if (c.op)
        EXPECT_GE(f.Canvas().Count(QString::fromLatin1(c.op)), 1) << f.Canvas().Log().join(QLatin1Char(' ')).toStdString();
    else
        EXPECT_TRUE(f.Canvas().Calls.empty());
}

// The last argument turns the name field into the test's name, so the names must be unique and
// made only of characters GoogleTest accepts there, without spaces or dashes. Crosses and the star
// are told by their lines, the triangles, diamond and hexagon by a polygon.
INSTANTIATE_TEST_SUITE_P(Styles, PointerStyles,
                         ::testing::Values(StyleCase{"rectangle", psRectangle, "Rectangle"},
                                           StyleCase{"circle", psCircle, "Ellipse"},
                                           StyleCase{"triangle", psTriangle, "Polygon"},
                                           StyleCase{"downTriangle", psDownTriangle, "Polygon"},
                                           StyleCase{"cross", psCross, "LineTo"},
                                           StyleCase{"diagCross", psDiagCross, "LineTo"},
                                           StyleCase{"star", psStar, "LineTo"},
                                           StyleCase{"diamond", psDiamond, "Polygon"},
                                           StyleCase{"leftTriangle", psLeftTriangle, "Polygon"},
                                           StyleCase{"rightTriangle", psRightTriangle, "Polygon"},
                                           StyleCase{"hexagon", psHexagon, "Polygon"},
                                           StyleCase{"nothing", psNothing, nullptr},
                                           StyleCase{"visual", psVisual, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SeriesPointer, TriangleVerticesOfTheFlatSymbol)
{
    PanelOnRecorder f;
    TSeriesPointer p;
    // The half sizes differ, 5 across and 4 down, so swapped axes would show. Around (50, 50) the
    // base runs from (45, 54) to (55, 54) and the apex is at (50, 46). The order of the corners is
    // checked as well.
    p.DrawPointer(&f.Canvas(), false, 50, 50, 5, 4, clRed, psTriangle);
    const auto polys = f.Canvas().CallsOf(QStringLiteral("Polygon"));
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].Args, (std::vector<double>{45, 54, 55, 54, 50, 46}));
}

// A point to test against a symbol centred on (100, 100), and whether it must count as a hit.
struct HitCase {
    const char* name;
    TSeriesPointerStyle style;
    TPoint p;
    bool hit;
};

class PointerHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(PointerHits, ClickedFollowsTheSymbolOutline)
{
    const HitCase& c = GetParam();
    TSeriesPointer p;  // sizes 4 × 4 around (100, 100)
    EXPECT_EQ(p.Clicked(c.style, c.p, 100, 100), c.hit) << c.name;
}

// The reach is 4 and the rectangle's edge is outside: 103 hits, 104 does not. The corner (103,
// 103) lies about 4.24 from the centre, outside the circle, and 3 + 3 = 6 is beyond the diamond's
// 4, while (101, 101) gives 2 and hits. An upward triangle is still narrow at y = 97, so a point 3
// to the left misses it; the downward one mirrors this at y = 103.
INSTANTIATE_TEST_SUITE_P(
    Hits, PointerHits,
    ::testing::Values(HitCase{"rectInside", psRectangle, {103, 97}, true},
                      HitCase{"rectOnEdgeIsOutside", psRectangle, {104, 100}, false},
                      HitCase{"smallDotWithinBox", psSmallDot, {102, 102}, true},
                      HitCase{"circleCentre", psCircle, {100, 100}, true},
                      HitCase{"circleCorner", psCircle, {103, 103}, false},
                      HitCase{"triangleApexSide", psTriangle, {100, 98}, true},
                      HitCase{"triangleUpperCorner", psTriangle, {97, 97}, false},
                      HitCase{"downTriangleLowerCorner", psDownTriangle, {97, 103}, false},
                      HitCase{"diamondCorner", psDiamond, {103, 103}, false},
                      HitCase{"diamondCentre", psDiamond, {101, 101}, true},
                      HitCase{"nothingNeverHits", psNothing, {100, 100}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeriesPointer, DepthFollowsTheSeriesOrItsOwnDepth)
{
    TChartSeries s(nullptr);
    s.StartZ = 10;
    s.MiddleZ = 20;
    s.EndZ = 30;
    TSeriesPointer p(&s);
    EXPECT_EQ(p.GetStartZ(), 10);
    EXPECT_EQ(p.GetEndZ(), 30);
    // An own depth is measured from the series' middle to both sides: 20 - 4 = 16 and 20 + 4 = 24,
    // in place of the series' 10 and 30. The middle itself stays.
    p.SetDepth(4);
    EXPECT_EQ(p.GetStartZ(), 16);
    EXPECT_EQ(p.GetMiddleZ(), 20);
    EXPECT_EQ(p.GetEndZ(), 24);
    // A pointer without a series has no depth to follow and takes its own Z.
    TSeriesPointer alone;
    alone.Z = 7;
    EXPECT_EQ(alone.GetStartZ(), 7);
}

TEST(SeriesPointer, AssignFreesTheTargetsOptionalParts)
{
    TSeriesPointer source, target;
    // The source has no shadow to copy. The target's own must go, or the target would keep a part
    // that the source does not have.
    target.Shadow()->SetSize(5);
    source.SetStyle(psDiamond);
    target.Assign(&source);
    EXPECT_FALSE(target.HasShadow());
    EXPECT_EQ(target.Style(), psDiamond);
}

// --- callouts -----------------------------------------------------------------------------

TEST(Callout, MarginsAndStyleAreStoredOnlyWhenChangedUnlikeThePointers)
{
    auto stored = [](const TPersistent& o, const char* name) {
        return StoredPropertyNames(&o).contains(QLatin1String(name));
    };
    TSeriesPointer pointer;
    EXPECT_TRUE(stored(pointer, "InflateMargins"));
    EXPECT_TRUE(stored(pointer, "Style"));
    // Both objects are made before the loop starts, and each round hands one to the unique_ptr
    // that frees it. The expectations do not leave the test on failure, so the second object is
    // still reached and freed.
    for (TCallout* c : {new TCallout, static_cast<TCallout*>(new TMarksCallout)}) {
        std::unique_ptr<TCallout> callout(c);
        EXPECT_FALSE(stored(*callout, "InflateMargins")) << callout->ClassName().toStdString();
        EXPECT_FALSE(stored(*callout, "Style"));
        // Both new values differ from the callout's defaults, which is what makes the properties
        // count as changed.
        callout->SetInflateMargins(false);
        callout->SetStyle(psCircle);
        EXPECT_TRUE(stored(*callout, "InflateMargins"));
        EXPECT_TRUE(stored(*callout, "Style"));
    }
}

TEST(MarksCallout, LiftsTheMarkByDistanceAndLength)
{
    // The mark and the arrow's end at the mark rise by distance and length together, 100 - (5 + 8)
    // = 87. The arrow's start rises by the distance alone, 100 - 5 = 95, so the arrow itself is 8
    // long.
    TMarksCallout callout;
    callout.SetDistance(5);
    callout.SetLength(8);
    TSeriesMarkPosition pos;
    pos.LeftTop = {10, 100};
    pos.ArrowTo = {20, 100};
    pos.ArrowFrom = {20, 100};
    callout.ApplyArrowLength(&pos);
    EXPECT_EQ(pos.LeftTop.Y, 87);
    EXPECT_EQ(pos.ArrowTo.Y, 87);
    EXPECT_EQ(pos.ArrowFrom.Y, 95);
}

TEST(Callout, WithAnArrowHeadDrawsNoSymbolAtThePoint)
{
    PanelOnRecorder f;
    TCallout callout;
    callout.SetParent(&f.Panel());
    callout.SetArrowHead(ahSolid);
    // The false at the end means that there is no bend, so the empty middle point is not used.
    callout.Draw(&f.Panel(), clRed, {50, 80}, {}, {50, 40}, 0, false);
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("Rectangle")), 0);

    // The log is emptied so that the count below belongs to the second drawing alone. Without an
    // arrow head the callout's default symbol, a rectangle, is drawn once.
    f.Canvas().ClearLog();
    callout.SetArrowHead(ahNone);
    callout.Draw(&f.Panel(), clRed, {50, 80}, {}, {50, 40}, 0, false);
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("Rectangle")), 1);
}

// The symbol at the point takes its automatic pen from the callout's own colour; from the
// point's colour only while the callout's is automatic.
TEST(Callout, TheSymbolsAutomaticPenFollowsTheCalloutsOwnColour)
{
    for (const TColor own : {TColor(clBlue), TColor(clDuzColor)}) {
        SCOPED_TRACE(own);
        PanelOnRecorder f;
        TCallout callout;
        callout.SetParent(&f.Panel());
        callout.SetArrowHead(ahNone);
        // With the arrow line hidden, the pen left on the canvas after Draw is the one set for the
        // symbol, which is what the check reads.
        callout.Arrow()->SetVisible(false);
        callout.Pen()->SetColor(clDuzColor);
        callout.SetColor(own);
        callout.Draw(&f.Panel(), clRed, {50, 80}, {}, {50, 40}, 0, false);
        EXPECT_EQ(f.Canvas().Pen()->Color(), own == clDuzColor ? TColor(clRed) : own);
    }
}

TEST(Callout, LineBendsAtTheMidPointWhenThereIsOne)
{
    PanelOnRecorder f;
    TCallout callout;
    // Hiding the symbol leaves the line in place. It runs from (10, 10) over the bend at (30, 10)
    // to (30, 40), so two separate LineTo calls are expected.
    callout.SetVisible(false);
    callout.Draw(&f.Panel(), clRed, {10, 10}, {30, 10}, {30, 40}, 0, true);
    const auto log = f.Canvas().Log();
    EXPECT_TRUE(log.contains(QStringLiteral("LineTo(30,10)")));
    EXPECT_TRUE(log.contains(QStringLiteral("LineTo(30,40)")));
}

}  // namespace
}  // namespace duz
