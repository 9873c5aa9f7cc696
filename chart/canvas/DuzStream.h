// The binary property stream of chart objects: every value is one tag byte followed by
// its data (the toolkit's component stream encoding, also used by chart files and by
// the "FilterItems" value of pictures).
//
// TWriter writes the published properties of an object that differ from their
// defaults (compared with a new component of the same class, made as the reader makes
// it, where the component starts elsewhere), sub-objects as dotted names ("Pen.Color"), collections as item lists, and
// the values an object defines itself (DefineProperties). TReader reads them back by
// name into an existing object. Component records (class name, name, properties,
// children) are written and read by WriteComponent / ReadComponent.
#pragma once

#include "chart/canvas/Persistent.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QIODevice;

namespace duz {


enum TValueType : std::uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
    vaDouble = 21,
};

// x87 80-bit extended reals, converted byte by byte so the code is right on any host.
void DoubleToExtended(double value, std::uint8_t out[10]);
double ExtendedToDouble(const std::uint8_t in[10]);

class TWriter : public TFiler {
public:
    explicit TWriter(QIODevice& stream);

    // Component references are written by name; Root is the component they are
    // relative to (its own name is not part of the reference).
    TComponent* Root = nullptr;
    // Prefix of property names while a sub-object's properties are written.
    QString PropPath;

    void WriteValue(TValueType value);
    void WriteInteger(std::int64_t value);  // smallest of vaInt8/16/32/64
    void WriteBoolean(bool value);
    void WriteString(const QString& value);  // vaString/vaLString/vaUTF8String/vaWString
    void WriteIdent(const QString& ident);   // True/False/nil/Null become their tags
    void WriteFloat(double value, TFloatKind kind = TFloatKind::Extended);
    void WriteSingle(float value);
    void WriteDouble(double value);
    void WriteListBegin() { WriteValue(vaList); }
    void WriteListEnd() { WriteValue(vaNull); }
    void WriteBinary(const std::function<void(QIODevice&)>& writeData);
    void WriteBinary(const QByteArray& data);
    void WriteSet(unsigned value, const TEnumType& type);
    void WriteStrings(const QStringList& list);
    // A short name (length byte and bytes, no tag): property names and class names.
    void WriteStr(const QString& value);
    void WritePropName(const QString& name);  // PropPath + name

    // The object's published properties that differ from their defaults, then its
    // own defined values.
    void WriteProperties(const TPersistent* instance);
    void WriteProperty(const TPersistent* instance, const TPropInfo& prop);
    void WriteCollection(const TCollection* collection);

    void WriteCurrency(std::int64_t raw);  // the fixed-point value times 10000
    void WriteDate(double value);
    // The optional record prefix: 0xF0 | flags (1 inherited, 2 child position, 4 inline),
    // then the child position when flag 2 is set. Nothing without flags.
    void WritePrefix(unsigned flags, std::int64_t childPos);

    void WriteSignature();  // "TPF0"
    // A component record: class name, name, properties, end, children, end.
    void WriteComponent(TComponent* component);
    void WriteRootComponent(TComponent* root);

    void DefineProperty(const QString& name, const std::function<void(TReader&)>& readData,
                        const std::function<void(TWriter&)>& writeData, bool hasData) override;
    void DefineBinaryProperty(const QString& name, const std::function<void(QIODevice&)>& readData,
                              const std::function<void(QIODevice&)>& writeData, bool hasData) override;

    QIODevice& Stream() { return stream_; }

private:
    struct ReferenceScope;
    // How an object's properties are compared with the reference: with their declared
    // defaults alone; with those, adding the values away from the reference (a component's
    // own); or with the reference alone (the objects a component holds).
    enum class Comparison { Declared, Own, Start };
    void WriteBytes(const void* data, std::size_t count);
    void WriteTagged64(TValueType tag, std::uint64_t bits);  // a tag and 8 little-endian bytes
    QIODevice& stream_;
    // While a component is written: the same object of a new component of its class, and
    // how the object now written is compared with it.
    const TPersistent* reference_ = nullptr;
    Comparison comparison_ = Comparison::Declared;
    // The new components' tree: the owner of all but its root, and the new parent of the
    // component now written.
    TComponent* shadowOwner_ = nullptr;
    TComponent* shadowParent_ = nullptr;
};

// Reading never trusts the bytes: every length and count is checked against what is
// left, nesting of components, collections and lists is limited (MaxNesting levels, over
// every reader at work on this thread), and a failure raises EReadError saying what was
// wrong and at which byte. Only errors of a property's value can be forgiven by Error();
// a damaged stream always ends the read.
class TReader : public TFiler {
public:
    explicit TReader(QIODevice& stream);
    virtual ~TReader() = default;

    static constexpr int MaxNesting = 64;

    TComponent* Root = nullptr;
    // Resolves a component reference by name; the default looks among Root's
    // components. References that cannot be resolved yet are fixed up at the end of
    // ReadRootComponent.
    std::function<TComponent*(const QString&)> FindComponentByName;

    TValueType NextValue();
    TValueType ReadValue();
    void CheckValue(TValueType expected);
    bool EndOfList();  // the next value is vaNull (not consumed)

    std::int64_t ReadInteger();  // any integer tag
    bool ReadBoolean();
    QString ReadString();  // any string tag
    QString ReadIdent();   // vaIdent and the tags of True/False/nil/Null
    double ReadFloat();    // any real or integer tag
    void ReadListBegin() { CheckValue(vaList); }
    void ReadListEnd() { CheckValue(vaNull); }
    QByteArray ReadBinary();
    unsigned ReadSet(const TEnumType& type);
    QStringList ReadStrings();
    QString ReadStr();  // a short name without tag
    void SkipValue();

    // Reads one property record ("Name" + value) into the instance, following dotted
    // names into sub-objects; unknown names go to the instance's defined properties
    // and, when nobody takes them, to Error().
    void ReadProperty(TPersistent* instance);
    // Property records up to the end of the list (consumed).
    void ReadProperties(TPersistent* instance);
    void ReadCollection(TCollection* collection);

    void ReadSignature();
    // Reads a component record into an existing component (class name not checked),
    // creating its children by class name with Root as owner.
    void ReadComponent(TComponent* component);
    void ReadRootComponent(TComponent* root);

    void DefineProperty(const QString& name, const std::function<void(TReader&)>& readData,
                        const std::function<void(TWriter&)>& writeData, bool hasData) override;
    void DefineBinaryProperty(const QString& name, const std::function<void(QIODevice&)>& readData,
                              const std::function<void(QIODevice&)>& writeData, bool hasData) override;

    QIODevice& Stream() { return stream_; }

    // The byte offset of the last failure in the stream (-1 when nothing failed) and its
    // text without the position.
    qint64 ErrorPosition() const { return errorPos_; }
    QString ErrorText() const { return errorText_; }
    // Raises EReadError for a damaged stream, with the byte offset (the current
    // position when At is negative).
    [[noreturn]] void Fail(const QString& message, qint64 At = -1);

protected:
    // A property that cannot be read: return true to skip it and go on, false to
    // fail with EReadError. The base fails.
    virtual bool Error(const QString& message) { return false; }
    // A property the object does not have whose value is Next: true skips it silently
    // (event handler names, say). The base asks Error().
    virtual bool IgnoreProperty(const QString& name, TValueType next) { return false; }
    // A child record of class Class under Parent; raise EReadError to refuse it.
    virtual void CheckChild(TComponent* Parent, const TClassInfo& Class) {}

private:
    class Nesting;
    void ReadBytes(void* data, std::size_t count);
    void ReadPropValue(TPersistent* instance, const TPropInfo& prop);
    void ReadChildren(TComponent* parent);
    void ResolveFixups();
    std::int32_t ReadLength(std::size_t unitSize);
    [[noreturn]] void ValueError(const QString& message);
    [[noreturn]] void UnexpectedValue(TValueType value);

    QIODevice& stream_;
    QString propName_;       // the defined property being looked for
    bool propHandled_ = false;
    bool fatal_ = false;     // a failure nothing may forgive is under way
    qint64 errorPos_ = -1;
    QString errorText_;
    // The components whose records are being read, outermost first.
    std::vector<TComponent*> reading_;
    struct Fixup {
        TPersistent* instance;
        const TPropInfo* prop;
        QString name;
        // The component the instance belongs to: a reference is set only while it lives
        // (a later record may have replaced it, a series' function say).
        TComponent* anchor;
    };
    std::vector<Fixup> fixups_;
};

// The properties of an object as the writer would write them, "Path.Name" and the
// value as text; for tests and for the editors' "what differs from the default" lists.
QStringList StoredPropertyNames(const TPersistent* instance);

}  // namespace duz
