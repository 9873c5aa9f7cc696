// The state of a mouse drag and the panning settings.
#include "chart/engine/Panning.h"

#include <cstdint>
#include <utility>

namespace duz {

// The names stand in the same order as the values of TMouseWheelStyle, so a new style must be
// added at the same place in both.
const TEnumType TMouseWheelStyleType{"TMouseWheelStyle", {"pmwNormal", "pmwInverted", "pmwNone"}};

DUZ_IMPLEMENT_CLASS(TZoomPanning, TPersistent)

void TZoomPanning::Activate(int X, int Y)
{
    // Both corners start at the pressed point, so the rectangle begins with no size.
    X0 = X1 = X;
    Y0 = Y1 = Y;
    Active = true;
}

void TZoomPanning::Check()
{
    // Each axis is sorted alone: (50,10) to (20,40) becomes (20,10) to (50,40).
    if (X0 > X1)
        std::swap(X0, X1);
    if (Y0 > Y1)
        std::swap(Y0, Y1);
}

void TDuzPanning::Publish(TPublisher& p)
{
    auto b = p.For<TDuzPanning>();
    b.Boolean("InsideBounds", [](const TDuzPanning& o) { return o.InsideBounds; },
              [](TDuzPanning& o, bool v) { o.InsideBounds = v; })
        .Default(0);
    b.Enum("MouseWheel", TMouseWheelStyleType, [](const TDuzPanning& o) { return o.MouseWheel; },
           [](TDuzPanning& o, std::int64_t v) { o.MouseWheel = TMouseWheelStyle(v); })
        .Default(pmwNormal);
}
DUZ_IMPLEMENT_CLASS(TDuzPanning, TZoomPanning)

void TDuzPanning::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TDuzPanning*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    // Only the settings are copied; a drag in progress here keeps its corners.
    InsideBounds = s->InsideBounds;
    MouseWheel = s->MouseWheel;
}

}  // namespace duz
