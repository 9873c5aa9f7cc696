// The grid index: where each point of a grid series sits, for regular and irregular
// grids, and the lookups the drawing and the value access make through it.
#include "chart/engine/Chart.h"
#include "chart/engine/ChartException.h"
#include "chart/series/Grid3D.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace duz {
namespace {

class Grid3DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        chart = std::make_unique<TChart>();
        grid = new TCustom3DGridSeries(chart.get());
        grid->SetParentChart(chart.get());
    }
    // Every cell of the index as text, rows top to bottom, for a readable failure.
    std::vector<std::vector<int>> Cells() const
    {
        const TGridIndex& g = grid->GridIndex();
        std::vector<std::vector<int>> out(std::size_t(g.Columns()));
        for (int x = 0; x < g.Columns(); ++x)
            for (int z = 0; z < g.Rows(); ++z)
                out[std::size_t(x)].push_back(g.At(x, z));
        return out;
    }

    std::unique_ptr<TChart> chart;
    TCustom3DGridSeries* grid = nullptr;
};

TEST_F(Grid3DTest, RegularGridStartsAtColumnAndRowOne)
{
    // Points 0..5 at X 10..12, Z 0..1.
    for (int z = 0; z <= 1; ++z)
        for (int x = 10; x <= 12; ++x)
            grid->AddXYZ(x, x * 10 + z, z);
    grid->FillGridIndex();
    EXPECT_EQ(grid->NumXValues(), 3);
    EXPECT_EQ(grid->NumZValues(), 2);
    const std::vector<std::vector<int>> want = {{-1, -1, -1}, {-1, 0, 3}, {-1, 1, 4}, {-1, 2, 5}};
    EXPECT_EQ(Cells(), want);
    EXPECT_EQ(grid->XStartIndex(), 1);
    EXPECT_EQ(grid->ZStartIndex(), 0);
    EXPECT_DOUBLE_EQ(grid->GetValue(2, 2), 111);
}

TEST_F(Grid3DTest, RegularGridRoundsHalvesToEven)
{
    for (double x : {0.5, 1.5, 2.5})
        grid->AddXYZ(x, x, 0);
    grid->FillGridIndex();
    // round(0.5) = 0 and round(2.5) = 2: three columns; 1.5 and 2.5 both land in column 3.
    EXPECT_EQ(grid->NumXValues(), 3);
    const std::vector<std::vector<int>> want = {{-1, -1}, {-1, 0}, {-1, -1}, {-1, 2}};
    EXPECT_EQ(Cells(), want);
}

TEST_F(Grid3DTest, IrregularGridHasOneColumnPerDistinctValue)
{
    grid->SetIrregularGrid(true);
    grid->AddXYZ(7, 1, 0);
    grid->AddXYZ(0.5, 2, 0);
    grid->AddXYZ(2, 3, 5.5);
    grid->AddXYZ(0.5, 4, 0);
    grid->FillGridIndex();
    EXPECT_EQ(grid->NumXValues(), 3);
    EXPECT_EQ(grid->NumZValues(), 2);
    // Columns 0.5, 2, 7; rows 0, 5.5; the later point at (0.5, 0) remains.
    const std::vector<std::vector<int>> want = {{-1, -1, -1}, {-1, 3, -1}, {-1, -1, 2}, {-1, 0, -1}};
    EXPECT_EQ(Cells(), want);
}

// The irregular fill had room for 20000 distinct values only.
TEST_F(Grid3DTest, IrregularGridGrowsBeyondTwentyThousandValues)
{
    grid->SetIrregularGrid(true);
    constexpr int n = 25000;
    grid->BeginUpdate();
    for (int i = n - 1; i >= 0; --i)
        grid->AddXYZ(i * 0.25, i, i % 2);
    grid->EndUpdate();
    grid->FillGridIndex();
    EXPECT_EQ(grid->NumXValues(), n);
    EXPECT_EQ(grid->NumZValues(), 2);
    EXPECT_EQ(grid->GridIndex().At(n, 2), 0) << "the largest X in the last column";
    EXPECT_EQ(grid->GridIndex().At(1, 1), n - 1);
    EXPECT_DOUBLE_EQ(grid->GetValue(20001, 1), 20000);
}

// A regular grid spans every integer between the extremes: two points 20,000 apart asked
// for 400 million cells (11 GB and 104 s to draw; 60,000 apart ended in bad_alloc, and
// values beyond the int range were an undefined conversion). Such data are arranged as
// the irregular grid of their distinct values.
TEST_F(Grid3DTest, ARegularGridTooWideToHoldIsBuiltIrregular)
{
    struct Case {
        double far;
        int columns;
    } cases[] = {{20000, 2}, {60000, 2}, {3.4e240, 2}, {-1e12, 2}, {std::numeric_limits<double>::infinity(), 2},
                 {3000, 3001}};
    for (const Case& c : cases) {
        grid->Clear();
        grid->AddXYZ(0, 1, 0);
        grid->AddXYZ(c.far, 2, c.far);
        grid->FillGridIndex();
        EXPECT_EQ(grid->NumXValues(), c.columns) << c.far;
        EXPECT_EQ(grid->NumZValues(), c.columns) << c.far;
        EXPECT_EQ(grid->GridIndex().Columns(), c.columns + 1) << c.far;
    }
    // The last case is regular: the far point sits in the last column and row.
    EXPECT_EQ(grid->GridIndex().At(3001, 3001), 1);
}

// Scattered points make one column and one row each: an irregular grid beyond what the
// drawing can walk (16M cells) is refused with the chart library's exception, and the
// series is left with an empty grid rather than rebuilding it at every drawing.
TEST_F(Grid3DTest, AnIrregularGridTooLargeToHoldIsRefused)
{
    constexpr int n = 4100;  // 4,101 x 4,101 cells
    grid->BeginUpdate();
    for (int i = 0; i < n; ++i)
        grid->AddXYZ(i, i, i);
    grid->EndUpdate();
    try {
        grid->FillGridIndex();
        ADD_FAILURE() << "built";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Grid of 4100 x 4100 cells is too large"));
    }
    EXPECT_EQ(grid->NumXValues(), 0);
    EXPECT_EQ(grid->GridIndex().At(1, 1), -1);
    EXPECT_FALSE(grid->GridDirty());

    // Stored sizes of an empty grid are taken only when they fit.
    grid->Clear();
    grid->SetNumXValues(1 << 30);
    grid->SetNumZValues(1 << 30);
    grid->FillGridIndex();
    EXPECT_LE(grid->GridIndex().Columns(), 1);
}

TEST_F(Grid3DTest, EmptySeriesKeepsItsSizeAndHasNoPoints)
{
    grid->SetNumXValues(4);
    grid->SetNumZValues(3);
    grid->FillGridIndex();
    EXPECT_EQ(grid->GridIndex().Columns(), 5);
    EXPECT_EQ(grid->GridIndex().Rows(), 4);
    for (const auto& column : Cells())
        for (int cell : column)
            EXPECT_EQ(cell, -1);
    EXPECT_EQ(grid->Count(), 0) << "no sample data at run time";
}

TEST_F(Grid3DTest, MissingValueRaisesWithItsPosition)
{
    grid->AddXYZ(1, 5, 1);
    try {
        grid->GetValue(2, 3);
        FAIL() << "no exception";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No value found at XZ: 2 3"));
    }
    EXPECT_FALSE(grid->GridDirty()) << "the index stays built";
}

TEST_F(Grid3DTest, SetValueOverwritesOrAdds)
{
    grid->AddXYZ(1, 5, 1);
    grid->AddXYZ(2, 6, 1);
    grid->FillGridIndex();
    grid->SetValue(2, 1, 9);
    EXPECT_EQ(grid->Count(), 2);
    EXPECT_DOUBLE_EQ(grid->GetyValue(1), 9);
    grid->SetValue(1, 2, 7);
    EXPECT_EQ(grid->Count(), 3);
    EXPECT_DOUBLE_EQ(grid->GetValue(1, 2), 7);
}

TEST_F(Grid3DTest, FourCornersStopAtTheFirstMissingOne)
{
    // 2 x 2 points without the corner (2, 2).
    grid->AddXYZ(1, 0, 1);
    grid->AddXYZ(2, 0, 1);
    grid->AddXYZ(1, 0, 2);
    grid->FillGridIndex();
    grid->INextXCell = 1;
    grid->INextZCell = 1;
    grid->ValueIndex2 = grid->ValueIndex3 = 99;
    EXPECT_FALSE(grid->ExistFourGridIndex(1, 1));
    EXPECT_EQ(grid->ValueIndex0, 0);
    EXPECT_EQ(grid->ValueIndex1, 1);
    EXPECT_EQ(grid->ValueIndex2, -1);
    EXPECT_EQ(grid->ValueIndex3, 99) << "not looked up after the missing corner";
    grid->AddXYZ(2, 0, 2);
    grid->FillGridIndex();
    EXPECT_TRUE(grid->ExistFourGridIndex(1, 1));
    EXPECT_EQ(grid->ValueIndex3, 2);
    EXPECT_FALSE(grid->ExistFourGridIndex(2, 2)) << "outside the grid";
}

TEST_F(Grid3DTest, SampleSurfaceOnlyWhereAllowed)
{
    grid->AddSampleValues(4);
    EXPECT_EQ(grid->Count(), 16) << "the gallery gets a square sample";
    EXPECT_FALSE(grid->IInGallery);
    grid->Clear();
    grid->SetNumXValues(6);
    EXPECT_EQ(grid->Count(), 0) << "at run time without the event nothing is generated";
    grid->OnGetYValue = [](TChartSeries*, int x, int z) { return x * 100.0 + z; };
    grid->SetNumZValues(2);
    ASSERT_EQ(grid->Count(), 12);
    EXPECT_DOUBLE_EQ(grid->GetValue(6, 2), 602);
}

// While the sample points are made, value lists start with room for exactly that many
// points, a smaller grid too; the chart's own setting comes back afterwards.
TEST_F(Grid3DTest, SampleValuesSizeTheListsForTheirCount)
{
    const int before = DuzDefaultCapacity;
    const struct {
        int NumX, NumZ;
    } cases[] = {{3, 4}, {40, 50}};
    for (const auto& c : cases) {
        std::vector<int> seen;
        grid->OnGetYValue = [&seen](TChartSeries*, int, int) {
            seen.push_back(DuzDefaultCapacity);
            return 0.0;
        };
        grid->CreateValues(c.NumX, c.NumZ);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), c.NumX * c.NumZ) << c.NumX << "x" << c.NumZ;
        EXPECT_EQ(DuzDefaultCapacity, before);
    }
}

}  // namespace
}  // namespace duz
