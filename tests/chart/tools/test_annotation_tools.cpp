// Annotation, rectangle, repaint monitor and combo box.
#include "ToolsFixture.h"

#include "chart/engine/ChartElements.h"
#include "chart/engine/Titles.h"

namespace duz::toolstest {

namespace {
// An annotation of a fixed 100 × 20 box.
TAnnotationTool* fixedBox(TAnnotationTool* a)
{
    // ShapeBounds is written directly below, not through the size setters that switch the
    // automatic size off, so that is done here by hand. Otherwise a paint could fit the box to its
    // text and the fixed 100 × 20 would be lost.
    a->SetAutoSize(false);
    a->Shape()->ShapeBounds = {0, 0, 100, 20};
    return a;
}
}  // namespace

// The bounds 0..400 count as 401 pixels and 0..300 as 301, and the box keeps 10 pixels from the
// edges. Right: 401 - 10 - 100 = 291; bottom: 301 - 10 - 20 = 271; centre: (401 - 100) / 2 = 150
// and (301 - 20) / 2 = 140, both rounded down.
TEST_F(ToolsTest, AnnotationPlacesItsBoxCountingBothEdges)
{
    auto* a = fixedBox(AddTool<TAnnotationTool>());
    const TRect bounds{0, 0, 400, 300};
    struct Case {
        TAnnotationPosition position;
        int x, y;
    } cases[] = {{ppLeftTop, 10, 10},
                 {ppLeftBottom, 10, 271},
                 {ppRightTop, 291, 10},
                 {ppRightBottom, 291, 271},
                 {ppCenter, 150, 140}};
    // One tool goes through all the places in turn, so a place that left something of the one
    // before it behind would show up as a wrong x or y.
    for (const Case& c : cases) {
        a->SetPosition(c.position);
        TRect R;
        int x = 0, y = 0;
        a->GetTextBounds(chart.get(), bounds, R, x, y);
        EXPECT_EQ(x, c.x) << c.position;
        EXPECT_EQ(y, c.y) << c.position;
        EXPECT_EQ(R.Right - R.Left, 100);
    }
}

TEST_F(ToolsTest, AnnotationCustomPositionInPercentOrPixels)
{
    auto* a = fixedBox(AddTool<TAnnotationTool>());
    // Left and Top are plain numbers whose meaning comes from the units: the 25 set here is read
    // as 25 percent first and as 25 pixels further down, without being set again.
    a->SetLeft(25);
    a->SetTop(10);
    a->SetPositionUnits(muPercent);
    TRect R;
    int x = 0, y = 0;
    a->GetTextBounds(chart.get(), {0, 0, 400, 300}, R, x, y);
    EXPECT_EQ(x, 100);  // round(401 × 25 × 0.01)
    EXPECT_EQ(y, 30);   // round(301 × 10 × 0.01)
    // The shape itself stays where it was stored.
    EXPECT_EQ(a->Shape()->Left(), 25);
    a->SetPositionUnits(muPixels);
    a->GetTextBounds(chart.get(), {0, 0, 400, 300}, R, x, y);
    EXPECT_EQ(x, 25);
    // A new predefined place leaves the custom position.
    a->SetPosition(ppRightTop);
    EXPECT_FALSE(a->Shape()->CustomPosition());
}

TEST_F(ToolsTest, AnnotationShowsItsNameUntilTextIsSet)
{
    auto* a = AddTool<TAnnotationTool>();
    a->SetName(QStringLiteral("Note1"));
    EXPECT_EQ(a->Text(), QStringLiteral("Note1"));
    a->SetText(QStringLiteral("Peak"));
    // The rename happens under the loading flag, so what is checked is that a name arriving in
    // that state does not replace a text already set. The flag is dropped again before the text is
    // read.
    a->SetLoading(true);
    a->SetName(QStringLiteral("Note2"));
    a->SetLoading(false);
    EXPECT_EQ(a->Text(), QStringLiteral("Peak"));
}

TEST_F(ToolsTest, AnnotationSizeSettersSwitchAutoSizeOffAndAssignCopies)
{
    auto* a = AddTool<TAnnotationTool>();
    EXPECT_TRUE(a->AutoSize());
    a->SetWidth(80);
    EXPECT_FALSE(a->AutoSize());
    a->SetPosition(ppCenter);
    a->SetZ(4);
    a->Callout()->SetXPosition(33);
    // The copy has no chart, so Assign has to work on the tool alone. A new tool starts with the
    // automatic size on, so finding it off in the copy proves that the switch was carried over as
    // well.
    TAnnotationTool copy;
    copy.Assign(a);
    EXPECT_EQ(copy.Position(), ppCenter);
    EXPECT_EQ(copy.Z(), 4);
    EXPECT_EQ(copy.Callout()->XPosition(), 33);
    EXPECT_FALSE(copy.AutoSize());
}

namespace {
// A box whose text is made by the tool itself.
class TFigureBox : public TAnnotationTool {
public:
    using TAnnotationTool::TAnnotationTool;
    // Text() reads through this virtual method, so a tool that makes its own text reports that one
    // and not the string given to SetText.
    QString GetText() override { return QStringLiteral("42 fps"); }
};
}  // namespace

TEST_F(ToolsTest, AnnotationTextReadsWhatTheToolShows)
{
    TFigureBox box;
    box.SetText(QStringLiteral("typed"));
    EXPECT_EQ(box.Text(), QStringLiteral("42 fps"));
    TAnnotationTool plain;
    plain.SetText(QStringLiteral("typed"));
    EXPECT_EQ(plain.Text(), QStringLiteral("typed"));
}

TEST_F(ToolsTest, AnnotationClickAndHover)
{
    auto* a = AddTool<TAnnotationTool>();
    a->SetText(QStringLiteral("Click me"));
    a->SetCursor(-21);
    // The box has the automatic size here and is fitted to its text by a paint, so ShapeBounds
    // gives usable mouse positions only afterwards.
    Paint();
    const TRect R = a->Shape()->ShapeBounds;
    int clicks = 0;
    a->OnClick = [&](TAnnotationTool*, TDuzMouseButton, TDuzShiftState, int, int) { ++clicks; };
    Down(R.Left + 2, R.Top + 2);
    Up(R.Left + 2, R.Top + 2);
    // This press and release lie 20 pixels outside the box on both axes. They must not reach
    // OnClick, which is why the count stays at 1.
    Down(R.Right + 20, R.Bottom + 20);
    Up(R.Right + 20, R.Bottom + 20);
    EXPECT_EQ(clicks, 1);
    Move(R.Left + 2, R.Top + 2);
    EXPECT_EQ(chart->Cursor(), -21);
    // The hover index follows the hover look: 0 for the box under the mouse when that look is
    // visible, -1 when it is not, although the cursor changes either way.
    EXPECT_EQ(a->Selected()->HoverIndex(), a->Selected()->Hover()->Visible() ? 0 : -1);
}

// Hiding the box hides only the box: the draw events still fire and the callout still
// points at its target.
TEST_F(ToolsTest, AnnotationWithAHiddenBoxStillDrawsItsCallout)
{
    // The checks compare exact colours, so the chart is drawn without antialiasing and on white, a
    // colour that neither the box nor the callout uses.
    PlainWhiteChart();
    auto* a = fixedBox(AddTool<TAnnotationTool>());
    a->SetText(QString());
    a->Shape()->SetColor(0x00FFFF);
    a->Callout()->Arrow()->SetVisible(true);
    a->Callout()->Arrow()->SetColor(0x0000FF);
    a->Callout()->SetXPosition(300);
    a->Callout()->SetYPosition(20);  // the box spans 10..30: the line leaves its right edge at y 20
    int before = 0, after = 0;
    a->OnBeforeDraw = [&](TObject*) { ++before; };
    a->OnAfterDraw = [&](TObject*) { ++after; };
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        a->Shape()->SetVisible(shown);
        // Both counters start again for each pass, so the expected 1 means one call per paint,
        // with the box shown and with it hidden.
        before = after = 0;
        const QImage image = Paint();
        EXPECT_EQ(before, 1);
        EXPECT_EQ(after, 1);
        // The callout runs level from the box's right edge, near x 110, to x 300, so (200, 20) is
        // on the line and outside the box. (50, 25) is inside the box and below the line.
        EXPECT_EQ(Pixel(image, 200, 20), TColor(0x0000FF)) << "the callout";
        EXPECT_EQ(Pixel(image, 50, 25) == TColor(0x00FFFF), shown) << "the box";
    }
}

// --- rectangle -------------------------------------------------------------------------------

TEST_F(ToolsTest, RectangleEdgesCornersAndMoves)
{
    auto* r = AddTool<TRectangleTool>();
    r->Shape()->ShapeBounds = {100, 100, 200, 160};
    Paint();
    struct Case {
        int x, y, edge;
    } cases[] = {{102, 102, 4}, {105, 105, -1}, {102, 158, 5}, {198, 102, 6}, {198, 158, 7},
                 {102, 130, 0}, {150, 102, 1},  {198, 130, 2}, {150, 158, 3}, {300, 300, -1}};
    // The edge codes as the cases show them: 0 left, 1 top, 2 right, 3 bottom, 4 left-top, 5
    // left-bottom, 6 right-top, 7 right-bottom, and -1 for the inside or a point off the box. Near
    // a corner the corner wins over the two edges that meet there.
    for (const Case& c : cases)
        EXPECT_EQ(r->ClickedEdge(c.x, c.y), c.edge) << c.x << "," << c.y;

    // 2 pixels inside the corner resizes; 5 pixels inside moves.
    Down(102, 102);
    EXPECT_FALSE(r->Dragging());
    Move(92, 90);
    Up(92, 90);
    // The corner moves by the mouse's distance, not to the mouse's position: from (102, 102) to
    // (92, 90) is -10 and -12, so left-top goes from (100, 100) to (90, 88). The opposite corner
    // stays put.
    EXPECT_EQ(r->Shape()->ShapeBounds.Left, 90);
    EXPECT_EQ(r->Shape()->ShapeBounds.Top, 88);
    EXPECT_EQ(r->Shape()->ShapeBounds.Right, 200);

    // The positions are taken from the resized box, since its corner is no longer at (100, 100).
    // Moving by (10, 20) has to shift the box and leave its width at 110.
    const TRect before = r->Shape()->ShapeBounds;
    Down(before.Left + 5, before.Top + 5);
    EXPECT_TRUE(r->Dragging());
    Move(before.Left + 15, before.Top + 25);
    Up(before.Left + 15, before.Top + 25);
    EXPECT_EQ(r->Shape()->ShapeBounds.Left, before.Left + 10);
    EXPECT_EQ(r->Shape()->ShapeBounds.Top, before.Top + 20);
    EXPECT_EQ(r->Shape()->Width(), before.Right - before.Left);
}

TEST_F(ToolsTest, RectangleNeverNarrowerThanThreePixels)
{
    auto* r = AddTool<TRectangleTool>();
    r->Shape()->ShapeBounds = {100, 100, 200, 160};
    Paint();
    int resized = 0;
    r->OnResized = [&](TObject*) { ++resized; };
    Down(101, 130);  // left edge
    Move(350, 130);
    Up(350, 130);
    // The mouse moves 249 pixels to the right, which would put the left edge at 349, past the
    // right one. It stops 3 pixels short of the right edge instead: 200 - 3 = 197.
    EXPECT_EQ(r->Shape()->ShapeBounds.Left, 197);
    EXPECT_EQ(r->Shape()->ShapeBounds.Right, 200);
    EXPECT_EQ(resized, 1);
}

TEST_F(ToolsTest, RectangleInPercentKeepsItsSizeOnResize)
{
    auto* r = AddTool<TRectangleTool>();
    r->SetPositionUnits(muPercent);
    r->Shape()->ShapeBounds = {25, 25, 75, 75};  // left-top in percent, size in pixels
    Paint();
    // ShapeBounds holds percent for the left-top here, while mouse events are in pixels, so the
    // press is aimed with Bounds(). The same rectangle is the reference for the unchanged size at
    // the end.
    const TRect box = r->Bounds();
    Down(box.Right - 1, (box.Top + box.Bottom) / 2);  // right edge
    Move(box.Right + 40, (box.Top + box.Bottom) / 2);
    Up(box.Right + 40, (box.Top + box.Bottom) / 2);
    EXPECT_EQ(r->Bounds(), box);
}

TEST_F(ToolsTest, RectangleWithoutResizeMovesFromAnEdge)
{
    auto* r = AddTool<TRectangleTool>();
    r->SetAllowResize(false);
    r->Shape()->ShapeBounds = {100, 100, 200, 160};
    Paint();
    Move(101, 130);
    // With resizing off, a point that would otherwise be the left edge counts as the inside, for
    // the cursor as well as for the press that follows.
    EXPECT_EQ(chart->Cursor(), -21);  // the box's own cursor, no resize cursor
    Down(101, 130);
    EXPECT_TRUE(r->Dragging());
    Up(101, 130);
}

TEST_F(ToolsTest, RepaintMonitorShowsTheFirstFigureAfterItsInterval)
{
    auto* m = AddTool<TRepaintMonitor>();
    EXPECT_EQ(m->Width(), 70);
    EXPECT_EQ(m->Height(), 50);
    m->SetInterval(1000000);
    Paint();
    EXPECT_TRUE(m->GetText().isEmpty());
    // Any elapsed time exceeds a negative interval, so the next paint makes a figure at once and
    // the test needs no waiting.
    m->SetInterval(-1);
    chart->Invalidate();
    Paint();
    EXPECT_TRUE(m->GetText().endsWith(QStringLiteral("fps 2"))) << "two frames painted in all";
    m->SetMode(rmMsec);
    EXPECT_TRUE(m->GetText().endsWith(QStringLiteral("ms")));
    m->SetShowChart(false);
    EXPECT_TRUE(m->AutoSize());
    EXPECT_FALSE(m->ShowChart());
}

TEST_F(ToolsTest, RepaintMonitorShowingItsChartAgainHasAFixedBox)
{
    // Hidden and shown again before any paint sizes the box to the text: the box still
    // measures 70 × 50, and the mini chart needs it fixed.
    auto* m = AddTool<TRepaintMonitor>();
    m->SetShowChart(false);
    // The rest depends on this: were the automatic size already off here, the later check would
    // pass even if showing the chart did not switch it off.
    ASSERT_TRUE(m->AutoSize());
    m->SetShowChart(true);
    EXPECT_TRUE(m->ShowChart());
    EXPECT_FALSE(m->AutoSize());
    EXPECT_EQ(m->Width(), 70);
    EXPECT_EQ(m->Height(), 50);
}

// A box too small to plot in still gathers the figures, so that they show once it grows.
TEST_F(ToolsTest, RepaintMonitorTooSmallToPlotStillGathersItsFigures)
{
    auto* m = AddTool<TRepaintMonitor>();
    m->SetMode(rmTotalMemory);
    m->SetWidth(6);
    m->SetInterval(-1);
    Paint();
    // Every paint adds one point because of the negative interval. If the narrow box skipped its
    // figure, the counts would be 0 here and 1 at the end instead of 1 and 2.
    EXPECT_EQ(m->Chart()->Series(0)->Count(), 1);
    m->SetWidth(70);
    chart->Invalidate();
    Paint();
    EXPECT_EQ(m->Chart()->Series(0)->Count(), 2);
}

// --- combo -------------------------------------------------------------------------------------

TEST_F(ToolsTest, ComboWidthWithoutTextAndItemsRules)
{
    auto* c = AddTool<TDuzCombo>();
    Paint();
    // The multiplication has to come first in this integer arithmetic: 16 × 50 / 17 is 47, while
    // 50 / 17 taken first would give 2 and a width of 32.
    EXPECT_EQ(c->Width(), c->ItemHeight() * 50 / 17);  // 47 for the default row height 16
    int changes = 0;
    c->OnChange = [&](TObject*) { ++changes; };
    // OnChange is already attached, so the single call counted below also shows that filling the
    // list does not fire it.
    c->SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    c->SetItemIndex(2);
    EXPECT_EQ(changes, 1);
    // A value other than the current one always tells, even when it clamps onto it.
    const struct {
        int value, index, changes;
    } steps[] = {{9, 2, 2}, {-1, -1, 3}, {-7, -1, 4}, {-1, -1, 4}, {2, 2, 5}};
    // Starting at index 2, the value 9 differs from it, clamps back to 2 and still counts. -7 does
    // the same at -1, but a repeated -1 equals the current index and stays silent.
    for (const auto& step : steps) {
        c->SetItemIndex(step.value);
        EXPECT_EQ(c->ItemIndex(), step.index) << step.value;
        EXPECT_EQ(changes, step.changes) << step.value;
    }
    changes = 0;
    // Removing the selected last item moves the selection without OnChange.
    c->SetItems({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(c->ItemIndex(), 1);
    EXPECT_EQ(changes, 0);
}

TEST_F(ToolsTest, ComboWithoutItemsNeitherOpensNorTakesThePress)
{
    auto* c = AddTool<TDuzCombo>();
    Paint();
    const TRect box = c->Shape()->ShapeBounds;
    // The flag is cleared and the event goes straight to the tool, so a flag set afterwards could
    // only be the combo's doing.
    chart->CancelMouse = false;
    c->ChartMouseEvent(cmeDown, dmbLeft, 0, box.Left + 3, box.Top + 3);
    EXPECT_FALSE(c->Expanded());
    EXPECT_FALSE(chart->CancelMouse);  // the press goes on to others
}

TEST_F(ToolsTest, ComboOpensOnlyAsFarAsThePanelAndPagesByTen)
{
    // With rows of 16 pixels, the box and 50 items would take 51 × 16 = 816 pixels, far more than
    // this height, so the list has to be cut short and scrolled.
    chart->SetBounds(0, 0, 400, 200);
    auto* c = AddTool<TDuzCombo>();
    QStringList items;
    for (int i = 0; i < 50; ++i)
        items << QStringLiteral("Item %1").arg(i);
    c->SetItems(items);
    Paint();
    const TRect box = c->Shape()->ShapeBounds;
    Down(box.Left + 3, box.Top + 3);
    Up(box.Left + 3, box.Top + 3);
    ASSERT_TRUE(c->Expanded());
    chart->Invalidate();
    Paint();
    const int a = c->ItemHeight();
    EXPECT_LE(c->Shape()->ShapeBounds.Bottom, chart->Height() - 2);
    EXPECT_EQ(c->Height() % a, 0);
    // One row of the height is the box itself, the others are the open list: a height of 176 with
    // rows of 16, for example, leaves 10 items in view.
    const int rows = (c->Height() - a) / a;
    for (int i = 0; i < 3; ++i) {
        std::uint16_t key = 34;  // Page Down
        QChar ch;
        c->ChartKeyEvent(ckeDown, key, ch, 0);
        chart->Invalidate();
        Paint();
    }
    EXPECT_EQ(c->ItemIndex(), 29);  // from -1: 9, 19, 29
    // The first visible item followed the selection down, keeping it on the last row.
    EXPECT_GT(c->FirstVisible(), 0);
    EXPECT_LE(c->FirstVisible(), 29);
    EXPECT_GE(c->FirstVisible() + rows + 1, 29);
    std::uint16_t end = 35, esc = 27;
    QChar ch;
    c->ChartKeyEvent(ckeDown, end, ch, 0);
    EXPECT_EQ(c->ItemIndex(), 49);
    c->ChartKeyEvent(ckeDown, esc, ch, 0);
    EXPECT_FALSE(c->Expanded());
}

// The Down key opens a closed list while the mouse is over the box, hover look or not.
TEST_F(ToolsTest, ComboDownKeyOpensOnlyUnderTheMouse)
{
    auto* c = AddTool<TDuzCombo>();
    c->SetItems({QStringLiteral("one"), QStringLiteral("two")});
    Paint();
    const TRect box = c->Shape()->ShapeBounds;
    std::uint16_t down = 40;
    QChar ch;
    const struct {
        bool hoverLook, over, opens;
    } cases[] = {{false, true, true}, {true, true, true}, {false, false, false}, {true, false, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.hoverLook << k.over);
        // Each case must begin closed. Without this the list opened by the second case would still
        // be open in the last two, which expect the key to do nothing.
        c->Collapse();
        c->Selected()->Hover()->SetVisible(k.hoverLook);
        Move(k.over ? box.Left + 3 : box.Right + 40, k.over ? box.Top + 3 : box.Bottom + 40);
        c->ChartKeyEvent(ckeDown, down, ch, 0);
        EXPECT_EQ(c->Expanded(), k.opens);
    }
    // Leaving the chart leaves the box too.
    c->Collapse();
    Move(box.Left + 3, box.Top + 3);
    // No mouse move tells the tool that the pointer has left the chart, so this event alone must
    // end the hovering set by the move above.
    c->ChartEvent(cteMouseLeave);
    c->ChartKeyEvent(ckeDown, down, ch, 0);
    EXPECT_FALSE(c->Expanded());
}

TEST_F(ToolsTest, ComboAutoHideShowsOnlyTheTextUntilHovered)
{
    chart->SetColor(0xFFFFFF);
    auto* c = AddTool<TDuzCombo>();
    c->SetItems({QStringLiteral("one"), QStringLiteral("two")});
    c->SetItemIndex(0);
    c->SetAutoHide(true);
    c->Selected()->Hover()->SetVisible(true);
    c->Shape()->SetColor(0x00FFFF);
    Paint();
    const TRect box = c->Shape()->ShapeBounds;
    const int bx = box.Right - 4, by = box.Bottom - 3;  // the button column, no text there
    QImage hidden = Paint();
    EXPECT_NE(Pixel(hidden, bx, by), TColor(0x00FFFF));
    // Hovering brings the box back, so its own colour has to appear in the next picture. The chart
    // is white, so that colour cannot come from the background.
    Move(box.Left + 2, box.Top + 2);
    QImage shown = Paint();
    EXPECT_EQ(c->Selected()->HoverIndex(), 0);
    EXPECT_EQ(Pixel(shown, box.Left + 3, box.Bottom - 3), TColor(0x00FFFF));
}

}  // namespace duz::toolstest

namespace duz::toolstest {

// A chart with a cursor, an annotation and a rectangle as the window shows it (saved as
// a picture when ORMETA_TOOLS_PNG names a file, to look at).
TEST_F(ToolsTest, CursorAnnotationAndRectangleOnOneChart)
{
    AddLine({3, 8, 5, 9, 4, 7});
    chart->SetColor(0xFFFFFF);
    auto* cursor = AddTool<TCursorTool>();
    cursor->Pen()->SetColor(0x0000FF);
    cursor->SetXValue(2.5);
    cursor->SetYValue(6);
    auto* note = AddTool<TAnnotationTool>();
    note->SetText(QStringLiteral("Peak at 9"));
    note->SetPosition(ppRightTop);
    auto* box = AddTool<TRectangleTool>();
    box->SetText(QStringLiteral("Box"));
    box->Shape()->ShapeBounds = {60, 180, 160, 230};
    const QImage shown = Paint();
    if (const QByteArray path = qgetenv("ORMETA_TOOLS_PNG"); !path.isEmpty())
        shown.save(QString::fromLocal8Bit(path));
    const TRect R = note->Shape()->ShapeBounds;
    int dark = 0;
    for (int x = R.Left; x < R.Right; ++x)
        for (int y = R.Top; y < R.Bottom; ++y)
            dark += qGray(shown.pixel(x, y)) < 100;
    EXPECT_GT(dark, 10);  // the text is there
    // The same placing as for a single annotation, now with the chart's real bounds: the right
    // bound counts as a pixel of the chart, hence the + 1, and 10 is the margin. A right bound of
    // 400 puts the note's right edge at 391.
    EXPECT_EQ(R.Right, chart->ChartBounds().Right + 1 - 10);
}

}  // namespace duz::toolstest
