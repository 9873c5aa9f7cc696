/*
 * Checks the arithmetic behind pie layout with literal numbers and without building a chart: slice
 * angles, grouping of small values, explosion, cells for several pies and the back-to-front key.
 * Slice angles come back in radians, while the size of the whole pie is given in degrees. The
 * grouping test is the one that chains two functions, feeding the flags and sum from
 * GroupOtherSlice into CalcPieAngles.
 */
#include "chart/series/PieGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace duz {
namespace {

TEST(PieGeometry, SliceAngles) {
    struct Case { const char* Name; std::vector<double> Values; double AngleSize; std::vector<double> Ends; };
    const Case Cases[] = {
        {"full circle", {1, 1, 2}, 360, {kPi / 2, kPi, 2 * kPi}},
        {"half circle", {1, 1, 2}, 180, {kPi / 4, kPi / 2, kPi}},
        {"negative values count by size", {-1, 3}, 360, {kPi / 2, 2 * kPi}},
        {"all zero: every slice full", {0, 0}, 360, {2 * kPi, 2 * kPi}},
    };
    for (const Case& C : Cases) {
        // The caller supplies the total, and it must be the sum of absolute values: {-1, 3} gives
        // 4, so the first slice takes a quarter turn and ends at kPi / 2.
        double Total = 0;
        for (double v : C.Values)
            Total += std::abs(v);
        const auto A = CalcPieAngles(C.Values, {}, 0, int(C.Values.size()) - 1, Total, C.AngleSize);
        for (size_t i = 0; i < C.Ends.size(); ++i) {
            EXPECT_NEAR(A[i].EndAngle, C.Ends[i], 1e-12) << C.Name << " slice " << i;
            EXPECT_NEAR(A[i].MidAngle, (A[i].StartAngle + A[i].EndAngle) / 2, 1e-12) << C.Name;
            // Neighbours must share their boundary exactly, with no rounding gap. With a zero
            // total each slice spans the full circle, so they do not follow one another.
            if (i > 0 && Total != 0) {
                EXPECT_EQ(A[i].StartAngle, A[i - 1].EndAngle) << C.Name;
            }
        }
    }
}

TEST(PieGeometry, OtherSliceGroupsTheSmallOnes) {
    const std::vector<double> V = {50, 45, 3, 2};
    std::vector<bool> Grouped;
    double Other = 0;
    ASSERT_TRUE(GroupOtherSlice(V, TPieOtherStyle::poBelowPercent, 10, Grouped, Other));
    EXPECT_EQ(Grouped, (std::vector<bool>{false, false, true, true}));
    EXPECT_DOUBLE_EQ(Other, 5);

    // With the "Other" point appended, grouped points get empty slices.
    std::vector<double> WithOther = V;
    WithOther.push_back(Other);
    Grouped.push_back(false);
    // The total stays 100 although the five values add up to 105: the grouped 3 and 2 get no
    // angle, leaving 50 + 45 + 5.
    const auto A = CalcPieAngles(WithOther, Grouped, 0, 4, 100, 360);
    EXPECT_DOUBLE_EQ(A[2].EndAngle - A[2].StartAngle, 0);
    EXPECT_DOUBLE_EQ(A[3].EndAngle - A[3].StartAngle, 0);
    EXPECT_NEAR(A[4].EndAngle - A[4].StartAngle, 2 * kPi * 0.05, 1e-12);
    EXPECT_NEAR(A[4].EndAngle, 2 * kPi, 1e-12);

    struct Case { TPieOtherStyle Style; double Threshold; std::vector<double> Values; bool Any; double Sum; };
    const Case Cases[] = {
        {TPieOtherStyle::poBelowValue, 4, {50, 45, 3, -2}, true, 5},
        {TPieOtherStyle::poNone, 99, {50, 3}, false, 0},
        {TPieOtherStyle::poBelowPercent, 10, {0, 0}, false, 0},
        {TPieOtherStyle::poBelowPercent, 1, {50, 50}, false, 0},
    };
    // Grouped and Other still hold the previous results, so an expected sum of 0 also shows that
    // the call resets Other when nothing is grouped.
    for (const Case& C : Cases) {
        EXPECT_EQ(GroupOtherSlice(C.Values, C.Style, C.Threshold, Grouped, Other), C.Any);
        EXPECT_DOUBLE_EQ(Other, C.Sum);
    }
}

TEST(PieGeometry, ExplodeBiggestTakesTheFirstOfEquals) {
    // A lone slice gives -1, meaning no slice to explode.
    EXPECT_EQ(PieBiggestIndex({5, 9, 9}), 1);
    EXPECT_EQ(PieBiggestIndex({5}), -1);
    int RX, RY, DX, DY;
    // The 30 is a percentage of each radius: 100 grows by 30 and 50 by 15.
    PieExplodedRadius(100, 50, 30, RX, RY);
    EXPECT_EQ(RX, 130);
    EXPECT_EQ(RY, 65);
    PieExplodedOffset(100, 50, 30, kPi / 2, 0, DX, DY);
    EXPECT_EQ(DX, 0);
    EXPECT_EQ(DY, 15);
    PieExplodedOffset(100, 50, 0, kPi / 2, 0, DX, DY);
    EXPECT_EQ(DY, 0);
}

TEST(PieGeometry, SeveralPies) {
    const TRect Plot{0, 0, 400, 300};
    // Three pies: two columns, two rows; the third takes the left cell of the second row.
    EXPECT_EQ(PieGuessRectangle(Plot, 3, 2), (TRect{0, 150, 180, 285}));
    // The cell is 200 by 150 and the pie takes nine tenths of it, 180 by 135, from the cell's top
    // left corner.
    EXPECT_EQ(PieGuessRectangle(Plot, 3, 1), (TRect{200, 0, 380, 135}));
    EXPECT_EQ(PieGuessRectangle(Plot, 1, 0), Plot);
    // Two concentric pies: the inner half the radius, the outer the full radius.
    EXPECT_DOUBLE_EQ(PieConcentricFactor(2, 0), 0.5);
    EXPECT_DOUBLE_EQ(PieConcentricFactor(2, 1), 1.0);
}

TEST(PieGeometry, BackSlicesSortBeforeFrontOnes) {
    // A slice around 12 o'clock lies farther back than one around 6 o'clock.
    const double Top = PieSliceKey(kPi / 3, 2 * kPi / 3, 0);
    const double Bottom = PieSliceKey(4 * kPi / 3, 5 * kPi / 3, 0);
    // The smaller key belongs to the slice farther back.
    EXPECT_LT(Top, Bottom);
    // Whole turns of rotation change nothing, however many.
    EXPECT_NEAR(PieSliceKey(kPi / 3, 2 * kPi / 3, 2 * kPi * 3), Top, 1e-9);
    EXPECT_TRUE(std::isfinite(PieSliceKey(kPi / 3, 2 * kPi / 3, 1e30)));
}

} // namespace
} // namespace duz
