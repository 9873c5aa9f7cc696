/*
 * Turns price bars into a close location value and into the money flow built on it.
 * TMoneyFlowFunction derives from TCLVFunction and reuses its CloseLocation and volume source, but
 * fills its series in an AddPoints of its own. The function's series receives the result first.
 * For a style other than cmfLine, AddPointsTo then copies that result into one hidden series, and
 * the active flags decide which series shows. The style and colour setters store their value and
 * call ReCalculate, so a change reaches the points through a new fill.
 */
#include "chart/series/MoneyFlowFunctions.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/OHLCSeries.h"
#include "chart/series/VolumeSeries.h"
#include "platform/sys/ScopeExit.h"

#include <algorithm>

namespace duz {

// The names stand in the order of TCMFStyle, so a new style needs its name at the same place in
// both lists.
const TEnumType TCMFStyleType{"TCMFStyle", {"cmfLine", "cmfArea", "cmfVolume", "cmfHistogram"}};

void TCLVFunction::Publish(TPublisher& p)
{
    auto b = p.For<TCLVFunction>();
    b.Boolean("Accumulate", &TCLVFunction::Accumulate, &TCLVFunction::SetAccumulate).Default(1);
}
void TMoneyFlowFunction::Publish(TPublisher& p)
{
    auto b = p.For<TMoneyFlowFunction>();
    // Published again because the default differs: the constructor switches accumulation off here,
    // while TCLVFunction starts with it on.
    b.Boolean("Accumulate", &TMoneyFlowFunction::Accumulate, &TMoneyFlowFunction::SetAccumulate).Default(0);
    b.Enum("CMFStyle", TCMFStyleType, &TMoneyFlowFunction::CMFStyle, &TMoneyFlowFunction::SetCMFStyle)
        .Default(cmfLine);
    // These defaults repeat the initial values of FDownColor and FUpColor in the class and have to
    // change together with them.
    b.Color("DownColor", &TMoneyFlowFunction::DownColor, &TMoneyFlowFunction::SetDownColor).Default(0x0000FF);
    b.Color("UpColor", &TMoneyFlowFunction::UpColor, &TMoneyFlowFunction::SetUpColor).Default(0x008000);
    b.Object<TDuzPen>("AreaPen", &TMoneyFlowFunction::AreaPen, &TMoneyFlowFunction::SetAreaPen);
    b.Object<TDuzPen>("HistogramPen", &TMoneyFlowFunction::HistogramPen, &TMoneyFlowFunction::SetHistogramPen);
}
DUZ_IMPLEMENT_CLASS(TCLVFunction, TVolumeSourceFunction)
DUZ_IMPLEMENT_CLASS(TMoneyFlowFunction, TCLVFunction)

// --- close location value -----------------------------------------------------------------

double TCLVFunction::CloseLocation(double High, double Low, double Close)
{
    // With high 12, low 10 and close 11.5 this gives (1.5 - 0.5) / 2 = 0.5. A bar without range
    // would divide by zero and counts as 1 instead.
    const double range = High - Low;
    return range == 0 ? 1 : ((Close - Low) - (High - Close)) / range;
}

TCLVFunction::TCLVFunction(TComponent* AOwner) : TVolumeSourceFunction(AOwner)
{
    InternalSetPeriod(1);
    // Each bar is worked out from its own prices, so there is no window for a period to set.
    CanUsePeriod = false;
    SingleSource = true;
    HideSourceList = true;
}

void TCLVFunction::SetAccumulate(bool Value)
{
    if (FAccumulate != Value) {
        FAccumulate = Value;
        ReCalculate();
    }
}

void TCLVFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    // The call names TFinancialFunction, so a version in the direct parent, TVolumeSourceFunction,
    // is passed over.
    TFinancialFunction::PrepareForGallery(Chart);
    SplitAxes();
}

// Adds one point per price bar at the bar's date. A close location of 0.5 with a volume of 200
// gives 100; when accumulating after a previous total of 40, the point becomes 140.
void TCLVFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* own = ParentSeries();
    auto* prices = dynamic_cast<TOHLCSeries*>(Source);
    if (!own || !prices || IUpdating)
        return;
    own->Clear();
    // The volume series is optional; without one, weighted is 0 and volumes is never read.
    const TChartValueList* volumes = Volume() ? Volume()->MandatoryValueList() : nullptr;
    const int weighted = Volume() ? Volume()->Count() : 0;
    for (int i = 0; i < prices->Count(); ++i) {
        double clv = CloseLocation(prices->HighValues()->GetValue(i), prices->LowValues()->GetValue(i),
                                   prices->CloseValues()->GetValue(i));
        // Bars past the end of a shorter volume series keep their plain close location.
        if (i < weighted)
            clv *= volumes->GetValue(i);
        // The running total is read back from the last point of the result, so the first bar has
        // nothing to add.
        if (FAccumulate && i > 0 && own->Count() > 0)
            clv += own->YValues()->Last();
        own->AddXY(prices->DateValues()->GetValue(i), clv);
    }
}

// --- money flow ---------------------------------------------------------------------------

TMoneyFlowFunction::TMoneyFlowFunction(TComponent* AOwner)
    : TCLVFunction(AOwner),
      IVolume(FAux.Add<TVolumeSeries>(0x20000000)),
      IArea(FAux.Add<TAreaSeries>(0x20000000)),
      IHistogram(FAux.Add<THistogramSeries>(0x20000000))
{
    // FAux is declared before the three series pointers in the class, so it already exists when
    // the initializer list asks it for them.
    InternalSetPeriod(21);
    CanUsePeriod = false;
    SingleSource = true;
    HideSourceList = true;
    SetAccumulate(false);
    IVolume->SetUseYOrigin(true);
    IArea->SetUseYOrigin(true);
    IHistogram->SetUseYOrigin(true);
    // AddPointsTo gives every point its own colour, which the hidden series have to allow.
    for (TChartSeries* s : FAux.Items()) {
        s->SetColorEachPoint(true);
    }
    // Zero is the origin because it is also the level where AddPointsTo changes from the down to
    // the up colour.
    IVolume->SetYOrigin(0);
    IArea->SetYOrigin(0);
    IHistogram->SetYOrigin(0);
    IArea->AreaLinesPen()->SetVisible(false);
}

void TMoneyFlowFunction::SetCMFStyle(TCMFStyle Value)
{
    if (FCMFStyle != Value) {
        FCMFStyle = Value;
        ReCalculate();
    }
}

void TMoneyFlowFunction::SetDownColor(TColor Value)
{
    if (FDownColor != Value) {
        FDownColor = Value;
        ReCalculate();
    }
}

void TMoneyFlowFunction::SetUpColor(TColor Value)
{
    if (FUpColor != Value) {
        FUpColor = Value;
        ReCalculate();
    }
}

TDuzPen* TMoneyFlowFunction::AreaPen() const { return IArea->Pen(); }
void TMoneyFlowFunction::SetAreaPen(const TDuzPen* Value) { IArea->SetPen(Value); }
TDuzPen* TMoneyFlowFunction::HistogramPen() const { return IHistogram->Pen(); }
void TMoneyFlowFunction::SetHistogramPen(const TDuzPen* Value) { IHistogram->SetPen(Value); }

void TMoneyFlowFunction::Clear()
{
    TCLVFunction::Clear();
    for (TChartSeries* s : FAux.Items())
        s->Clear();
}

// Builds the preview itself without calling the inherited version: the first series stays as the
// price source, a second one is deleted, and a sample volume series and a line are added.
void TMoneyFlowFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    if (!Chart || Chart->SeriesCount() == 0)
        return;
    if (Chart->SeriesCount() > 1)
        delete Chart->Series(1);
    TChartSeries* source = Chart->Series(0);
    auto* volume = new TVolumeSeries(Chart);
    volume->SetParentChart(Chart);
    // As many sample volumes as price bars, so that each bar has a weight.
    volume->FillSampleValues(source->Count());
    auto* line = new TFastLineSeries(Chart);
    line->SetParentChart(Chart);
    line->SetVertAxis(aRightAxis);
    // The left axis ends where the right one starts, which keeps prices and money flow in separate
    // bands.
    Chart->LeftAxis()->EndPosition = 70;
    Chart->RightAxis()->StartPosition = 70;
    LinkGallerySeries(volume, line, source);
    // The casts give the list a single element type. The hidden series join the line's axis so
    // that any style is drawn in the same band.
    for (TChartSeries* s : {static_cast<TChartSeries*>(volume), static_cast<TChartSeries*>(IHistogram),
                            static_cast<TChartSeries*>(IArea)})
        s->SetVertAxis(line->VertAxis());
}

void TMoneyFlowFunction::AddPointsTo(TChartSeries* Series)
{
    TChartSeries* own = ParentSeries();
    Series->BeginUpdate();
    // Ends the update on every way out of the function, so BeginUpdate cannot stay unmatched.
    const ScopeExit endUpdate([&] { Series->EndUpdate(); });
    Series->Clear();
    for (int i = 0; i < own->Count(); ++i) {
        const double y = own->YValues()->GetValue(i);
        // A value of exactly zero takes the up colour.
        Series->AddXY(own->XValues()->GetValue(i), y, own->GetXLabel(i), y < 0 ? FDownColor : FUpColor);
    }
}

void TMoneyFlowFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* own = ParentSeries();
    if (!own || IUpdating)
        return;
    // Cleared before the checks below, so a missing volume series or a source without prices
    // leaves the result empty.
    own->Clear();
    // A source without prices has no close location to weigh.
    auto* prices = dynamic_cast<TOHLCSeries*>(Source);
    if (!Volume() || !prices)
        return;
    const int p = DuzRound(Period());
    const int weighted = Volume()->Count();
    const TChartValueList* volumes = Volume()->MandatoryValueList();
    // The close locations are worked out once up front, because overlapping windows read the same
    // bar many times.
    std::vector<double> clv(std::size_t(prices->Count()));
    for (int i = 0; i < prices->Count(); ++i)
        clv[std::size_t(i)] = CloseLocation(prices->HighValues()->GetValue(i), prices->LowValues()->GetValue(i),
                                            prices->CloseValues()->GetValue(i));
    for (int i = 0; i < prices->Count(); ++i) {
        double flow = 0, volume = 0;
        // Near the start the window is cut off at bar 0, so early points rest on fewer bars.
        for (int j = std::max(i - p, 0); j <= i; ++j) {
            if (j < weighted) {
                flow += clv[std::size_t(j)] * volumes->GetValue(j);
                volume += volumes->GetValue(j);
            } else
                flow += clv[std::size_t(j)];
        }
        // Close locations 0.5 and -0.25 with volumes 200 and 100 give a flow of 75 and a volume of
        // 300, so the point is 0.25. Without any volume in the window the plain sum is used, which
        // avoids a division by zero.
        own->AddXY(prices->DateValues()->GetValue(i), volume == 0 ? flow : flow / volume);
    }
    // Stays null for cmfLine, which makes the function's own series the visible one.
    TChartSeries* shown = nullptr;
    switch (FCMFStyle) {
    case cmfArea: shown = IArea; break;
    case cmfVolume: shown = IVolume; break;
    case cmfHistogram: shown = IHistogram; break;
    case cmfLine: break;
    }
    if (shown) {
        FAux.Prepare(shown, true);
        AddPointsTo(shown);
    }
    // The own series keeps its points while inactive; only its display is handed to the hidden
    // series.
    own->SetActive(!shown);
    for (TChartSeries* s : FAux.Items())
        s->SetActive(s == shown);
}

}  // namespace duz
