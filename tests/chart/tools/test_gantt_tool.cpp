// Gantt drag tool, on a small gantt-like series of the test's own (the gantt series
// itself lives in the extra library; the tool knows it by its class name).
#include "ToolsFixture.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/tools/GanttTool.h"

#include <utility>

namespace duz::toolstest {

namespace gantt {
// Bars from X (start) to the third value list (end) at height Y.
class TGanttSeries : public TPointSeries {
    // The enclosing gantt namespace keeps this class apart from duz::TGanttSeries of the extra
    // library, which the last test uses in the same source file.
    DUZ_CLASS(TGanttSeries)
public:
    explicit TGanttSeries(TComponent* AOwner = nullptr) : TPointSeries(AOwner)
    {
        // The list gets this series as its owner, so the class holds a plain pointer and has no
        // destructor that frees it.
        FEnd = new TChartValueList(this, QStringLiteral("End"));
        // A size of 10 gives a half height of 5 in Clicked and DrawValue, so a bar reaches 5
        // pixels above and below its Y position.
        Pointer()->SetVertSize(10);
    }
    int AddBar(double Start, double End, double Y)
    {
        // AddXY has no argument for the end, so the end waits in TempValue and is taken when the
        // point is added. Set after AddXY, it would come too late for this bar.
        FEnd->TempValue = End;
        return AddXY(Start, Y);
    }
    double Start(int I) const { return XValues()->GetValue(I); }
    double End(int I) const { return FEnd->GetValue(I); }
    // Returns the first bar whose rectangle holds the point, edges included, or -1 when there is
    // none. The scan runs upward from 0, so where bars overlap the lowest index is returned.
    int Clicked(int X, int Y) override
    {
        const int h = Pointer()->VertSize() / 2;
        for (int i = 0; i < Count(); ++i) {
            const int y = CalcYPos(i);
            if (Y >= y - h && Y <= y + h && X >= CalcXPosValue(Start(i)) && X <= CalcXPosValue(End(i)))
                return i;
        }
        return -1;
    }
    // Builds the rectangle from the same half height and X positions as Clicked, so the drawn bar
    // and the area that answers the mouse agree. Change the two together.
    void DrawValue(int I) override
    {
        const int h = Pointer()->VertSize() / 2;
        TCanvas3D* canvas = ParentPanel()->Canvas();
        canvas->AssignBrushColor(Brush(), GetValueColor(I), clWhite);
        canvas->Rectangle({CalcXPosValue(Start(I)), CalcYPos(I) - h, CalcXPosValue(End(I)), CalcYPos(I) + h});
    }

private:
    TChartValueList* FEnd;
};
DUZ_IMPLEMENT_CLASS(TGanttSeries, TPointSeries)
}  // namespace gantt

// Sets up bar 0 from 2 to 6 at height 1 and bar 1 from 4 to 8 at height 3, with the tool attached
// to their series. Tests give positions in axis values and turn them into pixels through PX and
// PY.
class GanttToolTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        bars = new gantt::TGanttSeries(chart.get());
        bars->SetParentChart(chart.get());
        bars->AddBar(2, 6, 1);
        bars->AddBar(4, 8, 3);
        // Fixed ranges keep the scale still while a bar is dragged; with automatic axes a moved
        // bar could change the pixel positions a test relies on.
        chart->BottomAxis()->SetMinMax(0, 10);
        chart->LeftAxis()->SetMinMax(0, 4);
        tool = AddTool<TGanttTool>();
        tool->SetSeries(bars);
        // Painting lays out the axes, which PX and PY need for their pixel positions.
        Paint();
    }
    // What a press at (X, Y) took, seen through the events of a move on the spot (which
    // changes no value): the bar (-1 when none) and its part.
    struct Grab {
        int bar = -1;
        // A drag of the whole bar also reports pbAll, so the part alone cannot tell it from a
        // miss; look at bar for that.
        TGanttToolBarPart part = pbAll;
    };
    // Leaves the button down, so a test can go on with Move and must call Up before it presses
    // again.
    Grab Press(int X, int Y)
    {
        Down(X, Y);
        return MoveOnTheSpot(X, Y);
    }
    // Puts its own handlers in place for one move and reads from them what the tool holds. A
    // handler the test has set does not see this move.
    Grab MoveOnTheSpot(int X, int Y)
    {
        Grab g;
        // OnDragBar names no part, so pbAll is filled in here; OnResizeBar passes the edge it
        // moves.
        const auto drag = std::exchange(tool->OnDragBar, [&](TGanttTool*, int Bar) { g = {Bar, pbAll}; });
        const auto resize =
            std::exchange(tool->OnResizeBar, [&](TGanttTool*, int Bar, TGanttToolBarPart Part) { g = {Bar, Part}; });
        Move(X, Y);
        // Both handlers refer to the local g, so the former ones must be back before the function
        // returns, or a later move would write to a variable that is gone.
        tool->OnDragBar = drag;
        tool->OnResizeBar = resize;
        return g;
    }
    int PX(double X) const { return bars->CalcXPosValue(X); }
    int PY(double Y) const { return bars->CalcYPosValue(Y); }
    gantt::TGanttSeries* bars = nullptr;
    TGanttTool* tool = nullptr;
};

TEST_F(GanttToolTest, DefaultsAndTheGanttSeriesByName)
{
    EXPECT_TRUE(tool->AllowDrag());
    EXPECT_TRUE(tool->AllowResize());
    EXPECT_EQ(tool->CursorDrag(), -21);
    EXPECT_EQ(tool->CursorResize(), -9);
    EXPECT_EQ(tool->MinPixels(), 5);
    EXPECT_EQ(tool->Gantt(), bars);
    EXPECT_EQ(tool->Description(), QStringLiteral("Gantt Drag"));
    // A line series is accepted as the tool's series, but Gantt() then gives null. The press at 3
    // would fall on bar 0, yet no event comes and its start stays at 2.
    tool->SetSeries(AddLine({1, 2}));
    EXPECT_EQ(tool->Gantt(), nullptr);
    int events = 0;
    tool->OnDragBar = [&](TGanttTool*, int) { ++events; };
    Down(PX(3), PY(1));
    Move(PX(5), PY(1));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(bars->Start(0), 2);
}

TEST_F(GanttToolTest, EdgeToleranceDecidesBetweenResizeAndDrag)
{
    // One start pixel serves all three presses, because a move on the spot leaves the bar where it
    // is.
    const int start = PX(2);
    // With MinPixels at 5, an offset of 4 pixels still takes the edge and an offset of 5 takes the
    // whole bar. The limit itself is outside, so raising it to 6 turns offset 5 into an edge.
    Grab g = Press(start + 4, PY(1));
    EXPECT_EQ(g.bar, 0);
    EXPECT_EQ(g.part, pbStart);
    Up(start + 4, PY(1));
    g = Press(start + 5, PY(1));
    EXPECT_EQ(g.bar, 0);
    EXPECT_EQ(g.part, pbAll);
    Up(start + 5, PY(1));
    tool->SetMinPixels(6);
    EXPECT_EQ(Press(start + 5, PY(1)).part, pbStart);
}

TEST_F(GanttToolTest, DraggingABarKeepsItsLength)
{
    int dragged = -1;
    tool->OnDragBar = [&](TGanttTool*, int Bar) { dragged = Bar; };
    Down(PX(5), PY(3));
    Move(PX(6), PY(3));
    Up(PX(6), PY(3));
    EXPECT_EQ(dragged, 1);
    // Moving the mouse from 5 to 6 shifts the bar from 4..8 to 5..9. The start may be off by the
    // rounding to whole pixels, but both ends shift alike, so the length of 4 is checked far more
    // tightly.
    EXPECT_NEAR(bars->Start(1), 5, 0.05);
    EXPECT_NEAR(bars->End(1) - bars->Start(1), 4, 1e-9);
    dragged = -1;
    Move(PX(7), PY(3));  // released: moving on drags nothing
    EXPECT_EQ(dragged, -1);
    EXPECT_NEAR(bars->Start(1), 5, 0.05);
}

// Dragging a bar or an edge right and down is the chart's zoom gesture: the tool keeps the
// press and the drag, so the chart neither zooms nor scrolls while a bar moves.
TEST_F(GanttToolTest, ADraggedBarLeavesTheAxesAlone)
{
    struct Case {
        double x;  // where the press falls on the bar from 4 to 8 at height 3
        TGanttToolBarPart part;
    } cases[] = {{6, pbAll}, {4, pbStart}, {8, pbEnd}};
    for (const Case& c : cases) {
        // The case before has moved or resized bar 1, so the bars and the axis ranges are set
        // afresh and painted before new pixel positions are taken.
        bars->Clear();
        bars->AddBar(2, 6, 1);
        bars->AddBar(4, 8, 3);
        chart->BottomAxis()->SetMinMax(0, 10);
        chart->LeftAxis()->SetMinMax(0, 4);
        Paint();
        EXPECT_EQ(Press(PX(c.x), PY(3)).part, c.part) << c.x;
        // Press has left the button down, so this move carries on the same drag, 60 pixels right
        // and down.
        Move(PX(c.x) + 60, PY(3) + 60);
        Up(PX(c.x) + 60, PY(3) + 60);
        EXPECT_EQ(chart->BottomAxis()->Minimum(), 0) << c.x;
        EXPECT_EQ(chart->BottomAxis()->Maximum(), 10) << c.x;
        EXPECT_EQ(chart->LeftAxis()->Minimum(), 0) << c.x;
        EXPECT_EQ(chart->LeftAxis()->Maximum(), 4) << c.x;
        EXPECT_GT(c.part == pbStart ? bars->Start(1) : bars->End(1), c.x) << c.x;
    }
}

TEST_F(GanttToolTest, AnEdgeDraggedPastTheOtherLeavesAZeroLengthBar)
{
    std::vector<TGanttToolBarPart> parts;
    tool->OnResizeBar = [&](TGanttTool*, int, TGanttToolBarPart Part) { parts.push_back(Part); };
    Down(PX(2), PY(1));
    // The start of bar 0 is pulled from 2 to 8, beyond its end at 6, and stops there. Later the
    // end of bar 1 goes the other way and stops at its start, 4.
    Move(PX(8), PY(1));
    EXPECT_DOUBLE_EQ(bars->Start(0), bars->End(0));
    Move(PX(9), PY(1));
    EXPECT_LE(bars->Start(0), bars->End(0));
    Up(PX(9), PY(1));
    Down(PX(8), PY(3));  // end edge of bar 1 pulled back past its start
    Move(PX(1), PY(3));
    EXPECT_DOUBLE_EQ(bars->End(1), bars->Start(1));
    EXPECT_EQ(parts.front(), pbStart);
    EXPECT_EQ(parts.back(), pbEnd);
}

TEST_F(GanttToolTest, SwitchedOffResizeOrDrag)
{
    tool->SetAllowResize(false);
    // Resetting the cursor first shows that the -21 below was set by the move.
    chart->SetCursor(0);
    Move(PX(2) + 1, PY(1));
    EXPECT_EQ(chart->Cursor(), -21);  // over the bar: the drag cursor, never the resize one
    // One pixel from the start is well within the edge tolerance of 5, yet with resizing off the
    // press takes the whole bar.
    EXPECT_EQ(Press(PX(2) + 1, PY(1)).part, pbAll);
    Up(PX(2) + 1, PY(1));
    tool->SetAllowResize(true);
    tool->SetAllowDrag(false);
    // The value 4 is the middle of bar 0, far from both edges, so with dragging off nothing is
    // taken and bar stays -1.
    EXPECT_EQ(Press(PX(4), PY(1)).bar, -1);
}

TEST_F(GanttToolTest, BarsLevelWithEachOtherLowerIndexWins)
{
    bars->Clear();
    bars->AddBar(2, 5, 2);
    bars->AddBar(2, 7, 2);
    Paint();
    // Both bars start at 2 on the same height, so the press falls on two start edges at once and
    // the index has to decide.
    const Grab g = Press(PX(2), PY(2));
    EXPECT_EQ(g.bar, 0);
    EXPECT_EQ(g.part, pbStart);
}

}  // namespace duz::toolstest

#include "chart/extra/ExtraLibrary.h"
#include "chart/points/GanttCh.h"

namespace duz::toolstest {

TEST_F(ToolsTest, GanttToolDragsTheExtraLibrarysGanttSeries)
{
    auto* gantt = new duz::TGanttSeries(chart.get());
    gantt->SetParentChart(chart.get());
    gantt->Pointer()->SetVertSize(12);
    // The end goes in ahead of the point, as in AddBar above, giving a bar from 2 to 6.
    gantt->EndValues()->TempValue = 6;
    gantt->AddXY(2, 1);
    chart->BottomAxis()->SetMinMax(0, 10);
    chart->LeftAxis()->SetMinMax(0, 2);
    auto* tool = AddTool<TGanttTool>();
    tool->SetSeries(gantt);
    // The rest of the test means nothing unless the tool recognises this series, so it stops here
    // otherwise.
    ASSERT_EQ(tool->Gantt(), gantt);
    Paint();
    const int y = gantt->CalcYPosValue(1);
    int dragged = -1;
    tool->OnDragBar = [&](TGanttTool*, int Bar) { dragged = Bar; };
    std::vector<TGanttToolBarPart> resized;
    tool->OnResizeBar = [&](TGanttTool*, int, TGanttToolBarPart Part) { resized.push_back(Part); };
    // The press at 4 is mid-bar, so the move to 5 drags the whole bar by one, to 3..7, with no
    // resize event and the length still 4.
    Down(gantt->CalcXPosValue(4), y);
    Move(gantt->CalcXPosValue(5), y);
    EXPECT_EQ(dragged, 0);
    EXPECT_TRUE(resized.empty());
    Up(gantt->CalcXPosValue(5), y);
    EXPECT_NEAR(gantt->GetStartValues()->GetValue(0), 3, 0.05);
    EXPECT_NEAR(gantt->EndValues()->GetValue(0) - gantt->GetStartValues()->GetValue(0), 4, 1e-9);
}

}  // namespace duz::toolstest
