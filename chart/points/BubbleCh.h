// Points drawn as circles whose size is a radius in units of the vertical axis.
#pragma once

#include "chart/series/LineSeries.h"

namespace duz {

class TCustomBubbleSeries : public TPointSeries {
    DUZ_CLASS(TCustomBubbleSeries)
    DUZ_PUBLISH
public:
    explicit TCustomBubbleSeries(TComponent* AOwner = nullptr);

    bool ClickedPointer(int ValueIndex, int tmpX, int tmpY, int X, int Y) override;
    void DrawValue(int ValueIndex) override;
    void PreparePointer(int ValueIndex) override;
    bool IsValidSourceOf(const TChartSeries* Value) const override;
    // The radius of point ValueIndex in pixels of the vertical axis.
    virtual double CalcPointerSize(int ValueIndex) const;

    int AddBubble(double AX, double AY, double ARadius, const QString& AXLabel = {}, TColor AColor = 0x20000000);
    TChartValueList* RadiusValues() const { return FRadiusValues; }
    void SetRadiusValues(const TChartValueList* Value);

private:
    TChartValueList* FRadiusValues;  // owned by the value lists
};

class TBubbleSeries : public TCustomBubbleSeries {
    DUZ_CLASS(TBubbleSeries)
    DUZ_PUBLISH
public:
    explicit TBubbleSeries(TComponent* AOwner = nullptr);

    QString GetEditorClass() const override { return QStringLiteral("TBubbleSeriesEditor"); }
    void AssignFormatting(const TChartSeries* Source) override;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
    bool IsPointInChartRect(int ValueIndex) const override;
    double MaxYValue() override;
    double MinYValue() override;
    double MaxZValue() override;
    double MinZValue() override;
    TDuzGradient* GetGradient() const override;
    void PreparePointer(int ValueIndex) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;
    void RecalcAxisMargins(TChartAxis* Axis, TRect& R, bool InOut) override;
    int NumSampleValues() const override { return 8; }

    // A round bubble: its width too comes from the vertical axis.
    bool Squared() const { return FSquared; }
    void SetSquared(bool Value) { SetBooleanProperty(FSquared, Value); }

private:
    double MaxRadius() const;
    bool FSquared = true;
};

// Registered for good: the unit removes nothing at shutdown.
void RegisterBubbleChUnit();

}  // namespace duz
