// The scroll pager: the overview strip's place, the band over the shown range, the band
// scrolling the main chart and the main chart moving the band, and chart files.
#include "ToolShots.h"
#include "ToolsFixture.h"

#include "chart/support/PropertyStream.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/io/DuzStore.h"
#include "chart/series/BarSeries.h"
#include "chart/tools/AxisTools.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SubChartTool.h"

#include <QBuffer>

namespace duz::toolstest {
namespace scrollpagertest {

// Hangs a scroll pager on small charts and checks that the main chart's axis range and the band on
// the overview stay equal, whichever of the two is moved. Data() supplies the usual line, and
// Strip() reaches the sub-chart whose bounds are the strip. The series normally goes in before the
// tool, because a pager joining a chart takes up its first series by itself. Tests paint before
// they read pixel positions or send mouse events. The later ones save, reload or clone the chart
// and check that the pager finds its series and strip again.
class ScrollPagerTest : public ToolsTest {
protected:
    // 31 points at X = 0..30: the band starts on 10..20.
    TLineSeries* Data()
    {
        TLineSeries* s = AddLine({});
        // The loop includes 30, which makes 31 points. The tests reckon the band from X; Y just
        // wanders between 0 and 10.
        for (int i = 0; i <= 30; ++i)
            s->AddXY(i, (i * 7) % 11);
        return s;
    }
    TSubChart* Strip(TScrollPagerTool* Tool) { return Tool->SubChartTool()->Charts()->Items(0); }
};

TEST_F(ScrollPagerTest, StripTakesTheBottomThirdAndTheBandTheMiddleThird)
{
    TLineSeries* s = Data();
    chart->BottomAxis()->SetVisible(false);  // no labels between plot and strip
    // The 3D view and the legend are switched on first, so the later checks show that the tool
    // turns them off.
    chart->SetView3D(true);
    chart->Legend()->SetVisible(true);
    auto* tool = AddTool<TScrollPagerTool>();
    EXPECT_EQ(tool->Series(), s) << "the chart's first series";
    EXPECT_FALSE(chart->Legend()->Visible());
    EXPECT_FALSE(chart->View3D());
    const QImage shown = Paint();
    SaveShot(shown, "scroll_pager");
    // The ratio a new pager starts with is 3, so the strip gets 300 / 3 = 100 pixels of height and
    // runs from 200 to 300.
    EXPECT_EQ(Strip(tool)->Bounds(), (TRect{0, 200, 400, 300}));
    // The main plot is laid out in the 200 pixels above the strip. A bottom margin of 4 percent
    // takes 8 of them, which puts its lower edge at 192.
    EXPECT_EQ(chart->ChartRect.Bottom, 200 - 4 * 200 / 100) << "above the strip by the bottom margin";
    TColorBandTool* band = tool->ColorBandTool();
    // The X range 0..30 splits into 0..10, 10..20 and 20..30. The band takes the middle part, and
    // the main axis must show the same two values.
    EXPECT_DOUBLE_EQ(band->StartValue(), 10);
    EXPECT_DOUBLE_EQ(band->EndValue(), 20);
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->Minimum(), 10);
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->Maximum(), 20);
    EXPECT_EQ(band->Axis(), tool->SubChartTChart()->BottomAxis());
    EXPECT_EQ(band->Color(), s->SeriesColor());
    EXPECT_EQ(band->Transparency(), 50);
    EXPECT_FALSE(band->NoLimitDrag);
    EXPECT_EQ(tool->SubChartTChart()->SeriesCount(), 1);
    EXPECT_EQ(tool->SubChartTChart()->Series(0)->Count(), 31) << "the copy follows its source";
    EXPECT_EQ(chart->Zoom()->Direction, tzdHorizontal);
    EXPECT_EQ(chart->AllowPanning, pmHorizontal);
    EXPECT_EQ(tool->Description(), DuzMsg_ScrollPagerTool);
    EXPECT_EQ(tool->GetEditorClass(), QStringLiteral("TScrollPagerEditor"));
    EXPECT_FALSE(tool->SubChartTool()->ShowInEditor);
    EXPECT_EQ(tool->SubChartTool()->Tag(), 1);
}

TEST_F(ScrollPagerTest, AlignAndRatioPlaceTheStrip)
{
    struct Case {
        bool Horizontal;  // a horizontal bar series pages along its vertical axis
        TScrollPagerAlign Align;
        double Ratio;
        TRect Strip;
    };
    // The strip's thickness is the chart's extent divided by the ratio: 300 / 3 = 100 high, 400 /
    // 4 = 100 wide. In the third case 400 / 3 is about 133, so the strip starts at 400 - 133 =
    // 267. A ratio of 0.5 is raised to 1, and the strip then covers the whole chart.
    const Case cases[] = {
        {false, saBefore, 3, {0, 0, 400, 100}},
        {false, saAfter, 0.5, {0, 0, 400, 300}},  // below 1 counts as 1
        {true, saAfter, 3, {267, 0, 400, 300}},
        {true, saBefore, 4, {0, 0, 100, 300}},
    };
    for (const Case& c : cases) {
        auto main = std::make_unique<TChart>();
        main->SetBounds(0, 0, 400, 300);
        TChartSeries* s = c.Horizontal ? static_cast<TChartSeries*>(new THorizBarSeries(main.get()))
                                       : static_cast<TChartSeries*>(new TLineSeries(main.get()));
        s->SetParentChart(main.get());
        for (int i = 0; i < 9; ++i)
            s->AddXY(i, i);
        auto* tool = new TScrollPagerTool(main.get());
        tool->SetParentChart(main.get());
        tool->SetAlign(c.Align);
        tool->SetDivisionRatio(c.Ratio);
        EXPECT_GE(tool->DivisionRatio(), 1);
        // Drawing to a bitmap lays the chart out with the new align and ratio. The caller owns the
        // picture, and as only the layout matters here, it is deleted at once.
        delete main->DuzCreateBitmap();
        EXPECT_EQ(Strip(tool)->Bounds(), c.Strip) << c.Horizontal << " " << c.Align << " " << c.Ratio;
        EXPECT_EQ(main->Zoom()->Direction, c.Horizontal ? tzdVertical : tzdHorizontal);
        EXPECT_EQ(main->AllowPanning, c.Horizontal ? pmVertical : pmHorizontal);
        EXPECT_EQ(tool->ColorBandTool()->Axis(),
                  c.Horizontal ? tool->SubChartTChart()->LeftAxis() : tool->SubChartTChart()->BottomAxis());
    }
}

TEST_F(ScrollPagerTest, DraggingTheBandScrollsButZoomingTheMainChartDoesNotReport)
{
    Data();
    auto* tool = AddTool<TScrollPagerTool>();
    int scrolled = 0;
    tool->OnScrolled = [&](TObject* S) { scrolled += S == tool; };
    Paint();
    TColorBandTool* band = tool->ColorBandTool();
    TChartAxis* axis = tool->SubChartTChart()->BottomAxis();
    // 15 is the middle of the band 10..20, away from both edges, so the press takes hold of the
    // whole band and not of an edge line. The y of 250 is halfway down the strip.
    const int x = axis->CalcPosValue(15);
    Down(x, 250);
    EXPECT_TRUE(band->Dragging());
    Move(x + 30, 250);
    Up(x + 30, 250);
    EXPECT_GT(band->StartValue(), 10);
    EXPECT_GE(scrolled, 1);
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->Minimum(), band->StartValue());
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->Maximum(), band->EndValue());
    EXPECT_FALSE(chart->Zoom()->Active) << "the main chart did not zoom under the strip";

    // A zoom of the main chart by the mouse: the band follows, nothing is reported.
    scrolled = 0;
    Paint();
    Down(120, 40);
    Move(260, 120);
    Up(260, 120);
    const double lo = chart->BottomAxis()->Minimum(), hi = chart->BottomAxis()->Maximum();
    EXPECT_LT(hi - lo, 9) << "the main chart zoomed";
    EXPECT_DOUBLE_EQ(band->StartValue(), lo);
    EXPECT_DOUBLE_EQ(band->EndValue(), hi);
    chart->BottomAxis()->SetMinMax(3, 6);  // as a scroll by code
    // The plain mouse move hands the pager an event after the axis has changed; the band is then
    // read without a paint in between.
    Move(200, 100);
    EXPECT_DOUBLE_EQ(band->StartValue(), 3);
    EXPECT_DOUBLE_EQ(band->EndValue(), 6);
    EXPECT_EQ(scrolled, 0);
    SaveShot(Paint(), "scroll_pager_moved");
}

// Setting the series up again puts the band on the new middle third; the band moving the
// main axis reports it like any other move of the band.
TEST_F(ScrollPagerTest, SettingTheSeriesUpAgainMovesTheBandAndReportsIt)
{
    TLineSeries* s = Data();
    auto* tool = AddTool<TScrollPagerTool>();
    int scrolled = 0;
    tool->OnScrolled = [&](TObject* S) { scrolled += S == tool; };
    // Thirty more points stretch X to 0..60, whose thirds are 20 wide, so the band belongs on
    // 20..40. SetSeries must place it anew although it is given the series it already has.
    for (int i = 31; i <= 60; ++i)
        s->AddXY(i, i % 5);
    tool->SetSeries(s);
    EXPECT_DOUBLE_EQ(tool->ColorBandTool()->StartValue(), 20);
    EXPECT_DOUBLE_EQ(tool->ColorBandTool()->EndValue(), 40);
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->Minimum(), 20);
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->Maximum(), 40);
    EXPECT_GE(scrolled, 1);
}

// An added series gets its own copy in the overview, tied to its source through DataSource, but it
// does not place the band anew as SetSeries does.
TEST_F(ScrollPagerTest, SecondSeriesAddsACopyAndKeepsTheBand)
{
    Data();
    auto* tool = AddTool<TScrollPagerTool>();
    TLineSeries* other = AddLine({100, 200});
    tool->AddSeries(other);
    ASSERT_EQ(tool->SubChartTChart()->SeriesCount(), 2);
    EXPECT_EQ(tool->SubChartTChart()->Series(1)->DataSource(), other);
    EXPECT_DOUBLE_EQ(tool->ColorBandTool()->StartValue(), 10);
    EXPECT_DOUBLE_EQ(tool->ColorBandTool()->EndValue(), 20);
    tool->RemoveSeries(other);
    EXPECT_EQ(tool->SubChartTChart()->SeriesCount(), 1);
}

// The start marker stands where the band's start value, 10, meets the axis line. Hovering gives
// its pen the highlight colour, and leaving must bring back the colour it had before.
TEST_F(ScrollPagerTest, MarkersSitOnTheBandEdgesAndLightUpUnderTheMouse)
{
    Data();
    auto* tool = AddTool<TScrollPagerTool>();
    Paint();
    TChartAxis* axis = tool->SubChartTChart()->BottomAxis();
    const int x = axis->CalcPosValue(10), y = axis->FPosAxis;
    TScrollPagerPointer* start = tool->StartLinePointer();
    EXPECT_EQ(start->Style(), psTriangle);
    const TColor before = start->Pen()->Color();
    Move(x, y);
    EXPECT_TRUE(start->FMouseIn);
    EXPECT_EQ(start->Pen()->Color(), tool->PointerHighlightColor());
    Move(x + 40, y - 30);
    EXPECT_FALSE(start->FMouseIn);
    EXPECT_EQ(start->Pen()->Color(), before);
}

// A marker is a bigger grip than the edge line itself: a press on it away from the line
// (beside it, or below the axis line outside the plot) still moves that edge, and only it.
TEST_F(ScrollPagerTest, PressOnAMarkerDragsItsEdge)
{
    struct Case {
        const char* Name;
        bool Start;
        int Dx, Dy;
    };
    // The offsets are pixels from the point where the edge crosses the axis line. A Dx of 3 at the
    // start or -3 at the end leads into the band, which could itself take the press; a positive Dy
    // leads below the axis.
    const Case cases[] = {
        {"beside the start line", true, 3, 0},
        {"below the axis at the start", true, 0, 3},
        {"beside the end line, below the axis", false, -3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A drag leaves band and axis moved, so each case gets a fresh chart. Ending on SetUp
        // keeps the fixture whole for the TearDown that the test framework calls after the test.
        TearDown();
        SetUp();
        Data();
        auto* tool = AddTool<TScrollPagerTool>();
        Paint();
        TColorBandTool* band = tool->ColorBandTool();
        TColorLineTool* line = c.Start ? band->StartLine() : band->EndLine();
        TChartAxis* axis = tool->SubChartTChart()->BottomAxis();
        const int x = axis->CalcPosValue(c.Start ? 10 : 20) + c.Dx, y = axis->FPosAxis + c.Dy;
        // If the line itself took a press at this point, the drag below would prove nothing about
        // the marker.
        ASSERT_FALSE(line->Clicked(x, y)) << "outside the line's own grip";
        Down(x, y);
        EXPECT_TRUE(line->Dragging());
        EXPECT_FALSE(band->Dragging()) << "the edge moves, not the band";
        const int to = x + (c.Start ? 40 : -40);
        Move(to, y);
        Up(to, y);
        EXPECT_FALSE(line->Dragging());
        const double moved = c.Start ? band->StartValue() : band->EndValue();
        // The edge must land on the value under the mouse, without keeping the few pixels by which
        // the press missed the line. The tolerance allows for floating-point rounding.
        EXPECT_NEAR(moved, axis->CalcPosPoint(to), 1e-9);
        EXPECT_DOUBLE_EQ(c.Start ? band->EndValue() : band->StartValue(), c.Start ? 20 : 10) << "the other edge stays";
        EXPECT_DOUBLE_EQ(chart->BottomAxis()->Minimum(), band->StartValue());
        EXPECT_DOUBLE_EQ(chart->BottomAxis()->Maximum(), band->EndValue());
        EXPECT_FALSE(chart->Zoom()->Active);
    }
}

// Each pager has its own strip, also after the chart was saved and read again: deleting
// one leaves the other's overview as it was.
TEST_F(ScrollPagerTest, SecondPagerMakesItsOwnStrip)
{
    TLineSeries* s = Data();
    s->ManualData = true;
    s->SetName(QStringLiteral("Prices"));
    auto* first = AddTool<TScrollPagerTool>();
    first->SetName(QStringLiteral("Pager1"));
    Paint();
    auto* second = AddTool<TScrollPagerTool>();
    second->SetName(QStringLiteral("Pager2"));
    EXPECT_EQ(second->Series(), s);
    EXPECT_NE(second->SubChartTool(), first->SubChartTool());
    Paint();
    // The chart is written while both pagers exist, so the bytes hold two of them although the
    // second is deleted further down.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        SaveChartToStream(chart.get(), buffer, true, false);
    }
    TSubChartTool* kept = first->SubChartTool();
    delete second;
    EXPECT_EQ(first->SubChartTool(), kept);
    EXPECT_EQ(first->SubChartTChart()->SeriesCount(), 1);
    EXPECT_NO_THROW(Paint());

    auto loaded = std::make_unique<TChart>();
    loaded->SetBounds(0, 0, 400, 300);
    LoadChartFromBytes(loaded.get(), bytes);
    std::vector<TScrollPagerTool*> pagers;
    int strips = 0;
    for (TDuzCustomTool* t : loaded->Tools().Items()) {
        if (auto* p = dynamic_cast<TScrollPagerTool*>(t))
            pagers.push_back(p);
        // A tool of another kind adds 0, so this counts strips. More than two would mean that
        // loading made new strips beside the stored ones.
        strips += dynamic_cast<TSubChartTool*>(t) != nullptr;
    }
    ASSERT_EQ(pagers.size(), 2u);
    EXPECT_EQ(strips, 2);
    EXPECT_NE(pagers[0]->SubChartTool(), pagers[1]->SubChartTool());
    // The same deletion again, now on pagers and strips that came from the stored chart. The
    // drawing at the end exercises what is left.
    delete pagers[1];
    EXPECT_EQ(pagers[0]->SubChartTChart()->SeriesCount(), 1);
    EXPECT_NO_THROW(delete loaded->DuzCreateBitmap());
}

TEST_F(ScrollPagerTest, ReloadedChartUsesItsStoredStrip)
{
    TLineSeries* s = Data();
    s->ManualData = true;
    s->SetName(QStringLiteral("Prices"));
    auto* tool = AddTool<TScrollPagerTool>();
    tool->SetName(QStringLiteral("Pager"));
    Paint();
    auto loaded = Reloaded();
    int pagers = 0, strips = 0;
    TScrollPagerTool* pager = nullptr;
    for (TDuzCustomTool* t : loaded->Tools().Items()) {
        if (auto* p = dynamic_cast<TScrollPagerTool*>(t))
            pager = p, ++pagers;
        strips += dynamic_cast<TSubChartTool*>(t) != nullptr;
    }
    ASSERT_EQ(pagers, 1);
    EXPECT_EQ(strips, 1) << "no second strip";
    ASSERT_NE(pager->Series(), nullptr);
    EXPECT_EQ(pager->Series()->Name(), QStringLiteral("Prices"));
    EXPECT_EQ(pager->SubChartTChart()->SeriesCount(), 1) << "the copy is made again, not stored";
    EXPECT_EQ(pager->SubChartTChart()->Series(0)->Count(), 31);
    int bands = 0;
    for (TDuzCustomTool* t : pager->SubChartTChart()->Tools().Items())
        bands += dynamic_cast<TColorBandTool*>(t) != nullptr;
    EXPECT_EQ(bands, 1);
    EXPECT_NO_THROW(delete loaded->DuzCreateBitmap());
}

// The markers' settings are stored with the tool and come back with the reloaded chart.
// The companions are published for reading and never written to a chart file; nor is Active.
TEST_F(ScrollPagerTest, CompanionsArePublishedReadOnlyAndNeverStored)
{
    auto* tool = AddTool<TScrollPagerTool>();
    tool->SetSeries(Data());
    const std::pair<const char*, TPersistent*> companions[] = {
        {"SubChartTool", tool->SubChartTool()},
        {"ColorBandTool", tool->ColorBandTool()},
        {"SubChartTChart", tool->SubChartTChart()}};
    for (const auto& [name, object] : companions) {
        const TPropInfo* p = tool->ClassInfo().FindProperty(QString::fromLatin1(name));
        ASSERT_NE(p, nullptr) << name;
        EXPECT_TRUE(p->IsReadOnly()) << name;
        EXPECT_FALSE(IsStoredProp(*tool, *p)) << name;
        EXPECT_EQ(p->GetObj(*tool), object) << name;
        EXPECT_FALSE(charttest::PropertiesOf(tool).contains(name)) << name;
    }
    // Switching the pager off is not kept with the chart.
    tool->SetActive(false);
    EXPECT_EQ(tool->ClassInfo().FindProperty(QStringLiteral("Active")), nullptr);
    EXPECT_FALSE(charttest::PropertiesOf(tool).contains("Active"));
}

TEST_F(ScrollPagerTest, MarkerSettingsSurviveSavingAndLoading)
{
    TLineSeries* s = Data();
    s->ManualData = true;
    auto* tool = AddTool<TScrollPagerTool>();
    tool->SetName(QStringLiteral("Pager"));
    // Different properties are changed on the two markers, so a mix-up of start and end while
    // loading would show.
    tool->StartLinePointer()->SetStyle(psCircle);
    tool->StartLinePointer()->SetHorizSize(9);
    tool->EndLinePointer()->SetVisible(false);
    Paint();
    auto loaded = Reloaded();
    TScrollPagerTool* pager = nullptr;
    int strips = 0;
    for (TDuzCustomTool* t : loaded->Tools().Items()) {
        if (auto* p = dynamic_cast<TScrollPagerTool*>(t))
            pager = p;
        strips += dynamic_cast<TSubChartTool*>(t) != nullptr;
    }
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(strips, 1);
    EXPECT_EQ(pager->StartLinePointer()->Style(), psCircle);
    EXPECT_EQ(pager->StartLinePointer()->HorizSize(), 9);
    EXPECT_FALSE(pager->EndLinePointer()->Visible());
    EXPECT_EQ(pager->StartLinePointer()->ParentChart(), pager->SubChartTChart()) << "the markers draw on the overview";
    EXPECT_NO_THROW(delete loaded->DuzCreateBitmap());

    // Markers never asked for, or still as they were made, are not written.
    TScrollPagerTool fresh;
    QByteArray written = charttest::PropertiesOf(&fresh);
    EXPECT_FALSE(written.contains("LinePointer")) << written.toStdString();
    // Showing the end marker undoes its one change, so it drops out of the written properties. The
    // start marker still has its circle and its size of 9 and stays in.
    pager->EndLinePointer()->SetVisible(true);
    written = charttest::PropertiesOf(pager);
    EXPECT_TRUE(written.contains("StartLinePointer"));
    EXPECT_FALSE(written.contains("EndLinePointer")) << "back to its first settings";
}

// The band's drag limit, the strip's place and its ratio come back with a reloaded chart.
TEST_F(ScrollPagerTest, BandLimitPlaceAndRatioSurviveSavingAndLoading)
{
    TLineSeries* s = Data();
    s->ManualData = true;
    auto* tool = AddTool<TScrollPagerTool>();
    tool->SetName(QStringLiteral("Pager"));
    // All three values differ from those of a new pager, which limits the drag, puts the strip at
    // the bottom and uses a ratio of 3. A setting lost on the way would therefore fail its check.
    tool->SetNoLimitDrag(true);
    tool->SetAlign(saBefore);
    tool->SetDivisionRatio(4);
    Paint();
    auto loaded = Reloaded();
    TScrollPagerTool* pager = nullptr;
    for (TDuzCustomTool* t : loaded->Tools().Items())
        if (auto* p = dynamic_cast<TScrollPagerTool*>(t))
            pager = p;
    ASSERT_NE(pager, nullptr);
    EXPECT_TRUE(pager->NoLimitDrag());
    EXPECT_EQ(pager->Align(), saBefore);
    EXPECT_EQ(pager->DivisionRatio(), 4.0);
}

TEST_F(ScrollPagerTest, ACopiedChartPagesItsOwnSeries)
{
    // A pager's copy takes its series first, which brings it into the source chart for a
    // moment: copying a chart (a theme chart, the theme selector's preview) went on over
    // the source's tool list as it grew.
    TLineSeries* s = Data();
    auto* tool = AddTool<TScrollPagerTool>();
    Paint();
    // The list is copied by value before cloning, so a tool added to or removed from the source
    // would show in the comparison.
    const std::vector<TDuzCustomTool*> before = chart->Tools().Items();
    TChart copy;
    copy.SetBounds(0, 0, 400, 300);
    CloneChart(&copy, chart.get(), &copy, false);
    EXPECT_EQ(chart->Tools().Items(), before) << "the source keeps its tools";
    EXPECT_EQ(tool->Series(), s);
    ASSERT_EQ(copy.SeriesCount(), 1);
    TScrollPagerTool* pager = nullptr;
    for (TDuzCustomTool* t : copy.Tools().Items())
        if (auto* p = dynamic_cast<TScrollPagerTool*>(t))
            pager = p;
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->Series(), copy.Series(0)) << "the copy pages the copied series";
    EXPECT_NO_THROW(delete copy.DuzCreateBitmap());
}

}  // namespace scrollpagertest
}  // namespace duz::toolstest
