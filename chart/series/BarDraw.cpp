// How one bar is painted: shadow and emboss, transparency, the fifteen styles in 2D and
// 3D, the value-relative gradient, bevel and tick lines.
#include "chart/series/BarSeries.h"
#include "chart/series/SeriesHover.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzPath.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <cmath>
#include <numbers>

namespace duz {

// Paints one point. NormalBarColor and FBarBounds are set here and read by everything called
// below, so both must be valid before the shadows or the bar are drawn. Points without a colour
// and null points leave before the bounds are calculated.
void TCustomBarSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    // The draw count restarts at the point painted first in a pass, which is the first visible one
    // when drawing forwards and the last visible one when drawing backwards.
    if (ValueIndex == FirstVisibleIndex || ValueIndex == LastVisibleIndex)
        if (ValueIndex == (DrawValuesForward() ? FirstVisibleIndex : LastVisibleIndex))
            FDrawCalls = 0;
    NormalBarColor = GetValueColor(ValueIndex);
    if (NormalBarColor == clNone || IsNull(ValueIndex))
        return;
    FBarBounds = CalcBarBounds(ValueIndex);
    // A visual block of the point stands in for the bar: it takes the bar's place and look.
    if (TVisualBlock* visual = HasVisuals() ? Visuals()->GetVisual(ValueIndex) : nullptr) {
        visual->SetBounds(FBarBounds, StartZ, EndZ, chart->ChartHeight);
        visual->DrawBlock(chart->Canvas(), Pen(), Brush(), 0, NormalBarColor, Transparency());
        return;
    }
    // An empty segment of a stack is not drawn.
    if (MandatoryValueList()->GetValue(ValueIndex) == 0 &&
        (FMultiBar == TMultiBar::mbStacked || FMultiBar == TMultiBar::mbStacked100 ||
         FMultiBar == TMultiBar::mbSelfStack))
        return;
    // Shadow and emboss go first so the bar covers them. Both calls put the bounds, colour and pen
    // back before the bar itself is painted.
    TryDrawShadow(FShadow.get(), ValueIndex);
    TryDrawShadow(FEmboss.get(), ValueIndex);
    DoDrawBar(ValueIndex, Transparency());
}

// Draws the bar in the current bounds and colour, blended when ATransparency is above zero.
// TryDrawShadow also comes through here, with shifted bounds and the shadow's colour and
// transparency.
void TCustomBarSeries::DoDrawBar(int ValueIndex, int ATransparency)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    TDuzBlend* blend = nullptr;
    if (ATransparency > 0) {
        TRect r{0, 0, 0, 0};
        // A canvas with its own alpha gets an empty rectangle; the area to blend is worked out
        // just for the others.
        if (!canvas->SupportsAlpha()) {
            r = OrientRectangle(FBarBounds);
            if (chart->View3D()) {
                TRect w = FBarBounds;
                // The pen reaches past the bounds, so the blended area grows by its width.
                if (Pen()->Visible()) {
                    w.Right += Pen()->Width();
                    w.Bottom += Pen()->Width();
                }
                const TPoint a0 = canvas->Calculate3DPosition(w.Left, w.Top, StartZ);
                const TPoint a1 = canvas->Calculate3DPosition(w.Right, w.Bottom, StartZ);
                const TPoint b0 = canvas->Calculate3DPosition(w.Left, w.Top, EndZ);
                const TPoint b1 = canvas->Calculate3DPosition(w.Right, w.Bottom, EndZ);
                r = {std::min({a0.X, a1.X, b0.X, b1.X}), std::min({a0.Y, a1.Y, b0.Y, b1.Y}),
                     std::max({a0.X, a1.X, b0.X, b1.X}), std::max({a0.Y, a1.Y, b0.Y, b1.Y})};
            }
        }
        blend = canvas->BeginBlending(r, ATransparency);
    }
    const bool vertical = YMandatory();
    const int a = vertical ? FBarBounds.Top : FBarBounds.Left;
    const int b = vertical ? FBarBounds.Bottom : FBarBounds.Right;
    // The ends are passed in ascending order whatever the direction of the bounds: Top 200 and
    // Bottom 120 arrive as 120 and 200.
    DrawBar(ValueIndex, std::min(a, b), std::max(a, b));
    if (blend)
        canvas->EndBlending(blend);
}

// Paints a shadow by lending its colour and offset to the series' own state (NormalBarColor, the
// pen colour, FBarBounds). Every path after the first check has to reach the restoring lines at
// the end, or the bar would be drawn as its own shadow.
void TCustomBarSeries::TryDrawShadow(TDuzShadow* AShadow, int ValueIndex)
{
    if (!AShadow || !AShadow->ShouldDraw())
        return;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    const TColor penColor = Pen()->Color();
    NormalBarColor = AShadow->Color();
    Pen()->SetColor(NormalBarColor);
    const TRect kept = FBarBounds;
    int dx = AShadow->HorizSize(), dy = AShadow->VertSize();
    // The sizes count to the right and downwards, so the other directions flip signs: sizes 3 and
    // 4 towards the left top become −3 and −4.
    switch (AShadow->Direction()) {
    case sdLeftTop: dx = -dx; dy = -dy; break;
    case sdLeftBottom: dx = -dx; break;
    case sdRightTop: dy = -dy; break;
    default: break;
    }
    // Across the bar both edges move and the thickness stays; along the bar just one edge moves. A
    // vertical bar from Top 100 to Bottom 200 with dy = 4 gets Top 104 and keeps its Bottom.
    if (YMandatory()) {
        FBarBounds.Left += dx;
        FBarBounds.Right += dx;
        if (FBarBounds.Bottom > FBarBounds.Top)
            FBarBounds.Top += dy;
        else
            FBarBounds.Bottom -= dy;
    } else {
        FBarBounds.Top += dy;
        FBarBounds.Bottom += dy;
        if (FBarBounds.Right > FBarBounds.Left)
            FBarBounds.Right += dx;
        else
            FBarBounds.Left -= dx;
    }
    const TBarStyle style = GetBarStyle(ValueIndex);
    // The smooth shadow is made from a rectangle with a single corner size, so a rounded bar
    // qualifies when both its ends are round. Other shapes are painted as a second bar in the
    // shadow's colour.
    const bool boxLike = style == bsRectangle || style == bsRectGradient || style == bsBevel ||
                         (style == bsRoundRectangle && FBarRound == brBothEnds);
    if (AShadow->Smooth() && boxLike) {
        if (chart->View3D() && !chart->View3DOptions()->Orthogonal()) {
            // In perspective the rectangle is no rectangle on screen: its four corners at
            // the back depth.
            TFourPoints corners;
            canvas->FourPointsFromRect(kept, EndZ, corners);
            AShadow->Draw(canvas, std::vector<TPoint>(corners.begin(), corners.end()));
        } else {
            // A canvas that turns the whole scene places the shadow at the bar's back.
            if (chart->View3D() && canvas->SupportsFullRotation())
                AShadow->ZPosition = EndZ;
            // The shadow object gets the bar's own bounds, not the shifted ones; the shift above
            // serves the path through DoDrawBar.
            AShadow->Draw(canvas, kept, 0, style == bsRoundRectangle ? FRoundSize : 0);
        }
        ++FDrawCalls;
    } else
        DoDrawBar(ValueIndex, AShadow->Transparency());
    FBarBounds = kept;
    // The colour is looked up again, which gives the value DrawValue started with.
    NormalBarColor = GetValueColor(ValueIndex);
    Pen()->SetColor(penColor);
}

// Blends from the gradient's start colour towards the bar colour by how far the value lies from
// the origin, or from the minimum when no origin is used. Without the relative option the bar
// colour comes back unchanged.
TColor TCustomBarSeries::CalcGradientColor(int ValueIndex, TColor BarColor) const
{
    TDuzGradient* g = Brush()->Gradient();
    if (!FGradientRelative)
        return BarColor;
    const TChartValueList* list = MandatoryValueList();
    const double v = list->GetValue(ValueIndex);
    const double mx = list->MaxValue(), mn = list->MinValue();
    // Stays 1, the full bar colour, when the range is zero and there is nothing to divide by.
    double f = 1;
    if (!FUseOrigin) {
        // With minimum 10 and maximum 30, a value of 15 gives 1 − 15 / 20 = 0.25.
        if (mx - mn != 0)
            f = 1 - (mx - v) / (mx - mn);
    } else if (v >= FOrigin) {
        // Each side of the origin has its own scale: with origin 0, maximum 100 and minimum −50,
        // both 25 and −12.5 give 0.25.
        if (mx - FOrigin != 0)
            f = (v - FOrigin) / (mx - FOrigin);
    } else if (FOrigin - mn != 0)
        f = (FOrigin - v) / (FOrigin - mn);
    const TColor start = g->StartColor();
    TColor result = 0;
    // Takes the three colour bytes one at a time: start 0 and bar 200 at f = 0.25 give 50. The top
    // byte of the result stays zero.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int sc = int((start >> shift) & 0xFF), cc = int((BarColor >> shift) & 0xFF);
        const int ch = std::clamp(sc + DuzRound((cc - sc) * f), 0, 255);
        result |= TColor(ch) << shift;
    }
    return result;
}

// Sets the gradient's colours for one bar and tells whether they were swapped. The caller must
// swap them back after painting, since the next bar's colour is calculated from StartColor.
bool TCustomBarSeries::CalcBarGradient(int ValueIndex)
{
    TDuzGradient* g = Brush()->Gradient();
    g->SetEndColor(CalcGradientColor(ValueIndex, NormalBarColor));
    const TChartAxis* axis = YMandatory() ? GetVertAxis() : GetHorizAxis();
    const bool below = MandatoryValueList()->GetValue(ValueIndex) < FOrigin;
    // On an inverted value axis the gradient turns with the bar, relative or not.
    const bool swapped = (FUseOrigin && FGradientRelative && below) != (axis && axis->Inverted());
    if (swapped) {
        const TColor a = g->StartColor();
        g->SetStartColor(g->EndColor());
        g->SetEndColor(a);
    }
    return swapped;
}

// The hovered bar keeps the hover pen; the others take the bar pen, darkened by DarkPen.
void TCustomBarSeries::PrepareBarPen(int ValueIndex, TColor BarColor)
{
    TCanvas3D* c = ParentChart()->Canvas();
    // A negative index stands for no particular point, so it skips the hover pen.
    if (ValueIndex >= 0 && PrepareHoverPen(this, c, ValueIndex))
        return;
    // Capped at 255 so the amount fits its byte: a setting of 55 gives 200, and 300 gives 0.
    if (FDarkPen > 0 && ValueIndex != -1)
        c->AssignVisiblePenColor(Pen(), ApplyDark(BarColor, std::uint8_t(255 - std::min(FDarkPen, 255))));
    else
        c->AssignVisiblePenColor(Pen(), Pen()->Color());
}

// A flat bar; too thin for its pen it is drawn as its outline in the fill colour.
void TCustomBarSeries::BarRectangle(TColor, const TRect& R, bool Rounded)
{
    TCanvas3D* c = ParentChart()->Canvas();
    if (c->Brush()->Style() == bsSolid) {
        c->Pen()->SetWidth(Pen()->Width());
        // A hidden pen is made solid here, or a bar of no thickness would vanish together with its
        // outline.
        auto penInFill = [&] {
            if (c->Pen()->Style() == psClear)
                c->Pen()->SetStyle(psSolid);
            c->Pen()->SetColor(c->Brush()->Color());
        };
        // A bar of zero width or height has no area to fill and is drawn as a line between its
        // corners.
        if (R.Left == R.Right || R.Top == R.Bottom) {
            penInFill();
            c->Line(R.Left, R.Top, R.Right, R.Bottom);
            ++FDrawCalls;
            return;
        }
        // With the pen at least as thick as the bar, the outline alone covers it; in the pen's
        // colour it would hide the fill colour. The differences are taken as absolute values
        // because the bounds may run backwards.
        if (Pen()->Visible() && (Pen()->Width() >= std::abs(R.Right - R.Left) || Pen()->Width() >= std::abs(R.Bottom - R.Top))) {
            penInFill();
            c->Brush()->SetStyle(bsClear);
        }
    }
    ++FDrawCalls;
    if (!Rounded || FBarRound == brNone) {
        c->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
        return;
    }
    // The rounded rectangle needs ordered edges, while the corner choice below still reads R for
    // the bar's direction.
    const TRect n = OrientRectangle(R);
    if (FBarRound == brBothEnds) {
        c->RoundRect(n, FRoundSize, FRoundSize);
        return;
    }
    TDuzCorners corners;
    // Squares the two corners at R's Bottom for a vertical bar, or at R's Left for a horizontal
    // one. With Top 200 and Bottom 120 that edge is the upper one once ordered, so the top corners
    // are squared.
    if (YMandatory()) {
        TDuzCorner* a = R.Top <= R.Bottom ? corners.LeftBottom() : corners.LeftTop();
        TDuzCorner* b = R.Top <= R.Bottom ? corners.RightBottom() : corners.RightTop();
        a->SetStyle(cosNone);
        b->SetStyle(cosNone);
    } else {
        TDuzCorner* a = R.Left <= R.Right ? corners.LeftTop() : corners.RightTop();
        TDuzCorner* b = R.Left <= R.Right ? corners.LeftBottom() : corners.RightBottom();
        a->SetStyle(cosNone);
        b->SetStyle(cosNone);
    }
    c->RoundRect(n, FRoundSize, FRoundSize, &corners);
}

namespace {

// What a style's painter needs of one bar. For vertical bars `start` is the upper end,
// for horizontal bars the left end.
struct BarShape {
    TCanvas3D* c;
    const TRect& R;            // the bar's bounds
    TRect bar;                 // from start to end along the bar
    TRect inverted;            // from end to start (the inverted shapes)
    int start, end;
    bool vertical;
    int mid;                   // the bar's middle across
    int z0, z1, middleZ;
    bool dark;
    int roundSize, conePercent;
    std::function<void(bool rounded)> rectangle;  // the flat bar; counts its own draw

    int width() const { return vertical ? R.Right - R.Left : R.Bottom - R.Top; }
    // The arrow's ends, from the origin to the value (swapped when inverted).
    std::pair<TPoint, TPoint> arrow(bool inverted) const
    {
        // A vertical bar with start 120, end 200 and middle 50 gives an arrow from (50, 200) to
        // (50, 120).
        TPoint from = vertical ? TPoint{mid, end} : TPoint{start, mid};
        TPoint to = vertical ? TPoint{mid, start} : TPoint{end, mid};
        if (inverted)
            std::swap(from, to);
        return {from, to};
    }
};

// A painter draws one style and tells whether it made a draw the caller counts.
using BarPainter = bool (*)(const BarShape&);

bool PaintNothing(const BarShape&) { return false; }
bool PaintDiamond(const BarShape& s)
{
    s.c->Diamond(s.bar, s.z0, s.z1);
    return true;
}

// Flat (2D).
bool FlatRectangle(const BarShape& s)
{
    // The rectangle has already raised the draw count, so returning true would count the bar
    // twice.
    s.rectangle(false);
    return false;
}
bool FlatRoundRectangle(const BarShape& s)
{
    s.rectangle(true);
    return false;
}
// The point at the value's end (at the origin's when inverted); a vertical bar grows from
// its end position, a horizontal one from its start position.
template <bool Inverted>
bool FlatTriangle(const BarShape& s)
{
    const TRect& R = s.R;
    // A vertical bar with start 120 and end 200 has its base at 200 and its tip at 120; the
    // inverted form exchanges the two.
    const int origin = s.vertical ? s.end : s.start, value = s.vertical ? s.start : s.end;
    const int base = Inverted ? value : origin, tip = Inverted ? origin : value;
    TPoint pts[3];
    if (s.vertical)
        pts[0] = {R.Left, base}, pts[1] = {s.mid, tip}, pts[2] = {R.Right, base};
    else
        pts[0] = {base, R.Top}, pts[1] = {tip, s.mid}, pts[2] = {base, R.Bottom};
    s.c->Polygon(pts, 3);
    return true;
}
bool FlatEllipse(const BarShape& s)
{
    s.c->Ellipse(s.R.Left, s.R.Top, s.R.Right, s.R.Bottom);
    return true;
}
template <bool Inverted>
bool FlatArrow(const BarShape& s)
{
    const int w = s.width();
    const auto [from, to] = s.arrow(Inverted);
    s.c->Arrow(true, from, to, w, w / 2, s.middleZ);
    return true;
}
bool FlatSlantCube(const BarShape& s)
{
    // The line down the middle stands for the edge the turned block shows in 3D. It is not counted
    // as a draw of its own.
    s.rectangle(false);
    if (s.vertical)
        s.c->DoVertLine(s.mid, s.R.Top, s.R.Bottom);
    else
        s.c->DoHorizLine(s.R.Left, s.R.Right, s.mid);
    return false;
}

// Solid (3D).
template <bool Rounded>
bool SolidCube(const BarShape& s)
{
    const TRect& b = s.bar;
    s.c->Cube(b.Left, b.Right, b.Top, b.Bottom, s.z0, s.z1, s.dark, Rounded ? s.roundSize : 0);
    return true;
}
template <bool Inverted>
bool SolidPyramid(const BarShape& s)
{
    // The inverted form is the same call with the two ends exchanged, so the point lands at the
    // other end.
    const TRect& b = Inverted ? s.inverted : s.bar;
    s.c->Pyramid(s.vertical, b.Left, b.Top, b.Right, b.Bottom, s.z0, s.z1, s.dark);
    return true;
}
bool SolidCylinder(const BarShape& s)
{
    // Takes the bounds as they are, so a reversed bar arrives reversed, unlike the cube, which
    // gets ordered ends.
    s.c->Cylinder(s.vertical, s.R.Left, s.R.Top, s.R.Right, s.R.Bottom, s.z0, s.z1, s.dark);
    return true;
}
bool SolidSlantCube(const BarShape& s)
{
    // The slanted cube is a cylinder with four sides.
    DuzNumCylinderSides = 4;  // the caller restores it
    return SolidCylinder(s);
}
bool SolidEllipse(const BarShape& s)
{
    s.c->EllipseWithZ(s.R, s.middleZ);
    return true;
}
template <bool Inverted>
bool SolidArrow(const BarShape& s)
{
    const int w = s.width();
    const auto [from, to] = s.arrow(Inverted);
    s.c->Arrow(true, from, to, w, w / 2, s.z0, s.z1, 50);
    return true;
}
template <bool Inverted>
bool SolidCone(const BarShape& s)
{
    const TRect& b = Inverted ? s.inverted : s.bar;
    s.c->Cone(s.vertical, b.Left, b.Top, b.Right, b.Bottom, s.z0, s.z1, s.dark, s.conePercent);
    return true;
}

// The two painters of one style; DrawStyledBar uses the style's number as the row index, so the
// table has to follow the enumeration.
struct StylePainters {
    BarPainter flat, solid;
};

// In the order of TBarStyle.
constexpr StylePainters kStylePainters[] = {
    {FlatRectangle, SolidCube<false>},          // bsRectangle
    {FlatTriangle<false>, SolidPyramid<false>}, // bsPyramid
    {FlatTriangle<true>, SolidPyramid<true>},   // bsInvPyramid
    {FlatRectangle, SolidCylinder},             // bsCilinder
    {FlatEllipse, SolidEllipse},                // bsEllipse
    {FlatArrow<false>, SolidArrow<false>},      // bsArrow
    {FlatRectangle, SolidCube<false>},          // bsRectGradient
    {FlatTriangle<false>, SolidCone<false>},    // bsCone
    {FlatRectangle, SolidCube<false>},          // bsBevel
    {FlatSlantCube, SolidSlantCube},            // bsSlantCube
    {PaintDiamond, PaintDiamond},               // bsDiamond: flat in 2D and 3D alike
    {FlatArrow<true>, SolidArrow<true>},        // bsInvArrow
    {FlatTriangle<true>, SolidCone<true>},      // bsInvCone
    {PaintNothing, PaintNothing},               // bsCustom
    {FlatRoundRectangle, SolidCube<true>},      // bsRoundRectangle
};
// Catches a missing or surplus row, but not two rows in the wrong order.
static_assert(std::size(kStylePainters) == bsRoundRectangle + 1, "one painter row per bar style");

}  // namespace

// One bar in its style, flat in 2D or as a solid between StartZ and EndZ in 3D. For
// vertical bars StartPos is the upper end, for horizontal bars the left end.
void TCustomBarSeries::DrawStyledBar(int BarIndex, int StartPos, int EndPos, bool Vertical)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* c = chart->Canvas();
    const TBarStyle style = GetBarStyle(BarIndex);
    // Has to precede the gradient test on the next line, which decides whether this bar's colours
    // are calculated.
    if (style == bsRectGradient)
        Brush()->Gradient()->SetVisible(true);
    const bool swapped = Brush()->HasGradient() ? CalcBarGradient(BarIndex) : false;

    // Pen and brush of the bar.
    PrepareBarPen(BarIndex, NormalBarColor);
    // Comes after the gradient colours are set, because the canvas brush is prepared from this
    // brush. A brush colour of clDuzColor is replaced by the chart's colour.
    chart->SetBrushCanvas(NormalBarColor, Brush(), Brush()->Color() == clDuzColor ? chart->Color() : Brush()->Color());

    // Pulls the bounds in by half the pen so the outline stays inside the bar: a width of 3 turns
    // 10..30 into 11..29, and a width of 1 changes nothing. FBarBounds itself changes, so the
    // bevel and tick lines below work with the smaller bounds; StartPos and EndPos do not move.
    if (Pen()->Visible() && Pen()->Width() / 2 > 0) {
        const int h = Pen()->Width() / 2;
        FBarBounds = {FBarBounds.Left + h, FBarBounds.Top + h, FBarBounds.Right - h, FBarBounds.Bottom - h};
    }
    const TRect& R = FBarBounds;
    const auto along = [&](int from, int to) {
        return Vertical ? TRect{R.Left, from, R.Right, to} : TRect{from, R.Top, to, R.Bottom};
    };
    // Built after the bounds were pulled in. It holds a reference to FBarBounds and a callback on
    // this series, so it must not outlive the call.
    const BarShape shape{c, R, along(StartPos, EndPos), along(EndPos, StartPos), StartPos, EndPos,
                         Vertical, Vertical ? (R.Left + R.Right) / 2 : (R.Top + R.Bottom) / 2,
                         StartZ, EndZ, MiddleZ, FDark3D, FRoundSize, FConePercent,
                         [this](bool rounded) { BarRectangle(NormalBarColor, FBarBounds, rounded); }};
    // A style outside the table falls back to the row that paints nothing, which keeps the index
    // in range.
    const StylePainters& painters =
        kStylePainters[style >= 0 && style <= bsRoundRectangle ? style : bsCustom];
    bool counted = false;
    if (chart->View3D()) {
        // Both numbers are shared by all drawing, so they are kept here and put back after the
        // painter, which may change the side count itself.
        const int keptSides = DuzNumCylinderSides, keptCircle = NumCirclePoints;
        DuzNumCylinderSides = std::max(2, FSides);
        // Twelve sides give a vertical bar 24 circle points.
        if (Vertical)
            NumCirclePoints = 2 * DuzNumCylinderSides;
        counted = painters.solid(shape);
        DuzNumCylinderSides = keptSides;
        NumCirclePoints = keptCircle;
    } else {
        counted = painters.flat(shape);
    }
    if (counted)
        ++FDrawCalls;
    // Undoes the swap made by CalcBarGradient, so StartColor is again the one the next bar is
    // measured from.
    if (swapped) {
        TDuzGradient* g = Brush()->Gradient();
        const TColor a = g->StartColor();
        g->SetStartColor(g->EndColor());
        g->SetEndColor(a);
    }
    // The frame is a plain rectangle on screen, so it is left out in perspective, where the bar's
    // face is not one.
    if (style == bsBevel && !(chart->View3D() && !chart->View3DOptions()->Orthogonal())) {
        TRect r = FBarBounds;
        // The frame lies inside the outline; the full pen width is taken off on top of the half
        // removed earlier.
        if (Pen()->Visible()) {
            const int w = Pen()->Width();
            r = {r.Left + w, r.Top + w, r.Right - w, r.Bottom - w};
        }
        if (chart->View3D()) {
            ++r.Right;
            ++r.Bottom;
        }
        c->Frame3D(r, ApplyBright(NormalBarColor, DarkerColorQuantity), ApplyDark(NormalBarColor, DarkColorQuantity),
                   FBevelSize);
    }
    DrawTickLines(StartPos, EndPos, style, Vertical);
}

// Draws the value axis's ticks across the bar as lines that follow its shape. Styles without a
// case below get none.
void TCustomBarSeries::DrawTickLines(int StartPos, int EndPos, TBarStyle Style, bool Vertical)
{
    if (!FTickLines || !FTickLines->Visible())
        return;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* c = chart->Canvas();
    const TChartAxis* axis = Vertical ? GetVertAxis() : GetHorizAxis();
    if (!axis)
        return;
    c->AssignVisiblePenColor(FTickLines.get(), FTickLines->Color());
    const TRect& R = FBarBounds;
    const bool is3D = chart->View3D();
    for (int t : axis->Tick) {
        // Ticks exactly on an end are left out, as they would fall on the outline: between 100 and
        // 200, a tick at 150 is drawn and one at 200 is not.
        if (!(StartPos < t && t < EndPos))
            continue;
        switch (Style) {
        case bsRectangle:
        case bsRectGradient:
        case bsBevel:
        case bsRoundRectangle: {
            // Across the face that is seen, and along the side face that is seen.
            const int z = is3D && chart->View3DOptions()->BackFaced() ? EndZ : StartZ;
            // Projects three corners of a side face and judges by their turning direction on
            // screen whether it faces the viewer.
            const auto seen = [&](int X0, int Y0, int X1, int Y1) {
                return !DuzCull(c->Calculate3DPosition(X0, Y0, StartZ), c->Calculate3DPosition(X0, Y0, EndZ),
                                c->Calculate3DPosition(X1, Y1, EndZ));
            };
            if (Vertical) {
                c->HorizLine3D(R.Left, R.Right, t, z);
                if (is3D) {
                    const int lo = std::min(R.Top, R.Bottom), hi = std::max(R.Top, R.Bottom);
                    // Both sides are walked in the same order, so the left face turns the other
                    // way when seen from outside; that is why its test is negated. When neither
                    // side shows, as can happen in perspective, no depth line is drawn.
                    if (seen(R.Right, hi, R.Right, lo))
                        c->ZLine3D(R.Right, t, StartZ, EndZ);
                    else if (!seen(R.Left, hi, R.Left, lo))
                        c->ZLine3D(R.Left, t, StartZ, EndZ);
                }
            } else {
                c->VertLine3D(t, R.Top, R.Bottom, z);
                if (is3D) {
                    const int l = std::min(R.Left, R.Right), r = std::max(R.Left, R.Right);
                    const bool top = seen(l, R.Top, r, R.Top);
                    if (top || !seen(l, R.Bottom, r, R.Bottom))
                        c->ZLine3D(t, R.Top, StartZ, EndZ);
                }
            }
            break;
        }
        case bsArrow: {
            // Leaves out a quarter on each side to stay on the shaft: a bar 40 wide gets a line
            // over its middle 20.
            const int q = Vertical ? (R.Right - R.Left) / 4 : (R.Bottom - R.Top) / 4;
            if (Vertical)
                c->HorizLine3D(R.Left + q, R.Right - q, t, MiddleZ);
            else
                c->VertLine3D(t, R.Top + q, R.Bottom - q, MiddleZ);
            break;
        }
        case bsCilinder: {
            // In a perspective view a cylinder gets no tick lines.
            if (is3D && !chart->View3DOptions()->Orthogonal())
                break;
            const int n = DuzNumCylinderSides;
            const int lo = Vertical ? R.Left : R.Top, hi = Vertical ? R.Right : R.Bottom;
            std::vector<TPointFloat> pts;
            for (int k = 0; k < n; ++k) {
                // Walks a half ring from the hi edge round the StartZ side. With lo = 0, hi = 40
                // and four steps, k = 0 lies at 40 in the middle depth and k = 2 at 20 on StartZ.
                const double a = std::numbers::pi + k * std::numbers::pi / n;
                const double across = (lo + hi) * 0.5 - std::cos(a) * (hi - lo) * 0.5;
                const double z = std::sin(a) * (EndZ - StartZ) * 0.5 + (EndZ + StartZ) * 0.5;
                TPointFloat p = Vertical ? TPointFloat{across, double(t)} : TPointFloat{double(t), across};
                // Replaces p by its screen position, so the polyline below is drawn flat from
                // finished points.
                c->Calculate3DPosition(p, float(z));
                pts.push_back(p);
            }
            c->PolylineFloat(pts.data(), int(pts.size()));
            break;
        }
        default:
            break;
        }
    }
}

}  // namespace duz
