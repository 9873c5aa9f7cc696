/*
 * Turns closing prices into two charts that ignore time: bricks of a fixed height and strokes that
 * change column on a reversal. Each series has one walk over its values, CalcBricks or
 * CalcSegments, which either just counts columns or also draws them, so the axis limits and the
 * picture come from the same rules. The horizontal position is therefore a column number and not
 * the X of a point. The brick walk also leaves the price range in IMin and IMax, which the Y
 * limits read right after calling it. Drawing needs a parent chart with a canvas, which is checked
 * before a walk that draws.
 */
#include "chart/financial/DuzRenkoSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzRandom.h"
#include "chart/engine/SeriesPointer.h"

#include <algorithm>
#include <cmath>

namespace duz {

// --- renko --------------------------------------------------------------------------------------

void TRenkoSeries::Publish(TPublisher& p)
{
    using S = TRenkoSeries;
    auto b = p.For<S>();
    // The defaults given here equal the field initialisers in the header; change both together.
    // BoxSize is published without a default.
    b.Float("BoxSize", &S::BoxSize, &S::SetBoxSize);
    b.Color("DownSwingColor", &S::DownSwingColor, &S::SetDownSwingColor).Default(0);
    b.Boolean("Draw3D", &S::Draw3D, &S::SetDraw3D).Default(1);
    b.Color("UpSwingColor", &S::UpSwingColor, &S::SetUpSwingColor).Default(0xFFFFFF);
}
DUZ_IMPLEMENT_CLASS(TRenkoSeries, TChartSeries)

TRenkoSeries::TRenkoSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
    // One close makes no brick, as CalcBricks returns 0 for fewer than two points.
    AllowSinglePoint = false;
    XValues()->SetDateTime(false);
}

void TRenkoSeries::Assign(const TPersistent* Source)
{
    // The box size goes straight into the field, past the setter. The colours and the 3D flag are
    // copied by AssignFormatting instead.
    if (auto* s = dynamic_cast<const TRenkoSeries*>(Source))
        FBoxSize = s->FBoxSize;
    TChartSeries::Assign(Source);
}

void TRenkoSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TRenkoSeries*>(Source)) {
        FDownSwingColor = s->FDownSwingColor;
        FDraw3D = s->FDraw3D;
        FUpSwingColor = s->FUpSwingColor;
    }
    TChartSeries::AssignFormatting(Source);
}

int TRenkoSeries::CalcNumBricks(double A, double B) const
{
    // A box size the editor lets through as 0 would ask for endless bricks.
    if (!(FBoxSize > 0))
        return 0;
    // Rounds to the nearest brick, with halves going to the even count under the default rounding
    // mode. With a box of 2, a move of 3.2 is 1.6 boxes and gives 2 bricks, while a move of 0.8
    // gives none.
    const double n = std::nearbyint(std::abs(B - A) / FBoxSize);
    // A count too large for an int is held at INT_MAX, since converting such a double would be
    // undefined.
    return n < double(INT_MAX) ? int(n) : INT_MAX;
}

// Draws Count bricks side by side from Base, one column and one box further at each step. It uses
// the chart and its canvas unchecked, so DrawAllValues has to test both before it asks CalcBricks
// to draw.
void TRenkoSeries::DrawRun(double Base, bool Up, int Column, int Count)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    const TColor fill = Up ? FUpSwingColor : FDownSwingColor;
    // A hatched brush keeps its own colour behind the hatch.
    canvas->AssignBrush(Brush(), fill, Brush()->Color());
    canvas->AssignVisiblePen(Pen());
    const double step = Up ? FBoxSize : -FBoxSize;
    for (int j = 0; j < Count; ++j) {
        const double from = Base + j * step, to = Base + (j + 1) * step;
        // A brick is centred on its column number and reaches half a column to either side. The
        // right edge of one and the left edge of the next come from the same axis value, so
        // neighbours meet without a gap.
        const int left = CalcXPosValue(Column + j - 0.5), right = CalcXPosValue(Column + j + 0.5);
        // A falling brick has its end below its start, so the two prices are sorted to give the
        // higher one to y0.
        const int y0 = CalcYPosValue(std::max(from, to)), y1 = CalcYPosValue(std::min(from, to));
        TDuzBlend* blend = nullptr;
        if (Transparency() > 0) {
            TRect r = DuzZeroRect;
            // Just a canvas without alpha support needs the covered area for blending. In a 3D
            // view that area is the brick's rectangle projected at MiddleZ; otherwise the empty
            // rectangle is passed.
            if (!canvas->SupportsAlpha())
                r = chart->View3D() ? canvas->CalcRect3D({left, y0, right, y1}, MiddleZ) : TRect{left, y0, right, y1};
            blend = canvas->BeginBlending(r, Transparency());
        }
        // A cube needs both the chart's 3D view and the series' own flag; otherwise the brick is a
        // flat rectangle, even in a 3D chart.
        if (chart->View3D() && FDraw3D)
            canvas->Cube(left, right, y0, y1, StartZ, EndZ, false);
        else
            canvas->RectangleWithZ({left, y0, right, y1}, MiddleZ);
        if (blend)
            canvas->EndBlending(blend);
    }
}

// Walks the closes with base as the price where the last brick ended. With a box of 1, closes of
// 10, 12 and 9 give bricks 10-11 and 11-12, then the reversal moves base from 12 to 11 and gives
// 11-10 and 10-9: four bricks, a range of 9 to 12.
int TRenkoSeries::CalcBricks(bool Draw)
{
    const TChartValueList* v = GetCloseValues();
    const int n = Count();
    // Until a first brick is found the range is that of the closes, so the vertical axis still has
    // limits when no bricks come out. An empty series gives 0 for both.
    IMin = n > 0 ? v->MinValue() : 0;
    IMax = n > 0 ? v->MaxValue() : 0;
    if (n <= 1)
        return 0;
    int s = 1;
    // Skips the closes that lie too near the first one to make a brick. With a box size of 0 or
    // less this runs to the end, and the method returns 0.
    while (s < n && CalcNumBricks(v->GetValue(0), v->GetValue(s)) == 0)
        ++s;
    if (s >= n)
        return 0;
    const double first = v->GetValue(0);
    // From here the range covers the bricks and no longer the closes, so it restarts at the first
    // price.
    IMin = IMax = first;
    bool up = v->GetValue(s) - first > 0;
    const int k = CalcNumBricks(first, v->GetValue(s));
    if (Draw)
        DrawRun(first, up, 0, k);
    double base = up ? first + k * FBoxSize : first - k * FBoxSize;
    IMin = std::min(IMin, base);
    IMax = std::max(IMax, base);
    int count = k;
    for (int i = s + 1; i < n; ++i) {
        const double value = v->GetValue(i);
        const bool newUp = value > base;
        // A reversal starts its column at the far edge of the last brick.
        if (newUp != up)
            base += newUp ? FBoxSize : -FBoxSize;
        up = newUp;
        const int m = CalcNumBricks(value, base);
        if (m > 0) {
            if (Draw)
                DrawRun(base, up, count, m);
            // Base moves by whole boxes and not to the close itself, so the rest of the move is
            // carried into the next comparison.
            base += up ? m * FBoxSize : -m * FBoxSize;
            IMin = std::min(IMin, base);
            IMax = std::max(IMax, base);
            count += m;
        }
    }
    return count;
}

void TRenkoSeries::DrawAllValues()
{
    // DrawValue is empty in this series, so the bricks come from the single walk below and not
    // from drawing point by point.
    TChartSeries::DrawAllValues();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    CalcBricks(true);
}

// The last brick has column count - 1 and ends half a column later: four bricks end at 3.5. No
// bricks give -0.5, the same as MinXValue.
double TRenkoSeries::MaxXValue() { return CalcBricks(false) - 0.5; }

double TRenkoSeries::MinYValue()
{
    // Walks the closes again, because IMin still holds the result of the last walk and the points
    // or the box size may have changed since.
    CalcBricks(false);
    return IMin;
}

double TRenkoSeries::MaxYValue()
{
    CalcBricks(false);
    return IMax;
}

void TRenkoSeries::CalcFirstLastVisibleIndex()
{
    TChartSeries::CalcFirstLastVisibleIndex();
    // Replaces the base class's result with brick columns. The last index is -1 without bricks and
    // can exceed the number of points, as one close may add several bricks.
    FirstVisibleIndex = 0;
    LastVisibleIndex = CalcBricks(false) - 1;
}

TColor TRenkoSeries::LegendItemColor(int LegendIndex) const
{
    return LegendIndex == 0 ? FUpSwingColor : FDownSwingColor;
}

QString TRenkoSeries::LegendString(int LegendIndex, TLegendTextStyle Style) const
{
    return LegendIndex == 0 ? DuzMsg_Up : DuzMsg_Down;
}

void TRenkoSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    TSeriesRandomBounds r = RandomBounds(NumValues);
    for (int i = 0; i < NumValues; ++i) {
        // The closes are spread around a level that grows with NumValues, which keeps moves large
        // against the default box size of 1.
        AddXY(r.tmpX, (DuzRandomReal() + 1) * (NumValues + 2));
        r.tmpX += r.StepX;
    }
}

void TRenkoSeries::PrepareForGallery()
{
    FillSampleValues(5);
}

// --- kagi ---------------------------------------------------------------------------------------

void TKagiSeries::Publish(TPublisher& p)
{
    using S = TKagiSeries;
    auto b = p.For<S>();
    b.Boolean("AbsoluteReversal", &S::AbsoluteReversal, &S::SetAbsoluteReversal).Default(0);
    b.Object<TSeriesPointer>("BuySymbol", [](S& s) { return s.BuySymbol(); }, &S::SetBuySymbol);
    b.Object<TDuzPen>("DownSwing", [](S& s) { return s.DownSwing(); }, &S::SetDownSwing);
    b.Float("ReversalAmount", &S::ReversalAmount, &S::SetReversalAmount);
    b.Object<TSeriesPointer>("SellSymbol", [](S& s) { return s.SellSymbol(); }, &S::SetSellSymbol);
    b.Object<TDuzPen>("UpSwing", [](S& s) { return s.UpSwing(); }, &S::SetUpSwing);
}
DUZ_IMPLEMENT_CLASS(TKagiSeries, TChartSeries)

TKagiSeries::TKagiSeries(TComponent* AOwner)
    : TChartSeries(AOwner),
      FUpSwing(std::make_unique<TDuzPen>([this](TObject* s) { CanvasChanged(s); })),
      FDownSwing(std::make_unique<TDuzPen>([this](TObject* s) { CanvasChanged(s); })),
      FBuySymbol(std::make_unique<TSeriesPointer>(this)),
      FSellSymbol(std::make_unique<TSeriesPointer>(this))
{
    // A single price has no direction, and CalcSegments returns 0 for it.
    AllowSinglePoint = false;
    XValues()->SetDateTime(false);
    FUpSwing->SetColor(0x008000);
    FUpSwing->SetWidth(3);
    FDownSwing->SetColor(0x0000FF);
    FDownSwing->SetWidth(1);
    FBuySymbol->SetStyle(psTriangle);
    FBuySymbol->SetColor(0x008000);
    FSellSymbol->SetStyle(psDownTriangle);
    FSellSymbol->SetColor(0x0000FF);
}

// Defined here because the header just declares the pen and pointer classes, and unique_ptr needs
// the complete types to delete them.
TKagiSeries::~TKagiSeries() = default;

void TKagiSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TKagiSeries*>(Source)) {
        FAbsoluteReversal = s->FAbsoluteReversal;
        FReversalAmount = s->FReversalAmount;
    }
    TChartSeries::Assign(Source);
}

void TKagiSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TChartSeries::SetParentChart(Value);
    // The symbols draw through the chart themselves, so they have to follow the series to a new
    // parent.
    FBuySymbol->SetParent(Value);
    FSellSymbol->SetParent(Value);
}

void TKagiSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TKagiSeries*>(Source)) {
        // Contents are copied into this series' own pens and symbols, so pointers handed out
        // earlier stay valid and nothing is shared with the source.
        FBuySymbol->Assign(s->FBuySymbol.get());
        FDownSwing->Assign(s->FDownSwing.get());
        FSellSymbol->Assign(s->FSellSymbol.get());
        FUpSwing->Assign(s->FUpSwing.get());
    }
    TChartSeries::AssignFormatting(Source);
}

void TKagiSeries::SetUpSwing(const TDuzPen* Value)
{
    // Null leaves the pen as it is; the other three setters below do the same.
    if (Value)
        FUpSwing->Assign(Value);
}

void TKagiSeries::SetDownSwing(const TDuzPen* Value)
{
    if (Value)
        FDownSwing->Assign(Value);
}

void TKagiSeries::SetBuySymbol(const TSeriesPointer* Value)
{
    if (Value)
        FBuySymbol->Assign(Value);
}

void TKagiSeries::SetSellSymbol(const TSeriesPointer* Value)
{
    if (Value)
        FSellSymbol->Assign(Value);
}

// Q to P is the direction of the current stroke and V the new price. V must go against it by more
// than the amount, which is a fraction of P unless absolute. With Q 95, P 100 and 0.03 the amount
// is 3: 96 reverses, 97 does not.
bool TKagiSeries::Reversal(double Q, double P, double V) const
{
    const double amount = FAbsoluteReversal ? FReversalAmount : P * FReversalAmount;
    return std::abs(V - P) > amount && (P - Q) * (V - P) < 0;
}

// Here p is the end of the current stroke, q the price before it and r the price at which the
// column was opened, where the pen may change. Prices of 10, 12 and 9 with an amount of 0.03 give
// two columns: up from 10 to 12, then down to 9, with the pen changing at 10.
int TKagiSeries::CalcSegments(bool Draw)
{
    const TChartValueList* v = YValues();
    const int n = Count();
    if (n <= 1)
        return 0;
    const double base = BasePrice();
    int s = 1;
    // Prices equal to the first give no direction, so the first stroke goes to the first price
    // that differs. A flat series has no strokes.
    while (s < n && v->GetValue(s) == base)
        ++s;
    if (s >= n)
        return 0;
    // The canvas is null when counting, and that alone switches the drawing off; the column count
    // follows the same path either way.
    TCanvas3D* canvas = Draw && ParentChart() ? ParentChart()->Canvas() : nullptr;
    bool up = false;
    auto vertical = [&](int Column, double From, double To) {
        canvas->VertLine3D(CalcXPosValue(Column), CalcYPosValue(From), CalcYPosValue(To), MiddleZ);
    };
    auto symbol = [&](TSeriesPointer* Symbol, int Column, double Level) {
        // The symbol prepares the canvas for itself, so both reversal branches assign the swing
        // pen again after drawing it.
        Symbol->PrepareCanvas(canvas, Symbol->Color());
        Symbol->Draw(CalcXPosValue(Column), CalcYPosValue(Level), Symbol->Color(), Symbol->Style());
    };
    if (canvas) {
        up = base < v->GetValue(s);
        canvas->AssignVisiblePen(up ? FUpSwing.get() : FDownSwing.get());
        vertical(0, base, v->GetValue(s));
    }
    int count = 1;
    double p = v->GetValue(s), q = base, r = base;
    for (int i = s + 1; i < n; ++i) {
        const double value = v->GetValue(i);
        if (Reversal(q, p, value)) {
            if (canvas) {
                // The connecting line at the turning price uses the pen of the stroke that has
                // just ended, so it comes before a pen change.
                canvas->HorizLine3D(CalcXPosValue(count - 1), CalcXPosValue(count), CalcYPosValue(p), MiddleZ);
                if (value > p && value > r) {
                    // The stretch up to r keeps the old pen, and the part beyond r gets the new
                    // one. The symbol marks r just when the direction of the pen really changes.
                    vertical(count, p, r);
                    if (FBuySymbol->Visible() && !up)
                        symbol(FBuySymbol.get(), count, r);
                    canvas->AssignVisiblePen(FUpSwing.get());
                    up = true;
                    vertical(count, r, value);
                } else if (value <= p && value < r) {
                    vertical(count, p, r);
                    if (FSellSymbol->Visible() && up)
                        symbol(FSellSymbol.get(), count, r);
                    canvas->AssignVisiblePen(FDownSwing.get());
                    up = false;
                    vertical(count, r, value);
                } else {
                    // The price turned but did not pass r, so the new column keeps the current pen
                    // and gets no symbol.
                    vertical(count, p, value);
                }
            }
            ++count;
            q = p;
            p = value;
            // The new column opened at this price; r stays here while the column grows and p moves
            // on.
            r = value;
        } else if ((value - p) * (p - q) > 0) {
            if (canvas)
                vertical(count - 1, p, value);
            q = p;
            p = value;
        }
    }
    return count;
}

void TKagiSeries::DrawAllValues()
{
    TChartSeries::DrawAllValues();
    if (ParentChart() && ParentChart()->Canvas())
        CalcSegments(true);
}

// Strokes stand on whole column numbers counted from 0, without the half column that a brick adds.
double TKagiSeries::MaxXValue() { return CalcSegments(false) - 1; }

TColor TKagiSeries::LegendItemColor(int LegendIndex) const
{
    return LegendIndex == 0 ? FUpSwing->Color() : FDownSwing->Color();
}

QString TKagiSeries::LegendString(int LegendIndex, TLegendTextStyle Style) const
{
    return LegendIndex == 0 ? DuzMsg_Up : DuzMsg_Down;
}

void TKagiSeries::PrepareForGallery()
{
    FillSampleValues(16);
}

void RegisterDuzRenkoKagiUnit()
{
    // Both series go into the financial gallery page; the unregister function below has to name
    // the same two classes.
    RegisterDuzSeries(TRenkoSeries::StaticClassInfo(), &DuzMsg_GalleryRenko, &DuzMsg_GalleryFinancial, 1);
    RegisterDuzSeries(TKagiSeries::StaticClassInfo(), &DuzMsg_GalleryKagi, &DuzMsg_GalleryFinancial, 1);
}

void UnRegisterDuzRenkoKagiUnit()
{
    UnRegisterDuzSeries({&TRenkoSeries::StaticClassInfo(), &TKagiSeries::StaticClassInfo()});
}

}  // namespace duz
