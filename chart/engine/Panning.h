// The state of a mouse drag across the chart and the panning settings every panel keeps.
#pragma once

#include "chart/canvas/Persistent.h"

namespace duz {

// The state of one mouse drag.
class TZoomPanning : public TPersistent {
    DUZ_CLASS(TZoomPanning)
public:
    bool Active = false;
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    void Activate(int X, int Y);
    void Check();  // orders the corners: X0 <= X1, Y0 <= Y1
};

enum TMouseWheelStyle { pmwNormal, pmwInverted, pmwNone };
extern const TEnumType TMouseWheelStyleType;

class TDuzPanning : public TZoomPanning {
    DUZ_CLASS(TDuzPanning)
    DUZ_PUBLISH
public:
    void Assign(const TPersistent* Source) override;
    bool InsideBounds = false;
    TMouseWheelStyle MouseWheel = pmwNormal;
};

}  // namespace duz
