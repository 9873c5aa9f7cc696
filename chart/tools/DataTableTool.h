// A table of series values beside an axis: a row per series (a column beside a vertical
// axis), each value at its point's position, with lines between rows and columns and
// optional legend cells. The chart reserves room for it through the axes' label hook.
#pragma once

#include "chart/engine/DuzShape.h"
#include "chart/canvas/DuzPen.h"
#include "chart/tools/DuzTools.h"

namespace duz {

// Declares a chart tool that holds the settings and drawing calls of a value table, together with
// the legend object it owns. Both types keep their owned parts (pen, font, legend, symbol) in
// unique_ptr members, so the getters lend raw pointers that callers must not delete. Flags and
// integer positions change through the tool's shared property setters, while the object settings
// take a const pointer to a source.
class TLegendSymbol;
class TDataTableTool;

class TTableLegend : public TDuzCustomShape {
    DUZ_CLASS(TTableLegend)
    DUZ_PUBLISH
public:
    explicit TTableLegend(TDataTableTool* AOwner = nullptr);
    // Has to be defined where TLegendSymbol is complete: this header has just a forward
    // declaration, and unique_ptr cannot delete an incomplete type.
    ~TTableLegend() override;
    void Assign(const TPersistent* Source) override;
    void SetParent(TCustomDuzPanel* Value) override;
    bool FontSeriesColor() const { return FFontSeriesColor; }
    void SetFontSeriesColor(bool Value);
    bool OtherSide() const { return FOtherSide; }
    void SetOtherSide(bool Value);
    TLegendSymbol* Symbol() const { return FSymbol.get(); }
    void SetSymbol(const TLegendSymbol* Value);

private:
    bool FFontSeriesColor = false;
    bool FOtherSide = false;
    std::unique_ptr<TLegendSymbol> FSymbol;
};

using TDataTableFilterSeries = std::function<void(TDataTableTool* Sender, TChartSeries* Series, bool& Valid)>;

class TDataTableTool : public TDuzCustomTool {
    DUZ_CLASS(TDataTableTool)
    DUZ_PUBLISH
public:
    explicit TDataTableTool(TComponent* AOwner = nullptr);
    ~TDataTableTool() override;
    void Assign(const TPersistent* Source) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TDataTableEditor"); }

    bool AutoPosition() const { return FAutoPosition; }
    void SetAutoPosition(bool Value) { SetBooleanProperty(FAutoPosition, Value); }
    // Stored and edited; the drawing does not clip the cell texts.
    bool ClipText() const { return FClipText; }
    void SetClipText(bool Value) { SetBooleanProperty(FClipText, Value); }
    TDuzPen* ColumnPen() const { return FColumnPen.get(); }
    void SetColumnPen(const TDuzPen* Value);
    TDuzFont* Font() const { return FFont.get(); }
    void SetFont(const TDuzFont* Value);
    bool Inverted() const { return FInverted; }
    void SetInverted(bool Value) { SetBooleanProperty(FInverted, Value); }
    int Left() const { return FLeft; }
    void SetLeft(int Value) { SetIntegerProperty(FLeft, Value); }
    TTableLegend* Legend() const { return FLegend.get(); }
    void SetLegend(const TTableLegend* Value);
    // Row lines use the tool's inherited pen, so a change to Pen() changes the rows; columns have
    // a pen of their own.
    TDuzPen* RowPen() const { return Pen(); }
    void SetRowPen(const TDuzPen* Value) { SetPen(Value); }
    int Top() const { return FTop; }
    void SetTop(int Value) { SetIntegerProperty(FTop, Value); }
    // Valid is passed by reference, so a handler can change the verdict on a series. An empty
    // std::function throws when called, so test it first.
    TDataTableFilterSeries OnFilterSeries;

    bool ValidSeries(int Index);
    int VisibleSeriesCount();
    TChartAxis* GuessAxis();
    QString ItemText(TChartSeries* Series, int Index) const;
    int CalcTableSize(TChartAxis* Axis);
    int TableSize(TChartAxis* Axis);
    // Gives two results: the return value and SymbolWidth, which must be a variable of the caller.
    int LegendWidth(int& SymbolWidth);
    // The axes' label-room hook.
    int CalcPosLabels(TChartAxis* Axis, int Value);
    void Draw();

private:
    // Just named here and passed by const reference, so its fields can change without touching
    // this header.
    struct Layout;
    int ColRowPos(const Layout& L, int Row);
    int SeriesRow(const Layout& L, int SeriesIndex) const;
    void ColDivider(const Layout& L, int Position);
    void DrawLegend(const Layout& L, int From, int To);
    void RemoveHook(TCustomDuzPanel* Chart);
    bool FAutoPosition = true;
    bool FClipText = true;
    // Null until assigned, as no initialiser is given here; the getter returns whatever this
    // holds.
    std::unique_ptr<TDuzPen> FColumnPen;
    std::unique_ptr<TDuzFont> FFont;
    bool FInverted = false;
    int FLeft = 0, FTop = 0;
    std::unique_ptr<TTableLegend> FLegend;
};

}  // namespace duz
