// The legend: one row per series or per value, each with a symbol, up to three text
// columns and an optional check box; laid out beside, above or below the chart rectangle.
#pragma once

#include "chart/engine/SeriesDraw.h"
#include "chart/engine/Titles.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace duz {

class TChartSeries;
class TCustomAxisPanel;
class TDuzSelected;
class TDuzShadow;
class TDuzEmboss;
class TDuzGradient;

class LegendException : public EDuzError {
public:
    using EDuzError::EDuzError;
};

// Painting switches on InternalLegendStyle and not on this setting. A row painted while that still
// holds lsAuto gets neither a symbol nor a check box.
enum TLegendStyle { lsAuto, lsSeries, lsValues, lsLastValues, lsSeriesGroups };
extern const TEnumType TLegendStyleType;
enum TLegendAlignment { laLeft, laRight, laTop, laBottom };
extern const TEnumType TLegendAlignmentType;
enum TLegendJustify { ljAutomatic, ljYes, ljNo };
// cbsCheck lets a click switch one series or group on or off by itself. cbsRadio makes the clicked
// one active and switches the others off.
enum TCheckBoxesStyle { cbsCheck, cbsRadio };
enum TLegendSymbolSize { lcsPercent, lcsPixels };
enum TLegendSymbolPosition { spLeft, spRight };

using TSymbolDrawEvent = std::function<void(TObject* Sender, TChartSeries* Series, int ValueIndex, const TRect& R)>;

// How a row's symbol looks: its size, side, pen and effects. Draw paints a plain box, while a row
// with a series is painted by that series, so a setting read in Draw has no effect on symbols a
// series paints in its own way.
class TLegendSymbol : public TPersistent {
    DUZ_CLASS(TLegendSymbol)
    DUZ_PUBLISH
public:
    explicit TLegendSymbol(TCustomDuzPanel* AParent = nullptr);
    ~TLegendSymbol() override;
    void Assign(const TPersistent* Source) override;

    // Every setting repaints the parent on a change.
    bool Continuous() const { return FContinuous; }
    void SetContinuous(bool Value);
    bool DefaultPen() const { return FDefaultPen; }
    void SetDefaultPen(bool Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    TLegendSymbolSize HeightUnits() const { return FHeightUnits; }
    void SetHeightUnits(TLegendSymbolSize Value);
    TLegendSymbolPosition Position() const { return FPosition; }
    void SetPosition(TLegendSymbolPosition Value);
    bool Squared() const { return FSquared; }
    void SetSquared(bool Value);
    bool UseImages() const { return FUseImages; }
    void SetUseImages(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    TLegendSymbolSize WidthUnits() const { return FWidthUnits; }
    void SetWidthUnits(TLegendSymbolSize Value);
    // A handler set here replaces the symbol completely: DrawSymbol calls it and returns, so
    // neither the series' drawing nor the selection outline follows.
    TSymbolDrawEvent OnDraw;
    std::function<int()> CalcItemHeight;
    // A plain pointer that is not owned. Draw does nothing while it is null or has no canvas.
    TCustomDuzPanel* Parent;

    TDuzPen* Pen() const { return FPen.get(); }
    TDuzShadow* Shadow() const { return FShadow.get(); }
    TDuzEmboss* Emboss() const { return FEmboss.get(); }
    TDuzGradient* Gradient() const { return FGradient.get(); }
    // Like the three setters below, it copies into the object held here and does not replace it,
    // so a pointer taken earlier from Pen() stays valid and the caller keeps its own object.
    void SetPen(const TDuzPen* Value) { FPen->Assign(Value); }
    void SetShadow(const TDuzShadow* Value) { FShadow->Assign(Value); }
    void SetEmboss(const TDuzShadow* Value) { FEmboss->Assign(Value); }
    void SetGradient(const TDuzGradient* Value) { FGradient->Assign(Value); }

    int CalcHeight() const;
    int CalcWidth(int TextWidth) const;
    // Draws the symbol of the given colour into R on the parent's canvas.
    void Draw(TColor AColor, const TRect& R);

private:
    void Changed();
    // Integers go through the parent's shared setter, as the chart's own do.
    void SetInteger(int& Field, int Value);
    // T is deduced from both arguments, so field and value must have exactly the same type; a mix
    // such as a bool field and an int value does not compile.
    template <class T>
    void SetValue(T& Field, T Value);

    bool FContinuous = false;
    // While true, Draw keeps the pen already on the canvas, and PrepareSymbolPen hands the chart
    // nullptr instead of FPen.
    bool FDefaultPen = true;
    // With lcsPercent this is a share of the space the row leaves for the symbol, and values above
    // 100 have the same effect as 100. With lcsPixels it is the height itself, whatever the row
    // height.
    int FHeight = 100;
    TLegendSymbolSize FHeightUnits = lcsPercent;
    TLegendSymbolPosition FPosition = spLeft;
    bool FSquared = true;
    bool FUseImages = true;
    bool FVisible = true;
    int FWidth = 20;
    TLegendSymbolSize FWidthUnits = lcsPercent;
    std::unique_ptr<TDuzPen> FPen;
    std::unique_ptr<TDuzShadow> FShadow;
    std::unique_ptr<TDuzEmboss> FEmboss;
    std::unique_ptr<TDuzGradient> FGradient;
};

class TCustomChartLegend;

// Width of the check box before a legend row's symbol.
inline constexpr int kLegendCheckBoxWidth = 15;

// One row as it was last painted, or as the user placed it. In a list that is not custom, DrawItem
// fills the row through Record; in a custom list the texts, and with custom positions the places
// too, are read from here.
class TLegendItem : public TPersistent {
    DUZ_CLASS(TLegendItem)
public:
    explicit TLegendItem(TCustomChartLegend* ALegend = nullptr) : FLegend(ALegend) {}
    ~TLegendItem() override;
    int Align() const { return FAlign; }
    void SetAlign(int Value);
    int Left() const { return FLeft; }
    void SetLeft(int Value);
    int Top() const { return FTop; }
    void SetTop(int Value);
    QString Text() const { return FText[0]; }
    QString Text2() const { return FText[1]; }
    QString Text3() const { return FText[2]; }
    // Column is not checked and must be 0, 1 or 2.
    QString TextOf(int Column) const { return FText[Column]; }
    void SetText(int Column, const QString& Value);
    void SetText(const QString& Value) { SetText(0, Value); }
    TDuzFont* Font();  // created on first read, a copy of the legend font
    // Lets a caller ask for a font of the row's own without creating one, which Font() would do.
    bool HasFont() const { return FFont != nullptr; }
    void SetFont(const TDuzFont* Value);
    // Written by DrawItem on each paint, except when the list has both Custom and CustomPosition
    // set: then it is read as the place to draw the symbol.
    TRect SymbolRect;
    // Records the drawn place without marking the list custom.
    void Record(int ALeft, int ATop, int AAlign, const QString& T1, const QString& T2, const QString& T3);

private:
    void MarkCustom(bool Position);
    TCustomChartLegend* FLegend;
    int FAlign = 0;
    int FLeft = 0;
    int FTop = 0;
    QString FText[3];
    std::unique_ptr<TDuzFont> FFont;
};

// Owns the rows. They are held by pointer, so a TLegendItem* survives the growth of the list, but
// not ClearItems, which runs at each paint of a list that is not custom.
class TLegendItems {
public:
    explicit TLegendItems(TCustomChartLegend* ALegend) : FLegend(ALegend) {}
    int Count() const { return int(FItems.size()); }
    // Because reading past the end adds rows, code that must know whether a row exists has to
    // compare with Count() before calling this.
    TLegendItem* Item(int Index);  // grows the list up to Index
    TLegendItem* operator[](int Index) { return Item(Index); }
    // When set, the rows outlive a paint and their texts replace those in IItems. When not set,
    // DrawLegend empties the list and DrawItem builds it again.
    bool Custom() const { return FCustom; }
    void SetCustom(bool Value);
    // Has an effect in painting only together with Custom: text place, alignment and symbol
    // rectangle then come from the item and not from the layout.
    bool CustomPosition() const { return FCustomPosition; }
    void SetCustomPosition(bool Value);
    // Leaves Custom and CustomPosition as they are; only the rows go.
    void ClearItems() { FItems.clear(); }
    void Clear();

private:
    TCustomChartLegend* FLegend;
    bool FCustom = false;
    bool FCustomPosition = false;
    std::vector<std::unique_ptr<TLegendItem>> FItems;
};

class TLegendTitle : public TStringsShape {
    DUZ_CLASS(TLegendTitle)
public:
    explicit TLegendTitle(TCustomDuzPanel* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void InitShadow(TDuzShadow* AShadow) override;
};

using TLegendCalcSize = std::function<void(TCustomChartLegend* Sender, int& ASize)>;

// The three text columns of one listed row.
struct TLegendItemText {
    QString Text[3];
};

// The legend itself. CalcRect produces the layout state below, and DrawLegend, DrawItem and
// Clicked read it, so a layout must come before painting or a hit test. Two numberings run through
// the class: an item index, which starts at FirstValue, and a position, which starts at 0 for the
// first place in the box.
class TCustomChartLegend : public TDuzCustomShapePosition {
    DUZ_CLASS(TCustomChartLegend)
public:
    explicit TCustomChartLegend(TCustomDuzPanel* AOwner = nullptr);
    ~TCustomChartLegend() override;
    void Assign(const TPersistent* Source) override;
    // The symbol and the title draw on the legend's panel too.
    void SetParent(TCustomDuzPanel* Value) override;

    // --- settings
    TLegendAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TLegendAlignment Value);
    bool CheckBoxes() const { return FCheckBoxes; }
    void SetCheckBoxes(bool Value);
    TCheckBoxesStyle CheckBoxesStyle() const { return FCheckBoxesStyle; }
    void SetCheckBoxesStyle(TCheckBoxesStyle Value);
    bool CurrentPage() const { return FCurrentPage; }
    void SetCurrentPage(bool Value);
    TDuzHiddenPen* DividingLines() const { return FDividingLines.get(); }
    void SetDividingLines(const TDuzPen* Value);
    bool DrawBehind() const { return FDrawBehind; }
    void SetDrawBehind(bool Value);
    int FirstValue() const { return FFirstValue; }
    void SetFirstValue(int Value);
    bool FontSeriesColor() const { return FFontSeriesColor; }
    void SetFontSeriesColor(bool Value);
    int GlobalTransparency() const { return FGlobalTransparency; }
    void SetGlobalTransparency(int Value);
    TLegendJustify HorizJustify() const { return FHorizJustify; }
    void SetHorizJustify(TLegendJustify Value);
    int HorizMargin() const { return FHorizMargin; }
    void SetHorizMargin(int Value);
    bool Inverted() const { return FInverted; }
    void SetInverted(bool Value);
    TLegendItems& Items() { return FItems; }
    TLegendItem* Item(int Index) { return FItems.Item(Index); }
    int LeftPercent() const { return FLeftPercent; }
    void SetLeftPercent(int Value);
    TLegendStyle LegendStyle() const { return FLegendStyle; }
    void SetLegendStyle(TLegendStyle Value);
    int MaxNumRows() const { return FMaxNumRows; }
    void SetMaxNumRows(int Value);
    TDuzUnits PositionUnits() const { return FPositionUnits; }
    void SetPositionUnits(TDuzUnits Value);
    bool ResizeChart() const { return FResizeChart; }
    void SetResizeChart(bool Value);
    TDuzSelected* Selected();  // created on first use
    bool HasSelected() const { return FSelected != nullptr; }
    void SetSelected(const TDuzSelected* Value);  // nullptr frees
    TChartSeries* Series() const { return FSeries; }
    void SetSeries(TChartSeries* Value);
    TLegendSymbol* Symbol() const { return FSymbol.get(); }
    void SetSymbol(const TLegendSymbol* Value) { FSymbol->Assign(Value); }
    int ColorWidth() const { return FSymbol->Width(); }
    void SetColorWidth(int Value) { FSymbol->SetWidth(Value); }
    TLegendTextStyle TextStyle() const { return FTextStyle; }
    void SetTextStyle(TLegendTextStyle Value);
    int TextSymbolGap() const { return FTextSymbolGap; }
    void SetTextSymbolGap(int Value);
    TLegendTitle* Title();  // created on first use
    bool HasTitle() const { return FTitle != nullptr; }
    void SetTitle(const TLegendTitle* Value);  // nullptr frees
    int TopPos() const { return FTopPos; }
    void SetTopPos(int Value);
    int TopPercent() const { return FTopPercent; }
    void SetTopPercent(int Value);
    int VertMargin() const { return FVertMargin; }
    void SetVertMargin(int Value);
    int VertSpacing() const { return FVertSpacing; }
    void SetVertSpacing(int Value);
    TLegendCalcSize OnCalcSize;
    bool ColumnWidthAuto = true;
    // Three entries per legend column, one for each text, at column * 3 + text. The second text of
    // column 2 is entry 7. A vertical legend reads entries 0 to 2 for its rows.
    std::vector<int> ColumnWidths;

    // --- layout state (recomputed by CalcRect)
    TLegendStyle InternalLegendStyle = lsAuto;
    // The last item index to show, inclusive. A value below FirstValue, as here at the start,
    // means there are no rows, and DrawLegend then skips box, title and items.
    int LastValue = -1;
    int TotalLegendItems = 0;
    // May be 0 in a horizontal legend that found no room. DrawLegend then paints no rows and
    // Clicked returns -1.
    int NumCols = 0;
    int NumRows = 0;
    int ItemHeight = 0;
    int ItemsTopMargin = 0;
    // The symbol width for positions that have no entry in IColorWidths. Below 1, DrawSymbol
    // paints nothing unless OnDraw is set.
    int IColorWidth = 0;
    int IMaxWidth = 0;
    int ISpaceWidth = 0;
    // True when the rows of a horizontal legend stand in a grid of common column widths; false
    // when they follow one another, each as wide as its own texts need.
    bool IJustify = false;
    // May be true only while FTitle exists, since DrawLegend uses the title without testing the
    // pointer.
    bool IDrawTitle = false;
    bool ICalcInverted = false;
    // Carried from row to row within one paint: set by a row with a font of its own, cleared by
    // the next custom row without one.
    bool ICustomFont = false;
    // Starting places of the first row. In a horizontal legend that is not justified DrawItem
    // moves them on after each row, so they need fresh values before the next paint.
    int XLegendBox = 0, XLegendText = 0, XLegendColor = 0;
    // Indexed by position, not by item index: with FirstValue 5 and normal order, item 7 has its
    // texts in entry 2.
    std::vector<TLegendItemText> IItems;
    std::vector<std::array<int, 3>> IItemsWidth;
    std::vector<int> IColorWidths;

    // --- queries
    bool Vertical() const { return FAlignment == laLeft || FAlignment == laRight; }
    bool ShouldDraw() const;
    // Rows of values have no check box, as a click on one switches a series or a group, not a
    // single value.
    bool HasCheckBoxes() const { return FCheckBoxes && InternalLegendStyle != lsValues; }
    TLegendStyle CalcLegendStyle();
    TChartSeries* GetLegendSeries() const;
    bool CalcInverted() const;
    int DividingWidth() const;
    int FrameWidth() const;
    QString FormattedLegend(int Index);
    QString FormattedValue(TChartSeries* ASeries, int ValueIndex) const;
    int CalcItemHeight();
    int FirstItemTop() const;
    int ColumnWidth(int Column) const;
    int CalcItemWidthColor(int W) const;
    int TitleWidth();
    int CalcTotalLegendItems() const;
    TRect RectLegend() const { return ShapeBounds; }
    // Lays the legend out and takes its space from the chart rectangle.
    void CalcRect();
    void OffsetParent(int Sign);

    // --- drawing and mouse
    void DrawLegend();
    // Gives the item index under the point, FirstValue included, or -1 when no row is there.
    int Clicked(int X, int Y);
    // True means the click belonged to the check boxes, even if it changed nothing; false means it
    // only moved the selection.
    bool DoMouseDown(int ItemIndex);
    // The cursor over the rows: a hand while the selection highlight shows.
    int CalcCursor();

protected:
    // The axis panel the legend lists (nullptr on another panel).
    TCustomAxisPanel* Chart() const;

private:
    void CalcTextsAndWidths();
    void MeasureColumnWidths();
    int MaxLegendColumns(int Available);
    int CalcFittingItems(int Available, bool Justify);
    void SetGrid(int Cols, int Rows);
    void DrawItem(int ItemIndex, int Position);
    void DrawSymbol(TChartSeries* S, int ValueIndex, const TRect& R, int ItemIndex);
    void CheckBoxChanged();
    // The chart's LegendPen for the series' legend symbols.
    void PrepareSymbolPen();
    void SetInteger(int& Field, int Value);
    void SetBoolean(bool& Field, bool Value);

    TLegendAlignment FAlignment = laRight;
    bool FCheckBoxes = false;
    TCheckBoxesStyle FCheckBoxesStyle = cbsCheck;
    bool FCurrentPage = true;
    std::unique_ptr<TDuzHiddenPen> FDividingLines;
    bool FDrawBehind = false;
    int FFirstValue = 0;
    bool FFontSeriesColor = false;
    int FGlobalTransparency = 0;
    TLegendJustify FHorizJustify = ljAutomatic;
    int FHorizMargin = 0;
    bool FInverted = false;
    // Gets this before the legend is fully built, which works because the constructor of
    // TLegendItems merely stores the pointer.
    TLegendItems FItems{this};
    int FLeftPercent = 0;
    TLegendStyle FLegendStyle = lsAuto;
    int FMaxNumRows = 0;
    TDuzUnits FPositionUnits = muPixels;
    bool FResizeChart = true;
    // Null until Selected() is called, so painting tests the pointer and does not create a
    // selection. DoMouseDown does create it.
    std::unique_ptr<TDuzSelected> FSelected;
    TChartSeries* FSeries = nullptr;
    std::unique_ptr<TLegendSymbol> FSymbol;
    TLegendTextStyle FTextStyle = ltsLeftValue;
    int FTextSymbolGap = 2;
    std::unique_ptr<TLegendTitle> FTitle;
    int FTopPos = 10;
    int FTopPercent = 0;
    int FVertMargin = 0;
    // Is part of ItemHeight, not added to it: DrawItem starts a row half of it lower and takes the
    // whole of it off the symbol's height.
    int FVertSpacing = 0;
};

class TChartLegend : public TCustomChartLegend {
    DUZ_CLASS(TChartLegend)
    DUZ_PUBLISH
public:
    using TCustomChartLegend::TCustomChartLegend;
};

}  // namespace duz
