#pragma once

#include "chart/engine/ChartSeries.h"
#include "chart/series/BarLayout.h"

namespace duz {

enum TBarStyle {
    bsRectangle, bsPyramid, bsInvPyramid, bsCilinder, bsEllipse, bsArrow, bsRectGradient, bsCone, bsBevel,
    bsSlantCube, bsDiamond, bsInvArrow, bsInvCone, bsCustom, bsRoundRectangle
};

// Common base of vertical and horizontal bars: how many bars share a point slot, their
// width, the stacks and where each bar starts and ends.
class TCustomBarSeries : public TChartSeries {
    DUZ_CLASS(TCustomBarSeries)
    DUZ_PUBLISH
public:
    explicit TCustomBarSeries(TComponent* AOwner = nullptr);

    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TBarSeriesEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;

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

    const TBarLayout& BarLayout() const { return FLayout; }
    int BarSize() const { return IBarSize; }
    TRect BarBounds() const { return FBarBounds; }

    void DoBeforeDrawChart() override;
    void CalcBarWidth();
    int BarMargin() const;
    double PointOrigin(int ValueIndex, bool SumAll) const;
    double MaxMandatoryValue(double M) const;
    double MinMandatoryValue(double M) const;

    virtual TRect CalcBarBounds(int ValueIndex) = 0;
    virtual void DrawBar(int BarIndex, int StartPos, int EndPos) = 0;
    void DrawValue(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    std::vector<int> SortDrawSeries(int SeriesIndex, int SeriesCount, int ValueIndex) override;

protected:
    bool SameKind(const TChartSeries* S) const;
    int AcrossPosition(int ValueIndex, int OwnPixel) const;
    void DrawStyledBar(const TRect& R, bool Vertical);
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
};

// Vertical bars.
class TBarSeries : public TCustomBarSeries {
    DUZ_CLASS(TBarSeries)
public:
    explicit TBarSeries(TComponent* AOwner = nullptr);
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    int GetOriginPos(int ValueIndex) const;
    TRect CalcBarBounds(int ValueIndex) override;
    void DrawBar(int BarIndex, int StartPos, int EndPos) override;
    void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
    double MaxYValue() override { return MaxMandatoryValue(TChartSeries::MaxYValue()); }
    double MinYValue() override { return MinMandatoryValue(TChartSeries::MinYValue()); }
};

// Horizontal bars growing from the left end.
class THorizBarSeries : public TCustomBarSeries {
    DUZ_CLASS(THorizBarSeries)
public:
    explicit THorizBarSeries(TComponent* AOwner = nullptr);
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    int GetOriginPos(int ValueIndex) const;
    TRect CalcBarBounds(int ValueIndex) override;
    void DrawBar(int BarIndex, int StartPos, int EndPos) override;
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
    double MaxXValue() override { return MaxMandatoryValue(TChartSeries::MaxXValue()); }
    double MinXValue() override { return MinMandatoryValue(TChartSeries::MinXValue()); }
};

} // namespace duz
