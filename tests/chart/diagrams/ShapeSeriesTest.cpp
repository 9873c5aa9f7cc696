/*
 * Checks a chart series whose two points are the opposite corners of a figure: X0 and Y0 read
 * point 0, X1 and Y1 read point 1. The tests set the corners, draw the chart and then compare what
 * the series reports about itself (rectangles, clicks, point counts) with what reached the picture
 * or a recording canvas. Reading a corner can itself add points, so the order of reads and count
 * checks matters throughout. What a corner's numbers mean depends on the XY style: axis values,
 * pixels, or an axis value for the first corner with a size in pixels for the second.
 */
#include "chart/diagrams/DuzShapeSeries.h"

#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/series/SeriesChartFixture.h"
#include "chart/support/PropertyStream.h"
#include "chart/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace shape_series_test {
using namespace duz;
using namespace duz::charttest;

class ShapeTest : public SeriesChartTest {
protected:
    // Puts a further shape on the fixture's chart and keeps those already there. The tests do not
    // delete the result themselves.
    TChartShape* NewShape()
    {
        auto* s = new TChartShape(chart.get());
        s->SetParentChart(chart.get());
        return s;
    }
};

TEST_F(ShapeTest, Defaults)
{
    TChartShape* s = NewShape();
    // The count is checked before any corner is read, because reading a corner of an empty shape
    // would add the points and hide their absence.
    ASSERT_EQ(s->Count(), 2);
    EXPECT_EQ(s->X0(), 0);
    EXPECT_EQ(s->Y1(), 100);
    EXPECT_EQ(s->Style(), chasCircle);
    EXPECT_EQ(s->Brush()->Color(), TColor(0xFFFFFF));
    EXPECT_EQ(s->Alignment(), duz::taCenter);
    EXPECT_EQ(s->XYStyle(), xysAxis);
    EXPECT_TRUE(s->UseAxis());
}

TEST_F(ShapeTest, ReadingACornerAddsThePointsItNeeds)
{
    struct Case {
        const char* Name;
        std::vector<std::pair<double, double>> Points;
        // A pointer to the getter under test, so that one loop can serve all four. The getters are
        // not const: they may add points.
        double (TChartShape::*Read)();
        int CountAfter;
        double Value;
    };
    // With the single point (5, 6), X1 needs point 1, so (0, 0) is appended, the count becomes 2
    // and the value is 0. X0 of the same shape finds point 0, returns 5 and leaves the count at 1.
    const Case cases[] = {
        {"X0 of an empty shape", {}, &TChartShape::X0, 1, 0},
        {"Y0 of an empty shape", {}, &TChartShape::Y0, 1, 0},
        {"X1 of an empty shape", {}, &TChartShape::X1, 2, 0},
        {"Y1 of an empty shape", {}, &TChartShape::Y1, 2, 0},
        {"X1 of a one-point shape", {{5, 6}}, &TChartShape::X1, 2, 0},
        {"X0 of a one-point shape", {{5, 6}}, &TChartShape::X0, 1, 5},
        {"Y1 of a whole shape", {{5, 6}, {7, 8}}, &TChartShape::Y1, 2, 8},
    };
    for (const Case& c : cases) {
        TChartShape* s = NewShape();
        // A new shape already has two points; without this the case's points would come after them
        // and no corner would be lacking.
        s->Clear();
        for (auto [x, y] : c.Points)
            s->AddXY(x, y);
        // This read is the step that adds points, so it has to come before the count is checked.
        EXPECT_EQ((s->*c.Read)(), c.Value) << c.Name;
        ASSERT_EQ(s->Count(), c.CountAfter) << c.Name;
        // Starts after the points the case supplied, so it looks at the added ones alone. For the
        // whole shape it starts at 2, which is the count, and checks nothing.
        for (int i = int(c.Points.size()); i < s->Count(); ++i) {
            EXPECT_EQ(s->XValues()->Value[std::size_t(i)], 0) << c.Name;
            EXPECT_EQ(s->YValues()->Value[std::size_t(i)], 0) << c.Name;
        }
        if (!c.Points.empty())
            EXPECT_EQ(s->XValues()->Value[0], c.Points[0].first) << c.Name << ": point 0 kept";
    }
}

TEST_F(ShapeTest, AnEmptyShapeGetsItsTwoCornersWhenMeasuredOrSaved)
{
    TChartShape* s = NewShape();
    s->Clear();
    // With corners taken as pixels, the two added (0, 0) points give a rectangle of zeros whatever
    // the axes' scales are.
    s->SetXYStyle(xysPixels);
    const duz::TRect r = s->GetShapeRectangle();
    EXPECT_EQ(r, (duz::TRect{0, 0, 0, 0}));
    EXPECT_EQ(s->Count(), 2);

    TChartShape* saved = NewShape();
    saved->Clear();
    // Called for its effect on the shape; the bytes it returns are not needed.
    PropertiesOf(saved);
    EXPECT_EQ(saved->Count(), 2) << "storing reads the corners";

    // A setter adds the points the corner needs and marks the data as entered by hand.
    TChartShape* typed = NewShape();
    typed->Clear();
    typed->SetY1(7);
    ASSERT_EQ(typed->Count(), 2);
    EXPECT_EQ(typed->X0(), 0);
    EXPECT_EQ(typed->Y1(), 7);
    EXPECT_TRUE(typed->ManualData);
}

TEST_F(ShapeTest, OnlyTwoPointsDrawAndRectanglesAreNormalised)
{
    TChartShape* s = NewShape();
    s->SetStyle(chasRectangle);
    s->SetSeriesColor(0x00FF00);
    struct Case {
        const char* Name;
        std::vector<std::pair<double, double>> Points;
        bool Drawn;
    };
    // In the three-point case the first two points alone would span 10 to 90 and cover the probe
    // at 50, so an unpainted pixel there shows that the extra point stops the drawing.
    const Case cases[] = {{"one point", {{10, 10}}, false},
                          {"three points", {{10, 10}, {90, 90}, {50, 50}}, false},
                          {"reversed corners", {{90, 90}, {10, 10}}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        s->Clear();
        for (const auto& [x, y] : c.Points)
            s->AddXY(x, y);
        // Fixed scales keep the value 50 at the middle of the axes whichever points the case adds.
        chart->LeftAxis()->SetMinMax(0, 100);
        chart->BottomAxis()->SetMinMax(0, 100);
        auto picture = Draw();
        const int x = s->GetHorizAxis()->CalcXPosValue(50), y = s->GetVertAxis()->CalcYPosValue(50);
        EXPECT_EQ(Pixel(*picture, x, y) == TColor(0x00FF00), c.Drawn);
    }
    // The loop ends with the reversed corners, so the shape still holds (90, 90) and (10, 10)
    // here. The next step relies on that too: setting Y1 to 90 makes it equal to Y0.
    EXPECT_EQ(s->X0(), 90) << "corners keep their order";
    // A zero height still gives one pixel row.
    s->SetY1(90);
    EXPECT_EQ(s->GetAdjustedRectangle().Bottom - s->GetAdjustedRectangle().Top, 1);
}

// In 3D the straight lines are those of 2D, at the series' depth: the horizontal ones reach
// one pixel past the right edge and the cross's vertical one past the bottom.
TEST_F(ShapeTest, StraightLinesIn3DAreTheFlatOnesAtTheSeriesDepth)
{
    for (bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "3D" : "2D");
        auto* canvas = new duz::charttest::TRecordingCanvas;
        chart->SetInternalCanvas(canvas);
        chart->SetView3D(threeD);
        chart->View3DOptions()->SetOrthogonal(true);
        TChartShape* s = NewShape();
        chart->LeftAxis()->SetMinMax(0, 100);
        chart->BottomAxis()->SetMinMax(0, 100);
        s->SetX0(20);
        s->SetY0(20);
        s->SetX1(80);
        s->SetY1(80);
        for (TChartShapeStyle style : {chasHorizLine, chasVertLine, chasCross}) {
            SCOPED_TRACE(int(style));
            s->SetStyle(style);
            // The log would otherwise still hold the calls of the previous style's drawing.
            canvas->ClearLog();
            Draw();
            const duz::TRect r = s->GetAdjustedRectangle();
            std::vector<std::pair<int, int>> spans;
            std::pair<int, int> from{0, 0};
            // Each LineTo is stored as its distance from the last MoveTo. Lengths are compared
            // instead of positions, so a shift that moves both ends alike, as depth does, drops
            // out.
            for (const duz::charttest::TCanvasCall& call : canvas->Calls) {
                if (call.Op == QLatin1String("MoveTo"))
                    from = {int(call.Args[0]), int(call.Args[1])};
                else if (call.Op == QLatin1String("LineTo"))
                    spans.push_back({int(call.Args[0]) - from.first, int(call.Args[1]) - from.second});
            }
            // For a rectangle 60 wide and 40 high the horizontal line spans (61, 0), the vertical
            // one (0, 40), and the cross (0, 41) followed by (61, 0). The order counts, as the
            // lists are compared element by element.
            const int w = r.Right - r.Left, h = r.Bottom - r.Top;
            std::vector<std::pair<int, int>> expected;
            if (style == chasHorizLine)
                expected = {{w + 1, 0}};
            else if (style == chasVertLine)
                expected = {{0, h}};
            else
                expected = {{0, h + 1}, {w + 1, 0}};
            // The shape's lines come after the axes' and walls': the last ones drawn.
            ASSERT_GE(spans.size(), expected.size());
            const std::vector<std::pair<int, int>> last(spans.end() - std::ptrdiff_t(expected.size()), spans.end());
            EXPECT_EQ(last, expected);
        }
        chart->FreeAllSeries();
    }
}

TEST_F(ShapeTest, AxisOriginBoxAndEdgeClicks)
{
    TChartShape* s = NewShape();
    s->SetStyle(chasRectangle);
    // In this style the first corner is a position on the axes and the second a size in pixels: 50
    // wide and 20 high, starting at the value 20 across.
    s->SetXYStyle(xysAxisOrigin);
    s->SetX0(20);
    s->SetY0(30);
    s->SetX1(50);
    s->SetY1(20);
    Draw();
    const auto r = s->GetShapeRectangle();
    EXPECT_EQ(r.Right - r.Left, 50);
    EXPECT_EQ(r.Bottom - r.Top, 20);
    EXPECT_EQ(r.Left, s->GetHorizAxis()->CalcXPosValue(20));
    chart->SetBufferedDisplay(false);
    EXPECT_EQ(s->Clicked(r.Left, r.Top + 5), 0) << "on the edge";
    EXPECT_EQ(s->Clicked(r.Left - 1, r.Top + 5), -1);
    // The line runs from the rectangle's top left to its bottom right, so the top right corner,
    // which belongs to the box, is a miss for it.
    s->SetStyle(chasLine);
    EXPECT_EQ(s->Clicked(r.Left, r.Top), 0);
    EXPECT_EQ(s->Clicked(r.Right, r.Top), -1);
}

// The gallery's picture writes in bold yellow, 12 points, keeping any style already set.
TEST_F(ShapeTest, GalleryPictureWritesInBoldYellow)
{
    TChartShape* s = NewShape();
    // Italic is set beforehand so that the check can tell bold being added from the style being
    // replaced.
    s->Font()->SetStyle(FontStyle(duz::fsItalic));
    s->PrepareForGallery();
    EXPECT_EQ(s->Font()->Style(), FontStyle(duz::fsItalic) | FontStyle(duz::fsBold));
    EXPECT_EQ(s->Font()->Color(), TColor(0x00FFFF));
    EXPECT_EQ(s->Font()->Size(), 12);
}

// Keeps the font colour of every text line written.
class TextColourCanvas : public duz::charttest::TRecordingCanvas {
public:
    // Grows with every drawing; a test that draws again must clear it first or it will see the
    // earlier colours as well.
    std::vector<std::pair<QString, TColor>> Texts;
    void TextOut(int X, int Y, const QString& Text) override
    {
        // The colour is taken at the moment of writing, since the font may change before the next
        // text. The base class is still called, so its own recording goes on.
        Texts.push_back({Text, Font()->Color()});
        TRecordingCanvas::TextOut(X, Y, Text);
    }
    // Picks out the given lines from everything the chart writes, in drawing order and with one
    // entry per writing, so a line written twice counts twice.
    std::vector<TColor> ColoursOf(const QStringList& Lines) const
    {
        std::vector<TColor> out;
        for (const auto& [text, colour] : Texts)
            if (Lines.contains(text))
                out.push_back(colour);
        return out;
    }
};

TEST_F(ShapeTest, TextOverItsOwnColourTurnsWhiteOrBlack)
{
    auto* canvas = new TextColourCanvas;
    chart->SetInternalCanvas(canvas);
    TChartShape* s = NewShape();
    s->SetStyle(chasRectangle);
    const QStringList lines{QStringLiteral("one"), QStringLiteral("two")};
    s->SetText(lines);
    s->SetSeriesColor(0x000000);
    s->Font()->SetColor(0x000000);
    Draw();
    EXPECT_EQ(canvas->ColoursOf(lines), (std::vector<TColor>{0xFFFFFF, 0xFFFFFF}));
    // Text in the shape's own colour turns white on black, but black on this middle grey.
    s->SetSeriesColor(0x808080);
    s->Font()->SetColor(0x808080);
    canvas->Texts.clear();
    Draw();
    EXPECT_EQ(canvas->ColoursOf(lines), (std::vector<TColor>{0x000000, 0x000000}));
    s->Font()->SetColor(0x0000FF);
    canvas->Texts.clear();
    Draw();
    EXPECT_EQ(canvas->ColoursOf(lines), (std::vector<TColor>{0x0000FF, 0x0000FF})) << "another colour stays";
}

// A chart file may give a pixel corner, or an axis-origin box's size, far beyond what an
// int holds, or no number at all. Truncated as it stood, such a corner wrapped round to the
// int range's other end: the box flipped to the wrong side of its first corner and missed
// both the clicks and the drawing inside it.
TEST_F(ShapeTest, CornersBeyondWhatPixelsHoldKeepTheirSide)
{
    TChartShape* s = NewShape();
    s->SetStyle(chasRectangle);
    s->SetSeriesColor(0x00FF00);
    chart->SetBufferedDisplay(false);
    chart->LeftAxis()->SetMinMax(0, 100);
    chart->BottomAxis()->SetMinMax(0, 100);
    struct Case {
        const char* Name;
        TChartShapeXYStyle XY;
        double X1, Y1;
        bool Right, Down;  // the far corner lies right of / below the first one
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The flags follow from the first corner: for pixels it is 100, and a corner that is no number
    // becomes 0, so neither Right nor Down holds. The axis-origin cases apply the huge numbers as
    // a size, whose sign decides the side.
    const Case cases[] = {{"pixels, far right and down", xysPixels, 1e300, 1e300, true, true},
                          {"pixels, far left and up", xysPixels, -1e300, -1e300, false, false},
                          {"pixels, no number", xysPixels, nan, nan, false, false},
                          {"axis origin, far right and down", xysAxisOrigin, 1e300, 1e300, true, true},
                          {"axis origin, far left and up", xysAxisOrigin, -1e300, -1e300, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        s->SetXYStyle(c.XY);
        // Either start leaves room on both sides for the probes 20 pixels away: pixel 100, or the
        // value 50 in the middle of the axes.
        s->SetX0(c.XY == xysPixels ? 100 : 50);
        s->SetY0(c.XY == xysPixels ? 100 : 50);
        s->SetX1(c.X1);
        s->SetY1(c.Y1);
        auto picture = Draw();
        const duz::TRect r = s->GetShapeRectangle();
        const duz::TRect a = s->GetAdjustedRectangle();
        EXPECT_EQ(r.Right > r.Left, c.Right);
        EXPECT_EQ(r.Bottom > r.Top, c.Down);
        // The limit holds for all four sides, including the case with no number, which leaves the
        // loop just below.
        EXPECT_LE(std::max({std::abs(r.Left), std::abs(r.Top), std::abs(r.Right), std::abs(r.Bottom)}), DuzFarReach);
        if (std::isnan(c.X1)) {
            EXPECT_EQ(r.Right, 0);
            continue;
        }
        // Near the first corner, on the box's side of it and on the other side. (Drawn, the
        // box's edge at a far-off corner's other end may lie a few pixels off: the painter
        // holds such coordinates in floats.)
        const int in = c.Right ? 20 : -20, x = r.Left, y = r.Top;
        // For a box reaching far left from x = 100, the step is -20: the point at 80 lies inside
        // and the one at 120 outside.
        EXPECT_EQ(s->Clicked(x + in, y + in), 0);
        EXPECT_EQ(s->Clicked(x - in, y - in), -1);
        EXPECT_EQ(Pixel(*picture, x + in, y + in), TColor(0x00FF00));
        EXPECT_NE(Pixel(*picture, x - in, y - in), TColor(0x00FF00));
        // The adjusted rectangle has its sides in order even where the shape's own rectangle has
        // Right less than Left.
        EXPECT_LT(a.Left, a.Right);
    }
}

}  // namespace shape_series_test
