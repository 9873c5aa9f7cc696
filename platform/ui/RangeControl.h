// The part the progress bar, the track bar and the scroll bar share: a position kept
// within Min..Max, shown by the peer.
#pragma once
#include "platform/ui/Control.h"

class TRangeControl : public TWinControl {
public:
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    // Kept within Min..Max; a real change tells the peer, then PositionChanged runs.
    void SetPosition(int p);

protected:
    TRangeControl(TComponent* AOwner, int max) : TWinControl(AOwner), max_(max) {}
    virtual void PositionChanged() {}

    int min_ = 0, max_, position_ = 0;
};
