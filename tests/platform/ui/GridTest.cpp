// The string grid without a window: cells, shape, current cell, editing and drawing.
#include "platform/ui/Grid.h"

#include <gtest/gtest.h>

namespace {

// Exercises a string grid directly through its methods, with handlers that record or veto what it
// does and a recording canvas in place of a screen. Each test starts with a new grid in its
// default shape of 5 by 5 cells with one fixed row and one fixed column. Where contents matter,
// fill writes each cell's own column and row into it, so a moved or lost text can be told by its
// value.
struct GridFixture : ::testing::Test {
    TStringGrid grid;
    void fill()
    {
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c)
                grid.SetCells(c, r, QString("%1,%2").arg(c).arg(r));
    }
};

TEST_F(GridFixture, ResizingKeepsTheCellsThatStayInside)
{
    fill();
    grid.SetRowCount(3);
    grid.SetColCount(7);
    EXPECT_EQ(grid.Cells(4, 2), "4,2");
    EXPECT_EQ(grid.Cells(6, 2), "");
    grid.SetRowCount(8);
    EXPECT_EQ(grid.Cells(1, 3), "");  // a row that went away comes back empty
    EXPECT_EQ(grid.Rows(1).size(), 7);
}

TEST_F(GridFixture, OutsideCellsReadEmptyAndRefuseWrites)
{
    EXPECT_EQ(grid.Cells(5, 0), "");
    EXPECT_EQ(grid.Cells(-1, 0), "");
    EXPECT_THROW(grid.SetCells(5, 0, "x"), std::out_of_range);
    EXPECT_THROW(grid.SetCells(0, -1, "x"), std::out_of_range);
    // At least one body row must remain, so 5 fixed rows out of 5 are refused.
    EXPECT_THROW(grid.SetFixedRows(5), std::invalid_argument);
    EXPECT_THROW(grid.SetColWidths(9, 10), std::out_of_range);
}

TEST_F(GridFixture, ShrinkingBelowTheFixedRowsLowersThem)
{
    grid.SetFixedRows(2);
    // Two rows cannot both be fixed. The fixed count drops to 1, which leaves one body row for the
    // current cell.
    grid.SetRowCount(2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_LT(grid.Row(), grid.RowCount());
}

TEST_F(GridFixture, NewFixedCountsStartAtTheFirstBodyCell)
{
    // Fewer fixed rows or columns than the default must show the first row and column; more
    // start below them. The current cell goes to the first body cell as well.
    struct Case {
        int fixedCols, fixedRows;
    } cases[] = {{1, 0}, {0, 0}, {0, 1}, {2, 3}};
    for (const Case& c : cases) {
        TStringGrid g;
        // Moves the current cell away from the default first, so that its return to the first body
        // cell can be seen.
        g.SetRow(3);
        g.SetCol(3);
        g.SetFixedCols(c.fixedCols);
        g.SetFixedRows(c.fixedRows);
        SCOPED_TRACE(testing::Message() << c.fixedCols << " fixed columns, " << c.fixedRows << " fixed rows");
        EXPECT_EQ(g.TopRow(), c.fixedRows);
        EXPECT_EQ(g.LeftCol(), c.fixedCols);
        EXPECT_EQ(g.Row(), c.fixedRows);
        EXPECT_EQ(g.Col(), c.fixedCols);
    }
}

TEST_F(GridFixture, RowsAndColsCopyWholeLines)
{
    fill();
    // Row 1 takes over the texts of row 3, which is why its cells now name row 3. In column 0 that
    // "0,3" is then replaced by "b".
    grid.SetRows(1, grid.Rows(3));
    EXPECT_EQ(grid.Cells(2, 1), "2,3");
    grid.SetCols(0, {"a", "b"});  // a short list leaves the rest
    EXPECT_EQ(grid.Cols(0), (QStringList{"a", "b", "0,2", "0,3", "0,4"}));
    grid.ClearRow(3);
    EXPECT_EQ(grid.Rows(3), QStringList(5, QString()));
}

TEST_F(GridFixture, SelectCellCanVetoAndClickStillFires)
{
    int clicks = 0;
    grid.OnClick = [&](TObject*) { ++clicks; };
    grid.OnSelectCell = [](TObject*, int col, int, bool& can) { can = col != 3; };
    EXPECT_TRUE(grid.MoveTo(2, 4));
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 4);
    // The vetoed move leaves the column at 2 but still fires OnClick, which makes two clicks
    // together with the successful move.
    EXPECT_FALSE(grid.SetCol(3));
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(grid.SetRow(4));  // already there: nothing asked
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(grid.ClickCell(0, 2));  // fixed cells are not selected by a click
    EXPECT_THROW(grid.SetRow(5), std::out_of_range);
}

TEST_F(GridFixture, RowSelectKeepsTheWholeRowSelected)
{
    grid.SetOptions(grid.Options() | goRowSelect | goEditing);
    // Asking for column 3 ends in column 1, the first body column, because the selection spans the
    // row from 1 to 4.
    grid.MoveTo(3, 2);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 2, 4, 2}));
    EXPECT_FALSE(grid.CanEditCell(3, 2));  // row selection excludes editing
    // A selection set over several rows covers them whole; a click selects its one row.
    grid.SetSelection({2, 1, 3, 3});
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 4, 3}));
    EXPECT_EQ(grid.CellState(4, 3), gdSelected);
    grid.MoveTo(2, 2);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 2, 4, 2}));
    EXPECT_EQ(grid.CellState(4, 3), TGridDrawState(0));
}

TEST_F(GridFixture, InPlaceEditStoresTheTextAndReportsIt)
{
    std::vector<QString> reported;
    grid.OnSetEditText = [&](TObject*, int col, int row, const QString& value) {
        reported.push_back(QString("%1:%2=%3").arg(col).arg(row).arg(value));
    };
    EXPECT_FALSE(grid.EditCell(1, 1, "no"));  // goEditing is off
    grid.SetOptions(grid.Options() | goEditing);
    // Fixed cells refuse the edit even with goEditing on, and nothing is reported for them.
    EXPECT_FALSE(grid.EditCell(0, 1, "fixed"));
    EXPECT_TRUE(grid.EditCell(2, 3, "12.5"));
    EXPECT_EQ(grid.Cells(2, 3), "12.5");
    EXPECT_EQ(reported, (std::vector<QString>{"2:3=12.5"}));
    // This handler changes the text handed to the editor, so blanks around the 7 are gone there.
    grid.OnGetEditText = [](TObject*, int, int, QString& value) { value = value.trimmed(); };
    grid.SetCells(1, 1, "  7 ");
    EXPECT_EQ(grid.EditText(1, 1), "7");
}

TEST_F(GridFixture, GeometryFollowsWidthsHeightsAndScrolling)
{
    grid.SetBounds(0, 0, 400, 200);
    grid.SetDefaultRowHeight(20);
    grid.SetColWidths(0, 30);
    grid.SetColWidths(1, 100);
    // A line of 1 pixel separates neighbours. Column 1 starts at 30 + 1 = 31, column 2 at 31 + 100
    // + 1 = 132, and row 1 at 20 + 1 = 21.
    EXPECT_EQ(grid.CellRect(1, 0), Bounds(31, 0, 100, 20));
    EXPECT_EQ(grid.CellRect(2, 1), Bounds(132, 21, 64, 20));
    int col = -1, row = -1;
    // Column 2 covers 132 to 195 and row 2 starts at 42, so the point falls in both.
    EXPECT_TRUE(grid.MouseToCell(140, 45, col, row));
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 2);
    // The cells end near 327 across and 105 down. A miss also sets the column to -1 instead of
    // keeping the earlier hit.
    EXPECT_FALSE(grid.MouseToCell(399, 199, col, row));
    EXPECT_EQ(col, -1);

    grid.SetRowCount(50);
    grid.MoveTo(1, 30);  // the current cell is scrolled into view
    EXPECT_GT(grid.TopRow(), 1);
    EXPECT_EQ(grid.CellRect(1, 1), TRect{});  // scrolled out
    EXPECT_EQ(grid.CellRect(1, 0).Top, 0);   // fixed rows stay
}

TEST_F(GridFixture, DrawingUsesCellColoursThenTheOwnerDrawHandler)
{
    grid.SetCells(1, 1, "value");
    grid.SetCellColors(1, 1, RGBColor(255, 225, 225), clNavy);
    TRecordingCanvas canvas;
    const TRect rect = grid.CellRect(1, 1);
    grid.DrawCell(&canvas, 1, 1, rect, 0);
    // One fill and one text, in that order; the other way round the background would cover the
    // text.
    ASSERT_EQ(canvas.ops.size(), 2u);
    EXPECT_EQ(canvas.ops[0].kind, TRecordingCanvas::Op::Fill);
    EXPECT_EQ(canvas.ops[0].brush, RGBColor(255, 225, 225));
    EXPECT_EQ(canvas.ops[1].text, "value");
    EXPECT_EQ(canvas.ops[1].fontColor, clNavy);
    EXPECT_EQ(canvas.ops[1].x, rect.Left + 2);

    // Selection colours win over the cell's own; fixed cells use the fixed colour.
    canvas.ops.clear();
    grid.DrawCell(&canvas, 1, 1, rect, gdSelected);
    EXPECT_EQ(canvas.ops[0].brush, clHighlight);
    canvas.ops.clear();
    grid.DrawCell(&canvas, 0, 1, grid.CellRect(0, 1), gdFixed);
    EXPECT_EQ(canvas.ops[0].brush, clBtnFace);

    canvas.ops.clear();
    grid.SetDefaultDrawing(false);
    // With default drawing off the grid adds nothing of its own, so the handler's fill is the only
    // operation. The grid's Canvas is set just for the length of the call and is null again
    // afterwards.
    grid.OnDrawCell = [](TObject* sender, TControlCanvas* c, int, int, TRect r, TGridDrawState) {
        EXPECT_EQ(static_cast<TStringGrid*>(sender)->Canvas(), c);
        c->Brush.Color = clYellow;
        c->FillRect(r);
    };
    grid.DrawCell(&canvas, 1, 1, rect, 0);
    ASSERT_EQ(canvas.ops.size(), 1u);
    EXPECT_EQ(canvas.ops[0].brush, clYellow);
    EXPECT_EQ(grid.Canvas(), nullptr);
}

}  // namespace
