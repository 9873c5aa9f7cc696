/*
 * Keeps a default pointer with optional overrides for single points, and draws a pointer symbol in
 * a legend rectangle. The list of overrides is made on demand and may have empty slots: Get fills
 * a slot when it is read, while InternalGet falls back to the default pointer and creates nothing.
 * For the legend, DuzPointerDrawLegend prepares the canvas and pen, takes the size from
 * PointerLegendHalfSizes and then draws in pixels.
 */
#include "chart/series/CustomLineSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"

#include <algorithm>

namespace duz {

DUZ_IMPLEMENT_CLASS(TCustomLineSeries, TChartSeries)
DUZ_IMPLEMENT_CLASS(TSeriesPointerItems, TSeriesPointer)

TSeriesPointerItems::~TSeriesPointerItems()
{
    IList.reset();
}

void TSeriesPointerItems::Ensure(int Index)
{
    if (!IList)
        IList = std::make_unique<std::vector<std::unique_ptr<TSeriesPointer>>>();
    while (int(IList->size()) <= Index)
        IList->emplace_back();
}

namespace {
[[noreturn]] void IndexOutOfBounds(int Index)
{
    throw EDuzError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}
}  // namespace

// A high index makes the list grow with empty slots: Get(5) on an empty list leaves six slots with
// only the last one filled.
TSeriesPointer* TSeriesPointerItems::Get(int Index)
{
    if (Index < 0)
        IndexOutOfBounds(Index);
    Ensure(Index);
    auto& slot = (*IList)[std::size_t(Index)];
    if (!slot) {
        slot = std::make_unique<TSeriesPointer>(ParentSeries());
        slot->Assign(this);
    }
    return slot.get();
}

void TSeriesPointerItems::InternalPut(int Index, TSeriesPointer* Value)
{
    auto& slot = (*IList)[std::size_t(Index)];
    // Resetting a unique_ptr to the pointer it already holds would delete an object still in use.
    // The index is not checked, so the slot must exist.
    if (slot.get() != Value) {
        slot.reset(Value);
    }
}

void TSeriesPointerItems::Put(int Index, TSeriesPointer* Value)
{
    if (Value) {
        if (Index < 0) {
            delete Value;  // taken over, as on success
            IndexOutOfBounds(Index);
        }
        Ensure(Index);
        InternalPut(Index, Value);
    } else if (Index >= 0 && Index < Count()) {
        InternalPut(Index, nullptr);
    }
    Repaint();
}

TSeriesPointer* TSeriesPointerItems::InternalGet(int Index) const
{
    if (Index >= 0 && Index < Count())
        if (TSeriesPointer* p = (*IList)[std::size_t(Index)].get())
            return p;
    return const_cast<TSeriesPointerItems*>(this);
}

void TSeriesPointerItems::Delete(int Index)
{
    // Erasing the slot moves later overrides down one place, in step with the points when the
    // series deletes one.
    if (Index >= 0 && Index < Count())
        IList->erase(IList->begin() + Index);
}

void TSeriesPointerItems::Clear()
{
    if (IList)
        IList.reset();
    Repaint();
}

void TSeriesPointerItems::Exchange(int A, int B)
{
    if (A >= 0 && B >= 0 && std::max(A, B) < Count())
        std::swap((*IList)[std::size_t(A)], (*IList)[std::size_t(B)]);
}

TBrushStyle GetDefaultPattern(int Index)
{
    static const TBrushStyle PatternPalette[6] = {bsHorizontal, bsVertical, bsFDiagonal,
                                                  bsBDiagonal,  bsCross,    bsDiagCross};
    // A negative index counts as 0, and 8 gives 8 % 6 = 2, bsFDiagonal.
    return PatternPalette[std::max(0, Index) % 6];
}

void PointerLegendHalfSizes(int W, int H, bool DrawPen, int ShadowHalf, bool Continuous, int HorizSize, int VertSize,
                            int& HalfWidth, int& HalfHeight)
{
    // Example with the pen drawn, no shadow and a pointer of 4 x 4: a rectangle of 20 x 10 starts
    // with 10 and 5, the equal proportions bring the width to 5, and the pointer's own size then
    // limits both to 4.
    int hw = DrawPen ? W / 2 : W / 2 + 1;
    int hh = DrawPen ? H / 2 : H / 2 + 1;
    hw -= ShadowHalf;
    if (!Continuous) {
        const float ratio = HorizSize == 0 ? 1.0f : float(VertSize) / float(HorizSize);
        if (hw >= hh * ratio)
            hw = std::min(hw, DuzRound(hh / ratio));
        else
            hh = std::min(hh, DuzRound(hw * ratio));
        hw = std::min(hw, HorizSize);
        hh = std::min(hh, VertSize);
    }
    HalfWidth = hw;
    HalfHeight = hh;
}

void DuzPointerDrawLegend(TSeriesPointer* Pointer, TColor AColor, const TRect& Rect, bool DrawPen,
                          TSeriesPointerStyle AStyle)
{
    TCustomDuzPanel* panel = Pointer ? Pointer->ParentChart() : nullptr;
    if (!panel || !panel->Canvas())
        return;
    TCanvas3D* canvas = panel->Canvas();
    Pointer->PrepareCanvas(canvas, AColor);
    int p = Pointer->Pen()->Visible() ? Pointer->Pen()->Width() : 0;
    const TLegendSymbol* symbol = nullptr;
    if (auto* chart = dynamic_cast<TCustomChart*>(panel))
        symbol = chart->Legend() ? chart->Legend()->Symbol() : nullptr;
    if (symbol && !symbol->DefaultPen()) {
        canvas->AssignVisiblePenColor(symbol->Pen(), symbol->Pen()->Color());
        DrawPen = symbol->Pen()->Visible();
        p = symbol->Pen()->Width();
    }
    const int W = Rect.Right - Rect.Left;
    const int H = Rect.Bottom - Rect.Top;
    // Two pen widths must fit in the rectangle: a pen of 4 in a rectangle 20 wide and 6 high is
    // cut to 3.
    if (DrawPen && (W < 2 * p || H < 2 * p))
        canvas->Pen()->SetWidth(std::min(W, H) / 2);
    const int shadowHalf = Pointer->HasShadow() && Pointer->Shadow()->Visible() ? Pointer->Shadow()->HorizSize() / 2 : 0;
    int hw = 0, hh = 0;
    PointerLegendHalfSizes(W, H, DrawPen, shadowHalf, symbol && symbol->Continuous(), Pointer->HorizSize(),
                           Pointer->VertSize(), hw, hh);
    const int cx = (Rect.Left + Rect.Right) / 2 - shadowHalf;
    const int cy = (Rect.Top + Rect.Bottom) / 2;
    const TPointerSizeUnits units = Pointer->SizeUnits();
    // The half sizes are pixels, so the pointer's own units are set aside for the draw and put
    // back afterwards.
    Pointer->SetSizeUnits(suPixels);
    Pointer->DrawPointer(canvas, false, cx, cy, hw, hh, AColor, AStyle);
    Pointer->SetSizeUnits(units);
}

}  // namespace duz
