/*
 * Works out pie shapes by plain arithmetic, without a chart or canvas: grouping small values,
 * sharing a sweep among the rest, exploding slices and laying out several pies. GroupOtherSlice
 * comes first, since its flags tell CalcPieAngles which points take no sweep. The angles then feed
 * the exploded offset and the key that orders slices for drawing.
 */
#include "chart/series/PieGeometry.h"

#include <algorithm>
#include <cmath>

namespace duz {

namespace {
}

bool GroupOtherSlice(const std::vector<double>& Values, TPieOtherStyle Style, double Threshold,
                     std::vector<bool>& Grouped, double& OtherValue) {
    Grouped.assign(Values.size(), false);
    OtherValue = 0;
    if (Style == TPieOtherStyle::poNone)
        return false;
    double Sum = 0;
    for (double v : Values)
        Sum += std::abs(v);
    if (Sum <= 0)
        return false;
    bool Any = false;
    for (size_t i = 0; i < Values.size(); ++i) {
        double v = std::abs(Values[i]);
        // Shares are of the absolute sum: of 50, 30, 15 and 5 with a threshold of 10 percent, just
        // the 5 is grouped.
        if (Style == TPieOtherStyle::poBelowPercent)
            v = v * 100 / Sum;
        if (v < Threshold) {
            Grouped[i] = true;
            OtherValue += std::abs(Values[i]);
            Any = true;
        }
    }
    return Any;
}

std::vector<TPieAngle> CalcPieAngles(const std::vector<double>& Values, const std::vector<bool>& Grouped, int First,
                                     int Last, double Total, double AngleSize) {
    std::vector<TPieAngle> Angles(Values.size());
    const double A = AngleSize * kPi / 180;
    double s = 0;
    double Previous = 0;
    for (int i = First; i <= Last && i < int(Values.size()); ++i) {
        TPieAngle& P = Angles[i];
        P.StartAngle = i == First ? 0 : Previous;
        // With nothing to share, the first slice takes the whole sweep and the later ones start
        // and end at A.
        if (Total == 0) {
            P.EndAngle = A;
        } else {
            if (i >= int(Grouped.size()) || !Grouped[i])
                s += std::abs(Values[i]);
            // An exact match with Total closes the pie at A without a rounding error: 1, 1 and 2
            // over 360 degrees end at 90, 180 and 360.
            P.EndAngle = s == Total ? A : s * A / Total;
            P.EndAngle = std::min(P.EndAngle, P.StartAngle + A);
        }
        P.MidAngle = (P.StartAngle + P.EndAngle) / 2;
        Previous = P.EndAngle;
    }
    return Angles;
}

int PieBiggestIndex(const std::vector<double>& Values) {
    if (Values.size() < 2)
        return -1;
    return int(std::max_element(Values.begin(), Values.end()) - Values.begin());
}

void PieExplodedRadius(int XRadius, int YRadius, int Explode, int& RX, int& RY) {
    if (Explode != 0) {
        RX = DuzRound(XRadius * (1 + Explode * 0.01));
        RY = DuzRound(YRadius * (1 + Explode * 0.01));
    } else {
        RX = XRadius;
        RY = YRadius;
    }
}

void PieExplodedOffset(int XRadius, int YRadius, int Explode, double MidAngle, double Rotation, int& DX, int& DY) {
    DX = DY = 0;
    if (Explode <= 0)
        return;
    const double a = MidAngle + Rotation;
    DX = DuzRound(XRadius * Explode * 0.01 * std::cos(a));
    DY = DuzRound(YRadius * Explode * 0.01 * std::sin(a));
}

TRect PieGuessRectangle(const TRect& Plot, int n, int p) {
    if (n < 2)
        return Plot;
    const int c = std::max(1, DuzRound(std::sqrt(double(n))));
    const int w = (Plot.Right - Plot.Left) / c;
    // The added half gives another row where the rounded column count falls short: five pies get 2
    // columns and 3 rows.
    const int r = std::max(1, DuzRound(std::sqrt(double(n)) + 0.5));
    const int h = (Plot.Bottom - Plot.Top) / r;
    TRect R;
    R.Left = Plot.Left + (p % c) * w;
    R.Right = R.Left + DuzRound(w * 0.9);
    R.Top = Plot.Top + (p / c) * h;
    R.Bottom = R.Top + DuzRound(h * 0.9);
    return R;
}

double PieConcentricFactor(int n, int k) {
    if (n <= 0)
        return 1;
    // Integer division: three pies get 0.33, 0.66 and 0.99.
    return (100 / n) * (k + 1) * 0.01;
}

namespace {

// Folds an angle into its distance from 12 o'clock, 0 to pi on either side: 0 and pi both give pi
// / 2.
double NormalizeAngle(double a) {
    if (a < kPi / 2)
        return kPi / 2 - a;
    if (a < 3 * kPi / 2)
        return a - kPi / 2;
    return kPi - (a - 3 * kPi / 2);
}

double Reduce(double a) {
    // By the remainder: a turn at a time never ends for an angle of 1e30.
    return a >= 2 * kPi ? std::fmod(a, 2 * kPi) : a;
}

} // namespace

double PieSliceKey(double StartAngle, double EndAngle, double Rotation) {
    const double Inset = (EndAngle - StartAngle) * 0.05;
    const double a = NormalizeAngle(Reduce(StartAngle + Rotation + Inset));
    const double b = NormalizeAngle(Reduce(EndAngle + Rotation - Inset));
    // A slice reaching the upper half counts by its end nearest the top, a lower one by its end
    // nearest the bottom. The quarters 0 to 90 and 180 to 270 degrees give 4.5 and 175.5, so the
    // lower one sorts later.
    if (a <= kPi / 2 || b <= kPi / 2)
        return std::min(a, b);
    return std::max(a, b);
}

} // namespace duz
