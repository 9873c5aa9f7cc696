#include "chart/series/PointFigureSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesPointer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
    const auto drawAt = [&](int Y) {
        APointer->PrepareCanvas(canvas, color);
        APointer->Draw(X, Y, color, APointer->Style());
    };
    // Box k sits at FromValue + k boxes; the run holds box 0 and ends with the last box not
    // above ToValue.
    const double b = FBoxSize;
    double last = std::floor((ToValue - FromValue) / b);
    if (!(last > 0))
        last = 0;
    else if (FromValue + (last + 1) * b <= ToValue)
        last += 1;  // the quotient came out a hair short
    const TChartAxis* axis = GetVertAxis();
    if (!axis) {
        drawAt(CalcYPosValue(FromValue));
        return;
    }
    // A column may hold far more boxes than the axis has pixels (a price of 1e15 boxes would
    // take hours box by box): only the boxes in sight are visited, one per pixel they cover,
    // which paints the same pixels as every box would. In sight is the axis and, beyond each
    // end, an axis length and a symbol.
    const int pixels = std::max(1, std::abs(axis->IAxisSize));
    const int size = APointer->SizeUnits() == suPixels ? std::max(0, std::min(APointer->Size(), DuzFarReach)) : pixels;
    const int reach = SaturatedAdd(pixels, 2 * size);
    const int lowest = SaturatedSub(std::min(axis->IStartPos, axis->IEndPos), reach);
    const int highest = SaturatedAdd(std::max(axis->IStartPos, axis->IEndPos), reach);
    const double atLowest = axis->CalcPosPoint(lowest), atHighest = axis->CalcPosPoint(highest);
    if (!(atLowest != atHighest)) {
        // An axis without extent puts every box on one pixel.
        drawAt(CalcYPosValue(FromValue));
        return;
    }
    const int toGreater = atHighest > atLowest ? 1 : -1;  // the pixel step toward greater values
    const double least = std::min(atLowest, atHighest);
    double k = least > FromValue ? std::ceil((least - FromValue) / b) : 0;
    if (!(k >= 0))
        k = 0;
    // Each visit moves about one pixel on; the bound only guards a scale that does not.
    bool drawn = false;
    int lastY = 0;
    for (long long visits = 2LL * (std::int64_t(highest) - lowest + 2); k <= last && visits > 0; --visits) {
        const int y = CalcYPosValue(FromValue + k * b);
        if (toGreater > 0 ? y > highest : y < lowest)
            break;
        if (y >= lowest && y <= highest && (!drawn || y != lastY)) {
            drawAt(y);
            drawn = true;
            lastY = y;
        }
        // The next box is the first past the border with the next pixel toward greater values.
        const double border = (axis->CalcPosPoint(y) + axis->CalcPosPoint(y + toGreater)) / 2;
        const double next = std::ceil((border - FromValue) / b);
        k = next > k + 1 ? next : k + 1;
    }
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
