/*
 * Draws a panel's background and its zoom rectangle, and stores the settings behind them.
 * PanelPaint erases the area, takes the shadow and emboss off the rectangle, then hands what is
 * left to FillPanelRect, the back image and the bevels. The zoom settings live as long as the
 * panel, while the gradient, back image, zoom pen and zoom brush are made when first asked for, so
 * merely calling their getters creates them. Changes to the gradient and back image reach the
 * panel through CanvasChanged. The zoom rectangle is drawn either in XOR over the finished picture
 * or as part of a full repaint.
 */
#include "chart/engine/DuzPanelExtended.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/DuzStream.h"

#include <algorithm>

namespace duz {

// Names for the enum values in the Publish methods. The published setters cast the number they
// receive straight to the C++ enum, so the order of the names has to follow the order of the enum.
const TEnumType TDuzZoomDirectionType{"TDuzZoomDirection", {"tzdHorizontal", "tzdVertical", "tzdBoth"}};
const TEnumType TDuzBackImageModeType{"TDuzBackImageMode", {"pbmStretch", "pbmTile", "pbmCenter", "pbmCustom"}};
const TEnumType TMouseButtonType{"TMouseButton", {"mbLeft", "mbRight", "mbMiddle"}};
const TEnumType TShiftStateType{"TShiftState", {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"}};
const TEnumType TCanvasStretchQualityType{"TCanvasStretchQuality", {"sqHigh", "sqLow"}};
const TEnumType TPanningModeType{"TPanningMode", {"pmNone", "pmHorizontal", "pmVertical", "pmBoth"}};

// --- zoom ---------------------------------------------------------------------------------------

TDuzZoomPen::TDuzZoomPen(TNotifyEvent OnChange) : TDuzPen(std::move(OnChange))
{
    // The width is set both as the current value and as DefaultWidth, and has to agree with the
    // Default(3) in Publish.
    SetColor(DefaultColor);
    SetWidth(3);
    DefaultWidth = 3;
    InitEndStyle(esFlat);
}

void TDuzZoomPen::Publish(TPublisher& p)
{
    // The colour's default is held by the object in DefaultColor rather than being a constant, so
    // a comparison decides whether it is stored.
    auto b = p.For<TDuzZoomPen>();
    b.Color("Color", &TDuzZoomPen::Color, &TDuzZoomPen::SetColor)
        .StoredBy<TDuzZoomPen>([](const TDuzZoomPen& o) { return o.Color() != o.DefaultColor; })
        .NoDefault();
    b.Integer("Width", &TDuzZoomPen::Width, &TDuzZoomPen::SetWidth).Default(3);
}
DUZ_IMPLEMENT_CLASS(TDuzZoomPen, TDuzPen)

TDuzZoomBrush::TDuzZoomBrush(TNotifyEvent OnChange) : TDuzBrush(std::move(OnChange))
{
    // These starting values match the defaults declared in Publish. A value equal to its default
    // is not stored, so after loading it is whatever the constructor set.
    InitColor(0xFFFFFF);
    SetStyle(bsClear);
}

void TDuzZoomBrush::Publish(TPublisher& p)
{
    auto b = p.For<TDuzZoomBrush>();
    b.Color("Color", &TDuzZoomBrush::Color, &TDuzZoomBrush::SetColor).Default(0xFFFFFF);
    b.Enum("Style", TBrushStyleType, &TDuzZoomBrush::Style, &TDuzZoomBrush::SetStyle).Default(bsClear);
}
DUZ_IMPLEMENT_CLASS(TDuzZoomBrush, TDuzBrush)

DUZ_IMPLEMENT_CLASS(TZoomSnapshot, TObject)

TDuzZoom::TDuzZoom() = default;
TDuzZoom::~TDuzZoom() = default;

void TDuzZoom::Publish(TPublisher& p)
{
    auto b = p.For<TDuzZoom>();
    b.Boolean("Allow", [](const TDuzZoom& o) { return o.Allow; }, [](TDuzZoom& o, bool v) { o.Allow = v; })
        .Default(1);
    b.Boolean("Animated", [](const TDuzZoom& o) { return o.Animated; }, [](TDuzZoom& o, bool v) { o.Animated = v; })
        .Default(0);
    b.Integer("AnimatedSteps", [](const TDuzZoom& o) { return o.AnimatedSteps; },
              [](TDuzZoom& o, int v) { o.AnimatedSteps = v; })
        .Default(8);
    // HasBrush is asked before anything is stored, because Brush() would create the brush just by
    // being read. The pen below works the same way.
    b.Object<TDuzZoomBrush>("Brush", &TDuzZoom::Brush, &TDuzZoom::SetBrush)
        .StoredBy<TDuzZoom>([](const TDuzZoom& o) { return o.HasBrush(); });
    b.Enum("Direction", TDuzZoomDirectionType, [](const TDuzZoom& o) { return o.Direction; },
           [](TDuzZoom& o, std::int64_t v) { o.Direction = TDuzZoomDirection(v); })
        .Default(tzdBoth);
    b.Boolean("FullRepaint", [](const TDuzZoom& o) { return o.FullRepaint; },
              [](TDuzZoom& o, bool v) { o.FullRepaint = v; })
        .Default(0);
    b.Boolean("History", &TDuzZoom::History, &TDuzZoom::SetHistory).Default(0);
    b.Boolean("KeepAspectRatio", [](const TDuzZoom& o) { return o.KeepAspectRatio; },
              [](TDuzZoom& o, bool v) { o.KeepAspectRatio = v; })
        .Default(0);
    // The set travels as an integer bit mask, so the default of 0 is the empty set.
    b.Set("KeyShift", TShiftStateType, [](const TDuzZoom& o) { return std::int64_t(o.KeyShift); },
          [](TDuzZoom& o, std::int64_t v) { o.KeyShift = TDuzShiftState(v); })
        .Default(0);
    b.Integer("MinimumPixels", [](const TDuzZoom& o) { return o.MinimumPixels; },
              [](TDuzZoom& o, int v) { o.MinimumPixels = v; })
        .Default(16);
    b.Enum("MouseButton", TMouseButtonType, [](const TDuzZoom& o) { return o.MouseButton; },
           [](TDuzZoom& o, std::int64_t v) { o.MouseButton = TDuzMouseButton(v); })
        .Default(dmbLeft);
    b.Enum("MouseWheel", TMouseWheelStyleType, [](const TDuzZoom& o) { return o.MouseWheel; },
           [](TDuzZoom& o, std::int64_t v) { o.MouseWheel = TMouseWheelStyle(v); })
        .Default(pmwNone);
    b.Object<TDuzZoomPen>("Pen", &TDuzZoom::Pen, &TDuzZoom::SetPen)
        .StoredBy<TDuzZoom>([](const TDuzZoom& o) { return o.HasPen(); });
    b.Boolean("UpLeftZooms", [](const TDuzZoom& o) { return o.UpLeftZooms; },
              [](TDuzZoom& o, bool v) { o.UpLeftZooms = v; })
        .Default(0);
}
DUZ_IMPLEMENT_CLASS(TDuzZoom, TZoomPanning)

void TDuzZoom::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TDuzZoom*>(Source);
    // A source of another class, or null, is left to TPersistent::Assign and changes nothing here.
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    Allow = s->Allow;
    Animated = s->Animated;
    AnimatedSteps = s->AnimatedSteps;
    // The source's pointer is read directly rather than through Brush(), so a source without a
    // brush does not gain one and this object drops its own. The pen is copied the same way.
    SetBrush(s->FBrush.get());
    Direction = s->Direction;
    FullRepaint = s->FullRepaint;
    // Going through the setter also clears this object's recorded history when the source has
    // history off. The source's recorded entries are not copied.
    SetHistory(s->FHistory);
    KeepAspectRatio = s->KeepAspectRatio;
    KeyShift = s->KeyShift;
    MouseButton = s->MouseButton;
    SetPen(s->FPen.get());
}

// Turning history off throws away the entries recorded so far; turning it on again starts from an
// empty list.
void TDuzZoom::SetHistory(bool Value)
{
    FHistory = Value;
    if (!Value)
        FAxesHistory.clear();
}

// The zoom object owns the brush and makes it on the first call. The pointer is no longer valid
// after SetBrush(nullptr).
TDuzZoomBrush* TDuzZoom::Brush()
{
    if (!FBrush)
        FBrush = std::make_unique<TDuzZoomBrush>();
    return FBrush.get();
}

// Copies the value into the object's own brush and does not keep the pointer. Null removes the
// brush, which DrawZoomRectangle then treats as no fill.
void TDuzZoom::SetBrush(const TDuzBrush* Value)
{
    if (!Value)
        FBrush.reset();
    else
        Brush()->Assign(Value);
}

// Same lazy creation and ownership as Brush(). DrawZoomRectangle calls this, so drawing the
// rectangle once is enough to create the pen.
TDuzZoomPen* TDuzZoom::Pen()
{
    if (!FPen)
        FPen = std::make_unique<TDuzZoomPen>();
    return FPen.get();
}

void TDuzZoom::SetPen(const TDuzPen* Value)
{
    if (!Value)
        FPen.reset();
    else
        Pen()->Assign(Value);
}

// --- TBackImage -----------------------------------------------------------------------------

void TBackImage::Publish(TPublisher& p)
{
    auto b = p.For<TBackImage>();
    b.Enum("Mode", TDuzBackImageModeType, &TBackImage::Mode, &TBackImage::SetMode).Default(pbmStretch);
    b.Boolean("Inside", &TBackImage::Inside, &TBackImage::SetInside).Default(0);
    b.Enum("DrawQuality", TCanvasStretchQualityType, &TBackImage::DrawQuality, &TBackImage::SetDrawQuality)
        .Default(sqHigh);
    b.Integer("Left", &TBackImage::Left, &TBackImage::SetLeft).Default(0);
    b.Integer("Top", &TBackImage::Top, &TBackImage::SetTop).Default(0);
    b.Integer("Right", &TBackImage::Right, &TBackImage::SetRight).Default(0);
    b.Integer("Bottom", &TBackImage::Bottom, &TBackImage::SetBottom).Default(0);
}
DUZ_IMPLEMENT_CLASS(TBackImage, TDuzPicture)

void TBackImage::Notify()
{
    if (OnChange)
        OnChange(this);
}

// Generates one setter per field. Notify runs only when DuzSetValue returns true, so the panel is
// not told about every call.
#define BACK_SETTER(Name, Type, Field)          \
    void TBackImage::Set##Name(Type Value)      \
    {                                           \
        if (DuzSetValue(Field, Value))          \
            Notify();                           \
    }
BACK_SETTER(Mode, TDuzBackImageMode, FMode)
BACK_SETTER(Inside, bool, FInside)
BACK_SETTER(DrawQuality, int, FDrawQuality)
BACK_SETTER(Left, int, FLeft)
BACK_SETTER(Top, int, FTop)
BACK_SETTER(Right, int, FRight)
BACK_SETTER(Bottom, int, FBottom)
#undef BACK_SETTER

void TBackImage::SetBounds(const TRect& R)
{
    // The fields are written directly so that the four values cause a single notification instead
    // of up to four.
    FLeft = R.Left;
    FTop = R.Top;
    FRight = R.Right;
    FBottom = R.Bottom;
    Notify();
}

TRect TBackImage::Bounds() const
{
    // A Right or Bottom of 0 means the picture's own size. With Left 10 and a picture 200 wide,
    // Right 0 gives an edge at 210, while Right 150 gives 150.
    return {FLeft, FTop, FRight ? FRight : FLeft + Width(), FBottom ? FBottom : FTop + Height()};
}

void TBackImage::Assign(const TPersistent* Source)
{
    // A source that is a plain picture leaves the mode, quality and position alone and passes only
    // through TDuzPicture::Assign.
    if (auto* s = dynamic_cast<const TBackImage*>(Source)) {
        FMode = s->FMode;
        FInside = s->FInside;
        FDrawQuality = s->FDrawQuality;
        FLeft = s->FLeft;
        FTop = s->FTop;
        FRight = s->FRight;
        FBottom = s->FBottom;
    }
    TDuzPicture::Assign(Source);
}

// Draws the picture into Rect at depth Z. With Z 0 it is drawn flat; otherwise an orthogonal
// canvas gets a projected 2D rectangle, and other canvases get Z itself so that they place the
// picture in space.
void TBackImage::Draw(TCustomDuzPanel* Panel, const TRect& Rect, int Z)
{
    TCanvas3D* canvas = Panel->Canvas();
    TGraphic* graphic = Filtered();
    if (!canvas || !graphic)
        return;
    // The quality belongs to the shared canvas, so both ways out below put the saved value back; a
    // new early return would have to do so too.
    const auto savedQuality = canvas->StretchDrawQuality;
    canvas->StretchDrawQuality = TCanvasStretchQuality(FDrawQuality);
    const bool ortho = canvas->IsOrthogonal();
    // Gives the screen rectangle of r at depth Z. Outside 3D view its top edge moves down by one
    // pixel.
    auto projected = [&](const TRect& r) {
        TRect p = canvas->CalcRect3D(r, Z);
        if (!Panel->View3D())
            ++p.Top;
        return p;
    };
    // Stretching fills exactly the given rectangle, so this mode returns before any clipping is
    // set up.
    if (FMode == pbmStretch) {
        if (Z != 0 && ortho)
            canvas->StretchDraw(projected(Rect), graphic);
        else if (Z != 0)
            canvas->StretchDraw(Rect, graphic, Z, cpZ);
        else
            canvas->StretchDraw(Rect, graphic);
        canvas->StretchDrawQuality = savedQuality;
        return;
    }
    const bool clip = Panel->CanClip();
    // Tiles and placed pictures can reach past the area. At a depth the clip is a cube as deep as
    // the panel's Width3D, otherwise a plain rectangle; the same flag decides the matching
    // UnClipRectangle at the end.
    if (clip) {
        if (Z != 0)
            canvas->ClipCube(Rect, 0, Panel->Width3D);
        else
            canvas->ClipRectangle(Rect);
    }
    TRect r = Z != 0 && ortho ? projected(Rect) : Rect;
    const int W = r.Right - r.Left, H = r.Bottom - r.Top;
    const int pw = graphic->Width(), ph = graphic->Height();
    if (FMode == pbmTile) {
        // A picture of zero width or height would keep the loops from ever advancing. An area 250
        // wide with a picture 100 wide gets tiles at 0, 100 and 200, and the last one reaches 50
        // past the edge, where the clip cuts it.
        if (pw > 0 && ph > 0)
            for (int y = 0; y < H; y += ph)
                for (int x = 0; x < W; x += pw) {
                    if (Z > 0 && !ortho)
                        canvas->StretchDraw({r.Left + x, r.Top + y, r.Left + x + pw, r.Top + y + ph}, graphic, Z, cpZ);
                    else
                        canvas->Draw(r.Left + x, r.Top + y, graphic);
                }
    } else {
        // A centred or custom picture may leave part of the area uncovered, so the panel fill is
        // drawn under it first.
        if (auto* ext = dynamic_cast<TCustomDuzPanelExtended*>(Panel))
            ext->FillPanelRect(Rect);
        TRect target;
        if (FMode == pbmCustom) {
            // The picture goes where Bounds says, measured from the area's corner: the
            // four values are a position, as the image editor shows them.
            const TRect b = Bounds();
            target = {r.Left + b.Left, r.Top + b.Top, r.Left + b.Right, r.Top + b.Bottom};
        } else {
            // With an area 300 wide and a picture 100 wide, dx is -100 and the target runs from
            // 100 to 200. A picture larger than the area gives a positive dx, so the target
            // reaches past both edges.
            const int dx = (pw - W) / 2, dy = (ph - H) / 2;
            target = {r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy};
        }
        // On the flat path the picture is stretched only when Right or Bottom is set; otherwise it
        // is drawn at its own size from the target's top left corner.
        if (Z != 0 && !ortho)
            canvas->StretchDraw(target, graphic, Z, cpZ);
        else if (FRight != 0 || FBottom != 0)
            canvas->StretchDraw(target, graphic);
        else
            canvas->Draw(target.Left, target.Top, graphic);
    }
    if (clip)
        canvas->UnClipRectangle();
    canvas->StretchDrawQuality = savedQuality;
}

// --- TCustomDuzPanelExtended ------------------------------------------------------------------

TCustomDuzPanelExtended::TCustomDuzPanelExtended(TComponent* AOwner) : TCustomDuzPanel(AOwner)
{
    // Made here and never replaced, which is why the zoom accessors and DefineProperties use FZoom
    // without a null check.
    FZoom = std::make_unique<TDuzZoom>();
}

TCustomDuzPanelExtended::~TCustomDuzPanelExtended() = default;

void TCustomDuzPanelExtended::Publish(TPublisher& p)
{
    // What every panel with a background stores; the chart adds its zoom and panning
    // settings (TCustomAxisPanel).
    auto b = p.For<TCustomDuzPanelExtended>();
    b.Object<TBackImage>("BackImage", &TCustomDuzPanelExtended::BackImage, &TCustomDuzPanelExtended::SetBackImage)
        .StoredBy<TCustomDuzPanelExtended>([](const TCustomDuzPanelExtended& o) { return o.HasBackImageObject(); });
    // Read without making a back image: a chart without one stores nothing here.
    b.Enum("BackImageMode", TDuzBackImageModeType,
           [](const TCustomDuzPanelExtended& o) {
               return o.HasBackImageObject() ? const_cast<TCustomDuzPanelExtended&>(o).BackImage()->Mode() : pbmStretch;
           },
           [](TCustomDuzPanelExtended& o, std::int64_t v) { o.SetBackImageMode(TDuzBackImageMode(v)); })
        .Default(pbmStretch);
    b.Object<TDuzGradient>("Gradient", &TCustomDuzPanelExtended::Gradient, &TCustomDuzPanelExtended::SetGradient)
        .StoredBy<TCustomDuzPanelExtended>([](const TCustomDuzPanelExtended& o) { return o.HasGradient(); });
}
DUZ_IMPLEMENT_CLASS(TCustomDuzPanelExtended, TCustomDuzPanel)

void TCustomDuzPanelExtended::DefineProperties(TFiler& Filer)
{
    TCustomDuzPanel::DefineProperties(Filer);
    // These three entries have a reader but no writer, so they are accepted when loading and never
    // written. Their values go into the zoom object.
    Filer.DefineProperty(
        QStringLiteral("AllowZoom"), [this](TReader& R) { FZoom->Allow = R.ReadBoolean(); }, nullptr, false);
    Filer.DefineProperty(
        QStringLiteral("AnimatedZoom"), [this](TReader& R) { FZoom->Animated = R.ReadBoolean(); }, nullptr, false);
    Filer.DefineProperty(
        QStringLiteral("AnimatedZoomSteps"), [this](TReader& R) { FZoom->AnimatedSteps = int(R.ReadInteger()); },
        nullptr, false);
    Filer.DefineProperty(
        QStringLiteral("PrintMargins"),
        [this](TReader& R) {
            // Up to four numbers are taken in the order left, top, right, bottom, and missing ones
            // stay at 15: a list of 10 and 20 gives 10, 20, 15, 15. Extra numbers are read and
            // dropped so that ReadListEnd finds the end of the list.
            R.ReadListBegin();
            int v[4] = {15, 15, 15, 15};
            for (int i = 0; i < 4 && !R.EndOfList(); ++i)
                v[i] = int(R.ReadInteger());
            while (!R.EndOfList())
                R.ReadInteger();
            R.ReadListEnd();
            PrintMargins = {v[0], v[1], v[2], v[3]};
        },
        [this](TWriter& W) {
            // The order has to match the reader above. The list is written only when some margin
            // differs from 15, the value the reader also falls back on.
            W.WriteListBegin();
            for (int v : {PrintMargins.Left, PrintMargins.Top, PrintMargins.Right, PrintMargins.Bottom})
                W.WriteInteger(v);
            W.WriteListEnd();
        },
        !(PrintMargins == TRect{15, 15, 15, 15}));
}

void TCustomDuzPanelExtended::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TCustomDuzPanelExtended*>(Source)) {
        // The fields are read directly rather than through the getters, so the const source gains
        // no objects and a missing image or gradient is also removed here.
        SetBackImage(s->FBackImage.get());
        SetGradient(s->FGradient.get());
        AllowPanning = s->AllowPanning;
        ScrollMouseButton = s->ScrollMouseButton;
        FZoom->Assign(s->FZoom.get());
    }
    TCustomDuzPanel::Assign(Source);
}

void TCustomDuzPanelExtended::SetZoom(const TDuzZoom* Value)
{
    // Copies into the existing zoom object, so pointers to it stay valid.
    FZoom->Assign(Value);
}

TDuzGradient* TCustomDuzPanelExtended::Gradient()
{
    // The callback captures this panel; the panel owns the gradient, so the two end together.
    if (!FGradient)
        FGradient = std::make_unique<TDuzGradient>([this](TObject* s) { CanvasChanged(s); });
    return FGradient.get();
}

void TCustomDuzPanelExtended::SetGradient(const TDuzGradient* Value)
{
    if (!Value)
        FGradient.reset();
    else
        Gradient()->Assign(Value);
}

TBackImage* TCustomDuzPanelExtended::BackImage()
{
    // The change handler is connected at creation, so every later setter call on the image that
    // notifies reaches CanvasChanged.
    if (!FBackImage) {
        FBackImage = std::make_unique<TBackImage>();
        FBackImage->OnChange = [this](TObject* s) { CanvasChanged(s); };
    }
    return FBackImage.get();
}

void TCustomDuzPanelExtended::SetBackImage(const TBackImage* Value)
{
    if (!Value)
        FBackImage.reset();
    else
        BackImage()->Assign(Value);
}

// True only when the image object exists and holds a valid picture. An object made just to set its
// mode does not count.
bool TCustomDuzPanelExtended::HasBackImage() const
{
    return FBackImage && FBackImage->Valid();
}

void TCustomDuzPanelExtended::DrawBitmap(const TRect& Rect, int Z)
{
    if (HasBackImage())
        FBackImage->Draw(this, Rect, Z);
}

bool TCustomDuzPanelExtended::AllowZoom() const
{
    // Kept in the zoom object alone, so this accessor and the zoom object's own Allow cannot
    // disagree. The animation accessors below work the same way.
    return FZoom->Allow;
}
void TCustomDuzPanelExtended::SetAllowZoom(bool Value)
{
    FZoom->Allow = Value;
}
bool TCustomDuzPanelExtended::AnimatedZoom() const
{
    return FZoom->Animated;
}
void TCustomDuzPanelExtended::SetAnimatedZoom(bool Value)
{
    FZoom->Animated = Value;
}
int TCustomDuzPanelExtended::AnimatedZoomSteps() const
{
    return FZoom->AnimatedSteps;
}
void TCustomDuzPanelExtended::SetAnimatedZoomSteps(int Value)
{
    FZoom->AnimatedSteps = Value;
}

bool TCustomDuzPanelExtended::BackImageInside() const
{
    // Reading creates nothing and gives false without a valid picture, whereas the setter below
    // creates the image object to hold the value.
    return HasBackImage() && FBackImage->Inside();
}

void TCustomDuzPanelExtended::SetBackImageInside(bool Value)
{
    BackImage()->SetInside(Value);
}

TDuzBackImageMode TCustomDuzPanelExtended::BackImageMode()
{
    // Creates the image object when there is none, which is why Publish reads the mode with its
    // own getter.
    return BackImage()->Mode();
}

void TCustomDuzPanelExtended::SetBackImageMode(TDuzBackImageMode Value)
{
    BackImage()->SetMode(Value);
}

bool TCustomDuzPanelExtended::BackImageTransp() const
{
    return HasBackImage() && FBackImage->Graphic()->Transparent();
}

void TCustomDuzPanelExtended::SetBackImageTransp(bool Value)
{
    // Transparency belongs to the loaded graphic, so without a valid picture the value is dropped
    // rather than kept for later.
    if (HasBackImage())
        FBackImage->Graphic()->SetTransparent(Value);
}

// A visible gradient counts as the background by its start colour alone. The zoom rectangle uses
// this single colour to work out its XOR colours. The const_cast is needed because Gradient() may
// create the object.
TColor TCustomDuzPanelExtended::GetBackColor() const
{
    auto* self = const_cast<TCustomDuzPanelExtended*>(this);
    TDuzGradient* g = self->Gradient();
    if (g->Visible())
        return g->StartColor();
    return TCustomDuzPanel::GetBackColor();
}

void TCustomDuzPanelExtended::UndoZoom()
{
    // The handler runs before Zoomed is cleared, so it can still see whether the panel was zoomed.
    if (OnUndoZoom)
        OnUndoZoom(this);
    Invalidate();
    Zoomed = false;
}

// True when at least one of the gradient's colours has some transparency; a null gradient gives
// false. PanelPaint uses it to decide on a second fill over the back image.
bool AnyTransparency(TDuzGradient* Gradient)
{
    if (!Gradient)
        return false;
    auto* colors = Gradient->Colors();
    for (int i = 0; i < colors->Count(); ++i)
        if (colors->Item(i)->Transparency() > 0)
            return true;
    return false;
}

void TCustomDuzPanelExtended::FillPanelRect(const TRect& Rect)
{
    if (Printing && !PrintDuzPanel)
        return;
    const TColor window = WindowColor();
    // The window's colour wins when ParentColor is on and the window has one; otherwise the
    // panel's own colour is used. clNone is kept out of PanelColor because the tests below depend
    // on it.
    TColor c = ParentColor() && window != clNone ? window : Color();
    if (c != clNone)
        c = PanelColor(c);
    // With neither a border nor a colour nothing is drawn, not even a visible gradient.
    if (!Border()->Visible() && c == clNone)
        return;
    TCanvas3D* canvas = Canvas();
    canvas->FrontPlaneBegin();
    canvas->AssignVisiblePenColor(Border(), Border()->Color());
    // The canvas gradient is shared by all drawing, so it is switched off explicitly when the
    // panel has none; otherwise one set earlier would fill this rectangle.
    if (FGradient && FGradient->Visible())
        canvas->Gradient()->Assign(FGradient.get());
    else
        canvas->Gradient()->SetVisible(false);
    if (c == clNone) {
        canvas->Brush()->SetStyle(bsClear);
    } else {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(c);
        // a picture left in the canvas brush by an earlier drawing would tile the panel
        canvas->Brush()->SetImage(nullptr);
    }
    // A visible border has its width allowed for by FixBorderWidth. Without one the rectangle
    // grows by a pixel to the right and down, so 0 to 100 becomes 0 to 101.
    TRect r = Rect;
    if (Border()->Visible())
        FixBorderWidth(r);
    else {
        ++r.Right;
        ++r.Bottom;
    }
    if (BorderRound() >= 1)
        canvas->RoundRect(r.Left, r.Top, r.Right, r.Bottom, BorderRound(), BorderRound());
    else
        canvas->Rectangle(r);
    canvas->FrontPlaneEnd();
}

void TCustomDuzPanelExtended::PanelPaint(const TRect& UserRect)
{
    TCanvas3D* canvas = Canvas();
    // A working copy that the shadow and emboss shrink below; everything drawn after them uses
    // what is left.
    TRect R = UserRect;
    canvas->BeginEntity(QStringLiteral("Panel"), nullptr, nullptr);
    canvas->FrontPlaneBegin();
    // Printing without the panel skips all the drawing, but the begin and end calls around it
    // still run as pairs.
    if (!(Printing && !PrintDuzPanel)) {
        if (Color() != clNone) {
            const TColor window = WindowColor();
            const TColor back = PanelColor(window != clNone ? window : Color());
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(back);
            canvas->Pen()->SetStyle(psClear);
            canvas->Gradient()->SetVisible(false);
            // The whole area is erased before R shrinks, so the strip given up to the shadow also
            // gets the background colour.
            canvas->EraseBackground(R);
            // Changes R through the capture and then draws the effect around the smaller
            // rectangle. A shadow of horizontal size 4 moves a right edge from 200 to 195, while
            // an emboss of size 4 moves a left edge from 0 to 5.
            auto drawIt = [&](TDuzShadow* s, bool emboss) {
                if (!s->ShouldDraw())
                    return;
                const int sx = s->HorizSize(), sy = s->VertSize();
                if (!emboss) {
                    if (sx > 0)
                        R.Right -= sx + 1;
                    else
                        R.Left -= sx + 1;
                    if (sy > 0)
                        R.Bottom -= sy + 1;
                    else
                        R.Top -= sy + 1;
                } else {
                    if (sx > 0)
                        R.Left += sx + 1;
                    else
                        R.Right -= sx + 1;
                    if (sy > 0)
                        R.Top += sy + 1;
                    else
                        R.Bottom -= sy + 1;
                }
                canvas->Pen()->SetStyle(psClear);
                s->Draw(canvas, R, 0, BorderRound());
            };
            // The order matters: the emboss is laid out inside the rectangle that the shadow has
            // already reduced.
            drawIt(Shadow(), false);
            drawIt(Emboss(), true);
        } else if (IScreenKey != clNone) {
            // without colour on the window: the key colour the window picture leaves out
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(IScreenKey);
            canvas->Brush()->SetImage(nullptr);
            canvas->Pen()->SetStyle(psClear);
            canvas->Gradient()->SetVisible(false);
            canvas->EraseBackground(R);
        }
        FillPanelRect(R);
        // An image marked Inside is not drawn here.
        if (HasBackImage() && !FBackImage->Inside()) {
            DrawBitmap(R, 0);
            // The image has just covered the first fill, so a gradient with transparent colours is
            // laid over it again to let the picture show through.
            if (FGradient && FGradient->Visible() && AnyTransparency(FGradient.get()))
                FillPanelRect(R);
        }
        // The bevels come last so that neither the fill nor the image covers them.
        DrawPanelBevels(R);
    }
    canvas->FrontPlaneEnd();
    canvas->EndEntity();
}

// Chooses a pen colour that shows as Pen's own colour over the background in NOT XOR mode. For one
// channel with background FF and pen 80, the pen becomes 00 xor 80 = 80, and not (80 xor FF) gives
// 80 on screen. Drawing the same line again restores the old pixels. The canvas pen is left in
// this mode, so the caller has to set it back.
void DuzPrepareXorPen(TCustomDuzPanel* Panel, TDuzPen* Pen)
{
    TCanvas3D* canvas = Panel->Canvas();
    canvas->AssignVisiblePenColor(Pen, (0xFFFFFF - Panel->GetBackColor()) ^ Pen->Color());
    canvas->Pen()->SetMode(pmNotXor);
}

void TCustomDuzPanelExtended::DrawZoomRectangle()
{
    TCanvas3D* canvas = Canvas();
    if (FZoom->HasBrush()) {
        TColor b = GetBackColor();
        // Outside full repaint the colour is combined with the inverted background, as
        // DuzPrepareXorPen does for the pen.
        if (!FZoom->FullRepaint)
            b = FZoom->Brush()->Color() ^ (0xFFFFFF - b);
        SetBrushCanvas(FZoom->Brush()->Color(), FZoom->Brush(), b);
    } else {
        canvas->Brush()->SetStyle(bsClear);
    }
    TDuzZoomPen* pen = FZoom->Pen();
    // In a full repaint the rectangle is part of the picture and needs no erasing, so it is drawn
    // in plain copy mode, as it is on a canvas without XOR.
    if (FZoom->FullRepaint || !canvas->SupportsXORMode()) {
        pen->SetMode(pmCopy);
        canvas->AssignVisiblePen(pen);
    } else {
        DuzPrepareXorPen(this, pen);
    }
    canvas->Rectangle(FZoom->X0, FZoom->Y0, FZoom->X1, FZoom->Y1);
    // Puts the shared canvas pen back to copy mode; otherwise whatever is drawn next would also be
    // combined with the picture.
    if (!FZoom->FullRepaint)
        canvas->Pen()->SetMode(pmCopy);
}

// Drawn in XOR on the window picture between paints (drawing it again erases it) and
// shown; where XOR cannot be drawn the panel is painted again, which draws the rectangle
// of an active zoom.
void TCustomDuzPanelExtended::TryDrawZoom()
{
    if (!FZoom->FullRepaint && Canvas()->SupportsXORMode()) {
        DrawZoomRectangle();
        ShowScreen();
    } else {
        Invalidate();
    }
}

}  // namespace duz
