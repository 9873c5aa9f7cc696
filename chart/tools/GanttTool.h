// Moves gantt bars along the horizontal axis with the mouse and stretches or shrinks them
// by their start or end edge.
#pragma once

#include "chart/engine/ChartLists.h"

#include <functional>

namespace duz {

class TChartValueList;

enum TGanttToolBarPart { pbStart, pbAll, pbEnd };

class TGanttTool;
using TGanttDragEvent = std::function<void(TGanttTool* Sender, int GanttBar)>;
using TGanttResizeEvent = std::function<void(TGanttTool* Sender, int GanttBar, TGanttToolBarPart BarPart)>;

class TGanttTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TGanttTool)
    DUZ_PUBLISH
public:
    using TDuzCustomToolSeries::TDuzCustomToolSeries;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TGanttToolEditor"); }

    bool AllowDrag() const { return FAllowDrag; }
    void SetAllowDrag(bool Value) { FAllowDrag = Value; }
    bool AllowResize() const { return FAllowResize; }
    void SetAllowResize(bool Value) { FAllowResize = Value; }
    int CursorDrag() const { return FCursorDrag; }
    void SetCursorDrag(int Value) { FCursorDrag = Value; }
    int CursorResize() const { return FCursorResize; }
    void SetCursorResize(int Value) { FCursorResize = Value; }
    int MinPixels() const { return FMinPixels; }
    void SetMinPixels(int Value) { FMinPixels = Value; }
    TGanttDragEvent OnDragBar;
    TGanttResizeEvent OnResizeBar;

    // The tool's series when it is a gantt series (known by its class name: the series
    // lives in the extra library), else none.
    TChartSeries* Gantt() const;

private:
    static bool IsGanttSeries(const TChartSeries* Series);
    // The first bar level with Y whose start (then end) edge lies within MinPixels of X.
    bool EdgeHit(int X, int Y, int& Bar, TGanttToolBarPart& Part) const;
    double AxisValue(int X) const;
    bool FAllowDrag = true;
    bool FAllowResize = true;
    int FCursorDrag = -21;
    int FCursorResize = -9;
    int FMinPixels = 5;
    int FBar = -1;
    TGanttToolBarPart FBarPart = pbAll;
    double FXOriginal = 0;
};

}  // namespace duz
