/*
 * Works out the pixel geometry of histogram bars, vertical or horizontal, without drawing
 * anything. CalcRect starts each bar from IPrevious, the edge left by the bar before it, so bars
 * must be processed one after another from FirstDisplayed to LastDisplayed. PlanBar builds the
 * fills, outline and divider on that rectangle, and Clicked repeats the same walk to find the bar
 * under a point. Both change IPrevious, so a Clicked call must not fall in the middle of a drawing
 * pass.
 */
#include "chart/series/HistogramGeometry.h"

#include <algorithm>

namespace duz {

int HistogramHalfSlot(int AxisSize, int VisiblePoints) {
    if (VisiblePoints == 0)
        return 0;
    // Both divisions drop the remainder: 100 pixels for 7 points give a slot of 14 and a half of
    // 7.
    return (AxisSize / VisiblePoints) / 2;
}

// A bar reaches half a step past its point, so the neighbour on either side may extend into view.
// For 10 points, 3 to 6 becomes 2 to 7, while 0 to 9 stays as it is.
void HistogramWidenVisible(int& First, int& Last, int Count) {
    if (First > 0)
        --First;
    if (Last < Count - 1)
        ++Last;
}

int THistogramLayout::HalfWidth(int i) const {
    const int F = FirstDisplayed();
    // The first bar displayed measures to the bar drawn after it, and the others to the bar drawn
    // just before them, in either drawing direction.
    const bool UseNext = (Forward && i == F) || (!Forward && i != F);
    const int Other = UseNext ? i + 1 : i - 1;
    // A bar without that neighbour (a single point) takes one axis slot.
    if (Other < 0 || Other >= Count)
        return SlotHalf;
    const int D = UseNext ? ClassPos(i + 1) - ClassPos(i) : ClassPos(i) - ClassPos(i - 1);
    // Screen Y falls as values rise, so the horizontal case flips the sign: positions 200 and 160
    // differ by -40 and give a half width of 20.
    return Horizontal ? DuzRound(-D / 2.0) : DuzRound(D * 0.5);
}

TRect THistogramLayout::CalcRect(int i) {
    TRect R{0, 0, 0, 0};
    const int F = FirstDisplayed();
    if (!Horizontal) {
        if (VisiblePoints < 1)
            return R;
        const int h = HalfWidth(i);
        const int x = ClassPos(i);
        if (i == F) {
            R.Left = Forward ? x - h - 1 : x + h + 1;
            R.Right = Forward ? x + h + 1 : x - h - 1;
        } else {
            // Starting at the stored edge leaves no gap from rounding. For points at 100, 140 and
            // 180 drawn forward, the first bar spans 79 to 121 and stores 120, and the second
            // spans 120 to 161.
            R.Left = IPrevious;
            R.Right = Forward ? x + h + 1 : x - h - 1;
        }
        IPrevious = R.Right - 1;
        R.Top = ValuePos(i);
        R.Bottom = BasePos;
    } else {
        const int h = HalfWidth(i);
        const int y = ClassPos(i);
        if (i == F) {
            R.Top = Forward ? y - h + 1 : y + h + 1;
            R.Bottom = Forward ? y + h + 1 : y - h + 1;
        } else {
            R.Bottom = IPrevious;
            R.Top = Forward ? y - h : y + h;
        }
        IPrevious = R.Top + 1;
        R.Right = ValuePos(i) + 1;
        R.Left = BasePos;
    }
    return R;
}

THistogramBarPlan THistogramLayout::PlanBar(int i, bool PenVisible, int PenWidth, bool LinesPenVisible,
                                           std::optional<bool> SeriesPenVisible) {
    const bool seriesPen = SeriesPenVisible.value_or(PenVisible);
    THistogramBarPlan P;
    // This call moves IPrevious on, so plan each bar once per pass.
    const TRect R = CalcRect(i);
    P.Bar = R;
    TRect G = R;
    if (VertInverted)
        ++G.Top;
    else
        ++G.Bottom;
    P.Grown = G;
    // Fill leaves out the top row of the grown rectangle, and Fill3D its rightmost column.
    P.Fill = {G.Left, G.Top + 1, G.Right, G.Bottom};
    P.Fill3D = {G.Left, G.Top, G.Right - 1, G.Bottom};

    const int F = FirstDisplayed();
    const int Neighbour = Forward ? i - 1 : i + 1;
    if (PenVisible) {
        // Together the pieces trace one stepped line: the first bar rises from the base, later
        // ones join their neighbour's value to their own, and the last drops back to the base.
        if (!Horizontal) {
            if (i == F)
                P.Outline.push_back({true, R.Left, R.Bottom, R.Left, R.Top});
            else
                P.Outline.push_back({true, R.Left, R.Top, R.Left, ValuePos(Neighbour)});
            P.Outline.push_back({false, R.Left, R.Top, R.Right, R.Top});
            if (i == LastDisplayed())
                P.Outline.push_back({true, R.Right - 1, R.Top, R.Right - 1, R.Bottom});
        } else {
            if (i == F)
                P.Outline.push_back({false, R.Left, R.Bottom - 1, R.Right, R.Bottom - 1});
            else
                P.Outline.push_back({false, ValuePos(Neighbour), R.Bottom - 1, R.Right, R.Bottom - 1});
            P.Outline.push_back({true, R.Right - PenWidth, R.Top, R.Right - PenWidth, R.Bottom});
            if (i == LastDisplayed())
                P.Outline.push_back({false, R.Left, R.Top, R.Right, R.Top});
        }
    }
    const bool NotFirst = Forward ? F < i : i < F;
    if (NotFirst && LinesPenVisible) {
        int e = ValuePos(Neighbour);
        if (!Horizontal) {
            // The divider stops at the lower of the two bars. With tops at 50 and 80 and the base
            // at 200 it runs from 200 to 80, or to 79 when the series pen is hidden.
            e = VertInverted ? std::min(R.Top, e) : std::max(R.Top, e);
            if (!seriesPen)
                --e;
            P.Divider = {true, R.Left, R.Bottom, R.Left, e};
        } else {
            e = HorizInverted ? std::min(R.Right, e) : std::max(R.Left, e);
            if (!seriesPen)
                --e;
            P.Divider = {false, R.Left, R.Bottom - 1, e, R.Bottom - 1};
        }
        P.HasDivider = true;
    }
    return P;
}

int THistogramLayout::Clicked(int X, int Y) {
    if (FirstVisible == -1 || LastVisible == -1)
        return -1;
    // Walk in drawing order (each rectangle starts from the previous one) and keep the
    // lowest index; bars below the origin are upside down, so normalise first.
    int Result = -1;
    const int Step = Forward ? 1 : -1;
    for (int i = FirstDisplayed();; i += Step) {
        const TRect R = OrientRectangle(CalcRect(i));
        if (PointInRect(R, X, Y) && (Result == -1 || i < Result)) {
            // Drawn forward, the first hit already has the lowest index. Drawn backward, indexes
            // fall along the way, so the walk goes on in case a lower one also contains the point.
            Result = i;
            if (Forward)
                break;
        }
        if (i == LastDisplayed())
            break;
    }
    return Result;
}

} // namespace duz
