// Grid transpose (X by Z) and series transpose (rows by columns).
#include "chart/tools/TransposeTools.h"

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/Watched.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/Grid3D.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace duz {

// --- grid transpose --------------------------------------------------------------------------

void TGridTransposeTool::Publish(TPublisher& p)
{
    auto b = p.For<TGridTransposeTool>();
    b.Boolean("Active", &TGridTransposeTool::Active, &TGridTransposeTool::SetActive).Default(1);
    b.Component<TCustom3DGridSeries>("Series", &TGridTransposeTool::Series, &TGridTransposeTool::SetSeries);
}
DUZ_IMPLEMENT_CLASS(TGridTransposeTool, TDuzCustomTool)

QString TGridTransposeTool::Description() const
{
    return DuzMsg_GridTranspose;
}

QString TGridTransposeTool::LongDescription() const
{
    return DuzMsg_GridTranspDesc;
}

void TGridTransposeTool::SetSeries(TCustom3DGridSeries* Value)
{
    SetWatched(this, FSeries, Value);
}

void TGridTransposeTool::Notification(TComponent* AComponent, TOperation Operation)
{
    TDuzCustomTool::Notification(AComponent, Operation);
    // This is told of other components going away too, so the pointer is compared before it is
    // dropped.
    if (Operation == opRemove && AComponent == FSeries)
        FSeries = nullptr;
}

void TGridTransposeTool::Transpose()
{
    if (!Active() || !FSeries)
        return;
    // The swapped points are collected in a separate series first, because FSeries is both source
    // and target and its lists are still being read in the loop.
    auto transposed = std::make_unique<TCustom3DGridSeries>();
    // The grid size goes with the values: columns become rows.
    transposed->SetNumXValues(FSeries->NumZValues());
    transposed->SetNumZValues(FSeries->NumXValues());
    transposed->Clear();
    const TChartValueList* x = FSeries->XValues();
    const TChartValueList* y = FSeries->YValues();
    const TChartValueList* z = FSeries->ZValues();
    // X and Z trade places and Y stays: a cell at X 2, Z 5 with Y 7 is added at X 5, Z 2 with Y 7.
    // Labels and point colours are not passed on.
    for (int i = 0; i < FSeries->Count(); ++i)
        transposed->AddXYZ(z->GetValue(i), y->GetValue(i), x->GetValue(i));
    // Has to be read before AssignValues, which replaces it.
    const TCustom3DPalette palette = FSeries->Palette();
    FSeries->AssignValues(transposed.get());
    // Taking the values rebuilds the palette; the user's palette stays.
    FSeries->SetPalette(palette);
}

// --- series transpose ---------------------------------------------------------------------------

void TTransposeSeriesTool::Publish(TPublisher& p)
{
    auto b = p.For<TTransposeSeriesTool>();
    b.Boolean("Active", &TTransposeSeriesTool::Active, &TTransposeSeriesTool::SetActive).Default(1);
}
DUZ_IMPLEMENT_CLASS(TTransposeSeriesTool, TDuzCustomTool)

QString TTransposeSeriesTool::Description() const
{
    return DuzMsg_TransposeSeries;
}

QString TTransposeSeriesTool::LongDescription() const
{
    return DuzMsg_TransposeSeriesDesc;
}

void TTransposeSeriesTool::Transpose()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || chart->SeriesCount() == 0)
        return;
    // A copy of the list, taken before AddSeries extends the chart's own one. It fixes which
    // series are sources and which are deleted at the end.
    const std::vector<TChartSeries*> old = chart->SeriesList().Items();
    // The longest series decides how many new ones are made. Series of 4, 2 and 4 points give 4
    // new series of 3 points each.
    int M = 0;
    for (TChartSeries* s : old)
        M = std::max(M, s->Count());
    TChartSeries* first = old.front();
    for (int v = 0; v < M; ++v) {
        // The new series take the class and the owner of the first old one, whatever the classes
        // of the others.
        auto* series = dynamic_cast<TChartSeries*>(CreateObject(first->ClassInfo(), first->Owner()));
        if (!series)
            return;
        chart->AddSeries(series);
        for (TChartSeries* s : old) {
            // A short series still gets a place, as a null point, so that point k of each new
            // series belongs to old series k.
            if (v >= s->Count()) {
                series->AddNull(QString());
                continue;
            }
            const double value = s->MandatoryValueList()->GetValue(v);
            // A null point stays null but keeps its stored value.
            if (s->IsNull(v))
                series->AddNull(value);
            else
                series->Add(value, QString(), clDuzColor);
        }
    }
    // Deleted last, since the loop above reads their values until its final round. Pointers to the
    // old series held elsewhere are invalid from here on.
    for (TChartSeries* s : old)
        delete s;
}

}  // namespace duz
