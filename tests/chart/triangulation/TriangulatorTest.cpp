/*
 * Runs the triangulator over hand-made and generated point sets and compares its lists, entry by
 * entry, with those of a reference triangulator. PointOwner keeps the coordinates fixed and serves
 * them through callbacks; when a run renumbers a point, only the owner's number-to-point table
 * changes. Triangulate and Reference each bind a fresh owner, run, and then translate the numbers
 * through that table, so a Result names input points. The translation has to follow the run,
 * because the table may change until it ends. ExpectTiling adds a geometric check that does not
 * depend on the reference.
 */
#include "chart/triangulation/DuzTriangulate.h"

#include "chart/triangulation/ReferenceTriangulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace triangulator_test {
using namespace duz;

struct Pt {
    double X, Z;
};

// The owner's side: points stay where they are; numbers are mapped onto them.
struct PointOwner {
    std::vector<Pt> Points;    // Points[k - 1] is point k
    std::vector<int> Standing;  // number -> point (1-based), identity at first
    std::vector<std::pair<int, int>> Renumbered;

    // The size of Standing is read from the member Points, so Points must stay declared before it.
    // The extra slot, number 0, lets the 1-based numbers index directly.
    explicit PointOwner(std::vector<Pt> P) : Points(std::move(P)), Standing(Points.size() + 1)
    {
        for (std::size_t k = 0; k < Standing.size(); ++k)
            Standing[k] = int(k);
    }
    const Pt& At(int Number) const { return Points[std::size_t(Standing[std::size_t(Number)] - 1)]; }
    template <class T>
    void Bind(T& Tri)
    {
        // The callbacks hold this owner's address: it must outlive the run and must not be moved
        // or copied in its place.
        Tri.GetX = [this](int k) { return At(k).X; };
        Tri.GetZ = [this](int k) { return At(k).Z; };
        // Source keeps its own entry, so two numbers can stand at one point afterwards. With the
        // identity table, a call (3, 4) makes both 3 and 4 mean point 4.
        Tri.SetXYZ = [this](int Target, int Source) {
            Renumbered.emplace_back(Target, Source);
            Standing[std::size_t(Target)] = Standing[std::size_t(Source)];
        };
    }
};

// Triangles holds three point indexes per triangle. Border holds triples too: the two end points
// of a line, then the 1-based number of its triangle, which is not a point and is never mapped.
struct Result {
    int NumTriangles = 0, NumLines = 0;
    std::vector<int> Triangles, Border;
    std::vector<std::pair<int, int>> Renumbered;
};

Result Triangulate(const std::vector<Pt>& Points, bool Improved)
{
    PointOwner owner(Points);
    TTriangulator tri;
    owner.Bind(tri);
    tri.ImprovedTriangles = Improved;
    // The argument is one more than the number of points: 4 for three points, 1 for none. Success
    // is expected even for inputs that yield no triangle.
    EXPECT_TRUE(tri.CreateTriangles(int(Points.size()) + 1));
    Result r{tri.NumTriangles, tri.NumLines, {}, {}, owner.Renumbered};
    for (int t = 1; t <= tri.NumTriangles; ++t)
        for (int k = 1; k <= 3; ++k)
            r.Triangles.push_back(owner.Standing[std::size_t(tri.TrianglePoint(t, k))]);
    for (int k = 1; k <= tri.NumLines; ++k)
        r.Border.insert(r.Border.end(), {owner.Standing[std::size_t(tri.BorderFirst(k))],
                                         owner.Standing[std::size_t(tri.BorderSecond(k))], tri.BorderTriangle(k)});
    return r;
}

Result Reference(const std::vector<Pt>& Points, bool Improved)
{
    PointOwner owner(Points);
    charttest::ReferenceTriangulator tri;
    owner.Bind(tri);
    tri.ImprovedTriangles = Improved;
    tri.CreateTriangles(int(Points.size()) + 1);
    Result r{tri.NumTriangles, tri.NumLines, {}, {}, owner.Renumbered};
    for (int t = 1; t <= tri.NumTriangles; ++t)
        for (int k = 1; k <= 3; ++k)
            r.Triangles.push_back(owner.Standing[std::size_t(tri.IPT[std::size_t(3 * t - 3 + k)])]);
    for (int k = 1; k <= tri.NumLines; ++k)
        r.Border.insert(r.Border.end(), {owner.Standing[std::size_t(tri.IPL[std::size_t(3 * k - 2)])],
                                         owner.Standing[std::size_t(tri.IPL[std::size_t(3 * k - 1)])],
                                         tri.IPL[std::size_t(3 * k)]});
    return r;
}

double Cross(const Pt& A, const Pt& B, const Pt& C)
{
    // Twice the signed area of ABC, positive for a counterclockwise turn with X to the right and Z
    // up. For (0,0), (2,0), (1,3) it is 2 * 3 - 0 * 1 = 6.
    return (B.X - A.X) * (C.Z - A.Z) - (B.Z - A.Z) * (C.X - A.X);
}

// Area of the convex hull (monotone chain).
double HullArea(std::vector<Pt> P)
{
    // Ordering by X, then Z, puts repeated points side by side. At least one point is needed,
    // since P.size() - 1 below is unsigned.
    std::sort(P.begin(), P.end(), [](const Pt& a, const Pt& b) { return a.X != b.X ? a.X < b.X : a.Z < b.Z; });
    std::vector<Pt> h(2 * P.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < P.size(); ++i) {
        // Popping on zero as well as on a right turn drops collinear and repeated points from the
        // chain.
        while (k >= 2 && Cross(h[k - 2], h[k - 1], P[i]) <= 0)
            --k;
        h[k++] = P[i];
    }
    // The way back starts at the last point already on the chain; t keeps the pops from eating
    // into the finished lower half. It ends by adding the first point again, which closes the
    // outline for the area sum.
    for (std::size_t i = P.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], P[i - 1]) <= 0)
            --k;
        h[k++] = P[i - 1];
    }
    double area = 0;
    for (std::size_t i = 0; i + 1 < k; ++i)
        area += h[i].X * h[i + 1].Z - h[i + 1].X * h[i].Z;
    return std::fabs(area) / 2;
}

// The triangles tile the convex hull: no degenerate one, areas add up to the hull's, every
// border line belongs to its triangle.
void ExpectTiling(const std::vector<Pt>& Points, const Result& R)
{
    double area = 0;
    for (std::size_t t = 0; t < R.Triangles.size(); t += 3) {
        const Pt& a = Points[std::size_t(R.Triangles[t] - 1)];
        const Pt& b = Points[std::size_t(R.Triangles[t + 1] - 1)];
        const Pt& c = Points[std::size_t(R.Triangles[t + 2] - 1)];
        const double twice = std::fabs(Cross(a, b, c));
        EXPECT_GT(twice, 1e-12) << "triangle " << t / 3 + 1;
        area += twice / 2;
    }
    // A gap makes the sum too small and an overlap makes it too large.
    EXPECT_NEAR(area, HullArea(Points), 1e-9);
    for (std::size_t k = 0; k < R.Border.size(); k += 3) {
        const int t = R.Border[k + 2];
        // The range checks come first because t is used to step an iterator; a failed ASSERT
        // leaves this function only, and the calling test goes on.
        ASSERT_GE(t, 1);
        ASSERT_LE(t, R.NumTriangles);
        const auto first = R.Triangles.begin() + 3 * (t - 1);
        EXPECT_NE(std::find(first, first + 3, R.Border[k]), first + 3);
        EXPECT_NE(std::find(first, first + 3, R.Border[k + 1]), first + 3);
    }
}

TEST(Triangulator, ThreePointsAndTheSquare)
{
    const Result three = Triangulate({{0, 0}, {2, 0}, {1, 3}}, true);
    EXPECT_EQ(three.NumTriangles, 1);
    EXPECT_EQ(three.NumLines, 3);
    EXPECT_EQ(three.Triangles, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(three.Border, (std::vector<int>{1, 2, 1, 2, 3, 1, 3, 1, 1}));

    // Both diagonals of a square are equally good: the test keeps the one first made.
    const std::vector<Pt> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Result r = Triangulate(square, true);
    EXPECT_EQ(r.NumTriangles, 2);
    EXPECT_EQ(r.NumLines, 4);
    EXPECT_EQ(r.Triangles, (std::vector<int>{1, 2, 3, 1, 3, 4}));
    ExpectTiling(square, r);

    // A flat rhombus: the short diagonal wins whichever is made first.
    const std::vector<Pt> rhombus{{0, 0}, {3, 0.8}, {6, 0}, {3, -0.8}};
    const Result flat = Triangulate(rhombus, false);
    ASSERT_EQ(flat.NumTriangles, 2);
    std::set<int> shared;
    for (int v : {flat.Triangles[0], flat.Triangles[1], flat.Triangles[2]})
        if (std::find(flat.Triangles.begin() + 3, flat.Triangles.end(), v) != flat.Triangles.end())
            shared.insert(v);
    // The common corners are the ends of the diagonal: points 2 and 4 lie 1.6 apart, points 1 and
    // 3 lie 6 apart.
    EXPECT_EQ(shared, (std::set<int>{2, 4}));
    ExpectTiling(rhombus, flat);
}

TEST(Triangulator, RepeatedPointsAreNeverVertices)
{
    const struct {
        const char* Name;
        std::vector<Pt> Points;
        int Distinct;
    } Cases[] = {
        {"a later repeat", {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {2, 1}, {4, 0}}, 5},
        {"the first two points coincide", {{1, 1}, {1, 1}, {5, 0}, {5, 4}, {0, 4}, {2, 2}}, 5},
        {"a point three times, one at the end", {{0, 0}, {3, 3}, {6, 0}, {3, 3}, {3, -2}, {3, 3}}, 4},
        {"nothing but repeats of two points", {{1, 2}, {1, 2}, {7, 7}, {7, 7}}, 2},
        // Dropped during the pair scan, the repeat would leave the pair naming number 4,
        // whose point then also stands at number 3.
        {"a repeat before the closest pair", {{0, 0}, {5, 5}, {5, 5}, {0, 1}}, 3},
    };
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Name);
        for (bool improved : {false, true}) {
            const Result r = Triangulate(c.Points, improved);
            std::set<std::pair<double, double>> used;
            std::set<int> indexes;
            for (int v : r.Triangles) {
                indexes.insert(v);
                used.insert({c.Points[std::size_t(v - 1)].X, c.Points[std::size_t(v - 1)].Z});
            }
            // Had two indexes of the same place both become vertices, the index set would be the
            // larger one. Exact comparison of doubles works because the coordinates are only
            // copied.
            EXPECT_EQ(used.size(), indexes.size()) << "one vertex per place";
            if (c.Distinct < 3) {
                EXPECT_EQ(r.NumTriangles, 0);
                EXPECT_EQ(r.NumLines, 0);
                continue;
            }
            EXPECT_EQ(int(used.size()), c.Distinct);
            ExpectTiling(c.Points, r);
            const Result ref = Reference(c.Points, improved);
            // The order of renumbering must match as well, not just the final triangles.
            EXPECT_EQ(r.Renumbered, ref.Renumbered);
            EXPECT_EQ(r.Triangles, ref.Triangles);
            EXPECT_EQ(r.Border, ref.Border);
        }
    }
}

TEST(Triangulator, CollinearAndTinyInputsDoNotStopTheRun)
{
    std::vector<Pt> line;
    for (int k = 0; k < 12; ++k)
        line.push_back({k * 0.5, 1 + k * 0.25});
    for (bool improved : {false, true}) {
        const Result r = Triangulate(line, improved);
        // These coordinates are exact in binary, so every triangle here has zero area.
        // ExpectTiling would reject them; valid indexes and agreement with the reference are
        // checked instead.
        EXPECT_GT(r.NumTriangles, 0);
        for (int v : r.Triangles) {
            EXPECT_GE(v, 1);
            EXPECT_LE(v, 12);
        }
        const Result ref = Reference(line, improved);
        EXPECT_EQ(r.Triangles, ref.Triangles);
        EXPECT_EQ(r.Border, ref.Border);
    }
    for (int n : {0, 1, 2}) {
        std::vector<Pt> few(line.begin(), line.begin() + n);
        const Result r = Triangulate(few, true);
        EXPECT_EQ(r.NumTriangles, 0) << n;
        EXPECT_EQ(r.NumLines, 0) << n;
    }
}

TEST(Triangulator, SameListsAsTheStepByStepReference)
{
    // The fixed seed repeats the same sequence on every run. All sets draw from this one
    // generator, so adding a draw changes the sets built after it.
    std::mt19937 random(41);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<std::pair<const char*, std::vector<Pt>>> sets;
    std::vector<Pt> scattered;
    for (int k = 0; k < 300; ++k)
        scattered.push_back({unit(random) * 100, unit(random) * 50});
    sets.emplace_back("random", scattered);
    std::vector<Pt> grid;  // equal distances everywhere: every tie rule is exercised
    // 7 and 15 share no factor, so i * 7 % 15 visits each column once, in the order 0, 7, 14, 6
    // and so on: 210 different points, not sorted by X.
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 14; ++j)
            grid.push_back({double((i * 7) % 15), double(j)});
    sets.emplace_back("grid", grid);
    std::vector<Pt> coarse;  // a small integer lattice drawn at random, with repeats
    // 250 draws on 12 * 9 = 108 places are bound to repeat.
    for (int k = 0; k < 250; ++k)
        coarse.push_back({double(random() % 12), double(random() % 9)});
    sets.emplace_back("lattice with repeats", coarse);
    std::vector<Pt> circle;  // many points at one distance from the centre pair
    for (int k = 0; k < 64; ++k)
        circle.push_back({std::cos(k * M_PI / 32) * 10, std::sin(k * M_PI / 32) * 10});
    circle.push_back({0, 0.5});
    circle.push_back({0, -0.5});
    sets.emplace_back("circle", circle);

    for (const auto& [name, points] : sets)
        for (bool improved : {false, true}) {
            SCOPED_TRACE(testing::Message() << name << (improved ? " improved" : " plain"));
            const Result fast = Triangulate(points, improved);
            const Result ref = Reference(points, improved);
            EXPECT_EQ(fast.Renumbered, ref.Renumbered);
            EXPECT_EQ(fast.NumTriangles, ref.NumTriangles);
            EXPECT_EQ(fast.NumLines, ref.NumLines);
            EXPECT_EQ(fast.Triangles, ref.Triangles);
            EXPECT_EQ(fast.Border, ref.Border);
            // The name is turned into a std::string because comparing two const char* would
            // compare addresses. Plain runs and the circle are held to the reference alone.
            if (improved && std::string(name) != "circle")
                ExpectTiling(points, fast);
        }
}

TEST(Triangulator, ExchangeTestPrefersTheWiderAngles)
{
    // Quadrilateral P1, P3, P2, P4: a long thin one where P3-P4 is the long diagonal.
    EXPECT_TRUE(IDxchg(0, 0, 0, 1, -5, 0.5, 5, 0.5));
    // The same four points with the pairs swapped. Split along the short diagonal, the smallest
    // angle is about 11.4 degrees; along the long one it is about 5.7.
    EXPECT_FALSE(IDxchg(-5, 0.5, 5, 0.5, 0, 0, 0, 1));
    // P3 and P4 on the same side of P1-P2: not a convex quadrilateral, never exchanged.
    EXPECT_FALSE(IDxchg(0, 0, 0, 1, -1, 0.5, -2, 0.5));
}

}  // namespace triangulator_test
