/*
 * Ties a tool to one axis and keeps it in the chart that the axis belongs to. SetAxis asks
 * ChartOfAxis for the chart, stores the axis and moves the tool there, while Assign copies only
 * the pointer before its base runs. DefineAxisID streams the axis as an index and restores it
 * through the setter it is given.
 */
#include "chart/engine/AxisTool.h"

#include "chart/canvas/DuzStream.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"

namespace duz {

DUZ_IMPLEMENT_CLASS_F(TDuzCustomToolAxis, TDuzCustomTool, nullptr)

void TDuzCustomToolAxis::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TDuzCustomToolAxis*>(Source))
        FAxis = s->FAxis;
    TDuzCustomTool::Assign(Source);
}

TCustomDuzPanel* TDuzCustomToolAxis::ChartOfAxis(TChartAxis* Value) const
{
    return Value ? Value->ParentChart() : nullptr;
}

void TDuzCustomToolAxis::SetAxis(TChartAxis* Value)
{
    TCustomDuzPanel* chart = Value ? ChartOfAxis(Value) : nullptr;
    // An unchanged axis still goes on when its chart differs from the tool's, so the tool can
    // follow it.
    if (FAxis == Value && (!Value || chart == ParentPanel()))
        return;
    FAxis = Value;
    SetParentChart(chart);
    Repaint();
}

void DefineAxisID(TFiler& Filer, TCustomChartElement* Tool, TChartAxis* Axis,
                  const std::function<void(TChartAxis*)>& SetAxis)
{
    TCustomDuzPanel* chart = Tool->ParentPanel();
    // The writer uses the chart found above; the reader asks again when it runs.
    Filer.DefineProperty(
        QStringLiteral("AxisID"),
        [Tool, SetAxis](TReader& R) {
            const int index = int(R.ReadInteger());
            // Read before the tool belongs to a chart, the index has nothing to refer to.
            // Through SetAxis: tools hook into the axis they are given.
            if (Tool->ParentPanel())
                SetAxis(Tool->ParentPanel()->AxisAt(index));
        },
        [Axis, chart](TWriter& W) { W.WriteInteger(chart->AxisIndexOf(Axis)); }, Axis && chart);
}

void TDuzCustomToolAxis::DefineProperties(TFiler& Filer)
{
    TDuzCustomTool::DefineProperties(Filer);
    DefineAxisID(Filer, this, FAxis, [this](TChartAxis* Axis) { SetAxis(Axis); });
}

}  // namespace duz
