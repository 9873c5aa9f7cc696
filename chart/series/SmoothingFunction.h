// The smoothing function: a series filled with a B-spline through or near the points of
// its source, and its registration.
#pragma once

#include "chart/engine/DuzFunction.h"

#include <QString>

namespace duz {

// Fills its series with a smoothed copy of a source series, sampled from a cubic
// B-spline through (or near) the source points; at most 601 points per smoothing.
class TSmoothingFunction : public TDuzFunction {
    DUZ_CLASS(TSmoothingFunction)
    DUZ_PUBLISH
public:
    explicit TSmoothingFunction(TComponent* AOwner = nullptr);

    bool Interpolate() const { return FInterpolate; }
    void SetInterpolate(bool Value);
    int Factor() const { return FFactor; }
    void SetFactor(int Value);

    // Clears the function's series and fills it from Source.
    void AddPoints(TChartSeries* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TSmoothFuncEditor"); }
    // The gallery preview: ten sample values smoothed by a wide, faint line.
    void PrepareForGallery(TCustomAxisPanel* Chart) override;

private:
    bool FInterpolate = true;
    int FFactor = 4;
};

// Start-up and shut-down of the smoothing function in the gallery's "Extended" page.
void RegisterDuzSmoothingFunction();
void UnRegisterDuzSmoothingFunction();

}  // namespace duz
