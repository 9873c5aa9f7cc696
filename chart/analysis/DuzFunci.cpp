/*
 * Turns the values of source series into the points of the series that owns a function. The
 * reducers take a plain vector and serve the CalculateValue overrides, while the Calculate
 * overrides here only change how the values are gathered, or skip the gathering when a cached
 * statistic already holds the answer. The callback and subset functions replace AddPoints and
 * write to the parent series themselves; the Pareto function wraps the inherited refill and
 * carries a running sum that counts only while that refill lasts. Gallery preparation runs the
 * inherited step first and then adjusts series, axes and titles.
 */
#include "chart/analysis/DuzFunci.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesCreate.h"

#include <algorithm>
#include <cmath>

namespace duz {

// --- reductions -----------------------------------------------------------------------------

double AddReduce(const TChartValues& V)
{
    double sum = 0;
    for (double v : V)
        sum += v;
    return sum;
}

// The first value is the one subtracted from, so order matters: 10, 3, 2 gives 5.
double SubtractReduce(const TChartValues& V)
{
    if (V.empty())
        return 0;
    double result = V[0];
    for (std::size_t i = 1; i < V.size(); ++i)
        result -= V[i];
    return result;
}

double MultiplyReduce(const TChartValues& V)
{
    if (V.empty())
        return 0;
    double result = V[0];
    for (std::size_t i = 1; i < V.size(); ++i)
        result *= V[i];
    return result;
}

double DivideReduce(const TChartValues& V)
{
    // The empty check must precede V[0], which does not exist in an empty vector.
    if (V.empty())
        return 0;
    double result = V[0];
    // The loop starts at 1 because only later values are divisors; a zero among them is skipped,
    // so 20, 0, 4 gives 5. A zero in first place is the dividend and makes the result 0.
    for (std::size_t i = 1; i < V.size(); ++i)
        if (V[i] != 0)
            result /= V[i];
    return result;
}

double HighReduce(const TChartValues& V)
{
    if (V.empty())
        return 0;
    // Starting from the first value instead of 0 keeps all-negative input right: -5, -2 gives -2.
    double result = V[0];
    for (double v : V)
        if (v > result)
            result = v;
    return result;
}

double LowReduce(const TChartValues& V)
{
    if (V.empty())
        return 0;
    double result = V[0];
    for (double v : V)
        if (v < result)
            result = v;
    return result;
}

// The empty case is caught here because AddReduce would return 0 and the division would then be 0
// / 0.
double AverageReduce(const TChartValues& V)
{
    return V.empty() ? 0 : AddReduce(V) / double(V.size());
}

namespace {
// Values of several series come with a 0 at the end for each series too short to have the
// point: they are values too, but out of order.
const TChartValues& FunciSorted(const TChartValues& V, TChartValues& Copy)
{
    // Values already in order, as the sorted functions deliver them, are returned without a copy.
    // The result refers either to V or to Copy, so both must outlive its use.
    if (std::is_sorted(V.begin(), V.end()))
        return V;
    Copy = V;
    // NaN last: a comparator without a total order is not safe to sort with.
    std::sort(Copy.begin(), Copy.end(), [](double a, double b) { return a < b || (std::isnan(b) && !std::isnan(a)); });
    return Copy;
}
}  // namespace

double MedianReduce(const TChartValues& Values)
{
    TChartValues copy;
    const TChartValues& sorted = FunciSorted(Values, copy);
    const std::size_t n = sorted.size();
    if (n == 0)
        return 0;
    // The middle value, or the mean of the two middle values of an even count.
    const std::size_t m = n / 2;
    return n % 2 == 1 ? sorted[m] : (sorted[m - 1] + sorted[m]) * 0.5;
}

// Walks the sorted values run by run, since equal values stand side by side after sorting. For 1,
// 2, 2, 3, 3 the run of 2s sets the record at two, the run of 3s only equals it, and the result is
// 2.
double ModeReduce(const TChartValues& Values)
{
    TChartValues copy;
    const TChartValues& Sorted = FunciSorted(Values, copy);
    double best = 0;
    std::size_t bestRun = 0;
    for (std::size_t i = 0; i < Sorted.size();) {
        // Starting one past i guarantees progress even for a NaN, which does not equal itself and
        // so forms a run of one.
        std::size_t j = i + 1;
        while (j < Sorted.size() && Sorted[j] == Sorted[i])
            ++j;
        // The strict comparison is what lets the smallest value win a tie; with >= the largest
        // would.
        if (j - i > bestRun) {
            bestRun = j - i;
            best = Sorted[i];
        }
        i = j;
    }
    return best;
}

// Needs V[0 .. Index - 1] ascending and a slot at Index already allocated, because the vector is
// not grown here and whatever stood at Index is overwritten. With 1, 3, 5 in place, Index 3 and
// Value 3, the 5 moves to slot 3 and the new 3 lands in slot 2, behind the equal one.
void InsertSorted(TChartValues& V, int Index, double Value)
{
    const auto end = V.begin() + Index;
    const auto at = std::upper_bound(V.begin(), end, Value);
    // Shifts from the back because source and target overlap; copying forwards would overwrite
    // values not yet moved.
    std::move_backward(at, end, end + 1);
    *at = Value;
}

double TCustomSortedFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    // A First of -1 stands for the whole series. For an empty source Last becomes -1, the loop
    // does not run, and the reducers return 0.
    if (First == -1) {
        First = 0;
        Last = Source->Count() - 1;
    }
    const TChartValueList* list = ValueList(Source);
    TChartValues values;
    // The lower bound of 0 keeps an empty range from turning into a huge unsigned size.
    values.reserve(std::size_t(std::max(0, Last - First + 1)));
    for (int i = First; i <= Last; ++i)
        if (IncludeNulls() || !Source->IsNull(i))
            values.push_back(list->GetValue(i));
    std::stable_sort(values.begin(), values.end());
    return CalculateValue(values);
}

// --- arithmetic over several series ---------------------------------------------------------

namespace {

void FunciOnRightAxis(TDuzFunction* F)
{
    if (TChartSeries* s = F->ParentSeries())
        s->SetVertAxis(aRightAxis);
}

// Gives null when the panel is not a full chart, so callers must test the result before reaching
// for the legend or title.
TCustomChart* FunciChartOf(TCustomAxisPanel* Chart)
{
    return dynamic_cast<TCustomChart*>(Chart);
}

}  // namespace

DUZ_IMPLEMENT_CLASS(TAddDuzFunction, TDuzFunction)

void TAddDuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzFunction::PrepareForGallery(Chart);
    FunciOnRightAxis(this);
}

DUZ_IMPLEMENT_CLASS(TManySeriesDuzFunction, TDuzFunction)
DUZ_IMPLEMENT_CLASS(TSubtractDuzFunction, TManySeriesDuzFunction)

void TSubtractDuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    // The inherited preparation comes first, so that the axis chosen afterwards is the one that
    // stays.
    TDuzFunction::PrepareForGallery(Chart);
    FunciOnRightAxis(this);
}

DUZ_IMPLEMENT_CLASS(TMultiplyDuzFunction, TManySeriesDuzFunction)

void TMultiplyDuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzFunction::PrepareForGallery(Chart);
    FunciOnRightAxis(this);
    if (Chart)
        Chart->RightAxis()->AxisValuesFormat = QStringLiteral("1E+1");
}

DUZ_IMPLEMENT_CLASS(TDivideDuzFunction, TManySeriesDuzFunction)

void TDivideDuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzFunction::PrepareForGallery(Chart);
    FunciOnRightAxis(this);
}

// --- high, low, average ---------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(THighDuzFunction, TDuzFunction)

double THighDuzFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    // The cached maximum covers the whole list and knows nothing of skipped nulls, so it serves
    // only when the whole series is asked for and nulls count. Every other case goes through the
    // inherited gathering and HighReduce.
    if (First == -1 && IncludeNulls())
        return ValueList(Source)->MaxValue();
    return TDuzFunction::Calculate(Source, First, Last);
}

DUZ_IMPLEMENT_CLASS(TLowDuzFunction, TDuzFunction)

double TLowDuzFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    // The same two conditions as for the maximum: a partial range or skipped nulls would make the
    // cached minimum the wrong answer.
    if (First == -1 && IncludeNulls())
        return ValueList(Source)->MinValue();
    return TDuzFunction::Calculate(Source, First, Last);
}

DUZ_IMPLEMENT_CLASS(TAverageDuzFunction, TDuzFunction)

double TAverageDuzFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    // Total and Count both include the null points, so they match only when nulls count. The test
    // on Count avoids dividing by zero for an empty source.
    if (First == -1 && IncludeNulls())
        return Source->Count() > 0 ? ValueList(Source)->Total() / Source->Count() : 0;
    return TDuzFunction::Calculate(Source, First, Last);
}

// --- y = f(x) -------------------------------------------------------------------------------

void TCustomDuzFunction::Publish(TPublisher& p)
{
    // Both properties are plain fields without accessors, hence the lambdas. Setting them this way
    // does not recalculate either.
    auto b = p.For<TCustomDuzFunction>();
    b.Integer("NumPoints", [](const TCustomDuzFunction& f) { return f.NumPoints; },
              [](TCustomDuzFunction& f, int v) { f.NumPoints = v; });
    b.Float("StartX", [](const TCustomDuzFunction& f) { return f.StartX; },
            [](TCustomDuzFunction& f, double v) { f.StartX = v; });
}
DUZ_IMPLEMENT_CLASS(TCustomDuzFunction, TDuzFunction)

TCustomDuzFunction::TCustomDuzFunction(TComponent* AOwner) : TDuzFunction(AOwner)
{
    // The points come from the callback, so the function must be able to run without any source
    // series.
    NoSourceRequired = true;
    // Period is the step in x here: with the defaults of StartX 0 and 100 points, x runs from 0 to
    // 99.
    InternalSetPeriod(1);
}

// Ignores the source argument and fills the parent from OnCalculate alone. Without a handler or a
// parent it returns before Clear, so existing points stay.
void TCustomDuzFunction::AddPoints(TChartSeries*)
{
    TChartSeries* parent = ParentSeries();
    if (!OnCalculate || !parent)
        return;
    parent->Clear();
    // Resetting in a destructor brings ValueIndex back to -1 even when the handler throws halfway.
    struct EndOfCalculation {
        TCustomDuzFunction* F;
        ~EndOfCalculation() { F->ValueIndex = -1; }
    } end{this};
    double x = StartX;
    double y = 0;  // a handler that leaves y alone repeats the previous one
    for (int i = 0; i < NumPoints; ++i) {
        // X() and ValueIndex are set before the call so that the handler can read them from its
        // sender.
        FX = x;
        ValueIndex = i;
        OnCalculate(this, x, y);
        // When Y is not the mandatory list, the computed value belongs in X and the running x in
        // Y, so the arguments swap places.
        if (parent->YMandatory())
            parent->AddXY(x, y);
        else
            parent->AddXY(y, x);
        // The handler receives x by value and cannot disturb the grid; only this step moves it on.
        x += Period();
    }
}

namespace {
// The square equals 1 plus the sine of twice the scaled X, so the sample curve stays between 0 and
// 2; at X = 0 it is 1.
void FunciGalleryCalculate(TCustomDuzFunction*, double X, double& Y)
{
    const double s = std::sin(X * DuzPiStep) + std::cos(X * DuzPiStep);
    Y = s * s;
}
}  // namespace

void TCustomDuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzFunction::PrepareForGallery(Chart);
    if (!Chart)
        return;
    if (TCustomChart* chart = FunciChartOf(Chart)) {
        chart->Legend()->SetVisible(false);
        chart->Title()->SetCaption(QStringLiteral("y = Sqr(Sin(x) + Cos(x))"));
    }
    NumPoints = 360;
    OnCalculate = FunciGalleryCalculate;
    // NumPoints and OnCalculate are plain fields, so the new curve appears only after this
    // explicit call.
    ReCalculate();
    if (TChartSeries* s = ParentSeries()) {
        if (TChartAxis* vertical = s->GetVertAxis()) {
            vertical->Title()->SetCaption(QStringLiteral("Y"));
            vertical->Title()->SetAngle(0);
        }
        if (TChartAxis* horizontal = s->GetHorizAxis())
            horizontal->Title()->SetCaption(QStringLiteral("X"));
    }
    if (Chart->SeriesCount() > 0)
        Chart->Series(0)->SetActive(false);
}

// --- sorted values --------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TCustomSortedFunction, TDuzFunction)
DUZ_IMPLEMENT_CLASS(TMedianDuzFunction, TCustomSortedFunction)
DUZ_IMPLEMENT_CLASS(TModeDuzFunction, TCustomSortedFunction)

// --- subset ---------------------------------------------------------------------------------

void TSubsetDuzFunction::Publish(TPublisher& p)
{
    auto b = p.For<TSubsetDuzFunction>();
    b.Float("EndValue", &TSubsetDuzFunction::EndValue, &TSubsetDuzFunction::SetEndValue);
    b.Float("StartValue", &TSubsetDuzFunction::StartValue, &TSubsetDuzFunction::SetStartValue);
}
DUZ_IMPLEMENT_CLASS(TSubsetDuzFunction, TDuzFunction)

TSubsetDuzFunction::TSubsetDuzFunction(TComponent* AOwner) : TDuzFunction(AOwner)
{
    CanUsePeriod = false;
}

void TSubsetDuzFunction::SetStartValue(double Value)
{
    // An unchanged value returns early and spares a refill; the comparison is exact, with no
    // tolerance.
    if (FStartValue != Value) {
        FStartValue = Value;
        ReCalculate();
    }
}

void TSubsetDuzFunction::SetEndValue(double Value)
{
    if (FEndValue != Value) {
        FEndValue = Value;
        ReCalculate();
    }
}

// Copies the points whose X lies in the range, reading source lists directly and adding to the
// emptied parent. With bounds 5 and 15, X values 4, 5, 15, 16 leave 5 and 15. A start above the
// end keeps no ordinary X and leaves the parent empty.
void TSubsetDuzFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* parent = ParentSeries();
    if (!parent || !Source)
        return;
    parent->Clear();
    const TChartValueList* values = Source->MandatoryValueList();
    // The parent may name which source list to read. An empty or unmatched name keeps the source's
    // mandatory list.
    if (const QString name = parent->MandatoryValueList()->ValueSource(); !name.isEmpty())
        for (int k = 0; k < Source->ValuesList().Count(); ++k)
            if (TChartValueList* list = Source->ValuesList().Get(k); list->Name() == name) {
                values = list;
                break;
            }
    const TChartValueList* x = Source->NotMandatoryValueList();
    // The parent's orientation decides the argument order below; the source's own is already
    // settled by its mandatory and non-mandatory lists.
    const bool vertical = parent->YMandatory();
    for (int i = 0; i < Source->Count(); ++i) {
        const double at = x->GetValue(i);
        if (at < FStartValue || at > FEndValue)
            continue;
        if (vertical)
            parent->AddXY(at, values->GetValue(i));
        else
            parent->AddXY(values->GetValue(i), at);
    }
}

void TSubsetDuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzFunction::PrepareForGallery(Chart);
    TChartSeries* series = ParentSeries();
    if (!series)
        return;
    if (const TClassInfo* line = CheckDuzSeriesTypes().Find(QStringLiteral("TLineSeries"))) {
        // The function follows the new series; it stays owned by the series it fills.
        const bool ownedBySeries = Owner() == series;
        // Ownership is taken off before the type change and given back afterwards, because series
        // then refers to the replacement and the old owner is gone from this variable.
        if (ownedBySeries)
            series->RemoveComponent(this);
        ChangeSeriesType(series, *line);
        if (ownedBySeries && series)
            series->InsertComponent(this);
    }
    TChartSeries* source = dynamic_cast<TChartSeries*>(series->DataSource());
    const double n = source ? source->Count() : 0;
    // Both setters ask for a recalculation, so they are bracketed as one update.
    BeginUpdate();
    // The bounds are derived from the point count but compared with X, so they frame the middle
    // when X runs 0, 1, 2 and so on. Ten points give 2.5 and 7.5, which the default rounding to
    // even turns into 2 and 8.
    SetStartValue(std::nearbyint(n * 0.25));
    SetEndValue(std::nearbyint(n * 0.75));
    EndUpdate();
}

// --- Pareto ---------------------------------------------------------------------------------

void TParetoDuzFunction::Publish(TPublisher& p)
{
    auto b = p.For<TParetoDuzFunction>();
    b.Float("Period", &TParetoDuzFunction::Period, &TParetoDuzFunction::SetPeriod).Always();
}
DUZ_IMPLEMENT_CLASS(TParetoDuzFunction, TDuzFunction)

TParetoDuzFunction::TParetoDuzFunction(TComponent* AOwner) : TDuzFunction(AOwner)
{
    InternalSetPeriod(1);
}

void TParetoDuzFunction::AddPoints(TChartSeries* Source)
{
    // Every refill starts without a remembered list, since the values may have changed since the
    // last one. The destructor below ends the state even if the inherited AddPoints throws.
    FRefilling = true;
    FSumList = nullptr;
    struct EndOfRefill {
        TParetoDuzFunction* F;
        ~EndOfRefill()
        {
            F->FRefilling = false;
            F->FSumList = nullptr;
        }
    } end{this};
    TDuzFunction::AddPoints(Source);
}

// Sums the absolute values from the first point through First and relates them to the list's
// absolute total. Values 5, -3, 2 have a total of 10 and give 50, 80 and 100. The last index plays
// no part.
double TParetoDuzFunction::Calculate(TChartSeries* Source, int First, int)
{
    const TChartValueList* list = ValueList(Source);
    const double total = list->TotalABS();
    // An index past the end of a shorter list is held at its last point, where the share is
    // complete.
    const int through = std::min(First, list->Count() - 1);
    double sum = 0;
    int from = 0;
    // The remembered sum is continued only for the same list and an equal or later point. A
    // different list or a step backwards sums again from the start.
    if (FRefilling && FSumList == list && FSumThrough <= through) {
        sum = FSum;
        from = FSumThrough + 1;
    }
    for (int i = from; i <= through; ++i)
        sum += std::fabs(list->GetValue(i));
    // Nothing is remembered outside a refill, where values could change between two calls
    // unnoticed.
    if (FRefilling) {
        FSumList = list;
        FSumThrough = through;
        FSum = sum;
    }
    return total == 0 ? 0 : sum * 100 / total;
}

void TParetoDuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzFunction::PrepareForGallery(Chart);
    if (!Chart || Chart->SeriesCount() == 0)
        return;
    TChartSeries* first = Chart->Series(0);
    // The type change has to come first: it replaces the series, and the orders set below must
    // land on the new one.
    if (const TClassInfo* bar = CheckDuzSeriesTypes().Find(QStringLiteral("TBarSeries")))
        ChangeSeriesType(first, *bar);
    first->XValues()->SetOrder(loNone);
    first->YValues()->SetOrder(loDescending);
    // Called once both orders are set, with X unordered and Y descending. Large values in front
    // make the cumulative curve rise steeply at first and flatten towards 100.
    first->CheckOrder();
    FunciOnRightAxis(this);
    Chart->RightAxis()->AxisValuesFormat = QStringLiteral("0%");
}

// --- registration ---------------------------------------------------------------------------

void RegisterDuzFunciUnit()
{
    // Only the concrete functions are registered; the shared bases for several series and for
    // sorted values are left out.
    RegisterDuzBasicFunction(TAddDuzFunction::StaticClassInfo(), &DuzMsg_FunctionAdd);
    RegisterDuzBasicFunction(TSubtractDuzFunction::StaticClassInfo(), &DuzMsg_FunctionSubtract);
    RegisterDuzBasicFunction(TMultiplyDuzFunction::StaticClassInfo(), &DuzMsg_FunctionMultiply);
    RegisterDuzBasicFunction(TDivideDuzFunction::StaticClassInfo(), &DuzMsg_FunctionDivide);
    RegisterDuzBasicFunction(THighDuzFunction::StaticClassInfo(), &DuzMsg_FunctionHigh);
    RegisterDuzBasicFunction(TLowDuzFunction::StaticClassInfo(), &DuzMsg_FunctionLow);
    RegisterDuzBasicFunction(TAverageDuzFunction::StaticClassInfo(), &DuzMsg_FunctionAverage);
    RegisterDuzBasicFunction(TCustomDuzFunction::StaticClassInfo(), &DuzMsg_FunctionCustom);
    RegisterDuzBasicFunction(TMedianDuzFunction::StaticClassInfo(), &DuzMsg_FunctionMedian);
    RegisterDuzBasicFunction(TModeDuzFunction::StaticClassInfo(), &DuzMsg_FunctionMode);
    RegisterDuzBasicFunction(TSubsetDuzFunction::StaticClassInfo(), &DuzMsg_FunctionSubset);
    RegisterDuzBasicFunction(TParetoDuzFunction::StaticClassInfo(), &DuzMsg_FunctionPareto);
}

}  // namespace duz
