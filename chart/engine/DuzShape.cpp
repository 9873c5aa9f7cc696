/*
 * Draws shapes on a chart panel, plain, rounded, elliptical, rotated or with a callout, each able
 * to hold child shapes. The Draw overloads lead to InternalDraw, which opens blending, paints
 * shadow and emboss, sets brush and pen, lets DoDraw paint the body, then adds bevel and children.
 * Pen, font, shadow and the other parts report changes through ChangeHandler; several of them stay
 * null until first use. Children sit in a collection whose items each own a shape. CalcBounds has
 * to run before drawing when sizes depend on children, because DrawChildren places them by the
 * sizes they already have.
 */
#include "chart/engine/DuzShape.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/DuzPanelExtended.h"

#include <cmath>

namespace duz {


// The lists give names without numbers, so position alone ties a name to its enum value. A new
// enumerator needs its name at the same place.
const TEnumType TShapeCalloutSideType{"TShapeCalloutSide", {"csNone", "csLeft", "csTop", "csRight", "csBottom"}};
const TEnumType TDuzShapeLayoutType{"TDuzShapeLayout", {"slTopBottom", "slLeftRight"}};
const TEnumType TChartObjectShapeStyleType{"TChartObjectShapeStyle",
                                           {"fosRectangle", "fosRoundRectangle", "fosEllipse"}};

// Turns the corners about the centre of R, counter-clockwise on screen for a positive Angle, since
// Y grows downwards. P keeps the order left top, right top, right bottom, left bottom as they were
// before the turn. For R = (0, 0, 100, 50) and 90 degrees the centre is (50, 25), and the left top
// corner (0, 0) lands on (25, 75).
void RectToFourPoints(const TRect& R, double Angle, TFourPoints& P)
{
    const int cx = (R.Left + R.Right) / 2;
    const int cy = (R.Top + R.Bottom) / 2;
    const double a = Angle * M_PI / 180.0;
    const double s = std::sin(a), c = std::cos(a);
    const TPoint corners[4] = {{R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left, R.Bottom}};
    for (int i = 0; i < 4; ++i) {
        const double dx = corners[i].X - cx, dy = corners[i].Y - cy;
        P[std::size_t(i)] = {DuzRound(dx * c + dy * s) + cx, DuzRound(-dx * s + dy * c) + cy};
    }
}

// --- TDuzCustomShapeBrushPen --------------------------------------------------------------

TDuzCustomShapeBrushPen::TDuzCustomShapeBrushPen()
{
    // The pen's class is fixed, so unlike the brush it can be made here, and FPen is not null
    // afterwards.
    FPen = std::make_unique<TDuzPen>(ChangeHandler());
}

const TClassInfo& TDuzCustomShapeBrushPen::GetBrushClass() const
{
    return TDuzBrush::StaticClassInfo();
}

TDuzBrush* TDuzCustomShapeBrushPen::Brush() const
{
    // The brush class is a virtual answer, which a constructor does not get from the final
    // class: the brush is made on first use, and one that a base's constructor made is
    // replaced, keeping its settings, once the final class answers another class.
    const TClassInfo* cls = &GetBrushClass();
    // The class must match exactly; a brush of a derived class is replaced too.
    if (FBrush && &FBrush->ClassInfo() == cls)
        return FBrush.get();
    // An abstract class cannot be created and a class outside the brush family cannot be held, so
    // both fall back to TDuzBrush. The test is then repeated for the fallback class; without it
    // such a shape would rebuild its brush on each call.
    if (cls->IsAbstract() || !cls->InheritsFrom(TDuzBrush::StaticClassInfo()))
        cls = &TDuzBrush::StaticClassInfo();
    if (FBrush && &FBrush->ClassInfo() == cls)
        return FBrush.get();
    std::unique_ptr<TDuzBrush> brush(dynamic_cast<TDuzBrush*>(CreateObject(*cls)));
    if (!brush)
        brush = std::make_unique<TDuzBrush>();
    if (FBrush)
        brush->Assign(FBrush.get());
    // Connected after the settings are copied, so that the copying is not reported as a change of
    // the shape.
    brush->OnChange = const_cast<TDuzCustomShapeBrushPen*>(this)->ChangeHandler();
    // Destroys the earlier brush. A pointer obtained from Brush() before the swap must not be
    // kept.
    FBrush = std::move(brush);
    return FBrush.get();
}

TDuzCustomShapeBrushPen::~TDuzCustomShapeBrushPen() = default;

void TDuzCustomShapeBrushPen::Publish(TPublisher& p)
{
    auto b = p.For<TDuzCustomShapeBrushPen>();
    b.Object<TDuzBrush>("Brush", &TDuzCustomShapeBrushPen::Brush, &TDuzCustomShapeBrushPen::SetBrush);
    b.Object<TDuzPen>("Pen", &TDuzCustomShapeBrushPen::Pen, &TDuzCustomShapeBrushPen::SetPen);
    // The default differs between objects, so Visible is compared with the object's own
    // DefaultVisible instead of a fixed value.
    b.Boolean("Visible", &TDuzCustomShapeBrushPen::Visible, &TDuzCustomShapeBrushPen::SetVisible)
        .StoredBy<TDuzCustomShapeBrushPen>([](const TDuzCustomShapeBrushPen& o) { return o.Visible() != o.DefaultVisible; })
        .NoDefault();
}
DUZ_IMPLEMENT_CLASS(TDuzCustomShapeBrushPen, TPersistent)

TNotifyEvent TDuzCustomShapeBrushPen::ChangeHandler()
{
    // The handler holds a bare this, so it may go only to parts that the shape owns and that die
    // with it.
    return [this](TObject* Sender) { CanvasChanged(Sender); };
}

void TDuzCustomShapeBrushPen::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TDuzCustomShapeBrushPen*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    // Copies into the existing brush and pen, so this object keeps its own brush class and its
    // change handlers. FVisible is set directly, without SetVisible and its panel call. Parent and
    // FTransform are left as they are.
    Brush()->Assign(s->Brush());
    FPen->Assign(s->FPen.get());
    FVisible = s->FVisible;
}

void TDuzCustomShapeBrushPen::SetBrush(const TDuzBrush* Value)
{
    Brush()->Assign(Value);
}

void TDuzCustomShapeBrushPen::SetPen(const TDuzPen* Value)
{
    FPen->Assign(Value);
}

void TDuzCustomShapeBrushPen::SetVisible(bool Value)
{
    // With a panel the change goes through it; without one there is nothing to repaint, and the
    // value is just stored.
    if (FParent)
        FParent->SetBooleanProperty(FVisible, Value);
    else
        FVisible = Value;
}

// Takes ownership and destroys the previous transform; null removes it. It does not repaint.
void TDuzCustomShapeBrushPen::SetTransform(std::unique_ptr<TDuzTransform> Value)
{
    FTransform = std::move(Value);
}

void TDuzCustomShapeBrushPen::Repaint()
{
    // A shape without a panel can be set up freely: its changes repaint nothing.
    if (FParent)
        FParent->Invalidate();
}

// --- TShapeCallout ------------------------------------------------------------------------

void TShapeCallout::Publish(TPublisher& p)
{
    auto b = p.For<TShapeCallout>();
    // A plain field, so setting it does not go through Changed() as the four properties below do.
    b.Integer("PointPosition", [](const TShapeCallout& c) { return c.PointPosition; },
              [](TShapeCallout& c, int v) { c.PointPosition = v; })
        .Default(50);
    // The value given to Default must equal what a new callout starts with, because a property at
    // its default is left out when saved and so has to come from the constructor when loaded.
    b.Integer("Position", &TShapeCallout::Position, &TShapeCallout::SetPosition).Default(50);
    b.Enum("Side", TShapeCalloutSideType, &TShapeCallout::Side, &TShapeCallout::SetSide).Default(csNone);
    b.Integer("Size", &TShapeCallout::Size, &TShapeCallout::SetSize).Default(25);
    b.Integer("Width", &TShapeCallout::Width, &TShapeCallout::SetWidth).Default(20);
}
DUZ_IMPLEMENT_CLASS(TShapeCallout, TPersistent)

void TShapeCallout::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TShapeCallout*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    // Written straight to the fields, so a copy does not repaint; IOwner stays, as the callout
    // still belongs to the same shape.
    PointPosition = s->PointPosition;
    FPosition = s->FPosition;
    FSide = s->FSide;
    FSize = s->FSize;
    FWidth = s->FWidth;
}

// IOwner may be null for a callout that stands alone.
void TShapeCallout::Changed()
{
    if (IOwner)
        IOwner->Repaint();
}

void TShapeCallout::SetPosition(int Value)
{
    if (DuzSetValue(FPosition, Value))
        Changed();
}
void TShapeCallout::SetSide(TShapeCalloutSide Value)
{
    if (DuzSetValue(FSide, Value))
        Changed();
}
void TShapeCallout::SetSize(int Value)
{
    if (DuzSetValue(FSize, Value))
        Changed();
}
void TShapeCallout::SetWidth(int Value)
{
    if (DuzSetValue(FWidth, Value))
        Changed();
}

// Lists the outline as plain operations, apart from any canvas; GetPath turns them into a real
// path. The walk starts at the left top corner and runs clockwise. FPosition is a percentage along
// the callout's side, FWidth the width of its base as a percentage of that side, and FSize the
// length of the tip as a percentage of the other dimension. Corner 0 gives square corners.
std::vector<TShapeCallout::PathOp> TShapeCallout::PathOps(const TRect& R, int Corner) const
{
    std::vector<PathOp> ops;
    const double L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom, C = Corner;
    // x and y are the left top of a C by C box around the arc. Angles start at the right and run
    // clockwise, so 180 with a sweep of 90 is the left top corner.
    auto arc = [&](double x, double y, double start, double sweep) {
        ops.push_back({PathOp::Arc, {x, y, C, C, start, sweep}});
    };
    auto move = [&](double x, double y) { ops.push_back({PathOp::Move, {x, y}}); };
    auto line = [&](double x, double y) { ops.push_back({PathOp::Line, {x, y}}); };

    // The top or bottom side with its callout. For R = (0, 0, 200, 100), no corner, FPosition 50,
    // FWidth 20 and FSize 25, the bottom side gets m = 100, h = 20 and tipY = 125: the line runs
    // (120, 100), (100, 125), (80, 100), (0, 100).
    auto horizontal = [&](bool top) {
        const double s = top ? -1 : 1;
        const double y = top ? T : B;
        const int W = R.Right - R.Left;
        if (C > 0)
            top ? move(L + C, y) : move(Rt - C, y);
        // The position counts in the direction opposite to the walk: from the right on the top
        // side and from the left on the bottom. FPosition 10 on a width of 200 gives 180 on top
        // and 20 at the bottom.
        int m = top ? R.Right - DuzRound(FPosition * W * 0.01) : R.Left + DuzRound(FPosition * W * 0.01);
        // Half of the base, hence 0.005 and not 0.01.
        const int h = DuzRound(FWidth * W * 0.005);
        // Keeps the base on the side: with FPosition 0 at the bottom of a width of 200, m = 0 and
        // h = 20 would start at -20, so m moves to 20. The right edge is tested last and wins when
        // the base is too wide for both.
        if (m - h < R.Left + Corner)
            m = R.Left + Corner + h;
        if (m + h > R.Right)
            m = R.Right - h;
        // s points away from the rectangle, up for the top and down for the bottom, so a positive
        // FSize puts the tip outside R.
        const double tipY = y + s * DuzRound((R.Bottom - R.Top) * FSize * 0.01);
        // The base points are added in walking order, rightwards on top and leftwards at the
        // bottom. The other order would make the outline cross itself.
        if (top) {
            line(m - h, y);
            line(m, tipY);
            line(m + h, y);
            line(Rt - C, y);
        } else {
            line(m + h, y);
            line(m, tipY);
            line(m - h, y);
            line(L + C, y);
        }
        // This side stands in for the edge and for the corner at its end, which the main walk then
        // does not add.
        if (C >= 1)
            top ? arc(Rt - C, T, 270, 90) : arc(L, B - C, 90, 90);
    };
    // The same for the left and right sides, with height and width changing roles. For R = (0, 0,
    // 200, 100) and the values 50, 20 and 25, the right side gets m = 50, h = 10 and tipX = 250:
    // (200, 40), (250, 50), (200, 60), (200, 100).
    auto vertical = [&](bool left) {
        const double s = left ? -1 : 1;
        const double x = left ? L : Rt;
        const int H = R.Bottom - R.Top;
        if (C > 0)
            left ? move(x, B - C) : move(x, T + C);
        // Counted from the top on the left side and from the bottom on the right.
        int m = left ? R.Top + DuzRound(FPosition * H * 0.01) : R.Bottom - DuzRound(FPosition * H * 0.01);
        const int h = DuzRound(FWidth * H * 0.005);
        if (m - h < R.Top)
            m = R.Top + h;
        if (m + h > R.Bottom)
            m = R.Bottom - h;
        const double tipX = x + s * DuzRound((R.Right - R.Left) * FSize * 0.01);
        if (left) {
            line(x, m + h);
            line(tipX, m);
            line(x, m - h);
            line(x, T + C);
        } else {
            line(x, m - h);
            line(tipX, m);
            line(x, m + h);
            line(x, B - C);
        }
        if (C >= 1)
            left ? arc(L, T, 180, 90) : arc(Rt - C, B - C, 0, 90);
    };

    // The first operation fixes the start; the sides then follow as top, right, bottom, left. At
    // most one of them holds the callout, since FSide has a single value.
    if (C > 0)
        arc(L, T, 180, 90);
    else
        move(L, T);
    if (FSide == csTop)
        horizontal(true);
    else if (C > 0)
        arc(Rt - C, T, 270, 90);
    else
        line(Rt, T);
    if (FSide == csRight)
        vertical(false);
    else if (C > 0)
        arc(Rt - C, B - C, 0, 90);
    else
        line(Rt, B);
    if (FSide == csBottom)
        horizontal(false);
    else if (C > 0)
        arc(L, B - C, 90, 90);
    else
        line(L, B);
    // A callout on the left draws its own way back to the left top corner, so it takes the place
    // of the closing operation.
    if (FSide == csLeft)
        vertical(true);
    else
        ops.push_back({PathOp::Close, {}});
    return ops;
}

// The caller owns the path and must delete it, as DoDraw does.
TDuzBasePath* TShapeCallout::GetPath(TDuzCanvas* Canvas, const TRect& R, int Corner) const
{
    TDuzBasePath* path = Canvas->CreatePath();
    for (const auto& op : PathOps(R, Corner)) {
        switch (op.K) {
        case PathOp::Move:
            path->MoveTo(float(op.A[0]), float(op.A[1]));
            break;
        case PathOp::Line:
            path->LineTo(float(op.A[0]), float(op.A[1]));
            break;
        case PathOp::Arc:
            path->ArcTo(float(op.A[0]), float(op.A[1]), float(op.A[2]), float(op.A[3]), float(op.A[4]),
                        float(op.A[5]));
            break;
        case PathOp::Close:
            path->Close();
            break;
        }
    }
    return path;
}

// --- TDuzShapeItem / TDuzShapes -----------------------------------------------------------

TDuzShapes::TDuzShapes(TDuzCustomShape* AOwner) : TOwnedCollection(AOwner, TDuzShapeItem::StaticClassInfo()) {}

void TDuzShapes::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TOwnedCollection::Notify(Item, Action);
    // Items are built before they join: only now the owner's class and panel are known.
    if (Action == cnAdded)
        if (auto* item = dynamic_cast<TDuzShapeItem*>(Item))
            item->MakeShape();
}
DUZ_IMPLEMENT_CLASS_F(TDuzShapes, TOwnedCollection, nullptr)

TDuzCustomShape* TDuzShapes::OwnerShape() const
{
    // Null when the collection has no owner or the owner is not a shape; callers test for it.
    return dynamic_cast<TDuzCustomShape*>(GetOwner());
}

TDuzShapeItem::TDuzShapeItem(TCollection* Collection) : TCollectionItem(Collection)
{
    // Gives the item a shape from the start, so FShape is not null even before it joins a
    // collection. TDuzShapes::Notify then makes the shape again for the real owner.
    MakeShape();
}

// Replaces the item's shape with a new one and drops its settings, so it belongs before the item
// is filled in. The class comes from the owner's GetChildClass, else from the collection's
// IShapeClass, else it is TDuzShape.
void TDuzShapeItem::MakeShape()
{
    auto* shapes = dynamic_cast<TDuzShapes*>(Collection());
    TDuzCustomShape* owner = shapes ? shapes->OwnerShape() : nullptr;
    TCustomDuzPanel* panel = owner ? owner->ParentChart() : nullptr;
    // The owner is whole by the time it gets children, so its own child class is known.
    if (shapes && owner)
        shapes->IShapeClass = &owner->GetChildClass();
    const TClassInfo* cls = shapes && shapes->IShapeClass ? shapes->IShapeClass : &TDuzShape::StaticClassInfo();
    TDuzCustomShape* shape = nullptr;
    // CreateObject has no way to pass the panel, so the plain class is constructed directly, and
    // SetParent below sets the panel for either way.
    if (cls == &TDuzShape::StaticClassInfo())
        shape = new TDuzShape(panel);
    else
        shape = dynamic_cast<TDuzCustomShape*>(CreateObject(*cls));
    // The class could not be created or is not a shape: a plain shape keeps FShape from being
    // null.
    if (!shape)
        shape = new TDuzShape(panel);
    shape->SetParent(panel);
    // Sets the value and its default together, so a child left transparent does not count as
    // changed and is not stored.
    shape->InitTransparent(true);
    FShape.reset(shape);
}

TDuzShapeItem::~TDuzShapeItem()
{
    // Removing a child changes the look of its owner, so the owner is repainted, if there still is
    // one.
    if (auto* owner = OwnerShape())
        owner->Repaint();
}

void TDuzShapeItem::Publish(TPublisher& p)
{
    auto b = p.For<TDuzShapeItem>();
    b.Object<TDuzCustomShape>("Shape", &TDuzShapeItem::Shape, &TDuzShapeItem::SetShape);
}
DUZ_IMPLEMENT_CLASS(TDuzShapeItem, TCollectionItem)

void TDuzShapeItem::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TDuzShapeItem*>(Source))
        FShape->Assign(s->FShape.get());
    else
        TCollectionItem::Assign(Source);
}

void TDuzShapeItem::SetShape(const TDuzCustomShape* Value)
{
    // Copies the settings into the item's own shape; Value stays with the caller and the item's
    // shape keeps its class.
    FShape->Assign(Value);
}

TDuzCustomShape* TDuzShapeItem::OwnerShape() const
{
    auto* shapes = dynamic_cast<TDuzShapes*>(Collection());
    return shapes ? shapes->OwnerShape() : nullptr;
}

// --- TDuzCustomShape ----------------------------------------------------------------------

TDuzCustomShape::TDuzCustomShape(TCustomDuzPanel* AOwner)
{
    // Runs while FChildren is still null, which SetParent allows for.
    SetParent(AOwner);
    FShadow = std::make_unique<TDuzShadow>(ChangeHandler());
    FFont = std::make_unique<TDuzFont>(ChangeHandler());
    FChildren = std::make_unique<TDuzShapes>(this);
    // The shadow defaults come from the (virtual) InitShadow of the final class, so the
    // descendants call InitShadow again in their own constructors.
    TDuzCustomShape::InitShadow(FShadow.get());
    FChildren->IShapeClass = &TDuzShape::StaticClassInfo();
}

TDuzCustomShape::~TDuzCustomShape()
{
    // Freed here and not with the other members, because each item's destructor looks up this
    // shape through the collection and calls its Repaint. That needs a shape that is still whole.
    FChildren.reset();
}

void TDuzCustomShape::Publish(TPublisher& p)
{
    auto b = p.For<TDuzCustomShape>();
    b.Integer("Angle", &TDuzCustomShape::Angle, &TDuzCustomShape::SetAngle).Default(0);
    b.Enum("Bevel", TBevelCutType, &TDuzCustomShape::Bevel, &TDuzCustomShape::SetBevel).Default(bvNone);
    b.Integer("BevelWidth", &TDuzCustomShape::BevelWidth, &TDuzCustomShape::SetBevelWidth).Default(2);
    b.Object<TDuzShapes>("Children", &TDuzCustomShape::Children, &TDuzCustomShape::SetChildren)
        .StoredBy<TDuzCustomShape>([](const TDuzCustomShape& s) { return s.Children()->Count() > 0; });
    b.Enum("ChildLayout", TDuzShapeLayoutType, &TDuzCustomShape::ChildLayout, &TDuzCustomShape::SetChildLayout)
        .Default(slTopBottom);
    b.Color("Color", &TDuzCustomShape::Color, &TDuzCustomShape::SetColor).Default(0xFFFFFF);
    // The getters of Corners, Emboss, Picture and ShapeCallout may create their object, so the
    // storing test asks the Has method, which does not.
    b.Object<TDuzCorners>("Corners", &TDuzCustomShape::Corners, &TDuzCustomShape::SetCorners)
        .StoredBy<TDuzCustomShape>([](const TDuzCustomShape& s) { return s.HasCorners(); });
    b.Object<TDuzEmboss>("Emboss", &TDuzCustomShape::Emboss, &TDuzCustomShape::SetEmboss)
        .StoredBy<TDuzCustomShape>([](const TDuzCustomShape& s) { return s.HasEmboss(); });
    b.Object<TDuzFont>("Font", &TDuzCustomShape::Font, &TDuzCustomShape::SetFont);
    // The brush's own gradient: the brush stores it.
    b.Object<TDuzGradient>("Gradient", &TDuzCustomShape::Gradient, nullptr)
        .StoredBy<TDuzCustomShape>([](const TDuzCustomShape&) { return false; });
    b.Object<TBackImage>("Picture", &TDuzCustomShape::Picture, &TDuzCustomShape::SetPicture)
        .StoredBy<TDuzCustomShape>([](const TDuzCustomShape& s) { return s.HasPicture(); });
    b.Integer("RoundSize", &TDuzCustomShape::RoundSize, &TDuzCustomShape::SetRoundSize).Default(16);
    b.Object<TDuzShadow>("Shadow", &TDuzCustomShape::Shadow, &TDuzCustomShape::SetShadow);
    b.Object<TShapeCallout>("ShapeCallout", &TDuzCustomShape::ShapeCallout, &TDuzCustomShape::SetShapeCallout)
        .StoredBy<TDuzCustomShape>([](const TDuzCustomShape& s) { return s.HasShapeCallout(); });
    b.Enum("ShapeStyle", TChartObjectShapeStyleType, &TDuzCustomShape::ShapeStyle, &TDuzCustomShape::SetShapeStyle)
        .Default(fosRectangle);
    b.Integer("Transparency", &TDuzCustomShape::Transparency, &TDuzCustomShape::SetTransparency).Default(0);
    // Compared with DefaultTransparent, which is true for the shapes that items make, so no fixed
    // default would fit.
    b.Boolean("Transparent", &TDuzCustomShape::Transparent, &TDuzCustomShape::SetTransparent)
        .StoredBy<TDuzCustomShape>([](const TDuzCustomShape& s) { return s.Transparent() != s.DefaultTransparent; })
        .NoDefault();
}
DUZ_IMPLEMENT_CLASS_F(TDuzCustomShape, TDuzCustomShapeBrushPen, nullptr)
DUZ_IMPLEMENT_CLASS(TDuzShape, TDuzCustomShape)

void TDuzCustomShape::DefineProperties(TFiler& Filer)
{
    TDuzCustomShapeBrushPen::DefineProperties(Filer);
    // ShadowColor and ShadowSize can be read from a stream but are not written: the writer is null
    // and the flag is false. Their values go into the Shadow object.
    Filer.DefineProperty(
        QStringLiteral("ShadowColor"),
        [this](TReader& R) {
            // A colour comes either as an identifier or as a number. An unknown identifier is read
            // past and leaves the colour as it was.
            if (R.NextValue() == vaIdent) {
                TColor c = 0;
                if (IdentToColor(R.ReadIdent(), c))
                    FShadow->SetColor(c);
            } else {
                FShadow->SetColor(TColor(R.ReadInteger()));
            }
        },
        nullptr, false);
    Filer.DefineProperty(
        QStringLiteral("ShadowSize"), [this](TReader& R) { FShadow->SetSize(int(R.ReadInteger())); }, nullptr,
        false);
}

void TDuzCustomShape::Assign(const TPersistent* Source)
{
    // Plain values are copied to the fields without their setters. The parts that may be missing
    // go through setters, where a null source frees the part here as well. ShapeBounds and
    // DefaultTransparent are not copied.
    if (auto* s = dynamic_cast<const TDuzCustomShape*>(Source)) {
        FAlignment = s->FAlignment;
        FAngle = s->FAngle;
        FAutoSize = s->FAutoSize;
        FBevel = s->FBevel;
        FBevelWidth = s->FBevelWidth;
        FChildren->Assign(s->FChildren.get());
        FChildLayout = s->FChildLayout;
        FColor = s->FColor;
        SetCorners(s->FCorners.get());
        FFont->Assign(s->FFont.get());
        FShapeStyle = s->FShapeStyle;
        SetPicture(s->FPicture.get());
        FRoundSize = s->FRoundSize;
        SetEmboss(s->FEmboss.get());
        FShadow->Assign(s->FShadow.get());
        SetShapeCallout(s->FCallout.get());
        FTransparent = s->FTransparent;
        FTransparency = s->FTransparency;
    }
    // Runs for any source: it copies brush, pen and visibility from a shape and hands a foreign
    // class on to TPersistent.
    TDuzCustomShapeBrushPen::Assign(Source);
}

void TDuzCustomShape::SetParent(TCustomDuzPanel* Value)
{
    TDuzCustomShapeBrushPen::SetParent(Value);
    // Called from the constructor before the children exist.
    if (!FChildren)
        return;
    // Children follow to the same panel, and as shapes they pass it on to their own children.
    for (int i = 0; i < FChildren->Count(); ++i)
        FChildren->Items(i)->Shape()->SetParent(Value);
}

void TDuzCustomShape::InitShadow(TDuzShadow* AShadow)
{
    // Keeps the current Visible and resets the other values.
    AShadow->InitValues(AShadow->Visible(), 0x000000, 3);
}

void TDuzCustomShape::InitEmboss(TDuzEmboss* AEmboss)
{
    AEmboss->InitValues(AEmboss->Visible(), 0x000000, 3);
}

// Writes the setters whose work is the same: store the value and repaint when DuzSetValue reports
// a change. A setter with a further effect, such as SetRoundSize, is written out below.
#define SHAPE_SETTER(Name, Type, Field)              \
    void TDuzCustomShape::Set##Name(Type Value)      \
    {                                                \
        if (DuzSetValue(Field, Value))               \
            Repaint();                               \
    }
SHAPE_SETTER(Angle, int, FAngle)
SHAPE_SETTER(AutoSize, bool, FAutoSize)
SHAPE_SETTER(Bevel, TBevelCut, FBevel)
SHAPE_SETTER(BevelWidth, int, FBevelWidth)
SHAPE_SETTER(ChildLayout, TDuzShapeLayout, FChildLayout)
SHAPE_SETTER(ShapeStyle, TChartObjectShapeStyle, FShapeStyle)
SHAPE_SETTER(Transparency, int, FTransparency)
SHAPE_SETTER(Transparent, bool, FTransparent)
SHAPE_SETTER(Alignment, TAlignment, FAlignment)
#undef SHAPE_SETTER

void TDuzCustomShape::InitTransparent(bool Value)
{
    // Both are set, so that the storing test sees no difference. It does not repaint, since it is
    // meant for setting up a new shape.
    FTransparent = Value;
    DefaultTransparent = Value;
}

void TDuzCustomShape::SetColor(TColor Value)
{
    // The panel stores the colour when there is one; otherwise the field is set and nothing needs
    // repainting.
    if (ParentChart())
        ParentChart()->SetColorProperty(FColor, Value);
    else
        FColor = Value;
}

void TDuzCustomShape::SetRoundSize(int Value)
{
    FRoundSize = Value;
    // A positive size makes the shape a round rectangle, even if it was an ellipse. To have a size
    // together with another style, set ShapeStyle afterwards. Zero or less leaves the style alone.
    if (Value > 0)
        FShapeStyle = fosRoundRectangle;
    Repaint();
}

TShapeCallout* TDuzCustomShape::ShapeCallout()
{
    // The callout gets this shape as its owner, so that its setters can repaint it.
    if (!FCallout)
        FCallout = std::make_unique<TShapeCallout>(this);
    return FCallout.get();
}

void TDuzCustomShape::SetShapeCallout(const TShapeCallout* Value)
{
    if (!Value)
        FCallout.reset();
    else
        ShapeCallout()->Assign(Value);
}

void TDuzCustomShape::SetChildren(const TDuzShapes* Value)
{
    FChildren->Assign(Value);
}

TDuzCorners* TDuzCustomShape::Corners()
{
    if (!FCorners)
        FCorners = std::make_unique<TDuzCorners>(ChangeHandler());
    return FCorners.get();
}

void TDuzCustomShape::SetCorners(const TDuzCorners* Value)
{
    if (!Value)
        FCorners.reset();
    else
        Corners()->Assign(Value);
}

void TDuzCustomShape::SetFont(const TDuzFont* Value)
{
    FFont->Assign(Value);
}

TDuzEmboss* TDuzCustomShape::Emboss()
{
    if (!FEmboss) {
        FEmboss = std::make_unique<TDuzEmboss>(ChangeHandler());
        // Only on creation, so later calls keep what the caller has set.
        InitEmboss(FEmboss.get());
    }
    return FEmboss.get();
}

void TDuzCustomShape::SetEmboss(const TDuzShadow* Value)
{
    if (!Value)
        FEmboss.reset();
    else
        Emboss()->Assign(Value);
}

TBackImage* TDuzCustomShape::Picture()
{
    if (!FPicture) {
        FPicture = std::make_unique<TBackImage>();
        // TBackImage has no constructor taking a handler, so it is connected here.
        FPicture->OnChange = ChangeHandler();
    }
    return FPicture.get();
}

void TDuzCustomShape::SetPicture(const TBackImage* Value)
{
    if (!Value)
        FPicture.reset();
    else
        Picture()->Assign(Value);
    // Freeing the picture raises no change event, so the repaint is asked for here.
    Repaint();
}

void TDuzCustomShape::SetShadow(const TDuzShadow* Value)
{
    FShadow->Assign(Value);
}

TDuzGradient* TDuzCustomShape::Gradient()
{
    return Brush()->Gradient();
}

TColor TDuzCustomShape::ShadowColor() const
{
    return FShadow->Color();
}
void TDuzCustomShape::SetShadowColor(TColor Value)
{
    FShadow->SetColor(Value);
}
int TDuzCustomShape::ShadowSize() const
{
    return FShadow->Size();
}
void TDuzCustomShape::SetShadowSize(int Value)
{
    FShadow->SetSize(Value);
}

void TDuzCustomShape::MoveTo(int X, int Y)
{
    // Taken before ShapeBounds is overwritten, so that the move keeps the size.
    const int w = Width(), h = Height();
    ShapeBounds = {X, Y, X + w, Y + h};
    Repaint();
}

// Tests the rectangle or, for a turned shape, its four corners as a polygon. Style, callout and
// children play no part: a point in the corner of an ellipse's rectangle counts as a hit. Without
// an angle the right and bottom edges belong to the shape.
bool TDuzCustomShape::ClickedShape(const TPoint& P, const TRect& Rect) const
{
    if (FAngle != 0) {
        TFourPoints four;
        // Whole turns are dropped: 450 degrees is tested as 90.
        RectToFourPoints(Rect, FAngle % 360, four);
        return PointInPolygon(P, std::vector<TPoint>(four.begin(), four.end()));
    }
    return P.X >= Rect.Left && P.X <= Rect.Right && P.Y >= Rect.Top && P.Y <= Rect.Bottom;
}

// --- drawing ------------------------------------------------------------------------------

void TDuzCustomShape::Draw()
{
    Draw(ParentChart(), ShapeBounds, FAngle, 0);
}

void TDuzCustomShape::Draw(const TRect& Rect, int AAngle, int AZ)
{
    Draw(ParentChart(), Rect, AAngle, AZ);
}

void TDuzCustomShape::Draw(TCustomDuzPanel* Panel, const TRect& Rect, int AAngle, int AZ)
{
    InternalDraw(Panel, {}, Rect, true, AAngle, AZ);
}

void TDuzCustomShape::Draw(const TRect& Rect, const std::vector<TPoint>& Points, int AAngle, int AZ)
{
    Draw(ParentChart(), Rect, Points, AAngle, AZ);
}

void TDuzCustomShape::Draw(TCustomDuzPanel* Panel, const TRect& Rect, const std::vector<TPoint>& Points, int AAngle,
                           int AZ)
{
    // The points give the body, while Rect still places shadow, emboss, picture, bevel and
    // children, so both should describe the same area.
    InternalDraw(Panel, Points, Rect, false, AAngle, AZ);
}

void TDuzCustomShape::DrawShadowEmboss(TCustomDuzPanel* Panel, TDuzShadow* AShadow, bool IsEmboss,
                                       const TRect& Rect, int AAngle, int Z)
{
    // FEmboss is null until someone asks for it. A clear brush leaves the inside open, with no
    // filling to cover a shadow behind it, so none is drawn.
    if (!AShadow || !AShadow->ShouldDraw() || Brush()->Style() == bsClear)
        return;
    TCanvas3D* canvas = Panel->Canvas();
    TRect r = Rect;
    // Half of a wide pen lies outside the outline. A shadow grows by that half and an emboss
    // shrinks by it: with a width of 5, d = 2, and a rectangle of 10 to 50 becomes 8 to 52 for the
    // shadow and 12 to 48 for the emboss.
    if (Pen()->Visible() && Pen()->Width() > 1) {
        const int d = Pen()->Width() / 2;
        const int s = IsEmboss ? -d : d;
        r = {r.Left - s, r.Top - s, r.Right + s, r.Bottom + s};
    }
    // A depth of its own, so that it does not share the plane of the shape at Z.
    AShadow->ZPosition = Z + 2;
    if (FShapeStyle == fosEllipse) {
        AShadow->DrawEllipse(canvas, r, 0, 0, 360);
        return;
    }
    const int corner = FShapeStyle != fosRectangle ? FRoundSize : 0;
    // Kept in a variable so that FrontPlaneBegin and FrontPlaneEnd are called in pairs.
    const bool flat = !canvas->SupportsFullRotation();
    if (flat)
        canvas->FrontPlaneBegin();
    AShadow->Draw(canvas, r, AAngle, corner);
    if (flat)
        canvas->FrontPlaneEnd();
}

void TDuzCustomShape::DrawPictureBack(TCustomDuzPanel* Panel, const std::vector<TPoint>& Points, const TRect& Rect,
                                      bool IsRect, int Z)
{
    TCanvas3D* canvas = Panel->Canvas();
    // Counts the clips set, as each needs its own UnClipRectangle. An ellipse drawn with points
    // sets two.
    int clips = 0;
    if (FShapeStyle == fosEllipse) {
        canvas->ClipEllipse(Rect);
        ++clips;
    } else if (FShapeStyle == fosRoundRectangle) {
        canvas->ClipRectangle(Rect, FRoundSize, FRoundSize);
        ++clips;
    }
    if (!IsRect && !Points.empty()) {
        canvas->ClipPolygon(Points);
        ++clips;
    }
    FPicture->Draw(Panel, Rect, canvas->SupportsFullRotation() ? Z : 0);
    // The clips end before the body is drawn; otherwise they would cut off the outer half of the
    // outline.
    while (clips-- > 0)
        canvas->UnClipRectangle();
    // DoDraw paints after this, and a filled body would hide the picture. The brush is therefore
    // cleared and only the outline is added, except for a partly transparent gradient, which goes
    // over the picture and lets it show through.
    if (Brush()->HasGradient() && AnyTransparency(Brush()->Gradient()))
        canvas->AssignBrush(Brush(), FColor, Brush()->Color());
    else
        canvas->Brush()->SetStyle(bsClear);
}

void TDuzCustomShape::InternalDraw(TCustomDuzPanel* Panel, const std::vector<TPoint>& Points, const TRect& Rect,
                                   bool IsRect, int AAngle, int Z)
{
    // The short Draw overloads pass ParentChart(), which may be null; the shape is then not drawn.
    if (!Panel || !Panel->Canvas())
        return;
    TCanvas3D* canvas = Panel->Canvas();
    TDuzBlend* blend = nullptr;
    if (FTransparency > 0) {
        TRect r = Rect;
        // A canvas with alpha of its own gets an empty rectangle. Others get the area to blend,
        // which for a turned shape is the box around its corners: (0, 0, 100, 50) at 90 degrees
        // covers 25 to 75 across and -25 to 75 down.
        if (canvas->SupportsAlpha())
            r = TRect{};
        else if (AAngle != 0) {
            TFourPoints four;
            RectToFourPoints(Rect, AAngle, four);
            r = PolygonBounds(std::vector<TPoint>(four.begin(), four.end()));
        }
        blend = canvas->BeginBlending(r, FTransparency);
    }
    // A transparent shape has no shadow, filling, outline or bevel, but its children are still
    // drawn.
    if (FTransparent) {
        canvas->Brush()->SetStyle(bsClear);
    } else {
        // Shadow and emboss come first, since they change the canvas and the body has to lie over
        // them. Brush and pen are set afterwards, just before DoDraw uses them.
        DrawShadowEmboss(Panel, FShadow.get(), false, Rect, AAngle, Z);
        DrawShadowEmboss(Panel, FEmboss.get(), true, Rect, AAngle, Z);
        if (FPicture && FPicture->Valid())
            DrawPictureBack(Panel, Points, Rect, IsRect, Z);
        else
            canvas->AssignBrush(Brush(), FColor, Brush()->Color());
        canvas->AssignVisiblePenColor(Pen(), Pen()->Color());
    }
    if (IsRect)
        DoDraw(Panel, Rect, AAngle, Z);
    else
        DoDraw(Panel, Points, Rect, AAngle, Z);
    // The bevel follows the upright rectangle, so a turned shape gets none.
    if (!FTransparent && AAngle == 0) {
        TRect r = Rect;
        DrawBevel(canvas, FBevel, r, 0, FBevelWidth);
    }
    // Drawn last to lie on top, and inside the blending, so the shape's transparency covers its
    // children too.
    if (FChildren->Count() > 0)
        DrawChildren(Panel, Rect, AAngle, Z);
    if (blend) {
        // Filters on a picture without a graphic work on what shows through the shape.
        if (!FTransparent && FPicture && FPicture->FiltersStored() && !FPicture->Valid() && blend->Saved())
            FPicture->Filters()->ApplyTo(blend->Saved());
        canvas->EndBlending(blend);
    }
}

// The first case that fits decides. An angle gives a polygon whatever the style; a canvas with
// full rotation, or DrawIn3D, draws the style at depth Z; then comes a callout, then the flat
// style. So a callout shows only on an upright, flat shape, and FCorners counts only for a flat
// round rectangle.
void TDuzCustomShape::DoDraw(TCustomDuzPanel* Panel, const TRect& Rect, int AAngle, int Z)
{
    if (FTransparent)
        return;
    TCanvas3D* canvas = Panel->Canvas();
    if (AAngle != 0) {
        TFourPoints four;
        RectToFourPoints(Rect, AAngle, four);
        if (canvas->SupportsFullRotation() || DrawIn3D)
            canvas->PolygonWithZ(four, Z);
        else
            canvas->Polygon(four);
        return;
    }
    if (canvas->SupportsFullRotation() || DrawIn3D) {
        switch (FShapeStyle) {
        case fosRectangle:
            canvas->RectangleWithZ(Rect, Z);
            break;
        case fosEllipse:
            canvas->EllipseWithZ(Rect, Z);
            break;
        case fosRoundRectangle:
            canvas->RoundRect(Rect, FRoundSize, FRoundSize, Z, Z);
            break;
        }
        return;
    }
    if (FCallout && FCallout->Side() != csNone) {
        // The body of a callout is a rectangle, with rounded corners for the round style alone; an
        // ellipse is drawn as a square-cornered one.
        TDuzBasePath* path = FCallout->GetPath(canvas, Rect, FShapeStyle == fosRoundRectangle ? FRoundSize : 0);
        path->Draw(canvas);
        delete path;
        return;
    }
    switch (FShapeStyle) {
    case fosRectangle:
        canvas->Rectangle(Rect);
        break;
    case fosEllipse:
        canvas->Ellipse(Rect);
        break;
    case fosRoundRectangle:
        // Named through the base class to reach the overload that takes corner settings. FCorners
        // is null when none were set.
        canvas->TDuzCanvas::RoundRect(Rect, FRoundSize, FRoundSize, FCorners.get());
        break;
    }
}

// The points are drawn as they come. AAngle is not applied to them, so they must arrive already
// turned.
void TDuzCustomShape::DoDraw(TCustomDuzPanel* Panel, const std::vector<TPoint>& Points, const TRect& Rect,
                             int AAngle, int Z)
{
    if (FTransparent)
        return;
    TCanvas3D* canvas = Panel->Canvas();
    if (canvas->SupportsFullRotation() || DrawIn3D)
        canvas->PolygonWithZ(Points, Z);
    else
        canvas->Polygon(Points);
}

int TDuzCustomShape::FirstChildPos() const
{
    // The start along the layout's direction comes from ShapeBounds, not from the rectangle passed
    // to Draw.
    return FChildLayout == slLeftRight ? ShapeBounds.Left : ShapeBounds.Top;
}

const TClassInfo& TDuzCustomShape::GetChildClass() const
{
    return TDuzShape::StaticClassInfo();
}

// Places the visible children one after another and draws them. Below each other, from a top of
// 10, children 20 and 30 high start at 10 and 30. A hidden child takes no room, as in CalcBounds.
// Each child is turned about its own centre by the parent's angle, not its own.
void TDuzCustomShape::DrawChildren(TCustomDuzPanel* Panel, const TRect& Rect, int AAngle, int Z)
{
    int pos = FirstChildPos();
    for (int i = 0; i < FChildren->Count(); ++i) {
        TDuzCustomShape* child = FChildren->Items(i)->Shape();
        if (!child->Visible())
            continue;
        // Read before the move and used again to advance pos.
        const int w = child->Width(), h = child->Height();
        if (FChildLayout == slLeftRight) {
            // Side by side the children share the top edge, and Alignment is not used.
            child->MoveTo(pos, ShapeBounds.Top);
        } else {
            // Left alignment is the starting case. In a Rect from 0 to 100 a child 40 wide starts
            // at 0, centred at 30 and right-aligned at 60.
            int x = Rect.Left;
            if (child->Alignment() == taCenter)
                x = (Rect.Left + Rect.Right - w) / 2;
            else if (child->Alignment() == taRightJustify)
                x = Rect.Right - w;
            child->MoveTo(x, pos);
        }
        child->Draw(Panel, child->ShapeBounds, AAngle, Z);
        pos += FChildLayout == slLeftRight ? w : h;
    }
}

// Makes room for the visible children: sizes add up along the layout and the largest counts across
// it. With FAutoSize, a corner at (5, 5) and children of 40 by 10 and 60 by 20, the bounds end at
// (65, 35) one below the other and at (105, 25) side by side.
void TDuzCustomShape::CalcBounds(TCustomDuzPanel* Panel)
{
    // The loop adds to the right and bottom edges, so an automatic size has to start from nothing;
    // otherwise a second call would count the children twice.
    if (FAutoSize)
        ShapeBounds = {ShapeBounds.Left, ShapeBounds.Top, ShapeBounds.Left, ShapeBounds.Top};
    for (int i = 0; i < FChildren->Count(); ++i) {
        TDuzCustomShape* child = FChildren->Items(i)->Shape();
        if (!child->Visible())
            continue;
        // A child's size may depend on its own children, so it is worked out before being read.
        child->CalcBounds(Panel);
        const int w = child->Width(), h = child->Height();
        if (FChildLayout == slLeftRight) {
            ShapeBounds.Right += w;
            if (h > Height())
                ShapeBounds.Bottom = ShapeBounds.Top + h;
        } else {
            if (w > Width())
                ShapeBounds.Right = ShapeBounds.Left + w;
            ShapeBounds.Bottom += h;
        }
    }
}

}  // namespace duz
