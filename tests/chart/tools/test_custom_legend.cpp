// The custom legend tool: its grid painted inside the box, sized by the box, and a grid
// of another owner let go when that owner goes.
#include "ToolShots.h"
#include "ToolsFixture.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Titles.h"
#include "chart/tools/CustomLegendTool.h"
#include "platform/ui/Grid.h"

#include <climits>
#include <utility>
#include <vector>

namespace duz::toolstest {
namespace customlegendtest {

class CustomLegendTest : public ToolsTest {
protected:
    TCustomLegendTool* Legend()
    {
        PlainWhiteChart();
        auto* legend = AddTool<TCustomLegendTool>();
        legend->Shape()->SetCustomPosition(true);
        legend->SetAutoSize(false);
        legend->SetLeft(60);
        legend->SetTop(50);
        legend->SetWidth(160);
        legend->SetHeight(80);
        legend->Shape()->SetColor(0xFFFFFF);
        return legend;
    }
};

TEST_F(CustomLegendTest, TheGridIsPaintedInsideTheBox)
{
    TCustomLegendTool* legend = Legend();
    const QImage empty = Paint();  // no rows, no columns: the box alone
    ::TStringGrid* g = legend->Grid();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Width(), 160 - 1) << "an empty grid is sized by the box too";
    EXPECT_EQ(g->Height(), 80 - 1);
    g->SetColCount(2);
    g->SetRowCount(3);
    g->SetFixedRows(1);
    g->SetFixedColor(0x00FFFF);
    g->SetDefaultColWidth(70);
    g->SetDefaultRowHeight(20);
    g->SetCells(0, 0, QStringLiteral("Series"));
    g->SetCells(1, 0, QStringLiteral("Value"));
    g->SetCells(0, 1, QStringLiteral("Alpha"));
    g->SetCells(1, 1, QStringLiteral("12.5"));
    g->SetCellColors(0, 2, 0x0000FF);
    chart->Invalidate();
    const QImage shown = Paint();
    SaveShot(shown, "custom_legend_tool");
    const TRect box = legend->Bounds();
    const int p = 1;  // the box's pen
    EXPECT_EQ(g->Width(), box.Right - box.Left - p);
    EXPECT_EQ(g->Height(), box.Bottom - box.Top - p);
    // The fixed row's colour, a coloured cell, and the plain cells inside the box.
    EXPECT_EQ(Pixel(shown, box.Left + 60, box.Top + 3) & 0xFFFFFF, 0x00FFFFu);
    EXPECT_EQ(Pixel(shown, box.Left + 60, box.Top + 50) & 0xFFFFFF, 0x0000FFu);
    EXPECT_NE(shown, empty);
    // Nothing outside the box changed.
    EXPECT_EQ(shown.copy(0, 0, 400, box.Top - 2), empty.copy(0, 0, 400, box.Top - 2));

    legend->SetWidth(100);
    chart->Invalidate();
    Paint();
    EXPECT_EQ(g->Width(), 100 - p);  // the box size rules
}

// A grid read from a file may hold sizes of any magnitude: a cell wider or taller than the
// box still fills the box up to its frame.
TEST_F(CustomLegendTest, HugeCellsAndLinesFillTheBox)
{
    struct Case {
        const char* what;
        int colWidth, rowHeight, lineWidth;
    };
    const Case cases[] = {
        {"a column as wide as it gets", INT_MAX, 20, 1},
        {"a row as tall as it gets", 70, INT_MAX, 1},
        {"both, with the widest lines", INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCustomLegendTool* legend = Legend();
        ::TStringGrid* g = legend->Grid();
        g->SetColCount(2);
        g->SetRowCount(2);
        g->SetOptions(g->Options() & ~(goVertLine | goHorzLine | goFixedVertLine | goFixedHorzLine));
        g->SetColWidths(0, c.colWidth);
        g->SetColWidths(1, 70);
        g->SetRowHeights(0, c.rowHeight);
        g->SetRowHeights(1, 20);
        g->SetGridLineWidth(c.lineWidth);
        for (int col = 0; col < 2; ++col)
            for (int row = 0; row < 2; ++row)
                g->SetCellColors(col, row, 0x0000FF);
        if (c.lineWidth > 1)
            g->SetOptions(g->Options() | goVertLine | goHorzLine);
        chart->Invalidate();
        const QImage shown = Paint();
        const TRect box = legend->Bounds();
        // The first cell reaches past the box: its colour (or its lines) fill the box's
        // inside up to the frame, where the white box shows when the cell is lost.
        std::vector<std::pair<int, int>> points{{box.Left + 5, box.Top + 5}};
        if (c.colWidth == INT_MAX)
            points.emplace_back(box.Right - 5, box.Top + 5);
        if (c.rowHeight == INT_MAX)
            points.emplace_back(box.Left + 5, box.Bottom - 5);
        for (const auto& [x, y] : points)
            EXPECT_NE(Pixel(shown, x, y) & 0xFFFFFF, 0xFFFFFFu) << x << ", " << y;
        delete legend;
    }
}

TEST_F(CustomLegendTest, AGridOfAnotherOwnerIsLetGoWhenItGoes)
{
    TCustomLegendTool* legend = Legend();
    Paint();
    chart->Invalidate();
    const QImage boxOnly = Paint();
    auto owner = std::make_unique<::TComponent>();
    auto* grid = new ::TStringGrid(owner.get());
    grid->SetColCount(1);
    grid->SetRowCount(1);
    grid->SetCells(0, 0, QStringLiteral("x"));
    legend->SetGrid(grid);
    EXPECT_EQ(legend->Grid(), grid);
    owner.reset();
    EXPECT_EQ(legend->Grid(), nullptr);
    chart->Invalidate();
    EXPECT_EQ(Paint(), boxOnly);  // the box, and no grid
    legend->SetGrid(nullptr);
    EXPECT_EQ(legend->Description(), DuzMsg_CustomLegendTool);
    EXPECT_EQ(legend->GetEditorClass(), QStringLiteral("TCustomLegendToolEditor"));
}

}  // namespace customlegendtest
}  // namespace duz::toolstest
