// Drag point and surface nearest tools.
#include "ToolsFixture.h"

#include "chart/engine/ScreenToPoint.h"
#include "chart/series/Surface.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/SurfaceNearestTool.h"

namespace duz::toolstest {

namespace {
// A series that converts screen positions itself, recording what it was asked.
class ConvertingSeries : public TLineSeries, public IDuzScreenToPoint {
public:
    using TLineSeries::TLineSeries;
    // Only records the request and leaves the values alone, so a value that changes in the test
    // can only have been changed by the tool.
    void ScreenToPoint(int X, int Y, int ValueIndex, bool ChangeX, bool ChangeY) override
    {
        ++Calls;
        LastIndex = ValueIndex;
        LastChangeX = ChangeX;
        LastChangeY = ChangeY;
        LastPos = {X, Y};
    }
    int Calls = 0, LastIndex = -1;
    bool LastChangeX = false, LastChangeY = false;
    TPoint LastPos{};
};
}  // namespace

// A line of three points with visible pointers, watched by a drag tool. It is painted once in
// SetUp so that PointPos can turn point indexes into screen positions for the simulated mouse.
class DragPointTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        series = AddLine({2, 8, 4});
        series->Pointer()->SetVisible(true);
        tool = AddTool<TDragPointTool>();
        tool->SetSeries(series);
        Paint();
    }
    TPoint PointPos(int I) const { return {series->CalcXPos(I), series->CalcYPos(I)}; }
    TLineSeries* series = nullptr;
    TDragPointTool* tool = nullptr;
};

TEST_F(DragPointTest, DragsBothValuesAndReportsEachMove)
{
    const TPoint p = PointPos(1);
    std::vector<int> moved, ended;
    tool->OnDragPoint = [&](TDragPointTool*, int i) { moved.push_back(i); };
    tool->OnEndDrag = [&](TDragPointTool*, int i) { ended.push_back(i); };
    Down(p.X, p.Y);
    // Both positions are worked out before the move, since dragging changes the values the axes
    // are scaled from.
    const TPoint target{series->CalcXPosValue(1.5), series->CalcYPosValue(6)};
    Move(target.X, target.Y);
    Up(target.X, target.Y);
    // The mouse moves in whole pixels, so the value read back is only close to the one aimed at.
    EXPECT_NEAR(series->XValues()->GetValue(1), 1.5, 0.05);
    EXPECT_NEAR(series->YValues()->GetValue(1), 6, 0.1);
    EXPECT_EQ(moved, std::vector<int>{1});
    EXPECT_EQ(ended, std::vector<int>{1});
    Move(p.X, p.Y);  // released: moving on drags nothing
    Up(p.X, p.Y);
    EXPECT_EQ(moved, std::vector<int>{1});
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_NEAR(series->YValues()->GetValue(1), 6, 0.1);
}

TEST_F(DragPointTest, VerticalStyleKeepsX)
{
    tool->SetDragStyle(dsY);
    const TPoint p = PointPos(2);
    Down(p.X, p.Y);
    // The mouse also goes 40 pixels sideways, yet X must stay exactly 2, the value Add gave the
    // third point.
    Move(p.X + 40, series->CalcYPosValue(3));
    EXPECT_DOUBLE_EQ(series->XValues()->GetValue(2), 2);
    EXPECT_NEAR(series->YValues()->GetValue(2), 3, 0.1);
}

TEST_F(DragPointTest, RefusedStartOrEmptySpaceMovesNothing)
{
    int ended = 0;
    tool->OnEndDrag = [&](TDragPointTool*, int) { ++ended; };
    // The handler refuses through its reference argument. The press is then not claimed, which is
    // why CancelMouse stays false.
    tool->OnStartDrag = [](TDragPointTool*, int, bool& Start) { Start = false; };
    const TPoint p = PointPos(1);
    Down(p.X, p.Y);
    EXPECT_FALSE(chart->CancelMouse);
    Move(p.X, p.Y + 30);
    Up(p.X, p.Y + 30);
    // With the refusal gone, only missing every point can keep the next press from starting a
    // drag.
    tool->OnStartDrag = nullptr;
    Down(5, 5);  // outside every point
    Move(50, 50);
    Up(50, 50);
    EXPECT_DOUBLE_EQ(series->YValues()->GetValue(1), 8);
    EXPECT_EQ(ended, 0);
}

TEST_F(DragPointTest, PointGoneDuringDragEndsTheDrag)
{
    int moved = 0, ended = 0;
    tool->OnDragPoint = [&](TDragPointTool*, int) { ++moved; };
    tool->OnEndDrag = [&](TDragPointTool*, int) { ++ended; };
    const TPoint p = PointPos(2);
    Down(p.X, p.Y);
    // Two points remain, so the dragged index 2 is out of range and the next move ends the drag
    // without reporting it.
    series->Delete(2);
    Move(p.X + 10, p.Y + 10);
    // Index 2 is valid again from here on, so checking the range on each move would not be enough:
    // the drag must have been forgotten.
    series->Add(4);  // a point at the old index again: the ended drag does not take it
    Move(p.X + 20, p.Y + 20);
    Up(p.X + 20, p.Y + 20);
    EXPECT_EQ(series->Count(), 3);
    EXPECT_DOUBLE_EQ(series->YValues()->GetValue(2), 4);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(ended, 0);
}

// Points that all share one value collapse the vertical axis: the first drag move fixes the
// maximum at the old one plus a tenth of the smallest axis increment (which adds nothing to
// a double), and the dragged value stays a number.
TEST_F(DragPointTest, CollapsedAxisGetsItsMaximumFixed)
{
    for (const double v : {5.0, 0.0}) {
        SCOPED_TRACE(v);
        series->Clear();
        for (int i = 0; i < 3; ++i)
            series->Add(v);
        Paint();
        TChartAxis* axis = chart->LeftAxis();
        // Without a collapsed, automatic axis the checks below would prove nothing.
        ASSERT_EQ(axis->Minimum(), axis->Maximum());
        ASSERT_TRUE(axis->AutomaticMaximum());
        tool->SetDragStyle(dsY);
        const TPoint p = PointPos(1);
        Down(p.X, p.Y);
        Move(p.X, p.Y - 20);
        Up(p.X, p.Y - 20);
        EXPECT_FALSE(axis->AutomaticMaximum());
        EXPECT_EQ(axis->Maximum(), v + 0.1 * MinAxisIncrement);
        // For v = 0 this and the line above hold together only if the tenth itself comes out as
        // zero.
        EXPECT_EQ(axis->Maximum(), v);
        // The axis range is zero, so converting the mouse position must not yield infinity or a
        // NaN.
        EXPECT_TRUE(std::isfinite(series->YValues()->GetValue(1)));
        Paint();  // the fixed, collapsed range still draws
        // Undoes what the drag fixed, or the automatic maximum asserted above would fail for the
        // second value.
        axis->SetAutomaticMaximum(true);
    }
}

// A copy takes the series (the inherited part), not the drag style.
TEST_F(DragPointTest, CopyTakesTheSeriesOnly)
{
    // Differs from the default dsBoth, so a style that was copied would show.
    tool->SetDragStyle(dsY);
    auto* copy = AddTool<TDragPointTool>();
    copy->Assign(tool);
    EXPECT_EQ(copy->Series(), series);
    EXPECT_EQ(copy->DragStyle(), dsBoth);
}

TEST_F(DragPointTest, SeriesThatConvertThemselvesAreAsked)
{
    auto* polar = new ConvertingSeries(chart.get());
    polar->SetParentChart(chart.get());
    polar->Pointer()->SetVisible(true);
    polar->AddXY(1, 1);
    polar->AddXY(2, 2);
    tool->SetSeries(polar);
    tool->SetDragStyle(dsX);
    Paint();
    const TPoint p{polar->CalcXPos(1), polar->CalcYPos(1)};
    Down(p.X, p.Y);
    // Both offsets differ from zero although only X may change: the series gets the full mouse
    // position, and the two flags tell it what to apply.
    Move(p.X + 7, p.Y + 9);
    EXPECT_EQ(polar->Calls, 1);
    EXPECT_EQ(polar->LastIndex, 1);
    EXPECT_TRUE(polar->LastChangeX);
    EXPECT_FALSE(polar->LastChangeY);
    EXPECT_EQ(polar->LastPos, (TPoint{p.X + 7, p.Y + 9}));
    EXPECT_DOUBLE_EQ(polar->XValues()->GetValue(1), 2);  // the tool itself changed nothing
}

// --- surface nearest ---------------------------------------------------------------------------------

class SurfaceNearestTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        chart->SetView3D(true);
        surface = new TSurfaceSeries(chart.get());
        surface->SetParentChart(chart.get());
        surface->Clear();
        // A grid of 4 by 4 points, so each X and each Z value is shared by four of them.
        for (int x = 1; x <= 4; ++x)
            for (int z = 1; z <= 4; ++z)
                surface->AddXYZ(x, x + z, z);
        tool = AddTool<TSurfaceNearestTool>();
        tool->SetSeries(surface);
        Paint();
    }
    // A screen point over a cell, found by asking the series.
    bool FindCell(TPoint& P, int& Cell)
    {
        // Takes the first hit on a grid of 3 pixels. Without one it returns false and Cell is left
        // at -1.
        for (int y = 0; y < chart->Height(); y += 3)
            for (int x = 0; x < chart->Width(); x += 3)
                if ((Cell = surface->ClickedCell(x, y)) != -1) {
                    P = {x, y};
                    return true;
                }
        return false;
    }
    TSurfaceSeries* surface = nullptr;
    TSurfaceNearestTool* tool = nullptr;
};

TEST_F(SurfaceNearestTest, DefaultsAndOnlySurfaceSeries)
{
    EXPECT_EQ(tool->CellColor(), TColor(255));
    EXPECT_EQ(tool->ColumnColor(), TColor(32768));
    EXPECT_EQ(tool->RowColor(), TColor(16711680));
    EXPECT_EQ(tool->SelectedCell, -1);
    double row = 0, col = 0;
    tool->GetRowCol(row, col);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(col, -1);
    // A line is not a surface: the tool drops the surface it had and ends up with no series, so
    // the move below selects nothing.
    tool->SetSeries(AddLine({1, 2}));
    EXPECT_EQ(tool->Series(), nullptr);
    Move(200, 150);
    EXPECT_EQ(tool->SelectedCell, -1);
}

TEST_F(SurfaceNearestTest, ColoursTheCellItsRowAndColumnAndRestoresOnLeaving)
{
    TPoint p;
    int cell = -1;
    ASSERT_TRUE(FindCell(p, cell));
    int events = 0;
    tool->OnSelectCell = [&](TObject*) { ++events; };
    Move(p.X, p.Y);
    EXPECT_EQ(tool->SelectedCell, cell);
    EXPECT_EQ(events, 1);
    double row = 0, col = 0;
    tool->GetRowCol(row, col);
    // The column reported is one less than the Z value of the points coloured for it: a column of
    // 2 stands for Z = 3.
    col += 1;
    int cells = 0, rows = 0, cols = 0;
    for (int i = 0; i < surface->Count(); ++i) {
        const bool inRow = surface->XValues()->GetValue(i) == row;
        const bool inCol = surface->ZValues()->GetValue(i) == col;
        // The crossing point takes the cell colour ahead of row and column. Of the 16 points that
        // leaves 1 for the cell, 3 each for the rest of the row and the column, and 9 in the
        // default colour.
        const TColor expected = inRow && inCol ? tool->CellColor() : inRow ? tool->RowColor()
                                : inCol        ? tool->ColumnColor()
                                               : clDuzColor;
        EXPECT_EQ(surface->ColorList()->at(std::size_t(i)), expected) << i;
        cells += inRow && inCol;
        rows += inRow && !inCol;
        cols += inCol && !inRow;
    }
    EXPECT_EQ(cells, 1);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(cols, 3);

    Move(p.X, p.Y);  // the same cell: nothing again
    EXPECT_EQ(events, 1);
    Move(1, 1);
    EXPECT_EQ(tool->SelectedCell, -1);
    // Leaving the surface counts as a change of selection too, so the event fires a second time.
    EXPECT_EQ(events, 2);
    for (int i = 0; i < surface->Count(); ++i)
        EXPECT_EQ(surface->ColorList()->at(std::size_t(i)), clDuzColor);

    // Off before the move and on after it: the recolouring ends by setting the flag to true, not
    // by putting back the earlier value.
    chart->AutoRepaint = false;
    Move(p.X, p.Y);
    EXPECT_TRUE(chart->AutoRepaint) << "switched on again after the recolouring";
}

}  // namespace duz::toolstest
