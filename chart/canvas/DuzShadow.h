// Drop shadows of panels, shapes, text and series elements, and the emboss effect of
// text: the stored settings, the blending bracket around a shadow and the smooth
// (blurred) shadow of the device canvas, drawn through what they need of a chart canvas.
#pragma once

#include "chart/canvas/DuzSurface.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Persistent.h"
#include "platform/ui/Color.h"

#include <vector>

namespace duz {


class TDuzBlend;
class TBitmap;

enum TShadowDirection { sdLeftTop, sdLeftBottom, sdRightTop, sdRightBottom, sdCenter };
extern const TEnumType TShadowDirectionType;

class TDuzShadow : public TPersistent {
    DUZ_CLASS(TDuzShadow)
    DUZ_PUBLISH
public:
    explicit TDuzShadow(TNotifyEvent AOnChange = nullptr);
    ~TDuzShadow() override;

    void Assign(const TPersistent* Source) override;
    void InitValues(bool Visible, TColor Color, int Size);

    bool Clip() const { return FClip; }
    void SetClip(bool Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TShadowDirection Direction() const { return FDirection; }
    void SetDirection(TShadowDirection Value);
    int HorizSize() const { return FHorizSize; }
    void SetHorizSize(int Value);
    int VertSize() const { return FVertSize; }
    void SetVertSize(int Value);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value);
    int SmoothBlur() const { return FSmoothBlur; }
    void SetSmoothBlur(int Value);
    TDuzTransparency Transparency() const { return FTransparency; }
    void SetTransparency(TDuzTransparency Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    void SetSize(int Value);  // both sizes
    int Size() const;         // max(|HorizSize|, |VertSize|)
    void Hide() { SetVisible(false); }
    void Show() { SetVisible(true); }
    bool ShouldDraw() const { return FVisible && (FHorizSize != 0 || FVertSize != 0); }

    TRect OffsetRectangle(const TRect& R) const;
    static void RectToFourPoints(const TRect& R, double Angle, TFourPoints& P);

    // The blending bracket: false means draw nothing.
    bool PrepareCanvas(TDuzSurface* Canvas, const TRect& R, double Angle = 0);
    void FinishBlending(TDuzSurface* Canvas);

    void Draw(TDuzSurface* Canvas, const TRect& R, double Angle = 0, int RoundSize = 0);
    void Draw(TDuzSurface* Canvas, const std::vector<TPoint>& P, int Count);
    void Draw(TDuzSurface* Canvas, const std::vector<TPoint>& P) { Draw(Canvas, P, int(P.size())); }
    virtual void DrawEllipse(TDuzSurface* Canvas, const TRect& R, int DonutPercent = 0, double StartAngle = 0,
                             double EndAngle = 360);
    // The blurred shadow multiplied into Back, the device canvas's buffer bitmap; DC is
    // that canvas's device, whose clip a Clip shadow keeps to.
    void InternalDrawSmooth(TBitmap* Back, gdi::DC* DC, const TRect& R, bool Ellipse, int RoundSize,
                            const std::vector<TPoint>& P, int DonutPercent, double StartAngle, double EndAngle);

    // Stored defaults (set by InitValues) and drawing state.
    TColor DefaultColor = 0xC0C0C0;
    int DefaultSize = 0;
    bool DefaultVisible = true;
    int BlurSize = 4;
    double ZPosition = 0;

protected:
    void Changed();
    TNotifyEvent IOnChange;

private:
    bool FClip = false;
    TColor FColor = 0xC0C0C0;
    TShadowDirection FDirection = sdRightBottom;
    int FHorizSize = 0;
    int FVertSize = 0;
    bool FSmooth = true;
    int FSmoothBlur = 0;
    TDuzTransparency FTransparency = 50;
    bool FVisible = true;
    TDuzBlend* IBlend = nullptr;
    int ITransp = 0;
};

class TDuzEmboss : public TDuzShadow {
    DUZ_CLASS(TDuzEmboss)
    DUZ_PUBLISH
public:
    explicit TDuzEmboss(TNotifyEvent AOnChange = nullptr);
};

// Blurs a shadow picture with a separable weighted kernel and multiplies it into Back
// at (Left, Top); without Back the blurred picture replaces Bitmap's pixels. With Clip,
// only the pixels visible on DC change.
void DuzShadowSmooth(TBitmap* Bitmap, TBitmap* Back, int Left, int Top, int Width, int Height, int Radius,
                     int Amount, gdi::DC* DC, bool Clip);
// The integer weights of that kernel (2·Radius + 1 of them).
std::vector<int> DuzShadowKernel(int Radius, int Amount);

}  // namespace duz
