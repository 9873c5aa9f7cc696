// The smoothing option of a series' polylines: the points become a B-spline curve with
// Factor curve points per input point.
#pragma once

#include "chart/canvas/Geometry.h"
#include "chart/canvas/Persistent.h"

#include <vector>

namespace duz {

class TCustomChartElement;

class TSmoothPoints : public TPersistent {
    DUZ_CLASS(TSmoothPoints)
    DUZ_PUBLISH
public:
    explicit TSmoothPoints(TCustomChartElement* ASeries = nullptr);
    // Copies Active only: Interpolate stays the target's own.
    void Assign(const TPersistent* Source) override;

    bool Active() const { return FActive; }
    void SetActive(bool Value);
    bool Interpolate() const { return FInterpolate; }
    void SetInterpolate(bool Value);

    // n points give n * Factor + 1 curve points, from the spline's start to its end.
    std::vector<TPoint> Calculate(const std::vector<TPoint>& P) const;
    std::vector<TPointFloat> CalculateFloat(const std::vector<TPointFloat>& P) const;

    TCustomChartElement* ISeries;
    int Factor = 4;

private:
    bool FActive = false;
    bool FInterpolate = false;
};

}  // namespace duz
