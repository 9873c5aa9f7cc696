// Gradient objects: defaults, colour stops, stored rules and change events. The
// drawing is in DuzGradientDraw.cpp.
#include "chart/canvas/DuzGradient.h"

#include "platform/sys/ScopeExit.h"

#include <algorithm>
#include <cmath>

namespace duz {


// Keeps a gradient's settings and its list of colour stops, publishes them as stored properties
// and tells the owner when they change. The stop list is made on first use; without it the start,
// middle and end colours come from the IDef fields. A change in the stops goes through the list's
// Update and Repaint to the gradient's DoChanged, which calls IChanged unless ISuspend is set.
// Several gradient methods set ISuspend while they work and then put back the saved value, so
// nested calls stay silent. Released lists and stops are kept for reuse, so whoever takes them
// back must overwrite their old values.
const TEnumType TGradientDirectionType{
    "TGradientDirection",
    {"gdTopBottom", "gdBottomTop", "gdLeftRight", "gdRightLeft", "gdFromCenter", "gdFromTopLeft",
     "gdFromBottomLeft", "gdRadial", "gdDiagonalUp", "gdDiagonalDown"}};

std::function<void(TCustomDuzGradient*, TBitmap*)> DuzGradientRotate;
int DuzGradientPrecision = 1;

double DuzSigmoid(double Value, int Balance, int Count)
{
    // The logarithm form raises the fraction to a power, so Value must stay above -1. Balance 50
    // gives exponent 1 and a straight line: Value 49 of Count 99 gives 0.5. Balance 100 gives
    // exponent 1.5 and about 0.35 for the same Value.
    return std::exp(std::log((Value + 1.0) / (Count + 1.0)) * (Balance * 0.01 + 0.5));
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TDuzGradientColor, TCollectionItem)

void TDuzGradientColor::Publish(TPublisher& p)
{
    auto b = p.For<TDuzGradientColor>();
    b.Color("Color", &TDuzGradientColor::Color, &TDuzGradientColor::SetColor).Default(0);
    b.Float("Offset", &TDuzGradientColor::Offset, &TDuzGradientColor::SetOffset).Always();
    b.Integer("Transparency", &TDuzGradientColor::Transparency, &TDuzGradientColor::SetTransparency).Default(0);
}

void TDuzGradientColor::Assign(const TPersistent* Source)
{
    if (const auto* c = dynamic_cast<const TDuzGradientColor*>(Source)) {
        FColor = c->FColor;
        FOffset = c->FOffset;
        FTransparency = c->FTransparency;
        Changed(false);
        return;
    }
    TCollectionItem::Assign(Source);
}

void TDuzGradientColors::Assign(const TPersistent* Source)
{
    const auto* source = dynamic_cast<const TDuzGradientColors*>(Source);
    if (!source || source == this) {
        TOwnedCollection::Assign(Source);
        return;
    }
    BeginUpdate();
    const ScopeExit restore([&] { EndUpdate(); });
    // The counts must match first, because the loop indexes both lists with the same i. The loop
    // also overwrites whatever a reused spare stop still holds.
    SetCountKeeping(source->Count());
    for (int i = 0; i < Count(); ++i)
        Items(i)->Assign(source->Items(i));
}

// The spare stops work as a stack: going from 3 stops to 2 and back to 3 returns the same object
// with its old colour, offset and transparency. Callers therefore set the stops afterwards, as
// Assign and ResetColors do. A negative count is taken as 0.
void TDuzGradientColors::SetCountKeeping(int Count)
{
    Count = std::max(Count, 0);
    BeginUpdate();
    const ScopeExit restore([&] { EndUpdate(); });
    while (this->Count() > Count) {
        TCollectionItem* last = Items(this->Count() - 1);
        // The stop has to leave the list before ISpareStops owns it; with two owners it would be
        // deleted twice.
        Extract(last);
        ISpareStops.emplace_back(last);
    }
    while (this->Count() < Count) {
        if (ISpareStops.empty()) {
            TOwnedCollection::Add();
            continue;
        }
        // After release the vector holds a null pointer, so pop_back does not delete the stop the
        // list has just received.
        AddItem(ISpareStops.back().release());
        ISpareStops.pop_back();
    }
}

void TDuzGradientColor::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed(false);
}

// Neither clamps the value nor moves the stop, unlike Add, so a caller that changes offsets must
// keep the list in order itself.
void TDuzGradientColor::SetOffset(double Value)
{
    if (FOffset == Value)
        return;
    FOffset = Value;
    Changed(false);
}

// ---------------------------------------------------------------------------------------

namespace {
TObject* createGradientColors(TComponent*)
{
    return nullptr;  // created by their gradient only
}
}  // namespace

DUZ_IMPLEMENT_CLASS_F(TDuzGradientColors, TOwnedCollection, &createGradientColors)

TDuzGradientColors::TDuzGradientColors(TCustomDuzGradient* Owner)
    : TOwnedCollection(Owner, TDuzGradientColor::StaticClassInfo()), FGradient(Owner)
{
}

// Item(2) on a list of two stops appends one with the field defaults, black at offset 0. Index
// must not be negative: the loop would add nothing and Items would get it unchanged.
TDuzGradientColor* TDuzGradientColors::Item(int Index)
{
    while (Count() <= Index)
        TCollection::Add();
    return static_cast<TDuzGradientColor*>(Items(Index));
}

void TDuzGradientColors::SetItem(int Index, const TDuzGradientColor* Value)
{
    Item(Index)->Assign(Value);
}

// The search relies on stops in ascending offset order. With stops at 0, 0.5 and 1, a new 0.5 gets
// index 2, after the equal one, since it takes a greater offset to end the search.
TDuzGradientColor* TDuzGradientColors::Add(double Offset, TColor Color, TDuzTransparency Transparency)
{
    Offset = std::clamp(Offset, 0.0, 1.0);
    int index = Count();
    for (int i = 0; i < Count(); ++i)
        if (static_cast<TDuzGradientColor*>(Items(i))->Offset() > Offset) {
            index = i;
            break;
        }
    BeginUpdate();
    auto* item = static_cast<TDuzGradientColor*>(Insert(index));
    item->SetOffset(Offset);
    item->SetColor(Color);
    item->SetTransparency(Transparency);
    EndUpdate();
    return item;
}

void TDuzGradientColors::Repaint()
{
    if (FGradient)
        FGradient->DoChanged();
}

void TDuzGradientColors::Update(TCollectionItem*)
{
    Repaint();
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TCustomDuzGradient, TPersistent)

void TCustomDuzGradient::Publish(TPublisher& p)
{
    auto b = p.For<TCustomDuzGradient>();
    b.Integer("Angle", &TCustomDuzGradient::Angle, &TCustomDuzGradient::SetAngle).Default(0);
    b.Integer("Balance", &TCustomDuzGradient::Balance, &TCustomDuzGradient::SetBalance).Default(50);
    b.Object<TDuzGradientColors>("Colors", &TCustomDuzGradient::Colors,
                                 [](TCustomDuzGradient& g, TDuzGradientColors* v) { g.SetColors(v); })
        .StoredBy<TCustomDuzGradient>([](const TCustomDuzGradient& g) { return g.IsColorsStored(); });
    b.Enum("Direction", TGradientDirectionType, &TCustomDuzGradient::Direction, &TCustomDuzGradient::SetDirection)
        .StoredBy<TCustomDuzGradient>([](const TCustomDuzGradient& g) { return g.Direction() != g.IDefDirection; });
    // The start, middle and end colour properties carry the colours of an evenly spaced list,
    // which is why IsColorsStored can leave such a list out.
    b.Color("EndColor", &TCustomDuzGradient::EndColor, &TCustomDuzGradient::SetEndColor)
        .StoredBy<TCustomDuzGradient>(
            [](const TCustomDuzGradient& g) { return g.HasColors() && g.EndColor() != g.IDefEnd; });
    b.Color("MidColor", &TCustomDuzGradient::MidColor, &TCustomDuzGradient::SetMidColor)
        .StoredBy<TCustomDuzGradient>(
            [](const TCustomDuzGradient& g) { return g.HasColors() && g.MidColor() != g.IDefMid; });
    b.Integer("RadialX", &TCustomDuzGradient::RadialX, &TCustomDuzGradient::SetRadialX).Default(0);
    b.Integer("RadialY", &TCustomDuzGradient::RadialY, &TCustomDuzGradient::SetRadialY).Default(0);
    b.Color("StartColor", &TCustomDuzGradient::StartColor, &TCustomDuzGradient::SetStartColor)
        .StoredBy<TCustomDuzGradient>(
            [](const TCustomDuzGradient& g) { return g.HasColors() && g.StartColor() != g.IDefStart; });
    b.Boolean("Visible", &TCustomDuzGradient::Visible, &TCustomDuzGradient::SetVisible)
        .StoredBy<TCustomDuzGradient>([](const TCustomDuzGradient& g) { return g.Visible() != g.IDefVisible; });
}

TCustomDuzGradient::TCustomDuzGradient(TNotifyEvent ChangedEvent) : IChanged(std::move(ChangedEvent))
{
    InitDefaults();
}

TCustomDuzGradient::~TCustomDuzGradient() = default;

// Sets the fields directly, so the owner is not told. IDefVisible is left as it is; ResetAsNew
// clears it separately.
void TCustomDuzGradient::InitDefaults()
{
    FVisible = false;
    FDirection = gdTopBottom;
    IDefDirection = gdTopBottom;
    IDefStart = 0xFFFFFF;
    IDefEnd = 0x00FFFF;
    IDefMid = clNone;
    IMidColor = 0xFFFFFF;
    FBalance = 50;
    FAngle = 0;
    FRadialX = 0;
    FRadialY = 0;
    if (FColors)
        ResetColors();
}

void TCustomDuzGradient::ResetAsNew(TNotifyEvent ChangedEvent)
{
    // Moved away before InitDefaults runs, which then finds no list to reset, so HasColors is
    // false as in a new gradient.
    if (FColors)
        ISpareColors = std::move(FColors);
    FStartIsEnd = false;
    // The second gradient holds the handler it was made with, so it has to go when the handler is
    // replaced.
    FSub.reset();
    CustomTargetRectangle = {};
    IDefVisible = false;
    ISuspend = false;
    IChanged = std::move(ChangedEvent);
    InitDefaults();
}

void TCustomDuzGradient::DoChanged()
{
    if (!ISuspend && IChanged)
        IChanged(this);
}

void TCustomDuzGradient::ResetColors()
{
    // The earlier value is kept, so a caller that has already suspended events still has them
    // suspended afterwards.
    const bool saved = std::exchange(ISuspend, true);
    FColors->BeginUpdate();
    // Two stops set in place: a canvas brush's gradient is reset for every 3D bar.
    FColors->SetCountKeeping(2);
    for (int i = 0; i < 2; ++i) {
        auto* stop = static_cast<TDuzGradientColor*>(FColors->Items(i));
        stop->SetOffset(i);
        stop->SetColor(i == 0 ? IDefStart : IDefEnd);
        stop->SetTransparency(0);
    }
    FColors->EndUpdate();
    ISuspend = saved;
}

TDuzGradientColors* TCustomDuzGradient::Colors()
{
    if (!FColors) {
        // FColors and ISpareColors are never both set: a spare list is taken back before a new one
        // is made. It was built with this same gradient as owner, so its change notices still
        // arrive here. ResetColors has to follow, as it uses FColors and replaces the old stops.
        FColors = ISpareColors ? std::move(ISpareColors) : std::make_unique<TDuzGradientColors>(this);
        ResetColors();
    }
    return FColors.get();
}

void TCustomDuzGradient::SetColors(const TDuzGradientColors* Value)
{
    if (!Value) {
        if (!FColors)
            return;
        // Kept for the next stops asked for: a brush takes a gradient without stops, then
        // has its own made, at every bar drawn.
        ISpareColors = std::move(FColors);
        DoChanged();
        return;
    }
    Colors()->Assign(Value);
}

// Tells whether the stops hold more than the three colour properties can say. Stops at 0, 0.5 and
// 1 with zero transparency are not stored; moving the middle one to 0.4 makes the list stored. So
// does having fewer than two stops or more than three.
bool TCustomDuzGradient::IsColorsStored() const
{
    if (!FColors)
        return false;
    const int n = FColors->Count();
    auto stop = [&](int i) { return static_cast<const TDuzGradientColor*>(FColors->Items(i)); };
    if (n > 3)
        return true;
    if (n == 3)
        return !(stop(0)->Offset() == 0 && stop(1)->Offset() == 0.5 && stop(2)->Offset() == 1 &&
                 stop(0)->Transparency() == 0 && stop(1)->Transparency() == 0 && stop(2)->Transparency() == 0);
    if (n == 2)
        return !(stop(0)->Offset() == 0 && stop(1)->Offset() == 1 && stop(0)->Transparency() == 0 &&
                 stop(1)->Transparency() == 0);
    return true;
}

TColor TCustomDuzGradient::StartColor() const
{
    if (!FColors)
        return IDefStart;
    if (FColors->Count() == 0)
        return clNone;
    return static_cast<const TDuzGradientColor*>(FColors->Items(0))->Color();
}

TColor TCustomDuzGradient::EndColor() const
{
    if (!FColors)
        return IDefEnd;
    if (FColors->Count() == 0)
        return clNone;
    return static_cast<const TDuzGradientColor*>(FColors->Items(FColors->Count() - 1))->Color();
}

TColor TCustomDuzGradient::MidColor() const
{
    if (!FColors)
        return IDefMid;
    if (FColors->Count() < 3)
        return clNone;
    return static_cast<const TDuzGradientColor*>(FColors->Items(1))->Color();
}

void TCustomDuzGradient::SetStartColor(TColor Value)
{
    const bool saved = std::exchange(ISuspend, true);
    Colors()->Item(0)->SetColor(Value);
    ISuspend = saved;
    DoChanged();
}

void TCustomDuzGradient::SetEndColor(TColor Value)
{
    const bool saved = std::exchange(ISuspend, true);
    TDuzGradientColors* colors = Colors();
    // The max gives index 0 for an empty list, where Item then adds the missing stop.
    colors->Item(std::max(0, colors->Count() - 1))->SetColor(Value);
    if (FStartIsEnd)
        colors->Item(0)->SetColor(Value);
    ISuspend = saved;
    DoChanged();
}

void TCustomDuzGradient::SetMidColor(TColor Value)
{
    TDuzGradientColors* colors = Colors();
    if (Value == clNone) {
        if (colors->Count() <= 2)
            return;
        const bool saved = std::exchange(ISuspend, true);
        colors->Delete(1);
        ISuspend = saved;
        DoChanged();
        return;
    }
    const bool saved = std::exchange(ISuspend, true);
    const bool inserted = colors->Count() <= 2;
    // Add places the new stop by its offset, which need not be index 1: with stops at 0.6 and 1 it
    // lands at 0. SetIndex moves it to 1, where MidColor looks for it.
    if (inserted)
        colors->Add(0.5, Value, 0)->SetIndex(1);
    auto* middle = colors->Item(1);
    // A stop just inserted already has this colour, so without the inserted test its arrival would
    // go untold.
    if (!inserted && middle->Color() == Value) {
        ISuspend = saved;
        return;
    }
    middle->SetColor(Value);
    ISuspend = saved;
    IMidColor = Value;
    DoChanged();
}

// Uses the colour SetMidColor last put in, or white after InitDefaults. Removing the middle stop
// with clNone leaves IMidColor alone, so the colour can come back.
void TCustomDuzGradient::UseMiddleColor()
{
    SetMidColor(IMidColor);
}

void TCustomDuzGradient::SetAngle(int Value)
{
    if (DuzSetValue(FAngle, Value))
        DoChanged();
}

void TCustomDuzGradient::SetBalance(int Value)
{
    if (DuzSetValue(FBalance, Value))
        DoChanged();
}

void TCustomDuzGradient::SetDirection(TGradientDirection Value)
{
    if (DuzSetValue(FDirection, Value))
        DoChanged();
}

// Changes both fields so that the direction counts as the default and is not stored; SetDirection
// changes just the current one.
void TCustomDuzGradient::InitDirection(TGradientDirection Value)
{
    FDirection = Value;
    IDefDirection = Value;
}

void TCustomDuzGradient::SetRadialX(int Value)
{
    if (DuzSetValue(FRadialX, Value))
        DoChanged();
}

void TCustomDuzGradient::SetRadialY(int Value)
{
    if (DuzSetValue(FRadialY, Value))
        DoChanged();
}

void TCustomDuzGradient::SetVisible(bool Value)
{
    if (DuzSetValue(FVisible, Value))
        DoChanged();
}

TSubGradient* TCustomDuzGradient::SubGradient()
{
    // The second gradient gets its own copy of the handler and calls it with itself as the sender.
    if (!FSub)
        FSub = std::make_unique<TSubGradient>(IChanged);
    return FSub.get();
}

void TCustomDuzGradient::SetSubGradient(const TCustomDuzGradient* Value)
{
    if (!Value) {
        if (FSub) {
            FSub.reset();
            DoChanged();
        }
        return;
    }
    // Assign copies the settings that gradients share; the transparency belongs to TSubGradient
    // and is copied when the source has one.
    SubGradient()->Assign(Value);
    if (const auto* sub = dynamic_cast<const TSubGradient*>(Value))
        FSub->SetTransparency(sub->Transparency());
}

// The stored defaults, IMidColor, CustomTargetRectangle and the handler stay this gradient's own.
void TCustomDuzGradient::Assign(const TPersistent* Source)
{
    const auto* g = dynamic_cast<const TCustomDuzGradient*>(Source);
    if (!g) {
        TPersistent::Assign(Source);
        return;
    }
    if (g == this)
        return;
    const bool saved = std::exchange(ISuspend, true);
    FAngle = g->FAngle;
    FBalance = g->FBalance;
    FDirection = g->FDirection;
    FRadialX = g->FRadialX;
    FRadialY = g->FRadialY;
    // A source without stops passes nullptr, which puts this list aside and returns the colours to
    // this gradient's own defaults.
    SetColors(g->FColors.get());
    FStartIsEnd = g->FStartIsEnd;
    if (g->FSub) {
        SubGradient()->Assign(g->FSub.get());
        FSub->SetTransparency(g->FSub->Transparency());
    } else {
        FSub.reset();
    }
    FVisible = g->FVisible;
    ISuspend = saved;
    DoChanged();
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TSubGradient, TCustomDuzGradient)

void TSubGradient::Publish(TPublisher& p)
{
    auto b = p.For<TSubGradient>();
    b.Integer("Transparency", &TSubGradient::Transparency, &TSubGradient::SetTransparency).Default(50);
}

void TSubGradient::SetTransparency(TDuzTransparency Value)
{
    if (DuzSetValue(FTransparency, Value))
        DoChanged();
}

DUZ_IMPLEMENT_CLASS(TDuzGradient, TCustomDuzGradient)

void TDuzGradient::Publish(TPublisher& p)
{
    auto b = p.For<TDuzGradient>();
    // The getter creates the object, so HasSubGradient decides about storing without making one.
    b.Object<TSubGradient>("SubGradient", &TDuzGradient::SubGradient,
                           [](TDuzGradient& g, TSubGradient* v) { g.SetSubGradient(v); })
        .StoredBy<TDuzGradient>([](const TDuzGradient& g) { return g.HasSubGradient(); });
}

}  // namespace duz
