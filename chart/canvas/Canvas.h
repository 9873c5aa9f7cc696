// The toolkit canvas: a device context with a pen, a brush and a font kept in step
// with it. Chart canvases draw through one of these (their "reference canvas"): the
// canvas of the buffer bitmap, of a window's paint event or of a printer page.
#pragma once

#include "chart/canvas/Geometry.h"
#include "chart/canvas/Graphics.h"

#include <memory>
#include <vector>

namespace gdi {
class DC;
}

namespace duz {

class TGraphic;

class TCanvas : public TPersistent {
    DUZ_CLASS(TCanvas)
public:
    TCanvas();
    explicit TCanvas(gdi::DC* dc);
    ~TCanvas() override;

    // The device context (not owned); nullptr when the canvas has none.
    gdi::DC* Handle() const { return FHandle; }
    void SetHandle(gdi::DC* dc);
    bool HandleAllocated() const { return FHandle != nullptr; }

    TPen* Pen() const { return FPen.get(); }
    TBrush* Brush() const { return FBrush.get(); }
    TFont* Font() const { return FFont.get(); }

    TPoint PenPos() const;
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    void Polygon(const std::vector<TPoint>& Points);
    void Polyline(const std::vector<TPoint>& Points);
    void FillRect(const TRect& R);
    void FrameRect(const TRect& R);
    void TextOut(int X, int Y, const QString& Text);
    TSize TextExtent(const QString& Text) const;
    int TextWidth(const QString& Text) const { return TextExtent(Text).Width; }
    int TextHeight(const QString& Text) const { return TextExtent(Text).Height; }
    void Draw(int X, int Y, TGraphic* Graphic);
    void StretchDraw(const TRect& R, TGraphic* Graphic);
    void CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect);
    TColor Pixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor Color);
    TRect ClipRect() const;

    // Re-selects pen, brush and font into the device (after someone else changed it).
    void Realize();

    TNotifyEvent OnChange;  // the drawing changed (bitmaps listen)

protected:
    void Changed();

private:
    void PenChanged();
    void BrushChanged();
    void FontChanged();

    gdi::DC* FHandle = nullptr;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TFont> FFont;
};

}  // namespace duz
