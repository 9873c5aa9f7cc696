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

enum TLegendStyle { lsAuto, lsSeries, lsValues, lsLastValues, lsSeriesGroups };
extern const TEnumType TLegendStyleType;
enum TLegendAlignment { laLeft, laRight, laTop, laBottom };
extern const TEnumType TLegendAlignmentType;
enum TLegendJustify { ljAutomatic, ljYes, ljNo };
enum TCheckBoxesStyle { cbsCheck, cbsRadio };
enum TLegendSymbolSize { lcsPercent, lcsPixels };
enum TLegendSymbolPosition { spLeft, spRight };

using TSymbolDrawEvent = std::function<void(TObject* Sender, TChartSeries* Series, int ValueIndex, const TRect& R)>;

class TLegendSymbol : public TPersistent {
    DUZ_CLASS(TLegendSymbol)
    DUZ_PUBLISH
public:
    explicit TLegendSymbol(TCustomDuzPanel* AParent = nullptr);
    ~TLegendSymbol() override;
    void Assign(const TPersistent* Source) override;

    bool Continuous = false;
    bool DefaultPen = true;
    int Height = 100;
    TLegendSymbolSize HeightUnits = lcsPercent;
    TLegendSymbolPosition Position = spLeft;
    bool Squared = true;
    bool UseImages = true;
    bool Visible = true;
    int Width = 20;
    TLegendSymbolSize WidthUnits = lcsPercent;
    TSymbolDrawEvent OnDraw;
    std::function<int()> CalcItemHeight;
    TCustomDuzPanel* Parent;

    TDuzPen* Pen() const { return FPen.get(); }
    TDuzShadow* Shadow() const { return FShadow.get(); }
    TDuzShadow* Emboss() const { return FEmboss.get(); }
    TDuzGradient* Gradient() const { return FGradient.get(); }

    int CalcHeight() const;
    int CalcWidth(int TextWidth) const;
    // Draws the symbol of the given colour into R on the parent's canvas.
    void Draw(TColor AColor, const TRect& R);

private:
    std::unique_ptr<TDuzPen> FPen;
    std::unique_ptr<TDuzShadow> FShadow;
    std::unique_ptr<TDuzShadow> FEmboss;
    std::unique_ptr<TDuzGradient> FGradient;
};

class TCustomChartLegend;

// Width of the check box before a legend row's symbol.
inline constexpr int kLegendCheckBoxWidth = 15;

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
    QString TextOf(int Column) const { return FText[Column]; }
    void SetText(int Column, const QString& Value);
    void SetText(const QString& Value) { SetText(0, Value); }
    TDuzFont* Font();  // created on first read, a copy of the legend font
    bool HasFont() const { return FFont != nullptr; }
    void SetFont(const TDuzFont* Value);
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

class TLegendItems {
public:
    explicit TLegendItems(TCustomChartLegend* ALegend) : FLegend(ALegend) {}
    int Count() const { return int(FItems.size()); }
    TLegendItem* Item(int Index);  // grows the list up to Index
    TLegendItem* operator[](int Index) { return Item(Index); }
    bool Custom() const { return FCustom; }
    void SetCustom(bool Value);
    bool CustomPosition() const { return FCustomPosition; }
    void SetCustomPosition(bool Value);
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
};

using TLegendCalcSize = std::function<void(TCustomChartLegend* Sender, int& ASize)>;

// The three text columns of one listed row.
struct TLegendItemText {
    QString Text[3];
};

class TCustomChartLegend : public TDuzCustomShapePosition {
    DUZ_CLASS(TCustomChartLegend)
public:
    explicit TCustomChartLegend(TCustomDuzPanel* AOwner = nullptr);
    ~TCustomChartLegend() override;
    void Assign(const TPersistent* Source) override;

    // --- settings
    TLegendAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TLegendAlignment Value);
    bool CheckBoxes() const { return FCheckBoxes; }
    void SetCheckBoxes(bool Value);
    TCheckBoxesStyle CheckBoxesStyle() const { return FCheckBoxesStyle; }
    void SetCheckBoxesStyle(TCheckBoxesStyle Value);
    bool CurrentPage = true;
    TDuzHiddenPen* DividingLines() const { return FDividingLines.get(); }
    bool DrawBehind = false;
    int FirstValue() const { return FFirstValue; }
    void SetFirstValue(int Value);
    bool FontSeriesColor = false;
    int GlobalTransparency = 0;
    TLegendJustify HorizJustify = ljAutomatic;
    int HorizMargin = 0;
    bool Inverted = false;
    TLegendItems& Items() { return FItems; }
    int LeftPercent = 0;
    TLegendStyle LegendStyle() const { return FLegendStyle; }
    void SetLegendStyle(TLegendStyle Value);
    int MaxNumRows = 0;
    TDuzUnits PositionUnits = muPixels;
    bool ResizeChart = true;
    TDuzSelected* Selected();  // created on first use
    bool HasSelected() const { return FSelected != nullptr; }
    TChartSeries* Series = nullptr;
    TLegendSymbol* Symbol() const { return FSymbol.get(); }
    int ColorWidth() const { return FSymbol->Width; }
    void SetColorWidth(int Value) { FSymbol->Width = Value; }
    TLegendTextStyle TextStyle = ltsLeftValue;
    int TextSymbolGap = 2;
    TLegendTitle* Title();  // created on first use
    bool HasTitle() const { return FTitle != nullptr; }
    int TopPos = 10;
    int TopPercent = 0;
    int VertMargin = 0;
    int VertSpacing = 0;
    TLegendCalcSize OnCalcSize;
    bool ColumnWidthAuto = true;
    std::vector<int> ColumnWidths;

    // --- layout state (recomputed by CalcRect)
    TLegendStyle InternalLegendStyle = lsAuto;
    int LastValue = -1;
    int TotalLegendItems = 0;
    int NumCols = 0;
    int NumRows = 0;
    int ItemHeight = 0;
    int ItemsTopMargin = 0;
    int IColorWidth = 0;
    int IMaxWidth = 0;
    int ISpaceWidth = 0;
    bool IJustify = false;
    bool IDrawTitle = false;
    bool ICalcInverted = false;
    int XLegendBox = 0, XLegendText = 0, XLegendColor = 0;
    std::vector<TLegendItemText> IItems;
    std::vector<std::array<int, 3>> IItemsWidth;
    std::vector<int> IColorWidths;

    // --- queries
    bool Vertical() const { return FAlignment == laLeft || FAlignment == laRight; }
    bool ShouldDraw() const;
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
    int Clicked(int X, int Y);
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

    TLegendAlignment FAlignment = laRight;
    bool FCheckBoxes = false;
    TCheckBoxesStyle FCheckBoxesStyle = cbsCheck;
    std::unique_ptr<TDuzHiddenPen> FDividingLines;
    int FFirstValue = 0;
    TLegendItems FItems{this};
    TLegendStyle FLegendStyle = lsAuto;
    std::unique_ptr<TDuzSelected> FSelected;
    std::unique_ptr<TLegendSymbol> FSymbol;
    std::unique_ptr<TLegendTitle> FTitle;
};

class TChartLegend : public TCustomChartLegend {
    DUZ_CLASS(TChartLegend)
    DUZ_PUBLISH
public:
    using TCustomChartLegend::TCustomChartLegend;
};

}  // namespace duz
