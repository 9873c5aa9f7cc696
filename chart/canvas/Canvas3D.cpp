/*
 * Supplies the parts of the 3D canvas that don't depend on a particular device. Most shapes take
 * chart coordinates plus a depth, pass their points through the virtual Calculate3DPosition and
 * hand the flat result to the 2D drawing calls inherited from the base canvas. Larger shapes such
 * as the truncated pyramid, triangle surfaces and pictures are broken into small polygons, drawn
 * in an order that lets later pieces cover earlier ones. A registry at the end creates a canvas by
 * class name and falls back to the device canvas.
 */
#include "chart/canvas/Canvas3D.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/View3DOptions.h"
#include "platform/gdi/GdiDC.h"

#include <cmath>

namespace duz {


int NumCirclePoints = 180;

DUZ_IMPLEMENT_CLASS(TDuzTransform, TObject)
DUZ_IMPLEMENT_CLASS(TCanvas3D, TDuzCanvas)

TCanvas3D::TCanvas3D() : FTransform(std::make_unique<TDuzTransform>()) {}

TCanvas3D::~TCanvas3D() = default;

// Copies settings, not drawing state. The view options are shared by pointer, so both canvases
// then read the same object, which must outlive their use of it.
void TCanvas3D::Assign(TCanvas3D* Source)
{
    if (!Source)
        return;
    SetMonochrome(Source->Monochrome());
    F3DOptions = Source->F3DOptions;
    FontZoom = Source->FontZoom;
}

// ---------------------------------------------------------------------------------------
// Forms of the projection

TRect TCanvas3D::CalcRect3D(const TRect& R, int Z)
{
    // Projects two opposite corners only. Under a rotated view the other two may fall outside the
    // result, and Left may exceed Right; RectFromRectZ works from all four.
    const TPoint a = Calculate3DPosition(R.Left, R.Top, Z);
    const TPoint b = Calculate3DPosition(R.Right, R.Bottom, Z);
    return {a.X, a.Y, b.X, b.Y};
}

std::vector<TPoint> TCanvas3D::Calc3DPoints(const std::vector<TPoint>& Points, int z)
{
    std::vector<TPoint> out;
    out.reserve(Points.size());
    for (const TPoint& p : Points)
        out.push_back(Calculate3DPosition(p.X, p.Y, z));
    return out;
}

// Corners run top left, top right, bottom right, bottom left, so P can be drawn directly as a
// closed polygon.
void TCanvas3D::FourPointsFromRect(const TRect& R, int Z, TFourPoints& P)
{
    P[0] = Calculate3DPosition(R.Left, R.Top, Z);
    P[1] = Calculate3DPosition(R.Right, R.Top, Z);
    P[2] = Calculate3DPosition(R.Right, R.Bottom, Z);
    P[3] = Calculate3DPosition(R.Left, R.Bottom, Z);
}

TRect TCanvas3D::RectFromRectZ(const TRect& R, int Z)
{
    TFourPoints p;
    FourPointsFromRect(R, Z, p);
    return RectFromPolygon(p.data(), 4);
}

std::vector<TPoint> TCanvas3D::CubeHull(const TRect& Rect, int MinZ, int MaxZ)
{
    // The eight corners of the box. Their order here doesn't matter as an outline, since
    // ConvexHull reworks the vector in place before it is returned.
    std::vector<TPoint> p = {
        Calculate3DPosition(Rect.Left, Rect.Bottom, MinZ),  Calculate3DPosition(Rect.Left, Rect.Bottom, MaxZ),
        Calculate3DPosition(Rect.Left, Rect.Top, MaxZ),     Calculate3DPosition(Rect.Right, Rect.Top, MaxZ),
        Calculate3DPosition(Rect.Right, Rect.Top, MinZ),    Calculate3DPosition(Rect.Right, Rect.Bottom, MinZ),
        Calculate3DPosition(Rect.Left, Rect.Top, MinZ),     Calculate3DPosition(Rect.Right, Rect.Bottom, MaxZ),
    };
    ConvexHull(p);
    return p;
}

// Degrees start at the right edge and run counterclockwise on screen unless ClockWise is set. For
// (0, 0, 100, 100), 90 degrees gives (50, 0), or (50, 100) clockwise. A zPos of 0 returns the flat
// point without projecting it.
TPointFloat TCanvas3D::PointFromCircle(const TRect& Rect, double Degrees, float zPos, bool ClockWise)
{
    const double d = Degrees * DuzPiStep;
    const double x = (Rect.Left + Rect.Right) / 2 + (Rect.Right - Rect.Left) * 0.5 * std::cos(d);
    const double dy = (Rect.Bottom - Rect.Top) * 0.5 * std::sin(d);
    const int cy = (Rect.Top + Rect.Bottom) / 2;
    TPointFloat p{x, ClockWise ? cy + dy : cy - dy};
    if (zPos != 0)
        Calculate3DPosition(p, zPos);
    return p;
}

TPoint TCanvas3D::PointFromSpiral(const TRect& Rect, double Degrees, double Twist)
{
    const double d = Degrees * DuzPiStep;
    // The radius starts at half the shorter side and changes exponentially with the angle: a Twist
    // of 0 gives a circle, a positive one widens it, a negative one tightens it.
    const double r = std::exp(d * Twist) * std::min((Rect.Right - Rect.Left) * 0.5, (Rect.Bottom - Rect.Top) * 0.5);
    return {(Rect.Left + Rect.Right) / 2 + DuzRound(r * std::cos(d)),
            (Rect.Top + Rect.Bottom) / 2 + DuzRound(r * std::sin(d))};
}

void TCanvas3D::AssignFont3D(TDuzFont* AFont)
{
    // The whole-percent zoom: the fraction a mouse zoom leaves does not resize the text.
    if (!GetSupports3DText() && F3DOptions && F3DOptions->ZoomText() != ztNo && F3DOptions->Zoom() != 100) {
        // Scales the size by the zoom percentage: a 10 point font at zoom 150 becomes 10 * 0.01 *
        // 150 = 15.
        AssignFontSize(AFont, AFont->SizeFloat() * 0.01 * F3DOptions->Zoom());
        return;
    }
    AssignFont(AFont);
}

void TCanvas3D::TrianglePointsTo2D(const TTrianglePoints3D& P, TTrianglePoints& Result)
{
    for (std::size_t i = 0; i < 3; ++i)
        Result[i] = Calculate3DPosition(P[i]);
}

// ---------------------------------------------------------------------------------------
// Lines, planes and polygons in 3D

void TCanvas3D::Arc(int Left, int Top, int Right, int Bottom, int StartX, int StartY, int EndX, int EndY, int Z)
{
    // The bounding box and both end points are projected separately, then the flat Arc overload
    // joins them.
    const TPoint a = Calculate3DPosition(Left, Top, Z);
    const TPoint b = Calculate3DPosition(Right, Bottom, Z);
    const TPoint s = Calculate3DPosition(StartX, StartY, Z);
    const TPoint e = Calculate3DPosition(EndX, EndY, Z);
    Arc(a.X, a.Y, b.X, b.Y, s.X, s.Y, e.X, e.Y);
}

void TCanvas3D::Diamond(int Left, int Top, int Right, int Bottom, int Z0, int Z1)
{
    const int cx = (Left + Right) / 2;
    const int cy = (Top + Bottom) / 2;
    const TPoint p[4] = {{cx, Top}, {Right, cy}, {cx, Bottom}, {Left, cy}};
    // Drawn flat, halfway between the two depths: Z0 = 10 and Z1 = 20 put it at 15.
    PolygonWithZ(p, 4, (Z0 + Z1) / 2);
}

void TCanvas3D::HorizLine3D(int Left, int Right, int Y, int Z)
{
    MoveTo3D(Left, Y, Z);
    LineTo3D(Right, Y, Z);
}

void TCanvas3D::VertLine3D(int X, int Top, int Bottom, int Z)
{
    MoveTo3D(X, Top, Z);
    LineTo3D(X, Bottom, Z);
}

void TCanvas3D::ZLine3D(int X, int Y, int Z0, int Z1)
{
    MoveTo3D(X, Y, Z0);
    LineTo3D(X, Y, Z1);
}

void TCanvas3D::LineWithZ(int X0, int Y0, int X1, int Y1, int Z)
{
    MoveTo3D(X0, Y0, Z);
    LineTo3D(X1, Y1, Z);
}

void TCanvas3D::RoundRect(const TRect& R, int X, int Y, int Z0, int Z1)
{
    // With full rotation a projected rectangle need not stay upright, which the flat rounded
    // rectangle requires, so a square-cornered one is drawn at that depth instead.
    if (GetSupportsFullRotation()) {
        RectangleWithZ(R, Z0);
        return;
    }
    TDuzCanvas::RoundRect(CalcRect3D(R, Z0), X, Y);
}

void TCanvas3D::FrontPlaneBegin()
{
    // Calls nest: only the outermost Begin switches rotation off, and the matching End switches it
    // back on. Begin, Begin, End, End takes the counter through 1, 2, 1, 0. Every Begin needs its
    // End, or rotation stays off.
    if (IDisabledRotation == 0)
        DisableRotation();
    ++IDisabledRotation;
}

void TCanvas3D::FrontPlaneEnd()
{
    if (--IDisabledRotation == 0)
        EnableRotation();
}

void TCanvas3D::MoveTo3D(int X, int Y, int Z)
{
    const TPoint p = Calculate3DPosition(X, Y, Z);
    MoveTo(p.X, p.Y);
}

void TCanvas3D::MoveTo3D(float X, float Y, float Z)
{
    // Rounds before projecting, so fractions of a chart unit are lost here; an override can keep
    // them.
    MoveTo3D(DuzRound(X), DuzRound(Y), DuzRound(Z));
}

void TCanvas3D::LineTo3D(int X, int Y, int Z)
{
    const TPoint p = Calculate3DPosition(X, Y, Z);
    LineTo(p.X, p.Y);
}

void TCanvas3D::LineTo3D(float X, float Y, float Z)
{
    LineTo3D(DuzRound(X), DuzRound(Y), DuzRound(Z));
}

void TCanvas3D::PolygonWithZ(const TPoint* Points, int Count, int Z)
{
    // The projected points go into a new vector because the caller's array is const.
    std::vector<TPoint> p;
    p.reserve(std::size_t(Count));
    for (int i = 0; i < Count; ++i)
        p.push_back(Calculate3DPosition(Points[i].X, Points[i].Y, Z));
    Polygon(p.data(), Count);
}

void TCanvas3D::Polyline(const TPoint* Points, int Count, int Z)
{
    std::vector<TPoint> p;
    p.reserve(std::size_t(Count));
    for (int i = 0; i < Count; ++i)
        p.push_back(Calculate3DPosition(Points[i].X, Points[i].Y, Z));
    Polyline(p.data(), Count);
}

void TCanvas3D::Polygon3DConcave(const TPoint3DFloat* Points, int Count, bool Invert)
{
    std::vector<TPoint3D> p;
    p.reserve(std::size_t(Count));
    for (int i = 0; i < Count; ++i)
        p.push_back({DuzRound(Points[i].x), DuzRound(Points[i].y), DuzRound(Points[i].z)});
    Polygon3DConcave(p.data(), Count, Invert);
}

void TCanvas3D::Polygon3DConcave(const TPoint3D* Points, int Count, bool)
{
    // The base treats a concave outline like any other polygon and ignores the invert flag.
    Polygon3D(Points, Count);
}

void TCanvas3D::PolygonFloatWithZ(const std::vector<TPointFloat>& Points, float Z)
{
    // Works on a copy, since the float form of Calculate3DPosition overwrites the point it is
    // given.
    std::vector<TPointFloat> p = Points;
    for (auto& pt : p)
        Calculate3DPosition(pt, Z);
    PolygonFloat(p.data(), int(p.size()));
}

void TCanvas3D::PolylineWithZ(const std::vector<TPointFloat>& Points, float Z)
{
    std::vector<TPointFloat> p = Points;
    for (auto& pt : p)
        Calculate3DPosition(pt, Z);
    PolylineFloat(p.data(), int(p.size()));
}

void TCanvas3D::RotatedEllipse(int Left, int Top, int Right, int Bottom, int Z, double Angle)
{
    const int n = NumCirclePoints;
    const double cx = (Left + Right) * 0.5;
    const double cy = (Top + Bottom) * 0.5;
    const double rx = cx - Left;
    const double ry = cy - Top;
    // Angle is in degrees; positive values turn the ellipse counterclockwise on screen.
    const double a = Angle * DuzPiStep;
    std::vector<TPointFloat> p(std::size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 makes the last point coincide with the first, so the open polyline
        // used for a clear brush closes as well. With 180 points that gives 179 steps of about
        // 2.01 degrees.
        const double t = i * 2 * 3.14159265358979323846 / (n - 1);
        const double u = rx * std::sin(t);
        const double v = ry * std::cos(t);
        p[std::size_t(i)] = {cx + u * std::cos(a) + v * std::sin(a), cy - u * std::sin(a) + v * std::cos(a)};
    }
    // A filled shape goes out as a polygon. With a clear brush only the outline is drawn, and with
    // a clear pen too, nothing.
    if (Brush()->Style() != bsClear)
        PolygonFloatWithZ(p, float(Z));
    else if (Pen()->Style() != psClear)
        PolylineWithZ(p, float(Z));
}

TPointArray TCanvas3D::GetArrowPoints(float ArrowPercent, const TPoint& FromPoint, const TPoint& ToPoint,
                                      int ArrowWidth, int ArrowHeight, int Z)
{
    const double dx = ToPoint.X - FromPoint.X;
    const double dy = FromPoint.Y - ToPoint.Y;
    const double length = DuzDistance(dx, dy);
    // Coinciding end points have no direction; the empty result also avoids dividing by zero
    // below.
    if (length <= 0)
        return {};
    // The head can't be longer than the arrow itself.
    const double head = std::min(ArrowHeight, DuzRound(length));
    const double s = dy / length;
    const double c = dx / length;
    // Turns the points into a frame whose first axis runs along the arrow and whose second runs
    // across it. The back lambda undoes that turn, rounds and projects.
    const double along = ToPoint.X * c - ToPoint.Y * s;
    const double across = s * ToPoint.X + c * ToPoint.Y;
    const double fromAlong = FromPoint.X * c - FromPoint.Y * s;
    auto back = [&](double a, double b) {
        return Calculate3DPosition(DuzRound(a * c + b * s), DuzRound(-a * s + b * c), Z);
    };
    const double w = ArrowWidth;
    // Half the shaft width. From (0, 0) to (100, 0) with width 20, height 30 and 50 percent, l is
    // 5, so before projection the outline is (0, 5), (0, -5), (70, -5), (70, -10), (100, 0), (70,
    // 10), (70, 5).
    const double l = ArrowWidth * ArrowPercent * 0.005;
    return {back(fromAlong, across + l),
            back(fromAlong, across - l),
            back(along - head, across - l),
            back(along - head, across - w * 0.5),
            Calculate3DPosition(ToPoint.X, ToPoint.Y, Z),
            back(along - head, across + w * 0.5),
            back(along - head, across + l)};
}

void TCanvas3D::PyramidTrunc(const TRectFloat& R, double StartZ, double EndZ, double TruncX, double TruncZ,
                             bool TopCover, bool BottomCover)
{
    // The top is centred over the base, and TruncX and TruncZ are half its width and depth: TruncX
    // = 10 gives a top 20 wide.
    const float xc = float((R.Left + R.Right) * 0.5);
    const float zc = float((StartZ + EndZ) * 0.5);
    // True when the base has the smaller y, an upside-down pyramid. That mirrors the winding of
    // the walls, so the culling tests below are flipped by it.
    const bool upwards = R.Bottom < R.Top;
    auto project = [&](double x, double y, double z) {
        TPointFloat p{x, y};
        Calculate3DPosition(p, float(z));
        return p;
    };
    auto drawQuad = [&](const std::array<TPointFloat, 4>& q) { PolygonFloat(q.data(), 4); };
    auto bottomCover = [&] {
        if (!BottomCover)
            return;
        drawQuad({project(R.Left, R.Bottom, StartZ), project(R.Right, R.Bottom, StartZ),
                  project(R.Right, R.Bottom, EndZ), project(R.Left, R.Bottom, EndZ)});
    };
    auto topCover = [&] {
        // With no width the top is a point or a ridge, which has no face to cover.
        if (!TopCover || TruncX == 0)
            return;
        drawQuad({project(xc - TruncX, R.Top, zc - TruncZ), project(xc + TruncX, R.Top, zc - TruncZ),
                  project(xc + TruncX, R.Top, zc + TruncZ), project(xc - TruncX, R.Top, zc + TruncZ)});
    };
    auto frontWall = [&](bool flag, double a, double b) {
        const std::array<TPointFloat, 4> q = {project(xc - TruncX, R.Top, b), project(xc + TruncX, R.Top, b),
                                              project(R.Right, R.Bottom, a), project(R.Left, R.Bottom, a)};
        // The projected winding tells which way the wall faces. The flag inverts the answer for
        // the wall at EndZ, whose corners are listed in the same left-to-right order as the one at
        // StartZ and so wind the opposite way seen from outside.
        bool c = DuzCull(q[1], q[2], q[3]);
        if (flag)
            c = !c;
        if (c != upwards)
            drawQuad(q);
    };
    auto sideWall = [&](bool flag, double a, double b) {
        const std::array<TPointFloat, 4> q = {project(a, R.Top, zc - TruncZ), project(a, R.Top, zc + TruncZ),
                                              project(b, R.Bottom, EndZ), project(b, R.Bottom, StartZ)};
        bool c = DuzCull(q[3], q[2], q[1]);
        if (!flag)
            c = !c;
        if (c != upwards)
            drawQuad(q);
    };

    // The cover with the larger y is painted before the walls and the other after them, so the
    // later faces overlap the earlier ones.
    const bool bottomFirst = R.Bottom > R.Top;
    if (bottomFirst)
        bottomCover();
    else
        topCover();
    // A shape with neither top width nor depth is a flat triangle, for which a single wall is
    // enough.
    if (TruncX != 0 || StartZ != EndZ) {
        frontWall(true, EndZ, zc + TruncZ);
        sideWall(true, xc - TruncX, R.Left);
        frontWall(false, StartZ, zc - TruncZ);
        sideWall(false, xc + TruncX, R.Right);
    } else {
        frontWall(false, EndZ, zc + TruncZ);
    }
    if (bottomFirst)
        topCover();
    else
        bottomCover();
}

void TCanvas3D::TriSurface(int NumTriangles, bool, bool, TDuzBlend* Blend, TDuzTransparency Transparency,
                           const TDuzCanvasTriPoints& CalcPoints, TDuzCachedObject*&)
{
    if (!CalcPoints)
        return;
    for (int index = 1; index <= NumTriangles; ++index) {
        // Fresh, zeroed arrays for every triangle, so values a callback leaves unset don't carry
        // over from the previous one.
        TTrianglePoints3D points{};
        TTriangleColors3D colors{};
        TTriangleIndexes indexes{};
        CalcPoints(index, points, colors, indexes);
        // The blend needs the triangle's projected bounds before it is painted, and DoBlend must
        // follow the painting; the two calls bracket Triangle3D.
        if (Blend) {
            TTrianglePoints p2;
            TrianglePointsTo2D(points, p2);
            Blend->SetRectangle(RectFromTriangle(p2));
        }
        Triangle3D(points, colors);
        if (Blend)
            Blend->DoBlend(Transparency);
    }
}

// ---------------------------------------------------------------------------------------
// Shadows and pictures without device tricks

void TCanvas3D::SmoothShadow(TDuzShadow* Shadow, const TRect& R, bool Ellipse, int RoundSize,
                             const std::vector<TPoint>& P, int, double StartAngle, double EndAngle)
{
    // Brush and pen are changed for the caller too, who must set them again before drawing
    // anything else. A clear pen stays clear, so no outline appears.
    const TColor color = Shadow->Color();
    Brush()->SetColor(color);
    Brush()->SetStyle(bsSolid);
    if (Pen()->Style() != psClear) {
        Pen()->SetStyle(psSolid);
        Pen()->SetColor(color);
    }
    // An explicit outline takes precedence over the ellipse and rounded forms.
    if (!P.empty()) {
        Polygon(P.data(), int(P.size()));
        return;
    }
    if (Ellipse) {
        // The canvas has one gradient, so its settings are copied here and put back after the
        // shadow is drawn. Without smoothing, saved stays null and the gradient isn't touched.
        std::unique_ptr<TDuzGradient> saved;
        if (Shadow->Smooth()) {
            saved = std::make_unique<TDuzGradient>();
            saved->Assign(Gradient());
            Pen()->SetStyle(psClear);
            TDuzGradient* g = Gradient();
            g->SetDirection(gdRadial);
            g->SetStartColor(ApplyDark(color, 128));
            g->SetEndColor(color == 0 ? TColor(0xC0C0C0) : ApplyBright(color, 32));
            g->SetVisible(true);
        }
        // Only a sweep of exactly 360 degrees is drawn as a full ellipse; others become a pie
        // slice.
        if (EndAngle - StartAngle == 360)
            TDuzCanvas::Ellipse(R);
        else
            Pie(R, StartAngle, EndAngle);
        if (saved)
            Gradient()->Assign(saved.get());
        return;
    }
    if (RoundSize != 0)
        TDuzCanvas::RoundRect(R, RoundSize, RoundSize);
    else
        FillRect(R);
}

void TCanvas3D::StretchDraw(const TRect& Rect, TGraphic* Graphic, double Pos, TCanvas3DPlane Plane)
{
    if (!Graphic)
        return;
    // Each source pixel becomes a polygon of its own, and an outline would paint over its
    // neighbours.
    Pen()->SetStyle(psClear);
    const QImage image = Graphic->ToImage().convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    // Also keeps the scale divisions below away from zero.
    if (w == 0 || h == 0)
        return;
    const double yScale = double(Rect.Bottom - Rect.Top) / h;
    const double xScale = double(Rect.Right - Rect.Left) / w;
    const int z = DuzRound(Pos);
    gdi::DC* dc = GetHandle();
    // The quick path sets the colour straight on the device, bypassing the brush object and its
    // change notification for every pixel.
    const bool fast = dc && CheckFastBrush();
    SetAntiAlias(false);
    // Maps picture columns and rows to chart axes: on cpX columns run along z and rows along y, on
    // cpY columns run along x and rows along z.
    auto corner = [&](int colEdge, int rowEdge) {
        switch (Plane) {
        case cpX: return Calculate3DPosition(z, rowEdge, colEdge);
        case cpY: return Calculate3DPosition(colEdge, z, rowEdge);
        default: return Calculate3DPosition(colEdge, rowEdge, z);
        }
    };
    int top = Rect.Top;
    for (int r = 0; r < h; ++r) {
        const int bottom = Rect.Top + DuzRound((r + 1) * yScale);
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(r));
        int left = Rect.Left;
        for (int c = 0; c < w; ++c) {
            // Edges are computed from the start of the rectangle rather than by adding up rounded
            // widths, so errors don't accumulate and cells meet without gaps. Three pixels over a
            // width of 10 end at 3, 7 and 10.
            const int right = Rect.Left + DuzRound((c + 1) * xScale);
            const TColor color = RGBColor(qRed(line[c]), qGreen(line[c]), qBlue(line[c]));
            if (fast)
                dc->SetDCBrushColor(color);
            else
                Brush()->SetColor(color);
            const TPoint quad[4] = {corner(left, top), corner(right, top), corner(right, bottom), corner(left, bottom)};
            Polygon(quad, 4);
            left = right;
        }
        top = bottom;
    }
    SetAntiAlias(true);
    // The device brush no longer matches the brush object after the quick path; this selects pen,
    // brush and font again.
    if (fast && ReferenceCanvas())
        ReferenceCanvas()->Realize();
}

// ---------------------------------------------------------------------------------------
// Render classes

std::vector<const TClassInfo*>& DuzRenderClasses()
{
    // A local static is built on first use, so classes can be registered during static
    // initialization of other source files, whatever their order.
    static std::vector<const TClassInfo*> classes;
    return classes;
}

TCanvas3D* DuzCreateRenderCanvas(const QString& ClassName)
{
    for (const TClassInfo* cls : DuzRenderClasses()) {
        if (cls->ClassName() != ClassName)
            continue;
        // Availability can only be asked of an instance, so the canvas is created first; the
        // unique_ptr deletes it again if it declines.
        std::unique_ptr<TCanvas3D> canvas(dynamic_cast<TCanvas3D*>(CreateObject(*cls)));
        if (canvas && canvas->IsAvailable())
            return canvas.release();
        // The search ends at the first class of this name, even when that canvas is unavailable.
        break;
    }
    return new TDuzCanvas3D();
}

}  // namespace duz
