/*
 * Draws each point of the series as a vertical line from its high to its low value, with a symbol
 * at either end. The high end is the point's own Y position, while the low end is looked up in
 * LowValues() and converted through CalcYPosValue. Both symbols are owned by the series and have
 * to follow it to its chart, its margins and its formatting copies. DrawValue and Clicked compute
 * the same three coordinates, so a change to the drawn shape has to be made in both.
 */
#include "chart/statistical/DuzHighLowLine.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/SeriesHover.h"

#include <algorithm>
#include <cmath>

namespace duz {

void THighLowLineSeries::Publish(TPublisher& p)
{
    using S = THighLowLineSeries;
    auto b = p.For<S>();
    b.Object<TSeriesPointer>("HighPointer", [](S& s) { return s.HighPointer(); }, &S::SetHighPointer);
    b.Object<TSeriesPointer>("LowPointer", [](S& s) { return s.LowPointer(); }, &S::SetLowPointer);
}
DUZ_IMPLEMENT_CLASS(THighLowLineSeries, TBaseHighLowSeries)

THighLowLineSeries::THighLowLineSeries(TComponent* AOwner)
    : TBaseHighLowSeries(AOwner),
      FHighPointer(std::make_unique<TSeriesPointer>(this)),
      FLowPointer(std::make_unique<TSeriesPointer>(this))
{
}

THighLowLineSeries::~THighLowLineSeries() = default;

// The constructor gives the symbols only their series, so the chart has to be handed on here each
// time the series changes parent.
void THighLowLineSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TBaseHighLowSeries::SetParentChart(Value);
    FHighPointer->SetParent(Value);
    FLowPointer->SetParent(Value);
}

// Copies the settings into the owned symbol, so the caller keeps its object and pointers obtained
// from HighPointer() remain valid. Null leaves the symbol as it is.
void THighLowLineSeries::SetHighPointer(const TSeriesPointer* Value)
{
    if (Value)
        FHighPointer->Assign(Value);
}

void THighLowLineSeries::SetLowPointer(const TSeriesPointer* Value)
{
    if (Value)
        FLowPointer->Assign(Value);
}

void THighLowLineSeries::AssignFormatting(const TChartSeries* Source)
{
    // A source of another series type, or null, fails the cast, and then only the base class
    // formatting is handled.
    if (auto* s = dynamic_cast<const THighLowLineSeries*>(Source)) {
        FHighPointer->Assign(s->FHighPointer.get());
        FLowPointer->Assign(s->FLowPointer.get());
    }
    TBaseHighLowSeries::AssignFormatting(Source);
}

void THighLowLineSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin)
{
    TBaseHighLowSeries::CalcHorizMargins(LeftMargin, RightMargin);
    // Margins grow to the largest single need, not the sum: with 3 from the base, a pen 2 wide and
    // a symbol HorizSize of 5, the margin is 5. A hidden pen counts as 0.
    const int a = Pen()->Visible() ? Pen()->Width() : 0;
    LeftMargin = std::max(LeftMargin, a);
    RightMargin = std::max(RightMargin, a);
    for (const TSeriesPointer* p : {FHighPointer.get(), FLowPointer.get()})
        if (p->Visible() && p->InflateMargins()) {
            LeftMargin = std::max(LeftMargin, p->HorizSize());
            RightMargin = std::max(RightMargin, p->HorizSize());
        }
}

void THighLowLineSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin)
{
    TBaseHighLowSeries::CalcVerticalMargins(TopMargin, BottomMargin);
    // The high symbol can widen only the top margin and the low symbol only the bottom one.
    if (FHighPointer->Visible() && FHighPointer->InflateMargins())
        TopMargin = std::max(TopMargin, FHighPointer->VertSize());
    if (FLowPointer->Visible() && FLowPointer->InflateMargins())
        BottomMargin = std::max(BottomMargin, FLowPointer->VertSize());
}

void THighLowLineSeries::DrawValue(int ValueIndex)
{
    if (IsNull(ValueIndex))
        return;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    const int x = CalcXPos(ValueIndex), yH = CalcYPos(ValueIndex);
    const int yL = CalcYPosValue(LowValues()->GetValue(ValueIndex));
    // The point's own colour is applied only when no hover pen was set up for it.
    if (!PrepareHoverPen(this, canvas, ValueIndex))
        canvas->AssignVisiblePenColor(Pen(), GetValueColor(ValueIndex));
    if (chart->View3D())
        canvas->VertLine3D(x, yH, yL, StartZ);
    else
        canvas->DoVertLine(x, yH, yL);
    // Symbols come after the line so that they cover its ends, and the low one is painted last.
    // Both use the series colour, even where the line has a colour of its own.
    for (auto [pointer, y] : {std::pair{FHighPointer.get(), yH}, std::pair{FLowPointer.get(), yL}})
        if (pointer->Visible()) {
            pointer->PrepareCanvas(canvas, SeriesColor());
            pointer->Draw(x, y, SeriesColor(), pointer->Style());
        }
}

int THighLowLineSeries::Clicked(int X, int Y)
{
    const int own = TBaseHighLowSeries::Clicked(X, Y);
    if (own != -1 || FirstVisibleIndex < 0 || !ParentChart())
        return own;
    // Sizes count from the centre and the comparison is strict: with a HorizSize of 4 at px 100, X
    // from 97 to 103 hits and 104 misses.
    auto onSymbol = [&](const TSeriesPointer* p, int px, int py) {
        return p->Visible() && p->Style() != psNothing && std::abs(px - X) < p->HorizSize() &&
               std::abs(py - Y) < p->VertSize();
    };
    // Keeps the loop within the list if LastVisibleIndex lies beyond the last point.
    const int last = std::min(LastVisibleIndex, Count() - 1);
    for (int i = FirstVisibleIndex; i <= last; ++i) {
        // DrawValue skips null points, so there is nothing to hit.
        if (IsNull(i))
            continue;
        const int px = CalcXPos(i), yH = CalcYPos(i), yL = CalcYPosValue(LowValues()->GetValue(i));
        if (onSymbol(FHighPointer.get(), px, yH) || onSymbol(FLowPointer.get(), px, yL) ||
            PointInLine({X, Y}, px, yH, px, yL))
            return i;
    }
    return -1;
}

void THighLowLineSeries::PrepareForGallery()
{
    TBaseHighLowSeries::PrepareForGallery();
    FHighPointer->SetSize(2);
    FLowPointer->SetSize(2);
}

void RegisterDuzHighLowLineUnit()
{
    RegisterDuzSeries(THighLowLineSeries::StaticClassInfo(), &DuzMsg_GalleryHighLowLine, &DuzMsg_GalleryStats, 1);
}

void UnRegisterDuzHighLowLineUnit()
{
    UnRegisterDuzSeries({&THighLowLineSeries::StaticClassInfo()});
}

}  // namespace duz
