/*
 * Turns a source series into fewer open-high-low-close bars by running once through its points in
 * index order. AddPoints hands the source and the function's own series to CompressSeries, which
 * decides for each point whether it opens a new bar or is merged into the open one. The decision
 * comes from the point's index when a period is set, otherwise from BucketKey, which reduces a
 * date to a number that is compared with the previous point's. As neighbours alone are compared,
 * the source has to arrive in date order for a bar to hold one whole period.
 */
#include "chart/series/CompressFunction.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/series/CandleSeries.h"
#include "platform/text/Format.h"

#include <cmath>

namespace duz {

// The names follow the enumerators of TCompressionPeriod one for one, so a new period goes into
// the same place in both lists.
const TEnumType TCompressionPeriodType{
    "TCompressionPeriod",
    {"ocDay", "ocWeek", "ocMonth", "ocBiMonth", "ocQuarter", "ocYear", "ocSecond", "ocTenSecond", "ocMinute",
     "ocTwoMinutes", "ocFiveMinutes", "ocTenMinutes", "ocFifteenMinutes", "ocTwentyMinutes", "ocHalfHour", "ocHour",
     "ocTwoHours", "ocThreeHour", "ocSixHour", "ocTwelveHour"}};

void TCompressFunction::Publish(TPublisher& p)
{
    // The default repeats the initial value of FCompress; change the two together.
    p.For<TCompressFunction>()
        .Enum("Compress", TCompressionPeriodType, &TCompressFunction::Compress, &TCompressFunction::SetCompress)
        .Default(ocWeek);
}
DUZ_IMPLEMENT_CLASS(TCompressFunction, TDuzFunction)

TCompressFunction::TCompressFunction(TComponent* AOwner) : TDuzFunction(AOwner)
{
    CanUsePeriod = false;
    SingleSource = true;
    HideSourceList = true;
}

void TCompressFunction::SetCompress(TCompressionPeriod Value)
{
    if (FCompress != Value) {
        FCompress = Value;
        ReCalculate();
    }
}

void TCompressFunction::AddPoints(TChartSeries* Source)
{
    // A parent series that is not a TOHLCSeries has nowhere to put the four prices, so nothing is
    // added.
    if (auto* own = dynamic_cast<TOHLCSeries*>(ParentSeries()); own && Source)
        CompressSeries(Source, own);
}

void TCompressFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    if (!Chart || Chart->SeriesCount() == 0)
        return;
    if (Chart->SeriesCount() > 1)
        delete Chart->Series(1);
    TChartSeries* candles = CreateNewSeries(Chart->Owner(), Chart, TCandleSeries::StaticClassInfo(), &ClassInfo());
    if (!candles)
        return;
    candles->SetVertAxis(aRightAxis);
    SetParentSeries(Chart->Series(1));
    Chart->Series(1)->SetDataSource(Chart->Series(0));
    // The chart's height is split at 50: the source keeps the left axis and the candles use the
    // right one, so they do not overlap.
    Chart->LeftAxis()->EndPosition = 50;
    Chart->RightAxis()->StartPosition = 50;
}

// Gives the number whose change between neighbouring points starts a new bar. The number itself is
// not stored with the bar.
int TCompressFunction::BucketKey(double ADate) const
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    DecodeDate(ADate, year, month, day);
    DecodeTime(ADate, hour, minute, second, ms);
    switch (FCompress) {
    case ocDay: return int(std::trunc(ADate));
    case ocWeek: {
        const int d = DayOfWeek(ADate);  // Sunday 1 … Saturday 7
        return d == 1 ? 7 : d - 1;       // Monday 1 … Sunday 7
    }
    case ocMonth: return month;
    // The month is made zero-based before dividing: March gives (3 - 1) / 3 = 0 and stays with
    // January, where 3 / 3 would already be the next quarter.
    case ocBiMonth: return (month - 1) / 2;
    case ocQuarter: return (month - 1) / 3;
    case ocYear: return year;
    case ocSecond: return second;
    case ocTenSecond: return second / 10;
    case ocMinute: return minute;
    case ocTwoMinutes: return minute / 2;
    case ocFiveMinutes: return minute / 5;
    case ocTenMinutes: return minute / 10;
    // Integer division makes equal slots within the hour: minutes 30 to 44 all give 2.
    case ocFifteenMinutes: return minute / 15;
    case ocTwentyMinutes: return minute / 20;
    case ocHalfHour: return minute / 30;
    case ocHour: return hour;
    case ocTwoHours: return hour / 2;
    case ocThreeHour: return hour / 3;
    case ocSixHour: return hour / 6;
    case ocTwelveHour: return hour / 12;
    }
    return 0;
}

void TCompressFunction::CompressSeries(TChartSeries* Source, TOHLCSeries* DestOHLC, TChartSeries* DestVolume,
                                       TChartSeries* Volume)
{
    if (!Source || !DestOHLC)
        return;
    DestOHLC->Clear();
    if (DestVolume)
        DestVolume->Clear();
    auto* prices = dynamic_cast<TOHLCSeries*>(Source);
    const TChartValueList* v = ValueList(Source);
    const TChartValueList* x = Source->NotMandatoryValueList();
    // A period that rounds to 0 selects grouping by date; with 5, points 0, 5, 10 and so on open a
    // bar.
    const int q = DuzRound(Period());
    const int n = Source->Count();
    const bool withVolume = DestVolume && Volume;
    int previousKey = 0, bucket = -1;
    for (int i = 0; i < n; ++i) {
        double date = x->GetValue(i);
        // The first point opens a bar whatever its key, so bucket holds a real index before the
        // merging code below uses it.
        bool opens = i == 0;
        if (q != 0) {
            opens = opens || i % q == 0;
        } else {
            // The handler receives the date by reference and may replace it before the key is
            // taken.
            if (OnGetDate)
                OnGetDate(this, Source, date, i);
            const int key = BucketKey(date);
            // Weekdays rise from 1 to 7 within a week, so a new week shows as a fall: Friday 5 to
            // Monday 1 opens a bar, Monday 1 to Wednesday 3 does not. Other units open on a
            // difference.
            opens = opens || (FCompress == ocWeek ? key < previousKey : key != previousKey);
            previousKey = key;
        }
        if (opens) {
            int& at = bucket;
            if (prices)
                at = DestOHLC->AddOHLC(date, prices->OpenValues()->GetValue(i), prices->HighValues()->GetValue(i),
                                       prices->LowValues()->GetValue(i), prices->CloseValues()->GetValue(i));
            else {
                // A plain series has one value per point, which serves as open, high, low and
                // close.
                const double value = v->GetValue(i);
                at = DestOHLC->AddOHLC(date, value, value, value, value);
            }
            DestOHLC->SetXLabel(at, Source->GetXLabel(i));
            if (withVolume)
                DestVolume->AddXY(x->GetValue(i), i < Volume->Count() ? Volume->YValues()->GetValue(i) : 0);
            continue;
        }
        // The bucket's own lists are written in place. The open bucket is the point AddOHLC placed, not the last one: a date that sorts
        // before earlier buckets (OnGetDate may move it back) lands inside the list.
        const int j = bucket;
        TChartValueList* close = DestOHLC->CloseValues();
        TChartValueList* high = DestOHLC->HighValues();
        TChartValueList* low = DestOHLC->LowValues();
        const double c = prices ? prices->CloseValues()->GetValue(i) : v->GetValue(i);
        const double h = prices ? prices->HighValues()->GetValue(i) : c;
        const double l = prices ? prices->LowValues()->GetValue(i) : c;
        // The latest point sets the close, date and label, while the open stays as the first point
        // left it.
        close->Value[std::size_t(j)] = c;
        DestOHLC->DateValues()->Value[std::size_t(j)] = x->GetValue(i);
        if (h > high->GetValue(j))
            high->Value[std::size_t(j)] = h;
        if (l < low->GetValue(j))
            low->Value[std::size_t(j)] = l;
        DestOHLC->SetXLabel(j, Source->GetXLabel(i));
        if (withVolume && j < DestVolume->Count() && i < Volume->Count()) {
            DestVolume->YValues()->Value[std::size_t(j)] += Volume->YValues()->GetValue(i);
            DestVolume->XValues()->Value[std::size_t(j)] = Volume->XValues()->GetValue(i);
        }
    }
    if (DestVolume) {
        // The sums were written straight into the value vectors, so the lists are told of the
        // change here.
        DestVolume->XValues()->SetModified(true);
        DestVolume->YValues()->SetModified(true);
    }
}

}  // namespace duz
