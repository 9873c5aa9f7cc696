/*
 * Computes a stochastic, a MACD and a volume oscillator from a source series. The stochastic works
 * on one window at a time in Calculate, while the other two fill their series in AddPoints from
 * two exponential averages. Each of these averages sits in a private series, is run by calling its
 * AddPoints directly and leaves its values there to be read back. The MACD also feeds its result
 * to a signal line and draws a histogram from both, so result, signal line and histogram have to
 * be filled in that order.
 */
#include "chart/series/Oscillators.h"

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/OHLCSeries.h"
#include "chart/series/VolumeSeries.h"
#include "platform/sys/ScopeExit.h"

#include <algorithm>

namespace duz {

void TStochasticFunction::Publish(TPublisher&) {}
void TMACDFunction::Publish(TPublisher& p)
{
    auto b = p.For<TMACDFunction>();
    // The defaults repeat the periods the constructor gives to the averages, so both places have
    // to change together.
    b.Float("Period2", &TMACDFunction::Period2, &TMACDFunction::SetPeriod2).Default(12);
    b.Integer("Period3", &TMACDFunction::Period3, &TMACDFunction::SetPeriod3).Default(9);
    b.Object<TDuzPen>("HistogramPen", &TMACDFunction::HistogramPen, &TMACDFunction::SetHistogramPen);
    b.Object<TDuzPen>("MACDPen", &TMACDFunction::MACDPen, &TMACDFunction::SetMACDPen);
    b.Object<TDuzPen>("MACDExpPen", &TMACDFunction::MACDExpPen, &TMACDFunction::SetMACDExpPen);
}
void TPVOFunction::Publish(TPublisher& p)
{
    auto b = p.For<TPVOFunction>();
    b.Boolean("Percentage", &TPVOFunction::Percentage, &TPVOFunction::SetPercentage).Default(1);
    b.Integer("Period2", &TPVOFunction::Period2, &TPVOFunction::SetPeriod2).Default(26);
}
DUZ_IMPLEMENT_CLASS(TStochasticFunction, TDuzMovingFunction)
DUZ_IMPLEMENT_CLASS(TMACDFunction, TDuzMovingFunction)
DUZ_IMPLEMENT_CLASS(TPVOFunction, TDuzFunction)

namespace {
// The function series' vertical axis from Min to Max in percent.
void PercentAxis(TChartSeries* Series, double Min, double Max)
{
    // A null series, or one without a vertical axis, is left alone.
    if (TChartAxis* axis = Series ? Series->GetVertAxis() : nullptr) {
        axis->SetMinMax(Min, Max);
        axis->AxisValuesFormat = QStringLiteral("0%");
    }
}
}  // namespace

// --- stochastic ---------------------------------------------------------------------------

TStochasticFunction::TStochasticFunction(TComponent* AOwner) : TDuzMovingFunction(AOwner)
{
    SingleSource = true;
    HideSourceList = true;
}

const TClassInfo* TStochasticFunction::GallerySource() const
{
    // The preview needs a price source because Calculate looks for high and low lists.
    return DuzCandleSeriesClass;
}

void TStochasticFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzMovingFunction::PrepareForGallery(Chart);
    SplitAxes();
    // Comes last so that the limits go to the axis the series has after the split.
    PercentAxis(ParentSeries(), 0, 100);
}

// Gives the place of the window's last value between its lowest low and highest high. With a low
// of 10, a high of 20 and a last value of 17.5 the result is 75.
double TStochasticFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    // A First of -1 stands for the whole source. An empty source then has Last at -1 and is caught
    // by the next check.
    if (First == -1) {
        First = 0;
        Last = Source->Count() - 1;
    }
    if (Last < First || First < 0)
        return 0;
    // A source without these lists gives its own values.
    const TChartValueList* lows = Source->GetYValueList(DuzMsg_ValuesLow);
    const TChartValueList* highs = Source->GetYValueList(DuzMsg_ValuesHigh);
    double lowest = lows->GetValue(First), highest = highs->GetValue(First);
    for (int i = First + 1; i <= Last; ++i) {
        lowest = std::min(lowest, lows->GetValue(i));
        highest = std::max(highest, highs->GetValue(i));
    }
    // A flat window has no range to divide by and gives 0.
    if (highest == lowest)
        return 0;
    return (ValueList(Source)->GetValue(Last) - lowest) / (highest - lowest) * 100;
}

// --- MACD ---------------------------------------------------------------------------------

namespace {
// The average is made without an owner; the caller passes it to a series through SetFunction.
TExpMovAveFunction* NewExpAverage(double Period)
{
    auto* f = new TExpMovAveFunction(nullptr);
    f->InternalSetPeriod(Period);
    return f;
}

// A private series without owner holding an average.
std::unique_ptr<TChartSeries> Holder(TDuzFunction* Function)
{
    // An average writes into the series it belongs to, so each one needs a series of its own to
    // collect its values.
    auto series = std::make_unique<TChartSeries>(nullptr);
    series->SetFunction(Function);
    return series;
}
}  // namespace

TMACDFunction::TMACDFunction(TComponent* AOwner)
    : TDuzMovingFunction(AOwner),
      IHisto(FAux.Add<TVolumeSeries>(0x0000FF)),
      IOther(FAux.Add<TFastLineSeries>(0x008000)),
      IMoving1(NewExpAverage(12)),
      IMoving2(NewExpAverage(26))
{
    SingleSource = true;
    ISeries1 = Holder(IMoving1);
    ISeries2 = Holder(IMoving2);
    // The function's own period is that of the slow average, 26 at the start; Period2 is the fast
    // one.
    InternalSetPeriod(IMoving2->Period());
    IOther->SetFunction(NewExpAverage(9));
    // Bars are measured from 0, the value where the MACD and its signal line meet.
    IHisto->SetUseYOrigin(true);
    IHisto->SetYOrigin(0);
}

TMACDFunction::~TMACDFunction() = default;

double TMACDFunction::Period2() const { return IMoving1->Period(); }

void TMACDFunction::SetPeriod2(double Value)
{
    if (IMoving1->Period() == Value)
        return;
    // Values below 1 are raised to 1.
    IMoving1->InternalSetPeriod(std::max(Value, 1.0));
    ReCalculate();
}

// The signal period has no field here; it is kept by the average attached to IOther and reads as 0
// when there is none.
int TMACDFunction::Period3() const
{
    const TDuzFunction* f = IOther->FunctionType();
    return f ? DuzRound(f->Period()) : 0;
}

void TMACDFunction::SetPeriod3(int Value)
{
    TDuzFunction* f = IOther->FunctionType();
    if (!f || f->Period() == Value)
        return;
    f->SetPeriod(Value);
    // The histogram is the distance to the signal line.
    ReCalculate();
}

TDuzPen* TMACDFunction::HistogramPen() const { return IHisto->Pen(); }
void TMACDFunction::SetHistogramPen(const TDuzPen* Value) { IHisto->SetPen(Value); }
// The MACD line is the function's own series, so there is no pen before the function belongs to
// one.
TDuzPen* TMACDFunction::MACDPen() const { return ParentSeries() ? ParentSeries()->Pen() : nullptr; }
TDuzPen* TMACDFunction::MACDExpPen() const { return IOther->Pen(); }
void TMACDFunction::SetMACDExpPen(const TDuzPen* Value) { IOther->SetPen(Value); }

void TMACDFunction::SetMACDPen(const TDuzPen* Value)
{
    if (TChartSeries* s = ParentSeries())
        s->SetPen(Value);
}

void TMACDFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzMovingFunction::PrepareForGallery(Chart);
    SplitAxes();
    if (TChartSeries* s = ParentSeries()) {
        // The signal line and histogram follow the result to the axis it has after the split, as
        // the three share one scale.
        IOther->SetVertAxis(s->VertAxis());
        IHisto->SetVertAxis(s->VertAxis());
    }
}

void TMACDFunction::Clear()
{
    TDuzMovingFunction::Clear();
    IOther->Clear();
    IHisto->Clear();
}

// Fills the result with fast minus slow average, then refreshes the signal line and the histogram.
// A source of fewer than two points gives an empty result, and the signal line is still refreshed
// from it.
void TMACDFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* own = ParentSeries();
    if (!own || !Source || IUpdating)
        return;
    own->Clear();
    if (Source->Count() > 1) {
        IMoving1->AddPoints(Source);
        // The slow average takes over the function's period on each run, because a change of
        // Period is not passed on anywhere else here. The fast one is set directly by SetPeriod2.
        IMoving2->InternalSetPeriod(Period());
        IMoving2->AddPoints(Source);
        const TChartValueList* x = Source->NotMandatoryValueList();
        const TChartValueList* fast = ISeries1->YValues();
        const TChartValueList* slow = ISeries2->YValues();
        // The shortest count limits the loop, so no index runs past the end of an average.
        const int n = std::min({Source->Count(), ISeries1->Count(), ISeries2->Count()});
        for (int i = 0; i < n; ++i)
            own->AddXY(x->GetValue(i), fast->GetValue(i) - slow->GetValue(i));
        // The averages are only needed for the subtraction, so their points are dropped at once.
        ISeries1->Clear();
        ISeries2->Clear();
    }
    FAux.Prepare(IOther);
    // Only a series coloured 0xFFFFFF is recoloured; any other colour is kept.
    if (own->SeriesColor() == 0xFFFFFF)
        own->SetSeriesColor(0xFF0000);
    // The signal line is the average of the result: taking the source again refills it.
    IOther->SetDataSource(nullptr);
    IOther->SetDataSource(own);
    // A hidden histogram is not filled. The check comes after the signal line, which has to be
    // current either way.
    if (!IHisto->Active())
        return;
    FAux.Prepare(IHisto);
    IHisto->BeginUpdate();
    const ScopeExit endUpdate([&] { IHisto->EndUpdate(); });
    IHisto->Clear();
    const TChartValueList* macd = own->YValues();
    // With a MACD of 3 and a signal of 2.2 the bar is 0.8. The loop stops at the shorter of the
    // two series.
    for (int i = 0; i < IOther->Count() && i < own->Count(); ++i)
        IHisto->AddXY(IOther->XValues()->GetValue(i), macd->GetValue(i) - IOther->YValues()->GetValue(i));
}

// --- volume oscillator --------------------------------------------------------------------

TPVOFunction::TPVOFunction(TComponent* AOwner)
    : TDuzFunction(AOwner), FExpMovAve1(NewExpAverage(12)), FExpMovAve2(NewExpAverage(26))
{
    // Matches the 12 of the first average, which takes its period from the function at each fill.
    InternalSetPeriod(12);
    CanUsePeriod = false;
    SingleSource = true;
    HideSourceList = true;
    FExpSeries1 = Holder(FExpMovAve1);
    FExpSeries2 = Holder(FExpMovAve2);
}

TPVOFunction::~TPVOFunction()
{
    FExpSeries2.reset();
    FExpSeries1.reset();
}

void TPVOFunction::SetPercentage(bool Value)
{
    // Every assignment refills the series, also one of the value it holds.
    FPercent = Value;
    ReCalculate();
}

// Kept by the second average itself, so there is no separate field to hold in step.
int TPVOFunction::Period2() const { return DuzRound(FExpMovAve2->Period()); }

void TPVOFunction::SetPeriod2(int Value)
{
    if (FExpMovAve2->Period() != Value) {
        FExpMovAve2->SetPeriod(Value);
        ReCalculate();
    }
}

void TPVOFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzFunction::PrepareForGallery(Chart);
    SplitAxes();
    PercentAxis(ParentSeries(), -100, 100);
}

// Runs both averages over the source and adds one point for each index that both of them and the
// source have.
void TPVOFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* own = ParentSeries();
    if (!own || !Source || IUpdating)
        return;
    own->Clear();
    // The result is already cleared here, so a period of zero or less leaves the series empty.
    if (Period() <= 0)
        return;
    // Only the first average follows the function's period; the second keeps the one given through
    // SetPeriod2.
    FExpMovAve1->InternalSetPeriod(Period());
    FExpMovAve1->AddPoints(Source);
    FExpMovAve2->AddPoints(Source);
    const TChartValueList* e1 = FExpSeries1->YValues();
    const TChartValueList* e2 = FExpSeries2->YValues();
    const TChartValueList* x = Source->NotMandatoryValueList();
    const int n = std::min({Source->Count(), FExpSeries1->Count(), FExpSeries2->Count()});
    for (int i = 0; i < n; ++i) {
        const double fast = e1->GetValue(i), slow = e2->GetValue(i);
        double value = fast - slow;
        if (FPercent)
            value = fast != 0 ? value / fast : slow;
        own->AddXY(x->GetValue(i), 100 * value);
    }
}

}  // namespace duz
