// Mouse zoom with its minimum drag, reverse drags and history, undo to the scales from
// before the first change, panning with a veto, and the wheel.
#include "chart/engine/Axis.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/PanelHost.h"
#include "chart/engine/TestSeries.h"
#include "chart/series/SeriesHover.h"
#include "platform/ui/Classes.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace duz::enginetest {
namespace {

// Feeds a chart made-up mouse and wheel events and reads back its axes, cursor, pixels and the
// events its receivers recorded. Most gestures are a press, a move and a release, each passed
// straight to the chart. Positions come from converting axis values or points to pixels, so the
// fixtures draw the chart once before they ask for any. The zoom fixtures share an anchor at the
// pixel of (20, 80) on axes running from 0 to 100. Later tests follow one event through tools,
// animations, series and the background handler, and then the hover state a series keeps between
// moves.
class ZoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.chart.Legend()->SetVisible(false);
        fx.AddSeries({0, 100}, {0, 100});
        fx.Render();
        // The anchor is kept in pixels of the unzoomed scales. It does not follow later zooms, so
        // the same pixel may stand for another value afterwards. Value 20 across and 80 up leave
        // room to drag right and down.
        x0 = fx.chart.BottomAxis()->CalcXPosValue(20);
        y0 = fx.chart.LeftAxis()->CalcYPosValue(80);
    }
    // Goes to the end point in a single move and releases there. The render comes last so that the
    // next position a test works out uses the scales this drag left.
    void Drag(int FromX, int FromY, int ToX, int ToY)
    {
        fx.chart.MouseDown(dmbLeft, 0, FromX, FromY);
        fx.chart.MouseMove(0, ToX, ToY);
        fx.chart.MouseUp(dmbLeft, 0, ToX, ToY);
        fx.Render();
    }
    TChartAxis* bottom() { return fx.chart.BottomAxis(); }
    ChartFixture fx;
    int x0 = 0, y0 = 0;
};

TEST_F(ZoomTest, DragsOfTheMinimumSizeDoNothing)
{
    // The limit is exclusive: 16 pixels each way is still a click, 17 is a zoom. The first drag
    // must leave the axes automatic, or the second would not start from 0 to 100.
    Drag(x0, y0, x0 + 16, y0 + 16);
    EXPECT_FALSE(fx.chart.Zoomed);
    EXPECT_TRUE(bottom()->Automatic());
    Drag(x0, y0, x0 + 17, y0 + 17);
    EXPECT_TRUE(fx.chart.Zoomed);
    EXPECT_FALSE(bottom()->Automatic());
    // The drag began at the pixel of value 20, so that becomes the minimum; the half unit allows
    // for rounding to whole pixels.
    EXPECT_NEAR(bottom()->Minimum(), 20, 0.5);
    EXPECT_LT(bottom()->Maximum(), 40);
}

TEST_F(ZoomTest, ReverseDragUndoesToTheSavedScales)
{
    Drag(x0, y0, x0 + 100, y0 + 100);
    ASSERT_TRUE(fx.chart.Zoomed);
    // The same two corners in the other order: ending left of and above the start asks for an undo
    // and not for a zoom into that rectangle.
    Drag(x0 + 100, y0 + 100, x0, y0);
    EXPECT_FALSE(fx.chart.Zoomed);
    EXPECT_TRUE(bottom()->Automatic());
    EXPECT_TRUE(fx.chart.RestoredAxisScales);
    // 100 is the largest X of the series, so the automatic scale is back and not merely the flag.
    EXPECT_DOUBLE_EQ(bottom()->Maximum(), 100);
}

TEST_F(ZoomTest, HistoryStepsBackOneZoomAtATime)
{
    fx.chart.Zoom()->SetHistory(true);
    std::vector<double> minima;
    for (int i = 0; i < 3; ++i) {
        // Starts a quarter of the way into the range shown now, worked out anew on each pass
        // because the last drag changed the scales. On the first pass that is value 25 of 0 to
        // 100. Each zoom thus begins to the right of the previous minimum, which keeps the
        // recorded minima distinct.
        const int x = bottom()->CalcXPosValue(bottom()->Minimum() + (bottom()->Maximum() - bottom()->Minimum()) / 4);
        Drag(x, y0, x + 60, y0 + 60);
        minima.push_back(bottom()->Minimum());
    }
    ASSERT_LT(minima[0], minima[1]);
    // The chart stands at minima[2] here, so the first undo leads to minima[1], the second to
    // minima[0], and the third has no zoom left to return to but the automatic scales.
    fx.chart.UndoZoom();
    EXPECT_DOUBLE_EQ(bottom()->Minimum(), minima[1]);
    fx.chart.UndoZoom();
    EXPECT_DOUBLE_EQ(bottom()->Minimum(), minima[0]);
    fx.chart.UndoZoom();
    EXPECT_TRUE(bottom()->Automatic()) << "the last undo restores the scales from before the first zoom";
}

TEST_F(ZoomTest, PercentZoomNarrowsEachEnd)
{
    // The 10 above 100 is the percentage of the range taken off each end: 0 to 100 loses 10 units
    // on both sides and becomes 10 to 90.
    fx.chart.ZoomPercent(110);
    EXPECT_NEAR(bottom()->Minimum(), 10, 1e-9);
    EXPECT_NEAR(bottom()->Maximum(), 90, 1e-9);
    EXPECT_NEAR(fx.chart.LeftAxis()->Minimum(), 10, 1e-9);
    fx.chart.UndoZoom();
    // Works out the automatic scales again, so that the second zoom also starts from 0 to 100 and
    // can expect the same 10 and 90.
    fx.Render();
    fx.chart.Zoom()->Direction = tzdHorizontal;
    fx.chart.ZoomPercent(110);
    EXPECT_NEAR(bottom()->Minimum(), 10, 1e-9);
    EXPECT_TRUE(fx.chart.LeftAxis()->Automatic()) << "a horizontal zoom leaves the vertical axes";
}

TEST_F(ZoomTest, PanningMovesTheAxesUnlessVetoed)
{
    // The width in pixels of 10 axis units. Dragging by it shifts the scale by 10, from 0 to 100
    // to about -10 to 90, give or take the rounding to pixels.
    const int step = bottom()->CalcXPosValue(10) - bottom()->CalcXPosValue(0);
    fx.chart.MouseDown(dmbRight, 0, x0, y0);
    fx.chart.MouseMove(0, x0 + step, y0);
    fx.chart.MouseUp(dmbRight, 0, x0 + step, y0);
    EXPECT_NEAR(bottom()->Minimum(), -10, 0.5) << "dragging right shows smaller values";
    // Panning saves the scales just as a zoom does, so the same undo brings the automatic ones
    // back.
    fx.chart.UndoZoom();
    EXPECT_TRUE(bottom()->Automatic());
    fx.Render();
    // The handler refuses whichever axis it is asked about. The drag below moves in both
    // directions, so that both axes have something to refuse.
    fx.chart.OnAllowScroll = [](TChartAxis*, double&, double&, bool& Allow) { Allow = false; };
    fx.chart.MouseDown(dmbRight, 0, x0, y0);
    fx.chart.MouseMove(0, x0 + step, y0 + step);
    fx.chart.MouseUp(dmbRight, 0, x0 + step, y0 + step);
    EXPECT_DOUBLE_EQ(bottom()->Minimum(), 0);
    EXPECT_DOUBLE_EQ(fx.chart.LeftAxis()->Minimum(), 0);
}

TEST_F(ZoomTest, PanningStartsOnlyWithTheScrollKeysHeld)
{
    fx.chart.AllowPanning = pmBoth;
    const int step = bottom()->CalcXPosValue(10) - bottom()->CalcXPosValue(0);
    DuzScrollKeyShift = ssShift;
    fx.chart.MouseDown(dmbRight, 0, x0, y0);
    EXPECT_FALSE(fx.chart.Panning()->Active) << "the scroll keys are not held";
    // Moving and releasing without an accepted press must leave the axis alone: whether panning is
    // on is settled at the press.
    fx.chart.MouseMove(0, x0 + step, y0);
    fx.chart.MouseUp(dmbRight, 0, x0 + step, y0);
    EXPECT_DOUBLE_EQ(bottom()->Minimum(), 0);
    // Ctrl is held besides the required Shift. The required keys need only be among those held, so
    // an exact comparison of the two sets would fail here.
    fx.chart.MouseDown(dmbRight, ssShift | ssCtrl, x0, y0);
    fx.chart.MouseMove(ssShift | ssCtrl, x0 + step, y0);
    fx.chart.MouseUp(dmbRight, ssShift | ssCtrl, x0 + step, y0);
    EXPECT_NEAR(bottom()->Minimum(), -10, 0.5) << "the scroll keys held, others too";
}

TEST_F(ZoomTest, WheelScrollsVerticalAxesByThreePercent)
{
    bool handled = false;
    fx.chart.Panning()->MouseWheel = pmwNone;
    // The flag goes in as false and is passed by reference, so it shows whether the chart claimed
    // the turn.
    fx.chart.MouseWheel(0, 120, x0, y0, handled);
    EXPECT_FALSE(handled) << "neither wheel panning nor wheel zoom is on";
    EXPECT_DOUBLE_EQ(fx.chart.LeftAxis()->Minimum(), 0);
    fx.chart.Panning()->MouseWheel = pmwInverted;
    fx.chart.MouseWheel(0, 120, x0, y0, handled);
    EXPECT_TRUE(handled);
    // Three per cent of the range of 100 is 3 units, and both ends move by it: 0 to 100 becomes -3
    // to 97, with the span unchanged.
    EXPECT_DOUBLE_EQ(fx.chart.LeftAxis()->Minimum(), -3);
    EXPECT_DOUBLE_EQ(fx.chart.LeftAxis()->Maximum(), 97);
    EXPECT_DOUBLE_EQ(bottom()->Minimum(), 0) << "horizontal axes stay";
}

// The rectangle follows the mouse on the window while it is dragged, drawn in XOR on the
// picture between paints or, with FullRepaint, by painting the chart again.
class ZoomRectangleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.chart.Legend()->SetVisible(false);
        fx.chart.SetColor(0xFFFFFF);
        fx.AddSeries({0, 100}, {0, 100});
        // Paints through a painter and not with the fixture's Render, because the tests read the
        // chart's screen bitmap before they paint again themselves.
        Paint();
        x0 = fx.chart.BottomAxis()->CalcXPosValue(20);
        y0 = fx.chart.LeftAxis()->CalcYPosValue(80);
    }
    QImage Paint()
    {
        QImage image(fx.chart.Width(), fx.chart.Height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        fx.chart.Paint(&p);
        return image;
    }
    // The copy holds its own pixels, so a picture taken before a drag stays as it was when the
    // chart later draws on its bitmap.
    QImage Screen() const { return fx.chart.ScreenBitmap()->Image().copy(); }
    ChartFixture fx;
    // Declared after the fixture because it is given the chart's address: members end in reverse
    // order, so the host goes before the chart does.
    TDuzPanelHost host{&fx.chart, nullptr};
    int x0 = 0, y0 = 0;
};

TEST_F(ZoomRectangleTest, TheRectangleFollowsTheMouseAndGoesAtTheEnd)
{
    for (bool fullRepaint : {false, true}) {
        SCOPED_TRACE(fullRepaint ? "full repaint" : "XOR");
        fx.chart.Zoom()->FullRepaint = fullRepaint;
        auto shown = [&] { return fullRepaint ? Paint() : Screen(); };
        // Taken before the press in both modes, so each later picture is compared with a chart
        // that has no rectangle on it.
        const QImage before = Screen();
        // points on the rectangle's edges, inside the chart where nothing else is drawn
        const int edgeX = x0 + 30, top = y0 + 5, firstBottom = y0 + 50, secondBottom = y0 + 70;
        // The probe column lies halfway between the rectangle's sides at x0 and x0 + 60, so it
        // meets only the top and bottom edges. A pixel that differs from the earlier picture there
        // means an edge is drawn at that height.
        auto drawn = [&](const QImage& Image, int Y) { return Image.pixel(edgeX, Y) != before.pixel(edgeX, Y); };
        fx.chart.MouseDown(dmbLeft, 0, x0, top);
        fx.chart.MouseMove(0, x0 + 60, firstBottom);
        QImage now = shown();
        EXPECT_TRUE(drawn(now, top) && drawn(now, firstBottom)) << "drawn while dragging";
        // If this press started the zoom afresh, the top edge would jump to y0 + 25 and the check
        // of the old top below would fail.
        fx.chart.MouseDown(dmbLeft, 0, x0, y0 + 25);  // ignored: the zoom is on
        fx.chart.MouseMove(0, x0 + 60, secondBottom);
        now = shown();
        EXPECT_TRUE(drawn(now, top) && drawn(now, secondBottom));
        EXPECT_FALSE(drawn(now, firstBottom)) << "the rectangle drawn before is gone";
        // The rectangle is now 10 pixels wide and, counted from the top at y0 + 5, 5 high.
        fx.chart.MouseMove(0, x0 + 10, y0 + 10);  // back under the minimum size
        fx.chart.MouseUp(dmbLeft, 0, x0 + 10, y0 + 10);
        EXPECT_FALSE(fx.chart.Zoomed);
        now = shown();
        // Compares whole pictures and not just the probed pixels, so a leftover side or corner
        // would show too.
        EXPECT_EQ(now, before) << "a drag that does not zoom leaves no rectangle behind";
    }
}

TEST_F(ZoomRectangleTest, ZoomAndPanningStartWithTheCursorThePanelStartedWith)
{
    fx.chart.OriginalCursor = crDefault;
    fx.chart.SetCursor(crHandPoint);
    // The press alone has to change the cursor: it is checked before any move or release.
    fx.chart.MouseDown(dmbLeft, 0, x0, y0);
    EXPECT_EQ(fx.chart.Cursor(), crDefault);
    fx.chart.MouseUp(dmbLeft, 0, x0, y0);
}

// A click reaches the background handler wherever nothing else takes it, outside the
// chart's rectangle too; tools and animations both hear the release.
class TMouseRecorder : public TDuzCustomTool {
    DUZ_CLASS(TMouseRecorder)
public:
    using TDuzCustomTool::TDuzCustomTool;
    // Keeps only the kind of event, so a test can compare the whole sequence, order and repeats
    // included, with a plain list.
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton, TDuzShiftState, int, int) override
    {
        Events.push_back(AEvent);
    }
    std::vector<TChartMouseEvent> Events;
};
DUZ_IMPLEMENT_CLASS(TMouseRecorder, TDuzCustomTool)

TEST_F(ZoomTest, ClicksNobodyTakesGoToTheBackground)
{
    int clicks = 0;
    fx.chart.OnClickBackground = [&](TCustomChart*, TDuzMouseButton, TDuzShiftState, int, int) { ++clicks; };
    // Zoom and panning both start with a press, so they are turned off to leave the click to the
    // background.
    fx.chart.Zoom()->Allow = false;
    fx.chart.AllowPanning = pmNone;
    const struct {
        const char* where;
        int x, y;
    } rows[] = {{"inside the chart rectangle", x0, y0}, {"in the panel's margin", 2, 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.where);
        // Counted afresh for each place, so that a press and its release must make exactly one
        // click there, neither none nor two.
        clicks = 0;
        fx.chart.MouseDown(dmbLeft, 0, r.x, r.y);
        fx.chart.MouseUp(dmbLeft, 0, r.x, r.y);
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(ZoomTest, AnimationsHearTheMouseReleaseAsToolsDo)
{
    TMouseRecorder tool, animation;
    // The same recorder type serves in both lists, so any difference between the two logs would
    // come from how the chart passes events on.
    fx.chart.Tools().InternalAdd(&tool);
    fx.chart.Animations().InternalAdd(&animation);
    fx.chart.MouseDown(dmbLeft, 0, x0, y0);
    fx.chart.MouseMove(0, x0 + 5, y0 + 5);
    fx.chart.MouseUp(dmbLeft, 0, x0 + 5, y0 + 5);
    const std::vector<TChartMouseEvent> all{cmeDown, cmeMove, cmeUp};
    EXPECT_EQ(tool.Events, all);
    EXPECT_EQ(animation.Events, all);
    // Both recorders are locals and end before the fixture's chart, so they are taken off its
    // lists while they still exist.
    fx.chart.Tools().Remove(&tool);
    fx.chart.Animations().Remove(&animation);
}

// A tool that takes every mouse event for itself.
class TGreedyTool : public TMouseRecorder {
public:
    using TMouseRecorder::TMouseRecorder;
    // Records the event first and then claims it through a flag on the panel, not through a return
    // value. ParentPanel() has to give the chart, so the tool must be attached to one before
    // events arrive.
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton B, TDuzShiftState S, int X, int Y) override
    {
        TMouseRecorder::ChartMouseEvent(AEvent, B, S, X, Y);
        ParentPanel()->CancelMouse = true;
    }
};

// Tools and animations are two lists, each stopping at the first receiver that takes the
// mouse: a tool that takes it stops the other tools, yet the first animation still hears it.
TEST_F(ZoomTest, AToolThatTakesTheMouseStopsTheToolsButNotTheFirstAnimation)
{
    TGreedyTool tool;
    TMouseRecorder laterTool, animation, laterAnimation;
    // The order of attaching matters: the greedy tool has to come before laterTool, or there would
    // be nobody behind it to cut off.
    tool.SetParentChart(&fx.chart);
    laterTool.SetParentChart(&fx.chart);
    fx.chart.Animations().InternalAdd(&animation);
    fx.chart.Animations().InternalAdd(&laterAnimation);
    fx.chart.MouseDown(dmbLeft, 0, x0, y0);
    fx.chart.MouseMove(0, x0 + 5, y0 + 5);
    fx.chart.MouseUp(dmbLeft, 0, x0 + 5, y0 + 5);
    const std::vector<TChartMouseEvent> all{cmeDown, cmeMove, cmeUp};
    EXPECT_EQ(tool.Events, all);
    EXPECT_TRUE(laterTool.Events.empty()) << laterTool.Events.size();
    EXPECT_EQ(animation.Events, all);
    // The first animation never claims the mouse itself, so what stops this one is the claim the
    // tool made earlier, which still holds when the animations' turn comes.
    EXPECT_TRUE(laterAnimation.Events.empty()) << laterAnimation.Events.size();
    EXPECT_FALSE(fx.chart.Zoom()->Active) << "the taken press starts no zoom";
    fx.chart.Animations().Remove(&animation);
    fx.chart.Animations().Remove(&laterAnimation);
    laterTool.SetParentChart(nullptr);
    tool.SetParentChart(nullptr);
}

class TWheelRecorder : public TDuzCustomTool {
public:
    using TDuzCustomTool::TDuzCustomTool;
    // Keeps the kind and the amount together, so one comparison covers the order of the calls and
    // what each carried.
    void WheelMouseEvent(TWheelMouseEvent AEvent, int Delta, int, int) override { Events.push_back({AEvent, Delta}); }
    std::vector<std::pair<TWheelMouseEvent, int>> Events;
};

// The turn itself carries the wheel's delta; the up or down step after it carries one step.
TEST_F(ZoomTest, TheWheelsUpAndDownStepsCarryOneStep)
{
    TWheelRecorder tool;
    tool.SetParentChart(&fx.chart);
    fx.chart.Panning()->MouseWheel = pmwNone;
    bool handled = false;
    fx.chart.MouseWheel(0, 120, x0, y0, handled);
    // Twice the size of the first turn and the other way, to show that the step after it keeps the
    // sign but not the size: -240 is followed by -1.
    fx.chart.MouseWheel(0, -240, x0, y0, handled);
    using E = std::vector<std::pair<TWheelMouseEvent, int>>;
    EXPECT_EQ(tool.Events, (E{{wmeMove, 120}, {wmeUp, 1}, {wmeMove, -240}, {wmeDown, -1}}));
    tool.SetParentChart(nullptr);
}

TEST_F(ZoomTest, ADoubleClickOnAPointFiresTheSeriesDoubleClickInsteadOfItsClick)
{
    TChartSeries* s = fx.chart.Series(0);
    std::vector<QString> log;
    s->OnClick = [&](TChartSeries*, int i, TDuzMouseButton, TDuzShiftState, int, int) {
        log.push_back(QStringLiteral("click %1").arg(i));
    };
    s->OnDblClick = [&](TChartSeries*, int i, TDuzMouseButton, TDuzShiftState, int, int) {
        log.push_back(QStringLiteral("double %1").arg(i));
    };
    // Without zoom and panning, neither press can begin a drag, and both reach the series.
    fx.chart.Zoom()->Allow = false;
    fx.chart.AllowPanning = pmNone;
    const int x = s->CalcXPos(1), y = s->CalcYPos(1);
    fx.chart.MouseDown(dmbLeft, 0, x, y);
    fx.chart.MouseUp(dmbLeft, 0, x, y);
    // The shift state alone marks this press as the second of a double click. It must log the
    // double click and no further click, so the log ends with two entries for two presses.
    fx.chart.MouseDown(dmbLeft, ssDouble, x, y);
    fx.chart.MouseUp(dmbLeft, 0, x, y);
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("click 1"), QStringLiteral("double 1")}));
}

// Over a legend row the series and axis labels are not asked whether the mouse is theirs.
TEST(ChartMouseMove, OverALegendRowTheSeriesAreNotAsked)
{
    class TCountingSeries : public TTestSeries {
    public:
        using TTestSeries::TTestSeries;
        // Counts each time the series is asked for a hit and passes the question on, so the series
        // still answers as it would without the count.
        int Clicked(int X, int Y) override
        {
            ++asked;
            return TTestSeries::Clicked(X, Y);
        }
        int asked = 0;
    };
    ChartFixture fx;
    auto* s = new TCountingSeries(nullptr);
    fx.chart.AddSeries(s);
    s->AddXY(0, 0);
    s->AddXY(1, 1);
    s->SeriesCursor = -21;  // interested in the mouse
    fx.Render();
    const TRect r = fx.chart.Legend()->RectLegend();
    // An X of -1 means that no row has been found yet, and both loops stop once it is set.
    TPoint row{-1, -1};
    // Tries the legend's pixels one after another, because its rectangle also holds places that
    // belong to no row, where Clicked gives -1.
    for (int y = r.Top; y < r.Bottom && row.X < 0; ++y)
        for (int x = r.Left; x < r.Right && row.X < 0; ++x)
            if (fx.chart.Legend()->Clicked(x, y) != -1)
                row = {x, y};
    ASSERT_GE(row.X, 0) << "a legend row";
    fx.chart.MouseMove(0, row.X, row.Y);
    EXPECT_EQ(s->asked, 0);
    // Shows that the counter works: without this move, the zero above could also come from a
    // series that is never asked.
    fx.chart.MouseMove(0, s->CalcXPos(1), s->CalcYPos(1));
    EXPECT_GT(s->asked, 0) << "off the legend they are";
}

// --- hover ------------------------------------------------------------------------------

class TLeaveTool : public TDuzCustomTool {
    DUZ_CLASS(TLeaveTool)
public:
    using TDuzCustomTool::TDuzCustomTool;
    void ChartEvent(TChartToolEvent AEvent) override { Events.push_back(AEvent); }
    std::vector<TChartToolEvent> Events;
};
DUZ_IMPLEMENT_CLASS(TLeaveTool, TDuzCustomTool)

class HoverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.chart.Legend()->SetVisible(false);
        series = fx.AddSeries({0, 50, 100}, {0, 50, 100});
        fx.Render();
    }
    // The pixel of a point under the scales of the last render.
    TPoint At(int ValueIndex) { return {series->CalcXPos(ValueIndex), series->CalcYPos(ValueIndex)}; }
    ChartFixture fx;
    TTestSeries* series = nullptr;
};

TEST_F(HoverTest, MovingOverAPointEntersTheSeriesAndHighlightsThePoint)
{
    std::vector<QString> log;
    series->OnMouseEnter = [&](TChartSeries*) { log.push_back(QStringLiteral("enter")); };
    series->OnMouseLeave = [&](TChartSeries*) { log.push_back(QStringLiteral("leave")); };
    series->Selected()->Hover()->SetVisible(true);
    const TPoint p = At(1);
    fx.chart.MouseMove(0, p.X, p.Y);
    EXPECT_EQ(series->Selected()->HoverIndex(), 1);
    EXPECT_TRUE(series->IsMouseInside);
    fx.chart.MouseMove(0, p.X + 1, p.Y);  // still on the point: no second enter
    // The points run from the bottom left to the top right, so the top left corner of the chart
    // rectangle is clear of them.
    fx.chart.MouseMove(0, fx.chart.ChartRect.Left + 3, fx.chart.ChartRect.Top + 3);
    EXPECT_EQ(series->Selected()->HoverIndex(), -1);
    EXPECT_FALSE(series->IsMouseInside);
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("enter"), QStringLiteral("leave")}));
}

TEST_F(HoverTest, AnUninterestedSeriesIgnoresTheMouse)
{
    // With no highlighting, no handlers and no cursor of its own, the series has no use for the
    // mouse, so even a position right on a point is not claimed.
    series->Selected()->Hover()->SetVisible(false);
    const TPoint p = At(2);
    EXPECT_FALSE(fx.chart.CheckMouseSeries(p.X, p.Y));
    EXPECT_FALSE(series->IsMouseInside);
    // The chart's hover switch turns the series' highlighting off too.
    series->Selected()->Hover()->SetVisible(true);
    fx.chart.Hover()->SetVisible(false);
    EXPECT_FALSE(series->HoverEnabled());
    fx.chart.Hover()->SetVisible(true);
    EXPECT_TRUE(series->HoverEnabled());
}

TEST_F(HoverTest, AnInterestedSeriesKeepsTheHoveredPointInANewSelection)
{
    // An empty handler is enough to make the series interested; nothing here turns on the
    // highlighting.
    series->OnMouseEnter = [](TChartSeries*) {};
    ASSERT_FALSE(series->HasSelected());
    const TPoint p = At(2);
    EXPECT_TRUE(series->CheckMouse(p.X, p.Y));
    // Asked before Selected() is called, since that call would create the selection and hide
    // whether CheckMouse had done so.
    ASSERT_TRUE(series->HasSelected());
    EXPECT_EQ(series->Selected()->HoverIndex(), 2);
}

// Only a point takes the hover pen: index -1 (no point) never does, even while no point
// is hovered.
TEST_F(HoverTest, TheHoverPenGoesToTheHoveredPointOnly)
{
    series->Selected()->Hover()->SetVisible(true);
    TDuzPen* own = series->Pen();
    TDuzPen* hover = series->Selected()->Hover()->Pen();
    TCanvas3D* canvas = fx.chart.Canvas();
    for (const int hovered : {-1, 1}) {
        series->Selected()->SetHoverIndex(hovered);
        for (const int index : {-1, 0, 1}) {
            // True in one of the six combinations, hovered 1 with index 1. Comparing the two alone
            // would also match -1 with -1, which is no point at all.
            const bool takes = index != -1 && index == hovered;
            EXPECT_EQ(SeriesTryHoverPen(series, own, index), takes ? hover : own) << hovered << " " << index;
            EXPECT_EQ(PrepareHoverPen(series, canvas, index), takes) << hovered << " " << index;
        }
    }
}

TEST_F(HoverTest, ASeriesCursorClaimsTheMouseAndLeavingRestoresTheCursor)
{
    series->SeriesCursor = -21;  // a hand
    series->Selected();          // a selection to keep the hovered point in
    fx.chart.OriginalCursor = 0;
    const TPoint p = At(0);
    EXPECT_TRUE(fx.chart.CheckMouseSeries(p.X, p.Y));
    EXPECT_EQ(fx.chart.Cursor(), -21);
    // Off the point, the chart returns to its OriginalCursor, which is 0 here.
    fx.chart.MouseMove(0, fx.chart.ChartRect.Left + 3, fx.chart.ChartRect.Top + 3);
    EXPECT_EQ(fx.chart.Cursor(), 0);

    // The mouse leaving the chart: nothing stays highlighted and tools hear of it.
    TLeaveTool tool(nullptr);
    tool.SetParentChart(&fx.chart);
    fx.chart.MouseMove(0, p.X, p.Y);
    // The highlight has to be back first, or the -1 after leaving would prove nothing.
    EXPECT_EQ(series->Selected()->HoverIndex(), 0);
    fx.chart.InternalDoMouseLeave();
    EXPECT_EQ(series->Selected()->HoverIndex(), -1);
    EXPECT_EQ(tool.Events, (std::vector<TChartToolEvent>{cteMouseLeave}));
    tool.SetParentChart(nullptr);
}

// A series leaving the chart takes its cursor along: the chart goes back to the cursor it
// started with when it shows the series' cursor, the default one included.
TEST(SeriesCursor, ASeriesLeavingTheChartTakesItsCursorAlong)
{
    struct Case {
        int seriesCursor, chartCursor, original, expected;
    };
    // In the first case the chart shows the series' cursor and falls back to 0. In the second the
    // shared cursor is 0, which still counts as the series' own, so the chart goes to -3. In the
    // third the chart shows -3 while the series has -21, so nothing changes, although the original
    // is 0.
    for (const Case c : {Case{-21, -21, 0, 0}, Case{0, 0, -3, -3}, Case{-21, -3, 0, -3}}) {
        ChartFixture fx;
        TTestSeries* s = fx.AddSeries({0, 1}, {0, 1});
        s->SeriesCursor = c.seriesCursor;
        fx.chart.OriginalCursor = c.original;
        fx.chart.SetCursor(c.chartCursor);
        s->SetParentChart(nullptr);
        EXPECT_EQ(fx.chart.Cursor(), c.expected) << c.seriesCursor << " " << c.chartCursor;
        // Puts the series back, so the fixture ends with it on the chart where AddSeries left it.
        s->SetParentChart(&fx.chart);
    }
}

}  // namespace
}  // namespace duz::enginetest
