// Painting gradients: the gradient object's drawing through what it needs of a canvas,
// radial rings and the size of a turned fill. The device canvas's bands are in
// DuzCanvas3DGradient.cpp.
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzSurface.h"
#include "chart/canvas/Graphics.h"
#include "platform/gdi/GdiDC.h"
#include "platform/sys/ScopeExit.h"

#include <cmath>
#include <cstdlib>

namespace duz {


// ---------------------------------------------------------------------------------------
// The gradient object

void TCustomDuzGradient::Draw(TDuzSurface* Canvas, const TRect& Rect, int RoundRectSize)
{
    // The canvas fills with its own gradient, so this one is copied into it first; the second
    // gradient then goes over the finished fill.
    Canvas->Gradient()->Assign(this);
    if (RoundRectSize < 1)
        Canvas->FillRect(Rect);
    else
        Canvas->RoundRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, RoundRectSize, RoundRectSize);
    // FSub is tested directly because SubGradient() would create one.
    if (FSub && FSub->Visible())
        DrawSubGradient(Canvas, Rect, RoundRectSize);
}

void TCustomDuzGradient::Draw(TDuzSurface* Canvas, const TFourPoints& P)
{
    // Switches the outline off for the fill; the pen style is not put back here.
    Canvas->SurfacePen()->SetStyle(psClear);
    Canvas->Gradient()->Assign(this);
    Canvas->Polygon(P.data(), int(P.size()));
}

void TCustomDuzGradient::Draw(TDuzSurface* Canvas, const TFourPoints& P, int Z)
{
    TFourPoints projected;
    for (std::size_t i = 0; i < 4; ++i)
        projected[i] = Canvas->Calculate3DPosition(P[i].X, P[i].Y, Z);
    Draw(Canvas, projected);
}

void TCustomDuzGradient::Draw(TDuzSurface* Canvas, std::vector<TPoint>& P, bool Is3D, int Z)
{
    Canvas->Gradient()->Assign(this);
    // Projects into a separate vector, so the caller's points stay flat and can be drawn again at
    // another Z.
    if (Is3D) {
        std::vector<TPoint> projected;
        projected.reserve(P.size());
        for (const TPoint& p : P)
            projected.push_back(Canvas->Calculate3DPosition(p.X, p.Y, Z));
        Canvas->Polygon(projected.data(), int(projected.size()));
        return;
    }
    Canvas->Polygon(P.data(), int(P.size()));
}

void TCustomDuzGradient::DrawSubGradient(TDuzSurface* Canvas, const TRect& Rect, int RoundRectSize)
{
    TSubGradient* sub = SubGradient();
    TDuzBlend* blend = Canvas->BeginBlending(Rect, sub->Transparency());
    {
        // The scope exit closes the blend even when the drawing throws.
        const ScopeExit restore([&] { Canvas->EndBlending(blend); });
        if (sub->Direction() == gdRadial)
            sub->DrawRadial(Canvas, Rect);
        else
            sub->Draw(Canvas, Rect, RoundRectSize);
    }
}

namespace {
// Radial rings from the outside in: the end colour outside, the start colour inside.
void doRadialGradient(TDuzSurface* Canvas, TCustomDuzGradient* G, const TRect& R)
{
    const int w = R.Right - R.Left;
    const int h = R.Bottom - R.Top;
    // At most 255 steps, fewer for a small rectangle. A size of 400 by 100 gives 255 steps of
    // about 0.78 across and 0.2 down, so ring 255 reaches the half sizes 200 and 50.
    const int steps = std::min(255, std::max(w, h));
    if (steps <= 0)
        return;  // an empty rectangle has nothing to fill
    const double stepX = w * 0.5 / steps;
    const double stepY = h * 0.5 / steps;
    const TColor start = G->StartColor();
    const TColor end = G->EndColor();
    const int r0 = GetRValue(start), g0 = GetGValue(start), b0 = GetBValue(start);
    const int dr = GetRValue(end) - r0, dg = GetGValue(end) - g0, db = GetBValue(end) - b0;
    // At balance 50 the deltas are per ring; otherwise they are the whole colour difference, which
    // the curve's fraction scales. A red difference of -100 over 200 steps gives -0.5 a ring.
    const bool linear = G->Balance() == 50;
    const double deltaR = linear ? double(dr) / steps : dr;
    const double deltaG = linear ? double(dg) / steps : dg;
    const double deltaB = linear ? double(db) / steps : db;

    TPen* pen = Canvas->SurfacePen();
    TBrush* brush = Canvas->SurfaceBrush();
    const TPenStyle savedPenStyle = pen->Style();
    const TColor savedColor = brush->Color();
    {
        const ScopeExit restore([&] {
            brush->SetColor(savedColor);
            pen->SetStyle(savedPenStyle);
        });
        // The rings take the brush's own style: a hatched brush paints hatched rings.
        pen->SetStyle(psClear);
        // The ellipses do not cover the corners, so the rectangle is first filled with the end
        // colour.
        brush->SetColor(end);
        Canvas->FillRect(R);

        const int first = (w % 2 != 0 || h % 2 != 0) ? steps - 1 : steps;
        const double cx = (R.Left + R.Right) * 0.5 + G->RadialX() + 1;
        const double cy = (R.Top + R.Bottom) * 0.5 + G->RadialY() + 1;
        gdi::DC* dc = Canvas->GetHandle();
        // With a device context and a brush that allows it, the ring colour is set on the context
        // and the brush object is left alone.
        const bool fast = dc && Canvas->CheckFastBrush();
        // Goes from large to small because a later ellipse covers the middle of the one before; in
        // the other order the largest would hide the rest.
        for (int i = first; i >= 0; --i) {
            int r, g, b;
            if (linear) {
                r = std::uint8_t(r0 + DuzRound(i * deltaR));
                g = std::uint8_t(g0 + DuzRound(i * deltaG));
                b = std::uint8_t(b0 + DuzRound(i * deltaB));
            } else {
                // The count passed is first, so the outermost ring has fraction 1 and gets the
                // full end colour.
                const double x = DuzSigmoid(i, G->Balance(), first);
                r = r0 + DuzRound(x * deltaR);
                g = g0 + DuzRound(x * deltaG);
                b = b0 + DuzRound(x * deltaB);
            }
            const TColor color = RGBColor(r, g, b);
            if (fast)
                dc->SetDCBrushColor(color);
            else
                brush->SetColor(color);
            Canvas->Ellipse(DuzRound(cx - i * stepX), DuzRound(cy - i * stepY), DuzRound(cx + i * stepX),
                            DuzRound(cy + i * stepY));
        }
    }
}
}  // namespace

void TCustomDuzGradient::DrawRadial(TDuzSurface* Canvas, const TRect& Rect)
{
    const TRect r = OrientRectangle(Rect);
    // RadialX and RadialY move the centre of the rings, which can then pass the edges; the clip
    // keeps them inside.
    Canvas->ClipRectangle(r);
    TDuzGradient* own = Canvas->Gradient();
    const bool wasVisible = own->Visible();
    own->SetVisible(false);  // the canvas's FillRect must not paint a gradient again
    {
        const ScopeExit restore([&] {
            own->SetVisible(wasVisible);
            Canvas->UnClipRectangle();
        });
        doRadialGradient(Canvas, this, r);
    }
    // Comes after the block has restored the clip and the canvas gradient's visibility, as a
    // radial second gradient sets both again itself.
    if (FSub && FSub->Visible())
        DrawSubGradient(Canvas, Rect, 0);
}

TSize TCustomDuzGradient::RotatedSize(const TRect& Rect) const
{
    const int w = Rect.Right - Rect.Left;
    const int h = Rect.Bottom - Rect.Top;
    const double a = (360 - FAngle) * DuzPiStep;
    const double s = std::sin(a);
    const double c = std::cos(a);
    // The sign test makes the two terms of a side add up in size rather than cancel. For 100 by 50
    // with s = -0.6 and c = 0.8 the second form applies: 80 + 30 gives a width of 110 + 2, and -60
    // - 40 gives a height of 100 + 2.
    if (s * c > 0)
        return {std::abs(DuzRound(w * c + h * s)) + 2, std::abs(DuzRound(w * s + h * c)) + 2};
    return {std::abs(DuzRound(w * c - h * s)) + 2, std::abs(DuzRound(w * s - h * c)) + 2};
}

}  // namespace duz
