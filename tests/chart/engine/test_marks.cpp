// Series marks: thinning, position bookkeeping, overlap avoidance, hit test, tails,
// per-point items and drawing.
#include "EngineFixture.h"
#include "TestSeries.h"

#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesHost.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <climits>
#include <cstdint>

namespace duz {
namespace {

using enginetest::PanelOnRecorder;

// The marks' settings as a chart file holds them, read back into other marks.
void CopyThroughAFile(TSeriesMarks* From, TSeriesMarks* To)
{
    // Round trip through memory: the settings of From go out as a property list, and To reads them
    // back one property at a time until the list ends. To keeps whatever it already had for a
    // property the writer left out, so the callers pass the marks of a new series.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        // The writer has a scope of its own so that it is gone before the bytes are taken from the
        // buffer below.
        TWriter w(out);
        w.WriteProperties(From);
        // The end mark is what EndOfList in the reading loop stops at; WriteProperties is followed
        // by it here because the properties stand alone, outside a stored component.
        w.WriteListEnd();
    }
    // The reading buffer works on this array through a pointer, so the array has to outlive both
    // it and the reader.
    QByteArray bytes = out.data();
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    TReader r(in);
    while (!r.EndOfList())
        r.ReadProperty(To);
}

// The caller owns the bitmap and deletes it after handing it to a picture.
TBitmap* Filled(TColor Color)
{
    // A TColor holds red in its lowest byte, then green, then blue, while QColor takes them as
    // separate arguments. 0x008000 gives (0, 128, 0).
    auto* bitmap = new TBitmap(8, 8);
    bitmap->Image().fill(QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF));
    return bitmap;
}

// A series on a recording panel of 600 by 400. The tests call its marks directly with positions
// they make up, so the expected places can be worked out by hand without a whole chart being
// drawn.
class MarksTest : public ::testing::Test {
protected:
    MarksTest() { series.SetParentChart(&f.Panel()); }
    // The series is taken off the panel before either is destroyed.
    ~MarksTest() override { series.SetParentChart(nullptr); }

    // A position with its line ending at the middle of the bottom edge and starting at that same
    // point. box(110, 116, 40, 20) has both ends of the line at (130, 136), so a test that moves
    // the mark can see which end went along.
    TSeriesMarkPosition box(int left, int top, int width, int height)
    {
        TSeriesMarkPosition p;
        p.LeftTop = {left, top};
        p.Width = width;
        p.Height = height;
        p.ArrowTo = {left + width / 2, top + height};
        p.ArrowFrom = p.ArrowTo;
        return p;
    }

    // The drawing pass measures each mark with its text before drawing it: the lines a
    // mark draws are the ones its measuring found.
    void measure(int index, const QString& text)
    {
        // The shape measured is the point's own item where it has one, otherwise the marks
        // themselves. The text is put back afterwards, because tests check that drawing leaves the
        // marks' own text empty.
        TCustomTextShape* shape = series.Marks()->MarkItem(index);
        const QString kept = shape->Text();
        shape->SetText(text);
        shape->CalcBounds(&f.Panel());
        shape->SetText(kept);
    }

    // Declared before the series, so the panel is built first and destroyed last.
    PanelOnRecorder f{600, 400};
    TChartSeries series{nullptr};
};

// One row of the thinning table: the points in view, the width they share, the step asked for and
// the step that results.
struct EveryCase {
    const char* name;
    int visiblePoints;
    int chartWidth;
    int drawEvery;
    int expected;
};

class MarksThinning : public MarksTest, public ::testing::WithParamInterface<EveryCase> {};

TEST_P(MarksThinning, CalcEvery)
{
    const EveryCase& c = GetParam();
    // Set by hand, as no drawing pass runs here to work out the chart's width.
    f.Panel().ChartWidth = c.chartWidth;
    series.FirstVisibleIndex = 0;
    // The last index is inclusive: 1000 visible points are 0 to 999.
    series.LastVisibleIndex = c.visiblePoints - 1;
    series.Marks()->SetDrawEvery(c.drawEvery);
    EXPECT_EQ(series.Marks()->CalcEvery(), c.expected);
}

// The larger of the asked and the computed step wins: 1000 points on 600 pixels compute 3, so
// asking for 1 gives 3 and asking for 7 gives 7. Steps below 1 count as 1, and a width of zero
// leaves the asked step as it is.
INSTANTIATE_TEST_SUITE_P(Cases, MarksThinning,
                         ::testing::Values(EveryCase{"crowdedChart", 1000, 600, 1, 3},
                                           EveryCase{"roomForEveryMark", 10, 600, 1, 1},
                                           EveryCase{"explicitEveryFifth", 10, 600, 5, 5},
                                           EveryCase{"explicitBeatsSmallerComputed", 1000, 600, 7, 7},
                                           EveryCase{"zeroCountsAsOne", 10, 600, 0, 1},
                                           EveryCase{"negativeCountsAsOne", 10, 600, -4, 1},
                                           EveryCase{"noRoomAtAll", 1000, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarksTest, ThinningWithoutAChartUsesDrawEvery)
{
    // Without a parent there is no width to compute a step from, so what remains is the asked
    // step, which the setter has already raised from 0 to 1.
    TChartSeries alone(nullptr);
    alone.Marks()->SetDrawEvery(0);
    EXPECT_EQ(alone.Marks()->DrawEvery(), 1);
    EXPECT_EQ(alone.Marks()->CalcEvery(), 1);
}

// UsePosition works both ways: it stores a computed position, but where a custom one is stored it
// overwrites the caller's position with that one. Code that draws must therefore go on with the
// position as it is after the call.
TEST_F(MarksTest, AutomaticPositionIsStoredAndCustomOneWinsUntilReset)
{
    TSeriesMarks* marks = series.Marks();
    TSeriesMarkPosition computed = box(10, 10, 30, 12);
    marks->UsePosition(2, computed);
    ASSERT_NE(marks->Positions().Get(2), nullptr);
    EXPECT_EQ(marks->Positions().Get(2)->LeftTop, (TPoint{10, 10}));
    // Storing at index 2 leaves the slots before it empty, and an empty slot reads as null.
    EXPECT_EQ(marks->Positions().Get(1), nullptr);

    TSeriesMarkPosition custom = box(200, 50, 30, 12);
    custom.Custom = true;
    // Put stores the position as given, with its custom flag, which is what makes the later
    // UsePosition yield to it.
    marks->Positions().Put(2, custom);
    TSeriesMarkPosition next = box(10, 10, 30, 12);
    marks->UsePosition(2, next);
    EXPECT_EQ(next.LeftTop, (TPoint{200, 50}));
    // The custom place is handed over but not the flag, so the caller's position still counts as a
    // computed one.
    EXPECT_FALSE(next.Custom);

    // After the reset nothing custom is left at index 2, so the computed (11, 11) stands.
    marks->ResetPositions();
    TSeriesMarkPosition again = box(11, 11, 30, 12);
    marks->UsePosition(2, again);
    EXPECT_EQ(again.LeftTop, (TPoint{11, 11}));
}

// With ArrowFix the custom place applies to the mark, while the line still starts where the
// computed position says. The stored start (1, 1) is ignored in favour of (25, 99), so the line
// stays attached to the data point.
TEST_F(MarksTest, ArrowFixKeepsTheComputedStartOfTheLine)
{
    TSeriesMarks* marks = series.Marks();
    TSeriesMarkPosition custom = box(200, 50, 30, 12);
    custom.Custom = true;
    custom.ArrowFix = true;
    custom.ArrowFrom = {1, 1};
    marks->Positions().Put(0, custom);
    TSeriesMarkPosition computed = box(10, 10, 30, 12);
    computed.ArrowFrom = {25, 99};
    marks->UsePosition(0, computed);
    EXPECT_EQ(computed.LeftTop, (TPoint{200, 50}));
    EXPECT_EQ(computed.ArrowFrom, (TPoint{25, 99}));
}

TEST_F(MarksTest, OverlappingLaterMarkMovesBelowTheEarlierOne)
{
    TSeriesMarks* marks = series.Marks();
    // Frame and shadow count towards the space a mark takes. With both hidden the bounds are the
    // plain box and the numbers below follow from the boxes alone.
    marks->Pen()->SetVisible(false);
    marks->Shadow()->SetVisible(false);
    TSeriesMarkPosition first = box(100, 100, 40, 20);
    marks->UsePosition(0, first);
    // The first mark covers 100 to 120 from top to bottom and this one 116 to 136. Moving it down
    // by the 4 shared pixels puts its top at 120, where the edges touch, which is no overlap.
    TSeriesMarkPosition second = box(110, 116, 40, 20);  // 4 pixels into the first
    EXPECT_TRUE(marks->AntiOverlap(0, 1, second));
    EXPECT_EQ(second.LeftTop.Y, 120);
    EXPECT_EQ(second.ArrowTo.Y, 140);
    EXPECT_EQ(second.ArrowFrom.Y, 136);  // the start of the line stays at the point
}

// While a drawing keeps the marks' bounds, an earlier mark placed again is weighed at its
// new place, and once the drawing is over a changed frame counts again.
TEST_F(MarksTest, KeptBoundsFollowAMarkPlacedAgainAndEndWithTheDrawing)
{
    TSeriesMarks* marks = series.Marks();
    marks->Pen()->SetVisible(false);
    marks->Shadow()->SetVisible(false);
    marks->KeepBounds(true);
    // Mark 0 is the one position stored in this test. The second, third and fourth marks are
    // weighed against it but not stored, so each result depends on mark 0 alone.
    TSeriesMarkPosition first = box(100, 100, 40, 20);
    marks->UsePosition(0, first);
    TSeriesMarkPosition second = box(110, 116, 40, 20);
    EXPECT_TRUE(marks->AntiOverlap(0, 1, second));
    EXPECT_EQ(second.LeftTop.Y, 120);
    TSeriesMarkPosition moved = box(100, 200, 40, 20);
    marks->UsePosition(0, moved);
    // Mark 0 now covers 200 to 220, so 216 moves down by 4 to 220. Bounds kept from its first
    // place, 100 to 120, would have left this mark where it was.
    TSeriesMarkPosition third = box(110, 216, 40, 20);
    EXPECT_TRUE(marks->AntiOverlap(0, 1, third));
    EXPECT_EQ(third.LeftTop.Y, 220);
    marks->KeepBounds(false);

    // The shadow changes between two drawings. Mark 0 now reaches from 200 to 230 with its shadow,
    // so 224 moves down by 6, where bounds left from the earlier drawing would have ended at 220
    // and moved nothing.
    marks->Shadow()->SetVisible(true);
    marks->Shadow()->SetHorizSize(0);
    marks->Shadow()->SetVertSize(10);
    marks->KeepBounds(true);
    TSeriesMarkPosition fourth = box(110, 224, 40, 20);
    EXPECT_TRUE(marks->AntiOverlap(0, 1, fourth));
    EXPECT_EQ(fourth.LeftTop.Y, 230);  // below the first mark's shadow
    marks->KeepBounds(false);
}

TEST_F(MarksTest, MarksThatStillOverlapAfterMovingAreNotDrawn)
{
    // A series whose answer to an overlap is always one pixel down, too little to clear the deeper
    // overlap below.
    class TWeakSeries : public TChartSeries {
    public:
        TWeakSeries() : TChartSeries(nullptr) {}
        TPoint MarkOverlap(int, const TRect&, const TRect&) const override { return {0, 1}; }
    };
    TWeakSeries weak;
    weak.SetParentChart(&f.Panel());
    TSeriesMarks* marks = weak.Marks();
    marks->Pen()->SetVisible(false);
    marks->Shadow()->SetVisible(false);
    TSeriesMarkPosition first = box(100, 100, 40, 20);
    marks->UsePosition(0, first);
    // 105 to 125 against 100 to 120 is an overlap of 15. After the single pixel the mark covers
    // 106 to 126 and still meets the first, so AntiOverlap gives up and returns false.
    TSeriesMarkPosition second = box(100, 105, 40, 20);
    EXPECT_FALSE(marks->AntiOverlap(0, 1, second));
    // This series is local to the test, so the fixture's destructor does not detach it.
    weak.SetParentChart(nullptr);
}

// The marks of a drawing are placed by the nearest earlier marks they meet, each weighed in
// turn from the nearest back. Weighing only the marks near a mark must place every mark as
// weighing all of them did: the reference below is that routine, over marks crowded in
// columns, scattered, pushed sideways, missing, moved again during the drawing, and far out.
namespace reference {
// The comparisons are strict, so marks that share just an edge do not meet. A mark pushed exactly
// clear of another therefore counts as clear.
bool Meet(const TRect& a, const TRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Returns false when a single push does not clear the mark it was meant to clear. Position keeps
// the pushes made so far even then, and the test compares those places too.
bool AntiOverlap(TSeriesMarks& Marks, TChartSeries& Series, int First, int Index, TSeriesMarkPosition& Position)
{
    // The first mark of a drawing has no earlier one to avoid.
    if (Index <= First)
        return true;
    TRect r = Marks.TotalBounds(Index, Position);
    // The order from the nearest mark back is part of the result: each push changes what the marks
    // further back are weighed against. Marks already passed are not weighed again after a later
    // push.
    for (int j = Index - 1; j >= First; --j) {
        TSeriesMarkPosition* other = Marks.Positions().Get(j);
        // Points whose mark was rejected or that have none leave an empty slot, which takes up no
        // room.
        if (!other)
            continue;
        const TRect r2 = Marks.TotalBounds(j, *other);
        if (!Meet(r, r2))
            continue;
        const TPoint p = Series.MarkOverlap(Index, r, r2);
        Position.Offset(p);
        // The bounds move along with the position instead of being computed again, so the next
        // mark is weighed at the pushed place.
        r = {r.Left + p.X, r.Top + p.Y, r.Right + p.X, r.Bottom + p.Y};
        if (Meet(r, r2))
            return false;
    }
    return true;
}
}  // namespace reference

TEST_F(MarksTest, NearbyMarksAloneGiveThePlacesOfWeighingEveryMark)
{
    // Pushes sideways instead of down, as marks beside horizontal values need. A mark starting
    // left of the other goes left until it touches: 10 to 30 against 20 to 50 moves by -10 to 0 to
    // 20. Otherwise it goes right: 25 to 45 moves by 25 to 50 to 70.
    class TSideways : public TChartSeries {
    public:
        TSideways() : TChartSeries(nullptr) {}
        TPoint MarkOverlap(int, const TRect& R1, const TRect& R2) const override
        {
            return R1.Left < R2.Left ? TPoint{R2.Left - R1.Right, 0} : TPoint{R2.Right - R1.Left, 0};
        }
    };
    TSideways sideways;
    sideways.SetParentChart(&f.Panel());
    enum TLayout { Columns, Scattered, Rows, Long };
    // First above zero makes the marks before it take no part in the weighing, although they are
    // placed too.
    struct Case {
        const char* Name;
        TChartSeries* Series;
        TLayout Layout;
        int Count, First;
        bool Shadow;
    } cases[] = {
        {"crowded columns, values up", &series, Columns, 600, 0, true},
        {"scattered, values up", &series, Scattered, 400, 3, false},
        {"crowded rows, values across", &sideways, Rows, 500, 0, true},
        {"scattered, values across", &sideways, Scattered, 400, 0, true},
        {"long labels, values up", &series, Long, 400, 0, true},
        {"long labels, values across", &sideways, Long, 300, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        TSeriesMarks* marks = k.Series->Marks();
        // Each of the two series serves several cases, so the positions of the case before must go
        // first.
        marks->Clear();
        marks->Pen()->SetVisible(true);
        marks->Shadow()->SetVisible(k.Shadow);
        marks->Shadow()->SetHorizSize(3);
        marks->Shadow()->SetVertSize(2);
        // A fixed seed, set anew for each case, gives the same marks on each run and keeps a
        // case's marks independent of the cases before it.
        std::uint32_t seed = 12345;
        const auto next = [&seed](int N) {
            // Unsigned arithmetic wraps by definition, which the generator relies on. The low
            // eight bits are dropped because they repeat after a short cycle; the result lies from
            // 0 to N - 1.
            seed = seed * 1664525u + 1013904223u;
            return int((seed >> 8) % std::uint32_t(N));
        };
        // In the columns, marks step 2 pixels sideways but are 18 to 27 wide, so each has many
        // neighbours in its way; the rows are the same turned by a quarter. The long labels start
        // from -500 to 99 and run 300 to 1799 pixels wide, so a search by nearness cannot count on
        // a mark being narrow.
        const auto placeOf = [&](int i) {
            switch (k.Layout) {
            case Columns: return box(i * 2 + next(5), 300 - next(40), 18 + next(10), 12);
            case Rows: return box(300 - next(40), i * 2 + next(5), 18 + next(10), 12);
            case Long: return box(next(600) - 500, next(360), 300 + next(1500), 10 + next(8));
            case Scattered: break;
            }
            return box(next(560), next(360), 10 + next(50), 8 + next(20));
        };
        // The bounds are kept for the whole case, as in a real drawing, so that marks placed again
        // halfway test the kept bounds as well.
        marks->KeepBounds(true);
        int placed = 0, moved = 0;
        for (int i = 0; i < k.Count; ++i) {
            TSeriesMarkPosition start = placeOf(i);
            // Marks 50, 147, 244 and so on. The box ends at INT_MAX - 10, which still leaves room
            // for the line's end at its middle.
            if (i % 97 == 50)
                start = box(INT_MAX - 100, 10, 90, 12);  // far out at the int range's end
            // Marks 40, 129, 218 and so on. Such a mark meets nearly everything, and once it is
            // placed later marks must find it however far away its corner is.
            if (i % 89 == 40)
                start = box(-5000, -5000, 12000, 9000);  // over everything
            // The place has been drawn from the generator by now, so a skipped mark takes its
            // share of the sequence like the others.
            if (i % 53 == 7)
                continue;  // a point without a mark: its slot stays empty
            // At mark 30 this places mark 25 anew. The slot is written whether or not that mark
            // was kept the first time, so an empty slot can become a taken one.
            if (i % 71 == 30 && i > k.First + 5) {
                // An earlier mark placed again meanwhile counts at its new place.
                TSeriesMarkPosition again = placeOf(i - 5);
                marks->UsePosition(i - 5, again);
            }
            // Both routines get the same start, and the mark is stored after both have answered,
            // so they weigh the same earlier marks.
            TSeriesMarkPosition ours = start, theirs = start;
            const bool kept = marks->AntiOverlap(k.First, i, ours);
            const bool expected = reference::AntiOverlap(*marks, *k.Series, k.First, i, theirs);
            ASSERT_EQ(kept, expected) << "mark " << i;
            // Checked for rejected marks as well: the pushes made before giving up must agree too.
            ASSERT_EQ(ours.LeftTop, theirs.LeftTop) << "mark " << i;
            ASSERT_EQ(ours.ArrowTo, theirs.ArrowTo) << "mark " << i;
            // A rejected mark is not stored, so it does not stand in the way of the marks after
            // it.
            if (kept) {
                marks->UsePosition(i, ours);
                ++placed;
                moved += ours.LeftTop != start.LeftTop;
            }
        }
        marks->KeepBounds(false);
        // These guard against a comparison that proves nothing. In the case of 600 marks, more
        // than 60 must have been placed and more than 30 of them moved, otherwise both routines
        // could agree by rejecting everything or touching nothing.
        EXPECT_GT(placed, k.Count / 10) << "marks were placed";
        EXPECT_GT(moved, k.Count / 20) << "marks were moved out of each other's way";
    }
    sideways.SetParentChart(nullptr);
}

TEST_F(MarksTest, FirstMarkNeverOverlaps)
{
    // First equals Index here, so there is no earlier mark in the range to weigh.
    TSeriesMarkPosition p = box(0, 0, 10, 10);
    EXPECT_TRUE(series.Marks()->AntiOverlap(3, 3, p));
}

// A mark moved by the anti-overlap near the int range's end (from a damaged chart file)
// keeps its far sides at that end instead of wrapping to the other side of the chart.
TEST(MarkPosition, BoundsNearTheIntRangesEndStayAtIt)
{
    // The right side would be INT_MAX + 9 and stops at INT_MAX. The negative height takes the
    // bottom to INT_MIN - 6, which stops at INT_MIN; the sides are not swapped to put the smaller
    // first. Away from the ends the sums are plain: 5 + 17 = 22 and 6 + 10 = 16.
    TSeriesMarkPosition p;
    p.LeftTop = {INT_MAX - 8, INT_MIN + 4};
    p.Width = 17;
    p.Height = -10;
    EXPECT_EQ(p.Bounds(), (TRect{INT_MAX - 8, INT_MIN + 4, INT_MAX, INT_MIN}));
    p.LeftTop = {5, 6};
    p.Height = 10;
    EXPECT_EQ(p.Bounds(), (TRect{5, 6, 22, 16}));
}

TEST_F(MarksTest, TotalBoundsIncludeFrameAndShadow)
{
    TSeriesMarks* marks = series.Marks();
    marks->Pen()->SetVisible(true);
    marks->Pen()->SetWidth(2);
    marks->Shadow()->SetVisible(true);
    marks->Shadow()->SetHorizSize(3);
    marks->Shadow()->SetVertSize(-2);
    // The right side is 10 + 40, plus 2 for the frame and 3 for the shadow, which makes 55. The
    // bottom is 10 + 20 plus 2 for the frame, which makes 32.
    const TRect r = marks->TotalBounds(0, box(10, 10, 40, 20));
    EXPECT_EQ(r, (TRect{10, 12, 55, 32}));
}

TEST_F(MarksTest, ClickedReturnsTheHigherOfOverlappingMarksOrMinusOne)
{
    TSeriesMarks* marks = series.Marks();
    // The three marks start at 100, 110 and 120 and are 40 wide. x = 125 lies in all three, and
    // the highest index wins as it is drawn last; x = 101 lies in the first alone.
    for (int i = 0; i < 3; ++i) {
        TSeriesMarkPosition p = box(100 + 10 * i, 100, 40, 20);
        marks->UsePosition(i, p);
    }
    EXPECT_EQ(marks->Clicked(125, 110), 2);
    EXPECT_EQ(marks->Clicked(101, 110), 0);
    EXPECT_EQ(marks->Clicked(5, 5), -1);
}

TEST_F(MarksTest, TailOnTheBottomEdgeOfTheExample)
{
    TMarksTail* tail = series.Marks()->Tail();
    // With automatic alignment off the edge set here is kept, and the two line ends passed below
    // are left empty because the edge does not depend on them.
    tail->SetAutoAlign(false);
    tail->Edge = tteBottom;
    const auto pts = tail->GetPoints(TRect{0, 0, 40, 20}, {}, {});
    // The outline runs down the left side, along the bottom and up the right side. The tail
    // interrupts the bottom edge: its base goes from 16 to 24 around the middle at 20, and its tip
    // lies 8 below the edge.
    const std::vector<TPoint> expected{{0, 0}, {0, 20}, {16, 20}, {20, 28}, {24, 20}, {40, 20}, {40, 0}};
    EXPECT_EQ(pts, expected);
}

TEST_F(MarksTest, AutomaticTailPointsTowardsTheDataPoint)
{
    TMarksTail* tail = series.Marks()->Tail();
    // The mark sits above its point (ArrowFrom below ArrowTo on screen): tail at bottom.
    auto pts = tail->GetPoints(TRect{0, 0, 40, 20}, {20, 60}, {20, 30});
    // GetPoints stores the edge it picked in the tail, so asking for the points changes the tail
    // itself.
    EXPECT_EQ(tail->Edge, tteBottom);
    EXPECT_EQ(pts[3], (TPoint{20, 28}));
    // The line now starts at y = 0, above its end at 30, so the tail moves to the top edge. Its
    // tip lies 8 above the box and sits at index 5 of the outline instead of 3.
    pts = tail->GetPoints(TRect{0, 0, 40, 20}, {20, 0}, {20, 30});
    EXPECT_EQ(tail->Edge, tteTop);
    EXPECT_EQ(pts[5], (TPoint{20, -8}));
}

TEST_F(MarksTest, AssigningMarksWithoutTailFreesTheTargetsTail)
{
    // The tail of these marks is not touched anywhere in the test, so Assign has no tail to copy
    // from and must drop the target's.
    TChartSeries other(nullptr);
    series.Marks()->Tail()->SetVisible(true);
    series.Marks()->Assign(other.Marks());
    EXPECT_FALSE(series.Marks()->HasTail());
}

TEST_F(MarksTest, DeletingAPointRemovesItsPositionAndItem)
{
    // Items and positions are kept by point index, so a deletion has to shift both along with the
    // values. Otherwise the text and the custom place of point 2 would stay behind with the wrong
    // point.
    series.AddArray(std::vector<double>{1, 2, 3});
    TSeriesMarks* marks = series.Marks();
    marks->Item(1)->SetText(QStringLiteral("one"));
    marks->Item(2)->SetText(QStringLiteral("two"));
    TSeriesMarkPosition p = box(1, 1, 5, 5);
    marks->UsePosition(2, p);
    series.Delete(1);
    // InternalGet looks without making an item, unlike Item, so the check cannot create what it is
    // looking for.
    EXPECT_EQ(marks->Items().InternalGet(1)->Text(), QStringLiteral("two"));
    EXPECT_NE(marks->Positions().Get(1), nullptr);
    // The position moved from slot 2 to slot 1 and was not left in both.
    EXPECT_EQ(marks->Positions().Get(2), nullptr);
}

TEST_F(MarksTest, ItemTextReplacesTheMarkTextWithoutTrailingLineBreak)
{
    // An item's text is stored with a break after each line, the last included. CustomText drops
    // that final break for drawing, and ItemText splits the text back into the same lines.
    TMarksItem* item = series.Marks()->Item(0);
    const QStringList lines{QStringLiteral("first"), QStringLiteral("second")};
    item->SetItemText(&lines);
    EXPECT_TRUE(item->ICustomText);
    EXPECT_EQ(item->Text(), QStringLiteral("first\r\nsecond\r\n"));
    EXPECT_EQ(item->CustomText(), QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(item->ItemText(), lines);
    // Null takes the own text away but keeps the item and its format, so MarkItem still finds it.
    // A point without an item falls back to the marks themselves, as index 5 does.
    item->SetItemText(nullptr);
    EXPECT_FALSE(item->ICustomText);
    EXPECT_EQ(series.Marks()->MarkItem(0), item);
    EXPECT_EQ(series.Marks()->MarkItem(5), series.Marks());
}

// The item's text read as lines: a final break ends the last line and opens no new one.
TEST(MarksItemText, TextReadAsLines)
{
    // A carriage return followed by a line feed is one break, and either of them alone is a break
    // too. Two breaks with nothing before them are two empty lines, while an empty text has no
    // lines at all.
    struct Case {
        QString text;
        QStringList lines;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("one"), {QStringLiteral("one")}},
        {QStringLiteral("one\r\n"), {QStringLiteral("one")}},
        {QStringLiteral("one\r\ntwo"), {QStringLiteral("one"), QStringLiteral("two")}},
        {QStringLiteral("one\rtwo\nthree\r\n"),
         {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}},
        {QStringLiteral("\r\n\r\n"), {QString(), QString()}},
    };
    for (const Case& c : cases) {
        TMarksItem item;
        item.SetText(c.text);
        EXPECT_EQ(item.ItemText(), c.lines) << c.text.toStdString();
    }
}

TEST_F(MarksTest, PerPointFormatsComeBackFromAFileAsTheyWere)
{
    series.AddArray(std::vector<double>{1, 2, 3, 4, 5});
    TSeriesMarks* marks = series.Marks();
    // The marks get a colour other than an item's starting one. A new item takes over the marks'
    // format, so the file must tell an item set to its class's defaults from one that just follows
    // the marks.
    marks->SetColor(clRed);
    marks->SetStyle(smsValue);
    // Point 1: its own text, and the colour and shape an item starts with, unlike the marks'.
    TMarksItem* own = marks->Item(1);
    const QStringList lines{QStringLiteral("a"), QStringLiteral("b")};
    // A list that is not null makes the text the point's own, even when it is empty as for point 4
    // below; null would return the point to the computed text.
    own->SetItemText(&lines);
    // Values equal to an item's defaults are the ones a file tends to leave out. On reading they
    // must come back as the defaults and not as the red of the marks.
    own->SetColor(0xE1FFFF);
    own->SetShapeStyle(fosRectangle);
    // Point 2: a format of its own and the computed text.
    marks->Item(2)->Font()->SetSize(20);
    // Point 3: an item at every default of its class.
    marks->Items().Renew(3);
    // Point 4: an empty own text, which hides its mark.
    const QStringList none;
    marks->Item(4)->SetItemText(&none);

    TChartSeries copy(nullptr);
    copy.AddArray(std::vector<double>{1, 2, 3, 4, 5});
    CopyThroughAFile(marks, copy.Marks());
    TMarksItems& items = copy.Marks()->Items();
    EXPECT_EQ(items.InternalGet(0), nullptr) << "a point without a format keeps following the marks";
    ASSERT_NE(items.InternalGet(1), nullptr);
    EXPECT_EQ(items.InternalGet(1)->Color(), TColor(0xE1FFFF));
    EXPECT_EQ(items.InternalGet(1)->ShapeStyle(), fosRectangle);
    EXPECT_EQ(copy.GetMarkText(1), QStringLiteral("a\r\nb"));
    ASSERT_NE(items.InternalGet(2), nullptr);
    EXPECT_EQ(items.InternalGet(2)->Font()->Size(), 20);
    // The item took the red over from the marks when it was made, and it keeps it through the
    // file.
    EXPECT_EQ(items.InternalGet(2)->Color(), clRed);
    EXPECT_FALSE(items.InternalGet(2)->ICustomText);
    EXPECT_EQ(copy.GetMarkText(2), QStringLiteral("3")) << "no own text: the mark shows its value";
    ASSERT_NE(items.InternalGet(3), nullptr) << "an item at its defaults is still an item";
    EXPECT_EQ(items.InternalGet(3)->ShapeStyle(), fosRectangle);
    ASSERT_NE(items.InternalGet(4), nullptr);
    EXPECT_TRUE(items.InternalGet(4)->ICustomText);
    EXPECT_EQ(copy.GetMarkText(4), QString());
    // Index 5 lies past the last point, and reading must not have added an item there.
    EXPECT_EQ(items.InternalGet(5), nullptr);
}

TEST_F(MarksTest, TextLayoutAndFrameOfTheMarksComeBackFromAFile)
{
    TSeriesMarks* marks = series.Marks();
    marks->SetTextFormat(ttfHtml);
    marks->Margins()->SetLeft(7);
    marks->SetVertTextAlign(vtaTop);
    marks->SetClipText(false);
    marks->TextCursor = 5;
    marks->SetTextAlign(taRightJustify);
    marks->Pen()->SetColor(clGreen);
    // A mark's drawing passes its text through this property, so what it holds is a leftover and
    // must not reach the file; the check further down expects it empty.
    marks->SetText(QStringLiteral("the last mark drawn"));

    TChartSeries copy(nullptr);
    TSeriesMarks* read = copy.Marks();
    CopyThroughAFile(marks, read);
    EXPECT_EQ(read->TextFormat(), ttfHtml);
    EXPECT_EQ(read->Margins()->Left(), 7);
    EXPECT_EQ(read->VertTextAlign(), vtaTop);
    EXPECT_FALSE(read->ClipText());
    EXPECT_EQ(read->TextCursor, 5);
    EXPECT_EQ(read->TextAlignment(), taRightJustify);
    EXPECT_EQ(read->Pen()->Color(), clGreen);
    EXPECT_EQ(read->Text(), QString());

    // The frame stored under its older name.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        TWriter w(out);
        // A property is written as its name followed by its value. The pen is green from the first
        // reading, so blue can come from this entry alone.
        w.WriteStr(QStringLiteral("Pen.Color"));
        w.WriteInteger(clBlue);
        w.WriteListEnd();
    }
    QByteArray bytes = out.data();
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    TReader r(in);
    while (!r.EndOfList())
        r.ReadProperty(read);
    EXPECT_EQ(read->Pen()->Color(), clBlue);
}

// What new marks start with, and which of it a file leaves out as the starting value.
TEST(MarksDefaults, StartingValuesAreNotStored)
{
    TChartSeries s(nullptr);
    TSeriesMarks* marks = s.Marks();
    // The text is set to something on purpose: its row below expects it to be left out even when
    // it is not empty.
    marks->SetText(QStringLiteral("the last mark drawn"));
    TDuzEmboss* emboss = marks->Emboss();
    EXPECT_EQ(emboss->Color(), TColor(0x808080));
    EXPECT_EQ(emboss->HorizSize(), 3);
    EXPECT_EQ(marks->Shadow()->Color(), TColor(0x808080));
    EXPECT_EQ(marks->Shadow()->HorizSize(), 3);
    TDuzGradient* gradient = marks->Gradient();
    EXPECT_EQ(gradient->Direction(), gdRightLeft);
    EXPECT_EQ(gradient->StartColor(), TColor(0xC0C0C0));
    EXPECT_EQ(gradient->EndColor(), TColor(0xFFFFFF));
    TSeriesMarksSymbol* symbol = marks->Symbol();
    // Asked before the call to Emboss below, which makes the emboss.
    EXPECT_FALSE(symbol->HasEmboss()) << "made when first used";
    EXPECT_EQ(symbol->Emboss()->HorizSize(), 1);
    EXPECT_EQ(symbol->Shadow()->HorizSize(), 1);

    // A row names an object, one of its published properties and whether a file would hold it. A
    // property is left out when it equals the default declared for it, so a starting value and its
    // declared default must be changed together.
    struct Row {
        TObject* object;
        const char16_t* name;
        bool stored;
    } rows[] = {
        {marks, u"TextAlign", false},     // centred, its default
        {marks, u"TextAlignment", true},  // centred against a stored default of left
        {marks, u"Text", false},
        {marks, u"Pen", false},
        {marks, u"ClipText", false},
        {marks, u"Cursor", false},
        {marks, u"TextFormat", false},
        {marks, u"VertTextAlign", false},
        {marks, u"RoundSize", false},
        {marks, u"ShapeStyle", false},
        {marks, u"Color", false},
        {marks, u"Style", false},
        {marks, u"UseImages", false},
        {marks, u"AutoPosition", false},
        {gradient, u"Direction", false},
        {gradient, u"StartColor", false},
        {gradient, u"EndColor", false},
        {emboss, u"Color", false},
        {emboss, u"HorizSize", false},
        {emboss, u"VertSize", false},
        {symbol->Emboss(), u"HorizSize", false},
        {symbol->Shadow(), u"HorizSize", false},
        {symbol, u"Visible", false},
        {symbol, u"ShapeStyle", false},
    };
    for (const Row& row : rows) {
        const TPropInfo* prop = row.object->ClassInfo().FindProperty(row.name);
        // Stops at a name the class does not publish, before the null would be used.
        ASSERT_NE(prop, nullptr) << QString::fromUtf16(row.name).toStdString();
        EXPECT_EQ(PropShouldBeWritten(*row.object, *prop), row.stored)
            << row.object->ClassName().toStdString() << "." << QString::fromUtf16(row.name).toStdString();
    }
}

TEST_F(MarksTest, ItemsCopyTheMarksFormatAndCopiedMarksKeepTheOwnTexts)
{
    series.AddArray(std::vector<double>{1, 2});
    TSeriesMarks* marks = series.Marks();
    marks->SetStyle(smsValue);
    marks->SetTextFormat(ttfHtml);
    // An item made after this must take over the format but not this text, or each new item would
    // freeze the text of the mark drawn last.
    marks->SetText(QStringLiteral("the last mark drawn"));
    TMarksItem* plain = marks->Item(0);
    EXPECT_EQ(plain->TextFormat(), ttfHtml);
    EXPECT_EQ(plain->Text(), QString());
    EXPECT_FALSE(plain->ICustomText);
    // A text set straight on the item counts as the point's own, without SetItemText.
    marks->Item(1)->SetText(QStringLiteral("fixed"));

    TChartSeries other(nullptr);
    other.AddArray(std::vector<double>{1, 2});
    other.Marks()->Assign(marks);
    // Point 0 has an item too, but no own text, so the copy computes it from its value.
    EXPECT_EQ(other.GetMarkText(0), QStringLiteral("1"));
    EXPECT_EQ(other.GetMarkText(1), QStringLiteral("fixed"));
}

// The width of a mark is that of its text, whatever its style gives, line by line.
TEST_F(MarksTest, TextWidthMeasuresTheMarkTextsWidestLine)
{
    series.AddArray(std::vector<double>{1234, 5});
    TSeriesMarks* marks = series.Marks();
    marks->SetStyle(smsValue);
    TCanvas3D* canvas = f.Panel().Canvas();
    // The canvas measures with the font it currently has, so it is given the marks' font first to
    // make the expected width comparable.
    f.Panel().TryAssignFont(marks->Font());
    const int value = canvas->TextWidth(series.GetMarkText(0));
    // Two widths of zero would be equal as well and show nothing.
    ASSERT_GT(value, 0);
    EXPECT_EQ(marks->TextWidth(0), value);
    marks->Item(1)->SetText(QStringLiteral("a\r\nmuch wider line\r\n"));
    // The font is assigned again so that the expected width does not depend on what the calls in
    // between left on the canvas.
    f.Panel().TryAssignFont(marks->Font());
    EXPECT_EQ(marks->TextWidth(1), canvas->TextWidth(QStringLiteral("much wider line")));
}

TEST_F(MarksTest, TheHoveredPointsMarkTakesTheHoverFontColour)
{
    series.Add(1);
    TSeriesMarks* marks = series.Marks();
    marks->SetVisible(true);
    marks->Font()->SetSize(14);
    const TColor hover = series.Selected()->Hover()->Font()->Color();
    // With equal colours the count of pixels below could not tell the hovered mark from a plain
    // one.
    ASSERT_NE(hover, marks->Font()->Color());
    // Counts exact matches within the mark's box, so the blended pixels at the edges of letters
    // are left out. The larger font set above gives strokes with pixels of the full colour.
    auto hoverPixels = [&] {
        int n = 0;
        for (int y = 100; y < 130; ++y)
            for (int x = 100; x < 180; ++x)
                n += f.Pixel(x, y) == hover;
        return n;
    };
    TSeriesMarkPosition p = box(100, 100, 80, 30);
    measure(0, QStringLiteral("WWW"));
    marks->InternalDraw(0, clRed, QStringLiteral("WWW"), p);
    EXPECT_EQ(hoverPixels(), 0);
    series.Selected()->SetHoverIndex(0);
    // Set up afresh, as the position is handed over by reference and the first drawing may have
    // changed it.
    p = box(100, 100, 80, 30);
    measure(0, QStringLiteral("WWW"));
    marks->InternalDraw(0, clRed, QStringLiteral("WWW"), p);
    EXPECT_GT(hoverPixels(), 0);
    EXPECT_NE(marks->Font()->Color(), hover) << "the font is given back";
}

TEST_F(MarksTest, APointsPictureInTheSymbolLeavesTheSymbolsOwnPicture)
{
    // The point's picture is shown in the symbol while its mark is drawn. It must be lent for that
    // time, or one drawing would replace the symbol's own picture for good.
    series.Add(1);
    auto* picture = new TDuzPicture();
    TBitmap* blue = Filled(clBlue);
    picture->SetGraphic(blue);
    delete blue;
    series.Pictures()->Put(0, picture);
    TSeriesMarks* marks = series.Marks();
    marks->SetVisible(true);
    marks->Symbol()->SetVisible(true);
    TBitmap* green = Filled(clGreen);
    marks->Symbol()->Picture()->SetGraphic(green);
    delete green;
    TSeriesMarkPosition p = box(100, 100, 60, 20);
    marks->InternalDraw(0, clRed, QStringLiteral("x"), p);
    ASSERT_TRUE(marks->Symbol()->HasPicture());
    auto* own = dynamic_cast<TBitmap*>(marks->Symbol()->Picture()->Graphic());
    ASSERT_NE(own, nullptr);
    // clGreen is (0, 128, 0). The point's blue here would mean that the drawing had left its
    // picture in the symbol.
    EXPECT_EQ(own->Image().pixelColor(1, 1), QColor(0, 128, 0));
}

// A value far off its axis places its mark at the int range's end (a big candle chart
// file did, found by fuzzing), and a shadow read from a file can be as wide as the range:
// the frame and shadow widen the mark without wrapping to the other end.
TEST_F(MarksTest, TotalBoundsAtTheIntRangesEndsStayThere)
{
    TSeriesMarks* marks = series.Marks();
    marks->Pen()->SetVisible(true);
    marks->Pen()->SetWidth(3);
    marks->Shadow()->SetVisible(true);
    // The first two cases go past the end and stop at INT_MAX. In the third, INT_MIN + 40 + 3 +
    // INT_MAX is 42, because the two limits add up to -1; the sum fits although its parts span
    // more than an int, so the limit belongs on the final sum and not on the steps towards it.
    struct Case {
        int left, top, shadowX, shadowY;
        TRect bounds;
    } cases[] = {
        {INT_MAX - 8, INT_MAX - 4, 5, 5, {INT_MAX - 8, INT_MAX - 4, INT_MAX, INT_MAX}},
        {0, 0, INT_MAX, INT_MAX, {0, 0, INT_MAX, INT_MAX}},
        // Wider than the int range: the far side is where the shadow ends.
        {INT_MIN, 0, INT_MAX, 0, {INT_MIN, 0, 42, 23}},
    };
    for (const Case& c : cases) {
        marks->Shadow()->SetHorizSize(c.shadowX);
        marks->Shadow()->SetVertSize(c.shadowY);
        // Made at the origin and moved afterwards, because box adds half the width to the left
        // side, which would pass INT_MAX for the first case.
        TSeriesMarkPosition p = box(0, 0, 40, 20);
        p.LeftTop = {c.left, c.top};
        EXPECT_EQ(marks->TotalBounds(0, p), c.bounds) << c.left << ", " << c.top;
    }
}

// Such a mark is not drawn at all: nothing of it could be seen, and its frame, shadow and
// tail would be drawn at the end of the int range. One placed by the user is drawn.
TEST_F(MarksTest, AMarkFarOutsideAnyDrawingIsNotDrawn)
{
    series.Add(1);
    series.Add(2);
    TSeriesMarks* marks = series.Marks();
    marks->SetVisible(true);
    // One place far to the right, one far up and one a single pixel beyond the reach, which pins
    // the limit itself. The first box is 60 wide, so the middle of its bottom edge falls exactly
    // on INT_MAX.
    for (const TPoint at :
         {TPoint{INT_MAX - 30, 100}, TPoint{100, INT_MIN}, TPoint{TSeriesMarkPosition::kReach + 1, 0}}) {
        TSeriesMarkPosition p = box(at.X, at.Y, 60, 20);
        f.Canvas().ClearLog();
        // Measured as for a mark that is drawn, so that a missing text comes from the place and
        // not from a lack of measured lines.
        measure(0, QStringLiteral("12.5"));
        marks->InternalDraw(0, clRed, QStringLiteral("12.5"), p);
        EXPECT_EQ(f.Canvas().Count(QStringLiteral("TextOut")), 0) << at.X << ", " << at.Y;
        EXPECT_EQ(f.Canvas().Count(QStringLiteral("RoundRect")), 0) << at.X << ", " << at.Y;
    }
    TSeriesMarkPosition custom = box(100, 100, 60, 20);
    custom.Custom = true;
    marks->Positions().Put(1, custom);
    // The computed place is out of reach, but a custom one is stored for point 1. The distance
    // must therefore be judged after the custom place has been taken over, or the user's mark
    // would vanish.
    TSeriesMarkPosition far = box(INT_MAX - 30, 100, 60, 20);
    f.Canvas().ClearLog();
    measure(1, QStringLiteral("7"));
    marks->InternalDraw(1, clRed, QStringLiteral("7"), far);
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("TextOut")), 1);
}

TEST_F(MarksTest, DrawingAMarkDrawsItsBoxAndText)
{
    series.Add(1);
    TSeriesMarks* marks = series.Marks();
    marks->SetVisible(true);
    TSeriesMarkPosition p = box(100, 100, 60, 20);
    // The log is cleared right before the drawing so that the counts below cover this mark alone.
    f.Canvas().ClearLog();
    measure(0, QStringLiteral("12.5"));
    marks->InternalDraw(0, clRed, QStringLiteral("12.5"), p);
    const auto texts = f.Canvas().CallsOf(QStringLiteral("TextOut"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, QStringLiteral("12.5"));
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("RoundRect")), 1);
    EXPECT_EQ(marks->Text(), QString());  // the marks' own text is left as it was
}

TEST_F(MarksTest, PicturesAreIgnoredWithoutImagesAndReplaceTheBoxWithImagesOnly)
{
    series.Add(1);
    auto* picture = new TDuzPicture();
    auto* bitmap = new TBitmap(8, 8);
    bitmap->Image().fill(Qt::blue);
    picture->SetGraphic(bitmap);
    delete bitmap;
    series.Pictures()->Put(0, picture);
    TSeriesMarks* marks = series.Marks();

    // The same point with the same picture is drawn twice, and just the image setting differs
    // between the two.
    marks->SetUseImages(miNone);
    TSeriesMarkPosition p = box(100, 100, 60, 20);
    f.Canvas().ClearLog();
    measure(0, QStringLiteral("x"));
    marks->InternalDraw(0, clRed, QStringLiteral("x"), p);
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("TextOut")), 1);

    marks->SetUseImages(miOnly);
    f.Canvas().ClearLog();
    measure(0, QStringLiteral("x"));
    marks->InternalDraw(0, clRed, QStringLiteral("x"), p);
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("TextOut")), 0);
    // The point (110, 110) lies inside the mark's box of 100 to 160 by 100 to 120, where the blue
    // picture now stands in place of the box and text.
    EXPECT_EQ(f.Pixel(110, 110), clBlue);
}

// The mark texts that ask the chart: x values as the horizontal axis labels them (its
// format and the chart's label event), the legend's text of the point. On a panel without
// axes the series formats the x value itself and has no legend text.
TEST(MarkTextsFromTheChart, XValuesAndLegendTextsComeFromTheChart)
{
    enginetest::ChartFixture fx;
    // Point 1 has x = 3 and y = 7. The axis format makes 3.00 of the x value and the event then
    // appends to that text, giving 3.00 x.
    TChartSeries* s = fx.AddSeries({2, 3}, {5, 7});
    fx.chart.BottomAxis()->AxisValuesFormat = QStringLiteral("0.00");
    fx.chart.OnGetAxisLabel = [](TChartAxis*, TChartSeries*, int, QString& Text) { Text += QStringLiteral(" x"); };
    ASSERT_NE(s->Host(), nullptr);
    EXPECT_EQ(s->Host()->HostSeries(0), s);
    const QString legend = fx.chart.FormattedValueLegend(s, 1);
    // An empty legend text would make the legend case below match without the chart having been
    // asked.
    EXPECT_FALSE(legend.isEmpty());

    PanelOnRecorder plainPanel;
    TChartSeries plain(nullptr);
    plain.SetParentChart(&plainPanel.Panel());
    plain.AddXY(3, 7);
    EXPECT_EQ(plain.Host(), nullptr);

    // The same styles are asked of a series with a host and of one without. For both values
    // together the axis label comes first and the y value follows after a space, so the first
    // series gives 3.00 x 7.
    struct Case {
        TChartSeries* series;
        int index;
        TSeriesMarksStyle style;
        QString expected;
    };
    const Case cases[] = {
        {s, 1, smsXValue, QStringLiteral("3.00 x")},
        {s, 1, smsXY, QStringLiteral("3.00 x 7")},
        {s, 1, smsLegend, legend},
        {&plain, 0, smsXValue, QStringLiteral("3")},
        {&plain, 0, smsLegend, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.series->GetMarkTextStyle(false, c.index, c.style), c.expected) << int(c.style);
    plain.SetParentChart(nullptr);
}

}  // namespace
}  // namespace duz
