/*
 * Turns plain counts, pixel sizes and values into bar geometry, with no chart object and no state
 * kept between calls. CalcBarLayout runs first and finds how many bars share a slot and which
 * place one series takes. Its result goes to CalcBarSize, and the size then goes with it into
 * BarPositionAcross, or with NumBars into CalcBarMargin. The stacking functions work apart from
 * this in value units: a start is summed first, and StackedBarEnds adds the bar's own value to it.
 */
#include "chart/series/BarLayout.h"

#include "chart/canvas/Geometry.h"

#include <algorithm>
#include <cmath>

namespace duz {

TBarLayout CalcBarLayout(const std::vector<TBarLayoutSeries>& Series, int Self, TMultiBar Mode, bool SideMargins,
                         int MaxPointsPerPage) {
    TBarLayout L;
    L.NumBars = 0;
    L.MaxBarPoints = -1;
    L.OrderPos = 1;
    L.PreviousCount = 0;
    std::vector<int> Groups;
    bool MetSelf = false;
    for (int s = 0; s < int(Series.size()); ++s) {
        const TBarLayoutSeries& S = Series[s];
        if (!S.Active || !S.SameKind)
            continue;
        MetSelf = MetSelf || s == Self;
        const int n = S.Count;
        if (L.MaxBarPoints == -1 || L.MaxBarPoints < n)
            L.MaxBarPoints = n + ((SideMargins && n > 0) ? 1 : 0);
        switch (Mode) {
        case TMultiBar::mbNone:
            L.NumBars = 1;
            break;
        case TMultiBar::mbSide:
        case TMultiBar::mbSideAll:
        case TMultiBar::mbSelfStack:
            ++L.NumBars;
            // MetSelf is already true when the loop stands on Self, so just the series before it
            // move its place on: the third of three side-by-side series gets OrderPos 3.
            if (!MetSelf)
                ++L.OrderPos;
            break;
        case TMultiBar::mbStacked:
        case TMultiBar::mbStacked100:
            if (std::find(Groups.begin(), Groups.end(), S.StackGroup) == Groups.end()) {
                Groups.push_back(S.StackGroup);
                ++L.NumBars;
                if (!MetSelf)
                    ++L.OrderPos;
            }
            break;
        }
        if (!MetSelf)
            L.PreviousCount += n;
    }
    if (Self >= 0 && Self < int(Series.size())) {
        // Groups is filled in the stacked modes alone, so elsewhere the place counted above
        // stands. With groups 0, 1, 0 and Self the third series, the loop counted 3, but its bar
        // belongs on the first stack, so OrderPos becomes 1.
        auto It = std::find(Groups.begin(), Groups.end(), Series[Self].StackGroup);
        if (It != Groups.end())
            L.OrderPos = int(It - Groups.begin()) + 1;
    }
    // CalcBarSize divides by NumBars, so it may not stay 0 when no series counted.
    if (L.NumBars == 0)
        L.NumBars = 1;
    if (Mode == TMultiBar::mbSelfStack)
        L.MaxBarPoints = MaxPointsPerPage != 0 ? MaxPointsPerPage : L.NumBars;
    else if (MaxPointsPerPage > 0)
        L.MaxBarPoints = MaxPointsPerPage;
    if (MaxPointsPerPage > 0 && SideMargins && L.MaxBarPoints > 0)
        ++L.MaxBarPoints;
    return L;
}

int CalcBarSize(const TBarLayout& Layout, const TBarSizeInput& In) {
    if (In.CustomBarSize != 0)
        return In.CustomBarSize;
    if (Layout.MaxBarPoints < 1)
        return 0;
    double S = In.AxisSize;
    if (In.AutoBarSize) {
        // The range is widened by one slot at each end. Five points on 0..4 over 600 pixels give a
        // span of 6 and S = 5 * 600 / 6 = 500; at 70 percent w is 70, and two bars per slot get 35
        // each, made 36 below.
        const double Span = 2 + In.AxisMaximum - In.AxisMinimum;
        S = Span != 0 ? double(Layout.MaxBarPoints * In.AxisSize) / Span : In.AxisSize;
    }
    const double w = In.BarWidthPercent * 0.01 * S / Layout.MaxBarPoints;
    int Size = In.Mode == TMultiBar::mbSelfStack ? DuzRound(w * 0.8) : DuzRound(w / Layout.NumBars);
    if (Size > 0 && Size % 2 == 1)
        ++Size;
    return Size;
}

int CalcBarMargin(int BarSize, int NumBars, TMultiBar Mode, bool SideMargins) {
    int M = BarSize;
    if (Mode != TMultiBar::mbSideAll && Mode != TMultiBar::mbSelfStack)
        M *= NumBars;
    return SideMargins ? M : M / 2;
}

int BarPositionAcross(TMultiBar Mode, int p, const TBarLayout& Layout, int BarSize, int OffsetPercent) {
    const int h = int(unsigned(BarSize) / 2);
    int Pos;
    // The other modes centre the whole group on p: two bars of 36 pixels start at p - 36 for
    // OrderPos 1 and at p for OrderPos 2.
    if (Mode == TMultiBar::mbNone || Mode == TMultiBar::mbSideAll || Mode == TMultiBar::mbSelfStack)
        Pos = p - h; // side-all and self-stack: p is the pixel of their own slot value
    else
        Pos = p + DuzRound((Layout.OrderPos - Layout.NumBars * 0.5 - 1) * BarSize);
    if (OffsetPercent != 0)
        Pos += DuzRound(OffsetPercent * BarSize * 0.01);
    return Pos;
}

double StackedOrigin(std::span<const TStackValue> Stack, int Upto, double OwnValue, bool SumAll) {
    double Sum = 0;
    const int End = SumAll ? int(Stack.size()) : std::min(Upto, int(Stack.size()));
    for (int s = 0; s < End; ++s) {
        if (!Stack[s].Counts)
            continue;
        // Positive and negative values pile up apart. After 5, -2 and 3, an own value of 4 starts
        // at 8 and an own value of -1 starts at -2; zero counts as positive.
        const double v = Stack[s].Value;
        if (SumAll)
            Sum += std::abs(v);
        else if (OwnValue < 0 ? v < 0 : v > 0)
            Sum += v;
    }
    return Sum;
}

double SelfStackOrigin(const std::vector<double>& Values, int ValueIndex, double YOrigin) {
    const bool Above = Values[ValueIndex] >= YOrigin;
    double Sum = 0;
    for (int i = 0; i < ValueIndex; ++i)
        if ((Values[i] >= YOrigin) == Above)
            Sum += Values[i];
    return Sum;
}

bool StackedBarEnds(TMultiBar Mode, double Origin, double Value, double Total, double& Start, double& End) {
    if (Mode == TMultiBar::mbStacked100) {
        if (Total == 0) {
            Start = End = 0;
            return false;
        }
        // An origin of 30 and a value of 20 in a total of 200 run from 15 to 25 percent.
        Start = Origin * 100 / Total;
        End = (Origin + Value) * 100 / Total;
        return true;
    }
    Start = Origin;
    End = Origin + Value;
    return true;
}

} // namespace duz
