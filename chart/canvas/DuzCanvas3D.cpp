// The device canvas: state, lines and shapes with their picture and gradient fills,
// the buffer bitmap, clipping and the projection. Text is in DuzCanvas3DText.cpp, the
// 3D solids in DuzSolids.cpp, gradient fills in DuzCanvas3DGradient.cpp.
#include "chart/canvas/DuzCanvas3D.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas.h"
#include "chart/canvas/DuzBlend.h"
#include "platform/gdi/GdiDC.h"

#include <QImage>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace duz {

namespace {
constexpr double MaxLimit = 1e-5;  // keeps the inverse projection free of division by zero
}  // namespace

DUZ_IMPLEMENT_CLASS(TDuzCanvas3D, TCanvas3D)

TDuzCanvas3D::TDuzCanvas3D()
{
    // Text zoom is on at 100 percent until InitWindow is given view options, which then replace
    // both values.
    FontZoom = 100.0;
    IZoomText = true;
}

TDuzCanvas3D::~TDuzCanvas3D()
{
    // The canvas is detached before the bitmap is freed, because it may be the bitmap's own
    // canvas.
    SetCanvas(nullptr);
    DeleteBitmap();
}

// ---------------------------------------------------------------------------------------
// Device state

gdi::DC* TDuzCanvas3D::GetHandle() const
{
    // Without a canvas there is no device. The drawing methods test for that and do nothing, and
    // the getters fall back to a fixed value.
    return FCanvas ? FCanvas->Handle() : nullptr;
}

TColor TDuzCanvas3D::GetBackColor() const
{
    gdi::DC* dc = GetHandle();
    return dc ? dc->GetBkColor() : clWhite;
}

void TDuzCanvas3D::SetBackColor(TColor Color)
{
    if (gdi::DC* dc = GetHandle())
        dc->SetBkColor(DuzColorToRGB(Color));
}

TCanvasBackMode TDuzCanvas3D::GetBackMode() const
{
    gdi::DC* dc = GetHandle();
    // The mode is cast straight from the device's number, and SetBackMode casts it back, so the
    // order of TCanvasBackMode (0 none, 1 transparent, 2 opaque) has to match the device's values.
    return dc ? TCanvasBackMode(dc->GetBkMode()) : cbmTransparent;
}

void TDuzCanvas3D::SetBackMode(TCanvasBackMode Mode)
{
    if (gdi::DC* dc = GetHandle())
        dc->SetBkMode(int(Mode));
}

int TDuzCanvas3D::GetTextAlign() const
{
    gdi::DC* dc = GetHandle();
    return dc ? int(dc->GetTextAlign()) : 0;
}

void TDuzCanvas3D::SetTextAlign(int Align)
{
    if (gdi::DC* dc = GetHandle())
        dc->SetTextAlign(unsigned(Align));
}

TColor TDuzCanvas3D::GetPixel(int X, int Y)
{
    gdi::DC* dc = GetHandle();
    return dc ? dc->GetPixel(X, Y) : clNone;
}

void TDuzCanvas3D::SetPixel(int X, int Y, TColor Value)
{
    if (gdi::DC* dc = GetHandle())
        dc->SetPixel(X, Y, DuzColorToRGB(Value));
}

void TDuzCanvas3D::SetMonochrome(bool Value)
{
    if (FMonochrome == Value)
        return;
    FMonochrome = Value;
    // A dirty buffer makes ReDrawBitmap and RenderToBitmap refuse, so the old colours are not
    // shown again from the buffer. ShowImage clears the flag after the next buffered drawing.
    FDirty = true;
    if (F3DOptions)
        F3DOptions->Repaint();
}

void TDuzCanvas3D::DisableRotation()
{
    // One level is remembered. A second call before EnableRotation would save the already cleared
    // flag, and the chart would then stay flat.
    FWas3D = FIs3D;
    FIs3D = false;
}

void TDuzCanvas3D::EnableRotation()
{
    FIs3D = FWas3D;
}

// Selects the device's own DC brush straight into the device, past the canvas's Brush object. The
// result is false when there is no device to select it into.
bool TDuzCanvas3D::CheckFastBrush()
{
    gdi::DC* dc = GetHandle();
    if (!dc)
        return false;
    gdi::LogBrush b;
    b.DCBrush = true;
    dc->SelectBrush(b);
    return true;
}

// ---------------------------------------------------------------------------------------
// Lines and polygons

void TDuzCanvas3D::MoveTo(int X, int Y)
{
    if (gdi::DC* dc = GetHandle())
        dc->MoveTo(X, Y);
}

void TDuzCanvas3D::LineTo(int X, int Y)
{
    if (gdi::DC* dc = GetHandle())
        dc->LineTo(X, Y);
}

void TDuzCanvas3D::SetFastLine(bool Value)
{
    // The device is looked up once here and kept, so that FastLineTo can skip the lookup for every
    // segment. FastLineTo does not check again which canvas is current; with nullptr it goes
    // through LineTo.
    IFastLine = Value ? GetHandle() : nullptr;
}

void TDuzCanvas3D::FastLineTo(int X, int Y)
{
    if (IFastLine)
        IFastLine->LineTo(X, Y);
    else
        LineTo(X, Y);
}

void TDuzCanvas3D::Polyline(const TPoint* Points, int Count)
{
    if (gdi::DC* dc = GetHandle())
        dc->Polyline(Points, Count);
}

namespace {
std::vector<TPoint> roundPoints(const TPointFloat* Points, int Count)
{
    // A negative count becomes an empty list; cast to size_t unchecked, it would ask for a huge
    // allocation.
    std::vector<TPoint> p(std::size_t(std::max(Count, 0)));
    for (int i = 0; i < Count; ++i)
        p[std::size_t(i)] = {DuzRound(Points[i].X), DuzRound(Points[i].Y)};
    return p;
}
}  // namespace

void TDuzCanvas3D::PolylineFloat(const TPointFloat* Points, int Count)
{
    const std::vector<TPoint> p = roundPoints(Points, Count);
    Polyline(p.data(), Count);
}

void TDuzCanvas3D::PolylineFloat(const TPoint3DFloat* Points, int Count)
{
    std::vector<TPointFloat> p(std::size_t(std::max(Count, 0)));
    for (int i = 0; i < Count; ++i) {
        p[std::size_t(i)] = {Points[i].x, Points[i].y};
        // The points are projected while still fractional and rounded in the next call, so
        // rounding happens once, on the final device position.
        Calculate3DPosition(p[std::size_t(i)], Points[i].z);
    }
    PolylineFloat(p.data(), Count);
}

// Stretches the brush's picture over the whole of R and reports whether there was one to draw. It
// does not clip, so for shapes other than a rectangle the caller sets the clip first and removes
// it afterwards.
bool TDuzCanvas3D::PictureFill(const TRect& R)
{
    if (!Brush()->HasGraphic() || !FCanvas)
        return false;
    FCanvas->StretchDraw(R, Brush()->Image()->Filtered());
    return true;
}

// Paints the brush's gradient over Bounds, cut to the shape that Clip sets. Clip has to add
// exactly one clip level, since one is undone here. On true the device brush has been left clear,
// so that the outline drawn next does not cover the gradient, and the caller decides whether to
// restore it.
template <class SetClip>
bool TDuzCanvas3D::ClippedGradientFill(const TRect& Bounds, SetClip Clip)
{
    if (!IsGradientVisible())
        return false;
    Clip();
    GradientFill(Brush()->Gradient(), Bounds);
    UnClipRectangle();
    FCanvas->Brush()->SetStyle(bsClear);
    return true;
}

void TDuzCanvas3D::Polygon(const TPoint* Points, int Count)
{
    gdi::DC* dc = GetHandle();
    if (!dc || Count <= 0)
        return;
    // Two brushes are in play: Brush() is the chart's and holds the picture and gradient,
    // FCanvas->Brush() is the one the device paints with. Clearing the second keeps the fill just
    // painted visible under the final dc->Polygon, which then adds the outline.
    if (Brush()->HasGraphic()) {
        const std::vector<TPoint> p(Points, Points + Count);
        ClipPolygon(Points, Count);
        PictureFill(PolygonBounds(p));
        UnClipRectangle();
        FCanvas->Brush()->SetStyle(bsClear);
    }
    if (IsGradientVisible()) {
        const std::vector<TPoint> p(Points, Points + Count);
        ClippedGradientFill(PolygonBounds(p), [&] { ClipPolygon(Points, Count); });
    }
    // The device brush stays clear after a fill pass, until the chart brush next changes.
    dc->Polygon(Points, Count);
}

void TDuzCanvas3D::PolygonFloat(const TPointFloat* Points, int Count)
{
    const std::vector<TPoint> p = roundPoints(Points, Count);
    Polygon(p.data(), Count);
}

void TDuzCanvas3D::PolygonFour()
{
    // IPoints is shared scratch space that PlaneWithZ and RectangleWithZ overwrite, so it has to
    // be filled right before this call.
    Polygon(IPoints.data(), 4);
}

void TDuzCanvas3D::Polygon3D(const TPoint3D* Points, int Count)
{
    std::vector<TPoint> p(std::size_t(std::max(Count, 0)));
    for (int i = 0; i < Count; ++i)
        p[std::size_t(i)] = Calculate3DPosition(Points[i].x, Points[i].y, Points[i].z);
    Polygon(p.data(), Count);
}

void TDuzCanvas3D::PlaneWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, const TPoint& P4, int Z)
{
    IPoints = {Calculate3DPosition(P1, Z), Calculate3DPosition(P2, Z), Calculate3DPosition(P3, Z),
               Calculate3DPosition(P4, Z)};
    PolygonFour();
}

void TDuzCanvas3D::RectangleWithZ(const TRect& Rect, int Z)
{
    // Once rotated, a rectangle is a general quadrilateral, so all four corners are projected.
    // They go round from the top left through the top right, because a crossed order would give a
    // bow tie.
    IPoints = {Calculate3DPosition(Rect.Left, Rect.Top, Z), Calculate3DPosition(Rect.Right, Rect.Top, Z),
               Calculate3DPosition(Rect.Right, Rect.Bottom, Z), Calculate3DPosition(Rect.Left, Rect.Bottom, Z)};
    PolygonFour();
}

// ---------------------------------------------------------------------------------------
// Shapes

void TDuzCanvas3D::Rectangle(int X0, int Y0, int X1, int Y1)
{
    gdi::DC* dc = GetHandle();
    if (!dc)
        return;
    const TRect r{X0, Y0, X1, Y1};
    bool gradientRan = false;
    // No clip is needed, as the picture's box is the shape itself. The device brush is cleared so
    // that dc->Rectangle below adds the outline without filling over the picture.
    if (PictureFill(r))
        FCanvas->Brush()->SetStyle(bsClear);
    // This tests the chart brush's style, which clearing the device brush above does not touch. A
    // gradient is therefore painted over a picture when the brush has both.
    if (Brush()->Style() != bsClear && IsGradientVisible()) {
        GradientFill(Brush()->Gradient(), r);
        FCanvas->Brush()->SetStyle(bsClear);
        gradientRan = true;
    }
    dc->Rectangle(X0, Y0, X1, Y1);
    if (gradientRan)
        FCanvas->Brush()->SetStyle(Brush()->Style());
}

void TDuzCanvas3D::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    gdi::DC* dc = GetHandle();
    if (!dc)
        return;
    const TRect r{X1, Y1, X2, Y2};
    if (Brush()->HasGraphic()) {
        // The qualified name picks the base's overload with corner rounding and bypasses virtual
        // dispatch. X3 and Y3 are the same rounding that is handed to the device for the outline,
        // so fill and outline share their corners.
        TDuzCanvas::ClipRectangle(r, X3, Y3);
        PictureFill(r);
        UnClipRectangle();
        FCanvas->Brush()->SetStyle(bsClear);
    }
    const bool gradientRan = ClippedGradientFill(r, [&] { TDuzCanvas::ClipRectangle(r, X3, Y3); });
    dc->RoundRect(X1, Y1, X2, Y2, X3, Y3);
    if (gradientRan)
        FCanvas->Brush()->SetStyle(Brush()->Style());
}

void TDuzCanvas3D::Ellipse(int X1, int Y1, int X2, int Y2)
{
    gdi::DC* dc = GetHandle();
    if (!dc)
        return;
    // An earlier fill pass may have left the device brush clear, as Polygon does, so its style is
    // first brought back in line with the chart brush. That style is then the one restored after a
    // gradient.
    if (FCanvas->Brush()->Style() != Brush()->Style())
        FCanvas->Brush()->SetStyle(Brush()->Style());
    const TBrushStyle deviceStyle = FCanvas->Brush()->Style();
    // The clip and the gradient reach one pixel further right and down than the box of the
    // outline: corners 0,0 and 100,100 give a fill box up to 101,101.
    const TRect r{X1, Y1, X2 + 1, Y2 + 1};
    const bool gradientRan = ClippedGradientFill(r, [&] { ClipEllipse(r); });
    dc->Ellipse(X1, Y1, X2, Y2);
    if (gradientRan)
        FCanvas->Brush()->SetStyle(deviceStyle);
}

void TDuzCanvas3D::Arc(int Left, int Top, int Right, int Bottom, int StartX, int StartY, int EndX, int EndY)
{
    if (gdi::DC* dc = GetHandle())
        dc->Arc(Left, Top, Right, Bottom, StartX, StartY, EndX, EndY);
}

void TDuzCanvas3D::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    // Equal radial points would make the device draw the whole ellipse, its gradient too.
    if (X3 == X4 && Y3 == Y4)
        return;
    gdi::DC* dc = GetHandle();
    if (!dc)
        return;
    // The slice is recorded as a path and turned into a clip region, so the gradient gets the same
    // edges as the dc->Pie below, which uses identical arguments and adds the outline.
    const bool gradientRan = ClippedGradientFill(TRect{X1, Y1, X2, Y2}, [&] {
        dc->BeginPath();
        dc->Pie(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
        dc->EndPath();
        SetCanvasRegion(dc, dc->PathToRegion(), gdi::RGN_AND);
    });
    dc->Pie(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    if (gradientRan)
        FCanvas->Brush()->SetStyle(Brush()->Style());
}

// Takes degrees, unlike Donut, and turns the two angles into the radial points that the point form
// of Pie expects.
void TDuzCanvas3D::Pie(const TRect& R, double StartAngle, double EndAngle)
{
    const double d = EndAngle - StartAngle;
    // A full turn has to be caught first: 0 and 360 give the same radial point and would otherwise
    // end as the single line meant for very thin slices.
    if (std::fabs(d - 360) < 0.05 && std::fabs(d) > 180) {
        Ellipse(R);
        return;
    }
    const double cx = (R.Left + R.Right) * 0.5, cy = (R.Top + R.Bottom) * 0.5;
    // Radial points a whole width out: only their direction matters to the device, and
    // the far points tell apart slices that would meet on the rim.
    auto radial = [&](double angle, double scale) {
        // Angles run counter-clockwise from three o'clock, and y is subtracted because device rows
        // grow downwards. For a box 0,0 to 100,100, angle 90 at scale 1 gives the point 50,-50,
        // straight above the centre and outside the box.
        const double rad = angle * DuzPiStep;
        return TPoint{DuzRound((R.Right - R.Left) * scale * std::cos(rad) + cx),
                      DuzRound(cy - (R.Bottom - R.Top) * scale * std::sin(rad))};
    };
    const TPoint s = radial(StartAngle, 1), e = radial(EndAngle, 1);
    if (s != e) {
        Pie(R.Left, R.Top, R.Right, R.Bottom, s.X, s.Y, e.X, e.Y);
        return;
    }
    // A slice too thin to tell its sides apart is a line from the centre to the rim.
    MoveTo(DuzRound(cx), DuzRound(cy));
    // Scale 0.5 is half the box's size, which lands on the rim itself: in a box 0,0 to 100,100,
    // angle 0 gives 100,50.
    LineTo(radial(StartAngle, 0.5));
}

void TDuzCanvas3D::Donut(int XCenter, int YCenter, int XRadius, int YRadius, double StartAngle, double EndAngle,
                         double HolePercent)
{
    // A ring sector as a path: the outer arc forwards, the hole's arc back. Angles in
    // radians, as on every canvas.
    gdi::DC* dc = GetHandle();
    if (!dc)
        return;
    const auto rim = [&](double a) {
        return TPoint{DuzRound(XRadius * std::cos(a)) + XCenter, YCenter - DuzRound(YRadius * std::sin(a))};
    };
    const TPoint S = rim(StartAngle);
    const TPoint E = rim(EndAngle);
    // The hole is a percentage of each radius, so it keeps the ellipse's proportions: 50 percent
    // of radii 80 and 60 gives 40 and 30.
    const int hx = DuzRound(HolePercent * XRadius * 0.01);
    const int hy = DuzRound(HolePercent * YRadius * 0.01);
    // A whole ring and a sector thinner than a pixel both end with S equal to E. The angles tell
    // them apart: a sweep within 0.01 radians of a full turn, or beyond it, counts as whole.
    const bool full = std::fabs(StartAngle - EndAngle) > 2 * kPi - 0.01;
    const int l = XCenter - XRadius, t = YCenter - YRadius, r = XCenter + XRadius, b = YCenter + YRadius;
    // The path begins at the current position, so the pen is placed on S before the path is built,
    // and again before the second build further down.
    MoveTo(S.X, S.Y);
    auto buildPath = [&] {
        dc->BeginPath();
        if (S != E || full) {
            // With no hole the inner arc would have an empty box, so the sector is an ordinary pie
            // with its sides meeting at the centre.
            if (HolePercent == 0) {
                dc->Pie(l, t, r, b, S.X, S.Y, E.X, E.Y);
            } else {
                ArcTo(l, t, r, b, S.X, S.Y, E.X, E.Y, false);
                // The inner arc runs from E back to S in the opposite direction, which lets the
                // closed path enclose the ring and not the hole. S and E lie on the outer rim, but
                // they serve here just to give the directions from the centre.
                ArcTo(XCenter - hx, YCenter - hy, XCenter + hx, YCenter + hy, E.X, E.Y, S.X, S.Y, true);
            }
        } else {
            LineTo(E.X, E.Y);
        }
        dc->EndPath();
    };
    buildPath();
    if (!IsGradientVisible()) {
        dc->StrokeAndFillPath();
        return;
    }
    // Converting the path to a region uses it up, as in GDI. After the gradient is painted through
    // that region and the clip undone, the path is built again and only stroked, so the brush does
    // not cover the gradient.
    SetCanvasRegion(dc, dc->PathToRegion(), gdi::RGN_AND);
    GradientFill(Brush()->Gradient(), TRect{l, t, r, b});
    UnClipRectangle();
    MoveTo(S.X, S.Y);
    buildPath();
    dc->StrokePath();
}

void TDuzCanvas3D::FillRect(const TRect& Rect)
{
    gdi::DC* dc = GetHandle();
    if (!dc)
        return;
    // A visible gradient replaces the plain fill entirely. No outline is drawn either way.
    if (IsGradientVisible()) {
        GradientFill(Brush()->Gradient(), Rect);
        return;
    }
    dc->FillRect(Rect, FCanvas->Brush()->LogBrush());
}

// Samples the ellipse into NumCirclePoints points, starting at the bottom and going first towards
// the right: a box 0,0 to 100,100 starts at 50,100. The step divides by one less than the count,
// so the last point falls back on the first and a polyline through them closes. With 5 points the
// step is 90 degrees.
void TDuzCanvas3D::GetCirclePoints(std::vector<TPointFloat>& P, int X1, int Y1, int X2, int Y2)
{
    const int n = NumCirclePoints;
    const float cx = float((X1 + X2) * 0.5);
    const float cy = float((Y1 + Y2) * 0.5);
    const float rx = float((X2 - X1) * 0.5);
    const float ry = float((Y2 - Y1) * 0.5);
    const float step = float((360.0 / (n - 1)) * 2 * kPi / 360.0);
    P.resize(std::size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        const float t = float(i) * step;
        P[std::size_t(i)] = {double(cx + rx * std::sin(t)), double(cy + ry * std::cos(t))};
    }
}

void TDuzCanvas3D::GetCirclePoints(std::vector<TPointFloat>& P, int X1, int Y1, int X2, int Y2, int Z)
{
    GetCirclePoints(P, X1, Y1, X2, Y2);
    for (auto& p : P)
        Calculate3DPosition(p, float(Z));
}

void TDuzCanvas3D::EllipseWithZ(int X1, int Y1, int X2, int Y2, int Z)
{
    // The oblique projection also holds in the front plane, as for every other shape.
    if (FIsOrthogonal) {
        // The orthogonal projection shifts and scales without turning anything, so the ellipse
        // keeps its axes and projecting two opposite corners is enough.
        const TPoint a = Calculate3DPosition(X1, Y1, Z);
        const TPoint b = Calculate3DPosition(X2, Y2, Z);
        Ellipse(a.X, a.Y, b.X, b.Y);
        return;
    }
    if (FIs3D) {
        std::vector<TPointFloat> p;
        // Rotation can skew the ellipse, so it is drawn as a many-sided polygon. The points are
        // taken unprojected here, as the depth is passed on to the drawing call. With a clear
        // brush just the outline is drawn, and that only if the pen is visible.
        GetCirclePoints(p, X1, Y1, X2, Y2);
        if (Brush()->Style() != bsClear)
            PolygonFloatWithZ(p, float(Z));
        else if (Pen()->Visible())
            PolylineWithZ(p, float(Z));
        return;
    }
    Ellipse(X1, Y1, X2 + 1, Y2 + 1);
}

// ---------------------------------------------------------------------------------------
// Pictures

void TDuzCanvas3D::Draw(int X, int Y, TGraphic* Graphic)
{
    if (!Graphic || Graphic->Empty() || !FCanvas)
        return;
    FCanvas->Draw(X, Y, Graphic);
}

void TDuzCanvas3D::StretchDraw(const TRect& Rect, TGraphic* Graphic)
{
    if (!Graphic || !FCanvas)
        return;
    if (Graphic->Empty())
        return;
    // The rectangle's corners may be swapped, so the size is taken without its sign.
    const int w = std::abs(Rect.Right - Rect.Left);
    const int h = std::abs(Rect.Bottom - Rect.Top);
    // Transparent pictures keep their transparency through the device's own stretch.
    if (StretchDrawQuality == sqLow || Graphic->Transparent() || w < 2 || h <= 2) {
        FCanvas->StretchDraw(Rect, Graphic);
        return;
    }
    TBitmap source;
    // A bitmap is assigned directly; other kinds of picture are first rendered to an image, since
    // SmoothStretch works from one bitmap to another.
    if (auto* bmp = dynamic_cast<TBitmap*>(Graphic))
        source.Assign(bmp);
    else
        source.SetImage(Graphic->ToImage());
    TBitmap dest(w, h);
    SmoothStretch(&source, &dest);
    // The smoothed copy already has its final size, so it is drawn unscaled from the real top
    // left, whichever way round the corners were given.
    FCanvas->Draw(std::min(Rect.Left, Rect.Right), std::min(Rect.Top, Rect.Bottom), &dest);
}

// ---------------------------------------------------------------------------------------
// Clipping

void TDuzCanvas3D::ClipRectangle(const TRect& Rect)
{
    ClipCanvas(FCanvas, Rect);
}

void TDuzCanvas3D::UnClipRectangle()
{
    UnClipCanvas(FCanvas);
}

void TDuzCanvas3D::ClipPolygon(const TPoint* Points, int NumPoints, bool DiffRegion)
{
    gdi::DC* dc = GetHandle();
    if (!dc)
        return;
    // Without points the clip still takes its level, so that undoing it keeps the clip that
    // was there before: an empty area lets nothing through, or cuts nothing out.
    QRegion region;
    if (Points && NumPoints > 0) {
        // Clip regions are in device pixels while the points are logical. The conversion works in
        // place, so it is done on a copy.
        std::vector<TPoint> device(Points, Points + NumPoints);
        dc->LPtoDP(device.data(), NumPoints);
        region = PolygonClipRegion(device.data(), NumPoints, dc->DeviceWidth(), dc->DeviceHeight());
    }
    SetCanvasRegion(dc, region, DiffRegion ? gdi::RGN_DIFF : gdi::RGN_AND);
}

void TDuzCanvas3D::ClipCube(const TRect& Rect, int MinZ, int MaxZ)
{
    if (FIs3D) {
        // In 3D the projected box has a many-sided outline, so the clip is the hull of its
        // corners. A flat chart gets a plain rectangle, pulled in by one pixel at the left, top
        // and bottom: 0,0 to 100,50 becomes 1,1 to 100,49.
        const std::vector<TPoint> hull = CubeHull(Rect, MinZ, MaxZ);
        ClipPolygon(hull.data(), int(hull.size()));
        return;
    }
    ClipRectangle({Rect.Left + 1, Rect.Top + 1, Rect.Right, Rect.Bottom - 1});
}

namespace {

// How far beyond the device a clip polygon is taken as it is. The toolkit makes a polygon's
// region one row at a time over all the rows it covers (and gives none past some 100,000
// rows); a box of a thousand series in 3D reaches tens of thousands of rows off the
// picture, and every series clipped to it again.
constexpr int kClipReach = 8192;

// The last clip region made, with the points and device size it was made from. It holds one entry,
// which is enough when many series clip to the same box in turn. The size of -1 matches no real
// device, so the first lookup misses.
struct KeptClipRegion {
    std::vector<TPoint> Points;
    int Width = -1;
    int Height = -1;
    QRegion Region;
};

KeptClipRegion& keptClipRegion()
{
    // Each thread has its own entry, so drawing on several threads needs no lock.
    thread_local KeptClipRegion kept;
    return kept;
}

// The polygon cut to the rectangle [Left, Right] x [Top, Bottom] (one side at a time).
std::vector<QPointF> CutToRect(std::vector<QPointF> Poly, double Left, double Top, double Right, double Bottom)
{
    // One pass against one side: it walks the edges, including the one from the last point back to
    // the first, keeps the points inside and adds a point where an edge crosses. Poly is replaced
    // by the result, so the next pass works on what is left. An empty polygon stays empty.
    auto cut = [&](auto Inside, auto Cross) {
        std::vector<QPointF> out;
        out.reserve(Poly.size() + 4);
        for (std::size_t i = 0; i < Poly.size(); ++i) {
            const QPointF& a = Poly[i];
            const QPointF& b = Poly[(i + 1) % Poly.size()];
            const bool ina = Inside(a), inb = Inside(b);
            if (ina)
                out.push_back(a);
            if (ina != inb)
                out.push_back(Cross(a, b));
        }
        Poly = std::move(out);
    };
    auto atX = [](double X) {
        return [X](const QPointF& a, const QPointF& b) {
            // Runs only for an edge with one end on each side, so the two x values differ and the
            // division is sound. From -10,0 to 10,20 with X at 0 the crossing is 0,10.
            return QPointF(X, a.y() + (b.y() - a.y()) * (X - a.x()) / (b.x() - a.x()));
        };
    };
    auto atY = [](double Y) {
        return [Y](const QPointF& a, const QPointF& b) {
            return QPointF(a.x() + (b.x() - a.x()) * (Y - a.y()) / (b.y() - a.y()), Y);
        };
    };
    cut([&](const QPointF& p) { return p.x() >= Left; }, atX(Left));
    cut([&](const QPointF& p) { return p.x() <= Right; }, atX(Right));
    cut([&](const QPointF& p) { return p.y() >= Top; }, atY(Top));
    cut([&](const QPointF& p) { return p.y() <= Bottom; }, atY(Bottom));
    return Poly;
}

}  // namespace

// Makes the region of a polygon given in device pixels, limited to the device's area, and
// remembers it for the next call on this thread. Count must not be negative.
QRegion PolygonClipRegion(const TPoint* Points, int Count, int Width, int Height)
{
    KeptClipRegion& kept = keptClipRegion();
    // The device size is part of the key because the region is cut to it. The lengths are compared
    // before std::equal, which would otherwise read past the shorter list.
    if (kept.Width == Width && kept.Height == Height && kept.Points.size() == std::size_t(Count) &&
        std::equal(Points, Points + Count, kept.Points.begin()))
        return kept.Region;
    // The limits are 64-bit so that adding the reach to a large size cannot overflow. A device 800
    // wide takes x from -8192 to 8992 as it is.
    const std::int64_t left = -kClipReach, top = -kClipReach;
    const std::int64_t right = std::int64_t(std::max(Width, 0)) + kClipReach;
    const std::int64_t bottom = std::int64_t(std::max(Height, 0)) + kClipReach;
    bool near = true;
    for (int i = 0; i < Count && near; ++i)
        near = Points[i].X >= left && Points[i].X <= right && Points[i].Y >= top && Points[i].Y <= bottom;
    QPolygon polygon;
    if (near) {
        polygon.reserve(Count);
        for (int i = 0; i < Count; ++i)
            polygon << QPoint(Points[i].X, Points[i].Y);
    } else {
        // Cut far out: the edges it crosses move by less than half a pixel there, and by
        // next to nothing on the picture.
        std::vector<QPointF> poly(static_cast<std::size_t>(Count));
        for (int i = 0; i < Count; ++i)
            poly[std::size_t(i)] = QPointF(Points[i].X, Points[i].Y);
        for (const QPointF& p : CutToRect(std::move(poly), double(left), double(top), double(right), double(bottom)))
            polygon << QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
    }
    // Fewer than three points enclose nothing, which also happens when the whole polygon lies
    // beyond the reach, so the region is empty. With the odd-even rule, parts that overlap twice
    // count as outside.
    kept.Region = polygon.size() > 2 ? QRegion(polygon, Qt::OddEvenFill).intersected(QRect(0, 0, Width, Height))
                                     : QRegion();
    kept.Points.assign(Points, Points + Count);
    kept.Width = Width;
    kept.Height = Height;
    return kept.Region;
}

// ---------------------------------------------------------------------------------------
// Buffer

void TDuzCanvas3D::SetBitmap(TBitmap* Value)
{
    (void)FBitmap.release();  // the previous bitmap is not freed here
    // The canvas takes ownership of Value, and DeleteBitmap will free it.
    FBitmap.reset(Value);
}

void TDuzCanvas3D::DeleteBitmap()
{
    // FCanvas may point at the canvas inside the bitmap and would dangle once the bitmap is gone.
    if (FBitmap && FCanvas == FBitmap->Canvas())
        FCanvas = nullptr;
    FBitmap.reset();
}

void TDuzCanvas3D::SetUseBuffer(bool Value)
{
    if (FBufferedDisplay == Value)
        return;
    FBufferedDisplay = Value;
    // With no bitmap yet, just the setting changes; InitWindow creates the bitmap for the next
    // drawing.
    if (!FBitmap)
        return;
    if (!Value) {
        // A bitmap that is to be kept stays in place, and the canvas goes on drawing into it.
        if (IKeepBitmap)
            return;
        DeleteBitmap();
        SetCanvas(nullptr);
        FDirty = true;
        return;
    }
    SetCanvas(FBitmap->Canvas());
}

// Prepares one drawing: takes the view options, works out the projection's angles and selects the
// target. It returns the rectangle to draw in, which starts at 0,0 when drawing goes through the
// buffer, while FBounds keeps the caller's rectangle. Projection has to follow, since it sets the
// centre, the zoom and the perspective.
TRect TDuzCanvas3D::InitWindow(TCanvas* DestCanvas, TView3DOptions* A3DOptions, TColor, bool Is3D,
                               const TRect& UserRect)
{
    FBounds = UserRect;
    F3DOptions = A3DOptions;
    if (F3DOptions) {
        FontZoom = F3DOptions->FontZoom();
        IZoomText = F3DOptions->ZoomText() != ztNo;
    }
    FIs3D = Is3D;
    FIsOrthogonal = false;
    IZoomFactor = 1;
    if (Is3D) {
        if (F3DOptions)
            FIsOrthogonal = F3DOptions->Orthogonal();
        if (FIsOrthogonal) {
            double a = F3DOptions->OrthoAngle();
            // Beyond 90 degrees the depth leans to the left and the angle is mirrored: 135 gives
            // IOrthoX -1 and an angle of 45.
            if (a > 90) {
                IOrthoX = -1;
                a = 180 - a;
            } else {
                IOrthoX = 1;
            }
            const double rad = a * DuzPiStep;
            // IOrthoY is the rise per unit of depth, the tangent of the angle: 45 degrees gives 1,
            // 30 about 0.58. Close to 90 the tangent grows without bound, so 1 is used there.
            IOrthoY = std::cos(rad) < 0.01 ? 1 : std::sin(rad) / std::cos(rad);
        }
        CalcTrigValues();
    }

    TRect result = UserRect;
    if (FBufferedDisplay) {
        if (!FBitmap)
            FBitmap = std::make_unique<TBitmap>();
        const int w = UserRect.Right - UserRect.Left;
        const int h = UserRect.Bottom - UserRect.Top;
        // The buffer is kept from one drawing to the next and resized only when the size differs.
        if (FBitmap->Width() != w || FBitmap->Height() != h)
            FBitmap->SetSize(w, h);
        FBitmap->Canvas()->OnChange = nullptr;
        SetCanvas(FBitmap->Canvas());
        result = {0, 0, w, h};
    } else {
        SetCanvas(DestCanvas);
    }
    SetBackMode(cbmOpaque);
    return result;
}

void TDuzCanvas3D::TransferBitmap(int X, int Y, TCanvas* ACanvas)
{
    if (!FBitmap || !ACanvas || !ACanvas->Handle())
        return;
    ACanvas->Handle()->BitBlt(X, Y, FBitmap->Width(), FBitmap->Height(), *FBitmap->DC(), 0, 0, gdi::SRCCOPY);
}

// Ends a drawing begun by InitWindow: the buffer, if used, is copied to the destination and counts
// as up to date from then on. The canvas then leaves the buffer for DefaultCanvas, which is where
// ReDrawBitmap later copies it.
void TDuzCanvas3D::ShowImage(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& UserRect)
{
    if (FBufferedDisplay && FBitmap) {
        TransferBitmap(UserRect.Left, UserRect.Top, DestCanvas);
        FDirty = false;
    }
    SetCanvas(DefaultCanvas);
}

bool TDuzCanvas3D::GetSupportsXORMode() const
{
    if (Metafiling)
        return false;
    // XOR drawing combines with the pixels already there, so the device needs an image behind it;
    // a metafile being recorded is ruled out above.
    const gdi::DC* dc = GetHandle();
    return dc && dc->Image();
}

// Repeats the last drawing from the buffer. False means that there is no current one and the
// caller has to draw the chart again.
bool TDuzCanvas3D::ReDrawBitmap()
{
    if (FDirty || !FBitmap)
        return false;
    TransferBitmap(0, 0, FCanvas);
    return true;
}

bool TDuzCanvas3D::RenderToBitmap(TBitmap*& ABitmap, const TRect& R)
{
    // The buffer can stand in for a new drawing only if it is current and the request covers
    // exactly its area from 0,0.
    if (FDirty || !FBufferedDisplay || !FBitmap || !(R == TRect{0, 0, FBitmap->Width(), FBitmap->Height()}))
        return false;
    // A null ABitmap is filled in with a new bitmap, which the caller then has to free.
    if (!ABitmap)
        ABitmap = new TBitmap();
    ABitmap->Assign(FBitmap.get());
    return true;
}

// ---------------------------------------------------------------------------------------
// Projection

void TDuzCanvas3D::CalcTrigValues()
{
    // The orthogonal projection uses only IOrthoX and IOrthoY, so no rotation terms are needed.
    if (FIsOrthogonal)
        return;
    double e = 0, r = 0, t = 0;
    if (F3DOptions) {
        e = F3DOptions->ElevationFloat();
        r = F3DOptions->RotationFloat();
        t = F3DOptions->Tilt();
    }
    // Perspective is switched off here and set again by CalcPerspective, so this has to run before
    // Projection.
    IHasPerspec = false;
    IZoomPerspec = 0;
    s1 = std::sin(-e * DuzPiStep);
    c1 = std::cos(-e * DuzPiStep);
    s2 = std::sin(-r * DuzPiStep);
    c2 = std::cos(-r * DuzPiStep);
    IHasTilt = t != 0;
    s3 = std::sin(t * DuzPiStep);
    c3 = std::cos(t * DuzPiStep);
    c2s3 = c2 * s3;
    // The floor of MaxLimit keeps this from reaching zero: at a rotation of 90 degrees c2 is
    // practically 0, and the product becomes 1e-5.
    c2c3 = std::max(c2 * c3, MaxLimit);
    tempXX = std::max(s1 * s2 * s3 + c1 * c3, MaxLimit);
    tempYX = c3 * s1 * s2 - c1 * s3;
    tempXZ = c1 * s2 * s3 - s1 * c3;
    tempYZ = c1 * c3 * s2 + s1 * s3;
}

void TDuzCanvas3D::CalcPerspective(const TRect& Rect)
{
    IHasPerspec = F3DOptions && F3DOptions->Perspective() > 0;
    // Dividing by the width makes the effect independent of the chart's size, and the lower bound
    // of 1 covers an empty rectangle. Perspective 60 at zoom 1 and width 500 gives 0.001.
    // IZoomFactor is read here, so it has to be set before.
    if (IHasPerspec)
        IZoomPerspec = F3DOptions->Perspective() * IZoomFactor * (1.0 / 120.0) / std::max(Rect.Right - Rect.Left, 1);
}

void TDuzCanvas3D::Projection(int MaxDepth, const TRect&, const TRect& Rect)
{
    // FXCenter is the pivot in chart coordinates. XCenterOffset, which starts equal, is where the
    // pivot lands on the device, so scrolling moves the picture without changing what it turns
    // about. The sum is made in 64 bits because two large coordinates could overflow an int.
    FXCenter = SaturatedInt((std::int64_t(Rect.Left) + Rect.Right) / 2 + DuzRound(RotationCenter.x));
    FYCenter = SaturatedInt((std::int64_t(Rect.Top) + Rect.Bottom) / 2 + DuzRound(RotationCenter.y));
    FZCenter = DuzRound(MaxDepth * 0.5 + RotationCenter.z);
    XCenterOffset = FXCenter;
    YCenterOffset = FYCenter;
    if (!F3DOptions)
        return;
    XCenterOffset = SaturatedAdd(XCenterOffset, F3DOptions->HorizOffset());
    YCenterOffset = SaturatedAdd(YCenterOffset, F3DOptions->VertOffset());
    // A flat chart keeps the zoom of 1 that InitWindow set.
    if (FIs3D)
        IZoomFactor = F3DOptions->ZoomFloat() * 0.01;
    CalcPerspective(Rect);
}

void TDuzCanvas3D::Calc3DPos(int& x, int& y, int z)
{
    // Points far outside the chart (a value far off its axis, clamped to the int range)
    // are measured from the centre in floating point and land at the range's ends.
    const double dx = double(x) - FXCenter;
    const double dy = double(y) - FYCenter;
    if (FIsOrthogonal) {
        if (z == 0) {
            x = SaturatedAdd(DuzRound(dx * IZoomFactor), XCenterOffset);
            y = SaturatedAdd(DuzRound(dy * IZoomFactor), YCenterOffset);
        } else {
            // Depth moves a point sideways by IOrthoX and up by IOrthoY per unit: at 45 degrees a
            // depth of 20 shifts it 20 right and 20 up, before the zoom.
            x = SaturatedAdd(DuzRound((dx + z * IOrthoX) * IZoomFactor), XCenterOffset);
            y = SaturatedAdd(DuzRound((dy - z * IOrthoY) * IZoomFactor), YCenterOffset);
        }
        return;
    }
    if (!FIs3D)
        return;
    const double dz = double(z) - FZCenter;
    const double t = dz * c2 - dx * s2;
    // The denominator grows with the distance from the viewer, so farther points shrink towards
    // the centre. With rotation 60, no elevation and IZoomPerspec 0.001, dx 100 at the centre
    // depth gives a = 50 and t = 86.6, so at zoom 1 x lands about 46 from the centre instead of
    // 50.
    const double f = IHasPerspec ? IZoomFactor / ((t * c1 + dy * s1) * IZoomPerspec + 1) : IZoomFactor;
    const double a = dx * c2 + dz * s2;
    const double b = dy * c1 - t * s1;
    if (IHasTilt) {
        // Tilt turns the already projected point within the picture plane, which is why it comes
        // last and does not affect the perspective factor.
        x = SaturatedAdd(DuzRound((a * c3 - b * s3) * f), XCenterOffset);
        y = SaturatedAdd(DuzRound((b * c3 + a * s3) * f), YCenterOffset);
    } else {
        x = SaturatedAdd(DuzRound(a * f), XCenterOffset);
        y = SaturatedAdd(DuzRound(b * f), YCenterOffset);
    }
}

TPoint TDuzCanvas3D::Calculate3DPosition(int x, int y, int z)
{
    Calc3DPos(x, y, z);
    return {x, y};
}

void TDuzCanvas3D::Calculate3DPosition(TPointFloat& P, float zPos)
{
    // Single precision for the intermediate values, as the device canvas computes them.
    const float zoom = float(IZoomFactor);
    if (FIsOrthogonal) {
        float x = float(P.X) - float(FXCenter);
        float y = float(P.Y) - float(FYCenter);
        if (zPos != 0) {
            x += zPos * float(IOrthoX);
            y -= zPos * float(IOrthoY);
        }
        P.X = x * zoom + float(XCenterOffset);
        P.Y = y * zoom + float(YCenterOffset);
        return;
    }
    if (!FIs3D) {
        P.X = (float(P.X) - float(FXCenter)) * zoom + float(XCenterOffset);
        P.Y = (float(P.Y) - float(FYCenter)) * zoom + float(YCenterOffset);
        return;
    }
    const float dz = zPos - float(FZCenter);
    const float dx = float(P.X) - float(FXCenter);
    const float dy = float(P.Y) - float(FYCenter);
    const float fc1 = float(c1), fs1 = float(s1), fc2 = float(c2), fs2 = float(s2);
    // Without tilt the factors 1 and 0 reduce the shared formula at the end to the untilted one,
    // so no separate branch is needed.
    const float fc3 = IHasTilt ? float(c3) : 1.0f;
    const float fs3 = IHasTilt ? float(s3) : 0.0f;
    const float t = dz * fc2 - dx * fs2;
    const float f = IHasPerspec ? zoom / ((t * fc1 + dy * fs1) * float(IZoomPerspec) + 1) : zoom;
    const float a = dx * fc2 + dz * fs2;
    const float b = dy * fc1 - t * fs1;
    P.X = (a * fc3 - b * fs3) * f + float(XCenterOffset);
    P.Y = (b * fc3 + a * fs3) * f + float(YCenterOffset);
}

void TDuzCanvas3D::Calculate2DPosition(int& x, int& y, int z)
{
    // With a zoom of zero everything falls on one point and cannot be undone, so x and y stay as
    // they were.
    if (IZoomFactor == 0)
        return;
    const double inv = 1.0 / IZoomFactor;
    if (FIsOrthogonal) {
        // Reverses Calc3DPos step by step. With zoom 2, depth 10, IOrthoX 1 and centres at 0, x =
        // 5 was drawn at 30, and 30 / 2 - 10 gives 5 again.
        x = SaturatedAdd(DuzRound((double(x) - XCenterOffset) * inv - z * IOrthoX), FXCenter);
        y = SaturatedAdd(DuzRound((double(y) - YCenterOffset) * inv + z * IOrthoY), FYCenter);
        return;
    }
    if (!FIs3D)
        return;
    // The exact inverse of the rotation (perspective ignored): undo the tilt, then
    // solve the rotation for x and the elevation for y at the given depth.
    auto guarded = [](double v) { return std::fabs(v) < MaxLimit ? (v < 0 ? -MaxLimit : MaxLimit) : v; };
    const double sx = (double(x) - XCenterOffset) * inv;
    const double sy = (double(y) - YCenterOffset) * inv;
    const double a = IHasTilt ? sx * c3 + sy * s3 : sx;
    const double b = IHasTilt ? -sx * s3 + sy * c3 : sy;
    const double dz = double(z) - FZCenter;
    // The order matters: dx comes from the rotated x alone, t needs dx, and dy needs t.
    const double dx = (a - dz * s2) / guarded(c2);
    const double t = dz * c2 - dx * s2;
    const double dy = (b + t * s1) / guarded(c1);
    x = SaturatedAdd(DuzRound(dx), FXCenter);
    y = SaturatedAdd(DuzRound(dy), FYCenter);
}

}  // namespace duz
