/*
 * Implements lookup of classes by name and of their properties by name, so that generic code can
 * read, write and copy an object's values without knowing its C++ type. A class's property list is
 * built lazily from a copy of its parent's list, then cached and searched without regard to case.
 * The by-name accessors fetch an entry, check its kind, then call the getter or setter stored in
 * it, and throw EPropertyError when the name, kind or access does not fit. The class registry and
 * the colour-name table stand apart from the property lists.
 */
#include "chart/canvas/DuzObject.h"

#include "chart/canvas/Persistent.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace duz {


// QString converts to and from std::string as UTF-8, so class or property names outside ASCII
// survive the trip through what() and come back intact in Message().
EDuzError::EDuzError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString EDuzError::Message() const
{
    return QString::fromStdString(what());
}

EAbstractError::EAbstractError() : EDuzError(QStringLiteral("Abstract Error")) {}

// ---------------------------------------------------------------------------------------

QString TEnumType::NameOf(int value) const
{
    // Guards the index for ordinals that come straight from a property getter, which may lie
    // outside the enumeration; these yield a null string instead of reading past Names.
    if (value < 0 || value >= Count())
        return {};
    return QString::fromLatin1(Names[std::size_t(value)]);
}

// A linear search in which the first match wins. The index found is the ordinal itself, so the
// order of Names must follow the enumeration.
int TEnumType::ValueOf(QStringView name) const
{
    for (int i = 0; i < Count(); ++i)
        if (name.compare(QLatin1String(Names[std::size_t(i)]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// These are the kinds served by GetOrd and SetOrd. The default branches of IsReadOnly,
// IsDefaultPropValue and CopyPublishedProperties rely on the same grouping, so a new kind with its
// own accessors needs a case in each of them.
bool TPropInfo::IsOrdinal() const
{
    switch (Kind) {
    case TPropKind::Integer:
    case TPropKind::Int64:
    case TPropKind::Boolean:
    case TPropKind::Enum:
    case TPropKind::Set:
    case TPropKind::Color:
        return true;
    default:
        return false;
    }
}

// A property is read-only when the setter slot of its own kind is empty, which is how the Builder
// leaves it when given nullptr as the setter.
bool TPropInfo::IsReadOnly() const
{
    switch (Kind) {
    case TPropKind::Float:
        return !SetFloat;
    case TPropKind::String:
        return !SetStr;
    case TPropKind::Strings:
        return !SetStrings;
    case TPropKind::Object:
    case TPropKind::Component:
        return !SetObj;
    default:
        return !SetOrd;
    }
}

// The reference returned points into the vector, so a later Add, Remove or Arrange may invalidate
// it; finish configuring one entry before adding the next.
TPropInfo& TPublisher::Add(TPropInfo info)
{
    for (auto& p : props_)
        if (p.Name.compare(info.Name, Qt::CaseInsensitive) == 0) {
            // The whole entry is replaced, not merged: an inherited default, stored rule or setter
            // is gone unless the new entry declares it again.
            p = std::move(info);
            return p;
        }
    props_.push_back(std::move(info));
    return props_.back();
}

// Works on the list being built, which is a copy, so the parent class keeps its entry.
void TPublisher::Remove(QStringView name)
{
    props_.erase(std::remove_if(props_.begin(), props_.end(),
                                [&](const TPropInfo& p) {
                                    return name.compare(p.Name, Qt::CaseInsensitive) == 0;
                                }),
                 props_.end());
}

// Each name found goes to the very end in turn, which leaves the named entries in the order given.
// With A, B, C, D and the names C, A the list becomes A, B, D, C and then B, D, C, A.
void TPublisher::Arrange(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QString n = QString::fromLatin1(name);
        auto it = std::find_if(props_.begin(), props_.end(),
                               [&](const TPropInfo& p) { return p.Name.compare(n, Qt::CaseInsensitive) == 0; });
        if (it == props_.end())
            continue;
        // Taken out before the erase, which destroys the element and invalidates the iterator.
        TPropInfo moved = std::move(*it);
        props_.erase(it);
        props_.push_back(std::move(moved));
    }
}

// ---------------------------------------------------------------------------------------

bool TClassInfo::InheritsFrom(const TClassInfo& ancestor) const
{
    // The walk starts at the class itself, so a class inherits from itself. Identity is the
    // address of the class info, not its name.
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c == &ancestor)
            return true;
    return false;
}

const std::vector<TPropInfo>& TClassInfo::Properties() const
{
    // Built on first use; chart classes are set up on the user-interface thread, but a
    // lock keeps a parallel first use harmless.
    static std::recursive_mutex lock;
    // One lock serves all classes, and it must be recursive: building a list calls
    // Parent->Properties() below while the lock is still held.
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!cache_) {
        TPublisher p;
        // Copies the finished parent list first, so that Publish can replace, remove or rearrange
        // inherited entries.
        if (Parent)
            p.Props() = Parent->Properties();
        if (Publish)
            Publish(p);
        // Set only once the list is complete; if Publish throws, the cache stays empty and the
        // next call starts over. Later calls return this same vector, so pointers to its entries
        // remain usable.
        cache_ = std::make_shared<const std::vector<TPropInfo>>(std::move(p.Props()));
    }
    return *cache_;
}

const TPropInfo* TClassInfo::FindProperty(QStringView name) const
{
    for (const auto& p : Properties())
        if (name.compare(p.Name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// Null can come from a missing factory or from the factory itself, as Create<T> returns nullptr
// for a type it cannot construct. Callers have to check the result.
TObject* CreateObject(const TClassInfo& cls, TComponent* owner)
{
    return cls.Factory ? cls.Factory(owner) : nullptr;
}

namespace {
QHash<QString, const TClassInfo*>& classRegistry()
{
    // A function-local static is constructed on first use, so classes can register during static
    // initialisation whatever the order of the source files.
    static QHash<QString, const TClassInfo*> registry;
    return registry;
}
}  // namespace

void RegisterClass(const TClassInfo& cls)
{
    // Stores the address, so the class info must outlive its registration. A second class with the
    // same name, ignoring case, takes over the entry.
    classRegistry().insert(cls.ClassName().toUpper(), &cls);
}

void UnRegisterClass(const TClassInfo& cls)
{
    auto& reg = classRegistry();
    const auto it = reg.find(cls.ClassName().toUpper());
    // Removes the entry only if it still belongs to this class, so unregistering a class that was
    // replaced under its name leaves the newer one in place.
    if (it != reg.end() && it.value() == &cls)
        reg.erase(it);
}

const TClassInfo* FindClass(QStringView name)
{
    return classRegistry().value(name.toString().toUpper(), nullptr);
}

const TClassInfo& GetClassByName(QStringView name)
{
    if (const TClassInfo* c = FindClass(name))
        return *c;
    throw EClassNotFound(QStringLiteral("Class %1 not found").arg(name.toString()));
}

const TClassInfo& TObject::StaticClassInfo()
{
    // The root of every parent chain: with no parent and no Publish function its list is empty,
    // which ends the recursion in Properties().
    static const TClassInfo info{"TObject", nullptr, &duz_detail::Create<TObject>, nullptr};
    return info;
}

// ---------------------------------------------------------------------------------------

const TPropInfo& GetPropInfo(const TObject& obj, QStringView name)
{
    if (const TPropInfo* p = obj.ClassInfo().FindProperty(name))
        return *p;
    throw EPropertyError(QStringLiteral("Property %1 does not exist in %2")
                             .arg(name.toString(), obj.ClassName()));
}

namespace {
// Marked noreturn because the accessors call it as a guard and go on to use the entry without a
// return of their own.
[[noreturn]] void kindError(const TObject& obj, const TPropInfo& p)
{
    throw EPropertyError(QStringLiteral("Invalid property type: %1.%2").arg(obj.ClassName(), p.Name));
}
[[noreturn]] void readOnlyError(const TObject& obj, const TPropInfo& p)
{
    throw EPropertyError(QStringLiteral("Property %1.%2 is read-only").arg(obj.ClassName(), p.Name));
}
}  // namespace

std::int64_t GetOrdProp(const TObject& obj, QStringView name)
{
    const TPropInfo& p = GetPropInfo(obj, name);
    if (!p.IsOrdinal())
        kindError(obj, p);
    return p.GetOrd(obj);
}

void SetOrdProp(TObject& obj, QStringView name, std::int64_t value)
{
    const TPropInfo& p = GetPropInfo(obj, name);
    if (!p.IsOrdinal())
        kindError(obj, p);
    if (!p.SetOrd)
        readOnlyError(obj, p);
    // The value is passed on without a range check; a member setter with a narrower parameter
    // receives it through a static_cast.
    p.SetOrd(obj, value);
}

double GetFloatProp(const TObject& obj, QStringView name)
{
    const TPropInfo& p = GetPropInfo(obj, name);
    if (p.Kind != TPropKind::Float)
        kindError(obj, p);
    return p.GetFloat(obj);
}

void SetFloatProp(TObject& obj, QStringView name, double value)
{
    const TPropInfo& p = GetPropInfo(obj, name);
    if (p.Kind != TPropKind::Float)
        kindError(obj, p);
    if (!p.SetFloat)
        readOnlyError(obj, p);
    p.SetFloat(obj, value);
}

QString GetStrProp(const TObject& obj, QStringView name)
{
    const TPropInfo& p = GetPropInfo(obj, name);
    if (p.Kind != TPropKind::String)
        kindError(obj, p);
    return p.GetStr(obj);
}

void SetStrProp(TObject& obj, QStringView name, const QString& value)
{
    const TPropInfo& p = GetPropInfo(obj, name);
    if (p.Kind != TPropKind::String)
        kindError(obj, p);
    if (!p.SetStr)
        readOnlyError(obj, p);
    p.SetStr(obj, value);
}

TPersistent* GetObjectProp(const TObject& obj, QStringView name)
{
    const TPropInfo& p = GetPropInfo(obj, name);
    if (p.Kind != TPropKind::Object && p.Kind != TPropKind::Component)
        kindError(obj, p);
    return p.GetObj(obj);
}

QString GetEnumProp(const TObject& obj, QStringView name)
{
    const TPropInfo& p = GetPropInfo(obj, name);
    if (p.Kind != TPropKind::Enum || !p.EnumType)
        kindError(obj, p);
    // An ordinal without a name gives an empty string, not an error.
    return p.EnumType->NameOf(int(p.GetOrd(obj)));
}

void SetEnumProp(TObject& obj, QStringView name, const QString& value)
{
    const TPropInfo& p = GetPropInfo(obj, name);
    if (p.Kind != TPropKind::Enum || !p.EnumType)
        kindError(obj, p);
    const int v = p.EnumType->ValueOf(value);
    if (v < 0)
        throw EPropertyError(QStringLiteral("Invalid property value: %1").arg(value));
    // Goes through SetOrdProp so that a read-only property is refused there; an unknown value name
    // has already thrown above.
    SetOrdProp(obj, name, v);
}

bool IsStoredProp(const TObject& obj, const TPropInfo& prop)
{
    return !prop.Stored || prop.Stored(obj);
}

// Looks at the value only and ignores the stored rule, which PropShouldBeWritten adds.
bool IsDefaultPropValue(const TObject& obj, const TPropInfo& prop)
{
    if (prop.AlwaysWritten)
        return false;
    switch (prop.Kind) {
    case TPropKind::Float: {
        const double v = prop.GetFloat(obj);
        // Exact comparison: with a declared default of 1.5, a value of 1.5 is skipped and 0 is
        // written. NaN equals nothing, so it is always written.
        return v == prop.FloatDefault.value_or(0.0);
    }
    case TPropKind::String:
        return prop.GetStr(obj).isEmpty();
    case TPropKind::Strings:
        return prop.GetStrings(obj).isEmpty();
    case TPropKind::Object:
        return false;
    case TPropKind::Component:
        return prop.GetObj(obj) == nullptr;
    default:
        // Without a declared default this is false even for 0, so the ordinal gets written.
        return prop.Default.has_value() && prop.GetOrd(obj) == *prop.Default;
    }
}

bool PropShouldBeWritten(const TObject& obj, const TPropInfo& prop)
{
    return IsStoredProp(obj, prop) && !IsDefaultPropValue(obj, prop);
}

// Walks the source's list and matches by name and kind, so properties that the destination lacks
// or declares with another kind are skipped. Setters run in the source's property order, and
// neither defaults nor stored rules are consulted.
void CopyPublishedProperties(const TObject& source, TObject& dest)
{
    for (const TPropInfo& p : source.ClassInfo().Properties()) {
        const TPropInfo* d = dest.ClassInfo().FindProperty(p.Name);
        if (!d || d->Kind != p.Kind)
            continue;
        switch (p.Kind) {
        case TPropKind::Float:
            if (d->SetFloat)
                d->SetFloat(dest, p.GetFloat(source));
            break;
        case TPropKind::String:
            if (d->SetStr)
                d->SetStr(dest, p.GetStr(source));
            break;
        case TPropKind::Strings:
            if (d->SetStrings)
                d->SetStrings(dest, p.GetStrings(source));
            break;
        case TPropKind::Object: {
            TPersistent* s = p.GetObj(source);
            // A missing source sub-object leaves the destination's own one as it is.
            if (!s)
                break;
            // Without a setter, the contents are assigned into the sub-object the destination
            // already has; the pointer itself is not shared.
            if (d->SetObj)
                d->SetObj(dest, s);
            else if (TPersistent* own = d->GetObj(dest))
                own->Assign(s);
            break;
        }
        case TPropKind::Component:
            if (d->SetObj)
                d->SetObj(dest, p.GetObj(source));
            break;
        default:
            if (d->SetOrd)
                d->SetOrd(dest, p.GetOrd(source));
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------

namespace {
struct ColorIdent {
    // Red sits in the lowest byte, so 0x0000FF is clRed and 0xFF0000 is clBlue. System colours
    // have the top bit set and are therefore negative here.
    std::int32_t value;
    const char* name;
};
// The colour names the toolkit writes in its streams.
constexpr ColorIdent kColorIdents[] = {
    {0x000000, "clBlack"},   {0x000080, "clMaroon"},   {0x008000, "clGreen"},
    {0x008080, "clOlive"},   {0x800000, "clNavy"},     {0x800080, "clPurple"},
    {0x808000, "clTeal"},    {0x808080, "clGray"},     {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},     {0x00FF00, "clLime"},     {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},    {0xFF00FF, "clFuchsia"},  {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},   {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},   {0xA4A0A0, "clMedGray"},  {0x1FFFFFFF, "clNone"},
    {0x20000000, "clDefault"},
    {std::int32_t(0x80000000u | 0), "clScrollBar"},
    {std::int32_t(0x80000000u | 1), "clBackground"},
    {std::int32_t(0x80000000u | 2), "clActiveCaption"},
    {std::int32_t(0x80000000u | 3), "clInactiveCaption"},
    {std::int32_t(0x80000000u | 4), "clMenu"},
    {std::int32_t(0x80000000u | 5), "clWindow"},
    {std::int32_t(0x80000000u | 6), "clWindowFrame"},
    {std::int32_t(0x80000000u | 7), "clMenuText"},
    {std::int32_t(0x80000000u | 8), "clWindowText"},
    {std::int32_t(0x80000000u | 9), "clCaptionText"},
    {std::int32_t(0x80000000u | 10), "clActiveBorder"},
    {std::int32_t(0x80000000u | 11), "clInactiveBorder"},
    {std::int32_t(0x80000000u | 12), "clAppWorkSpace"},
    {std::int32_t(0x80000000u | 13), "clHighlight"},
    {std::int32_t(0x80000000u | 14), "clHighlightText"},
    {std::int32_t(0x80000000u | 15), "clBtnFace"},
    {std::int32_t(0x80000000u | 16), "clBtnShadow"},
    {std::int32_t(0x80000000u | 17), "clGrayText"},
    {std::int32_t(0x80000000u | 18), "clBtnText"},
    {std::int32_t(0x80000000u | 19), "clInactiveCaptionText"},
    {std::int32_t(0x80000000u | 20), "clBtnHighlight"},
    {std::int32_t(0x80000000u | 21), "cl3DDkShadow"},
    {std::int32_t(0x80000000u | 22), "cl3DLight"},
    {std::int32_t(0x80000000u | 23), "clInfoText"},
    {std::int32_t(0x80000000u | 24), "clInfoBk"},
};
}  // namespace

QString ColorToIdent(std::int32_t color)
{
    // Only an exact match counts; a system colour is not resolved to the plain colour it shows.
    for (const auto& c : kColorIdents)
        if (c.value == color)
            return QString::fromLatin1(c.name);
    return {};
}

// On an unknown name color is left untouched, so test the result before using it.
bool IdentToColor(QStringView ident, std::int32_t& color)
{
    for (const auto& c : kColorIdents)
        if (ident.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            color = c.value;
            return true;
        }
    return false;
}

}  // namespace duz
