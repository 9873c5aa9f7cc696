// Selector tool: hit test, handles, dragging boxes and resizing the chart.
#include "ToolsFixture.h"

#include "chart/engine/TextShape.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/tools/SelectorTool.h"

namespace duz::toolstest {

// Drives the selector with mouse events and direct calls on a chart holding a four-point line,
// then checks what is picked, moved, resized or drawn. SetUp hooks OnSelected to a counter, so
// tests can tell how often the pick changed. Handle positions are read from a recording canvas:
// the chart is painted, the log is cleared, and the drawing that follows from the selector is what
// remains. Hit tests and drags need a paint first, so that the boxes have their places.
class SelectorTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        series = AddLine({3, 5, 4, 6});
        selector = AddTool<TSelectorTool>();
        selected = 0;
        selector->OnSelected = [this](TObject*) { ++selected; };
    }
    TAnnotationTool* Annotation(int Left, int Top, const QString& Text)
    {
        auto* a = AddTool<TAnnotationTool>();
        a->SetText(Text);
        a->SetLeft(Left);
        a->SetTop(Top);
        return a;
    }
    // The handle squares drawn at the last paint.
    std::vector<TRect> Handles(const QString& Op = QStringLiteral("Rectangle"))
    {
        // The recording canvas must be in place before the paint. The log is then cleared and the
        // after-draw event sent straight to the selector, so the calls read below are its own and
        // not the chart's.
        auto* canvas = new charttest::TRecordingCanvas;
        chart->SetInternalCanvas(canvas);
        Paint();
        canvas->ClearLog();
        chart->Canvas()->ResetState();
        selector->ChartEvent(cteAfterDraw);
        std::vector<TRect> out;
        for (const charttest::TCanvasCall& c : canvas->CallsOf(Op))
            out.push_back({int(c.Args[0]), int(c.Args[1]), int(c.Args[2]), int(c.Args[3])});
        return out;
    }
    TLineSeries* series = nullptr;
    TSelectorTool* selector = nullptr;
    int selected = 0;
};

TEST_F(SelectorTest, Defaults)
{
    EXPECT_TRUE(selector->AllowDrag());
    EXPECT_FALSE(selector->AllowResizeChart());
    EXPECT_EQ(selector->Cursor(), -21);
    EXPECT_EQ(selector->HandleSize(), 3);
    EXPECT_TRUE(selector->DrawHandles);
    EXPECT_EQ(selector->Description(), QStringLiteral("Selector"));
    EXPECT_EQ(selector->GetEditorClass(), QStringLiteral("TSelectorToolEditor"));
}

TEST_F(SelectorTest, PressOutsideTheChartRectanglePicksTheChartWithInsetHandles)
{
    Paint();
    Down(2, 150);
    Up(2, 150);
    EXPECT_EQ(selector->Part.Part, cpNone);
    EXPECT_EQ(selector->Selection(), chart.get());
    EXPECT_EQ(selected, 1);
    const std::vector<TRect> handles = Handles();
    ASSERT_EQ(handles.size(), 4u);
    const int h = selector->HandleSize();
    // HandleSize is half a side, so a size of 3 gives squares of 6 pixels. At the chart's corners
    // they are shifted inwards to stay fully visible: the first is 0..6 both ways, the last
    // 394..400 by 294..300.
    EXPECT_EQ(handles[0], (TRect{0, 0, 2 * h, 2 * h}));
    EXPECT_EQ(handles[3], (TRect{400 - 2 * h, 300 - 2 * h, 400, 300}));
}

// A chart that is not on screen puts the handles of the picked chart at its own bounds,
// such as those of a picture it is drawn into.
TEST_F(SelectorTest, ChartNotShowingHasHandlesAtItsBounds)
{
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    TBitmap picture(400, 300);
    chart->Draw(picture.Canvas(), {20, 20, 220, 170});
    const TRect b = chart->ChartBounds();
    // If the bounds still ended at 400, the check could not tell the picture's place from the
    // chart's usual one. Handles() is not used here because it paints the chart again.
    ASSERT_NE(b.Right, 400);
    canvas->ClearLog();
    chart->Canvas()->ResetState();
    selector->ChartEvent(cteAfterDraw);
    const auto calls = canvas->CallsOf(QStringLiteral("Rectangle"));
    ASSERT_EQ(calls.size(), 4u);
    const int h = selector->HandleSize();
    const TRect last{int(calls[3].Args[0]), int(calls[3].Args[1]), int(calls[3].Args[2]), int(calls[3].Args[3])};
    EXPECT_EQ(last, (TRect{b.Right - 2 * h, b.Bottom - 2 * h, b.Right, b.Bottom}));
}

TEST_F(SelectorTest, OverlappingAnnotationsPickTheEarlierOne)
{
    TAnnotationTool* first = Annotation(50, 50, QStringLiteral("First annotation"));
    Annotation(55, 52, QStringLiteral("Second annotation"));
    Paint();
    // The point (60, 56) lies in both boxes, so the pick is decided by the order in which the
    // tools were added.
    Down(60, 56);
    EXPECT_EQ(selector->Annotation(), first);
    EXPECT_EQ(selector->Selection(), first);
    EXPECT_EQ(selector->DraggingShape(), first->Shape());
}

TEST_F(SelectorTest, DragMovesOnlyPastTwoPixels)
{
    TAnnotationTool* a = Annotation(50, 50, QStringLiteral("Box"));
    Paint();
    int dragged = 0, dragging = 0;
    selector->OnDragged = [&](TObject*) { ++dragged; };
    selector->OnDragging = [&](TObject*) { ++dragging; };
    Down(55, 55);
    Move(57, 55);
    Up(57, 55);
    EXPECT_EQ(a->Shape()->Left(), 50);
    EXPECT_EQ(dragged, 0);
    // OnDragging reports the mouse move even though the box stayed put, whereas OnDragged waits
    // for a real change.
    EXPECT_EQ(dragging, 1);
    Down(55, 55);
    // A distance of 58 - 55 = 3 passes the limit of two pixels. The next move ends 4 right and 1
    // down from the press, which takes the box from 50, 50 to 54, 51.
    Move(58, 55);
    Move(59, 56);  // once moved, every pixel counts on both axes
    Up(59, 56);
    EXPECT_EQ(a->Shape()->Left(), 54);
    EXPECT_EQ(a->Shape()->Top(), 51);
    EXPECT_EQ(dragged, 1);
}

TEST_F(SelectorTest, RightButtonAndDoubleClickDoNothing)
{
    TAnnotationTool* a = Annotation(50, 50, QStringLiteral("Box"));
    Paint();
    Down(55, 55, dmbRight);
    EXPECT_EQ(selector->Annotation(), nullptr);
    EXPECT_EQ(selected, 0);
    Down(55, 55, dmbLeft, ssDouble);
    Move(70, 70);
    EXPECT_EQ(selector->Annotation(), nullptr);
    EXPECT_EQ(a->Shape()->Left(), 50);
}

TEST_F(SelectorTest, DeactivatingThePickedSeriesClearsThePick)
{
    selector->SetSeries(series);
    EXPECT_EQ(selector->Selection(), series);
    EXPECT_EQ(selected, 1);
    AddLine({1, 2})->SetActive(false);  // another series: nothing
    EXPECT_EQ(selector->Series(), series);
    // Losing the pick this way counts as a selection change, so the counter goes from 1 to 2. The
    // other series switched off above must not have added to it.
    series->SetActive(false);
    EXPECT_EQ(selector->Part.Part, cpNone);
    EXPECT_EQ(selector->Series(), nullptr);
    EXPECT_EQ(selected, 2);
}

TEST_F(SelectorTest, FreedSeriesIsForgotten)
{
    selector->SetSeries(series);
    delete series;
    // Unlike switching the series off, freeing it clears just the pointer: the part still says
    // cpSeries, so code reading it must expect a null series.
    EXPECT_EQ(selector->Series(), nullptr);
    EXPECT_EQ(selector->Part.Part, cpSeries);
}

TEST_F(SelectorTest, ManyPointsGetAboutTwentyHandles)
{
    struct Case {
        int points;
        bool visibleRangeSet;
        int step;
    } cases[] = {{100, false, 5}, {101, true, 5}, {15, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // This frees the fixture's own line too, so the series member must not be used in the rest
        // of this test.
        chart->FreeAllSeries();
        auto* s = AddLine({});
        for (int i = 0; i < c.points; ++i)
            s->Add(i % 7);
        selector->SetSeries(s);
        auto* canvas = new charttest::TRecordingCanvas;
        chart->SetInternalCanvas(canvas);
        // Right after the series drew: only what the selector draws is logged.
        s->AfterDrawValues = [&](TChartSeries* S) {
            canvas->ClearLog();
            // With both indices at -1 the selector has no visible range to go by and must count
            // all points: 100 points with a step of 5 still give 20 handles.
            if (!c.visibleRangeSet)
                S->FirstVisibleIndex = S->LastVisibleIndex = -1;
        };
        Paint();
        const auto handles = canvas->CallsOf(QStringLiteral("RectangleWithZ"));
        // The division rounds up because the first point always gets a handle: 101 points with a
        // step of 5 give 105 / 5 = 21.
        EXPECT_EQ(int(handles.size()), (c.points + c.step - 1) / c.step);
        if (handles.size() > 1) {
            int x1 = 0, y1 = 0;
            s->CalcSelectionPos(c.step, x1, y1);
            EXPECT_EQ(int(handles[1].Args[0]) + selector->HandleSize(), x1);
        }
    }
}

TEST_F(SelectorTest, CursorFeedbackOverPartsOnlyAndNotWithCursorZero)
{
    Annotation(50, 50, QStringLiteral("Box"));
    Paint();
    chart->SetCursor(0);
    Move(55, 55);
    EXPECT_EQ(chart->Cursor(), -21);
    chart->SetCursor(0);
    // A cursor of 0 switches the feedback off, so the chart keeps the cursor it has.
    selector->SetCursor(0);
    Move(56, 55);
    EXPECT_EQ(chart->Cursor(), 0);
}

TEST_F(SelectorTest, ResizesTheChartFromItsBottomRightCorner)
{
    selector->SetAllowResizeChart(true);
    Paint();
    int resizing = 0, resized = 0;
    selector->OnResizing = [&](TObject*) { ++resizing; };
    selector->OnResized = [&](TObject*) { ++resized; };
    // The press is 4 and 5 pixels short of the corner at 400, 300, yet still grabs it. The new
    // size is the mouse position itself, 300 by 200, without adding that distance.
    Down(396, 295);
    Move(300, 200);
    EXPECT_EQ(chart->Width(), 300);
    EXPECT_EQ(chart->Height(), 200);
    EXPECT_EQ(resizing, 1);
    Up(300, 200);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(selected, 0);  // the corner press picks nothing
}

}  // namespace duz::toolstest

namespace duz::toolstest {

TEST_F(SelectorTest, DestroyingToolOrChartFiresNothing)
{
    selector->SetSeries(series);
    selected = 0;
    delete selector;
    EXPECT_EQ(selected, 0);
    // The selector must also have taken itself off the chart's listeners, or the chart would go on
    // notifying a deleted object.
    EXPECT_EQ(chart->ListenerCount(), 0);
    auto* again = AddTool<TSelectorTool>();
    again->OnSelected = [this](TObject*) { ++selected; };
    again->SetSeries(series);
    selected = 0;
    host.reset();
    chart.reset();  // the chart frees its tools while it is whole
    EXPECT_EQ(selected, 0);
}

}  // namespace duz::toolstest
