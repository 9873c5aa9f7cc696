#include "chart/canvas/DuzStream.h"
#include "chart/canvas/DuzStreamBytes.h"
#include "platform/sys/ScopeExit.h"

#include <QBuffer>
#include <QIODevice>

#include <cmath>
#include <cstring>
#include <limits>

namespace duz {

using namespace stream_bytes;

// ---------------------------------------------------------------------------------------

TReader::TReader(QIODevice& stream) : stream_(stream)
{
    FindComponentByName = [this](const QString& name) -> TComponent* {
        return Root ? Root->FindComponent(name) : nullptr;
    };
}

void TReader::ReadBytes(void* data, std::size_t count)
{
    if (stream_.read(static_cast<char*>(data), qint64(count)) != qint64(count))
        throw EReadError(QStringLiteral("Stream read error"));
}

TValueType TReader::NextValue()
{
    char c = 0;
    if (stream_.peek(&c, 1) != 1)
        throw EReadError(QStringLiteral("Stream read error"));
    return TValueType(static_cast<std::uint8_t>(c));
}

TValueType TReader::ReadValue()
{
    std::uint8_t b = 0;
    ReadBytes(&b, 1);
    return TValueType(b);
}

void TReader::CheckValue(TValueType expected)
{
    if (ReadValue() != expected)
        throw EReadError(QStringLiteral("Invalid property value"));
}

bool TReader::EndOfList()
{
    return NextValue() == vaNull;
}

std::int64_t TReader::ReadInteger()
{
    std::uint8_t buf[8];
    switch (ReadValue()) {
    case vaInt8:
        ReadBytes(buf, 1);
        return std::int8_t(buf[0]);
    case vaInt16:
        ReadBytes(buf, 2);
        return getLE<std::int16_t>(buf);
    case vaInt32:
        ReadBytes(buf, 4);
        return getLE<std::int32_t>(buf);
    case vaInt64:
        ReadBytes(buf, 8);
        return getLE<std::int64_t>(buf);
    default:
        throw EReadError(QStringLiteral("Invalid property value"));
    }
}

bool TReader::ReadBoolean()
{
    switch (ReadValue()) {
    case vaTrue:
        return true;
    case vaFalse:
        return false;
    default:
        throw EReadError(QStringLiteral("Invalid property value"));
    }
}

QString TReader::ReadString()
{
    std::uint8_t buf[4];
    switch (ReadValue()) {
    case vaString: {
        std::uint8_t n = 0;
        ReadBytes(&n, 1);
        QByteArray bytes(n, '\0');
        ReadBytes(bytes.data(), n);
        return QString::fromUtf8(bytes);
    }
    case vaLString:
    case vaUTF8String: {
        ReadBytes(buf, 4);
        const auto n = getLE<std::int32_t>(buf);
        if (n < 0 || n > stream_.bytesAvailable())
            throw EReadError(QStringLiteral("Stream read error"));
        QByteArray bytes(n, '\0');
        ReadBytes(bytes.data(), std::size_t(n));
        return QString::fromUtf8(bytes);
    }
    case vaWString: {
        ReadBytes(buf, 4);
        const auto n = getLE<std::int32_t>(buf);
        if (n < 0 || qint64(n) * 2 > stream_.bytesAvailable())
            throw EReadError(QStringLiteral("Stream read error"));
        QString s;
        s.reserve(n);
        for (int i = 0; i < n; ++i) {
            ReadBytes(buf, 2);
            s.append(QChar(getLE<std::uint16_t>(buf)));
        }
        return s;
    }
    default:
        throw EReadError(QStringLiteral("Invalid property value"));
    }
}

QString TReader::ReadIdent()
{
    switch (ReadValue()) {
    case vaIdent:
        return ReadStr();
    case vaFalse:
        return QStringLiteral("False");
    case vaTrue:
        return QStringLiteral("True");
    case vaNil:
        return QStringLiteral("nil");
    case vaNull:
        return QStringLiteral("Null");
    default:
        throw EReadError(QStringLiteral("Invalid property value"));
    }
}

double TReader::ReadFloat()
{
    std::uint8_t buf[10];
    switch (NextValue()) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
        return double(ReadInteger());
    default:
        break;
    }
    switch (ReadValue()) {
    case vaExtended:
        ReadBytes(buf, 10);
        return ExtendedToDouble(buf);
    case vaSingle: {
        ReadBytes(buf, 4);
        const auto bits = getLE<std::uint32_t>(buf);
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    case vaDouble:
    case vaDate: {
        ReadBytes(buf, 8);
        const auto bits = getLE<std::uint64_t>(buf);
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    case vaCurrency:
        ReadBytes(buf, 8);
        return double(getLE<std::int64_t>(buf)) / 10000.0;
    default:
        throw EReadError(QStringLiteral("Invalid property value"));
    }
}

QByteArray TReader::ReadBinary()
{
    CheckValue(vaBinary);
    std::uint8_t buf[4];
    ReadBytes(buf, 4);
    const auto n = getLE<std::int32_t>(buf);
    if (n < 0 || n > stream_.bytesAvailable())
        throw EReadError(QStringLiteral("Stream read error"));
    QByteArray bytes(n, '\0');
    ReadBytes(bytes.data(), std::size_t(n));
    return bytes;
}

unsigned TReader::ReadSet(const TEnumType& type)
{
    CheckValue(vaSet);
    unsigned result = 0;
    for (;;) {
        const QString name = ReadStr();
        if (name.isEmpty())
            return result;
        const int v = type.ValueOf(name);
        if (v < 0 || v >= 32)
            throw EReadError(QStringLiteral("Invalid property value"));
        result |= 1u << v;
    }
}

QStringList TReader::ReadStrings()
{
    ReadListBegin();
    QStringList list;
    while (!EndOfList())
        list << ReadString();
    ReadListEnd();
    return list;
}

QString TReader::ReadStr()
{
    std::uint8_t n = 0;
    ReadBytes(&n, 1);
    QByteArray bytes(n, '\0');
    ReadBytes(bytes.data(), n);
    return QString::fromUtf8(bytes);
}

void TReader::SkipValue()
{
    std::uint8_t buf[10];
    switch (ReadValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        return;
    case vaList:
        while (!EndOfList())
            SkipValue();
        ReadListEnd();
        return;
    case vaInt8:
        ReadBytes(buf, 1);
        return;
    case vaInt16:
        ReadBytes(buf, 2);
        return;
    case vaInt32:
    case vaSingle:
        ReadBytes(buf, 4);
        return;
    case vaInt64:
    case vaDouble:
    case vaDate:
    case vaCurrency:
        ReadBytes(buf, 8);
        return;
    case vaExtended:
        ReadBytes(buf, 10);
        return;
    case vaString:
    case vaIdent:
        ReadStr();
        return;
    case vaLString:
    case vaUTF8String:
    case vaBinary: {
        ReadBytes(buf, 4);
        const auto n = getLE<std::int32_t>(buf);
        if (n < 0 || n > stream_.bytesAvailable())
            throw EReadError(QStringLiteral("Stream read error"));
        stream_.skip(n);
        return;
    }
    case vaWString: {
        ReadBytes(buf, 4);
        const auto n = getLE<std::int32_t>(buf);
        if (n < 0 || qint64(n) * 2 > stream_.bytesAvailable())
            throw EReadError(QStringLiteral("Stream read error"));
        stream_.skip(qint64(n) * 2);
        return;
    }
    case vaSet:
        while (!ReadStr().isEmpty()) {
        }
        return;
    case vaCollection:
        while (!EndOfList()) {
            const TValueType t = NextValue();
            if (t == vaInt8 || t == vaInt16 || t == vaInt32)
                ReadInteger();
            ReadListBegin();
            while (!EndOfList()) {
                ReadStr();
                SkipValue();
            }
            ReadListEnd();
        }
        ReadListEnd();
        return;
    default:
        throw EReadError(QStringLiteral("Invalid property value"));
    }
}

void TReader::ReadProperty(TPersistent* instance)
{
    const QString fullName = ReadStr();
    const QStringList parts = fullName.split(QLatin1Char('.'));
    TPersistent* target = instance;
    for (int i = 0; i + 1 < parts.size() && target; ++i) {
        const TPropInfo* p = target->ClassInfo().FindProperty(parts[i]);
        if (!p || p->Kind != TPropKind::Object) {
            target = nullptr;
            break;
        }
        target = p->GetObj(*target);
    }
    const QString name = parts.last();
    bool done = false;
    if (target) {
        if (const TPropInfo* p = target->ClassInfo().FindProperty(name)) {
            ReadPropValue(target, *p);
            done = true;
        } else {
            const QString savedName = propName_;
            const bool savedHandled = propHandled_;
            propName_ = name;
            propHandled_ = false;
            target->DefineProperties(*this);
            done = propHandled_;
            propName_ = savedName;
            propHandled_ = savedHandled;
        }
    }
    if (done)
        return;
    const QString message = QStringLiteral("Error reading %1.%2: Property %2 does not exist")
                                .arg(instance->GetNamePath(), fullName);
    if (!Error(message))
        throw EReadError(message);
    SkipValue();
}

void TReader::ReadProperties(TPersistent* instance)
{
    while (!EndOfList())
        ReadProperty(instance);
    ReadListEnd();
}

void TReader::ReadPropValue(TPersistent* instance, const TPropInfo& prop)
{
    if (prop.IsReadOnly() && prop.Kind != TPropKind::Object) {
        const QString message = QStringLiteral("Property %1 is read-only").arg(prop.Name);
        if (!Error(message))
            throw EReadError(message);
        SkipValue();
        return;
    }
    switch (prop.Kind) {
    case TPropKind::Integer:
    case TPropKind::Int64:
        prop.SetOrd(*instance, ReadInteger());
        return;
    case TPropKind::Boolean:
        prop.SetOrd(*instance, ReadBoolean() ? 1 : 0);
        return;
    case TPropKind::Enum: {
        const QString ident = ReadIdent();
        const int v = prop.EnumType->ValueOf(ident);
        if (v < 0)
            throw EReadError(QStringLiteral("Invalid property value: %1").arg(ident));
        prop.SetOrd(*instance, v);
        return;
    }
    case TPropKind::Set:
        prop.SetOrd(*instance, ReadSet(*prop.EnumType));
        return;
    case TPropKind::Color: {
        if (NextValue() == vaIdent) {
            const QString ident = ReadIdent();
            std::int32_t color = 0;
            if (!IdentToColor(ident, color))
                throw EReadError(QStringLiteral("Invalid property value: %1").arg(ident));
            prop.SetOrd(*instance, color);
            return;
        }
        prop.SetOrd(*instance, std::int32_t(ReadInteger()));
        return;
    }
    case TPropKind::Float:
        prop.SetFloat(*instance, ReadFloat());
        return;
    case TPropKind::String:
        prop.SetStr(*instance, ReadString());
        return;
    case TPropKind::Strings:
        prop.SetStrings(*instance, ReadStrings());
        return;
    case TPropKind::Component: {
        const QString ident = ReadIdent();
        if (ident == QLatin1String("nil")) {
            prop.SetObj(*instance, nullptr);
            return;
        }
        if (TComponent* c = FindComponentByName(ident)) {
            prop.SetObj(*instance, c);
            return;
        }
        fixups_.push_back({instance, &prop, ident});
        return;
    }
    case TPropKind::Object: {
        const TValueType next = NextValue();
        if (next == vaCollection) {
            ReadValue();
            auto* collection = dynamic_cast<TCollection*>(prop.GetObj(*instance));
            if (!collection)
                throw EReadError(QStringLiteral("Invalid property value"));
            ReadCollection(collection);
            return;
        }
        if (next == vaNil) {
            ReadValue();
            if (prop.SetObj)
                prop.SetObj(*instance, nullptr);
            return;
        }
        throw EReadError(QStringLiteral("Invalid property value"));
    }
    }
}

void TReader::ReadCollection(TCollection* collection)
{
    collection->BeginUpdate();
    {
        const ScopeExit restore([&] { collection->EndUpdate(); });
        if (!EndOfList())
            collection->Clear();
        while (!EndOfList()) {
            const TValueType t = NextValue();
            if (t == vaInt8 || t == vaInt16 || t == vaInt32)
                ReadInteger();
            ReadListBegin();
            TCollectionItem* item = collection->Add();
            ReadProperties(item);
        }
        ReadListEnd();
    }
}

void TReader::ReadSignature()
{
    char sig[4];
    ReadBytes(sig, 4);
    if (std::memcmp(sig, "TPF0", 4) != 0)
        throw EReadError(QStringLiteral("Invalid stream format"));
}

namespace {
// Component records may start with a flags byte (0xF0 | flags) and a child position.
void skipPrefix(TReader& r)
{
    const auto next = std::uint8_t(r.NextValue());
    if ((next & 0xF0) != 0xF0)
        return;
    r.ReadValue();
    if (next & 0x02)
        r.ReadInteger();
}
}  // namespace

void TReader::ReadChildren(TComponent* parent)
{
    while (!EndOfList()) {
        skipPrefix(*this);
        const QString className = ReadStr();
        const QString name = ReadStr();
        const TClassInfo& cls = GetClassByName(className);
        TComponent* child = Root ? Root->FindComponent(name) : nullptr;
        if (!child || !child->InheritsFrom(cls)) {
            child = dynamic_cast<TComponent*>(CreateObject(cls, Root));
            if (!child)
                throw EReadError(QStringLiteral("Cannot create a component of class %1").arg(className));
            if (!name.isEmpty())
                child->SetName(name);
        }
        child->SetLoading(true);
        child->SetParentComponent(parent);
        ReadProperties(child);
        ReadChildren(child);
        child->SetLoading(false);
    }
    ReadListEnd();
}

void TReader::ReadComponent(TComponent* component)
{
    skipPrefix(*this);
    ReadStr();  // the class name: the stream is read into the component given
    ReadStr();  // its name
    component->SetLoading(true);
    {
        const ScopeExit restore([&] { component->SetLoading(false); });
        ReadProperties(component);
        ReadChildren(component);
    }
}

void TReader::ReadRootComponent(TComponent* root)
{
    Root = root;
    ReadSignature();
    fixups_.clear();
    ReadComponent(root);
    ResolveFixups();
}

void TReader::ResolveFixups()
{
    for (const Fixup& f : fixups_)
        if (TComponent* c = FindComponentByName(f.name))
            f.prop->SetObj(*f.instance, c);
    fixups_.clear();
}

void TReader::DefineProperty(const QString& name, const std::function<void(TReader&)>& readData,
                             const std::function<void(TWriter&)>&, bool)
{
    if (propHandled_ || !readData || name.compare(propName_, Qt::CaseInsensitive) != 0)
        return;
    readData(*this);
    propHandled_ = true;
}

void TReader::DefineBinaryProperty(const QString& name, const std::function<void(QIODevice&)>& readData,
                                   const std::function<void(QIODevice&)>&, bool)
{
    if (propHandled_ || !readData || name.compare(propName_, Qt::CaseInsensitive) != 0)
        return;
    QByteArray bytes = ReadBinary();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    readData(buffer);
    propHandled_ = true;
}

// ---------------------------------------------------------------------------------------

QStringList StoredPropertyNames(const TPersistent* instance)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter w(buffer);
        w.WriteProperties(instance);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer);
    QStringList names;
    while (!buffer.atEnd()) {
        names << r.ReadStr();
        r.SkipValue();
    }
    return names;
}

}  // namespace duz
