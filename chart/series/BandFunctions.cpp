/*
 * Calculates three indicators from a source series and writes them into the series that owns the
 * function; the bands and the vigor index keep a second line in an auxiliary series. AddPoints
 * first checks for a parent, a source and IUpdating, then builds an intermediate average or raw
 * series, and finally fills the output with AddXY. A point needs a full window behind it, so n
 * source points and a whole period p give at most n − p + 1 results. Setters of numbers and
 * switches recalculate, while pen setters just pass the pen on.
 */
#include "chart/series/BandFunctions.h"

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/OHLCSeries.h"
#include "platform/sys/ScopeExit.h"

#include <algorithm>
#include <cmath>

namespace duz {

void TBollingerFunction::Publish(TPublisher& p)
{
    auto b = p.For<TBollingerFunction>();
    // The published defaults repeat the field initialisers (FExponential = true, FDeviation = 2),
    // so the two places have to change together.
    b.Boolean("Exponential", &TBollingerFunction::Exponential, &TBollingerFunction::SetExponential).Default(1);
    b.Float("Deviation", &TBollingerFunction::Deviation, &TBollingerFunction::SetDeviation).Default(2);
    b.Object<TDuzPen>("LowBandPen", &TBollingerFunction::LowBandPen, &TBollingerFunction::SetLowBandPen);
    b.Object<TDuzPen>("UpperBandPen", &TBollingerFunction::UpperBandPen, &TBollingerFunction::SetUpperBandPen);
}
void TCCIFunction::Publish(TPublisher& p)
{
    p.For<TCCIFunction>().Float("Constant", &TCCIFunction::Constant, &TCCIFunction::SetConstant).FloatDefault(0.015);
}
void TRVIFunction::Publish(TPublisher& p)
{
    p.For<TRVIFunction>().Object<TDuzPen>("SignalPen", &TRVIFunction::SignalPen, &TRVIFunction::SetSignalPen);
}
DUZ_IMPLEMENT_CLASS(TBollingerFunction, TDuzFunction)
DUZ_IMPLEMENT_CLASS(TCCIFunction, TFinancialFunction)
DUZ_IMPLEMENT_CLASS(TRVIFunction, TFinancialFunction)

// --- Bollinger bands ----------------------------------------------------------------------

TBollingerFunction::TBollingerFunction(TComponent* AOwner)
    : TDuzFunction(AOwner), IOther(FAux.Add<TFastLineSeries>(0x20000000))
{
    SingleSource = true;
    InternalSetPeriod(10);
}

void TBollingerFunction::SetExponential(bool Value)
{
    // Setting the value already held costs no recalculation.
    if (FExponential != Value) {
        FExponential = Value;
        ReCalculate();
    }
}

void TBollingerFunction::SetDeviation(double Value)
{
    if (FDeviation != Value) {
        FDeviation = Value;
        ReCalculate();
    }
}

TDuzPen* TBollingerFunction::LowBandPen() const { return IOther->Pen(); }
void TBollingerFunction::SetLowBandPen(const TDuzPen* Value) { IOther->SetPen(Value); }
// The upper band is the parent series itself, so its pen is that series' pen, and there is none
// while the function has no parent.
TDuzPen* TBollingerFunction::UpperBandPen() const { return ParentSeries() ? ParentSeries()->Pen() : nullptr; }

void TBollingerFunction::SetUpperBandPen(const TDuzPen* Value)
{
    if (TChartSeries* s = ParentSeries())
        s->SetPen(Value);
}

void TBollingerFunction::Clear()
{
    TDuzFunction::Clear();
    IOther->Clear();
}

void TBollingerFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* upper = ParentSeries();
    if (!upper || !Source || IUpdating)
        return;
    FAux.Prepare(IOther);
    IOther->SetSeriesColor(upper->SeriesColor());
    // A parent of the very same class passes its pen on to the lower band; with any other class
    // the lower band takes just the colour and keeps its own pen.
    if (&IOther->ClassInfo() == &upper->ClassInfo())
        IOther->SetPen(upper->Pen());
    if (Period() <= 0)
        return;
    // The sign of the multiplier picks the side: with a deviation of 2 the parent gets average + 2
    // sd and the hidden line average − 2 sd.
    InternalAddPoints(Source, upper, FDeviation);
    InternalAddPoints(Source, IOther, -FDeviation);
}

void TBollingerFunction::InternalAddPoints(TChartSeries* Source, TChartSeries* Band, double Multiplier)
{
    const double period = Period();
    TDuzFunction* f = FExponential ? static_cast<TDuzFunction*>(new TExpMovAveFunction(nullptr))
                                   : static_cast<TDuzFunction*>(new TMovingAverageFunction(nullptr));
    f->InternalSetPeriod(period);
    auto average = std::make_unique<TChartSeries>(nullptr);
    // Declared after the average, so it runs before the average is destroyed and detaches it from
    // the source first.
    const ScopeExit release([&] { average->SetDataSource(nullptr); });
    // The average reads the list the band reads.
    const TChartValueList* values = ValueList(Source);
    if (TCustomAxisPanel* chart = Source->ParentChart()) {
        average->SetParentChart(chart);
        average->SetDataSource(Source);
        // The average is told which of the source's lists to read before it gets its function, so
        // mean and deviation come from the same values.
        average->MandatoryValueList()->SetValueSource(values->Name());
        average->SetFunction(f);
    } else {
        // A series without a source would take sample values for its function's points:
        // the average is taken from the source itself.
        average->MandatoryValueList()->SetValueSource(values->Name());
        average->SetFunction(f);
        ReCalculateSource(average.get(), Source);
    }
    Band->Clear();
    // A period that rounds below one point has no window to measure.
    const int p = DuzRound(period);
    if (p < 1)
        return;
    const TChartValueList* mid = average->YValues();
    const TChartValueList* x = Source->NotMandatoryValueList();
    // i is one past the window's last point: with p = 10 the first round measures points 0 to 9
    // and plots at the x of point 9. A source shorter than p gives no rounds and leaves the band
    // empty.
    for (int i = p; i <= Source->Count(); ++i) {
        // The exponential average has a point per source point, the moving one starts at p − 1.
        const int at = FExponential ? i - 1 : i - p;
        // An average that came out shorter than expected loses band points here instead of being
        // read past its end.
        if (at < 0 || at >= average->Count())
            continue;
        double sum = 0, squares = 0;
        for (int j = i - p; j < i; ++j) {
            const double v = values->GetValue(j);
            sum += v;
            squares += v * v;
        }
        // Population variance from the two running totals: for 2, 4, 4, 6 the sum is 16 and the
        // squares 72, so (4 · 72 − 256) / 16 = 2 and sd is about 1.41.
        const double variance = (period * squares - sum * sum) / (period * period);
        // Equal values can round to a variance slightly below zero, and its root would be NaN; the
        // band then meets the average.
        const double sd = variance > 0 ? std::sqrt(variance) : 0;
        Band->AddXY(x->GetValue(i - 1), mid->GetValue(at) + Multiplier * sd);
    }
}

// --- commodity channel index --------------------------------------------------------------

TCCIFunction::TCCIFunction(TComponent* AOwner)
    : TFinancialFunction(AOwner),
      FAveSeries(std::make_unique<TChartSeries>(nullptr)),
      FMovAve(new TMovingAverageFunction(nullptr)),
      FTypical(std::make_unique<TChartSeries>(nullptr))
{
    InternalSetPeriod(20);
    CanUsePeriod = true;
    SingleSource = true;
    HideSourceList = true;
    // The series takes ownership of the function here. AddPoints calls FMovAve directly and fills
    // the series by hand.
    FAveSeries->SetFunction(FMovAve);
}

TCCIFunction::~TCCIFunction()
{
    // Frees the average series, and FMovAve with it, before the typical prices; by declaration
    // order alone FTypical would be the first to go.
    FAveSeries.reset();
    FTypical.reset();
}

void TCCIFunction::SetConstant(double Value)
{
    if (FConstant != Value) {
        FConstant = Value;
        ReCalculate();
    }
}

void TCCIFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TFinancialFunction::PrepareForGallery(Chart);
    SplitAxes();
}

void TCCIFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* own = ParentSeries();
    if (!own || !Source || IUpdating)
        return;
    // Cleared ahead of the length checks, so a source shorter than the period leaves an empty
    // index and not the previous one.
    own->Clear();
    const int n = DuzRound(Period());
    const int count = Source->Count();
    if (n < 1 || count < n)
        return;
    FMovAve->InternalSetPeriod(n);
    auto* prices = dynamic_cast<TOHLCSeries*>(Source);
    const TChartValueList* x = Source->NotMandatoryValueList();
    FTypical->BeginUpdate();
    FTypical->Clear();
    for (int i = 0; i < count; ++i) {
        // High 12, low 9 and close 12 give 11. A source without those lists supplies its main
        // value instead.
        const double typical = prices ? (prices->HighValues()->GetValue(i) + prices->LowValues()->GetValue(i) +
                                         prices->CloseValues()->GetValue(i)) *
                                            0.33333333333333333334
                                      : Source->MandatoryValueList()->GetValue(i);
        FTypical->AddXY(x->GetValue(i), typical);
    }
    FTypical->EndUpdate();
    FAveSeries->BeginUpdate();
    FAveSeries->Clear();
    // The average has no entry for the first n − 1 points, so its entry k belongs to source point
    // k + n − 1; the loop below undoes this shift when it reads the average back.
    for (int i = n - 1; i < count; ++i)
        FAveSeries->AddXY(x->GetValue(i), FMovAve->Calculate(FTypical.get(), i - n + 1, i));
    FAveSeries->EndUpdate();
    // A constant of zero counts as 1, which keeps the divisor below from becoming zero.
    const double c = FConstant == 0 ? 1 : FConstant;
    const TChartValueList* typical = FTypical->YValues();
    for (int i = n - 1; i < count; ++i) {
        const double a = FAveSeries->YValues()->GetValue(i - n + 1);
        double md = 0;
        for (int j = i - n + 1; j <= i; ++j)
            md += std::abs(a - typical->GetValue(j));
        // For typical prices 10, 11, 15 with average 12 the mean deviation is (2 + 1 + 3) / 3 = 2,
        // and the last point's index with 0.015 is 3 / 0.03 = 100.
        md /= n;
        // A window without deviation has no index.
        if (md != 0)
            own->AddXY(x->GetValue(i), (typical->GetValue(i) - a) / (md * c));
    }
}

// --- relative vigor index -----------------------------------------------------------------

TRVIFunction::TRVIFunction(TComponent* AOwner)
    : TFinancialFunction(AOwner), ISignal(FAux.Add<TFastLineSeries>(0x008000)), FRaw(std::make_unique<TChartSeries>(nullptr))
{
    InternalSetPeriod(10);
    SingleSource = true;
    HideSourceList = true;
    auto* average = new TMovingAverageFunction(nullptr);  // freed with the signal line
    average->InternalSetPeriod(4);
    ISignal->SetFunction(average);
    ISignal->SetDataSource(FRaw.get());
}

TRVIFunction::~TRVIFunction()
{
    // FRaw goes while the signal line that listens to it still exists, as FAux is destroyed later.
    FRaw.reset();
}

TDuzPen* TRVIFunction::SignalPen() const { return ISignal->Pen(); }
void TRVIFunction::SetSignalPen(const TDuzPen* Value) { ISignal->SetPen(Value); }

void TRVIFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TFinancialFunction::PrepareForGallery(Chart);
    SplitAxes();
    // Read after SplitAxes, so the signal line gets the axis the parent ends up on.
    if (TChartSeries* s = ParentSeries())
        ISignal->SetVertAxis(s->VertAxis());
}

void TRVIFunction::Clear()
{
    TFinancialFunction::Clear();
    ISignal->Clear();
}

void TRVIFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* own = ParentSeries();
    if (!own || !Source || IUpdating)
        return;
    own->Clear();
    auto* prices = dynamic_cast<TOHLCSeries*>(Source);
    // The index needs open, high, low and close, so any other kind of source leaves the parent
    // empty, as does a period below 2.
    if (Period() < 2 || !prices || !IsValidSource(Source))
        return;
    FAux.Prepare(ISignal);
    // Out of a chart the signal line stops hearing from its source: it listens again.
    const std::vector<TChartSeries*>& listeners = FRaw->LinkedSeries();
    if (std::find(listeners.begin(), listeners.end(), ISignal) == listeners.end()) {
        // Going through null makes the next call a change of source and not a repeat of the same
        // one.
        ISignal->SetDataSource(nullptr);
        ISignal->SetDataSource(FRaw.get());
    }
    const int n = prices->Count();
    if (n < Period())
        return;
    {
        FRaw->BeginUpdate();
        // Ends the update when the block closes, before the average below reads the raw values.
        const ScopeExit endUpdate([&] { FRaw->EndUpdate(); });
        FRaw->Clear();
        FRaw->XValues()->SetDateTime(prices->DateValues()->DateTime());
        for (int i = 0; i < n; ++i) {
            const double range = prices->HighValues()->GetValue(i) - prices->LowValues()->GetValue(i);
            const double body = prices->CloseValues()->GetValue(i) - prices->OpenValues()->GetValue(i);
            // Open 10, close 12, high 13 and low 9 give 2 / 4 = 0.5, and a falling bar gives a
            // negative value. A bar without range counts as 0, which avoids a division by zero and
            // keeps one raw point per price.
            FRaw->AddXY(prices->DateValues()->GetValue(i), range == 0 ? 0 : body / range);
        }
    }
    // The same raw values feed both lines: averaged over the period here for the index, over four
    // points by the signal line's own function.
    const auto rvi = CalculatedSeries<TMovingAverageFunction>(Period(), FRaw.get());
    for (int i = 0; i < rvi->Count(); ++i)
        own->AddXY(rvi->XValues()->GetValue(i), rvi->YValues()->GetValue(i));
}

}  // namespace duz
