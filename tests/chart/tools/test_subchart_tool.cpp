// The sub-chart tool: grid layout, moving and resizing inner charts with the mouse, which
// events reach an inner chart, painting onto the host, themes and chart files.
#include "ToolShots.h"
#include "ToolsFixture.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/io/DuzStore.h"
#include "chart/series/BarSeries.h"
#include "chart/support/CountingChart.h"
#include "chart/tools/ChartThemes.h"
#include "chart/tools/SubChartTool.h"

#include <QBuffer>

namespace duz::toolstest {
namespace subcharttest {

// Records what the chart hands its tools.
class TRecorderTool : public TDuzCustomTool {
public:
    using TDuzCustomTool::TDuzCustomTool;
    // Key is the character code for a key press and the key code otherwise. The event goes into
    // the log as its enum value, so a test can check both the kind and the order of events:
    // pressing 65 gives "key0:65", and typing x gives "key2:120".
    void ChartKeyEvent(TChartKeyEvent AEvent, std::uint16_t& Key, QChar&, TDuzShiftState) override
    {
        Log << QStringLiteral("key%1:%2").arg(int(AEvent)).arg(Key);
    }
    void ChartDragDropEvent(TChartDragDropEvent AEvent, TObject*, int X, int Y, TDragState, bool& Accept,
                            TObject*&) override
    {
        Log << QStringLiteral("drag%1:%2,%3").arg(int(AEvent)).arg(X).arg(Y);
        // The answer travels back through the inner chart and the sub-chart tool to whoever called
        // DragOver on the host, which is how a test sees that the event really arrived.
        Accept = true;
    }
    QStringList Log;
};

// The host chart starts with one sub-chart tool that holds no items. Mouse calls such as Down and
// Move are given in host coordinates, and a test adds the items it needs.
class SubChartTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        // With no title the grid layout has the full 400 x 300 to divide, which the expected
        // rectangles rely on. The one test about the title shows it again.
        chart->Title()->SetVisible(false);
        tool = AddTool<TSubChartTool>();
    }
    TSubChart* Item(int Index) { return tool->Charts()->Items(Index); }
    TSubChart* AddItem()
    {
        // AddChart returns the inner chart and not its item, so the item is fetched as the last of
        // the list.
        tool->Charts()->AddChart();
        return tool->Charts()->Last();
    }
    TBarSeries* AddBars(TCustomChart* Chart, std::initializer_list<double> Values, TColor Color)
    {
        // Owner and parent chart are two separate links: the constructor takes the owner, and
        // SetParentChart is what puts the series among the chart's own.
        auto* s = new TBarSeries(Chart);
        s->SetParentChart(Chart);
        s->SetSeriesColor(Color);
        for (double v : Values)
            s->Add(v);
        return s;
    }
    TSubChartTool* tool = nullptr;
};

TEST_F(SubChartTest, NewItemHasItsChartAtOnceWithTheDefaultBounds)
{
    TSubChart* item = AddItem();
    ASSERT_TRUE(item->HasChart());
    EXPECT_EQ(item->Bounds(), (TRect{50, 50, 200, 150}));
    TInnerChart* inner = item->Chart();
    EXPECT_EQ(inner->Owner(), chart.get());
    EXPECT_FALSE(inner->Legend()->Visible());
    EXPECT_FALSE(inner->Title()->Visible());
    EXPECT_EQ(inner->Color(), clNone);
    EXPECT_EQ(inner->MarginLeft(), 0);
    EXPECT_EQ(inner->BevelOuter(), bvNone);
    EXPECT_EQ(inner->GetParentComponent(), tool);
    EXPECT_EQ(tool->Description(), DuzMsg_SubChartTool);
    EXPECT_EQ(tool->GetEditorClass(), QStringLiteral("TSubChartEditor"));
}

// The size is rounded first and the margin is 5 % of that rounded size. Two items in two columns:
// 200 * 0.9 = 180 wide with a margin of 9, so 9 to 189; 300 * 0.9 = 270 high with a margin of
// 13.5, rounded to 14, so 14 to 284. Halves go to the even number, which is why 13.5 gives 14 and
// 4.5 gives 4. Columns of 0 lets the layout choose, here 2 for both four and five items.
TEST_F(SubChartTest, GridLayoutPlacesTheCharts)
{
    struct Case {
        int Items, Columns;
        std::vector<TRect> Expected;  // the first two items and the last
    };
    // 400 x 300: columns of 200 (or 133), rows of 300 / rows; 90 % of a cell, 5 % margins.
    const Case cases[] = {
        {2, 2, {{9, 14, 189, 284}, {209, 14, 389, 284}, {209, 14, 389, 284}}},
        {4, 0, {{9, 7, 189, 142}, {209, 7, 389, 142}, {209, 157, 389, 292}}},          // 2 x 2
        {5, 0, {{9, 4, 189, 94}, {209, 4, 389, 94}, {9, 204, 189, 294}}},              // 2 x 3, 4.5 -> 4
        {3, 5, {{4, 14, 76, 284}, {84, 14, 156, 284}, {164, 14, 236, 284}}},           // one row
    };
    for (const Case& c : cases) {
        // Items are appended, so the list must be emptied or the charts of the previous case would
        // take part in the layout.
        tool->Charts()->Clear();
        for (int i = 0; i < c.Items; ++i)
            AddItem();
        tool->GridLayout(c.Columns);
        EXPECT_EQ(Item(0)->Bounds(), c.Expected[0]) << c.Items << " items";
        EXPECT_EQ(Item(1)->Bounds(), c.Expected[1]) << c.Items << " items";
        // For two items this is the second one again; for five it is the first column of the third
        // row, which shows that the rows wrap.
        EXPECT_EQ(Item(c.Items - 1)->Bounds(), c.Expected[2]) << c.Items << " items";
    }
    tool->Charts()->Clear();
    // With no items there is neither a row nor a column count to derive, so the layout must cope
    // without dividing by zero.
    EXPECT_NO_THROW(tool->GridLayout(0));
}

TEST_F(SubChartTest, GridLayoutLeavesRoomForTheTitle)
{
    chart->Title()->SetVisible(true);
    chart->Title()->SetCaption(QStringLiteral("Host"));
    AddItem();
    tool->GridLayout(1);
    // The height is measured, not written down, because it depends on the font of the machine that
    // runs the test.
    const int t = chart->Title()->TitleRect().Bottom - chart->Title()->TitleRect().Top;
    ASSERT_GT(t, 0) << "the host drew itself once to lay its title out";
    const int rowHeight = 300 - t;
    // The title's height is taken off before the rows are divided and added back to each top. With
    // a title of 20: 280 * 0.9 = 252, 5 % of that is 12.6, rounded to 13, so the top is 33. Both
    // roundings must be repeated here in the same order to match to the pixel.
    EXPECT_EQ(Item(0)->Top(), t + int(std::nearbyint(std::nearbyint(rowHeight * 0.9) * 0.05)));
}

TEST_F(SubChartTest, EdgesResizeAndTheBodyDrags)
{
    struct Case {
        TPoint Press;
        bool AllowDrag;
        // The codes met here are 1 for the top side, 4 for the top-left corner, 5 for the
        // bottom-left and 7 for the bottom-right. A corner wins over the two sides that meet in
        // it.
        int Edge;       // -1: no resize
        bool Dragging;
    };
    // the item covers (50, 50)-(200, 150)
    const Case cases[] = {
        {{53, 53}, false, 4, false},   // 3 px inside the top-left corner
        {{54, 54}, false, -1, false},  // 4 px inside: nothing
        {{54, 54}, true, -1, true},    // ... or a drag
        {{197, 147}, false, 7, false},
        {{120, 52}, false, 1, false},
        {{52, 148}, false, 5, false},
    };
    for (const Case& c : cases) {
        tool->Charts()->Clear();
        TSubChart* item = AddItem();
        item->AllowResize = true;
        item->AllowDrag = c.AllowDrag;
        // Asked before the button goes down, so the hit test is checked apart from the state that
        // the press then sets.
        EXPECT_EQ(item->ClickedEdge(c.Press.X, c.Press.Y), c.Edge);
        Down(c.Press.X, c.Press.Y);
        EXPECT_EQ(item->Resizing(), c.Edge != -1) << c.Press.X << "," << c.Press.Y;
        EXPECT_EQ(item->Dragging(), c.Dragging) << c.Press.X << "," << c.Press.Y;
        Up(c.Press.X, c.Press.Y);
        EXPECT_FALSE(item->Resizing());
        EXPECT_FALSE(item->Dragging());
    }
    // A point outside the item gives the same -1 as one in its body, so -1 alone does not tell
    // that the item was hit.
    EXPECT_EQ(AddItem()->ClickedEdge(10, 10), -1);
}

// The distance between the press and the edge is kept during the move. The press at (52, 52) lies
// 2 px inside the corner, so the mouse at (32, 42) puts the corner at (30, 40).
TEST_F(SubChartTest, ResizingStopsThreePixelsBeforeTheOppositeSide)
{
    TSubChart* item = AddItem();
    item->AllowResize = true;
    int resizing = 0, resized = 0;
    // The events belong to the item, yet their sender is the tool; a call with another sender
    // would not be counted.
    item->OnResizing = [&](TObject* S) { resizing += S == tool; };
    item->OnResized = [&](TObject* S) { resized += S == tool; };
    Down(52, 52);  // left-top corner, grabbed 2 px inside
    Move(32, 42);
    EXPECT_EQ(item->Bounds(), (TRect{30, 40, 200, 150}));
    Move(400, 400);  // past the opposite corner
    // Left and top stop at 200 - 3 and 150 - 3. Without the stop they would pass the right and
    // bottom, and the width and height would turn negative.
    EXPECT_EQ(item->Bounds(), (TRect{197, 147, 200, 150}));
    Up(400, 400);
    // One OnResizing for each of the two moves, and one OnResized when the button is released.
    EXPECT_EQ(resizing, 2);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(item->Width(), 3);
}

TEST_F(SubChartTest, DraggingMovesTheChartAndKeepsItsMouseFromIt)
{
    TSubChart* item = AddItem();
    item->AllowDrag = true;
    int innerDowns = 0, dragging = 0, dragged = 0;
    item->Chart()->OnMouseDown = [&](TObject*, TDuzMouseButton, TDuzShiftState, int, int) { ++innerDowns; };
    item->OnDragging = [&](TObject*) { ++dragging; };
    item->OnDragged = [&](TObject*) { ++dragged; };
    Down(100, 100);
    Move(130, 90);
    Up(130, 90);
    // The mouse went 30 right and 10 up, so both corners shift by (30, -10) and the size stays 150
    // x 100.
    EXPECT_EQ(item->Bounds(), (TRect{80, 40, 230, 140}));
    EXPECT_EQ(innerDowns, 0) << "a draggable chart gets no mouse";
    EXPECT_EQ(dragging, 1);
    EXPECT_EQ(dragged, 1);
    EXPECT_FALSE(chart->Zoom()->Active) << "the host did not start zooming";

    item->AllowDrag = false;
    // The point must lie in the item where the drag left it, which is now (80, 40)-(230, 140).
    Down(100, 80);
    Up(100, 80);
    EXPECT_EQ(innerDowns, 1);
}

TEST_F(SubChartTest, InnerZoomKeepsTheHostFromZooming)
{
    // The host gets a series of its own, so that it has axis scales a zoom could change.
    AddLine({1, 5, 2, 8});
    TSubChart* item = AddItem();
    item->Chart()->SetView3D(false);
    AddBars(item->Chart(), {3, 1, 4}, 0x0000FF);
    Paint();
    Down(90, 80);
    EXPECT_TRUE(item->Chart()->Zoom()->Active);
    EXPECT_FALSE(chart->Zoom()->Active);
    Move(150, 130);
    Up(150, 130);
    EXPECT_FALSE(chart->Zoom()->Active);
    // RestoredAxisScales stays true while no zoom has replaced the scales. It is read after the
    // release, so it also catches a host that zoomed and had already finished.
    EXPECT_TRUE(chart->RestoredAxisScales) << "the host kept its scales";
    EXPECT_FALSE(item->Chart()->RestoredAxisScales) << "the inner chart zoomed";
}

TEST_F(SubChartTest, InactiveToolPassesNothing)
{
    TSubChart* item = AddItem();
    int innerDowns = 0;
    item->Chart()->OnMouseDown = [&](TObject*, TDuzMouseButton, TDuzShiftState, int, int) { ++innerDowns; };
    // The press lies inside the item, and dragging is off by default, so the inactive tool is the
    // one thing that keeps the mouse from the inner chart.
    tool->SetActive(false);
    Down(100, 100);
    Up(100, 100);
    EXPECT_EQ(innerDowns, 0);
}

TEST_F(SubChartTest, KeysGoToEveryVisibleChartAndDragDropWhereItLies)
{
    TSubChart* a = AddItem();
    TSubChart* b = AddItem();
    // Moved clear of the first item, so that the drag points further down lie in the first chart
    // alone. Keys carry no position and still reach both.
    b->SetLeft(250);
    auto* ra = new TRecorderTool(a->Chart());
    ra->SetParentChart(a->Chart());
    auto* rb = new TRecorderTool(b->Chart());
    rb->SetParentChart(b->Chart());

    std::uint16_t key = 65;
    chart->KeyDown(key, 0);
    QChar c(QLatin1Char('x'));
    chart->KeyPress(c);
    EXPECT_EQ(ra->Log, (QStringList{"key0:65", "key2:120"}));
    EXPECT_EQ(rb->Log, ra->Log);

    b->Chart()->SetVisible(false);
    ra->Log.clear();
    rb->Log.clear();
    chart->KeyUp(key, 0);
    EXPECT_EQ(ra->Log, QStringList{"key1:65"});
    EXPECT_TRUE(rb->Log.isEmpty()) << "a hidden chart hears no keys";

    ra->Log.clear();
    // Starts as false, so the true checked below can come only from the recorder inside the inner
    // chart.
    bool accept = false;
    chart->DragOver(nullptr, 60, 60, dsDragMove, accept);
    EXPECT_TRUE(accept);
    chart->DragOver(nullptr, 200, 60, dsDragMove, accept);  // right edge: outside
    // The last pixel inside: an item covers its left and top but not its right and bottom, so 199
    // and 149 are in while 200 is out.
    chart->DragDrop(nullptr, 199, 149);
    TObject* dragObject = nullptr;
    chart->DoStartDrag(dragObject);  // at no point: no chart
    chart->DoEndDrag(nullptr, 70, 70);
    // The points arrive in host coordinates: (60, 60) is logged as it is, not as (10, 10) from the
    // item's corner.
    EXPECT_EQ(ra->Log, (QStringList{"drag0:60,60", "drag1:199,149", "drag3:70,70"}));
}

TEST_F(SubChartTest, PaintsTheInnerChartsOverTheHost)
{
    PlainWhiteChart();
    AddLine({1, 5, 2, 8});
    TSubChart* item = AddItem();
    item->SetLeft(230);
    item->SetTop(20);
    item->SetWidth(160);
    item->SetHeight(120);
    TInnerChart* inner = item->Chart();
    // Flat bars are filled with the plain series colour, which the exact pixel comparison below
    // needs.
    inner->SetView3D(false);
    inner->SetColor(0xE0FFFF);
    AddBars(inner, {3, 1, 4}, 0x0000FF);
    TCustomChart* second = tool->Charts()->AddChart(QStringLiteral("Second"));
    tool->Charts()->Last()->SetLeft(230);
    tool->Charts()->Last()->SetTop(160);
    tool->Charts()->Last()->SetWidth(160);
    tool->Charts()->Last()->SetHeight(120);
    second->SetView3D(false);
    AddBars(second, {2, 6}, 0xFF0000);
    const QImage shown = Paint();
    SaveShot(shown, "subchart_tool");
    // Counts the pixels of exactly one colour, with right and bottom left out. Colours are written
    // blue, green, red, so 0x0000FF is red and 0xFF0000 is blue.
    auto count = [&](const QImage& Image, TColor C, const TRect& R) {
        int n = 0;
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x)
                n += Pixel(Image, x, y) == C;
        return n;
    };
    EXPECT_GT(count(shown, 0x0000FF, {230, 20, 390, 140}), 500) << "the red bars inside the first chart";
    // The strip ends at 225, a little before the inner charts begin at 230, and covers the full
    // height of the host.
    EXPECT_EQ(count(shown, 0x0000FF, {0, 0, 225, 300}), 0) << "and nowhere else";
    EXPECT_GT(count(shown, 0xE0FFFF, {230, 20, 390, 140}), 100) << "its own panel colour";
    EXPECT_GT(count(shown, 0xFF0000, {230, 160, 390, 280}), 500) << "the blue bars in the second";
    EXPECT_EQ(second->Name(), QStringLiteral("Second"));

    inner->SetVisible(false);
    EXPECT_EQ(count(Paint(), 0x0000FF, {230, 20, 390, 140}), 0) << "a hidden chart is not painted";
}

// Placing an inner chart directly repaints the host; a chart of no width or height is
// painted like any other, the visible ones beside it too.
TEST_F(SubChartTest, SettingTheInnerBoundsRepaintsTheHost)
{
    charttest::CountingChart host;
    auto* own = new TSubChartTool(&host);
    own->SetParentChart(&host);
    own->Charts()->AddChart();
    TInnerChart* inner = own->Charts()->Last()->Chart();
    // Adding the tool and its chart may have repainted the host already, so the count starts
    // afresh just before the call under test.
    host.invalidated = 0;
    inner->SetBounds(10, 20, 100, 80);
    // SetBounds takes a width and a height, while the rectangle holds right and bottom: 10 + 100 =
    // 110 and 20 + 80 = 100.
    EXPECT_EQ(inner->BoundsRect(), (TRect{10, 20, 110, 100}));
    EXPECT_GE(host.invalidated, 1);
    // Code that holds the inner chart as a plain panel reaches the same repaint.
    for (const auto& [name, set] :
         std::initializer_list<std::pair<const char*, std::function<void(TCustomDuzPanel*)>>>{
             {"bounds", [](TCustomDuzPanel* p) { p->SetBounds(15, 25, 90, 70); }},
             {"width", [](TCustomDuzPanel* p) { p->SetWidth(120); }},
             {"height", [](TCustomDuzPanel* p) { p->SetHeight(60); }}}) {
        SCOPED_TRACE(name);
        host.invalidated = 0;
        set(inner);
        EXPECT_GE(host.invalidated, 1);
    }
    // The three steps add up: the bounds put it at (15, 25), then the width of 120 gives a right
    // of 135 and the height of 60 a bottom of 85.
    EXPECT_EQ(inner->BoundsRect(), (TRect{15, 25, 135, 85}));

    PlainWhiteChart();
    // The empty item stands before the shown one in the list, so the red bars counted below prove
    // that painting carries on past it.
    TSubChart* empty = AddItem();
    empty->SetWidth(0);
    empty->SetHeight(0);
    TSubChart* shown = AddItem();
    shown->Chart()->SetBounds(230, 20, 160, 120);
    shown->Chart()->SetView3D(false);
    AddBars(shown->Chart(), {3, 1, 4}, 0x0000FF);
    const QImage picture = Paint();
    int red = 0;
    for (int y = 20; y < 140; ++y)
        for (int x = 230; x < 390; ++x)
            red += Pixel(picture, x, y) == 0x0000FF;
    EXPECT_GT(red, 500);
}

// An inner chart that already belongs to an item stays with it when it is given the tool
// as parent; one of no item goes to the first item without a chart.
TEST_F(SubChartTest, AParentToolKeepsAChartWithItsOwnItem)
{
    TSubChart* first = AddItem();
    TInnerChart* inner = first->Chart();
    inner->SetParentComponent(tool);
    EXPECT_EQ(tool->Charts()->Count(), 1);
    EXPECT_EQ(first->Chart(), inner);
    EXPECT_EQ(inner->GetParentComponent(), tool);

    auto* loose = new TInnerChart(chart.get());
    loose->SetParentComponent(tool);
    // The only item has a chart already, so the loose one gets a new item, which makes two.
    ASSERT_EQ(tool->Charts()->Count(), 2);
    EXPECT_EQ(tool->Charts()->Last()->Chart(), loose);
    EXPECT_EQ(first->Chart(), inner);
}

// "Chart" is published: read, it is the inner chart; written, it copies the given chart;
// a chart file keeps it as "InnerChart" only.
TEST_F(SubChartTest, TheChartIsAPublishedPropertyNotStoredByThatName)
{
    TSubChart* item = AddItem();
    const TPropInfo* prop = item->ClassInfo().FindProperty(QStringLiteral("Chart"));
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->GetObj(*item), item->Chart());
    ASSERT_TRUE(prop->Stored);
    // Stored tells the writer whether to save the property; answering false keeps the chart from
    // being written a second time under this name.
    EXPECT_FALSE(prop->Stored(*item));
    TChart source;
    source.SetColor(0x123456);
    source.SetView3D(false);
    ASSERT_TRUE(prop->SetObj);
    // The source is a local that dies with the test, so the item has to copy its settings into the
    // inner chart it already has and must not keep the pointer.
    prop->SetObj(*item, &source);
    EXPECT_EQ(item->Chart()->Color(), TColor(0x123456));
    EXPECT_FALSE(item->Chart()->View3D());
}

TEST_F(SubChartTest, AddedChartWearsTheHostsTheme)
{
    // The theme has to be on the host before the chart is added, since AddChart is the step that
    // passes it on.
    ApplyChartTheme(&TSpeedTheme::StaticClassInfo(), chart.get());
    ASSERT_TRUE(chart->Theme);
    TCustomChart* inner = tool->Charts()->AddChart();
    EXPECT_EQ(inner->Color(), chart->Color());
    EXPECT_EQ(inner->Gradient()->Visible(), chart->Gradient()->Visible());
    EXPECT_EQ(inner->ColorPaletteIndex(), chart->ColorPaletteIndex());

    TSubChartTool plain;
    EXPECT_EQ(plain.Charts()->AddChart()->Color(), clNone) << "no host, no theme";
}

TEST_F(SubChartTest, CloneCopiesTheSeriesAndItemEventsFire)
{
    TChart source;
    AddBars(&source, {1, 2, 3}, 0x00FF00);
    TSubChart* item = tool->Charts()->Clone(&source);
    ASSERT_EQ(item->Chart()->SeriesCount(), 1);
    EXPECT_EQ(item->Chart()->Series(0)->Count(), 3);
    EXPECT_EQ(item->Bounds(), (TRect{50, 50, 200, 150}));
    // The handlers are set after Clone, so the cloned item is not counted and the one AddItem
    // below makes up the whole of added.
    int added = 0, deleting = 0;
    tool->OnAdded = [&](TSubChartTool* S, TSubChart*) { added += S == tool; };
    tool->OnDeleting = [&](TSubChartTool* S, TSubChart* I) { deleting += S == tool && I == item; };
    AddItem();
    // Item 0 is the clone. OnDeleting is called while the item still exists, so the handler can
    // compare it; after this line the pointer must not be used.
    tool->Charts()->Delete(0);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(deleting, 1);
}

// An item copied from another: its inner chart copies the other's inner chart; the mouse
// settings stay the copy's own.
TEST_F(SubChartTest, AnItemCopiesTheOthersInnerChartOnly)
{
    TSubChart* source = AddItem();
    source->AllowDrag = true;
    source->AllowResize = true;
    source->Chart()->SetColor(0x00FFFF);
    source->Chart()->Title()->SetText(QStringLiteral("Inner"));
    TSubChart* copy = AddItem();
    copy->Assign(source);
    EXPECT_EQ(copy->Chart()->Color(), TColor(0x00FFFF));
    EXPECT_EQ(copy->Chart()->Title()->Text(), QStringLiteral("Inner"));
    EXPECT_FALSE(copy->AllowDrag);
    EXPECT_FALSE(copy->AllowResize);
}

TEST_F(SubChartTest, ItemsWithoutAToolKeepTheirBoundsUntilTheChartIsMade)
{
    TSubChart item;
    // Asking HasChart must not make the chart, whereas Chart() makes it on first use. That is why
    // the bounds are set and checked before Chart() is called.
    EXPECT_FALSE(item.HasChart());
    item.SetLeft(10);  // moves, keeps the size
    EXPECT_EQ(item.Width(), 150);
    item.SetWidth(40);  // moves the right side
    item.SetTop(5);
    item.SetHeight(7);
    EXPECT_FALSE(item.HasChart());
    // From the default (50, 50)-(200, 150): left 10 gives a right of 160, width 40 brings it back
    // to 50, top 5 moves the item up, and height 7 gives a bottom of 12.
    EXPECT_EQ(item.Bounds(), (TRect{10, 5, 50, 12}));
    EXPECT_EQ(item.Chart()->Owner(), nullptr);
}

QByteArray Saved(TCustomChart* Chart)
{
    QByteArray bytes;
    // The buffer writes straight into the array and must be open before the chart is saved to it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveChartToStream(Chart, buffer, true, false);
    return bytes;
}

TEST_F(SubChartTest, SaveAndReloadKeepsItemsAndTheirCharts)
{
    TSubChart* a = AddItem();
    a->AllowDrag = true;
    a->SetLeft(20);
    a->SetTop(30);
    a->SetWidth(120);
    a->SetHeight(90);
    a->Chart()->Title()->SetVisible(true);
    a->Chart()->Title()->SetCaption(QStringLiteral("Inner"));
    a->Chart()->SetColor(0x123456);
    AddBars(a->Chart(), {4, 5, 6}, 0x00FF00);
    TSubChart* b = AddItem();
    b->AllowResize = true;
    const QByteArray bytes = Saved(chart.get());

    auto loaded = std::make_unique<TChart>();
    LoadChartFromBytes(loaded.get(), bytes);
    ASSERT_EQ(loaded->Tools().Count(), 1);
    auto* t = dynamic_cast<TSubChartTool*>(loaded->Tools()[0]);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->Charts()->Count(), 2);
    EXPECT_EQ(t->PostponedCount(), 0);
    TSubChart* la = t->Charts()->Items(0);
    EXPECT_TRUE(la->AllowDrag);
    EXPECT_FALSE(la->AllowResize);
    EXPECT_EQ(la->Bounds(), (TRect{20, 30, 140, 120}));
    TInnerChart* inner = la->Chart();
    // The chart that was loaded owns the new inner chart, so the two are freed together and
    // nothing ties them to the chart that was saved.
    EXPECT_EQ(inner->Owner(), loaded.get());
    EXPECT_EQ(inner->Name(), a->Chart()->Name());
    EXPECT_TRUE(inner->Title()->Visible());
    EXPECT_EQ(inner->Title()->Caption(), QStringLiteral("Inner"));
    EXPECT_FALSE(inner->Legend()->Visible());
    EXPECT_EQ(inner->Color(), TColor(0x123456));
    ASSERT_EQ(inner->SeriesCount(), 1);
    EXPECT_EQ(inner->Series(0)->Count(), 3);
    EXPECT_EQ(inner->Series(0)->YValues()->GetValue(2), 6);
    EXPECT_TRUE(t->Charts()->Items(1)->AllowResize);
    EXPECT_EQ(t->Charts()->Items(1)->Bounds(), (TRect{50, 50, 200, 150}));

    // Read again over the loaded chart: the old inner charts wait until loading ends.
    LoadChartFromBytes(loaded.get(), bytes);
    // Loading again replaces the tools, so the pointer from the first load must not be used any
    // more and is fetched anew.
    t = dynamic_cast<TSubChartTool*>(loaded->Tools()[0]);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->PostponedCount(), 0);
    // Still two items and not four: the second load replaces the first one's items instead of
    // adding to them.
    EXPECT_EQ(t->Charts()->Count(), 2);
    EXPECT_EQ(t->Charts()->Items(0)->Chart()->Series(0)->Count(), 3);
    EXPECT_EQ(Saved(loaded.get()), bytes) << "a second save writes the same bytes";
}

TEST_F(SubChartTest, FreeingTheHostFirstLeavesNoDanglingChart)
{
    auto host2 = std::make_unique<TChart>();
    // The tool has no owner, so it outlives the host it is attached to, while its inner chart
    // belongs to that host and goes with it.
    auto* t = new TSubChartTool(nullptr);
    t->SetParentChart(host2.get());
    t->Charts()->AddChart();
    host2.reset();  // frees the inner chart, which it owns
    // The item has to notice that its chart was freed elsewhere. If it kept the old pointer,
    // deleting the tool below would reach a chart that no longer exists.
    EXPECT_FALSE(t->Charts()->Items(0)->HasChart());
    delete t;
}

}  // namespace subcharttest
}  // namespace duz::toolstest
