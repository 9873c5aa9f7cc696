/*
 * Evaluates a smooth cubic B-spline curve near or through a list of points. Changes to points,
 * corners or interpolation drop the built state through SetBuild(false), and Value and
 * GetNumberOfVertices call Rebuild when it is missing. Rebuild turns the points into control
 * vertices, repeating corners and, with interpolation on, solving for vertices that bring the
 * curve onto the points. Value then blends the vertices around a parameter running from 0 to 1.
 */
#include "chart/series/BSpline.h"

#include <algorithm>
#include <cmath>

namespace duz {

TBSpline::TBSpline(const std::vector<TSinglePoint>& Points) {
    Clear();
    for (const TSinglePoint& P : Points)
        AddPoint(P.X, P.Y);
}

void TBSpline::AddPoint(double X, double Y) {
    if (FNoPoints == FCapacity)
        SetCapacity(FCapacity + 5);
    ++FNoPoints;
    FPointList[FNoPoints] = {X, Y};
    SetBuild(false);
}

void TBSpline::SetPoint(int Index, const TVertex& Value) {
    FPointList[Index] = Value;
    SetBuild(false);
}

// The first and last point never count as corners, whatever flag is stored. Flags are stored from
// 0 while points count from 1, hence Index - 1.
bool TBSpline::GetKnuckle(int Index) const {
    if (Index <= 1 || Index >= FNoPoints)
        return false;
    return FKnuckleList[Index - 1];
}

void TBSpline::SetKnuckle(int Index, bool Value) {
    if (Index < 1 || Index > FCapacity)
        return;
    FKnuckleList[Index - 1] = Value;
    SetBuild(false);
}

void TBSpline::SetCapacity(int Value) {
    if (Value != FCapacity && Value > 0) {
        // Slot 0 stays unused because points count from 1, so a capacity of 5 takes 6 slots.
        FPointList.resize(Value + 1);
        FKnuckleList.assign(Value, false);
    }
    FCapacity = Value;
}

void TBSpline::SetInterpolated(bool Value) {
    if (Value != FInterpolated) {
        FInterpolated = Value;
        SetBuild(false);
    }
}

void TBSpline::SetBuild(bool Value) {
    if (!Value) {
        if (FBuild)
            FVertexList.clear();
        FNoVertices = 0;
    }
    FBuild = Value;
}

int TBSpline::GetNumberOfVertices() {
    if (!FBuild)
        Rebuild();
    return FNoVertices;
}

void TBSpline::Clear() {
    FVertexList.clear();
    FPointList.clear();
    FKnuckleList.clear();
    FNoPoints = 0;
    FNoVertices = 0;
    FBuild = false;
    FCapacity = 0;
    FInterpolated = false;
    FFragments = 100;
}

namespace {

bool SameVertex(const TVertex& A, const TVertex& B) {
    return std::abs(A.X - B.X) < 1e-5 && std::abs(A.Y - B.Y) < 1e-5;
}

} // namespace

void TBSpline::Rebuild() {
    FVertexList.clear();
    int n = 0;
    if (FNoPoints >= 2) {
        std::vector<TVertex> V(1);
        for (int i = 1; i <= FNoPoints; ++i) {
            // Three coincident vertices pull the curve right onto the point and form a sharp
            // corner. Four points with one corner give n = 6.
            const int Times = GetKnuckle(i) ? 3 : 1;
            for (int k = 0; k < Times; ++k)
                V.push_back(FPointList[i]);
        }
        n = int(V.size()) - 1;
        V.push_back({});
        FVertexList = std::move(V);
    }
    FNoVertices = n;

    if (FInterpolated && n > 2) {
        // Tridiagonal system: B-spline weights at the knots, identity rows at corners.
        std::vector<std::vector<double>> M(n + 1, std::vector<double>(n + 2, 0.0));
        // Each row demands that the blend at a knot equals the given point. For the Y values 0, 6,
        // 0 the middle vertex becomes 9, since 2/3 · 9 = 6.
        for (int i = 2; i <= n - 1; ++i) {
            M[i][i - 1] = 1.0 / 6;
            M[i][i] = 2.0 / 3;
            M[i][i + 1] = 1.0 / 6;
        }
        M[1][1] = 1;
        M[n][n] = 1;
        // Three coincident vertices already hold the curve at their point, so their rows keep them
        // in place.
        for (int j = 3; j < n - 1;) {
            if (SameVertex(FVertexList[j - 1], FVertexList[j]) && SameVertex(FVertexList[j], FVertexList[j + 1])) {
                for (int r = j - 1; r <= j + 1; ++r) {
                    M[r][r - 1] = 0;
                    M[r][r] = 1;
                    M[r][r + 1] = 0;
                }
                j += 2;
            } else {
                ++j;
            }
        }
        std::vector<double> VX(n + 1), VY(n + 1);
        for (int i = 1; i <= n; ++i) {
            VX[i] = FVertexList[i].X;
            VY[i] = FVertexList[i].Y;
        }
        // Only the next row has an entry in column p, so one elimination per column is enough.
        for (int p = 1; p < n; ++p) {
            const int i = p + 1;
            const double Factor = M[i][p] / M[p][p];
            if (Factor == 0)
                continue;
            for (int c = p; c <= std::min(n, p + 2); ++c)
                M[i][c] -= Factor * M[p][c];
            VX[i] -= Factor * VX[p];
            VY[i] -= Factor * VY[p];
        }
        std::vector<double> CX(n + 1), CY(n + 1);
        CX[n] = VX[n] / M[n][n];
        CY[n] = VY[n] / M[n][n];
        for (int i = n - 1; i >= 1; --i) {
            CX[i] = (VX[i] - M[i][i + 1] * CX[i + 1]) / M[i][i];
            CY[i] = (VY[i] - M[i][i + 1] * CY[i + 1]) / M[i][i];
        }
        for (int i = 1; i <= n; ++i)
            FVertexList[i] = {CX[i], CY[i]};
    }

    FBuild = true;
    if (n >= 2) {
        // The extra end vertices mirror the inner neighbour through the end vertex, so the curve
        // starts and ends exactly on vertices 1 and n: (2·V1 - V2 + 4·V1 + V2) / 6 = V1.
        FVertexList[0] = {2 * FVertexList[1].X - FVertexList[2].X, 2 * FVertexList[1].Y - FVertexList[2].Y};
        FVertexList[n + 1] = {2 * FVertexList[n].X - FVertexList[n - 1].X,
                              2 * FVertexList[n].Y - FVertexList[n - 1].Y};
    }
}

namespace {

// The cubic B-spline weight of a vertex at distance d: 2/3 at 0, 1/6 at 1 and nothing from 2 on.
double Blend(double d) {
    if (d < 1)
        return 2.0 / 3 - d * d + d * d * d / 2;
    if (d < 2)
        return (2 - d) * (2 - d) * (2 - d) / 6;
    return 0;
}

} // namespace

TVertex TBSpline::Value(double Parameter) {
    TVertex Result;
    if (FNoPoints < 2)
        return Result;
    if (!FBuild)
        Rebuild();
    const int n = FNoVertices;
    // Maps 0..1 to vertex positions 1..n. With n = 5, parameter 0.5 gives s = 3, and vertices 2, 3
    // and 4 weigh 1/6, 2/3 and 1/6.
    const double s = (n - 1) * Parameter + 1;
    const int c = std::max(0, int(std::trunc(s - 1)));
    for (int i = std::min(c, n + 1); i <= c + 3; ++i) {
        const double w = Blend(std::abs(i - s));
        // At parameter 1 the loop runs to n + 2, one past the last stored vertex, so this test
        // must precede the access.
        if (w == 0 || i > n + 1)
            continue;
        Result.X += w * FVertexList[i].X;
        Result.Y += w * FVertexList[i].Y;
    }
    return Result;
}

} // namespace duz
