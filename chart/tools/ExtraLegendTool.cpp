// The extra legend: a full legend object drawn after everything else.
#include "chart/tools/ExtraLegendTool.h"

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"

namespace duz {

TExtraLegendTool::~TExtraLegendTool() = default;

void TExtraLegendTool::Publish(TPublisher& p)
{
    auto b = p.For<TExtraLegendTool>();
    b.Boolean("Active", &TExtraLegendTool::Active, &TExtraLegendTool::SetActive).Default(1);
    b.Object<TChartLegend>("Legend", [](TExtraLegendTool& t) { return t.Legend(); },
                           [](TExtraLegendTool& t, TChartLegend* v) { t.SetLegend(v); });
    b.Component<TChartSeries>("Series", &TExtraLegendTool::Series, &TExtraLegendTool::SetSeries);
}
DUZ_IMPLEMENT_CLASS(TExtraLegendTool, TDuzCustomToolSeries)

QString TExtraLegendTool::Description() const
{
    return DuzMsg_ExtraLegendTool;
}

QString TExtraLegendTool::LongDescription() const
{
    return DuzMsg_ExtraLegendDesc;
}

TChartLegend* TExtraLegendTool::Legend()
{
    if (!FLegend) {
        FLegend = std::make_unique<TChartLegend>(ParentPanel());
        FLegend->DefaultCustom = true;
        FLegend->SetCustomPosition(true);
        FLegend->SetLegendStyle(lsValues);
    }
    return FLegend.get();
}

void TExtraLegendTool::SetLegend(const TChartLegend* Value)
{
    // Made on demand here too: settings given before the legend was first read are kept.
    Legend()->Assign(Value);
}

void TExtraLegendTool::SetParentChart(TCustomDuzPanel* Value)
{
    TDuzCustomToolSeries::SetParentChart(Value);
    if (FLegend)
        FLegend->SetParent(Value);
}

void TExtraLegendTool::SetSeries(TChartSeries* Value)
{
    TDuzCustomToolSeries::SetSeries(Value);
    // The legend follows at once: a freed series must not stay in it until the next
    // paint, as the legend page lays the legend out on its own.
    if (FLegend)
        FLegend->SetSeries(Value);
    Repaint();
}

void TExtraLegendTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomToolSeries::ChartEvent(AEvent);
    if (AEvent != cteAfterDraw || !ParentPanel() || !Series())
        return;
    TChartLegend* legend = Legend();
    legend->SetSeries(Series());
    if (!legend->Visible())
        return;
    legend->CalcRect();
    legend->DrawLegend();
}

}  // namespace duz
