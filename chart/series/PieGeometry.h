// The arithmetic of pie series apart from the chart: the slice angles, the "Other"
// slice's grouping, exploded slices and the layout of several pies.
#pragma once

#include "chart/canvas/Geometry.h"

#include <vector>

namespace duz {

enum class TPieOtherStyle { poNone, poBelowPercent, poBelowValue };

// Angles of one slice, radians counter-clockwise before the series rotation.
struct TPieAngle {
    double StartAngle = 0;
    double MidAngle = 0;
    double EndAngle = 0;
};

// X value that marks the appended "Other" point.
constexpr double PieOtherX = 2147483647.0;

// Which points fall into the "Other" slice: Grouped[i] is set for them; returns the
// grouped absolute total, and false when nothing was grouped.
bool GroupOtherSlice(const std::vector<double>& Values, TPieOtherStyle Style, double Threshold,
                     std::vector<bool>& Grouped, double& OtherValue);

// Slice angles of the points First..Last over AngleSize degrees; Total is the absolute
// sum the slices share and grouped points get empty slices.
std::vector<TPieAngle> CalcPieAngles(const std::vector<double>& Values, const std::vector<bool>& Grouped, int First,
                                     int Last, double Total, double AngleSize);

// Index of the biggest value (the first of equals) or -1 with fewer than two points.
int PieBiggestIndex(const std::vector<double>& Values);

// Radii and offset of an exploded slice.
void PieExplodedRadius(int XRadius, int YRadius, int Explode, int& RX, int& RY);
void PieExplodedOffset(int XRadius, int YRadius, int Explode, double MidAngle, double Rotation, int& DX, int& DY);

// Cell of the p-th of n pies laid out side by side in the plotting rectangle.
TRect PieGuessRectangle(const TRect& Plot, int n, int p);

// Radius factor of the k-th (0-based) of n concentric pies.
double PieConcentricFactor(int n, int k);

// Distance of a slice from 12 o'clock, the key that orders 3D slices back to front.
double PieSliceKey(double StartAngle, double EndAngle, double Rotation);

} // namespace duz
