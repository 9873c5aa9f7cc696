/*
 * Checks the arithmetic behind bar charts without drawing anything. A list of plain series
 * descriptions goes into CalcBarLayout, whose result feeds CalcBarSize for the width in pixels and
 * then BarPositionAcross for the edge where a bar starts. Stacking is checked apart from that:
 * StackedOrigin gives the value a bar stands on, and StackedBarEnds turns origin and value into
 * two ends, in percent for mbStacked100. SelfStackOrigin does the summing within a single series.
 */
#include "chart/series/BarLayout.h"

#include <gtest/gtest.h>

namespace duz {
namespace {

// Each count becomes an active series of the same kind in stack group 0, so a test only has to
// change the field it is about.
std::vector<TBarLayoutSeries> Series(std::initializer_list<int> Counts) {
    std::vector<TBarLayoutSeries> S;
    for (int c : Counts)
        S.push_back({true, true, c, 0});
    return S;
}

TEST(BarLayout, TwoSeriesSideBySide) {
    const auto S = Series({5, 5});
    const TBarLayout First = CalcBarLayout(S, 0, TMultiBar::mbSide, true, 0);
    const TBarLayout Second = CalcBarLayout(S, 1, TMultiBar::mbSide, true, 0);
    // Five points give six slots, one more than the longest series.
    EXPECT_EQ(First.MaxBarPoints, 6);
    EXPECT_EQ(First.NumBars, 2);
    EXPECT_EQ(First.OrderPos, 1);
    EXPECT_EQ(Second.OrderPos, 2);

    // A slot is 400 / 6 = 66.67 pixels wide, and 70% of it, 46.67, is what the two bars share.
    TBarSizeInput In;
    In.AxisSize = 400;
    const int Size = CalcBarSize(First, In);
    EXPECT_EQ(Size, 24) << "46.67 / 2 rounds to 23, made even";
    // The pair is centred on 200: the first bar covers 176 to 200 and the second starts at 200.
    // The last argument is a shift in percent of the bar size, so 50 moves the bar by 12.
    EXPECT_EQ(BarPositionAcross(TMultiBar::mbSide, 200, First, Size, 0), 176);
    EXPECT_EQ(BarPositionAcross(TMultiBar::mbSide, 200, Second, Size, 0), 200);
    EXPECT_EQ(BarPositionAcross(TMultiBar::mbSide, 200, Second, Size, 50), 212);
    EXPECT_EQ(CalcBarMargin(Size, 2, TMultiBar::mbSide, true), 48);
    EXPECT_EQ(CalcBarMargin(Size, 2, TMultiBar::mbSide, false), 24);
}

TEST(BarLayout, ThreeSeriesCentreTheMiddleOne) {
    const auto S = Series({4, 4, 4});
    const TBarLayout Middle = CalcBarLayout(S, 1, TMultiBar::mbSide, true, 0);
    // Three bars of 10 start at 200 - 15 = 185, which puts the second at 195, the same place as a
    // lone bar.
    EXPECT_EQ(BarPositionAcross(TMultiBar::mbSide, 200, Middle, 10, 0), 195);
    const TBarLayout None = CalcBarLayout(S, 2, TMultiBar::mbNone, true, 0);
    EXPECT_EQ(None.NumBars, 1);
    EXPECT_EQ(BarPositionAcross(TMultiBar::mbNone, 200, None, 10, 0), 195);
}

TEST(BarLayout, InactiveAndOtherSeriesDoNotCount) {
    auto S = Series({5, 9, 5, 3});
    // Only the two series of 5 remain. Had the 9 been counted, MaxBarPoints would be 10 and
    // PreviousCount 14.
    S[1].Active = false;
    S[3].SameKind = false;
    const TBarLayout L = CalcBarLayout(S, 2, TMultiBar::mbSideAll, true, 0);
    EXPECT_EQ(L.NumBars, 2);
    EXPECT_EQ(L.OrderPos, 2);
    EXPECT_EQ(L.PreviousCount, 5);
    EXPECT_EQ(L.MaxBarPoints, 6);
}

TEST(BarLayout, StackGroupsStandInOrderOfFirstAppearance) {
    // The groups are 0, 5, 0: three series but two stacks, so two bars per slot.
    std::vector<TBarLayoutSeries> S = {{true, true, 3, 0}, {true, true, 3, 5}, {true, true, 3, 0}};
    const TBarLayout A = CalcBarLayout(S, 0, TMultiBar::mbStacked, true, 0);
    const TBarLayout B = CalcBarLayout(S, 1, TMultiBar::mbStacked, true, 0);
    const TBarLayout C = CalcBarLayout(S, 2, TMultiBar::mbStacked, true, 0);
    EXPECT_EQ(A.NumBars, 2);
    EXPECT_EQ(A.OrderPos, 1);
    EXPECT_EQ(B.OrderPos, 2);
    EXPECT_EQ(C.OrderPos, 1) << "a later series of group 0 still stands first";
}

TEST(BarLayout, PagingAndSizes) {
    const auto S = Series({100});
    const TBarLayout Paged = CalcBarLayout(S, 0, TMultiBar::mbSide, true, 10);
    // The page size of 10 replaces the 100 points before the extra slot is added.
    EXPECT_EQ(Paged.MaxBarPoints, 11);
    // All points of a self-stacked series share one slot, so the count is 1 + 1 whatever the
    // number of points.
    const TBarLayout Self = CalcBarLayout(Series({3, 3}), 0, TMultiBar::mbSelfStack, true, 0);
    EXPECT_EQ(Self.MaxBarPoints, 2);

    struct Case { const char* Name; TBarLayout L; TBarSizeInput In; int Want; };
    TBarLayout Two{2, 6, 1, 0};
    // With zero slots there is nothing to divide the axis by, and the size has to come out as 0.
    TBarLayout Empty{1, 0, 1, 0};
    TBarSizeInput Custom; Custom.CustomBarSize = 7;
    TBarSizeInput SelfIn; SelfIn.AxisSize = 400; SelfIn.Mode = TMultiBar::mbSelfStack;
    TBarSizeInput Auto; Auto.AxisSize = 400; Auto.AutoBarSize = true; Auto.AxisMinimum = 0; Auto.AxisMaximum = 10;
    TBarSizeInput Plain; Plain.AxisSize = 400;
    const Case Cases[] = {
        {"custom width kept odd", Two, Custom, 7},
        {"no slots", Empty, Plain, 0},
        // 70% of 400 / 2 slots * 0.8 = 112, not divided by the series
        {"self stack", TBarLayout{2, 2, 1, 0}, SelfIn, 112},
        // S = 6 * 400 / 12 = 200; w = 0.7 * 200 / 6 = 23.3; / 2 = 11.67 → 12
        {"automatic size", Two, Auto, 12},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(CalcBarSize(C.L, C.In), C.Want) << C.Name;
}

TEST(BarStacking, SameSignSums) {
    // A = 3, B = -2, C = 4 at one point.
    const std::vector<TStackValue> Stack = {{true, 3}, {true, -2}, {true, 4}};
    struct Case { int Self; double Start; double End; };
    // The third bar skips the -2 and stands on 3, ending at 3 + 4 = 7; the negative bar starts
    // from 0 on its own side.
    const Case Cases[] = {{0, 0, 3}, {1, 0, -2}, {2, 3, 7}};
    for (const Case& C : Cases) {
        const double Own = Stack[C.Self].Value;
        const double o = StackedOrigin(Stack, C.Self, Own, false);
        double S, E;
        ASSERT_TRUE(StackedBarEnds(TMultiBar::mbStacked, o, Own, 0, S, E));
        EXPECT_DOUBLE_EQ(S, C.Start);
        EXPECT_DOUBLE_EQ(E, C.End);
    }
    // The total adds sizes without their signs: 3 + 2 + 4 = 9.
    EXPECT_DOUBLE_EQ(StackedOrigin(Stack, 0, 3, true), 9);
    // A series outside the stack (other group, inactive, too short) adds nothing.
    const std::vector<TStackValue> Mixed = {{false, 10}, {true, 2}, {true, 1}};
    EXPECT_DOUBLE_EQ(StackedOrigin(Mixed, 2, 1, false), 2);
}

TEST(BarStacking, HundredPercent) {
    const std::vector<TStackValue> Stack = {{true, 1}, {true, 3}};
    // The total is 4, so the second bar runs from 1 / 4 to (1 + 3) / 4 of the stack.
    const double Total = StackedOrigin(Stack, 0, 0, true);
    double S, E;
    ASSERT_TRUE(StackedBarEnds(TMultiBar::mbStacked100, StackedOrigin(Stack, 1, 3, false), 3, Total, S, E));
    EXPECT_DOUBLE_EQ(S, 25);
    EXPECT_DOUBLE_EQ(E, 100);
    // A total of 0 cannot be divided by: the call returns false but still overwrites the 25 and
    // 100 left in S and E.
    EXPECT_FALSE(StackedBarEnds(TMultiBar::mbStacked100, 0, 0, 0, S, E));
    EXPECT_DOUBLE_EQ(S, 0);
    EXPECT_DOUBLE_EQ(E, 0);
}

TEST(BarStacking, SelfStackBuildsFromZero) {
    const std::vector<double> V = {2, -1, 3};
    // Values are split by the side of the origin they lie on: 3 skips -1 and stands on 2. With
    // origin 5 each value lies below it, so 2 - 1 = 1.
    EXPECT_DOUBLE_EQ(SelfStackOrigin(V, 0, 0), 0);
    EXPECT_DOUBLE_EQ(SelfStackOrigin(V, 1, 0), 0);
    EXPECT_DOUBLE_EQ(SelfStackOrigin(V, 2, 0), 2);
    // An origin of 5 puts all three on the same side.
    EXPECT_DOUBLE_EQ(SelfStackOrigin(V, 2, 5), 1);
}

} // namespace
} // namespace duz
