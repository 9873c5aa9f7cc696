// Drawing shadows: the blending bracket, the entry points for rectangles, polygons and
// ellipses, and the smooth shadow, blurred with a separable weighted kernel and
// multiplied into the canvas's buffer bitmap.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/DuzSurface.h"
#include "platform/gdi/GdiDC.h"

#include <cmath>

namespace duz {


// Draws shadows in three steps: PrepareCanvas opens a blending bracket, the canvas's SmoothShadow
// draws the moved shape, and FinishBlending closes the bracket. ITransp and IBlend carry the
// bracket's state between the calls, so FinishBlending belongs only after a PrepareCanvas that
// returned true. InternalDrawSmooth paints the shape into a small bitmap of its own, and
// DuzShadowSmooth blurs that in a horizontal and a vertical pass and multiplies it into the
// buffer, where white changes nothing and darker colors darken.
bool TDuzShadow::PrepareCanvas(TDuzSurface* Canvas, const TRect& R, double Angle)
{
    IBlend = nullptr;
    if (FColor == clNone || (FHorizSize == 0 && FVertSize == 0))
        return false;
    // The shadow's own transparency wins, and the canvas's counts only when that is 0. If both are
    // 0 no bracket is opened, yet the result is true because the shadow must still be drawn.
    ITransp = FTransparency != 0 ? FTransparency : Canvas->CurrentTransparency();
    if (ITransp == 0)
        return true;
    if (Canvas->SupportsAlpha()) {
        IBlend = Canvas->BeginBlending(DuzZeroRect, FTransparency);
        return true;
    }
    TRect area;
    if (FSmooth) {
        area = R;
        // Twice the size on every side covers the shadow in any direction: with HorizSize 4, a
        // span of 100 to 200 becomes 92 to 208.
        InflateRect(area, 2 * std::abs(FHorizSize), 2 * std::abs(FVertSize));
    } else {
        area = OffsetRectangle(R);
    }
    if (Angle != 0) {
        TFourPoints p;
        RectToFourPoints(area, Angle, p);
        // The bracket takes an upright rectangle, so a rotated area is replaced by the bounds of
        // its four corners.
        area = RectFromPolygon(p.data(), 4);
    }
    IBlend = Canvas->BeginBlending(area, FTransparency);
    return true;
}

void TDuzShadow::FinishBlending(TDuzSurface* Canvas)
{
    // Tests the same value that decided whether PrepareCanvas opened a bracket, which keeps begin
    // and end paired.
    if (ITransp != 0)
        Canvas->EndBlending(IBlend);
    IBlend = nullptr;
}

void TDuzShadow::Draw(TDuzSurface* Canvas, const TRect& R, double Angle, int RoundSize)
{
    TPen* pen = Canvas->SurfacePen();
    const TPenStyle savedStyle = pen->Style();
    const TColor savedColor = pen->Color();
    if (PrepareCanvas(Canvas, R, Angle)) {
        const TRect shadowRect = OffsetRectangle(R);
        // The rectangle is moved first and then turned about its own centre, so the offset keeps
        // its direction on screen whatever the angle.
        if (Angle != 0) {
            TFourPoints p;
            RectToFourPoints(shadowRect, Angle, p);
            Canvas->SmoothShadow(this, RectFromPolygon(p.data(), 4), false, RoundSize,
                                 std::vector<TPoint>(p.begin(), p.end()), 0, 0, 360);
        } else {
            Canvas->SmoothShadow(this, shadowRect, false, RoundSize, {}, 0, 0, 360);
        }
        FinishBlending(Canvas);
    }
    pen->SetStyle(savedStyle);
    pen->SetColor(savedColor);
}

void TDuzShadow::Draw(TDuzSurface* Canvas, const std::vector<TPoint>& P, int Count)
{
    // Count is held between 0 and the number of points, so a negative or too large one can't reach
    // past the vector.
    Count = std::min(Count, int(P.size()));
    std::vector<TPoint> points(P.begin(), P.begin() + std::max(0, Count));
    for (TPoint& p : points) {
        p.X += FHorizSize;
        p.Y += FVertSize;
    }
    const TRect area = Canvas->SupportsAlpha() ? DuzZeroRect : PolygonBounds(points);
    if (!PrepareCanvas(Canvas, area, 0))
        return;
    Canvas->SmoothShadow(this, area, false, 0, points, 0, 0, 360);
    FinishBlending(Canvas);
}

void TDuzShadow::DrawEllipse(TDuzSurface* Canvas, const TRect& R, int DonutPercent, double StartAngle, double EndAngle)
{
    if (!PrepareCanvas(Canvas, R, 0))
        return;
    Canvas->SmoothShadow(this, OffsetRectangle(R), true, 0, {}, DonutPercent, StartAngle, EndAngle);
    FinishBlending(Canvas);
}

void TDuzShadow::InternalDrawSmooth(TBitmap* Back, gdi::DC* DC, const TRect& R, bool Ellipse, int RoundSize,
                                    const std::vector<TPoint>& P, int DonutPercent, double, double)
{
    if (!Back)
        return;
    const int b = BlurSize;
    int w = std::max(1, R.Right - R.Left);
    int h = std::max(1, R.Bottom - R.Top);
    std::vector<TPoint> points = P;
    if (!points.empty()) {
        int minX = points[0].X, minY = points[0].Y;
        for (const TPoint& p : points) {
            minX = std::min(minX, p.X);
            minY = std::min(minY, p.Y);
        }
        // Moves the polygon into the small bitmap, its lowest coordinates landing on 1: with minX
        // = 40, a point at 55 goes to 16. The bitmap is then sized from the polygon's bounds plus
        // b, not from R.
        for (TPoint& p : points) {
            p.X += 1 - minX;
            p.Y += 1 - minY;
        }
        const TRect bounds = PolygonBounds(points);
        w = std::max(1, bounds.Width() + b);
        h = std::max(1, bounds.Height() + b);
    }

    TBitmap shape(w, h);
    TCanvas* c = shape.Canvas();
    c->Brush()->SetColor(FColor);
    c->Brush()->SetStyle(bsSolid);
    c->Pen()->SetStyle(psClear);
    // The inset leaves the blur room to fade out: with b = 4 and w = 100 the shape spans 2 to 98.
    const TRect inner{b / 2, b / 2, w - b / 2, h - b / 2};
    if (!points.empty()) {
        c->Polygon(points);
    } else if (Ellipse) {
        c->Ellipse(inner.Left, inner.Top, inner.Right, inner.Bottom);
        if (DonutPercent != 0) {
            // The hole is inset from each side by half of the remaining percentage: DonutPercent
            // 50 and a width of 200 give 50 * 200 * 0.005 = 50. It is painted white so that the
            // multiplication leaves the background there as it was.
            const int dx = DuzRound((100 - DonutPercent) * (R.Right - R.Left) * 0.005);
            const int dy = DuzRound((100 - DonutPercent) * (R.Bottom - R.Top) * 0.005);
            c->Brush()->SetColor(clWhite);
            c->Ellipse(inner.Left + dx, inner.Top + dy, inner.Right - dx, inner.Bottom - dy);
        }
    } else if (RoundSize != 0) {
        c->RoundRect(inner.Left, inner.Top, inner.Right, inner.Bottom, RoundSize, RoundSize);
    } else {
        c->FillRect(inner);
    }
    DuzShadowSmooth(&shape, Back, R.Left, R.Top, w, h, b, FSmoothBlur, DC, FClip);
}

// ---------------------------------------------------------------------------------------

std::vector<int> DuzShadowKernel(int Radius, int Amount)
{
    // A negative radius counts as 0, which gives a single weight and so no blur.
    Radius = std::max(0, Radius);
    const int n = 2 * Radius + 1;
    std::vector<int> w(std::size_t(n), 0);
    w[std::size_t(Radius)] = 100000;
    if (Radius == 0)
        return w;
    // Weights fall off as base to the power of -(distance squared / Radius). With Amount 0 the
    // base is 1.8, so for Radius 4 the middle weighs 100000, distance 2 gives 55556 and distance 4
    // gives 9526. A larger Amount makes the fall steeper.
    const float base = float((Amount + 180) * 0.01);
    for (int k = 0; k < Radius; ++k) {
        const float exponent = -float((k - Radius) * (k - Radius)) / float(Radius);
        const int v = DuzRound(std::pow(base, exponent) * 100000.0);
        w[std::size_t(k)] = v;
        w[std::size_t(2 * Radius - k)] = v;
    }
    return w;
}

void DuzShadowSmooth(TBitmap* Bitmap, TBitmap* Back, int Left, int Top, int Width, int Height, int Radius, int Amount,
                     gdi::DC* DC, bool Clip)
{
    if (!Bitmap || Width <= 0 || Height <= 0)
        return;
    Width = std::min(Width, Bitmap->Width());
    Height = std::min(Height, Bitmap->Height());
    const std::vector<int> kernel = DuzShadowKernel(Radius, Amount);
    const int n = int(kernel.size());
    // Taken back from the kernel's length so that it agrees with the clamping done there.
    Radius = (n - 1) / 2;

    // The part of the shadow that lands on the background.
    const int firstCol = std::max(0, -Left);
    const int firstRow = std::max(0, -Top);
    int lastCol = Width - 1;
    int lastRow = Height - 1;
    if (Back) {
        // With Left = 90, Width = 20 and a background 100 wide, lastCol becomes 9, which lands on
        // column 99.
        if (Left + Width >= Back->Width())
            lastCol = Back->Width() - Left - 1;
        if (Top + Height >= Back->Height())
            lastRow = Back->Height() - Top - 1;
    }
    if (lastCol < firstCol || lastRow < firstRow)
        return;

    // Horizontal pass into an intermediate image.
    std::vector<int> mid(std::size_t(Width) * std::size_t(Height) * 3, 0);
    // Rows outside this range stay zero in mid, so the vertical pass must not read them, or black
    // would bleed in.
    for (int y = firstRow; y <= lastRow; ++y) {
        const auto* src = reinterpret_cast<const std::uint8_t*>(Bitmap->ScanLine(y));
        for (int x = firstCol; x <= lastCol; ++x) {
            // One sample can add 100000 * 255, so a 32-bit sum would overflow after 84 of them.
            long long sum[3] = {0, 0, 0};
            long long weights = 0;
            // Skips kernel entries that fall outside the bitmap: for x = 1 and Radius 4, k starts
            // at 3, which reads column 0. Dividing by the weights really used keeps the edges from
            // darkening.
            for (int k = std::max(0, Radius - x); k < n && x - Radius + k < Width; ++k) {
                const int sx = x - Radius + k;
                const int w = kernel[std::size_t(k)];
                weights += w;
                for (int c = 0; c < 3; ++c)
                    sum[c] += static_cast<long long>(w) * src[sx * 4 + c];
            }
            int* out = &mid[(std::size_t(y) * std::size_t(Width) + std::size_t(x)) * 3];
            for (int c = 0; c < 3; ++c)
                out[c] = weights != 0 ? int(sum[c] / weights) : 0;
        }
    }

    // Vertical pass over the processed rows, multiplied into the background.
    for (int x = firstCol; x <= lastCol; ++x) {
        for (int y = firstRow; y <= lastRow; ++y) {
            if (Clip && Back && DC && !DC->PtVisible(Left + x, Top + y))
                continue;
            long long sum[3] = {0, 0, 0};
            long long weights = 0;
            const int from = std::max(firstRow, y - Radius);
            const int to = std::min(lastRow, y + Radius);
            for (int row = from; row <= to; ++row) {
                // The row y itself gets index Radius, the middle and heaviest weight.
                const int w = kernel[std::size_t(row - (y - Radius))];
                weights += w;
                const int* v = &mid[(std::size_t(row) * std::size_t(Width) + std::size_t(x)) * 3];
                for (int c = 0; c < 3; ++c)
                    sum[c] += static_cast<long long>(w) * v[c];
            }
            if (weights == 0)
                continue;
            if (Back) {
                // Each channel is scaled by shadow / 255: a background of 200 under a blurred
                // value of 192 becomes 151. The fourth byte of the pixel isn't touched.
                auto* d = reinterpret_cast<std::uint8_t*>(Back->ScanLine(Top + y)) + (Left + x) * 4;
                for (int c = 0; c < 3; ++c)
                    d[c] = std::uint8_t(DuzRound(d[c] * (double(sum[c]) / double(weights)) / 255.0));
            } else {
                // Overwriting the source is possible here because this pass reads only from mid.
                auto* d = reinterpret_cast<std::uint8_t*>(Bitmap->ScanLine(y)) + x * 4;
                for (int c = 0; c < 3; ++c)
                    d[c] = std::uint8_t(DuzRound(double(sum[c]) / double(weights)));
            }
        }
    }
}

}  // namespace duz
