// What gradient fills and shadows need of a chart canvas. The chart canvas implements
// it; fills and shadows draw through it, so they need not know the canvas, whose
// pens, brushes and fonts hold them.
#pragma once

#include "chart/canvas/Geometry.h"

#include <vector>

namespace gdi {
class DC;
}

namespace duz {

class TPen;
class TBrush;
class TGraphic;
class TDuzGradient;
class TDuzBlend;
class TDuzShadow;

// Transparency percent: 0 opaque … 100 invisible.
using TDuzTransparency = int;

class TDuzSurface {
public:
    // --- state
    virtual TPen* SurfacePen() const = 0;
    virtual TBrush* SurfaceBrush() const = 0;
    // The gradient of the canvas's brush.
    virtual TDuzGradient* Gradient() const = 0;
    virtual gdi::DC* GetHandle() const = 0;
    virtual bool GetMonochrome() const = 0;
    virtual bool SupportsAlpha() const = 0;
    // The effective transparency of what is drawn now, 0..100.
    virtual int CurrentTransparency() const = 0;
    // Whether brush colours may go straight to the device's brush colour.
    virtual bool CheckFastBrush() { return false; }

    // --- drawing
    virtual void FillRect(const TRect& Rect) = 0;
    virtual void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) = 0;
    virtual void Ellipse(int X1, int Y1, int X2, int Y2) = 0;
    virtual void Polygon(const TPoint* Points, int Count) = 0;
    virtual void Draw(int X, int Y, TGraphic* Graphic) = 0;
    virtual void ClipRectangle(const TRect& Rect) = 0;
    virtual void UnClipRectangle() = 0;
    virtual TDuzBlend* BeginBlending(const TRect& R, TDuzTransparency Transparency) = 0;
    virtual void EndBlending(TDuzBlend* Blend) = 0;

    // --- depth
    virtual TPoint Calculate3DPosition(int x, int y, int z) = 0;
    virtual void SmoothShadow(TDuzShadow* Shadow, const TRect& R, bool Ellipse, int RoundSize,
                              const std::vector<TPoint>& P, int DonutPercent, double StartAngle,
                              double EndAngle) = 0;

protected:
    ~TDuzSurface() = default;
};

}  // namespace duz
