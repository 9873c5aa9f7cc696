// Lines, shapes, arcs, pies, polygons, curves and paths of the antialiasing canvas,
// with the XOR fallback, the clip stack and the entity transforms.
#include "chart/canvas/GDIPlusCanvas.h"

#include "chart/canvas/Bitmap.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdiplus/GdiPlusGraphics.h"

#include <QPaintDevice>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace duz {

namespace {

gdiplus::RectF rectF(int x, int y, int w, int h)
{
    return {float(x), float(y), float(w), float(h)};
}

// A negative Count gives an empty vector instead of a huge size.
std::vector<gdiplus::PointF> toPointsF(const TPoint* Points, int Count)
{
    std::vector<gdiplus::PointF> out(std::size_t(std::max(0, Count)));
    for (int i = 0; i < Count; ++i)
        out[std::size_t(i)] = {float(Points[i].X), float(Points[i].Y)};
    return out;
}

std::vector<gdiplus::PointF> toPointsF(const TPointFloat* Points, int Count)
{
    std::vector<gdiplus::PointF> out(std::size_t(std::max(0, Count)));
    for (int i = 0; i < Count; ++i)
        out[std::size_t(i)] = {float(Points[i].X), float(Points[i].Y)};
    return out;
}

std::vector<TPointFloat> toFloat(const TPoint* Points, int Count)
{
    std::vector<TPointFloat> out(std::size_t(std::max(0, Count)));
    for (int i = 0; i < Count; ++i)
        out[std::size_t(i)] = {double(Points[i].X), double(Points[i].Y)};
    return out;
}

// Sorts the corners, so that right minus left and bottom minus top are never negative.
TRect ordered(int X0, int Y0, int X1, int Y1)
{
    return {std::min(X0, X1), std::min(Y0, Y1), std::max(X0, X1), std::max(Y0, Y1)};
}
}  // namespace

bool TGDIPlusCanvas::XORMode() const
{
    const TPenMode mode = const_cast<TGDIPlusCanvas*>(this)->Pen()->Mode();
    return mode == pmXor || mode == pmNotXor;
}

// Takes the brush over and destroys it on return. A null brush or missing graphics draws nothing.
void TGDIPlusCanvas::fillWith(std::unique_ptr<gdiplus::Brush> B, const gdiplus::GraphicsPath& P)
{
    if (gdiplus::Graphics* g = GetGraphics(); g && B)
        g->FillPath(*B, P);
}

// --- XOR fallback

void TGDIPlusCanvas::CheckXorCanvas()
{
    // Bound on first use only; a reference canvas that is already set is kept.
    if (!IXORCanvas->ReferenceCanvas())
        IXORCanvas->SetCanvas(FCanvas);
}

void TGDIPlusCanvas::XORLine(int X0, int Y0, int X1, int Y1)
{
    // The pen is handed over before each line, so the XOR canvas follows changes made to this
    // canvas's pen in between.
    CheckXorCanvas();
    IXORCanvas->AssignVisiblePenColor(Pen(), Pen()->Color());
    IXORCanvas->Line(X0, Y0, X1, Y1);
}

void TGDIPlusCanvas::XORRectangle(const TRect& R)
{
    CheckXorCanvas();
    IXORCanvas->AssignBrush(Brush(), Brush()->BackColor(), Brush()->Color());
    IXORCanvas->AssignVisiblePenColor(Pen(), Pen()->Color());
    IXORCanvas->Rectangle(R);
}

// --- lines and points

void TGDIPlusCanvas::MoveTo(int X, int Y)
{
    FX = X;
    FY = Y;
}

void TGDIPlusCanvas::LineTo(int X, int Y)
{
    // The pattern used throughout: FGPPen is dereferenced only after HasPen has answered yes for
    // the bounds of the figure.
    if (HasPen(TRect{FX, FY, X, Y})) {
        if (XORMode())
            XORLine(FX, FY, X, Y);
        else if (gdiplus::Graphics* g = GetGraphics())
            g->DrawLine(*FGPPen, float(FX), float(FY), float(X), float(Y));
    }
    // The position moves even when nothing was drawn, so that the next LineTo starts where the
    // caller expects it.
    FX = X;
    FY = Y;
}

void TGDIPlusCanvas::FastLineTo(int X, int Y)
{
    // Takes FGPPen as the last call left it, with neither HasPen nor the XOR branch. The caller
    // must have the right pen in place already; without one only the position moves.
    if (FGPPen)
        if (gdiplus::Graphics* g = GetGraphics())
            g->DrawLine(*FGPPen, float(FX), float(FY), float(X), float(Y));
    FX = X;
    FY = Y;
}

void TGDIPlusCanvas::Line(int X0, int Y0, int X1, int Y1)
{
    // Only the bounds are sorted. The line keeps its direction, and the position ends at the
    // second point as given.
    if (HasPen(ordered(X0, Y0, X1, Y1))) {
        if (XORMode())
            XORLine(X0, Y0, X1, Y1);
        else if (gdiplus::Graphics* g = GetGraphics())
            g->DrawLine(*FGPPen, float(X0), float(Y0), float(X1), float(Y1));
    }
    FX = X1;
    FY = Y1;
}

void TGDIPlusCanvas::DoHorizLine(int X0, int X1, int Y)
{
    // Goes through Line, so the XOR branch and the position update hold here too.
    Line(X0, Y, X1, Y);
}

void TGDIPlusCanvas::DoVertLine(int X, int Y0, int Y1)
{
    Line(X, Y0, X, Y1);
}

// A line between two projected points; the pen's fill spans Bounds, which runs from
// the first point towards the second as the caller gives it.
void TGDIPlusCanvas::Line3D(const TPoint& P0, const TPoint& P1, const TRect& Bounds)
{
    if (HasPen(Bounds)) {
        if (XORMode())
            XORLine(P0.X, P0.Y, P1.X, P1.Y);
        else if (gdiplus::Graphics* g = GetGraphics())
            g->DrawLine(*FGPPen, float(P0.X), float(P0.Y), float(P1.X), float(P1.Y));
    }
    FX = P1.X;
    FY = P1.Y;
}

void TGDIPlusCanvas::HorizLine3D(int Left, int Right, int Y, int Z)
{
    const TPoint p0 = Calculate3DPosition(Left, Y, Z), p1 = Calculate3DPosition(Right, Y, Z);
    // The bounds have no height, as both corners take p0.Y, while the line itself still ends at
    // p1.
    Line3D(p0, p1, TRect{p0.X, p0.Y, p1.X, p0.Y});
}

void TGDIPlusCanvas::VertLine3D(int X, int Top, int Bottom, int Z)
{
    const TPoint p0 = Calculate3DPosition(X, Top, Z), p1 = Calculate3DPosition(X, Bottom, Z);
    Line3D(p0, p1, TRect{p0.X, p0.Y, p1.X, p1.Y});
}

void TGDIPlusCanvas::ZLine3D(int X, int Y, int Z0, int Z1)
{
    const TPoint p0 = Calculate3DPosition(X, Y, Z0), p1 = Calculate3DPosition(X, Y, Z1);
    Line3D(p0, p1, TRect{p0.X, p0.Y, p1.X, p1.Y});
}

void TGDIPlusCanvas::LineWithZ(int X0, int Y0, int X1, int Y1, int Z)
{
    // Calc3DPos overwrites the coordinates in place, so the bounds, the line and the stored
    // position below are all in screen units.
    Calc3DPos(X0, Y0, Z);
    Calc3DPos(X1, Y1, Z);
    if (HasPen(ordered(X0, Y0, X1, Y1)))
        if (gdiplus::Graphics* g = GetGraphics())
            g->DrawLine(*FGPPen, float(X0), float(Y0), float(X1), float(Y1));
    FX = X1;
    FY = Y1;
}

void TGDIPlusCanvas::MoveTo3D(int X, int Y, int Z)
{
    // FZ keeps the depth as given, whereas FX and FY receive the projected point.
    FZ = Z;
    Calc3DPos(X, Y, Z);
    MoveTo(X, Y);
}

void TGDIPlusCanvas::LineTo3D(int X, int Y, int Z)
{
    // The point is projected first, and LineTo then draws from the projected position that
    // MoveTo3D or an earlier line left in FX and FY.
    const TPoint p = Calculate3DPosition(X, Y, Z);
    LineTo(p.X, p.Y);
}

void TGDIPlusCanvas::SetPixel(int X, int Y, TColor Value)
{
    // A pixel may be set before any line was drawn, when there is no pen yet.
    if (!FGPPen)
        FGPPen = std::make_unique<gdiplus::Pen>(GDIPColor(Value), float(Pen()->Width()));
    FGPPen->SetColor(GDIPColor(Value));
    // A pixel is a stroke one unit long: (10, 5) becomes a line from x 10 to x 11 at y 5.
    if (gdiplus::Graphics* g = GetGraphics())
        g->DrawLine(*FGPPen, float(X), float(Y), float(X + 1), float(Y));
}

void TGDIPlusCanvas::SetPixel3D(int X, int Y, int Z, TColor Value)
{
    Calc3DPos(X, Y, Z);
    SetPixel(X, Y, Value);
}

// --- rectangles and ellipses

void TGDIPlusCanvas::Rectangle(int X0, int Y0, int X1, int Y1)
{
    const TRect R = ordered(X0, Y0, X1, Y1);
    // In XOR mode the other canvas draws both fill and outline, so nothing below may run as well.
    if (XORMode()) {
        XORRectangle(R);
        return;
    }
    gdiplus::Graphics* g = GetGraphics();
    if (!g)
        return;
    if (Brush()->Style() != bsClear) {
        TDuzPen* pen = Pen();
        // The stroke is centred on the edge, so half of its width lies inside. With a pen of 4, a
        // rectangle from 10 to 50 is filled from 12 to 48, and a see-through pen does not cover
        // the fill.
        if (pen->Visible() && pen->Style() != psClear && pen->Width() > 1) {
            // The fill stays inside the stroke.
            const double half = pen->Width() * 0.5;
            const TRectFloat inner{R.Left + half, R.Top + half, R.Right - half, R.Bottom - half};
            g->FillRectangle(*GBrush(Brush(), inner), {float(inner.Left), float(inner.Top),
                                                       float(inner.Right - inner.Left), float(inner.Bottom - inner.Top)});
        } else {
            g->FillRectangle(*GBrush(R), rectF(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top));
        }
    }
    if (HasPen(R))
        g->DrawRectangle(*FGPPen, rectF(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top));
}

void TGDIPlusCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    const TRect R{X1, Y1, X2, Y2};
    // The pen is taken before the fill because the fill's size depends on whether there will be a
    // stroke.
    gdiplus::Pen* pen = HasPen(R);
    gdiplus::Graphics* g = GetGraphics();
    if (!g)
        return;
    if (Brush()->Style() != bsClear) {
        if (pen && Pen()->Width() > 1) {
            const double half = Pen()->Width() * 0.5;
            const TRectFloat inner{X1 + half, Y1 + half, X2 - half, Y2 - half};
            g->FillEllipse(*GBrush(Brush(), inner), {float(inner.Left), float(inner.Top),
                                                     float(inner.Right - inner.Left), float(inner.Bottom - inner.Top)});
        } else {
            g->FillEllipse(*GBrush(R), rectF(X1, Y1, X2 - X1, Y2 - Y1));
        }
    }
    if (!pen)
        return;
    if (XORMode()) {
        CheckXorCanvas();
        IXORCanvas->AssignBrush(Brush(), Brush()->BackColor(), Brush()->Color());
        IXORCanvas->AssignVisiblePenColor(Pen(), Pen()->Color());
        IXORCanvas->Ellipse(X1, Y1, X2, Y2);
        return;
    }
    g->DrawEllipse(*pen, rectF(X1, Y1, X2 - X1, Y2 - Y1));
}

void TGDIPlusCanvas::FillRect(const TRect& Rect)
{
    // Fills only: the pen plays no part here, so the fill always covers the full rectangle.
    if (Brush()->Style() == bsClear)
        return;
    if (gdiplus::Graphics* g = GetGraphics())
        g->FillRectangle(*GBrush(Rect), rectF(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top));
}

void TGDIPlusCanvas::AddRoundRect(gdiplus::GraphicsPath& P, const TRect& R, int X, int Y)
{
    // X and Y are corner diameters, rounded down to even, at least 1 and at most the side: 7
    // becomes 6, 1 stays 1, and 30 on a side of 20 becomes 20.
    int w = std::max(1, 2 * (X / 2));
    int h = std::max(1, 2 * (Y / 2));
    w = std::min(w, std::abs(R.Right - R.Left));
    h = std::min(h, std::abs(R.Bottom - R.Top));
    // Clockwise from the top right corner. Consecutive arcs are joined by straight lines, so three
    // sides come by themselves and CloseFigure adds the top one; another order would cross the
    // figure.
    P.AddArc(float(R.Right - w), float(R.Top), float(w), float(h), 270, 90);
    P.AddArc(float(R.Right - w), float(R.Bottom - h), float(w), float(h), 0, 90);
    P.AddArc(float(R.Left), float(R.Bottom - h), float(w), float(h), 90, 90);
    P.AddArc(float(R.Left), float(R.Top), float(w), float(h), 180, 90);
    P.CloseFigure();
}

// Gives the caller a path of its own, unlike FrameOutline, whose path is shared.
std::unique_ptr<gdiplus::GraphicsPath> TGDIPlusCanvas::RoundRectPath(const TRect& R, int X, int Y)
{
    auto p = std::make_unique<gdiplus::GraphicsPath>();
    AddRoundRect(*p, R, X, Y);
    return p;
}

gdiplus::GraphicsPath& TGDIPlusCanvas::FrameOutline(const TRect& R, int X, int Y)
{
    // One path serves all frames and is rewound for each. The returned reference holds the outline
    // only until the next call, so it must be used at once and not kept.
    if (!IFrameOutline)
        IFrameOutline = std::make_unique<gdiplus::GraphicsPath>();
    IFrameOutline->Rewind();
    AddRoundRect(*IFrameOutline, R, X, Y);
    return *IFrameOutline;
}

void TGDIPlusCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    TRect R{X1, Y1, X2, Y2};
    // Without antialiasing the right and bottom edges move in by one: 0, 0, 100, 50 is drawn as 0,
    // 0, 99, 49.
    if (!FAnti) {
        --R.Right;
        --R.Bottom;
    }
    gdiplus::Graphics* g = GetGraphics();
    if (!g)
        return;
    const bool filled = Brush()->Style() != bsClear;
    // The path is built only when LayCachedFrameFill returns false; true means the fill needs no
    // further drawing.
    if (filled && !LayCachedFrameFill(R, X3, Y3))
        g->FillPath(*GBrush(R), FrameOutline(R, X3, Y3));
    // The outline follows the fill so that it lies on top. FrameOutline is called again because
    // the fill may have skipped building the path.
    if (gdiplus::Pen* pen = HasPen(R); pen && !LayCachedFrameOutline(R, X3, Y3, *pen))
        g->DrawPath(*pen, FrameOutline(R, X3, Y3));
}

void TGDIPlusCanvas::RoundRectWithZ(const TRect& R, int X, int Y, int Z)
{
    // RoundRect takes only an upright rectangle, so in a projection that is not orthogonal the
    // frame is drawn with square corners by RectangleWithZ.
    if (!FIsOrthogonal) {
        RectangleWithZ(R, Z);
        return;
    }
    const TRect r = CalcRect3D(R, Z);
    RoundRect(r.Left, r.Top, r.Right, r.Bottom, X, Y);
}

// --- arcs, pies and donuts (counter-clockwise degrees; the layer turns clockwise)

void TGDIPlusCanvas::Arc(int Left, int Top, int Right, int Bottom, float StartAngle, float EndAngle)
{
    if (!HasPen(TRect{Left, Top, Right, Bottom}))
        return;
    // Both signs flip to turn the other way round: 0 to 90 becomes start 0 and sweep -90, the
    // quarter from the right up to the top. Swapped corners are put in order here.
    if (gdiplus::Graphics* g = GetGraphics())
        g->DrawArc(*FGPPen, rectF(Left, std::min(Top, Bottom), std::abs(Right - Left), std::abs(Bottom - Top)),
                   -StartAngle, -(EndAngle - StartAngle));
}

void TGDIPlusCanvas::Arc(int Left, int Top, int Right, int Bottom, int StartX, int StartY, int EndX, int EndY)
{
    if (Pen()->Style() == psClear)
        return;
    float start = 0, end = 0;
    // Turns the two points into start and end angles, which the overload above then draws.
    CalcArcAngles(Left, Top, Right, Bottom, StartX, StartY, EndX, EndY, start, end);
    Arc(Left, Top, Right, Bottom, start, end);
}

void TGDIPlusCanvas::ArcTo(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4, bool)
{
    if (!HasPen(TRect{X1, Y1, X2, Y2}))
        return;
    float start = 0, end = 0;
    CalcArcAngles(X1, Y1, X2, Y2, X3, Y3, X4, Y4, start, end);
    // The angles change sign for the clockwise layer, as in Arc.
    if (gdiplus::Graphics* g = GetGraphics())
        g->DrawArc(*FGPPen, rectF(X1, Y1, X2 - X1, Y2 - Y1), -start, -(end - start));
}

void TGDIPlusCanvas::FixAngles(double StartAngle, double EndAngle, double& Start, double& Sweep)
{
    // An end at 0 counts as 360, so 270 to 0 sweeps 90 instead of running backwards.
    const double e = EndAngle == 0 ? 360 : EndAngle;
    // A slice that passes 0 gets a full turn added: 350 to 10 sweeps 20.
    Sweep = StartAngle <= e ? e - StartAngle : EndAngle + 360 - StartAngle;
    // The clockwise start is the counter-clockwise end: 30 to 90 sweeps 60 and starts at 270, the
    // top, from where it runs on to 330.
    Start = 360 - StartAngle - Sweep;
}

void TGDIPlusCanvas::Pie(const TRect& R, double StartAngle, double EndAngle)
{
    if (StartAngle == EndAngle) {
        // No sweep: the angle fix-up would read an end at 0 as a whole turn. The outline of
        // an empty slice is its one radius; the pen position stays.
        const double cx = (R.Left + R.Right) * 0.5, cy = (R.Top + R.Bottom) * 0.5, rad = StartAngle * DuzPiStep;
        const TPoint c{DuzRound(cx), DuzRound(cy)};
        // The sine is subtracted because y grows downwards: in a square from 0 to 100, an angle of
        // 90 ends at (50, 0).
        const TPoint e{DuzRound(cx + (R.Right - R.Left) * 0.5 * std::cos(rad)),
                       DuzRound(cy - (R.Bottom - R.Top) * 0.5 * std::sin(rad))};
        if (HasPen(R))
            if (gdiplus::Graphics* g = GetGraphics())
                g->DrawLine(*FGPPen, float(c.X), float(c.Y), float(e.X), float(e.Y));
        return;
    }
    double start = 0, sweep = 0;
    FixAngles(StartAngle, EndAngle, start, sweep);
    gdiplus::Graphics* g = GetGraphics();
    if (!g)
        return;
    const gdiplus::RectF rf = rectF(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    if (Brush()->Style() != bsClear) {
        // A gradient needs an area to span. A polygon left in IGradientPolygon, as the lighting
        // code does for its own fills, goes before the pie's rectangle; a plain brush needs
        // neither.
        std::unique_ptr<gdiplus::Brush> b;
        if (!Brush()->HasGradient())
            b = GBrush();
        else if (!IGradientPolygon.empty())
            b = GBrush(Brush(), IGradientPolygon.data(), int(IGradientPolygon.size()));
        else
            b = GBrush(R);
        g->FillPie(*b, rf, float(start), float(sweep));
    }
    if (!HasPen(R))
        return;
    // DrawPie would add the radius lines, which a full circle must not show.
    if (sweep == 360)
        g->DrawEllipse(*FGPPen, rf);
    else
        g->DrawPie(*FGPPen, rf, float(start), float(sweep));
}

void TGDIPlusCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    float start = 0, end = 0;
    CalcArcAngles(X1, Y1, X2, Y2, X3, Y3, X4, Y4, start, end);
    Pie(TRect{X1, Y1, X2, Y2}, start, end);
}

std::unique_ptr<gdiplus::GraphicsPath> TGDIPlusCanvas::DonutPath(int XCenter, int YCenter, int XRadius, int YRadius,
                                                                 double StartAngle, double EndAngle,
                                                                 double HolePercent)
{
    // The angles come in radians, counter-clockwise, and become clockwise degrees with their order
    // swapped: 0 to a quarter turn gives a = 270 and b = 360.
    const double a = 360 - EndAngle * 180 / kPi;
    const double b = 360 - StartAngle * 180 / kPi;
    auto p = std::make_unique<gdiplus::GraphicsPath>();
    const gdiplus::RectF outer = rectF(XCenter - XRadius, YCenter - YRadius, 2 * XRadius, 2 * YRadius);
    // Without a hole the figure is a pie that reaches the centre.
    if (HolePercent <= 0) {
        p->AddPie(outer.X, outer.Y, outer.Width, outer.Height, float(a), float(b - a));
        return p;
    }
    // The outer arc runs back from b to a and the inner one forward from a to b. Because they run
    // in opposite directions, the joining line and CloseFigure form the two straight ends.
    p->AddArc(outer.X, outer.Y, outer.Width, outer.Height, float(b), float(a - b));
    // The hole is a percentage of each radius, so it keeps the ellipse's proportions: 50 percent
    // of radii 80 and 40 gives 40 and 20.
    const double h = HolePercent * XRadius * 0.01, v = HolePercent * YRadius * 0.01;
    p->AddArc(float(XCenter - h), float(YCenter - v), float(2 * h), float(2 * v), float(a), float(b - a));
    p->CloseFigure();
    return p;
}

void TGDIPlusCanvas::Donut(int XCenter, int YCenter, int XRadius, int YRadius, double StartAngle, double EndAngle,
                           double HolePercent)
{
    const auto path = DonutPath(XCenter, YCenter, XRadius, YRadius, StartAngle, EndAngle, HolePercent);
    // The gradient spans the bounds of the whole ellipse, so slices with the same centre and radii
    // share one gradient.
    const TRect R{XCenter - XRadius, YCenter - YRadius, XCenter + XRadius, YCenter + YRadius};
    gdiplus::Graphics* g = GetGraphics();
    if (!g)
        return;
    if (Brush()->Style() != bsClear)
        g->FillPath(*GBrush(R), *path);
    if (HasPen(R))
        g->DrawPath(*FGPPen, *path);
}

// --- polygons, curves and paths

namespace {

// The canvas's graphics for a figure of Count points; none without points or graphics.
template <class P>
gdiplus::Graphics* figureGraphics(TGDIPlusCanvas& canvas, const P* points, int count)
{
    return points && count > 0 ? canvas.GetGraphics() : nullptr;
}

}  // namespace

void TGDIPlusCanvas::Polygon(const TPoint* Points, int Count)
{
    gdiplus::Graphics* g = figureGraphics(*this, Points, Count);
    if (!g)
        return;
    const auto fp = toPointsF(Points, Count);
    if (Brush()->Style() != bsClear) {
        // The array from toFloat lives only until the end of this statement, so the brush must not
        // hold on to it.
        auto b = Brush()->HasGradient() ? GBrush(Brush(), toFloat(Points, Count).data(), Count) : GBrush();
        // The usual shape, filled and outlined: one outline and one painter for both, unless
        // taking the pen changes the smoothing that the fill is drawn with.
        if (Count >= 3 && !XORMode()) {
            // HasPen can change the smoothing, so its state is noted first and compared
            // afterwards.
            const bool smooth = ICachedAntialias;
            gdiplus::Pen* pen = HasPen(Points, Count, false);
            if (pen && ICachedAntialias == smooth) {
                g->FillAndDrawPolygon(*b, *pen, fp.data(), Count);
                return;
            }
            // Puts back the smoothing noted above before the separate fill. The outline below
            // calls HasPen again and so gets its own setting.
            DoSetAnti(smooth);
        }
        g->FillPolygon(*b, fp.data(), Count);
    }
    if (!HasPen(Points, Count, false))
        return;
    if (XORMode()) {
        if (IXORCanvas->ReferenceCanvas()) {
            IXORCanvas->AssignBrush(Brush(), Brush()->BackColor(), Brush()->Color());
            IXORCanvas->AssignVisiblePenColor(Pen(), Pen()->Color());
            IXORCanvas->Polygon(Points, Count);
        }
        return;
    }
    g->DrawPolygon(*FGPPen, fp.data(), Count);
}

void TGDIPlusCanvas::PolygonFloat(const TPointFloat* Points, int Count)
{
    gdiplus::Graphics* g = figureGraphics(*this, Points, Count);
    if (!g)
        return;
    const auto fp = toPointsF(Points, Count);
    // Filled first and outlined afterwards, so the stroke stays on top. With a clear pen only the
    // fill remains, which is what DrawLighting relies on.
    if (Brush()->Style() != bsClear) {
        auto b = Brush()->HasGradient() ? GBrush(Brush(), Points, Count) : GBrush();
        g->FillPolygon(*b, fp.data(), Count);
    }
    if (HasPen(Points, Count))
        g->DrawPolygon(*FGPPen, fp.data(), Count);
}

void TGDIPlusCanvas::Polyline(const TPoint* Points, int Count)
{
    // HasPen reads the points, so it is asked last, once the array is known to hold at least two.
    if (!Points || Count < 2 || !HasPen(Points, Count, false))
        return;
    const auto fp = toPointsF(Points, Count);
    if (gdiplus::Graphics* g = GetGraphics())
        g->DrawLines(*FGPPen, fp.data(), Count);
}

void TGDIPlusCanvas::PolylineInStrips(const TPoint* Points, int Count, int Strips, const TStripRunner& Run)
{
    if (!Points || Count < 2 || !HasPen(Points, Count, false))
        return;
    // These points are local, so all strips must be finished when DrawLinesInStrips returns.
    const auto fp = toPointsF(Points, Count);
    if (gdiplus::Graphics* g = GetGraphics())
        g->DrawLinesInStrips(*FGPPen, fp.data(), Count, Strips, Run);
}

void TGDIPlusCanvas::PolylineFloat(const TPointFloat* Points, int Count)
{
    // Unlike Polyline, the pen is measured on the unrounded points; only the drawing itself
    // narrows them to float.
    if (!Points || Count < 2 || !HasPen(Points, Count))
        return;
    const auto fp = toPointsF(Points, Count);
    if (gdiplus::Graphics* g = GetGraphics())
        g->DrawLines(*FGPPen, fp.data(), Count);
}

void TGDIPlusCanvas::Curve(const TPoint* Points, int Count, float Tension, bool Closed, float)
{
    if (!Points || Count < 2)
        return;
    gdiplus::Graphics* g = GetGraphics();
    if (!g)
        return;
    const auto fp = toPointsF(Points, Count);
    // The fill always closes the curve from the last point to the first, also when Closed is false
    // and the outline stays open. It takes three points to enclose an area.
    if (Brush()->Style() != bsClear && Count >= 3) {
        const auto floats = toFloat(Points, Count);
        auto b = Brush()->HasGradient() ? GBrush(Brush(), floats.data(), Count) : GBrush();
        g->FillClosedCurve(*b, fp.data(), Count, Tension);
    }
    if (!HasPen(Points, Count, true))
        return;
    if (Closed)
        g->DrawClosedCurve(*FGPPen, fp.data(), Count, Tension);
    else
        g->DrawCurve(*FGPPen, fp.data(), Count, Tension);
}

void TGDIPlusCanvas::Path(gdiplus::GraphicsPath& P)
{
    gdiplus::Graphics* g = GetGraphics();
    if (!g)
        return;
    const auto pts = P.GetPathPoints();
    // A copy in the point type that GBrush and HasPen take for sizing a gradient; the drawing
    // itself uses P.
    std::vector<TPointFloat> floats(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i)
        floats[i] = {pts[i].X, pts[i].Y};
    if (Brush()->Style() != bsClear) {
        auto b = Brush()->HasGradient() ? GBrush(Brush(), floats.data(), int(floats.size())) : GBrush();
        g->FillPath(*b, P);
    }
    // A gradient pen is sized by the path's own points.
    if (HasPen(floats.data(), int(floats.size())))
        g->DrawPath(*FGPPen, P);
}

TDuzBasePath* TGDIPlusCanvas::CreatePath(const TPointFloatArray& Points, const TPathPointTypes& Types)
{
    // The caller receives the new path and has to free it. The path keeps a pointer to this canvas
    // and reads its font in TextOut, so the canvas must still exist then.
    auto* path = new TDuzGDIPlusPath(this);
    if (!Points.empty()) {
        std::vector<gdiplus::PointF> fp(Points.size());
        for (std::size_t i = 0; i < Points.size(); ++i)
            fp[i] = {float(Points[i].X), float(Points[i].Y)};
        path->GPPath() = gdiplus::GraphicsPath(fp, Types);
    }
    return path;
}

// --- clipping

void TGDIPlusCanvas::PushClipRect()
{
    // A width of -1 marks that there was no clip, which UnClipRectangle recognises. An empty clip
    // has width 0 and so stays distinct from it.
    if (gdiplus::Graphics* g = GetGraphics())
        IOldClipRect.push_back(g->IsClipped() ? g->GetVisibleClipBounds() : gdiplus::RectF{0, 0, -1, -1});
}

void TGDIPlusCanvas::ClipRectangle(const TRect& Rect)
{
    // The old clip is saved before SetClip narrows it, and each call needs one UnClipRectangle. A
    // rectangle from 10 to 50 clips from y 9 with height 42.
    PushClipRect();
    // One pixel taller at the top and at the bottom.
    if (gdiplus::Graphics* g = GetGraphics())
        g->SetClip(gdiplus::Rect{Rect.Left, Rect.Top - 1, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top + 2},
                   gdiplus::CombineModeIntersect);
}

void TGDIPlusCanvas::ClipRectangle(const TRect& Rect, int RoundX, int RoundY)
{
    // The plain overload saves the clip itself, so saving it here as well would leave one level
    // too many.
    if (RoundX <= 0 && RoundY <= 0) {
        ClipRectangle(Rect);
        return;
    }
    PushClipRect();
    if (gdiplus::Graphics* g = GetGraphics())
        g->SetClip(*RoundRectPath(Rect, RoundX, RoundY), gdiplus::CombineModeIntersect);
}

void TGDIPlusCanvas::ClipEllipse(const TRect& Rect, bool Inverted)
{
    // Saved first, as with the other clips, so that one UnClipRectangle also undoes an inverted
    // ellipse.
    PushClipRect();
    gdiplus::GraphicsPath p;
    p.AddEllipse(rectF(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top));
    // An inverted ellipse leaves out the ellipse, as an inverted polygon does.
    if (gdiplus::Graphics* g = GetGraphics())
        g->SetClip(p, Inverted ? gdiplus::CombineModeExclude : gdiplus::CombineModeIntersect);
}

void TGDIPlusCanvas::ClipPolygon(const TPoint* Points, int NumPoints, bool DiffRegion)
{
    // Every clip takes one level, also an empty one: the caller's UnClipRectangle must not
    // take away the clip that was there before.
    PushClipRect();
    if (!Points || NumPoints <= 0) {
        // No area: an intersection leaves nothing drawable, an exclusion changes nothing.
        if (gdiplus::Graphics* g = GetGraphics(); g && !DiffRegion)
            g->SetClip(QRegion(), gdiplus::CombineModeIntersect);
        return;
    }
    gdiplus::Graphics* g = GetGraphics();
    if (!g)
        return;
    // The region is worked out against the size of the drawing surface, taken as 0 by 0 when there
    // is no device.
    const QPaintDevice* device = g->Device();
    const QRegion region =
        PolygonClipRegion(Points, NumPoints, device ? device->width() : 0, device ? device->height() : 0);
    g->SetClip(region, DiffRegion ? gdiplus::CombineModeExclude : gdiplus::CombineModeIntersect);
}

void TGDIPlusCanvas::UnClipRectangle()
{
    gdiplus::Graphics* g = GetGraphics();
    if (!g)
        return;
    // With no saved level left, any clip still set is removed entirely.
    if (IOldClipRect.empty()) {
        g->ResetClip();
        return;
    }
    // Copied before pop_back, which destroys the element.
    const gdiplus::RectF r = IOldClipRect.back();
    IOldClipRect.pop_back();
    if (r.Width < 0)
        g->ResetClip();  // there was no clip before
    else
        g->SetClip(r, gdiplus::CombineModeReplace);
}

// --- entities

void TGDIPlusCanvas::ApplyTransform(TDuzTransform* T)
{
    gdiplus::Graphics* g = GetGraphics();
    if (!T || !g)
        return;
    // The clip comes before any transform, so Bounds are read in the coordinates that were in
    // force outside the entity.
    if (T->Clip)
        ClipRectangle(T->Bounds);
    if (T->Translate.x != 0 || T->Translate.y != 0)
        g->TranslateTransform(T->Translate.x, T->Translate.y);
    const bool useScale = T->Scale.x != 1 || T->Scale.y != 1;
    const bool useRotate = T->Rotate != 0;
    if (!useScale && !useRotate)
        return;
    // Each call acts on points before the ones already made, so a point is moved by minus Origin,
    // scaled, rotated and moved back. With Origin (50, 50) and scale 2, (60, 50) ends at (70, 50),
    // and Origin itself stays in place.
    g->TranslateTransform(T->Origin.x, T->Origin.y);
    if (useRotate)
        g->RotateTransform(T->Rotate);
    if (useScale)
        g->ScaleTransform(T->Scale.x, T->Scale.y);
    g->TranslateTransform(-T->Origin.x, -T->Origin.y);
}

void TGDIPlusCanvas::BeginEntity(const QString&, TVisualBlock*, TDuzTransform* Transform)
{
    gdiplus::Graphics* g = GetGraphics();
    if (Transform && Transform->Enabled && g) {
        // The matrix is saved before ApplyTransform changes it, so nested entities each return to
        // their parent's matrix.
        ITransform.push_back(std::make_unique<gdiplus::Matrix>(g->GetTransform()));
        // Balanced with EndEntity, which always removes one clip level.
        if (!Transform->Clip)
            PushClipRect();
        ApplyTransform(Transform);
        return;
    }
    // An entity without a transform still takes an entry, so that each EndEntity removes the one
    // of its own BeginEntity.
    ITransform.push_back(nullptr);
}

void TGDIPlusCanvas::EndEntity()
{
    // A call without a matching BeginEntity does nothing.
    if (ITransform.empty())
        return;
    if (ITransform.back()) {
        // The matrix goes back before the clip, because the clip rectangle was saved in the
        // coordinates from before the transform.
        if (gdiplus::Graphics* g = GetGraphics())
            g->SetTransform(*ITransform.back());
        UnClipRectangle();
    }
    ITransform.pop_back();
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS_F(TDuzGDIPlusPath, TDuzBasePath, [](TComponent*) -> TObject* { return nullptr; })

TDuzGDIPlusPath::TDuzGDIPlusPath(TGDIPlusCanvas* ACanvas)
    : ICanvas(ACanvas), IPath(std::make_unique<gdiplus::GraphicsPath>())
{
}

TDuzGDIPlusPath::~TDuzGDIPlusPath() = default;

void TDuzGDIPlusPath::ArcTo(float X, float Y, float Width, float Height, float StartAngle, float SweepAngle)
{
    // The angles go through unchanged, clockwise as the layer takes them, unlike those of the
    // canvas's Arc.
    IPath->AddArc(X, Y, Width, Height, StartAngle, SweepAngle);
}

void TDuzGDIPlusPath::Close()
{
    IPath->CloseFigure();
}

void TDuzGDIPlusPath::Curve(const TPoint* Points, int Count, float Tension, bool Closed)
{
    // The last point is read below, so an empty array must leave here.
    if (!Points || Count <= 0)
        return;
    const auto fp = toPointsF(Points, Count);
    if (Closed)
        IPath->AddClosedCurve(fp.data(), Count, Tension);
    else
        IPath->AddCurve(fp.data(), Count, Tension);
    // A following LineTo continues from the last point given, also after a closed curve.
    FX = float(Points[Count - 1].X);
    FY = float(Points[Count - 1].Y);
}

void TDuzGDIPlusPath::Draw(TDuzCanvas* ACanvas)
{
    // The path can be drawn only by the antialiasing canvas; on another kind, or on null, the call
    // does nothing.
    if (auto* c = dynamic_cast<TGDIPlusCanvas*>(ACanvas))
        c->Path(*IPath);
}

void TDuzGDIPlusPath::GetPoints(std::vector<std::uint8_t>& Types, TPointFloatArray& Points, TRectFloat& Bounds)
{
    // Old contents are dropped first, so an empty path returns empty arrays. Otherwise both are
    // filled from the same path, a type for each point.
    Types.clear();
    Points.clear();
    const auto pts = IPath->GetPathPoints();
    if (!pts.empty()) {
        Types = IPath->GetPathTypes();
        for (const auto& p : pts)
            Points.push_back({p.X, p.Y});
    }
    const gdiplus::RectF b = IPath->GetBounds();
    // Converts position and size into edges: x 10 with width 30 gives a left of 10 and a right of
    // 40.
    Bounds = {b.X, b.Y, b.X + b.Width, b.Y + b.Height};
}

void TDuzGDIPlusPath::LineTo(float X, float Y)
{
    // AddLine needs both ends, so the start comes from the position that MoveTo, LineTo or Curve
    // left behind.
    IPath->AddLine(FX, FY, X, Y);
    FX = X;
    FY = Y;
}

void TDuzGDIPlusPath::MoveTo(float X, float Y)
{
    // Nothing is added to the path; the point only becomes the start of the next LineTo.
    FX = X;
    FY = Y;
}

void TDuzGDIPlusPath::TextOut(float X, float Y, const QString& Text)
{
    if (!ICanvas)
        return;
    // The family and size come from the canvas's current font, so the font has to be set before
    // the text is added.
    const gdiplus::Font* f = ICanvas->GPFont();
    if (!f)
        return;
    // A font height below zero gives the character size, so the sign is turned: a height of -12
    // gives text of size 12.
    IPath->AddString(Text, f->GetFamily(), gdiplus::FontStyleRegular, float(-ICanvas->Font()->Height()), {X, Y});
}

}  // namespace duz
