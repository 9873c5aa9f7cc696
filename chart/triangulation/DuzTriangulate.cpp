#include "chart/triangulation/DuzTriangulate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <set>
#include <utility>

namespace duz {

namespace {

constexpr double TriangulateRatio = 1e-6;   // tolerance factor of collinearity and visibility
constexpr int TriangulateMaxRounds = 100;   // improvement rounds per added point

double TriDistSquared(double X1, double Z1, double X2, double Z2)
{
    const double dx = X2 - X1;
    const double dz = Z2 - Z1;
    return dx * dx + dz * dz;
}

// Grows a 1-based list so that Index can be written.
void TriReserve(std::vector<int>& List, int Index)
{
    if (int(List.size()) <= Index)
        List.resize(std::size_t(std::max(Index + 1, int(List.size()) * 3 / 2)));
}

// One run of CreateTriangles over N numbered points, coordinates copied locally.
class TriangulationRun {
public:
    TriangulationRun(TTriangulator& Owner, std::vector<int>& Triangles, std::vector<int>& Border, int N)
        : T(Owner), IPT(Triangles), IPL(Border), N(N), X(std::size_t(N) + 1), Z(std::size_t(N) + 1)
    {
        for (int k = 1; k <= N; ++k) {
            X[std::size_t(k)] = T.GetX(k);
            Z[std::size_t(k)] = T.GetZ(k);
        }
    }

    void Run();

private:
    // Steps of the run, in order.
    void DropRepeats();
    double FindClosestPair(int& P, int& Q) const;
    void SortRest(int P, int Q);
    void CheckColinear(int P, int Q, double DSquared);
    void AddFirst(int P, int Q);
    void CalcTriangle(int Position);
    void ImproveTriangles(int Flags);

    bool Exchange(int P1, int P2, int P3, int P4) const
    {
        return IDxchg(X[std::size_t(P1)], Z[std::size_t(P1)], X[std::size_t(P2)], Z[std::size_t(P2)],
                      X[std::size_t(P3)], Z[std::size_t(P3)], X[std::size_t(P4)], Z[std::size_t(P4)]);
    }
    // The vertex of triangle t that is neither A nor B.
    int OffLineVertex(int t, int A, int B) const
    {
        int v = IPT[std::size_t(3 * t - 2)];
        if (v != A && v != B)
            return v;
        v = IPT[std::size_t(3 * t - 1)];
        if (v != A && v != B)
            return v;
        return IPT[std::size_t(3 * t)];
    }
    // Triangle t becomes (A, B, C); the vertex-to-triangle lists follow.
    void SetTriangle(int t, int A, int B, int C);
    // The two highest-numbered triangles having both A and B as vertices.
    int TrianglesOfLine(int A, int B, int& First, int& Second) const;
    void CountBorderPoints(int FromLine, int ToLine, int Delta);
    void Flag(int A, int B);

    TTriangulator& T;
    std::vector<int>& IPT;
    std::vector<int>& IPL;
    int N;
    std::vector<double> X, Z;
    std::vector<int> Order;  // the points in the order of adding, from position 1
    std::vector<int> Flags;  // flagged lines as point pairs, from index 1
    int FlagCount = 0;       // entries used in Flags
    int NT = 0, NL = 0;
    // Only kept while improving: the triangles at each point, and how many border line
    // ends each point is.
    std::vector<std::vector<int>> PointTriangles;
    std::vector<int> BorderEnds;
};

void TriangulationRun::Run()
{
    DropRepeats();
    if (N < 3)
        return;
    if (T.ImprovedTriangles) {
        PointTriangles.assign(std::size_t(N) + 1, {});
        BorderEnds.assign(std::size_t(N) + 1, 0);
    }
    int p = 0, q = 0;
    const double d = FindClosestPair(p, q);
    SortRest(p, q);
    CheckColinear(p, q, d);
    AddFirst(p, q);
    for (int position = 4; position <= N; ++position)
        CalcTriangle(position);
    T.NumTriangles = NT;
    T.NumLines = NL;
}

// The repeats go first, in the order a pairwise scan finds them: for i = 1, 2, … every
// later number j whose point equals point i takes the point of the last number, the last
// number is dropped and j is looked at again. Only points that have repeats are tracked.
// Not inside the closest-pair scan: a pair found before a drop can name the dropped last
// number, whose point then stands twice.
void TriangulationRun::DropRepeats()
{
    std::vector<int> sorted;
    sorted.reserve(std::size_t(N));
    for (int k = 1; k <= N; ++k)
        if (std::isfinite(X[std::size_t(k)]) && std::isfinite(Z[std::size_t(k)]))
            sorted.push_back(k);
    std::sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        if (X[std::size_t(a)] != X[std::size_t(b)])
            return X[std::size_t(a)] < X[std::size_t(b)];
        if (Z[std::size_t(a)] != Z[std::size_t(b)])
            return Z[std::size_t(a)] < Z[std::size_t(b)];
        return a < b;
    });
    std::vector<int> group(std::size_t(N) + 1, -1);
    std::vector<std::set<int>> groups;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i + 1;
        while (j < sorted.size() && X[std::size_t(sorted[j])] == X[std::size_t(sorted[i])] &&
               Z[std::size_t(sorted[j])] == Z[std::size_t(sorted[i])])
            ++j;
        if (j - i > 1) {
            const int g = int(groups.size());
            groups.emplace_back(sorted.begin() + std::ptrdiff_t(i), sorted.begin() + std::ptrdiff_t(j));
            for (std::size_t k = i; k < j; ++k)
                group[std::size_t(sorted[k])] = g;
        }
        i = j;
    }
    if (groups.empty())
        return;
    for (int i = 1; i < N; ++i) {
        const int g = group[std::size_t(i)];
        if (g < 0)
            continue;
        std::set<int>& same = groups[std::size_t(g)];
        for (auto it = same.upper_bound(i); it != same.end(); it = same.upper_bound(i)) {
            const int j = *it;
            same.erase(it);
            const int last = N;
            if (T.SetXYZ)
                T.SetXYZ(j, last);
            X[std::size_t(j)] = X[std::size_t(last)];
            Z[std::size_t(j)] = Z[std::size_t(last)];
            const int lastGroup = group[std::size_t(last)];
            if (last != j) {
                if (lastGroup >= 0) {
                    groups[std::size_t(lastGroup)].erase(last);
                    groups[std::size_t(lastGroup)].insert(j);
                }
                group[std::size_t(j)] = lastGroup;
            }
            group[std::size_t(last)] = -1;
            --N;
        }
    }
}

// The closest pair by a sweep along X; among pairs at the same distance the lowest (i, j).
double TriangulationRun::FindClosestPair(int& P, int& Q) const
{
    const auto dist = [&](int a, int b) {
        return TriDistSquared(X[std::size_t(a)], Z[std::size_t(a)], X[std::size_t(b)], Z[std::size_t(b)]);
    };
    bool finite = true;
    for (int k = 1; k <= N && finite; ++k)
        finite = std::isfinite(X[std::size_t(k)]) && std::isfinite(Z[std::size_t(k)]);
    P = 1;
    Q = 2;
    double best = dist(1, 2);
    if (!finite) {
        // Comparisons with NaN decide as a plain pairwise scan does.
        for (int i = 1; i < N; ++i)
            for (int j = i + 1; j <= N; ++j)
                if (const double t = dist(i, j); t < best) {
                    best = t;
                    P = i;
                    Q = j;
                }
        return best;
    }
    std::vector<int> byX(static_cast<std::size_t>(N));
    for (int k = 1; k <= N; ++k)
        byX[std::size_t(k - 1)] = k;
    std::sort(byX.begin(), byX.end(), [&](int a, int b) {
        return X[std::size_t(a)] != X[std::size_t(b)] ? X[std::size_t(a)] < X[std::size_t(b)] : a < b;
    });
    std::set<std::pair<double, int>> active;  // by Z
    std::size_t left = 0;
    for (std::size_t k = 0; k < byX.size(); ++k) {
        const int b = byX[k];
        const double xb = X[std::size_t(b)];
        const double zb = Z[std::size_t(b)];
        for (; left < k; ++left) {
            const int a = byX[left];
            const double dx = xb - X[std::size_t(a)];
            if (!(dx * dx > best))
                break;
            active.erase({Z[std::size_t(a)], a});
        }
        // Widened by a step each way so that no pair within the distance is missed.
        const double reach = std::sqrt(best);
        const double low = std::nextafter(zb - reach, -std::numeric_limits<double>::infinity());
        const double high = std::nextafter(zb + reach, std::numeric_limits<double>::infinity());
        for (auto it = active.lower_bound({low, 0}); it != active.end() && it->first <= high; ++it) {
            const int a = it->second;
            const int i = std::min(a, b), j = std::max(a, b);
            const double t = dist(i, j);
            if (t < best || (t == best && (i < P || (i == P && j < Q)))) {
                best = t;
                P = i;
                Q = j;
            }
        }
        active.insert({zb, b});
    }
    return best;
}

// The other points by distance from the pair's midpoint, ascending, in exactly the order a
// selection sort leaves them (it takes the first of equal distances, and its swaps move the
// point in the way): a heap keyed by (distance, current position).
void TriangulationRun::SortRest(int P, int Q)
{
    const double xm = (X[std::size_t(P)] + X[std::size_t(Q)]) / 2.0;
    const double zm = (Z[std::size_t(P)] + Z[std::size_t(Q)]) / 2.0;
    Order.assign(std::size_t(N) + 1, 0);
    std::vector<double> distance(std::size_t(N) + 1, 0);
    Order[1] = P;
    Order[2] = Q;
    int at = 2;
    for (int k = 1; k <= N; ++k) {
        if (k == P || k == Q)
            continue;
        Order[std::size_t(++at)] = k;
        const double d = TriDistSquared(xm, zm, X[std::size_t(k)], Z[std::size_t(k)]);
        distance[std::size_t(at)] = std::isnan(d) ? std::numeric_limits<double>::infinity() : d;
    }
    struct Entry {
        double Distance;
        int Position;
        int Point;
        bool operator>(const Entry& o) const
        {
            return Distance != o.Distance ? Distance > o.Distance : Position > o.Position;
        }
    };
    std::vector<Entry> entries;
    entries.reserve(std::size_t(N) * 2);
    std::vector<int> positionOf(std::size_t(N) + 1, 0);
    std::vector<double> distanceOf(std::size_t(N) + 1, 0);
    for (int pos = 3; pos <= N; ++pos) {
        const int k = Order[std::size_t(pos)];
        entries.push_back({distance[std::size_t(pos)], pos, k});
        positionOf[std::size_t(k)] = pos;
        distanceOf[std::size_t(k)] = distance[std::size_t(pos)];
    }
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap(std::greater<Entry>(), std::move(entries));
    for (int pos = 3; pos <= N - 1; ++pos) {
        Entry top = heap.top();
        heap.pop();
        while (positionOf[std::size_t(top.Point)] != top.Position) {  // moved since it was queued
            top = heap.top();
            heap.pop();
        }
        const int displaced = Order[std::size_t(pos)];
        if (top.Position != pos) {
            Order[std::size_t(top.Position)] = displaced;
            positionOf[std::size_t(displaced)] = top.Position;
            heap.push({distanceOf[std::size_t(displaced)], top.Position, displaced});
        }
        Order[std::size_t(pos)] = top.Point;
        positionOf[std::size_t(top.Point)] = pos;
    }
}

// The first listed point off the line P-Q comes third; with all points on one line the last
// one does, and the triangles are degenerate.
void TriangulationRun::CheckColinear(int P, int Q, double DSquared)
{
    const double tolerance = DSquared * TriangulateRatio;
    const double x1 = X[std::size_t(P)], z1 = Z[std::size_t(P)];
    const double dx21 = X[std::size_t(Q)] - x1, dz21 = Z[std::size_t(Q)] - z1;
    int found = N;
    for (int pos = 3; pos <= N; ++pos) {
        const int k = Order[std::size_t(pos)];
        if (std::fabs((Z[std::size_t(k)] - z1) * dx21 - (X[std::size_t(k)] - x1) * dz21) > tolerance) {
            found = pos;
            break;
        }
    }
    const int k = Order[std::size_t(found)];
    for (int pos = found; pos > 3; --pos)
        Order[std::size_t(pos)] = Order[std::size_t(pos - 1)];
    Order[3] = k;
}

void TriangulationRun::AddFirst(int P, int Q)
{
    int p = P, q = Q;
    const int r = Order[3];
    const double side = (Z[std::size_t(r)] - Z[std::size_t(p)]) * (X[std::size_t(q)] - X[std::size_t(p)]) -
                        (X[std::size_t(r)] - X[std::size_t(p)]) * (Z[std::size_t(q)] - Z[std::size_t(p)]);
    if (side < 0)
        std::swap(p, q);
    IPT.assign(std::size_t(6 * N + 1), 0);
    IPL.assign(std::size_t(6 * N + 1), 0);
    Flags.assign(1, 0);
    NT = 1;
    SetTriangle(1, p, q, r);
    const int lines[] = {p, q, 1, q, r, 1, r, p, 1};
    std::copy(std::begin(lines), std::end(lines), IPL.begin() + 1);
    NL = 3;
    if (T.ImprovedTriangles)
        CountBorderPoints(1, 3, 1);
}

void TriangulationRun::SetTriangle(int t, int A, int B, int C)
{
    TriReserve(IPT, 3 * t);
    int* v = &IPT[std::size_t(3 * t - 2)];
    if (T.ImprovedTriangles) {
        for (int k = 0; k < 3; ++k)
            if (v[k] > 0) {
                std::vector<int>& list = PointTriangles[std::size_t(v[k])];
                if (auto it = std::find(list.begin(), list.end(), t); it != list.end()) {
                    *it = list.back();
                    list.pop_back();
                }
            }
        for (int point : {A, B, C})
            PointTriangles[std::size_t(point)].push_back(t);
    }
    v[0] = A;
    v[1] = B;
    v[2] = C;
}

int TriangulationRun::TrianglesOfLine(int A, int B, int& First, int& Second) const
{
    First = Second = 0;
    for (int t : PointTriangles[std::size_t(A)]) {
        const int* v = &IPT[std::size_t(3 * t - 2)];
        if ((v[0] != B && v[1] != B && v[2] != B) || t == First || t == Second)
            continue;
        if (t > First) {
            Second = First;
            First = t;
        } else if (t > Second) {
            Second = t;
        }
    }
    return (First > 0) + (Second > 0);
}

void TriangulationRun::CountBorderPoints(int FromLine, int ToLine, int Delta)
{
    for (int k = FromLine; k <= ToLine; ++k) {
        BorderEnds[std::size_t(IPL[std::size_t(3 * k - 2)])] += Delta;
        BorderEnds[std::size_t(IPL[std::size_t(3 * k - 1)])] += Delta;
    }
}

void TriangulationRun::Flag(int A, int B)
{
    TriReserve(Flags, FlagCount + 2);
    Flags[std::size_t(++FlagCount)] = A;
    Flags[std::size_t(++FlagCount)] = B;
}

void TriangulationRun::CalcTriangle(int Position)
{
    const int ip1 = Order[std::size_t(Position)];
    const double x1 = X[std::size_t(ip1)], z1 = Z[std::size_t(ip1)];

    // The border lines seen from the new point, from the first (minimum) to the last.
    int jpmn = 1, jpmx = 1;
    double dxmn = X[std::size_t(IPL[1])] - x1, dzmn = Z[std::size_t(IPL[1])] - z1;
    double dsqmn = dxmn * dxmn + dzmn * dzmn;
    double armn = dsqmn * TriangulateRatio;
    double dxmx = dxmn, dzmx = dzmn, dsqmx = dsqmn, armx = armn;
    for (int k = 2; k <= NL; ++k) {
        const int point = IPL[std::size_t(3 * k - 2)];
        const double dx = X[std::size_t(point)] - x1, dz = Z[std::size_t(point)] - z1;
        double ar = dz * dxmn - dx * dzmn;
        if (!(ar > armn)) {
            const double dsq = dx * dx + dz * dz;
            if (!(ar >= -armn && dsq >= dsqmn)) {
                jpmn = k;
                dxmn = dx;
                dzmn = dz;
                dsqmn = dsq;
                armn = dsqmn * TriangulateRatio;
            }
        }
        ar = dz * dxmx - dx * dzmx;
        if (!(ar < -armx)) {
            const double dsq = dx * dx + dz * dz;
            if (!(ar <= armx && dsq >= dsqmx)) {
                jpmx = k;
                dxmx = dx;
                dzmx = dz;
                dsqmx = dsq;
                armx = dsqmx * TriangulateRatio;
            }
        }
    }
    if (jpmx < jpmn)
        jpmx += NL;

    // Rotates the border list so that the invisible lines come first.
    if (const int shift = jpmn - 1; shift > 0) {
        TriReserve(IPL, 3 * (NL + shift));
        std::copy(IPL.begin() + 1, IPL.begin() + 1 + 3 * shift, IPL.begin() + 1 + 3 * NL);
        std::copy(IPL.begin() + 1 + 3 * shift, IPL.begin() + 1 + 3 * (shift + NL), IPL.begin() + 1);
        jpmx -= shift;
    }

    // A triangle on every visible line; the diagonal towards the triangle behind it is
    // exchanged where the angle test asks for it.
    if (T.ImprovedTriangles)
        CountBorderPoints(jpmx, NL, -1);
    FlagCount = 0;
    int newLines = NL;
    for (int k = jpmx; k <= NL; ++k) {
        const int ipl1 = IPL[std::size_t(3 * k - 2)];
        const int ipl2 = IPL[std::size_t(3 * k - 1)];
        const int it = IPL[std::size_t(3 * k)];
        ++NT;
        SetTriangle(NT, ipl2, ipl1, ip1);
        if (k == jpmx) {
            IPL[std::size_t(3 * k - 1)] = ip1;
            IPL[std::size_t(3 * k)] = NT;
        }
        if (k == NL) {
            newLines = jpmx + 1;
            TriReserve(IPL, 3 * newLines);
            IPL[std::size_t(3 * newLines - 2)] = ip1;
            IPL[std::size_t(3 * newLines - 1)] = IPL[1];
            IPL[std::size_t(3 * newLines)] = NT;
        }
        const int ipti = OffLineVertex(it, ipl1, ipl2);
        if (!Exchange(ip1, ipti, ipl1, ipl2))
            continue;
        SetTriangle(it, ipti, ipl1, ip1);
        SetTriangle(NT, IPT[std::size_t(3 * NT - 2)], ipti, IPT[std::size_t(3 * NT)]);
        if (k == jpmx)
            IPL[std::size_t(3 * k)] = it;
        if (k == NL && IPL[3] == it)
            IPL[3] = NT;
        if (T.ImprovedTriangles) {
            Flag(ipl1, ipti);
            Flag(ipti, ipl2);
        }
    }
    NL = newLines;
    if (T.ImprovedTriangles) {
        CountBorderPoints(jpmx, NL, 1);
        if (FlagCount > 0)
            ImproveTriangles(FlagCount / 2);
    }
}

void TriangulationRun::ImproveTriangles(int Flagged)
{
    for (int round = 1; round <= TriangulateMaxRounds; ++round) {
        for (int f = 1; f <= Flagged; ++f) {
            const int ipl1 = Flags[std::size_t(2 * f - 1)];
            const int ipl2 = Flags[std::size_t(2 * f)];
            int t1 = 0, t2 = 0;
            if (TrianglesOfLine(ipl1, ipl2, t1, t2) < 2)
                continue;
            const int ipti1 = OffLineVertex(t1, ipl1, ipl2);
            const int ipti2 = OffLineVertex(t2, ipl1, ipl2);
            if (!Exchange(ipti1, ipti2, ipl1, ipl2))
                continue;
            SetTriangle(t1, ipti1, ipti2, ipl1);
            SetTriangle(t2, ipti2, ipti1, ipl2);
            Flag(ipl1, ipti1);
            Flag(ipti1, ipl2);
            Flag(ipl2, ipti2);
            Flag(ipti2, ipl1);
            // Border lines that changed triangle: only possible between border points.
            const bool first = BorderEnds[std::size_t(ipl1)] > 0 && BorderEnds[std::size_t(ipti2)] > 0;
            const bool second = BorderEnds[std::size_t(ipl2)] > 0 && BorderEnds[std::size_t(ipti1)] > 0;
            if (!first && !second)
                continue;
            for (int k = 1; k <= NL; ++k) {
                const int a = IPL[std::size_t(3 * k - 2)], b = IPL[std::size_t(3 * k - 1)];
                if ((a == ipl1 && b == ipti2) || (b == ipl1 && a == ipti2))
                    IPL[std::size_t(3 * k)] = t1;
                if ((a == ipl2 && b == ipti1) || (b == ipl2 && a == ipti1))
                    IPL[std::size_t(3 * k)] = t2;
            }
        }
        const int examined = Flagged;
        const int all = FlagCount / 2;
        if (all == examined)
            return;
        // The next round looks only at the lines flagged in this one.
        std::copy(Flags.begin() + 1 + 2 * examined, Flags.begin() + 1 + FlagCount, Flags.begin() + 1);
        FlagCount -= 2 * examined;
        Flagged = FlagCount / 2;
    }
}

}  // namespace

bool IDxchg(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4)
{
    const double u3 = (Y2 - Y3) * (X1 - X3) - (X2 - X3) * (Y1 - Y3);
    const double u4 = (Y1 - Y4) * (X2 - X4) - (X1 - X4) * (Y2 - Y4);
    if (u3 * u4 <= 0)
        return false;
    const double u1 = (Y3 - Y1) * (X4 - X1) - (X3 - X1) * (Y4 - Y1);
    const double u2 = (Y4 - Y2) * (X3 - X2) - (X4 - X2) * (Y3 - Y2);
    const double a1 = TriDistSquared(X3, Y3, X1, Y1);
    const double b1 = TriDistSquared(X1, Y1, X4, Y4);
    const double c1 = TriDistSquared(X4, Y4, X3, Y3);
    const double a2 = TriDistSquared(X4, Y4, X2, Y2);
    const double b2 = TriDistSquared(X2, Y2, X3, Y3);
    const double c3 = TriDistSquared(X1, Y1, X2, Y2);
    const double s1 = u1 * u1 / (c1 * std::max(a1, b1));
    const double s2 = u2 * u2 / (c1 * std::max(a2, b2));
    const double s3 = u3 * u3 / (c3 * std::max(b2, a1));
    const double s4 = u4 * u4 / (c3 * std::max(b1, a2));
    return std::min(s3, s4) > std::min(s1, s2);
}

bool TTriangulator::CreateTriangles(int NumPoints)
{
    NumLines = 0;
    NumTriangles = 0;
    FTriangles.assign(1, 0);
    FBorder.assign(1, 0);
    const int n = NumPoints - 1;
    if (n < 1 || !GetX || !GetZ)
        return true;
    TriangulationRun run(*this, FTriangles, FBorder, n);
    run.Run();
    return true;
}

}  // namespace duz
