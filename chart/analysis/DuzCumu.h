// The running total of a source's values, point by point.
#pragma once

#include "chart/engine/DuzFunction.h"

namespace duz {

class TCumulative : public TDuzFunction {
    DUZ_CLASS(TCumulative)
    DUZ_PUBLISH
public:
    explicit TCumulative(TComponent* AOwner = nullptr);
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    // The value at First plus the last total made (only the first value of a longer
    // period counts).
    double Calculate(TChartSeries* Source, int First, int Last) override;
    // The total made up to the index before, plus every source's value at the index.
    double CalculateMany(const std::vector<TComponent*>& SourceSeriesList, int ValueIndex) override;
};

// Start-up and shut-down of the cumulative function on the gallery page "Extended".
void RegisterDuzCumuUnit();
void UnRegisterDuzCumuUnit();

}  // namespace duz
