/*
 * Computes averages and change measures from a source series, mostly as one number per window of
 * points First..Last handed to Calculate; in several functions First = -1 stands for the whole
 * source. The exponential moving average works differently: it overrides AddPoints and writes its
 * result points itself. The smoothed average reads back its own last result, so its windows must
 * be evaluated in order. Setters recalculate only when a value really changes. ReCalculateSource
 * and CalculatedSeries run a function on a private series, which is how the smoothed average gets
 * its starting value.
 */
#include "chart/series/AverageFunctions.h"

#include "chart/canvas/DuzObject.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "platform/sys/ScopeExit.h"

#include <memory>

namespace duz {

void TMovingAverageFunction::Publish(TPublisher& p)
{
    auto b = p.For<TMovingAverageFunction>();
    // The declared defaults of both flags match the initial values of their fields, so the two
    // have to change together.
    b.Boolean("Weighted", &TMovingAverageFunction::Weighted, &TMovingAverageFunction::SetWeighted).Default(0);
    b.Boolean("WeightedIndex", &TMovingAverageFunction::WeightedIndex, &TMovingAverageFunction::SetWeightedIndex)
        .Default(0);
}
void TExpAverageFunction::Publish(TPublisher& p)
{
    auto b = p.For<TExpAverageFunction>();
    b.Float("Weight", &TExpAverageFunction::Weight, &TExpAverageFunction::SetWeight).Always();
}
void TExpMovAveFunction::Publish(TPublisher& p)
{
    auto b = p.For<TExpMovAveFunction>();
    b.Boolean("IgnoreNulls", &TExpMovAveFunction::IgnoreNulls, &TExpMovAveFunction::SetIgnoreNulls).Default(1);
}
void TSmoothedMovAvgFunction::Publish(TPublisher&) {}
void TMomentumFunction::Publish(TPublisher&) {}
void TMomentumDivFunction::Publish(TPublisher&) {}
void TPerformanceFunction::Publish(TPublisher&) {}
void TPercentChangeFunction::Publish(TPublisher&) {}
void TSlopeFunction::Publish(TPublisher&) {}
DUZ_IMPLEMENT_CLASS(TMovingAverageFunction, TDuzMovingFunction)
DUZ_IMPLEMENT_CLASS(TExpAverageFunction, TDuzMovingFunction)
DUZ_IMPLEMENT_CLASS(TExpMovAveFunction, TDuzFunction)
DUZ_IMPLEMENT_CLASS(TSmoothedMovAvgFunction, TDuzMovingFunction)
DUZ_IMPLEMENT_CLASS(TMomentumFunction, TDuzMovingFunction)
DUZ_IMPLEMENT_CLASS(TMomentumDivFunction, TDuzMovingFunction)
DUZ_IMPLEMENT_CLASS(TPerformanceFunction, TDuzMovingFunction)
DUZ_IMPLEMENT_CLASS(TPercentChangeFunction, TDuzMovingFunction)
DUZ_IMPLEMENT_CLASS(TSlopeFunction, TDuzMovingFunction)

void ReCalculateSource(TChartSeries* Series, TChartSeries* Source)
{
    if (!Series)
        return;
    Series->BeginUpdate();
    const ScopeExit endUpdate([&] { Series->EndUpdate(); });
    // Old results go first, so a series without a function ends up empty instead of keeping stale
    // points.
    Series->Clear();
    if (TDuzFunction* f = Series->FunctionType())
        f->AddPoints(Source);
}

std::unique_ptr<TChartSeries> CalculatedSeries(TDuzFunction* AFunction, TChartSeries* Source)
{
    auto series = std::make_unique<TChartSeries>(nullptr);
    // The function has to be attached before the refill, because ReCalculateSource finds it
    // through FunctionType.
    series->SetFunction(AFunction);
    ReCalculateSource(series.get(), Source);
    return series;
}

// --- moving average -----------------------------------------------------------------------

void TMovingAverageFunction::SetWeighted(bool Value)
{
    if (FWeighted != Value) {
        FWeighted = Value;
        ReCalculate();
    }
}

void TMovingAverageFunction::SetWeightedIndex(bool Value)
{
    if (FWeightedIndex != Value) {
        FWeightedIndex = Value;
        ReCalculate();
    }
}

void TMovingAverageFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzMovingFunction::PrepareForGallery(Chart);
    SetPeriod(10);
}

// The weighted modes divide the sum of value times weight by the sum of the weights, the plain
// mode by the number of points. Weighted wins when both flags are set. The values 10, 20, 30 give
// 20 in plain mode and (10 + 40 + 90) / 6 = 23.33 when weighted by position.
double TMovingAverageFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    if (First == -1) {
        First = 0;
        Last = Source->Count() - 1;
    }
    const TChartValueList* v = ValueList(Source);
    const TChartValueList* x = Source->NotMandatoryValueList();
    double sum = 0, weights = 0;
    for (int i = First; i <= Last; ++i) {
        if (FWeighted) {
            sum += v->GetValue(i) * x->GetValue(i);
            weights += x->GetValue(i);
        } else if (FWeightedIndex) {
            // Positions count from 1 within the window, so the oldest point still contributes and
            // the newest weighs most.
            const double w = i - First + 1;
            sum += v->GetValue(i) * w;
            weights += w;
        } else
            sum += v->GetValue(i);
    }
    // X weights may add up to zero, and an empty window has no weights; both give 0 instead of a
    // division by zero.
    if (FWeighted || FWeightedIndex)
        return weights == 0 ? 0 : sum / weights;
    const int n = Last - First + 1;
    // For an empty source First = -1 becomes the range 0..-1, so n is 0 and the untouched sum of 0
    // is returned.
    return n <= 0 ? sum : sum / n;
}

// --- exponential average ------------------------------------------------------------------

void TExpAverageFunction::SetWeight(double Value)
{
    if (Value < 0 || Value > 1)
        throw EDuzError(QStringLiteral("ExpAverage Weight must be between 0 and 1"));
    if (FWeight != Value) {
        FWeight = Value;
        ReCalculate();
    }
}

// Only the last two points up to Last matter, wherever the window starts, and earlier results are
// not fed back. With weight 0.2, a value of 20 after 10 gives 0.8 · 10 + 0.2 · 20 = 12.
double TExpAverageFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    if (First == -1)
        Last = Source->Count() - 1;
    if (Last < 0)
        return 0;
    const TChartValueList* v = ValueList(Source);
    // The first point has no predecessor to blend with, so it is returned unchanged.
    if (Last == 0)
        return v->GetValue(0);
    return (1 - FWeight) * v->GetValue(Last - 1) + FWeight * v->GetValue(Last);
}

// --- exponential moving average -----------------------------------------------------------

TExpMovAveFunction::TExpMovAveFunction(TComponent* AOwner) : TDuzFunction(AOwner)
{
    // AddPoints walks one source from start to end instead of window by window; the period enters
    // only through the blend factor.
    CanUsePeriod = false;
    SingleSource = true;
    InternalSetPeriod(10);
}

void TExpMovAveFunction::SetIgnoreNulls(bool Value)
{
    if (FIgnoreNulls != Value) {
        FIgnoreNulls = Value;
        ReCalculate();
    }
}

// Each result blends the new value into the running average e, which starts at the first value
// used. Period 9 gives k = 0.2, so the values 10 and 20 produce 10 and then 12.
void TExpMovAveFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* s = ParentSeries();
    if (!s || !Source)
        return;
    // Clearing comes before the checks, so a period of 0 or less, or a source with fewer than two
    // points, leaves an empty result.
    s->Clear();
    const int n = Source->Count();
    if (Period() <= 0 || n < 2)
        return;
    const double k = 2 / (Period() + 1);
    const TChartValueList* v = ValueList(Source);
    const TChartValueList* x = Source->NotMandatoryValueList();
    int start = 0;
    // With IgnoreNulls on, null marks are disregarded and the stored values of such points enter
    // the average; with it off, null points are left out. The search stops at the last point, so
    // start remains a valid index.
    if (!FIgnoreNulls)
        while (start < n - 1 && Source->IsNull(start))
            ++start;
    double e = v->GetValue(start);
    s->AddXY(x->GetValue(start), e);
    for (int i = start + 1; i < n; ++i) {
        // A skipped point adds nothing to the result and leaves e alone, so the average resumes
        // from the last value used.
        if (!FIgnoreNulls && Source->IsNull(i))
            continue;
        e = k * v->GetValue(i) + (1 - k) * e;
        s->AddXY(x->GetValue(i), e);
    }
}

// --- smoothed moving average --------------------------------------------------------------

void TSmoothedMovAvgFunction::DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource)
{
    // The plain average must be computed before the base calculation starts, because Calculate
    // returns its first result for the window that begins at point 0.
    const auto first = CalculatedSeries<TMovingAverageFunction>(Period(), Source);
    IFirstMovAvg = first->Count() > 0 ? first->YValues()->GetValue(0) : 0;
    TDuzMovingFunction::DoCalculation(Source, NotMandatorySource);
}

void TSmoothedMovAvgFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzMovingFunction::PrepareForGallery(Chart);
    SetPeriod(10);
}

double TSmoothedMovAvgFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    if (First == 0)
        return IFirstMovAvg;
    const double p = Period();
    TChartSeries* own = ParentSeries();
    if (p == 0 || !own || own->Count() == 0 || Last < 0)
        return 0;
    // The previous result is read from the end of the parent series, so each result has to be
    // stored there before the next window is calculated. With period 10, a previous result of 50
    // and a new value of 60 give (500 - 50 + 60) / 10 = 51.
    const double previous = own->YValues()->Last();
    return (previous * p - previous + ValueList(Source)->GetValue(Last)) / p;
}

// --- change measures ----------------------------------------------------------------------

TMomentumFunction::TMomentumFunction(TComponent* AOwner) : TDuzMovingFunction(AOwner)
{
    // A window of two points makes the default result the difference between neighbouring values.
    InternalSetPeriod(2);
}

namespace {
// The window's oldest and newest value; First = -1 stands for the whole source. False for
// an empty window.
bool WindowEnds(const TChartValueList* V, int Count, int First, int Last, double& Oldest, double& Newest)
{
    if (First == -1) {
        First = 0;
        Last = Count - 1;
    }
    // An empty source ends up here with Last = -1 below First = 0, and the callers then return 0.
    if (Last < First || First < 0)
        return false;
    Oldest = V->GetValue(First);
    Newest = V->GetValue(Last);
    return true;
}
}  // namespace

double TMomentumFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    double oldest = 0, newest = 0;
    if (!WindowEnds(ValueList(Source), Source->Count(), First, Last, oldest, newest))
        return 0;
    return newest - oldest;
}

TMomentumDivFunction::TMomentumDivFunction(TComponent* AOwner) : TDuzMovingFunction(AOwner)
{
    SetPeriod(2);
}

void TMomentumDivFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzMovingFunction::PrepareForGallery(Chart);
    SplitAxes();
}

double TMomentumDivFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    double oldest = 0, newest = 0;
    if (!WindowEnds(ValueList(Source), Source->Count(), First, Last, oldest, newest))
        return 0;
    // A move from 50 to 60 gives 120, so 100 means no change. An oldest value of 0 has no ratio
    // and yields 0.
    return oldest == 0 ? 0 : 100 * newest / oldest;
}

// The base is point 0 of the source, not the start of the window; First serves only as the
// whole-source mark. A first value of 50 and a current one of 60 give 20.
double TPerformanceFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    if (First == -1)
        Last = Source->Count() - 1;
    if (Last < 0)
        return 0;
    const TChartValueList* v = ValueList(Source);
    const double base = v->GetValue(0);
    return base == 0 ? 0 : (v->GetValue(Last) - base) * 100 / base;
}

void TPercentChangeFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzMovingFunction::PrepareForGallery(Chart);
    SplitAxes();
    if (ParentSeries() && ParentSeries()->GetVertAxis())
        ParentSeries()->GetVertAxis()->AxisValuesFormat = QStringLiteral("0%");
}

double TPercentChangeFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    // The comparison needs a point before the window, so a window starting at point 0, or the
    // whole-source mark -1, gives 0. With First = Last = 3, point 3 is measured against point 2:
    // 40 followed by 50 gives 25.
    if (First <= 0 || Last >= Source->Count())
        return 0;
    const TChartValueList* v = ValueList(Source);
    const double before = v->GetValue(First - 1);
    return before == 0 ? 0 : (v->GetValue(Last) - before) * 100 / before;
}

double TSlopeFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    if (First <= 0 || Last >= Source->Count())
        return 0;
    const TChartValueList* v = ValueList(Source);
    const TChartValueList* x = Source->NotMandatoryValueList();
    // Both differences use the same two points, so uneven X spacing is accounted for: from (2, 10)
    // to (4, 16) the slope is 6 / 2 = 3. Equal X positions give 0.
    const double dx = x->GetValue(Last) - x->GetValue(First - 1);
    return dx == 0 ? 0 : (v->GetValue(Last) - v->GetValue(First - 1)) / dx;
}

}  // namespace duz
