/*
 * Clamps a position, stores a real change, then notifies peer and subclass in that order.
 */
#include "platform/ui/RangeControl.h"

#include <algorithm>

void TRangeControl::SetPosition(int p)
{
    p = std::clamp(p, min_, max_);
    if (p == position_)
        return;
    position_ = p;
    NotifyPeer(TPeerProp::Value);
    PositionChanged();
}
