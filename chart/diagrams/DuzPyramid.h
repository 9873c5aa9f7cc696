// The values stacked as slices of a pyramid that narrows with the accumulated total.
#pragma once

#include "chart/engine/ChartSeries.h"

namespace duz {

class TPyramidSeries : public TChartSeries {
    DUZ_CLASS(TPyramidSeries)
    DUZ_PUBLISH
public:
    explicit TPyramidSeries(TComponent* AOwner = nullptr);

    QString GetEditorClass() const override { return QStringLiteral("TPyramidSeriesEditor"); }
    void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
    void DrawAllValues() override;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    void DrawValue(int ValueIndex) override;
    bool DrawSeriesAscending() const override;
    bool InvertedLegend() const override;
    // As a pie: no depth row of its own, so pyramids side by side share one.
    void CalcZOrder() override { IZOrder = -1; }
    bool MoreSameZOrder() const override { return false; }
    double MaxXValue() override;
    double MaxYValue() override;
    double MinXValue() override;
    double MinYValue() override;
    int CalcXPos(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    bool DrawValuesForward() const override;

    int SizePercent() const { return FSizePercent; }
    void SetSizePercent(int Value) { SetIntegerProperty(FSizePercent, Value); }
    // The sum of the values 0 .. N (0 for N < 0).
    double AcumUpTo(int N) const;

    // One slice: its rectangle (bottom at the accumulated value below it), the base and
    // top half widths and depths. Valid is false when the total is 0.
    struct TSector {
        bool Valid = false;
        TRectFloat Rect{0, 0, 0, 0};
        double BaseHalfWidth = 0, TopHalfWidth = 0, BaseInset = 0, TopHalfDepth = 0;
    };
    TSector CalcSector(int ValueIndex);

private:
    int FSizePercent = 50;
};

void RegisterDuzPyramidUnit();
void UnRegisterDuzPyramidUnit();

}  // namespace duz
