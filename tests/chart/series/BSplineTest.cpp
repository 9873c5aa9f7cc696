/*
 * Checks a spline's curve against values worked out by hand: points go in as a list or one by one,
 * and Value(t) answers a position for t from 0 to 1. The curve approximates its points until
 * interpolation is switched on, and a knuckle turns a point into a corner. The later tests cover
 * what growing, editing and clearing do to the stored state.
 */
#include "chart/series/BSpline.h"

#include <gtest/gtest.h>

namespace duz {
namespace {

TEST(BSpline, TooFewPointsAnswerTheOrigin) {
    TBSpline S;
    EXPECT_EQ(S.Value(0.5).X, 0);
    S.AddPoint(3, 4);
    const TVertex V = S.Value(0.3);
    EXPECT_EQ(V.X, 0);
    EXPECT_EQ(V.Y, 0);
}

TEST(BSpline, ApproximatingCurveByHand) {
    // Control vertices (0,0) (1,1) (2,0); phantoms (-1,-1) and (3,-1).
    TBSpline S({{0, 0}, {1, 1}, {2, 0}});
    EXPECT_EQ(S.GetNumberOfVertices(), 3);
    struct Case { double t; double X; double Y; };
    const Case Cases[] = {
        {0.0, 0, 0},                  // ends are exact
        {0.5, 1, 2.0 / 3},            // 1/6·V1 + 2/3·V2 + 1/6·V3
        {1.0, 2, 0},
        // s = 1.5: B(0.5) on V0, V1... weights 1/48, 23/48, 23/48, 1/48
        {0.25, (-1 * 1 + 0 * 23 + 1 * 23 + 2 * 1) / 48.0, (-1 * 1 + 0 * 23 + 1 * 23 + 0 * 1) / 48.0},
    };
    for (const Case& C : Cases) {
        const TVertex V = S.Value(C.t);
        EXPECT_NEAR(V.X, C.X, 1e-12) << "t=" << C.t;
        EXPECT_NEAR(V.Y, C.Y, 1e-12) << "t=" << C.t;
    }
}

TEST(BSpline, InterpolatingCurvePassesThroughThePoints) {
    const std::vector<TSinglePoint> P = {{0, 0}, {1, 3}, {2, -1}, {4, 2}, {5, 0}};
    TBSpline S(P);
    S.SetInterpolated(true);
    const int n = int(P.size());
    for (int i = 0; i < n; ++i) {
        // Points are evenly spaced in t whatever their distances: five points sit at 0, 0.25, 0.5,
        // 0.75 and 1.
        const TVertex V = S.Value(double(i) / (n - 1));
        EXPECT_NEAR(V.X, P[i].X, 1e-9) << i;
        EXPECT_NEAR(V.Y, P[i].Y, 1e-9) << i;
    }
}

TEST(BSpline, KnuckleIsACorner) {
    TBSpline S({{0, 0}, {1, 2}, {2, 5}, {3, 1}, {4, 0}});
    S.SetInterpolated(true);
    S.SetKnuckle(3, true);
    // A knuckle enters its point three times, so 5 points give 7 vertices. At t = 0.5 the curve is
    // at 0.5 · 6 = 3, which is, counted from zero, the second of the three copies.
    EXPECT_EQ(S.GetNumberOfVertices(), 7);
    const TVertex V = S.Value(0.5);   // the middle copy of point 3
    EXPECT_NEAR(V.X, 2, 1e-9);
    EXPECT_NEAR(V.Y, 5, 1e-9);
    // End points are never knuckles.
    S.SetKnuckle(1, true);
    EXPECT_FALSE(S.GetKnuckle(1));
}

TEST(BSpline, GrowingClearsKnuckles) {
    TBSpline S;
    for (int i = 0; i < 5; ++i)
        S.AddPoint(i, i * i);
    S.SetKnuckle(2, true);
    S.SetKnuckle(4, true);
    EXPECT_EQ(S.Capacity(), 5);
    // The sixth point exceeds the capacity of 5: the store grows to 10 and the corners set so far
    // are lost.
    S.AddPoint(5, 25);
    S.AddPoint(6, 36);
    EXPECT_EQ(S.Capacity(), 10);
    EXPECT_FALSE(S.GetKnuckle(2));
    EXPECT_FALSE(S.GetKnuckle(4));
    EXPECT_EQ(S.GetNumberOfVertices(), 7);
    // Corners set after the growth stay.
    S.SetKnuckle(3, true);
    // The eighth point still fits in 10, so nothing grows.
    S.AddPoint(7, 49);
    EXPECT_TRUE(S.GetKnuckle(3));
    EXPECT_EQ(S.GetNumberOfVertices(), 8 + 2);
}

TEST(BSpline, AListOfPointsArrivesInSinglePrecision) {
    // 0.1 and 0.3 have no exact single-precision form: the list's points carry the rounding.
    TBSpline S({{0.1, 0.3}, {2, 5}});
    ASSERT_EQ(S.NumberOfPoints(), 2);
    EXPECT_EQ(S.GetPoint(1).X, double(0.1f));
    EXPECT_EQ(S.GetPoint(1).Y, double(0.3f));
    EXPECT_EQ(S.GetPoint(2).X, 2);
    EXPECT_FALSE(S.GetKnuckle(1));
    // Points added one by one keep their full precision.
    S.AddPoint(0.1, 0.3);
    EXPECT_EQ(S.GetPoint(3).X, 0.1);
}

TEST(BSpline, SettingsAndRebuild) {
    TBSpline S({{0, 0}, {1, 1}});
    S.SetFragments(800);
    EXPECT_EQ(S.Fragments(), 600);
    EXPECT_EQ(S.GetNumberOfVertices(), 2);
    EXPECT_TRUE(S.Built());
    // Changing a point makes the built curve stale; the next Value() rebuilds it, so t = 1 answers
    // the new end.
    S.SetPoint(2, {4, 4});
    EXPECT_FALSE(S.Built());
    EXPECT_NEAR(S.Value(1).X, 4, 1e-12);
    S.Clear();
    EXPECT_EQ(S.NumberOfPoints(), 0);
    EXPECT_EQ(S.Fragments(), 100);
}

} // namespace
} // namespace duz
