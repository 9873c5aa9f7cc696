/*
 * Finds Darvas boxes in the high and low values of a candle series and draws them over the
 * candles. A drawing pass paints the candles first, then recalculates the boxes both as point
 * indexes and as screen rectangles, and finally draws the rectangles, blended when a box
 * transparency is set. Hit testing reads the rectangles left by the last calculation, so it finds
 * nothing before one has run.
 */
#include "chart/series/DarvasSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartValueList.h"
#include "platform/sys/ScopeExit.h"

#include <algorithm>

namespace duz {

void TDarvasSeries::Publish(TPublisher& p)
{
    auto b = p.For<TDarvasSeries>();
    b.Object<TDuzBrush>("BoxBrush", &TDarvasSeries::BoxBrush, &TDarvasSeries::SetBoxBrush);
    b.Object<TDuzPen>("BoxPen", &TDarvasSeries::BoxPen, &TDarvasSeries::SetBoxPen);
    // The default repeats the initial value of FBoxTransp in the header; change the two together.
    b.Integer("BoxTransparency", &TDarvasSeries::BoxTransparency, &TDarvasSeries::SetBoxTransparency).Default(70);
    p.Arrange({"Brush"});
}
DUZ_IMPLEMENT_CLASS(TDarvasSeries, TCandleSeries)

namespace {
constexpr TColor DarvasAutoColor = 0x20000000;
}  // namespace

TDarvasSeries::TDarvasSeries(TComponent* AOwner)
    : TCandleSeries(AOwner),
      FBoxBrush(std::make_unique<TDuzBrush>([this](TObject* Sender) { CanvasChanged(Sender); })),
      FBoxPen(CreateChartPen())
{
    // Marks the back colour as automatic: DrawAllValues compares with this value and takes a
    // default colour from the chart instead.
    FBoxBrush->SetBackColor(DarvasAutoColor);
}

// Defined here because the header only forward-declares TDuzBrush, and unique_ptr needs the
// complete type to delete it.
TDarvasSeries::~TDarvasSeries() = default;

void TDarvasSeries::SetBoxBrush(const TDuzBrush* Value) { FBoxBrush->Assign(Value); }
void TDarvasSeries::SetBoxPen(const TDuzPen* Value) { FBoxPen->Assign(Value); }

void TDarvasSeries::AssignFormatting(const TChartSeries* Series)
{
    if (auto* s = dynamic_cast<const TDarvasSeries*>(Series)) {
        SetBoxBrush(s->BoxBrush());
        SetBoxPen(s->BoxPen());
        FBoxTransp = s->FBoxTransp;
    }
    TCandleSeries::AssignFormatting(Series);
}

// Walks the points once as a state machine: phase 1 takes a top, 2 wants a second lower high, 3
// and 4 look for a bottom that holds for two points, 5 waits for the break, 6 stores the box.
// Highs 10, 9, 8, 8, 8, 11 with lows 7, 6, 5, 6, 6, 7 give a box from point 0 to 5 with its top at
// 0 and bottom at 2; point 5 then starts the next box.
void TDarvasSeries::CalculateBoxes()
{
    FNumBoxes = 0;
    FBoxes.clear();
    FBoxesRect.clear();
    const int n = Count();
    if (n == 0)
        return;
    const TChartValueList* H = HighValues();
    const TChartValueList* L = LowValues();
    double top = H->MinValue(), bottom = L->MaxValue();
    int i = 0, start = 0, topIndex = -1, bottomIndex = -1;
    int phase = 0;
    // Steps to the next point; at the end the phase stays and its next round sees i >= n.
    auto step = [&] { return ++i < n; };
    while (phase != 7) {
        switch (phase) {
        case 0:
            start = i;
            phase = 1;
            break;
        case 1:
            if (i >= n) {
                phase = 5;
                break;
            }
            // A high that reaches the top again before the box is complete leads back here and
            // becomes the new top. The bottom index is reset with it, while start keeps the first
            // point of the box.
            top = H->GetValue(i);
            topIndex = bottomIndex = i;
            if (step())
                phase = H->GetValue(i) < top ? 2 : 1;
            break;
        case 2:
            if (i >= n) {
                phase = 5;
                break;
            }
            if (step())
                phase = H->GetValue(i) < top ? 3 : 1;
            break;
        case 3:
            if (i >= n) {
                phase = 5;
                break;
            }
            bottom = L->GetValue(i);
            bottomIndex = i;
            // A high equal to the top already restarts the search here, whereas phase 5 needs a
            // higher one.
            if (step())
                phase = H->GetValue(i) >= top ? 1 : L->GetValue(i) > bottom ? 4 : 3;
            break;
        case 4:
            if (i >= n) {
                phase = 5;
                break;
            }
            if (step())
                phase = H->GetValue(i) >= top ? 1 : L->GetValue(i) > bottom ? 5 : 3;
            break;
        case 5:
            if (i >= n) {
                phase = 6;
                break;
            }
            if (step())
                phase = H->GetValue(i) > top || L->GetValue(i) < bottom ? 6 : 5;
            break;
        case 6: {
            // When the points run out, i equals n and the box ends at the last point. A box still
            // incomplete then is stored too, with the indexes found so far.
            const int end = i < n ? i : n - 1;
            FBoxes.push_back(TRect{start, topIndex, end, bottomIndex});
            FBoxesRect.push_back(TRect{CalcXPos(start), CalcYPosValue(H->GetValue(topIndex)), CalcXPos(end),
                                       CalcYPosValue(L->GetValue(bottomIndex))});
            ++FNumBoxes;
            phase = i < n ? 0 : 7;
            break;
        }
        }
    }
}

void TDarvasSeries::DrawAllValues()
{
    TCandleSeries::DrawAllValues();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    // The rectangles depend on the current axis scales, so they are calculated again for each
    // drawing.
    CalculateBoxes();
    TCanvas3D* canvas = chart->Canvas();
    TDuzBlend* blend =
        FBoxTransp != 0 ? canvas->BeginBlending(TRect{0, 0, 0, 0}, std::max(FBoxTransp, Transparency())) : nullptr;
    const ScopeExit endBlending([&] {
        if (blend)
            canvas->EndBlending(blend);
    });
    const bool in3D = chart->View3D();
    canvas->AssignVisiblePen(FBoxPen.get());
    const TColor back = FBoxBrush->BackColor();
    const TColor color = back == DarvasAutoColor ? chart->GetDefaultColor(1) : back;
    for (int k = 0; k < FNumBoxes; ++k) {
        const TRect& r = FBoxesRect[std::size_t(k)];
        if (blend)
            blend->SetRectangle(in3D ? canvas->RectFromRectZ(r, StartZ) : r);
        canvas->AssignBrush(FBoxBrush.get(), color, FBoxBrush->Color());
        if (in3D)
            canvas->RectangleWithZ(r, StartZ);
        else
            canvas->Rectangle(r);
        // Each box is mixed with what lies under it at the blending's own transparency (at
        // the series' own, 0 by default, every box but the last would stay opaque); the last
        // one is mixed when blending ends.
        if (blend && k != FNumBoxes - 1)
            blend->DoBlend(canvas->Transparency);
    }
}

int TDarvasSeries::ClickedBox(int X, int Y)
{
    if (TCustomAxisPanel* chart = ParentChart(); chart && chart->Canvas())
        chart->Canvas()->Calculate2DPosition(X, Y, StartZ);
    // A box ends at the point where the next one starts, so both can contain a click on the shared
    // edge; the earlier one is returned.
    for (int k = 0; k < FNumBoxes; ++k)
        if (PointInRect(FBoxesRect[std::size_t(k)], X, Y))
            return k;
    return -1;
}

}  // namespace duz
