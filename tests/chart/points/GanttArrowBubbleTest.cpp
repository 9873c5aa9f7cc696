#include "chart/points/ArrowCha.h"
#include "chart/points/BubbleCh.h"
#include "chart/points/DuzBezie.h"
#include "chart/points/GanttCh.h"

#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzRandom.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/extra/ExtraSeriesFixture.h"
#include "chart/support/PropertyStream.h"
#include "chart/support/RecordingCanvas.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

namespace gantt_arrow_bubble_test {
using namespace duz;
using namespace duz::charttest;

using GanttArrowBubbleTest = ExtraSeriesTest;

TEST_F(GanttArrowBubbleTest, GanttTasksStartWithoutAFollowerAndReachTheirEnds)
{
    auto* s = NewSeries<TGanttSeries>();
    EXPECT_EQ(s->GetStartValues(), s->XValues());
    s->AddGantt(10, 40, 0, QStringLiteral("A"));
    s->AddXY(5, 1);
    EXPECT_EQ(s->NextTask()->GetValue(0), -1);
    EXPECT_EQ(s->NextTask()->GetValue(1), -1);
    EXPECT_EQ(s->MaxXValue(), 40) << "the last task starts early";
    EXPECT_EQ(s->MinXValue(), 5);
    EXPECT_TRUE(s->XValues()->DateTime());
}

// The callout is made on first use, writing the series too: every stored Gantt series
// holds it, hidden until shown.
TEST_F(GanttArrowBubbleTest, GanttCalloutIsStoredAlways)
{
    auto* s = NewSeries<TGanttSeries>();
    const QByteArray bytes = PropertiesOf(s);
    EXPECT_TRUE(bytes.contains("Callout")) << bytes.toStdString();
    auto* copy = NewSeries<TGanttSeries>();
    ReadInto(copy, bytes);
    EXPECT_FALSE(copy->Callout()->Visible());
    EXPECT_EQ(copy->Callout()->Style(), psRightTriangle);

    // Formatting from a series without a callout yet gives the fresh, hidden one.
    copy->Callout()->SetVisible(true);
    auto* plain = NewSeries<TGanttSeries>();
    copy->AssignFormatting(plain);
    EXPECT_FALSE(copy->Callout()->Visible());
}

TEST_F(GanttArrowBubbleTest, GanttConnectsOnlyToExistingTasks)
{
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = NewSeries<TGanttSeries>();
    s->ConnectingPen()->SetColor(0x0000FE);  // nothing else draws in it
    s->AddGantt(0, 10, 0);
    s->AddGantt(12, 20, 1);
    s->AddGantt(25, 30, 2);
    s->AddGantt(20, 15, 3);  // ends before it starts
    struct Case {
        double Next;
        bool Connected;
    };
    // Followers read from a file may lie beyond what an int holds, or be no number.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {Case{1, true}, {4, false}, {-1, false}, {-5, false}, {3, true}, {0.6, true},
                          {1e300, false}, {-1e300, false}, {nan, false}}) {
        s->NextTask()->Value[0] = c.Next;
        canvas->ClearLog();
        Draw();
        const auto lines = canvas->Segments(0x0000FE);
        EXPECT_EQ(!lines.empty(), c.Connected) << c.Next;
        if (c.Connected && !lines.empty()) {
            // From the first task's end across to where its follower starts.
            const int next = int(std::nearbyint(c.Next));
            EXPECT_EQ(lines.front().From.X, s->GetHorizAxis()->CalcXPosValue(10)) << c.Next;
            EXPECT_EQ(lines.back().To.X, s->CalcXPos(next)) << c.Next;
            EXPECT_EQ(lines.back().To.Y, s->CalcYPos(next)) << c.Next;
        }
    }
    s->ConnectingPen()->SetVisible(false);
    canvas->ClearLog();
    Draw();
    EXPECT_TRUE(canvas->Segments(0x0000FE).empty());
}

TEST_F(GanttArrowBubbleTest, GanttClickStaysWithinTheBarAndItsRow)
{
    auto* s = NewSeries<TGanttSeries>();
    s->AddGantt(0, 10, 0);
    s->AddGantt(5, 20, 5);
    Draw();
    const int x0 = s->CalcXPos(1), y = s->CalcYPos(1);
    const int x1 = s->GetHorizAxis()->CalcXPosValue(20);
    const int v = s->Pointer()->VertSize();
    EXPECT_TRUE(s->ClickedPointer(1, x0, y, (x0 + x1) / 2, y + v - 1));
    EXPECT_FALSE(s->ClickedPointer(1, x0, y, (x0 + x1) / 2, y + v));
    EXPECT_FALSE(s->ClickedPointer(1, x0, y, x1 + 1, y));
    EXPECT_FALSE(s->ClickedPointer(1, x0, y, x0 - 1, y));
}

TEST_F(GanttArrowBubbleTest, GanttSampleTasksLinkForward)
{
    auto* s = NewSeries<TGanttSeries>();
    // Random starts often land a task among the earlier ones, which moves them: the links
    // must follow. Many fillings make that certain to happen.
    for (int round = 0; round < 50; ++round) {
        s->Clear();
        s->FillSampleValues(20);
        ASSERT_GE(s->Count(), 10);
        for (int i = 0; i < s->Count(); ++i) {
            const int next = int(s->NextTask()->GetValue(i));
            if (next >= 0) {
                EXPECT_GT(next, i);
                ASSERT_LT(next, s->Count());
                EXPECT_LT(s->EndValues()->GetValue(i), s->XValues()->GetValue(next)) << round;
            }
        }
    }
}

TEST_F(GanttArrowBubbleTest, ArrowRangesAndClicks)
{
    auto* s = NewSeries<TArrowSeries>();
    s->AddArrow(0, 0, 50, 10);
    s->AddArrow(10, 20, 30, 5);
    s->AddArrow(20, 8, 20, 8);  // zero length
    EXPECT_EQ(s->MaxXValue(), 50);
    EXPECT_EQ(s->MinYValue(), 0);
    EXPECT_EQ(s->MaxYValue(), 20);
    Draw();
    TPoint from, to;
    s->GetArrowPoints(0, from, to);
    EXPECT_EQ(s->Clicked((from.X + to.X) / 2, (from.Y + to.Y) / 2), 0);
    s->GetArrowPoints(2, from, to);
    EXPECT_EQ(from, to);
    EXPECT_EQ(s->Clicked(from.X + 2, from.Y), 2) << "the 3-pixel test around the point";
    EXPECT_EQ(s->Clicked(from.X + 5, from.Y + 40), -1);
    s->SetArrowWidth(9);
    EXPECT_EQ(s->Pointer()->HorizSize(), 9);
}

TEST_F(GanttArrowBubbleTest, BubbleRangesAndSizes)
{
    auto* s = NewSeries<TBubbleSeries>();
    s->AddBubble(0, 10, 5);
    s->AddBubble(100, 50, 5);
    EXPECT_EQ(s->MaxYValue(), 55);
    EXPECT_EQ(s->MinYValue(), 5);
    Draw();
    const int h = s->Pointer()->HorizSize(), v = s->Pointer()->VertSize();
    const int x = s->CalcXPos(0), y = s->CalcYPos(0);
    const int radius = s->GetVertAxis()->CalcSizeValue(5);
    EXPECT_TRUE(s->ClickedPointer(0, x, y, x, y + radius - 2)) << "the bubble's own size";
    EXPECT_FALSE(s->ClickedPointer(0, x, y, x, y + radius + 3));
    EXPECT_EQ(s->Pointer()->HorizSize(), h) << "the stored sizes are kept";
    EXPECT_EQ(s->Pointer()->VertSize(), v);

    s->SetSquared(false);
    s->PreparePointer(0);
    EXPECT_EQ(s->Pointer()->HorizSize(), s->GetHorizAxis()->CalcSizeValue(5));
    EXPECT_EQ(s->Pointer()->VertSize(), radius);

    // The legend symbol is as large as its box's smaller side; the pointer keeps that size.
    s->DrawLegendShape(0, {10, 10, 30, 22});
    EXPECT_EQ(s->Pointer()->HorizSize(), 12);
    EXPECT_EQ(s->Pointer()->VertSize(), 12);
}

// With Squared off a bubble is as wide as its radius on the horizontal axis and as high as
// on the vertical one, whatever size the last round bubble had.
TEST_F(GanttArrowBubbleTest, UnsquaredBubblesTakeEachAxisScale)
{
    auto* s = NewSeries<TBubbleSeries>();
    s->AddBubble(0, 10, 5);
    s->AddBubble(100, 50, 20);
    Draw();  // round bubbles first
    s->SetSquared(false);
    for (int i = 0; i < 2; ++i) {
        s->PreparePointer(i);
        const double radius = s->RadiusValues()->GetValue(i);
        int h = 0, v = 0;
        s->Pointer()->CalcSize(h, v);
        EXPECT_EQ(h, s->GetHorizAxis()->CalcSizeValue(radius)) << i;
        EXPECT_EQ(v, s->GetVertAxis()->CalcSizeValue(radius)) << i;
    }
    ASSERT_NE(s->GetHorizAxis()->CalcSizeValue(5), s->GetVertAxis()->CalcSizeValue(5))
        << "the two scales must differ for this test to tell";
}

// Sample values follow the random bounds as they are, a downward Y range too, and draw their
// random numbers in a fixed order: an arrow's start X, start Y, end X, end Y; a bubble's Y,
// then its radius.
TEST_F(GanttArrowBubbleTest, SampleValuesFollowTheBoundsInOrder)
{
    // Another series whose values are all -5 gives the range -5 .. -10: a downward one. Its X
    // step of 0.1 is one that adding up, step after step, would miss.
    auto* host = NewSeries<TPointSeries>();
    host->AddXY(0, -5);
    host->AddXY(0.9, -5);
    auto* bubble = NewSeries<TBubbleSeries>();
    DuzRandSeed(11);
    const TSeriesRandomBounds rb = bubble->RandomBounds(10);
    ASSERT_LT(rb.DifY, 0);
    DuzRandSeed(11);
    bubble->AddSampleValues(10);
    DuzRandSeed(11);
    bubble->RandomBounds(10);
    ASSERT_EQ(bubble->Count(), 10);
    for (int i = 0; i < 10; ++i) {
        const double y = DuzRandom(int(std::nearbyint(rb.DifY)));
        const double radius = std::nearbyint(rb.DifY / (DuzRandom(15) + 10)) + rb.DifY / 15;
        EXPECT_EQ(bubble->GetxValue(i), rb.tmpX + i * rb.StepX) << i;
        EXPECT_EQ(bubble->GetyValue(i), y) << i;
        EXPECT_DOUBLE_EQ(bubble->RadiusValues()->GetValue(i), radius) << i;
    }

    host->AddXY(30, -5);
    auto* arrow = NewSeries<TArrowSeries>();
    DuzRandSeed(5);
    const TSeriesRandomBounds ra = arrow->RandomBounds(4);
    DuzRandSeed(5);
    arrow->AddSampleValues(4);
    DuzRandSeed(5);
    arrow->RandomBounds(4);
    const int a = int(std::nearbyint(ra.DifY)), b = int(std::nearbyint(4 * ra.StepX));
    ASSERT_GT(a, 1);
    ASSERT_GT(b, 1);
    std::vector<std::array<double, 4>> expected;
    for (int i = 0; i < 4; ++i) {
        const double x0 = ra.tmpX + DuzRandom(b);
        const double y0 = ra.MinY + DuzRandom(a);
        const double x1 = x0 + DuzRandom(b);
        const double y1 = y0 + DuzRandom(a);
        expected.push_back({x0, y0, x1, y1});
    }
    ASSERT_EQ(arrow->Count(), 4);
    std::vector<std::array<double, 4>> got;
    for (int i = 0; i < 4; ++i)
        got.push_back({arrow->GetxValue(i), arrow->GetyValue(i), arrow->EndXValues()->GetValue(i),
                       arrow->EndYValues()->GetValue(i)});
    // The start X list keeps the arrows in its order, not in the order drawn.
    EXPECT_TRUE(std::is_permutation(got.begin(), got.end(), expected.begin(), expected.end()));
}

TEST_F(GanttArrowBubbleTest, BezierCurvesByStyle)
{
    struct Case {
        TBezierStyle Style;
        int Points;
        std::vector<int> Curves;
    };
    const Case cases[] = {
        {bsBezier4, 3, {}},        {bsWindows, 4, {2}},       {bsWindows, 9, {2, 5, 8}},
        {bsBezier3, 7, {2, 4, 6}}, {bsBezier4, 7, {3, 6}},
    };
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    for (const Case& c : cases) {
        chart->FreeAllSeries();
        auto* s = NewSeries<TBezierSeries>();
        s->Pointer()->SetVisible(true);
        s->LinePen()->SetColor(0x0000FE);  // nothing else draws in it
        s->SetBezierStyle(c.Style);
        for (int i = 0; i < c.Points; ++i)
            s->AddXY(i, (i * 7) % 5);
        canvas->ClearLog();
        Draw();
        // Each curve is NumBezierPoints segments and ends on the point it was drawn up to.
        const auto lines = canvas->Segments(0x0000FE);
        const std::size_t steps = std::size_t(s->NumBezierPoints());
        EXPECT_EQ(lines.size() % steps, 0u) << c.Style << " " << c.Points;
        std::vector<int> curves;
        for (std::size_t k = steps; k <= lines.size(); k += steps) {
            const auto end = lines[k - 1].To;
            int point = -1;
            for (int i = 0; i < s->Count(); ++i)
                if (end.X == s->CalcXPos(i) && end.Y == s->CalcYPos(i))
                    point = i;
            curves.push_back(point);
        }
        EXPECT_EQ(curves, c.Curves) << c.Style << " " << c.Points;
    }
}

TEST_F(GanttArrowBubbleTest, BezierPointCountMustExceedOne)
{
    TBezierSeries s;
    try {
        s.SetNumBezierPoints(1);
        FAIL() << "1 is refused";
    } catch (const EDuzError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Number of Bezier points should be > 1"));
    }
    EXPECT_EQ(s.NumBezierPoints(), 32);
    s.SetNumBezierPoints(2);
    EXPECT_EQ(s.NumBezierPoints(), 2);
}

// A chart file may hold any count up to the int range; one drawing of such a curve made
// billions of lines. The segments of a curve are bounded, the curve still ends at its point.
TEST_F(GanttArrowBubbleTest, BezierSegmentsAreBoundedWhateverTheCountAsked)
{
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    chart->SetView3D(false);
    auto* s = NewSeries<TBezierSeries>();
    s->SetBezierStyle(bsBezier3);
    for (int i = 0; i < 3; ++i)
        s->AddXY(i, i % 2);
    // The rest of the chart (axes, walls) draws lines too: the curve's are the difference.
    std::map<int, long> lines;
    for (const int asked : {32, 64, std::numeric_limits<int>::max()}) {
        s->SetNumBezierPoints(asked);
        canvas->ClearLog();
        Draw();
        lines[asked] = std::count_if(canvas->Calls.begin(), canvas->Calls.end(),
                                     [](const TCanvasCall& c) { return c.Op.startsWith(QLatin1String("LineTo")); });
        const auto last = std::find_if(canvas->Calls.rbegin(), canvas->Calls.rend(),
                                       [](const TCanvasCall& c) { return c.Op.startsWith(QLatin1String("LineTo")); });
        ASSERT_NE(last, canvas->Calls.rend());
        EXPECT_EQ(int(last->Args[0]), s->CalcXPos(2)) << asked;
        EXPECT_EQ(int(last->Args[1]), s->CalcYPos(2)) << asked;
    }
    EXPECT_EQ(lines[64] - lines[32], 32);
    EXPECT_EQ(lines[std::numeric_limits<int>::max()] - lines[32], TBezierSeries::MaxBezierSegments - 32);
}

TEST_F(GanttArrowBubbleTest, Picture)
{
    auto* g = NewSeries<TGanttSeries>();
    g->AddGantt(0, 10, 0, QStringLiteral("Design"));
    g->AddGantt(12, 20, 1, QStringLiteral("Build"));
    g->AddGantt(22, 30, 2, QStringLiteral("Test"));
    g->NextTask()->Value[0] = 1;
    g->NextTask()->Value[1] = 2;
    g->Callout()->SetVisible(true);
    auto* a = NewSeries<TArrowSeries>();
    a->AddArrow(2, 4, 12, 6);
    a->AddArrow(20, 5, 28, 3);
    auto* b = NewSeries<TBubbleSeries>();
    b->AddBubble(5, 6, 0.6);
    b->AddBubble(25, 1, 0.4);
    auto* z = NewSeries<TBezierSeries>();
    z->Pointer()->SetVisible(true);
    for (int i = 0; i < 7; ++i)
        z->AddXY(i * 5, 3 + (i % 3));
    auto picture = Draw();
    testsupport::savePicture(picture->Image(), QStringLiteral("gantt-arrow-bubble"));
    // Drawn again on a canvas that keeps the lines: the two connections, three lines each.
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    g->ConnectingPen()->SetColor(0x0000FE);
    Draw();
    EXPECT_EQ(canvas->Segments(0x0000FE).size(), 6u);
}

}  // namespace gantt_arrow_bubble_test
