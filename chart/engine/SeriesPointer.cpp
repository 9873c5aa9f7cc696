/*
 * Draws the symbol of a series point, flat or in 3D, and the callouts that join a mark to its
 * point. Draw takes the canvas of the parent panel, CalcSize turns the stored half sizes into
 * pixels, and DrawPointer paints shadow, emboss, shape and picture in that order. DrawPointer uses
 * the pen and brush the canvas already holds, so Prepare or PrepareCanvas has to run before it.
 * The depth comes from the series' StartZ, MiddleZ and EndZ, which must be worked out before
 * drawing. Callouts build on this by drawing an arrow or line first and the symbol at its start.
 */
#include "chart/engine/SeriesPointer.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesMarks.h"

#include <algorithm>
#include <cmath>

namespace duz {


// The list carries no numbers, so a name's place is its only link to the enum value: a new style
// has to go in at the same place here and in the enum.
const TEnumType TSeriesPointerStyleType{
    "TSeriesPointerStyle",
    {"psRectangle", "psCircle", "psTriangle", "psDownTriangle", "psCross", "psDiagCross", "psStar", "psDiamond",
     "psSmallDot", "psNothing", "psLeftTriangle", "psRightTriangle", "psHexagon", "psVisual", "psDonut", "psArrow"}};
const TEnumType TPointerSizeUnitsType{"TPointerSizeUnits", {"suPixels", "suAxis"}};
const TEnumType TArrowHeadStyleType{"TArrowHeadStyle", {"ahNone", "ahLine", "ahSolid"}};

// Off by default and shared by all callouts: TCallout::Draw reads it to decide whether an arrow
// that would blend into its surroundings changes colour.
bool DuzCheckMarkArrowColor = false;

// A pointer may stand without a series. It then gets no panel here, and its depth is its own Z
// instead of the series' slot.
TSeriesPointer::TSeriesPointer(TChartSeries* AOwner) : FSeries(AOwner)
{
    if (AOwner)
        SetParent(AOwner->ParentPanel());
}

TSeriesPointer::~TSeriesPointer() = default;

void TSeriesPointer::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesPointer>();
    b.Boolean("Dark3D", &TSeriesPointer::Dark3D, &TSeriesPointer::SetDark3D).Default(1);
    b.Integer("DarkPen", &TSeriesPointer::DarkPen, &TSeriesPointer::SetDarkPen).Default(0);
    b.Integer("Depth", &TSeriesPointer::Depth, &TSeriesPointer::SetDepth).Default(0);
    b.Boolean("Draw3D", &TSeriesPointer::Draw3D, &TSeriesPointer::SetDraw3D).Default(1);
    // The stored test asks HasEmboss because the getter creates the object: asking the getter
    // would give an emboss to each pointer that is merely saved. Picture and shadow follow the
    // same pattern.
    b.Object<TDuzEmboss>("Emboss", &TSeriesPointer::Emboss, &TSeriesPointer::SetEmboss)
        .StoredBy<TSeriesPointer>([](const TSeriesPointer& o) { return o.HasEmboss(); });
    // The default differs between objects (a callout sets DefaultFullGradient to true), so the
    // value is compared with the object's own default instead of a fixed one.
    b.Boolean("FullGradient", &TSeriesPointer::FullGradient, &TSeriesPointer::SetFullGradient)
        .StoredBy<TSeriesPointer>([](const TSeriesPointer& o) { return o.FullGradient() != o.DefaultFullGradient; })
        .NoDefault();
    // The gradient belongs to the brush, so there is no setter, and the brush is asked whether a
    // gradient exists before one is created by reading it.
    b.Object<TDuzGradient>("Gradient", &TSeriesPointer::Gradient, nullptr)
        .StoredBy<TSeriesPointer>([](const TSeriesPointer& o) { return o.Brush()->HasGradientObject(); });
    b.Integer("HorizSize", &TSeriesPointer::HorizSize, &TSeriesPointer::SetHorizSize).Default(4);
    b.Boolean("InflateMargins", &TSeriesPointer::InflateMargins, &TSeriesPointer::SetInflateMargins).Always();
    b.Object<TDuzPicture>("Picture", &TSeriesPointer::Picture, &TSeriesPointer::SetPicture)
        .StoredBy<TSeriesPointer>([](const TSeriesPointer& o) { return o.HasPicture(); });
    b.Object<TDuzShadow>("Shadow", &TSeriesPointer::Shadow, &TSeriesPointer::SetShadow)
        .StoredBy<TSeriesPointer>([](const TSeriesPointer& o) { return o.HasShadow(); });
    b.Enum("SizeUnits", TPointerSizeUnitsType, &TSeriesPointer::SizeUnits, &TSeriesPointer::SetSizeUnits)
        .Default(suPixels);
    b.Enum("Style", TSeriesPointerStyleType, &TSeriesPointer::Style, &TSeriesPointer::SetStyle).Always();
    b.Integer("Transparency", &TSeriesPointer::Transparency, &TSeriesPointer::SetTransparency).Default(0);
    b.Integer("VertSize", &TSeriesPointer::VertSize, &TSeriesPointer::SetVertSize).Default(4);
}
DUZ_IMPLEMENT_CLASS(TSeriesPointer, TDuzCustomShapeBrushPen)

void TSeriesPointer::Assign(const TPersistent* Source)
{
    // The fields are written directly, without a repaint for each. A source of another class skips
    // this block, and only the base class decides what can be taken from it.
    if (auto* s = dynamic_cast<const TSeriesPointer*>(Source)) {
        FDark3D = s->FDark3D;
        FDepth = s->FDepth;
        FDraw3D = s->FDraw3D;
        FDarkPen = s->FDarkPen;
        FFullGradient = s->FFullGradient;
        FHorizSize = s->FHorizSize;
        FInflateMargins = s->FInflateMargins;
        // The source's fields are read instead of its getters, which would create the missing
        // parts. A part the source lacks arrives as nullptr and drops the one held here, so the
        // copy does not keep an old shadow or picture.
        SetEmboss(s->FEmboss.get());
        SetPicture(s->FPicture.get());
        SetShadow(s->FShadow.get());
        FSizeFloat = s->FSizeFloat;
        FSizeUnits = s->FSizeUnits;
        FStyle = s->FStyle;
        FTransparency = s->FTransparency;
        FVertSize = s->FVertSize;
    }
    TDuzCustomShapeBrushPen::Assign(Source);
}

// The generated setters repaint only when DuzSetValue reports a change. The two sizes are written
// out below because they need a lower limit as well.
#define POINTER_SETTER(Name, Type, Field)        \
    void TSeriesPointer::Set##Name(Type Value)   \
    {                                            \
        if (DuzSetValue(Field, Value))           \
            Repaint();                           \
    }
POINTER_SETTER(Dark3D, bool, FDark3D)
POINTER_SETTER(DarkPen, int, FDarkPen)
POINTER_SETTER(Depth, int, FDepth)
POINTER_SETTER(Draw3D, bool, FDraw3D)
POINTER_SETTER(FullGradient, bool, FFullGradient)
POINTER_SETTER(InflateMargins, bool, FInflateMargins)
POINTER_SETTER(Style, TSeriesPointerStyle, FStyle)
POINTER_SETTER(Transparency, int, FTransparency)
#undef POINTER_SETTER

void TSeriesPointer::SetHorizSize(int Value)
{
    // Sizes are half sizes around the centre, so 4 spans from X - 4 to X + 4. Zero and negative
    // values become 1, since a negative one would swap the sides of the box that drawing and hit
    // testing build from it.
    if (DuzSetValue(FHorizSize, std::max(1, Value)))
        Repaint();
}

void TSeriesPointer::SetVertSize(int Value)
{
    if (DuzSetValue(FVertSize, std::max(1, Value)))
        Repaint();
}

void TSeriesPointer::SetSize(int Value)
{
    SetHorizSize(Value);
    SetVertSize(Value);
}

// The brush holds the colour, so changing either changes both. The value clDuzColor stands for
// automatic and is replaced by the point's colour in PrepareCanvas.
TColor TSeriesPointer::Color() const
{
    return Brush()->Color();
}

void TSeriesPointer::SetColor(TColor Value)
{
    Brush()->SetColor(Value);
}

TDuzGradient* TSeriesPointer::Gradient()
{
    return Brush()->Gradient();
}

TDuzEmboss* TSeriesPointer::Emboss()
{
    if (!FEmboss) {
        FEmboss = std::make_unique<TDuzEmboss>(ChangeHandler());
        FEmboss->InitValues(false, FEmboss->Color(), 3);
    }
    return FEmboss.get();
}

// nullptr removes the emboss altogether, and DrawShadowEmboss then has nothing to draw. Any other
// value is copied into the object held here, created first if needed, so the caller keeps its own.
void TSeriesPointer::SetEmboss(const TDuzShadow* Value)
{
    if (!Value)
        FEmboss.reset();
    else
        Emboss()->Assign(Value);
}

TDuzShadow* TSeriesPointer::Shadow()
{
    if (!FShadow) {
        FShadow = std::make_unique<TDuzShadow>(ChangeHandler());
        FShadow->InitValues(false, FShadow->Color(), 3);
    }
    return FShadow.get();
}

void TSeriesPointer::SetShadow(const TDuzShadow* Value)
{
    if (!Value)
        FShadow.reset();
    else
        Shadow()->Assign(Value);
}

TDuzPicture* TSeriesPointer::Picture()
{
    if (!FPicture) {
        FPicture = std::make_unique<TDuzPicture>();
        // The handler is set as soon as the picture exists, so that later changes made through the
        // returned pointer are reported too.
        FPicture->OnChange = ChangeHandler();
    }
    return FPicture.get();
}

void TSeriesPointer::SetPicture(const TDuzPicture* Value)
{
    if (!Value)
        FPicture.reset();
    else
        Picture()->Assign(Value);
}

int TSeriesPointer::GetStartZ() const
{
    if (!FSeries)
        return Z;
    // Depth 0 means the whole slot of the series. Any other value is measured both ways from the
    // middle: with MiddleZ 50 and a depth of 5 the pointer runs from 45 to 55, twice the depth in
    // all.
    return FDepth == 0 ? FSeries->StartZ : FSeries->MiddleZ - FDepth;
}

int TSeriesPointer::GetMiddleZ() const
{
    return FSeries ? FSeries->MiddleZ : Z;
}

int TSeriesPointer::GetEndZ() const
{
    if (!FSeries)
        return Z;
    return FDepth == 0 ? FSeries->EndZ : FSeries->MiddleZ + FDepth;
}

void TSeriesPointer::CalcHorizMargins(int& LeftMargin, int& RightMargin) const
{
    if (!Visible() || !FInflateMargins)
        return;
    // The margins only grow, so a caller can pass the same variables through several series and
    // keep the largest. A pen of width 3 gives e = 3 / 2 + 1 = 2, and with a horizontal size of 4
    // each side needs at least 6.
    const int e = Pen()->Visible() ? Pen()->Width() / 2 + 1 : 1;
    LeftMargin = std::max(LeftMargin, e + FHorizSize);
    RightMargin = std::max(RightMargin, e + FHorizSize);
}

void TSeriesPointer::CalcVerticalMargins(int& TopMargin, int& BottomMargin) const
{
    if (!Visible() || !FInflateMargins)
        return;
    // The visible pen counts with half its width and no extra pixel here: width 3 and a vertical
    // size of 4 ask for 5, where the horizontal margins ask for 6.
    const int e = Pen()->Visible() ? Pen()->Width() / 2 : 1;
    TopMargin = std::max(TopMargin, e + FVertSize);
    BottomMargin = std::max(BottomMargin, e + FVertSize);
}

void TSeriesPointer::CalcSize(int& H, int& V) const
{
    TCustomDuzPanel* panel = ParentChart();
    auto axisSize = [&](double value) {
        // Axis units need both a panel and a series; without them the value is taken as pixels.
        // The vertical axis converts widths as well as heights, so equal sizes stay equal on
        // screen even when the two axes have different scales.
        if (FSizeUnits == suAxis && panel && FSeries)
            return panel->AxisCalcSizeValue(FSeries->GetVertAxis(), value);
        return DuzRound(value);
    };
    // A nonzero FSizeFloat overrides both integer sizes and gives the same extent in each
    // direction.
    if (FSizeFloat != 0) {
        H = V = axisSize(FSizeFloat);
        return;
    }
    if (FSizeUnits == suAxis) {
        H = axisSize(FHorizSize);
        V = axisSize(FVertSize);
        return;
    }
    H = FHorizSize;
    V = FVertSize;
}

void TSeriesPointer::Prepare()
{
    if (ParentChart())
        PrepareCanvas(ParentChart()->Canvas(), Color());
}

void TSeriesPointer::PrepareCanvas(TCanvas3D* ACanvas, TColor ColorValue)
{
    if (Pen()->Visible()) {
        TColor c = Pen()->Color();
        // A nonzero FDarkPen takes the outline from the point's colour instead of the pen's:
        // positive values darken it, negative ones brighten it. The amount is capped before the
        // cast, so -300 brightens by 255 instead of wrapping round to a small number.
        if (FDarkPen != 0) {
            const unsigned alpha = TDuzCanvas::ColorAlpha(c);
            const TColor base = ColorValue & 0xFFFFFF;
            c = FDarkPen > 0 ? ApplyDark(base, std::uint8_t(std::min(FDarkPen, 255)))
                             : ApplyBright(base, std::uint8_t(std::min(-FDarkPen, 255)));
            // The mask above removed the alpha, so a partly transparent pen gets its own alpha
            // back here. The values 0 and 255 leave the computed colour as it is.
            if (alpha != 255 && alpha != 0)
                c = TDuzCanvas::ColorFrom(c, alpha);
        } else if (c == clDuzColor) {
            c = ColorValue;
        }
        ACanvas->AssignVisiblePenColor(Pen(), c);
    } else {
        // The canvas may still hold the pen of an earlier drawing, which would outline the shape
        // if it were not cleared.
        ACanvas->Pen()->SetStyle(psClear);
    }
    TColor b = Brush()->Color();
    // An automatic brush colour becomes the point's colour for a solid fill. For a pattern the
    // brush's back colour is taken instead, and the point's colour goes along separately in the
    // last argument.
    if (b == clDuzColor)
        b = Brush()->Style() == bsSolid ? ColorValue : Brush()->BackColor();
    ACanvas->AssignBrush(Brush(), b, ColorValue);
}

void TSeriesPointer::Draw(int X, int Y)
{
    Draw(X, Y, Color(), FStyle);
}

void TSeriesPointer::Draw(int px, int py, TColor ColorValue, TSeriesPointerStyle AStyle)
{
    TCustomDuzPanel* panel = ParentChart();
    if (!panel || !panel->Canvas())
        return;
    int h, v;
    CalcSize(h, v);
    DrawPointer(panel->Canvas(), panel->View3D(), px, py, h, v, ColorValue, AStyle);
}

namespace {
// The corners at the top and bottom sit on the centre line, and the upright sides cover the middle
// half of the height: with py 100 and v 8 they run from 96 to 104. Shape and shadow share this, so
// their outlines match.
std::vector<TPoint> hexagon(int px, int py, int left, int top, int right, int bottom, int v)
{
    return {{px, top}, {right, py - v / 2}, {right, py + v / 2}, {px, bottom}, {left, py + v / 2}, {left, py - v / 2}};
}
}  // namespace

void TSeriesPointer::DrawShadowEmboss(TCanvas3D* ACanvas, TDuzShadow* AShadow, int px, int py, int h, int v, int z0,
                                      TSeriesPointerStyle AStyle)
{
    if (!AShadow || !AShadow->ShouldDraw())
        return;
    // DrawPointer paints the shape with the prepared pen and brush right after this, so what the
    // shadow's drawing may change is saved here and put back at the end.
    const TColor brushColor = ACanvas->Brush()->Color();
    const TBrushStyle brushStyle = ACanvas->Brush()->Style();
    const TPenStyle penStyle = ACanvas->Pen()->Style();
    AShadow->ZPosition = z0;
    const TRect r{px - h, py - v, px + h, py + v};
    switch (AStyle) {
    case psRectangle:
        AShadow->Draw(ACanvas, r);
        break;
    case psCircle:
        AShadow->DrawEllipse(ACanvas, r, 0, 0, 360);
        break;
    case psDonut:
        AShadow->DrawEllipse(ACanvas, r, 50, 0, 360);
        break;
    case psHexagon:
        AShadow->Draw(ACanvas, hexagon(px, py, r.Left, r.Top, r.Right, r.Bottom, v));
        break;
    case psArrow: {
        const TPointArray pts = TDuzCanvas::GetArrowPoints(50, {px, r.Top}, {px, r.Bottom}, h, v);
        AShadow->Draw(ACanvas, std::vector<TPoint>(pts.begin(), pts.end()));
        break;
    }
    // Triangles, crosses, stars, diamonds, dots and the two styles without a shape get no shadow
    // or emboss.
    default:
        break;
    }
    ACanvas->Brush()->SetColor(brushColor);
    ACanvas->Brush()->SetStyle(brushStyle);
    ACanvas->Pen()->SetStyle(penStyle);
}

// ColorValue only ends the gradient here; it does not set the fill or the outline, which must
// already be on the canvas. The sizes come in as half sizes in pixels, as CalcSize returns them.
void TSeriesPointer::DrawPointer(TCanvas3D* ACanvas, bool Is3D, int px, int py, int h, int v, TColor ColorValue,
                                 TSeriesPointerStyle AStyle)
{
    // A point of a value far off its axis lies at the int range's end (DuzRound clamps it):
    // it is held within a reach no canvas comes near, where the sums below stay in range and
    // it is as far out of sight as before. So is a pointer larger than any canvas.
    px = WithinFarReach(px);
    py = WithinFarReach(py);
    h = WithinFarReach(h);
    v = WithinFarReach(v);
    const int left = px - h, right = px + h, top = py - v, bottom = py + v;
    const int z0 = GetStartZ(), z1 = GetEndZ(), zm = GetMiddleZ();
    // Shadow and emboss go first so that the shape covers them, and they lie outside the blending
    // begun below: the pointer's transparency does not apply to them.
    DrawShadowEmboss(ACanvas, FShadow.get(), px, py, h, v, z0, AStyle);
    DrawShadowEmboss(ACanvas, FEmboss.get(), px, py, h, v, z0, AStyle);

    TDuzBlend* blend = nullptr;
    if (FTransparency > 0) {
        TRect r{left, top, right + 1, bottom + 1};
        // A canvas with alpha support gets an empty rectangle. Otherwise the rectangle has to
        // cover what will be drawn, with one pixel more at the right and bottom for the edges.
        if (ACanvas->SupportsAlpha())
            r = TRect{};
        else {
            // In an orthogonal view the cube's depth shows to the right and upwards. With z0 at 40
            // and z1 at 60, the area grows by 20 on those two sides, before the projection below
            // moves it to its place on screen.
            if (Is3D && AStyle == psRectangle && FDraw3D && ACanvas->IsOrthogonal()) {
                r.Right += z1 - z0;
                r.Top -= z1 - z0;
            }
            if (Is3D)
                r = ACanvas->CalcRect3D(r, z0);
        }
        blend = ACanvas->BeginBlending(r, FTransparency);
    }
    if (Brush()->HasGradient() && !FFullGradient) {
        // Each point ends the gradient in its own colour: no repaint may follow from it.
        TCustomDuzPanel* panel = ParentChart();
        // The former setting is remembered instead of simply switching repainting on again, so a
        // panel that had it off stays that way.
        const bool repaint = panel && panel->AutoRepaint;
        if (panel)
            panel->AutoRepaint = false;
        Brush()->Gradient()->SetEndColor(ColorValue);
        ACanvas->Gradient()->SetEndColor(ColorValue);
        if (panel)
            panel->AutoRepaint = repaint;
    }

    auto polygon = [&](const std::vector<TPoint>& pts) {
        if (Is3D)
            ACanvas->PolygonWithZ(pts, z0);
        else
            ACanvas->Polygon(pts);
    };
    auto line = [&](int x0, int y0, int x1, int y1) {
        if (Is3D) {
            ACanvas->MoveTo3D(x0, y0, z0);
            ACanvas->LineTo3D(x1, y1, z0);
        } else {
            ACanvas->MoveTo(x0, y0);
            ACanvas->LineTo(x1, y1);
        }
    };
    auto cross = [&] {
        line(px, top, px, bottom + 1);
        line(left, py, right + 1, py);
    };
    // Each line ends one pixel past the box in its direction of travel, which is why the second
    // diagonal, running leftwards, goes to left - 1.
    auto diagCross = [&] {
        line(left, top, right + 1, bottom + 1);
        line(right, top, left - 1, bottom + 1);
    };
    // The sign of vv turns the triangle over. With py 100, a value of 6 puts the base at 106 and
    // the tip at 94; -6 puts the base at 94 and the tip at 106.
    auto triangle = [&](int vv) {
        if (Is3D && FDraw3D)
            ACanvas->Pyramid(true, left, py - vv, right, py + vv, z0, z1, FDark3D);
        else
            polygon({{left, py + vv}, {right, py + vv}, {px, py - vv}});
    };

    switch (AStyle) {
    // The cube takes the plain edges, while both flat rectangles get one pixel more at the right
    // and bottom.
    case psRectangle:
        if (Is3D && FDraw3D)
            ACanvas->Cube(left, right, top, bottom, z0, z1, FDark3D);
        else if (Is3D)
            ACanvas->RectangleWithZ({left, top, right + 1, bottom + 1}, z0);
        else
            ACanvas->Rectangle(left, top, right + 1, bottom + 1);
        break;
    // The sphere needs a canvas that can rotate freely and is centred on the middle depth;
    // otherwise a flat ellipse is drawn at the front depth z0. With FSizeFloat at 0 the sphere's
    // radius is h alone, so the vertical size has no effect on it.
    case psCircle:
        if (Is3D && FDraw3D && ACanvas->SupportsFullRotation())
            ACanvas->Sphere(px, py, zm, FSizeFloat != 0 ? FSizeFloat : h);
        else if (Is3D)
            ACanvas->EllipseWithZ(left, top, right, bottom, z0);
        else
            ACanvas->Ellipse(left, top, right, bottom);
        break;
    case psTriangle:
        triangle(v);
        break;
    case psDownTriangle:
        triangle(-v);
        break;
    case psCross:
        cross();
        break;
    case psDiagCross:
        diagCross();
        break;
    case psStar:
        cross();
        diagCross();
        break;
    case psDiamond:
        polygon({{left, py}, {px, top}, {right, py}, {px, bottom}});
        break;
    // One pixel in the canvas brush's colour, whatever the sizes are.
    case psSmallDot:
        if (Is3D)
            ACanvas->SetPixel3D(px, py, zm, ACanvas->Brush()->Color());
        else
            ACanvas->SetPixel(px, py, ACanvas->Brush()->Color());
        break;
    // No shape is drawn, but a valid picture still is, so these styles can show a picture alone.
    case psNothing:
    case psVisual:
        break;
    case psLeftTriangle:
        polygon({{left, py}, {right, bottom}, {right, top}});
        break;
    case psRightTriangle:
        polygon({{right, py}, {left, bottom}, {left, top}});
        break;
    case psHexagon:
        polygon(hexagon(px, py, left, top, right, bottom, v));
        break;
    // In an orthogonal view only the centre is projected, and the ring is then drawn flat at its
    // full size. Other 3D views get an ellipse without the hole.
    case psDonut:
        if (!Is3D)
            ACanvas->Donut(px, py, h, v, 0, 2 * 3.14159265358979323846, 50);
        else if (ACanvas->IsOrthogonal()) {
            const TPoint c = ACanvas->Calculate3DPosition(px, py, z0);
            ACanvas->Donut(c.X, c.Y, h, v, 0, 2 * 3.14159265358979323846, 50);
        } else {
            ACanvas->EllipseWithZ(left, top, right, bottom, z0);
        }
        break;
    case psArrow: {
        // A clear brush gives an outlined arrow. The flat call names the base class to reach its
        // version of Arrow rather than the 3D canvas' own.
        const bool filled = ACanvas->Brush()->Style() != bsClear;
        if (Is3D)
            ACanvas->Arrow(filled, TPoint{px, top}, TPoint{px, bottom}, h, v, z0, z0, 50);
        else
            ACanvas->TDuzCanvas::Arrow(filled, 50, {px, top}, {px, bottom}, h, v);
        break;
    }
    }

    if (FPicture && FPicture->Valid()) {
        const TRect r{left, top, right, bottom};
        // The picture is cut to the ellipse only for circles, and only where it is drawn onto a
        // flat target. A view that is not orthogonal stretches it over the plane at z0 without
        // clipping. The clip is lifted straight after, or later drawing would stay confined to
        // this point.
        const bool clip = AStyle == psCircle;
        if (Is3D && !ACanvas->IsOrthogonal()) {
            ACanvas->StretchDraw(r, FPicture->Filtered(), z0, cpZ);
        } else {
            const TRect target = Is3D ? ACanvas->CalcRect3D(r, z0) : r;
            if (clip)
                ACanvas->ClipEllipse(target);
            ACanvas->StretchDraw(target, FPicture->Filtered());
            if (clip)
                ACanvas->UnClipRectangle();
        }
    }
    // Blending ends after the picture, so shape and picture fade together.
    if (blend)
        ACanvas->EndBlending(blend);
}

bool TSeriesPointer::Clicked(TSeriesPointerStyle AStyle, const TPoint& P, int X, int Y) const
{
    const TRect r{X - FHorizSize, Y - FVertSize, X + FHorizSize, Y + FVertSize};
    switch (AStyle) {
    // The ellipse inside the box stands for all three: the hole of a donut counts as a hit, and
    // the corners of a hexagon that stick out of the ellipse do not.
    case psCircle:
    case psHexagon:
    case psDonut:
        return PointInEllipse(P, r);
    case psTriangle:
        return PointInTriangle(P, {r.Left, r.Bottom}, {r.Right, r.Bottom}, {X, r.Top});
    case psDownTriangle:
        return PointInTriangle(P, {r.Left, r.Top}, {r.Right, r.Top}, {X, r.Bottom});
    case psDiamond:
        return PointInPolygon(P, {{X, r.Top}, {r.Right, Y}, {X, r.Bottom}, {r.Left, Y}});
    case psLeftTriangle:
        return PointInTriangle(P, {r.Left, Y}, {r.Right, r.Top}, {r.Right, r.Bottom});
    case psRightTriangle:
        return PointInTriangle(P, {r.Right, Y}, {r.Left, r.Top}, {r.Left, r.Bottom});
    case psArrow: {
        const TPointArray pts = TDuzCanvas::GetArrowPoints(50, {X, r.Bottom}, {X, r.Top}, FHorizSize, FVertSize);
        return PointInPolygon(P, std::vector<TPoint>(pts.begin(), pts.end()));
    }
    case psNothing:
        return false;
    // Rectangles, crosses, stars and small dots are tested by their box. The edge itself is
    // outside: with a size of 4, a distance of 3 is a hit and 4 is not.
    default:
        return std::abs(X - P.X) < FHorizSize && std::abs(Y - P.Y) < FVertSize;
    }
}

// --- TCallout -------------------------------------------------------------------------------

TCallout::TCallout(TChartSeries* AOwner) : TSeriesPointer(AOwner)
{
    // The pen lives as long as the callout; Assign, SetArrow and Draw use it without checking for
    // nullptr.
    FArrow = std::make_unique<TWhitePen>(ChangeHandler());
    SetDraw3D(false);
    SetFullGradient(true);
    // This has to follow the value set above: FullGradient is stored when it differs from this
    // default, so leaving it behind would write the setting for each untouched callout.
    DefaultFullGradient = true;
    Brush()->InitColor(0x000000);
}

TCallout::~TCallout() = default;

void TCallout::Publish(TPublisher& p)
{
    auto b = p.For<TCallout>();
    b.Object<TWhitePen>("Arrow", &TCallout::Arrow, &TCallout::SetArrow);
    b.Enum("ArrowHead", TArrowHeadStyleType, &TCallout::ArrowHead, &TCallout::SetArrowHead).Default(ahNone);
    b.Integer("ArrowHeadSize", &TCallout::ArrowHeadSize, &TCallout::SetArrowHeadSize).Default(8);
    b.Integer("Distance", &TCallout::Distance, &TCallout::SetDistance).Default(0);
    // Published again because the constructor turns it off, while the pointer declares a default
    // of 1.
    b.Boolean("Draw3D", &TCallout::Draw3D, &TCallout::SetDraw3D).Default(0);
    // A callout declares the defaults the pointer always stores.
    b.Boolean("InflateMargins", &TCallout::InflateMargins, &TCallout::SetInflateMargins).Default(1);
    b.Enum("Style", TSeriesPointerStyleType, &TCallout::Style, &TCallout::SetStyle).Default(psRectangle);
    b.Boolean("Visible", &TCallout::Visible, &TCallout::SetVisible).Default(1);
}
DUZ_IMPLEMENT_CLASS(TCallout, TSeriesPointer)

void TCallout::Assign(const TPersistent* Source)
{
    // A plain pointer as the source leaves distance and arrow alone, but still passes on its own
    // settings through the base class below.
    if (auto* s = dynamic_cast<const TCallout*>(Source)) {
        FDistance = s->FDistance;
        FArrow->Assign(s->FArrow.get());
        FArrowHead = s->FArrowHead;
        FArrowHeadSize = s->FArrowHeadSize;
    }
    TSeriesPointer::Assign(Source);
}

void TCallout::SetArrow(const TDuzPen* Value)
{
    FArrow->Assign(Value);
}
void TCallout::SetArrowHead(TArrowHeadStyle Value)
{
    if (DuzSetValue(FArrowHead, Value))
        Repaint();
}
void TCallout::SetArrowHeadSize(int Value)
{
    if (DuzSetValue(FArrowHeadSize, Value))
        Repaint();
}
void TCallout::SetDistance(int Value)
{
    if (DuzSetValue(FDistance, Value))
        Repaint();
}

void TCallout::Draw(TColor AColor, const TPoint& AFrom, const TPoint& AMid, const TPoint& ATo, int Z, bool HasMid)
{
    Draw(ParentChart(), AColor, AFrom, AMid, ATo, Z, HasMid);
}

void TCallout::Draw(TCustomDuzPanel* APanel, TColor AColor, const TPoint& AFrom, const TPoint& AMid,
                    const TPoint& ATo, int Z, bool HasMid)
{
    if (!APanel || !APanel->Canvas())
        return;
    TCanvas3D* canvas = APanel->Canvas();
    const bool is3D = APanel->View3D();
    // The callout's own colour; the point's while that is automatic.
    const TColor own = Color() == clDuzColor ? AColor : Color();
    // The line depends on the arrow pen's visibility alone, so a callout that is not visible still
    // draws its line.
    if (FArrow->Visible()) {
        PrepareCanvas(canvas, own);
        // This must follow PrepareCanvas, which sets the brush. Only a solid head is to be filled.
        if (FArrowHead != ahSolid)
            canvas->Brush()->SetStyle(bsClear);
        TColor c = FArrow->Color();
        // With the switch on, an arrow in the mark's or the panel's colour would not be seen: it
        // turns white on a panel of colour 0 and black on the others.
        if (DuzCheckMarkArrowColor && (c == AColor || c == APanel->Color()))
            c = APanel->Color() == 0 ? 0xFFFFFF : 0x000000;
        canvas->AssignVisiblePenColor(FArrow.get(), c);
        // An arrow with a head runs straight from ATo to AFrom and takes no account of AMid; the
        // bend is kept only for plain lines.
        if (FArrowHead == ahLine || FArrowHead == ahSolid) {
            canvas->Arrow(FArrowHead == ahSolid, ATo, AFrom, FArrowHeadSize, FArrowHeadSize, Z, Z, 50);
        } else if (is3D) {
            if (HasMid) {
                canvas->LineWithZ(AFrom, AMid, Z);
                canvas->LineWithZ(AMid, ATo, Z);
            } else {
                canvas->LineWithZ(AFrom, ATo, Z);
            }
        } else if (HasMid) {
            canvas->Line(AFrom, AMid);
            canvas->Line(AMid, ATo);
        } else {
            canvas->Line(AFrom, ATo);
        }
    }
    // The symbol and an arrow head exclude each other. The canvas is prepared again because the
    // line above may have changed both pen and brush.
    if (FArrowHead == ahNone && Visible()) {
        PrepareCanvas(canvas, own);
        TPoint p = AFrom;
        // The position is projected here and the pointer then drawn as flat, so the symbol keeps
        // its size and faces the viewer at any rotation.
        if (is3D)
            p = canvas->Calculate3DPosition(AFrom, Z);
        int h, v;
        CalcSize(h, v);
        DrawPointer(canvas, false, p.X, p.Y, h, v, Color(), Style());
    }
}

// --- TMarksCallout --------------------------------------------------------------------------

TMarksCallout::TMarksCallout(TChartSeries* AOwner) : TCallout(AOwner)
{
    FVisible = false;
    // The default moves along with the value, as marks start without a symbol at the point.
    DefaultVisible = false;
}

void TMarksCallout::Publish(TPublisher& p)
{
    auto b = p.For<TMarksCallout>();
    // The length is compared with DefaultLength, which belongs to the object, so no fixed default
    // can be declared for it.
    b.Integer("Length", &TMarksCallout::Length, &TMarksCallout::SetLength)
        .StoredBy<TMarksCallout>([](const TMarksCallout& o) { return o.Length() != o.DefaultLength; })
        .NoDefault();
    b.Boolean("Visible", &TMarksCallout::Visible, &TMarksCallout::SetVisible).Default(0);
}
DUZ_IMPLEMENT_CLASS(TMarksCallout, TCallout)

void TMarksCallout::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TMarksCallout*>(Source))
        FLength = s->FLength;
    TCallout::Assign(Source);
}

void TMarksCallout::SetLength(int Value)
{
    if (DuzSetValue(FLength, Value))
        Repaint();
}

// Moves the mark up, as screen Y grows downwards. With a distance of 2 and a length of 10, LeftTop
// and ArrowTo rise by 12 but ArrowFrom only by 2: the arrow gains the length, and the distance
// stays free between point and arrow. APosition must not be nullptr, and a second call lifts the
// mark again.
void TMarksCallout::ApplyArrowLength(TSeriesMarkPosition* APosition) const
{
    // Marks of points far off their axes (and lengths from a file) reach the int's ends.
    const int lift = SaturatedAdd(Distance(), FLength);
    APosition->LeftTop.Y = SaturatedSub(APosition->LeftTop.Y, lift);
    APosition->ArrowTo.Y = SaturatedSub(APosition->ArrowTo.Y, lift);
    APosition->ArrowFrom.Y = SaturatedSub(APosition->ArrowFrom.Y, Distance());
}

}  // namespace duz
