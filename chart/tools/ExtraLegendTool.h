// A second legend on the chart, listing the values of one series at a place of its own.
#pragma once

#include "chart/engine/ChartLists.h"

#include <memory>

namespace duz {

class TChartLegend;

class TExtraLegendTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TExtraLegendTool)
    DUZ_PUBLISH
public:
    using TDuzCustomToolSeries::TDuzCustomToolSeries;
    ~TExtraLegendTool() override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void SetSeries(TChartSeries* Value) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TExtraLegendEditor"); }

    // Created on first read, with a custom position (its default) and one row per value.
    TChartLegend* Legend();
    bool HasLegend() const { return FLegend != nullptr; }
    void SetLegend(const TChartLegend* Value);

private:
    std::unique_ptr<TChartLegend> FLegend;
};

}  // namespace duz
