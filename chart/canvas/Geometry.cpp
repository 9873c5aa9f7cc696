/*
 * Answers questions about points, rectangles and polygons and derives new ones: orientation,
 * containment, bounds, centroid, convexity and hull. The functions keep no state between calls;
 * results come back by value or through the reference passed in. Many come in an integer and a
 * floating form, and those are not always interchangeable, since integer bounds include one extra
 * pixel. Integer products are taken in double so that large coordinates don't overflow. ConvexHull
 * is the longest path: it picks a pivot, sorts the other points round it with sortByKey and then
 * scans them.
 */
#include "chart/canvas/Geometry.h"

#include <algorithm>
#include <limits>

namespace duz {


bool DuzCull(const TPoint& P0, const TPoint& P1, const TPoint& P2)
{
    // Cross product of the two edges that meet at P1. For (0,0), (10,0), (10,10) it is -100, so
    // the result is true; the reverse order gives false. Points on one line give 0 and count as
    // false.
    const double v = double(P0.X - P1.X) * double(P2.Y - P1.Y) - double(P2.X - P1.X) * double(P0.Y - P1.Y);
    return v < 0;
}

bool DuzCull(const TPointFloat& P0, const TPointFloat& P1, const TPointFloat& P2)
{
    return (P0.X - P1.X) * (P2.Y - P1.Y) - (P2.X - P1.X) * (P0.Y - P1.Y) < 0;
}

bool DuzCull(const TFourPoints& P)
{
    // Three corners settle the facing of a quadrilateral, so the fourth is taken to turn the same
    // way.
    return DuzCull(P[0], P[1], P[2]);
}

bool PointInRect(const TRect& R, int X, int Y)
{
    // The right and bottom sides count as inside: with sides at 0 and 10, an X of 10 is accepted.
    // An unordered rectangle contains nothing; OrientRectangle puts it in order.
    return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
}

bool PointInRect(const TRect& R, const TPoint& P)
{
    return PointInRect(R, P.X, P.Y);
}

bool PointInRect(const TRectFloat& R, double X, double Y)
{
    return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
}

TRect OrientRectangle(int L, int T, int R, int B)
{
    if (L > R)
        std::swap(L, R);
    if (T > B)
        std::swap(T, B);
    return {L, T, R, B};
}

TRect OrientRectangle(const TRect& R)
{
    return OrientRectangle(R.Left, R.Top, R.Right, R.Bottom);
}

void RectSize(const TRect& R, int& W, int& H)
{
    W = R.Right - R.Left;
    H = R.Bottom - R.Top;
}

void RectCenter(const TRect& R, int& X, int& Y)
{
    // Integer division drops the half, toward zero: sides 0 and 5 give 2, and -5 and 0 give -2.
    X = (R.Left + R.Right) / 2;
    Y = (R.Top + R.Bottom) / 2;
}

TPoint RectCenter(const TRect& R)
{
    TPoint p;
    RectCenter(R, p.X, p.Y);
    return p;
}

void InflateRectF(TRectFloat& R, double DX, double DY)
{
    R.Left -= DX;
    R.Top -= DY;
    R.Right += DX;
    R.Bottom += DY;
}

// A rectangle at the int range's end (a shape placed by a value far off its axis) keeps its
// sides there.
void InflateRect(TRect& R, int DX, int DY)
{
    // Negative amounts shrink the rectangle, and nothing stops the sides from crossing: 0 to 4
    // shrunk by 3 ends as 3 to 1.
    R.Left = SaturatedSub(R.Left, DX);
    R.Top = SaturatedSub(R.Top, DY);
    R.Right = SaturatedAdd(R.Right, DX);
    R.Bottom = SaturatedAdd(R.Bottom, DY);
}

void OffsetRect(TRect& R, int DX, int DY)
{
    R.Left = SaturatedAdd(R.Left, DX);
    R.Right = SaturatedAdd(R.Right, DX);
    R.Top = SaturatedAdd(R.Top, DY);
    R.Bottom = SaturatedAdd(R.Bottom, DY);
}

bool IntersectRect(TRect& Dest, const TRect& A, const TRect& B)
{
    // The new sides are computed in full before the assignment, so Dest may be the same object as
    // A or B.
    Dest = {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
            std::min(A.Bottom, B.Bottom)};
    // Rectangles that merely touch don't intersect: 0 to 10 and 10 to 20 share no area, and Dest
    // becomes the zero rectangle.
    if (Dest.Right <= Dest.Left || Dest.Bottom <= Dest.Top) {
        Dest = DuzZeroRect;
        return false;
    }
    return true;
}

TRect RectFromPolygon(const TPoint* Points, int Count)
{
    if (Count <= 0)
        return DuzZeroRect;
    TRect r{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
    for (int i = 1; i < Count; ++i) {
        r.Left = std::min(r.Left, Points[i].X);
        r.Top = std::min(r.Top, Points[i].Y);
        r.Right = std::max(r.Right, Points[i].X);
        r.Bottom = std::max(r.Bottom, Points[i].Y);
    }
    // The far sides lie one past the last point, so its pixel is included: points (2,3) and (5,7)
    // give 2, 3, 6, 8. Saturation holds a point at the int limit there.
    r.Right = SaturatedAdd(r.Right, 1);
    r.Bottom = SaturatedAdd(r.Bottom, 1);
    return r;
}

TRect RectFromTriangle(const TTrianglePoints& P)
{
    return RectFromPolygon(P.data(), 3);
}

TRect PolygonBounds(const std::vector<TPoint>& Points)
{
    if (Points.empty())
        return DuzZeroRect;
    return RectFromPolygon(Points.data(), int(Points.size()));
}

TRectFloat PolygonBounds(const std::vector<TPointFloat>& Points)
{
    if (Points.empty())
        return DuzZeroRectF;
    // No extra pixel here, unlike the integer form: the far sides are exactly the largest
    // coordinates.
    TRectFloat r{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
    for (const auto& p : Points) {
        r.Left = std::min(r.Left, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Right = std::max(r.Right, p.X);
        r.Bottom = std::max(r.Bottom, p.Y);
    }
    return r;
}

namespace {
// Counts the edges crossed by a ray running right from P; an odd number means inside. In a square
// from 0 to 10, a point on the side at X 10 is inside and one at X 0 is not.
bool pointInsidePolygon(const TPoint& P, const std::vector<TPoint>& B)
{
    bool inside = false;
    const std::size_t n = B.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const TPoint& bi = B[i];
        const TPoint& bj = B[j];
        const int minY = std::min(bi.Y, bj.Y);
        const int maxY = std::max(bi.Y, bj.Y);
        // Leaving out the lower end makes a corner shared by two edges count once. Horizontal
        // edges are skipped as well, which keeps the division below from dividing by zero.
        if (P.Y < minY || P.Y >= maxY)
            continue;
        const double crossX = double(bj.X - bi.X) * double(P.Y - bi.Y) / double(bj.Y - bi.Y) + bi.X;
        if (P.X <= crossX)
            inside = !inside;
    }
    return inside;
}
}  // namespace

bool PolygonInPolygon(const std::vector<TPoint>& A, const std::vector<TPoint>& B)
{
    // Just the corners of A are tested, not its edges. An empty A gives true, and an empty B fails
    // for a nonempty A.
    for (const TPoint& p : A)
        if (!pointInsidePolygon(p, B))
            return false;
    return true;
}

TPointFloat PolygonCentroid(const std::vector<TPoint>& Points)
{
    const std::size_t n = Points.size();
    if (n == 0)
        return {0, 0};
    if (n == 1)
        return {double(Points[0].X), double(Points[0].Y)};
    if (n == 2)
        return {(Points[0].X + Points[1].X) * 0.5, (Points[0].Y + Points[1].Y) * 0.5};
    // Area sums twice the signed area. For the square (0,0), (2,0), (2,2), (0,2) it is 8 and cx is
    // 24, so d is 24 and the centre's X is 1. The direction of the corners doesn't matter, as the
    // signs cancel.
    double area = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const TPoint& a = Points[i];
        const TPoint& b = Points[(i + 1) % n];
        const double c = double(a.X) * b.Y - double(b.X) * a.Y;
        area += c;
        cx += c * (a.X + b.X);
        cy += c * (a.Y + b.Y);
    }
    // Corners on one line have no area to divide by, and the origin is returned instead.
    if (area == 0)
        return {0, 0};
    const double d = 6.0 * (area / 2.0);
    return {cx / d, cy / d};
}

// Steps back from To toward From: from (0,0) to (10,0) with D 3 the result is (7,0). D is not
// limited, so one longer than the segment passes beyond From.
TPointFloat PointAtDistance(const TPointFloat& From, const TPointFloat& To, double D)
{
    if (From.X == To.X)
        return {To.X, From.Y > To.Y ? To.Y + D : To.Y - D};
    const double angle = std::atan2(To.Y - From.Y, To.X - From.X);
    return {To.X - D * std::cos(angle), To.Y - D * std::sin(angle)};
}

TPoint PointAtDistance(const TPoint& From, const TPoint& To, int D)
{
    const TPointFloat p = PointAtDistance(TPointFloat{double(From.X), double(From.Y)},
                                          TPointFloat{double(To.X), double(To.Y)}, double(D));
    return {DuzRound(p.X), DuzRound(p.Y)};
}

float DuzHypot(int A, int B)
{
    // Squared in double because 50000 times 50000 is already too large for int.
    return float(std::sqrt(double(A) * A + double(B) * B));
}

float DuzHypot(float A, float B)
{
    return float(std::sqrt(double(A) * A + double(B) * B));
}

namespace {
template <class P>
bool isConvex(const std::vector<P>& pts)
{
    const std::size_t n = pts.size();
    if (n < 3)
        return false;
    // Bit 1 marks a turn one way and bit 2 a turn the other; both together end the test. Straight
    // corners set neither, so points all on one line finish with 0 and are not convex.
    int flags = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const P& a = pts[i];
        const P& b = pts[(i + 1) % n];
        const P& c = pts[(i + 2) % n];
        const double cross = double(b.X - a.X) * double(c.Y - b.Y) - double(b.Y - a.Y) * double(c.X - b.X);
        if (cross < 0)
            flags |= 1;
        else if (cross > 0)
            flags |= 2;
        if (flags == 3)
            return false;
    }
    return flags != 0;
}

// Recursive quicksort of points and keys together (middle element as pivot value,
// Hoare partition), so that ties keep the order the hull scan expects.
void sortByKey(std::vector<TPoint>& pts, std::vector<double>& keys, int l, int r)
{
    int i = l;
    int j = r;
    // Copied by value, since the swaps below may move the pivot's own key. The range must hold at
    // least one element.
    const double pivot = keys[std::size_t((l + r) / 2)];
    do {
        while (keys[std::size_t(i)] < pivot)
            ++i;
        while (keys[std::size_t(j)] > pivot)
            --j;
        if (i <= j) {
            std::swap(keys[std::size_t(i)], keys[std::size_t(j)]);
            std::swap(pts[std::size_t(i)], pts[std::size_t(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (l < j)
        sortByKey(pts, keys, l, j);
    if (i < r)
        sortByKey(pts, keys, i, r);
}
}  // namespace

bool IsConvexPolygon(const std::vector<TPoint>& P)
{
    return isConvex(P);
}

bool IsConvexPolygon(const std::vector<TPointFloat>& P)
{
    return isConvex(P);
}

// Replaces P with its hull, in a new order. Three points are returned as they are, and fewer give
// false.
bool ConvexHull(std::vector<TPoint>& P)
{
    if (P.size() == 3)
        return true;
    if (P.size() < 3)
        return false;

    // Pivot: smallest Y, ties broken by the largest X.
    int minY = 10000000;
    int maxX = 10000000;
    std::size_t pivotIndex = 0;
    for (std::size_t i = 0; i < P.size(); ++i)
        if (P[i].Y < minY || (P[i].Y == minY && P[i].X > maxX)) {
            minY = P[i].Y;
            maxX = P[i].X;
            pivotIndex = i;
        }
    // Copied before its slot is overwritten by the last point. The change of order does no harm,
    // as the rest is sorted next.
    const TPoint pivot = P[pivotIndex];
    P[pivotIndex] = P.back();
    P.pop_back();

    std::vector<double> keys(P.size());
    for (std::size_t i = 0; i < P.size(); ++i) {
        const float dist = DuzHypot(pivot.X - P[i].X, pivot.Y - P[i].Y);
        // Cosine of the direction from the pivot, negated: -1 is straight right and 1 straight
        // left. With the pivot at (0,0), the point (3,4) gets -0.6. A duplicate of the pivot gets
        // 0 instead of a division by zero.
        keys[i] = dist == 0 ? 0.0 : double(pivot.X - P[i].X) / double(dist);
    }
    sortByKey(P, keys, 0, int(P.size()) - 1);

    // Walk the sorted points and drop those that turn the wrong way.
    std::size_t i = 1;
    while (i + 1 < P.size()) {
        const TPoint& prev = P[i - 1];
        const TPoint& cur = P[i];
        const TPoint& next = (i + 1 < P.size()) ? P[i + 1] : pivot;
        const double turn = double(prev.X - cur.X) * double(next.Y - cur.Y) -
                            double(next.X - cur.X) * double(prev.Y - cur.Y);
        // A negative turn keeps the point: (4,0), (4,4), (0,4) gives -16. Zero drops it, so points
        // along a straight side disappear.
        if (turn < 0) {
            ++i;
            continue;
        }
        P.erase(P.begin() + std::ptrdiff_t(i));
        // Removing a point gives the one before it a new neighbour, so that one is tested again.
        if (i > 1)
            --i;
    }
    // The pivot was kept out of the sort and the scan, and closes the hull as its last point.
    P.push_back(pivot);
    return true;
}

}  // namespace duz
