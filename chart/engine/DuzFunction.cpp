/*
 * Computes points from other series and adds them to the parent series. AddPoints is the way in:
 * with two or more data sources it combines them by index or by common X, otherwise DoCalculation
 * gives one result over all points or one per period. Values are gathered through AddValue and
 * reduced to one number by CalculateValue, which concrete functions override. The property setters
 * change a field and call ReCalculate, which asks the parent to refill unless an update is open.
 * FParent does not own the series and has to agree with the series' own link to its function.
 */
#include "chart/engine/DuzFunction.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/DuzPanel.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesHost.h"
#include "chart/engine/SeriesSource.h"

#include "platform/text/Format.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <memory>

namespace duz {

// The names stand in the order of the enum's members in the header, so a new member needs its name
// at the same place.
const TEnumType TFunctionPeriodStyleType{"TFunctionPeriodStyle", {"psNumPoints", "psRange"}};
const TEnumType TFunctionPeriodAlignType{"TFunctionPeriodAlign", {"paFirst", "paCenter", "paLast"}};

namespace {

// One period on from Value, by the calendar or plainly; false when it cannot move on (as
// an axis steps its labels).
bool StepForward(double& Value, double Period, bool Calendar, TDateTimeStep Step)
{
    if (Calendar) {
        // The calendar step gives no result to test here, so a move is detected by comparing with
        // the old value.
        const double old = Value;
        DuzDateTimeIncrement(true, Value, Period, Step);
        return Value != old;
    }
    return DuzIncDec(true, Value, Period);
}

}  // namespace

int FunctionPointCount(double Period)
{
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    const double p = std::nearbyint(Period);
    // Written as a negated test so that NaN, which fails every comparison, gives 1 as well, just
    // like 0 or 0.4.
    if (!(p >= 1))
        return 1;
    // The limit is tested before the cast, because converting a double beyond the int range is
    // undefined.
    return p > double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(p);
}

void TDuzFunction::Publish(TPublisher& p)
{
    // The defaults given here equal the field initialisers in the class, so the two must be
    // changed together.
    auto b = p.For<TDuzFunction>();
    b.Boolean("CalcByValue", &TDuzFunction::CalcByValue, &TDuzFunction::SetCalcByValue).Default(0);
    b.Boolean("IncludeNulls", &TDuzFunction::IncludeNulls, &TDuzFunction::SetIncludeNulls).Default(1);
    b.Float("Period", &TDuzFunction::Period, &TDuzFunction::SetPeriod).Always();
    b.Enum("PeriodAlign", TFunctionPeriodAlignType, &TDuzFunction::PeriodAlign, &TDuzFunction::SetPeriodAlign)
        .Default(paCenter);
    b.Enum("PeriodStyle", TFunctionPeriodStyleType, &TDuzFunction::PeriodStyle, &TDuzFunction::SetPeriodStyle)
        .Default(psNumPoints);
}
DUZ_IMPLEMENT_CLASS(TDuzFunction, TComponent)

TDuzFunction::TDuzFunction(TComponent* AOwner) : TComponent(AOwner) {}

TDuzFunction::~TDuzFunction()
{
    // The series may already hold another function; it is told to forget its function only while
    // that is still this one.
    if (FParent && FParent->FunctionType() == this)
        FParent->ForgetFunction();
    FParent = nullptr;
}

void TDuzFunction::Assign(const TPersistent* Source)
{
    // The fields are copied directly, so no recalculation starts, and the parent stays as it is. A
    // source of another type changes nothing.
    if (auto* f = dynamic_cast<const TDuzFunction*>(Source)) {
        FCalcByValue = f->FCalcByValue;
        FIncludeNulls = f->FIncludeNulls;
        FPeriod = f->FPeriod;
        FPeriodStyle = f->FPeriodStyle;
        FPeriodAlign = f->FPeriodAlign;
    }
}

void TDuzFunction::SetCalcByValue(bool Value)
{
    if (FCalcByValue != Value) {
        FCalcByValue = Value;
        ReCalculate();
    }
}

void TDuzFunction::SetIncludeNulls(bool Value)
{
    if (FIncludeNulls != Value) {
        FIncludeNulls = Value;
        ReCalculate();
    }
}

void TDuzFunction::SetPeriod(double Value)
{
    // Zero is accepted: it makes DoCalculation take all points as one group.
    if (Value < 0)
        throw ChartException(DuzMsg_FunctionPeriod);
    if (FPeriod != Value) {
        FPeriod = Value;
        ReCalculate();
    }
}

void TDuzFunction::SetPeriodStyle(TFunctionPeriodStyle Value)
{
    if (FPeriodStyle != Value) {
        FPeriodStyle = Value;
        ReCalculate();
    }
}

void TDuzFunction::SetPeriodAlign(TFunctionPeriodAlign Value)
{
    if (FPeriodAlign != Value) {
        FPeriodAlign = Value;
        ReCalculate();
    }
}

void TDuzFunction::EndUpdate()
{
    // The flag is no counter: the first EndUpdate closes nested updates too, and one without a
    // BeginUpdate does nothing. It is cleared first because ReCalculate returns while it is set.
    if (IUpdating) {
        IUpdating = false;
        ReCalculate();
    }
}

void TDuzFunction::ReCalculate()
{
    // Setters called before there is a parent, as in the TDuzMovingFunction constructor, end here
    // without work.
    if (!IUpdating && FParent)
        FParent->CheckDataSource();
}

void TDuzFunction::SetParentSeries(TChartSeries* Value)
{
    if (Value == FParent)
        return;
    // The old series lets go before the new one takes over, so two series do not point to this
    // function at once. FParent is not set to the new series here; SetFunction is left to do the
    // linking, for which InternalSetParentSeries writes the field without calling back. A null
    // Value just detaches.
    if (FParent && FParent->FunctionType() == this)
        FParent->ForgetFunction();
    FParent = nullptr;
    if (Value)
        Value->SetFunction(this);
}

TComponent* TDuzFunction::GetParentComponent() const
{
    return FParent;
}

void TDuzFunction::SetParentComponent(TComponent* Value)
{
    // Anything that is not a series, null included, is ignored, so null does not detach the
    // function here.
    if (auto* s = dynamic_cast<TChartSeries*>(Value))
        SetParentSeries(s);
}

TChartValueList* TDuzFunction::ValueList(TChartSeries* Series) const
{
    // The parent's mandatory list can name the list to read from each source. With no name, or a
    // name the source does not have, the source's own mandatory list is used.
    const QString name = FParent ? FParent->MandatoryValueList()->ValueSource() : QString();
    if (!name.isEmpty())
        if (TChartValueList* list = Series->GetYValueList(name))
            return list;
    return Series->MandatoryValueList();
}

void TDuzFunction::AddFunctionXY(bool YMandatorySource, double X, double Y)
{
    // X is the position and Y the result. When the source's Y is not its mandatory list the two
    // change places, so the result still lands on the value axis.
    if (YMandatorySource)
        FParent->AddXY(X, Y);
    else
        FParent->AddXY(Y, X);
}

void TDuzFunction::AddValue(double AValue, TChartValues& AValues, int AIndex)
{
    // The slot must exist already: the callers size the list or append a slot before they call.
    AValues[std::size_t(AIndex)] = AValue;
}

double TDuzFunction::CalculateValue(const TChartValues&)
{
    return 0;
}

double TDuzFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    // For an empty source Last becomes -1, so the size below comes to 0 and CalculateValue gets an
    // empty list.
    if (First == -1) {
        First = 0;
        Last = Source->Count() - 1;
    }
    const TChartValueList* list = ValueList(Source);
    // Both ends count: First 2 and Last 5 make four slots.
    TChartValues values(std::size_t(std::max(0, Last - First + 1)));
    int n = 0;
    for (int i = First; i <= Last; ++i)
        if (FIncludeNulls || !Source->IsNull(i))
            AddValue(list->GetValue(i), values, n++);
    // Skipped nulls leave unused slots at the end. With one null among four points n is 3, and the
    // cut keeps a stray zero out of the result.
    values.resize(std::size_t(n));
    return CalculateValue(values);
}

void TDuzFunction::CalculatePeriod(TChartSeries* Source, double A, int FirstIndex, int LastIndex)
{
    AddFunctionXY(Source->YMandatory(), A, Calculate(Source, FirstIndex, LastIndex));
}

double TDuzFunction::CalculateMany(const std::vector<TComponent*>& SourceSeriesList, int ValueIndex)
{
    TChartValues values(FIncludeNulls ? SourceSeriesList.size() : 0);
    int n = 0;
    for (TComponent* c : SourceSeriesList) {
        auto* s = dynamic_cast<TChartSeries*>(c);
        // The count is tested before IsNull so that the index is known to exist in this source.
        if (!s || s->Count() <= ValueIndex || (!FIncludeNulls && s->IsNull(ValueIndex)))
            continue;
        // Without nulls the list starts empty and grows one slot at a time, just before AddValue
        // writes into it.
        if (!FIncludeNulls)
            values.push_back(0);
        AddValue(ValueList(s)->GetValue(ValueIndex), values, n++);
    }
    return CalculateValue(values);
}

double TDuzFunction::CalculateManyByValue(const std::vector<TComponent*>& SourceSeriesList, double Value)
{
    TChartValues values(FIncludeNulls ? SourceSeriesList.size() : 0);
    int n = 0;
    for (TComponent* c : SourceSeriesList) {
        auto* s = dynamic_cast<TChartSeries*>(c);
        if (!s)
            continue;
        // Sources are matched by X, not by index: an X of 5 may be point 0 in one source and point
        // 3 in another. A source without that X is passed over.
        const int at = s->NotMandatoryValueList()->Locate(Value);
        if (at < 0 || (!FIncludeNulls && s->IsNull(at)))
            continue;
        if (!FIncludeNulls)
            values.push_back(0);
        AddValue(ValueList(s)->GetValue(at), values, n++);
    }
    return CalculateValue(values);
}

void TDuzFunction::CalculateAllPoints(TChartSeries* Source, TChartValueList* NotMandatorySource)
{
    const double y = Calculate(Source, -1, -1);
    const double lo = NotMandatorySource->MinValue();
    const double hi = NotMandatorySource->MaxValue();
    // A single point goes to the middle of the X range, 6 for a range of 2 to 10. Otherwise the
    // same result is added at both ends, which makes a level line across the range.
    if (FParent->AllowSinglePoint) {
        const double m = lo + (hi - lo) * 0.5;
        if (FParent->YMandatory())
            FParent->AddXY(m, y);
        else
            FParent->AddXY(y, m);
    } else {
        AddFunctionXY(Source->YMandatory(), lo, y);
        AddFunctionXY(Source->YMandatory(), hi, y);
    }
}

double TDuzFunction::AlignedX(double Start, double End) const
{
    switch (FPeriodAlign) {
    case paFirst: return Start;
    case paLast: return End;
    default: return (Start + End) * 0.5;
    }
}

void TDuzFunction::CalculateByPeriod(TChartSeries* Source, TChartValueList* NotMandatorySource)
{
    const int n = Source->Count();
    if (n == 0)
        return;
    const TChartValueList& x = *NotMandatorySource;
    const TDateTimeStep step = FindDateTimeStep(FPeriod);
    const TCustomDuzPanel* panel = FParent->ParentPanel();
    const bool calendar = panel && panel->IsAxisCalendarStep(FParent->GetHorizAxis(), step);
    const bool byPoints = FPeriodStyle == psNumPoints;
    const int points = FunctionPointCount(FPeriod);
    // The first range starts at the first X. The scan below stops at the first point past the
    // range, so grouping by range relies on X values in rising order.
    double rangeStart = x.GetValue(0);
    int emptyRanges = 0;
    int i = 0;
    while (i <= n - 1) {
        int j = i;
        double start, end = 0;
        if (byPoints) {
            // With 10 points and a period of 4 the groups are 0 to 3, 4 to 7 and 8 to 11. The last
            // one is incomplete, fails the j < n test below and gives no result.
            j = i + points - 1;
            start = x.GetValue(i);
            if (j < n)
                end = x.GetValue(j);
        } else {
            start = rangeStart;
            const bool advanced = StepForward(rangeStart, FPeriod, calendar, step);
            // A period too small for the X values (or a failed step) would repeat the
            // same range for ever: the points made so far stay.
            if (!advanced || !(rangeStart > start))
                break;
            // The end lies just short of the next start, so a result aligned last stays in its own
            // range: start 0 and period 10 give 9.99.
            end = rangeStart - 0.001 * FPeriod;
            // A point exactly on the next start belongs to the next range: for X 0, 4, 10 and
            // period 10 the first range holds 0 and 4.
            while (j < n - 1 && x.GetValue(j + 1) < rangeStart)
                ++j;
        }
        // False when point i lies beyond this range, which is then empty. With X 0 and 35 and
        // period 10, the ranges from 10 and from 20 each add a 0, and 35 is held by the one from
        // 30.
        const bool held = byPoints || x.GetValue(i) < rangeStart;
        // A period far below the gaps between the points fills them with empty ranges,
        // billions from a few bytes of file: past the budget it stops as above.
        if (!held && ++emptyRanges > kMaxEmptyRanges)
            break;
        if (j < n) {
            const double at = AlignedX(start, end);
            if (held)
                CalculatePeriod(Source, at, i, j);
            else
                AddFunctionXY(Source->YMandatory(), at, 0);
        }
        // After an empty range i stays, so the same point is tried against the next range.
        if (held)
            i = j + 1;
    }
}

void TDuzFunction::DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource)
{
    if (FPeriod != 0)
        CalculateByPeriod(Source, NotMandatorySource);
    else
        CalculateAllPoints(Source, NotMandatorySource);
}

void TDuzFunction::CalculateByIndex(TChartSeries* Source)
{
    const std::vector<TComponent*>& sources = FParent->DataSources()->List;
    // The longest source drives the result: it sets the number of points and gives X values and
    // labels. On equal counts the earlier choice stays, since only a longer one replaces it.
    TChartSeries* driver = Source;
    for (TComponent* c : sources)
        if (auto* s = dynamic_cast<TChartSeries*>(c); s && (!driver || s->Count() > driver->Count()))
            driver = s;
    if (!driver)
        return;
    const bool vertical = FParent->YMandatory();
    for (int k = 0; k < driver->Count(); ++k) {
        const double y = CalculateMany(sources, k);
        const double x = driver->NotMandatoryValueList()->GetValue(k);
        const QString label = driver->GetXLabel(k);
        if (vertical)
            FParent->AddXY(x, y, label);
        else
            FParent->AddXY(y, x, label);
    }
}

void TDuzFunction::CalculateByValue()
{
    const std::vector<TComponent*>& sources = FParent->DataSources()->List;
    std::vector<TChartSeries*> series;
    int m = 0;
    for (TComponent* c : sources)
        if (auto* s = dynamic_cast<TChartSeries*>(c)) {
            series.push_back(s);
            m = std::max(m, s->Count());
        }
    const bool vertical = FParent->YMandatory();
    for (int k = 0; k < m; ++k) {
        // The X values of point k of every source, with the source that labels each.
        std::vector<double> collected;
        std::vector<int> labelledBy;
        for (int si = 0; si < int(series.size()); ++si) {
            TChartSeries* s = series[std::size_t(si)];
            if (s->Count() <= k)
                continue;
            collected.push_back(s->NotMandatoryValueList()->GetValue(k));
            // -1 marks a source with no label at this index, so the search below goes on to
            // another source with the same X.
            labelledBy.push_back(s->GetXLabel(k).isEmpty() ? -1 : si);
        }
        for (std::size_t c = 0; c < collected.size(); ++c) {
            const double x = collected[c];
            // The parent's own points record which X values are done. For sources with X 1, 2, 3
            // and 2, 3, 4, step 0 handles 1 and 2, and step 1 skips the repeated 2. Points left in
            // the parent from before would be skipped in the same way.
            if (FParent->NotMandatoryValueList()->Locate(x) >= 0)
                continue;
            const double y = CalculateManyByValue(sources, x);
            // The label is found by the value's text: any source labelling this X at k names it.
            QString label;
            const QString text = FloatToStr(x);
            for (std::size_t l = 0; l < collected.size(); ++l)
                if (labelledBy[l] >= 0 && FloatToStr(collected[l]) == text) {
                    label = series[std::size_t(labelledBy[l])]->GetXLabel(k);
                    break;
                }
            // An X found in all source series becomes a normal point. One that some source lacks
            // becomes a null point, or is left out when IncludeNulls is off.
            bool everywhere = true;
            for (TChartSeries* s : series)
                everywhere = everywhere && s->NotMandatoryValueList()->Locate(x) >= 0;
            if (everywhere) {
                if (vertical)
                    FParent->AddXY(x, y, label);
                else
                    FParent->AddXY(y, x, label);
            } else if (FIncludeNulls) {
                if (vertical)
                    FParent->AddNullXY(x, y, label);
                else
                    FParent->AddNullXY(y, x, label);
            }
        }
    }
}

void TDuzFunction::AddPoints(TChartSeries* Source)
{
    if (IUpdating || !FParent || !Source)
        return;
    // CalcByValue has an effect only with two or more data sources; a single one always goes
    // through DoCalculation.
    if (FParent->HasDataSources() && FParent->DataSources()->Count() > 1) {
        if (FCalcByValue)
            CalculateByValue();
        else
            CalculateByIndex(Source);
    } else if (Source && Source->Count() > 0) {
        DoCalculation(Source, Source->NotMandatoryValueList());
    }
}

void TDuzFunction::SplitAxes()
{
    if (!FParent || !FParent->ParentChart())
        return;
    TCustomDuzPanel* panel = FParent->ParentPanel();
    FParent->SetVertAxis(aRightAxis);
    panel->SplitVertAxes(70);
    panel->Invalidate();
}

void TDuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TSeriesHost* host = SeriesHostOf(Chart);
    const int n = host ? host->HostSeriesCount() : 0;
    if (n == 0)
        return;
    TChartSeries* last = host->HostSeries(n - 1);
    // The last series becomes the function's own and the one before it feeds it. With just one
    // series no source is set.
    SetParentSeries(last);
    if (n >= 2)
        last->SetDataSource(host->HostSeries(n - 2));
}

// --- TDuzMovingFunction ---------------------------------------------------------------------

void TDuzMovingFunction::Publish(TPublisher& p)
{
    // PeriodAlign is published again because the constructor here sets paLast, while the base
    // class publishes paCenter as its default.
    auto b = p.For<TDuzMovingFunction>();
    b.Float("Period", &TDuzMovingFunction::Period, &TDuzMovingFunction::SetPeriod).Always();
    b.Enum("PeriodAlign", TFunctionPeriodAlignType, &TDuzMovingFunction::PeriodAlign,
           &TDuzMovingFunction::SetPeriodAlign)
        .Default(paLast);
}
DUZ_IMPLEMENT_CLASS(TDuzMovingFunction, TDuzFunction)

TDuzMovingFunction::TDuzMovingFunction(TComponent* AOwner) : TDuzFunction(AOwner)
{
    InternalSetPeriod(1);
    SingleSource = true;
    SetPeriodAlign(paLast);  // no parent yet: nothing to recalculate
}

void TDuzMovingFunction::DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource)
{
    // A period of 0 gives windows of one point here, not one group of all points as in the base
    // class. PeriodStyle plays no part: the window counts points.
    const int p = FunctionPointCount(Period());
    const int n = Source->Count();
    const TChartValueList& x = *NotMandatorySource;
    // The first result comes once a full window exists: 5 points and a window of 3 give 0 to 2, 1
    // to 3 and 2 to 4. A source shorter than the window gives none.
    for (int i = p - 1; i < n; ++i) {
        const int first = i - p + 1;
        double at;
        switch (PeriodAlign()) {
        case paFirst: at = x.GetValue(first); break;
        case paCenter: at = (x.GetValue(first) + x.GetValue(i)) * 0.5; break;
        default: at = x.GetValue(i); break;
        }
        AddFunctionXY(Source->YMandatory(), at, Calculate(Source, first, i));
    }
}

// --- what the function does for its series ----------------------------------------------------

TComponent* SeriesFunctionComponent(TDuzFunction* Function)
{
    // The conversion to the base class needs the full definition of TDuzFunction, which a caller
    // with only a forward declaration lacks.
    return Function;
}

void SeriesFunctionAttach(TDuzFunction* Function, TChartSeries* Series)
{
    // Only writes the link. SeriesFunctionAdopt below goes through SetParentSeries, which releases
    // the old series and calls SetFunction on the new one.
    Function->InternalSetParentSeries(Series);
}

void SeriesFunctionAdopt(TDuzFunction* Function, TChartSeries* Series)
{
    Function->SetParentSeries(Series);
}

bool SeriesFunctionNoSource(const TDuzFunction* Function)
{
    return Function->NoSourceRequired;
}

void SeriesFunctionAddPoints(TDuzFunction* Function, TChartSeries* Source)
{
    Function->AddPoints(Source);
}

void SeriesFunctionClear(TDuzFunction* Function)
{
    Function->Clear();
}

}  // namespace duz
