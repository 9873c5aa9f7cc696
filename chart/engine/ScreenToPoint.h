// Series that turn a screen position into their own values (polar series keep an angle
// and a radius) let point-dragging tools move their points through this interface.
#pragma once

namespace duz {

class IDuzScreenToPoint {
public:
    virtual ~IDuzScreenToPoint() = default;
    // Point ValueIndex takes the values under (X, Y): its X value only with ChangeX, its
    // Y value only with ChangeY; the series repaints.
    virtual void ScreenToPoint(int X, int Y, int ValueIndex, bool ChangeX, bool ChangeY) = 0;
};

}  // namespace duz
