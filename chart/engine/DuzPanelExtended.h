// The chart panel with a painted background (colour, gradient, back image, border,
// shadow, emboss) and the settings of zooming and panning with the mouse.
#pragma once

#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/DuzPanel.h"
#include "chart/engine/Panning.h"

#include <memory>
#include <vector>

namespace duz {

class TDuzGradient;

// Owned by TDuzZoom, which makes it when Pen() is first called, so a zoom that never touches its
// pen carries none.
class TDuzZoomPen : public TDuzPen {
    DUZ_CLASS(TDuzZoomPen)
    DUZ_PUBLISH
public:
    explicit TDuzZoomPen(TNotifyEvent OnChange = nullptr);
    TColor DefaultColor = 0xC0C0C0;
};

class TDuzZoomBrush : public TDuzBrush {
    DUZ_CLASS(TDuzZoomBrush)
    DUZ_PUBLISH
public:
    explicit TDuzZoomBrush(TNotifyEvent OnChange = nullptr);
};

// One entry of the zoom history (filled and applied by the chart).
class TZoomSnapshot : public TObject {
    DUZ_CLASS(TZoomSnapshot)
public:
    // Bare numbers with no axis named beside them: a value is known by its position, so it must be
    // read back in the order it was written.
    std::vector<double> AxesMinMax;
    int CustomCount = 0;
    std::vector<double> CustomMinMax;
};

enum TDuzZoomDirection { tzdHorizontal, tzdVertical, tzdBoth };
extern const TEnumType TDuzZoomDirectionType;

// The brush and pen are null until asked for or assigned. The object owns both of them, and the
// history entries too.
class TDuzZoom : public TZoomPanning {
    DUZ_CLASS(TDuzZoom)
    DUZ_PUBLISH
public:
    TDuzZoom();
    ~TDuzZoom() override;
    void Assign(const TPersistent* Source) override;

    // The public fields are plain members: writing one runs no code, so the write itself repaints
    // and reports nothing.
    bool Allow = true;
    bool Animated = false;
    int AnimatedSteps = 8;
    TDuzZoomDirection Direction = tzdBoth;
    bool FullRepaint = false;
    bool History() const { return FHistory; }
    void SetHistory(bool Value);
    bool KeepAspectRatio = false;
    TDuzShiftState KeyShift = 0;
    int MinimumPixels = 16;
    TDuzMouseButton MouseButton = dmbLeft;
    TMouseWheelStyle MouseWheel = pmwNone;
    bool UpLeftZooms = false;

    TDuzZoomBrush* Brush();  // created on first use
    // Ask this first when only looking, because Brush() creates the brush as a side effect.
    bool HasBrush() const { return FBrush != nullptr; }
    void SetBrush(const TDuzBrush* Value);  // nullptr frees
    TDuzZoomPen* Pen();      // created on first use
    bool HasPen() const { return FPen != nullptr; }
    void SetPen(const TDuzPen* Value);  // nullptr frees
    // Hands out the list itself, so callers edit it in place. The list owns its entries: erasing
    // one deletes the snapshot and ends pointers to it.
    std::vector<std::unique_ptr<TZoomSnapshot>>& AxesHistory() { return FAxesHistory; }

private:
    bool FHistory = false;
    std::unique_ptr<TDuzZoomBrush> FBrush;
    std::unique_ptr<TDuzZoomPen> FPen;
    std::vector<std::unique_ptr<TZoomSnapshot>> FAxesHistory;
};

enum TDuzBackImageMode { pbmStretch, pbmTile, pbmCenter, pbmCustom };
extern const TEnumType TDuzBackImageModeType;

// A picture with placement settings: the panel's back image and every shape's picture.
class TBackImage : public TDuzPicture {
    DUZ_CLASS(TBackImage)
    DUZ_PUBLISH
public:
    TBackImage() = default;
    void Assign(const TPersistent* Source) override;

    TDuzBackImageMode Mode() const { return FMode; }
    void SetMode(TDuzBackImageMode Value);
    bool Inside() const { return FInside; }
    void SetInside(bool Value);
    int DrawQuality() const { return FDrawQuality; }  // TCanvasStretchQuality
    void SetDrawQuality(int Value);
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Right() const { return FRight; }
    int Bottom() const { return FBottom; }
    void SetLeft(int Value);
    void SetTop(int Value);
    void SetRight(int Value);
    void SetBottom(int Value);
    void SetBounds(const TRect& R);
    // Right/Bottom 0 mean Left/Top plus the picture's size.
    TRect Bounds() const;

    // TDuzCustomShape passes its own Z for a canvas with full rotation and 0 for the others.
    void Draw(TCustomDuzPanel* Panel, const TRect& Rect, int Z = 0);

private:
    void Notify();
    TDuzBackImageMode FMode = pbmStretch;
    bool FInside = false;
    int FDrawQuality = 0;
    int FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;
};

enum TPanningMode { pmNone, pmHorizontal, pmVertical, pmBoth };
extern const TEnumType TPanningModeType;

// Adds three owned parts to the panel: the zoom settings, the gradient and the back image. The
// last two may be null and their getters create them, so code that only asks should use the Has
// methods.
class TCustomDuzPanelExtended : public TCustomDuzPanel {
    DUZ_CLASS(TCustomDuzPanelExtended)
    DUZ_PUBLISH
public:
    explicit TCustomDuzPanelExtended(TComponent* AOwner = nullptr);
    // Defined in the source file because unique_ptr can delete a TDuzGradient only where that
    // class is complete.
    ~TCustomDuzPanelExtended() override;

    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;

    TPanningMode AllowPanning = pmBoth;
    TDuzMouseButton ScrollMouseButton = dmbRight;
    TMouseWheelStyle ZoomWheel = pmwNone;
    bool Zoomed = false;
    // The panel keeps ownership; callers must not delete the pointer.
    TDuzZoom* Zoom() const { return FZoom.get(); }
    void SetZoom(const TDuzZoom* Value);
    TDuzGradient* Gradient();  // created on first use
    bool HasGradient() const { return FGradient != nullptr; }
    void SetGradient(const TDuzGradient* Value);  // nullptr frees
    TBackImage* BackImage();   // created on first use
    // True as soon as the object exists, even when no picture has been loaded into it yet.
    bool HasBackImageObject() const { return FBackImage != nullptr; }
    void SetBackImage(const TBackImage* Value);  // nullptr frees
    bool HasBackImage() const;
    void DrawBitmap(const TRect& Rect, int Z);

    // The class has no fields of its own for the pairs from here to BackImageTransp, so their
    // values must be held by other objects or the base.
    bool AllowZoom() const;
    void SetAllowZoom(bool Value);
    bool AnimatedZoom() const;
    void SetAnimatedZoom(bool Value);
    int AnimatedZoomSteps() const;
    void SetAnimatedZoomSteps(int Value);
    bool BackImageInside() const;
    void SetBackImageInside(bool Value);
    // Not const, unlike BackImageInside, so it cannot be asked through a const panel.
    TDuzBackImageMode BackImageMode();
    void SetBackImageMode(TDuzBackImageMode Value);
    bool BackImageTransp() const;
    void SetBackImageTransp(bool Value);

    TNotifyEvent OnAfterDraw, OnScroll, OnUndoZoom, OnZoom;

    TColor GetBackColor() const override;
    virtual void FillPanelRect(const TRect& Rect);
    virtual void PanelPaint(const TRect& UserRect);
    virtual void UndoZoom();
    void DrawZoomRectangle();
    void TryDrawZoom();

private:
    std::unique_ptr<TDuzZoom> FZoom;
    // mutable lets a const method, such as GetBackColor, create or replace the gradient.
    mutable std::unique_ptr<TDuzGradient> FGradient;
    std::unique_ptr<TBackImage> FBackImage;
};

// Applies Pen in XOR mode against the panel's back colour.
void DuzPrepareXorPen(TCustomDuzPanel* Panel, TDuzPen* Pen);
// True when a colour of the gradient is partly transparent.
bool AnyTransparency(TDuzGradient* Gradient);

}  // namespace duz
