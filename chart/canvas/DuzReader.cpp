/*
 * Rebuilds components from a binary stream in which each value starts with a tag byte and lists
 * end with vaNull. ReadRootComponent checks the signature, reads the root's properties and then
 * its child records depth first, and finally sets the references whose targets were not yet known
 * when they were read. Each property goes through the class information first, then through the
 * object's own DefineProperties, and then through the IgnoreProperty and Error hooks. Failures
 * come in two grades: fatal_ marks a stream that cannot be followed any further, while an
 * unsuitable value can be skipped if Error() agrees. errorPos_ and errorText_ carry the details
 * from the throwing method to ReadProperty, which adds the object's path.
 */
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/DuzStreamBytes.h"
#include "platform/sys/ScopeExit.h"
#include "platform/text/CodePage.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_set>

namespace duz {

using namespace stream_bytes;

// ---------------------------------------------------------------------------------------

namespace {
// Nesting of every reader at work on this thread: a chart file's series data holds
// component records of its own, read by readers of their own.
thread_local int tNestingLevel = 0;
}  // namespace

// Holds one nesting level for the lifetime of a local variable. As the destructor also runs when
// an exception unwinds the stack, a failed read leaves the thread's count as it found it.
class TReader::Nesting {
public:
    explicit Nesting(TReader& reader)
    {
        // The test has to come before the increment: when Fail throws here the object was never
        // constructed, its destructor does not run, and a level already counted would stay
        // counted.
        if (tNestingLevel >= MaxNesting)
            reader.Fail(QStringLiteral("Components, collections or lists nested deeper than %1 levels").arg(MaxNesting));
        ++tNestingLevel;
    }
    ~Nesting() { --tNestingLevel; }
    // A copy would give the same level back twice.
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
};

TReader::TReader(QIODevice& stream) : stream_(stream)
{
    // Captures the reader and not Root's present value, so a Root assigned later is the one
    // searched. While there is no Root nothing is found, and references end up in fixups_.
    FindComponentByName = [this](const QString& name) -> TComponent* {
        return Root ? Root->FindComponent(name) : nullptr;
    };
}

// Ends the read for good: once fatal_ is set, ReadProperty passes the exception on instead of
// asking Error(). A negative At stands for the current position. The call does not return.
void TReader::Fail(const QString& message, qint64 At)
{
    fatal_ = true;
    errorPos_ = At >= 0 ? At : stream_.pos();
    errorText_ = message;
    throw EReadError(QStringLiteral("%1 (at byte %2)").arg(message).arg(errorPos_));
}

// A value that does not suit the property: forgivable by Error() (the value is skipped).
void TReader::ValueError(const QString& message)
{
    errorPos_ = stream_.pos();
    // Kept without the byte position, so that ReadProperty can put the text into its own message
    // and append a position once.
    errorText_ = message;
    throw EReadError(QStringLiteral("%1 (at byte %2)").arg(message).arg(errorPos_));
}

// To be called right after the tag was read, since the reported position is one byte back. A known
// tag of the wrong kind is forgivable because SkipValue can step over it; a tag above vaDouble has
// no known size, so the rest of the stream cannot be found and the read ends. It throws in both
// cases, which is why callers have no return after it.
void TReader::UnexpectedValue(TValueType value)
{
    const qint64 at = stream_.pos() - 1;
    if (value > vaDouble)
        Fail(QStringLiteral("Unknown value tag %1").arg(int(value)), at);
    errorPos_ = at;
    errorText_ = QStringLiteral("Invalid property value (tag %1)").arg(int(value));
    throw EReadError(QStringLiteral("%1 (at byte %2)").arg(errorText_).arg(at));
}

void TReader::ReadBytes(void* data, std::size_t count)
{
    if (count == 0)
        return;
    // A short read counts as a failure just like a device error; callers can rely on the buffer
    // being full.
    if (stream_.read(static_cast<char*>(data), qint64(count)) != qint64(count))
        Fail(QStringLiteral("Unexpected end of the stream"));
}

// A 32-bit length of units of unitSize bytes, checked against the bytes that are left.
std::int32_t TReader::ReadLength(std::size_t unitSize)
{
    std::uint8_t buf[4];
    ReadBytes(buf, 4);
    const auto n = getLE<std::int32_t>(buf);
    // Checked before callers allocate, so a damaged length does not ask for gigabytes. The product
    // is taken in 64 bits, as a large 32-bit length times 2 would overflow. Length 10 with units
    // of 2 needs 20 bytes; with 12 left it fails, and the position reported is that of the
    // length's first byte.
    if (n < 0 || qint64(n) * qint64(unitSize) > stream_.bytesAvailable())
        Fail(QStringLiteral("Length %1 beyond the end of the stream").arg(n), stream_.pos() - 4);
    return n;
}

// Looks at the next tag and leaves it in the stream, so the method chosen by it can still read it
// itself.
TValueType TReader::NextValue()
{
    char c = 0;
    if (stream_.peek(&c, 1) != 1)
        Fail(QStringLiteral("Unexpected end of the stream"));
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
    const TValueType value = ReadValue();
    if (value != expected)
        UnexpectedValue(value);
}

// Does not consume the terminator: after a loop on this test the caller still has to call
// ReadListEnd.
bool TReader::EndOfList()
{
    return NextValue() == vaNull;
}

// Accepts each stored width whatever the property's size; range checks are left to the caller. The
// signed casts extend the sign, so a vaInt8 byte of 0xFF gives -1 and not 255.
std::int64_t TReader::ReadInteger()
{
    std::uint8_t buf[8];
    const TValueType value = ReadValue();
    switch (value) {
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
        UnexpectedValue(value);
    }
}

bool TReader::ReadBoolean()
{
    const TValueType value = ReadValue();
    switch (value) {
    case vaTrue:
        return true;
    case vaFalse:
        return false;
    default:
        UnexpectedValue(value);
    }
}

// The tag decides both the length field and the encoding. vaString has a one-byte length, so at
// most 255 bytes; the others have a 32-bit length, which for vaWString counts 16-bit units and not
// bytes.
QString TReader::ReadString()
{
    const TValueType value = ReadValue();
    switch (value) {
    case vaString: {
        std::uint8_t n = 0;
        ReadBytes(&n, 1);
        QByteArray bytes(n, '\0');
        ReadBytes(bytes.data(), n);
        return CodePage::ToUnicode(bytes);
    }
    case vaLString:
    case vaUTF8String: {
        const std::int32_t n = ReadLength(1);
        QByteArray bytes(n, '\0');
        ReadBytes(bytes.data(), std::size_t(n));
        return value == vaLString ? CodePage::ToUnicode(bytes) : QString::fromUtf8(bytes);
    }
    case vaWString: {
        const std::int32_t n = ReadLength(2);
        QByteArray bytes(qsizetype(n) * 2, '\0');
        ReadBytes(bytes.data(), std::size_t(bytes.size()));
        QString s(n, Qt::Uninitialized);
        // Each unit is put together from its two bytes, low byte first, so the result does not
        // depend on the machine's byte order: 41 00 gives U+0041.
        for (int i = 0; i < n; ++i)
            s[i] = QChar(getLE<std::uint16_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()) + 2 * i));
        return s;
    }
    default:
        UnexpectedValue(value);
    }
}

// Some words are stored as a bare tag without text. They are turned back into their names here, so
// enum values and references can be looked up by name alike; ReadPropValue relies on the exact
// spelling "nil".
QString TReader::ReadIdent()
{
    const TValueType value = ReadValue();
    switch (value) {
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
        UnexpectedValue(value);
    }
}

double TReader::ReadFloat()
{
    std::uint8_t buf[10];
    // Whole numbers may be stored with an integer tag. The tag is only peeked at, because
    // ReadInteger reads it again.
    switch (NextValue()) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
        return double(ReadInteger());
    default:
        break;
    }
    const TValueType value = ReadValue();
    switch (value) {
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
        // The stored integer counts ten-thousandths: 12345 becomes 1.2345.
        return double(getLE<std::int64_t>(buf)) / 10000.0;
    default:
        UnexpectedValue(value);
    }
}

QByteArray TReader::ReadBinary()
{
    CheckValue(vaBinary);
    const std::int32_t n = ReadLength(1);
    QByteArray bytes(n, '\0');
    ReadBytes(bytes.data(), std::size_t(n));
    return bytes;
}

// The members follow as names, closed by an empty one, and each sets the bit of its ordinal:
// members with ordinals 0 and 3 give 1 | 8 = 9.
unsigned TReader::ReadSet(const TEnumType& type)
{
    CheckValue(vaSet);
    unsigned result = 0;
    for (;;) {
        const QString name = ReadStr();
        if (name.isEmpty())
            return result;
        const int v = type.ValueOf(name);
        // Beyond 31 the shift below would be undefined for a 32-bit result. One unknown name gives
        // up the whole set, as nothing has been assigned yet.
        if (v < 0 || v >= 32)
            ValueError(QStringLiteral("Invalid set member %1").arg(name));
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

// Reads a bare short string: no tag, one length byte, then UTF-8. Property, class and component
// names have this form, unlike the tagged vaString, which uses the 8-bit code page.
QString TReader::ReadStr()
{
    std::uint8_t n = 0;
    ReadBytes(&n, 1);
    QByteArray bytes(n, '\0');
    ReadBytes(bytes.data(), n);
    return QString::fromUtf8(bytes);
}

// Moves past exactly one value, tag included, without creating anything. It has to know the layout
// of every tag the other methods read; a layout changed there must be changed here too, or
// everything after a skipped property is misread.
void TReader::SkipValue()
{
    std::uint8_t buf[10];
    const TValueType value = ReadValue();
    switch (value) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        return;
    case vaList: {
        const Nesting nested(*this);
        while (!EndOfList())
            SkipValue();
        ReadListEnd();
        return;
    }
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
    case vaBinary:
        // ReadLength has already checked that this many bytes are left.
        stream_.skip(ReadLength(1));
        return;
    case vaWString:
        stream_.skip(qint64(ReadLength(2)) * 2);
        return;
    case vaSet:
        while (!ReadStr().isEmpty()) {
        }
        return;
    // Follows the layout ReadCollection reads: for each item an optional integer, then a list of
    // name and value pairs with its own terminator, and one more terminator for the collection.
    case vaCollection: {
        const Nesting nested(*this);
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
    }
    default:
        Fail(QStringLiteral("Unknown value tag %1").arg(int(value)), stream_.pos() - 1);
    }
}

// Reads one record, a name and its value, and leaves the stream behind the value unless it throws.
// The name is tried as a published property, then as one the object defines itself; what remains
// is offered to IgnoreProperty and last to Error().
void TReader::ReadProperty(TPersistent* instance)
{
    const qint64 recordStart = stream_.pos();
    const QString fullName = ReadStr();
    if (fullName.isEmpty())
        Fail(QStringLiteral("Property record without a name"), recordStart);
    const QStringList parts = fullName.split(QLatin1Char('.'));
    TPersistent* target = instance;
    // All parts but the last lead to the owner of the property: for "A.B.C" the loop steps through
    // A and B, and C is looked up below. A missing or null object on the way leaves target null,
    // and the property is treated as unknown.
    for (int i = 0; i + 1 < parts.size() && target; ++i) {
        const TPropInfo* p = target->ClassInfo().FindProperty(parts[i]);
        if (!p || p->Kind != TPropKind::Object) {
            target = nullptr;
            break;
        }
        target = p->GetObj(*target);
    }
    const QString name = parts.last();
    // Taken behind the name, at the value's tag: this is where skipping has to start again after a
    // failed attempt.
    const qint64 valueStart = stream_.pos();
    // Errors of the value are the object's, the value is skipped when Error() forgives
    // them; a damaged stream (fatal_) is never forgiven.
    auto forgive = [&](const QString& what) {
        const QString message = QStringLiteral("Error reading %1.%2: %3").arg(instance->GetNamePath(), fullName, what);
        if (fatal_ || !Error(message)) {
            // Set even for a merely unsuitable value, so that enclosing ReadProperty calls, for
            // instance around a collection, pass the exception on rather than asking Error()
            // again.
            fatal_ = true;
            errorPos_ = valueStart;
            throw EReadError(message + QStringLiteral(" (at byte %1)").arg(valueStart));
        }
        // A forgiven error must not leave its text behind, or a later exception without a text of
        // its own would be reported with this one.
        errorPos_ = -1;
        errorText_.clear();
        // The failed attempt may have used up any part of the value, so the stream goes back to
        // the tag and the value is skipped whole. This needs a stream that can seek.
        if (!stream_.seek(valueStart))
            Fail(QStringLiteral("Cannot skip the value of %1").arg(fullName), valueStart);
        SkipValue();
    };
    if (target) {
        if (const TPropInfo* p = target->ClassInfo().FindProperty(name)) {
            try {
                ReadPropValue(target, *p);
            } catch (const EReadError& e) {
                if (fatal_)
                    throw;
                // errorText_ is preferred because the exception's own message already has a byte
                // position in it.
                forgive(errorText_.isEmpty() ? e.Message() : errorText_);
            } catch (const EDuzError& e) {
                if (fatal_)
                    throw;
                // Raised outside the reader's own checks, for example by a setter that refuses the
                // value; the bytes themselves may be sound, so it can be forgiven too.
                forgive(e.Message());
            }
            return;
        }
        // Reading defined data may come back into ReadProperty on this same reader, so the outer
        // property's name and state are put back afterwards, also on an exception.
        const QString savedName = propName_;
        const bool savedHandled = propHandled_;
        propName_ = name;
        propHandled_ = false;
        {
            const ScopeExit restore([&] {
                propName_ = savedName;
                propHandled_ = savedHandled;
            });
            // A value an object defines itself cannot be skipped reliably once its
            // reading has begun: every failure in it ends the read.
            try {
                // The object calls DefineProperty or DefineBinaryProperty for what it defines; the
                // call whose name matches propName_ reads the value and sets propHandled_.
                target->DefineProperties(*this);
            } catch (const EDuzError& e) {
                if (fatal_)
                    throw;
                // An error of this reader brings its own text and position, which are more exact;
                // for other exceptions the start of the value is reported.
                const bool own = dynamic_cast<const EReadError*>(&e) && !errorText_.isEmpty();
                Fail(QStringLiteral("Error reading %1.%2: %3")
                         .arg(instance->GetNamePath(), fullName, own ? errorText_ : e.Message()),
                     own && errorPos_ >= 0 ? errorPos_ : valueStart);
            }
            // Has to be tested inside the block, as leaving it restores the outer call's flag.
            if (propHandled_)
                return;
        }
    }
    if (IgnoreProperty(fullName, NextValue())) {
        SkipValue();
        return;
    }
    forgive(QStringLiteral("Property %1 does not exist").arg(fullName));
}

void TReader::ReadProperties(TPersistent* instance)
{
    while (!EndOfList())
        ReadProperty(instance);
    ReadListEnd();
}

void TReader::ReadPropValue(TPersistent* instance, const TPropInfo& prop)
{
    // Object properties are let through because a collection is filled in place and needs no
    // setter.
    if (prop.IsReadOnly() && prop.Kind != TPropKind::Object)
        ValueError(QStringLiteral("Property %1 is read-only").arg(prop.Name));
    switch (prop.Kind) {
    case TPropKind::Integer: {
        const std::int64_t v = ReadInteger();
        // The stream may hold a wider integer than the property: 3000000000 is refused here
        // instead of being cut to a negative number.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            ValueError(QStringLiteral("Integer %1 out of range").arg(v));
        prop.SetOrd(*instance, v);
        return;
    }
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
            ValueError(QStringLiteral("Invalid property value %1").arg(ident));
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
                ValueError(QStringLiteral("Invalid property value %1").arg(ident));
            prop.SetOrd(*instance, color);
            return;
        }
        // Keeps the low 32 bits without a range check, so a colour stored as the unsigned
        // 4278190085 (0xFF000005) becomes -16777211, the same bits.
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
        // The target may come later in the stream, so the reference is noted for ResolveFixups.
        // The anchor is the nearest component at or above the instance in its chain of owners; for
        // a collection item, say, the component that owns the collection. It lets ResolveFixups
        // find out whether the instance's component still exists without touching the instance.
        TComponent* anchor = nullptr;
        for (TPersistent* p = instance; p && !anchor; p = p->GetOwner())
            anchor = dynamic_cast<TComponent*>(p);
        fixups_.push_back({instance, &prop, ident, anchor});
        return;
    }
    case TPropKind::Object: {
        const TValueType next = NextValue();
        if (next == vaCollection) {
            auto* collection = dynamic_cast<TCollection*>(prop.GetObj(*instance));
            if (!collection)
                ValueError(QStringLiteral("Property %1 is no collection").arg(prop.Name));
            // Takes the vaCollection tag, which ReadCollection expects to be behind it.
            ReadValue();
            ReadCollection(collection);
            return;
        }
        if (next == vaNil) {
            ReadValue();
            if (prop.SetObj)
                prop.SetObj(*instance, nullptr);
            return;
        }
        // UnexpectedValue counts one byte back from the current position, so the tag must be
        // consumed first.
        ReadValue();
        UnexpectedValue(next);
    }
    }
}

// Replaces the items with those of the stream, in stream order. The update bracket is closed by
// the scope guard even when an item fails halfway.
void TReader::ReadCollection(TCollection* collection)
{
    const Nesting nested(*this);
    collection->BeginUpdate();
    const ScopeExit restore([&] { collection->EndUpdate(); });
    // An empty stored collection leaves the existing items alone; they are cleared only when at
    // least one item follows.
    if (!EndOfList())
        collection->Clear();
    while (!EndOfList()) {
        // An item may be preceded by an integer; it is read only to get past it.
        const TValueType t = NextValue();
        if (t == vaInt8 || t == vaInt16 || t == vaInt32)
            ReadInteger();
        ReadListBegin();
        TCollectionItem* item = collection->Add();
        ReadProperties(item);
    }
    ReadListEnd();
}

void TReader::ReadSignature()
{
    char sig[4];
    ReadBytes(sig, 4);
    if (std::memcmp(sig, "TPF0", 4) != 0)
        Fail(QStringLiteral("Invalid stream format (no component stream signature)"), stream_.pos() - 4);
}

namespace {
// Component records may start with a flags byte (0xF0 | flags) and a child position.
void skipPrefix(TReader& r)
{
    // Without a prefix this byte is already the length of the class name and must stay in the
    // stream. 0x0C announces a name of 12 bytes; 0xF2 is a prefix whose bit 0x02 says that an
    // integer follows, while 0xF1 is a prefix alone.
    const auto next = std::uint8_t(r.NextValue());
    if ((next & 0xF0) != 0xF0)
        return;
    r.ReadValue();
    if (next & 0x02)
        r.ReadInteger();
}
}  // namespace

// Reads child records up to the terminator, each with its properties and then its own children by
// recursion. A component already known to Root under the stored name is filled again if its class
// fits; otherwise a new one is made. An unknown or unsuitable class ends the read.
void TReader::ReadChildren(TComponent* parent)
{
    while (!EndOfList()) {
        // Declared inside the loop, so siblings do not add up; only depth counts.
        const Nesting nested(*this);
        const qint64 recordStart = stream_.pos();
        skipPrefix(*this);
        const QString className = ReadStr();
        const QString name = ReadStr();
        const TClassInfo* cls = FindClass(className);
        if (!cls)
            Fail(QStringLiteral("Class %1 not found").arg(className), recordStart);
        if (!cls->InheritsFrom(TComponent::StaticClassInfo()) || cls->IsAbstract())
            Fail(QStringLiteral("Class %1 cannot be read as a component").arg(className), recordStart);
        CheckChild(parent, *cls);
        TComponent* child = Root && !name.isEmpty() ? Root->FindComponent(name) : nullptr;
        // A record inside a component's own record names it again: moving it under its
        // own child could free the components whose records are still being read.
        if (child && std::find(reading_.begin(), reading_.end(), child) != reading_.end())
            Fail(QStringLiteral("Component %1 is stored inside itself").arg(name), recordStart);
        if (!child || !child->InheritsFrom(*cls)) {
            // The pointer owns the new component until its name has been accepted, so an exception
            // from SetName frees it.
            std::unique_ptr<TComponent> made(dynamic_cast<TComponent*>(CreateObject(*cls, Root)));
            if (!made)
                Fail(QStringLiteral("Cannot create a component of class %1").arg(className), recordStart);
            try {
                if (!name.isEmpty())
                    made->SetName(name);
            } catch (const EDuzError& e) {
                Fail(e.Message(), recordStart);
            }
            child = made.release();
        }
        // Switched on before the parent and the properties are set, and off only when the child's
        // own children have been read as well, or the read fails.
        child->SetLoading(true);
        const ScopeExit loaded([&] { child->SetLoading(false); });
        child->SetParentComponent(parent);
        reading_.push_back(child);
        const ScopeExit done([&] { reading_.pop_back(); });
        ReadProperties(child);
        ReadChildren(child);
    }
    ReadListEnd();
}

// Fills an existing component from a record without a signature. References still open stay in
// fixups_, so a caller other than ReadRootComponent has to call ResolveFixups itself.
void TReader::ReadComponent(TComponent* component)
{
    const Nesting nested(*this);
    skipPrefix(*this);
    ReadStr();  // the class name: the stream is read into the component given
    ReadStr();  // its name
    component->SetLoading(true);
    const ScopeExit restore([&] { component->SetLoading(false); });
    reading_.push_back(component);
    const ScopeExit done([&] { reading_.pop_back(); });
    ReadProperties(component);
    ReadChildren(component);
}

void TReader::ReadRootComponent(TComponent* root)
{
    // Set first, because the search for existing children and for references goes through Root.
    Root = root;
    ReadSignature();
    fixups_.clear();
    ReadComponent(root);
    // Runs after ReadComponent has returned, so these setters see the components with loading
    // already switched off.
    ResolveFixups();
}

namespace {
void CollectComponents(const TComponent* c, std::unordered_set<const TComponent*>& alive)
{
    // A component met before ends the descent, which also stops a cycle.
    if (!alive.insert(c).second)
        return;
    for (int i = 0; i < c->ComponentCount(); ++i)
        CollectComponents(c->Components(i), alive);
}
}  // namespace

// Sets the references noted by ReadPropValue, now that all records have been read. A name that is
// still not found leaves its property unchanged, without an error.
void TReader::ResolveFixups()
{
    std::unordered_set<const TComponent*> alive;
    if (Root)
        CollectComponents(Root, alive);
    // The list is moved out and emptied before any setter runs, so nothing a setter causes can
    // alter the list being walked.
    const std::vector<Fixup> fixups = std::move(fixups_);
    fixups_.clear();
    for (const Fixup& f : fixups) {
        // The anchor may have been freed since the reference was noted. Its pointer is only
        // compared with the living components, not followed, and the instance is left untouched
        // when it is gone. Without a Root the set is empty and every anchored reference is
        // dropped.
        if (f.anchor && !alive.count(f.anchor))
            continue;
        if (TComponent* c = FindComponentByName(f.name))
            f.prop->SetObj(*f.instance, c);
    }
}

// Called by an object's DefineProperties once for each property it defines. Only the first call
// whose name matches the record, regardless of case, reads anything; the writing callback is not
// used here.
void TReader::DefineProperty(const QString& name, const std::function<void(TReader&)>& readData,
                             const std::function<void(TWriter&)>&, bool)
{
    if (propHandled_ || !readData || name.compare(propName_, Qt::CaseInsensitive) != 0)
        return;
    readData(*this);
    // Set after the callback has returned, so a failed read does not count as handled.
    propHandled_ = true;
}

void TReader::DefineBinaryProperty(const QString& name, const std::function<void(QIODevice&)>& readData,
                                   const std::function<void(QIODevice&)>&, bool)
{
    if (propHandled_ || !readData || name.compare(propName_, Qt::CaseInsensitive) != 0)
        return;
    // The whole block is taken from the stream first and handed over as a buffer of its own. The
    // callback cannot run into the next record, and bytes it leaves unread do no harm to the
    // position.
    QByteArray bytes = ReadBinary();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    readData(buffer);
    propHandled_ = true;
}

// ---------------------------------------------------------------------------------------

QStringList StoredPropertyNames(const TPersistent* instance)
{
    // Finds the names by writing the instance to memory and walking the records, so the list
    // agrees with what the writer really stores, defaults left out by it included.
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
    // Stops at the end of the bytes and not at a terminator: the data must consist of name and
    // value records only.
    while (!buffer.atEnd()) {
        names << r.ReadStr();
        r.SkipValue();
    }
    return names;
}

}  // namespace duz
