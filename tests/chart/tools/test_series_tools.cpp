// Cursor, draw line, nearest point, marks tip, drag marks, image and clip tools.
#include "ToolsFixture.h"

#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/Titles.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ScreenPoint.h"

namespace duz::toolstest {

// --- cursor -------------------------------------------------------------------------------------

TEST_F(ToolsTest, CursorSnapsAtFirstPaintFromTheAxesCentre)
{
    TLineSeries* s = AddLine({0, 10, 0, 10, 0});
    auto* cursor = AddTool<TCursorTool>();
    cursor->SetSeries(s);
    // No value is set by hand, so the first paint centres the cursor and then snaps it to a point.
    cursor->Snap = true;
    // Neither an index nor the -1 that stands for no point, so a handler that is not called shows
    // up.
    int changedIndex = -2;
    cursor->OnChange = [&](TCursorTool*, int, int, double, double, TChartSeries*, int Index) { changedIndex = Index; };
    Paint();
    // Centre of (0..4, 0..10) is (2, 5): points 1, 2 and 3 are at distance sqrt(26),
    // 5 and sqrt(26); index 2 is the nearest.
    EXPECT_EQ(changedIndex, 2);
    EXPECT_DOUBLE_EQ(cursor->XValue(), 2);
    EXPECT_DOUBLE_EQ(cursor->YValue(), 0);
}

TEST_F(ToolsTest, CursorSnapTiesTakeTheLowerIndex)
{
    // With the cursor at Y 5 the four points are 1 away from it, and index 0 wins the tie.
    TLineSeries* s = AddLine({4, 6, 4, 6});
    auto* cursor = AddTool<TCursorTool>();
    cursor->SetSeries(s);
    cursor->SetStyle(cssHorizontal);
    cursor->SetYValue(5);
    double difference = 0;
    EXPECT_EQ(cursor->NearestPoint(cssHorizontal, difference), 0);
    EXPECT_DOUBLE_EQ(difference, 1);
    // Snapping along X only: 1.5 lies 0.5 from both point 1 and point 2, so the lower index 1 is
    // taken although the style asked for is cssBoth.
    cursor->SnapStyle = ssVertical;
    cursor->SetXValue(1.5);
    EXPECT_EQ(cursor->NearestPoint(cssBoth, difference), 1);
}

TEST_F(ToolsTest, CursorSnapWithoutSeriesOrPoints)
{
    auto* cursor = AddTool<TCursorTool>();
    cursor->Snap = true;
    cursor->SetXValue(3);
    // With no series, and below with a series without points, snapping answers -1 and leaves the
    // value at 3.
    EXPECT_EQ(cursor->SnapToPoint(), -1);
    cursor->SetSeries(AddLine({}));
    EXPECT_EQ(cursor->SnapToPoint(), -1);
    EXPECT_DOUBLE_EQ(cursor->XValue(), 3);
}

TEST_F(ToolsTest, CursorSameValueChangesNothing)
{
    auto* cursor = AddTool<TCursorTool>();
    // Set before the handler is attached, so the count starts from a cursor that already stands at
    // 3.
    cursor->SetXValue(3);
    int changes = 0;
    cursor->OnChange = [&](TCursorTool*, int, int, double, double, TChartSeries*, int) { ++changes; };
    cursor->SetXValue(3);
    EXPECT_EQ(changes, 0);
    cursor->SetXValue(4);
    EXPECT_EQ(changes, 1);
}

TEST_F(ToolsTest, CursorHorizSizeLimitsTheHorizontalLine)
{
    AddLine({0, 10});
    auto* cursor = AddTool<TCursorTool>();
    cursor->SetFullRepaint(true);
    cursor->Pen()->SetColor(0x0000FF);
    cursor->SetHorizSize(20);
    // At X 0.55 the series has the value 5.5, so Y 2.55 keeps the cursor's point off the series
    // line.
    cursor->SetXValue(0.55);
    cursor->SetYValue(2.55);
    cursor->SetActive(false);
    // A paint without the cursor is the reference. Whatever differs in the second paint was drawn
    // by the cursor, so the test needs no knowledge of the background.
    const QImage without = Paint();
    cursor->SetActive(true);
    chart->Invalidate();
    const QImage with = Paint();
    const TPoint p = cursor->ScreenPoint();
    // The pixels the cursor changes on its row: 20 pixels either side of the point.
    int first = -1, last = -1;
    for (int x = 0; x < with.width(); ++x)
        if (with.pixel(x, p.Y) != without.pixel(x, p.Y)) {
            if (first == -1)
                first = x;
            last = x;
        }
    EXPECT_NEAR(first, p.X - 20, 1);
    // The last pixel to the right may be the 19th or the 20th, since the end pixel of a line may
    // or may not be painted.
    EXPECT_GE(last, p.X + 19);
    EXPECT_LE(last, p.X + 20);
    // The vertical line spans the axis rectangle.
    const TRect axes = cursor->GetAxisRect();
    EXPECT_NE(with.pixel(p.X, axes.Top + 2), without.pixel(p.X, axes.Top + 2));
    EXPECT_NE(with.pixel(p.X, axes.Bottom - 2), without.pixel(p.X, axes.Bottom - 2));
}

TEST_F(ToolsTest, CursorHitTestStyles)
{
    AddLine({0, 10});
    auto* cursor = AddTool<TCursorTool>();
    cursor->SetXValue(0.5);
    cursor->SetYValue(5);
    Paint();
    const TPoint p = cursor->ScreenPoint();
    // Offsets of 2 or 3 pixels count as on a line and 30 as off it. So (30, 3) is near the
    // horizontal line alone and (3, 30) near the vertical one. With cssScopeOnly there are no long
    // lines to hit, and (30, 2) gives ccNone where cssBoth would give ccHorizontal.
    struct Case {
        TCursorToolStyle style;
        int dx, dy;
        TCursorClicked expected;
    } cases[] = {{cssBoth, 2, 3, ccBoth},          {cssBoth, 30, 3, ccHorizontal},
                 {cssBoth, 3, 30, ccVertical},     {cssBoth, 30, 30, ccNone},
                 {cssHorizontal, 2, 2, ccHorizontal}, {cssVertical, 2, 2, ccVertical},
                 {cssScopeOnly, 3, 3, ccBoth},     {cssScopeOnly, 30, 2, ccNone}};
    for (const Case& c : cases) {
        cursor->SetStyle(c.style);
        if (c.style == cssScopeOnly)
            cursor->SetScopeStyle(scsEmpty);
        EXPECT_EQ(cursor->Clicked(p.X + c.dx, p.Y + c.dy), c.expected) << c.style << " " << c.dx << "," << c.dy;
    }
}

TEST_F(ToolsTest, CursorFollowingTheMouseShowsItsLineCursorOutsideItsAxes)
{
    AddLine({0, 10});
    auto* cursor = AddTool<TCursorTool>();
    cursor->FollowMouse = true;
    cursor->SetVertSize(10);
    cursor->SetXValue(0.5);
    cursor->SetYValue(5);
    Paint();
    const TPoint p = cursor->ScreenPoint();
    const TRect axes = cursor->GetAxisRect();
    // Below the axes the cursor stays where it is, and its short vertical line is still
    // grabbed in its own column.
    chart->SetCursor(0);
    // Cleared first, so that the true read after the move can come only from that move.
    chart->CancelMouse = false;
    Move(p.X, axes.Bottom + 5);
    EXPECT_EQ(cursor->ScreenPoint().X, p.X);
    EXPECT_EQ(cursor->ScreenPoint().Y, p.Y);
    EXPECT_EQ(chart->Cursor(), crHSplit);
    EXPECT_TRUE(chart->CancelMouse);
    // Inside the axes it follows the mouse and leaves the mouse cursor alone.
    chart->SetCursor(0);
    Move(p.X + 10, p.Y + 10);
    EXPECT_NEAR(cursor->ScreenPoint().X, p.X + 10, 1);
    EXPECT_EQ(chart->Cursor(), 0);
}

// Before the first paint the axes span no pixels, so their rectangle is the one point
// (0, 0); a following cursor moved there takes it at once (values of a zero-length axis)
// and the first paint keeps it instead of centring it.
TEST_F(ToolsTest, CursorFollowsTheMouseBeforeTheFirstPaint)
{
    AddLine({0, 10});
    auto* cursor = AddTool<TCursorTool>();
    cursor->FollowMouse = true;
    int changes = 0;
    // Counts notifications, not values: the one mouse move below sets X and Y and is reported
    // once.
    cursor->OnChange = [&](TCursorTool*, int, int, double, double, TChartSeries*, int) { ++changes; };
    ASSERT_EQ(cursor->GetAxisRect(), TRect{});
    Move(0, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(cursor->XValue(), 0);
    Paint();
    EXPECT_EQ(changes, 1) << "both values are set: the paint does not centre them";
    EXPECT_DOUBLE_EQ(cursor->XValue(), 0);
}

TEST_F(ToolsTest, CursorDragMovesByXorOnTheWindowPicture)
{
    AddLine({0, 10, 5});
    chart->SetColor(0xFFFFFF);
    auto* cursor = AddTool<TCursorTool>();
    cursor->SetStyle(cssVertical);
    cursor->Pen()->SetColor(0x0000FF);
    cursor->SetXValue(0.3);
    Paint();
    const TPoint p = cursor->ScreenPoint();
    const int probeY = cursor->GetAxisRect().Top + 5;
    // Read before the press, as the reference for the column the line will be dragged to.
    const TColor before = ScreenPixel(p.X + 40, probeY);
    // The style is vertical, so the press may be on any row of the axes as long as it is in the
    // line's column.
    Down(p.X, probeY);
    EXPECT_EQ(cursor->DraggingPart(), ccVertical);
    Move(p.X + 40, probeY);
    // Erased at the old place, drawn at the new one, on the window picture.
    EXPECT_EQ(cursor->ScreenPoint().X, p.X + 40);
    EXPECT_NE(ScreenPixel(p.X + 40, probeY), before);
    // The column 20 pixels on lies between the old place and the new one and was never drawn on.
    // If the old column matches it, the line was erased there.
    EXPECT_EQ(ScreenPixel(p.X, probeY), ScreenPixel(p.X + 20, probeY));
    Up(p.X + 40, probeY);
    // The dragged pixel is turned into a value by the axis itself, so the expected X comes from
    // the same conversion and can be compared almost exactly.
    EXPECT_NEAR(cursor->XValue(), cursor->HorizAxis()->CalcPosPoint(p.X + 40), 1e-9);
}

TEST_F(ToolsTest, CursorWithVisibleAxisAnnotationRepaintsTheWholeChart)
{
    AddLine({0, 10});
    auto* cursor = AddTool<TCursorTool>();
    EXPECT_FALSE(cursor->ShouldForceRepaint());
    // Labels on the axes lie outside the cursor's lines, so moving the lines alone would leave
    // them stale. A visible annotation therefore turns the full repaint on, and the paint fills in
    // its text.
    cursor->AxisAnnotation()->Shape()->SetVisible(true);
    Paint();
    EXPECT_TRUE(cursor->ShouldForceRepaint());
    EXPECT_FALSE(cursor->AxisAnnotation()->Text().isEmpty());
}

// --- draw line ------------------------------------------------------------------------------------

TEST_F(ToolsTest, DrawLineDrawsSelectsAndIgnoresClicks)
{
    AddLine({0, 10});
    auto* tool = AddTool<TDrawLineTool>();
    int newLines = 0;
    tool->OnNewLine = [&](TObject*) { ++newLines; };
    Paint();
    Down(100, 100);
    Up(100, 100);
    EXPECT_EQ(tool->Lines()->Count(), 0);  // a click adds nothing
    Down(100, 100);
    Move(200, 150);
    Up(200, 150);
    ASSERT_EQ(tool->Lines()->Count(), 1);
    EXPECT_EQ(newLines, 1);
    EXPECT_EQ(tool->Selected(), tool->Lines()->Get(0));
    // A line stores axis values, not pixels. Converting them back for comparison may lose a pixel
    // to rounding.
    const TPoint a = tool->AxisPoint(tool->Lines()->Get(0)->X0(), tool->Lines()->Get(0)->Y0());
    EXPECT_NEAR(a.X, 100, 1);
    EXPECT_NEAR(a.Y, 100, 1);

    tool->SelectNewLines = false;
    // The first line is still selected from its creation. It is deselected so that the null
    // checked at the end shows the new line was not selected.
    tool->SetSelected(nullptr);
    // Starts well below the first line, which runs from (100, 100) to (200, 150), so that the
    // press draws a new line and does not grab the old one.
    Down(100, 220);
    Move(150, 240);
    Up(150, 240);
    EXPECT_EQ(tool->Lines()->Count(), 2);
    EXPECT_EQ(tool->Selected(), nullptr);
}

TEST_F(ToolsTest, DrawLineHitToleranceAndRectangles)
{
    AddLine({0, 10});
    auto* tool = AddTool<TDrawLineTool>();
    Paint();
    // Added with zeros and placed afterwards, because the pixel positions wanted must first be
    // converted through the tool's axes.
    TDrawLine* line = tool->Lines()->AddLine(0, 0, 0, 0);
    TChartAxis* h = tool->GetHorizAxis();
    TChartAxis* v = tool->GetVertAxis();
    // A horizontal line from pixel 100 to 200 at pixel row 150.
    line->SetX0(float(h->CalcPosPoint(100)));
    line->SetX1(float(h->CalcPosPoint(200)));
    line->SetY0(float(v->CalcPosPoint(150)));
    // Copied from Y0 and not converted again, so both ends share exactly the same value and the
    // line is level.
    line->SetY1(line->Y0());
    // The row is read back because the float conversion may shift it from 150.
    const int y = tool->AxisPoint(line->X0(), line->Y0()).Y;
    // The third argument widens the reach: 1 pixel off hits with 0, 3 pixels off misses with 0 but
    // hits with 2.
    EXPECT_TRUE(line->Clicked(150, y + 1, 0, chNone));
    EXPECT_FALSE(line->Clicked(150, y + 3, 0, chNone));
    EXPECT_TRUE(line->Clicked(150, y + 3, 2, chNone));
    line->SetStyle(dlRectangle);
    line->SetY1(float(v->CalcPosPoint(200)));
    // A rectangle is hit anywhere inside: it now spans rows 150 to 200, so 20 pixels down is
    // within it, while column 250 lies beyond its right edge at 200.
    EXPECT_TRUE(line->Clicked(150, y + 20, 0, chNone));
    EXPECT_FALSE(line->Clicked(250, y + 20, 0, chNone));
}

TEST_F(ToolsTest, RefusedSelectionStartsNoDragOfAnotherLine)
{
    AddLine({0, 10});
    auto* tool = AddTool<TDrawLineTool>();
    Paint();
    Down(50, 60);
    Move(120, 60);
    Up(120, 60);
    Down(50, 200);
    Move(120, 200);
    Up(120, 200);
    ASSERT_EQ(tool->Lines()->Count(), 2);
    TDrawLine* first = tool->Lines()->Get(0);
    TDrawLine* second = tool->Lines()->Get(1);
    ASSERT_EQ(tool->Selected(), second);
    // Both lines are recorded, since a refused press must move neither the line under the mouse
    // nor the one that stays selected.
    const float x0 = second->X0(), y0 = second->Y0();
    const float fx0 = first->X0(), fy0 = first->Y0();
    // Attached only after both lines are drawn and the second is selected, so the refusal applies
    // to the press on the first line.
    tool->OnSelecting = [](TDrawLineTool*, TDrawLine*, bool& Allow) { Allow = false; };
    const int y = tool->AxisPoint(first->X0(), first->Y0()).Y;
    // Column 85 is the middle of the first line, which runs from 50 to 120, and so away from its
    // ends.
    Down(85, y);
    EXPECT_EQ(tool->DraggedPart(), chNone);
    Move(85, y + 40);
    Up(85, y + 40);
    EXPECT_EQ(tool->Selected(), second);
    EXPECT_FLOAT_EQ(second->X0(), x0);
    EXPECT_FLOAT_EQ(second->Y0(), y0);
    EXPECT_FLOAT_EQ(first->X0(), fx0);
    EXPECT_FLOAT_EQ(first->Y0(), fy0);
}

TEST_F(ToolsTest, DrawLineDragsTheSelectedLineAndDeletes)
{
    AddLine({0, 10});
    auto* tool = AddTool<TDrawLineTool>();
    Paint();
    Down(100, 100);
    Move(200, 100);
    Up(200, 100);
    // A line just drawn is selected by default, so the next press can grab it or one of its
    // handles.
    TDrawLine* line = tool->Selected();
    ASSERT_NE(line, nullptr);
    int dragged = 0;
    tool->OnDraggedLine = [&](TObject*) { ++dragged; };
    // Halfway between the ends the press takes the body of the line, and the drag shifts both
    // ends. The move of 30 rows brings the start from 100 to 130.
    Down(150, 100);
    EXPECT_EQ(tool->DraggedPart(), chSeries);
    Move(150, 130);
    Up(150, 130);
    EXPECT_EQ(dragged, 1);
    EXPECT_NEAR(tool->AxisPoint(line->X0(), line->Y0()).Y, 130, 1);
    // The end handle drags the end only.
    const TPoint end = tool->AxisPoint(line->X1(), line->Y1());
    Down(end.X, end.Y);
    EXPECT_EQ(tool->DraggedPart(), chEnd);
    Up(end.X, end.Y);
    // Removes the line from the list and clears the selection with it. The local pointer is not
    // used after this.
    tool->DeleteSelected();
    EXPECT_EQ(tool->Lines()->Count(), 0);
    EXPECT_EQ(tool->Selected(), nullptr);
}

// The handles of a line that is not selected are not drawn: the first press on its end
// selects it and grabs the whole line; the next press on that end grabs the end.
TEST_F(ToolsTest, DrawLineFirstPressOnAnUnselectedEndMovesTheWholeLine)
{
    AddLine({0, 10});
    auto* tool = AddTool<TDrawLineTool>();
    tool->SelectNewLines = false;
    Paint();
    Down(100, 100);
    Move(200, 100);
    Up(200, 100);
    TDrawLine* line = tool->Lines()->Last();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(tool->Selected(), nullptr);
    // Taken before the drag. If the press had grabbed the end handle, the start would still be
    // here afterwards.
    const TPoint start = tool->AxisPoint(line->X0(), line->Y0());
    Down(200, 100);
    EXPECT_EQ(tool->Selected(), line);
    EXPECT_EQ(tool->DraggedPart(), chSeries);
    Move(200, 130);
    Up(200, 130);
    EXPECT_NEAR(tool->AxisPoint(line->X0(), line->Y0()).Y, start.Y + 30, 1) << "the start moved along";
    // Computed again because the whole line has moved down, and the next press must land on the
    // end's new place.
    const TPoint end = tool->AxisPoint(line->X1(), line->Y1());
    Down(end.X, end.Y);
    EXPECT_EQ(tool->DraggedPart(), chEnd);
    Up(end.X, end.Y);
}

TEST_F(ToolsTest, DrawLinePenIsCopiedOnFirstRead)
{
    auto* tool = AddTool<TDrawLineTool>();
    tool->Pen()->SetColor(0x00AA00);
    TDrawLine* line = tool->Lines()->AddLine(0, 0, 1, 1);
    // Has to be asked before Pen(), because reading the pen is what gives the line its own copy of
    // the tool's pen.
    EXPECT_FALSE(line->HasPen());
    EXPECT_EQ(line->Pen()->Color(), TColor(0x00AA00));
    EXPECT_TRUE(line->HasPen());
    // Null drops the line's own pen, which puts it back in the state it had before the first read.
    line->SetPen(nullptr);
    EXPECT_FALSE(line->HasPen());
}

// --- nearest point -------------------------------------------------------------------------------

TEST_F(ToolsTest, NearestPointDistanceIsExclusive)
{
    auto* s = new TPointSeries(chart.get());
    s->SetParentChart(chart.get());
    s->AddXY(0, 0);
    s->AddXY(10, 10);
    s->Pointer()->SetVisible(false);
    Paint();
    const int px = s->CalcXPos(1), py = s->CalcYPos(1);
    // A limit of 10 rejects a point exactly 10 pixels away and accepts one at 9. A limit of 0
    // means no limit, so even 60 pixels away the point is found.
    EXPECT_EQ(TNearestTool::GetNearestPoint(s, px + 10, py, 10), -1);
    EXPECT_EQ(TNearestTool::GetNearestPoint(s, px + 9, py, 10), 1);
    EXPECT_EQ(TNearestTool::GetNearestPoint(s, px + 60, py, 0), 1);
}

// A bar is measured from its middle (its selection position), not from its left edge:
// above the bars, the nearest is the bar whose middle is nearest, ties to the lower index.
TEST_F(ToolsTest, NearestPointOfABarIsMeasuredFromItsMiddle)
{
    for (const bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "horizontal bars" : "bars");
        chart->RemoveAllSeries();
        TChartSeries* s = horizontal ? static_cast<TChartSeries*>(new THorizBarSeries(chart.get()))
                                     : static_cast<TChartSeries*>(new TBarSeries(chart.get()));
        s->SetParentChart(chart.get());
        for (const double v : {3.0, 5.0, 4.0})
            s->Add(v);
        // The positions below depend on the axes' scales, which a paint works out for the new
        // series.
        Paint();
        int middles[3][2];
        for (int i = 0; i < 3; ++i)
            s->CalcSelectionPos(i, middles[i][0], middles[i][1]);
        // Bars stand side by side along X and horizontal bars along Y, so the other coordinate is
        // compared in each case. If middle and edge coincided, the test could not tell which one
        // is measured.
        ASSERT_NE(middles[0][horizontal ? 1 : 0], horizontal ? s->CalcYPos(0) : s->CalcXPos(0))
            << "the fixture needs a middle apart from the edge";
        const TRect r = chart->ChartRect;
        int differing = 0;
        QString first;
        for (int x = r.Left; x < r.Right; x += 3)
            for (int y = r.Top; y < r.Bottom; y += 7) {
                // A place on a bar is a direct hit and not a matter of distance, so the comparison
                // leaves it out.
                if (s->Clicked(x, y) != -1)
                    continue;
                int expected = -1;
                // More than any distance within this chart, so the first bar is accepted.
                double best = 10000;
                for (int i = 0; i < 3; ++i) {
                    // Distances are compared as whole pixels: 19.8 and 20.2 both become 20, and
                    // the strict comparison then keeps the lower index even when the later bar is
                    // slightly nearer.
                    const double d = std::round(std::hypot(double(x - middles[i][0]), double(y - middles[i][1])));
                    if (d < best) {
                        best = d;
                        expected = i;
                    }
                }
                const int found = TNearestTool::GetNearestPoint(s, x, y, 0);
                // Counts each mismatch but describes only the first, so a failure gives one
                // readable message and not one for each grid place.
                if (found != expected && differing++ == 0)
                    first = QStringLiteral("at (%1,%2) %3 instead of %4").arg(x).arg(y).arg(found).arg(expected);
            }
        EXPECT_EQ(differing, 0) << first.toStdString();
    }
}

TEST_F(ToolsTest, NearestToolFollowsTheMouse)
{
    TLineSeries* s = AddLine({1, 8, 3});
    auto* tool = AddTool<TNearestTool>();
    tool->SetSeries(s);
    int changes = 0;
    tool->OnChange = [&](TObject*) { ++changes; };
    Paint();
    // Three pixels left and four down put the mouse 5 pixels from point 2, near it but not on it.
    Move(s->CalcXPos(2) - 3, s->CalcYPos(2) + 4);
    EXPECT_EQ(tool->Point, 2);
    EXPECT_EQ(changes, 1);
    // Leaving the chart forgets the point, so -1 stands for none.
    tool->ChartEvent(cteMouseLeave);
    EXPECT_EQ(tool->Point, -1);
}

// --- marks tip -------------------------------------------------------------------------------------

TEST_F(ToolsTest, MarksTipSystemHintAndCancel)
{
    TLineSeries* s = AddLine({1, 8, 3});
    s->Pointer()->SetVisible(true);
    auto* tip = AddTool<TMarksTipTool>();
    tip->Brush()->SetColor(0x00FFFF);
    Paint();
    Move(s->CalcXPos(1), s->CalcYPos(1));
    EXPECT_EQ(chart->Hint(), QStringLiteral("8"));
    EXPECT_EQ(Application->ActiveHint(), QStringLiteral("8"));
    // The tool's brush colour is lent to the application's hint while its tip is shown. Moving off
    // the point gives clInfoBk back.
    EXPECT_EQ(Application->HintColor(), TColor(0x00FFFF));
    Move(5, 5);
    EXPECT_TRUE(chart->Hint().isEmpty());
    EXPECT_EQ(Application->HintColor(), clInfoBk);
    EXPECT_TRUE(Application->ActiveHint().isEmpty());

    // With system hints the delays are the application's.
    tip->SetHideDelay(4000);
    EXPECT_EQ(Application->HintHidePause(), 4000);
}

// The system hint stands at the point of the screen where the window system puts the
// mouse's point of the chart, not at the sum of the controls' places in their parents.
TEST_F(ToolsTest, SystemHintStandsWhereTheWindowSystemPutsThePoint)
{
    TLineSeries* s = AddLine({1, 8, 3});
    s->Pointer()->SetVisible(true);
    AddTool<TMarksTipTool>();
    // Placed away from the origin, so that a sum of control positions would differ from the answer
    // of the hook below.
    chart->SetBounds(40, 30, 400, 300);
    Paint();
    // The hook is global. It is saved here and put back right after the move, before the checks,
    // so that it does not leak into other tests.
    const auto saved = ControlToScreenHook;
    ControlToScreenHook = [&](const ::TControl* Control, int X, int Y, ::TPoint& Result) {
        // False means the hook has no answer for this control, so only the host's control gets the
        // made-up place.
        if (Control != host->Control())
            return false;
        // Offsets that the chart's own place of (40, 30) cannot produce, so the expected position
        // can come only from here.
        Result = {X + 500, Y + 427};
        return true;
    };
    const int x = s->CalcXPos(1), y = s->CalcYPos(1);
    Move(x, y);
    ControlToScreenHook = saved;
    EXPECT_EQ(Application->ActiveHint(), QStringLiteral("8"));
    EXPECT_EQ(Application->ActiveHintPos(), (::TPoint{x + 500, y + 427}));
}

TEST_F(ToolsTest, DrawnTipEndsOnePixelInsideAndHidesOnItsTimer)
{
    TLineSeries* s = AddLine({1, 8, 3});
    s->Pointer()->SetVisible(true);
    auto* tip = AddTool<TMarksTipTool>();
    tip->SystemHints = false;
    // Automatic sizing would make the width depend on the font. Fixed at 60 by 20, the tip has a
    // known size.
    tip->Format()->SetAutoSize(false);
    tip->Format()->ShapeBounds = {0, 0, 60, 20};
    Paint();
    // The tip starts 10 pixels before the right edge and is 60 wide, so it would end 50 pixels
    // beyond it. It is shifted left until its right side is at the chart's width minus one.
    InternalShowHint(s, 1, smsValue, tip->Font(), clDuzColor, tip, nullptr, {chart->Width() - 10, 20});
    EXPECT_TRUE(tip->Format()->Visible());
    EXPECT_EQ(tip->Format()->ShapeBounds.Right, chart->Width() - 1);
    EXPECT_EQ(tip->Format()->Text(), QStringLiteral("8"));

    Move(s->CalcXPos(1), s->CalcYPos(1));
    ASSERT_NE(tip->Timer(), nullptr);
    EXPECT_EQ(tip->Timer()->Interval(), 2500);
    // Fires the timer by hand, so the test does not wait the 2500 milliseconds.
    EXPECT_TRUE(tip->Timer()->Fire());
    EXPECT_FALSE(tip->Format()->Visible());
}

// A chart off screen shows its tips on its owner chart, whether that one is on screen or not.
TEST_F(ToolsTest, DrawnTipOfAChartOffScreenGoesToItsOwnerChart)
{
    TChart owner;
    owner.SetBounds(0, 0, 300, 200);
    // Neither chart is put on a host. The inner one is tied to the other by ownership alone, which
    // is the link the tip follows.
    auto* inner = new TChart(&owner);
    inner->SetBounds(0, 0, 300, 200);
    auto* s = new TLineSeries(inner);
    s->SetParentChart(inner);
    s->Add(8);
    auto* tip = new TMarksTipTool(inner);
    tip->SetParentChart(inner);
    tip->SystemHints = false;
    // Shown by a direct call, with no mouse and no paint, so the result depends only on where the
    // tip is sent.
    InternalShowHint(s, 0, smsValue, tip->Font(), clDuzColor, tip, nullptr, {20, 20});
    EXPECT_TRUE(tip->Format()->Visible());
    EXPECT_EQ(tip->Format()->Text(), QStringLiteral("8"));
}

// Choosing the mouse action it already has leaves a shown tip alone; another one hides it.
TEST_F(ToolsTest, DrawnTipHidesOnlyWhenTheMouseActionChanges)
{
    TLineSeries* s = AddLine({1, 8, 3});
    auto* tip = AddTool<TMarksTipTool>();
    tip->SystemHints = false;
    Paint();
    InternalShowHint(s, 1, smsValue, tip->Font(), clDuzColor, tip, nullptr, {20, 20});
    ASSERT_TRUE(tip->Format()->Visible());
    // mtmMove is what the tool starts with, so this changes nothing and the tip stays up.
    tip->SetMouseAction(mtmMove);
    EXPECT_TRUE(tip->Format()->Visible());
    tip->SetMouseAction(mtmClick);
    EXPECT_FALSE(tip->Format()->Visible());
}

TEST_F(ToolsTest, SystemTipHidesOnLeavingOnlyWithoutAHidePause)
{
    TLineSeries* s = AddLine({1, 8, 3});
    s->Pointer()->SetVisible(true);
    auto* tip = AddTool<TMarksTipTool>();
    tip->SetSeries(s);
    int cancelled = 0;
    tip->OnCancelHint = [&](TObject*) { ++cancelled; };
    Paint();
    // Another tool's pause is the application's, so it rules this tool's leaving too.
    const struct {
        int otherPause;
        bool hidden;
    } cases[] = {{2500, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.otherPause);
        cancelled = 0;
        Move(s->CalcXPos(1), s->CalcYPos(1));
        ASSERT_EQ(chart->Hint(), QStringLiteral("8"));
        // Each pass adds another tool just to write the shared pause. The first tool then reads
        // the same value, although its own setter was not called.
        AddTool<TMarksTipTool>()->SetHideDelay(c.otherPause);
        EXPECT_EQ(tip->HideDelay(), c.otherPause);
        tip->ChartEvent(cteMouseLeave);
        // With a pause of 2500 the hint is left to run out by itself and nothing is cancelled.
        // With 0 nothing would end it, so leaving the chart hides it and reports one cancel.
        EXPECT_EQ(cancelled, c.hidden ? 1 : 0);
        EXPECT_EQ(chart->Hint().isEmpty(), c.hidden);
    }
}

TEST_F(ToolsTest, TwoMarksTipToolsDoNotHideEachOther)
{
    TLineSeries* s = AddLine({1, 8, 3});
    s->Pointer()->SetVisible(true);
    AddTool<TMarksTipTool>();
    AddTool<TMarksTipTool>();
    Paint();
    Move(s->CalcXPos(1), s->CalcYPos(1));
    EXPECT_EQ(chart->Hint(), QStringLiteral("8"));
    Move(5, 5);
    // With a single tool this same move empties the hint. With two, neither tool takes down a tip
    // that may belong to the other, so the text stays.
    EXPECT_EQ(chart->Hint(), QStringLiteral("8"));
}

// --- drag marks, image, clip -------------------------------------------------------------------------

TEST_F(ToolsTest, DragMarksMovesAMarkAndKeepsThePressWithoutAPosition)
{
    TLineSeries* s = AddLine({2, 8, 3});
    s->Marks()->SetVisible(true);
    auto* tool = AddTool<TDragMarksTool>();
    // Mark positions are worked out while painting, so they can be read only after this.
    Paint();
    TSeriesMarkPosition* pos = s->Marks()->Positions().Get(1);
    ASSERT_NE(pos, nullptr);
    // A copy, because the drag changes the position that the results are compared with.
    const TRect mark = pos->Bounds();
    const int x = (mark.Left + mark.Right) / 2, y = (mark.Top + mark.Bottom) / 2;
    int dragging = 0;
    tool->OnDraggingMark = [&](TDragMarksTool*, int Index, TDuzMouseButton, TDuzShiftState, int, int) {
        EXPECT_EQ(Index, 1);
        ++dragging;
    };
    Down(x, y);
    // The mark moves by as much as the mouse does, 7 right and 5 up, wherever in the mark it was
    // pressed. Custom then marks the position as placed by hand.
    Move(x + 7, y - 5);
    Up(x + 7, y - 5);
    EXPECT_EQ(dragging, 1);
    EXPECT_TRUE(pos->Custom);
    EXPECT_EQ(pos->LeftTop.X, mark.Left + 7);
    EXPECT_EQ(pos->LeftTop.Y, mark.Top - 5);
}

TEST_F(ToolsTest, ChartImageRectangleFollowsTheSeries)
{
    TLineSeries* s = AddLine({2, 8});
    auto* tool = AddTool<TChartImageTool>();
    tool->SetSeries(s);
    Paint();
    // The rectangle runs from the first point to the last and up to the highest value, 8. With a
    // single point, as below, both sides fall together and the width is zero.
    const TRect R = tool->ImageRect();
    EXPECT_EQ(R.Left, s->CalcXPos(0));
    EXPECT_EQ(R.Right, s->CalcXPos(1));
    EXPECT_EQ(R.Top, s->CalcYPosValue(8));
    TLineSeries* one = AddLine({5});
    tool->SetSeries(one);
    EXPECT_EQ(tool->ImageRect().Left, tool->ImageRect().Right);
}

TEST_F(ToolsTest, ChartImagePaintsThePictureAndFollowsTheAxes)
{
    TLineSeries* s = AddLine({2, 8});
    s->SetSeriesColor(0x00FF00);
    auto* tool = AddTool<TChartImageTool>();
    tool->SetSeries(s);
    TBitmap red;
    red.SetSize(10, 10);
    // Red in Qt's order is 0x0000FF as a TColor, which keeps red in the lowest byte.
    red.Image().fill(QColor(255, 0, 0));
    tool->Picture()->SetGraphic(&red);
    auto probe = [&](const QImage& image) {
        // Away from the series' line, which runs from bottom left to top right.
        const TRect R = tool->ImageRect();
        // The first pixel is just inside the top left corner of the picture. The second is 6
        // pixels left of its edge and shows whether the picture spills over.
        return std::pair{Pixel(image, R.Left + 4, R.Top + 4), Pixel(image, R.Left - 6, R.Top + 4)};
    };
    auto [inside, outside] = probe(Paint());
    EXPECT_EQ(inside, TColor(0x0000FF));
    EXPECT_NE(outside, TColor(0x0000FF));
    // Scrolled: the picture keeps to the series' values (its right edge at X = 1).
    chart->GetBottomAxis()->SetMinMax(0.5, 1.5);
    const QImage scrolled = Paint();
    EXPECT_EQ(tool->ImageRect().Left, s->CalcXPos(0));
    const int y = tool->ImageRect().Top + 4;
    EXPECT_EQ(Pixel(scrolled, s->CalcXPosValue(0.7), y), TColor(0x0000FF));
    EXPECT_NE(Pixel(scrolled, s->CalcXPosValue(1.3), y), TColor(0x0000FF));
}

TEST_F(ToolsTest, ClipSeriesKeepsTheLineInsideItsAxes)
{
    PlainCanvas();
    TLineSeries* s = AddLine({0, 10});
    // Turned off so that the chart's own clipping does not cut the line and hide what the tool
    // does.
    chart->ClipPoints = false;
    // The line climbs to 10 while the axis ends at 5, so its upper half lies above the axes.
    chart->GetLeftAxis()->SetMinMax(0, 5);
    auto* tool = AddTool<TClipSeriesTool>();
    tool->SetSeries(s);
    // Green pixels of the line above the axes' rectangle.
    auto greenAbove = [&](const QImage& image) {
        // The axis' start is its top pixel. The scan covers up to 12 rows above it but leaves out
        // the row next to the edge.
        const int top = s->GetVertAxis()->IStartPos;
        int count = 0;
        for (int y = std::max(0, top - 12); y < top - 1; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Pixel(image, x, y) == TColor(0x00FF00))
                    ++count;
        return count;
    };
    // Painted without the tool first: the line must really leave the axes, or the zero found with
    // the tool on would prove nothing.
    tool->SetActive(false);
    EXPECT_GT(greenAbove(Paint()), 0);
    tool->SetActive(true);
    EXPECT_EQ(greenAbove(Paint()), 0);
    // Below the top the line is still drawn.
    const QImage image = Paint();
    // Two pixels right of the first point, where the line has just begun to climb and is still
    // within the axis' range. The whole column is searched, so the exact row does not matter.
    const int x = s->CalcXPos(0) + 2;
    bool green = false;
    for (int y = 0; y < image.height(); ++y)
        green = green || Pixel(image, x, y) == TColor(0x00FF00);
    EXPECT_TRUE(green);
}

}  // namespace duz::toolstest
