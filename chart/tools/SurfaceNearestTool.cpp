// Surface cell highlighting under the mouse.
#include "chart/tools/SurfaceNearestTool.h"

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/Surface.h"

namespace duz {

// Marks the surface cell under the mouse by giving the series' points their own colours, so the
// highlight lives in the series and the tool itself draws nothing. A mouse move asks the surface
// which cell it hits, and only a changed SelectedCell leads to recolouring, one repaint and
// OnSelectCell. GetRowCol turns that cell index into the grid values the points are compared with.
void TSurfaceNearestTool::Publish(TPublisher& p)
{
    auto b = p.For<TSurfaceNearestTool>();
    b.Boolean("Active", &TSurfaceNearestTool::Active, &TSurfaceNearestTool::SetActive).Default(1);
    b.Color("CellColor", &TSurfaceNearestTool::CellColor, &TSurfaceNearestTool::SetCellColor).Default(0x0000FF);
    b.Color("ColumnColor", &TSurfaceNearestTool::ColumnColor, &TSurfaceNearestTool::SetColumnColor)
        .Default(0x008000);
    b.Color("RowColor", &TSurfaceNearestTool::RowColor, &TSurfaceNearestTool::SetRowColor).Default(0xFF0000);
    b.Component<TChartSeries>("Series", &TSurfaceNearestTool::Series, &TSurfaceNearestTool::SetSeries);
}
DUZ_IMPLEMENT_CLASS(TSurfaceNearestTool, TDuzCustomToolSeries)

QString TSurfaceNearestTool::Description() const
{
    return DuzMsg_SurfaceNearestTool;
}

QString TSurfaceNearestTool::LongDescription() const
{
    return DuzMsg_SurfaceNearestDesc;
}

void TSurfaceNearestTool::SetSeries(TChartSeries* Value)
{
    TDuzCustomToolSeries::SetSeries(dynamic_cast<TSurfaceSeries*>(Value));
}

// Both results are -1 when no cell is selected, the series is no surface or the index is past its
// points. Otherwise they come from the X and Z of the cell's point, shifted by the cell direction:
// X 3 and Z 5 give 2 and 4 when both increments are 1, and 3 and 5 when both are -1.
void TSurfaceNearestTool::GetRowCol(double& Row, double& Col) const
{
    auto* surface = dynamic_cast<TSurfaceSeries*>(Series());
    if (SelectedCell == -1 || !surface || SelectedCell >= surface->Count()) {
        Row = -1;
        Col = -1;
        return;
    }
    const TCellsOrientation o = surface->CellsOrientation();
    Row = surface->XValues()->GetValue(SelectedCell);
    if (o.IncX == 1)
        Row -= 1;
    Col = surface->ZValues()->GetValue(SelectedCell) - 1;
    if (o.IncZ == -1)
        Col += 1;
}

void TSurfaceNearestTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift,
                                          int X, int Y)
{
    TDuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    auto* surface = dynamic_cast<TSurfaceSeries*>(Series());
    TCustomDuzPanel* chart = ParentPanel();
    if (AEvent != cmeMove || !surface || !chart)
        return;
    const int cell = surface->ClickedCell(X, Y);
    if (cell == SelectedCell)
        return;
    // Must be stored before GetRowCol is called, since that reads SelectedCell.
    SelectedCell = cell;
    chart->AutoRepaint = false;
    const TChartValueList* xs = surface->XValues();
    const TChartValueList* zs = surface->ZValues();
    if (cell == -1) {
        for (int i = 0; i < surface->Count(); ++i)
            surface->SetValueColor(i, clDuzColor);
    } else {
        double row = 0, col = 0;
        GetRowCol(row, col);
        // Back to the Z value the points hold: for Z 5 and IncZ 1, GetRowCol gave 4.
        col += 1;
        for (int i = 0; i < surface->Count(); ++i) {
            const bool inRow = xs->GetValue(i) == row;
            const bool inCol = zs->GetValue(i) == col;
            surface->SetValueColor(i, inRow && inCol ? FCell : inRow ? FRow : inCol ? FColumn : clDuzColor);
        }
    }
    chart->AutoRepaint = true;
    chart->Invalidate();
    if (OnSelectCell)
        OnSelectCell(this);
}

}  // namespace duz
