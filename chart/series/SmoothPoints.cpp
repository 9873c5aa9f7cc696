/*
 * Turns a polyline into a denser B-spline curve, sampled at even steps of the spline parameter.
 * Calculate widens integer points to floating point, leaves the work to CalculateFloat and rounds
 * the result.
 */
#include "chart/series/SmoothPoints.h"

#include "chart/engine/ChartElements.h"
#include "chart/series/BSpline.h"

#include <cmath>

namespace duz {

void TSmoothPoints::Publish(TPublisher& p)
{
    auto b = p.For<TSmoothPoints>();
    b.Boolean("Active", &TSmoothPoints::Active, &TSmoothPoints::SetActive).Default(0);
    b.Boolean("Interpolate", &TSmoothPoints::Interpolate, &TSmoothPoints::SetInterpolate).Default(0);
}
DUZ_IMPLEMENT_CLASS(TSmoothPoints, TPersistent)

TSmoothPoints::TSmoothPoints(TCustomChartElement* ASeries) : ISeries(ASeries) {}

void TSmoothPoints::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TSmoothPoints*>(Source)) {
        // Uses the setter, so a linked element takes part in the change as in a direct call.
        SetActive(s->FActive);
        return;
    }
    TPersistent::Assign(Source);
}

void TSmoothPoints::SetActive(bool Value)
{
    // SetBooleanProperty receives the field itself along with the new value; without an element
    // the field is simply written.
    if (ISeries)
        ISeries->SetBooleanProperty(FActive, Value);
    else
        FActive = Value;
}

void TSmoothPoints::SetInterpolate(bool Value)
{
    if (ISeries)
        ISeries->SetBooleanProperty(FInterpolate, Value);
    else
        FInterpolate = Value;
}

std::vector<TPoint> TSmoothPoints::Calculate(const std::vector<TPoint>& P) const
{
    std::vector<TPointFloat> f;
    f.reserve(P.size());
    for (const TPoint& p : P)
        f.push_back(TPointFloat{double(p.X), double(p.Y)});
    const std::vector<TPointFloat> s = CalculateFloat(f);
    std::vector<TPoint> result;
    result.reserve(s.size());
    for (const TPointFloat& v : s)
        result.push_back(TPoint{int(std::nearbyint(v.X)), int(std::nearbyint(v.Y))});
    return result;
}

std::vector<TPointFloat> TSmoothPoints::CalculateFloat(const std::vector<TPointFloat>& P) const
{
    TBSpline spline;
    for (const TPointFloat& p : P) {
        spline.AddPoint(p.X, p.Y);
        // The index passed is the count after the addition, so the first point is addressed as 1.
        spline.SetKnuckle(spline.NumberOfPoints(), false);
    }
    spline.SetInterpolated(FInterpolate);
    // Three points with Factor 4 give 12 fragments; the loop below runs k from 0 to 12 and yields
    // 13 curve points.
    const int fragments = int(P.size()) * Factor;
    spline.SetFragments(fragments);
    std::vector<TPointFloat> result;
    // No points, or a Factor of zero or less, gives an empty curve and keeps the division below
    // from a zero divisor.
    if (P.empty() || fragments <= 0)
        return result;
    result.reserve(std::size_t(fragments) + 1);
    for (int k = 0; k <= fragments; ++k) {
        const TVertex v = spline.Value(double(k) / fragments);
        result.push_back(TPointFloat{v.X, v.Y});
    }
    return result;
}

}  // namespace duz
