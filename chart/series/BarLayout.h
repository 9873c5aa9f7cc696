// The arithmetic of bar series apart from the chart: where each series' bars stand among
// the others in a slot, their width and margins, and the ends of stacked bars.
#pragma once

#include <span>
#include <vector>

namespace duz {

enum class TMultiBar { mbNone, mbSide, mbStacked, mbStacked100, mbSideAll, mbSelfStack };

// One bar series of a chart as the layout pass sees it.
struct TBarLayoutSeries {
    bool Active = true;
    bool SameKind = true;   // same class and same value axis as the series laid out
    int Count = 0;
    int StackGroup = 0;
};

// Where the bars of one series stand among the bar series of its chart.
struct TBarLayout {
    int NumBars = 0;         // bars (or stacks) per point slot
    int MaxBarPoints = -1;   // point slots along the slot axis
    int OrderPos = 1;        // 1-based place of this series' bar in a slot
    int PreviousCount = 0;   // points of the earlier series (side-all mode)
};

// Layout pass over the chart's series in chart order; Self is the index of the series
// being laid out, Mode/SideMargins/StackGroup are its settings.
TBarLayout CalcBarLayout(const std::vector<TBarLayoutSeries>& Series, int Self, TMultiBar Mode, bool SideMargins,
                         int MaxPointsPerPage);

struct TBarSizeInput {
    int CustomBarSize = 0;
    bool AutoBarSize = false;
    int AxisSize = 0;        // slot axis length in pixels
    double AxisMinimum = 0;
    double AxisMaximum = 0;
    int BarWidthPercent = 70;
    TMultiBar Mode = TMultiBar::mbSide;
};

// Width of one bar across, pixels: even unless given as a custom size.
int CalcBarSize(const TBarLayout& Layout, const TBarSizeInput& In);

// Room the bars need at each end of the slot axis.
int CalcBarMargin(int BarSize, int NumBars, TMultiBar Mode, bool SideMargins);

// Leading edge of a bar across the slot axis in the side-by-side modes and mbNone,
// given the point's own pixel p (offset percent applied).
int BarPositionAcross(TMultiBar Mode, int p, const TBarLayout& Layout, int BarSize, int OffsetPercent);

// One series' value at a point as the stacking sees it.
struct TStackValue {
    bool Counts = false;     // active, same class, has the point, same stack group
    double Value = 0;
};

// Start of a stacked bar: the sum of the same-sign values of the series before it (Upto
// excluded), or with SumAll the absolute total of the whole stack.
double StackedOrigin(std::span<const TStackValue> Stack, int Upto, double OwnValue, bool SumAll);

// Start of one segment of a self-stacked bar: the earlier values on the same side of the origin.
double SelfStackOrigin(const std::vector<double>& Values, int ValueIndex, double YOrigin);

// Both ends of a bar along the value axis in value units (a 100 % stack in percent):
// returns false for a 100 % stack whose total is zero (the bar goes to pixel 0).
bool StackedBarEnds(TMultiBar Mode, double Origin, double Value, double Total, double& Start, double& End);

} // namespace duz
