// The triangulation step by step as first written down: repeats dropped by a pairwise
// scan, the closest pair by a pairwise scan, a selection sort, and a backward search for
// the triangles on each flagged line. Quadratic, and kept only as the reference that the
// fast triangulator must match list for list.
#pragma once

#include "chart/triangulation/DuzTriangulate.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace duz::charttest {

// Builds a triangle list and a closed border list by growing a mesh outward from the closest pair
// of points. CreateTriangles reads coordinates through the callbacks, joins each further point to
// the border lines visible from it, and exchanges diagonals where IDxchg asks for it. Both
// callbacks must be set before the call, and the results are read from the public lists and counts
// afterwards. Those are rebuilt on each call, so nothing carries over from an earlier run.
class ReferenceTriangulator {
public:
    std::function<double(int)> GetX, GetZ;
    // Called as (j, n) to drop point j. The scan relies on index j reading as point n afterwards,
    // so the caller's points are changed by a run.
    std::function<void(int, int)> SetXYZ;
    // When false, only the exchange against each newly added point is made; the sides this
    // disturbs are not tested again.
    bool ImprovedTriangles = false;
    int NumLines = 0, NumTriangles = 0;
    // Three entries per record from index 1, entry 0 being filler. Triangle t has its corners at
    // IPT[3t-2..3t]; border line k has its start, end and owning triangle at IPL[3k-2..3k].
    std::vector<int> IPT{0}, IPL{0};

    // Points are numbered from 1 and NumPoints is one more than the last of them: NumPoints 5
    // reads points 1 to 4. Fewer than three distinct points leave both counts at 0.
    void CreateTriangles(int NumPoints)
    {
        NumLines = NumTriangles = 0;
        IPT.assign(1, 0);
        IPL.assign(1, 0);
        int n = NumPoints - 1;
        const auto x = [&](int k) { return GetX(k); };
        const auto y = [&](int k) { return GetZ(k); };
        const auto dsq = [](double x1, double y1, double x2, double y2) {
            const double dx = x2 - x1, dy = y2 - y1;
            return dx * dx + dy * dy;
        };
        const auto dist = [&](int a, int b) { return dsq(x(a), y(a), x(b), y(b)); };

        // Repeats.
        for (int i = 1; i < n; ++i)
            for (int j = i + 1; j <= n;)
                if (dist(i, j) == 0) {
                    // The last point takes the place of the repeat, so j stays where it is and the
                    // moved point is tested next.
                    SetXYZ(j, n);
                    --n;
                } else {
                    ++j;
                }
        if (n < 3)
            return;

        // Closest pair.
        double dsqmn = dist(1, 2);
        // On equal distances the first pair in scan order stays, because only a strictly smaller
        // one replaces it. The choice decides the order of the whole list.
        int ipmn1 = 1, ipmn2 = 2;
        for (int i = 1; i < n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (const double t = dist(i, j); t < dsqmn) {
                    dsqmn = t;
                    ipmn1 = i;
                    ipmn2 = j;
                }
        const double dsq12 = dsqmn;
        const double xdmp = (x(ipmn1) + x(ipmn2)) / 2.0;
        const double ydmp = (y(ipmn1) + y(ipmn2)) / 2.0;

        // Selection sort by distance from the midpoint.
        std::vector<int> iwp(std::size_t(n) + 1, 0);
        std::vector<double> wk(std::size_t(n) + 1, 0);
        // Positions 1 and 2 belong to the closest pair, so the other points fill positions 3 to n.
        int jp1 = 2;
        for (int ip = 1; ip <= n; ++ip) {
            if (ip == ipmn1 || ip == ipmn2)
                continue;
            ++jp1;
            iwp[std::size_t(jp1)] = ip;
            wk[std::size_t(jp1)] = dsq(xdmp, ydmp, x(ip), y(ip));
        }
        for (jp1 = 3; jp1 <= n - 1; ++jp1) {
            double mn = wk[std::size_t(jp1)];
            int jpmn = jp1;
            for (int jp2 = jp1; jp2 <= n; ++jp2)
                if (wk[std::size_t(jp2)] < mn) {
                    mn = wk[std::size_t(jp2)];
                    jpmn = jp2;
                }
            std::swap(iwp[std::size_t(jp1)], iwp[std::size_t(jpmn)]);
            // Only the displaced key is written back. The smallest key is not stored at jp1, since
            // later rounds start beyond it.
            wk[std::size_t(jpmn)] = wk[std::size_t(jp1)];
        }

        // A third point off the line.
        const double ar0 = dsq12 * 1e-6;
        // Twice the triangle's area is compared with a millionth of the squared pair distance.
        // With the pair at (0,0) and (1,0), point (5,0) gives 0 and is passed over, while (0,2)
        // gives 2 and is taken.
        const double x1 = x(ipmn1), y1 = y(ipmn1);
        const double dx21 = x(ipmn2) - x1, dy21 = y(ipmn2) - y1;
        int jp = 3;
        for (; jp <= n; ++jp)
            if (std::fabs((y(iwp[std::size_t(jp)]) - y1) * dx21 - (x(iwp[std::size_t(jp)]) - x1) * dy21) > ar0)
                break;
        // With every point on one line the search runs out, and the farthest point is taken.
        if (jp > n)
            jp = n;
        const int ip3rd = iwp[std::size_t(jp)];
        // Shifting rather than swapping keeps the skipped points in distance order.
        for (int k = jp; k > 3; --k)
            iwp[std::size_t(k)] = iwp[std::size_t(k - 1)];
        iwp[3] = ip3rd;

        // First triangle.
        int p1 = ipmn1, p2 = ipmn2;
        const int p3 = iwp[3];
        // A negative cross product means p3 lies clockwise of p1 to p2. Swapping makes the
        // triangle, and so the border, run counterclockwise with y pointing up; the visibility
        // search below depends on that.
        if ((y(p3) - y(p1)) * (x(p2) - x(p1)) - (x(p3) - x(p1)) * (y(p2) - y(p1)) < 0)
            std::swap(p1, p2);
        std::vector<int>& ipt = IPT;
        std::vector<int>& ipl = IPL;
        ipt.assign(std::size_t(30 * n + 10), 0);
        ipl.assign(std::size_t(30 * n + 10), 0);
        std::vector<int> iwl(std::size_t(18 * n + 10), 0);
        ipt[1] = p1, ipt[2] = p2, ipt[3] = p3;
        int nt0 = 1, ntt3 = 3, nl0 = 3, nlt3 = 9;
        const int first[] = {p1, p2, 1, p2, p3, 1, p3, p1, 1};
        std::copy(std::begin(first), std::end(first), ipl.begin() + 1);
        const auto xchg = [&](int a, int b, int c, int d) { return IDxchg(x(a), y(a), x(b), y(b), x(c), y(c), x(d), y(d)); };
        // Gives the corner of the triangle ending at entry itt3 that is neither l1 nor l2. The
        // last corner is returned untested, so both ends must belong to the triangle.
        const auto offLine = [&](int itt3, int l1, int l2) {
            int v = ipt[std::size_t(itt3 - 2)];
            if (v != l1 && v != l2)
                return v;
            v = ipt[std::size_t(itt3 - 1)];
            if (v != l1 && v != l2)
                return v;
            return ipt[std::size_t(itt3)];
        };

        for (jp1 = 4; jp1 <= n; ++jp1) {
            const int ip1 = iwp[std::size_t(jp1)];
            const double px = x(ip1), py = y(ip1);
            int ip2 = ipl[1];
            // Seen from the new point, jpmn becomes the border line whose start lies furthest
            // clockwise and jpmx the one furthest counterclockwise. Directions within the
            // tolerance count as equal, and then the nearer start wins.
            int jpmn = 1, jpmx = 1;
            double dxmn = x(ip2) - px, dymn = y(ip2) - py;
            double dsqmn2 = dxmn * dxmn + dymn * dymn, armn = dsqmn2 * 1e-6;
            double dxmx = dxmn, dymx = dymn, dsqmx = dsqmn2, armx = armn;
            for (int jp2 = 2; jp2 <= nl0; ++jp2) {
                ip2 = ipl[std::size_t(3 * jp2 - 2)];
                const double dx = x(ip2) - px, dy = y(ip2) - py;
                double ar = dy * dxmn - dx * dymn;
                if (!(ar > armn)) {
                    const double dsqi = dx * dx + dy * dy;
                    if (!(ar >= -armn && dsqi >= dsqmn2)) {
                        jpmn = jp2, dxmn = dx, dymn = dy, dsqmn2 = dsqi, armn = dsqmn2 * 1e-6;
                    }
                }
                ar = dy * dxmx - dx * dymx;
                if (!(ar < -armx)) {
                    const double dsqi = dx * dx + dy * dy;
                    if (!(ar <= armx && dsqi >= dsqmx)) {
                        jpmx = jp2, dxmx = dx, dymx = dy, dsqmx = dsqi, armx = dsqmx * 1e-6;
                    }
                }
            }
            // Makes jpmx follow jpmn around the closed border. With 5 lines, jpmn 4 and jpmx 2, it
            // becomes 7, and 4 once the shift of 3 is taken off.
            if (jpmx < jpmn)
                jpmx += nl0;
            const int nsh = jpmn - 1;
            if (nsh > 0) {
                const int nsht3 = nsh * 3;
                for (int j = 3; j <= nsht3; j += 3)
                    for (int c = 0; c < 3; ++c)
                        ipl[std::size_t(j + nlt3 - c)] = ipl[std::size_t(j - c)];
                for (int j = 3; j <= nlt3; j += 3)
                    for (int c = 2; c >= 0; --c)
                        ipl[std::size_t(j - c)] = ipl[std::size_t(j + nsht3 - c)];
                jpmx -= nsh;
            }
            int jwl = 0, nln = 0, nlnt3 = 0;
            for (int jp2 = jpmx; jp2 <= nl0; ++jp2) {
                const int jp2t3 = jp2 * 3;
                // Read before the border is rewritten below, as this record may be replaced in the
                // same round.
                const int ipl1 = ipl[std::size_t(jp2t3 - 2)], ipl2 = ipl[std::size_t(jp2t3 - 1)];
                const int it = ipl[std::size_t(jp2t3)];
                ++nt0;
                ntt3 += 3;
                ipt[std::size_t(ntt3 - 2)] = ipl2, ipt[std::size_t(ntt3 - 1)] = ipl1, ipt[std::size_t(ntt3)] = ip1;
                if (jp2 == jpmx)
                    ipl[std::size_t(jp2t3 - 1)] = ip1, ipl[std::size_t(jp2t3)] = nt0;
                if (jp2 == nl0) {
                    nln = jpmx + 1;
                    nlnt3 = nln * 3;
                    ipl[std::size_t(nlnt3 - 2)] = ip1, ipl[std::size_t(nlnt3 - 1)] = ipl[1], ipl[std::size_t(nlnt3)] = nt0;
                }
                const int itt3 = it * 3;
                const int ipti = offLine(itt3, ipl1, ipl2);
                if (!xchg(ip1, ipti, ipl1, ipl2))
                    continue;
                // The old triangle keeps the ipl1 side and the new one the ipl2 side, so the
                // border lines on those sides may need a new owner.
                ipt[std::size_t(itt3 - 2)] = ipti, ipt[std::size_t(itt3 - 1)] = ipl1, ipt[std::size_t(itt3)] = ip1;
                ipt[std::size_t(ntt3 - 1)] = ipti;
                if (jp2 == jpmx)
                    ipl[std::size_t(jp2t3)] = it;
                if (jp2 == nl0 && ipl[3] == it)
                    ipl[3] = nt0;
                if (std::size_t(jwl + 5) > iwl.size())
                    iwl.resize(iwl.size() * 2);
                jwl += 4;
                // Flags the two sides facing away from the new point, as their neighbours now
                // border on a changed triangle.
                iwl[std::size_t(jwl - 3)] = ipl1, iwl[std::size_t(jwl - 2)] = ipti;
                iwl[std::size_t(jwl - 1)] = ipti, iwl[std::size_t(jwl)] = ipl2;
            }
            nl0 = nln;
            nlt3 = nlnt3;
            int nlf = jwl / 2;
            if (nlf == 0 || !ImprovedTriangles)
                continue;
            const int ntt3p3 = ntt3 + 3;
            // The limit ends the work even if flagged lines remain.
            for (int irep = 1; irep <= 100; ++irep) {
                for (int ilf = 1; ilf <= nlf; ++ilf) {
                    const int ipl1 = iwl[std::size_t(2 * ilf - 1)], ipl2 = iwl[std::size_t(2 * ilf)];
                    int ntf = 0, itf[3] = {0, 0, 0};
                    for (int itt3r = 3; itt3r <= ntt3; itt3r += 3) {
                        // Searches from the newest triangle back; the order decides which of the
                        // two becomes itf[1].
                        const int itt3 = ntt3p3 - itt3r;
                        const int a = ipt[std::size_t(itt3 - 2)], b = ipt[std::size_t(itt3 - 1)], c = ipt[std::size_t(itt3)];
                        if (ipl1 != a && ipl1 != b && ipl1 != c)
                            continue;
                        if (ipl2 != a && ipl2 != b && ipl2 != c)
                            continue;
                        itf[++ntf] = itt3 / 3;
                        if (ntf == 2)
                            break;
                    }
                    // A border line has one triangle, and a line removed by an earlier exchange
                    // has none.
                    if (ntf < 2)
                        continue;
                    const int it1t3 = itf[1] * 3, it2t3 = itf[2] * 3;
                    const int ipti1 = offLine(it1t3, ipl1, ipl2);
                    const int ipti2 = offLine(it2t3, ipl1, ipl2);
                    if (!xchg(ipti1, ipti2, ipl1, ipl2))
                        continue;
                    ipt[std::size_t(it1t3 - 2)] = ipti1, ipt[std::size_t(it1t3 - 1)] = ipti2, ipt[std::size_t(it1t3)] = ipl1;
                    ipt[std::size_t(it2t3 - 2)] = ipti2, ipt[std::size_t(it2t3 - 1)] = ipti1, ipt[std::size_t(it2t3)] = ipl2;
                    if (std::size_t(jwl + 9) > iwl.size())
                        iwl.resize(iwl.size() * 2);
                    jwl += 8;
                    // All four outer sides are flagged, but nlf is fixed during a pass, so they
                    // wait for the next one.
                    const int flags[] = {ipl1, ipti1, ipti1, ipl2, ipl2, ipti2, ipti2, ipl1};
                    std::copy(std::begin(flags), std::end(flags), iwl.begin() + (jwl - 7));
                    // Two of the outer sides change triangle in the exchange; any on the border
                    // get their new owner here, whichever way they run.
                    for (int jlt3 = 3; jlt3 <= nlt3; jlt3 += 3) {
                        const int j1 = ipl[std::size_t(jlt3 - 2)], j2 = ipl[std::size_t(jlt3 - 1)];
                        if ((j1 == ipl1 && j2 == ipti2) || (j2 == ipl1 && j1 == ipti2))
                            ipl[std::size_t(jlt3)] = itf[1];
                        if ((j1 == ipl2 && j2 == ipti1) || (j2 == ipl2 && j1 == ipti1))
                            ipl[std::size_t(jlt3)] = itf[2];
                    }
                }
                const int nlfc = nlf;
                nlf = jwl / 2;
                if (nlf == nlfc)
                    break;
                jwl = 0;
                for (int jwl1 = (nlfc + 1) * 2; jwl1 <= nlf * 2; jwl1 += 2) {
                    jwl += 2;
                    iwl[std::size_t(jwl - 1)] = iwl[std::size_t(jwl1 - 1)];
                    iwl[std::size_t(jwl)] = iwl[std::size_t(jwl1)];
                }
                nlf = jwl / 2;
            }
        }
        NumTriangles = nt0;
        NumLines = nl0;
        // Cuts off the working space, leaving the filler entry and three entries per record.
        IPT.resize(std::size_t(3 * nt0 + 1));
        IPL.resize(std::size_t(3 * nl0 + 1));
    }
};

}  // namespace duz::charttest
