/*
 * Lists the series that could feed another one, by walking the component tree under that series'
 * owner and adding each accepted candidate to one or both lists, with the series itself stored as
 * the row's object.
 */
#include "chart/editors/FunctionEditors.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesSource.h"
#include "platform/ui/StdControls.h"

#include <functional>

namespace duz {

void FillSeriesSources(::TStrings* Items, ::TStrings* Items2, TChartSeries* ASeries, bool AddCurrent)
{
    if (!ASeries)
        return;
    // Without an owner there is no tree to search, and both lists stay as they were.
    duz::TComponent* owner = ASeries->Owner();
    if (!owner)
        return;
    TCustomAxisPanel* chart = ASeries->ParentChart();
    // Held in a std::function so that the lambda can call itself for the children.
    std::function<void(duz::TComponent*)> visit = [&](duz::TComponent* Parent) {
        for (int i = 0; i < Parent->ComponentCount(); ++i) {
            duz::TComponent* c = Parent->Components(i);
            // Without a chart nobody is asked for a verdict, and every other series not in
            // internal use counts.
            if (auto* candidate = dynamic_cast<TChartSeries*>(c);
                candidate && candidate != ASeries && !candidate->IInternalUse && (!chart || chart->IsValidDataSource(ASeries, candidate))) {
                const QString text = SeriesTitleOrName(candidate, true);
                if (Items2)
                    Items2->SetObjectValue(Items2->Add(text), ObjectToTag(candidate));
                const bool current = ASeries->HasDataSources() && ASeries->DataSources()->IndexOf(candidate) >= 0;
                if (Items && (AddCurrent || !current))
                    Items->SetObjectValue(Items->Add(text), ObjectToTag(candidate));
            }
            // Children are visited whether or not their parent was accepted.
            visit(c);
        }
    };
    visit(owner);
}

}  // namespace duz
