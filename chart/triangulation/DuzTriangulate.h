// Triangulation of scattered points in a plane: Akima's incremental method with Lawson's
// max-min angle exchange, numbering points and list entries from 1. The triangle surface
// series relies on the triangle and border lists in the order built here.
#pragma once

#include <functional>
#include <vector>

namespace duz {

class TTriangulator {
public:
    // Plane coordinates of the point that a number stands for.
    std::function<double(int Point)> GetX;
    std::function<double(int Point)> GetZ;
    // Number Target stands from now on for the point that Source stands for (a repeated
    // point is dropped this way); the owner's stored values stay as they are.
    std::function<void(int Target, int Source)> SetXYZ;

    int NumLines = 0;
    int NumTriangles = 0;
    // Exchange diagonals around every added point until no exchange helps.
    bool ImprovedTriangles = false;

    // Triangulates the points 1 .. NumPoints - 1 (the argument counts one more).
    // Repeated points are dropped; with fewer than three distinct points there are no
    // triangles and no border lines. Always true.
    bool CreateTriangles(int NumPoints);

    // Point k (1..3) of triangle t (1..NumTriangles).
    int TrianglePoint(int t, int k) const { return FTriangles[std::size_t(3 * t - 3 + k)]; }
    // Border line k (1..NumLines): its first point, second point and triangle.
    int BorderFirst(int k) const { return FBorder[std::size_t(3 * k - 2)]; }
    int BorderSecond(int k) const { return FBorder[std::size_t(3 * k - 1)]; }
    int BorderTriangle(int k) const { return FBorder[std::size_t(3 * k)]; }
    // The lists themselves, used from index 1: triangle t at 3t-2 .. 3t, border line k
    // as (first point, second point, triangle) at 3k-2 .. 3k.
    const std::vector<int>& Triangles() const { return FTriangles; }
    const std::vector<int>& Border() const { return FBorder; }

private:
    std::vector<int> FTriangles{0};
    std::vector<int> FBorder{0};
};

// Whether the diagonal P1-P2 of the quadrilateral P1, P3, P2, P4 should replace P3-P4
// (the max-min angle test), on the coordinates of the four points.
bool IDxchg(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4);

}  // namespace duz
