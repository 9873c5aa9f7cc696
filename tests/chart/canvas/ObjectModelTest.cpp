// The chart object model: property tables, defaults and stored rules, the binary
// property stream, components with owners and free notification, collections and the
// class registry.
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/Persistent.h"
#include "platform/ui/Color.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace object_model_test {
using namespace duz;

namespace {

enum TShape { shCircle, shSquare, shStar };
// The names stand in the order of the enum's values, shCircle = 0 to shStar = 2. Both the Enum
// property Shape and the Set property Flags refer to this one table.
const TEnumType TShapeType{"TShape", {"shCircle", "shSquare", "shStar"}};

// A small family of classes that publishes one property of every kind.
class TSample : public TPersistent {
    DUZ_CLASS(TSample)
    DUZ_PUBLISH
public:
    int Count = 3;
    bool Enabled = true;
    TShape Shape = shCircle;
    unsigned Flags = 0;
    TColor Color = clRed;
    double Ratio = 0;
    QString Caption;
    // Not published, so it is never stored. It counts the calls of SetCount that really altered
    // Count.
    int Changes = 0;

    // DuzSetValue reports whether the value changed, so setting Count to what it already holds
    // leaves Changes alone. The property table writes through this setter, not the field, which
    // lets a test see a generic write: 3 to 7 gives Changes = 1.
    void SetCount(int v)
    {
        if (DuzSetValue(Count, v))
            ++Changes;
    }
};

DUZ_IMPLEMENT_CLASS(TSample, TPersistent)

void TSample::Publish(TPublisher& p)
{
    // The order of these calls is the order in which the properties are listed and stored. Each
    // Default has to agree with the member's initialiser, because storing compares with the
    // declared default: were Count to start at 4 here, a fresh object would already have something
    // to write.
    auto b = p.For<TSample>();
    b.Integer("Count", [](const TSample& s) { return s.Count; }, &TSample::SetCount).Default(3);
    b.Boolean("Enabled", [](const TSample& s) { return s.Enabled; }, [](TSample& s, bool v) { s.Enabled = v; })
        .Default(true);
    b.Enum("Shape", TShapeType, [](const TSample& s) { return s.Shape; }, [](TSample& s, TShape v) { s.Shape = v; })
        .Default(shCircle);
    b.Set("Flags", TShapeType, [](const TSample& s) { return s.Flags; },
          [](TSample& s, std::int64_t v) { s.Flags = unsigned(v); })
        .Default(0);
    b.Color("Color", [](const TSample& s) { return s.Color; }, [](TSample& s, std::int64_t v) { s.Color = TColor(v); })
        .Default(clRed);
    // Ratio and Caption declare no default, yet 0 and the empty string still count as not worth
    // storing; a new TSample writes nothing at all.
    b.Float("Ratio", [](const TSample& s) { return s.Ratio; }, [](TSample& s, double v) { s.Ratio = v; });
    b.String("Caption", [](const TSample& s) { return s.Caption; },
             [](TSample& s, const QString& v) { s.Caption = v; });
}

// A descendant that only changes the declared default of an inherited property.
class TBlueSample : public TSample {
    DUZ_CLASS(TBlueSample)
    DUZ_PUBLISH
public:
    // Keeps a new object in step with the default redeclared in Publish. Without it the object
    // would start red, differ from clBlue and be written at once.
    TBlueSample() { Color = clBlue; }
};

DUZ_IMPLEMENT_CLASS(TBlueSample, TSample)

void TBlueSample::Publish(TPublisher& p)
{
    // Names just the property that differs; the other six come from TSample's table. The accessors
    // are given again because the entry is declared anew, now for TBlueSample.
    p.For<TBlueSample>()
        .Color("Color", [](const TBlueSample& s) { return s.Color; },
               [](TBlueSample& s, std::int64_t v) { s.Color = TColor(v); })
        .Default(clBlue);
}

class TSampleItem : public TCollectionItem {
    DUZ_CLASS(TSampleItem)
    DUZ_PUBLISH
public:
    int Value = 0;
};

DUZ_IMPLEMENT_CLASS(TSampleItem, TCollectionItem)

void TSampleItem::Publish(TPublisher& p)
{
    p.For<TSampleItem>().Integer("Value", [](const TSampleItem& s) { return s.Value; },
                                 [](TSampleItem& s, int v) { s.Value = v; });
}

// An owner with a sub-object, a collection and a value of its own.
class TOwnerSample : public TPersistent {
    DUZ_CLASS(TOwnerSample)
    DUZ_PUBLISH
public:
    // The item class passed here decides what Items.Add() creates, and the static_casts to
    // TSampleItem in the tests rely on it.
    TOwnerSample() : Items(this, TSampleItem::StaticClassInfo()) {}
    TSample Inner;
    TOwnedCollection Items;
    int Secret = 0;  // stored as a defined value

    // Secret has no entry in Publish and reaches the stream through this pair of lambdas. They
    // must mirror each other: one integer written, one integer read.
    void DefineProperties(TFiler& Filer) override
    {
        // The last argument says whether there is anything to write. With Secret = 0 the name is
        // left out, and an object read from that stream keeps the Secret it had.
        Filer.DefineProperty(
            QStringLiteral("Secret"), [this](TReader& r) { Secret = int(r.ReadInteger()); },
            [this](TWriter& w) { w.WriteInteger(Secret); }, Secret != 0);
    }
};

DUZ_IMPLEMENT_CLASS(TOwnerSample, TPersistent)

void TOwnerSample::Publish(TPublisher& p)
{
    auto b = p.For<TOwnerSample>();
    // Inner is a member held by value, so its address is handed out for reading and a write copies
    // the contents with Assign. The pointer given to the setter is neither kept nor owned; Items
    // below works the same way.
    b.Object<TSample>("Inner", [](TOwnerSample& o) { return &o.Inner; },
                      [](TOwnerSample& o, TSample* s) { o.Inner.Assign(s); });
    b.Object<TCollection>("Items", [](TOwnerSample& o) { return &o.Items; },
                          [](TOwnerSample& o, TCollection* c) { o.Items.Assign(c); });
}

QByteArray writeProperties(const TPersistent* obj)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TWriter w(buffer);
    w.WriteProperties(obj);
    // The list end is written by hand after the properties, since no count goes into the stream
    // from here and readProperties passes none.
    w.WriteListEnd();
    return bytes;
}

// Takes the bytes by value because QBuffer wants a modifiable array that outlives it, while
// callers pass the temporary returned by writeProperties.
void readProperties(TPersistent* obj, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer);
    r.ReadProperties(obj);
}

}  // namespace

TEST(PropertyTables, InheritedPropertiesComeFirstAndRedeclaredOnesKeepTheirPlace)
{
    const auto& props = TBlueSample::StaticClassInfo().Properties();
    QStringList names;
    for (const auto& p : props)
        names << p.Name;
    // Color stays fifth although TBlueSample declares it again; a redeclared property replaces its
    // entry and is not appended as an eighth.
    EXPECT_EQ(names, QStringList({"Count", "Enabled", "Shape", "Flags", "Color", "Ratio", "Caption"}));
    // The lookup ignores case. The two defaults differ, so redeclaring must not write into the
    // entry that TSample itself uses.
    EXPECT_EQ(TBlueSample::StaticClassInfo().FindProperty(u"color")->Default, std::int64_t(clBlue));
    EXPECT_EQ(TSample::StaticClassInfo().FindProperty(u"Color")->Default, std::int64_t(clRed));
}

TEST(PropertyTables, GenericAccessByNameAndKind)
{
    TSample s;
    SetOrdProp(s, u"Count", 7);
    SetEnumProp(s, u"Shape", QStringLiteral("shStar"));
    SetFloatProp(s, u"Ratio", 2.5);
    SetStrProp(s, u"Caption", QStringLiteral("Hello"));
    EXPECT_EQ(s.Count, 7);
    EXPECT_EQ(s.Changes, 1);
    EXPECT_EQ(GetEnumProp(s, u"Shape"), QStringLiteral("shStar"));
    EXPECT_DOUBLE_EQ(GetFloatProp(s, u"ratio"), 2.5);
    EXPECT_EQ(GetStrProp(s, u"Caption"), QStringLiteral("Hello"));
    // Three separate failures: a name that does not exist, a string property read as an ordinal,
    // and an enum name that is not in TShapeType.
    EXPECT_THROW(GetOrdProp(s, u"Nothing"), EPropertyError);
    EXPECT_THROW(GetOrdProp(s, u"Caption"), EPropertyError);
    EXPECT_THROW(SetEnumProp(s, u"Shape", QStringLiteral("shOval")), EPropertyError);
}

TEST(StoredRules, OnlyValuesThatDifferFromTheirDefaultsAreWritten)
{
    TSample s;
    EXPECT_TRUE(StoredPropertyNames(&s).isEmpty());
    s.Count = 4;
    s.Ratio = 0.5;
    s.Caption = QStringLiteral("x");
    // Enabled, Shape, Flags and Color still hold their defaults and are left out; the rest follow
    // the order of Publish.
    EXPECT_EQ(StoredPropertyNames(&s), QStringList({"Count", "Ratio", "Caption"}));

    // The descendant's own default decides: red is written for it, blue is not.
    TBlueSample blue;
    EXPECT_TRUE(StoredPropertyNames(&blue).isEmpty());
    blue.Color = clRed;
    EXPECT_EQ(StoredPropertyNames(&blue), QStringList({"Color"}));
}

TEST(Streaming, EveryKindSurvivesAWriteAndARead)
{
    TSample s;
    // Every value set here differs from its default; one that did not would be left out of the
    // stream, and t would match without having read it. -70000 does not fit in 16 bits, and the
    // caption has letters outside Latin-1.
    s.Count = -70000;
    s.Enabled = false;
    s.Shape = shSquare;
    s.Flags = 0b101;
    s.Color = 0x123456;
    s.Ratio = -1.25e-3;
    s.Caption = QStringLiteral("Příliš žluťoučký kůň");
    TSample t;
    readProperties(&t, writeProperties(&s));
    EXPECT_EQ(t.Count, s.Count);
    EXPECT_EQ(t.Enabled, false);
    EXPECT_EQ(t.Shape, shSquare);
    EXPECT_EQ(t.Flags, 0b101u);
    EXPECT_EQ(t.Color, 0x123456);
    EXPECT_DOUBLE_EQ(t.Ratio, s.Ratio);
    EXPECT_EQ(t.Caption, s.Caption);
}

TEST(Streaming, ColoursWithANameAreWrittenByName)
{
    TSample s;
    s.Color = clYellow;
    const QByteArray bytes = writeProperties(&s);
    // Searching the raw bytes shows that the name itself is in the stream, one byte per character.
    EXPECT_TRUE(bytes.contains("clYellow"));
}

TEST(Streaming, SubObjectsUseDottedNamesAndCollectionsTheirItems)
{
    TOwnerSample o;
    o.Inner.Count = 9;
    static_cast<TSampleItem*>(o.Items.Add())->Value = 1;
    static_cast<TSampleItem*>(o.Items.Add())->Value = 2;
    o.Secret = 42;
    // A sub-object adds one dotted name for each of its own stored properties, a collection is a
    // single name, and defined values such as Secret come after the published ones.
    EXPECT_EQ(StoredPropertyNames(&o), QStringList({"Inner.Count", "Items", "Secret"}));

    TOwnerSample copy;
    copy.Items.Add();
    copy.Items.Add();
    copy.Items.Add();  // three items are replaced by the two read
    readProperties(&copy, writeProperties(&o));
    EXPECT_EQ(copy.Inner.Count, 9);
    ASSERT_EQ(copy.Items.Count(), 2);
    EXPECT_EQ(static_cast<TSampleItem*>(copy.Items.Items(1))->Value, 2);
    EXPECT_EQ(copy.Secret, 42);
}

TEST(Streaming, UnknownPropertiesFailTheReadUnlessTheReaderSkipsThem)
{
    TSample s;
    s.Count = 5;
    QByteArray bytes = writeProperties(&s);
    // The new name has the same length as the old, so a stored length would still be right and the
    // name alone is wrong. Count is the only property in the stream, as the others are at their
    // defaults.
    bytes.replace("Count", "Kount");
    TSample t;
    EXPECT_THROW(readProperties(&t, bytes), EReadError);

    struct Lenient : TReader {
        using TReader::TReader;
        // Returning true tells the reader to carry on: it passes over the unknown value instead of
        // throwing.
        bool Error(const QString&) override { return true; }
    };
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Lenient reader(buffer);
    TSample u;
    u.Caption = QStringLiteral("kept");
    reader.ReadProperties(&u);
    // Still the initial 3, not the 5 in the stream. Caption was not stored, so reading leaves it
    // untouched as well.
    EXPECT_EQ(u.Count, 3);
    EXPECT_EQ(u.Caption, QStringLiteral("kept"));
}

TEST(Streaming, ExtendedRealsConvertExactly)
{
    for (double v : {0.0, 1.0, -2.5, 1e-300, 3.141592653589793, -1e300, 123456789.125}) {
        std::uint8_t bytes[10];
        DoubleToExtended(v, bytes);
        // Compared with EXPECT_EQ, not within a tolerance: the 64-bit mantissa of the ten-byte
        // format has room for all 53 bits of a double.
        EXPECT_EQ(ExtendedToDouble(bytes), v) << v;
    }
    std::uint8_t one[10];
    DoubleToExtended(1.0, one);
    // Lowest byte first: eight mantissa bytes, whose top bit is the explicit leading 1, then sign
    // and exponent. For 1.0 the exponent is the bias itself, 16383 = 0x3FFF.
    const std::uint8_t expected[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    EXPECT_TRUE(std::equal(one, one + 10, expected));
}

// ---------------------------------------------------------------------------------------

namespace {
class TWatcher : public TComponent {
    DUZ_CLASS(TWatcher)
public:
    using TComponent::TComponent;
    // May hold addresses of components already destroyed, so they are for comparing and must not
    // be dereferenced.
    std::vector<TComponent*> Removed;
    TComponent* Watched = nullptr;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove) {
            Removed.push_back(AComponent);
            if (AComponent == Watched)
                Watched = nullptr;
        }
    }
};
DUZ_IMPLEMENT_CLASS(TWatcher, TComponent)
}  // namespace

TEST(Components, OwnerDestroysWhatItOwnsAndFreeNotificationClearsReferences)
{
    auto form = std::make_unique<TComponent>(nullptr);
    auto* chart = new TWatcher(form.get());
    auto* series = new TComponent(form.get());
    auto* other = new TComponent(nullptr);
    chart->Watched = other;
    // The two have no owner in common, so this request is what lets chart hear of the deletion and
    // clear Watched.
    chart->FreeNotification(other);
    delete other;
    EXPECT_EQ(chart->Watched, nullptr);

    // A component removed from the same owner is announced to the owner's components.
    delete series;
    EXPECT_EQ(form->ComponentCount(), 1);
    EXPECT_NE(std::find(chart->Removed.begin(), chart->Removed.end(), series), chart->Removed.end());
    form.reset();  // deletes the chart as well (leak checkers would complain otherwise)
}

TEST(Components, NamesAreFoundThroughRenamesMovesAndRemovals)
{
    TComponent form(nullptr), other(nullptr);
    auto* a = new TComponent(&form);
    auto* b = new TComponent(&form);
    // Gives the search for an empty name at the end something it could wrongly match.
    new TComponent(&form);  // without a name
    a->SetName(QStringLiteral("Series1"));
    b->SetName(QStringLiteral("Series2"));
    EXPECT_EQ(form.FindComponent(QStringLiteral("SERIES1")), a);
    a->SetName(QStringLiteral("Line"));
    EXPECT_EQ(form.FindComponent(QStringLiteral("series1")), nullptr) << "the old name is free";
    EXPECT_EQ(form.FindComponent(QStringLiteral("LINE")), a);
    b->SetName(QStringLiteral("series1"));
    EXPECT_EQ(form.FindComponent(QStringLiteral("Series1")), b);
    // Inserting into a new owner also takes the component out of the old one, along with its name
    // there.
    other.InsertComponent(a);
    EXPECT_EQ(form.FindComponent(QStringLiteral("Line")), nullptr) << "it moved";
    EXPECT_EQ(other.FindComponent(QStringLiteral("line")), a);
    delete b;
    EXPECT_EQ(form.FindComponent(QStringLiteral("Series1")), nullptr) << "it is gone";
    EXPECT_EQ(form.FindComponent(QString()), nullptr);
}

namespace {
// When told of a removal, moves another component to a new owner.
class TMover : public TComponent {
public:
    using TComponent::TComponent;
    TComponent* Moved = nullptr;
    TComponent* To = nullptr;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        // Moved is cleared before InsertComponent runs, so a further removal notice, nested or
        // later, moves nothing.
        if (Operation == opRemove && Moved)
            To->InsertComponent(std::exchange(Moved, nullptr));
    }
};
}  // namespace

TEST(Components, AComponentThatLeavesWhileARemovalIsToldHearsNoMoreOfIt)
{
    TComponent form(nullptr), elsewhere(nullptr);
    // The test depends on mover hearing of the removal before moved does; otherwise moved would
    // have been told while still in the form.
    auto* mover = new TMover(&form);
    auto* moved = new TWatcher(&form);
    auto* stays = new TWatcher(&form);
    mover->Moved = moved;
    mover->To = &elsewhere;
    auto* leaving = new TComponent(&form);
    delete leaving;
    EXPECT_EQ(moved->Owner(), &elsewhere);
    // The pointer is dangling by now and is compared by address only. The count for stays must be
    // exactly 1: a list that shrinks during the telling may neither skip a component nor tell it
    // twice.
    const auto heard = [leaving](const TWatcher* W) { return std::count(W->Removed.begin(), W->Removed.end(), leaving); };
    EXPECT_EQ(heard(moved), 0) << "told after it had left";
    EXPECT_EQ(heard(stays), 1);
}

TEST(Components, NamesAreUniqueWithinTheirOwner)
{
    TComponent form(nullptr);
    auto* a = new TComponent(&form);
    auto* b = new TComponent(&form);
    a->SetName(QStringLiteral("Series1"));
    EXPECT_THROW(b->SetName(QStringLiteral("series1")), EDuzError);
    // The refused name leaves b usable: it can still be given another and be found by it.
    b->SetName(QStringLiteral("Series2"));
    EXPECT_EQ(form.FindComponent(QStringLiteral("SERIES2")), b);
}

TEST(Components, ComponentRecordsRoundTripWithTheirChildren)
{
    class TPanelSample : public TComponent {
    public:
        using TComponent::TComponent;
        // The writer learns through this which components to store as children; here it is
        // everything the panel owns.
        void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*) override
        {
            for (int i = 0; i < ComponentCount(); ++i)
                Proc(Components(i));
        }
    };
    // The reader has to create the child from its class name, so the class must be registered
    // before reading. The root needs no registration, as it is made by hand and only filled in.
    RegisterClass(TWatcher::StaticClassInfo());
    TPanelSample root(nullptr);
    auto* child = new TWatcher(&root);
    child->SetName(QStringLiteral("Child1"));
    child->SetTag(12);

    QByteArray bytes;
    {
        // The inner scope ends the writer and its buffer before the same bytes are opened for
        // reading.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter w(buffer);
        w.WriteRootComponent(&root);
    }
    TPanelSample copy(nullptr);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer);
    r.ReadRootComponent(&copy);
    ASSERT_EQ(copy.ComponentCount(), 1);
    EXPECT_EQ(copy.Components(0)->ClassName(), QStringLiteral("TWatcher"));
    EXPECT_EQ(copy.Components(0)->Name(), QStringLiteral("Child1"));
    EXPECT_EQ(copy.Components(0)->Tag(), 12);
}

TEST(ClassRegistry, FindsClassesByNameAnyCase)
{
    RegisterClass(TSample::StaticClassInfo());
    EXPECT_EQ(FindClass(u"tsample"), &TSample::StaticClassInfo());
    EXPECT_EQ(FindClass(u"TNobody"), nullptr);
    EXPECT_THROW(GetClassByName(u"TNobody"), EClassNotFound);
    // CreateObject returns a raw pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<TObject> made(CreateObject(TSample::StaticClassInfo()));
    EXPECT_NE(dynamic_cast<TSample*>(made.get()), nullptr);
    EXPECT_TRUE(TBlueSample::StaticClassInfo().InheritsFrom(TPersistent::StaticClassInfo()));
}

TEST(Assign, UnrelatedClassesRefuseToAssign)
{
    TSample s;
    TOwnerSample o;
    EXPECT_THROW(s.Assign(&o), EConvertErrorObj);
}

}  // namespace object_model_test
