// The bar series, vertical and horizontal: bar styles, stacking, self-stacked bars, marks
// and the bars' hit testing.
#pragma once

#include "chart/engine/ChartSeries.h"
#include "chart/series/BarLayout.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace duz {

enum TBarStyle {
    bsRectangle, bsPyramid, bsInvPyramid, bsCilinder, bsEllipse, bsArrow, bsRectGradient, bsCone, bsBevel,
    bsSlantCube, bsDiamond, bsInvArrow, bsInvCone, bsCustom, bsRoundRectangle
};

enum TBarRound { brNone, brAtValue, brBothEnds };
enum TMarksLocation { mlStart, mlCenter, mlEnd };

class TCustomBarSeries;
class TDuzShadow;
class TDuzEmboss;
using TGetBarStyleEvent = std::function<void(TCustomBarSeries* Sender, int ValueIndex, TBarStyle& Style)>;

// Options of self-stacked bars: where the single bar of the series stands.
class TSelfStack : public TPersistent {
    DUZ_CLASS(TSelfStack)
    DUZ_PUBLISH
public:
    explicit TSelfStack(TChartSeries* AParent = nullptr) : IParent(AParent) {}
    void Assign(const TPersistent* Source) override;
    double Position() const { return FPosition; }
    void SetPosition(double Value);
    bool UsePosition() const { return FUsePosition; }
    void SetUsePosition(bool Value);

private:
    TChartSeries* IParent;
    double FPosition = 0;
    bool FUsePosition = false;
};

// Common base of vertical and horizontal bars: how many bars share a point slot, their
// width, the stacks and where each bar starts and ends.
class TCustomBarSeries : public TChartSeries {
    DUZ_CLASS(TCustomBarSeries)
    DUZ_PUBLISH
public:
    explicit TCustomBarSeries(TComponent* AOwner = nullptr);
    ~TCustomBarSeries() override;
    void AssignFormatting(const TChartSeries* Source) override;

    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TBarSeriesEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;

    // One bar: the series' plain Add.
    int AddBar(double AValue, const QString& ALabel = {}, TColor AColor = 0x20000000)
    {
        return Add(AValue, ALabel, AColor);
    }
    TMultiBar MultiBar() const { return FMultiBar; }
    void SetMultiBar(TMultiBar Value);
    bool SideMargins() const { return FSideMargins; }
    void SetSideMargins(bool Value);
    int BarWidthPercent() const { return FBarWidthPercent; }
    void SetBarWidthPercent(int Value) { SetIntegerProperty(FBarWidthPercent, Value); }
    int OffsetPercent() const { return FOffsetPercent; }
    void SetOffsetPercent(int Value) { SetIntegerProperty(FOffsetPercent, Value); }
    int StackGroup() const { return FStackGroup; }
    void SetStackGroup(int Value) { SetIntegerProperty(FStackGroup, Value); }
    TBarStyle BarStyle() const { return FBarStyle; }
    void SetBarStyle(TBarStyle Value);
    bool AutoBarSize() const { return FAutoBarSize; }
    void SetAutoBarSize(bool Value) { SetBooleanProperty(FAutoBarSize, Value); }
    bool UseYOrigin() const { return FUseOrigin; }
    void SetUseYOrigin(bool Value) { SetBooleanProperty(FUseOrigin, Value); }
    double YOrigin() const { return FOrigin; }
    void SetYOrigin(double Value) { SetDoubleProperty(FOrigin, Value); }
    int CustomBarSize() const { return FCustomBarSize; }
    void SetCustomBarSize(int Value) { SetIntegerProperty(FCustomBarSize, Value); }
    bool Dark3D() const { return FDark3D; }
    void SetDark3D(bool Value) { SetBooleanProperty(FDark3D, Value); }

    TBarRound BarRound() const { return FBarRound; }
    void SetBarRound(TBarRound Value);
    int BevelSize() const { return FBevelSize; }
    void SetBevelSize(int Value) { SetIntegerProperty(FBevelSize, Value); }
    int ConePercent() const { return FConePercent; }
    void SetConePercent(int Value) { SetIntegerProperty(FConePercent, Value); }
    int DarkPen() const { return FDarkPen; }
    void SetDarkPen(int Value) { SetIntegerProperty(FDarkPen, Value); }
    int DepthPercent() const { return FDepthPercent; }
    void SetDepthPercent(int Value) { SetIntegerProperty(FDepthPercent, Value); }
    bool GradientRelative() const { return FGradientRelative; }
    void SetGradientRelative(bool Value) { SetBooleanProperty(FGradientRelative, Value); }
    TMarksLocation MarksLocation() const { return FMarksLocation; }
    void SetMarksLocation(TMarksLocation Value);
    bool MarksOnBar() const { return FMarksOnBar; }
    void SetMarksOnBar(bool Value) { SetBooleanProperty(FMarksOnBar, Value); }
    int RoundSize() const { return FRoundSize; }
    void SetRoundSize(int Value) { SetIntegerProperty(FRoundSize, Value); }
    int Sides() const { return FSides; }
    void SetSides(int Value) { SetIntegerProperty(FSides, Value); }
    TDuzShadow* Shadow() const { return FShadow.get(); }
    void SetShadow(const TDuzShadow* Value);
    TDuzEmboss* Emboss() const { return FEmboss.get(); }
    void SetEmboss(const TDuzShadow* Value);
    TSelfStack* SelfStack() const { return FSelfStack.get(); }
    void SetSelfStack(const TSelfStack* Value);
    TDuzPen* TickLines();  // created on first use, hidden
    bool HasTickLines() const { return FTickLines != nullptr; }
    void SetTickLines(const TDuzPen* Value);
    TGetBarStyleEvent OnGetBarStyle;
    // The style of one bar: BarStyle, passed through OnGetBarStyle.
    TBarStyle GetBarStyle(int ValueIndex);
    // The gradient's end colour for a bar of this value (relative to the value range).
    TColor CalcGradientColor(int ValueIndex, TColor BarColor) const;
    // The bars keep the middle DepthPercent of the series' depth slot.
    void CalcDepthPositions() override;
    // Drawing calls of the last pass (one per bar shape and shadow).
    int DrawCalls() const { return FDrawCalls; }

    const TBarLayout& BarLayout() const { return FLayout; }
    int BarSize() const { return IBarSize; }
    TRect BarBounds() const { return FBarBounds; }

    void DoBeforeDrawChart() override;
    // The bar width, when the axes' margins have not yet asked for it.
    void DoBeforeDrawValues() override;
    void CalcBarWidth();
    int BarMargin() const;
    virtual double PointOrigin(int ValueIndex, bool SumAll) const;
    double MaxMandatoryValue(double M) const;
    double MinMandatoryValue(double M) const;
    // Extremes along the slot axis: the running index of the side-all layout, the one
    // position of a self-stacked bar.
    double MaxSlotValue(double M) const;
    double MinSlotValue(double M) const;
    double SelfStackPosition() const;

    // Ends by handing the rectangle to OnBarBounds, which may replace it.
    virtual TRect CalcBarBounds(int ValueIndex) = 0;
    std::function<void(TCustomBarSeries* Sender, int ValueIndex, TRect& R)> OnBarBounds;
    virtual void DrawBar(int BarIndex, int StartPos, int EndPos) = 0;
    void DrawValue(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    // Whether (P) hits the bar of ValueIndex in the series' bar style.
    bool InternalClicked(int ValueIndex, const TPoint& P);
    // Marks beyond the bar's value end, or on the bar itself with MarksOnBar.
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;

    // Sub-gallery: 1 colours, 2 pyramid, 3 ellipse, 4 inverted pyramid, 5 stack,
    // 6 stack 100 %, 7 self stacked, 8 sides, 9 side all.
    static QStringList SubGalleryNames();
    static void SetSubGallery(TCustomBarSeries* Series, int Index);
    DUZ_SUB_GALLERY
    // Sample points: as many as the first other bar series with points has, else 6.
    int NumSampleValues() const override;
    // The gallery preview: wide gradient bars with dark outlines, overlapping.
    void PrepareForGallery() override;
    std::vector<int> SortDrawSeries(int SeriesIndex, int SeriesCount, int ValueIndex) override;
    // Self-stacked bars: the points below the origin from the top down, then the others.
    std::vector<int> SortDrawPoints(int First, int Last, bool SingleSeries) override;
    // Grouped bars stand in one depth row: they take the z-order of the first of them.
    void CalcZOrder() override;
    bool MoreSameZOrder() const override;
    // Room for a mark beyond a bar: 0 without points or visible marks.
    int CalcMarkLength(int ValueIndex);
    virtual int InternalCalcMarkLength(int ValueIndex) { return 0; }
    // Partly visible bars and points sharing a slot are drawn whole.
    void CalcFirstLastVisibleIndex() override;
    bool IsPointInChartRect(int ValueIndex) const override;
    void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle) override;
    // On the bar's middle across.
    void CalcSelectionPos(int ValueIndex, int& X, int& Y) override;
    // Sample points on the indexes unless a same-class neighbour has X values of its own.
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    bool DrawValuesForward() const override;
    bool DrawSeriesAscending() const override;

protected:
    bool SameKind(const TChartSeries* S) const;
    // Round(pen width / 2) + 2 beside the marks' room along the value axis.
    int ValueMargin(int MarkIndex);
    // The drawing direction a series takes from its slot axis.
    bool SlotAxisForward() const;
    int AcrossPosition(int ValueIndex, int OwnPixel) const;
    void DrawStyledBar(int BarIndex, int StartPos, int EndPos, bool Vertical);
    void BarRectangle(TColor BarColor, const TRect& R, bool Rounded);
    void DrawTickLines(int StartPos, int EndPos, TBarStyle Style, bool Vertical);
    bool CalcBarGradient(int ValueIndex);
    // The canvas pen of a bar (or of its legend symbol, ValueIndex -1 for the series).
    void PrepareBarPen(int ValueIndex, TColor BarColor);
    void TryDrawShadow(TDuzShadow* AShadow, int ValueIndex);
    void DoDrawBar(int ValueIndex, int ATransparency);
    int FDrawCalls = 0;
    std::unique_ptr<TSelfStack> FSelfStack = std::make_unique<TSelfStack>(this);
    TColor NormalBarColor = 0;
    TRect FBarBounds{0, 0, 0, 0};
    int IBarSize = 0;
    TBarLayout FLayout;

private:
    void SetOtherBars(bool SetOthers);
    bool FAutoBarSize = false;
    TBarStyle FBarStyle = bsRectangle;
    int FBarWidthPercent = 70;
    bool FDark3D = true;
    TMultiBar FMultiBar = TMultiBar::mbSide;
    int FOffsetPercent = 0;
    double FOrigin = 0;
    bool FSideMargins = true;
    int FStackGroup = 0;
    bool FUseOrigin = true;
    int FCustomBarSize = 0;
    TBarRound FBarRound = brAtValue;
    int FBevelSize = 1;
    int FConePercent = 0;
    int FDarkPen = 0;
    int FDepthPercent = 100;
    std::unique_ptr<TDuzEmboss> FEmboss;
    bool FGradientRelative = false;
    TMarksLocation FMarksLocation = mlEnd;
    bool FMarksOnBar = false;
    int FRoundSize = 16;
    std::unique_ptr<TDuzShadow> FShadow;
    int FSides = 32;
    std::unique_ptr<TDuzPen> FTickLines;
};

// Vertical bars.
class TBarSeries : public TCustomBarSeries {
    DUZ_CLASS(TBarSeries)
    DUZ_PUBLISH
public:
    explicit TBarSeries(TComponent* AOwner = nullptr);
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    int GetOriginPos(int ValueIndex) const;
    TRect CalcBarBounds(int ValueIndex) override;
    void DrawBar(int BarIndex, int StartPos, int EndPos) override;
    void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
    double MaxYValue() override { return MaxMandatoryValue(TChartSeries::MaxYValue()); }
    double MinYValue() override { return MinMandatoryValue(TChartSeries::MinYValue()); }
    double MaxXValue() override { return MaxSlotValue(TChartSeries::MaxXValue()); }
    double MinXValue() override { return MinSlotValue(TChartSeries::MinXValue()); }
    int InternalCalcMarkLength(int ValueIndex) override;
    bool DrawSeriesForward(int ValueIndex) const override;
};

// Horizontal bars growing from the left end.
class THorizBarSeries : public TCustomBarSeries {
    DUZ_CLASS(THorizBarSeries)
    DUZ_PUBLISH
public:
    explicit THorizBarSeries(TComponent* AOwner = nullptr);
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    int GetOriginPos(int ValueIndex) const;
    TRect CalcBarBounds(int ValueIndex) override;
    void DrawBar(int BarIndex, int StartPos, int EndPos) override;
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
    void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
    double MaxXValue() override { return MaxMandatoryValue(TChartSeries::MaxXValue()); }
    double MinXValue() override { return MinMandatoryValue(TChartSeries::MinXValue()); }
    double MaxYValue() override { return MaxSlotValue(TChartSeries::MaxYValue()); }
    double MinYValue() override { return MinSlotValue(TChartSeries::MinYValue()); }
    int InternalCalcMarkLength(int ValueIndex) override;
    bool DrawSeriesForward(int ValueIndex) const override;
    bool DrawSeriesAscending() const override;
    bool DrawValuesForward() const override;
    // The legend lists the bars as they stand from top to bottom.
    bool InvertedLegend() const override;
};

} // namespace duz
