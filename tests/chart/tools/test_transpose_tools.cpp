// Grid transpose and series transpose.
#include "ToolsFixture.h"

#include "chart/series/BarSeries.h"
#include "chart/series/Surface.h"
#include "chart/engine/Legend.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/SurfaceNearestTool.h"
#include "chart/tools/TransposeTools.h"

namespace duz::toolstest {

namespace {
// Checks the tools that swap rows and columns, for a chart's whole set of series and for a grid
// surface, and what Assign carries over for the grid tool and two other series tools. The series
// tests fill the fixture's chart through addBars, run the tool and compare the table that values
// reads back, with one row per series and one column per point. A null point reads as -1 there, so
// test data must not use -1 as a real value. The grid tests instead look at the surface's points,
// palette and link to the tool.
std::vector<std::vector<double>> values(TChart& Chart)
{
    std::vector<std::vector<double>> result;
    for (int k = 0; k < Chart.SeriesCount(); ++k) {
        TChartSeries* s = Chart.Series(k);
        std::vector<double> row;
        for (int i = 0; i < s->Count(); ++i)
            row.push_back(s->IsNull(i) ? -1 : s->YValues()->GetValue(i));
        result.push_back(row);
    }
    return result;
}

void addBars(TChart& Chart, std::initializer_list<double> Values)
{
    auto* s = new TBarSeries(&Chart);
    s->SetParentChart(&Chart);
    for (double v : Values)
        s->Add(v);
}
}  // namespace

TEST_F(ToolsTest, TransposeSeriesTurnsSeriesIntoPointsAndBack)
{
    addBars(*chart, {1, 2, 3});
    addBars(*chart, {4, 5, 6});
    auto* tool = AddTool<TTransposeSeriesTool>();
    tool->Transpose();
    using V = std::vector<std::vector<double>>;
    // Point i of series k becomes point k of series i. The 4, first in the second series, is now
    // second in the first.
    EXPECT_EQ(values(*chart), (V{{1, 4}, {2, 5}, {3, 6}}));
    EXPECT_TRUE(dynamic_cast<TBarSeries*>(chart->Series(0)));
    // With series of equal length no nulls are filled in, so a second transpose restores the
    // starting table exactly.
    tool->Transpose();
    EXPECT_EQ(values(*chart), (V{{1, 2, 3}, {4, 5, 6}}));
}

TEST_F(ToolsTest, TransposeSeriesOfUnequalLengthGivesNulls)
{
    addBars(*chart, {1, 2, 3});
    addBars(*chart, {4});
    auto* tool = AddTool<TTransposeSeriesTool>();
    tool->Transpose();
    using V = std::vector<std::vector<double>>;
    // The second series has no points 1 and 2, so the new series 1 and 2 each get a null in second
    // place.
    EXPECT_EQ(values(*chart), (V{{1, 4}, {2, -1}, {3, -1}}));
    EXPECT_EQ(tool->Description(), QStringLiteral("Transpose Series"));
    chart->FreeAllSeries();
    tool->Transpose();  // no series: nothing happens
    EXPECT_EQ(chart->SeriesCount(), 0);
}

TEST_F(ToolsTest, GridTransposeSwapsColumnsAndRowsAndKeepsThePalette)
{
    auto* surface = new TSurfaceSeries(chart.get());
    surface->SetParentChart(chart.get());
    surface->Clear();
    // Y encodes the cell it was added at, so a moved value still tells its origin: x 7 and z 3
    // give 73.
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 5; ++z)
            surface->AddXYZ(x, x * 10 + z, z);
    surface->ClearPalette();
    surface->AddPalette(20, 0x0000FF);
    surface->AddPalette(60, 0x00FF00);
    surface->AddPalette(100, 0xFF0000);
    // A copy taken before the transpose, so that the later comparison is not between the surface's
    // palette and itself.
    const TCustom3DPalette palette = surface->Palette();

    auto* tool = AddTool<TGridTransposeTool>();
    tool->Transpose();  // no series yet: nothing
    EXPECT_EQ(surface->Count(), 50);
    tool->SetSeries(surface);
    tool->Transpose();
    ASSERT_EQ(surface->Count(), 50);
    Paint();
    // The total stays 50 either way, so only these two counts show that 10 by 5 became 5 by 10.
    EXPECT_EQ(surface->NumXValues(), 5);
    EXPECT_EQ(surface->NumZValues(), 10);
    for (int i = 0; i < surface->Count(); ++i) {
        const double x = surface->XValues()->GetValue(i);
        const double z = surface->ZValues()->GetValue(i);
        // The old x is now z: the point at x 3, z 7 must hold 7 * 10 + 3 = 73.
        EXPECT_DOUBLE_EQ(surface->YValues()->GetValue(i), z * 10 + x) << i;
    }
    // Stops the test on a size mismatch, because the loop below indexes both palettes by the old
    // size.
    ASSERT_EQ(surface->Palette().size(), palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i) {
        EXPECT_DOUBLE_EQ(surface->Palette()[i].UpToValue, palette[i].UpToValue);
        EXPECT_EQ(surface->Palette()[i].Color, palette[i].Color);
    }
}

}  // namespace duz::toolstest

namespace duz::toolstest {

// The user may delete the grid series while the tool still points at it.
TEST_F(ToolsTest, GridTransposeForgetsADestroyedSeries)
{
    auto* surface = new TSurfaceSeries(chart.get());
    surface->SetParentChart(chart.get());
    surface->AddXYZ(0, 1, 0);
    auto* tool = AddTool<TGridTransposeTool>();
    tool->SetSeries(surface);
    auto* copy = AddTool<TGridTransposeTool>();
    copy->SetSeries(surface);
    // Two tools point at the surface, so its destruction has to reach both of them, not just one.
    delete surface;
    EXPECT_EQ(tool->Series(), nullptr);
    EXPECT_EQ(copy->Series(), nullptr);
    tool->Transpose();  // nothing to work on
    EXPECT_EQ(chart->SeriesCount(), 0);
}

// Copying these tools copies only what every tool copies (Active and the series of series
// tools), none of their own settings.
TEST_F(ToolsTest, CopyingLeavesTheToolsOwnSettings)
{
    auto* surface = new TSurfaceSeries(chart.get());
    surface->SetParentChart(chart.get());

    auto* grid = AddTool<TGridTransposeTool>();
    grid->SetSeries(surface);
    grid->SetActive(false);
    auto* gridCopy = AddTool<TGridTransposeTool>();
    gridCopy->Assign(grid);
    EXPECT_FALSE(gridCopy->Active());
    // The grid tool's series counts as its own setting and stays behind, unlike the series of the
    // two tools below.
    EXPECT_EQ(gridCopy->Series(), nullptr);

    auto* nearest = AddTool<TSurfaceNearestTool>();
    nearest->SetSeries(surface);
    nearest->SetCellColor(0x123456);
    nearest->SetRowColor(clNone);
    nearest->SetColumnColor(clDuzColor);
    auto* nearestCopy = AddTool<TSurfaceNearestTool>();
    nearestCopy->Assign(nearest);
    EXPECT_EQ(nearestCopy->Series(), surface);
    // All three colours differ from those set on the source, so a copied one would show.
    EXPECT_EQ(nearestCopy->CellColor(), TColor(0x0000FF));
    EXPECT_EQ(nearestCopy->RowColor(), TColor(0xFF0000));
    EXPECT_EQ(nearestCopy->ColumnColor(), TColor(0x008000));

    auto* legend = AddTool<TExtraLegendTool>();
    legend->SetSeries(surface);
    legend->Legend()->SetLeft(77);
    auto* legendCopy = AddTool<TExtraLegendTool>();
    legendCopy->Assign(legend);
    EXPECT_EQ(legendCopy->Series(), surface);
    // Moving the source's legend to 77 gave it something to copy, yet the copy ends up with no
    // legend at all.
    EXPECT_FALSE(legendCopy->HasLegend());
}

}  // namespace duz::toolstest
