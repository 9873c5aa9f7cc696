// The linear gauge: a straight bar, horizontal or vertical, filled from the scale start
// to the value, with value bands beside it, ticks and labels of the series' axis and a
// marker at the highest value set.
#pragma once

#include "chart/gauges/DuzGaugeBase.h"

#include <QStringList>

namespace duz {

class TLinearGauge : public TCustomGaugeMinMax {
    DUZ_CLASS(TLinearGauge)
    DUZ_PUBLISH
public:
    explicit TLinearGauge(TComponent* AOwner = nullptr);
    ~TLinearGauge() override;

    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TLinearGaugeEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;
    void DrawAllValues() override;
    void PrepareForGallery() override;
    TChartAxis* Axis() const override;

    // "Normal", then "Vertical".
    static QStringList SubGalleryNames();
    static void SetSubGallery(TLinearGauge* Series, int Index);
    DUZ_SUB_GALLERY

    TGaugeSeriesPointer* MaxValueIndicator() const { return FMaxIndicator.get(); }
    void SetMaxValueIndicator(const TGaugeSeriesPointer* Value);
    bool UseValueColorPalette() const { return FUseValuePalette; }
    void SetUseValueColorPalette(bool Value) { SetBooleanProperty(FUseValuePalette, Value); }
    TDuzShape* ValueArea() const { return FValueArea.get(); }
    void SetValueArea(const TDuzShape* Value);
    // The highest value set so far (100 at first).
    double MaxValue() const { return IMaxValue; }
    // The bar of the last drawing.
    TRect AxisRect() const { return IAxisRect; }
    // Pixels from the bar's start to a value (0 on a scale of no extent).
    int GetPixelValue(double X) const;

protected:
    void DoSetValue(double AValue) override;
    void SetValues() override;
    void DrawAxis() override;
    void DrawColorLine(TGaugePointerRange* Range) override;
    void DrawHand() override;

private:
    void CalcAxisRectangle();
    int BarLength() const;
    void DrawMajorTicks(TChartAxis* Axis, double Increment);
    void DrawMinorTicks(TChartAxis* Axis, double Increment);

    std::unique_ptr<TGaugeSeriesPointer> FMaxIndicator;
    bool FUseValuePalette = false;
    std::unique_ptr<TDuzShape> FValueArea;
    double IMaxValue = 0;
    TRect IAxisRect{0, 0, 0, 0};
};

// Start-up and shut-down: the linear gauge on the gallery page "Gauges", twice.
void RegisterDuzLinearGaugeUnit();
void UnRegisterDuzLinearGaugeUnit();

}  // namespace duz
