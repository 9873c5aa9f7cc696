// The base of the series outlined with the series pen, the per-point pointers, and the
// legend symbols of pointers.
#pragma once

#include "chart/canvas/Graphics.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesPointer.h"

#include <memory>
#include <vector>

namespace duz {

// Base of every series whose outline is drawn with the series pen (named LinePen here).
class TCustomLineSeries : public TChartSeries {
    DUZ_CLASS(TCustomLineSeries)
public:
    explicit TCustomLineSeries(TComponent* AOwner = nullptr) : TChartSeries(AOwner) {}
    TDuzPen* LinePen() const { return Pen(); }
    void SetLinePen(const TDuzPen* Value) { SetPen(Value); }
};

// The default pointer of a series plus optional per-point overrides (owned).
class TSeriesPointerItems : public TSeriesPointer {
    DUZ_CLASS(TSeriesPointerItems)
public:
    explicit TSeriesPointerItems(TChartSeries* AOwner = nullptr) : TSeriesPointer(AOwner) {}
    ~TSeriesPointerItems() override;

    int Count() const { return IList ? int(IList->size()) : 0; }
    void Ensure(int Index);
    // The override of point Index, made as a copy of the default pointer on first access.
    // A negative index raises EDuzError "List index out of bounds".
    TSeriesPointer* Get(int Index);
    // Stores a caller-made override and takes it over; nullptr clears an existing override.
    // A pointer given for a negative index is freed and EDuzError raised.
    void Put(int Index, TSeriesPointer* Value);
    void InternalPut(int Index, TSeriesPointer* Value);
    // The pointer to draw point Index with: its override or this default pointer.
    TSeriesPointer* InternalGet(int Index) const;
    void Delete(int Index);
    void Clear();
    void Exchange(int A, int B);

private:
    std::unique_ptr<std::vector<std::unique_ptr<TSeriesPointer>>> IList;
};

// A hatch style by index: horizontal, vertical, forward and backward diagonal, cross,
// diagonal cross, then again.
TBrushStyle GetDefaultPattern(int Index);

// Half sizes of a pointer symbol in a legend rectangle W x H: the pen's room, the shadow's
// room (ShadowHalf), the pointer's proportions unless the symbol is continuous, never
// larger than the pointer itself.
void PointerLegendHalfSizes(int W, int H, bool DrawPen, int ShadowHalf, bool Continuous, int HorizSize, int VertSize,
                            int& HalfWidth, int& HalfHeight);

// The pointer symbol in a legend rectangle: centred, no larger than the pointer itself.
void DuzPointerDrawLegend(TSeriesPointer* Pointer, TColor AColor, const TRect& Rect, bool DrawPen,
                          TSeriesPointerStyle AStyle);

}  // namespace duz
