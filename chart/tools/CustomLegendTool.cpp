// The custom legend tool.
#include "chart/tools/CustomLegendTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/TextShape.h"
#include "chart/engine/Titles.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Grid.h"

namespace duz {

void PaintStringGrid(const ::TStringGrid* Grid, TCanvas3D* Canvas, int X, int Y, TColor Color, TDuzFont* Font)
{
    if (!Grid || !Canvas || Grid->Width() <= 0 || Grid->Height() <= 0)
        return;
    const int right = X + Grid->Width(), bottom = Y + Grid->Height();
    Canvas->ClipRectangle({X, Y, right, bottom});
    const int line = Grid->GridLineWidth();
    int top = Y;
    for (int r = 0; r < Grid->RowCount() && top < bottom; ++r) {
        const int h = Grid->RowHeights(r);
        int left = X;
        for (int c = 0; c < Grid->ColCount() && left < right; ++c) {
            const int w = Grid->ColWidths(c);
            const bool fixed = r < Grid->FixedRows() || c < Grid->FixedCols();
            const TCellColors colours = Grid->CellColors(c, r);
            TColor back = fixed ? Grid->FixedColor() : Color;
            if (colours.Background != clNone)
                back = colours.Background;
            const TRect cell{left, top, left + w, top + h};
            Canvas->Brush()->SetStyle(bsSolid);
            Canvas->Brush()->SetColor(DuzColorToRGB(back));
            Canvas->Pen()->SetStyle(psClear);
            Canvas->FillRect(cell);
            const QString text = Grid->Cells(c, r);
            if (!text.isEmpty()) {
                Canvas->AssignFont(Font);
                if (colours.Foreground != clNone)
                    Canvas->Font()->SetColor(colours.Foreground);
                Canvas->Brush()->SetStyle(bsClear);
                Canvas->SetTextAlign(0);  // left, top
                Canvas->TextOut(left + 2, top + 2, text);
            }
            // Lines right and below each cell, as the grid draws them.
            const bool vert = fixed ? Grid->HasOption(goFixedVertLine) : Grid->HasOption(goVertLine);
            const bool horz = fixed ? Grid->HasOption(goFixedHorzLine) : Grid->HasOption(goHorzLine);
            if (line > 0 && (vert || horz)) {
                Canvas->Pen()->SetStyle(psSolid);
                Canvas->Pen()->SetWidth(line);
                Canvas->Pen()->SetColor(fixed ? 0x808080 : 0xC0C0C0);
                if (vert)
                    Canvas->DoVertLine(left + w, top, top + h + line);
                if (horz)
                    Canvas->DoHorizLine(left, left + w + line, top + h);
            }
            left += w + line;
        }
        top += h + line;
    }
    Canvas->UnClipRectangle();
}

void TCustomLegendTool::Publish(TPublisher&) {}
DUZ_IMPLEMENT_CLASS(TCustomLegendTool, TRectangleTool)

TCustomLegendTool::TCustomLegendTool(TComponent* AOwner) : TRectangleTool(AOwner)
{
    auto* grid = new ::TStringGrid;
    grid->SetColCount(0);  // as few as the grid allows
    grid->SetRowCount(0);
    grid->SetOptions(grid->Options() & ~(goEditing | goDrawFocusSelected | goRangeSelect));
    FGrid = grid;
    FOwnsGrid = true;
    TMargins* m = Shape()->Margins();
    m->SetLeft(0);
    m->SetTop(0);
    m->SetRight(0);
    m->SetBottom(0);
}

TCustomLegendTool::~TCustomLegendTool()
{
    FWatch.reset();
    if (FOwnsGrid)
        delete FGrid;
}

QString TCustomLegendTool::Description() const
{
    return DuzMsg_CustomLegendTool;
}

QString TCustomLegendTool::LongDescription() const
{
    return DuzMsg_CustomLegendToolDesc;
}

void TCustomLegendTool::SetGrid(::TStringGrid* Value)
{
    if (Value == FGrid)
        return;
    FWatch.reset();
    if (FOwnsGrid)
        delete FGrid;
    FGrid = Value;
    FOwnsGrid = false;
    if (FGrid)
        FWatch = std::make_unique<compref::TWatcher>(FGrid, [this] { FGrid = nullptr; });
    Repaint();
}

void TCustomLegendTool::DoDrawText(TCustomDuzPanel* AChart)
{
    TRectangleTool::DoDrawText(AChart);
    if (!FGrid)
        return;  // the box alone
    // Our grids keep at least one cell: a single empty one stands for no rows and columns.
    if (FGrid->ColCount() == 1 && FGrid->RowCount() == 1 && FGrid->Cells(0, 0).isEmpty()
        && FGrid->CellColors(0, 0).Background == clNone)
        return;
    const int p = Shape()->Pen()->Visible() ? Shape()->Pen()->Width() : 0;
    const TRect box = Bounds();
    const int w = box.Right - box.Left, h = box.Bottom - box.Top;
    TMargins* m = Shape()->Margins();
    m->Calculate(w, h, Shape()->Font()->Size());
    const TRect margins = m->Size();
    FGrid->SetBounds(FGrid->Left(), FGrid->Top(), std::max(0, w - m->HorizSize() - p),
                     std::max(0, h - m->VertSize() - p));
    PaintStringGrid(FGrid, AChart->Canvas(), box.Left + margins.Left + p / 2, box.Top + margins.Top + p / 2,
                    Shape()->Color(), Shape()->Font());
}

}  // namespace duz
