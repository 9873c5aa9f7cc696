// Tracing the level lines of a grid, cell by cell, and joining the pieces into polylines.
#include "chart/series/Contour.h"

#include "chart/engine/ChartValueList.h"

#include <algorithm>
#include <cmath>

namespace duz {

// --- the tracer -------------------------------------------------------------------------------

TLevelDifs::TLevelDifs(double AMin, double AMax, const TCustom3DGridSeries* ASeries)
    : MinLevel(AMin),
      MaxLevel(AMax),
      IX(ASeries->XValues()->Value),
      IY(ASeries->YValues()->Value),
      IZ(ASeries->ZValues()->Value)
{
}

// Loads one grid cell for Loop and LoopFill, which read the heights and points left here, so
// neither belongs after a false result. The corners run A, B, C, D around the cell. Only2D leaves
// Cell3D untouched; Loop does not read it, but LoopFill needs a call with Only2D false.
bool TLevelDifs::Prepare(int A, int B, int C, int D, bool Only2D)
{
    tmp1 = IY[std::size_t(A)];
    tmp2 = IY[std::size_t(B)];
    tmp3 = IY[std::size_t(C)];
    tmp4 = IY[std::size_t(D)];
    DiffMin = std::min(std::min(tmp1, tmp2), std::min(tmp3, tmp4));
    if (DiffMin > MaxLevel)
        return false;
    DiffMax = std::max(std::max(tmp1, tmp2), std::max(tmp3, tmp4));
    if (DiffMax < MinLevel)
        return false;

    // The cell is taken as an upright rectangle: X comes from A and B, the grid Z from A and D,
    // and C adds just its height.
    const double xa = IX[std::size_t(A)], xb = IX[std::size_t(B)];
    const double za = IZ[std::size_t(A)], zd = IZ[std::size_t(D)];
    Cell[1] = {xa, za};
    Cell[2] = {xb, za};
    Cell[3] = {xb, zd};
    Cell[4] = {xa, zd};
    Cell[0] = {(xa + xb) / 2, (za + zd) / 2};
    if (!Only2D) {
        const double h[5] = {(tmp1 + tmp2 + tmp3 + tmp4) * 0.25, tmp1, tmp2, tmp3, tmp4};
        for (int k = 0; k < 5; ++k)
            Cell3D[k] = {Cell[k].X, Cell[k].Y, h[k]};
    }
    return true;
}

namespace {

int SignOf(double V)
{
    return V > 0 ? 1 : (V < 0 ? -1 : 0);
}

// The published case table of the method, indexed by the signs (+1) of the first corner,
// the centre and the second corner of a triangle. 0: no line; 1-3: a side between two
// vertices; 4-6: a vertex and the opposite side; 7-9: two sides.
constexpr int CaseTable[3][3][3] = {
    {{0, 0, 8}, {0, 2, 5}, {7, 6, 9}},
    {{0, 3, 4}, {1, 3, 1}, {4, 3, 0}},
    {{9, 6, 7}, {5, 2, 0}, {8, 0, 0}},
};

}  // namespace

// Takes heights relative to Level, so the line runs where they are zero, then tests the four
// triangles around the centre. Corner heights 1, 2, 3 and 6 give the centre 3; at level 2 the
// differences are 1 for the centre and -1, 0, 1 and 4 for the corners.
void TLevelDifs::Loop(double Level, const TLevelLineCallback& Callback)
{
    const double h[5] = {(tmp1 + tmp2 + tmp3 + tmp4) * 0.25, tmp1, tmp2, tmp3, tmp4};
    for (int k = 0; k < 5; ++k)
        DifY[k] = h[k] - Level;
    for (int k = 1; k <= 4; ++k)
        SignHeights[k] = SignOf(DifY[k]);
    SignZero = SignOf(DifY[0]);
    TLevelPoint p1, p2;
    for (int m = 1; m <= 4; ++m)
        if (Triangle(m, p1, p2))
            Callback(p1, p2);
}

// Turns the signs of corner M, the centre and the next corner into table indices by adding 1.
// Below, below, above reads CaseTable[0][0][2] = 8, the two sides that meet in the third vertex.
// P1 and P2 are not written when the result is false.
bool TLevelDifs::Triangle(int M, TLevelPoint& P1, TLevelPoint& P2) const
{
    auto sign = [this](int v) { return v == 0 ? SignZero : SignHeights[v]; };
    // Linear interpolation to height zero. Differences of -1 at a and 3 at b give d = 4 and the
    // point (3a + b) / 4, a quarter of the way from a. The table asks for it only where the two
    // signs are opposite, so d is not zero.
    auto cross = [this](int a, int b) {
        const double d = DifY[b] - DifY[a];
        return TLevelPoint{(DifY[b] * Cell[a].X - DifY[a] * Cell[b].X) / d,
                           (DifY[b] * Cell[a].Y - DifY[a] * Cell[b].Y) / d};
    };
    const int m1 = M, m2 = 0, m3 = M == 4 ? 1 : M + 1;
    switch (CaseTable[sign(m1) + 1][sign(m2) + 1][sign(m3) + 1]) {
    case 1: P1 = Cell[m1]; P2 = Cell[m2]; return true;
    case 2: P1 = Cell[m2]; P2 = Cell[m3]; return true;
    case 3: P1 = Cell[m3]; P2 = Cell[m1]; return true;
    case 4: P1 = Cell[m1]; P2 = cross(m2, m3); return true;
    case 5: P1 = Cell[m2]; P2 = cross(m3, m1); return true;
    case 6: P1 = Cell[m3]; P2 = cross(m1, m2); return true;
    case 7: P1 = cross(m1, m2); P2 = cross(m2, m3); return true;
    case 8: P1 = cross(m2, m3); P2 = cross(m3, m1); return true;
    case 9: P1 = cross(m3, m1); P2 = cross(m1, m2); return true;
    default: return false;
    }
}

// Clips each of the four triangles to the band and passes on the part inside. A height equal to
// Low or High counts as inside. In Cell3D, Z is the height.
void TLevelDifs::LoopFill(double Low, double High, const TLevelFillCallback& Callback)
{
    // -1 below, 0 inside, +1 above.
    auto classOf = [&](int v) { return Cell3D[v].Z < Low ? -1 : (Cell3D[v].Z > High ? 1 : 0); };
    auto cross = [this](int a, int b, double level) {
        const double da = Cell3D[a].Z - level, db = Cell3D[b].Z - level;
        const double d = db - da;
        return TLevelPoint3D{(db * Cell3D[a].X - da * Cell3D[b].X) / d, (db * Cell3D[a].Y - da * Cell3D[b].Y) / d,
                             level};
    };

    std::vector<TLevelPoint3D> polygon;
    // Five is the most a triangle can yield: one vertex below, one inside and one above give the
    // inner vertex plus four crossings.
    polygon.reserve(5);
    for (int m = 1; m <= 4; ++m) {
        const int v[3] = {m, 0, m == 4 ? 1 : m + 1};
        const int cls[3] = {classOf(v[0]), classOf(v[1]), classOf(v[2])};
        if (cls[0] == cls[1] && cls[1] == cls[2] && cls[0] != 0)
            continue;
        polygon.clear();
        // Walk the boundary: each vertex, then the crossings on the side to the next one.
        for (int k = 0; k < 3; ++k) {
            const int a = v[k], b = v[(k + 1) % 3];
            const int ca = cls[k], cb = cls[(k + 1) % 3];
            if (ca == 0)
                polygon.push_back(Cell3D[a]);
            if (ca == cb)
                continue;
            // Crossings in the order met going from a to b.
            const bool ascending = Cell3D[b].Z > Cell3D[a].Z;
            const bool crossLow = (ca == -1) != (cb == -1);
            const bool crossHigh = (ca == 1) != (cb == 1);
            // The order keeps the outline from crossing itself. With a band of 2 to 4, a side
            // rising from 1 to 5 meets 2 first; falling from 5 to 1 it meets 4 first.
            if (ascending) {
                if (crossLow)
                    polygon.push_back(cross(a, b, Low));
                if (crossHigh)
                    polygon.push_back(cross(a, b, High));
            } else {
                if (crossHigh)
                    polygon.push_back(cross(a, b, High));
                if (crossLow)
                    polygon.push_back(cross(a, b, Low));
            }
        }
        if (polygon.size() >= 3)
            Callback(polygon);
    }
}

// --- tracing all levels --------------------------------------------------------------------------

void TContourSeries::CalculateLevels(int RunCount)
{
    for (int i = 0; i < FLevels->Count(); ++i)
        FLevels->Get(i)->ClearSegments();
    INextXCell = 1;
    INextZCell = 1;
    // A negative RunCount means all levels, and one that is too large is cut to the count. The
    // test for zero must come before Get(0) and Get(n - 1).
    const int n = RunCount < 0 ? FLevels->Count() : std::min(RunCount, FLevels->Count());
    if (n == 0 || NumZValues() < 2)
        return;
    TLevelDifs difs(FLevels->Get(0)->UpToValue(), FLevels->Get(n - 1)->UpToValue(), this);
    // Manual levels may come in any order: the tracer only needs the run's whole range.
    for (int i = 0; i < n; ++i) {
        const double v = FLevels->Get(i)->UpToValue();
        difs.MinLevel = std::min(difs.MinLevel, v);
        difs.MaxLevel = std::max(difs.MaxLevel, v);
    }
    const auto add = [this](const TLevelPoint& P1, const TLevelPoint& P2) { AddSegmentLine(P1, P2); };
    for (int z = 1; z <= NumZValues() - 1; ++z) {
        for (int x = 1; x <= NumXValues() - 1; ++x) {
            if (!ExistFourGridIndex(x, z))
                continue;
            if (IsNull(ValueIndex0) || IsNull(ValueIndex1) || IsNull(ValueIndex2) || IsNull(ValueIndex3))
                continue;
            if (!difs.Prepare(ValueIndex0, ValueIndex1, ValueIndex2, ValueIndex3, true))
                continue;
            for (int i = 0; i < n; ++i) {
                TContourLevel* level = FLevels->Get(i);
                const double v = level->UpToValue();
                if (v < difs.DiffMin || v > difs.DiffMax)
                    continue;
                // AddSegmentLine has no level parameter and files each piece under TheLevel, so
                // this must be set before Loop. Once it is null again, further pieces are ignored.
                TheLevel = level;
                difs.Loop(v, add);
            }
        }
    }
    TheLevel = nullptr;
}

namespace {

// A crossing computed from two neighbouring triangles can differ by rounding, so each coordinate
// may be off by up to 0.0001: 2 and 2.00005 match, 2 and 2.0002 do not.
bool Matches(const TLevelPoint& A, const TLevelPoint& B)
{
    return std::abs(A.X - B.X) <= 0.0001 && std::abs(A.Y - B.Y) <= 0.0001;
}

}  // namespace

// Extends the first polyline that has an end at either end of the new piece, otherwise starts a
// new one. With a polyline from (0,0) to (1,0), the piece (1,0) to (1,1) matches the last point
// and appends (1,1). A piece that closes a ring makes the first and last points coincide.
void TContourSeries::AddSegmentLine(const TLevelPoint& P1, const TLevelPoint& P2)
{
    TContourLevel* level = TheLevel;
    if (!level)
        return;
    for (int s = 0; s < level->FSegmentCount; ++s) {
        const TLevelSegment& seg = level->FSegments[std::size_t(s)];
        const TLevelPoint& first = seg.Points.front();
        const TLevelPoint& last = seg.Points.back();
        if (Matches(P1, first)) {
            // The return must follow at once: DoInsert changes the points and may remove a
            // segment, so seg, first and last no longer hold.
            DoInsert(s, true, P2);
            return;
        }
        if (Matches(P2, first)) {
            DoInsert(s, true, P1);
            return;
        }
        if (Matches(P1, last)) {
            DoInsert(s, false, P2);
            return;
        }
        if (Matches(P2, last)) {
            DoInsert(s, false, P1);
            return;
        }
    }
    level->AddSegment(P1, P2);
}

void TContourSeries::DoInsert(int SegmentIndex, bool AtStart, const TLevelPoint& E)
{
    TLevelSegment& seg = TheLevel->FSegments[std::size_t(SegmentIndex)];
    if (AtStart)
        seg.Points.insert(seg.Points.begin(), E);
    else
        seg.Points.push_back(E);
    seg.Count = int(seg.Points.size());
    if (TheLevel->FSegmentCount > 1)
        CheckOtherSegments(SegmentIndex, AtStart, E);
}

// Joins the segment that has just grown with the first other one that has an end at E, turning
// that one round where needed, then deletes it. The shared point is kept once: 3 points and 4
// points give 6.
void TContourSeries::CheckOtherSegments(int SegmentIndex, bool AtStart, const TLevelPoint& E)
{
    TContourLevel* level = TheLevel;
    for (int j = 0; j < level->FSegmentCount; ++j) {
        if (j == SegmentIndex)
            continue;
        const TLevelPoints& J = level->FSegments[std::size_t(j)].Points;
        const int f = int(J.size());
        const bool atFirst = Matches(E, J.front());
        if (!atFirst && !Matches(E, J.back()))
            continue;
        TLevelPoints& S = level->FSegments[std::size_t(SegmentIndex)].Points;
        TLevelPoints joined;
        joined.reserve(S.size() + J.size() - 1);
        // Both begin at E, so J goes in front, reversed and without its first point: J = a, b, c
        // and S = a, d give c, b, a, d.
        if (AtStart && atFirst) {
            for (int k = f - 1; k >= 1; --k)
                joined.push_back(J[std::size_t(k)]);
            joined.insert(joined.end(), S.begin(), S.end());
        } else if (!AtStart && atFirst) {
            joined = S;
            joined.insert(joined.end(), J.begin() + 1, J.end());
        } else if (AtStart) {
            joined.assign(J.begin(), J.end() - 1);
            joined.insert(joined.end(), S.begin(), S.end());
        } else {
            joined = S;
            for (int k = f - 2; k >= 0; --k)
                joined.push_back(J[std::size_t(k)]);
        }
        S = std::move(joined);
        level->FSegments[std::size_t(SegmentIndex)].Count = int(S.size());
        level->DeleteSegment(j);
        return;
    }
}

}  // namespace duz
