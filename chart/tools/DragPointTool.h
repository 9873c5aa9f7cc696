// Drags a series point with the mouse, changing its X value, its Y value or both.
#pragma once

#include "chart/engine/ChartLists.h"

#include <functional>

namespace duz {

class TChartAxis;

enum TDragPointStyle { dsX, dsY, dsBoth };
extern const TEnumType TDragPointStyleType;

class TDragPointTool;
using TDragPointToolEvent = std::function<void(TDragPointTool* Sender, int Index)>;
using TDragPointStartEvent = std::function<void(TDragPointTool* Sender, int Index, bool& Start)>;

class TDragPointTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TDragPointTool)
    DUZ_PUBLISH
public:
    using TDuzCustomToolSeries::TDuzCustomToolSeries;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TDragPointToolEdit"); }

    TDragPointStyle DragStyle() const { return FDragStyle; }
    void SetDragStyle(TDragPointStyle Value) { FDragStyle = Value; }
    TDragPointToolEvent OnDragPoint, OnEndDrag;
    TDragPointStartEvent OnStartDrag;

private:
    // The axis value at a pixel; a collapsed axis first gets a fixed maximum, a tenth of the
    // smallest axis increment above the old one.
    static double CheckAxisLimits(TChartAxis* Axis, int Pixel);
    TDragPointStyle FDragStyle = dsBoth;
    int IDragging = -1;
};

}  // namespace duz
