// Gradient fills: the stored description (directions, colour stops, balance, radial
// offsets, angle, an optional second gradient blended over the first) and its drawing
// through what it needs of a chart canvas.
#pragma once

#include "chart/canvas/Geometry.h"
#include "chart/canvas/DuzSurface.h"
#include "chart/canvas/Persistent.h"
#include "platform/ui/Color.h"

#include <functional>
#include <memory>
#include <vector>

namespace duz {


class TBitmap;
class TSubGradient;

enum TGradientDirection {
    gdTopBottom, gdBottomTop, gdLeftRight, gdRightLeft, gdFromCenter, gdFromTopLeft,
    gdFromBottomLeft, gdRadial, gdDiagonalUp, gdDiagonalDown
};
extern const TEnumType TGradientDirectionType;

class TDuzGradientColor : public TCollectionItem {
    DUZ_CLASS(TDuzGradientColor)
    DUZ_PUBLISH
public:
    TDuzGradientColor() = default;
    void Assign(const TPersistent* Source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    double Offset() const { return FOffset; }
    void SetOffset(double Value);
    TDuzTransparency Transparency() const { return FTransparency; }
    void SetTransparency(TDuzTransparency Value) { FTransparency = Value; }  // no change event

private:
    TColor FColor = 0;
    double FOffset = 0;
    TDuzTransparency FTransparency = 0;
};

class TCustomDuzGradient;

class TDuzGradientColors : public TOwnedCollection {
    DUZ_CLASS(TDuzGradientColors)
public:
    explicit TDuzGradientColors(TCustomDuzGradient* Owner);

    // Stops as many as Source's are taken over in place: a brush taking another's gradient
    // (every mark drawn) makes no new stops.
    void Assign(const TPersistent* Source) override;
    // Reading or writing an index past the end adds empty stops up to it.
    TDuzGradientColor* Item(int Index);
    void SetItem(int Index, const TDuzGradientColor* Value);
    // Offset clamped to 0..1; inserted before the first stop with a greater offset.
    TDuzGradientColor* Add(double Offset, TColor Color, TDuzTransparency Transparency);
    void Repaint();
    // Count stops: those past it are kept aside, and missing ones are taken from those
    // kept before new ones are made (a canvas brush goes between two and three stops at
    // every mark drawn).
    void SetCountKeeping(int Count);

protected:
    void Update(TCollectionItem* Item) override;

private:
    TCustomDuzGradient* FGradient;
    std::vector<std::unique_ptr<TCollectionItem>> ISpareStops;
};

class TCustomDuzGradient : public TPersistent {
    DUZ_CLASS(TCustomDuzGradient)
    DUZ_PUBLISH
public:
    explicit TCustomDuzGradient(TNotifyEvent ChangedEvent = nullptr);
    ~TCustomDuzGradient() override;

    void Assign(const TPersistent* Source) override;
    void InitDefaults();
    // Back to what a new gradient telling ChangedEvent is; its stops are kept aside for
    // the next asked for.
    void ResetAsNew(TNotifyEvent ChangedEvent);

    int Angle() const { return FAngle; }
    void SetAngle(int Value);
    int Balance() const { return FBalance; }
    void SetBalance(int Value);
    TDuzGradientColors* Colors();  // created on first use
    bool HasColors() const { return FColors != nullptr; }
    void SetColors(const TDuzGradientColors* Value);  // nullptr: back to the defaults
    TGradientDirection Direction() const { return FDirection; }
    void SetDirection(TGradientDirection Value);
    void InitDirection(TGradientDirection Value);  // also the stored default; no event
    TColor StartColor() const;
    void SetStartColor(TColor Value);
    TColor EndColor() const;
    void SetEndColor(TColor Value);
    TColor MidColor() const;
    void SetMidColor(TColor Value);
    void UseMiddleColor();
    int RadialX() const { return FRadialX; }
    void SetRadialX(int Value);
    int RadialY() const { return FRadialY; }
    void SetRadialY(int Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool StartIsEnd() const { return FStartIsEnd; }
    void SetStartIsEnd(bool Value) { FStartIsEnd = Value; }
    TSubGradient* SubGradient();  // created on first use
    bool HasSubGradient() const { return FSub != nullptr; }
    void SetSubGradient(const TCustomDuzGradient* Value);
    TRectFloat CustomTargetRectangle;

    // Stored defaults (the owner may change them so that its own defaults are not saved).
    TGradientDirection IDefDirection = gdTopBottom;
    TColor IDefStart = 0xFFFFFF;
    TColor IDefEnd = 0x00FFFF;
    TColor IDefMid = clNone;
    bool IDefVisible = false;

    bool IsColorsStored() const;
    void ResetColors();
    void DoChanged();
    TNotifyEvent IChanged;

    // Drawing through a canvas's own brush gradient.
    void Draw(TDuzSurface* Canvas, const TRect& Rect, int RoundRectSize = 0);
    void Draw(TDuzSurface* Canvas, const TFourPoints& P);
    void Draw(TDuzSurface* Canvas, const TFourPoints& P, int Z);
    void Draw(TDuzSurface* Canvas, std::vector<TPoint>& P, bool Is3D, int Z);
    void DrawSubGradient(TDuzSurface* Canvas, const TRect& Rect, int RoundRectSize);
    void DrawRadial(TDuzSurface* Canvas, const TRect& Rect);
    // The size of the bitmap that holds the fill of Rect turned by Angle.
    TSize RotatedSize(const TRect& Rect) const;

private:
    friend class TDuzGradientColors;
    int FAngle = 0;
    int FBalance = 50;
    std::unique_ptr<TDuzGradientColors> FColors;
    std::unique_ptr<TDuzGradientColors> ISpareColors;  // the last stops let go, made again when asked for
    TGradientDirection FDirection = gdTopBottom;
    int FRadialX = 0;
    int FRadialY = 0;
    bool FStartIsEnd = false;
    std::unique_ptr<TSubGradient> FSub;
    bool FVisible = false;
    TColor IMidColor = 0xFFFFFF;
    bool ISuspend = false;  // change event held back while the stops are reset
};

class TSubGradient : public TCustomDuzGradient {
    DUZ_CLASS(TSubGradient)
    DUZ_PUBLISH
public:
    explicit TSubGradient(TNotifyEvent ChangedEvent = nullptr) : TCustomDuzGradient(std::move(ChangedEvent)) {}
    TDuzTransparency Transparency() const { return FTransparency; }
    void SetTransparency(TDuzTransparency Value);

private:
    TDuzTransparency FTransparency = 50;
};

class TDuzGradient : public TCustomDuzGradient {
    DUZ_CLASS(TDuzGradient)
    DUZ_PUBLISH
public:
    explicit TDuzGradient(TNotifyEvent ChangedEvent = nullptr) : TCustomDuzGradient(std::move(ChangedEvent)) {}
};

// Rotates the content of a bitmap in place by the gradient's Angle. Set by the bitmap
// filters at start-up; an empty hook leaves the bitmap unrotated.
extern std::function<void(TCustomDuzGradient* Gradient, TBitmap* Bitmap)> DuzGradientRotate;
// Pixel step of the centre fill.
extern int DuzGradientPrecision;

// The balance curve: ((Value + 1) / (Count + 1)) ^ (Balance / 100 + 0.5).
double DuzSigmoid(double Value, int Balance, int Count);
inline std::int32_t RGBA(int R, int G, int B, int A)
{
    return std::int32_t(unsigned(R) | (unsigned(G) << 8) | (unsigned(B) << 16) | (unsigned(A) << 24));
}

}  // namespace duz
