// A colour scale for a 3D palette series (surface, contour, colour grid…) or a polar
// grid series, drawn as a small chart of its own inside the host chart.
#pragma once

#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesPointer.h"

#include <functional>
#include <memory>
#include <vector>

namespace duz {

class TLegendPaletteTool;
class TDuzHiddenPen;
class TDuzGradient;

struct TLegendPaletteEntry {
    double Value = 0;
    TColor Color = 0;
};

// The palette of series this library cannot see (the polar grid of the extra library):
// true when it knew the series and filled Entries. The extra library sets it at start-up.
extern std::function<bool(TChartSeries* Series, std::vector<TLegendPaletteEntry>& Entries)> DuzExtraPaletteEntries;

enum TLegendPaletteAxis { laDefault, laOther, laBoth };
extern const TEnumType TLegendPaletteAxisType;

namespace legendpalette {

// The small chart: it forwards its invalidation to the host chart.
class TPaletteChart : public TChart {
    DUZ_CLASS(TPaletteChart)
public:
    explicit TPaletteChart(TComponent* AOwner = nullptr);
    void Invalidate() override;
    TCustomDuzPanel* IParent = nullptr;
};

// One band per point (a palette entry: value and colour) along the value axis.
class TPaletteSeries : public TChartSeries {
    DUZ_CLASS(TPaletteSeries)
public:
    explicit TPaletteSeries(TComponent* AOwner = nullptr);
    void DrawAllValues() override;
    void DrawValue(int ValueIndex) override;
    TLegendPaletteTool* ITool = nullptr;
};

}  // namespace legendpalette

using TPaletteChart = legendpalette::TPaletteChart;

class TLegendPointer : public TSeriesPointer {
    DUZ_CLASS(TLegendPointer)
    DUZ_PUBLISH
public:
    explicit TLegendPointer(TPaletteChart* AChart = nullptr);
    double Value() const { return FValue; }
    void SetValue(double Value);

private:
    TPaletteChart* IChart;
    double FValue = 0;
};

class TLegendPaletteTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TLegendPaletteTool)
    DUZ_PUBLISH
public:
    explicit TLegendPaletteTool(TComponent* AOwner = nullptr);
    ~TLegendPaletteTool() override;
    void Assign(const TPersistent* Source) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void SetSeries(TChartSeries* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TLegendPaletteEditor"); }

    TLegendPaletteAxis Axis() const;
    void SetAxis(TLegendPaletteAxis Value);
    TDuzHiddenPen* Border() const;
    TColor Color() const;
    void SetColor(TColor Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value) { SetIntegerProperty(FHeight, Value); }
    bool Inverted() const;
    void SetInverted(bool Value);
    int Left() const { return FLeft; }
    void SetLeft(int Value) { SetIntegerProperty(FLeft, Value); }
    TDuzUnits PositionUnits() const { return FPositionUnits; }
    void SetPositionUnits(TDuzUnits Value);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value) { SetBooleanProperty(FSmooth, Value); }
    int Top() const { return FTop; }
    void SetTop(int Value) { SetIntegerProperty(FTop, Value); }
    bool Transparent() const;
    void SetTransparent(bool Value);
    bool Vertical() const { return FVertical; }
    void SetVertical(bool Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value) { SetIntegerProperty(FWidth, Value); }

    TPaletteChart* Chart() const { return FChart.get(); }
    legendpalette::TPaletteSeries* PaletteSeries() const { return FSeries; }
    // Created on first request.
    TLegendPointer* Pointer();
    bool HasPointer() const { return FPointer != nullptr; }
    // The entries of the tool's series (none for a series without a palette).
    std::vector<TLegendPaletteEntry> PaletteEntries() const;
    void FillPalette();
    // Where the palette is drawn on the host chart.
    TRect PaletteRect() const;

private:
    void DrawPalette();
    void DrawMarker();
    std::unique_ptr<TPaletteChart> FChart;
    legendpalette::TPaletteSeries* FSeries = nullptr;  // owned by the small chart
    std::unique_ptr<TLegendPointer> FPointer;
    int FHeight = 200, FLeft = 10, FTop = 10, FWidth = 100;
    TDuzUnits FPositionUnits = muPixels;
    bool FSmooth = false;
    bool FVertical = true;
};

}  // namespace duz
