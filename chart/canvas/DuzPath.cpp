/*
 * Records outlines in a device path and paints them, builds frames with round, bevelled or square
 * corners, and keeps the points that place and size 3D blocks. A path has one cycle: its
 * constructor opens the recording, the move, line, arc and curve calls add to it, and Draw ends
 * and paints it. The recording lives in the device and not in the object, so building and drawing
 * must reach the same device. The point classes report changes through an event or their owner's
 * repaint, and compare with a default to decide what is stored.
 */
#include "chart/canvas/DuzPath.h"

#include "chart/canvas/Canvas.h"
#include "chart/canvas/DuzCanvas.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzStream.h"
#include "platform/gdi/GdiDC.h"

#include <QPainterPath>
#include <QRegion>

#include <cmath>

namespace duz {


DUZ_IMPLEMENT_CLASS(TDuzBasePath, TObject)
DUZ_IMPLEMENT_CLASS(TDuzPath, TDuzBasePath)

TDuzPath::TDuzPath(TDuzCanvas* Canvas) : ICanvas(Canvas)
{
    // A null canvas and a canvas without a device fail alike. Past this check ICanvas is not null,
    // so the other methods have at most the device to test.
    gdi::DC* dc = ICanvas ? ICanvas->Handle() : nullptr;
    if (!dc)
        throw EDuzError(QStringLiteral("Cannot create GDI path. Error: %1").arg(6));  // invalid handle
    dc->BeginPath();
}

TDuzPath::~TDuzPath()
{
    // After Draw this recording is over. A path open on the device now would belong to another
    // object and must not be aborted here.
    if (IEnded)
        return;
    // If the path stayed open, later drawing on the canvas would go on being recorded instead of
    // shown.
    if (gdi::DC* dc = ICanvas->Handle(); dc && dc->InPath())
        dc->AbortPath();
}

void TDuzPath::MoveTo(float X, float Y)
{
    if (gdi::DC* dc = ICanvas->Handle())
        dc->MoveTo(DuzRound(X), DuzRound(Y));
}

void TDuzPath::LineTo(float X, float Y)
{
    if (gdi::DC* dc = ICanvas->Handle())
        dc->LineTo(DuzRound(X), DuzRound(Y));
}

void TDuzPath::TextOut(float X, float Y, const QString& Text)
{
    ICanvas->TextOut(DuzRound(X), DuzRound(Y), Text);
}

void TDuzPath::Close()
{
    if (gdi::DC* dc = ICanvas->Handle())
        dc->CloseFigure();
}

void TDuzPath::ArcTo(float X, float Y, float Width, float Height, float StartAngle, float SweepAngle)
{
    // Path angles run clockwise on the screen, as in the outlines the corners make:
    // the arc goes from the start angle to the end angle in the direction of the
    // sweep and joins the figure drawn so far.
    gdi::DC* dc = ICanvas->Handle();
    if (!dc)
        return;
    const double cx = X + Width / 2.0;
    const double cy = Y + Height / 2.0;
    // Gives the point of the ellipse at an angle. Screen y grows downwards, so 0 is the right end,
    // 90 the bottom, 180 the left and 270 the top. In a box at (80, 0) of 20 by 20, 270 gives (90,
    // 0) and 0 gives (100, 10).
    auto pointAt = [&](double degrees) {
        const double rad = degrees * DuzPiStep;
        return TPoint{DuzRound(cx + Width / 2.0 * std::cos(rad)), DuzRound(cy + Height / 2.0 * std::sin(rad))};
    };
    const TPoint from = pointAt(StartAngle);
    const TPoint to = pointAt(StartAngle + SweepAngle);
    // The device is given two end points and no sweep, so the direction decides which of the two
    // arcs between them is drawn.
    dc->SetArcDirection(SweepAngle >= 0 ? gdi::AD_CLOCKWISE : gdi::AD_COUNTERCLOCKWISE);
    dc->Arc(DuzRound(X), DuzRound(Y), DuzRound(X + Width), DuzRound(Y + Height), from.X, from.Y, to.X, to.Y);
    // Counterclockwise is GDI's default. Putting it back keeps this arc's direction from affecting
    // later arcs on the same device.
    dc->SetArcDirection(gdi::AD_COUNTERCLOCKWISE);
}

// The tension is ignored and the points are joined by straight lines. An open run continues from
// the current position, so that must be set first; a closed one is a polygon of its own.
void TDuzPath::Curve(const TPoint* Points, int Count, float, bool Closed)
{
    gdi::DC* dc = ICanvas->Handle();
    if (!dc || Count <= 0)
        return;
    if (Closed) {
        dc->Polygon(Points, Count);
        // GDI's Polygon leaves the current position alone, so it is moved to the last point for
        // whatever is added next.
        dc->MoveTo(Points[Count - 1].X, Points[Count - 1].Y);
        return;
    }
    dc->PolylineTo(Points, Count);
}

// The points are held by the device and are not read back here: the caller gets empty arrays and
// DuzZeroRectF, whatever was in them before.
void TDuzPath::GetPoints(std::vector<std::uint8_t>& Types, TPointFloatArray& Points, TRectFloat& Bounds)
{
    Types.clear();
    Points.clear();
    Bounds = DuzZeroRectF;
}

// Paints in layers: picture, gradient, then outline, with the plain fill only when neither of the
// first two applies. ACanvas must use the device on which the path was begun, since that is where
// EndPath looks for it.
void TDuzPath::Draw(TDuzCanvas* ACanvas)
{
    gdi::DC* dc = ACanvas->Handle();
    if (!dc)
        return;
    dc->EndPath();
    IEnded = true;
    // A copy is taken because clipping to a path or painting it uses up the one in the device.
    // SetPath puts it back before each such use.
    const QPainterPath path = dc->GetPath();
    bool fill = ACanvas->Brush()->Style() != bsClear;

    // The picture and gradient fills clip to the path; the path is kept for the outline.
    auto clipToPath = [&] {
        // Each call must be paired with RestoreDC(-1), which removes the clip again. RGN_AND keeps
        // the clip that was already set, so the box returned covers the part of the path that lies
        // inside it.
        dc->SaveDC();
        dc->SetPath(path);
        dc->SelectClipPath(gdi::RGN_AND);
        return dc->GetClipBox();
    };
    if (ACanvas->Brush()->HasGraphic()) {
        const TRect box = clipToPath();
        if (ACanvas->ReferenceCanvas())
            ACanvas->ReferenceCanvas()->StretchDraw(box, ACanvas->Brush()->Image()->Filtered());
        dc->RestoreDC(-1);
        // A plain fill afterwards would cover the picture.
        fill = false;
    }
    if (ACanvas->IsGradientVisible()) {
        const TRect box = clipToPath();
        ACanvas->Brush()->Gradient()->Draw(ACanvas, box);
        dc->RestoreDC(-1);
        fill = false;
    }
    const bool pen = ACanvas->Pen()->Visible() && ACanvas->Pen()->Style() != psClear;
    // By now the clips to the path are restored. Stroked under such a clip, a wide pen would lose
    // the half of its line that lies outside the outline.
    dc->SetPath(path);
    if (pen && fill)
        dc->StrokeAndFillPath();
    else if (pen)
        dc->StrokePath();
    else if (fill)
        dc->FillPath();
    else
        dc->AbortPath();
}

// The base canvas draws its paths through the device.
TDuzBasePath* TDuzCanvas::CreatePath(const TPointFloatArray&, const TPathPointTypes&)
{
    // The point and type arrays are not used: the caller adds the figure itself and owns the
    // object. Recording starts at once.
    return new TDuzPath(this);
}

// ---------------------------------------------------------------------------------------
// Rounded frames

TDuzBasePath* TDuzCorners::GetPath(TDuzCanvas* ACanvas, const TRect& R, int X, int Y) const
{
    // X and Y are rounded down to even numbers, with 1 as the least, and then cut to the frame. X
    // = 15 gives W = 14 and w = 7, X = 0 gives W = 1 and w = 0, and X = 40 on a frame 30 wide
    // gives W = 30. W and H size the box of a round corner, w and h the cut of a bevelled one.
    int W = std::max(1, 2 * (X / 2));
    int H = std::max(1, 2 * (Y / 2));
    W = std::min(W, std::abs(R.Right - R.Left));
    H = std::min(H, std::abs(R.Bottom - R.Top));
    const int w = W / 2;
    const int h = H / 2;
    // Held by a smart pointer so that an exception while building also destroys the path, which
    // ends its recording.
    std::unique_ptr<TDuzBasePath> path(ACanvas->CreatePath());
    const TDuzCornerStyle rt = FRightTop->Style();
    const TDuzCornerStyle rb = FRightBottom->Style();
    const TDuzCornerStyle lb = FLeftBottom->Style();
    const TDuzCornerStyle lt = FLeftTop->Style();
    auto moveTo = [&](int x, int y) { path->MoveTo(float(x), float(y)); };
    auto lineTo = [&](int x, int y) { path->LineTo(float(x), float(y)); };
    // Each round corner is a quarter turn clockwise: 270 goes from the top of its box to the
    // right, 0 from right to bottom, 90 from bottom to left and 180 from left to top.
    auto arcTo = [&](int x, int y, float start) { path->ArcTo(float(x), float(y), float(W), float(H), start, 90); };

    // The outline runs clockwise from the right top corner to the left top one. The later cases
    // look at the corner before them to decide how the edge between the two begins, so the four
    // switches must keep this order.
    switch (rt) {  // right top
    case cosRound:
        // With a square left top corner the figure starts there, so the top edge is drawn before
        // the arc.
        if (lt == cosNone) {
            moveTo(R.Left, R.Top);
            lineTo(R.Right - W, R.Top);
        }
        arcTo(R.Right - W, R.Top, 270);
        break;
    case cosBevel:
        moveTo(R.Right - w, R.Top);
        lineTo(R.Right, R.Top + h);
        break;
    case cosNone:
        moveTo(R.Right, R.Top);
        break;
    }
    switch (rb) {  // right bottom
    case cosRound:
        // Between two round corners no line is drawn, because the arc itself joins the figure.
        if (rt != cosRound)
            lineTo(R.Right, R.Bottom - H);
        arcTo(R.Right - W, R.Bottom - H, 0);
        break;
    case cosBevel:
        if (rt == cosRound)
            moveTo(R.Right, R.Top + H);
        lineTo(R.Right, R.Bottom - h);
        lineTo(R.Right - w, R.Bottom);
        break;
    case cosNone:
        if (rt == cosRound)
            moveTo(R.Right, R.Top + H);
        lineTo(R.Right, R.Bottom);
        break;
    }
    switch (lb) {  // left bottom
    case cosRound:
        if (rb != cosRound)
            lineTo(R.Left + W, R.Bottom);
        arcTo(R.Left, R.Bottom - H, 90);
        break;
    case cosBevel:
        if (rb == cosRound)
            moveTo(R.Right - W, R.Bottom);
        lineTo(R.Left + w, R.Bottom);
        lineTo(R.Left, R.Bottom - h);
        break;
    case cosNone:
        if (rb == cosRound)
            moveTo(R.Right - W, R.Bottom);
        lineTo(R.Left, R.Bottom);
        break;
    }
    switch (lt) {  // left top
    case cosRound:
        if (lb != cosRound)
            lineTo(R.Left, R.Top + H);
        arcTo(R.Left, R.Top, 180);
        break;
    case cosBevel:
        if (lb == cosRound)
            moveTo(R.Left, R.Bottom - H);
        lineTo(R.Left, R.Top + h);
        lineTo(R.Left + w, R.Top);
        break;
    case cosNone:
        if (lb == cosRound)
            moveTo(R.Left, R.Bottom - H);
        // With a round right top corner the figure already began at this point, so no line is
        // added and the edge is left to Close.
        if (rt != cosRound)
            lineTo(R.Left, R.Top);
        break;
    }
    path->Close();
    // The caller now owns the path and must draw or delete it; until then the device goes on
    // recording.
    return path.release();
}

// Without corner styles the plain overload does the work. Otherwise GetPath begins the path on
// this canvas, and drawing it on the same one meets the condition of Draw.
void TDuzCanvas::RoundRect(const TRect& R, int X, int Y, TDuzCorners* Corners)
{
    if (!Corners) {
        RoundRect(R.Left, R.Top, R.Right, R.Bottom, X, Y);
        return;
    }
    std::unique_ptr<TDuzBasePath> path(Corners->GetPath(this, R, X, Y));
    path->Draw(this);
}

// ---------------------------------------------------------------------------------------
// Stored points

DUZ_IMPLEMENT_CLASS(TPointBlock, TPersistent)

void TPointBlock::DoChanged()
{
    // The event runs before the repaint, so the owner is drawn with whatever the handler has
    // updated. Either may be missing.
    if (FOnChanged)
        FOnChanged(this);
    if (IOwner)
        IOwner->Repaint();
}

DUZ_IMPLEMENT_CLASS(TPointXYFloat, TPointBlock)

void TPointXYFloat::Publish(TPublisher& p)
{
    auto b = p.For<TPointXYFloat>();
    b.Float("X", &TPointXYFloat::X, &TPointXYFloat::SetX, TFloatKind::Single)
        .StoredBy<TPointXYFloat>([](const TPointXYFloat& o) { return o.Point.X != o.IDefault; });
    b.Float("Y", &TPointXYFloat::Y, &TPointXYFloat::SetY, TFloatKind::Single)
        .StoredBy<TPointXYFloat>([](const TPointXYFloat& o) { return o.Point.Y != o.IDefault; });
}

// The fields are written directly and the event is attached last, so nothing is reported during
// construction.
TPointXYFloat::TPointXYFloat(TVisualBlock* AOwner, double AValue, TNotifyEvent ChangedEvent)
{
    IOwner = AOwner;
    Point.X = float(AValue);
    Point.Y = float(AValue);
    IDefault = AValue;
    FOnChanged = std::move(ChangedEvent);
}

// Copies the coordinates only; the default, owner and event remain this object's own. The change
// is reported even when the values were equal.
void TPointXYFloat::Assign(const TPersistent* Source)
{
    if (const auto* p = dynamic_cast<const TPointXYFloat*>(Source)) {
        Point.X = p->Point.X;
        Point.Y = p->Point.Y;
        DoChanged();
        return;
    }
    TPointBlock::Assign(Source);
}

void TPointXYFloat::SetX(float Value)
{
    if (DuzSetValue(Point.X, Value))
        DoChanged();
}

void TPointXYFloat::SetY(float Value)
{
    if (DuzSetValue(Point.Y, Value))
        DoChanged();
}

// With a default of 100 and X at 0, XZero is written. Reading it sets the field directly, so
// loading the flag reports no change.
void TPointXYFloat::DefineProperties(TFiler& Filer)
{
    TPointBlock::DefineProperties(Filer);
    // A coordinate of exactly 0 is not written as a real, so a non-zero default would
    // come back instead: a flag says it is 0.
    Filer.DefineProperty(
        QStringLiteral("XZero"), [this](TReader& r) { if (r.ReadBoolean()) Point.X = 0; },
        [](TWriter& w) { w.WriteBoolean(true); }, IDefault != 0 && Point.X == 0);
    Filer.DefineProperty(
        QStringLiteral("YZero"), [this](TReader& r) { if (r.ReadBoolean()) Point.Y = 0; },
        [](TWriter& w) { w.WriteBoolean(true); }, IDefault != 0 && Point.Y == 0);
}

DUZ_IMPLEMENT_CLASS(TPointXYZFloat, TPointBlock)

void TPointXYZFloat::Publish(TPublisher& p)
{
    auto b = p.For<TPointXYZFloat>();
    b.Float("X", &TPointXYZFloat::X, &TPointXYZFloat::SetX, TFloatKind::Single)
        .StoredBy<TPointXYZFloat>([](const TPointXYZFloat& o) { return o.Point.x != o.IDefault; });
    b.Float("Y", &TPointXYZFloat::Y, &TPointXYZFloat::SetY, TFloatKind::Single)
        .StoredBy<TPointXYZFloat>([](const TPointXYZFloat& o) { return o.Point.y != o.IDefault; });
    b.Float("Z", &TPointXYZFloat::Z, &TPointXYZFloat::SetZ, TFloatKind::Single)
        .StoredBy<TPointXYZFloat>([](const TPointXYZFloat& o) { return o.Point.z != o.IDefault; });
    // Value reads X but sets all three coordinates. If it were stored, reading it back would
    // overwrite Y and Z with X.
    b.Float("Value", &TPointXYZFloat::Value, &TPointXYZFloat::SetValue, TFloatKind::Single).NeverStored();
}

// The start value is also the default, so an untouched point has no coordinate to store.
TPointXYZFloat::TPointXYZFloat(TVisualBlock* AOwner, float AValue, TNotifyEvent ChangedEvent)
{
    IOwner = AOwner;
    Point = {AValue, AValue, AValue};
    IDefault = AValue;
    FOnChanged = std::move(ChangedEvent);
}

void TPointXYZFloat::Assign(const TPersistent* Source)
{
    if (const auto* p = dynamic_cast<const TPointXYZFloat*>(Source)) {
        Point = p->Point;
        DoChanged();
        return;
    }
    TPointBlock::Assign(Source);
}

void TPointXYZFloat::SetX(float Value)
{
    if (DuzSetValue(Point.x, Value))
        DoChanged();
}

void TPointXYZFloat::SetY(float Value)
{
    if (DuzSetValue(Point.y, Value))
        DoChanged();
}

void TPointXYZFloat::SetZ(float Value)
{
    if (DuzSetValue(Point.z, Value))
        DoChanged();
}

void TPointXYZFloat::SetValue(float Value)
{
    SetPoint(Value, Value, Value);
}

void TPointXYZFloat::SetPoint(const TPoint3DFloat& P)
{
    SetPoint(P.x, P.y, P.z);
}

// Reports once for the three coordinates, also when none of them changed; the single setters
// report one by one.
void TPointXYZFloat::SetPoint(float X, float Y, float Z)
{
    Point = {X, Y, Z};
    DoChanged();
}

TPoint3D TPointXYZFloat::AsRound() const
{
    return {DuzRound(Point.x), DuzRound(Point.y), DuzRound(Point.z)};
}

void TPointXYZFloat::DefineProperties(TFiler& Filer)
{
    TPointBlock::DefineProperties(Filer);
    Filer.DefineProperty(
        QStringLiteral("ZZero"), [this](TReader& r) { if (r.ReadBoolean()) Point.z = 0; },
        [](TWriter& w) { w.WriteBoolean(true); }, IDefault != 0 && Point.z == 0);
}

DUZ_IMPLEMENT_CLASS(TFloatXY, TPersistent)

void TFloatXY::Publish(TPublisher& p)
{
    auto b = p.For<TFloatXY>();
    b.Float("X", &TFloatXY::X, &TFloatXY::SetX, TFloatKind::Single)
        .StoredBy<TFloatXY>([](const TFloatXY& o) { return o.X() != o.IDefaultX; });
    b.Float("Y", &TFloatXY::Y, &TFloatXY::SetY, TFloatKind::Single)
        .StoredBy<TFloatXY>([](const TFloatXY& o) { return o.Y() != o.IDefaultY; });
}

// Unlike the setters, this does not call OnChange, so a caller that needs the notice must give it.
void TFloatXY::Assign(const TPersistent* Source)
{
    if (const auto* p = dynamic_cast<const TFloatXY*>(Source)) {
        FX = p->FX;
        FY = p->FY;
        return;
    }
    TPersistent::Assign(Source);
}

void TFloatXY::SetX(float Value)
{
    if (DuzSetValue(FX, Value) && OnChange)
        OnChange(this);
}

void TFloatXY::SetY(float Value)
{
    if (DuzSetValue(FY, Value) && OnChange)
        OnChange(this);
}

DUZ_IMPLEMENT_CLASS(TFloatXYZ, TFloatXY)

void TFloatXYZ::Publish(TPublisher& p)
{
    p.For<TFloatXYZ>()
        .Float("Z", &TFloatXYZ::Z, &TFloatXYZ::SetZ, TFloatKind::Single)
        .StoredBy<TFloatXYZ>([](const TFloatXYZ& o) { return o.Z() != o.IDefaultZ; });
}

// Z is taken only from another TFloatXYZ. The base call then copies X and Y, so a plain TFloatXY
// as source leaves Z as it was.
void TFloatXYZ::Assign(const TPersistent* Source)
{
    if (const auto* p = dynamic_cast<const TFloatXYZ*>(Source))
        FZ = p->FZ;
    TFloatXY::Assign(Source);
}

void TFloatXYZ::SetZ(float Value)
{
    if (DuzSetValue(FZ, Value) && OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------------------------------
// Visual blocks

std::function<TVisualBlock*(::TForm* Editor, TChartSeries* Series, TVisualBlock* Current)> DuzOnChangeVisual;
std::function<bool(TCustomAxisPanel* Chart, TVisualBlock* Block)> DuzOnEditVisual;

DUZ_IMPLEMENT_CLASS(TVisualBlock, TComponent)
DUZ_IMPLEMENT_CLASS(TVisualEditor, TObject)

void TVisualBlock::Publish(TPublisher& p)
{
    auto b = p.For<TVisualBlock>();
    b.Object<TPointXYZFloat>("Location", [](TVisualBlock& v) { return v.Location(); },
                             [](TVisualBlock& v, TPointXYZFloat* x) { v.SetLocation(x); });
    b.Object<TPointXYZFloat>("Size", [](TVisualBlock& v) { return v.Size(); },
                             [](TVisualBlock& v, TPointXYZFloat* x) { v.SetSize(x); });
}

// Neither point is given an owner, so their changes do not lead to Repaint by themselves. A change
// reported by the size calls SizeChanged, and the handler captures this block, which owns the
// point and outlives it.
TVisualBlock::TVisualBlock(TComponent* AOwner)
    : TComponent(AOwner),
      FLocation(std::make_unique<TPointXYZFloat>(nullptr, 0.0f, nullptr)),
      FSize(std::make_unique<TPointXYZFloat>(nullptr, 100.0f, [this](TObject* s) { SizeChanged(s); }))
{
}

TVisualBlock::~TVisualBlock() = default;

// Copies the coordinates into the block's own point, so the argument stays the caller's. Null
// keeps the old place but still repaints.
void TVisualBlock::SetLocation(const TPointXYZFloat* Value)
{
    if (Value)
        FLocation->Point = Value->Point;
    Repaint();
}

// Writes the point directly, past its event, so SizeChanged is not called here; Repaint is.
void TVisualBlock::SetSize(const TPointXYZFloat* Value)
{
    if (Value)
        FSize->Point = Value->Point;
    Repaint();
}

// The points are copied through their own Assign, so the size reports to SizeChanged, after the
// location is already in place.
void TVisualBlock::Assign(const TPersistent* Source)
{
    if (const auto* v = dynamic_cast<const TVisualBlock*>(Source)) {
        FLocation->Assign(v->FLocation.get());
        FSize->Assign(v->FSize.get());
        IsCloneable = v->IsCloneable;
        return;
    }
    TComponent::Assign(Source);
}

// Location becomes the centre and Size the extents. For R = (10, 20, 110, 70) with Z0 = 0 and Z1 =
// 20, x is 60, y is 10 and z is 50 - 45 = 5, with sizes 100, 20 and 50 in the same order. The
// fields are set directly, so neither SizeChanged nor Repaint runs.
void TVisualBlock::SetBounds(const TRect& R, int Z0, int Z1, int)
{
    FLocation->Point.x = float((R.Left + R.Right) * 0.5);
    FLocation->Point.z = float((R.Bottom - R.Top) - (R.Top + R.Bottom) * 0.5);
    FLocation->Point.y = float((Z0 + Z1) * 0.5);
    FSize->Point.x = float(std::abs(R.Right - R.Left));
    FSize->Point.z = float(std::abs(R.Bottom - R.Top));
    FSize->Point.y = float(std::abs(Z0 - Z1));
}

}  // namespace duz
