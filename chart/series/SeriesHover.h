// The hover pen of a series: the pen a series draws its hovered point with.
#pragma once

#include "chart/canvas/Canvas3D.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartSeries.h"

namespace duz {

// The hover pen becomes the canvas pen when ValueIndex is the hovered point of S; true when
// it did, so the caller keeps its own pens off that point.
inline bool PrepareHoverPen(TChartSeries* S, TCanvas3D* Canvas, int ValueIndex)
{
    if (ValueIndex == -1 || !S->HoverEnabled() || S->Selected()->HoverIndex() != ValueIndex)
        return false;
    Canvas->AssignVisiblePen(S->Selected()->Hover()->Pen());
    return true;
}

}  // namespace duz
