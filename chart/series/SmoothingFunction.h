#pragma once

#include "chart/canvas/Persistent.h"

#include <QString>

namespace duz {

class TChartSeries;
class TCustomAxisPanel;

// Fills its series with a smoothed copy of a source series, sampled from a cubic
// B-spline through (or near) the source points; at most 601 points per smoothing.
class TSmoothingFunction : public TComponent {
    DUZ_CLASS(TSmoothingFunction)
    DUZ_PUBLISH
public:
    explicit TSmoothingFunction(TComponent* AOwner = nullptr);

    bool Interpolate() const { return FInterpolate; }
    void SetInterpolate(bool Value);
    int Factor() const { return FFactor; }
    void SetFactor(int Value);
    double Period() const { return 1; }
    bool CanUsePeriod() const { return false; }
    bool SingleSource() const { return true; }

    TChartSeries* ParentSeries() const { return FParent; }
    void SetParentSeries(TChartSeries* Value) { FParent = Value; }
    TChartSeries* Source() const { return FSource; }
    void SetSource(TChartSeries* Value) { FSource = Value; }

    // Clears the function's series and fills it from Source.
    void AddPoints(TChartSeries* Source);
    void ReCalculate();
    QString GetEditorClass() const { return QStringLiteral("TSmoothFuncEditor"); }
    // The gallery preview: ten sample values smoothed by a wide, faint line.
    void PrepareForGallery(TCustomAxisPanel* Chart);

private:
    bool FInterpolate = true;
    int FFactor = 4;
    TChartSeries* FParent = nullptr;
    TChartSeries* FSource = nullptr;
};

// Start-up and shut-down of the smoothing function in the gallery's "Extended" page.
void RegisterDuzSmoothingFunction();
void UnRegisterDuzSmoothingFunction();

}  // namespace duz
