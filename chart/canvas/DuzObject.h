// The chart library's object model: run-time classes with a name, a parent class and a
// table of published properties, and a registry that finds classes by name.
//
// Every chart class that is stored in chart files, themed, animated or edited declares
// its published properties once, in a static Publish(TPublisher&) function:
//
//     void TDuzPen::Publish(TPublisher& p)
//     {
//         auto b = p.For<TDuzPen>();
//         b.Color("Color", &TDuzPen::GetColor, &TDuzPen::SetColor).Default(clBlack);
//         b.Integer("Width", &TDuzPen::GetWidth, &TDuzPen::SetWidth)
//             .Stored([](const TDuzPen& o) { return o.Width() != o.DefaultWidth; });
//     }
//     DUZ_IMPLEMENT_CLASS(TDuzPen, TPersistent)
//
// A descendant that publishes a property of the same name replaces the inherited entry
// in place (the inherited position in the stream order is kept), which is how a class
// changes the declared default of a property it inherits.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace duz {


class TObject;
class TPersistent;
class TComponent;
class TPublisher;
struct TClassInfo;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Errors of the object model, in the toolkit's spirit: one class per kind of failure,
// each with a readable message.
class EDuzError : public std::runtime_error {
public:
    explicit EDuzError(const QString& message);
    QString Message() const;
};
class EConvertErrorObj : public EDuzError {  // an assignment between unrelated classes
public:
    using EDuzError::EDuzError;
};
class EClassNotFound : public EDuzError {
public:
    using EDuzError::EDuzError;
};
class EPropertyError : public EDuzError {  // unknown property, wrong kind, read-only
public:
    using EDuzError::EDuzError;
};
class EAbstractError : public EDuzError {  // an abstract operation was called
public:
    EAbstractError();
};
class EReadError : public EDuzError {  // a property stream could not be read
public:
    using EDuzError::EDuzError;
};

// ---------------------------------------------------------------------------------------
// Enumeration and set types

// Names of an enumeration's values, in ordinal order (the first name has ordinal 0).
struct TEnumType {
    const char* Name;
    std::vector<const char*> Names;

    int Count() const { return int(Names.size()); }
    QString NameOf(int value) const;  // empty when out of range
    int ValueOf(QStringView name) const;  // case-insensitive; -1 when unknown
};

// ---------------------------------------------------------------------------------------
// Published properties

enum class TPropKind {
    Integer,    // 32-bit integer
    Int64,
    Boolean,
    Enum,       // ordinal of an enumeration (EnumType names the values)
    Set,        // bit mask over an enumeration (bit n = value n)
    Color,      // TColor, streamed as a colour name where one exists
    Float,      // FloatKind says how the stream writes it
    String,
    Object,     // an owned sub-object (persistent), streamed by dotted names
    Component,  // a reference to another component, streamed by name
    Strings,    // a list of texts
};

enum class TFloatKind { Single, Double, Extended };

struct TPropInfo {
    QString Name;
    TPropKind Kind = TPropKind::Integer;
    const TEnumType* EnumType = nullptr;   // Enum and Set
    TFloatKind FloatKind = TFloatKind::Double;
    const TClassInfo* ObjectClass = nullptr;  // declared class of Object/Component

    // Declared default of an ordinal property (Integer, Boolean, Enum, Set, Color):
    // the value is not written when it equals the default. Without a declared default
    // an ordinal is always written. Floats and strings are not written when 0 / empty
    // unless FloatDefault says otherwise.
    std::optional<std::int64_t> Default;
    std::optional<double> FloatDefault;
    bool AlwaysWritten = false;
    // The stored rule; empty means "stored".
    std::function<bool(const TObject&)> Stored;

    std::function<std::int64_t(const TObject&)> GetOrd;
    std::function<void(TObject&, std::int64_t)> SetOrd;
    std::function<double(const TObject&)> GetFloat;
    std::function<void(TObject&, double)> SetFloat;
    std::function<QString(const TObject&)> GetStr;
    std::function<void(TObject&, const QString&)> SetStr;
    std::function<QStringList(const TObject&)> GetStrings;
    std::function<void(TObject&, const QStringList&)> SetStrings;
    std::function<TPersistent*(const TObject&)> GetObj;  // may create the sub-object
    std::function<void(TObject&, TPersistent*)> SetObj;   // Object: assigns; Component: links

    bool IsOrdinal() const;
    bool IsReadOnly() const;
};

// The published properties of one class, built by its Publish function.
class TPublisher {
public:
    template <class C>
    class Builder;

    template <class C>
    Builder<C> For() { return Builder<C>(*this); }

    std::vector<TPropInfo>& Props() { return props_; }
    TPropInfo& Add(TPropInfo info);  // replaces an entry of the same name
    void Remove(QStringView name);   // for classes that hide an inherited property
    // Moves the named entries, in the order given, behind all others; names that are not
    // published are skipped. For classes that list inherited properties among their own.
    void Arrange(std::initializer_list<const char*> names);

private:
    std::vector<TPropInfo> props_;
};

// Fluent wrapper of the entry just added.
class TPropRef {
public:
    explicit TPropRef(TPropInfo& p) : p_(p) {}
    TPropRef& Default(std::int64_t v)
    {
        // A real's default is a real: kept where the writer compares reals.
        if (p_.Kind == TPropKind::Float)
            p_.FloatDefault = double(v);
        else
            p_.Default = v;
        return *this;
    }
    TPropRef& FloatDefault(double v)
    {
        p_.FloatDefault = v;
        return *this;
    }
    TPropRef& NoDefault()
    {
        p_.Default.reset();
        return *this;
    }
    // Written whatever its value (also 0 for reals and the empty text).
    TPropRef& Always()
    {
        p_.Default.reset();
        p_.AlwaysWritten = true;
        return *this;
    }
    TPropRef& Kind(TFloatKind k)
    {
        p_.FloatKind = k;
        return *this;
    }
    template <class C, class F>
    TPropRef& StoredBy(F f)
    {
        p_.Stored = [f](const TObject& o) { return bool(f(static_cast<const C&>(o))); };
        return *this;
    }
    TPropRef& NeverStored()
    {
        p_.Stored = [](const TObject&) { return false; };
        return *this;
    }
    TPropInfo& Info() { return p_; }

private:
    TPropInfo& p_;
};

template <class C>
class TPublisher::Builder {
public:
    explicit Builder(TPublisher& p) : p_(p) {}

    // Getter: callable on const C& (member function pointer or lambda).
    // Setter: callable on (C&, value) or nullptr for read-only properties.
    template <class G, class S>
    TPropRef Integer(const char* name, G get, S set)
    {
        return Ord(name, TPropKind::Integer, nullptr, get, set);
    }
    template <class G, class S>
    TPropRef Int64(const char* name, G get, S set)
    {
        return Ord(name, TPropKind::Int64, nullptr, get, set);
    }
    template <class G, class S>
    TPropRef Boolean(const char* name, G get, S set)
    {
        return Ord(name, TPropKind::Boolean, nullptr, get, set);
    }
    template <class G, class S>
    TPropRef Color(const char* name, G get, S set)
    {
        return Ord(name, TPropKind::Color, nullptr, get, set);
    }
    template <class G, class S>
    TPropRef Enum(const char* name, const TEnumType& type, G get, S set)
    {
        return Ord(name, TPropKind::Enum, &type, get, set);
    }
    template <class G, class S>
    TPropRef Set(const char* name, const TEnumType& type, G get, S set)
    {
        return Ord(name, TPropKind::Set, &type, get, set);
    }
    template <class G, class S>
    TPropRef Float(const char* name, G get, S set, TFloatKind kind = TFloatKind::Double)
    {
        TPropInfo info;
        info.Name = QString::fromLatin1(name);
        info.Kind = TPropKind::Float;
        info.FloatKind = kind;
        info.GetFloat = [get](const TObject& o) { return double(std::invoke(get, static_cast<const C&>(o))); };
        if constexpr (!std::is_null_pointer_v<S>)
            info.SetFloat = [set](TObject& o, double v) { std::invoke(set, static_cast<C&>(o), v); };
        return TPropRef(p_.Add(std::move(info)));
    }
    template <class G, class S>
    TPropRef String(const char* name, G get, S set)
    {
        TPropInfo info;
        info.Name = QString::fromLatin1(name);
        info.Kind = TPropKind::String;
        info.GetStr = [get](const TObject& o) { return QString(std::invoke(get, static_cast<const C&>(o))); };
        if constexpr (!std::is_null_pointer_v<S>)
            info.SetStr = [set](TObject& o, const QString& v) { std::invoke(set, static_cast<C&>(o), v); };
        return TPropRef(p_.Add(std::move(info)));
    }
    template <class G, class S>
    TPropRef Strings(const char* name, G get, S set)
    {
        TPropInfo info;
        info.Name = QString::fromLatin1(name);
        info.Kind = TPropKind::Strings;
        info.GetStrings = [get](const TObject& o) {
            return QStringList(std::invoke(get, static_cast<const C&>(o)));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            info.SetStrings = [set](TObject& o, const QStringList& v) { std::invoke(set, static_cast<C&>(o), v); };
        return TPropRef(p_.Add(std::move(info)));
    }
    // An owned sub-object. The getter returns it (creating it on first read where the
    // class does so); the setter assigns a copy of the given object into the owner's own.
    template <class T, class G, class S>
    TPropRef Object(const char* name, G get, S set)
    {
        TPropInfo info;
        info.Name = QString::fromLatin1(name);
        info.Kind = TPropKind::Object;
        info.ObjectClass = &T::StaticClassInfo();
        info.GetObj = [get](const TObject& o) -> TPersistent* {
            return std::invoke(get, const_cast<C&>(static_cast<const C&>(o)));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            info.SetObj = [set](TObject& o, TPersistent* v) {
                std::invoke(set, static_cast<C&>(o), dynamic_cast<T*>(v));
            };
        return TPropRef(p_.Add(std::move(info)));
    }
    // A reference to another component (not owned).
    template <class T, class G, class S>
    TPropRef Component(const char* name, G get, S set)
    {
        TPropInfo info;
        info.Name = QString::fromLatin1(name);
        info.Kind = TPropKind::Component;
        info.ObjectClass = &T::StaticClassInfo();
        info.GetObj = [get](const TObject& o) -> TPersistent* {
            return std::invoke(get, static_cast<const C&>(o));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            info.SetObj = [set](TObject& o, TPersistent* v) {
                std::invoke(set, static_cast<C&>(o), dynamic_cast<T*>(v));
            };
        return TPropRef(p_.Add(std::move(info)));
    }

private:
    template <class G, class S>
    TPropRef Ord(const char* name, TPropKind kind, const TEnumType* type, G get, S set)
    {
        TPropInfo info;
        info.Name = QString::fromLatin1(name);
        info.Kind = kind;
        info.EnumType = type;
        info.GetOrd = [get](const TObject& o) {
            return std::int64_t(std::invoke(get, static_cast<const C&>(o)));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            info.SetOrd = [set](TObject& o, std::int64_t v) { CallSet(set, static_cast<C&>(o), v); };
        return TPropRef(p_.Add(std::move(info)));
    }
    // Converts the stored integer to the setter's parameter type (an enum, bool, int…).
    template <class S>
    static void CallSet(S set, C& o, std::int64_t v)
    {
        if constexpr (std::is_member_function_pointer_v<S>) {
            CallMember(set, o, v);
        } else if constexpr (std::is_invocable_v<S&, C&, std::int64_t>) {
            std::invoke(set, o, v);
        } else {
            // A lambda taking the value as its own type (an enumeration, a bool…).
            using Arg = std::remove_cv_t<std::remove_reference_t<typename SecondArg<decltype(&S::operator())>::type>>;
            std::invoke(set, o, static_cast<Arg>(v));
        }
    }
    template <class F>
    struct SecondArg;
    template <class R, class K, class A0, class A1>
    struct SecondArg<R (K::*)(A0, A1) const> {
        using type = A1;
    };
    template <class R, class K, class A0, class A1>
    struct SecondArg<R (K::*)(A0, A1)> {
        using type = A1;
    };
    template <class R, class K, class A>
    static void CallMember(R (K::*set)(A), C& o, std::int64_t v)
    {
        using Arg = std::remove_cv_t<std::remove_reference_t<A>>;
        (o.*set)(static_cast<Arg>(v));
    }

    TPublisher& p_;
};

// ---------------------------------------------------------------------------------------
// Run-time classes

struct TClassInfo {
    const char* Name;
    const TClassInfo* Parent;
    // Creates an instance; nullptr for abstract classes. Components receive their owner,
    // everything else ignores it.
    TObject* (*Factory)(TComponent* owner);
    void (*Publish)(TPublisher&);

    QString ClassName() const { return QString::fromLatin1(Name); }
    bool InheritsFrom(const TClassInfo& ancestor) const;
    bool IsAbstract() const { return Factory == nullptr; }
    // All published properties: inherited ones first, in declaration order.
    const std::vector<TPropInfo>& Properties() const;
    const TPropInfo* FindProperty(QStringView name) const;  // case-insensitive

    // Built on first use (kept public so that class infos stay aggregates).
    mutable std::shared_ptr<const std::vector<TPropInfo>> cache_ = {};
};

// Creates an object of a class, or nullptr when the class is abstract.
TObject* CreateObject(const TClassInfo& cls, TComponent* owner = nullptr);

// Class registry by name (the chart file creates series, tools and filters through it).
// Registering a class twice is harmless; names compare case-insensitively.
void RegisterClass(const TClassInfo& cls);
void UnRegisterClass(const TClassInfo& cls);
const TClassInfo* FindClass(QStringView name);       // nullptr when not registered
const TClassInfo& GetClassByName(QStringView name);  // throws EClassNotFound

class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    static const TClassInfo& StaticClassInfo();
    static void PublishOwn(TPublisher&) {}
    virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
    QString ClassName() const { return ClassInfo().ClassName(); }
    bool InheritsFrom(const TClassInfo& cls) const { return ClassInfo().InheritsFrom(cls); }
};

// In a class body: declares the run-time class of ThisClass.
#define DUZ_CLASS(ThisClass)                                                                         \
public:                                                                                              \
    static const ::duz::TClassInfo& StaticClassInfo();                                               \
    const ::duz::TClassInfo& ClassInfo() const override { return ThisClass::StaticClassInfo(); }     \
                                                                                         \
private:

namespace duz_detail {
template <class T>
TObject* Create(TComponent* owner)
{
    if constexpr (std::is_abstract_v<T>)
        return nullptr;
    else if constexpr (std::is_constructible_v<T, TComponent*>)
        return new T(owner);
    else if constexpr (std::is_default_constructible_v<T>)
        return new T();
    else
        return nullptr;
}
}  // namespace duz_detail

// In a source file: defines the run-time class. The class's static Publish(TPublisher&),
// when it has one of its own, lists its published properties.
#define DUZ_IMPLEMENT_CLASS(ThisClass, BaseClass)                                               \
    const ::duz::TClassInfo& ThisClass::StaticClassInfo()                                              \
    {                                                                                                  \
        static const ::duz::TClassInfo info{#ThisClass, &BaseClass::StaticClassInfo(),                 \
                                            &::duz::duz_detail::Create<ThisClass>, &ThisClass::PublishOwn}; \
        return info;                                                                                   \
    }
// Same with an explicit factory (for classes whose constructor needs arguments).
#define DUZ_IMPLEMENT_CLASS_F(ThisClass, BaseClass, FactoryFn)                                  \
    const ::duz::TClassInfo& ThisClass::StaticClassInfo()                                         \
    {                                                                                             \
        static const ::duz::TClassInfo info{#ThisClass, &BaseClass::StaticClassInfo(), FactoryFn,  \
                                            &ThisClass::PublishOwn};                              \
        return info;                                                                              \
    }

// In a class body, next to DUZ_CLASS: the class publishes properties of its own through
// `static void Publish(TPublisher&)`, defined in its source file. A class without this
// macro inherits its parent's list unchanged.
#define DUZ_PUBLISH                                                     \
public:                                                                 \
    static void Publish(::duz::TPublisher& p);                          \
    static void PublishOwn(::duz::TPublisher& p) { Publish(p); }        \
                                                          \
private:

// ---------------------------------------------------------------------------------------
// Generic property access by name (themes, animations, editors, the chart file)

const TPropInfo& GetPropInfo(const TObject& obj, QStringView name);  // throws EPropertyError
std::int64_t GetOrdProp(const TObject& obj, QStringView name);
void SetOrdProp(TObject& obj, QStringView name, std::int64_t value);
double GetFloatProp(const TObject& obj, QStringView name);
void SetFloatProp(TObject& obj, QStringView name, double value);
QString GetStrProp(const TObject& obj, QStringView name);
void SetStrProp(TObject& obj, QStringView name, const QString& value);
TPersistent* GetObjectProp(const TObject& obj, QStringView name);
// Enumeration properties by value name ("psDash").
QString GetEnumProp(const TObject& obj, QStringView name);
void SetEnumProp(TObject& obj, QStringView name, const QString& value);

// The stored rule alone (the class's "stored" clause).
bool IsStoredProp(const TObject& obj, const TPropInfo& prop);
// The value equals the declared default (ordinals), 0 (floats without default) or the
// empty text; object properties are never "default".
bool IsDefaultPropValue(const TObject& obj, const TPropInfo& prop);
// What the chart file writes: stored and not at its default.
bool PropShouldBeWritten(const TObject& obj, const TPropInfo& prop);

// Copies every published, writable simple property of Source into Dest (both of the same
// class family); sub-objects are copied recursively. Used where an object "copies the
// settings" of another without naming them.
void CopyPublishedProperties(const TObject& source, TObject& dest);

// Colour names as the chart file writes them ("clRed"); empty when the colour has none.
QString ColorToIdent(std::int32_t color);
bool IdentToColor(QStringView ident, std::int32_t& color);

}  // namespace duz
