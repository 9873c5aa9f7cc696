#include "chart/series/HistogramGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace duz {
namespace {

// A layout over fixed pixel positions: vertical bars standing on BasePos.
THistogramLayout MakeLayout(std::vector<int> X, std::vector<int> Y, int Base = 300, bool Forward = true) {
    THistogramLayout L;
    L.Count = int(X.size());
    L.FirstVisible = 0;
    L.LastVisible = L.Count - 1;
    L.VisiblePoints = L.Count;
    L.Forward = Forward;
    L.BasePos = Base;
    L.SlotHalf = 15;
    L.ClassPos = [X](int i) { return X[i]; };
    L.ValuePos = [Y](int i) { return Y[i]; };
    return L;
}

std::vector<TRect> AllRects(THistogramLayout& L) {
    std::vector<TRect> R;
    const int Step = L.Forward ? 1 : -1;
    for (int i = L.FirstDisplayed();; i += Step) {
        R.push_back(L.CalcRect(i));
        if (i == L.LastDisplayed())
            break;
    }
    return R;
}

TEST(HistogramGeometry, TouchingBarsTwentyPixelsApart) {
    THistogramLayout L = MakeLayout({100, 120, 140}, {50, 80, 60});
    const std::vector<TRect> R = AllRects(L);
    ASSERT_EQ(R.size(), 3u);
    EXPECT_EQ(R[0], (TRect{89, 50, 111, 300}));
    EXPECT_EQ(R[1], (TRect{110, 80, 131, 300}));
    EXPECT_EQ(R[2], (TRect{130, 60, 151, 300}));

    // The outline follows the step profile and closes the last bar at x(2) + 10.
    THistogramLayout P = MakeLayout({100, 120, 140}, {50, 80, 60});
    const THistogramBarPlan B0 = P.PlanBar(0, true, 1, false);
    const THistogramBarPlan B1 = P.PlanBar(1, true, 1, false);
    const THistogramBarPlan B2 = P.PlanBar(2, true, 1, false);
    EXPECT_EQ(B0.Outline.front(), (THistogramLine{true, 89, 300, 89, 50}));       // left side from the base
    EXPECT_EQ(B1.Outline.front(), (THistogramLine{true, 110, 80, 110, 50}));      // riser from the neighbour's top
    EXPECT_EQ(B1.Outline[1], (THistogramLine{false, 110, 80, 131, 80}));          // the top
    ASSERT_EQ(B2.Outline.size(), 3u);
    EXPECT_EQ(B2.Outline.back(), (THistogramLine{true, 150, 60, 150, 300}));
    EXPECT_EQ(B1.Outline.size(), 2u) << "the base and inner right sides are never outlined";
    // The fill is grown by one pixel at the base and starts one below the top.
    EXPECT_EQ(B1.Fill, (TRect{110, 81, 131, 301}));
}

TEST(HistogramGeometry, HalfWidthRoundsHalvesToEven) {
    struct Case { int Gap; int Left0; int Right0; };
    const Case Cases[] = {
        {5, 100 - 2 - 1, 100 + 2 + 1},   // 2.5 → 2
        {7, 100 - 4 - 1, 100 + 4 + 1},   // 3.5 → 4
        {20, 100 - 10 - 1, 100 + 10 + 1},
    };
    for (const Case& C : Cases) {
        THistogramLayout L = MakeLayout({100, 100 + C.Gap}, {10, 10});
        const TRect R = L.CalcRect(0);
        EXPECT_EQ(R.Left, C.Left0) << "gap " << C.Gap;
        EXPECT_EQ(R.Right, C.Right0) << "gap " << C.Gap;
    }
}

TEST(HistogramGeometry, SinglePointTakesOneSlot) {
    THistogramLayout L = MakeLayout({200}, {40});
    const TRect R = L.CalcRect(0);
    EXPECT_EQ(R, (TRect{200 - 15 - 1, 40, 200 + 15 + 1, 300}));
    // The last bar drawn backwards has no left neighbour either.
    THistogramLayout B = MakeLayout({200}, {40}, 300, false);
    const TRect RB = B.CalcRect(0);
    EXPECT_EQ(RB, (TRect{200 + 15 + 1, 40, 200 - 15 - 1, 300}));
    // Lying on its side the single bar is one slot high too, Top above Bottom.
    THistogramLayout H = MakeLayout({200}, {150}, 40);
    H.Horizontal = true;
    EXPECT_EQ(H.CalcRect(0), (TRect{40, 200 - 15 + 1, 151, 200 + 15 + 1}));
}

TEST(HistogramGeometry, EmptyPageGivesEmptyRectangle) {
    THistogramLayout L = MakeLayout({100, 120}, {10, 20});
    L.VisiblePoints = 0;
    L.IPrevious = 77;
    EXPECT_EQ(L.CalcRect(0), (TRect{0, 0, 0, 0}));
    EXPECT_EQ(L.IPrevious, 77);
}

TEST(HistogramGeometry, ClickTest) {
    // Bars 0 and 1 share the columns 110 and 111; bar 1 hangs below the origin at 200.
    THistogramLayout L = MakeLayout({100, 120, 140}, {50, 260, 60}, 200);
    struct Case { int X; int Y; int Expected; };
    const Case Cases[] = {
        {110, 150, 0},   // shared column: the lower index
        {111, 205, 1},   // only bar 1 reaches below the origin
        {120, 250, 1},   // inside a bar below the origin (rectangle upside down)
        {150, 60, 2},    // last column, top edge included
        {152, 100, -1},  // beyond the last bar
        {100, 40, -1},   // above bar 0
    };
    for (const Case& C : Cases)
        EXPECT_EQ(L.Clicked(C.X, C.Y), C.Expected) << C.X << "," << C.Y;

    THistogramLayout None = MakeLayout({100}, {10});
    None.FirstVisible = -1;
    EXPECT_EQ(None.Clicked(100, 100), -1);
}

TEST(HistogramGeometry, BackwardDrawingOnInvertedHorizontalAxis) {
    // Inverted horizontal axis: positions fall with the index, the last point is drawn first.
    THistogramLayout L = MakeLayout({100, 80, 60}, {50, 70, 90}, 300, false);
    const std::vector<TRect> R = AllRects(L);
    ASSERT_EQ(R.size(), 3u);
    EXPECT_EQ(R[0], (TRect{51, 90, 69, 300}));   // point 2
    EXPECT_EQ(R[1], (TRect{68, 70, 89, 300}));   // point 1
    EXPECT_EQ(R[2], (TRect{88, 50, 109, 300}));  // point 0
    EXPECT_EQ(L.Clicked(68, 200), 1);
    EXPECT_EQ(L.Clicked(60, 200), 2);
}

TEST(HistogramGeometry, DividingLinesEndAtTheLowerTop) {
    struct Case { bool PenVisible; bool Inverted; int Expected; };
    const Case Cases[] = {
        {true, false, 80},   // Max(T, y(i-1)) on a normal axis: the lower bar's top
        {false, false, 79},  // one pixel higher without the outline
        {true, true, 50},    // Min on an inverted axis
    };
    for (const Case& C : Cases) {
        THistogramLayout L = MakeLayout({100, 120}, {50, 80});
        L.VertInverted = C.Inverted;
        L.PlanBar(0, C.PenVisible, 1, true);
        const THistogramBarPlan P = L.PlanBar(1, C.PenVisible, 1, true);
        ASSERT_TRUE(P.HasDivider);
        EXPECT_EQ(P.Divider, (THistogramLine{true, 110, 300, 110, C.Expected}));
    }
    THistogramLayout First = MakeLayout({100, 120}, {50, 80});
    EXPECT_FALSE(First.PlanBar(0, true, 1, true).HasDivider);
}

TEST(HistogramGeometry, FillGrowsOnTheBaseSide) {
    THistogramLayout L = MakeLayout({100, 120}, {250, 260}, 20);
    L.VertInverted = true;   // bars hang from the top end
    const THistogramBarPlan P = L.PlanBar(0, true, 1, false);
    EXPECT_EQ(P.Grown, (TRect{89, 251, 111, 20}));
    EXPECT_EQ(P.Fill, (TRect{89, 251 + 1, 111, 20}));
    EXPECT_EQ(P.Fill3D, (TRect{89, 251, 110, 20}));
}

TEST(HistogramGeometry, HorizontalTwin) {
    // Classes along the vertical axis, y falling with the index; bars from the left end.
    THistogramLayout L = MakeLayout({300, 280, 260}, {150, 120, 170}, 40);
    L.Horizontal = true;
    const std::vector<TRect> R = AllRects(L);
    EXPECT_EQ(R[0], (TRect{40, 291, 151, 311}));
    EXPECT_EQ(R[1], (TRect{40, 270, 121, 292}));
    EXPECT_EQ(R[2].Bottom, R[1].Top + 1);

    THistogramLayout P = MakeLayout({300, 280, 260}, {150, 120, 170}, 40);
    P.Horizontal = true;
    P.PlanBar(0, true, 1, false);
    const THistogramBarPlan B1 = P.PlanBar(1, true, 2, false);
    EXPECT_EQ(B1.Outline[0], (THistogramLine{false, 150, 291, 121, 291}));  // from the neighbour's end
    EXPECT_EQ(B1.Outline[1], (THistogramLine{true, 119, 270, 119, 292}));   // side at Right - pen width
}

TEST(HistogramGeometry, MarginsAndVisibleRange) {
    EXPECT_EQ(HistogramHalfSlot(400, 10), 20);
    EXPECT_EQ(HistogramHalfSlot(400, 100), 2);
    EXPECT_EQ(HistogramHalfSlot(400, 0), 0);

    struct Case { int First, Last, Count, WantFirst, WantLast; };
    const Case Cases[] = {
        {3, 7, 10, 2, 8},
        {0, 9, 10, 0, 9},
        {-1, -1, 0, -1, -1},
        {-1, -1, 5, -1, 0},   // nothing in range: the first stays -1, so nothing is drawn
    };
    for (const Case& C : Cases) {
        int F = C.First, L = C.Last;
        HistogramWidenVisible(F, L, C.Count);
        EXPECT_EQ(F, C.WantFirst);
        EXPECT_EQ(L, C.WantLast);
    }
}

} // namespace
} // namespace duz
