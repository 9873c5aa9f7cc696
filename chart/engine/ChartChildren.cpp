// What a chart file stores below the chart (its series, tools and animations) and the
// clearing of a chart before one is read into it.
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"

#include <memory>
#include <vector>

namespace duz {

void TCustomChart::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    TCustomAxisPanel::GetChildren(Proc, Root);
    for (TDuzCustomTool* tool : std::vector<TDuzCustomTool*>(Tools().Items()))
        Proc(tool);
    for (TDuzCustomTool* animation : std::vector<TDuzCustomTool*>(Animations().Items()))
        Proc(animation);
}

void TCustomChart::ClearChart()
{
    const std::vector<TChartSeries*> series = SeriesList().Items();
    for (TChartSeries* s : series)
        if (s->DataSource())
            s->SetDataSource(nullptr);
    for (TChartSeries* s : series) {
        s->SetParentChart(nullptr);
        if (!s->ParentSeries)
            delete s;
    }
    SeriesList().Clear();
    // A tool may own others in the list (a scroll pager its overview): each is taken from
    // the list as it stands, never from a copy that could hold one freed already.
    for (TChartTools* list : {static_cast<TChartTools*>(&Tools()), static_cast<TChartTools*>(&Animations())})
        while (list->Count() > 0) {
            TDuzCustomTool* tool = list->Get(0);
            list->Remove(tool);
            delete tool;
        }
    Tools().Clear();
    Animations().Clear();
    for (TChartAxis* axis : Axes())
        axis->Items().Clear();
    Axes().Reset();
    CustomAxes()->Clear();

    std::unique_ptr<TObject> made(CreateObject(ClassInfo(), nullptr));
    std::unique_ptr<TCustomChart> fresh(dynamic_cast<TCustomChart*>(made.get()));
    if (fresh)
        made.release();
    else
        fresh = std::make_unique<TChart>();
    // The new chart's titles are made, so that Assign copies them too.
    fresh->Title();
    fresh->SubTitle();
    fresh->Foot();
    fresh->SubFoot();
    const int left = Left(), top = Top(), width = Width(), height = Height();
    Assign(fresh.get());
    SetBounds(left, top, width, height);
    Invalidate();
}

}  // namespace duz
