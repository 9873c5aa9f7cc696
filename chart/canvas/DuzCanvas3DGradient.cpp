// The device canvas's gradient fills: bands for the ten directions, the balance curve,
// the middle colour, radial rings and turned fills through a bitmap.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace duz {

namespace {
// Takes the plain mean of the three channels, so (200, 100, 0) becomes (100, 100, 100).
TColor greyOf(TColor c)
{
    // The callers read clNone as "no middle colour", so it must pass through unchanged; turned
    // into a grey it would switch on the split into two halves.
    if (c == clNone)
        return c;
    const int v = (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
    return RGBColor(v, v, v);
}
}  // namespace

// Picks the kind of fill in a fixed order: a turned gradient first, then radial, then two halves
// meeting at the middle colour, and last a plain run from start to end. Grey conversion comes
// after the angle test because the turned path hands the monochrome flag to its own canvas.
void TDuzCanvas3D::GradientFill(TCustomDuzGradient* Gradient, const TRect& Rect)
{
    if (Gradient->Angle() != 0) {
        RotatedGradientFill(Gradient, Rect);
        return;
    }
    TColor middle = Gradient->MidColor();
    TColor start = Gradient->StartColor();
    TColor end = Gradient->EndColor();
    if (FMonochrome) {
        middle = greyOf(middle);
        start = greyOf(start);
        end = greyOf(end);
    }
    const TGradientDirection direction = Gradient->Direction();
    if (direction == gdRadial) {
        GradientFill(Rect, start, end, gdRadial, Gradient->Balance(), Gradient->RadialX(), Gradient->RadialY());
        return;
    }
    // The diagonals skip this block and are drawn from start to end without the middle colour. The
    // halves share the edge my or mx, so odd sizes leave no gap: Top 0 and Bottom 101 give 0..50
    // and 50..101. Each half uses an even balance of 50, not the gradient's own.
    if (middle != clNone && direction != gdDiagonalUp && direction != gdDiagonalDown) {
        const int my = (Rect.Top + Rect.Bottom) / 2;
        const int mx = (Rect.Left + Rect.Right) / 2;
        const TRect upper{Rect.Left, Rect.Top, Rect.Right, my};
        const TRect lower{Rect.Left, my, Rect.Right, Rect.Bottom};
        const TRect left{Rect.Left, Rect.Top, mx, Rect.Bottom};
        const TRect right{mx, Rect.Top, Rect.Right, Rect.Bottom};
        switch (direction) {
        // The band fill puts its start colour at the bottom for gdTopBottom and at the right for
        // gdLeftRight, and the opposite two directions mirror that. The middle colour must
        // therefore be passed so that it lands on the shared edge of both halves.
        case gdTopBottom:
            GradientFill(upper, middle, end, direction, 50);
            GradientFill(lower, start, middle, direction, 50);
            return;
        case gdBottomTop:
            GradientFill(upper, start, middle, direction, 50);
            GradientFill(lower, middle, end, direction, 50);
            return;
        case gdLeftRight:
            GradientFill(left, middle, end, direction, 50);
            GradientFill(right, start, middle, direction, 50);
            return;
        case gdRightLeft:
            GradientFill(left, start, middle, direction, 50);
            GradientFill(right, middle, end, direction, 50);
            return;
        // The centre and corner directions have no halves to split, so they run from start to end
        // at balance 50.
        default:
            GradientFill(Rect, start, end, direction, 50);
            return;
        }
    }
    GradientFill(Rect, start, end, direction, Gradient->Balance(), 0, 0);
}

void TDuzCanvas3D::RotatedGradientFill(TCustomDuzGradient* Gradient, const TRect& Rect)
{
    const TSize size = Gradient->RotatedSize(Rect);
    TBitmap bitmap(size.Width, size.Height);
    {
        TDuzGradient flat;
        flat.Assign(Gradient);
        // An angle left on the copy would select the turned path again instead of the flat fill
        // needed here.
        flat.SetAngle(0);
        flat.SetVisible(true);
        // The inner block ends this canvas, detached from the bitmap's canvas, before the bitmap
        // is turned and drawn.
        TDuzCanvas3D temp;
        temp.SetUseBuffer(false);
        temp.InitWindow(bitmap.Canvas(), nullptr, clWhite, false, {0, 0, size.Width, size.Height});
        temp.SetMonochrome(Monochrome());
        flat.Draw(&temp, TRect{0, 0, size.Width, size.Height});
        temp.SetCanvas(nullptr);
    }
    // The rotation comes from the bitmap filters; without them the fill stays unrotated.
    if (DuzGradientRotate)
        DuzGradientRotate(Gradient, &bitmap);
    const int w = Rect.Right - Rect.Left;
    const int h = Rect.Bottom - Rect.Top;
    // Centred by its size after turning: the turn may swap or grow the sides.
    ClipRectangle(Rect);
    // Half of the extra size goes to each side: a bitmap 140 wide over a Rect 100 wide starts 20
    // pixels left of it, and the clip cuts off the overhang.
    Draw(Rect.Left - (bitmap.Width() - w) / 2, Rect.Top - (bitmap.Height() - h) / 2, &bitmap);
    UnClipRectangle();
}

void TDuzCanvas3D::GradientFill(const TRect& ARect, TColor StartColor, TColor EndColor,
                                TGradientDirection Direction, int Balance, int RadialX, int RadialY)
{
    TRect r = OrientRectangle(ARect);
    if (Direction == gdRadial) {
        TDuzGradient temp;
        temp.SetDirection(gdRadial);
        temp.SetStartColor(StartColor);
        temp.SetEndColor(EndColor);
        temp.SetBalance(Balance);
        temp.SetRadialX(RadialX);
        temp.SetRadialY(RadialY);
        temp.DrawRadial(this, r);
        return;
    }
    gdi::DC* dc = GetHandle();
    if (!dc)
        return;
    // The loops below start at the bottom, the right, the outer frame or the corner with step 0.
    // Swapping the colours here lets them serve the opposite directions too; for gdFromCenter it
    // puts the start colour in the centre.
    switch (Direction) {
    case gdBottomTop:
    case gdRightLeft:
    case gdFromCenter:
    case gdFromTopLeft:
    case gdFromBottomLeft:
        std::swap(StartColor, EndColor);
        break;
    default:
        break;
    }
    const int r0 = GetRValue(StartColor), g0 = GetGValue(StartColor), b0 = GetBValue(StartColor);
    const int dr = GetRValue(EndColor) - r0, dg = GetGValue(EndColor) - g0, db = GetBValue(EndColor) - b0;
    // Colour of step k out of n; n must not be 0, as the even case divides by it. Red 200 to 100
    // at k = 1, n = 3 gives 200 - 33 = 167. Other balances scale the channel differences by the
    // sigmoid curve instead.
    auto colorAt = [&](int k, int n) {
        if (Balance == 50)
            return RGBColor(r0 + k * dr / n, g0 + k * dg / n, b0 + k * db / n);
        const double x = DuzSigmoid(k, Balance, n);
        return RGBColor(r0 + DuzRound(dr * x), g0 + DuzRound(dg * x), b0 + DuzRound(db * x));
    };

    const int W = r.Right - r.Left;
    const int H = r.Bottom - r.Top;

    if (Direction == gdDiagonalUp || Direction == gdDiagonalDown) {
        // Areas above 8192 x 8192 pixels get no diagonal fill. The product is taken in double
        // because it could overflow an int.
        if (double(W) * H > 67108864.0)
            return;
        if (Direction == gdDiagonalDown) {
            --r.Top;
            --r.Bottom;
        }
        const int steps = W + H;
        const int n = std::max(1, std::min(255, steps - 1));
        const bool up = Direction == gdDiagonalUp;
        TDuzPen saved;
        saved.Assign(Pen());
        Pen()->SetWidth(1);
        Pen()->SetStyle(psSolid);
        Pen()->SetMode(pmCopy);
        // Both ends start in one corner. p runs along the horizontal edge and then the vertical
        // one, q the other way round; moving one pixel each per step keeps the lines at 45 degrees
        // until they meet in the opposite corner.
        TPoint p = up ? TPoint{r.Left, r.Bottom} : TPoint{r.Left, r.Top};
        TPoint q = p;
        for (int s = 0; s < steps; ++s) {
            Pen()->SetColor(colorAt(n * s / steps, n));
            Line(q, p);
            if (p.X < r.Right)
                ++p.X;
            else if (up ? p.Y > r.Top : p.Y < r.Bottom)
                p.Y += up ? -1 : 1;
            if (up ? q.Y > r.Top : q.Y < r.Bottom)
                q.Y += up ? -1 : 1;
            else if (q.X < r.Right)
                ++q.X;
        }
        Pen()->Assign(&saved);
        return;
    }

    // Band fills through the device brush colour.
    const gdi::LogBrush previousBrush = dc->Brush();
    gdi::LogBrush fast;
    fast.DCBrush = true;
    dc->SelectBrush(fast);
    // Remembers the colour last set, so neighbouring bands of the same shade skip the device call.
    TColor last = clNone;
    auto band = [&](int x, int y, int w, int h, TColor color) {
        if (color != last) {
            dc->SetDCBrushColor(color);
            last = color;
        }
        dc->PatBlt(x, y, w, h, gdi::PATCOPY);
    };

    switch (Direction) {
    case gdTopBottom:
    case gdBottomTop:
    case gdLeftRight:
    case gdRightLeft: {
        const bool vertical = Direction == gdTopBottom || Direction == gdBottomTop;
        const int extent = vertical ? H : W;
        const int bands = std::min(extent, 256);
        // The last band index is the divisor, so the first and last bands get the exact end
        // colours. An extent below two pixels leaves by the break, which still reaches the brush
        // restore.
        const int n = bands - 1;
        if (n <= 0)
            break;
        for (int i = 0; i < bands; ++i) {
            // A band's edge in 64 bits: a rectangle held at the far reach is wider than
            // an int can hold 256 times.
            const int e0 = int(std::int64_t(i) * extent / bands);
            const int e1 = int(std::int64_t(i + 1) * extent / bands);
            const TColor color = colorAt(i, n);
            // Band 0 lies at the bottom or right edge and later ones move away from it. Each
            // starts where the previous ended: with an extent of 1000, the first two cover 0..3
            // and 3..7.
            if (vertical)
                band(r.Left, r.Bottom - e1, W, e1 - e0, color);
            else
                band(r.Right - e1, r.Top, e1 - e0, H, color);
        }
        break;
    }
    case gdFromCenter: {
        const int n = std::max(1, W / 2 + H / 2);
        // A step of at least 1 is needed for the loop to advance and end.
        const int p = std::max(1, DuzGradientPrecision);
        int dx = 0, dy = 0;
        for (;;) {
            const TColor color = colorAt(dx + dy, n);
            band(r.Left + dx, r.Top + dy, p, H - 2 * dy, color);
            band(r.Right - dx - 1, r.Top + dy, p, H - 2 * dy, color);
            band(r.Left + dx, r.Top + dy, W - 2 * dx, p, color);
            band(r.Left + dx, r.Bottom - dy - p, W - 2 * dx, p, color);
            // Each inset stops at its own half while the other goes on, so a wide rectangle closes
            // vertically first and then keeps narrowing.
            if (dy < H / 2)
                dy += p;
            if (dx < W / 2)
                dx += p;
            if (dy >= H / 2 && dx >= W / 2)
                break;
        }
        break;
    }
    // Grows a block out of the corner: each pass adds a column beside it and a row at its far
    // side, coloured by i + j.
    case gdFromTopLeft:
    case gdFromBottomLeft: {
        const bool fromTop = Direction == gdFromTopLeft;
        const int y0 = fromTop ? r.Top : r.Bottom;
        int y = y0;
        const int n = std::max(1, W + H);
        int i = 0, j = 0;
        bool columnsDone = false;
        do {
            const TColor color = colorAt(i + j, n);
            if (!columnsDone && y != y0)
                band(r.Left + i - 1, std::min(y, y0), 1, std::abs(y - y0), color);
            if (j < H) {
                ++j;
                if (fromTop) {
                    if (i > 0)
                        band(r.Left, y, i, 1, color);
                    if (y < r.Bottom)
                        ++y;
                } else {
                    // Going up, y is the exclusive lower edge of the next row, hence y - 1.
                    if (i > 0)
                        band(r.Left, y - 1, i, 1, color);
                    if (y > r.Top)
                        --y;
                }
            }
            // If rows remain once i reaches W, the flag rises one pass later, so the last column
            // is drawn once and not repainted in later shades.
            if (i < W)
                ++i;
            else
                columnsDone = true;
        } while (!(j >= H && i >= W));
        break;
    }
    default:
        break;
    }
    // Later shapes rely on the brush that was selected before the bands.
    dc->SelectBrush(previousBrush);
}

}  // namespace duz
