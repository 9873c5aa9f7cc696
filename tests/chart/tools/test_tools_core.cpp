// The tool family as a whole: registration, texts, shared routines, event routing, the
// property stream and the engine hooks the tools stand on.
#include "ToolsFixture.h"

#include "chart/support/PropertyStream.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/DuzStreamText.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/Titles.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/AxisTools.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/ScrollBarTools.h"
#include "platform/ui/Control.h"

#include <QBuffer>

#include <functional>
#include <map>
#include <set>

namespace duz::toolstest {

namespace {
// The basic set in the gallery's order, then the tools of their own units.
const std::vector<const char*> kRegistered = {
    "TCursorTool",     "TDragMarksTool",  "TAxisArrowTool",    "TDrawLineTool",  "TNearestTool",
    "TColorBandTool",  "TColorLineTool",  "TRotateTool",       "TChartImageTool", "TMarksTipTool",
    "TAnnotationTool", "TGridBandTool",   "TAxisScrollTool",   "TRectangleTool", "TClipSeriesTool",
    "TFullScreenTool", "TRepaintMonitor", "TAxisScrollBarTool", "TDuzCombo",      "TLegendScrollBar",
    "TAxisBreaksTool", "TDataTableTool",  "TArrowTool"};
}

// Registers the library once more after StartToolsLibrary and expects no trace of the second call.
// Each of the 23 names in kRegistered must be found exactly once, and their places must be
// consecutive: with TCursorTool at index k, TArrowTool at the end of the table must be at k + 22.
// Tools registered before or after that run do not disturb the test, since only the distance from
// the first name counts.
TEST(ToolRegistryTest, RegisteringTwiceKeepsEachClassOnceInOrder)
{
    StartToolsLibrary();
    RegisterDuzToolsLibrary();
    // Held by reference and used again after UnRegisterDuzToolsLibrary below, so it has to refer
    // to the live list; a copy would still hold TCursorTool at that point.
    const TDuzToolTypes& types = CheckDuzToolTypes();
    std::vector<int> positions;
    for (const char* name : kRegistered) {
        // The scan runs to the end of the list instead of stopping at the first match, so a class
        // registered twice gives found == 2. A class that is absent leaves at as -1, and that -1
        // then breaks the run check below as well.
        int found = 0, at = -1;
        for (int i = 0; i < types.Count(); ++i)
            if (types.Get(i)->ClassName() == QLatin1String(name)) {
                ++found;
                at = i;
            }
        EXPECT_EQ(found, 1) << name;
        positions.push_back(at);
        EXPECT_NE(FindClass(QString::fromLatin1(name)), nullptr) << name;
    }
    // In one run, in the table's order.
    for (std::size_t i = 1; i < positions.size(); ++i)
        EXPECT_EQ(positions[i], positions[0] + int(i)) << kRegistered[i];

    // The list of tool types is shared by the whole test process, so the library is registered
    // again right after the check. Without that last call, a later test that looks a tool up could
    // find the list empty.
    UnRegisterDuzToolsLibrary();
    EXPECT_EQ(types.IndexOf(&TCursorTool::StaticClassInfo()), -1);
    RegisterDuzToolsLibrary();
}

// Checks editor class, short text and long text of each tool against literals, then changes one
// message while the tools exist. The literals repeat the message table on purpose: a changed
// message has to be changed here too.
TEST(ToolTextsTest, DescriptionsComeFromTheMessageTableAtEachCall)
{
    StartToolsLibrary();
    struct Row {
        std::unique_ptr<TDuzCustomTool> tool;
        const char *editor, *description, *longDescription;
    };
    // Each row owns its tool, and the tools live until the end of the test. The lines after the
    // loop use rows[0], the cursor, and rows[12], the combo, by position, so a row inserted
    // between them shifts the second index.
    Row rows[] = {
        {std::make_unique<TCursorTool>(), "TCursorToolEditor", "Cursor",
         "Displays draggable Cursor lines on top of Series."},
        {std::make_unique<TDragMarksTool>(), "TDragMarksToolEditor", "Drag Marks",
         "Moves Series marks when dragging them with mouse."},
        {std::make_unique<TDrawLineTool>(), "TDrawLineEdit", "Draw Line",
         "Allows drawing custom lines by dragging the mouse."},
        {std::make_unique<TNearestTool>(), "TNearestToolEdit", "Nearest Point",
         "Displays a graphical signal when the mouse is moving near a series point."},
        {std::make_unique<TRotateTool>(), "TRotateToolEditor", "Rotate",
         "Allows rotating Chart dragging with mouse button."},
        {std::make_unique<TChartImageTool>(), "TChartImageToolEditor", "Image",
         "Displays a picture using the specified Series axes as boundaries. When the axis are zoomed or scrolled, "
         "the picture will follow the new boundaries."},
        {std::make_unique<TMarksTipTool>(), "TMarksTipToolEdit", "Mark Tips",
         "Displays \"tips\" or \"hints\" when the end-user moves or clicks the mouse over a series point."},
        {std::make_unique<TAnnotationTool>(), "TAnnotationToolEdit", "Annotation",
         "Displays custom text at any location inside Chart."},
        {std::make_unique<TRectangleTool>(), "TAnnotationToolEdit", "Rectangle",
         "Displays custom text at any location inside Chart within a resizable box."},
        {std::make_unique<TClipSeriesTool>(), "TSeriesToolEditor", "Clip Series",
         "Restricts Series painting outside Series associated axes boundaries."},
        {std::make_unique<TFullScreenTool>(), "", "Full Screen", "Show Chart maximized to full screen"},
        {std::make_unique<TRepaintMonitor>(), "TRepaintMonitorEditor", "Repaint Monitor",
         "Displays current repaint speed in Frames Per Second, and the total count of painted frames."},
        {std::make_unique<TDuzCombo>(), "TComboToolEditor", "ComboBox", "ComboBox"},
    };
    // The name of the class goes into every message, because all rows share the same three checks.
    // An empty editor string is a valid expectation: TFullScreenTool names no editor.
    for (const Row& r : rows) {
        const std::string name = r.tool->ClassName().toStdString();
        EXPECT_EQ(r.tool->GetEditorClass(), QLatin1String(r.editor)) << name;
        EXPECT_EQ(r.tool->Description(), QString::fromUtf8(r.description)) << name;
        EXPECT_EQ(r.tool->LongDescription(), QString::fromUtf8(r.longDescription)) << name;
    }
    // The same objects are asked a second time, so an answer that only holds for the first call
    // would show up here.
    EXPECT_EQ(rows[0].tool->Description(), QStringLiteral("Cursor"));
    EXPECT_EQ(rows[12].tool->Description(), QStringLiteral("ComboBox"));
    EXPECT_EQ(rows[12].tool->LongDescription(), QStringLiteral("ComboBox"));

    // The axis tools and the tools of their own units.
    struct Text {
        std::unique_ptr<TDuzCustomTool> tool;
        const char *editor, *description, *longDescription;
    } texts[] = {
        {std::make_unique<TAxisArrowTool>(), "TAxisArrowToolEditor", "Axis Arrows",
         "Displays clickable arrows at axis start and ending points, to scroll axis."},
        {std::make_unique<TColorBandTool>(), "TColorBandToolEditor", "Color Band",
         "Displays a coloured rectangle (band) at the specified axis and position."},
        {std::make_unique<TColorLineTool>(), "TColorLineToolEditor", "Color Line", "Displays a draggable line across axes."},
        {std::make_unique<TGridBandTool>(), "TGridBandToolEdit", "Grid Band",
         "Grid Band tool, use it to display a coloured rectangles (bands) at the grid lines of the specified axis and "
         "position."},
        {std::make_unique<TAxisScrollTool>(), "TAxisScrollEditor", "Axis Scroll",
         "Allows the scrolling of Axes by mouse dragging"},
        {std::make_unique<TAxisScrollBarTool>(), "TAxisScrollBarEditor", "Axis ScrollBar", "Scrolls an Axis"},
        {std::make_unique<TDuzScrollBar>(), "TScrollBarEditor", "Scrollbar", ""},
        {std::make_unique<TLegendScrollBar>(), "TScrollBarEditor", "Legend Scrollbar",
         "Displays a scrollbar at Chart Legend to enable scroll it by dragging the mouse."},
        {std::make_unique<TAxisBreaksTool>(), "TAxisBreaksEditor", "Axis Breaks",
         "Enables removal of specified axis segments"},
        {std::make_unique<TDataTableTool>(), "TDataTableEditor", "Data Table", "Displays a grid with Series data values."},
        {std::make_unique<TArrowTool>(), "TArrowToolEditor", "Arrow", "Draws an arrow between two points."},
    };
    for (const Text& t : texts) {
        const std::string name = t.tool->ClassName().toStdString();
        EXPECT_EQ(t.tool->GetEditorClass(), QLatin1String(t.editor)) << name;
        EXPECT_EQ(t.tool->Description(), QLatin1String(t.description)) << name;
        EXPECT_EQ(t.tool->LongDescription(), QLatin1String(t.longDescription)) << name;
    }

    // Another language: the texts follow the table.
    const QString saved = DuzMsg_CursorTool;
    // DuzMsg_CursorTool is a global, and rows[0] was built while it still held the English text. A
    // tool that stored its description when it was constructed would go on answering "Cursor" and
    // fail here. The check is an EXPECT, which does not leave the test on failure, so the line
    // that puts the saved text back still runs and later tests see the usual message.
    DuzMsg_CursorTool = QStringLiteral("Kurzor");
    EXPECT_EQ(rows[0].tool->Description(), QStringLiteral("Kurzor"));
    DuzMsg_CursorTool = saved;
}

// Covers how the visible index range of a series is turned into indices that can be used for a
// loop. A series without points gives false, and the two out values are not looked at in that
// case.
TEST_F(ToolsTest, FirstLastSeriesRange)
{
    TLineSeries* empty = AddLine({});
    int first = 0, last = 0;
    EXPECT_FALSE(DuzGetFirstLastSeries(empty, first, last));

    // Four points, so the valid indices are 0 to 3. The cases are: -1 and -1 stand for no range
    // set and give 0 to 3; 1 and 2 lie inside and stay as they are; 2 and 9 have the end pulled
    // back to 3; -5 and 3 have the start pulled up to 0.
    TLineSeries* s = AddLine({1, 2, 3, 4});
    struct Case {
        int firstVisible, lastVisible, first, last;
    } cases[] = {{-1, -1, 0, 3}, {1, 2, 1, 2}, {2, 9, 2, 3}, {-5, 3, 0, 3}};
    // The visible indices are written straight into the series with no paint in between, so each
    // case tests exactly the pair in its row and not one worked out from the axes.
    for (const Case& c : cases) {
        s->FirstVisibleIndex = c.firstVisible;
        s->LastVisibleIndex = c.lastVisible;
        EXPECT_TRUE(DuzGetFirstLastSeries(s, first, last));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

// An annotation made by CreateAnnotation knows its chart as its parent panel but is not in the
// chart's tool list, and it starts with a hidden shape and centred text. Code that uses one
// therefore has to show it, draw it and free it itself, as the delete at the end does here.
TEST_F(ToolsTest, CreateAnnotationAndIsVisible)
{
    TAnnotationTool* a = CreateAnnotation(chart.get(), chart.get());
    EXPECT_EQ(a->ParentPanel(), chart.get());
    EXPECT_EQ(chart->Tools().IndexOf(a), -1);  // private: not in the chart's list
    // IsVisible needs three things at once: a tool, a visible shape and an active tool. The checks
    // change one of them at a time. After SetActive(false) the shape is still visible, so that
    // false comes from the tool alone, and a null pointer is answered with false instead of being
    // followed.
    EXPECT_FALSE(IsVisible(a));
    EXPECT_EQ(a->Shape()->Alignment(), taCenter);
    a->Shape()->SetVisible(true);
    EXPECT_TRUE(IsVisible(a));
    a->SetActive(false);
    EXPECT_FALSE(IsVisible(a));
    EXPECT_FALSE(IsVisible(nullptr));
    delete a;
}

// Setters and repaint requests have to work while ParentPanel() is null, since a tool can be given
// its settings before it is given a chart. The values must be kept all the same, not dropped along
// with the request.
TEST_F(ToolsTest, ToolWithoutChartIgnoresRepaintRequests)
{
    TCursorTool cursor;
    cursor.SetXValue(5);
    cursor.SetStyle(cssVertical);
    cursor.RedrawCursor();
    TAnnotationTool annotation;
    annotation.SetPosition(ppCenter);
    annotation.Repaint();
    EXPECT_EQ(cursor.ParentPanel(), nullptr);
    EXPECT_EQ(cursor.XValue(), 5);
    EXPECT_EQ(cursor.Style(), cssVertical);
    EXPECT_EQ(annotation.Position(), ppCenter);

    // The same request on a chart reaches it.
    struct CountingChart : TChart {
        int invalidated = 0;
        // Counts the request and then passes it on to TChart, so the chart behaves as usual while
        // it is being counted.
        void Invalidate() override
        {
            ++invalidated;
            TChart::Invalidate();
        }
    } counting;
    annotation.SetParentChart(&counting);
    // Joining the chart may ask for a repaint of its own, so the count is set back to zero here
    // and the 1 expected below belongs to Repaint() alone.
    counting.invalidated = 0;
    annotation.Repaint();
    EXPECT_EQ(counting.invalidated, 1);
    // counting is declared after annotation and is therefore destroyed before it. Detaching here
    // means the annotation does not outlive its chart while still pointing to it.
    annotation.SetParentChart(nullptr);
}

// --- routing ---------------------------------------------------------------------------

namespace {
// A tool that records what reaches it. A press is taken by setting CancelMouse on the parent
// panel, which is how a tool tells the chart that neither later tools nor the zoom should get it.
// The panel is used without a null check, so the tool must be on a chart when events arrive.
struct GrabbingTool : TDuzCustomTool {
    using TDuzCustomTool::TDuzCustomTool;
    int presses = 0;
    bool grab = true;
    void ChartMouseEvent(TChartMouseEvent E, TDuzMouseButton, TDuzShiftState, int, int) override
    {
        // Moves and releases are ignored, so presses goes up once for each press, however many
        // other mouse events surround it.
        if (E != cmeDown)
            return;
        ++presses;
        if (grab)
            ParentPanel()->CancelMouse = true;
    }
    std::vector<TChartKeyEvent> keys;
    std::uint16_t lastKey = 0;
    // Keeps the order of the key events and the code carried by the latest one. Key is passed by
    // reference and a tool could change it for whoever comes next; this one only reads it.
    void ChartKeyEvent(TChartKeyEvent E, std::uint16_t& Key, QChar&, TDuzShiftState) override
    {
        keys.push_back(E);
        lastKey = Key;
    }
};
}  // namespace

// Tools are offered a press in the order in which they were added. Two identical tools make the
// outcome depend on that order alone: the first counts the press and sets CancelMouse, and the
// second stays at 0.
TEST_F(ToolsTest, OfTwoToolsTakingAPressOnlyTheFirstSeesIt)
{
    AddLine({1, 5, 2});
    auto* first = AddTool<GrabbingTool>();
    auto* second = AddTool<GrabbingTool>();
    Paint();
    Down(200, 150);
    EXPECT_EQ(first->presses, 1);
    EXPECT_EQ(second->presses, 0);

    // The grabbed press starts no zoom; an ungrabbed one does.
    EXPECT_FALSE(chart->Zoom()->Active);
    // The button is released before the second press so that the two presses stay separate. With
    // grab off in both tools, the press passes the first, raises the second from 0 to 1 and goes
    // on to start the zoom.
    Up(200, 150);
    first->grab = false;
    second->grab = false;
    Down(200, 150);
    EXPECT_EQ(second->presses, 1);
    EXPECT_TRUE(chart->Zoom()->Active);
    // Releases the button again, so the zoom started by this press does not stay open when the
    // test ends.
    Up(200, 150);
}

// Sends the keys through the host control instead of calling the tool directly, so the whole way
// from control to chart to tool is tested.
TEST_F(ToolsTest, KeysOfTheControlReachTheToolsAsDownUpAndPress)
{
    auto* tool = AddTool<GrabbingTool>();
    ::TCustomPaintControl* control = host->Control();
    // Three calls give three events in the same order. The press carries its character in Key, so
    // lastKey ends as the code of 'x' and no longer as VK_DOWN.
    control->KeyDown(VK_DOWN, 0);
    control->KeyUp(VK_DOWN, 0);
    control->KeyPress(QChar(u'x'));
    ASSERT_EQ(tool->keys.size(), 3u);
    EXPECT_EQ(tool->keys[0], ckeDown);
    EXPECT_EQ(tool->keys[1], ckeUp);
    EXPECT_EQ(tool->keys[2], ckePress);
    EXPECT_EQ(tool->lastKey, u'x');
    // An inactive tool stays on the chart but gets no keys: the count has to stay at 3 after one
    // more KeyDown.
    tool->SetActive(false);
    control->KeyDown(VK_DOWN, 0);
    EXPECT_EQ(tool->keys.size(), 3u);
}

// The hint text and its switch are set on the chart and read from the control that hosts it, then
// the text is read from the chart again. Both sides must give the same answer.
TEST_F(ToolsTest, PanelHintIsTheControlsHint)
{
    chart->SetHint(QStringLiteral("tip"));
    chart->SetShowHint(true);
    EXPECT_EQ(host->Control()->Hint(), QStringLiteral("tip"));
    EXPECT_TRUE(host->Control()->ShowHint());
    EXPECT_EQ(chart->Hint(), QStringLiteral("tip"));
}

// --- window picture and XOR ----------------------------------------------------------------

TEST_F(ToolsTest, ShowScreenShowsTheWindowPictureAsItStands)
{
    // The first paint draws the chart and fills the window picture; the pixel set below then
    // differs from anything the chart itself puts there.
    AddLine({1, 5, 2});
    Paint();
    // Something drawn on the window picture between paints…
    chart->ScreenBitmap()->Image().setPixel(5, 5, qRgb(255, 0, 0));
    // ShowScreen asks for the window picture to be shown again without drawing the chart. The red
    // pixel appears in two notations: qRgb(255, 0, 0) takes red first, while TColor keeps red in
    // its lowest byte, so the same red is 0x0000FF below.
    chart->ShowScreen();
    const QImage shown = Paint();
    // …is shown as it is: no back-buffer copy over it, no chart drawing.
    EXPECT_EQ(Pixel(shown, 5, 5), TColor(0x0000FF));
    // A full repaint draws the chart again.
    chart->Invalidate();
    // Invalidate is what tells this paint apart from the one before: the chart is drawn anew and
    // covers the pixel, so the red has to be gone.
    const QImage full = Paint();
    EXPECT_NE(Pixel(full, 5, 5), TColor(0x0000FF));
}

namespace {
// Draws a red square in the chart's corner after each paint, and asks for no repaint of its own.
struct SquareTool : TDuzCustomTool {
    using TDuzCustomTool::TDuzCustomTool;
    // Draws only at cteAfterDraw, when the chart has finished, so nothing of the chart can cover
    // the square. The other events return at once.
    void ChartEvent(TChartToolEvent E) override
    {
        if (E != cteAfterDraw)
            return;
        // Brush and pen are set on each call because the chart draws with the same canvas and
        // leaves its own settings on it. The clear pen keeps an outline from being added, and the
        // area from 2 to 12 holds the pixel (6, 6) that the test below reads.
        TCanvas3D* canvas = ParentPanel()->Canvas();
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(0x0000FF);
        canvas->Pen()->SetStyle(psClear);
        canvas->FillRect({2, 2, 12, 12});
    }
};
}  // namespace

// The window shows a tool from the paint after it joins (or leaves) the chart, not only
// after the chart's next change.
TEST_F(ToolsTest, AToolJoiningOrLeavingTheChartIsShownAtTheNextPaint)
{
    // A plain white chart makes pixel (6, 6) white whenever the square is absent, so this single
    // pixel tells whether the tool was drawn.
    PlainWhiteChart();
    AddLine({1, 5, 2});
    // Two ways of putting a tool on a chart that must have the same effect. SquareTool draws
    // through ParentPanel(), so the Tools().Add way works only if adding to the list also sets the
    // tool's chart.
    const struct {
        const char* way;
        std::function<void(TDuzCustomTool*)> join;
    } cases[] = {
        {"SetParentChart", [this](TDuzCustomTool* t) { t->SetParentChart(chart.get()); }},
        {"Tools().Add", [this](TDuzCustomTool* t) { chart->Tools().Add(t); }},
    };
    for (const auto& c : cases) {
        // One paint before the one that is checked uses up repaints still waiting from the setup
        // or from the previous way, so a change seen after the join is caused by the join.
        Paint();
        EXPECT_EQ(Pixel(Paint(), 6, 6), TColor(0xFFFFFF)) << c.way;
        auto* tool = new SquareTool(chart.get());
        c.join(tool);
        EXPECT_EQ(Pixel(Paint(), 6, 6), TColor(0x0000FF)) << c.way << ": the new tool is drawn";
        // The tool leaves by SetParentChart(nullptr) in both cases, including the one where it
        // came in through the list. Nothing here calls Invalidate: joining and leaving have to ask
        // for the repaint themselves, and SquareTool asks for none.
        tool->SetParentChart(nullptr);
        EXPECT_EQ(Pixel(Paint(), 6, 6), TColor(0xFFFFFF)) << c.way << ": the tool that left is not drawn";
        // Deleted only after it has left the chart and the chart has been painted without it, so
        // the white pixel above comes from leaving and not from the tool being destroyed.
        delete tool;
    }
}

// An axis turns values into pixels and back through routines that can be replaced from outside.
// The test swaps them, checks that the axis uses the new ones, and then gets the axis' own ones
// back.
TEST_F(ToolsTest, AxisPositionRoutinesAreReplacedAndPutBack)
{
    AddLine({0, 10});
    Paint();
    TChartAxis* a = chart->GetBottomAxis();
    // Both answers of the untouched axis are recorded first. ownPoint need not be 0.5, because the
    // pixel in between is a whole number, so the way back is later compared with this recorded
    // value and not with 0.5.
    const int own = a->CalcPosValue(0.5);
    const double ownPoint = a->CalcPosPoint(own);
    const TAxisCalcPosValue old = a->GetCalcXPosValue();
    EXPECT_EQ(old(0.5), own);
    // The new routine holds its own copy of the former one and adds 7 pixels to its result. It
    // must call that copy and not a->CalcPosValue, which would lead back into this routine without
    // end. The bottom axis is horizontal, so CalcPosValue goes through the X routine and gives own
    // + 7, while the Y routine is left as it was.
    a->SetCalcXPosValue([old](double v) { return old(v) + 7; });
    // Ignores its argument, so 42 can only come from this routine, whatever pixel is asked for.
    a->SetCalcPosPoint([](int) { return 42.0; });
    EXPECT_EQ(a->CalcPosValue(0.5), own + 7);
    EXPECT_EQ(a->CalcYPosValue(0.5), a->GetCalcYPosValue()(0.5));  // the other one is the axis' own
    EXPECT_EQ(a->CalcPosPoint(3), 42.0);
    // Setting the orientation puts the axis' own routines back.
    a->SetHorizontal(a->Horizontal());
    EXPECT_EQ(a->CalcPosValue(0.5), own);
    EXPECT_DOUBLE_EQ(a->CalcPosPoint(own), ownPoint);
}

// Three hooks are set together and checked with one paint: the drawing of single points, the
// drawing of an axis grid, and the room kept for axis labels. A second paint then shows that a
// point the hook leaves out is really not drawn.
TEST_F(ToolsTest, ChartHooksForPointsGridsAndLabelRoom)
{
    TLineSeries* s = AddLine({1, 5, 2, 8});
    Paint();
    // A copy of the chart's rectangle before any hook is set, to measure the extra label room
    // against.
    const TRect plain = chart->ChartRect;
    std::vector<int> drawn;
    // With this hook set, the chart leaves the drawing of a point to it, so it has to call
    // DrawValue itself. That call must not come back to the hook: each index is expected in drawn
    // exactly once.
    chart->OnDrawValue = [&](TChartSeries* Series, int Index) {
        drawn.push_back(Index);
        Series->DrawValue(Index);
    };
    int grids = 0;
    chart->GetLeftAxis()->OnDrawGrids = [&](TObject* Sender) {
        EXPECT_EQ(Sender, chart->GetLeftAxis());
        ++grids;
    };
    chart->GetLeftAxis()->Grid()->SetVisible(false);  // the hook runs also without grid lines
    // Gets the position worked out for an axis' labels and returns the one to use. Adding 30 for
    // the bottom axis moves the lower edge of the chart rectangle up by 30 pixels, which is the
    // plain.Bottom - 30 checked below; other axes get their value back unchanged.
    chart->Axes().CalcPosLabels = [&](TChartAxis* Axis, int Value) {
        return Axis == chart->GetBottomAxis() ? Value + 30 : Value;
    };
    // Assigning a hook is not relied on to ask for a repaint, so the chart is invalidated here to
    // make the next paint draw it and run the hooks.
    chart->Invalidate();
    Paint();
    // Besides the order, the exact list shows that one paint draws the series once; a second pass
    // would repeat the indices. The single grid call shows the same for the left axis.
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(grids, 1);
    EXPECT_EQ(chart->ChartRect.Bottom, plain.Bottom - 30);
    // A point the hook does not draw is missing from the line.
    chart->OnDrawValue = [&](TChartSeries* Series, int Index) {
        // The line from point 2 to point 3 is drawn together with point 3, so leaving out index 3
        // removes that last stretch while the rest of the line stays.
        if (Index != 3)
            Series->DrawValue(Index);
    };
    // The extra label room is taken away before the second paint, which brings the usual layout
    // back.
    chart->Axes().CalcPosLabels = nullptr;
    chart->Invalidate();
    const QImage without = Paint();
    // The middle of the missing stretch: half way between points 2 and 3 across, and between their
    // values 2 and 8 in height. The positions are asked for after the paint, so they belong to the
    // layout just drawn.
    const TPoint p{(s->CalcXPos(2) + s->CalcXPos(3)) / 2, (s->CalcYPos(2) + s->CalcYPos(3)) / 2};
    int green = 0;
    // Looks at five pixels, from two above the middle to two below, so that rounding of the line's
    // position or a small width cannot hide a line that was drawn after all.
    for (int dy = -2; dy <= 2; ++dy)
        green += Pixel(without, p.X, p.Y + dy) == TColor(0x00FF00);
    EXPECT_EQ(green, 0);
    chart->OnDrawValue = nullptr;
}

// The device canvas draws XOR only on images, not into a metafile; the antialiasing
// canvas always offers it (its XOR lines go through an inner device canvas).
TEST_F(ToolsTest, XorModeWhileMetafilingByCanvas)
{
    const struct {
        const char* name;
        bool plain;
        bool duringMetafile;
    } cases[] = {{"device canvas", true, false}, {"antialiasing canvas", false, true}};
    AddLine({1, 5, 2});
    // The answer is needed in the middle of writing the metafile, when the canvas is in its
    // metafile state. The annotation serves as a way in: its OnBeforeDraw runs while the chart is
    // being drawn and asks the canvas there.
    auto* probe = AddTool<TAnnotationTool>();
    probe->SetText(QStringLiteral("x"));
    for (const auto& c : cases) {
        if (c.plain)
            PlainCanvas();
        else
            chart->SetInternalCanvas(new TGDIPlusCanvas);
        Paint();
        EXPECT_TRUE(chart->Canvas()->SupportsXORMode()) << c.name;
        // Starts as the opposite of what is expected. If OnBeforeDraw were never called, the value
        // would stay wrong and the check would fail, instead of passing without having asked
        // anything.
        bool duringMetafile = !c.duringMetafile;
        probe->OnBeforeDraw = [&](TObject*) { duringMetafile = chart->Canvas()->SupportsXORMode(); };
        chart->DuzCreateMetafile(true, chart->GetRectangle());
        // The handler refers to a variable of this round of the loop, so it is removed before the
        // round ends; a later paint would otherwise write to a variable that no longer exists.
        probe->OnBeforeDraw = nullptr;
        EXPECT_EQ(duringMetafile, c.duringMetafile) << c.name;
    }
}

// --- property stream ------------------------------------------------------------------------

TEST_F(ToolsTest, CursorAxisAnnotationSurvivesTheStream)
{
    // The source has no chart, so nothing in the stream can depend on one. Asking it for
    // AxisAnnotation() is enough to give it the annotation whose text and visibility are stored.
    TCursorTool source;
    source.SetStyle(cssVertical);
    source.SetHorizSize(7);
    source.AxisAnnotation()->SetText(QStringLiteral("axis text"));
    source.AxisAnnotation()->Shape()->SetVisible(true);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(buffer);
    writer.WriteComponent(&source);
    // The buffer is closed and opened again for reading, which also puts its position back to the
    // start, where the stored cursor begins.
    buffer.close();

    // The target is on the chart and has an annotation of its own before it is read. The reader
    // therefore has to replace a living child, and the new child must take over the links of the
    // old one: owned by the cursor, with the cursor's chart as its panel, and not in the chart's
    // tool list.
    TCursorTool target(chart.get());
    target.SetParentChart(chart.get());
    TAnnotationTool* made = target.AxisAnnotation();  // the one the stream replaces
    (void)made;
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    reader.ReadComponent(&target);

    EXPECT_EQ(target.Style(), cssVertical);
    EXPECT_EQ(target.HorizSize(), 7);
    // An ASSERT, because the checks after it use the annotation. HasAxisAnnotation() is asked
    // before AxisAnnotation(), which hands one out even where none was read.
    ASSERT_TRUE(target.HasAxisAnnotation());
    TAnnotationTool* read = target.AxisAnnotation();
    EXPECT_EQ(read->Text(), QStringLiteral("axis text"));
    EXPECT_TRUE(IsVisible(read));
    EXPECT_EQ(read->Owner(), &target);
    EXPECT_EQ(read->ParentPanel(), chart.get());
    EXPECT_EQ(chart->Tools().IndexOf(read), -1);
}

TEST_F(ToolsTest, ToolsSurviveTheChartStreamWithTheirSettings)
{
    auto* line = AddTool<TDrawLineTool>();
    line->Lines()->AddLine(1, 2, 3, 4)->SetStyle(dlRectangle);
    line->Lines()->Get(0)->Pen()->SetColor(0x123456);
    auto* combo = AddTool<TDuzCombo>();
    combo->SetItems({QStringLiteral("a"), QStringLiteral("b")});
    combo->SetItemIndex(1);

    // Lines is a list and not a simple value, so the test first makes sure that it counts as a
    // stored property; otherwise the missing line below would be harder to explain.
    QStringList names = StoredPropertyNames(line);
    EXPECT_TRUE(names.join(u'\n').contains(QStringLiteral("Lines")));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(buffer);
    writer.WriteComponent(line);
    writer.WriteComponent(combo);
    buffer.close();

    TDrawLineTool line2;
    TDuzCombo combo2;
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    // Both components are in one stream without a name to find them by, so they are read in the
    // order in which they were written, each into a tool of its own class.
    reader.ReadComponent(&line2);
    reader.ReadComponent(&combo2);
    ASSERT_EQ(line2.Lines()->Count(), 1);
    TDrawLine* l = line2.Lines()->Get(0);
    // The first and the last of the four numbers given to AddLine(1, 2, 3, 4) are checked, which
    // shows that the two end points came back in the right order.
    EXPECT_FLOAT_EQ(l->X0(), 1);
    EXPECT_FLOAT_EQ(l->Y1(), 4);
    EXPECT_EQ(l->Style(), dlRectangle);
    // The pen belongs to the single line and not to the tool. HasPen() is asserted first, so the
    // colour below is that of a pen that was read.
    ASSERT_TRUE(l->HasPen());
    EXPECT_EQ(l->Pen()->Color(), TColor(0x123456));
    // Index 1 means something only together with the two items, so both have to come back.
    EXPECT_EQ(combo2.Items().size(), 2);
    EXPECT_EQ(combo2.ItemIndex(), 1);
}

// A combo comes back with the cursor and sizing it was given, its own starting values
// included (the hand cursor and fixed size) and the annotation's (no cursor, auto size).
TEST_F(ToolsTest, ComboCursorAndAutoSizeSurviveTheStream)
{
    // The danger lies in values left out of the stream because they equal a default. With cursor 0
    // and auto size on, a stream that went by the annotation's defaults would write nothing, and
    // the new combo would keep its hand cursor and fixed size. The pair crHandPoint and false is
    // the combo's own start, and the remaining pairs mix the two or use a third cursor.
    struct Case {
        int cursor;
        bool autoSize;
    } cases[] = {{0, true}, {0, false}, {crHandPoint, false}, {crHandPoint, true}, {crCross, false}};
    for (const Case& c : cases) {
        TDuzCombo source;
        source.SetCursor(c.cursor);
        source.SetAutoSize(c.autoSize);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TWriter writer(buffer);
        writer.WriteComponent(&source);
        buffer.close();

        TDuzCombo target;
        buffer.open(QIODevice::ReadOnly);
        TReader reader(buffer);
        reader.ReadComponent(&target);
        EXPECT_EQ(target.Cursor(), c.cursor) << c.cursor << " " << c.autoSize;
        EXPECT_EQ(target.AutoSize(), c.autoSize) << c.cursor << " " << c.autoSize;
    }
}

TEST_F(ToolsTest, AxisToolsSurviveTheStreamWithTheirAxesAndChildren)
{
    AddLine({1, 2, 3});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The three source tools live only in this block. They have to be gone before the tools to
        // be read join the same chart and the same axes, or two sets would share the axes and the
        // checks could not tell whose effect they see.
        TColorBandTool band;
        band.SetParentChart(chart.get());
        band.SetAxis(chart->GetLeftAxis());
        band.SetStartValue(1.5);
        band.SetEndValue(2.5);
        band.SetResizeEnd(true);
        band.EndLinePen()->SetColor(0x123456);
        TAxisBreaksTool breaks;
        breaks.SetParentChart(chart.get());
        breaks.SetAxis(chart->GetBottomAxis());
        breaks.Breaks()->Add(0.5, 1.0)->SetAxisBreakStyle(tabLine);
        TAxisScrollBarTool bar;
        bar.SetParentChart(chart.get());
        bar.SetAxis(chart->GetLeftAxis());
        bar.SetMargin(9);
        TWriter writer(buffer);
        writer.WriteComponent(&band);
        writer.WriteComponent(&breaks);
        writer.WriteComponent(&bar);
    }
    buffer.close();
    // The breaks tool hooks OnDrawAxis of its axis and must let go of it when it is destroyed.
    // This also sets the starting point for the check below: the hook is empty now, so finding it
    // set after the reading shows that the reading did it.
    EXPECT_FALSE(bool(chart->GetBottomAxis()->OnDrawAxis));

    // Read into tools already on the chart, as a chart file gives them their chart first.
    auto* band = AddTool<TColorBandTool>();
    auto* breaks = AddTool<TAxisBreaksTool>();
    auto* bar = AddTool<TAxisScrollBarTool>();
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    reader.ReadComponent(band);
    reader.ReadComponent(breaks);
    reader.ReadComponent(bar);

    // The tool must come back with the chart's own axis object and not a copy of it, so pointers
    // are compared.
    EXPECT_EQ(band->Axis(), chart->GetLeftAxis());
    EXPECT_DOUBLE_EQ(band->StartValue(), 1.5);
    EXPECT_TRUE(band->ResizeEnd());
    // ResizeStart was not set, so it has to stay off although its counterpart was switched on.
    EXPECT_FALSE(band->ResizeStart());
    EXPECT_EQ(band->EndLinePen()->Color(), TColor(0x123456));
    // The end line is a child that follows the band: it takes its value from EndValue, here 2.5,
    // and its axis from the band. Like the cursor's annotation it is kept out of the chart's tool
    // list, and it has no owner.
    EXPECT_DOUBLE_EQ(band->EndLine()->Value(), 2.5);
    EXPECT_EQ(band->EndLine()->Axis(), chart->GetLeftAxis());
    EXPECT_EQ(band->EndLine()->Owner(), nullptr);
    EXPECT_EQ(chart->Tools().IndexOf(band->EndLine()), -1);

    EXPECT_EQ(breaks->Axis(), chart->GetBottomAxis());
    ASSERT_EQ(breaks->Breaks()->Count(), 1);
    EXPECT_EQ(breaks->Breaks()->Get(0)->AxisBreakStyle(), tabLine);
    EXPECT_TRUE(bool(chart->GetBottomAxis()->OnDrawAxis));  // hooked through SetAxis

    EXPECT_EQ(bar->Axis(), chart->GetLeftAxis());
    EXPECT_EQ(bar->Margin(), 9);
    // The scroll bar reserves room beside its axis: its size, 18 unless changed, plus the margin
    // of 9 that was read, 27 in all. The sum is right only if the room was worked out again after
    // both the axis and the margin had come back.
    EXPECT_EQ(chart->GetLeftAxis()->IExtraSpace, 18 + 9);
}

// --- application hints ------------------------------------------------------------------------

TEST(ApplicationHintTest, HintWindowStateAndCancel)
{
    // Application is shared by the whole process, so the test starts by resetting it and resets it
    // again at the end; the changed hint colour would otherwise be found by later tests.
    ResetApplication();
    EXPECT_EQ(Application->HintColor(), clInfoBk);
    EXPECT_EQ(Application->HintPause(), 500);
    EXPECT_EQ(Application->HintHidePause(), 2500);
    Application->SetHintColor(0x00FFFF);
    // Shows a hint directly, without waiting for HintPause. The text and the place can be read
    // while it is active, and CancelHint empties the text. The leading :: picks the platform's
    // point type, not the chart's.
    Application->ActivateHint({30, 40}, QStringLiteral("12.5"));
    EXPECT_EQ(Application->ActiveHint(), QStringLiteral("12.5"));
    EXPECT_EQ(Application->ActiveHintPos(), (::TPoint{30, 40}));
    Application->CancelHint();
    EXPECT_TRUE(Application->ActiveHint().isEmpty());
    ResetApplication();
}

TEST(ScreenTest, DesktopRectCoversTheScreensOrThePrimaryScreen)
{
    ResetApplication();
    // With no desktop rectangle set, the desktop is the primary screen, starting at 0, 0.
    EXPECT_EQ(Screen->DesktopRect(), ::Rect(0, 0, Screen->Width(), Screen->Height()));
    // A second screen to the left of the primary one gives the desktop a negative left edge: from
    // -1280 to 1920 it is 3200 wide. Code that takes 0 as the left edge would miss that screen, so
    // the full screen tool is asked too.
    Screen->SetDesktopRect(::Rect(-1280, 0, 1920, 1080));
    EXPECT_EQ(Screen->DesktopRect(), ::Rect(-1280, 0, 1920, 1080));
    EXPECT_EQ(TFullScreenTool::ScreenDesktopRect().Left, -1280);
    // Puts the desktop back to a single screen for the tests that follow.
    ResetApplication();
}

}  // namespace duz::toolstest

namespace duz::toolstest {

// The published defaults of the tools: a fresh tool holds each of them, and a declared
// default (which decides what a stored chart leaves out) agrees with the tool's own.
TEST(ToolDefaultsTest, FreshToolsHoldTheirPublishedDefaults)
{
    StartToolsLibrary();
    // Colours are given as decimal numbers: 15790320 is 0xF0F0F0 and 16711680 is 0xFF0000.
    // Switches are 0 or 1.
    struct Row {
        const char *tool, *property, *value;  // enumerations by name, the rest as numbers
    } rows[] = {
        {"TCursorTool", "ClickTolerance", "3"},     {"TCursorTool", "FollowMouse", "0"},
        {"TCursorTool", "FullRepaint", "0"},        {"TCursorTool", "HorizSize", "0"},
        {"TCursorTool", "ScopeSize", "4"},          {"TCursorTool", "ScopeStyle", "scsRectangle"},
        {"TCursorTool", "Snap", "0"},               {"TCursorTool", "SnapStyle", "ssDefault"},
        {"TCursorTool", "Style", "cssBoth"},        {"TCursorTool", "UseSeriesZ", "0"},
        {"TCursorTool", "VertSize", "0"},           {"TCursorTool", "Active", "1"},
        {"TAnnotationTool", "AutoSize", "1"},       {"TAnnotationTool", "ClipText", "1"},
        {"TAnnotationTool", "Cursor", "0"},         {"TAnnotationTool", "Draw3D", "0"},
        {"TAnnotationTool", "Position", "ppLeftTop"}, {"TAnnotationTool", "PositionUnits", "muPixels"},
        {"TAnnotationTool", "TextAlignment", "taLeftJustify"}, {"TAnnotationTool", "Z", "0"},
        {"TRectangleTool", "AllowDrag", "1"},       {"TRectangleTool", "AllowResize", "1"},
        {"TRectangleTool", "AutoSize", "0"},        {"TRectangleTool", "Cursor", "-21"},
        {"TRectangleTool", "PositionUnits", "muPixels"},
        {"TRepaintMonitor", "Interval", "1000"},    {"TRepaintMonitor", "Mode", "rmFrames"},
        {"TRepaintMonitor", "ShowChart", "1"},
        {"TDuzCombo", "AutoHide", "0"},             {"TDuzCombo", "ItemIndex", "-1"},
        {"TDuzCombo", "Cursor", "-21"},
        {"TDrawLineTool", "Button", "mbLeft"},      {"TDrawLineTool", "ClickTolerance", "0"},
        {"TDrawLineTool", "EnableDraw", "1"},       {"TDrawLineTool", "EnableSelect", "1"},
        {"TDrawLineTool", "FullRepaint", "0"},      {"TDrawLineTool", "SelectNewLines", "1"},
        {"TDrawLineTool", "Style", "dlLine"},
        {"TNearestTool", "Distance", "0"},          {"TNearestTool", "DrawLine", "1"},
        {"TNearestTool", "FullRepaint", "1"},       {"TNearestTool", "Hint", "0"},
        {"TNearestTool", "HintStyle", "smsLabelValue"}, {"TNearestTool", "Size", "20"},
        {"TNearestTool", "Style", "hsCircle"},
        {"TMarksTipTool", "HideDelay", "2500"},     {"TMarksTipTool", "MouseAction", "mtmMove"},
        {"TMarksTipTool", "MouseDelay", "500"},     {"TMarksTipTool", "Style", "smsLabelOrValue"},
        {"TMarksTipTool", "SystemHints", "1"},
        {"TColorLineTool", "AllowDrag", "1"},       {"TColorLineTool", "AnnotationValue", "0"},
        {"TColorLineTool", "ClickTolerance", "3"},  {"TColorLineTool", "DragRepaint", "0"},
        {"TColorLineTool", "Draw3D", "1"},          {"TColorLineTool", "DrawBehind", "0"},
        {"TColorLineTool", "NoLimitDrag", "0"},     {"TColorLineTool", "Style", "clCustom"},
        {"TColorBandTool", "AllowDrag", "1"},       {"TColorBandTool", "Color", "16777215"},
        {"TColorBandTool", "Cursor", "0"},          {"TColorBandTool", "DrawBehind", "1"},
        {"TColorBandTool", "DrawBehindAxes", "0"},  {"TColorBandTool", "NoLimitDrag", "1"},
        {"TColorBandTool", "Transparency", "0"},
        {"TAxisArrowTool", "HeadWidth", "8"},       {"TAxisArrowTool", "Length", "16"},
        {"TAxisArrowTool", "Position", "aaBoth"},   {"TAxisArrowTool", "ScrollInverted", "0"},
        {"TAxisArrowTool", "ScrollPercent", "10"},  {"TAxisArrowTool", "SizePercent", "50"},
        {"TRotateTool", "Button", "mbLeft"},        {"TRotateTool", "Cursor", "-21"},
        {"TRotateTool", "Inertia", "0"},            {"TRotateTool", "Inverted", "0"},
        {"TRotateTool", "Speed", "50"},             {"TRotateTool", "Style", "rsAll"},
        {"TFullScreenTool", "Active", "0"},         {"TFullScreenTool", "ReleaseKey", "27"},
        {"TAxisScrollBarTool", "AllowResize", "1"}, {"TAxisScrollBarTool", "Margin", "5"},
        {"TAxisScrollBarTool", "Arrows", "1"},      {"TAxisScrollBarTool", "AutoRepeat", "1"},
        {"TAxisScrollBarTool", "BackColor", "15790320"}, {"TAxisScrollBarTool", "Bevel", "bvRaised"},
        {"TAxisScrollBarTool", "InitialDelay", "250"}, {"TAxisScrollBarTool", "MinThumbSize", "4"},
        {"TAxisScrollBarTool", "RoundSize", "0"},   {"TAxisScrollBarTool", "Size", "18"},
        {"TAxisScrollBarTool", "ThumbSize", "0"},
        {"TLegendScrollBar", "AllowResize", "0"},   {"TLegendScrollBar", "Size", "18"},
        {"TSelectorTool", "AllowDrag", "1"},        {"TSelectorTool", "AllowResizeChart", "0"},
        {"TSelectorTool", "Cursor", "-21"},         {"TSelectorTool", "HandleSize", "3"},
        {"TSeriesBandTool", "Condition", "bcAll"},  {"TSeriesBandTool", "DrawBehindSeries", "1"},
        {"TSeriesBandTool", "Transparency", "0"},
        {"TGanttTool", "AllowDrag", "1"},           {"TGanttTool", "AllowResize", "1"},
        {"TGanttTool", "CursorDrag", "-21"},        {"TGanttTool", "CursorResize", "-9"},
        {"TGanttTool", "MinPixels", "5"},
        {"TDragPointTool", "DragStyle", "dsBoth"},
        {"TPageNumTool", "ButtonWidth", "12"},      {"TPageNumTool", "ShowButtons", "1"},
        {"TPageNumTool", "TextAlignment", "taCenter"},
        {"TPieTool", "Style", "ptFocus"},
        {"TLightTool", "DrawStyle", "ldsAfterChart"}, {"TLightTool", "Factor", "10"},
        {"TLightTool", "FollowMouse", "0"},         {"TLightTool", "Left", "-1"},
        {"TLightTool", "Style", "lsLinear"},        {"TLightTool", "Top", "-1"},
        {"TSurfaceNearestTool", "CellColor", "255"}, {"TSurfaceNearestTool", "ColumnColor", "32768"},
        {"TSurfaceNearestTool", "RowColor", "16711680"},
        {"TAxisBreaksTool", "GapSize", "5"},
        {"TDataTableTool", "AutoPosition", "1"},    {"TDataTableTool", "ClipText", "1"},
        {"TDataTableTool", "Inverted", "0"},        {"TDataTableTool", "Left", "0"},
        {"TDataTableTool", "Top", "0"},
    };
    for (const Row& r : rows) {
        const std::string where = std::string(r.tool) + "." + r.property;
        // Classes are found by name, so the table can hold tools whose headers are not included
        // here. StartToolsLibrary has to run first.
        const TClassInfo* info = FindClass(QString::fromLatin1(r.tool));
        ASSERT_NE(info, nullptr) << where;
        // Made without an owner, so the unique_ptr is the only one to free it.
        std::unique_ptr<TObject> tool(info->Factory(nullptr));
        const TPropInfo* prop = nullptr;
        // The search does not stop at the first match: if a property were listed twice under one
        // name, the later entry would be the one checked.
        for (const TPropInfo& p : info->Properties())
            if (p.Name == QLatin1String(r.property))
                prop = &p;
        ASSERT_NE(prop, nullptr) << where;
        ASSERT_TRUE(prop->IsOrdinal()) << where;
        std::int64_t expected = 0;
        // An enumeration value is looked up by its name, and ValueOf gives -1 for a name it does
        // not know. The assertion turns a misspelt name in the table into a clear failure.
        if (prop->Kind == TPropKind::Enum) {
            expected = prop->EnumType->ValueOf(QString::fromLatin1(r.value));
            ASSERT_NE(expected, -1) << where;
        } else {
            // A text that is no number is read as 0 without a complaint, so a row for a property
            // that is not an enumeration needs its value written as digits.
            expected = QByteArray(r.value).toLongLong();
        }
        EXPECT_EQ(prop->GetOrd(*tool), expected) << where;
        // A property may have no declared default. The value a fresh tool holds was checked above
        // in any case; only the declaration is skipped.
        if (prop->Default)
            EXPECT_EQ(*prop->Default, expected) << where << " (declared default)";
    }

    // Every declared default of these tools is what a fresh tool holds.
    for (const char* name : {"TCursorTool", "TAnnotationTool", "TRectangleTool", "TRepaintMonitor", "TDuzCombo",
                             "TDrawLineTool", "TNearestTool", "TMarksTipTool", "TColorLineTool", "TColorBandTool",
                             "TAxisArrowTool", "TGridBandTool", "TAxisScrollTool", "TRotateTool", "TFullScreenTool",
                             "TAxisScrollBarTool", "TLegendScrollBar", "TSelectorTool", "TSeriesBandTool",
                             "TGanttTool", "TDragPointTool", "TPageNumTool", "TPieTool", "TLightTool",
                             "TExtraLegendTool", "TSurfaceNearestTool", "TAxisBreaksTool", "TDataTableTool",
                             "TDragMarksTool", "TChartImageTool", "TClipSeriesTool", "TLegendPaletteTool",
                             "TText3DTool", "TScrollPagerTool", "TSeriesStatsTool", "TClusteringTool",
                             "TSubChartTool", "TVideoTool", "TVideoPlayerTool", "TSeriesAnimationTool",
                             "TDuzAnimationTool", "TExpandAnimation", "TFaderTool", "TSeriesRegionTool",
                             "TCustomLegendTool", "TBannerTool", "TFrameTool", "TMagnifyTool", "TLinkTool",
                             "TFibonacciTool", "TArrowTool", "TAntiAliasTool", "TTransposeSeriesTool",
                             "TGridTransposeTool"}) {
        const TClassInfo* info = FindClass(QString::fromLatin1(name));
        ASSERT_NE(info, nullptr) << name;
        std::unique_ptr<TObject> tool(info->Factory(nullptr));
        // Properties that cannot be read are passed over, and so are ordinals without a declared
        // default. A real without one counts as having 0.0, so a tool that starts such a real at
        // another value has to declare it.
        for (const TPropInfo& p : info->Properties()) {
            // The pager's band starts held to the axis, while files leave out a free one.
            if (name == std::string("TScrollPagerTool") && p.Name == QLatin1String("NoLimitDrag"))
                continue;
            if (p.IsOrdinal() && p.Default && p.GetOrd)
                EXPECT_EQ(p.GetOrd(*tool), *p.Default) << name << "." << p.Name.toStdString();
            else if (p.Kind == TPropKind::Float && p.GetFloat)
                EXPECT_EQ(p.GetFloat(*tool), p.FloatDefault.value_or(0.0)) << name << "." << p.Name.toStdString();
        }
    }
}

}  // namespace duz::toolstest

namespace duz::toolstest {

namespace {
// The settings a class's copy leaves as the copy had them (top-level names, or a sub-object's
// name and a dot for its settings): a box's depth flag, the repaint monitor's interval,
// mode and mini chart, the marks tip's hint kind and delays, an arrow tool's whole
// look and step, the rotate tool's cursor, the own settings of the selector, gantt, pie
// slices, drag point and lighting tools (they copy only what every tool copies), a combo's hiding, the axis breaks' scale nudge,
// the legend palette's units and axes, the page buttons' brushes but their gradients, the
// data table legend's side, the scroll pager's strip place and band drag limit, the surface
// nearest tool's colours and the extra legend's legend; the video
// tools, the clustering tool and the anti-alias tool copy only what every tool copies (the
// smoothing follows the copied Active).
const std::map<std::string, std::vector<std::string>>& LeftByTheCopy()
{
    // Shared by the classes whose copy leaves out nothing but the depth flag; the others that
    // leave it out as well list it among their own settings.
    static const std::vector<std::string> box{"Draw3D"};
    static const std::map<std::string, std::vector<std::string>> table{
        {"TAnnotationTool", box},
        {"TRectangleTool", box},
        {"TRepaintMonitor", {"Draw3D", "Interval", "Mode", "ShowChart"}},
        {"TMarksTipTool", {"HideDelay", "MouseDelay", "SystemHints"}},
        {"TDuzCombo", {"Draw3D", "AutoHide"}},
        {"TPageNumTool",
         {"Draw3D", "EnabledBrush.Color", "EnabledBrush.BackColor", "EnabledBrush.Style",
          "EnabledBrush.HatchStyle", "EnabledBrush.Image.", "DisabledBrush.Color", "DisabledBrush.BackColor",
          "DisabledBrush.Style", "DisabledBrush.HatchStyle", "DisabledBrush.Image."}},
        {"TBannerTool", box},
        {"TLinkTool", box},
        {"TMagnifyTool", box},
        {"TCustomLegendTool", box},
        {"TAxisArrowTool", {"HeadWidth", "Length", "Position", "ScrollInverted", "ScrollPercent", "SizePercent"}},
        {"TRotateTool", {"Cursor"}},
        {"TSelectorTool", {"AllowDrag", "AllowResizeChart", "Cursor", "HandleSize"}},
        {"TGanttTool", {"AllowDrag", "AllowResize", "CursorDrag", "CursorResize", "MinPixels"}},
        {"TPieTool", {"Style"}},
        {"TDragPointTool", {"DragStyle"}},
        {"TLightTool", {"DrawStyle", "Factor", "FollowMouse", "Left", "Style", "Top"}},
        {"TAxisBreaksTool", {"ScaleAdjustment"}},
        {"TSurfaceNearestTool", {"CellColor", "ColumnColor", "RowColor"}},
        {"TExtraLegendTool", {"Legend."}},
        {"TLegendPaletteTool", {"PositionUnits", "Axis"}},
        {"TDataTableTool", {"Legend.OtherSide"}},
        {"TVideoTool", {"CompressionQuality", "FrameDuration"}},
        {"TVideoPlayerTool", {"Delay", "Loop"}},
        {"TAntiAliasTool", {"AntiAlias"}},
        {"TDuzAnimationTool", {"AutoPlay", "Loop", "Speed"}},
        {"TSeriesAnimationTool", {"AutoPlay", "Loop", "Speed", "DrawEvery", "StartAtMin", "StartValue"}},
        {"TScrollPagerTool", {"Align", "NoLimitDrag"}},
        {"TClusteringTool",
         {"Centers.", "Centroids.", "ColorEach", "Distance", "Hierarchical.", "KMeans.", "Linkage", "Method",
          "MinkowskiLambda", "QTClustering.", "ShowBounds", "Transparency"}},
    };
    return table;
}
// Tells whether the copy of a class leaves a setting as it was. A plain name has to match in full,
// while a name ending in a dot matches everything below that part: "Legend." covers each setting
// of the legend, but "EnabledBrush.Color" covers the colour only, so the gradient of that brush is
// still expected to be copied.
bool LeftAlone(const char* Class, const std::string& Setting)
{
    const auto found = LeftByTheCopy().find(Class);
    // A class without an entry copies all of its settings, so a new tool is held to the strict
    // rule until it is added to the table.
    if (found == LeftByTheCopy().end())
        return false;
    // The test for the dot looks at the last character of each name, so the table must not hold an
    // empty one. The rfind call that starts at 0 asks whether the setting begins with the name.
    for (const std::string& name : found->second)
        if (Setting == name || (name.back() == '.' && Setting.rfind(name, 0) == 0))
            return true;
    return false;
}
}  // namespace

// Copying a tool (a clone in the editor, a chart copied for a theme or a preview): every
// published setting of the tool reaches the copy, except those its class's copy leaves as
// they were, which keep the values of a new tool.
TEST(ToolAssignTest, CopiesCarryThePublishedSettings)
{
    StartToolsLibrary();
    const std::set<std::string> notCopied = {"ShowInEditor"};  // the editor's own flag
    for (const char* name : {"TCursorTool", "TAnnotationTool", "TRectangleTool", "TRepaintMonitor", "TDuzCombo",
                             "TDrawLineTool", "TNearestTool", "TMarksTipTool", "TColorLineTool", "TColorBandTool",
                             "TAxisArrowTool", "TGridBandTool", "TAxisScrollTool", "TRotateTool",
                             "TAxisScrollBarTool", "TLegendScrollBar", "TSelectorTool", "TSeriesBandTool",
                             "TGanttTool", "TDragPointTool", "TPageNumTool", "TPieTool", "TLightTool",
                             "TSurfaceNearestTool", "TAxisBreaksTool", "TDataTableTool", "TExtraLegendTool",
                             "TLegendPaletteTool", "TText3DTool", "TScrollPagerTool", "TSeriesStatsTool",
                             "TClusteringTool", "TSubChartTool", "TVideoTool", "TVideoPlayerTool",
                             "TSeriesAnimationTool", "TDuzAnimationTool", "TFaderTool", "TSeriesRegionTool",
                             "TCustomLegendTool", "TBannerTool", "TFrameTool", "TMagnifyTool", "TLinkTool",
                             "TFibonacciTool", "TArrowTool", "TAntiAliasTool", "TTransposeSeriesTool",
                             "TGridTransposeTool"}) {
        const TClassInfo* info = FindClass(QString::fromLatin1(name));
        ASSERT_NE(info, nullptr) << name;
        // Three objects of the same class: the source is changed, the target receives the copy,
        // and fresh stays untouched to show what a setting looks like when the copy leaves it
        // alone.
        std::unique_ptr<TObject> source(info->Factory(nullptr));
        std::unique_ptr<TObject> target(info->Factory(nullptr));
        const std::unique_ptr<TObject> fresh(info->Factory(nullptr));
        // Only the names are collected in the first loop, with 0 as a filler. The values are read
        // once all settings are made, because a later setting can still move an earlier one.
        std::map<std::string, std::int64_t> given;
        for (const TPropInfo& p : info->Properties()) {
            if (!p.IsOrdinal() || !p.GetOrd || !p.SetOrd || p.Name == QLatin1String("Active")
                || p.Name == QLatin1String("Tag") || p.Name == QLatin1String("AutoSize"))
                continue;
            const std::int64_t old = p.GetOrd(*source);
            const std::int64_t v = OtherOrdinal(p, old);
            p.SetOrd(*source, v);
            given[p.Name.toStdString()] = 0;
        }
        // A box sized to its text has no size of its own to copy.
        if (auto* box = dynamic_cast<TAnnotationTool*>(source.get()); box && box->AutoSize()) {
            // AutoSize is skipped in the loop above, so a tool that starts with it on still has
            // it: an annotation loses Width and Height from the comparison here, while a
            // rectangle, which starts with it off, keeps them. Erasing a name that is not there
            // does nothing.
            given.erase("Width");
            given.erase("Height");
        }
        std::map<std::string, double> givenReal;
        for (const TPropInfo& p : info->Properties())
            if (p.Kind == TPropKind::Float && p.GetFloat && p.SetFloat) {
                // Adding 1.5 gives a value other than the present one. It is read back from the
                // source rather than computed, so a setter that adjusts what it is given does not
                // lead to a wrong expectation.
                p.SetFloat(*source, p.GetFloat(*source) + 1.5);
                givenReal[p.Name.toStdString()] = p.GetFloat(*source);
            }
        // As the source holds them in the end (a setting may move another, as sizing does).
        for (const TPropInfo& p : info->Properties())
            if (given.count(p.Name.toStdString()))
                given[p.Name.toStdString()] = p.GetOrd(*source);
        // The cast of the target is to a reference and throws if the class is not a TPersistent,
        // so such a class cannot slip through unnoticed.
        dynamic_cast<TPersistent&>(*target).Assign(dynamic_cast<TPersistent*>(source.get()));
        for (const TPropInfo& p : info->Properties()) {
            const std::string prop = p.Name.toStdString();
            if (!givenReal.count(prop))
                continue;
            const double expected = LeftAlone(name, prop) ? p.GetFloat(*fresh) : givenReal[prop];
            EXPECT_EQ(p.GetFloat(*target), expected) << name << "." << prop;
        }
        for (const TPropInfo& p : info->Properties()) {
            const std::string prop = p.Name.toStdString();
            if (!given.count(prop) || notCopied.count(prop))
                continue;
            // For a setting left alone, the copy must show the value of a new tool and not that of
            // the source. The marks tip's HideDelay, for example, is changed in the source but has
            // to be 2500 in the copy.
            const std::int64_t expected = LeftAlone(name, prop) ? p.GetOrd(*fresh) : given[prop];
            EXPECT_EQ(p.GetOrd(*target), expected) << name << "." << prop;
        }
    }
}

}  // namespace duz::toolstest

namespace duz::toolstest {

// A chart file keeps what the user set on a tool: every published number, switch, choice
// and real that is meant to be stored comes back from the stream as it went in.
TEST(ToolStreamTest, StoredSettingsComeBackFromTheStream)
{
    StartToolsLibrary();
    for (const char* name :
         {"TCursorTool", "TAnnotationTool", "TRectangleTool", "TRepaintMonitor", "TDuzCombo", "TDrawLineTool",
          "TNearestTool", "TMarksTipTool", "TColorLineTool", "TColorBandTool", "TAxisArrowTool", "TGridBandTool",
          "TAxisScrollTool", "TRotateTool", "TAxisScrollBarTool", "TLegendScrollBar", "TSelectorTool",
          "TSeriesBandTool", "TGanttTool", "TDragPointTool", "TPageNumTool", "TPieTool", "TLightTool",
          "TSurfaceNearestTool", "TAxisBreaksTool", "TDataTableTool", "TExtraLegendTool", "TLegendPaletteTool",
          "TText3DTool", "TScrollPagerTool", "TSeriesStatsTool", "TClusteringTool", "TSubChartTool", "TVideoTool",
          "TVideoPlayerTool", "TFaderTool", "TSeriesRegionTool", "TCustomLegendTool", "TBannerTool", "TFrameTool",
          "TMagnifyTool", "TLinkTool", "TFibonacciTool", "TArrowTool", "TAntiAliasTool"}) {
        const TClassInfo* info = FindClass(QString::fromLatin1(name));
        ASSERT_NE(info, nullptr) << name;
        std::unique_ptr<TObject> source(info->Factory(nullptr));
        std::unique_ptr<TObject> target(info->Factory(nullptr));
        // A property without a Stored function counts as stored. The function is asked about the
        // source as it stands at the time of the call, which is after all the changes, so it
        // answers as it did for the writer.
        auto stored = [&](const TPropInfo& p) { return !p.Stored || p.Stored(*source); };
        for (const TPropInfo& p : info->Properties()) {
            if (!p.IsOrdinal() || !p.GetOrd || !p.SetOrd || p.Name == QLatin1String("Active")
                || p.Name == QLatin1String("Tag") || p.Name == QLatin1String("AutoSize"))
                continue;
            // The new value is derived from the present one so that it differs from it. A value
            // equal to the default could be left out of the stream, and the target would then
            // agree without anything having been read.
            const std::int64_t old = p.GetOrd(*source);
            const std::int64_t v = OtherOrdinal(p, old);
            p.SetOrd(*source, v);
        }
        for (const TPropInfo& p : info->Properties())
            if (p.Kind == TPropKind::Float && p.GetFloat && p.SetFloat)
                p.SetFloat(*source, p.GetFloat(*source) + 1.5);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            TWriter writer(buffer);
            writer.WriteComponent(dynamic_cast<TComponent*>(source.get()));
        }
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        {
            TReader reader(buffer);
            reader.ReadComponent(dynamic_cast<TComponent*>(target.get()));
        }
        // Compares with the source itself and not with recorded values, so settings that moved
        // each other are taken as they ended up. A setter is not required here: properties that
        // can only be read are compared too, and so is AutoSize, although it was not changed.
        for (const TPropInfo& p : info->Properties()) {
            // A property the source does not store has no reason to come back, so a difference
            // there is no failure.
            if (!stored(p) || p.Name == QLatin1String("Active") || p.Name == QLatin1String("Tag"))
                continue;
            const std::string where = std::string(name) + "." + p.Name.toStdString();
            // A scroll pager's drag limit lives on its band, which a chart file stores with the
            // strip: the pager's own copy is not read back (see the scroll pager tests).
            if (where == "TScrollPagerTool.NoLimitDrag")
                continue;
            if (p.IsOrdinal() && p.GetOrd)
                EXPECT_EQ(p.GetOrd(*target), p.GetOrd(*source)) << where;
            else if (p.Kind == TPropKind::Float && p.GetFloat)
                EXPECT_EQ(p.GetFloat(*target), p.GetFloat(*source)) << where;
        }
    }
}

}  // namespace duz::toolstest

namespace duz::toolstest {

namespace {
// Gives every number, switch, choice and real of an object, and of its owned parts two
// levels down, a value other than the one it has.
void ChangeEverySetting(TObject& Object, int Depth)
{
    // Asks the object for its own class, so a part of a derived type is changed in its additional
    // properties too.
    for (const TPropInfo& p : Object.ClassInfo().Properties()) {
        if (p.Name == QLatin1String("Active") || p.Name == QLatin1String("Tag")
            || p.Name == QLatin1String("AutoSize") || p.Name == QLatin1String("ShowInEditor"))
            continue;
        // A shadow's clip flag is not part of its copy (the drawing layer's own rule).
        if (p.Name == QLatin1String("Clip") && dynamic_cast<TDuzShadow*>(&Object))
            continue;
        if (p.IsOrdinal() && p.GetOrd && p.SetOrd) {
            const std::int64_t old = p.GetOrd(Object);
            // Sets are left as they are, so the tests built on this function do not show whether a
            // set is copied or stored.
            if (p.Kind == TPropKind::Set)
                continue;
            const std::int64_t v = OtherOrdinal(p, old);
            p.SetOrd(Object, v);
        } else if (p.Kind == TPropKind::Float && p.GetFloat && p.SetFloat) {
            p.SetFloat(Object, p.GetFloat(Object) + 1.5);
        } else if (p.Kind == TPropKind::Object && p.GetObj && Depth > 0) {
            // A part may be absent, in which case the getter gives null and there is nothing to
            // change.
            if (TPersistent* part = p.GetObj(Object))
                ChangeEverySetting(*part, Depth - 1);
        }
    }
}
// Every tool class of the library, for the tests that walk them all.
constexpr const char* kToolClasses[] = {
    "TAnnotationTool", "TRectangleTool", "TDuzCombo", "TNearestTool", "TMarksTipTool", "TColorLineTool",
    "TGridBandTool", "TAxisArrowTool", "TAxisScrollTool", "TRotateTool", "TAxisScrollBarTool",
    "TLegendScrollBar", "TGanttTool", "TPageNumTool", "TExtraLegendTool", "TLegendPaletteTool", "TText3DTool",
    "TSeriesStatsTool", "TAxisBreaksTool", "TDataTableTool", "TVideoTool", "TVideoPlayerTool",
    "TDuzAnimationTool", "TFaderTool", "TSeriesRegionTool", "TBannerTool", "TFrameTool", "TMagnifyTool",
    "TLinkTool", "TFibonacciTool", "TArrowTool", "TLightTool", "TPieTool", "TSelectorTool", "TSeriesBandTool",
    "TDragPointTool", "TSurfaceNearestTool", "TClusteringTool"};
}  // namespace

namespace {
// The settings an object writes, one "Name = value" line each, as the text form of a chart
// file shows them.
QStringList WrittenSettings(TObject& Object)
{
    QByteArray bytes;
    QBuffer binary(&bytes);
    binary.open(QIODevice::WriteOnly);
    // The writer is a temporary and is gone at the end of this statement, before the buffer is
    // closed and opened again for reading.
    TWriter(binary).WriteRootComponent(dynamic_cast<TComponent*>(&Object));
    binary.close();
    binary.open(QIODevice::ReadOnly);
    QByteArray text;
    QBuffer out(&text);
    out.open(QIODevice::WriteOnly);
    ObjectBinaryToText(binary, out);
    QStringList lines;
    // The text form ends its lines with a carriage return and a line feed, so it is split at the
    // pair. Trimming removes the indentation, which would otherwise be part of the comparison.
    for (const QString& line : QString::fromLatin1(text).split(QStringLiteral("\r\n")))
        if (line.contains(QStringLiteral(" = ")))
            lines << line.trimmed();
    return lines;
}
// The lines of settings a class's copy leaves alone, or all the others.
QStringList Settings(const QStringList& Lines, const char* Class, bool LeftAloneOnes)
{
    QStringList kept;
    // The name is what stands before the first " = ", so "Legend.OtherSide = True" is looked up as
    // "Legend.OtherSide". A value that contains the same signs does not matter.
    for (const QString& line : Lines)
        if (LeftAlone(Class, line.section(QStringLiteral(" = "), 0, 0).toStdString()) == LeftAloneOnes)
            kept << line;
    return kept;
}
}  // namespace

// A copy of a tool writes the same settings as its original, the owned parts' included
// (fonts, pens, positions, inner shapes), except those its class's copy leaves alone, which
// it writes as a new tool does.
TEST(ToolAssignTest, CopiesWriteWhatTheOriginalWrites)
{
    StartToolsLibrary();
    // Classes take part by being listed in kToolClasses. The cursor and the draw line tool, for
    // example, are not in it; their copies are covered by the name list of the test further up.
    for (const char* name : kToolClasses) {
        const TClassInfo* info = FindClass(QString::fromLatin1(name));
        ASSERT_NE(info, nullptr) << name;
        std::unique_ptr<TObject> source(info->Factory(nullptr));
        std::unique_ptr<TObject> copy(info->Factory(nullptr));
        std::unique_ptr<TObject> fresh(info->Factory(nullptr));
        // Everything is changed before the copy is made, the parts two levels down included, so a
        // part that Assign forgets still shows its starting values in the copy.
        ChangeEverySetting(*source, 2);
        dynamic_cast<TPersistent&>(*copy).Assign(dynamic_cast<TPersistent*>(source.get()));
        const QStringList original = WrittenSettings(*source);
        const QStringList copied = WrittenSettings(*copy);
        EXPECT_EQ(Settings(copied, name, false), Settings(original, name, false)) << name;
        // A setting at its declared default is not written at all, so a line missing on both sides
        // counts as equal. A line that is in the copy only means that Assign carried over a
        // setting the table says it leaves alone, and the table has to follow such a change.
        EXPECT_EQ(Settings(copied, name, true), Settings(WrittenSettings(*fresh), name, true)) << name;
    }
}

}  // namespace duz::toolstest

namespace duz::toolstest {

// A tool read back from a chart file writes again exactly what was stored, the owned parts'
// settings (fonts, pens, positions, inner shapes) included.
TEST(ToolStreamTest, ReadBackToolsWriteWhatWasStored)
{
    StartToolsLibrary();
    for (const char* name : kToolClasses) {
        const TClassInfo* info = FindClass(QString::fromLatin1(name));
        ASSERT_NE(info, nullptr) << name;
        std::unique_ptr<TObject> source(info->Factory(nullptr));
        std::unique_ptr<TObject> read(info->Factory(nullptr));
        ChangeEverySetting(*source, 2);
        // Taken from the changed source before anything is read, as the bytes its properties are
        // written as. This is the form in which the tool that was read is compared later.
        const QByteArray stored = charttest::PropertiesOf(dynamic_cast<TPersistent*>(source.get()));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            TWriter writer(buffer);
            writer.WriteComponent(dynamic_cast<TComponent*>(source.get()));
        }
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        {
            TReader reader(buffer);
            reader.ReadComponent(dynamic_cast<TComponent*>(read.get()));
        }
        const QByteArray again = charttest::PropertiesOf(dynamic_cast<TPersistent*>(read.get()));
        // Compared as hexadecimal text, so that a failure prints something readable instead of raw
        // bytes. The order of the properties counts as well, since the whole byte sequence has to
        // be equal.
        EXPECT_EQ(again.toHex().toStdString(), stored.toHex().toStdString()) << name;
    }
}

}  // namespace duz::toolstest
