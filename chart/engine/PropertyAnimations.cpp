/*
 * Animates objects by writing to their published properties, found by name. An animation holds an
 * instance and a dotted path, which WalkPropertyPath turns into the object and the last name that
 * frames read and write; the pair is worked out again when either changes. For numbers, StoreValue
 * keeps the old value, Play settles the two ends, NextFrame writes the mixed value, and
 * EndAnimation leaves the end value or puts the stored one back. Links take an end from another
 * object's property, and free notifications clear pointers to removed components. Sounds stand
 * apart and use no property.
 */
#include "chart/engine/PropertyAnimations.h"

#include "chart/canvas/Filters.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/SeriesSource.h"
#include "platform/sound/Sound.h"
#include "platform/text/Format.h"

#include <QDir>
#include <QFileInfo>

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace duz {

// --- paths -----------------------------------------------------------------------------------

namespace {
// N of an "ItemN" path segment.
int ItemNumber(const QString& Head)
{
    // The digits start after the four letters of "Item": "Item12" gives 12. A bare "Item" throws,
    // while "Item-1" parses and is turned away by the range test in WalkPropertyPath.
    bool ok = false;
    const int n = Head.mid(4).toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Head.mid(4)));
    return n;
}
}  // namespace

// Follows the segments that end in a dot and hands back the last one, not looked up, in Property.
// For "Axes.Item2.Width" it takes the object property Axes, then entry 2 of that list, counted
// from 0, and returns the entry with "Width". A path without a dot gives back Instance itself.
TObject* WalkPropertyPath(TObject* Instance, const QString& Path, QString& Property)
{
    TObject* at = Instance;
    QString rest = Path.trimmed();
    int dot;
    while (at && (dot = int(rest.indexOf(QLatin1Char('.')))) >= 0) {
        const QString head = rest.left(dot);
        rest = rest.mid(dot + 1);
        const TPropInfo* p = at->ClassInfo().FindProperty(head);
        // Object properties are tried before list entries, so a collection's own object property
        // wins over an item. The kind test keeps the walk from stepping into a number or a text.
        if (p && (p->Kind == TPropKind::Object || p->Kind == TPropKind::Component) && p->GetObj) {
            at = p->GetObj(*at);
        } else if (auto* collection = dynamic_cast<TCollection*>(at)) {
            if (head.left(4).compare(QLatin1String("ITEM"), Qt::CaseInsensitive) != 0)
                continue;
            const int n = ItemNumber(head);
            // An index outside the list gives null and ends the walk quietly; only a malformed
            // number throws.
            at = n >= 0 && n < collection->Count() ? collection->Items(n) : nullptr;
        } else if (auto* list = dynamic_cast<IDuzPathList*>(at)) {
            if (head.left(4).compare(QLatin1String("ITEM"), Qt::CaseInsensitive) != 0)
                continue;
            const int n = ItemNumber(head);
            at = n >= 0 && n < list->PathListCount() ? list->PathListItem(n) : nullptr;
        } else {
            at = nullptr;  // no object property, no list
        }
    }
    // On failure the name is emptied too, so a leftover piece of the path is never paired with a
    // null object.
    Property = at ? rest : QString();
    return at;
}

// An empty result means there is nothing numeric to read, which differs from a property that holds
// 0. Callers pick their own fallback with value_or.
std::optional<double> GetNumberProp(const TObject* Instance, const QString& Property)
{
    if (!Instance)
        return std::nullopt;
    const TPropInfo* p = Instance->ClassInfo().FindProperty(Property);
    if (!p)
        return std::nullopt;
    if (p->Kind == TPropKind::Float && p->GetFloat)
        return p->GetFloat(*Instance);
    if (p->IsOrdinal() && p->GetOrd)
        return double(p->GetOrd(*Instance));
    return std::nullopt;
}

// The counterpart of GetNumberProp: false means nothing was written, because the object, the
// property or a numeric setter is missing. Ordinal properties take whole numbers, so in the
// default rounding mode 2.5 is stored as 2 and 3.5 as 4.
bool SetNumberProp(TObject* Instance, const QString& Property, double Value)
{
    if (!Instance)
        return false;
    const TPropInfo* p = Instance->ClassInfo().FindProperty(Property);
    if (!p)
        return false;
    if (p->Kind == TPropKind::Float && p->SetFloat) {
        p->SetFloat(*Instance, Value);
        return true;
    }
    if (p->IsOrdinal() && p->SetOrd) {
        p->SetOrd(*Instance, std::llrint(Value));  // halves to even
        return true;
    }
    return false;
}

// --- TPropertyAnimation ----------------------------------------------------------------------

namespace {
// A reference a file can hold: an unnamed component (a chart file's own chart) cannot be
// written by name, and its owner sets it again after reading.
bool HasStreamName(const TObject* Instance)
{
    const auto* c = dynamic_cast<const TComponent*>(Instance);
    return c && !c->Name().isEmpty();
}
}  // namespace

void TPropertyAnimation::Publish(TPublisher& p)
{
    auto b = p.For<TPropertyAnimation>();
    // An instance that is not a component reads as null here and is not stored, since
    // HasStreamName fails its cast as well.
    b.Component<TComponent>(
        "Instance", [](const TPropertyAnimation& a) { return dynamic_cast<TComponent*>(a.FInstance); },
        [](TPropertyAnimation& a, TComponent* v) { a.SetInstance(v); })
        .StoredBy<TPropertyAnimation>([](const TPropertyAnimation& a) { return HasStreamName(a.FInstance); });
    b.String("PropertyName", &TPropertyAnimation::PropertyName, &TPropertyAnimation::SetPropertyName);
    b.Integer("Special", [](const TPropertyAnimation& a) { return a.Special; },
              [](TPropertyAnimation& a, int v) { a.Special = v; })
        .Default(0);
}
DUZ_IMPLEMENT_CLASS(TPropertyAnimation, TDuzAnimation)

TPropertyAnimation::~TPropertyAnimation()
{
    // The instance outlives this animation in the usual case and must not go on notifying an
    // object that is gone.
    if (auto* c = dynamic_cast<TComponent*>(FInstance))
        c->RemoveFreeNotification(this);
}

void TPropertyAnimation::Assign(const TPersistent* Source)
{
    if (const auto* a = dynamic_cast<const TPropertyAnimation*>(Source)) {
        // The setters are used instead of the fields, so the notification and the resolved pair
        // follow the copied values.
        SetInstance(a->FInstance);
        SetPropertyName(a->FPropertyName);
    }
    TDuzAnimation::Assign(Source);
}

void TPropertyAnimation::SetInstance(TObject* Value)
{
    if (FInstance == Value)
        return;
    // Has to happen before FInstance is overwritten, as nothing else here remembers the old
    // component.
    if (auto* c = dynamic_cast<TComponent*>(FInstance))
        c->RemoveFreeNotification(this);
    FInstance = Value;
    if (auto* c = dynamic_cast<TComponent*>(FInstance))
        c->FreeNotification(this);
    // The withdrawal above may concern a component that a start or end link also points to, so the
    // links register again.
    WatchLinks();
    FindRealNames();
    // Called last, so that a handler already finds the resolved object and name for the new
    // instance.
    if (OnChange)
        OnChange(this);
}

void TPropertyAnimation::SetPropertyName(const QString& Value)
{
    // Trimming comes before the comparison, so a name that differs only by outer blanks neither
    // resolves again nor calls OnChange.
    const QString name = Value.trimmed();
    if (FPropertyName == name)
        return;
    FPropertyName = name;
    FindRealNames();
    if (OnChange)
        OnChange(this);
}

void TPropertyAnimation::FindRealNames()
{
    // The pair is emptied first. If the path has a malformed item number and the walk throws, no
    // pointer from the former path stays behind.
    FRealInstance = nullptr;
    FRealProperty.clear();
    if (FInstance && !FPropertyName.isEmpty())
        FRealInstance = WalkPropertyPath(FInstance, FPropertyName, FRealProperty);
}

bool TPropertyAnimation::HasProperty() const
{
    // The last segment is not looked up here: reading and writing a name the object does
    // not publish do nothing.
    if (!FRealInstance || FPropertyName.isEmpty())
        return false;
    // An instance in the middle of its destruction counts as having no property, so frames stop
    // reading and writing it.
    auto* c = dynamic_cast<const TComponent*>(FInstance);
    return !(c && (c->ComponentState() & csDestroying));
}

bool TPropertyAnimation::IsEnabled() const
{
    return TDuzAnimation::IsEnabled() && HasProperty();
}

void TPropertyAnimation::FixupReferences(const QString& Source)
{
    TDuzAnimation::FixupReferences(Source);
    // A path that could not be followed earlier gets another try once the base class has done its
    // fixups; a resolved one is left alone.
    if (!FRealInstance)
        FindRealNames();
}

QString TPropertyAnimation::EditorName() const
{
    if (!HasProperty())
        return TDuzAnimation::EditorName();
    // Builds "Title instance property", such as "Grow Chart1 Left". The instance part is the
    // component's name or the object's name path, and the class name when that is empty.
    // HasProperty above guarantees that FInstance is not null here.
    QString instance;
    if (const auto* c = dynamic_cast<const TComponent*>(FInstance))
        instance = c->Name();
    else if (const auto* p = dynamic_cast<const TPersistent*>(FInstance))
        instance = p->GetNamePath();
    if (instance.isEmpty())
        instance = FInstance->ClassName();
    return (Title.isEmpty() ? instance : Title + QLatin1Char(' ') + instance) + QLatin1Char(' ') + FPropertyName;
}

void TPropertyAnimation::Notification(TComponent* AComponent, TOperation Operation)
{
    TDuzAnimation::Notification(AComponent, Operation);
    // Going through the setter also empties the resolved pair, which may point to the removed
    // component or to an object inside it.
    if (Operation == opRemove && AComponent == FInstance)
        SetInstance(nullptr);
}

// --- range -----------------------------------------------------------------------------------

void TRangePropertyAnimation::Publish(TPublisher& p)
{
    auto b = p.For<TRangePropertyAnimation>();
    b.Boolean("KeepEndValue", [](const TRangePropertyAnimation& a) { return a.KeepEndValue; },
              [](TRangePropertyAnimation& a, bool v) { a.KeepEndValue = v; })
        .Default(0);
    b.Boolean("UseEndValue", [](const TRangePropertyAnimation& a) { return a.UseEndValue; },
              [](TRangePropertyAnimation& a, bool v) { a.UseEndValue = v; })
        .Default(1);
    b.Boolean("UseStartValue", [](const TRangePropertyAnimation& a) { return a.UseStartValue; },
              [](TRangePropertyAnimation& a, bool v) { a.UseStartValue = v; })
        .Default(1);
}
DUZ_IMPLEMENT_CLASS(TRangePropertyAnimation, TPropertyAnimation)

void TRangePropertyAnimation::Assign(const TPersistent* Source)
{
    if (const auto* a = dynamic_cast<const TRangePropertyAnimation*>(Source)) {
        // The flags are copied before the base part runs, because its setters may call OnChange
        // and a handler should see them in place.
        KeepEndValue = a->KeepEndValue;
        UseEndValue = a->UseEndValue;
        UseStartValue = a->UseStartValue;
    }
    TPropertyAnimation::Assign(Source);
}

// --- links -----------------------------------------------------------------------------------

void TPropertyLink::Publish(TPublisher& p)
{
    auto b = p.For<TPropertyLink>();
    b.Component<TComponent>(
        "Instance", [](const TPropertyLink& l) { return dynamic_cast<TComponent*>(l.FInstance); },
        [](TPropertyLink& l, TComponent* v) { l.SetInstance(v); })
        .StoredBy<TPropertyLink>([](const TPropertyLink& l) { return HasStreamName(l.FInstance); });
    b.String("PropertyName", &TPropertyLink::PropertyName, &TPropertyLink::SetPropertyName);
}
DUZ_IMPLEMENT_CLASS(TPropertyLink, TPersistent)

void TPropertyLink::Assign(const TPersistent* Source)
{
    if (const auto* l = dynamic_cast<const TPropertyLink*>(Source)) {
        // FOwner is not copied: this link stays with its own animation, and Watch registers that
        // one with the new instance. The resolved pair is worked out afresh, not taken from the
        // source.
        FInstance = l->FInstance;
        FPropertyName = l->FPropertyName;
        Watch();
        Resolve();
        return;
    }
    TPersistent::Assign(Source);
}

void TPropertyLink::SetInstance(TObject* Value)
{
    FInstance = Value;
    Watch();
    Resolve();
}

void TPropertyLink::Watch()
{
    // A link cannot receive notifications itself, so its owner registers and clears the link in
    // its own Notification. Without an owner, or with an instance that is not a component, nothing
    // is watched.
    if (auto* c = dynamic_cast<TComponent*>(FInstance); c && FOwner)
        c->FreeNotification(FOwner);
}

void TPropertyLink::SetPropertyName(const QString& Value)
{
    FPropertyName = Value.trimmed();
    Resolve();
}

void TPropertyLink::Resolve()
{
    // Without an instance the whole name stays, for CheckInstancePrefix to resolve.
    FRealProperty = FPropertyName.trimmed();
    // The walk overwrites FRealProperty, with the last segment on success and with nothing on
    // failure. An empty name skips the walk and leaves no object.
    FRealInstance = FInstance && !FPropertyName.isEmpty() ? WalkPropertyPath(FInstance, FPropertyName, FRealProperty)
                                                          : nullptr;
}

// Binds a name whose first part stands for an object known only to the caller. Prefix must be in
// upper case, as only the name is converted for the comparison: with "CHART.", the name
// "Chart.Width" becomes "Width" on AInstance. The remainder is not walked, so it has to name a
// property of AInstance directly.
void TPropertyLink::CheckInstancePrefix(const QString& Prefix, TObject* AInstance)
{
    FRealProperty = FRealProperty.trimmed();
    if (FRealProperty.toUpper().startsWith(Prefix)) {
        FRealProperty.remove(0, Prefix.size());
        FRealInstance = AInstance;
    }
}

// Looks the property up on each call, so a link follows its source as it changes. The result is
// empty when the link is unresolved or the property is not numeric.
std::optional<double> TPropertyLink::PropertyValue() const
{
    return GetNumberProp(FRealInstance, FRealProperty);
}

// --- curves ----------------------------------------------------------------------------------

void TAnimationCurve::Publish(TPublisher& p)
{
    auto b = p.For<TAnimationCurve>();
    b.Boolean("Inverted", [](const TAnimationCurve& c) { return c.Inverted; },
              [](TAnimationCurve& c, bool v) { c.Inverted = v; })
        .Default(0);
}
DUZ_IMPLEMENT_CLASS(TAnimationCurve, TPersistent)

void TAnimationCurve::Assign(const TPersistent* Source)
{
    if (const auto* c = dynamic_cast<const TAnimationCurve*>(Source)) {
        Inverted = c->Inverted;
        X = c->X;
        Y = c->Y;
        // The table belongs to the former points. The owner has to call Calculate afterwards, as
        // TNumberAnimation::SetCurve does.
        Table.clear();
        return;
    }
    TPersistent::Assign(Source);
}

void TAnimationCurve::DefineProperties(TFiler& Filer)
{
    TPersistent::DefineProperties(Filer);
    // The points are stored as a 32-bit count followed by X and Y as doubles, little-endian on
    // every machine: two points take 4 + 2 * 16 = 36 bytes. The block is written only for a curve
    // that has points and is not flat.
    Filer.DefineBinaryProperty(
        QStringLiteral("Curve"),
        [this](QIODevice& in) {
            char count[4];
            if (in.read(count, 4) != 4)
                throw EDuzError(QStringLiteral("Curve points are missing"));
            // The size test below multiplies in 64 bits. In 32 bits, 134217728 points of 16 bytes
            // would already be one more than the largest int.
            const std::int32_t n = qFromLittleEndian<std::int32_t>(count);
            // Each point takes 16 bytes: a count beyond the data is refused before anything is kept.
            if (n < 0 || qint64(n) * 16 > in.bytesAvailable())
                throw EDuzError(QStringLiteral("Curve point count %1 exceeds its data").arg(n));
            // The points are gathered in locals and moved in at the end, so a refused count leaves
            // the present curve untouched.
            std::vector<double> xs(static_cast<std::size_t>(n)), ys(static_cast<std::size_t>(n));
            for (std::int32_t i = 0; i < n; ++i) {
                char pair[16];
                in.read(pair, 16);
                xs[std::size_t(i)] = qFromLittleEndian<double>(pair);
                ys[std::size_t(i)] = qFromLittleEndian<double>(pair + 8);
            }
            X = std::move(xs);
            Y = std::move(ys);
            Table.clear();
        },
        [this](QIODevice& out) {
            char count[4];
            qToLittleEndian<std::int32_t>(std::int32_t(X.size()), count);
            out.write(count, 4);
            // Y is read with the indexes of X, so the two lists must have the same length.
            for (std::size_t i = 0; i < X.size(); ++i) {
                char pair[16];
                qToLittleEndian<double>(X[i], pair);
                qToLittleEndian<double>(Y[i], pair + 8);
                out.write(pair, 16);
            }
        },
        !X.empty() && !IsFlat());
}

void TAnimationCurve::Reset()
{
    // Two points at height 0 make a curve that changes nothing: the pace stays even from start to
    // end.
    X = {0, 1};
    Y = {0, 0};
    Table.clear();
}

// Fills Table with N fractions of the way from start to end. A point's Y is a change of pace, not
// a position: each entry adds 1 + Y, scaled, to the one before. At height 0 and N = 5 the entries
// are 0, 0.25, 0.5, 0.75 and 1. Inverted turns speeding up into slowing down.
void TAnimationCurve::Calculate(int N)
{
    Table.clear();
    // Fewer than two entries have no ramp; the frames take the timing curve instead.
    if (X.empty() || N < 2)
        return;
    Table.assign(std::size_t(N), 0.0);
    // Curve positions advance by 1/N, but there are only N - 1 additions after the first entry,
    // hence the two different steps.
    const double step = 1.0 / N;
    const double last = 1.0 / (N - 1);
    const double sign = Inverted ? -1 : 1;
    for (int i = 1; i < N; ++i) {
        const double x = i * step;
        double v = 0;
        // Finds the first point to the right of x, which relies on X being in ascending order.
        // Before the first point and from the last one on, v stays 0 and the pace is even.
        const auto above = std::find_if(X.begin(), X.end(), [x](double px) { return px > x; });
        if (above != X.begin() && above != X.end()) {
            // Interpolates between the neighbours: with points (0, 0) and (1, 0.5) and N = 4, x =
            // 0.25 gives v = 0.125, and the entry becomes 1.125 / 3 = 0.375.
            const std::size_t k = std::size_t(above - X.begin());
            const double x0 = X[k - 1], x1 = X[k];
            v = x1 == x0 ? 0 : Y[k - 1] + (Y[k] - Y[k - 1]) * (x - x0) / (x1 - x0);
        }
        Table[std::size_t(i)] = Table[std::size_t(i - 1)] + last * (1 + sign * v);
    }
    // Scales the sums so that the last entry is 1. In the example they are 0, 0.375, 0.792 and
    // 1.25, which become 0, 0.3, 0.633 and 1. A total of 0 is left as it is, since it cannot be
    // divided by. The total is kept in a local because the loop changes the last entry too.
    const double end = Table.back();
    if (end != 1 && end != 0)
        for (int i = 1; i < N; ++i)
            Table[std::size_t(i)] *= 1 / end;
}

// --- numbers ---------------------------------------------------------------------------------

void TNumberAnimation::Publish(TPublisher& p)
{
    auto b = p.For<TNumberAnimation>();
    b.Float("StartValue", [](const TNumberAnimation& a) { return a.StartValue; },
            [](TNumberAnimation& a, double v) { a.StartValue = v; });
    b.Float("EndValue", [](const TNumberAnimation& a) { return a.EndValue; },
            [](TNumberAnimation& a, double v) { a.EndValue = v; });
    b.Boolean("InitStart", [](const TNumberAnimation& a) { return a.InitStart; },
              [](TNumberAnimation& a, bool v) { a.InitStart = v; })
        .Default(0);
    // The stored test looks at the member itself, because StartLink() would create a link merely
    // by being asked.
    b.Object<TPropertyLink>("StartLink", &TNumberAnimation::StartLink, &TNumberAnimation::SetStartLink)
        .StoredBy<TNumberAnimation>([](const TNumberAnimation& a) { return a.FStartLink && a.FStartLink->IsSet(); });
    b.Object<TPropertyLink>("EndLink", &TNumberAnimation::EndLink, &TNumberAnimation::SetEndLink)
        .StoredBy<TNumberAnimation>([](const TNumberAnimation& a) { return a.FEndLink && a.FEndLink->IsSet(); });
    b.Object<TAnimationCurve>("Curve", &TNumberAnimation::Curve, &TNumberAnimation::SetCurve)
        .StoredBy<TNumberAnimation>([](const TNumberAnimation& a) { return a.HasCurve(); });
}
DUZ_IMPLEMENT_CLASS(TNumberAnimation, TRangePropertyAnimation)

TNumberAnimation::TNumberAnimation(TComponent* AOwner) : TRangePropertyAnimation(AOwner) {}
TNumberAnimation::~TNumberAnimation() = default;

void TNumberAnimation::Assign(const TPersistent* Source)
{
    if (const auto* a = dynamic_cast<const TNumberAnimation*>(Source)) {
        // A link or curve that the source lacks arrives as null and drops the one held here.
        SetEndLink(a->FEndLink.get());
        EndValue = a->EndValue;
        InitStart = a->InitStart;
        SetStartLink(a->FStartLink.get());
        StartValue = a->StartValue;
        SetCurve(a->FCurve.get());
    }
    TRangePropertyAnimation::Assign(Source);
}

TPropertyLink* TNumberAnimation::StartLink()
{
    // Created on first request, with this animation as owner, so that the removal of the link's
    // instance is reported to Notification below.
    if (!FStartLink)
        FStartLink = std::make_unique<TPropertyLink>(this);
    return FStartLink.get();
}

TPropertyLink* TNumberAnimation::EndLink()
{
    if (!FEndLink)
        FEndLink = std::make_unique<TPropertyLink>(this);
    return FEndLink.get();
}

void TNumberAnimation::Notification(TComponent* AComponent, TOperation Operation)
{
    TRangePropertyAnimation::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // The base class has dealt with the animation's own instance; the links may point to the same
    // component or to others and are checked separately.
    for (TPropertyLink* link : {FStartLink.get(), FEndLink.get()})
        if (link && link->Instance() == AComponent)
            link->SetInstance(nullptr);
}

void TNumberAnimation::WatchLinks()
{
    // Setting a link's instance to itself looks idle, but TPropertyLink::SetInstance has no early
    // return, so it registers for the notification and resolves the path again.
    for (TPropertyLink* link : {FStartLink.get(), FEndLink.get()})
        if (link)
            link->SetInstance(link->Instance());
}

void TNumberAnimation::SetStartLink(const TPropertyLink* Value)
{
    if (!Value)
        FStartLink.reset();
    else
        StartLink()->Assign(Value);
}

void TNumberAnimation::SetEndLink(const TPropertyLink* Value)
{
    if (!Value)
        FEndLink.reset();
    else
        EndLink()->Assign(Value);
}

TAnimationCurve* TNumberAnimation::Curve()
{
    if (!FCurve)
        FCurve = std::make_unique<TAnimationCurve>();
    return FCurve.get();
}

void TNumberAnimation::SetCurve(const TAnimationCurve* Value)
{
    if (!Value) {
        FCurve.reset();
        return;
    }
    Curve()->Assign(Value);
    // Must follow Assign, which empties the table. The table is sized by the duration, one entry
    // for each unit of it.
    FCurve->Calculate(Duration());
}

void TNumberAnimation::SetDuration(int Value)
{
    TRangePropertyAnimation::SetDuration(Value);
    // A table made for the old duration would have the wrong number of entries, so it is computed
    // again.
    if (FCurve)
        FCurve->Calculate(Value);
}

double TNumberAnimation::GetStartValue() const
{
    // A link that is set wins over the fixed value. If its property cannot be read the result is
    // 0, not StartValue.
    if (FStartLink && FStartLink->IsSet())
        return FStartLink->PropertyValue().value_or(0);
    return StartValue;
}

double TNumberAnimation::GetEndValue() const
{
    if (FEndLink && FEndLink->IsSet())
        return FEndLink->PropertyValue().value_or(0);
    return EndValue;
}

double TNumberAnimation::GetValue() const
{
    // With a usable property the object itself holds the value; FValue serves only animations that
    // have none.
    if (HasProperty())
        return GetNumberProp(RealInstance(), RealProperty()).value_or(0);
    return FValue;
}

void TNumberAnimation::SetValue(double Value)
{
    // OnSetValue is called only when there is no usable property; otherwise the value goes
    // straight to the object.
    if (HasProperty()) {
        SetNumberProp(RealInstance(), RealProperty(), Value);
        return;
    }
    FValue = Value;
    if (OnSetValue)
        OnSetValue(this, Value);
}

// Gives a newly added animation the property's present value at both ends, so that it starts out
// changing nothing. While the player is loading this is skipped, which keeps it from touching
// values read from a file.
void TNumberAnimation::NewNode()
{
    TDuzAnimate* player = AnimateOrNull();
    if (!player || (player->ComponentState() & csLoading) || !Instance() || PropertyName().isEmpty())
        return;
    const double current = GetValue();
    // Zero counts as not yet chosen, so an end that already has another value is kept.
    if (StartValue == 0)
        StartValue = current;
    if (EndValue == 0)
        EndValue = current;
}

double TNumberAnimation::CurveFrameValue(int Frame) const
{
    // The frame is held inside the table: with 10 entries, frame 12 takes entry 9 and a negative
    // frame entry 0.
    if (FCurve && !FCurve->Table.empty())
        return FCurve->Table[std::size_t(std::clamp(Frame, 0, int(FCurve->Table.size()) - 1))];
    const int frames = DurationFrames();
    // A duration without frames counts as finished, which also avoids dividing by zero.
    return TimingFunction(frames > 0 ? float(Frame) / float(frames) : 1.0f);
}

bool TNumberAnimation::IsEnabled() const
{
    // A handler takes the values: the animation runs whatever its flags say.
    if (OnSetValue)
        return true;
    return TRangePropertyAnimation::IsEnabled();
}

void TNumberAnimation::StoreValue()
{
    // The old value has to be read first, because InitStart may overwrite the property on the next
    // line and EndAnimation needs the original.
    FOldValue = GetValue();
    if (UseStartValue && InitStart)
        SetValue(GetStartValue());
}

void TNumberAnimation::Play()
{
    // An end that is not in use takes the property's value at the moment of playing, and that
    // replaces the stored StartValue or EndValue. A link that is set still comes before it.
    if (HasProperty()) {
        if (!UseStartValue)
            StartValue = GetValue();
        if (!UseEndValue)
            EndValue = GetValue();
    }
    TRangePropertyAnimation::Play();
}

void TNumberAnimation::NextFrame(float Fraction)
{
    // Both ends are read again on each frame, so a linked end that moves is followed. From 10 to
    // 30, a fraction of 0.25 writes 15.
    const double s = GetStartValue();
    const double e = GetEndValue();
    SetValue(s + (e - s) * Fraction);
}

bool TNumberAnimation::EndAnimation()
{
    // While the animation is being destroyed nothing is written, but the base class still gets to
    // end its part.
    if (!(ComponentState() & csDestroying))
        SetValue(KeepEndValue ? GetEndValue() : FOldValue);
    return TRangePropertyAnimation::EndAnimation();
}

// --- colours, sinus, toggle ------------------------------------------------------------------

const TEnumType TAnimColorMethodType{"TColorMethod", {"cmRGB", "cmHLS"}};

void TColorsAnimation::Publish(TPublisher& p)
{
    auto b = p.For<TColorsAnimation>();
    b.Enum("Method", TAnimColorMethodType, [](const TColorsAnimation& a) { return a.Method; },
           [](TColorsAnimation& a, std::int64_t v) { a.Method = TAnimColorMethod(v); })
        .Default(cmRGB);
    // StartColor and StartValue are the same field, seen as a colour or as a number, so setting
    // one changes the other. The same goes for EndColor and EndValue.
    b.Color("StartColor", [](const TColorsAnimation& a) { return TColor(std::llround(a.StartValue)); },
            [](TColorsAnimation& a, TColor v) { a.StartValue = v; });
    b.Color("EndColor", [](const TColorsAnimation& a) { return TColor(std::llround(a.EndValue)); },
            [](TColorsAnimation& a, TColor v) { a.EndValue = v; });
}
DUZ_IMPLEMENT_CLASS(TColorsAnimation, TNumberAnimation)

void TColorsAnimation::NextFrame(float Fraction)
{
    const auto s = TColor(std::llround(GetStartValue()));
    const auto e = TColor(std::llround(GetEndValue()));
    // The difference is signed, so falling values work too: 200 to 100 at 0.25 gives 200 - 25 =
    // 175.
    auto mix = [Fraction](int a, int b) { return a + DuzRound(double(Fraction) * (b - a)); };
    TColor result;
    if (Method == cmRGB) {
        // Red is the lowest byte, then green, then blue. Each is mixed alone, as mixing the packed
        // number would let one channel spill into the next.
        const int r = mix(s & 0xFF, e & 0xFF);
        const int g = mix((s >> 8) & 0xFF, (e >> 8) & 0xFF);
        const int b = mix((s >> 16) & 0xFF, (e >> 16) & 0xFF);
        result = TColor(r | (g << 8) | (b << 16));
    } else {
        std::uint16_t h1 = 0, l1 = 0, s1 = 0, h2 = 0, l2 = 0, s2 = 0;
        // The hue is mixed as a plain number and does not wrap round: halfway from 200 to 20 it is
        // 110.
        ColorToHLS(s, h1, l1, s1);
        ColorToHLS(e, h2, l2, s2);
        result = HLSToColor(std::uint16_t(mix(h1, h2)), std::uint16_t(mix(l1, l2)), std::uint16_t(mix(s1, s2)));
    }
    SetValue(result);
}

DUZ_IMPLEMENT_CLASS(TSinusAnimation, TNumberAnimation)

void TSinusAnimation::NextFrame(float Fraction)
{
    // Swings once around the start value, with the distance to the end value as its height. From
    // 10 to 30, the quarters of the run give 10, 30, 10, -10 and 10, so it finishes where it
    // began.
    const double s = GetStartValue();
    const double e = GetEndValue();
    SetValue(s + std::sin(2 * M_PI * Fraction) * (e - s));
}

void TToggleAnimation::Publish(TPublisher& p)
{
    auto b = p.For<TToggleAnimation>();
    b.Integer("Every", [](const TToggleAnimation& a) { return a.Every; },
              [](TToggleAnimation& a, int v) { a.Every = v; })
        .Default(5);
}
DUZ_IMPLEMENT_CLASS(TToggleAnimation, TPropertyAnimation)

void TToggleAnimation::NextFrame(float)
{
    const int frame = AnimateOrNull() ? AnimateOrNull()->CurrentFrame : 0;
    // Counts from the animation's own first frame: starting at 10 with Every at 5, it toggles at
    // 10, 15 and 20. With Every at 0 it toggles on each frame, and the test for 0 comes first
    // because the remainder would divide by it.
    if (Every != 0 && (frame - StartFrame()) % Every != 0)
        return;
    if (!HasProperty())
        return;
    // Any value other than 0 becomes 0, and 0 becomes 1; a property that cannot be read counts as
    // 0.
    const double current = GetNumberProp(RealInstance(), RealProperty()).value_or(0);
    SetNumberProp(RealInstance(), RealProperty(), current != 0 ? 0 : 1);
}

// --- sound -----------------------------------------------------------------------------------

namespace {
// One folder shared by all sound animations. As a local static it is built on first use, whatever
// order other statics are built in.
QString& globalSoundPath()
{
    static QString path;
    return path;
}
}  // namespace

void TPlaySoundAnimation::Publish(TPublisher& p)
{
    auto b = p.For<TPlaySoundAnimation>();
    b.String("FileName", [](const TPlaySoundAnimation& a) { return a.FileName; },
             [](TPlaySoundAnimation& a, const QString& v) { a.SetFile(v); });
    b.Boolean("Synchronous", [](const TPlaySoundAnimation& a) { return a.Synchronous; },
              [](TPlaySoundAnimation& a, bool v) { a.Synchronous = v; })
        .Default(0);
}
DUZ_IMPLEMENT_CLASS(TPlaySoundAnimation, TDuzAnimation)

void TPlaySoundAnimation::Assign(const TPersistent* Source)
{
    if (const auto* a = dynamic_cast<const TPlaySoundAnimation*>(Source))
        FileName = a->FileName;
    TDuzAnimation::Assign(Source);
}

void TPlaySoundAnimation::SetGlobalPath(const QString& Folder)
{
    globalSoundPath() = Folder;
}

QString TPlaySoundAnimation::GlobalSoundPath()
{
    return globalSoundPath();
}

void TPlaySoundAnimation::ChangeVolume(double Percent)
{
    // The limits are applied before the value is narrowed to 16 bits, where a larger one would
    // wrap round. 20 percent gives 13107, and 150 percent stays at 65535.
    const auto v = std::uint16_t(std::clamp(DuzRound(Percent * 65535 * 0.01), 0, 65535));
    sound::SetVolume(v, v);
}

QString TPlaySoundAnimation::ResolvedFileName() const
{
    // The macro is matched in any letter case and only when a separator follows: with the folder
    // "/snd", "$(haldmore)\ding.wav" becomes "/snd/ding.wav".
    QString name = FileName.trimmed();
    // The macro ends with either separator: files written on other systems use "\".
    const QString macro = QStringLiteral("$(HALDMORE)");
    if (name.left(macro.size()).toUpper() == macro && name.size() > macro.size() &&
        (name[macro.size()] == QLatin1Char('\\') || name[macro.size()] == QLatin1Char('/')))
        name = globalSoundPath() + QLatin1Char('/') + name.mid(macro.size() + 1);
    // A local name that does not exist as given is tried beside the parent source. If it is not
    // there either, the name is returned unchanged.
    if (!DuzIsURL(name) && !ParentSource.isEmpty() && !QFileInfo::exists(name)) {
        const QString there = ParentSource + QLatin1Char('/') + name;
        if (QFileInfo::exists(there))
            name = there;
    }
    return name;
}

bool TPlaySoundAnimation::IsEnabled() const
{
    return TDuzAnimation::IsEnabled() && !FileName.isEmpty();
}

void TPlaySoundAnimation::Play()
{
    // A sound that cannot be played is passed over without a word, as the system's
    // sound routine does.
    if (!FileName.isEmpty())
        sound::PlayFile(ResolvedFileName(), Synchronous);
    // Runs even without a file name, so the animation goes through its normal course in silence.
    TDuzAnimation::Play();
}

void RegisterPropertyAnimations()
{
    // Only the classes that do something by themselves are registered; TPropertyAnimation and
    // TRangePropertyAnimation serve as their bases.
    DuzRegisterAnimation(TNumberAnimation::StaticClassInfo());
    DuzRegisterAnimation(TColorsAnimation::StaticClassInfo());
    DuzRegisterAnimation(TToggleAnimation::StaticClassInfo());
    DuzRegisterAnimation(TSinusAnimation::StaticClassInfo());
    DuzRegisterAnimation(TPlaySoundAnimation::StaticClassInfo());
}

}  // namespace duz
