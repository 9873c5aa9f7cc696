// The drawing pipeline: the order tools see, axes after the series when they are not
// behind, drawing limited to the visible points, event-supplied axis labels; and making
// series: new names, retyping and cloning a chart with its data links.
#include "chart/engine/Axis.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/TestSeries.h"

#include <gtest/gtest.h>

namespace duz::enginetest {
namespace {

class TEventTool : public TDuzCustomTool {
    DUZ_CLASS(TEventTool)
public:
    using TDuzCustomTool::TDuzCustomTool;
    void ChartEvent(TChartToolEvent AEvent) override { Events.push_back(AEvent); }
    std::vector<TChartToolEvent> Events;
};
DUZ_IMPLEMENT_CLASS(TEventTool, TDuzCustomTool)

TEST(Pipeline, ToolsSeeTheStepsInOrder)
{
    ChartFixture fx;
    fx.AddSeries({0, 1}, {0, 1});
    TEventTool tool(nullptr);
    tool.SetParentChart(&fx.chart);
    fx.Render();
    EXPECT_EQ(tool.Events, (std::vector<TChartToolEvent>{cteBeforeDraw, cteBeforeDrawAxes, cteBeforeDrawSeries,
                                                         cteAfterDrawSeries, cteAfterDraw}));
    tool.Events.clear();
    fx.chart.SetAxisBehind(false);
    fx.Render();
    EXPECT_EQ(tool.Events, (std::vector<TChartToolEvent>{cteBeforeDraw, cteBeforeDrawSeries, cteAfterDrawSeries,
                                                         cteBeforeDrawAxes, cteAfterDraw}));
    tool.SetParentChart(nullptr);
}

TEST(Pipeline, OnlyPointsInsideTheAxisRangeAreDrawn)
{
    ChartFixture fx;
    std::vector<double> x(10), y(10);
    for (int i = 0; i < 10; ++i)
        x[std::size_t(i)] = y[std::size_t(i)] = i;
    TTestSeries* s = fx.AddSeries(x, y);
    fx.chart.BottomAxis()->SetMinMax(3, 6);
    fx.Render();
    EXPECT_EQ(s->Drawn, (std::vector<int>{3, 4, 5, 6}));
    int before = 0;
    s->BeforeDrawValues = [&](TChartSeries*) { ++before; };
    s->Drawn.clear();
    fx.chart.BottomAxis()->SetMinMax(20, 30);
    fx.Render();
    EXPECT_TRUE(s->Drawn.empty());
    EXPECT_EQ(before, 0) << "nothing visible: no drawing events";
}

TEST(Pipeline, EventLabelsFallBackToTheDefaultOnes)
{
    ChartFixture fx;
    fx.AddSeries({0, 100}, {0, 100});
    int calls = 0;
    fx.chart.OnGetNextAxisLabel = [&](TChartAxis*, int, double&, bool&) { ++calls; };
    fx.Render();
    EXPECT_GT(calls, 0);
    EXPECT_GT(fx.chart.BottomAxis()->Items().Count(), 1) << "Stop never cleared: the default labels";
    fx.chart.OnGetNextAxisLabel = [](TChartAxis*, int Index, double& Value, bool& Stop) {
        Stop = Index > 2;
        Value = Index * 25.0;
    };
    fx.Render();
    TAxisItems& items = fx.chart.BottomAxis()->Items();
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items[2]->Value(), 50);
}

TEST(SeriesMaking, NamesRetypingAndClones)
{
    ChartFixture fx;
    TComponent owner(nullptr);
    TChartSeries* a = CreateNewSeries(&owner, &fx.chart, TTestSeries::StaticClassInfo());
    TChartSeries* b = CreateNewSeries(&owner, &fx.chart, TTestSeries::StaticClassInfo());
    EXPECT_EQ(a->Name(), QStringLiteral("Series1"));
    EXPECT_EQ(b->Name(), QStringLiteral("Series2"));
    a->AddXY(1, 2);
    TChartSeries* same = a;
    EXPECT_EQ(ChangeSeriesType(same, TTestSeries::StaticClassInfo()), a);
    TChartSeries* retyped = a;
    ChangeSeriesType(retyped, TOtherTestSeries::StaticClassInfo());
    ASSERT_NE(retyped, a);
    EXPECT_EQ(retyped->ClassName(), QStringLiteral("TOtherTestSeries"));
    EXPECT_EQ(retyped->Name(), QStringLiteral("Series1"));
    EXPECT_EQ(fx.chart.SeriesList().IndexOf(retyped), 0) << "in the old series' place";
    EXPECT_EQ(retyped->Count(), 1);

    b->DataSources()->Add(retyped);
    ChartFixture copy;
    CloneChart(&copy.chart, &fx.chart, &owner, false);
    ASSERT_EQ(copy.chart.SeriesCount(), 2);
    TChartSeries* clonedB = copy.chart.Series(1);
    ASSERT_EQ(clonedB->DataSources()->Count(), 1);
    EXPECT_EQ(clonedB->DataSources()->Get(0), copy.chart.Series(0)) << "links point into the copy";
    copy.chart.RemoveAllSeries();
    fx.chart.RemoveAllSeries();
}

}  // namespace
}  // namespace duz::enginetest
