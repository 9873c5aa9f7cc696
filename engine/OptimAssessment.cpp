/*
 * Finds the probability of failure by summing histogram classes until the failure value H is
 * passed, then stepping back to what lies below H. Whichever side the search starts from, a hit
 * leaves found at the class just past H and S as the sum of classes 1..found, so the interpolation
 * is shared. AssessChartBuffer passes the chart buffer and project settings through this
 * calculation and stores the result in Kvantil.
 */
#include "engine/OptimAssessment.h"

#include "engine/RunState.h"

double FailureProbability(const tPoleP& classes, int n, double x1, double h, double H, bool fromLeft,
                          bool pointClasses, double pf0, double zoneOne)
{
    n = std::clamp(n, 0, MaxTridy);
    if (n < 1)
        return zoneOne > 0 ? zoneOne : 1;
    const double xn = x1 + (n - 1) * h;
    if (xn < H)
        return 1;
    // Position compared with H: the class value itself, or the lower edge of an interval class,
    // half a width below its middle.
    auto x = [&](int i) { return pointClasses ? x1 + (i - 1) * h : x1 + (i - 1.5) * h; };
    long double S = 0;
    int found = 0;
    if (fromLeft) {
        for (int i = 1; i <= n; ++i) {
            S += classes[i];
            if (x(i) > H) {
                found = i;
                break;
            }
        }
    } else {
        long double total = 0;
        for (int i = 1; i <= n; ++i)
            total += classes[i];
        for (int i = n; i >= 1; --i) {
            S += classes[i];
            if (x(i) < H) {
                // The sum of classes 1..i, taken from the total so the two sides add up.
                S = total - (S - classes[i]);
                found = i + 1 <= n ? i + 1 : 0;
                if (found)
                    S += classes[found];
                break;
            }
        }
    }
    if (!found)
        return zoneOne > 0 ? zoneOne : 1;
    const int i = found;
    // Stays 0 when class 1 already lies past H, which gives 0 from the left and 1 from the right.
    double atH = 0;
    if (i > 1) {
        const int k = i - 1;
        if (pointClasses) {
            atH = double(S - classes[i]);
        } else {
            // Lower edge of class k. With x1 = 0, h = 1, H = 0.25 and classes 0.2, 0.3, 0.5, found
            // is 2, a is -0.5 and atH is 0 + 0.2 * 0.75 = 0.15.
            const double a = x1 + (i - 2.5) * h;
            const double Pa = double(S - classes[i] - classes[k]);
            const double Pb = double(S - classes[i]);
            // pf0 is counted against 0 from the left; any other failure value or side
            // takes the interpolated value.
            if (pf0 > 0 && H == 0 && fromLeft)
                atH = pf0;
            else if (Pb - Pa == 0)
                atH = Pa;
            else
                atH = Pa + classes[k] * (H - a) / h;
        }
    }
    if (!fromLeft)
        atH = 1 - atH;  // from the right the failure side lies above H
    return atH + zoneOne;
}

double AssessChartBuffer(bool fromLeft)
{
    ProjectData& p = Project();
    const tPolePP& para = p.PoleParaGraf;
    p.Kvantil = FailureProbability(p.PoleGraf, PocetTrid(para), para[2], para[5], p.HodnotaPoruchy, fromLeft,
                                   p.TypHistVysPurDis, RunGlobals().pf0, p.Kvantil_od_1);
    return p.Kvantil;
}
