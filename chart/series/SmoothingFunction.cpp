/*
 * Fills the function's series with points sampled from a B-spline over a source series, and
 * registers the function once in the gallery. A changed setting triggers a recalculation.
 * AddPoints clears the target, sets its sort orders, loads the spline and samples it evenly from
 * start to end.
 */
#include "chart/series/SmoothingFunction.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/series/BSpline.h"

#include <algorithm>

namespace duz {

void TSmoothingFunction::Publish(TPublisher& p)
{
    auto b = p.For<TSmoothingFunction>();
    b.Boolean("Interpolate", &TSmoothingFunction::Interpolate, &TSmoothingFunction::SetInterpolate).Default(1);
    b.Integer("Factor", &TSmoothingFunction::Factor, &TSmoothingFunction::SetFactor).Default(4);
}
DUZ_IMPLEMENT_CLASS(TSmoothingFunction, TDuzFunction)

TSmoothingFunction::TSmoothingFunction(TComponent* AOwner) : TDuzFunction(AOwner)
{
    CanUsePeriod = false;
    SingleSource = true;
    InternalSetPeriod(1);
}

void TSmoothingFunction::SetInterpolate(bool Value)
{
    if (FInterpolate != Value) {
        FInterpolate = Value;
        ReCalculate();
    }
}

void TSmoothingFunction::SetFactor(int Value)
{
    if (FFactor != Value) {
        // Zero and negative factors become 1, so at least one fragment per source point is asked
        // for before the spline's limit applies.
        FFactor = std::max(1, Value);
        ReCalculate();
    }
}

void TSmoothingFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* S = ParentSeries();
    if (!S || !Source)
        return;
    // Cleared before the source is counted, so an empty source leaves an empty series.
    S->Clear();
    if (!S->HasZValues) {
        // Ascending order goes to the list holding the curve's argument. Series with z values keep
        // their own orders.
        if (S->YMandatory() == Source->YMandatory()) {
            S->NotMandatoryValueList()->SetOrder(loAscending);
            S->MandatoryValueList()->SetOrder(loNone);
            S->CalcVisiblePoints = true;
        } else {
            S->NotMandatoryValueList()->SetOrder(loNone);
            S->MandatoryValueList()->SetOrder(loAscending);
            S->CalcVisiblePoints = false;
        }
    }
    const int n = Source->Count();
    if (n == 0)
        return;
    const TChartValueList* values = ValueList(Source);
    TBSpline spline;
    for (int i = 0; i < n; ++i) {
        // The spline's first coordinate is the argument. When the target's Y values are not
        // mandatory it comes from the source's Y list, and the AddXY calls below swap the
        // coordinates back.
        const double x = S->YMandatory() ? Source->XValues()->GetValue(i) : Source->YValues()->GetValue(i);
        spline.AddPoint(x, values->GetValue(i));
    }
    spline.SetInterpolated(FInterpolate);
    // The product is formed in 64 bits and limited before the cast, so a large source cannot
    // overflow int. Ten points at factor 4 want 40 fragments, which give 41 points.
    const long long wanted = (long long)n * FFactor;
    spline.SetFragments(int(std::min<long long>(wanted, TBSpline::MaxFragments)));
    const int fragments = spline.Fragments();
    S->BeginUpdate();
    for (int k = 0; k <= fragments; ++k) {
        // With zero fragments the loop runs once, and the parameter is set to 0 instead of
        // dividing by zero.
        const TVertex v = spline.Value(fragments == 0 ? 0.0 : double(k) / fragments);
        if (S->YMandatory())
            S->AddXY(v.X, v.Y);
        else
            S->AddXY(v.Y, v.X);
    }
    S->EndUpdate();
}

void TSmoothingFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    if (!Chart || Chart->SeriesCount() == 0)
        return;
    TDuzFunction::PrepareForGallery(Chart);
    Chart->Series(0)->FillSampleValues(10);
    // The last series of the chart gets the wide, faint line, while the sample values go into the
    // first.
    TChartSeries* last = Chart->Series(Chart->SeriesCount() - 1);
    last->SetTransparency(70);
    last->Pen()->SetWidth(10);
    SetFactor(8);
}

namespace {
bool SmoothingRegistered()
{
    // An entry counts as present when its function class is this very class info; captions are not
    // compared.
    const TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int i = 0; i < types.Count(); ++i)
        if (types[i]->FunctionClass == &TSmoothingFunction::StaticClassInfo())
            return true;
    return false;
}
}  // namespace

void RegisterDuzSmoothingFunction()
{
    if (SmoothingRegistered())
        return;
    RegisterDuzFunction(TSmoothingFunction::StaticClassInfo(), &DuzMsg_FunctionSmooth, &DuzMsg_GalleryExtended, 1);
}

void UnRegisterDuzSmoothingFunction()
{
    UnRegisterDuzFunctions({&TSmoothingFunction::StaticClassInfo()});
}

}  // namespace duz
