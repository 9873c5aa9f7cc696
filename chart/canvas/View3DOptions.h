// How a chart panel shows its 3D picture: elevation, rotation, tilt, perspective, the
// oblique "orthogonal" mode, zoom, panning and how text follows the zoom.
#pragma once

#include "chart/canvas/Persistent.h"

#include <functional>

namespace duz {


// SetZoomText accepts the range from ztManual to ztAuto, so the values must stay consecutive with
// these two at the ends; the name list of TCanvasZoomTextType follows the same order.
enum TCanvasZoomText { ztManual, ztNo, ztAuto };
extern const TEnumType TCanvasZoomTextType;

class TView3DOptions : public TPersistent {
    DUZ_CLASS(TView3DOptions)
    DUZ_PUBLISH
public:
    // Parent is the owning window (not owned); RepaintParent invalidates it.
    explicit TView3DOptions(TObject* AParent = nullptr, std::function<void()> RepaintParent = nullptr);

    void Assign(const TPersistent* Source) override;
    void Repaint();

    // Rounded; ElevationFloat gives the exact value. Reading 345.6 here and writing the result
    // back would store 346, so code that moves the view in small steps should use the Float pair.
    // The same holds for rotation, tilt, the two offsets and zoom.
    int Elevation() const;
    void SetElevation(int Value) { SetElevationFloat(Value); }
    double ElevationFloat() const { return FElevation; }
    void SetElevationFloat(double Value);
    int FontZoom() const { return FFontZoom; }
    void SetFontZoom(int Value);
    int HorizOffset() const;
    void SetHorizOffset(int Value) { SetHorizOffsetFloat(Value); }
    double HorizOffsetFloat() const { return FHorizOffset; }
    void SetHorizOffsetFloat(double Value);
    int OrthoAngle() const { return FOrthoAngle; }
    void SetOrthoAngle(int Value);
    bool Orthogonal() const { return FOrthogonal; }
    void SetOrthogonal(bool Value);
    int Perspective() const { return FPerspective; }
    void SetPerspective(int Value);  // values above 100 are stored as 100
    int Rotation() const;
    void SetRotation(int Value) { SetRotationFloat(Value); }
    double RotationFloat() const { return FRotation; }
    void SetRotationFloat(double Value);
    int Tilt() const;
    void SetTilt(int Value) { SetTiltFloat(Value); }
    double TiltFloat() const { return FTilt; }
    void SetTiltFloat(double Value);
    int VertOffset() const;
    void SetVertOffset(int Value) { SetVertOffsetFloat(Value); }
    double VertOffsetFloat() const { return FVertOffset; }
    void SetVertOffsetFloat(double Value);
    // Has no integer pair and is not among the published properties.
    double ZOffset() const { return FZOffset; }
    void SetZOffset(double Value);
    int Zoom() const;
    void SetZoom(int Value) { SetZoomFloat(Value); }
    double ZoomFloat() const { return FZoom; }
    void SetZoomFloat(double Value);
    TCanvasZoomText ZoomText() const { return FZoomText; }
    void SetZoomText(int Value);  // 255 (not a value of the enumeration) is ignored

    bool BackFaced() const;
    double CalcOrthoRatio() const;

    TObject* Parent() const { return FParent; }
    // Replaces owner and callback together, so repaints go to the new owner from then on. It does
    // not request one itself.
    void SetParent(TObject* AParent, std::function<void()> RepaintParent)
    {
        FParent = AParent;
        FRepaint = std::move(RepaintParent);
    }

    // Raised after the value is stored and a repaint requested: true for the horizontal offset,
    // false for the vertical and depth offsets.
    std::function<void(bool IsHoriz)> OnScrolled;
    // Raised before the new zoom is stored, with that zoom rounded.
    std::function<void(int NewZoom)> OnChangedZoom;

private:
    // These starting values are repeated as defaults in Publish.
    double FElevation = 345;
    double FRotation = 345;
    double FTilt = 0;
    double FHorizOffset = 0;
    double FVertOffset = 0;
    double FZOffset = 0;
    double FZoom = 100;
    int FFontZoom = 100;
    int FOrthoAngle = 45;
    int FPerspective = 15;
    bool FOrthogonal = true;
    TCanvasZoomText FZoomText = ztManual;
    TObject* FParent;
    // May be empty; Repaint then does nothing.
    std::function<void()> FRepaint;
};

}  // namespace duz
