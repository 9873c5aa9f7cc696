#include "chart/canvas/DuzStream.h"
#include "chart/canvas/DuzStreamBytes.h"
#include "platform/sys/ScopeExit.h"

#include <QBuffer>
#include <QIODevice>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace duz {


// ---------------------------------------------------------------------------------------
// 80-bit extended reals

void DoubleToExtended(double value, std::uint8_t out[10])
{
    std::memset(out, 0, 10);
    const bool negative = std::signbit(value);
    std::uint16_t exponent = 0;
    std::uint64_t mantissa = 0;
    if (std::isnan(value)) {
        exponent = 0x7FFF;
        mantissa = 0xC000000000000000ull;
    } else if (std::isinf(value)) {
        exponent = 0x7FFF;
        mantissa = 0x8000000000000000ull;
    } else if (value != 0.0) {
        int e = 0;
        const double m = std::frexp(std::fabs(value), &e);  // 0.5 <= m < 1
        mantissa = std::uint64_t(std::ldexp(m, 64));         // top bit set: explicit integer bit
        exponent = std::uint16_t(e - 1 + 16383);
    }
    for (int i = 0; i < 8; ++i)
        out[i] = std::uint8_t(mantissa >> (8 * i));
    out[8] = std::uint8_t(exponent & 0xFF);
    out[9] = std::uint8_t((exponent >> 8) | (negative ? 0x80 : 0));
}

double ExtendedToDouble(const std::uint8_t in[10])
{
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | in[i];
    const int exponent = in[8] | ((in[9] & 0x7F) << 8);
    const bool negative = in[9] & 0x80;
    double v;
    if (exponent == 0x7FFF)
        v = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                 : std::numeric_limits<double>::quiet_NaN();
    else if (mantissa == 0)
        v = 0.0;
    else
        v = std::ldexp(double(mantissa), exponent - 16383 - 63);
    return negative ? -v : v;
}

// ---------------------------------------------------------------------------------------

TWriter::TWriter(QIODevice& stream) : stream_(stream) {}

void TWriter::WriteBytes(const void* data, std::size_t count)
{
    if (stream_.write(static_cast<const char*>(data), qint64(count)) != qint64(count))
        throw EDuzError(QStringLiteral("Stream write error"));
}

void TWriter::WriteValue(TValueType value)
{
    const std::uint8_t b = value;
    WriteBytes(&b, 1);
}

using namespace stream_bytes;

void TWriter::WriteInteger(std::int64_t value)
{
    std::uint8_t buf[9];
    if (value >= -128 && value <= 127) {
        buf[0] = vaInt8;
        buf[1] = std::uint8_t(std::int8_t(value));
        WriteBytes(buf, 2);
    } else if (value >= -32768 && value <= 32767) {
        buf[0] = vaInt16;
        putLE<std::int16_t>(buf + 1, std::int16_t(value));
        WriteBytes(buf, 3);
    } else if (value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max()) {
        buf[0] = vaInt32;
        putLE<std::int32_t>(buf + 1, std::int32_t(value));
        WriteBytes(buf, 5);
    } else {
        buf[0] = vaInt64;
        putLE<std::int64_t>(buf + 1, value);
        WriteBytes(buf, 9);
    }
}

void TWriter::WriteBoolean(bool value)
{
    WriteValue(value ? vaTrue : vaFalse);
}

void TWriter::WriteString(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    bool ascii = true;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) > 0x7F) {
            ascii = false;
            break;
        }
    std::uint8_t len[4];
    if (ascii && utf8.size() <= 255) {
        WriteValue(vaString);
        const std::uint8_t n = std::uint8_t(utf8.size());
        WriteBytes(&n, 1);
        WriteBytes(utf8.constData(), std::size_t(utf8.size()));
    } else if (ascii) {
        WriteValue(vaLString);
        putLE<std::int32_t>(len, std::int32_t(utf8.size()));
        WriteBytes(len, 4);
        WriteBytes(utf8.constData(), std::size_t(utf8.size()));
    } else if (utf8.size() < value.size() * 2) {
        WriteValue(vaUTF8String);
        putLE<std::int32_t>(len, std::int32_t(utf8.size()));
        WriteBytes(len, 4);
        WriteBytes(utf8.constData(), std::size_t(utf8.size()));
    } else {
        WriteValue(vaWString);
        putLE<std::int32_t>(len, std::int32_t(value.size()));
        WriteBytes(len, 4);
        for (QChar ch : value) {
            std::uint8_t unit[2];
            putLE<std::uint16_t>(unit, ch.unicode());
            WriteBytes(unit, 2);
        }
    }
}

void TWriter::WriteIdent(const QString& ident)
{
    if (ident.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return WriteValue(vaFalse);
    if (ident.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return WriteValue(vaTrue);
    if (ident.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0)
        return WriteValue(vaNil);
    if (ident.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0)
        return WriteValue(vaNull);
    WriteValue(vaIdent);
    WriteStr(ident);
}

void TWriter::WriteFloat(double value, TFloatKind kind)
{
    switch (kind) {
    case TFloatKind::Single:
        return WriteSingle(float(value));
    case TFloatKind::Double:
        return WriteDouble(value);
    case TFloatKind::Extended: {
        std::uint8_t buf[11];
        buf[0] = vaExtended;
        DoubleToExtended(value, buf + 1);
        WriteBytes(buf, 11);
        return;
    }
    }
}

void TWriter::WriteSingle(float value)
{
    std::uint8_t buf[5];
    buf[0] = vaSingle;
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    putLE<std::uint32_t>(buf + 1, bits);
    WriteBytes(buf, 5);
}

void TWriter::WriteTagged64(TValueType tag, std::uint64_t bits)
{
    std::uint8_t buf[9];
    buf[0] = tag;
    putLE<std::uint64_t>(buf + 1, bits);
    WriteBytes(buf, 9);
}

void TWriter::WriteDouble(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    WriteTagged64(vaDouble, bits);
}

void TWriter::WriteCurrency(std::int64_t raw)
{
    WriteTagged64(vaCurrency, std::uint64_t(raw));
}

void TWriter::WriteDate(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    WriteTagged64(vaDate, bits);
}

void TWriter::WritePrefix(unsigned flags, std::int64_t childPos)
{
    flags &= 0x0F;
    if (flags == 0)
        return;
    const std::uint8_t prefix = std::uint8_t(0xF0 | flags);
    WriteBytes(&prefix, 1);
    if (flags & 0x02)
        WriteInteger(childPos);
}

void TWriter::WriteBinary(const QByteArray& data)
{
    std::uint8_t buf[5];
    buf[0] = vaBinary;
    putLE<std::int32_t>(buf + 1, std::int32_t(data.size()));
    WriteBytes(buf, 5);
    WriteBytes(data.constData(), std::size_t(data.size()));
}

void TWriter::WriteBinary(const std::function<void(QIODevice&)>& writeData)
{
    // Straight into a seekable stream, the length written afterwards: large values (a
    // series' points) are not copied through a buffer of their own.
    if (!stream_.isSequential()) {
        std::uint8_t head[5] = {vaBinary, 0, 0, 0, 0};
        WriteBytes(head, 5);
        const qint64 start = stream_.pos();
        writeData(stream_);
        const qint64 end = stream_.pos();
        if (end - start > std::numeric_limits<std::int32_t>::max())
            throw EDuzError(QStringLiteral("Binary value too large"));
        putLE<std::int32_t>(head + 1, std::int32_t(end - start));
        if (!stream_.seek(start - 4))
            throw EDuzError(QStringLiteral("Stream write error"));
        WriteBytes(head + 1, 4);
        if (!stream_.seek(end))
            throw EDuzError(QStringLiteral("Stream write error"));
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeData(buffer);
    buffer.close();
    WriteBinary(bytes);
}

void TWriter::WriteSet(unsigned value, const TEnumType& type)
{
    WriteValue(vaSet);
    for (int i = 0; i < type.Count() && i < 32; ++i)
        if (value & (1u << i))
            WriteStr(type.NameOf(i));
    WriteStr(QString());
}

void TWriter::WriteStrings(const QStringList& list)
{
    WriteListBegin();
    for (const QString& s : list)
        WriteString(s);
    WriteListEnd();
}

void TWriter::WriteStr(const QString& value)
{
    QByteArray utf8 = value.toUtf8();
    if (utf8.size() > 255)
        utf8.truncate(255);
    const std::uint8_t n = std::uint8_t(utf8.size());
    WriteBytes(&n, 1);
    WriteBytes(utf8.constData(), std::size_t(utf8.size()));
}

void TWriter::WritePropName(const QString& name)
{
    WriteStr(PropPath + name);
}

namespace {

// An owner (a series, a tool, the chart…) often starts the objects it holds (pens, fonts,
// gradients, frames, boxes…) at values other than their classes' declared defaults. Each
// such object is therefore compared with the same object of a new owner of the same
// class, the values the reader starts from: a value put back to the class's declared
// default is still written, and a value left out still means the owner's starting one,
// as in files written before. A component's own properties (and a collection item's)
// keep their declared defaults, and add the values its class starts otherwise.

bool ComparedByValue(const TPropInfo& prop)
{
    return prop.IsOrdinal() || prop.Kind == TPropKind::Float || prop.Kind == TPropKind::String
        || prop.Kind == TPropKind::Strings;
}

bool DiffersFromReference(const TObject& obj, const TObject& ref, const TPropInfo& prop)
{
    if (prop.AlwaysWritten)
        return true;
    switch (prop.Kind) {
    case TPropKind::Float: {
        const double v = prop.GetFloat(obj);
        const double r = prop.GetFloat(ref);
        return !(v == r || (std::isnan(v) && std::isnan(r)));
    }
    case TPropKind::String:
        return prop.GetStr(obj) != prop.GetStr(ref);
    case TPropKind::Strings:
        return prop.GetStrings(obj) != prop.GetStrings(ref);
    default:
        return prop.GetOrd(obj) != prop.GetOrd(ref);
    }
}

// One value of a property, whatever its kind.
struct TPropValue {
    std::int64_t Ord = 0;
    double Float = 0;
    QString Str;
    QStringList Strings;

    void Get(const TObject& obj, const TPropInfo& prop)
    {
        switch (prop.Kind) {
        case TPropKind::Float:
            Float = prop.GetFloat(obj);
            return;
        case TPropKind::String:
            Str = prop.GetStr(obj);
            return;
        case TPropKind::Strings:
            Strings = prop.GetStrings(obj);
            return;
        default:
            Ord = prop.GetOrd(obj);
            return;
        }
    }
    void Set(TObject& obj, const TPropInfo& prop) const
    {
        switch (prop.Kind) {
        case TPropKind::Float:
            return prop.SetFloat(obj, Float);
        case TPropKind::String:
            return prop.SetStr(obj, Str);
        case TPropKind::Strings:
            return prop.SetStrings(obj, Strings);
        default:
            return prop.SetOrd(obj, Ord);
        }
    }
};

bool Settable(const TPropInfo& prop)
{
    switch (prop.Kind) {
    case TPropKind::Float:
        return bool(prop.SetFloat);
    case TPropKind::String:
        return bool(prop.SetStr);
    case TPropKind::Strings:
        return bool(prop.SetStrings);
    default:
        return bool(prop.SetOrd);
    }
}

// A stored rule may leave a value out as its class's default (a point stored only away
// from 0, say) where the owner starts elsewhere: true when the rule keeps the reference's
// value and drops the object's for that value alone. The reference is a new owner's
// object, free to change; its value is put back.
bool DroppedAsDefault(const TObject& obj, const TPersistent& ref, const TPropInfo& prop)
{
    if (!prop.Stored || !Settable(prop) || !IsStoredProp(ref, prop))
        return false;
    auto& scratch = const_cast<TPersistent&>(ref);
    bool dropped = false;
    try {
        TPropValue own, value;
        own.Get(ref, prop);
        value.Get(obj, prop);
        value.Set(scratch, prop);
        dropped = !IsStoredProp(scratch, prop);
        own.Set(scratch, prop);
    } catch (const std::exception&) {
        dropped = false;
    }
    return dropped;
}

const TPersistent* SameClass(const TPersistent* ref, const TPersistent* instance)
{
    return ref && instance && &ref->ClassInfo() == &instance->ClassInfo() ? ref : nullptr;
}

}  // namespace

// Sets the reference object and how the object written now is compared with it, for the
// time of one object.
struct TWriter::ReferenceScope {
    ReferenceScope(TWriter& w, const TPersistent* ref, Comparison how)
        : w(w), savedRef(w.reference_), savedHow(w.comparison_)
    {
        w.reference_ = ref;
        w.comparison_ = ref ? how : Comparison::Declared;
    }
    ~ReferenceScope()
    {
        w.reference_ = savedRef;
        w.comparison_ = savedHow;
    }
    TWriter& w;
    const TPersistent* savedRef;
    Comparison savedHow;
};

void TWriter::WriteProperties(const TPersistent* instance)
{
    if (!instance)
        return;
    const TPersistent* ref = SameClass(reference_, instance);
    const Comparison how = ref ? comparison_ : Comparison::Declared;
    for (const TPropInfo& p : instance->ClassInfo().Properties()) {
        bool write = PropShouldBeWritten(*instance, p);
        if (how != Comparison::Declared && ComparedByValue(p)) {
            // Away from the reader's start: written, also where the class's default or
            // stored rule would leave the value out. A value stored by neither object is
            // not read at all (a new object may not hold it yet).
            const bool stored = IsStoredProp(*instance, p);
            const bool kept = (stored || (p.Stored && IsStoredProp(*ref, p))) && DiffersFromReference(*instance, *ref, p)
                && (stored || DroppedAsDefault(*instance, *ref, p));
            if (how == Comparison::Start)
                write = kept;
            else
                write = write || kept;
        }
        if (!write)
            continue;
        // A sub-object goes along with the reference's own, compared with it value by value.
        const TPersistent* refSub = ref && p.Kind == TPropKind::Object ? p.GetObj(*ref) : nullptr;
        const ReferenceScope scope(*this, refSub, Comparison::Start);
        WriteProperty(instance, p);
    }
    const ReferenceScope scope(*this, nullptr, Comparison::Declared);
    const_cast<TPersistent*>(instance)->DefineProperties(*this);
}

void TWriter::WriteProperty(const TPersistent* instance, const TPropInfo& prop)
{
    switch (prop.Kind) {
    case TPropKind::Integer:
    case TPropKind::Int64:
        WritePropName(prop.Name);
        WriteInteger(prop.GetOrd(*instance));
        return;
    case TPropKind::Boolean:
        WritePropName(prop.Name);
        WriteBoolean(prop.GetOrd(*instance) != 0);
        return;
    case TPropKind::Enum:
        WritePropName(prop.Name);
        WriteIdent(prop.EnumType->NameOf(int(prop.GetOrd(*instance))));
        return;
    case TPropKind::Set:
        WritePropName(prop.Name);
        WriteSet(unsigned(prop.GetOrd(*instance)), *prop.EnumType);
        return;
    case TPropKind::Color: {
        WritePropName(prop.Name);
        const auto color = std::int32_t(prop.GetOrd(*instance));
        const QString ident = ColorToIdent(color);
        if (ident.isEmpty())
            WriteInteger(color);
        else
            WriteIdent(ident);
        return;
    }
    case TPropKind::Float:
        WritePropName(prop.Name);
        WriteFloat(prop.GetFloat(*instance), prop.FloatKind);
        return;
    case TPropKind::String:
        WritePropName(prop.Name);
        WriteString(prop.GetStr(*instance));
        return;
    case TPropKind::Strings:
        WritePropName(prop.Name);
        WriteStrings(prop.GetStrings(*instance));
        return;
    case TPropKind::Component: {
        const auto* c = dynamic_cast<const TComponent*>(prop.GetObj(*instance));
        WritePropName(prop.Name);
        if (!c) {
            WriteValue(vaNil);
            return;
        }
        QString name = c->Name();
        if (c->Owner() && c->Owner() != Root && !c->Owner()->Name().isEmpty())
            name = c->Owner()->Name() + QLatin1Char('.') + name;
        WriteIdent(name);
        return;
    }
    case TPropKind::Object: {
        const TPersistent* sub = prop.GetObj(*instance);
        if (!sub)
            return;
        if (const auto* collection = dynamic_cast<const TCollection*>(sub)) {
            WritePropName(prop.Name);
            WriteCollection(collection);
            return;
        }
        const QString saved = PropPath;
        PropPath = PropPath + prop.Name + QLatin1Char('.');
        WriteProperties(sub);
        PropPath = saved;
        return;
    }
    }
}

void TWriter::WriteCollection(const TCollection* collection)
{
    WriteValue(vaCollection);
    const QString saved = PropPath;
    PropPath.clear();
    // The reader clears the collection and adds an item per record: the reference's
    // own collection (a new owner's, free to change) does the same, so that each item is
    // compared with a new item.
    auto* refCollection = const_cast<TCollection*>(dynamic_cast<const TCollection*>(SameClass(reference_, collection)));
    if (refCollection) {
        try {
            refCollection->Clear();
        } catch (const std::exception&) {
            refCollection = nullptr;
        }
    }
    for (int i = 0; i < collection->Count(); ++i) {
        const TPersistent* refItem = nullptr;
        if (refCollection) {
            try {
                refItem = refCollection->Add();
            } catch (const std::exception&) {
                refCollection = nullptr;
            }
        }
        WriteListBegin();
        {
            const ReferenceScope scope(*this, refItem, Comparison::Own);
            WriteProperties(collection->Items(i));
        }
        WriteListEnd();
    }
    PropPath = saved;
    WriteListEnd();
}

void TWriter::WriteSignature()
{
    WriteBytes("TPF0", 4);
}

void TWriter::WriteComponent(TComponent* component)
{
    WriteStr(component->ClassName());
    WriteStr(component->Name());
    const QString saved = PropPath;
    PropPath.clear();

    // A new component made as the reader makes it (same class, name and parent, in a
    // tree of new components that grows as this one is written) holds the values the
    // reader starts from.
    std::unique_ptr<TObject> owned;
    TComponent* fresh = nullptr;
    if (!component->ClassInfo().IsAbstract()) {
        try {
            TObject* made = CreateObject(component->ClassInfo(), shadowOwner_);
            fresh = dynamic_cast<TComponent*>(made);
            if (!shadowOwner_ || !fresh)
                owned.reset(made);
        } catch (const std::exception&) {
            fresh = nullptr;
        }
    }
    if (fresh) {
        try {
            if (!component->Name().isEmpty())
                fresh->SetName(component->Name());
        } catch (const std::exception&) {
        }
        try {
            fresh->SetLoading(true);
            if (shadowParent_) {
                fresh->SetParentComponent(shadowParent_);
                // What a record without values gives once read (the tree's root stays
                // loading while its children are made, as the reader's does).
                fresh->SetLoading(false);
            }
        } catch (const std::exception&) {
            fresh = nullptr;
        }
    }
    {
        // A component of a tree keeps its declared defaults and adds what its class
        // starts otherwise; the tree's root (read into an existing object, kept in place)
        // keeps its declared defaults alone.
        const ReferenceScope scope(*this, fresh, shadowParent_ ? Comparison::Own : Comparison::Declared);
        WriteProperties(component);
    }
    WriteListEnd();
    {
        const ReferenceScope scope(*this, nullptr, Comparison::Declared);
        TComponent* const savedOwner = shadowOwner_;
        TComponent* const savedParent = shadowParent_;
        shadowOwner_ = savedOwner ? savedOwner : fresh;
        shadowParent_ = fresh;
        const ScopeExit restore([&] {
            shadowOwner_ = savedOwner;
            shadowParent_ = savedParent;
        });
        component->GetChildren([this](TComponent* child) { WriteComponent(child); }, Root);
    }
    WriteListEnd();
    PropPath = saved;
    if (fresh) {
        try {
            fresh->SetLoading(false);
        } catch (const std::exception&) {
        }
    }
}

void TWriter::WriteRootComponent(TComponent* root)
{
    Root = root;
    WriteSignature();
    WriteComponent(root);
}

void TWriter::DefineProperty(const QString& name, const std::function<void(TReader&)>&,
                             const std::function<void(TWriter&)>& writeData, bool hasData)
{
    if (!hasData || !writeData)
        return;
    WritePropName(name);
    writeData(*this);
}

void TWriter::DefineBinaryProperty(const QString& name, const std::function<void(QIODevice&)>&,
                                   const std::function<void(QIODevice&)>& writeData, bool hasData)
{
    if (!hasData || !writeData)
        return;
    WritePropName(name);
    WriteBinary(writeData);
}

}  // namespace duz
