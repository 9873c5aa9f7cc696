#include "chart/series/PointFigureSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesPointer.h"

#include <algorithm>
#include <limits>

namespace duz {

void TPointFigureSeries::Publish(TPublisher& p)
{
    auto b = p.For<TPointFigureSeries>();
    b.Float("BoxSize", &TPointFigureSeries::BoxSize, &TPointFigureSeries::SetBoxSize).Always();
    b.Object<TSeriesPointer>("DownSymbol", &TPointFigureSeries::DownSymbol, &TPointFigureSeries::SetDownSymbol);
    b.Float("ReversalAmount", &TPointFigureSeries::ReversalAmount, &TPointFigureSeries::SetReversalAmount).Always();
    b.Object<TSeriesPointer>("UpSymbol", &TPointFigureSeries::UpSymbol, &TPointFigureSeries::SetUpSymbol);
}
DUZ_IMPLEMENT_CLASS(TPointFigureSeries, TOHLCSeries)

TPointFigureSeries::TPointFigureSeries(TComponent* AOwner)
    : TOHLCSeries(AOwner), FDown(std::make_unique<TSeriesPointer>(this)), FUp(std::make_unique<TSeriesPointer>(this))
{
    FDown->SetStyle(psCircle);
    FDown->Brush()->SetColor(0x0000FF);
    FUp->SetStyle(psDiagCross);
    FUp->Brush()->SetColor(0x008000);
    XValues()->InitDateTime(false);
}

TPointFigureSeries::~TPointFigureSeries() = default;

void TPointFigureSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TOHLCSeries::SetParentChart(Value);
    if (ComponentState() & csDestroying)
        return;
    FDown->SetParent(Value);
    FUp->SetParent(Value);
}

void TPointFigureSeries::SetBoxSize(double Value)
{
    if (Value > 0)
        SetDoubleProperty(FBoxSize, Value);
}

void TPointFigureSeries::SetDownSymbol(const TSeriesPointer* Value) { FDown->Assign(Value); }
void TPointFigureSeries::SetUpSymbol(const TSeriesPointer* Value) { FUp->Assign(Value); }

QString TPointFigureSeries::LegendString(int LegendIndex, TLegendTextStyle) const
{
    return LegendIndex == 0 ? DuzMsg_Up : DuzMsg_Down;
}

TColor TPointFigureSeries::LegendItemColor(int LegendIndex) const
{
    return (LegendIndex == 0 ? FUp : FDown)->Brush()->Color();
}

double TPointFigureSeries::MaxXValue()
{
    return CalcMaxColumns(false) - 1;
}

int TPointFigureSeries::GetInversionColumn(int Index) const
{
    if (Index < 0 || Index >= int(FInversions.size()))
        return -1;
    return FInversions[std::size_t(Index)];
}

void TPointFigureSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    TDuzBlend* blend = Transparency() != 0 ? canvas->BeginBlending(TRect{0, 0, 0, 0}, Transparency()) : nullptr;
    CalcMaxColumns(true);
    if (blend)
        canvas->EndBlending(blend);
}

void TPointFigureSeries::DrawColumn(TSeriesPointer* APointer, double FromValue, double ToValue, int X)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    const TColor color = APointer->Brush()->Color();
    // Boxes far smaller than a pixel look the same drawn fewer: at most four per pixel of
    // the axis, so that a column spanning many boxes costs no more than its pixels.
    double step = FBoxSize;
    // Boxes more than an axis length (and a symbol) beyond the axis are out of sight.
    int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    if (const TChartAxis* axis = GetVertAxis()) {
        const int pixels = std::max(1, std::abs(axis->IAxisSize));
        const double most = 4.0 * pixels;
        if ((ToValue - FromValue) / step > most)
            step = (ToValue - FromValue) / most;
        if (APointer->SizeUnits() == suPixels) {
            const int reach = SaturatedAdd(pixels, 2 * std::max(0, std::min(APointer->Size(), DuzFarReach)));
            lowest = SaturatedSub(std::min(axis->IStartPos, axis->IEndPos), reach);
            highest = SaturatedAdd(std::max(axis->IStartPos, axis->IEndPos), reach);
        }
    }
    // Boxes that fall on the pixel of the one drawn before add nothing to the picture.
    bool drawn = false;
    int lastY = 0;
    double v = FromValue;
    do {
        const int y = CalcYPosValue(v);
        if (y >= lowest && y <= highest && (!drawn || y != lastY)) {
            APointer->PrepareCanvas(canvas, color);
            APointer->Draw(X, y, color, APointer->Style());
            drawn = true;
            lastY = y;
        }
        const double next = v + step;
        // A box too small for the price's magnitude no longer moves the value.
        if (!(next > v))
            break;
        v = next;
    } while (v <= ToValue);
}

int TPointFigureSeries::CalcMaxColumns(bool Draw)
{
    const int n = Count();
    FInversions.assign(std::size_t(n), 0);
    if (n == 0)
        return 0;
    const TChartValueList* H = HighValues();
    const TChartValueList* L = LowValues();
    const double b = FBoxSize, r = FReversal * b;
    double top = H->GetValue(0), bottom = L->GetValue(0);
    int column = 0;
    bool rising = false;
    int x = 0;
    if (Draw) {
        x = CalcXPosValue(0);
        DrawColumn(FDown.get(), bottom, top, x);
    }
    for (int i = 1; i < n; ++i) {
        const double high = H->GetValue(i), low = L->GetValue(i);
        if (!rising) {
            if (bottom - b >= low) {
                if (Draw)
                    DrawColumn(FDown.get(), low, bottom - b, x);
                bottom = low;
            } else if (high >= bottom + r) {
                ++column;
                top = high;
                if (Draw) {
                    x = CalcXPosValue(column);
                    DrawColumn(FUp.get(), bottom + b, top, x);
                }
                rising = true;
            }
        } else if (high >= top + b) {
            if (Draw)
                DrawColumn(FUp.get(), top + b, high, x);
            top = high;
        } else if (low <= top - r) {
            ++column;
            bottom = low;
            if (Draw) {
                x = CalcXPosValue(column);
                DrawColumn(FDown.get(), bottom, top - b, x);
            }
            rising = false;
        }
        FInversions[std::size_t(i)] = column;
    }
    return column + 1;
}

}  // namespace duz
