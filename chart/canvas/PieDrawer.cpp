/*
 * Draws one slice of a pie or donut with depth, as a stack of faces painted from back to front.
 * Draw works out the ellipses, whole-degree angles and projected corner points first, and the face
 * methods then read these as shared state. It paints the bottom, the sides, the top and last the
 * lighting, so each later face covers what lies behind it. Most outlines are built in one shared
 * point list and sent to the canvas as polygons; the top and part of the outer wall can instead be
 * traced as arcs in a device context path.
 */
#include "chart/canvas/PieDrawer.h"

#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace duz {

namespace {

constexpr double DegreesPerRadian = 57.29577951308232;

TRect MovedDown(const TRect& R, int Dy)
{
    return {R.Left, R.Top + Dy, R.Right, R.Bottom + Dy};
}

// Brings an angle into 0 to 360, both ends included: 370 gives 10, -90 gives 270, and 360 stays
// 360. DrawFront relies on that last case to tell a full turn from 0.
int NormalizeAngle(int a)
{
    while (a > 360)
        a -= 360;
    while (a < -360)
        a += 360;
    if (a < 0)
        a += 360;
    return a;
}

TPoint Rounded(const TPointFloat& P)
{
    return {DuzRound(P.X), DuzRound(P.Y)};
}

}  // namespace

TPieDrawer::TPieDrawer(TDuzCanvas3D* ACanvas, bool AUsingArcs, int ABevelBright, bool ABevelBorder, bool AHideSides)
    : ICanvas(ACanvas), Pie3DUsingArcs(AUsingArcs), BevelBright(ABevelBright), BevelBorder(ABevelBorder),
      HideSides(AHideSides)
{
}

// Projects a point of the ellipse at depth zPos, so zPos must be set before the first call. The
// lower edge of the pie comes from a rectangle moved down, not from another depth.
TPointFloat TPieDrawer::At(const TRect& R, double Degrees)
{
    return ICanvas->PointFromCircle(R, Degrees, float(zPos));
}

// Appends one point for each degree, both ends included, in the direction from a to b: 10 to 12
// gives three points, 12 to 10 the same three reversed. The list is not cleared, so calls can be
// chained into one outline.
void TPieDrawer::Loop(int a, int b, const TRect& R)
{
    if (b >= a)
        for (int d = a; d <= b; ++d)
            list.push_back(At(R, d));
    else
        for (int d = a; d >= b; --d)
            list.push_back(At(R, d));
}

void TPieDrawer::DrawPoints()
{
    ICanvas->PolygonFloat(list.data(), int(list.size()));
}

// Goes out along R2 and back along R1, which closes a band without crossing itself. From 0 to 90
// that is 91 points each way, the 182 reserved.
void TPieDrawer::DrawLoops(int a, int b, const TRect& R1, const TRect& R2)
{
    list.clear();
    list.reserve(std::size_t(2 * std::abs(b - a) + 2));
    Loop(a, b, R2);
    Loop(b, a, R1);
    DrawPoints();
}

void TPieDrawer::DrawOuterBand(int a, int b)
{
    DrawLoops(a, b, z1Rect, TopRect());
}

// Sizes the hole as a share of each radius: 50 percent of a radius of 80 gives 40. The angles and
// zPos must be set already, since the corner points are projected here.
void TPieDrawer::PrepareDonut(int XCenter, int YCenter, int XRadius, int YRadius, int DonutPercent)
{
    const int hx = DuzRound(DonutPercent * XRadius * 0.01);
    const int hy = DuzRound(DonutPercent * YRadius * 0.01);
    z0DonutRect = {XCenter - hx, YCenter - hy, XCenter + hx, YCenter + hy};
    z1DonutRect = MovedDown(z0DonutRect, zPos);
    startD0 = At(z0DonutRect, iStartAngle);
    endD0 = At(z0DonutRect, iEndAngle);
    startD1 = At(z1DonutRect, iStartAngle);
    endD1 = At(z1DonutRect, iEndAngle);
    isDonut = true;
}

void TPieDrawer::PrepareBevel(int XCenter, int YCenter, int XRadius, int YRadius, int BevelPercent)
{
    // The bevel is a share of the depth. At 20 percent of a depth of 50, e is 10: the top ellipse
    // loses 10 from each radius, and the full-size rim starts 10 lower. The sloping band joins the
    // two.
    const double e = BevelPercent * zPos * 0.01;
    const int rx = DuzRound(XRadius - e), ry = DuzRound(YRadius - e);
    z0BevelRect = {XCenter - rx, YCenter - ry, XCenter + rx, YCenter + ry};
    z1BevelRect = MovedDown(z0Rect, DuzRound(e));
    startB0 = At(z0BevelRect, iStartAngle);
    endB0 = At(z0BevelRect, iEndAngle);
    startB1 = At(z1BevelRect, iStartAngle);
    endB1 = At(z1BevelRect, iEndAngle);
    hasBevel = true;
}

// Projects the centre and the two cut edges at the top (0) and bottom (1). DoDrawSides and
// DrawFront choose their painting order by comparing these points, so this must run before them.
void TPieDrawer::CalcStartEnd(int XCenter, int YCenter)
{
    middle0 = ICanvas->Calculate3DPosition(XCenter, YCenter, zPos);
    middle1 = ICanvas->Calculate3DPosition(XCenter, YCenter + zPos, zPos);
    start0 = At(z0Rect, iStartAngle);
    end0 = At(z0Rect, iEndAngle);
    start1 = At(z1Rect, iStartAngle);
    end1 = At(z1Rect, iEndAngle);
    sweepAngle = iEndAngle - iStartAngle;
}

void TPieDrawer::Draw(int XCenter, int YCenter, int XRadius, int YRadius, int Z0, int Z1, double StartAngle,
                      double EndAngle, bool DarkSides, bool DrawSides, int DonutPercent,
                      TCustomDuzGradient* Gradient, int BevelPercent, TEdgeStyle EdgeStyle, int Transparency)
{
    zPos = Z1 - Z0;
    z0Rect = {XCenter - XRadius, YCenter - YRadius, XCenter + XRadius, YCenter + YRadius};
    z1Rect = MovedDown(z0Rect, zPos);
    iDrawSides = DrawSides;
    Full360 = StartAngle == EndAngle;
    iStartAngle = DuzRound(StartAngle * DegreesPerRadian);
    iEndAngle = DuzRound(EndAngle * DegreesPerRadian);
    // A sweep that rounds to a full turn counts as one too: 0 to 2 pi becomes 0 to 360.
    if (iEndAngle - iStartAngle == 360)
        Full360 = true;
    // Keeps the sweep running forwards across zero: 350 to 10 becomes 350 to 370, so the loops
    // take 20 steps.
    if (iEndAngle < iStartAngle)
        iEndAngle += 360;

    TDuzBrush* brush = ICanvas->Brush();
    TDuzPen* pen = ICanvas->Pen();
    const bool solid = brush->Style() == bsSolid;
    const TColor OldColor = solid ? brush->Color() : ICanvas->GetBackColor();
    // Faces that an opaque pie would cover show through a transparent one, so they are drawn as
    // well unless HideSides is set.
    drawEntirePie = Transparency != 0 && !HideSides;
    if (DonutPercent > 0)
        PrepareDonut(XCenter, YCenter, XRadius, YRadius, DonutPercent);
    if (BevelPercent > 0)
        PrepareBevel(XCenter, YCenter, XRadius, YRadius, BevelPercent);
    CalcStartEnd(XCenter, YCenter);

    TDuzBlend* blend = nullptr;
    if (Transparency != 0) {
        // Half the pen width is added around the pie so that its outline falls inside the blended
        // area. A canvas with alpha support gets an empty rectangle instead.
        const int w = pen->Width() / 2;
        const TRect r = ICanvas->SupportsAlpha() ? TRect{0, 0, 0, 0}
                                                 : TRect{z0Rect.Left - w, z0Rect.Top - w, z0Rect.Right + w + 1,
                                                         z1Rect.Bottom + w};
        blend = ICanvas->BeginBlending(r, Transparency);
    }
    // Ends the blending when Draw is left, by an exception too. Being destroyed last, it takes in
    // every face and the lighting. The pointer stays null for an opaque pie, and then nothing is
    // ended.
    struct BlendGuard {
        TDuzCanvas3D* Canvas;
        TDuzBlend*& Blend;
        ~BlendGuard()
        {
            if (Blend)
                Canvas->EndBlending(Blend);
        }
    } guard{ICanvas, blend};

    // Every face is filled with the brush, its gradient too.
    DrawBottom();
    bool penDarkened = false;
    if (DarkSides) {
        // A hatched brush darkens its hatch lines; putting back restores only the
        // background colour, so they stay dark for the top face too.
        if (brush->Style() != bsClear)
            brush->SetColor(ApplyDark(brush->Color(), 32));
        // The outline is darkened only if it matched the fill, so a pen of a different colour
        // keeps it. That match is also why OldColor can restore the pen below.
        if (pen->Color() == OldColor) {
            pen->SetColor(ApplyDark(pen->Color(), 32));
            penDarkened = true;
        }
    }
    DoDrawSides(iStartAngle, iEndAngle);
    if (DarkSides) {
        if (!solid)
            ICanvas->SetBackColor(OldColor);
        else
            brush->SetColor(OldColor);
        if (penDarkened)
            pen->SetColor(OldColor);
    }
    DrawTop();
    if ((Gradient && Gradient->Visible()) || EdgeStyle != edNone)
        ICanvas->DrawLighting(EdgeStyle, zPos, hasBevel ? z0BevelRect : z0Rect, hasBevel ? z1BevelRect : z1Rect,
                              z0DonutRect, iStartAngle, iEndAngle, middle0, isDonut);
}

// Painted before everything else because the sides and top lie over it. The bevel shapes only the
// top, so the full ellipse is used.
void TPieDrawer::DrawBottom()
{
    if (drawEntirePie)
        DrawTopBottom(iStartAngle, iEndAngle, false, middle1, z1Rect, z1DonutRect);
}

// Chooses the painting order of the faces from where the projected cut edges lie to the left or
// right of the centre. DrawRight paints the wall at the start angle and DrawLeft the one at the
// end angle. A slice of no width has no sides.
void TPieDrawer::DoDrawSides(int a, int b)
{
    if (a == b)
        return;
    const double mx = middle0.X, sx = start0.X, ex = end0.X;
    const bool wide = sweepAngle > 180;
    if (mx < ex && mx > sx) {
        DrawBack(a, b);
        DrawRight();
        DrawLeft();
        // Limits the front wall of a wide slice to the range 180 to 360: 100 to 300 becomes 180 to
        // 300. The back and the walls have already been drawn with the full range.
        if (b - a > 180) {
            a = std::max(a, 180);
            b = std::min(b, 360);
        }
        DrawFront(a, b);
    } else if (mx < ex) {
        // With both ends on one side of the centre, a narrow slice has one wall behind its curved
        // faces and one before them, so one is painted first and the other last. In a wide slice
        // the front covers both.
        if (wide) {
            DrawBack(a, b);
            DrawRight();
            DrawLeft();
            DrawFront(a, b);
        } else {
            DrawLeft();
            DrawBack(a, b);
            DrawFront(a, b);
            DrawRight();
        }
    } else if (mx > sx) {
        if (wide) {
            DrawBack(a, b);
            DrawLeft();
            DrawRight();
            DrawFront(a, b);
        } else {
            DrawRight();
            DrawBack(a, b);
            DrawFront(a, b);
            DrawLeft();
        }
    } else if (wide) {
        DrawBack(a, b);
        DrawLeft();
        DrawFront(a, b);
        DrawRight();
    } else {
        DrawBack(a, b);
        DrawFront(a, b);
        DrawRight();
        DrawLeft();
    }
}

void TPieDrawer::DrawBack(int a, int b)
{
    if (!isDonut || HideSides)
        return;
    const double my = middle0.Y;
    // The inner wall of the hole is skipped for a slice under 180 degrees with neither end above
    // the centre, unless hidden faces are wanted. Y grows downwards, so a smaller Y is higher.
    if (drawEntirePie || start0.Y < my || end0.Y < my || sweepAngle >= 180)
        DrawLoops(a, b, z1DonutRect, z0DonutRect);
}

void TPieDrawer::DrawWall(const TPointFloat& P0, const TPointFloat& P1, const TPointFloat& D0,
                          const TPointFloat& D1, const TPointFloat& B0, const TPointFloat& B1)
{
    // A full turn has no cut faces.
    if (sweepAngle >= 360 || !(drawEntirePie || iDrawSides))
        return;
    list.clear();
    const TPointFloat m0{double(middle0.X), double(middle0.Y)};
    const TPointFloat m1{double(middle1.X), double(middle1.Y)};
    // The corners run from the inner top edge outwards, down the rim and back to the inner bottom
    // edge. A donut starts at its hole, a plain pie at its centre.
    list.push_back(isDonut ? D0 : m0);
    // The bevel cuts off the upper outer corner, so two points replace one. The wall then has five
    // corners and is drawn by DrawPoints.
    if (hasBevel) {
        list.push_back(B0);
        list.push_back(B1);
    } else {
        list.push_back(P0);
    }
    list.push_back(P1);
    list.push_back(isDonut ? D1 : m1);
    if (list.size() != 4) {
        DrawPoints();
        return;
    }
    // A wall of four corners goes through the canvas's four-point polygon, on whole pixels.
    for (std::size_t i = 0; i < 4; ++i)
        ICanvas->IPoints[i] = Rounded(list[i]);
    ICanvas->PolygonFour();
}

void TPieDrawer::DrawLeft()
{
    DrawWall(end0, end1, endD0, endD1, endB0, endB1);
}

void TPieDrawer::DrawRight()
{
    DrawWall(start0, start1, startD0, startD1, startB0, startB1);
}

void TPieDrawer::DrawBevel(int a, int b)
{
    if (!hasBevel)
        return;
    TDuzBrush* brush = ICanvas->Brush();
    // The sign picks lighter or darker and the size says how much, cut to 255 so that it fits the
    // byte: 300 counts as 255.
    if (BevelBright > 0)
        brush->SetColor(ApplyBright(brush->Color(), std::uint8_t(std::min(BevelBright, 255))));
    else if (BevelBright < 0)
        brush->SetColor(ApplyDark(brush->Color(), std::uint8_t(std::min(-BevelBright, 255))));
    if (!BevelBorder)
        ICanvas->Pen()->SetStyle(psClear);
    DrawLoops(a, b < a ? b + 360 : b, z1BevelRect, z0BevelRect);
}

void TPieDrawer::DrawFront(int a, int b)
{
    if (Full360) {
        // Two halves in this order, so the second paints over the first where they overlap.
        DrawOuterBand(0, 180);
        DrawOuterBand(180, 360);
        if (!drawEntirePie)
            DrawBevel(0, 360);
        return;
    }
    const double my = middle0.Y, sy = start0.Y, ey = end0.Y;
    int na = NormalizeAngle(a), nb = NormalizeAngle(b);
    // Both ends are level with the centre or above it. A narrow slice then turns its outer wall
    // away, so the wall is drawn only when hidden faces are wanted; a slice of 180 degrees or more
    // comes round the front and needs it.
    if (my >= sy && my >= ey) {
        if (sweepAngle < 180) {
            if (drawEntirePie)
                DrawOuterBand(a, b);
            else
                DrawBevel(a, b);
        } else {
            DrawOuterBand(a, b);
            if (!drawEntirePie)
                DrawBevel(iStartAngle, iEndAngle);
        }
        return;
    }
    // The slice starts below the centre and ends above it. For 300 to 400, na is 300 and nb is 40:
    // the part from 300 to 360 is always drawn, the part from 0 to 40 only when hidden faces are
    // wanted.
    if (my < sy && my > ey) {
        if (drawEntirePie)
            DrawOuterBand(0, nb);
        if (na > 0)
            DrawLoops(360, na, TopRect(), z1Rect);
    } else if (my > sy && my < ey) {
        if (drawEntirePie)
            DrawOuterBand(180, na);
        // The opposite case, starting above and ending below. For 100 to 250 this draws 180 to
        // 250, and the line before adds 180 back to 100 for a transparent pie.
        DrawLoops(180, NormalizeAngle(iEndAngle), TopRect(), z1Rect);
    } else if (my <= sy && my < ey && sweepAngle > 180) {
        // A wide slice with its gap at the front. For 330 to 570, nb is 210 and na is 330: first
        // the back half, then the two front pieces, 180 to 210 and 330 to 360.
        DrawLoops(180, 0, z1Rect, TopRect());
        DrawLoops(nb, 180, TopRect(), z1Rect);
        if (na > 0)
            DrawLoops(360, na, TopRect(), z1Rect);
    } else if (my <= sy && my <= ey) {
        if (nb < na)
            nb += 360;
        // Traces the wall as one closed path: down at the start angle, along the lower rim, up at
        // the end angle and back along the upper rim in the other direction.
        if (BeginUsingArcs()) {
            const TPointFloat p0 = At(TopRect(), na);
            ICanvas->MoveTo(p0.X, p0.Y);
            const TPointFloat p1 = At(z1Rect, na);
            ICanvas->LineTo(p1.X, p1.Y);
            DrawArc(z1Rect, p1, false, At(z1Rect, nb));
            const TPointFloat p3 = At(TopRect(), nb);
            ICanvas->LineTo(p3.X, p3.Y);
            DrawArc(TopRect(), p3, true, p0);
            EndUsingArcs();
        } else {
            DrawOuterBand(na, nb);
        }
    }
    // Uses the angles of the whole slice, because DoDrawSides may have narrowed a and b to the
    // front half.
    DrawBevel(iStartAngle, iEndAngle);
}

void TPieDrawer::DrawTopBottom(int a, int b, bool UseBevel, const TPoint& Center, const TRect& R,
                               const TRect& DonutR)
{
    const bool full = b - a >= 360;
    list.clear();
    // The room needed for 90 degrees is 182 points for a donut, and 93 for a plain slice: 91 on
    // the rim and the centre twice. A full disc takes 361.
    list.reserve(std::size_t(isDonut ? 2 * (b - a) + 2 : (full ? b - a + 1 : b - a + 3)));
    const TPointFloat c{double(Center.X), double(Center.Y)};
    // The centre opens and closes a slice. A full disc leaves it out, as it would add a line from
    // the rim to the middle.
    if (!isDonut && !full)
        list.push_back(c);
    Loop(a, b, UseBevel ? z0BevelRect : R);
    if (isDonut)
        Loop(b, a, DonutR);
    else if (!full)
        list.push_back(c);
    DrawPoints();
}

void TPieDrawer::DrawTop()
{
    if (!BeginUsingArcs()) {
        DrawTopBottom(iStartAngle, iEndAngle, hasBevel, middle0, z0Rect, z0DonutRect);
        return;
    }
    // The line runs to the outer rim; the arc on a bevel's smaller ellipse joins it there.
    const TRect& top = hasBevel ? z0BevelRect : z0Rect;
    const TPointFloat e = At(top, iEndAngle);
    if (isDonut)
        ICanvas->MoveTo(startD0.X, startD0.Y);
    else
        ICanvas->MoveTo(middle0.X, middle0.Y);
    ICanvas->LineTo(start0.X, start0.Y);
    DrawArc(top, start0, false, e);
    // A donut returns along the hole in the opposite direction to the outer arc; a plain slice
    // goes straight back to the centre.
    if (isDonut) {
        ICanvas->LineTo(endD0.X, endD0.Y);
        DrawArc(z0DonutRect, endD0, true, startD0);
    } else {
        ICanvas->LineTo(middle0.X, middle0.Y);
    }
    EndUsingArcs();
}

// True means that a path has been opened, and the caller must close it with EndUsingArcs. False,
// when arcs are off or the canvas has no device context, means that the caller draws polygons.
bool TPieDrawer::BeginUsingArcs()
{
    if (!Pie3DUsingArcs)
        return false;
    gdi::DC* dc = ICanvas->Handle();
    if (!dc)
        return false;
    dc->BeginPath();
    return true;
}

void TPieDrawer::EndUsingArcs()
{
    if (gdi::DC* dc = ICanvas->Handle()) {
        dc->EndPath();
        dc->StrokeAndFillPath();
    }
}

void TPieDrawer::DrawArc(const TRect& R, const TPointFloat& From, bool ClockWise, const TPointFloat& To)
{
    const TPoint f = Rounded(From), t = Rounded(To);
    // The ends are compared as whole pixels, so a slice too thin to show an arc adds nothing to
    // the path.
    if (f == t)
        return;
    const TRect r = ICanvas->CalcRect3D(R, zPos);
    ICanvas->ArcTo(r.Left, r.Top, r.Right, r.Bottom, f.X, f.Y, t.X, t.Y, ClockWise);
}

void TDuzCanvas3D::Pie3D(int XCenter, int YCenter, int XRadius, int YRadius, int Z0, int Z1, double StartAngle,
                         double EndAngle, bool DarkSides, bool DrawSides, int DonutPercent,
                         TCustomDuzGradient* Gradient, int BevelPercent, TEdgeStyle EdgeStyle,
                         TDuzTransparency Transparency, int BevelBright, bool BevelBorder, bool HideSides)
{
    // A new drawer for each pie: PrepareDonut and PrepareBevel only switch their flags on, so a
    // reused one would carry a hole or bevel over to the next slice.
    TPieDrawer drawer(this, Pie3DUsingArcs, BevelBright, BevelBorder, HideSides);
    drawer.Draw(XCenter, YCenter, XRadius, YRadius, Z0, Z1, StartAngle, EndAngle, DarkSides, DrawSides, DonutPercent,
                Gradient, BevelPercent, EdgeStyle, Transparency);
}

}  // namespace duz
