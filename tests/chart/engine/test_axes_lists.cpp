// The chart's axes list and the custom axes collection: axes made by the collection join
// the chart, sub-axes follow their master, the list's settings reach every axis.
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/AxisTool.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/ChartSeries.h"
#include "chart/canvas/DuzPen.h"
#include "TestSeries.h"

#include <gtest/gtest.h>

namespace duz {
namespace {

using enginetest::ChartFixture;

// Checks how a chart's axes, series and tools find and release each other. Each test builds its
// own chart, so no state passes between tests. The built-in axes fill positions 0 to 5 of the
// chart's list and axes from the custom collection come after them, while sub-axes stay with their
// master. Tools enter a chart either through their parent setter or by being given an axis, and
// joining is also the moment a theme's format reaches them.
TEST(ChartAxesList, BuiltInAxesComeFirstInTheirOrderAndByRole)
{
    ChartFixture f;
    const TChartAxes& axes = f.chart.Axes();
    ASSERT_EQ(axes.Count(), 6);
    EXPECT_EQ(axes[0], f.chart.BottomAxis());
    EXPECT_EQ(axes[1], f.chart.TopAxis());
    EXPECT_EQ(axes[2], f.chart.LeftAxis());
    EXPECT_EQ(axes[3], f.chart.RightAxis());
    EXPECT_EQ(axes.Items(4), f.chart.DepthAxis());
    EXPECT_EQ(axes.Items(5), f.chart.DepthTopAxis());
    // The role accessors must return the same objects as the positions above: bottom is 0 and left
    // is 2, so code that indexes the list depends on this order.
    EXPECT_EQ(axes.Left(), f.chart.LeftAxis());
    EXPECT_EQ(axes.Top(), f.chart.TopAxis());
    EXPECT_EQ(axes.Right(), f.chart.RightAxis());
    EXPECT_EQ(axes.Bottom(), f.chart.BottomAxis());
    EXPECT_EQ(axes.Depth(), f.chart.DepthAxis());
    EXPECT_EQ(axes.DepthTop(), f.chart.DepthTopAxis());
}

TEST(ChartAxesList, AutomaticIsTrueOnlyWhenEveryAxisIsAndSetsThemAll)
{
    ChartFixture f;
    TChartAxes& axes = f.chart.Axes();
    EXPECT_TRUE(axes.Automatic());
    // One axis out of six is enough to turn the list's answer to false; Reset then has to bring
    // that axis back as well.
    f.chart.RightAxis()->SetAutomatic(false);
    EXPECT_FALSE(axes.Automatic());
    axes.Reset();
    EXPECT_TRUE(axes.Automatic());
    EXPECT_TRUE(f.chart.RightAxis()->Automatic());
    axes.SetAutomatic(false);
    for (TChartAxis* a : axes)
        EXPECT_FALSE(a->Automatic());
}

TEST(ChartAxesList, BehindAndVisibleAreTheChartsSwitches)
{
    ChartFixture f;
    TChartAxes& axes = f.chart.Axes();
    // Each switch is read back from the chart and from the list, so a list holding its own copy of
    // the flag would fail here.
    axes.SetBehind(false);
    EXPECT_FALSE(f.chart.AxisBehind());
    EXPECT_FALSE(axes.Behind());
    axes.Hide();
    EXPECT_FALSE(f.chart.AxisVisible());
    EXPECT_FALSE(axes.Visible());
    axes.SetVisible(true);
    EXPECT_TRUE(f.chart.AxisVisible());
}

TEST(ChartAxesList, ClickedFindsAVisibleAxisOnly)
{
    ChartFixture f;
    f.AddSeries({0, 1, 2}, {5, 7, 6});
    // The axis rectangle is read only after a render, and its centre serves as the click point.
    f.Render();
    TChartAxis* left = f.chart.LeftAxis();
    const TRect r = left->AxisRect();
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    EXPECT_EQ(f.chart.Axes().Clicked(x, y), left);
    // Nothing is rendered again, so the same point now misses because of the visibility flag and
    // not because the rectangle moved.
    left->SetVisible(false);
    EXPECT_EQ(f.chart.Axes().Clicked(x, y), nullptr);
    EXPECT_EQ(f.chart.Axes().Clicked(-50, -50), nullptr);
}

TEST(ChartCustomAxes, AnAxisMadeByTheCollectionJoinsTheChartAndLeavesIt)
{
    ChartFixture f;
    TChartCustomAxes* custom = f.chart.CustomAxes();
    TChartAxis* extra = custom->Add();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->ParentChart(), &f.chart);
    EXPECT_EQ(f.chart.Axes().Count(), 7);
    // Six built-in axes take 0 to 5, so the first custom axis lands at 6.
    EXPECT_EQ(f.chart.Axes().IndexOf(extra), 6);

    // A series on the custom axis draws through it; deleting the axis sends the series
    // back to the standard axis and takes the axis out of the list.
    enginetest::TTestSeries* s = f.AddSeries({0, 1, 2}, {10, 20, 30});
    s->SetCustomVertAxis(extra);
    EXPECT_EQ(s->GetVertAxis(), extra);
    // The index counts within the custom collection: the axis that is 6 in the chart's list is 0
    // here.
    custom->Delete(0);
    EXPECT_EQ(f.chart.Axes().Count(), 6);
    EXPECT_EQ(s->VertAxis(), aLeftAxis);
    EXPECT_EQ(s->GetVertAxis(), f.chart.LeftAxis());
}

TEST(ChartCustomAxes, PutCopiesIntoTheExistingAxis)
{
    ChartFixture f;
    TChartAxis* extra = f.chart.CustomAxes()->Add();
    TChartAxis model(nullptr);
    model.SetLogarithmic(true);
    model.SetInverted(true);
    // The model is a local in no chart. If Put stored its pointer, the collection would be left
    // with a dead address after the test, so the existing axis must stay and take over only the
    // settings.
    f.chart.CustomAxes()->Put(0, &model);
    EXPECT_EQ(f.chart.CustomAxes()->Get(0), extra);
    EXPECT_TRUE(extra->Logarithmic());
    EXPECT_TRUE(extra->Inverted());
}

TEST(ChartCustomAxes, SubAxesFollowTheirMasterAndItsRange)
{
    ChartFixture f;
    TChartAxis* master = f.chart.RightAxis();
    // This collection belongs to the master axis rather than to the chart. Declared after the
    // fixture, it is destroyed while the master still exists.
    TChartCustomAxes subAxes(master);
    TChartAxis* sub = subAxes.Add();
    EXPECT_EQ(sub->Master(), master);
    EXPECT_EQ(sub->ParentChart(), &f.chart);
    EXPECT_FALSE(sub->Horizontal());
    EXPECT_TRUE(sub->OtherSide);
    EXPECT_FALSE(sub->Grid()->Visible());
    EXPECT_EQ(f.chart.Axes().IndexOf(sub), -1) << "a sub-axis is drawn by its master, not listed";

    // A control: this axis sits in the chart's own collection with the range 1 to 2, which must
    // survive the reset that gives the sub-axis -4 to 12.
    TChartAxis* other = f.chart.CustomAxes()->Add();
    other->SetMinMax(1, 2);
    master->SetMinMax(-4, 12);
    subAxes.ResetScales(master);
    EXPECT_DOUBLE_EQ(sub->Minimum(), -4);
    EXPECT_DOUBLE_EQ(sub->Maximum(), 12);
    EXPECT_DOUBLE_EQ(other->Minimum(), 1) << "only the master's own sub-axes follow";
}


TEST(SeriesToolAxes, WithoutASeriesTheToolTakesTheFirstAxisAnActiveSeriesUses)
{
    ChartFixture f;
    TDuzCustomToolSeries tool(nullptr);
    tool.SetParentChart(&f.chart);
    EXPECT_EQ(tool.GetHorizAxis(), f.chart.BottomAxis()) << "no series at all";
    EXPECT_EQ(tool.GetVertAxis(), f.chart.LeftAxis());

    TChartAxis* horiz = f.chart.CustomAxes()->Add();
    // Only this axis is switched to horizontal; the other one serves as a vertical axis just as
    // the collection makes it.
    horiz->SetHorizontal(true);
    TChartAxis* vert = f.chart.CustomAxes()->Add();
    TChartSeries* s = f.AddSeries({0, 1}, {0, 1});
    s->SetCustomHorizAxis(horiz);
    s->SetCustomVertAxis(vert);
    EXPECT_EQ(tool.GetHorizAxis(), horiz) << "a custom axis an active series uses";
    EXPECT_EQ(tool.GetVertAxis(), vert);

    // The tool itself is not touched, yet its answer falls back to the standard axes, so the
    // choice has to follow the current state of the series.
    s->SetActive(false);
    EXPECT_EQ(tool.GetHorizAxis(), f.chart.BottomAxis());
    EXPECT_EQ(tool.GetVertAxis(), f.chart.LeftAxis());
    tool.SetParentChart(nullptr);
}

// An axis tool follows the axis it is given into that axis' chart.
TEST(AxisToolChart, GivenAnAxisTheToolMovesToTheAxisChart)
{
    ChartFixture c, g;
    TDuzCustomToolAxis tool(nullptr);
    tool.SetAxis(c.chart.LeftAxis());
    EXPECT_EQ(tool.ParentPanel(), &c.chart) << "a tool without a chart joins the axis' chart";
    EXPECT_EQ(c.chart.Tools().IndexOf(&tool), 0);

    tool.SetAxis(g.chart.BottomAxis());
    EXPECT_EQ(tool.ParentPanel(), &g.chart) << "an axis of another chart takes the tool along";
    EXPECT_EQ(c.chart.Tools().IndexOf(&tool), -1);
    EXPECT_EQ(g.chart.Tools().IndexOf(&tool), 0);

    TChartAxis loose;  // an axis in no chart takes the tool out of its chart
    tool.SetAxis(&loose);
    EXPECT_EQ(tool.ParentPanel(), nullptr);
    EXPECT_EQ(g.chart.Tools().IndexOf(&tool), -1);
    EXPECT_EQ(tool.Axis(), &loose);
    // Locals are destroyed in reverse order, so the loose axis dies before the tool; the tool must
    // drop it first.
    tool.SetAxis(nullptr);
    EXPECT_EQ(tool.ParentPanel(), nullptr);
}

// A series tool hears of its series going through its own setter.
class TSeriesSetterLog : public TDuzCustomToolSeries {
public:
    using TDuzCustomToolSeries::TDuzCustomToolSeries;
    void SetSeries(TChartSeries* Value) override
    {
        // The base setter runs first, so an entry in the log means the change has already been
        // applied.
        TDuzCustomToolSeries::SetSeries(Value);
        Log.push_back(Value);
    }
    // Holds the pointers as passed, including null. An entry for a deleted series may be compared
    // as an address but not dereferenced.
    std::vector<TChartSeries*> Log;
};

TEST(SeriesToolSeries, AFreedSeriesIsClearedThroughTheToolsSetter)
{
    ChartFixture f;
    TSeriesSetterLog tool(nullptr);
    tool.SetParentChart(&f.chart);
    TChartSeries* s = f.AddSeries({0, 1}, {0, 1});
    tool.SetSeries(s);
    // The series goes while the tool still refers to it. The log must then read the series
    // followed by null; clearing the field directly would leave just the first entry.
    delete s;
    EXPECT_EQ(tool.Series(), nullptr);
    EXPECT_EQ(tool.Log, (std::vector<TChartSeries*>{s, nullptr}));
    tool.SetParentChart(nullptr);
}

// A class of its own, so that the theme in the test below has no tool that matches it.
class TLoneTool : public TDuzCustomTool {
    DUZ_CLASS(TLoneTool)
public:
    using TDuzCustomTool::TDuzCustomTool;
};
DUZ_IMPLEMENT_CLASS(TLoneTool, TDuzCustomTool)

// A tool joining a chart that has a theme takes the theme's tool of its class as its
// format, but keeps its own series and axis.
TEST(ChartThemeTools, ANewToolTakesTheThemesFormatAndKeepsItsSeriesAndAxis)
{
    ChartFixture f;
    auto theme = std::make_unique<TChart>();
    TChart& t = *theme;
    auto* themeSeries = new enginetest::TTestSeries(&t);
    themeSeries->SetParentChart(&t);
    auto* themeSeriesTool = new TDuzCustomToolSeries(&t);
    themeSeriesTool->Pen()->SetColor(clRed);
    themeSeriesTool->SetSeries(themeSeries);
    themeSeriesTool->SetParentChart(&t);
    auto* themeAxisTool = new TDuzCustomToolAxis(&t);
    themeAxisTool->Pen()->SetColor(clBlue);
    // Giving the tool an axis already puts it into the theme chart, so it needs no parent call;
    // the count of 2 checked further down includes it.
    themeAxisTool->SetAxis(t.BottomAxis());
    // The theme has to be in place before any tool joins, since the format is taken on joining.
    // Moving the pointer leaves the chart object where it is.
    f.chart.Theme = std::move(theme);

    TChartSeries* own = f.AddSeries({0, 1}, {0, 1});
    TDuzCustomToolSeries seriesTool(nullptr);
    // The series is set before joining, so the copied format has a chance to overwrite it: the pen
    // must turn red while the series stays.
    seriesTool.SetSeries(own);
    seriesTool.SetParentChart(&f.chart);
    EXPECT_EQ(seriesTool.Pen()->Color(), clRed);
    EXPECT_EQ(seriesTool.Series(), own);

    TDuzCustomToolAxis axisTool(nullptr);
    axisTool.SetTag(7);  // the tool's own mark
    // This call also joins the chart, so the theme's format arrives here; the new axis and the tag
    // 7 must both outlast it.
    axisTool.SetAxis(f.chart.LeftAxis());
    EXPECT_EQ(axisTool.Pen()->Color(), clBlue);
    EXPECT_EQ(axisTool.Axis(), f.chart.LeftAxis());
    EXPECT_EQ(axisTool.ParentPanel(), &f.chart);
    EXPECT_EQ(axisTool.Tag(), 7);

    // For a class the theme has no tool of, the theme gains a plain tool; the new tool keeps
    // its own format, neither the theme's first tool's (another class) nor the plain tool's
    // defaults, which every later class would match.
    TChart* themeChart = static_cast<TChart*>(f.chart.Theme.get());
    ASSERT_EQ(themeChart->Tools().Count(), 2);
    TLoneTool lone(nullptr);
    // Green differs from the red and blue of the theme's tools, so a format taken from either of
    // them would show.
    lone.Pen()->SetColor(clGreen);
    lone.Brush()->SetStyle(bsClear);
    lone.SetActive(false);
    lone.SetTag(9);
    lone.SetParentChart(&f.chart);
    EXPECT_EQ(lone.Pen()->Color(), clGreen);
    EXPECT_EQ(lone.Brush()->Style(), bsClear);
    EXPECT_FALSE(lone.Active());
    EXPECT_EQ(lone.Tag(), 9);
    ASSERT_EQ(themeChart->Tools().Count(), 3);
    // The added tool is of the base class, not of the joining tool's class, and stands last, at
    // index 2.
    EXPECT_STREQ(themeChart->Tools()[2]->ClassInfo().Name, "TDuzCustomTool");
    TLoneTool second(nullptr);
    second.Brush()->SetStyle(bsClear);
    second.SetParentChart(&f.chart);
    EXPECT_EQ(second.Brush()->Style(), bsClear) << "the plain tool formats nothing";
    // The second tool of this class finds the plain one already there, so the count stays at 3.
    EXPECT_EQ(themeChart->Tools().Count(), 3);

    // The tools leave the chart while it and its theme are both alive; the theme is released only
    // after the last of them has gone.
    second.SetParentChart(nullptr);
    lone.SetParentChart(nullptr);
    seriesTool.SetParentChart(nullptr);
    axisTool.SetParentChart(nullptr);
    f.chart.Theme.reset();
}

}  // namespace
}  // namespace duz
