/*
 * Computes three kinds of derived points from source series and sets up gallery samples for two of
 * them. Each AddPoints clears the function's own series and refills it, so a source without enough
 * points leaves an empty result. Crossings and the centre are worked out in axis values, while the
 * hull is worked out in screen positions and converted back, which makes it depend on the chart's
 * canvas, axis scales and depth.
 */
#include "chart/series/GeometryFunctions.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/engine/SeriesSource.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/series/LineSeries.h"

#include <vector>

namespace duz {

void TCrossPointsFunction::Publish(TPublisher&) {}
void TPerimeterFunction::Publish(TPublisher&) {}
void TCentroidDuzFunction::Publish(TPublisher&) {}
DUZ_IMPLEMENT_CLASS(TCrossPointsFunction, TDuzFunction)
DUZ_IMPLEMENT_CLASS(TPerimeterFunction, TDuzFunction)
DUZ_IMPLEMENT_CLASS(TCentroidDuzFunction, TDuzFunction)

// --- cross points -------------------------------------------------------------------------

TCrossPointsFunction::TCrossPointsFunction(TComponent* AOwner) : TDuzFunction(AOwner)
{
    CanUsePeriod = false;
}

void TCrossPointsFunction::AddPoints(TChartSeries*)
{
    // The argument is ignored: both lines come from the series' own data sources, the first two in
    // the list. If either is missing or is not a chart series, the method returns before Clear and
    // the earlier points stay.
    TChartSeries* own = ParentSeries();
    if (!own || !own->HasDataSources() || own->DataSources()->Count() < 2)
        return;
    auto* a = dynamic_cast<TChartSeries*>(own->DataSources()->Get(0));
    auto* b = dynamic_cast<TChartSeries*>(own->DataSources()->Get(1));
    if (!a || !b)
        return;
    own->Clear();
    if (a->Count() < 2 || b->Count() < 2)
        return;
    const TChartValueList* va = ValueList(a);
    const TChartValueList* vb = ValueList(b);
    const TChartValueList* xa = a->NotMandatoryValueList();
    const TChartValueList* xb = b->NotMandatoryValueList();
    int i = 0, j = 0;
    bool found = false;
    double lastX = 0, lastY = 0;
    // Walks both lines together, testing segment i of a against segment j of b and then moving on
    // past the segment that ends first in X. Both X lists must ascend for this to meet each
    // overlapping pair. With a at X 0, 2, 4 and b at X 0, 1, 4 the pairs tested are (0,0), (0,1)
    // and (1,1).
    while (i < a->Count() - 1 && j < b->Count() - 1) {
        double x = 0, y = 0;
        // A crossing at a point of both lines touches every pair of segments meeting there:
        // it is one crossing.
        if (CrossingLines(xa->GetValue(i), va->GetValue(i), xa->GetValue(i + 1), va->GetValue(i + 1), xb->GetValue(j),
                          vb->GetValue(j), xb->GetValue(j + 1), vb->GetValue(j + 1), x, y)
            && !(found && x == lastX && y == lastY)) {
            own->AddXY(x, y);
            found = true;
            lastX = x;
            lastY = y;
        }
        // When both segments end at the same X, a moves first and b on the next round, so a shared
        // point can turn up in successive pairs; comparing with the last crossing filters these
        // out.
        if (xb->GetValue(j + 1) >= xa->GetValue(i + 1))
            ++i;
        else
            ++j;
    }
}

void TCrossPointsFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    if (!Chart || Chart->SeriesCount() == 0)
        return;
    TChartSeries* first = Chart->Series(0);
    first->SetTitle(DuzMsg_Data + QStringLiteral(" 1"));
    if (Chart->SeriesCount() == 1) {
        // A chart with one series gets a second of the same class, so that Series(1) below exists.
        auto* same = dynamic_cast<TChartSeries*>(first->ClassInfo().Factory(first->Owner()));
        if (!same)
            return;
        same->SetParentChart(Chart);
    }
    TChartSeries* second = Chart->Series(1);
    second->SetTitle(DuzMsg_Data + QStringLiteral(" 2"));
    second->FillSampleValues(first->Count());
    auto* crossings = new TPointSeries(first->Owner());
    crossings->SetParentChart(Chart);
    // Both sources are added within one update, before the function is attached, because AddPoints
    // needs two of them.
    crossings->BeginUpdate();
    crossings->InternalAddDataSource(first);
    crossings->InternalAddDataSource(second);
    crossings->EndUpdate();
    crossings->SetFunction(this);
    crossings->Pointer()->SetStyle(psCircle);
    // Random samples may not cross: new ones are tried a few times.
    for (int attempt = 0; attempt <= 10 && crossings->Count() == 0; ++attempt) {
        second->FillSampleValues(first->Count());
        ReCalculate();
    }
}

// --- perimeter ----------------------------------------------------------------------------

TPerimeterFunction::TPerimeterFunction(TComponent* AOwner) : TDuzFunction(AOwner)
{
    CanUsePeriod = false;
    SingleSource = true;
}

void TPerimeterFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* own = ParentSeries();
    if (!own)
        return;
    own->Clear();
    TCustomAxisPanel* chart = Source ? Source->ParentChart() : nullptr;
    if (!Source || Source->Count() == 0 || !chart || !chart->Canvas())
        return;
    // Screen positions mean nothing on an axis that has no length yet or whose range is a single
    // value, so such an axis gets its limits before any point is converted.
    for (TChartAxis* axis : {Source->GetHorizAxis(), Source->GetVertAxis()})
        if (axis && (axis->IAxisSize == 0 || axis->Maximum() == axis->Minimum()))
            axis->AdjustMaxMin();
    std::vector<TPoint> points;
    points.reserve(std::size_t(Source->Count()));
    for (int i = 0; i < Source->Count(); ++i)
        points.push_back(chart->Canvas()->Calculate3DPosition(Source->CalcXPos(i), Source->CalcYPos(i), Source->MiddleZ));
    // The hull replaces the contents of points in place; from here on it holds only corner points.
    ConvexHull(points);
    // The corners must stay in the order they run round the hull; sorting them by X would make the
    // outline cross itself.
    own->XValues()->SetOrder(loNone);
    for (const TPoint& p : points)
        own->AddXY(own->XScreenToValue(p.X), own->YScreenToValue(p.Y));
    // The first corner is added again to close the outline, so a hull of four corners gives five
    // points.
    if (!points.empty())
        own->AddXY(own->XScreenToValue(points[0].X), own->YScreenToValue(points[0].Y));
}

// --- centroid -----------------------------------------------------------------------------

const TClassInfo* TCentroidDuzFunction::GallerySource() const
{
    return &TPointSeries::StaticClassInfo();
}

void TCentroidDuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzFunction::PrepareForGallery(Chart);
    if (!Chart || Chart->SeriesCount() == 0)
        return;
    if (TChartSeries* own = ParentSeries()) {
        // The variable own is not used after this call: ParentSeries is asked again for the series
        // that now carries the function.
        ChangeSeriesType(own, TPointSeries::StaticClassInfo());
        if (auto* points = dynamic_cast<TCustomSeries*>(ParentSeries())) {
            points->Pointer()->SetStyle(psCircle);
            points->Pointer()->SetSize(8);
        }
    }
    // Takes the last series but one as the cloud, or the only series if there is just one.
    TChartSeries* cloud = Chart->Series(std::max(0, Chart->SeriesCount() - 2));
    cloud->BeginUpdate();
    cloud->Clear();
    for (int i = 0; i < 100; ++i) {
        // X is drawn in its own statement because C++ leaves the order of evaluating arguments
        // open; this way X always takes the first random number and Y the second.
        const double x = TChartSeries::RandomValue(1000);
        cloud->AddXY(x, TChartSeries::RandomValue(1000));
    }
    cloud->EndUpdate();
    // The margin of 100 keeps points at the extremes off the chart's edge: values from 5 to 990
    // give an axis from -95 to 1090.
    if (TChartAxis* axis = cloud->GetHorizAxis())
        axis->SetMinMax(cloud->XValues()->MinValue() - 100, cloud->XValues()->MaxValue() + 100);
    if (TChartAxis* axis = cloud->GetVertAxis())
        axis->SetMinMax(cloud->YValues()->MinValue() - 100, cloud->YValues()->MaxValue() + 100);
    if (auto* points = dynamic_cast<TCustomSeries*>(cloud)) {
        points->Pointer()->SetStyle(psCircle);
        points->Pointer()->SetSize(3);
        points->Pointer()->Pen()->Hide();
    }
}

void TCentroidDuzFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* own = ParentSeries();
    if (!own)
        return;
    own->Clear();
    if (!Source || Source->Count() == 0)
        return;
    // This is the middle of the range, not the average: X values 0, 1 and 10 give 5. Going through
    // float keeps about seven significant digits.
    const float cx = float((Source->XValues()->MinValue() + Source->XValues()->MaxValue()) * 0.5);
    const float cy = float((Source->YValues()->MinValue() + Source->YValues()->MaxValue()) * 0.5);
    if (own->YMandatory())
        own->AddXY(cx, cy);
    else
        own->AddXY(cy, cx);
}

}  // namespace duz
