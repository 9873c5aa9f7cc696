// The bar geometry of histogram series apart from the chart: the fill, the step outline
// and the dividing lines of each bar.
#pragma once

#include "chart/canvas/Geometry.h"

#include <functional>
#include <optional>
#include <vector>

namespace duz {

// One straight line of a histogram bar: vertical at X from Y0 to Y1, or horizontal at
// Y0 from X0 to X1 (the arguments of the canvas' vertical/horizontal line calls).
struct THistogramLine {
    bool Vertical = true;
    int X0 = 0;
    int Y0 = 0;
    int X1 = 0;
    int Y1 = 0;
    friend bool operator==(const THistogramLine&, const THistogramLine&) = default;
};

// What one bar puts on the canvas: the fill rectangle (edges as the 2D fill takes them),
// the outline pieces along the step profile and the optional dividing line.
struct THistogramBarPlan {
    TRect Bar;          // CalcRect's rectangle, unchanged
    TRect Grown;        // the bar grown by one pixel on the base side, where blending covers
    TRect Fill;         // 2D fill rectangle (grown by one pixel on the base side)
    TRect Fill3D;       // the same for the flat 3D rectangle
    std::vector<THistogramLine> Outline;
    bool HasDivider = false;
    THistogramLine Divider;
};

// Bar geometry of a histogram series, apart from the chart so it can be checked on its own.
// ClassPos(i) is the pixel of point i along the class axis (x for vertical bars, y for
// horizontal ones) and ValuePos(i) along the value axis.
class THistogramLayout {
public:
    bool Horizontal = false;
    bool Forward = true;          // drawing order
    int FirstVisible = -1;
    int LastVisible = -1;
    int Count = 0;
    int VisiblePoints = 0;        // points per page, or all points
    int BasePos = 0;              // pixel where the bars start (bottom or left edge)
    bool VertInverted = false;    // the vertical axis is inverted
    bool HorizInverted = false;   // the horizontal axis is inverted
    int SlotHalf = 0;             // signed half width used for a bar without a neighbour
    std::function<int(int)> ClassPos;
    std::function<int(int)> ValuePos;

    int IPrevious = 0;

    // First/last index in drawing order.
    int FirstDisplayed() const { return Forward ? FirstVisible : LastVisible; }
    int LastDisplayed() const { return Forward ? LastVisible : FirstVisible; }

    // Rectangles must be asked for in drawing order: each one starts at the previous edge.
    TRect CalcRect(int ValueIndex);
    // PenVisible is of the outline pen in use (the hover pen on the hovered bar); PenWidth
    // and SeriesPenVisible, when given, are of the series' own pen, which places the side of
    // a lying bar and decides where a dividing line ends.
    THistogramBarPlan PlanBar(int ValueIndex, bool PenVisible, int PenWidth, bool LinesPenVisible,
                              std::optional<bool> SeriesPenVisible = {});
    // Index of the bar under the pixel, the lowest index where bars share columns; -1 when none.
    int Clicked(int X, int Y);

private:
    int HalfWidth(int ValueIndex) const;
};

// Half a slot of the axis: the margin a histogram leaves at each end of its class axis.
int HistogramHalfSlot(int AxisSize, int VisiblePoints);

// The visible range one point wider on each side, clamped to the points.
void HistogramWidenVisible(int& First, int& Last, int Count);

} // namespace duz
