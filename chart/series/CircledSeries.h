// Base of the series drawn in a circle instead of on axes (pies; later polar series and
// circular gauges): the circle inside the plotting area, its radii, rotation, back
// colour, shadow, emboss and frame, and conversions between angles and screen points.
#pragma once

#include "chart/engine/ChartSeries.h"
#include "chart/series/CustomSeries.h"

#include <memory>

namespace duz {

class TCanvas3D;
class TCircularFrame;
class TCustomDuzGradient;
class TDuzPen;
class TSeriesPointer;
class TDuzBrush;
class TDuzEmboss;
class TDuzShadow;
class TView3DOptions;

class TCircledSeries : public TChartSeries {
    DUZ_CLASS(TCircledSeries)
    DUZ_PUBLISH
public:
    explicit TCircledSeries(TComponent* AOwner = nullptr);
    ~TCircledSeries() override;

    // While active in a chart, the series shows the chart in its own 3D view; the chart's
    // view comes back when the series is deactivated, leaves the chart or is destroyed.
    void SetActive(bool Value) override;
    void SetParentChart(TCustomDuzPanel* Value) override;

    bool UseAxis() const override { return false; }
    bool AssociatedToAxis(const TChartAxis*) const override { return true; }
    bool IsPointInChartRect(int) const override { return true; }
    void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle) override;
    // The circle of this drawing pass (before the points).
    void DoBeforeDrawValues() override;
    void AssignFormatting(const TChartSeries* Source) override;

    // --- settings
    bool Circled() const { return FCircled; }
    void SetCircled(bool Value);
    int CustomXRadius() const { return FCustomXRadius; }
    void SetCustomXRadius(int Value);
    int CustomYRadius() const { return FCustomYRadius; }
    void SetCustomYRadius(int Value);
    bool UniqueCustomRadius() const { return FUniqueCustomRadius; }
    void SetUniqueCustomRadius(bool Value);
    int RotationAngle() const { return FRotationAngle; }
    void SetRotationAngle(int Value);
    void Rotate(int Angle) { SetRotationAngle((Angle + FRotationAngle) % 360); }
    TDuzBrush* CircleBrush() const { return FCircleBrush.get(); }
    void SetCircleBrush(const TDuzBrush* Value);
    TColor CircleBackColor() const;
    void SetCircleBackColor(TColor Value);
    // The gradient of the series brush (a pie publishes it as Gradient).
    TCustomDuzGradient* CircleGradient() const;
    void SetCircleGradient(const TCustomDuzGradient* Value);
    TDuzShadow* Shadow() const { return FShadow.get(); }
    void SetShadow(const TDuzShadow* Value);
    TDuzEmboss* Emboss() const { return FEmboss.get(); }
    void SetEmboss(const TDuzShadow* Value);
    // Decorative frame around the circle, made on first use (hidden at first).
    TCircularFrame* Frame();
    bool HasFrame() const { return FFrame != nullptr; }
    void SetFrame(const TCircularFrame* Value);

    // --- the circle of the last drawing pass
    int XRadius() const { return FXRadius; }
    int YRadius() const { return FYRadius; }
    void SetXRadius(int Value) { FXRadius = Value; }
    void SetYRadius(int Value) { FYRadius = Value; }
    int CircleXCenter() const { return FCircleXCenter; }
    int CircleYCenter() const { return FCircleYCenter; }
    int CircleWidth() const { return FCircleWidth; }
    int CircleHeight() const { return FCircleHeight; }
    TRect CircleRect() const { return FCircleRect; }
    void SetCircleRect(const TRect& R);
    double RotationRadians() const { return IRotDegree; }

    // Angle (radians, counter-clockwise before the rotation) to a screen point and back.
    void AngleToPos(double Angle, double AXRadius, double AYRadius, int& X, int& Y) const;
    void AngleToPos(double Angle, double AXRadius, double AYRadius, double& X, double& Y) const;
    double PointToAngle(int X, int Y) const;
    // Value at a distance from the centre on the vertical axis' scale (polar series).
    double PointToRadius(int X, int Y) const;
    // Narrows or lowers R so that the radii look equal on the device.
    static void AdjustScreenRatio(TCanvas3D* ACanvas, int AXRadius, int AYRadius, TRect& R);
    TColor CalcCircleBackColor() const;

    virtual void CalcRadius();
    // Room for the marks is taken from the circle (else the circle of a series with
    // marks is adopted).
    bool IAdjustCircleForMarks = true;

protected:
    // Enable false (or an active series): keep the chart's 3D view and set this series'
    // own; otherwise give the chart its kept view back.
    virtual void SetParentProperties(bool EnableParentProps);
    // The 3D view the series imposes (none here).
    virtual void InitCustom3DOptions() {}
    // The circle of this drawing pass from the chart's rectangle (without the series'
    // before-drawing events).
    void CalcCircle();
    void AdjustCircleRect();
    void AdjustCircleMarks();
    virtual void CheckOtherSeriesMarks();
    void CalcCircledRatio();
    void DrawCircleShadow();
    void DrawFrame();
    // Every series of the chart of this class or an ancestor of it.
    template <class F>
    void ForEachCircled(F&& Do);

    TRect FCircleRect{0, 0, 0, 0};
    int FXRadius = 0, FYRadius = 0;
    int FCircleXCenter = 0, FCircleYCenter = 0;
    int FCircleWidth = 0, FCircleHeight = 0;

private:
    std::unique_ptr<TDuzBrush> FCircleBrush;
    std::unique_ptr<TDuzEmboss> FEmboss;
    std::unique_ptr<TDuzShadow> FShadow;
    std::unique_ptr<TCircularFrame> FFrame;
    bool FCircled = true;
    int FCustomXRadius = 0;
    int FCustomYRadius = 0;
    int FRotationAngle = 0;
    bool FUniqueCustomRadius = true;
    double IRotDegree = 0;
    std::unique_ptr<TView3DOptions> IBack3D;  // the chart's own 3D view while ours is shown
    bool IDestroying = false;
    void SetBackupProperties();
};

// A circled series whose points are joined by a pen, filled by a brush and marked by a
// symbol, inside a circle drawn with its own pen (the base of the polar family).
class TCustomCircledSeries : public TCircledSeries {
    DUZ_CLASS(TCustomCircledSeries)
public:
    explicit TCustomCircledSeries(TComponent* AOwner = nullptr);
    ~TCustomCircledSeries() override;

    void SetParentChart(TCustomDuzPanel* Value) override;
    void AssignFormatting(const TChartSeries* Source) override;
    void DrawAllValues() override;
    TColor LegendItemColor(int LegendIndex) const override { return CalcValueColor(LegendIndex); }
    // The radii, and the inner radii that values use.
    void CalcRadius() override;
    virtual bool ShouldCloseCircle() const { return false; }

    // The point's colour; a null point drawn anyway takes the palette or series colour.
    TColor CalcValueColor(int ValueIndex) const;
    TSeriesPointerStyle DoGetPointerStyle(int ValueIndex) const;
    // All painted points as one polyline, polygon or curve.
    void DoDrawAll();

    TDuzPen* CirclePen() const { return FCirclePen.get(); }
    void SetCirclePen(const TDuzPen* Value);
    bool ColorEachLine() const { return FColorEachLine; }
    void SetColorEachLine(bool Value) { SetBooleanProperty(FColorEachLine, Value); }
    TCustomSeriesDrawStyle DrawStyle() const { return FDrawStyle; }
    void SetDrawStyle(TCustomSeriesDrawStyle Value);
    TSeriesPointer* Pointer() const { return FPointer.get(); }
    void SetPointer(const TSeriesPointer* Value);
    bool PointerBehind() const { return FPointerBehind; }
    void SetPointerBehind(bool Value) { SetBooleanProperty(FPointerBehind, Value); }
    TOnGetPointerStyle OnGetPointerStyle;

    // The radii of the value range: the circle's less the circle pen's half width and
    // less the symbol when it widens the margins.
    int AxisXRadius = 0, AxisYRadius = 0;

protected:
    // Whether a point is drawn: not null, or nulls drawn as values.
    bool IsPaintedPoint(int ValueIndex) const;
    // The symbols drawn before (Behind) or after the lines.
    void DoDrawPointers(bool Behind);

private:
    std::unique_ptr<TDuzPen> FCirclePen;
    bool FColorEachLine = true;
    TCustomSeriesDrawStyle FDrawStyle = dsSegments;
    std::unique_ptr<TSeriesPointer> FPointer;
    bool FPointerBehind = false;
};

}  // namespace duz
