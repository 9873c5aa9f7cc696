// Two one-shot tools: swapping the X and Z coordinates of a 3D grid series, and turning a
// chart's series into points and its points into series.
#pragma once

#include "chart/engine/ChartLists.h"

namespace duz {

class TCustom3DGridSeries;

class TGridTransposeTool : public TDuzCustomTool {
    DUZ_CLASS(TGridTransposeTool)
    DUZ_PUBLISH
public:
    using TDuzCustomTool::TDuzCustomTool;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TGridTransposeToolEdit"); }

    // Cleared when the series is destroyed, so the button never works on a freed series.
    TCustom3DGridSeries* Series() const { return FSeries; }
    void SetSeries(TCustom3DGridSeries* Value);
    void Transpose();

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TCustom3DGridSeries* FSeries = nullptr;
};

class TTransposeSeriesTool : public TDuzCustomTool {
    DUZ_CLASS(TTransposeSeriesTool)
    DUZ_PUBLISH
public:
    using TDuzCustomTool::TDuzCustomTool;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TTransposeSeriesToolEdit"); }
    void Transpose();
};

}  // namespace duz
