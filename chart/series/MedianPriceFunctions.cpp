/*
 * Computes the awesome and accelerator oscillators, the alligator lines and the gator oscillator
 * from the median price of a source series. Each AddPoints empties its output before it tests the
 * source's length, then builds temporary series and adds the outcome to its parent series. The
 * functions build on each other: the accelerator runs the awesome oscillator, and the gator runs
 * the alligator. Alligator and gator also fill auxiliary series taken from FAux, which have to be
 * cleared along with the parent.
 */
#include "chart/series/MedianPriceFunctions.h"

#include "chart/canvas/DuzPen.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/OHLCSeries.h"
#include "chart/series/VolumeSeries.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace duz {

void TAOFunction::Publish(TPublisher&) {}
void TACFunction::Publish(TPublisher&) {}
void TAlligatorFunction::Publish(TPublisher& p)
{
    auto b = p.For<TAlligatorFunction>();
    b.Object<TDuzPen>("TeethPen", &TAlligatorFunction::TeethPen, &TAlligatorFunction::SetTeethPen);
    b.Object<TDuzPen>("LipsPen", &TAlligatorFunction::LipsPen, &TAlligatorFunction::SetLipsPen);
}
void TGatorFunction::Publish(TPublisher&) {}
DUZ_IMPLEMENT_CLASS(TAOFunction, TFinancialFunction)
DUZ_IMPLEMENT_CLASS(TACFunction, TFinancialFunction)
DUZ_IMPLEMENT_CLASS(TAlligatorFunction, TFinancialFunction)
DUZ_IMPLEMENT_CLASS(TGatorFunction, TFinancialFunction)

namespace {
constexpr TColor OscillatorDown = 0x0000FF;
constexpr TColor OscillatorUp = 0x008000;
// Serves both as the length of the slow average and as the smallest source count the oscillators
// accept; AlligatorJaw plays the same double part for the alligator.
constexpr int AwesomeSlow = 34;
constexpr int AlligatorJaw = 13;

// (high + low) / 2 of each period of a price series, its own values for any other series,
// at the source's X values.
std::unique_ptr<TChartSeries> MedianPrice(TChartSeries* Source)
{
    auto median = std::make_unique<TChartSeries>(nullptr);
    auto* prices = dynamic_cast<TOHLCSeries*>(Source);
    const TChartValueList* x = Source->NotMandatoryValueList();
    median->BeginUpdate();
    for (int i = 0; i < Source->Count(); ++i) {
        // A high of 12 and a low of 8 give 10.
        const double y = prices ? (prices->HighValues()->GetValue(i) + prices->LowValues()->GetValue(i)) * 0.5
                                : Source->MandatoryValueList()->GetValue(i);
        median->AddXY(x->GetValue(i), y);
    }
    median->EndUpdate();
    return median;
}

// Red when the value does not rise above the one before, green otherwise; the second value
// also recolours the first. The gator compares absolute values.
void AddColoured(TChartSeries* S, double X, double V, bool Absolute = false)
{
    // For 3, 5, 4 the second value rises, so it and the first become green, and the third is red.
    // With Absolute, -2 after -1 compares 2 with 1 and is green, so bars hanging below zero are
    // coloured by their length.
    auto measure = [Absolute](double Value) { return Absolute ? std::abs(Value) : Value; };
    const double v = measure(V);
    TColor color = S->SeriesColor();
    if (S->Count() > 1) {
        color = v <= measure(S->YValues()->Last()) ? OscillatorDown : OscillatorUp;
    } else if (S->Count() == 1) {
        color = measure(S->YValues()->GetValue(0)) > v ? OscillatorDown : OscillatorUp;
        S->SetValueColor(0, color);
    }
    S->AddXY(X, V, {}, color);
}

// Lines of zero-based bars drawn from an origin at 0.
void PrepareVolume(TChartSeries* S, TColor Color)
{
    S->SetSeriesColor(Color);
    if (auto* volume = dynamic_cast<TVolumeSeries*>(S)) {
        volume->SetUseYOrigin(true);
        volume->SetYOrigin(0);
    }
}

// The index of X in List: the expected place when it holds X first, else a search.
int IndexOfX(const TChartValueList* List, double X, int Expected)
{
    // The test of the entry before makes sure that the first of several equal X values is taken;
    // otherwise Locate decides.
    if (Expected >= 0 && Expected < List->Count() && List->GetValue(Expected) == X &&
        (Expected == 0 || List->GetValue(Expected - 1) != X))
        return Expected;
    return List->Locate(X);
}

// Newer minus older at each source X that both have.
void AddDifferences(TChartSeries* Own, TChartSeries* Source, const TChartSeries* A, const TChartSeries* B)
{
    const TChartValueList* x = Source->XValues();
    const int n = Source->Count();
    for (int i = 0; i < n; ++i) {
        const double at = x->GetValue(i);
        // An average can lack points at the start of the source, so the lists are lined up at
        // their ends. With 100 source points and 96 in A, source point 10 is expected at 10 - 4 =
        // 6. A negative guess falls through to the search, and a point missing from either list is
        // skipped.
        const int a = IndexOfX(A->XValues(), at, i - (n - A->Count()));
        const int b = IndexOfX(B->XValues(), at, i - (n - B->Count()));
        if (a >= 0 && b >= 0)
            AddColoured(Own, at, A->YValues()->GetValue(a) - B->YValues()->GetValue(b));
    }
}

// The oscillator's series, emptied and in its colour, when Source holds prices enough for
// the slow average; else none.
TChartSeries* OscillatorSeries(TFinancialFunction* Function, TChartSeries* Source)
{
    TChartSeries* own = Function->ParentSeries();
    if (!own || !Source || Function->IUpdating)
        return nullptr;
    // Cleared before the checks, so an unusable source leaves an empty series and not the points
    // of the last one. While IUpdating is set the series is not touched.
    own->Clear();
    if (Function->Period() < 1 || !Function->IsValidSource(Source))
        return nullptr;
    PrepareVolume(own, OscillatorUp);
    return Source->Count() < AwesomeSlow ? nullptr : own;
}

// The oscillators' preview: a volume series fed from the chart's first series.
void OscillatorGallery(TDuzFunction* Function, TCustomAxisPanel* Chart)
{
    if (!Chart || Chart->SeriesCount() == 0)
        return;
    if (Chart->SeriesCount() > 1)
        delete Chart->Series(1);
    TChartSeries* series = CreateNewSeries(nullptr, Chart, TVolumeSeries::StaticClassInfo(), &Function->ClassInfo());
    if (!series)
        return;
    // AddPoints writes to ParentSeries() and returns at once without one, so the parent is set
    // before the data source.
    Function->SetParentSeries(series);
    series->SetDataSource(Chart->Series(0));
    Function->SplitAxes();
}
}  // namespace

// --- awesome oscillator -------------------------------------------------------------------

TAOFunction::TAOFunction(TComponent* AOwner) : TFinancialFunction(AOwner)
{
    // The period just has to pass the test for at least 1 in OscillatorSeries; the averages have
    // fixed lengths of 5 and 34.
    InternalSetPeriod(1);
    SingleSource = true;
    HideSourceList = true;
}

void TAOFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    OscillatorGallery(this, Chart);
}

void TAOFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* own = OscillatorSeries(this, Source);
    if (!own)
        return;
    // Declared first and so destroyed last, after the averages calculated from it.
    const auto median = MedianPrice(Source);
    const auto fast = CalculatedSeries<TMovingAverageFunction>(5, median.get());
    const auto slow = CalculatedSeries<TMovingAverageFunction>(AwesomeSlow, median.get());
    AddDifferences(own, Source, fast.get(), slow.get());
}

// --- accelerator --------------------------------------------------------------------------

TACFunction::TACFunction(TComponent* AOwner) : TFinancialFunction(AOwner)
{
    InternalSetPeriod(1);
    SingleSource = true;
    HideSourceList = true;
}

void TACFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    OscillatorGallery(this, Chart);
}

void TACFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* own = OscillatorSeries(this, Source);
    if (!own)
        return;
    // The result is the awesome oscillator less its own average over 5. OscillatorSeries has
    // already made sure of the 34 points without which the awesome function adds nothing.
    const auto awesome = CalculatedSeries(new TAOFunction(nullptr), Source);
    const auto average = CalculatedSeries<TMovingAverageFunction>(5, awesome.get());
    AddDifferences(own, Source, awesome.get(), average.get());
}

// --- alligator ----------------------------------------------------------------------------

TAlligatorFunction::TAlligatorFunction(TComponent* AOwner)
    : TFinancialFunction(AOwner), ILips(FAux.Add<TFastLineSeries>(0x008000)), ITeeth(FAux.Add<TFastLineSeries>(0x0000FF))
{
    // FAux creates both lines in the initializer list, so the class has to declare it before ILips
    // and ITeeth.
    SingleSource = true;
    HideSourceList = true;
}

// These pens belong to the auxiliary lines themselves; the jaw needs no such property, being drawn
// by the parent series.
TDuzPen* TAlligatorFunction::TeethPen() const { return ITeeth->Pen(); }
void TAlligatorFunction::SetTeethPen(const TDuzPen* Value) { ITeeth->SetPen(Value); }
TDuzPen* TAlligatorFunction::LipsPen() const { return ILips->Pen(); }
void TAlligatorFunction::SetLipsPen(const TDuzPen* Value) { ILips->SetPen(Value); }

void TAlligatorFunction::Clear()
{
    TFinancialFunction::Clear();
    ITeeth->Clear();
    ILips->Clear();
}

// Fills Series with the smoothed average of Median, moved along X by Shift. The shift is in X
// units, not in points: a value at X 10 with Shift 8 lands at 18. A series other than the parent
// is auxiliary and is prepared and hidden first.
void TAlligatorFunction::AlligatorLine(TChartSeries* Series, TChartSeries* Median, int LinePeriod, double Shift)
{
    Series->Clear();
    if (Series != ParentSeries()) {
        FAux.Prepare(Series);
        HideSeries(Series);
    }
    const auto line = CalculatedSeries<TSmoothedMovAvgFunction>(LinePeriod, Median);
    for (int i = 0; i < line->Count(); ++i)
        Series->AddXY(line->XValues()->GetValue(i) + Shift, line->YValues()->GetValue(i));
}

void TAlligatorFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* own = ParentSeries();
    if (!own || !Source || IUpdating)
        return;
    own->Clear();
    own->SetSeriesColor(0xFF0000);
    // Lines of an earlier, longer source would stay beside an empty jaw.
    ITeeth->Clear();
    ILips->Clear();
    if (Source->Count() < AlligatorJaw)
        return;
    const auto median = MedianPrice(Source);
    // Each call gives the period and the forward shift: 13 and 8 for the jaw, 8 and 5 for the
    // teeth, 5 and 3 for the lips.
    AlligatorLine(own, median.get(), AlligatorJaw, 8);
    AlligatorLine(ITeeth, median.get(), 8, 5);
    AlligatorLine(ILips, median.get(), 5, 3);
}

// --- gator oscillator ---------------------------------------------------------------------

TGatorFunction::TGatorFunction(TComponent* AOwner)
    : TFinancialFunction(AOwner), IBottom(FAux.Add<TVolumeSeries>(0x20000000))
{
    SingleSource = true;
    HideSourceList = true;
}

void TGatorFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    OscillatorGallery(this, Chart);
    // The lower bars follow the parent to its vertical axis, so that both halves share one scale.
    if (TChartSeries* s = ParentSeries())
        IBottom->SetVertAxis(s->VertAxis());
}

void TGatorFunction::Clear()
{
    TFinancialFunction::Clear();
    IBottom->Clear();
}

void TGatorFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* own = ParentSeries();
    if (!own || !Source || IUpdating)
        return;
    own->Clear();
    IBottom->Clear();
    PrepareVolume(own, OscillatorUp);
    FAux.Prepare(IBottom, true);
    PrepareVolume(IBottom, own->SeriesColor());
    if (Source->Count() < AlligatorJaw)
        return;
    // The pointer stays usable while jaw lives, so the teeth and lips lists must not be read after
    // that series is gone.
    auto* alligator = new TAlligatorFunction(nullptr);  // freed with its series
    const auto jaw = CalculatedSeries(alligator, Source);
    const TChartValueList* teeth = alligator->Teeth()->YValues();
    const TChartValueList* lips = alligator->Lips()->YValues();
    // The shortest list sets the bound, so no index runs past an end.
    const int n = std::min({jaw->Count(), alligator->Teeth()->Count(), alligator->Lips()->Count()});
    for (int a = 0; a < n; ++a) {
        const double x = jaw->XValues()->GetValue(a);
        // The distance from jaw to teeth goes up from zero and that from teeth to lips down, hence
        // the minus sign below.
        AddColoured(own, x, std::abs(jaw->YValues()->GetValue(a) - teeth->GetValue(a)), true);
        AddColoured(IBottom, x, -std::abs(teeth->GetValue(a) - lips->GetValue(a)), true);
    }
}

}  // namespace duz
