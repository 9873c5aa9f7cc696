/*
 * Stores price bars as chart points, with the date in X, the close in Y and three further value
 * lists for high, low and open. Both AddOHLC overloads first place those three prices in the
 * lists' TempValue and then add the close, so one call makes a whole bar. CalcMinMaxValue reads
 * the four lists at the same index, which requires them to stay equally long. Sample bars are made
 * by AddSampleValues, which chains the results of GetRandomOHLC.
 */
#include "chart/series/OHLCSeries.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/ChartValueList.h"

#include <algorithm>
#include <cmath>

namespace duz {

// Null until set from outside; TStochasticFunction::GallerySource hands this pointer on as it is.
const TClassInfo* DuzCandleSeriesClass = nullptr;
const TClassInfo* DuzVolumeSeriesClass = nullptr;
QString DuzMsg_SARFunction = QStringLiteral("SAR");

void TOHLCSeries::Publish(TPublisher& p)
{
    auto b = p.For<TOHLCSeries>();
    // Close and date are the Y and X lists under their price names, not further lists.
    b.Object<TChartValueList>("CloseValues", &TOHLCSeries::CloseValues, &TOHLCSeries::SetCloseValues);
    b.Object<TChartValueList>("DateValues", &TOHLCSeries::DateValues, &TOHLCSeries::SetDateValues);
    b.Object<TChartValueList>("HighValues", &TOHLCSeries::HighValues, &TOHLCSeries::SetHighValues);
    b.Object<TChartValueList>("LowValues", &TOHLCSeries::LowValues, &TOHLCSeries::SetLowValues);
    b.Object<TChartValueList>("OpenValues", &TOHLCSeries::OpenValues, &TOHLCSeries::SetOpenValues);
}
DUZ_IMPLEMENT_CLASS(TOHLCSeries, TCustomSeries)

TOHLCSeries::TOHLCSeries(TComponent* AOwner) : TCustomSeries(AOwner)
{
    XValues()->InitDateTime(true);
    XValues()->SetName(DuzMsg_ValuesDate);
    YValues()->SetName(DuzMsg_ValuesClose);
    // The order of creation is the order of the stored point values.
    FHighValues = new TChartValueList(this, DuzMsg_ValuesHigh);
    // The names also serve as lookup keys: the stochastic function asks for the low and high lists
    // by them.
    FLowValues = new TChartValueList(this, DuzMsg_ValuesLow);
    FOpenValues = new TChartValueList(this, DuzMsg_ValuesOpen);
}

void TOHLCSeries::SetHighValues(const TChartValueList* Value)
{
    // Assigns into the existing list, so pointers handed out by HighValues stay valid.
    FHighValues->Assign(Value);
    Repaint();
}

void TOHLCSeries::SetLowValues(const TChartValueList* Value)
{
    FLowValues->Assign(Value);
    Repaint();
}

void TOHLCSeries::SetOpenValues(const TChartValueList* Value)
{
    FOpenValues->Assign(Value);
    Repaint();
}

int TOHLCSeries::AddOHLC(double ADate, double AOpen, double AHigh, double ALow, double AClose, const QString& ALabel,
                         TColor AColor)
{
    // AddXY takes only the date and the close, so the other prices must be in place before it
    // runs.
    FHighValues->TempValue = AHigh;
    FLowValues->TempValue = ALow;
    FOpenValues->TempValue = AOpen;
    return AddXY(ADate, AClose, ALabel, AColor);
}

int TOHLCSeries::AddOHLC(double AOpen, double AHigh, double ALow, double AClose)
{
    XValues()->SetDateTime(false);
    FHighValues->TempValue = AHigh;
    FLowValues->TempValue = ALow;
    FOpenValues->TempValue = AOpen;
    return Add(AClose);
}

bool TOHLCSeries::IsPainted(int ValueIndex) const
{
    return TreatNulls() == tnIgnore || !IsNull(ValueIndex);
}

double TOHLCSeries::CalcMinMaxValue(bool IsMin) const
{
    double result = 0;
    // The first painted bar seeds the result. Starting from 0 instead would report a minimum of 0
    // for prices between 100 and 120.
    bool first = true;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        if (!IsPainted(i))
            continue;
        const double h = FHighValues->GetValue(i), c = YValues()->GetValue(i), l = FLowValues->GetValue(i),
                     o = FOpenValues->GetValue(i);
        // All four prices are compared, so a bar whose high lies below its open or close still
        // fits the extent.
        const double v = IsMin ? std::min({h, c, l, o}) : std::max({h, c, l, o});
        if (first) {
            result = v;
            first = false;
        } else
            result = IsMin ? std::min(result, v) : std::max(result, v);
    }
    return result;
}

// With AOpen 500 and YRange 2000, a draw of 70 gives a close of 500 + 70 - 40 = 530. The body is
// then 3 * 3 = 9, so the high starts from 539 and the low from 491 before their own random parts
// of spread 5.
void TOHLCSeries::GetRandomOHLC(double AOpen, double& AClose, double& AHigh, double& ALow, double YRange)
{
    const int spread = std::abs(DuzRound(YRange / 400));
    AClose = AOpen + RandomValue(DuzRound(YRange / 25)) - YRange / 50;
    const double body = 3 * DuzRound(std::abs(AClose - AOpen) / 10);
    if (AClose > AOpen) {
        AHigh = AClose;
        ALow = AOpen;
    } else {
        AHigh = AOpen;
        ALow = AClose;
    }
    AHigh = AHigh + body + RandomValue(spread);
    ALow = ALow - body - RandomValue(spread);
}

// The flag is ignored, since a bar always needs its four prices.
void TOHLCSeries::AddSampleValues(int NumValues, bool)
{
    const TSeriesRandomBounds r = RandomBounds(NumValues);
    double x = r.tmpX;
    double open = r.MinY + RandomValue(DuzRound(r.DifY));
    for (int i = 0; i < NumValues; ++i) {
        double close = 0, high = 0, low = 0;
        GetRandomOHLC(open, close, high, low, r.DifY);
        AddOHLC(x, open, high, low, close);
        x += r.StepX;
        // The next bar opens close to the last close, which makes the bars read as one continuous
        // price movement.
        open = close + RandomValue(10) - 5;
    }
}

bool TOHLCSeries::IsValidSourceOf(const TChartSeries* Value) const
{
    // Descendants of the price series pass as well; a null pointer does not.
    return dynamic_cast<const TOHLCSeries*>(Value) != nullptr;
}

}  // namespace duz
