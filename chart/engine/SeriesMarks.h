// Series marks: the labelled boxes a series draws next to its points, with per-point
// formats, remembered (and user-fixed) positions, callout, tail and symbol, thinning of
// crowded marks and automatic overlap avoidance.
#pragma once

#include "chart/engine/SeriesPointer.h"
#include "chart/engine/TextShape.h"

#include <QStringList>

#include <algorithm>
#include <climits>

#include <memory>
#include <vector>

namespace duz {


class TChartSeries;
class TSeriesMarks;

class TSeriesMarkPosition {
public:
    TPoint ArrowFrom;
    bool ArrowFix = false;
    TPoint ArrowTo;
    bool Custom = false;
    int Height = 0;
    TPoint LeftTop;
    int Width = 0;
    TPoint MidPoint;
    bool HasMid = false;

    void Assign(const TSeriesMarkPosition& Source) { *this = Source; }
    // A position read from a file or moved by the anti-overlap may lie near the int range's
    // end: the far sides stay at that end instead of wrapping.
    TRect Bounds() const
    {
        return {LeftTop.X, LeftTop.Y, SaturatedAdd(LeftTop.X, Width), SaturatedAdd(LeftTop.Y, Height)};
    }
    void Offset(const TPoint& P);
    // A mark this far off is of a point far outside any drawing (a value far off its axis
    // is placed at the int range's end): it is not drawn, so that its frame, shadow and
    // arrow never reach the range's end.
    static constexpr int kReach = DuzFarReach;
    bool WithinReach() const;
};

class TSeriesMarksPositions {
public:
    explicit TSeriesMarksPositions(TSeriesMarks* AMarks) : IMarks(AMarks) {}
    ~TSeriesMarksPositions() { Clear(); }
    int Count() const { return int(FItems.size()); }
    TSeriesMarkPosition* Get(int Index) const;
    TSeriesMarkPosition* Position(int Index) const { return Get(Index); }
    void Put(int Index, const TSeriesMarkPosition& APosition);
    void Automatic(int Index);
    bool ExistCustom() const;
    void MoveTo(TSeriesMarkPosition& Position, int XPos, int YPos) const;
    void Delete(int Index);
    void DeleteMany(int Index, int ACount);
    void Clear();
    // Pads to Index and returns the slot, created as automatic when empty.
    TSeriesMarkPosition* Ensure(int Index);
    // The lowest index whose slot was handed out for writing, put, or moved (by a delete)
    // since the last call; INT_MAX when none. Placing marks looks at it to know which of
    // the places it has seen may have changed.
    int TakeChangedFrom()
    {
        const int from = FChangedFrom;
        FChangedFrom = INT_MAX;
        return from;
    }

    TSeriesMarks* IMarks;

private:
    void Changed(int Index) { FChangedFrom = std::min(FChangedFrom, std::max(Index, 0)); }

    std::vector<TSeriesMarkPosition*> FItems;
    int FChangedFrom = INT_MAX;
};

enum TSeriesMarksStyle : int {
    smsValue, smsPercent, smsLabel, smsLabelPercent, smsLabelValue, smsLegend, smsPercentTotal,
    smsLabelPercentTotal, smsXValue, smsXY, smsSeriesTitle, smsPointIndex, smsPercentRelative,
    smsLabelPercentValue, smsLabelOrValue
};
extern const TEnumType TSeriesMarksStyleType;

class TSeriesMarkShape : public TCustomTextShape {
    DUZ_CLASS(TSeriesMarkShape)
    DUZ_PUBLISH
public:
    explicit TSeriesMarkShape(TCustomDuzPanel* AOwner = nullptr);
    TSeriesMarksStyle Style() const { return FStyle; }
    void SetStyle(TSeriesMarksStyle Value);
    TSeriesMarks* IParent = nullptr;

private:
    TSeriesMarksStyle FStyle = smsLabelOrValue;
};

class TMarksItem : public TCustomTextShape {
    DUZ_CLASS(TMarksItem)
    DUZ_PUBLISH
public:
    explicit TMarksItem(TCustomDuzPanel* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;  // the own-text flag goes along
    bool ICustomText = false;
    // The text as lines: a final line break ends the last line, no text has no lines.
    QStringList ItemText() const;
    // Each line ends with a line break; nullptr clears the own text.
    void SetItemText(const QStringList* Value);
    void ChangedText() override;
    // The item's text without one trailing line break.
    QString CustomText() const;
};

class TMarksItems {
public:
    explicit TMarksItems(TSeriesMarks* AMarks) : IMarks(AMarks) {}
    ~TMarksItems() { Clear(); }
    int Count() const { return int(FItems.size()); }
    TMarksItem* InternalGet(int Index) const;
    TMarksItem* Get(int Index);  // creates the item as a copy of the marks' format
    // A new item for reading its stored settings into: those it stores start at their
    // defaults, the text layout it does not store comes from the marks.
    TMarksItem* Renew(int Index);
    TMarksItem* Format(int Index) { return Get(Index); }
    void Delete(int Index);
    void Clear();
    bool Any() const;
    TSeriesMarks* IMarks;
    bool ILoadingCustom = false;

private:
    std::vector<TMarksItem*> FItems;
};

enum TTailAlign { ttaNear, ttaCenter, ttaFar };
extern const TEnumType TTailAlignType;
enum TTailEdge { tteLeft, tteTop, tteRight, tteBottom };

class TMarksTail : public TPersistent {
    DUZ_CLASS(TMarksTail)
    DUZ_PUBLISH
public:
    explicit TMarksTail(TChartSeries* ASeries = nullptr) : ISeries(ASeries) {}
    void Assign(const TPersistent* Source) override;

    bool AutoAlign() const { return FAutoAlign; }
    void SetAutoAlign(bool Value);
    bool CustomPoint() const { return FCustomPoint; }
    void SetCustomPoint(bool Value);
    TPoint CustomPointPos() const { return FCustomPointPos; }
    void SetCustomPointPos(const TPoint& Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    TTailAlign Align() const { return FAlign; }
    void SetAlign(TTailAlign Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    TTailEdge Edge = tteBottom;

    std::vector<TPoint> GetPoints(const TRect& R, const TPoint& AFrom, const TPoint& ATo);
    std::vector<TPoint> GetPoints(TTailAlign AAlign, const TRect& R) const;
    TChartSeries* ISeries;

private:
    void Changed();
    bool FAutoAlign = true;
    bool FCustomPoint = false;
    TPoint FCustomPointPos;
    int FHeight = 8;
    TTailAlign FAlign = ttaCenter;
    int FMargin = 0;
    bool FVisible = false;
    int FWidth = 8;
};

class TSeriesMarksSymbol : public TDuzCustomShape {
    DUZ_CLASS(TSeriesMarksSymbol)
    DUZ_PUBLISH
public:
    explicit TSeriesMarksSymbol(TCustomDuzPanel* AOwner = nullptr);
    bool ShouldDraw() const { return Visible() && !Transparent(); }
    void InitShadow(TDuzShadow* AShadow) override;
    void InitEmboss(TDuzEmboss* AEmboss) override;
};

enum TSeriesMarksImages { miSymbol, miOnly, miNone };
extern const TEnumType TSeriesMarksImagesType;

class TSeriesMarks : public TSeriesMarkShape {
    DUZ_CLASS(TSeriesMarks)
    DUZ_PUBLISH
public:
    explicit TSeriesMarks(TChartSeries* AOwner = nullptr);
    ~TSeriesMarks() override;
    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;
    void SetParent(TCustomDuzPanel* Value) override;
    const TClassInfo& GetChildClass() const override;
    void InitShadow(TDuzShadow* AShadow) override;
    void InitEmboss(TDuzEmboss* AEmboss) override;

    int MarksAngle() const { return FAngle; }
    void SetMarksAngle(int Value);
    TAutomaticText* Automatic() const { return FAutomatic.get(); }
    bool AutoPosition() const;
    void SetAutoPosition(bool Value);
    TMarksCallout* Callout();  // created on first use
    bool HasCallout() const { return FCallout != nullptr; }
    void SetCallout(const TMarksCallout* Value);
    TWhitePen* Arrow();
    void SetArrow(const TDuzPen* Value);
    int ArrowLength();
    void SetArrowLength(int Value);
    bool Clip() const { return FClip; }
    void SetClip(bool Value);
    // A value below 1 would divide by zero when marks are thinned: it counts as 1.
    int DrawEvery() const { return FDrawEvery; }
    void SetDrawEvery(int Value);
    bool FontSeriesColor() const { return FFontSeriesColor; }
    void SetFontSeriesColor(bool Value);
    TMarksItems& Items() { return FItems; }
    TMarksItem* Item(int Index) { return FItems.Get(Index); }
    TCustomTextShape* MarkItem(int Index);
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);
    bool OnTop() const { return FOnTop; }
    void SetOnTop(bool Value);
    TSeriesMarksPositions& Positions() { return FPositions; }
    TSeriesMarksImages UseImages() const { return FUseImages; }
    void SetUseImages(TSeriesMarksImages Value);
    bool UseSeriesTransparency() const { return FUseSeriesTransparency; }
    void SetUseSeriesTransparency(bool Value);
    bool SoftClip() const { return FSoftClip; }
    void SetSoftClip(bool Value);
    TSeriesMarksSymbol* Symbol();  // created on first use
    bool HasSymbol() const { return FSymbol != nullptr; }
    void SetSymbol(const TSeriesMarksSymbol* Value);
    TMarksTail* Tail();  // created on first use
    bool HasTail() const { return FTail != nullptr; }
    void SetTail(const TMarksTail* Value);
    TColor BackColor() const { return Color(); }
    void SetBackColor(TColor Value) { SetColor(Value); }
    int ZPosition = 0;
    TChartSeries* ParentSeries() const { return FSeries; }

    void ResetPositions();
    void Delete(int Index);
    void Clear();
    void ApplyArrowLength(TSeriesMarkPosition* APosition);
    int TextWidth(int Index);
    int CalcEvery() const;
    int Clicked(const TPoint& P);
    int Clicked(int X, int Y) { return Clicked(TPoint{X, Y}); }
    void UsePosition(int Index, TSeriesMarkPosition& APosition);
    TPoint ConvertTo2D(const TPoint& Point, const TPoint& P) const;
    TRect TotalBounds(int Index, const TSeriesMarkPosition& Position);
    bool AntiOverlap(int First, int Index, TSeriesMarkPosition& Position);
    // While on, the whole bounds of each placed mark are worked out once and kept until
    // it is switched off: the marks of one drawing do not change their frames meanwhile.
    // The marks drawn meanwhile may cover kMarksCover times the picture's area (each mark
    // counted by its size, at most the picture's); the marks after them are left out.
    void KeepBounds(bool Keep);
    static constexpr int kMarksCover = 4;
    bool CoverSpent() const;
    void InternalDraw(int Index, TColor AColor, const QString& Text, TSeriesMarkPosition& Position);
    void DrawItem(TCustomTextShape* Shape, TColor AColor, const QString& Text, TSeriesMarkPosition& Position);
    void RepaintChart();

private:
    void DrawCallout(TColor AColor, const TSeriesMarkPosition& Position);
    TRect KeptTotalBounds(int Index, const TSeriesMarkPosition& Position);

    // The whole bounds of a mark, with the place they were worked out from.
    struct TKeptBounds {
        TPoint LeftTop, ArrowTo;
        int Width = 0, Height = 0;
        TRect Total;
        bool Valid = false;
    };
    std::vector<TKeptBounds> FKeptBounds;
    bool FKeepBounds = false;
    // While bounds are kept: the placed marks' bounds by where they lie, so that a mark is
    // weighed only against those near it.
    struct TOverlapGrid;
    std::unique_ptr<TOverlapGrid> FGrid;
    bool AntiOverlapFrom(int First, int Below, int Index, TSeriesMarkPosition& Position, TRect R);

    TChartSeries* FSeries;
    int FAngle = 0;
    std::unique_ptr<TAutomaticText> FAutomatic;
    std::unique_ptr<TMarksCallout> FCallout;
    bool FClip = false;
    int FDrawEvery = 1;
    bool FFontSeriesColor = false;
    TMarksItems FItems{this};
    bool FMultiLine = false;
    bool FOnTop = false;
    TSeriesMarksPositions FPositions{this};
    TSeriesMarksImages FUseImages = miSymbol;
    bool FUseSeriesTransparency = true;
    bool FSoftClip = false;
    std::unique_ptr<TSeriesMarksSymbol> FSymbol;
    std::unique_ptr<TMarksTail> FTail;
};

}  // namespace duz
