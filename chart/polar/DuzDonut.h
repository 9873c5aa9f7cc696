// A pie with a hole in the middle.
#pragma once

#include "chart/series/PieSeries.h"

namespace duz {

class TDonutSeries : public TPieSeries {
    DUZ_CLASS(TDonutSeries)
    DUZ_PUBLISH
public:
    explicit TDonutSeries(TComponent* AOwner = nullptr);
    QString GetEditorClass() const override { return QStringLiteral("TDonutSeriesEditor"); }
    // The hole of a donut source is taken; a source without a hole leaves the half-radius one.
    void AssignFormatting(const TChartSeries* Source) override;
};

void RegisterDuzDonutUnit();
void UnRegisterDuzDonutUnit();

}  // namespace duz
