/*
 * Turns the bars of an open-high-low-close series into three indicators. The first two override
 * AddPoints: they clear the parent series, walk the bars once from oldest to newest and append
 * results that start only when enough bars have been summed, sharing TrueRange as the measure of a
 * bar's movement. The directional index also fills two auxiliary lines and then reads them back to
 * build its own values, so those lines must be complete first. The strength index instead returns
 * a single number per window through Calculate and keeps no running state between calls.
 */
#include "chart/series/PriceIndicators.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/OHLCSeries.h"

#include <algorithm>
#include <cmath>

namespace duz {

const TEnumType TRSIStyleType{"TRSIStyle", {"rsiOpenClose", "rsiClose"}};

void TADXFunction::Publish(TPublisher& p)
{
    auto b = p.For<TADXFunction>();
    b.Object<TDuzPen>("DownLinePen", &TADXFunction::DownLinePen, &TADXFunction::SetDownLinePen);
    b.Object<TDuzPen>("UpLinePen", &TADXFunction::UpLinePen, &TADXFunction::SetUpLinePen);
}
void TATRFunction::Publish(TPublisher&) {}
void TRSIFunction::Publish(TPublisher& p)
{
    p.For<TRSIFunction>().Enum("Style", TRSIStyleType, &TRSIFunction::Style, &TRSIFunction::SetStyle).Default(
        rsiOpenClose);
}
DUZ_IMPLEMENT_CLASS(TADXFunction, TFinancialFunction)
DUZ_IMPLEMENT_CLASS(TATRFunction, TFinancialFunction)
DUZ_IMPLEMENT_CLASS(TRSIFunction, TDuzMovingFunction)

namespace {
// The true range of period i (i >= 1) against the close before it.
double TrueRange(const TOHLCSeries& S, int i)
{
    const double high = S.HighValues()->GetValue(i), low = S.LowValues()->GetValue(i);
    const double previous = S.CloseValues()->GetValue(i - 1);
    // The two distances to the previous close count a gap between bars as movement. With high 12,
    // low 11 and a previous close of 8 the bar itself spans 1, but the result is max(1, 4, 3) = 4.
    return std::max({high - low, std::abs(high - previous), std::abs(low - previous)});
}
}  // namespace

// --- average directional index ------------------------------------------------------------

TADXFunction::TADXFunction(TComponent* AOwner)
    : TFinancialFunction(AOwner),
      IDMDown(FLines.Add<TFastLineSeries>(0x0000FF)),
      IDMUp(FLines.Add<TFastLineSeries>(0x008000))
{
    // The initialisers above add both lines through FLines, which works because FLines is declared
    // before IDMDown and IDMUp in the class. Members are built in declaration order, so keep it
    // first.
    InternalSetPeriod(14);
    SingleSource = true;
    HideSourceList = true;
}

TDuzPen* TADXFunction::UpLinePen() const { return IDMUp->Pen(); }
void TADXFunction::SetUpLinePen(const TDuzPen* Value) { IDMUp->SetPen(Value); }
TDuzPen* TADXFunction::DownLinePen() const { return IDMDown->Pen(); }
void TADXFunction::SetDownLinePen(const TDuzPen* Value) { IDMDown->SetPen(Value); }

// Besides the parent series, the two auxiliary lines have to be put on the right axis one by one
// here.
void TADXFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TFinancialFunction::PrepareForGallery(Chart);
    SplitAxes();
    IDMUp->SetVertAxis(aRightAxis);
    IDMDown->SetVertAxis(aRightAxis);
}

void TADXFunction::AddPoints(TChartSeries* Source)
{
    auto* prices = dynamic_cast<TOHLCSeries*>(Source);
    TChartSeries* own = ParentSeries();
    const double period = Period();
    // These exits come before the clearing, so earlier points stay in place. A period below 2 is
    // refused because the first average below divides by period - 1.
    if (!own || !prices || period < 2)
        return;
    own->Clear();
    IDMUp->Clear();
    IDMDown->Clear();
    FLines.PrepareAll();
    const int n = prices->Count();
    // The series and both lines are already empty here, so a source that is too short shows
    // nothing. Passing this test also guarantees that bar s, the first one with an index value,
    // exists.
    if (2 * period > n)
        return;
    const int p = DuzRound(period);
    const TChartValueList* high = prices->HighValues();
    const TChartValueList* low = prices->LowValues();
    const TChartValueList* x = prices->DateValues();
    double sumTR = 0, sumUp = 0, sumDown = 0;
    for (int i = 1; i < n; ++i) {
        const double up = high->GetValue(i) - high->GetValue(i - 1);
        const double down = low->GetValue(i - 1) - low->GetValue(i);
        // Only the larger of the two moves counts, and only when positive; equal moves cancel
        // both. With up = 3 and down = 1, dmUp is 3 and dmDown is 0; when both are negative, both
        // are 0.
        const double dmUp = down >= up ? 0 : std::max(up, 0.0);
        const double dmDown = up >= down ? 0 : std::max(down, 0.0);
        const double tr = TrueRange(*prices, i);
        // The first p bars are plainly summed. After that each sum drops its own average share
        // before taking the new value, so old bars fade out gradually instead of leaving a window.
        // With period 2, a sum of 10 and a new range of 8, the result is 10 + 8 - 5 = 13.
        if (i <= p) {
            sumTR += tr;
            sumUp += dmUp;
            sumDown += dmDown;
        } else {
            sumTR += tr - sumTR / period;
            sumUp += dmUp - sumUp / period;
            sumDown += dmDown - sumDown / period;
        }
        // The first indicator point belongs to bar p, once the sums cover p bars.
        if (i < p)
            continue;
        // Prices that do not move leave the indicators undefined: they read 0.
        IDMUp->AddXY(x->GetValue(i), sumTR == 0 ? 0 : 100 * sumUp / sumTR);
        IDMDown->AddXY(x->GetValue(i), sumTR == 0 ? 0 : 100 * sumDown / sumTR);
    }
    // Bar k is stored at position k - p in both lines because their first point is bar p; changing
    // where they start means changing this offset too. When both indicators are 0 the quotient
    // would be 0 / 0, so the result is set to 0.
    auto dx = [&](int k) {
        const double u = IDMUp->YValues()->GetValue(k - p), d = IDMDown->YValues()->GetValue(k - p);
        return u + d == 0 ? 0 : 100 * std::abs(u - d) / (u + d);
    };
    // The first value is the plain mean of period - 1 terms, from bar p to bar s. With period 14
    // these are bars 14 to 26, which is 13 terms, and the first point is placed at bar 26.
    const int s = DuzRound(2 * period - 2);
    double adx = 0;
    for (int k = p; k <= s; ++k)
        adx += dx(k);
    adx /= period - 1;
    own->AddXY(x->GetValue(s), adx);
    for (int i = s + 1; i < n; ++i) {
        // Each later value keeps period - 1 parts of the previous one and takes one part of the
        // new term, so the bars must be visited in order.
        adx = (dx(i) + (period - 1) * adx) / period;
        own->AddXY(x->GetValue(i), adx);
    }
}

// --- average true range -------------------------------------------------------------------

TATRFunction::TATRFunction(TComponent* AOwner) : TFinancialFunction(AOwner)
{
    InternalSetPeriod(14);
    SingleSource = true;
    HideSourceList = true;
}

void TATRFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TFinancialFunction::PrepareForGallery(Chart);
    SplitAxes();
}

void TATRFunction::AddPoints(TChartSeries* Source)
{
    auto* prices = dynamic_cast<TOHLCSeries*>(Source);
    TChartSeries* own = ParentSeries();
    const double period = Period();
    // As in the directional index, these exits leave earlier points untouched, whereas a source
    // shorter than the period ends up with an empty series.
    if (!own || !prices || period < 1)
        return;
    own->Clear();
    const int n = prices->Count();
    if (n < period)
        return;
    const TChartValueList* high = prices->HighValues();
    const TChartValueList* low = prices->LowValues();
    // Index of the bar that completes the first full period, and so of the first point written.
    const int q = DuzRound(period) - 1;
    double a = 0;
    for (int i = 0; i < n; ++i) {
        // Bar 0 has no close before it, so its own high minus low stands in for the true range.
        const double tr = i > 0 ? TrueRange(*prices, i) : high->GetValue(i) - low->GetValue(i);
        if (i < q) {
            a += tr;
            continue;
        }
        // Up to bar q, a is still a sum; from then on it is an average and must be scaled back up
        // before the new range joins. With period 3 and ranges 2, 4, 6, 8, bar 2 gives (2 + 4 + 6)
        // / 3 = 4 and bar 3 gives (4 * 2 + 8) / 3 = 5.33.
        if (i > q)
            a *= period - 1;
        a = (a + tr) / period;
        own->AddXY(prices->DateValues()->GetValue(i), a);
    }
}

// --- relative strength index --------------------------------------------------------------

TRSIFunction::TRSIFunction(TComponent* AOwner) : TDuzMovingFunction(AOwner)
{
    SingleSource = true;
    HideSourceList = true;
}

void TRSIFunction::SetStyle(TRSIStyle Value)
{
    if (FStyle != Value) {
        FStyle = Value;
        ReCalculate();
    }
}

const TClassInfo* TRSIFunction::GallerySource() const
{
    return DuzCandleSeriesClass;
}

// Null is rejected too, since the cast then yields null.
bool TRSIFunction::IsValidSource(TChartSeries* Series) const
{
    return dynamic_cast<TOHLCSeries*>(Series) != nullptr;
}

void TRSIFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    SetPeriod(10);
    TDuzMovingFunction::PrepareForGallery(Chart);
    SplitAxes();
    if (TChartSeries* s = ParentSeries())
        if (TChartAxis* axis = s->GetVertAxis()) {
            // Matches the range that Calculate can return.
            axis->SetMinMax(0, 100);
            axis->AxisValuesFormat = QStringLiteral("0%");
        }
}

double TRSIFunction::Calculate(TChartSeries* Source, int First, int Last)
{
    // The lists are looked up at every call: a list kept from an earlier source could
    // belong to a series that is gone.
    const TChartValueList* opens = Source->GetYValueList(DuzMsg_ValuesOpen);
    const TChartValueList* closes = Source->GetYValueList(DuzMsg_ValuesClose);
    // A First of -1 asks for the whole source. If that is empty, Last becomes -1 and the next test
    // returns 0.
    if (First == -1) {
        First = 0;
        Last = Source->Count() - 1;
    }
    if (!opens || !closes || Last < First)
        return 0;
    double up = 0, down = 0;
    // This style weighs bars by their full closing price, not by how far they moved: a close below
    // the open adds to down, and a close equal to or above it adds to up.
    if (FStyle == rsiOpenClose) {
        for (int i = First; i <= Last; ++i) {
            const double c = closes->GetValue(i);
            if (opens->GetValue(i) > c)
                down += c;
            else
                up += c;
        }
    } else {
        // Starts one bar late so that the earlier close stays inside the window. Closes of 10, 12,
        // 11 give up = 2 and down = 1.
        for (int i = First + 1; i <= Last; ++i) {
            const double d = closes->GetValue(i) - closes->GetValue(i - 1);
            if (d < 0)
                down -= d;
            else
                up += d;
        }
    }
    const int w = Last - First + 1;
    down /= w;
    up /= w;
    // Avoids dividing by zero. A window without any falling part therefore reads 100, even when
    // the prices are flat.
    if (down == 0)
        return 100;
    // The window length cancels out in the quotient. For up = 2 and down = 1 over three bars the
    // result is 100 - 100 / 3, about 66.67.
    return std::clamp(100 - 100 / (std::abs(up / down) + 1), 0.0, 100.0);
}

}  // namespace duz
