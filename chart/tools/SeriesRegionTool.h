// Fills the area between a series' line and a horizontal origin over an interval of X.
#pragma once

#include "chart/engine/ChartLists.h"

#include <memory>
#include <vector>

namespace duz {

class TDuzGradient;
class TDuzHiddenPen;

class TSeriesRegionTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TSeriesRegionTool)
    DUZ_PUBLISH
public:
    explicit TSeriesRegionTool(TComponent* AOwner = nullptr);
    ~TSeriesRegionTool() override;
    void Assign(const TPersistent* Source) override;
    void SeriesEvent(TChartToolEvent AEvent, TChartSeries* ASeries) override;
    void SetSeries(TChartSeries* Value) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TSeriesRegionEditor"); }

    bool AutoBounds() const { return FAutoBounds; }
    void SetAutoBounds(bool Value) { SetBooleanProperty(FAutoBounds, Value); }
    TColor Color() const;
    void SetColor(TColor Value);
    bool DrawBehindSeries() const { return FDrawBehind; }
    void SetDrawBehindSeries(bool Value) { SetBooleanProperty(FDrawBehind, Value); }
    TDuzGradient* Gradient() const;
    void SetGradient(const TDuzGradient* Value);
    double LowerBound() const { return FLowerBound; }
    void SetLowerBound(double Value) { SetDoubleProperty(FLowerBound, Value); }
    double Origin() const { return FOrigin; }
    void SetOrigin(double Value) { SetDoubleProperty(FOrigin, Value); }
    TDuzHiddenPen* OriginPen() const { return FOriginPen.get(); }
    void SetOriginPen(const TDuzHiddenPen* Value);
    int Transparency() const { return FTransparency; }
    void SetTransparency(int Value) { SetIntegerProperty(FTransparency, Value); }
    double UpperBound() const { return FUpperBound; }
    void SetUpperBound(double Value) { SetDoubleProperty(FUpperBound, Value); }
    bool UseOrigin() const { return FUseOrigin; }
    void SetUseOrigin(bool Value) { SetBooleanProperty(FUseOrigin, Value); }

    // The first point whose X is at least X (-1 when none); Y the series' value there,
    // interpolated from the point before when X falls between two points.
    int IntersectionPoint(double X, double& Y) const;
    virtual void DrawRegion();

private:
    bool FAutoBounds = true;
    bool FDrawBehind = true;
    double FLowerBound = 0, FOrigin = 0, FUpperBound = 0;
    std::unique_ptr<TDuzHiddenPen> FOriginPen;
    int FTransparency = 0;
    bool FUseOrigin = true;
};

}  // namespace duz
