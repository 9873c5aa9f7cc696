// The histogram series, upright and on its side: points as touching bars with a step
// outline, as every histogram of the program is drawn.
#pragma once

#include "chart/series/CustomLineSeries.h"
#include "chart/series/HistogramGeometry.h"

#include <memory>

namespace duz {

class TDuzPen;

// Points drawn as touching bars with a step outline; every histogram of the program.
class THistogramSeries : public TCustomLineSeries {
    DUZ_CLASS(THistogramSeries)
    DUZ_PUBLISH
public:
    explicit THistogramSeries(TComponent* AOwner = nullptr);
    ~THistogramSeries() override;

    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("THistogramSeriesEditor"); }
    void AssignFormatting(const TChartSeries* Source) override;

    TDuzPen* LinesPen() const { return FLinesPen.get(); }
    void SetLinesPen(const TDuzPen* Value);
    double YOrigin() const { return FOrigin; }
    void SetYOrigin(double Value) { SetDoubleProperty(FOrigin, Value); }
    bool UseYOrigin() const { return FUseOrigin; }
    void SetUseYOrigin(bool Value) { SetBooleanProperty(FUseOrigin, Value); }

    void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
    void CalcFirstLastVisibleIndex() override;
    void DrawValue(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    bool DrawValuesForward() const override;
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    int CalcXPosValue(double Value) override;
    int CalcYPosValue(double Value) override;

    // The bar of one point; must be asked for in drawing order (each starts at the last edge).
    virtual TRect CalcRect(int ValueIndex);
    int VisiblePoints() const;
    int GetOriginPos(int ValueIndex) const;

    // Sub-gallery entries: 1 hollow, 2 no border, 3 dividing lines, 4 transparency.
    static QStringList SubGalleryNames();
    static void SetSubGallery(THistogramSeries* Series, int Index);
    DUZ_SUB_GALLERY

protected:
    // The bar geometry of the current drawing pass.
    THistogramLayout& Layout();
    int IPrevious() const { return FLayout.IPrevious; }

private:
    void InternalCalcHoriz(const TChartAxis* Axis, int& A, int& B) const;
    std::unique_ptr<TDuzPen> FLinesPen;
    double FOrigin = 0;
    bool FUseOrigin = false;
    THistogramLayout FLayout;
};

// The same series on its side: classes along the vertical axis, bars from the left.
class THorizHistogramSeries : public THistogramSeries {
    DUZ_CLASS(THorizHistogramSeries)
public:
    explicit THorizHistogramSeries(TComponent* AOwner = nullptr);
};

} // namespace duz
