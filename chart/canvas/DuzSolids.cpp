// The 3D solids of the device canvas: cubes, cylinders, cones, pyramids, planes,
// triangles, arrows, pies and single pixels at a depth. Faces turned away from the
// viewer are skipped by the sign of a 2D cross product of projected corners.
#include "chart/canvas/DuzCanvas3D.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas.h"

#include <cmath>

namespace duz {

// Draws solids by projecting their corners with Calculate3DPosition and painting the resulting 2D
// polygons with the canvas's current brush. Four-cornered faces pass through the shared IPoints
// member, which has to be filled right before each PolygonFour call. Nothing here sorts by depth:
// a face painted later covers an earlier one, so the order of calls inside each solid is part of
// its look. Cylinder and Cone share one helper that paints a single silhouette plus a cover, while
// Cube and Pyramid decide face by face. Shading works by changing the brush or its gradient, so
// callers should not expect the brush to come back untouched.
int DuzNumCylinderSides = 32;
// Used by Cone when its caller passes 0. Being 0 itself, it gives a pointed cone until it is
// changed.
int DuzDefaultConePercent = 0;

namespace {

// Cross product of the two edges that meet at P2. With y growing downwards, corners listed
// clockwise on screen give a positive value: (10,0), (10,10), (0,10) yields (-10)(-10) - 0 = 100.
// Swapping P1 and P3 flips the sign, and an edge-on face gives 0. The products are taken in double
// so that large coordinates do not overflow int.
double cullValue(const TPoint& P1, const TPoint& P2, const TPoint& P3)
{
    return double(P3.X - P2.X) * double(P1.Y - P2.Y) - double(P1.X - P2.X) * double(P3.Y - P2.Y);
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Cube

void TDuzCanvas3D::Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides, int)
{
    // A hatched or clear brush has no plain fill colour to darken, so the shades start from the
    // back colour instead.
    const TColor c = Brush()->Style() == bsSolid ? Brush()->Color() : GetBackColor();
    // A clear brush hides nothing behind it, so the front and all four sides are then drawn
    // whatever way they face.
    const bool clear = Brush()->Style() == bsClear;
    const TPoint A = Calculate3DPosition(Left, Top, Z0);
    const TPoint B = Calculate3DPosition(Right, Top, Z0);
    const TPoint C = Calculate3DPosition(Right, Bottom, Z0);
    const TPoint D = Calculate3DPosition(Right, Top, Z1);
    const TPoint leftBottom0 = Calculate3DPosition(Left, Bottom, Z0);
    const TPoint leftTop1 = Calculate3DPosition(Left, Top, Z1);
    const TPoint leftBottom1 = Calculate3DPosition(Left, Bottom, Z1);
    const TPoint rightBottom1 = Calculate3DPosition(Right, Bottom, Z1);

    // Paints one side face. With DarkSides the face gets a gradient from the base colour to a
    // darkened one. Both ends derive from c, taken before any face is drawn, so the shades do not
    // build up from side to side. The gradient is switched off again so that it does not carry
    // over to the next polygon.
    auto side = [&](const TFourPoints& p, TGradientDirection direction, std::uint8_t amount) {
        IPoints = p;
        if (!DarkSides) {
            PolygonFour();
            return;
        }
        TDuzGradient* g = Brush()->Gradient();
        g->SetDirection(direction);
        g->SetStartColor(c);
        g->SetEndColor(ApplyDark(c, amount));
        g->SetVisible(true);
        PolygonFour();
        g->SetVisible(false);
    };

    // Front, or the back face when the front is turned away.
    if (clear || cullValue(B, C, leftBottom0) > 0) {
        IPoints = {A, B, C, leftBottom0};
        PolygonFour();
    } else {
        // The same rectangle at depth Z1. Just one of the two ends is painted, as the solid hides
        // the other.
        IPoints = {leftTop1, D, rightBottom1, leftBottom1};
        PolygonFour();
    }
    if (clear || cullValue(D, rightBottom1, C) > 0)
        side({B, D, rightBottom1, C}, gdLeftRight, DarkerColorQuantity);
    // Equals cullValue(leftTop1, A, leftBottom0), written out around corner A.
    const double leftValue = double(leftBottom0.X - A.X) * double(leftTop1.Y - A.Y) -
                             double(leftTop1.X - A.X) * double(leftBottom0.Y - A.Y);
    if (clear || leftValue > 0)
        side({A, leftTop1, leftBottom1, leftBottom0}, gdRightLeft, DarkerColorQuantity);
    // Equals cullValue(D, B, A), written out around corner B.
    const double topValue = double(A.X - B.X) * double(D.Y - B.Y) - double(D.X - B.X) * double(A.Y - B.Y);
    if (clear || topValue > 0)
        side({A, B, D, leftTop1}, gdBottomTop, DarkColorQuantity);
    // The corners are passed in the opposite turning order to the other faces, so here a negative
    // value means visible.
    if (clear || cullValue(leftBottom1, rightBottom1, C) < 0)
        side({leftBottom0, leftBottom1, rightBottom1, C}, gdTopBottom, DarkColorQuantity);
}

// Overload with an extra int argument, which is ignored; everything else is forwarded.
void TDuzCanvas3D::Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1, int, bool DarkSides, int RoundSize)
{
    Cube(Left, Right, Top, Bottom, Z0, Z1, DarkSides, RoundSize);
}

// ---------------------------------------------------------------------------------------
// Cylinders and cones

namespace {
// Builds both end circles in 3D, projects them, and paints the body as one polygon around their
// outer edge. ConePercent sizes the end opposite the base: 100 keeps the radius (cylinder), 0
// shrinks it to a point, and values between give a truncated cone.
void internalCylinder(TDuzCanvas3D& cv, bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1,
                      bool Dark3D, int ConePercent)
{
    // A count below 1 would divide by zero and index an empty circle; 1 and 2 give the
    // flat shapes that bars with one or two sides ask for.
    const int n = std::max(1, DuzNumCylinderSides);
    const double step = 2 * kPi / n;
    int zr = (Z1 - Z0) / 2;
    const int zc = (Z0 + Z1) / 2;
    int r = Vertical ? (Right - Left) / 2 : (Bottom - Top) / 2;
    const int xc = (Right + Left) / 2;
    const int yc = (Bottom + Top) / 2;

    // Point 0 lies at the Z0 side and the index then moves towards growing x (or y when
    // horizontal). With 32 sides, point 8 has sin = 1 and cos = 0, so it sits at the full radius
    // and the middle depth. Both circles use the same indices, which lets the silhouette code pair
    // them up.
    auto circle = [&](int radius, int zRadius, int at) {
        std::vector<TPoint3D> p(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const int u = DuzRound(radius * std::sin(i * step));
            const int w = zc - DuzRound(zRadius * std::cos(i * step));
            p[std::size_t(i)] = Vertical ? TPoint3D{xc + u, at, w} : TPoint3D{at, yc + u, w};
        }
        return p;
    };
    auto project = [&](const std::vector<TPoint3D>& p) {
        std::vector<TPointFloat> out(p.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            out[i] = {double(p[i].x), double(p[i].y)};
            cv.Calculate3DPosition(out[i], float(p[i].z));
        }
        return out;
    };

    const std::vector<TPoint3D> base = circle(r, zr, Vertical ? Bottom : Left);
    const bool hasTop = ConePercent != 0;
    std::vector<TPoint3D> top;
    if (hasTop) {
        if (ConePercent != 100) {
            // For example, a radius of 40 at 50 percent becomes 20. The base circle has already
            // been built, so overwriting r and zr affects the top alone.
            r = DuzRound(r * ConePercent * 0.01);
            zr = DuzRound(zr * ConePercent * 0.01);
        }
        top = circle(r, zr, Vertical ? Top : Right);
    }

    // Tells which end shows its cover. An upright solid shows the end with the smaller y, which is
    // the base when Bottom lies above Top.
    bool coverAtBase;
    if (Vertical) {
        coverAtBase = Bottom < Top;
    } else {
        // Projects a small triangle lying in the plane x = 0 to learn from which side such planes
        // are seen under the current view. Swapped Left and Right exchange the ends, hence the
        // flip.
        coverAtBase = DuzCull(cv.Calculate3DPosition(0, 0, 0), cv.Calculate3DPosition(0, 10, 0),
                              cv.Calculate3DPosition(0, 10, 10));
        if (Right < Left)
            coverAtBase = !coverAtBase;
    }

    const std::vector<TPointFloat> outlineSource = project(hasTop ? top : base);
    // The top cover goes first: the body painted afterwards runs along the near edge and overlaps
    // just the part it should hide.
    if (hasTop && !coverAtBase)
        cv.PolygonFloat(outlineSource.data(), int(outlineSource.size()));

    // Silhouette: from the extreme point on one side to the one on the other.
    int iMin = 0, iMax = 0;
    for (int i = 1; i < n; ++i) {
        const double v = Vertical ? outlineSource[std::size_t(i)].X : outlineSource[std::size_t(i)].Y;
        const double vMin = Vertical ? outlineSource[std::size_t(iMin)].X : outlineSource[std::size_t(iMin)].Y;
        const double vMax = Vertical ? outlineSource[std::size_t(iMax)].X : outlineSource[std::size_t(iMax)].Y;
        if (v < vMin)
            iMin = i;
        if (v > vMax)
            iMax = i;
    }
    std::vector<TPointFloat> outline;
    // Walks forward with wrap-around, so the arc passes through the near side. In an unrotated
    // view with 32 sides iMin is 24 and iMax is 8, giving 24 to 31 and then 0 to 8, 17 points. The
    // test comes after the push, so equal indices still add one point and end the loop.
    for (int i = iMin;; i = (i + 1) % n) {
        outline.push_back(outlineSource[std::size_t(i)]);
        if (i == iMax)
            break;
    }
    const std::vector<TPointFloat> baseProjected = project(base);
    if (hasTop) {
        // Returns along the base in the reverse direction so that the polygon closes without
        // crossing itself. Adding n before the modulo keeps the index from going negative at 0.
        for (int i = iMax;; i = (i - 1 + n) % n) {
            outline.push_back(baseProjected[std::size_t(i)]);
            if (i == iMin)
                break;
        }
    } else {
        // A pointed cone has no second circle: the arc above was taken from the base, and the apex
        // closes it.
        TPointFloat apex = Vertical ? TPointFloat{double(xc), double(Top)} : TPointFloat{double(Right), double(yc)};
        cv.Calculate3DPosition(apex, float(zc));
        outline.push_back(apex);
    }

    const TColor brushColor = cv.Brush()->Color();
    TDuzGradient* g = cv.Brush()->Gradient();
    // Clears a middle colour left from earlier drawing, so that the shading runs between the two
    // ends set below.
    g->SetMidColor(clNone);
    if (Dark3D) {
        g->SetStartColor(ApplyBright(brushColor, DarkColorQuantity));
        g->SetEndColor(ApplyDark(brushColor, DarkerColorQuantity));
    } else {
        g->SetStartColor(brushColor);
        g->SetEndColor(ApplyDark(brushColor, DarkColorQuantity));
    }
    g->SetDirection(Vertical ? gdLeftRight : gdTopBottom);
    g->SetVisible(true);
    cv.PolygonFloat(outline.data(), int(outline.size()));

    // A cover at the base is painted last, on top of the body.
    if (coverAtBase)
        cv.PolygonFloat(baseProjected.data(), int(baseProjected.size()));
}
}  // namespace

void TDuzCanvas3D::Cylinder(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D)
{
    internalCylinder(*this, Vertical, Left, Top, Right, Bottom, Z0, Z1, Dark3D, 100);
}

void TDuzCanvas3D::Cone(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D,
                        int ConePercent)
{
    // 0 stands for "not given" and is replaced by the global default, so a caller cannot ask for a
    // point while that default is something else.
    if (ConePercent == 0)
        ConePercent = DuzDefaultConePercent;
    internalCylinder(*this, Vertical, Left, Top, Right, Bottom, Z0, Z1, Dark3D, ConePercent);
}

// ---------------------------------------------------------------------------------------
// Pyramid

void TDuzCanvas3D::Pyramid(bool Vertical, int Left, int Top, int Right, int Bottom, int z0, int z1, bool DarkSides)
{
    // Read once, before InternalDark is called, so both shades are computed from the same colour.
    const TColor c = Brush()->Style() == bsSolid ? Brush()->Color() : GetBackColor();
    auto P = [&](int x, int y, int z) { return Calculate3DPosition(x, y, z); };
    auto triangle = [&](const TPoint& a, const TPoint& b, const TPoint& d) {
        const TPoint t[3] = {a, b, d};
        Polygon(t, 3);
    };
    if (Vertical) {
        // Turning the pyramid upside down reverses the winding of its projected faces, so the
        // visibility tests below compare against this flag.
        const bool up = Top < Bottom;
        const TPoint p0 = P(Left, Bottom, z0), q0 = P(Right, Bottom, z0);
        const TPoint p1 = P(Left, Bottom, z1), q1 = P(Right, Bottom, z1);
        const TPoint a = P((Left + Right) / 2, Top, (z0 + z1) / 2);
        // With no height the side triangles collapse, and just the base can remain.
        if (Top != Bottom) {
            triangle(p0, a, q0);
            if (DuzCull(p0, a, p1) != up)
                triangle(p0, a, p1);
            if (DarkSides)
                InternalDark(c, DarkerColorQuantity);
            // The right face winds the opposite way to the left one, hence the negated flag.
            if (DuzCull(q0, a, q1) != !up)
                triangle(q0, a, q1);
            if (up && DuzCull(a, p1, q1))
                triangle(a, p1, q1);
        }
        if (DuzCull(p0, q0, p1) != !up) {
            if (DarkSides)
                InternalDark(c, DarkColorQuantity);
            RectangleY(Left, Bottom, Right, z0, z1);
        }
        return;
    }

    // Lying pyramid: the base stands at Left and the tip at Right. The flag plays the same part as
    // the upright one above.
    const bool right = Left < Right;
    const TPoint p0 = P(Left, Top, z0), q0 = P(Left, Bottom, z0);
    const TPoint p1 = P(Left, Top, z1), q1 = P(Left, Bottom, z1);
    const TPoint a = P(Right, (Top + Bottom) / 2, (z0 + z1) / 2);
    if (Left != Right) {
        triangle(p0, a, q0);
        if (DuzCull(p1, a, q1) != right)
            triangle(p1, a, q1);
        if (DarkSides)
            InternalDark(c, DarkColorQuantity);
        if (DuzCull(p0, a, p1) != right)
            triangle(p0, a, p1);
        if (DuzCull(q1, a, q0) != right)
            triangle(q1, a, q0);
    }
    // Left >= Right is the negation of the flag, matching the base test of the upright case.
    if (DuzCull(p0, q0, p1) != (Left >= Right)) {
        if (DarkSides)
            InternalDark(c, DarkerColorQuantity);
        RectangleZ(Left, Top, Bottom, z0, z1);
    }
}

// ---------------------------------------------------------------------------------------
// Planes, triangles, spheres, arrows and pixels

void TDuzCanvas3D::Plane3D(const TPoint& A, const TPoint& B, int Z0, int Z1)
{
    // Sweeps the line from A to B through the depth range. The corners go around the edge in
    // order; listing both Z1 corners in the order A, B would give a crossed, bow-tie shape.
    IPoints = {Calculate3DPosition(A, Z0), Calculate3DPosition(B, Z0), Calculate3DPosition(B, Z1),
               Calculate3DPosition(A, Z1)};
    PolygonFour();
}

void TDuzCanvas3D::PlaneFour3D(TFourPoints& Points, int Z0, int Z1)
{
    // The first two points lie at Z0 and the last two at Z1. Points is only read.
    IPoints = {Calculate3DPosition(Points[0], Z0), Calculate3DPosition(Points[1], Z0),
               Calculate3DPosition(Points[2], Z1), Calculate3DPosition(Points[3], Z1)};
    PolygonFour();
}

void TDuzCanvas3D::RectangleY(int Left, int Top, int Right, int Z0, int Z1)
{
    // A level rectangle at height Top.
    IPoints = {Calculate3DPosition(Left, Top, Z0), Calculate3DPosition(Right, Top, Z0),
               Calculate3DPosition(Right, Top, Z1), Calculate3DPosition(Left, Top, Z1)};
    PolygonFour();
}

void TDuzCanvas3D::RectangleZ(int Left, int Top, int Bottom, int Z0, int Z1)
{
    // An upright rectangle at x = Left, running into the depth.
    IPoints = {Calculate3DPosition(Left, Top, Z0), Calculate3DPosition(Left, Top, Z1),
               Calculate3DPosition(Left, Bottom, Z1), Calculate3DPosition(Left, Bottom, Z0)};
    PolygonFour();
}

void TDuzCanvas3D::Triangle3D(const TTrianglePoints3D& Points, const TTriangleColors3D& Colors)
{
    TTrianglePoints p;
    TrianglePointsTo2D(Points, p);
    // One flat colour for the whole triangle, taken from the first corner; the other corner
    // colours are not used. A clear brush is left as it is.
    if (Brush()->Style() != bsClear)
        Brush()->SetColor(Colors[0]);
    Polygon(p.data(), 3);
}

void TDuzCanvas3D::TriangleWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, int Z)
{
    const TPoint p[3] = {Calculate3DPosition(P1, Z), Calculate3DPosition(P2, Z), Calculate3DPosition(P3, Z)};
    Polygon(p, 3);
}

void TDuzCanvas3D::Sphere(int x, int y, int z, double Radius)
{
    // Drawn as a flat circle at depth z, inside a box of twice the rounded radius.
    const int r = DuzRound(Radius);
    EllipseWithZ(x - r, y - r, x + r, y + r, z);
}

void TDuzCanvas3D::Arrow(bool Filled, const TPoint& FromPoint, const TPoint& ToPoint, int ArrowWidth,
                         int ArrowHeight, int Z0, int Z1, double ArrowPercent)
{
    const int z = (Z0 + Z1) / 2;
    // The returned points are used as screen positions without another projection, while FromPoint
    // still has to be projected below.
    const TPointArray p = GetArrowPoints(float(ArrowPercent), FromPoint, ToPoint, ArrowWidth, ArrowHeight, z);
    if (p.empty())
        return;
    if (Filled) {
        Polygon(p.data(), int(p.size()));
        return;
    }
    // The open form draws the shaft to p[4], then one stroke from there to p[5] and another to
    // p[3]. It relies on a non-empty result having at least six points.
    MoveTo(Calculate3DPosition(FromPoint, z));
    LineTo(p[4]);
    LineTo(p[5]);
    MoveTo(p[4]);
    LineTo(p[3]);
}

TColor TDuzCanvas3D::GetPixel3D(int X, int Y, int Z)
{
    const TPoint p = Calculate3DPosition(X, Y, Z);
    return GetPixel(p.X, p.Y);
}

void TDuzCanvas3D::SetPixel3D(int X, int Y, int Z, TColor Value)
{
    const TPoint p = Calculate3DPosition(X, Y, Z);
    // Width 1 can be set as a single pixel; other widths go through a zero-length line drawn with
    // the pen.
    if (Pen()->Width() == 1) {
        SetPixel(p.X, p.Y, Value);
        return;
    }
    MoveTo(p.X, p.Y);
    LineTo(p.X, p.Y);
}

// ---------------------------------------------------------------------------------------
// Smooth shadows

void TDuzCanvas3D::SmoothShadow(TDuzShadow* Shadow, const TRect& R, bool Ellipse, int RoundSize,
                                const std::vector<TPoint>& P, int DonutPercent, double StartAngle, double EndAngle)
{
    // The smooth version paints into the back bitmap, so it needs one to exist and is not used
    // while recording a metafile. Other cases fall back to the base class.
    if (Shadow->Smooth() && !Metafiling && FBitmap) {
        Shadow->InternalDrawSmooth(FBitmap.get(), GetHandle(), R, Ellipse, RoundSize, P, DonutPercent, StartAngle,
                                   EndAngle);
        return;
    }
    TCanvas3D::SmoothShadow(Shadow, R, Ellipse, RoundSize, P, DonutPercent, StartAngle, EndAngle);
}

}  // namespace duz
