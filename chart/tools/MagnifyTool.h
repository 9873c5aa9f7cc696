// A loupe: a movable, resizable box that shows the chart beneath it enlarged, optionally
// round and smoothed; the wheel over it changes the magnification.
#pragma once

#include "chart/tools/DuzTools.h"

namespace duz {

// Keeps the loupe's settings and replaces the rectangle tool's painting, mouse and wheel handling
// with its own. The box itself, with its position, size, pen and shape, is inherited. Setters that
// change the picture go through the Set...Property helpers, while those that only affect later
// input store the value plainly.
class TMagnifyTool : public TRectangleTool {
    DUZ_CLASS(TMagnifyTool)
    DUZ_PUBLISH
public:
    explicit TMagnifyTool(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TMagnifyToolEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    void WheelMouseEvent(TWheelMouseEvent AEvent, int Delta, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;

    bool Circled() const { return FCircled; }
    void SetCircled(bool Value) { SetBooleanProperty(FCircled, Value); }
    bool FollowMouse() const { return FFollowMouse; }
    // Takes effect at the next mouse move, so nothing needs redrawing here.
    void SetFollowMouse(bool Value) { FFollowMouse = Value; }
    double Percent() const { return FPercent; }
    void SetPercent(double Value) { SetDoubleProperty(FPercent, Value); }
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value) { SetBooleanProperty(FSmooth, Value); }
    int WheelZoom() const { return FWheelZoom; }
    void SetWheelZoom(int Value) { FWheelZoom = Value; }

private:
    void DrawLoupe();
    void DrawEnlarged(const TRect& R);
    bool FCircled = false;
    bool FFollowMouse = false;
    // The wheel keeps this between 0.001 and 100; SetPercent itself applies no limits.
    double FPercent = 50;
    bool FSmooth = false;
    // Percentage points added or taken per wheel event; 0 turns wheel zooming off, and a negative
    // value acts like its positive one.
    int FWheelZoom = 5;
};

}  // namespace duz
