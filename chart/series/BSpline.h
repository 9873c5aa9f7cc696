// A cubic B-spline through or near a list of points, sampled into a polyline (the
// curve of the smoothing function and of smoothed lines).
#pragma once

#include <vector>

namespace duz {

struct TVertex {
    double X = 0;
    double Y = 0;
};

// A point as callers hand a whole list over: single precision.
struct TSinglePoint {
    float X = 0;
    float Y = 0;
};

// Uniform cubic B-spline through (interpolating) or near (approximating) a list of
// points. Points are numbered from 1; a knuckle point is repeated three times so the
// curve turns sharply there.
class TBSpline {
public:
    static constexpr int MaxFragments = 600;

    TBSpline() { Clear(); }
    explicit TBSpline(const std::vector<TSinglePoint>& Points);

    void AddPoint(double X, double Y);
    TVertex GetPoint(int Index) const { return FPointList[Index]; }
    void SetPoint(int Index, const TVertex& Value);
    bool GetKnuckle(int Index) const;
    void SetKnuckle(int Index, bool Value);

    int Capacity() const { return FCapacity; }
    void SetCapacity(int Value);
    int NumberOfPoints() const { return FNoPoints; }
    int GetNumberOfVertices();

    int Fragments() const { return FFragments; }
    void SetFragments(int Value) { FFragments = Value > MaxFragments ? MaxFragments : Value; }
    bool Interpolated() const { return FInterpolated; }
    void SetInterpolated(bool Value);
    bool Built() const { return FBuild; }

    void Clear();
    void Rebuild();
    TVertex Value(double Parameter);

private:
    void SetBuild(bool Value);

    int FNoPoints = 0;
    int FCapacity = 0;
    std::vector<TVertex> FPointList;   // 1 .. FNoPoints
    std::vector<TVertex> FVertexList;  // 0 .. n + 1 (phantoms at both ends)
    std::vector<bool> FKnuckleList;    // 1 .. FCapacity, stored from 0
    bool FBuild = false;
    int FNoVertices = 0;
    bool FInterpolated = false;
    int FFragments = 100;
};

} // namespace duz
