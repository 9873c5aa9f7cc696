#include "chart/series/PriceIndicators.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/OHLCSeries.h"

#include <algorithm>
#include <cmath>

namespace duz {

const TEnumType TRSIStyleType{"TRSIStyle", {"rsiOpenClose", "rsiClose"}};

void TATRFunction::Publish(TPublisher&) {}
void TRSIFunction::Publish(TPublisher& p)
{
    p.For<TRSIFunction>().Enum("Style", TRSIStyleType, &TRSIFunction::Style, &TRSIFunction::SetStyle).Default(
        rsiOpenClose);
}
DUZ_IMPLEMENT_CLASS(TATRFunction, TFinancialFunction)
DUZ_IMPLEMENT_CLASS(TRSIFunction, TDuzMovingFunction)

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
    if (!own || !prices || period < 1)
        return;
    own->Clear();
    const int n = prices->Count();
    if (n < period)
        return;
    const TChartValueList* high = prices->HighValues();
    const TChartValueList* low = prices->LowValues();
    const TChartValueList* close = prices->CloseValues();
    const int q = DuzRound(period) - 1;
    double a = 0;
    for (int i = 0; i < n; ++i) {
        double tr = high->GetValue(i) - low->GetValue(i);
        if (i > 0) {
            const double previous = close->GetValue(i - 1);
            tr = std::max({tr, std::abs(high->GetValue(i) - previous), std::abs(low->GetValue(i) - previous)});
        }
        if (i < q) {
            a += tr;
            continue;
        }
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
    if (First == -1) {
        First = 0;
        Last = Source->Count() - 1;
    }
    if (!opens || !closes || Last < First)
        return 0;
    double up = 0, down = 0;
    if (FStyle == rsiOpenClose) {
        for (int i = First; i <= Last; ++i) {
            const double c = closes->GetValue(i);
            if (opens->GetValue(i) > c)
                down += c;
            else
                up += c;
        }
    } else {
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
    if (down == 0)
        return 100;
    return std::clamp(100 - 100 / (std::abs(up / down) + 1), 0.0, 100.0);
}

}  // namespace duz
