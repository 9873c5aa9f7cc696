// A scroll bar drawn on the chart canvas (arrow buttons, track, a thumb whose ends can be
// dragged) and its two uses: scrolling and zooming an axis, and scrolling the legend.
#pragma once

#include "chart/engine/DuzShape.h"
#include "chart/canvas/DuzPen.h"
#include "chart/tools/DuzTools.h"

namespace duz {

// Draws and handles a scroll bar that works purely on whole-number counts: the total, the part
// shown and where that part stands. The counts come from virtual methods, which one descendant
// ties to a chart axis and the other to the legend. ShouldDraw decides whether there is a bar and
// supplies the rectangle it hangs on, CalcGeometry turns that into thumb ends, and the part
// rectangles and click tests build on the result. The geometry must therefore be computed before a
// click is tested. Movement goes out through the virtual SetPosition.
class TDuzGradient;
class TCustomChartLegend;
class TDuzScrollBar;

enum TScrollThumbStyle { stsCustom, stsThumb1, stsThumb2, stsThumb3, stsThumb4 };
extern const TEnumType TScrollThumbStyleType;
enum TDuzScrollBarDrawStyle { dsAlways, dsWhenNeeded };
extern const TEnumType TDuzScrollBarDrawStyleType;
// spNone is the resting state: a new bar starts with it, and PressedPart() reports it until a part
// is pressed.
enum TDuzScrollBarPart { spNone, spThumb, spArrowInc, spArrowDec, spResizeInc, spResizeDec };


class TScrollBarThumb : public TDuzCustomShapeBrushPen {
    DUZ_CLASS(TScrollBarThumb)
    DUZ_PUBLISH
public:
    explicit TScrollBarThumb(TDuzScrollBar* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    TDuzGradient* Gradient() const;
    void SetGradient(const TDuzGradient* Value);
    TDuzPicture* Image() const;
    void SetImage(const TDuzPicture* Value);
    // Fixed thumb length in pixels; 0: proportional to the visible count.
    int Size() const { return FSize; }
    void SetSize(int Value);
    TScrollThumbStyle Style() const { return FStyle; }
    void SetStyle(TScrollThumbStyle Value);

private:
    // Borrowed, not owned: the bar holds its thumb in a unique_ptr, so the thumb cannot outlive
    // it. The constructor's default argument also allows a thumb without a bar.
    TDuzScrollBar* IBar;
    int FSize = 0;
    TScrollThumbStyle FStyle = stsCustom;
};

class TDuzScrollBar;
using TSetPositionEvent = std::function<void(TDuzScrollBar* Sender, int Value)>;

// Usable without a descendant: the base methods answer from Max, ThumbLength and FPosition. A
// descendant may override some of these methods and leave others, and then the fields behind the
// remaining ones must be kept up to date.
class TDuzScrollBar : public TDuzCustomTool {
    DUZ_CLASS(TDuzScrollBar)
    DUZ_PUBLISH
public:
    explicit TDuzScrollBar(TComponent* AOwner = nullptr);
    ~TDuzScrollBar() override;
    void Assign(const TPersistent* Source) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override { return {}; }
    QString GetEditorClass() const override { return QStringLiteral("TScrollBarEditor"); }

    // A plain field, as are AutoRepeat, DrawStyle and InitialDelay: assigning it runs no setter,
    // so a visible bar does not react until something else repaints it.
    bool AllowResize = false;
    TDuzBrush* ArrowBrush() const { return FArrowBrush.get(); }
    // Copies the settings into the bar's own brush; the caller keeps Value. The other brush
    // setters and SetThumb work in the same way.
    void SetArrowBrush(const TDuzBrush* Value) { FArrowBrush->Assign(Value); }
    bool Arrows() const { return FArrows; }
    void SetArrows(bool Value) { SetBooleanProperty(FArrows, Value); }
    bool AutoRepeat = true;
    // Has no storage of its own: it reads and writes the back colour of the tool's brush, so
    // changing either changes both.
    TColor BackColor() const { return Brush()->BackColor(); }
    void SetBackColor(TColor Value) { Brush()->SetBackColor(Value); }
    TBevelCut Bevel() const { return FBevel; }
    void SetBevel(TBevelCut Value);
    TDuzBrush* DisabledArrow() const { return FDisabledArrow.get(); }
    void SetDisabledArrow(const TDuzBrush* Value) { FDisabledArrow->Assign(Value); }
    TDuzScrollBarDrawStyle DrawStyle = dsAlways;
    TDuzGradient* Gradient() const;
    void SetGradient(const TDuzGradient* Value);
    int InitialDelay = 250;
    int MinThumbSize() const { return FMinThumbSize; }
    void SetMinThumbSize(int Value) { SetIntegerProperty(FMinThumbSize, Value); }
    int RoundSize() const { return FRoundSize; }
    void SetRoundSize(int Value) { SetIntegerProperty(FRoundSize, Value); }
    int Size() const { return FSize; }
    TScrollBarThumb* Thumb() const { return FThumb.get(); }
    void SetThumb(const TScrollBarThumb* Value) { FThumb->Assign(Value); }
    TDuzBrush* ThumbBrush() const { return FThumb->Brush(); }
    void SetThumbBrush(const TDuzBrush* Value) { FThumb->SetBrush(Value); }
    // Kept in the thumb, unlike Size(), which is the bar's own FSize. The two are independent
    // settings.
    int ThumbSize() const { return FThumb->Size(); }
    void SetThumbSize(int Value) { FThumb->SetSize(Value); }
    TNotifyEvent OnChangeSize, OnScrolled;
    TSetPositionEvent OnSetPosition;

    bool Horizontal() const { return FHorizontal; }
    void SetHorizontal(bool Value) { SetBooleanProperty(FHorizontal, Value); }
    // Goes through the virtual GetPosition, so a descendant that keeps its position elsewhere
    // answers here too. FPosition read directly could be stale in such a class.
    int Position() { return GetPosition(); }
    // Keeps Index within the shown part of the count.
    void EnsureVisible(int Index);

    // --- the counting, supplied by descendants
    virtual double CalcDelta(int From, int To);
    virtual int CurrentCount() { return ThumbLength; }
    // A quarter of the visible count in whole numbers: 18 shown gives 4, and fewer than 4 shown
    // gives 0.
    virtual int DeltaMain() { return CurrentCount() / 4; }
    virtual int GetPosition() { return FPosition; }
    virtual void InflateThumbLength(bool AtEnd, double Delta);
    virtual void SetPosition(int Value);
    virtual void SetSize(int Value);
    // Whether the bar is shown, and the rectangle it is attached to.
    virtual bool ShouldDraw(TRect& R) { return TotalCount() > 0; }
    virtual int TotalCount() { return Max; }

    // --- geometry (after ShouldDraw gave the attachment rectangle)
    TRect MainRectangle() const;
    // This and the other part rectangles are const and compute no geometry themselves; they rely
    // on what the last CalcGeometry left behind.
    TRect ScrollRectangle() const;
    TRect ThumbRectangle() const;
    TRect DecRectangle() const;
    TRect IncRectangle() const;
    std::array<TPoint, 3> DecArrow() const;
    std::array<TPoint, 3> IncArrow() const;
    bool ClickedThumb(const TPoint& P) const;
    bool ClickedInc(const TPoint& P) const;
    bool ClickedDec(const TPoint& P) const;
    bool ClickedResize(bool AtEnd, int X, int Y) const;
    // Computes the attachment rectangle and the thumb ends; false when hidden.
    bool CalcGeometry();

    int Max = 0;          // the total count
    int ThumbLength = 0;  // the visible count
    TDuzScrollBarPart PressedPart() const { return IPart; }
    ::TTimer* Timer() const { return FTimer.get(); }
    // Valid as of the last CalcGeometry; both ends are 0 on a new bar.
    int ThumbBegin() const { return IThumbBegin; }
    int ThumbEnd() const { return IThumbEnd; }

protected:
    TRect R{};  // the attachment rectangle
    // The position as the counted thing already shows it (nothing is moved).
    void StorePosition(int Value) { FPosition = Value; }
    // The orientation as the drawing finds it (no repaint).
    void InternalSetHorizontal(bool Value) { FHorizontal = Value; }

private:
    void ProcessClick(const TPoint& P);
    void ApplyScroll(double Delta, bool IsClick);
    void MouseMove(int X, int Y);
    void StopTimer();
    void TimerTick();
    void DrawBar();
    void DrawHover(bool Inc);
    int TrackLength() const;
    std::unique_ptr<TDuzBrush> FArrowBrush, FDisabledArrow;
    std::unique_ptr<TScrollBarThumb> FThumb;
    bool FArrows = true;
    TBevelCut FBevel = bvRaised;
    int FMinThumbSize = 4;
    int FRoundSize = 0;
    int FSize = 18;
    // Backs the base GetPosition. StorePosition writes it without calling SetPosition, so
    // recording where the counted thing already stands does not scroll it again.
    int FPosition = 0;
    bool FHorizontal = true;
    TDuzScrollBarPart IPart = spNone;
    TPoint IPoint{};
    int IThumbBegin = 0, IThumbEnd = 0;
    bool IHoverDec = false, IHoverInc = false;
    // Owned here and only lent out by Timer(), so a pointer obtained there must not be kept beyond
    // the bar's life.
    std::unique_ptr<::TTimer> FTimer;
};

// Overrides CurrentCount but neither TotalCount nor GetPosition. Those two still answer from Max
// and FPosition, so both must reflect the axis before the geometry is worked out.
class TAxisScrollBarTool : public TDuzScrollBar {
    DUZ_CLASS(TAxisScrollBarTool)
    DUZ_PUBLISH
public:
    explicit TAxisScrollBarTool(TComponent* AOwner = nullptr);
    ~TAxisScrollBarTool() override;
    void Assign(const TPersistent* Source) override;
    void SetActive(bool Value) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void DefineProperties(TFiler& Filer) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TAxisScrollBarEditor"); }
    int CurrentCount() override;
    void InflateThumbLength(bool AtEnd, double Delta) override;
    void SetPosition(int Value) override;
    void SetSize(int Value) override;
    bool ShouldDraw(TRect& Rect) override;

    TChartAxis* Axis() const { return FAxis; }
    void SetAxis(TChartAxis* Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);

    // Mind the order of the results: the maximum comes before the minimum, whereas
    // ChangeAxisMinMax takes the minimum first. All three are doubles, so the compiler does not
    // notice a swap.
    static void GetAxisLimits(TChartAxis* Axis, double& Range, double& AMax, double& AMin);
    void Reposition();
    void ChangeAxisMinMax(double AMin, double AMax);
    void PrepareMargin();

private:
    // The axis' range and its series' extent; false without an axis.
    bool Limits(double& Range, double& AMax, double& AMin) const;
    // Not owned, and null until an axis is set; Limits returns false in that case.
    TChartAxis* FAxis = nullptr;
    int FMargin = 5;
};

// Overrides both counts and the position in both directions, so the legend is the source of the
// numbers. Setting the inherited Max does not change what TotalCount() answers here.
class TLegendScrollBar : public TDuzScrollBar {
    DUZ_CLASS(TLegendScrollBar)
    DUZ_PUBLISH
public:
    explicit TLegendScrollBar(TComponent* AOwner = nullptr);
    ~TLegendScrollBar() override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    QString Description() const override;
    QString LongDescription() const override;
    int CurrentCount() override;
    int DeltaMain() override;
    int GetPosition() override;
    void SetPosition(int Value) override;
    bool ShouldDraw(TRect& Rect) override;
    int TotalCount() override;

    // The legend's size hook: room for the bar.
    void LegendCalcSize(TCustomChartLegend* Sender, int& ASize);

private:
    bool Paging() const;
    void Unhook();
    TCustomChartLegend* L = nullptr;
};

}  // namespace duz
