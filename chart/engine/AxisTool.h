// The base of the tools that work on one axis of a chart, and the storage of that axis.
#pragma once

#include "chart/engine/ChartLists.h"

#include <functional>

namespace duz {

class TDuzCustomToolAxis : public TDuzCustomTool {
    DUZ_CLASS(TDuzCustomToolAxis)
public:
    using TDuzCustomTool::TDuzCustomTool;
    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;
    TChartAxis* Axis() const { return FAxis; }
    virtual void SetAxis(TChartAxis* Value);
    TChartAxis* OwnAxis() const override { return FAxis; }
    void ReleaseAxis() override { SetAxis(nullptr); }
    void RestoreAxis(TChartAxis* Value) override { FAxis = Value; }
    // The chart the tool goes to with the axis (none for an axis in no chart).
    virtual TCustomDuzPanel* ChartOfAxis(TChartAxis* Value) const;
    QString GetEditorClass() const override { return QStringLiteral("TAxisToolEditor"); }

private:
    TChartAxis* FAxis = nullptr;
};

// A tool's axis stored as "AxisID" (its index in the chart's axis list), read back through
// SetAxis once the tool has its chart.
void DefineAxisID(TFiler& Filer, TCustomChartElement* Tool, TChartAxis* Axis,
                  const std::function<void(TChartAxis*)>& SetAxis);

}  // namespace duz
