// The count of points: of a period, of the whole source, or of the sources having a
// point at an index.
#pragma once

#include "chart/engine/DuzFunction.h"

namespace duz {

class TCountDuzFunction : public TDuzFunction {
    DUZ_CLASS(TCountDuzFunction)
public:
    using TDuzFunction::TDuzFunction;
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    // Null points count like any other.
    double Calculate(TChartSeries* Source, int First, int Last) override;
    double CalculateMany(const std::vector<TComponent*>& SourceSeriesList, int ValueIndex) override;
};

// Start-up and shut-down of the count function on the gallery page "Standard".
void RegisterDuzCountUnit();
void UnRegisterDuzCountUnit();

}  // namespace duz
