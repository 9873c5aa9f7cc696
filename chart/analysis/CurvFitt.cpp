/*
 * Fits straight lines, exponentials, correlation coefficients and polynomials to the points of a
 * source series and writes the results as points into the parent series. On the trend side,
 * CalculateValues gathers sums in members, CalculateTrend or Coefficient turns them into numbers,
 * and CalculatePeriod adds the points; the sums describe only the latest range gathered. On the
 * polynomial side, AddPoints fits coefficients to data shifted by the source's minimum X and Y,
 * and AddFittedPoints and GetCurveYValue evaluate them with the same shift. Those two therefore
 * depend on a fit made earlier from the same source values. The last two functions register and
 * unregister the four concrete classes.
 */
#include "chart/analysis/CurvFitt.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"

#include <algorithm>
#include <cmath>

namespace duz {

// --- trends ---------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TCustomTrendFunction, TDuzFunction)

TCustomTrendFunction::TCustomTrendFunction(TComponent* AOwner) : TDuzFunction(AOwner) {}

// A First of -1 selects the whole source, whatever Last holds. With fewer than two points it
// returns false before touching the sums, which then still belong to an earlier call, so callers
// must check the result.
bool TCustomTrendFunction::CalculateValues(TChartSeries* Source, int First, int Last)
{
    if (First == -1) {
        First = 0;
        Last = Source->Count() - 1;
    }
    ICount = Last - First + 1;
    if (ICount <= 1)
        return false;
    const TChartValueList* x = Source->NotMandatoryValueList();
    const TChartValueList* values = ValueList(Source);
    const bool normal = IStyle == tsNormal;
    // The totals held by the value lists can stand in for summing only when all points take part
    // and Y is used as it is. A partial range or the logarithms of the exponential style have to
    // be added up in the loop.
    const bool totals = normal && ICount == Source->Count();
    SumX = totals ? x->Total() : 0;
    SumY = totals ? values->Total() : 0;
    SumXY = SumX2 = SumY2 = 0;
    for (int i = First; i <= Last; ++i) {
        const double xi = x->GetValue(i);
        double yi = values->GetValue(i);
        // A value of 0 or below enters as ln y = 0, just as y = 1 would, and still counts in
        // ICount.
        if (!normal)
            yi = yi > 0 ? std::log(yi) : 0;  // ln 0 would poison every sum
        SumXY += xi * yi;
        SumX2 += xi * xi;
        SumY2 += yi * yi;
        if (!totals) {
            SumX += xi;
            SumY += yi;
        }
    }
    return true;
}

// Least squares from the gathered sums; on false, M and B are left as they were. For (0,1), (1,3),
// (2,5) the sums are X 3, Y 9, XY 13 and X2 5, so d = 3 * 5 - 9 = 6, M = (39 - 27) / 6 = 2 and B =
// (45 - 39) / 6 = 1.
bool TCustomTrendFunction::CalculateTrend(double& M, double& B, TChartSeries* Source, int FirstIndex, int LastIndex)
{
    if (!CalculateValues(Source, FirstIndex, LastIndex))
        return false;
    const double n = ICount;
    if (IStyle == tsNormal) {
        const double d = n * SumX2 - SumX * SumX;
        // d is 0 when all X values are equal, as no slope can be computed. The line y = x is
        // returned instead, still with true.
        if (d != 0) {
            M = (n * SumXY - SumX * SumY) / d;
            B = (SumY * SumX2 - SumX * SumXY) / d;
        } else {
            M = 1;
            B = 0;
        }
        return true;
    }
    const double meanX = SumX / n;
    const double meanY = SumY / n;  // of the logarithms
    const double d = SumX2 - n * meanX * meanX;
    // The roles change here: B is the rate in the exponent and M the factor before it. Points (0,
    // 2) and (1, 2e) have logarithms 0.693 and 1.693, so B = 0.5 / 0.5 = 1 and M = exp(1.193 -
    // 0.5) = 2.
    B = d != 0 ? (SumXY - n * meanX * meanY) / d : 1;
    M = std::exp(meanY - B * meanX);
    return true;
}

// M and B must come from CalculateTrend under the same style, because their meaning differs
// between the two formulas.
double TCustomTrendFunction::TrendValue(double M, double B, double X) const
{
    return IStyle == tsNormal ? M * X + B : M * std::exp(B * X);
}

// Pearson's coefficient, between -1 and 1 apart from rounding. The result is 1 when there are
// fewer than two points or when X or Y does not vary. For (0,1), (1,3), (2,5) the spread is 2 * 8
// = 16 and the numerator 13 - 9 = 4, giving 4 / 4 = 1.
double TCustomTrendFunction::Coefficient(TChartSeries* Source, int FirstIndex, int LastIndex)
{
    if (!CalculateValues(Source, FirstIndex, LastIndex))
        return 1;
    const double n = ICount;
    // The test below is written as a negated comparison so that a NaN product also ends in the
    // early return and never reaches the square root.
    const double spread = (SumX2 - SumX * SumX / n) * (SumY2 - SumY * SumY / n);
    // Without variance the product is 0, or a rounding below it.
    if (!(spread > 0))
        return 1;
    return (SumXY - SumX * SumY / n) / std::sqrt(spread);
}

// Adds the trend's value at two X positions, or nothing if the range has fewer than two points.
void TCustomTrendFunction::CalculatePeriod(TChartSeries* Source, double, int FirstIndex, int LastIndex)
{
    double m = 0, b = 0;
    if (!CalculateTrend(m, b, Source, FirstIndex, LastIndex))
        return;
    const TChartValueList* x = Source->NotMandatoryValueList();
    double from, to;
    // In a sorted list the first and last points of the range are also its extremes. Without an
    // order they need not be, so the minimum and maximum of the whole list are used.
    if (x->Order() != loNone) {
        from = x->GetValue(FirstIndex == -1 ? 0 : FirstIndex);
        to = x->GetValue(LastIndex == -1 ? Source->Count() - 1 : LastIndex);
    } else {
        from = x->MinValue();
        to = x->MaxValue();
    }
    TChartSeries* parent = ParentSeries();
    // When the parent's mandatory values are not Y, the coordinates are swapped so that the
    // computed value lands on X.
    for (double at : {from, to}) {
        const double y = TrendValue(m, b, at);
        if (parent->YMandatory())
            parent->AddXY(at, y);
        else
            parent->AddXY(y, at);
    }
}

// An empty source gives the range 0 to -1, which counts as zero points, so nothing is added.
void TCustomTrendFunction::CalculateAllPoints(TChartSeries* Source, TChartValueList*)
{
    CalculatePeriod(Source, 0, 0, Source->Count() - 1);
}

DUZ_IMPLEMENT_CLASS(TTrendFunction, TCustomTrendFunction)
DUZ_IMPLEMENT_CLASS(TExpTrendFunction, TCustomTrendFunction)

TExpTrendFunction::TExpTrendFunction(TComponent* AOwner) : TCustomTrendFunction(AOwner)
{
    IStyle = tsExponential;
}

// --- correlation ----------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TCorrelationFunction, TCustomTrendFunction)

double TCorrelationFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    return Coefficient(Source, First, Last);
}

// A parent that allows a single point gets just the coefficient. Otherwise two points of equal
// height, at the source's lowest and highest X, make a flat line.
void TCorrelationFunction::CalculatePeriod(TChartSeries* Source, double, int FirstIndex, int LastIndex)
{
    const double r = Coefficient(Source, FirstIndex, LastIndex);
    TChartSeries* parent = ParentSeries();
    if (parent->AllowSinglePoint) {
        parent->Add(r);
        return;
    }
    const TChartValueList* x = Source->NotMandatoryValueList();
    for (double at : {x->MinValue(), x->MaxValue()}) {
        if (parent->YMandatory())
            parent->AddXY(at, r);
        else
            parent->AddXY(r, at);
    }
}

void TCorrelationFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzFunction::PrepareForGallery(Chart);
    if (!Chart || !ParentSeries())
        return;
    // The coefficient stays within -1 to 1, so it gets the right axis with that fixed scale
    // instead of sharing one with the source's values.
    ParentSeries()->SetVertAxis(aRightAxis);
    Chart->RightAxis()->SetMinMax(-1, 1);
}

// --- curve fitting --------------------------------------------------------------------------

const TEnumType TTypeFittingType{"TTypeFitting", {"cfPolynomial"}};

// In the four point properties, -1 stands for an open end, which FittingRange resolves against the
// source's current count.
void TCustomFittingFunction::Publish(TPublisher& p)
{
    auto b = p.For<TCustomFittingFunction>();
    b.Integer("PolyDegree", &TCustomFittingFunction::PolyDegree, &TCustomFittingFunction::SetPolyDegree).Default(5);
    b.Enum("TypeFitting", TTypeFittingType, &TCustomFittingFunction::TypeFitting,
           &TCustomFittingFunction::SetTypeFitting)
        .Default(cfPolynomial);
    b.Integer("FirstCalcPoint", &TCustomFittingFunction::FirstCalcPoint, &TCustomFittingFunction::SetFirstCalcPoint)
        .Default(-1);
    b.Integer("LastCalcPoint", &TCustomFittingFunction::LastCalcPoint, &TCustomFittingFunction::SetLastCalcPoint)
        .Default(-1);
    b.Integer("FirstPoint", &TCustomFittingFunction::FirstPoint, &TCustomFittingFunction::SetFirstPoint).Default(-1);
    b.Integer("LastPoint", &TCustomFittingFunction::LastPoint, &TCustomFittingFunction::SetLastPoint).Default(-1);
    b.Integer("Factor", &TCustomFittingFunction::Factor, &TCustomFittingFunction::SetFactor).Default(1);
}
DUZ_IMPLEMENT_CLASS(TCustomFittingFunction, TDuzFunction)

TCustomFittingFunction::TCustomFittingFunction(TComponent* AOwner) : TDuzFunction(AOwner)
{
    CanUsePeriod = false;
    SingleSource = true;
    InternalSetPeriod(1);
}

namespace {
// Stores the value and recalculates only if it differs, so assigning the current value again costs
// no new fit.
template <class T>
void FittingSet(TCustomFittingFunction* F, T& Field, T Value)
{
    if (Field != Value) {
        Field = Value;
        F->ReCalculate();
    }
}
}  // namespace

void TCustomFittingFunction::SetPolyDegree(int Value)
{
    // The check comes before the assignment, so a rejected degree leaves the old one and its curve
    // in place.
    if (Value < 1 || Value > MaxPolyDegree)
        throw ChartException(DuzMsg_PolyDegreeRange);
    FittingSet(this, FPolyDegree, Value);
}

void TCustomFittingFunction::SetTypeFitting(TTypeFitting Value)
{
    FittingSet(this, FTypeFitting, Value);
}

void TCustomFittingFunction::SetFirstCalcPoint(int Value)
{
    FittingSet(this, FFirstCalcPoint, Value);
}

void TCustomFittingFunction::SetLastCalcPoint(int Value)
{
    FittingSet(this, FLastCalcPoint, Value);
}

void TCustomFittingFunction::SetFirstPoint(int Value)
{
    FittingSet(this, FFirstPoint, Value);
}

void TCustomFittingFunction::SetLastPoint(int Value)
{
    FittingSet(this, FLastPoint, Value);
}

void TCustomFittingFunction::SetFactor(int Value)
{
    // Clamping happens before the comparison: setting 0 while the factor is 1 changes nothing and
    // starts no recalculation.
    FittingSet(this, FFactor, std::max(1, Value));
}

// Coefficients are numbered from 1 to FPolyDegree; an index outside that range throws.
long double TCustomFittingFunction::AnswerVector(int Index) const
{
    if (Index < 1 || Index > FPolyDegree)
        throw ChartException(QString(DuzMsg_AnswerVectorIndex).replace(QLatin1String("%d"), QString::number(FPolyDegree)));
    return IAnswerVector[std::size_t(Index)];
}

namespace {
// The range Start .. End of points 0 .. Count - 1 asked for (-1: from the first, to the last).
void FittingRange(int Start, int End, int Count, int& First, int& Last)
{
    // Other negative starts are raised to 0 and an end past the data is lowered to the last point.
    // With 10 points, 5 to 20 becomes 5 to 9. The result can be empty, as with 5 to 2 or no points
    // at all, so callers test for last < first.
    First = Start == -1 ? 0 : std::max(0, Start);
    Last = End == -1 ? Count - 1 : std::min(Count - 1, End);
}
}  // namespace

// The parent is cleared before the remaining checks, so a source with too few points or an empty
// range leaves it empty rather than showing an old curve.
void TCustomFittingFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* parent = ParentSeries();
    if (!parent || !Source)
        return;
    parent->Clear();
    const int count = Source->Count();
    if (count < FPolyDegree)
        return;
    const TChartValueList* x = Source->NotMandatoryValueList();
    const TChartValueList* y = ValueList(Source);
    const double minX = x->MinValue();
    IMinYValue = y->MinValue();
    int first = 0, last = 0;
    FittingRange(FFirstCalcPoint, FLastCalcPoint, count, first, last);
    if (last < first)
        return;
    const int n = last - first + 1;
    // One element more than n, because the fitting arrays are filled from index 1.
    TVector xs(std::size_t(n) + 1), ys(std::size_t(n) + 1);
    for (int i = 1; i <= n; ++i) {
        // Shifted so that the powers stay small.
        xs[std::size_t(i)] = x->GetValue(first + i - 1) - minX;
        ys[std::size_t(i)] = y->GetValue(first + i - 1) - IMinYValue;
    }
    PolyFitting(n, FPolyDegree, xs, ys, IAnswerVector);
    AddFittedPoints(Source);
}

// Needs coefficients from an earlier fit. The minima are read from the source again and must match
// those of the fit: with a minimum X of 2000, X = 2003 is evaluated at 3, and then the minimum Y
// is added back.
double TCustomFittingFunction::GetCurveYValue(TChartSeries* Source, double X)
{
    const double minX = Source->NotMandatoryValueList()->MinValue();
    IMinYValue = ValueList(Source)->MinValue();
    return double(CalcFitting(FPolyDegree, IAnswerVector, X - minX)) + IMinYValue;
}

// Draws over FirstPoint to LastPoint, which is independent of the range used for the fit, so the
// curve can run beyond the fitted points.
void TCustomFittingFunction::AddFittedPoints(TChartSeries* Source)
{
    TChartSeries* parent = ParentSeries();
    const TChartValueList* x = Source->NotMandatoryValueList();
    IMinYValue = ValueList(Source)->MinValue();
    const double minX = x->MinValue();
    int first = 0, last = 0;
    FittingRange(FFirstPoint, FLastPoint, Source->Count(), first, last);
    if (last < first)
        return;
    // The factor divides each gap below, so it must be at least 1.
    FFactor = std::max(1, FFactor);
    const bool vertical = parent->YMandatory();
    const auto add = [&](double at) {
        const double y = double(CalcFitting(FPolyDegree, IAnswerVector, at - minX)) + IMinYValue;
        if (vertical)
            parent->AddXY(at, y);
        else
            parent->AddXY(y, at);
    };
    // Each gap contributes its left point and FFactor - 1 points between; its right point is left
    // to the next gap, so none is added twice. X values 0, 10, 20 with a factor of 2 give 0, 5,
    // 10, 15, 20.
    for (int i = first; i < last; ++i) {
        const double from = x->GetValue(i);
        add(from);
        const double step = (x->GetValue(i + 1) - from) / FFactor;
        for (int e = 1; e < FFactor; ++e)
            add(from + e * step);
    }
    // Closes the last gap, and is the only point added when first equals last.
    add(x->GetValue(last));
}

DUZ_IMPLEMENT_CLASS(TCurveFittingFunction, TCustomFittingFunction)

// --- registration ---------------------------------------------------------------------------

void RegisterCurvFittUnit()
{
    RegisterDuzFunction(TCurveFittingFunction::StaticClassInfo(), &DuzMsg_FunctionCurveFitting,
                        &DuzMsg_GalleryExtended, 1);
    RegisterDuzFunction(TTrendFunction::StaticClassInfo(), &DuzMsg_FunctionTrend, &DuzMsg_GalleryExtended, 1);
    RegisterDuzFunction(TExpTrendFunction::StaticClassInfo(), &DuzMsg_FunctionExpTrend, &DuzMsg_GalleryExtended, 1);
    RegisterDuzFunction(TCorrelationFunction::StaticClassInfo(), &DuzMsg_FunctionCorrelation,
                        &DuzMsg_GalleryExtended, 1);
}

// Names the same four classes that RegisterCurvFittUnit registers; a function added there belongs
// in this list too.
void UnRegisterCurvFittUnit()
{
    UnRegisterDuzFunctions({&TCurveFittingFunction::StaticClassInfo(), &TTrendFunction::StaticClassInfo(),
                            &TExpTrendFunction::StaticClassInfo(), &TCorrelationFunction::StaticClassInfo()});
}

}  // namespace duz
