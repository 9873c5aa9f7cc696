/*
 * Holds a pen, a brush and a font and mirrors them into a device context that it borrows. Changing
 * one of the three fires its OnChange, which selects the new state into the device at once, so the
 * drawing methods don't select tools themselves. Drawing without a device does nothing, and the
 * queries return fallback values. Methods that draw finish with Changed(), which tells the
 * canvas's own listener that the picture is different.
 */
#include "chart/canvas/Canvas.h"

#include "chart/canvas/Bitmap.h"
#include "platform/gdi/GdiDC.h"

#include <QRegion>

namespace duz {


DUZ_IMPLEMENT_CLASS(TCanvas, TPersistent)

TCanvas::TCanvas()
    : FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()), FFont(std::make_unique<TFont>())
{
    // The handlers capture this, so they stay valid only while the tools live inside this canvas;
    // it owns them through unique_ptr.
    FPen->OnChange = [this](TObject*) { PenChanged(); };
    FBrush->OnChange = [this](TObject*) { BrushChanged(); };
    FFont->OnChange = [this](TObject*) { FontChanged(); };
}

TCanvas::TCanvas(gdi::DC* dc) : TCanvas()
{
    // The delegated constructor has already built the tools, which Realize() reads here.
    SetHandle(dc);
}

TCanvas::~TCanvas() = default;

void TCanvas::SetHandle(gdi::DC* dc)
{
    // The previous device is neither restored nor freed. Passing nullptr detaches the canvas, and
    // the tools keep their settings for the next device.
    FHandle = dc;
    Realize();
}

void TCanvas::Realize()
{
    PenChanged();
    BrushChanged();
    FontChanged();
}

void TCanvas::PenChanged()
{
    if (!FHandle)
        return;
    FHandle->SelectPen(FPen->LogPen());
    // The mix mode is separate device state from the pen, so selecting the pen alone would leave
    // the old mode active.
    FHandle->SetROP2(PenModes[FPen->Mode()]);
}

void TCanvas::BrushChanged()
{
    if (FHandle)
        FHandle->SelectBrush(FBrush->LogBrush());
}

void TCanvas::FontChanged()
{
    if (!FHandle)
        return;
    // A device font carries no colour; the text colour has to be set beside it.
    FHandle->SelectFont(FFont->LogFont());
    FHandle->SetTextColor(DuzColorToRGB(FFont->Color()));
}

void TCanvas::Changed()
{
    if (OnChange)
        OnChange(this);
}

TPoint TCanvas::PenPos() const
{
    return FHandle ? FHandle->CurrentPosition() : TPoint{};
}

void TCanvas::MoveTo(int X, int Y)
{
    if (FHandle)
        FHandle->MoveTo(X, Y);
}

void TCanvas::LineTo(int X, int Y)
{
    if (!FHandle)
        return;
    FHandle->LineTo(X, Y);
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    if (!FHandle)
        return;
    FHandle->Rectangle(X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    if (!FHandle)
        return;
    FHandle->Ellipse(X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    if (!FHandle)
        return;
    FHandle->RoundRect(X1, Y1, X2, Y2, X3, Y3);
    Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& Points)
{
    if (!FHandle || Points.empty())
        return;
    FHandle->Polygon(Points.data(), int(Points.size()));
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points)
{
    if (!FHandle || Points.empty())
        return;
    FHandle->Polyline(Points.data(), int(Points.size()));
    Changed();
}

void TCanvas::FillRect(const TRect& R)
{
    if (!FHandle)
        return;
    FHandle->FillRect(R, FBrush->LogBrush());
    Changed();
}

void TCanvas::FrameRect(const TRect& R)
{
    if (!FHandle)
        return;
    const gdi::LogBrush b = FBrush->LogBrush();
    // Four strips, one pixel thick, with Right and Bottom exclusive: for (0, 0, 10, 5) the bottom
    // strip covers y 4 to 5 and the right strip x 9 to 10.
    FHandle->FillRect({R.Left, R.Top, R.Right, R.Top + 1}, b);
    FHandle->FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom}, b);
    FHandle->FillRect({R.Left, R.Top, R.Left + 1, R.Bottom}, b);
    FHandle->FillRect({R.Right - 1, R.Top, R.Right, R.Bottom}, b);
    Changed();
}

void TCanvas::TextOut(int X, int Y, const QString& Text)
{
    if (!FHandle)
        return;
    FHandle->TextOut(X, Y, Text);
    Changed();
}

TSize TCanvas::TextExtent(const QString& Text) const
{
    if (!FHandle) {
        // Without a device: measure on a scratch context so callers still get sizes.
        QImage scratch(1, 1, QImage::Format_RGB32);
        gdi::DC dc(&scratch);
        dc.SelectFont(FFont->LogFont());
        return dc.GetTextExtent(Text);
    }
    return FHandle->GetTextExtent(Text);
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic)
{
    if (!Graphic || Graphic->Empty())
        return;
    // The graphic paints itself through this canvas at its natural size, so the rectangle is built
    // from its own width and height.
    Graphic->Draw(*this, {X, Y, X + Graphic->Width(), Y + Graphic->Height()});
    Changed();
}

void TCanvas::StretchDraw(const TRect& R, TGraphic* Graphic)
{
    if (!Graphic || Graphic->Empty())
        return;
    Graphic->Draw(*this, R);
    Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect)
{
    if (!FHandle || !Source || !Source->Handle())
        return;
    // Differing source and destination sizes scale the copy.
    FHandle->StretchBlt(Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), *Source->Handle(), SourceRect.Left,
                        SourceRect.Top, SourceRect.Width(), SourceRect.Height(), gdi::SRCCOPY);
    Changed();
}

TColor TCanvas::Pixel(int X, int Y) const
{
    return FHandle ? FHandle->GetPixel(X, Y) : clNone;
}

void TCanvas::SetPixel(int X, int Y, TColor Color)
{
    if (!FHandle)
        return;
    FHandle->SetPixel(X, Y, DuzColorToRGB(Color));
    Changed();
}

TRect TCanvas::ClipRect() const
{
    return FHandle ? FHandle->GetClipBox() : DuzZeroRect;
}

}  // namespace duz
