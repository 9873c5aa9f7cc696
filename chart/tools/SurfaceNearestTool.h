// Highlights the surface cell under the mouse, and its grid row and column, by
// recolouring the series' points.
#pragma once

#include "chart/engine/ChartLists.h"

namespace duz {

class TSurfaceNearestTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TSurfaceNearestTool)
    DUZ_PUBLISH
public:
    using TDuzCustomToolSeries::TDuzCustomToolSeries;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    // Only surface series; any other series leaves the tool without one.
    void SetSeries(TChartSeries* Value) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TSurfaceNearest"); }

    TColor CellColor() const { return FCell; }
    void SetCellColor(TColor Value) { SetColorProperty(FCell, Value); }
    TColor ColumnColor() const { return FColumn; }
    void SetColumnColor(TColor Value) { SetColorProperty(FColumn, Value); }
    TColor RowColor() const { return FRow; }
    void SetRowColor(TColor Value) { SetColorProperty(FRow, Value); }
    TNotifyEvent OnSelectCell;

    int SelectedCell = -1;
    void GetRowCol(double& Row, double& Col) const;

private:
    TColor FCell = 0x0000FF;
    TColor FColumn = 0x008000;
    TColor FRow = 0xFF0000;
};

}  // namespace duz
