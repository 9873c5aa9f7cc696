// Shadow and emboss objects: settings, stored rules and geometry. The smooth shadow's
// pixel work is in DuzShadowSmooth.cpp.
#include "chart/canvas/DuzShadow.h"

#include <cmath>
#include <cstdlib>

namespace duz {


// Keeps a shadow's settings, decides which are worth storing and works out where the shadow lies.
// The property setters report through Changed, which calls IOnChange if it is set, while
// InitValues writes the fields silently. InitValues also sets the defaults that the stored rules
// compare with, so each object carries its own. OffsetRectangle and RectToFourPoints supply the
// moved and the rotated rectangle for drawing. The emboss class reuses all this with other
// starting values.
const TEnumType TShadowDirectionType{"TShadowDirection",
                                     {"sdLeftTop", "sdLeftBottom", "sdRightTop", "sdRightBottom", "sdCenter"}};

DUZ_IMPLEMENT_CLASS(TDuzShadow, TPersistent)

void TDuzShadow::Publish(TPublisher& p)
{
    auto b = p.For<TDuzShadow>();
    b.Boolean("Clip", &TDuzShadow::Clip, &TDuzShadow::SetClip).Default(false);
    // InitValues can give each object another default, so a fixed Default(...) could drop a value
    // that differs from this object's own. HorizSize, VertSize and Visible follow the same rule.
    b.Color("Color", &TDuzShadow::Color, &TDuzShadow::SetColor)
        .StoredBy<TDuzShadow>([](const TDuzShadow& s) { return s.Color() != s.DefaultColor; });
    b.Enum("Direction", TShadowDirectionType, &TDuzShadow::Direction, &TDuzShadow::SetDirection)
        .Default(sdRightBottom);
    b.Integer("HorizSize", &TDuzShadow::HorizSize, &TDuzShadow::SetHorizSize)
        .StoredBy<TDuzShadow>([](const TDuzShadow& s) { return s.HorizSize() != s.DefaultSize; });
    b.Boolean("Smooth", &TDuzShadow::Smooth, &TDuzShadow::SetSmooth).Default(true);
    b.Integer("SmoothBlur", &TDuzShadow::SmoothBlur, &TDuzShadow::SetSmoothBlur).Default(0);
    b.Integer("Transparency", &TDuzShadow::Transparency, &TDuzShadow::SetTransparency).Default(50);
    b.Integer("VertSize", &TDuzShadow::VertSize, &TDuzShadow::SetVertSize)
        .StoredBy<TDuzShadow>([](const TDuzShadow& s) { return s.VertSize() != s.DefaultSize; });
    b.Boolean("Visible", &TDuzShadow::Visible, &TDuzShadow::SetVisible)
        .StoredBy<TDuzShadow>([](const TDuzShadow& s) { return s.Visible() != s.DefaultVisible; });
}

TDuzShadow::TDuzShadow(TNotifyEvent AOnChange)
{
    FSmooth = true;
    FDirection = sdRightBottom;
    BlurSize = 4;
    InitValues(true, 0xC0C0C0, 0);
    FTransparency = 50;
    IOnChange = std::move(AOnChange);
}

TDuzShadow::~TDuzShadow() = default;

// Sets values and defaults together, so right after the call none of these four properties counts
// as changed from its default.
void TDuzShadow::InitValues(bool Visible, TColor Color, int Size)
{
    FVisible = Visible;
    DefaultVisible = Visible;
    FColor = Color;
    DefaultColor = Color;
    FHorizSize = Size;
    FVertSize = Size;
    DefaultSize = Size;
}

void TDuzShadow::Changed()
{
    if (IOnChange)
        IOnChange(this);
}

void TDuzShadow::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TDuzShadow*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    FColor = s->FColor;
    FDirection = s->FDirection;
    FHorizSize = s->FHorizSize;
    FSmooth = s->FSmooth;
    FSmoothBlur = s->FSmoothBlur;
    FTransparency = s->FTransparency;
    FVertSize = s->FVertSize;
    FVisible = s->FVisible;
    // One notification covers the whole copy, even if no value differs. The target keeps its own
    // defaults, so its stored rules still compare with those.
    Changed();
}

void TDuzShadow::SetClip(bool Value)
{
    if (DuzSetValue(FClip, Value))
        Changed();
}
void TDuzShadow::SetColor(TColor Value)
{
    if (DuzSetValue(FColor, Value))
        Changed();
}
void TDuzShadow::SetDirection(TShadowDirection Value)
{
    if (DuzSetValue(FDirection, Value))
        Changed();
}
void TDuzShadow::SetHorizSize(int Value)
{
    if (DuzSetValue(FHorizSize, Value))
        Changed();
}
void TDuzShadow::SetVertSize(int Value)
{
    if (DuzSetValue(FVertSize, Value))
        Changed();
}
void TDuzShadow::SetSmooth(bool Value)
{
    if (DuzSetValue(FSmooth, Value))
        Changed();
}
void TDuzShadow::SetSmoothBlur(int Value)
{
    if (DuzSetValue(FSmoothBlur, Value))
        Changed();
}
void TDuzShadow::SetTransparency(TDuzTransparency Value)
{
    if (DuzSetValue(FTransparency, Value))
        Changed();
}
void TDuzShadow::SetVisible(bool Value)
{
    if (DuzSetValue(FVisible, Value))
        Changed();
}

void TDuzShadow::SetSize(int Value)
{
    // Compared before the fields are written, so that changing both sizes notifies once, not twice
    // as the two single setters could.
    const bool changed = FHorizSize != Value || FVertSize != Value;
    FHorizSize = Value;
    FVertSize = Value;
    if (changed)
        Changed();
}

int TDuzShadow::Size() const
{
    return std::max(std::abs(FHorizSize), std::abs(FVertSize));
}

// A corner direction moves the rectangle: with sizes 4 and 3, sdLeftBottom turns (10, 10, 50, 30)
// into (6, 13, 46, 33). A negative size reverses its axis, but sdCenter takes absolute values and
// so never shrinks the rectangle.
TRect TDuzShadow::OffsetRectangle(const TRect& R) const
{
    TRect r = R;
    switch (FDirection) {
    case sdLeftTop: OffsetRect(r, -FHorizSize, -FVertSize); break;
    case sdLeftBottom: OffsetRect(r, -FHorizSize, FVertSize); break;
    case sdRightTop: OffsetRect(r, FHorizSize, -FVertSize); break;
    case sdRightBottom: OffsetRect(r, FHorizSize, FVertSize); break;
    case sdCenter: InflateRect(r, std::abs(FHorizSize), std::abs(FVertSize)); break;
    }
    return r;
}

// Rotates about the rectangle's centre and keeps the corner order left-top, right-top,
// right-bottom, left-bottom. With Y growing downwards a positive angle turns counter-clockwise: at
// a quarter turn (s = 1, k = 0) a point 10 right of the centre lands 10 above it.
void TDuzShadow::RectToFourPoints(const TRect& R, double Angle, TFourPoints& P)
{
    const TPoint c = RectCenter(R);
    const double rad = Angle * DuzPiStep;
    const double s = std::sin(rad);
    const double k = std::cos(rad);
    const TPoint corners[4] = {{R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left, R.Bottom}};
    for (int i = 0; i < 4; ++i) {
        const double dx = corners[i].X - c.X;
        const double dy = corners[i].Y - c.Y;
        P[std::size_t(i)] = {DuzRound(dx * k + dy * s) + c.X, DuzRound(-dx * s + dy * k) + c.Y};
    }
}

DUZ_IMPLEMENT_CLASS(TDuzEmboss, TDuzShadow)

void TDuzEmboss::Publish(TPublisher& p)
{
    auto b = p.For<TDuzEmboss>();
    // This default must match the direction set in the constructor, or an untouched emboss would
    // be stored wrongly.
    b.Enum("Direction", TShadowDirectionType, &TDuzShadow::Direction, &TDuzShadow::SetDirection)
        .Default(sdLeftTop);
}

TDuzEmboss::TDuzEmboss(TNotifyEvent AOnChange) : TDuzShadow(std::move(AOnChange))
{
    InitValues(false, DefaultColor, DefaultSize);
    TNotifyEvent event = std::move(IOnChange);  // a new object tells nobody
    // A move alone doesn't promise to leave the event empty, and SetDirection below can reach
    // Changed.
    IOnChange = nullptr;
    SetDirection(sdLeftTop);
    IOnChange = std::move(event);
}

}  // namespace duz
