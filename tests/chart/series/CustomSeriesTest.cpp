/*
 * Exercises the line, point and area series with their horizontal twins, from pointer overrides
 * and published properties up to stacking, clicking, smoothing and drawing. Most tests add series
 * to the fixture's chart, set options, call Draw() and then read positions, so that expected
 * values come from the same axes the drawing used. Drawn results are judged either by pixels of
 * the returned bitmap or by the calls that a recording canvas, installed before the draw, has
 * logged. Several small canvas, path and template classes stand between the series and the library
 * to note exactly the calls a test needs. The chart is shared by the passes of a test's loop, so a
 * pass that changes an axis, an event or the series list has to undo or replace that before the
 * next one.
 */
#include "chart/series/LineSeries.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesParts.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/support/RenderFixture.h"
#include "SeriesChartFixture.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <memory>

namespace duz {
namespace {

// Judges rendered pixels by which colour channel leads instead of by an exact colour, so a line
// pixel mixed with its background still counts. Pure red mixed half and half with white gives
// about 255, 128, 128: red still leads by 127 and the pixel is accepted as red.
class CustomSeriesTest : public charttest::SeriesChartTest {
protected:
    // A pixel whose red (or green, or blue) part clearly dominates.
    static bool Dominant(TColor C, int Channel)
    {
        // A TColor keeps red in its lowest byte, then green, then blue. Channel 0, 1 or 2 in the
        // callers therefore means red, green or blue, in the order of the parts array.
        const int r = C & 0xFF, g = (C >> 8) & 0xFF, b = (C >> 16) & 0xFF;
        const int parts[3] = {r, g, b};
        // The asked channel has to lead both others by at least 60. With 200, 140, 100 red passes,
        // since 200 is not below 140 + 60; with 199 it would fail. Greys, white and black have
        // equal parts and fail for every channel.
        for (int k = 0; k < 3; ++k)
            if (k != Channel && parts[Channel] < parts[k] + 60)
                return false;
        return true;
    }
    // Looks at the pixel and its eight neighbours, because the callers' midpoints come from
    // whole-number division and can land a pixel beside a thin line. In a negative check this is
    // the stricter form: the entire 3 x 3 block has to be free of the colour.
    static bool NearDominant(TBitmap& B, int X, int Y, int Channel)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Dominant(Pixel(B, X + dx, Y + dy), Channel))
                    return true;
        return false;
    }

};

// Get() makes a missing override and grows the list to reach it, while InternalGet() only looks
// and answers the list object itself, which doubles as the default pointer. The steps build on
// each other, so the expected counts and indexes depend on their order.
TEST(SeriesPointerItems, OverridesCreatedOnDemandAndMovedWithDeletions)
{
    TLineSeries s;
    TSeriesPointerItems* p = s.Pointer();
    EXPECT_EQ(p->Count(), 0);
    TSeriesPointer* five = p->Get(5);
    // Asking for index 5 makes the list six entries long; entries 0 to 4 stay empty until they are
    // asked for through Get().
    EXPECT_EQ(p->Count(), 6);
    EXPECT_EQ(p->InternalGet(3), p) << "empty entries answer the default pointer";
    EXPECT_EQ(p->InternalGet(-1), p);
    EXPECT_EQ(p->InternalGet(5), five);

    p->SetHorizSize(9);
    // The default was still 4 when entry 5 was made, so changing the default to 9 afterwards does
    // not reach it. Code that wants overrides to follow the default has to set them one by one.
    EXPECT_EQ(five->HorizSize(), 4) << "a copy of the default taken when it was made";

    TSeriesPointer* three = p->Get(3);
    three->SetStyle(psStar);
    // Removing entry 2 moves the later ones down by one: the star goes from 3 to 2, the override
    // made first goes from 5 to 4, and the count falls from 6 to 5. The pointer object is the same
    // one after the move, not a new copy.
    p->Delete(2);
    EXPECT_EQ(p->Count(), 5);
    EXPECT_EQ(p->InternalGet(2)->Style(), psStar);
    EXPECT_EQ(p->InternalGet(4), five);

    p->Put(10, nullptr);
    EXPECT_EQ(p->Count(), 5) << "clearing beyond the list changes nothing";
    p->Delete(20);
    EXPECT_EQ(p->Count(), 5);
    // Putting null inside the list drops the override at that index, after which the default
    // answers for it again. Unlike Delete(), it is not meant to move the later entries.
    p->Put(2, nullptr);
    EXPECT_EQ(p->InternalGet(2), p);
    p->Clear();
    EXPECT_EQ(p->Count(), 0);
}

// A negative point index is refused with the list error, before the list is touched; an
// override handed in for it is not kept.
TEST(SeriesPointerItems, NegativeIndexesAreRefused)
{
    // Separates the calls that would have to create or store an entry, which throw, from those
    // that have nothing to do at a negative index, which return quietly.
    TLineSeries s;
    TSeriesPointerItems* p = s.Pointer();
    for (const int index : {-1, -7}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(p->Get(index), EDuzError);
        EXPECT_THROW(p->Put(index, new TSeriesPointer(&s)), EDuzError);
        EXPECT_EQ(p->Count(), 0);
        // Clearing or deleting at a negative index is accepted without an error, and a lookup
        // falls back to the default pointer. Callers can therefore pass an index of -1 to these
        // three calls.
        p->Put(index, nullptr);
        p->Delete(index);
        EXPECT_EQ(p->InternalGet(index), p);
    }
    p->Get(1)->SetStyle(psStar);
    // The same refusal with a list that already holds something: Get(1) made two entries, and both
    // the count and the star at index 1 have to survive the failed call.
    EXPECT_THROW(p->Put(-1, new TSeriesPointer(&s)), EDuzError);
    EXPECT_EQ(p->Count(), 2);
    EXPECT_EQ(p->InternalGet(1)->Style(), psStar);
    // That Get(-1) throws is already settled by the loop above; this part reads the text of the
    // error, which names the offending index.
    try {
        p->Get(-1);
    } catch (const EDuzError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (-1)"));
    }
}

// Overrides belong to points, not to positions. Deleting point 1 moves the diamond from 3 to 2
// along with its point, and swapping points 0 and 2 then carries it to 0.
TEST(SeriesPointerItems, DeletedPointsTakeTheirOverridesAlong)
{
    TLineSeries s;
    for (int i = 0; i < 5; ++i)
        s.AddXY(i, i);
    s.Pointer()->Get(3)->SetStyle(psDiamond);
    s.Delete(1);
    EXPECT_EQ(s.Pointer()->InternalGet(2)->Style(), psDiamond);
    s.SwapValueIndex(0, 2);
    EXPECT_EQ(s.Pointer()->InternalGet(0)->Style(), psDiamond);
}

// The rows fit a rectangle limit of half the size plus one, so 20 x 10 gives 11 and 6, and with a
// pen the bare halves 10 and 5. A pointer that is not continuous is cut to that limit: half sizes
// 12 and 4 become 11 and 4. In the 20 x 4 rectangle an 8 x 8 pointer gets 3 both ways, since the
// height limit of 3 is applied to the width too.
TEST(SeriesPointerItems, LegendSymbolHalfSizes)
{
    const struct {
        const char* Name;
        int W, H;
        bool DrawPen;
        int Shadow;
        bool Continuous;
        int HorizSize, VertSize;
        int HW, HH;
    } Cases[] = {
        {"limited to the pointer", 20, 10, false, 0, false, 4, 4, 4, 4},
        {"continuous keeps the rectangle", 20, 10, false, 0, true, 4, 4, 11, 6},
        {"with pen: half the rectangle", 20, 10, true, 0, true, 4, 4, 10, 5},
        {"a wide pointer", 20, 10, false, 0, false, 12, 4, 11, 4},
        {"a tall pointer", 20, 10, false, 0, false, 3, 9, 3, 6},
        {"a flat rectangle keeps the proportions", 20, 4, false, 0, false, 8, 8, 3, 3},
        {"shadow room on the left", 20, 10, false, 4, true, 4, 4, 9, 6},
    };
    for (const auto& c : Cases) {
        // Starting from -1 makes an output that was never written fail the comparison, as no row
        // expects a negative size.
        int hw = -1, hh = -1;
        // The function takes half of the shadow size, so a shadow of 4 arrives as 2. It takes that
        // much off the half width, 11 - 2 = 9, and leaves the half height at 6.
        PointerLegendHalfSizes(c.W, c.H, c.DrawPen, c.Shadow / 2, c.Continuous, c.HorizSize, c.VertSize, hw, hh);
        EXPECT_EQ(hw, c.HW) << c.Name;
        EXPECT_EQ(hh, c.HH) << c.Name;
    }
}

TEST(SeriesPointerItems, DefaultPatternsCycleThroughTheSixHatches)
{
    // The index wraps after six patterns: 6 gives the same pattern as 0, and 13 = 2 x 6 + 1 the
    // same as 1. Index 5 is the last one before the wrap.
    const struct {
        int Index;
        TBrushStyle Style;
    } Cases[] = {{0, bsHorizontal}, {1, bsVertical}, {4, bsCross}, {5, bsDiagCross}, {6, bsHorizontal}, {13, bsVertical}};
    for (const auto& c : Cases)
        EXPECT_EQ(GetDefaultPattern(c.Index), c.Style) << c.Index;
}

// A stacked point is drawn at the sum of its value and those below it, and its origin is the sum
// without its own value. For b that is 1 + 3 = 4 over an origin of 1, then 2 + 4 = 6 over an
// origin of 2, which also makes 6 the top of its range.
TEST_F(CustomSeriesTest, StackedLinesAddTheSeriesBelow)
{
    auto* a = Add<TLineSeries>(clRed, {1, 2});
    auto* b = Add<TLineSeries>(clBlue, {3, 4});
    b->SetStacked(cssStack);
    EXPECT_EQ(a->Stacked(), cssStack) << "every line series of the chart follows";
    Draw();
    const TChartAxis* v = b->GetVertAxis();
    EXPECT_EQ(b->CalcYPos(0), v->CalcYPosValue(4));
    EXPECT_EQ(b->CalcYPos(1), v->CalcYPosValue(6));
    EXPECT_EQ(b->GetOriginPos(0), v->CalcYPosValue(1));
    EXPECT_EQ(b->GetOriginPos(1), v->CalcYPosValue(2));
    EXPECT_DOUBLE_EQ(b->MaxYValue(), 6);
    EXPECT_EQ(a->GetOriginPos(0), v->IEndPos) << "the lowest series starts at the axis bottom";
}

// The values cover an ordinary total, a total of zero and a mix of signs. At point 0 the total is
// 1 + 3 = 4, so a fills 25 percent and b runs from 25 to 100.
TEST_F(CustomSeriesTest, HundredPercentStacksUseAbsoluteTotals)
{
    auto* a = Add<TLineSeries>(clRed, {1, 0, -1});
    auto* b = Add<TLineSeries>(clBlue, {3, 0, 3});
    a->SetStacked(cssStack100);
    Draw();
    const TChartAxis* v = b->GetVertAxis();
    EXPECT_EQ(b->CalcYPos(0), v->CalcYPosValue(100));
    EXPECT_EQ(b->GetOriginPos(0), v->CalcYPosValue(25));
    EXPECT_EQ(b->CalcYPos(1), v->IEndPos) << "a total of 0 does not divide";
    // Point 2: total |−1| + |3| = 4, the stacked sum keeps the sign: (−1 + 3) × 100 / 4.
    EXPECT_EQ(b->CalcYPos(2), v->CalcYPosValue(50));
    EXPECT_DOUBLE_EQ(b->MaxYValue(), 100);
    // The lower series holds -1 out of an absolute total of 4 at point 2, which is -25 percent.
    // The range of a stacked series therefore comes from its shares and not from its raw values.
    EXPECT_DOUBLE_EQ(a->MinYValue(), -25);
}

// The mode spreads from the series that is set to those whose class is the same or an ancestor, so
// the direction matters. Setting the horizontal line changes the plain line, but the later change
// to the plain line leaves the horizontal one as it was.
TEST_F(CustomSeriesTest, StackingSpreadsOnlyToTheSameFamily)
{
    auto* line = Add<TLineSeries>(clRed, {1, 2});
    auto* horiz = Add<THorizLineSeries>(clGreen, {1, 2});
    auto* area = Add<TAreaSeries>(clBlue, {1, 2});
    auto* point = Add<TPointSeries>(clBlack, {1, 2});
    horiz->SetStacked(cssStack);
    EXPECT_EQ(line->Stacked(), cssStack) << "an ancestor class follows";
    line->SetStacked(cssOverlap);
    EXPECT_EQ(horiz->Stacked(), cssStack) << "a descendant class does not";
    EXPECT_EQ(area->Stacked(), cssNone);
    EXPECT_EQ(point->Stacked(), cssNone);
    // An area is stacked through its own MultiArea setting, which is translated into the common
    // Stacked mode. The last two checks read the one setting from both sides.
    area->SetMultiArea(maStacked);
    EXPECT_EQ(area->Stacked(), cssStack);
    EXPECT_EQ(area->MultiArea(), maStacked);
}

// The mode is set on a alone, yet c ends at 2 + 4 = 6, so the mode reaches the areas of another
// group while the sums stay within a group. SameClassOrigin() tells the two groups apart in the
// same way.
TEST_F(CustomSeriesTest, AreaStackGroupsStackOnlyWithinTheirGroup)
{
    auto* a = Add<TAreaSeries>(clRed, {1, 1});
    auto* b = Add<TAreaSeries>(clGreen, {2, 2});
    auto* c = Add<TAreaSeries>(clBlue, {4, 4});
    b->SetStackGroup(1);
    c->SetStackGroup(1);
    a->SetMultiArea(maStacked);
    Draw();
    const TChartAxis* v = a->GetVertAxis();
    EXPECT_EQ(b->CalcYPos(0), v->CalcYPosValue(2)) << "group 1 does not stack on group 0";
    EXPECT_EQ(c->CalcYPos(0), v->CalcYPosValue(6));
    EXPECT_FALSE(a->SameClassOrigin(b));
    EXPECT_TRUE(b->SameClassOrigin(c));
}

// The origin of -5 lies below the lowest value of 3, so it has to pull the range and the axis down
// with it; otherwise the fill would run to a position outside the axis.
TEST_F(CustomSeriesTest, AreaOriginWidensTheRangeAndIsFilledTo)
{
    auto* a = Add<TAreaSeries>(clBlue, {3, 5, 4});
    a->SetUseYOrigin(true);
    a->SetYOrigin(-5);
    auto bmp = Draw();
    EXPECT_DOUBLE_EQ(a->MinYValue(), -5);
    const TChartAxis* v = a->GetVertAxis();
    EXPECT_LE(v->Minimum(), -5);
    EXPECT_EQ(a->GetOriginPos(0), v->CalcYPosValue(-5));
    // The sample lies midway between two points and at value -4, just above the origin. An area
    // filled down to zero instead of to its origin would leave this pixel empty.
    const int x = (a->CalcXPos(0) + a->CalcXPos(1)) / 2;
    EXPECT_TRUE(Dominant(Pixel(*bmp, x, v->CalcYPosValue(-4)), 2)) << "filled below zero";
}

// The value range covers the points that are drawn: a null point counts only when nulls
// are drawn as values, so a line running to it stays inside the axis.
TEST_F(CustomSeriesTest, NullPointsCountInTheRangeOnlyWhenDrawn)
{
    struct Row {
        TTreatNullsStyle nulls;
        double min, max;
    };
    // The nulls carry -5 and 30, one on either side of the real values 10 and 20, so that counting
    // them shows at both ends of the range.
    for (const Row& r : {Row{tnDontPaint, 10, 20}, Row{tnSkip, 10, 20}, Row{tnIgnore, -5, 30}}) {
        TLineSeries s;
        s.Add(10);
        s.AddNull(-5);
        s.Add(20);
        s.AddNull(30);
        s.SetTreatNulls(r.nulls);
        EXPECT_DOUBLE_EQ(s.MinYValue(), r.min) << int(r.nulls);
        EXPECT_DOUBLE_EQ(s.MaxYValue(), r.max) << int(r.nulls);
    }
}

// Assign() copies settings between kinds of series without turning one kind into another. A point
// series filled from a line keeps its visible pointer and takes on neither the line nor its
// clickability.
TEST_F(CustomSeriesTest, AssignKeepsEachKindItsOwnShape)
{
    TAreaSeries fresh;
    EXPECT_TRUE(fresh.DrawArea());
    EXPECT_FALSE(fresh.DrawLine());

    TAreaSeries source;
    source.SetYOrigin(7);
    source.SetStackGroup(3);
    source.SetUseYOrigin(true);
    fresh.Assign(&source);
    EXPECT_TRUE(fresh.DrawArea());
    // The source is a new area too, and such an area starts without its lines, as checked above.
    // The copy nevertheless ends with DrawLine on, while the origin, the stack group and the
    // origin flag come over with their values.
    EXPECT_TRUE(fresh.DrawLine());
    EXPECT_DOUBLE_EQ(fresh.YOrigin(), 7);
    EXPECT_EQ(fresh.StackGroup(), 3);
    EXPECT_TRUE(fresh.UseYOrigin());

    TLineSeries line;
    TPointSeries point;
    point.Assign(&line);
    EXPECT_TRUE(point.Pointer()->Visible());
    EXPECT_FALSE(point.DrawLine());
    EXPECT_FALSE(point.ClickableLine());
}

// The gallery's preview: 4 x 4 pointers on a chart narrower than 50 pixels, else 6 x 6;
// the chart's second series gets triangles.
TEST_F(CustomSeriesTest, PointPreviewSizesItsPointersByTheChartWidth)
{
    // Widths 49 and 50 sit on the two sides of the limit: 49 still takes the small size of 4, and
    // 50 already takes 6.
    for (int width : {40, 49, 50, 300}) {
        SCOPED_TRACE(width);
        TChart gallery;
        gallery.SetBounds(0, 0, width, 40);
        TPointSeries* series[2];
        for (TPointSeries*& s : series) {
            s = new TPointSeries(&gallery);
            s->SetParentChart(&gallery);
        }
        // Preparing starts after both series have joined the chart, because the symbol depends on
        // the place of the series in the chart: the second one gets the triangle.
        for (TPointSeries* s : series)
            s->PrepareForGallery();
        const int size = width < 50 ? 4 : 6;
        for (TPointSeries* s : series) {
            EXPECT_EQ(s->Pointer()->HorizSize(), size);
            EXPECT_EQ(s->Pointer()->VertSize(), size);
        }
        EXPECT_NE(series[0]->Pointer()->Style(), psTriangle);
        EXPECT_EQ(series[1]->Pointer()->Style(), psTriangle);
    }
}

// Clicked() answers the index of the point whose symbol was hit or, on a line or area, the point
// at which the hit segment starts, and -1 for a miss. The test switches symbols and line on and
// off in turn so that a hit can come from one of them alone.
TEST_F(CustomSeriesTest, ClickedFindsPointersSegmentsAndAreas)
{
    auto* s = Add<TLineSeries>(clRed, {10, 20, 15, 30, 25, 20});
    s->Pointer()->SetVisible(true);
    Draw();
    const TPoint p3{s->CalcXPos(3), s->CalcYPos(3)};
    const TPoint p4{s->CalcXPos(4), s->CalcYPos(4)};
    EXPECT_EQ(s->Clicked(p3.X + 2, p3.Y + 1), 3) << "inside the pointer";
    EXPECT_EQ(s->Clicked((p3.X + p4.X) / 2, (p3.Y + p4.Y) / 2), 3) << "middle of segment 3-4";
    // Strict comparison: 4 pixels right of the centre is outside a pointer of half size 4.
    s->SetClickableLine(false);
    EXPECT_EQ(s->Clicked(p3.X + 4, p3.Y), -1);
    EXPECT_EQ(s->Clicked(p3.X + 3, p3.Y), 3);
    EXPECT_EQ(s->Clicked((p3.X + p4.X) / 2, (p3.Y + p4.Y) / 2), -1);

    // With the symbols hidden, the hits that follow can come only from the steps of the line.
    s->SetClickableLine(true);
    s->Pointer()->SetVisible(false);
    s->SetStairs(true);
    // Normal stairs: horizontal leg at point 3's height, then the riser at point 4's X.
    EXPECT_EQ(s->Clicked((p3.X + p4.X) / 2, p3.Y), 3);
    EXPECT_EQ(s->Clicked(p4.X, (p3.Y + p4.Y) / 2), 3);
    s->SetInvertedStairs(true);
    // Inverted stairs change the value at the first point, so the riser moves from point 4's
    // column to point 3's. The miss at point 4's column confirms that the old riser is no longer
    // hit.
    EXPECT_EQ(s->Clicked(p3.X, (p3.Y + p4.Y) / 2), 3) << "inverted: the vertical leg at the first point";
    EXPECT_EQ(s->Clicked(p4.X, (p3.Y + p4.Y) / 2), -1);

    auto* area = Add<TAreaSeries>(clBlue, {10, 20, 15, 30, 25, 20});
    Draw();
    const int x = (area->CalcXPos(1) + area->CalcXPos(2)) / 2;
    // Three pixels above the end of the axis lies inside the fill but far from the line, so the
    // answer has to come from the area itself. Halfway between points 1 and 2 it is point 1, where
    // that piece starts.
    const int y = area->GetVertAxis()->IEndPos - 3;
    EXPECT_EQ(area->Clicked(x, y), 1) << "under the line, above the origin";
}

// A press on a point's symbol reaches OnClickPointer through the chart, after OnClick; a
// press on the line between symbols, or one a click handler cancelled, does not.
TEST_F(CustomSeriesTest, APressOnASymbolFiresOnClickPointerThroughTheChart)
{
    auto* s = Add<TLineSeries>(clRed, {10, 20, 15, 30});
    s->Pointer()->SetVisible(true);
    std::vector<QString> log;
    s->OnClick = [&](TChartSeries*, int i, TDuzMouseButton, TDuzShiftState, int, int) {
        log.push_back(QStringLiteral("click %1").arg(i));
    };
    s->OnClickPointer = [&](TCustomSeries*, int i, int, int) { log.push_back(QStringLiteral("pointer %1").arg(i)); };
    // Zooming and panning are switched off so that the presses in this test are handled as clicks
    // on the series and nothing else.
    chart->Zoom()->Allow = false;
    chart->AllowPanning = pmNone;
    Draw();
    const TPoint p2{s->CalcXPos(2), s->CalcYPos(2)};
    const TPoint p1{s->CalcXPos(1), s->CalcYPos(1)};
    chart->MouseDown(dmbLeft, 0, p2.X + 1, p2.Y);
    chart->MouseUp(dmbLeft, 0, p2.X + 1, p2.Y);
    // The log is compared as a whole, which checks the order of the two events as well as their
    // number: releasing the button adds nothing.
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("click 2"), QStringLiteral("pointer 2")}));

    log.clear();
    chart->MouseDown(dmbLeft, 0, (p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2);
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("click 1")})) << "on the line only";

    log.clear();
    // The handler is replaced by one that cancels the mouse and writes nothing, so an entry in the
    // log could come only from OnClickPointer.
    s->OnClick = [&](TChartSeries*, int, TDuzMouseButton, TDuzShiftState, int, int) { chart->CancelMouse = true; };
    chart->MouseDown(dmbLeft, 0, p2.X, p2.Y);
    EXPECT_TRUE(log.empty()) << "the click handler took the mouse";
}

TEST_F(CustomSeriesTest, MarginsFromPenPointerAndMarks)
{
    auto* s = Add<TLineSeries>(clRed, {1, 2, 3});
    const struct {
        int Width;
        bool Stairs;
        int Margin;
    } Cases[] = {{1, false, 0}, {4, false, 3}, {5, false, 3}, {6, false, 4}, {3, true, 3}};
    // Without stairs, widths 4, 5 and 6 give the width halved in whole numbers plus one: 3, 3 and
    // 4. A pen of width 1 needs no margin, and a stepped line of width 3 gets 3.
    for (const auto& c : Cases) {
        s->Pen()->SetWidth(c.Width);
        s->SetStairs(c.Stairs);
        int l = 0, r = 0;
        s->CalcHorizMargins(l, r);
        EXPECT_EQ(l, c.Margin) << c.Width << (c.Stairs ? " stairs" : "");
        EXPECT_EQ(r, c.Margin);
    }
    s->SetInflateMargins(false);
    int l = 0, r = 0;
    s->CalcHorizMargins(l, r);
    EXPECT_EQ(l, 0);

    auto* h = Add<THorizLineSeries>(clBlue, {1, 2, 3});
    h->Marks()->SetVisible(true);
    h->Marks()->Callout()->SetLength(12);
    h->Marks()->Callout()->SetDistance(3);
    // The mark length is the callout's length plus its distance, 12 + 3. The qualified call uses
    // the version of TCustomSeries, whatever a derived class may do with it.
    EXPECT_EQ(h->TCustomSeries::CalcMarkLength(), 15);
    l = r = 0;
    // The horizontal twin leaves room for its widest mark beside the points.
    h->CalcHorizMargins(l, r);
    EXPECT_GE(r, 0);
    auto* p = Add<TPointSeries>(clGreen, {1, 2});
    p->Marks()->SetVisible(true);
    int t = 0, b = 0;
    p->CalcVerticalMargins(t, b);
    EXPECT_GE(t, p->Pointer()->VertSize());
}

// At 2.5, a quarter of the way from 0 to 10, the value is 10 + (30 - 10) x 0.25 = 15. Points 1 and
// 2 share one position, where the proportion would need a division by zero; there the earlier
// point's value of 30 is taken.
TEST_F(CustomSeriesTest, InterpolatedValuePositions)
{
    auto* s = Add<TLineSeries>(clRed, {});
    s->AddXY(0, 10);
    s->AddXY(10, 30);
    s->AddXY(10, 50);
    Draw();
    const TChartAxis* v = s->GetVertAxis();
    EXPECT_EQ(s->CalcPosLeftRight(2.5, 1, 0), v->CalcYPosValue(15));
    EXPECT_EQ(s->CalcPosLeftRight(5, 2, 1), v->CalcYPosValue(30)) << "same position: the earlier point";
}

// One series is drawn several times with a setting changed before each draw. The sample between
// points 0 and 1 is worked out once and used again after later draws.
TEST_F(CustomSeriesTest, DrawnLineStepsGapsAndPointers)
{
    auto* s = Add<TLineSeries>(clRed, {10, 30, 20, 40, 10});
    s->Pen()->SetWidth(3);
    auto bmp = Draw();
    const int x01 = (s->CalcXPos(0) + s->CalcXPos(1)) / 2;
    const int y01 = (s->CalcYPos(0) + s->CalcYPos(1)) / 2;
    EXPECT_TRUE(NearDominant(*bmp, x01, y01, 0)) << "the line between points 0 and 1";

    s->SetStairs(true);
    bmp = Draw();
    EXPECT_TRUE(NearDominant(*bmp, x01, s->CalcYPos(0), 0)) << "the tread at point 0's height";
    // Stairs pass through point 0's height and then through point 1's column, so the middle of the
    // former slanted segment has to be free of the line.
    EXPECT_FALSE(NearDominant(*bmp, x01, y01, 0));
    s->SetStairs(false);

    // Losing the value 20 leaves 10 and 40 as the ends of the range, so the scale does not change
    // and the sample taken at the start still marks the middle of the first segment.
    s->SetNull(2);
    bmp = Draw();
    const int x12 = (s->CalcXPos(1) + s->CalcXPos(2)) / 2;
    const int y12 = (s->CalcYPos(1) + s->CalcYPos(2)) / 2;
    EXPECT_FALSE(NearDominant(*bmp, x12, y12, 0)) << "no segment into the null point";
    const int x23 = (s->CalcXPos(2) + s->CalcXPos(3)) / 2;
    const int y23 = (s->CalcYPos(2) + s->CalcYPos(3)) / 2;
    EXPECT_FALSE(NearDominant(*bmp, x23, y23, 0)) << "nor out of it";
    EXPECT_TRUE(NearDominant(*bmp, x01, y01, 0));

    s->Pointer()->SetVisible(true);
    // Blue symbols on a red line let a symbol be told from the line running through its centre.
    s->Pointer()->Brush()->SetColor(clBlue);
    bmp = Draw();
    EXPECT_TRUE(Dominant(Pixel(*bmp, s->CalcXPos(3), s->CalcYPos(3)), 2)) << "pointer of point 3";
    EXPECT_TRUE(Dominant(Pixel(*bmp, s->CalcXPos(1), s->CalcYPos(1)), 2)) << "pointer of point 1";
    EXPECT_FALSE(Dominant(Pixel(*bmp, s->CalcXPos(2), s->CalcYPos(2)), 2)) << "no pointer on the null point";
}

// A template block that keeps the path it is given.
class PathBlock : public TVisualBlock {
public:
    using TVisualBlock::TVisualBlock;
    // Rounds the float coordinates to whole pixels so that they compare exactly with CalcXPos()
    // and CalcYPos(). The colour passed along is dropped.
    void AddPathPoint(float X, float Y, TColor) override { path.push_back({DuzRound(X), DuzRound(Y)}); }
    // Emptying the list is what lets one block serve several draws: without it the counts would
    // add up from one draw to the next.
    void ClearPath() override { path.clear(); }
    void DrawBlock(TDuzCanvas*, TDuzPen*, TDuzBrush*, int, TColor, int) override {}
    void Repaint() override {}
    std::vector<TPoint> path;
};

TEST_F(CustomSeriesTest, TemplatePathHoldsEveryPointFromTheFirst)
{
    auto* s = Add<TLineSeries>(clRed, {10, 30, 20});
    TComponent owner(nullptr);
    auto* block = new PathBlock(&owner);
    s->Visuals()->SetTemplate(block);
    // Three points give three path points as a straight line. Stairs add one corner for each of
    // the two segments, which makes five.
    struct Row {
        bool stairs, inverted;
        int count;
    };
    for (const Row& r : {Row{false, false, 3}, Row{true, false, 5}, Row{true, true, 5}}) {
        s->SetStairs(r.stairs);
        s->SetInvertedStairs(r.inverted);
        Draw();
        ASSERT_EQ(int(block->path.size()), r.count) << r.stairs << r.inverted;
        // The path measures heights upwards from the bottom of the chart, while series positions
        // count downwards from its top, so a height is the chart height less the position.
        const int h = chart->ChartHeight;
        EXPECT_EQ(block->path.front(), (TPoint{s->CalcXPos(0), h - s->CalcYPos(0)})) << "the first point";
        EXPECT_EQ(block->path.back(), (TPoint{s->CalcXPos(2), h - s->CalcYPos(2)}));
        // The second path point is the first corner. Normal stairs keep the first value up to the
        // second column; inverted ones take the second value while still at the first column.
        if (r.stairs)
            EXPECT_EQ(block->path[1], r.inverted ? (TPoint{s->CalcXPos(0), h - s->CalcYPos(1)})
                                                 : (TPoint{s->CalcXPos(1), h - s->CalcYPos(0)}));
    }
    // The block belongs to the local owner and goes with it at the end of the test, while the
    // chart lives on in the fixture. The series has to let go of the block first.
    s->Visuals()->SetTemplate(nullptr);
}

TEST_F(CustomSeriesTest, SteppedAreaKeepsTheRiserTheNextPieceCovers)
{
    auto* s = Add<TAreaSeries>(clGreen, {10, 30, 20, 25});
    s->SetStairs(true);
    // Hiding the lines inside the area leaves the blue series pen as the one source of blue, so
    // the sampled pixel can belong only to the riser.
    s->AreaLinesPen()->SetVisible(false);
    s->Pen()->SetColor(clBlue);
    s->Pen()->SetVisible(true);
    auto bmp = Draw();
    // Point 1's riser rises from point 0's height; point 2's rectangle starts at its X.
    const int x = s->CalcXPos(1), y = (s->CalcYPos(0) + s->CalcYPos(1)) / 2;
    EXPECT_TRUE(Dominant(Pixel(*bmp, x, y), 2));
}

TEST_F(CustomSeriesTest, WholeSeriesPathOnlyIn2D)
{
    auto* s = Add<TAreaSeries>(clGreen, {10, 30, 20, 40, 10, 25});
    s->SetDrawStyle(dsAll);
    auto bmp = Draw();
    // The count tells the two ways of drawing apart: one call for the whole area in 2D against
    // several for its separate pieces in 3D.
    EXPECT_EQ(s->DrawCalls(), 1) << "one polygon closed along the origin";
    const int x = (s->CalcXPos(2) + s->CalcXPos(3)) / 2;
    EXPECT_TRUE(Dominant(Pixel(*bmp, x, s->GetVertAxis()->IEndPos - 3), 1));

    chart->SetView3D(true);
    Draw();
    EXPECT_GT(s->DrawCalls(), 1) << "3D draws point by point";

    chart->SetView3D(false);
    // Half of the six points are to be shown, so the column of point 4 has to be empty near the
    // axis, where a complete area would be green.
    s->DisplayLast = 0.5f;
    s->SetDrawStyle(dsAll);
    auto half = Draw();
    EXPECT_FALSE(Dominant(Pixel(*half, s->CalcXPos(4), s->GetVertAxis()->IEndPos - 3), 1))
        << "the path ends at point 3";
}

TEST_F(CustomSeriesTest, OutlinedAreaPathIsFilledInTheSeriesColour)
{
    auto* s = Add<TAreaSeries>(clGreen, {20, 30, 25, 30});
    s->SetDrawStyle(dsAll);
    s->SetTransparency(50);
    s->OutLine()->SetColor(clRed);
    s->OutLine()->SetVisible(true);
    auto bmp = Draw();
    const int x = (s->CalcXPos(1) + s->CalcXPos(2)) / 2;
    const TColor c = Pixel(*bmp, x, s->GetVertAxis()->IEndPos - 5);
    // Every half-transparent green pass halves the red of what lies below. From at most 255, two
    // passes leave about 64, well under 100, whereas a second pass in red would raise it again.
    EXPECT_LT(c & 0xFF, 100) << "the outline pass fills in green too, not in the outline's red";
}

TEST_F(CustomSeriesTest, AreaLeavingTheHoveredPointTakesTheHoverPenOnTop)
{
    auto* s = Add<TAreaSeries>(clGreen, {20, 30, 25, 30});
    s->SetDrawStyle(dsSegments);
    // With the series pen hidden, blue along the top edge can come only from the hover pen.
    s->Pen()->SetVisible(false);
    s->Selected()->Hover()->Pen()->SetColor(clBlue);
    s->Selected()->Hover()->Pen()->SetWidth(3);
    s->Selected()->SetHoverIndex(1);
    ASSERT_TRUE(s->HoverEnabled());
    auto bmp = Draw();
    const int x = (s->CalcXPos(1) + s->CalcXPos(2)) / 2, y = (s->CalcYPos(1) + s->CalcYPos(2)) / 2;
    EXPECT_TRUE(NearDominant(*bmp, x, y, 2)) << "the top line from the hovered point, though the pen is hidden";
}

// The last point lies 50000 times the axis range away, so its pixel position runs into the
// millions. The line still has to leave the plot at the right place, which means shortening the
// segment along its own direction and not just cutting each coordinate.
TEST_F(CustomSeriesTest, FarPointsArePulledBackAlongTheirSegment)
{
    auto* s = Add<TLineSeries>(clRed, {});
    s->AddXY(0, 0);
    s->AddXY(1, 1);
    s->AddXY(100000, 100000);
    chart->BottomAxis()->SetMinMax(0, 2);
    chart->LeftAxis()->SetMinMax(0, 2);
    auto bmp = Draw();  // must not hand 32-bit coordinates to the canvas
    const int x = chart->ChartRect.Right - 2;
    // The three points lie on the diagonal where Y equals X, so the value read from the bottom
    // axis near the right edge is also the height at which the line has to be there.
    const double v = chart->BottomAxis()->CalcPosPoint(x);
    EXPECT_TRUE(NearDominant(*bmp, x, s->GetVertAxis()->CalcYPosValue(v), 0));
}

// A segment too steep to fit at any of the five tried positions (32767, then a third of it
// each time) ends at the fifth, 404, with its height held at the limit.
TEST_F(CustomSeriesTest, ASteepFarSegmentEndsAtTheFifthTriedPosition)
{
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = Add<TLineSeries>(clRed, {});
    s->AddXY(0, 0);
    s->AddXY(1, 1);
    s->AddXY(100000, 1e12);
    chart->BottomAxis()->SetMinMax(0, 2);
    chart->LeftAxis()->SetMinMax(0, 2);
    Draw();
    const auto lines = canvas->CallsOf(QStringLiteral("LineTo"));
    ASSERT_FALSE(lines.empty());
    // Dividing by three in whole numbers gives 32767, 10922, 3640, 1213 and 404, which is the
    // fifth position. The height is negative because the line rises and screen positions grow
    // downwards.
    EXPECT_EQ(lines.back().Args, (std::vector<double>{404, -32767}));
}

TEST_F(CustomSeriesTest, SmoothingReplacesThePointsUntilSwitchedOff)
{
    auto* s = Add<TLineSeries>(clRed, {1, 5, 2, 6, 3});
    s->SetSmoothed(true);
    Draw();
    EXPECT_EQ(s->Count(), 5 * 8 + 1) << "five points, factor 8";
    ASSERT_NE(s->SmoothSource(), nullptr);
    EXPECT_EQ(s->SmoothSource()->Count(), 5);
    // The curve has 41 points, so index 10 is a quarter of the way along its 40 steps. A quarter
    // of the way through five points is point 1, whose value is 5.
    EXPECT_NEAR(s->YValues()->GetValue(10), 5, 1e-6) << "interpolating: through point 1 at a quarter";
    s->SetSmoothed(false);
    Draw();
    ASSERT_EQ(s->Count(), 5);
    EXPECT_DOUBLE_EQ(s->YValues()->GetValue(3), 6);
    EXPECT_EQ(s->SmoothSource(), nullptr);
}

// While smoothed, a series is fed by the smoothing function from its hidden copy of the
// points; unsmoothed, its former source feeds it again, with what that gained meanwhile.
TEST_F(CustomSeriesTest, UnsmoothingRefillsFromTheDataSource)
{
    auto* a = Add<TLineSeries>(clBlue, {1, 5, 2, 6, 3});
    auto* b = Add<TLineSeries>(clRed, {});
    b->SetDataSource(a);
    ASSERT_EQ(b->Count(), 5);
    b->SetSmoothed(true);
    Draw();
    EXPECT_EQ(b->Count(), 5 * 8 + 1);
    ASSERT_NE(b->FunctionType(), nullptr);
    EXPECT_STREQ(SeriesFunctionComponent(b->FunctionType())->ClassInfo().Name, "TSmoothingFunction");
    EXPECT_EQ(SeriesFunctionComponent(b->FunctionType())->Owner(), chart.get()) << "owned by the chart";
    // During smoothing the series' data source is the hidden copy and not the one it was given.
    // Code that asks for the source in this state gets that copy.
    EXPECT_EQ(b->DataSource(), b->SmoothSource());
    // The source gains a sixth point while b is smoothed. It must not show in the curve, but has
    // to be there once smoothing ends, which proves a refill from the source and not from the
    // hidden copy.
    a->AddXY(5, 4);
    Draw();
    EXPECT_EQ(b->Count(), 5 * 8 + 1) << "the hidden copy feeds the curve";
    b->SetSmoothed(false);
    Draw();
    ASSERT_EQ(b->Count(), 6) << "the source's points";
    EXPECT_DOUBLE_EQ(b->YValues()->GetValue(5), 4);
    EXPECT_EQ(b->DataSource(), a);
    EXPECT_EQ(b->FunctionType(), nullptr);
    EXPECT_EQ(b->SmoothSource(), nullptr);
}

// A chart file written while a series is smoothed keeps the series as it was: its own
// points, or its former data source, and no smoothing function.
TEST_F(CustomSeriesTest, ASmoothedSeriesIsStoredAsItWas)
{
    // The reader has to create the series from the class name it finds in the stream, so the class
    // is registered before anything is read.
    RegisterClass(TLineSeries::StaticClassInfo());
    auto write = [&] {
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        TWriter(b).WriteRootComponent(chart.get());
        return bytes;
    };
    // The bytes are taken by value because QBuffer needs an array it may change. The result is a
    // second, separate chart to compare with the first.
    auto read = [](QByteArray Bytes) {
        auto other = charttest::MakeFlatChart(500, 400);
        QBuffer b(&Bytes);
        b.open(QIODevice::ReadOnly);
        TReader(b).ReadRootComponent(other.get());
        return other;
    };
    auto* own = Add<TLineSeries>(clRed, {1, 5, 2, 6, 3});
    own->SetName(QStringLiteral("Own"));
    auto* source = Add<TLineSeries>(clBlue, {4, 2, 7});
    source->SetName(QStringLiteral("Source"));
    auto* fed = Add<TLineSeries>(clGreen, {});
    fed->SetName(QStringLiteral("Fed"));
    fed->SetDataSource(source);
    own->SetSmoothed(true);
    fed->SetSmoothed(true);
    Draw();
    // Both series have to be in their smoothed state at the moment of writing, 41 and 25 points
    // long; otherwise finding 5 and 3 points after reading would prove nothing.
    ASSERT_EQ(own->Count(), 5 * 8 + 1);
    ASSERT_EQ(fed->Count(), 3 * 8 + 1);
    const QByteArray bytes = write();
    EXPECT_FALSE(bytes.contains("TSmoothingFunction"));
    auto other = read(bytes);
    ASSERT_EQ(other->SeriesCount(), 3);
    TChartSeries* ownBack = other->Series(0);
    ASSERT_EQ(ownBack->Count(), 5);
    EXPECT_DOUBLE_EQ(ownBack->YValues()->GetValue(3), 6);
    EXPECT_EQ(ownBack->FunctionType(), nullptr);
    TChartSeries* fedBack = other->Series(2);
    // The link has to lead to the source series of the chart that was read, not back to the one
    // written. Its three points show that the hidden copy did not take the source's place.
    EXPECT_EQ(fedBack->DataSource(), other->Series(1));
    EXPECT_EQ(fedBack->Count(), 3);
}

// The legend symbol of the hovered point is drawn with the hover pen: the line of a line
// series and the outline of an area's box; the whole series' item never.
TEST_F(CustomSeriesTest, TheHoveredPointsLegendSymbolTakesTheHoverPen)
{
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* line = Add<TLineSeries>(clRed, {1, 2, 3});
    auto* area = Add<TAreaSeries>(clGreen, {1, 2, 3});
    for (TChartSeries* s : {static_cast<TChartSeries*>(line), static_cast<TChartSeries*>(area)}) {
        s->Pen()->SetColor(clRed);
        s->Selected()->Hover()->Pen()->SetColor(clBlue);
    }
    Draw();
    struct Case {
        TCustomSeries* series;
        int hovered, item;
        bool hoverPen;
    };
    // The hover pen needs the item to match the hovered point. In the rows with -1 both numbers
    // are equal as well, but -1 stands for the whole series and for no hovered point, so equality
    // alone is not enough.
    const Case cases[] = {
        {line, 1, 1, true}, {line, 0, 1, false}, {line, -1, -1, false},
        {area, 2, 2, true}, {area, 0, 2, false}, {area, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.series == line ? "line" : "area") << " item " << c.item);
        c.series->Selected()->SetHoverIndex(c.hovered);
        ASSERT_EQ(c.series->HoverEnabled(), true);
        canvas->Pen()->SetColor(clRed);  // as the legend leaves it for each item
        // Clearing the log after the draw makes its last entry a call of the legend symbol, and
        // the pen colour of that entry is what the row checks.
        canvas->ClearLog();
        c.series->DrawLegendShape(c.item, TRect{10, 10, 40, 20});
        ASSERT_FALSE(canvas->Calls.empty());
        EXPECT_EQ(canvas->Calls.back().PenColor == clBlue, c.hoverPen) << canvas->Log().join(QLatin1Char(' ')).toStdString();
    }
}

// A hovered point's pointer is outlined with the hover pen, drawn point by point or as one
// path; the other points keep the pointer's own pen.
TEST_F(CustomSeriesTest, TheHoveredPointsPointerTakesTheHoverPen)
{
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = Add<TLineSeries>(clGreen, {10, 30, 20});
    s->Pointer()->SetVisible(true);
    s->Pointer()->Pen()->SetColor(clRed);
    s->Selected()->Hover()->Pen()->SetColor(clBlue);
    s->Selected()->SetHoverIndex(1);
    ASSERT_TRUE(s->HoverEnabled());
    for (TCustomSeriesDrawStyle style : {dsSegments, dsAll}) {
        SCOPED_TRACE(style == dsSegments ? "point by point" : "one path");
        s->SetDrawStyle(style);
        canvas->ClearLog();
        Draw();
        for (int i = 0; i < 3; ++i) {
            const int x = s->CalcXPos(i), y = s->CalcYPos(i);
            std::vector<TColor> pens;
            // A pointer is found as a rectangle that holds the point strictly inside and is less
            // than 20 pixels wide. The width limit keeps out larger rectangles, such as a
            // background, that hold the point too.
            for (const auto& call : canvas->CallsOf(QStringLiteral("Rectangle")))
                if (call.Args[0] < x && x < call.Args[2] && call.Args[1] < y && y < call.Args[3] &&
                    call.Args[2] - call.Args[0] < 20)
                    pens.push_back(call.PenColor);
            // Exactly one match is required, so that a pointer drawn a second time with the other
            // pen does not go unnoticed.
            ASSERT_EQ(pens.size(), 1u) << "the pointer of point " << i << ": "
                                       << canvas->Log().join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(pens[0], i == 1 ? clBlue : clRed) << "point " << i;
        }
    }
}

// The line of a legend symbol is never thicker than half the symbol's height: a symbol one
// pixel high takes a pen of width 0.
TEST_F(CustomSeriesTest, TheLegendLineIsAtMostHalfTheSymbolHigh)
{
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = Add<TLineSeries>(clRed, {1, 2, 3});
    s->Pen()->SetWidth(4);
    Draw();
    const struct {
        int height, width;
    } cases[] = {{1, 0}, {5, 2}, {20, 4}};
    // The limit is the height halved in whole numbers: 1 gives 0 and 5 gives 2. At a height of 20
    // the limit of 10 is above the pen's own 4, so the pen keeps its width.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "symbol " << c.height << " high");
        canvas->ClearLog();
        s->DrawLegendShape(-1, TRect{10, 10, 40, 10 + c.height});
        ASSERT_FALSE(canvas->Calls.empty());
        EXPECT_EQ(canvas->Calls.back().PenWidth, c.width) << canvas->Log().join(QLatin1Char(' ')).toStdString();
    }
}

// OnClickPointer tells a click on a point's pointer, after OnClick.
TEST_F(CustomSeriesTest, AClickOnAPointerFiresOnClickPointer)
{
    auto* s = Add<TPointSeries>(clRed, {10, 20, 30});
    Draw();
    std::vector<int> clicked;
    s->OnClickPointer = [&](TCustomSeries* Sender, int ValueIndex, int, int) {
        EXPECT_EQ(Sender, s);
        clicked.push_back(ValueIndex);
    };
    const int x = s->CalcXPos(1), y = s->CalcYPos(1);
    chart->MouseDown(dmbLeft, 0, x, y);
    chart->MouseUp(dmbLeft, 0, x, y);
    EXPECT_EQ(clicked, std::vector<int>{1});
    // Away from every point nothing fires; a hidden pointer cannot be clicked.
    chart->MouseDown(dmbLeft, 0, x + 40, chart->ChartRect.Top + 2);
    chart->MouseUp(dmbLeft, 0, x + 40, chart->ChartRect.Top + 2);
    s->Pointer()->SetVisible(false);
    chart->MouseDown(dmbLeft, 0, x, y);
    chart->MouseUp(dmbLeft, 0, x, y);
    // The same single entry as before: neither the press away from the points nor the one on the
    // hidden pointer has added to it.
    EXPECT_EQ(clicked, std::vector<int>{1});
}

// A stepped area keeps each value until the next point, whichever way the axis runs.
TEST_F(CustomSeriesTest, SteppedAreaStepsAtTheNextPointOnAnInvertedAxis)
{
    auto* s = Add<TAreaSeries>(clGreen, {10, 50, 20});
    s->SetStairs(true);
    chart->LeftAxis()->SetMinMax(0, 60);
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "normal");
        chart->BottomAxis()->SetInverted(inverted);
        auto bmp = Draw();
        // Level 30 lies between the values, above 10 and below 50, so it is filled only where the
        // area holds 50. The axis is fixed at 0 to 60 to keep that level inside the plot.
        const int y30 = s->GetVertAxis()->CalcYPosValue(30);
        // The samples are named after their points and not after left and right. On the inverted
        // axis the first one lies to the right of the second, and the expectations still hold.
        const int first = (s->CalcXPos(0) + s->CalcXPos(1)) / 2;
        const int second = (s->CalcXPos(1) + s->CalcXPos(2)) / 2;
        EXPECT_FALSE(NearDominant(*bmp, first, y30, 1)) << "10 holds until the second point";
        EXPECT_TRUE(NearDominant(*bmp, second, y30, 1)) << "50 from the second point on";
    }
}

// Keeps the 3D planes in shades of red: planes at a constant X ('Z') or Y ('Y').
class StairCanvas : public charttest::TRecordingCanvas {
public:
    // True when green and blue are zero and red is not, so darkened shades of the series colour
    // pass as well, while greys and white fail. This separates the series' own planes from the
    // rest of the chart.
    bool Reddish() { return (Brush()->Color() & 0xFFFF00) == 0 && (Brush()->Color() & 0xFF) != 0; }
    void RectangleY(int Left, int Top, int Right, int Z0, int Z1) override
    {
        if (Reddish())
            planes.push_back({'Y', Top, Left, Right});
        TRecordingCanvas::RectangleY(Left, Top, Right, Z0, Z1);
    }
    void RectangleZ(int Left, int Top, int Bottom, int Z0, int Z1) override
    {
        if (Reddish())
            planes.push_back({'Z', Left, Top, Bottom});
        TRecordingCanvas::RectangleZ(Left, Top, Bottom, Z0, Z1);
    }
    // At is the coordinate that stays constant over the plane, and From and To are its extent in
    // the other direction: left to right for kind Y, top to bottom for kind Z.
    struct Plane {
        char Kind;
        int At, From, To;
    };
    std::vector<Plane> planes;
};

// In 3D a step keeps the first point's value (a tread) until the second point, where a
// riser moves to the second value: turned for a horizontal line, and the same on an
// inverted axis, which draws the points backwards.
TEST_F(CustomSeriesTest, ThreeDStepsAreTurnedAndKeepTheirOrderBackwards)
{
    chart->SetView3D(true);
    for (bool horizontal : {false, true})
        for (bool inverted : {false, true}) {
            SCOPED_TRACE(testing::Message() << (horizontal ? "horizontal" : "vertical") << (inverted ? " inverted" : ""));
            // A new canvas per pass starts with an empty list of planes, so the count of two below
            // belongs to this pass alone.
            auto* canvas = new StairCanvas;
            chart->SetInternalCanvas(canvas);
            chart->FreeAllSeries();
            TCustomSeries* s = horizontal ? static_cast<TCustomSeries*>(Add<THorizLineSeries>(clRed, {10, 50}))
                                          : static_cast<TCustomSeries*>(Add<TLineSeries>(clRed, {10, 50}));
            s->SetStairs(true);
            s->Pointer()->SetVisible(false);
            (horizontal ? chart->LeftAxis() : chart->BottomAxis())->SetInverted(inverted);
            Draw();
            // The positions are read while the axis is still as it was drawn. The next step turns
            // it back for the following pass, and positions read after that would belong to the
            // wrong direction.
            const int x0 = s->CalcXPos(0), x1 = s->CalcXPos(1), y0 = s->CalcYPos(0), y1 = s->CalcYPos(1);
            (horizontal ? chart->LeftAxis() : chart->BottomAxis())->SetInverted(false);
            ASSERT_EQ(canvas->planes.size(), 2u);
            StairCanvas::Plane tread = canvas->planes[0], riser = canvas->planes[1];
            // The planes are sorted by kind because an inverted axis draws backwards and may
            // deliver the riser first. For a horizontal line the tread itself is the plane at a
            // constant X.
            if (tread.Kind != (horizontal ? 'Z' : 'Y'))
                std::swap(tread, riser);
            EXPECT_EQ(tread.Kind, horizontal ? 'Z' : 'Y');
            EXPECT_EQ(tread.At, horizontal ? x0 : y0) << "the first value held";
            // On an inverted axis the second point can come before the first on the screen, so the
            // ends of the tread are compared as the smaller and the larger position.
            EXPECT_EQ(tread.From, horizontal ? std::min(y0, y1) : std::min(x0, x1));
            EXPECT_EQ(tread.To, horizontal ? std::max(y0, y1) : std::max(x0, x1));
            EXPECT_EQ(riser.At, horizontal ? y1 : x1) << "the value changes at the second point";
        }
}

// A stepped horizontal area is outlined along its steps like a vertical one.
TEST_F(CustomSeriesTest, ASteppedHorizontalAreaIsOutlined)
{
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = Add<THorizAreaSeries>(clGreen, {10, 50, 20});
    s->SetStairs(true);
    s->Pen()->SetVisible(true);
    // A colour that nothing else in this test sets, so the lines counted below are those drawn
    // with the series pen.
    s->Pen()->SetColor(0x345678);
    Draw();
    int lines = 0;
    for (const auto& call : canvas->Calls)
        if (call.Op == QLatin1String("LineTo") && call.PenColor == 0x345678)
            ++lines;
    EXPECT_GE(lines, 3) << canvas->Log().join(QLatin1Char(' ')).toStdString();
}

// The area piece leaving the hovered point is outlined with the hover pen.
TEST_F(CustomSeriesTest, TheAreaPieceLeavingTheHoveredPointTakesTheHoverPen)
{
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = Add<TAreaSeries>(clGreen, {20, 30, 25});
    s->SetDrawStyle(dsSegments);
    s->Selected()->Hover()->Pen()->SetColor(clBlue);
    s->Selected()->SetHoverIndex(1);
    Draw();
    std::vector<TColor> outlines;
    for (const auto& call : canvas->CallsOf(QStringLiteral("Polygon")))
        outlines.push_back(call.PenColor);
    // Three points make two pieces, each leaving its first point. The hovered point 1 is where the
    // second piece starts, so the first one has to keep its usual outline.
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_NE(outlines[0], clBlue);
    EXPECT_EQ(outlines[1], clBlue);
}

TEST_F(CustomSeriesTest, SubGalleryVariantsAndPublishedSettings)
{
    // The settings go in by property name and are read back through the typed getters, so a name
    // bound to the wrong setter would show.
    TLineSeries line;
    SetOrdProp(line, u"Stairs", 1);
    SetOrdProp(line, u"Stacked", cssStack100);
    SetOrdProp(line, u"TreatNulls", tnSkip);
    EXPECT_TRUE(line.Stairs());
    EXPECT_EQ(line.Stacked(), cssStack100);
    EXPECT_EQ(line.TreatNulls(), tnSkip);
    TAreaSeries area0;
    // An area does not publish Stacked itself, as the table in the next test shows. By name its
    // stacking is reached through MultiArea.
    SetOrdProp(area0, u"MultiArea", maStacked);
    EXPECT_EQ(area0.Stacked(), cssStack);

    EXPECT_EQ(TLineSeries::SubGalleryNames().size(), 9);
    EXPECT_EQ(TAreaSeries::SubGalleryNames().size(), 10);
    EXPECT_EQ(TPointSeries::SubGalleryNames(true).size(), 16);
    EXPECT_EQ(TPointSeries::SubGalleryNames(false).size(), 6);
    auto* area = Add<TAreaSeries>(clRed, {1, 2});
    TAreaSeries::SetSubGallery(area, 7);
    EXPECT_EQ(area->MultiArea(), maStacked100);
    auto* point = Add<TPointSeries>(clRed, {1, 2});
    TPointSeries::SetSubGallery(point, 9);
    EXPECT_EQ(point->Pointer()->Style(), psCircle);
    EXPECT_EQ(point->Pointer()->HorizSize(), 8);
    TPointSeries::SetSubGallery(point, 15);
    EXPECT_EQ(point->Pointer()->Style(), psArrow);
}


// Which custom-series settings each ready-made series offers (stored and in the inspector).
TEST(CustomSeriesPublished, EachClassOffersItsOwnSettings)
{
    TLineSeries line;
    THorizLineSeries hline;
    TPointSeries point;
    TAreaSeries area;
    THorizAreaSeries harea;
    struct Row {
        const TChartSeries* Series;
        const char* Property;
        bool Published;
    };
    const Row rows[] = {
        {&line, "Gradient", true},        {&line, "LineBrush", true},    {&line, "Shadow", true},
        {&line, "Emboss", true},          {&line, "OutLine", true},      {&line, "LineHeight", true},
        {&line, "Stacked", true},         {&line, "MultiArea", false},   {&line, "AreaLinesPen", false},
        {&hline, "Gradient", true},       {&hline, "LineBrush", true},   {&point, "Pointer", true},
        {&point, "Stacked", true},        {&point, "ClickableLine", true}, {&point, "LinePen", false},
        {&point, "Gradient", false},      {&point, "Stairs", false},     {&area, "Gradient", true},
        {&area, "MultiArea", true},       {&area, "StackGroup", true},   {&area, "AreaChartBrush", true},
        {&area, "Shadow", false},         {&area, "Emboss", false},      {&area, "OutLine", false},
        {&area, "LineHeight", false},     {&area, "LineBrush", false},   {&area, "Stacked", false},
        {&harea, "Gradient", true},       {&harea, "Shadow", false},
    };
    // A property counts as offered when the class information finds it by name. The rows with
    // false matter as much as the others: they catch a setting published for every series when it
    // belongs to some of them.
    for (const Row& r : rows)
        EXPECT_EQ(r.Series->ClassInfo().FindProperty(QString::fromLatin1(r.Property)) != nullptr, r.Published)
            << r.Series->ClassName().toStdString() << "." << r.Property;
}

TEST_F(CustomSeriesTest, TheGradientPropertyIsTheAreaBrushGradientOfAnArea)
{
    TAreaSeries area;
    TLineSeries line;
    EXPECT_EQ(area.GetGradient(), area.AreaChartBrush()->Gradient());
    EXPECT_EQ(line.GetGradient(), line.Brush()->Gradient());
}


TEST_F(CustomSeriesTest, ThreeDimensionalLinesAndAreas)
{
    chart->SetView3D(true);
    auto* line = Add<TLineSeries>(clRed, {10, 30, 20, 40});
    auto bmp = Draw();
    // The ribbon of segment 0-1 between its front and back depth.
    const int x = (line->CalcXPos(0) + line->CalcXPos(1)) / 2;
    const int y = (line->CalcYPos(0) + line->CalcYPos(1)) / 2;
    // Positions of the series are flat chart coordinates, so a depth has to be added and the
    // result turned into a screen position before a pixel can be read. Halfway between the front
    // and back depth is the middle of the ribbon.
    const TPoint mid = chart->Canvas()->Calculate3DPosition(x, y, (line->StartZ + line->EndZ) / 2);
    EXPECT_TRUE(NearDominant(*bmp, mid.X, mid.Y, 0));

    chart->SeriesList().Clear();
    auto* area = Add<TAreaSeries>(clBlue, {10, 30, 20, 40});
    area->Pen()->Hide();
    area->AreaLinesPen()->Hide();
    bmp = Draw();
    const int last = area->Count() - 1;
    const int ly = (area->CalcYPos(last) + area->GetOriginPos(last)) / 2;
    // The front is sampled four pixels before the last point and the side one pixel beyond its
    // edge, both halfway up. The pens were hidden beforehand, so the colours compared are those of
    // the faces and not of an outline.
    const TPoint front = chart->Canvas()->Calculate3DPosition(area->CalcXPos(last) - 4, ly, area->StartZ);
    const TPoint side = chart->Canvas()->Calculate3DPosition(area->CalcXPos(last), ly, (area->StartZ + area->EndZ) / 2);
    const TColor f = Pixel(*bmp, front.X, front.Y), e = Pixel(*bmp, side.X + 1, side.Y);
    EXPECT_TRUE(Dominant(f, 2));
    EXPECT_LT((e >> 16) & 0xFF, (f >> 16) & 0xFF) << "the end side is darker than the front";
}

TEST_F(CustomSeriesTest, DepthRowsFollowEachSeriesClass)
{
    chart->SetView3D(true);
    auto* a = Add<TLineSeries>(clRed, {1, 2});
    auto* b = Add<TLineSeries>(clBlue, {3, 4});
    Draw();
    // Rows count from zero, so 1 means two rows, one per line. In 2D, at the end of the test, both
    // series go back to row 0.
    EXPECT_EQ(chart->MaxZOrder, 1) << "plain lines stand in rows of their own";
    EXPECT_NE(a->GetZOrder(), b->GetZOrder());

    b->SetStacked(cssStack);
    Draw();
    EXPECT_EQ(a->GetZOrder(), b->GetZOrder()) << "stacked lines share one row";

    chart->SetView3D(false);
    b->SetStacked(cssNone);
    Draw();
    EXPECT_EQ(a->GetZOrder(), 0);
    EXPECT_EQ(b->GetZOrder(), 0);
}

TEST_F(CustomSeriesTest, HorizontalTwinsDrawAlongTheVerticalAxis)
{
    auto* h = Add<THorizLineSeries>(clRed, {});
    h->AddXY(10, 0);
    h->AddXY(30, 1);
    h->AddXY(20, 2);
    auto bmp = Draw();
    EXPECT_FALSE(h->YMandatory());
    const int x = (h->CalcXPos(0) + h->CalcXPos(1)) / 2;
    const int y = (h->CalcYPos(0) + h->CalcYPos(1)) / 2;
    EXPECT_TRUE(NearDominant(*bmp, x, y, 0));

    // Marks of a point left of the origin sit on its left, the others on its right.
    TSeriesMarkPosition p;
    p.Width = 20;
    p.Height = 10;
    p.ArrowFrom = {h->CalcXPos(1), h->CalcYPos(1)};
    p.ArrowTo = p.ArrowFrom;
    // The mark starts centred on its point, with half of its width of 20 on either side. A left
    // edge beyond the point afterwards can therefore only mean that DrawMark() moved it.
    p.LeftTop = {p.ArrowFrom.X - 10, p.ArrowFrom.Y - 10};
    h->Marks()->Callout()->SetLength(8);
    h->DrawMark(1, QStringLiteral("30"), &p);
    EXPECT_GT(p.LeftTop.X, p.ArrowFrom.X);
    // The arrow ends as far to the right of the point as the callout is long, which was set to 8.
    EXPECT_EQ(p.ArrowTo.X, h->CalcXPos(1) + 8);

    chart->SeriesList().Clear();
    auto* area = Add<THorizAreaSeries>(clBlue, {});
    area->AddXY(10, 0);
    area->AddXY(30, 1);
    area->AddXY(20, 2);
    bmp = Draw();
    const int ay = (area->CalcYPos(0) + area->CalcYPos(1)) / 2;
    EXPECT_TRUE(Dominant(Pixel(*bmp, area->GetHorizAxis()->IStartPos + 3, ay), 2)) << "filled from the left";
    EXPECT_EQ(area->NumSampleValues(), 10);
}

// Notes each 3D plane with the blending block it is drawn in, if any.
class BlendCanvas : public charttest::TRecordingCanvas {
public:
    struct Plane {
        QString Op;
        std::vector<TPoint> Seen;  // its corners on the screen
        bool Blended = false;
        TRect Block{};
        int Z = 0;  // its first depth
        int Left = 0;
    };
    std::vector<Plane> planes;
    bool Noting = true;  // planes of other things (walls) are left out when off

    TDuzBlend* BeginBlending(const TRect& R, TDuzTransparency T) override
    {
        // The blocks form a stack, as one block can be opened within another. The last entry is
        // the innermost one, and that is the block noted for a plane.
        blocks.push_back(R);
        return TRecordingCanvas::BeginBlending(R, T);
    }
    void EndBlending(TDuzBlend* Blend) override
    {
        if (!blocks.empty())
            blocks.pop_back();
        TRecordingCanvas::EndBlending(Blend);
    }
    void Plane3D(const TPoint& A, const TPoint& B, int Z0, int Z1) override
    {
        Note("Plane3D", {{A, Z0}, {B, Z0}, {A, Z1}, {B, Z1}}, [&] { TRecordingCanvas::Plane3D(A, B, Z0, Z1); });
    }
    void PlaneWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, const TPoint& P4, int Z) override
    {
        Note("PlaneWithZ", {{P1, Z}, {P2, Z}, {P3, Z}, {P4, Z}},
             [&] { TRecordingCanvas::PlaneWithZ(P1, P2, P3, P4, Z); });
    }
    void RectangleZ(int Left, int Top, int Bottom, int Z0, int Z1) override
    {
        Note("RectangleZ", {{{Left, Top}, Z0}, {{Left, Bottom}, Z0}, {{Left, Top}, Z1}, {{Left, Bottom}, Z1}},
             [&] { TRecordingCanvas::RectangleZ(Left, Top, Bottom, Z0, Z1); });
    }

private:
    // Notes a plane and then draws it through the callback. If the base class draws one plane by
    // way of another overridden call, the inner flag keeps that second call out of the list, so
    // one request gives one entry.
    void Note(const char* Op, std::initializer_list<std::pair<TPoint, int>> Corners, const std::function<void()>& Draw)
    {
        if (!inner && Noting) {
            // The depth and left position are taken from the first corner in the list, so callers
            // have to pass the corner at the first depth and on the left first.
            Plane p{QString::fromLatin1(Op), {}, !blocks.empty(), blocks.empty() ? TRect{} : blocks.back(),
                    Corners.begin()->second, Corners.begin()->first.X};
            for (const auto& [pt, z] : Corners)
                p.Seen.push_back(Calculate3DPosition(pt.X, pt.Y, z));
            planes.push_back(p);
        }
        // The previous state is put back instead of plain false, so that the end of a nested call
        // does not reopen noting while the outer one is still drawing.
        const bool was = inner;
        inner = true;
        Draw();
        inner = was;
    }
    std::vector<TRect> blocks;
    bool inner = false;
};

// A see-through series in 3D blends each of its planes: the line's ribbon, front face and
// end cap, the area's front, top and end side; the ribbon and the fronts within a block
// that covers them as seen on the screen.
TEST_F(CustomSeriesTest, SeeThroughPlanesIn3DAreBlendedWhereTheyShow)
{
    chart->SetView3D(true);
    struct Row {
        const char* Kind;
        std::vector<const char*> Ops;
    };
    for (const Row& r : {Row{"line", {"Plane3D", "PlaneWithZ", "RectangleZ"}},
                         Row{"area", {"Plane3D", "PlaneWithZ", "RectangleZ"}}}) {
        SCOPED_TRACE(r.Kind);
        auto* canvas = new BlendCanvas;
        chart->SetInternalCanvas(canvas);
        chart->FreeAllSeries();
        TCustomSeries* s = QLatin1String(r.Kind) == QLatin1String("line")
                               ? static_cast<TCustomSeries*>(Add<TLineSeries>(clRed, {10, 40, 20}))
                               : static_cast<TCustomSeries*>(Add<TAreaSeries>(clBlue, {10, 40, 20}));
        s->SetTransparency(50);
        s->SetLineHeight(6);
        // Noting is off until the series begins to draw its values and goes off again when it is
        // done. Walls and other parts of the chart, which need not be blended, would fail the
        // checks below.
        canvas->Noting = false;
        s->BeforeDrawValues = [canvas](TChartSeries*) { canvas->Noting = true; };
        s->AfterDrawValues = [canvas](TChartSeries*) { canvas->Noting = false; };
        Draw();
        for (const char* op : r.Ops) {
            int seen = 0;
            for (const auto& p : canvas->planes) {
                if (p.Op != QLatin1String(op))
                    continue;
                ++seen;
                EXPECT_TRUE(p.Blended) << op;
                if (p.Op == QLatin1String("RectangleZ"))
                    continue;  // the sides reach in depth past the block of their front corner
                for (const TPoint& c : p.Seen)
                    EXPECT_TRUE(c.X >= p.Block.Left && c.X <= p.Block.Right && c.Y >= p.Block.Top &&
                                c.Y <= p.Block.Bottom)
                        << op << " corner " << c.X << "," << c.Y << " outside the blended block";
            }
            // The checks in the loop pass by themselves when no plane of the kind was drawn, so at
            // least one has to have been seen.
            EXPECT_GT(seen, 0) << op;
        }
    }
}

// A line in 3D is drawn from its far end when the view is turned round (a free view at a
// rotation below 180 degrees), so that its nearer pieces come last.
TEST_F(CustomSeriesTest, ALineTurnedRoundIn3DIsDrawnFromItsFarEnd)
{
    chart->SetView3D(true);
    auto* s = Add<TLineSeries>(clRed, {10, 40, 20, 30});
    s->Pointer()->SetVisible(true);
    std::vector<int> order;
    // The style event is asked for a point when its pointer is drawn, so the order of the calls
    // gives the order of drawing. At a rotation of 90 the first of the four points to come has to
    // be the last one, index 3.
    s->OnGetPointerStyle = [&](TChartSeries*, int ValueIndex) {
        order.push_back(ValueIndex);
        return psRectangle;
    };
    struct Row {
        const char* View;
        bool Orthogonal;
        int Rotation;
        int First;
    };
    for (const Row& r : {Row{"orthogonal", true, 345, 0}, Row{"free, 270", false, 270, 0}, Row{"free, 90", false, 90, 3}}) {
        SCOPED_TRACE(r.View);
        chart->View3DOptions()->SetOrthogonal(r.Orthogonal);
        chart->View3DOptions()->SetRotation(r.Rotation);
        order.clear();
        Draw();
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.front(), r.First);
    }
}

// A whole-series area drops a line from every point but the first to the origin, also
// where several points share one pixel column.
TEST_F(CustomSeriesTest, AWholeAreaDropsALineFromEachPoint)
{
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = Add<TAreaSeries>(clGreen, {});
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 10}, {1, 20}, {1, 30}, {2, 15}})
        s->AddXY(x, y);
    s->SetDrawStyle(dsAll);
    s->AreaLinesPen()->SetColor(0x123456);
    s->AreaLinesPen()->SetStyle(psDot);
    Draw();
    std::vector<std::vector<double>> drops;
    for (const auto& c : canvas->Calls)
        if (c.Op == QLatin1String("LineTo") && c.PenColor == 0x123456)
            drops.push_back(c.Args);
    const double o = s->GetOriginPos(1);
    // Points 1 and 2 share the position 1, so the same line is expected twice in a row. Dropping
    // repeated columns would leave two entries, and a line from point 0 would make four.
    EXPECT_EQ(drops, (std::vector<std::vector<double>>{{double(s->CalcXPos(1)), o}, {double(s->CalcXPos(2)), o},
                                                       {double(s->CalcXPos(3)), o}}));
}

// Each pointer takes its own point's colour, also on an area drawn backwards (whose pieces
// start in the next point's colour), pointers behind or in front.
TEST_F(CustomSeriesTest, PointersOfABackwardAreaTakeTheirOwnColours)
{
    const TColor colours[] = {clRed, clGreen, clBlue, 0x00FFFF};
    for (bool behind : {false, true}) {
        SCOPED_TRACE(behind ? "behind" : "in front");
        auto* canvas = new charttest::TRecordingCanvas;
        chart->SetInternalCanvas(canvas);
        chart->FreeAllSeries();
        auto* s = Add<TAreaSeries>(clGray, {});
        for (int k = 0; k < 4; ++k)
            s->AddXY(k, 10 + 5 * k, QString(), colours[k]);
        s->SetColorEachPoint(true);
        s->Pointer()->SetVisible(true);
        s->Pointer()->SetStyle(psRectangle);
        s->SetPointerBehind(behind);
        chart->BottomAxis()->SetInverted(true);
        Draw();
        // The columns are kept before the axis is turned back, since the rectangles were recorded
        // on the inverted axis. Leaving it inverted would carry over into the second pass.
        int xs[4];
        for (int k = 0; k < 4; ++k)
            xs[k] = s->CalcXPos(k);
        chart->BottomAxis()->SetInverted(false);
        int checked = 0;
        for (const auto& c : canvas->CallsOf(QStringLiteral("Rectangle"))) {
            // A rectangle is matched to a point by the middle of its width, give or take one pixel
            // for rounding.
            const int x = int((c.Args[0] + c.Args[2]) / 2);
            for (int k = 0; k < 4; ++k)
                if (std::abs(x - xs[k]) <= 1) {
                    EXPECT_EQ(c.BrushColor, colours[k]) << "point " << k;
                    ++checked;
                }
        }
        // One match for each of the four points: a missing pointer lowers the count, and one drawn
        // twice raises it.
        EXPECT_EQ(checked, 4);
    }
}

// A path that notes what it is made of.
class NotedPath : public TDuzBasePath {
public:
    explicit NotedPath(QStringList& Log) : log(Log) {}
    void ArcTo(float, float, float, float, float, float) override { log << QStringLiteral("ArcTo"); }
    void Close() override { log << QStringLiteral("Close"); }
    // Notes the number of points, the tension and whether the curve is closed, so an open curve
    // through four points reads Curve 4 0.5 0. The points themselves are left out.
    void Curve(const TPoint* Points, int Count, float Tension, bool Closed) override
    {
        (void)Points;
        log << QStringLiteral("Curve %1 %2 %3").arg(Count).arg(double(Tension)).arg(Closed);
    }
    void Draw(TDuzCanvas*) override { log << QStringLiteral("Draw"); }
    void GetPoints(std::vector<std::uint8_t>&, TPointFloatArray&, TRectFloat&) override {}
    void LineTo(float X, float Y) override { log << QStringLiteral("LineTo %1 %2").arg(double(X)).arg(double(Y)); }
    void MoveTo(float X, float Y) override { log << QStringLiteral("MoveTo %1 %2").arg(double(X)).arg(double(Y)); }
    void TextOut(float, float, const QString&) override {}
    // A reference to the list of the canvas, so the notes remain after the path is gone. The
    // canvas has to outlive the paths it hands out.
    QStringList& log;
};

// Hands out a noting path in place of a real one. Every path made by one canvas writes to the same
// list, so a second path would show as extra entries.
class PathCanvas : public charttest::TRecordingCanvas {
public:
    TDuzBasePath* CreatePath(const TPointFloatArray&, const TPathPointTypes&) override
    {
        return new NotedPath(pathLog);
    }
    QStringList pathLog;
};

// A curved area is one path: the curve through its points (tension 0.5), then down to the
// origin under the last point and back under the first, closed and drawn.
TEST_F(CustomSeriesTest, ACurvedAreaIsOnePathClosedAlongTheOrigin)
{
    auto* canvas = new PathCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = Add<TAreaSeries>(clGreen, {10, 30, 20, 40});
    s->SetDrawStyle(dsCurve);
    Draw();
    // The whole list is compared, so an extra step or a changed order fails. The curve comes
    // first, and the two lines along the origin run from the last point back to the first, which
    // leaves the closing edge at the first point's side.
    const int o = s->GetOriginPos(3);
    const QString x0 = QString::number(s->CalcXPos(0)), x3 = QString::number(s->CalcXPos(3));
    EXPECT_EQ(canvas->pathLog, (QStringList{QStringLiteral("MoveTo %1 %2").arg(x0).arg(s->CalcYPos(0)),
                                            QStringLiteral("Curve 4 0.5 0"),
                                            QStringLiteral("LineTo %1 %2").arg(x3).arg(o),
                                            QStringLiteral("LineTo %1 %2").arg(x0).arg(o), QStringLiteral("Close"),
                                            QStringLiteral("Draw")}));
}

// A canvas that turns all round.
class FullTurnCanvas : public BlendCanvas {
public:
    // Reports full rotation, which makes the series draw the faces that an ordinary view keeps
    // hidden. The notes on planes come from the base class.
    bool GetSupportsFullRotation() const override { return true; }
};

// On a canvas turning all round an area also shows its start side, and its front pieces
// are drawn once more at the back depth.
TEST_F(CustomSeriesTest, AnAreaSeenAllRoundHasItsStartSideAndBackFace)
{
    chart->SetView3D(true);
    for (bool stairs : {false, true}) {
        SCOPED_TRACE(stairs ? "stairs" : "straight");
        auto* canvas = new FullTurnCanvas;
        chart->SetInternalCanvas(canvas);
        chart->FreeAllSeries();
        auto* s = Add<TAreaSeries>(clBlue, {10, 40, 20});
        s->SetStairs(stairs);
        Draw();
        bool startSide = false;
        // The start side is recognised by its place: a side plane in the column of point 0 that
        // begins at the front depth of the series.
        for (const auto& p : canvas->planes)
            startSide |= p.Op == QLatin1String("RectangleZ") && p.Left == s->CalcXPos(0) && p.Z == s->StartZ;
        EXPECT_TRUE(startSide);
        int back = 0;
        // Stepped pieces are rectangles, which the canvas does not keep among its planes, so their
        // depth is read from the fifth argument in the call log. Straight pieces are found among
        // the noted planes.
        if (stairs) {
            for (const auto& c : canvas->CallsOf(QStringLiteral("RectangleWithZ")))
                back += int(c.Args[4]) == s->EndZ;
        } else {
            for (const auto& p : canvas->planes)
                back += p.Op == QLatin1String("PlaneWithZ") && p.Z == s->EndZ;
        }
        // Three points make two pieces, so two copies are expected at the back depth.
        EXPECT_EQ(back, s->Count() - 1) << "one back copy per piece";
    }
}

// A line takes the axes' quick positions while it is drawn, and gives them back after;
// not while the chart draws each point itself, and not for a series without a line.
TEST_F(CustomSeriesTest, LinesDrawWithTheAxesQuickPositions)
{
    struct Row {
        const char* Case;
        bool Line, Hook, Expected;
    };
    for (const Row& r : {Row{"line", true, false, true}, Row{"line, chart draws each point", true, true, false},
                         Row{"points", false, false, false}}) {
        SCOPED_TRACE(r.Case);
        chart->FreeAllSeries();
        TCustomSeries* s = r.Line ? static_cast<TCustomSeries*>(Add<TLineSeries>(clRed, {10, 40, 20}))
                                  : static_cast<TCustomSeries*>(Add<TPointSeries>(clRed, {10, 40, 20}));
        s->Pointer()->SetVisible(true);
        std::vector<bool> during;
        // The style event serves as a look into the running draw: it notes whether the quick
        // positions are in force at the moment a point's pointer is drawn.
        s->OnGetPointerStyle = [&](TChartSeries*, int) {
            during.push_back(chart->Axes().FastCalc());
            return psRectangle;
        };
        if (r.Hook)
            chart->OnDrawValue = [](TChartSeries* Series, int ValueIndex) { Series->DrawValue(ValueIndex); };
        Draw();
        // The chart is used again by the next row, which has to start without the hook; otherwise
        // the points row would be drawn through it too.
        chart->OnDrawValue = nullptr;
        // The handler above passes each point on to DrawValue(), so pointers are drawn in that row
        // as well. An empty list would make the loop below pass without checking anything.
        ASSERT_FALSE(during.empty());
        for (bool fast : during)
            EXPECT_EQ(fast, r.Expected);
        EXPECT_FALSE(chart->Axes().FastCalc()) << "given back after the pass";
    }
}

}  // namespace
}  // namespace duz
