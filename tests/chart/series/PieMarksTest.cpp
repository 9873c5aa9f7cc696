/*
 * Checks where pie labels go, first by direct calls on a circle with known numbers, then through a
 * TPieSeries on a real chart. A position object goes in with the label's size set and comes back
 * with the callout points and the top left corner. The series tests draw the chart before they
 * read the circle or place a mark, and draw again after changing values or the frame.
 */
#include "chart/series/PieMarks.h"

#include "chart/canvas/Bitmap.h"
#include "chart/engine/Chart.h"
#include "chart/series/Frames.h"
#include "chart/series/PieSeries.h"
#include "chart/series/SeriesChartFixture.h"

#include <gtest/gtest.h>

#include <numbers>

namespace duz {
namespace {

constexpr double Deg = std::numbers::pi / 180;

// A round pie centred at (200, 150) with radius 100 and a callout length of 8, so a callout runs
// from 100 to 108 pixels from the centre. Angles are given in degrees here and grow anticlockwise
// from the right, while Y grows downwards.
TPieMarkGeometry Circle(double MidDegrees)
{
    TPieMarkGeometry g;
    g.CX = 200;
    g.CY = 150;
    g.RX = g.RY = 100;
    g.MidAngle = MidDegrees * Deg;
    g.Length = 8;
    return g;
}

TEST(PieMarks, LabelSidesFollowTheCalloutEnd)
{
    const struct {
        double Mid;
        bool Right, Below;
    } Cases[] = {{30, true, false}, {100, false, false}, {200, false, true}, {300, true, true}};
    for (const auto& c : Cases) {
        TSeriesMarkPosition p;
        p.Width = 40;
        p.Height = 12;
        PlacePieMark(Circle(c.Mid), TPieMarks(), p);
        EXPECT_TRUE(p.ArrowFix);
        EXPECT_FALSE(p.HasMid);
        // The callout starts on the circle (distance 0) and ends 8 pixels further out.
        EXPECT_EQ(p.ArrowFrom, PieAngleToPos(Circle(c.Mid), c.Mid * Deg, 100, 100));
        // The label touches the callout end with the corner nearest the pie. On the left its right
        // edge lies there, so the corner is 40 less in X; above the centre its bottom edge does,
        // so 12 less in Y.
        EXPECT_EQ(p.LeftTop.X, c.Right ? p.ArrowTo.X : p.ArrowTo.X - 40) << c.Mid;
        EXPECT_EQ(p.LeftTop.Y, c.Below ? p.ArrowTo.Y : p.ArrowTo.Y - 12) << c.Mid;
    }
    // An angle in the left half is turned by 180 degrees, 100 becoming 280, while one in the right
    // half such as 30 is kept.
    EXPECT_EQ(PieRotatedMarkAngle(100 * Deg, 0), 280);
    EXPECT_EQ(PieRotatedMarkAngle(30 * Deg, 0), 30);
    EXPECT_EQ(PieRotatedMarkAngle(200 * Deg, 0), 20) << "200 + 180 is beyond 360";
}

TEST(PieMarks, InsideLegAndVerticalCentre)
{
    TSeriesMarkPosition inside;
    inside.Width = 40;
    inside.Height = 12;
    TPieMarks options;
    options.SetInsideSlice(true);
    PlacePieMark(Circle(0), options, inside);
    EXPECT_EQ(inside.LeftTop, (TPoint{250 - 20, 150 - 6})) << "centred at half the radius";

    // A label on the right whose callout end is 8 pixels right of its start: a leg of 20
    // starts at the arrow start and the label moves 20 pixels further right.
    TSeriesMarkPosition leg;
    leg.Width = 40;
    leg.Height = 12;
    TPieMarks withLeg;
    withLeg.SetLegSize(20);
    PlacePieMark(Circle(0), withLeg, leg);
    EXPECT_TRUE(leg.HasMid);
    EXPECT_EQ(leg.MidPoint, (TPoint{300, 150}));
    // The callout alone would end at 200 + 108 = 308; the leg adds 20.
    EXPECT_EQ(leg.ArrowTo, (TPoint{328, 150}));
    EXPECT_EQ(leg.LeftTop.X, 328);

    TSeriesMarkPosition left;
    left.Width = 40;
    left.Height = 12;
    PlacePieMark(Circle(180), withLeg, left);
    EXPECT_EQ(left.MidPoint.X, 100);
    // On the left the end lies 20 pixels from the arrow start, 100 - 20 = 80, and the label's
    // right edge meets it: 80 - 40 = 40.
    EXPECT_EQ(left.ArrowTo.X, 80);
    EXPECT_EQ(left.LeftTop.X, 40);

    TSeriesMarkPosition centred;
    centred.Width = 40;
    centred.Height = 12;
    TPieMarks vertCentre;
    vertCentre.SetVertCenter(true);
    PlacePieMark(Circle(270), vertCentre, centred);
    EXPECT_EQ(centred.ArrowTo.Y, 150 + 108 + 6) << "below the centre: moved down by half the height";
}

TEST(PieMarks, OverlapShiftAndTailQuadrants)
{
    // Two labels in the upper half whose tops differ by 6: the later one moves 6 away.
    EXPECT_EQ(PieMarkOverlapShift({100, 44, 140, 56}, {110, 50, 150, 62}, 150), -6);
    EXPECT_EQ(PieMarkOverlapShift({100, 206, 140, 218}, {110, 200, 150, 212}, 150), -6);
    // The boxes share rows 50 to 56 but no columns, 100 to 140 against 200 to 240, so nothing
    // overlaps.
    EXPECT_EQ(PieMarkOverlapShift({100, 44, 140, 56}, {200, 50, 240, 62}, 150), 0);
    EXPECT_EQ(PieMarkOverlapShift({100, 50, 140, 62}, {110, 50, 150, 62}, 150), 0) << "equal tops";

    // One sample from each eighth of the circle. The edge is the side of the label that faces the
    // pie: at 10 degrees the label is on the right, so its tail leaves from the left.
    const struct {
        double Degrees;
        TTailEdge Edge;
        TTailAlign Align;
    } Cases[] = {{10, tteLeft, ttaFar},    {60, tteBottom, ttaNear}, {100, tteBottom, ttaFar}, {170, tteRight, ttaFar},
                 {190, tteRight, ttaNear}, {250, tteTop, ttaFar},    {300, tteTop, ttaNear},   {330, tteLeft, ttaNear}};
    for (const auto& c : Cases) {
        // Starts with a value that no case expects, so a call that leaves align untouched fails.
        TTailAlign align = ttaCenter;
        EXPECT_EQ(PieMarkQuadrant(c.Degrees * Deg, 0, align), c.Edge) << c.Degrees;
        EXPECT_EQ(align, c.Align) << c.Degrees;
    }
    // The edge moves the point by 2 along one axis, bottom to 8 and top to 12 in Y, right to 8 and
    // left to 12 in X. The alignment moves the other axis, near by +2 and far by -2.
    EXPECT_EQ(PieTailEnd(10, 10, 2, ttaNear, tteBottom), (TPoint{12, 8}));
    EXPECT_EQ(PieTailEnd(10, 10, 2, ttaFar, tteRight), (TPoint{8, 8}));
    EXPECT_EQ(PieTailEnd(10, 10, 2, ttaFar, tteTop), (TPoint{8, 12}));
    EXPECT_EQ(PieTailEnd(10, 10, 2, ttaNear, tteLeft), (TPoint{12, 12}));
}

class PieSeriesMarksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart = charttest::MakeFlatChart(400, 300);
        pie = charttest::AttachSeries<TPieSeries>(*chart);
    }
    // Callers drop the returned image; they call this for the layout that drawing leaves in the
    // series.
    std::unique_ptr<TBitmap> Draw()
    {
        return std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    }
    std::unique_ptr<TChart> chart;
    TPieSeries* pie = nullptr;
};

TEST_F(PieSeriesMarksTest, SinglePointLabelledOnTheRightAndZeroSlicesSkipped)
{
    // A single value fills the whole turn, whose plain middle would be 180 degrees, on the left.
    // The label is expected on the right instead, level with the centre.
    pie->Add(5);
    Draw();
    TSeriesMarkPosition p;
    p.Width = 30;
    p.Height = 10;
    pie->DrawMark(0, QStringLiteral("5"), &p);
    EXPECT_GT(p.LeftTop.X, pie->CircleXCenter());
    EXPECT_EQ(p.ArrowTo.Y, pie->CircleYCenter());

    pie->Add(0);
    Draw();
    TSeriesMarkPosition zero;
    zero.Width = 30;
    pie->DrawMark(1, QStringLiteral("0"), &zero);
    EXPECT_FALSE(zero.ArrowFix) << "no mark for an empty slice";
    pie->PieMarks()->SetEmptySlice(true);
    // The option takes effect on the next DrawMark, without drawing the chart again; ArrowFix
    // turning true shows that the position was filled in.
    pie->DrawMark(1, QStringLiteral("0"), &zero);
    EXPECT_TRUE(zero.ArrowFix);
}

TEST_F(PieSeriesMarksTest, VisibleFrameShrinksTheCircle)
{
    pie->Add(3);
    pie->Add(4);
    Draw();
    const int plain = pie->XRadius();
    EXPECT_FALSE(pie->Frame()->Visible()) << "hidden when first made";
    pie->Frame()->SetVisible(true);
    Draw();
    // Frame width 4 % of the circle's diameter.
    EXPECT_EQ(pie->XRadius(), plain - DuzRound(plain * 2 * 0.04));
    pie->SetFrame(nullptr);
    EXPECT_FALSE(pie->HasFrame());
}

}  // namespace
}  // namespace duz

namespace duz {
namespace {

// Adds nothing to the fixture; it gives the tests below a suite name of their own.
class PieMarkPlaceTest : public PieSeriesMarksTest {};

// Labels whose boxes touch only by their frames are pushed apart all the same.
TEST_F(PieMarkPlaceTest, LabelsOverlappingByTheirFramesArePushedApart)
{
    pie->Add(1);
    pie->Add(1);
    pie->Add(6);
    pie->Marks()->Pen()->SetVisible(true);
    pie->Marks()->Pen()->SetWidth(4);
    pie->Marks()->SetTransparent(false);
    Draw();
    // Switched off so that the position measured next is the label's own, not one already moved by
    // its neighbour.
    pie->Marks()->SetAutoPosition(false);
    TSeriesMarkPosition alone;
    alone.Width = 30;
    alone.Height = 10;
    pie->DrawMark(1, QStringLiteral("1"), &alone);
    // The expected shift below is worked out for a label in the upper half, so the test stops if
    // this one is not.
    ASSERT_LT(alone.LeftTop.Y, pie->CircleYCenter()) << "the label of the upper left slice";
    // The previous label ends one pixel above this one; its frame reaches 3 pixels into it.
    TSeriesMarkPosition previous = alone;
    previous.LeftTop.Y = alone.LeftTop.Y - alone.Height - 1;
    pie->Marks()->Positions().Put(0, previous);
    pie->Marks()->SetAutoPosition(true);
    TSeriesMarkPosition pushed;
    pushed.Width = 30;
    pushed.Height = 10;
    // Same point, text and size as for alone, so the difference in position comes from the
    // neighbour stored at index 0.
    pie->DrawMark(1, QStringLiteral("1"), &pushed);
    EXPECT_EQ(pushed.LeftTop.Y, alone.LeftTop.Y + (alone.LeftTop.Y - previous.LeftTop.Y))
        << "moved away from the centre by the difference of the tops";
}

// In 3D a label stands on the top of its own slice, lower when the slice is lower.
TEST_F(PieMarkPlaceTest, ALabelStandsOnItsOwnSlicesTop)
{
    chart->SetView3D(true);
    pie->Add(1);
    pie->Add(1);
    pie->SetSliceHeight(0, 100);
    pie->SetSliceHeight(1, 50);
    Draw();
    TSeriesMarkPosition p;
    p.Width = 30;
    p.Height = 10;
    pie->DrawMark(0, QStringLiteral("1"), &p);
    EXPECT_EQ(pie->Marks()->ZPosition, pie->EndZ);
    pie->DrawMark(1, QStringLiteral("1"), &p);
    // The slice height is a percentage of the depth: with StartZ 0 and EndZ 20, a height of 50
    // puts the label at 10.
    EXPECT_EQ(pie->Marks()->ZPosition, pie->StartZ + DuzRound(50 * (pie->EndZ - pie->StartZ) * 0.01));
    // On a chart without depth StartZ and EndZ would be equal and the check above would hold for
    // any height; this rules that out.
    EXPECT_NE(pie->Marks()->ZPosition, pie->EndZ);
}

}  // namespace
}  // namespace duz
