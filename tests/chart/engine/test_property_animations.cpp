// Property animations: dotted paths through object properties and collection items, the
// number range with its restore, colours, the sine, the toggle every few frames, values
// handed to a handler, and the speed curve's table with its short-table guard.
#include "chart/engine/PropertyAnimations.h"
#include "platform/sound/Sound.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace property_animations_test {

using namespace duz;

// The innermost object of the test paths. Its value can be reached only through the published name
// "Value", which a path may write in any case.
class TTargetItem : public TCollectionItem {
    DUZ_CLASS(TTargetItem)
    DUZ_PUBLISH
public:
    using TCollectionItem::TCollectionItem;
    double Value = 0;
};
void TTargetItem::Publish(TPublisher& p)
{
    auto b = p.For<TTargetItem>();
    b.Float("Value", [](const TTargetItem& i) { return i.Value; }, [](TTargetItem& i, double v) { i.Value = v; });
}
DUZ_IMPLEMENT_CLASS(TTargetItem, TCollectionItem)

class TTargetItems : public TOwnedCollection {
    DUZ_CLASS(TTargetItems)
public:
    // Fixing the item class here makes Add() create TTargetItem objects, which the casts in the
    // tests further down depend on.
    explicit TTargetItems(TPersistent* Owner) : TOwnedCollection(Owner, TTargetItem::StaticClassInfo()) {}
};
// The factory gives nothing, so a collection cannot be created from its class alone; TTarget holds
// one as a member instead.
DUZ_IMPLEMENT_CLASS_F(TTargetItems, TOwnedCollection, [](TComponent*) -> TObject* { return nullptr; })

// A component with a number, a colour, a flag and a collection of two items.
class TTarget : public TComponent {
    DUZ_CLASS(TTarget)
    DUZ_PUBLISH
public:
    // The two items get the numbers 0 and 1, so "Item1" is the last valid path segment and "Item2"
    // is already beyond the end.
    explicit TTarget(TComponent* AOwner = nullptr) : TComponent(AOwner), Items(this)
    {
        Items.Add();
        Items.Add();
    }
    // The tests count on this start value: 3 is what a restored or untouched Level must read.
    double Level = 3;
    TColor Tint = 0;
    bool Flag = false;
    TTargetItems Items;
};
// Publishes the names that a path can use. The collection is given as the address of a member and
// without a setter, so an animation can walk through it but not replace it, and ownership stays
// with the target.
void TTarget::Publish(TPublisher& p)
{
    auto b = p.For<TTarget>();
    b.Float("Level", [](const TTarget& t) { return t.Level; }, [](TTarget& t, double v) { t.Level = v; });
    b.Color("Tint", [](const TTarget& t) { return t.Tint; }, [](TTarget& t, TColor v) { t.Tint = v; });
    b.Boolean("Flag", [](const TTarget& t) { return t.Flag; }, [](TTarget& t, bool v) { t.Flag = v; });
    b.Object<TTargetItems>("Items", [](TTarget& t) { return &t.Items; }, nullptr);
}
DUZ_IMPLEMENT_CLASS(TTarget, TComponent)

TEST(PropertyAnimations, PathsResolveThroughObjectsAndItems)
{
    TTarget target;
    // Spaces around a path and the case of its letters do not matter. "Item2" asks for a third
    // item where there are two, "Missing" is not published, and "Level" is a number with nothing
    // inside, so these three disable the animation. "Nothing" is the odd one: only the segments
    // before the last are resolved, and here there are none.
    const struct {
        const char* path;
        bool enabled;
    } cases[] = {
        {"Level", true},           {" Items.Item1.Value ", true}, {"Items.Item2.Value", false},
        {"Missing.Value", false},  {"Level.Value", false},        {"Nothing", true},
        {"items.item0.value", true},
    };
    for (const auto& c : cases) {
        TNumberAnimation a;
        a.SetInstance(&target);
        a.SetPropertyName(QString::fromLatin1(c.path));
        EXPECT_EQ(a.IsEnabled(), c.enabled) << c.path;
    }

    // A last segment the object does not publish is not looked up: the animation is shown
    // and played under that name, and its values go nowhere.
    TNumberAnimation unknown;
    bool handed = false;
    unknown.OnSetValue = [&](TObject*, double) { handed = true; };
    unknown.SetInstance(&target);
    unknown.SetPropertyName(QStringLiteral("Nothing"));
    EXPECT_TRUE(unknown.HasProperty());
    EXPECT_EQ(unknown.EditorName(), QStringLiteral("TTarget Nothing"));
    unknown.EndValue = 9;
    // A whole run, storing, one frame and the end, must pass without an exception although there
    // is no property to read or write.
    unknown.StoreValue();
    unknown.DoNextFrame(0.5f);
    unknown.EndAnimation();
    EXPECT_FALSE(handed) << "with a resolved property the handler is passed over";
    EXPECT_DOUBLE_EQ(target.Level, 3);
    TNumberAnimation bad;
    bad.SetInstance(&target);
    // An item number beyond the end merely disables the animation, but "ItemX" has no number to
    // convert and raises the conversion error out of the setter itself.
    EXPECT_THROW(bad.SetPropertyName(QStringLiteral("Items.ItemX.Value")), EConvertError);

    // Made on the heap so that it can be freed while the animation still refers to it. The
    // animation must be told and drop its pointer; otherwise IsEnabled would look into freed
    // memory.
    auto* owned = new TTarget;
    TNumberAnimation lost;
    lost.SetInstance(owned);
    lost.SetPropertyName(QStringLiteral("Level"));
    EXPECT_TRUE(lost.IsEnabled());
    delete owned;
    EXPECT_EQ(lost.Instance(), nullptr);
    EXPECT_FALSE(lost.IsEnabled()) << "a freed instance disables the animation";
}

TEST(PropertyAnimations, NumberRangeRestoresOrKeepsTheEndValue)
{
    TTarget target;
    for (const bool keep : {false, true}) {
        // The round before leaves its own end value here, so the value to be restored is set
        // afresh.
        target.Level = 3;
        TNumberAnimation a;
        a.SetInstance(&target);
        a.SetPropertyName(QStringLiteral("Level"));
        a.StartValue = 10;
        a.EndValue = 20;
        a.KeepEndValue = keep;
        // The value must be stored before the first frame overwrites it, since this is what
        // EndAnimation puts back. Half of the way from 10 to 20 is 15. At the end Level returns to
        // the stored 3, or with KeepEndValue jumps to 20 although the last frame stopped at 15.
        a.StoreValue();
        a.Play();
        a.DoNextFrame(0.5f);
        EXPECT_DOUBLE_EQ(target.Level, 15);
        a.EndAnimation();
        EXPECT_DOUBLE_EQ(target.Level, keep ? 20 : 3);
    }

    // A whole-number property takes the value rounded, halves to even.
    TNumberAnimation whole;
    whole.SetInstance(&target);
    whole.SetPropertyName(QStringLiteral("Tint"));
    whole.EndValue = 10;
    // From 0 to 10 the quarter gives 2.5, rounded to 2, and three quarters give 7.5, rounded to 8.
    // Rounding halves upwards would give 3 for the first; cutting off the fraction would give 7
    // for the second.
    for (const auto& [t, expected] : {std::pair{0.25f, 2}, std::pair{0.75f, 8}, std::pair{0.5f, 5}}) {
        whole.DoNextFrame(t);
        EXPECT_EQ(target.Tint, TColor(expected)) << t;
    }

    // Without a start value the property's value when the animation starts.
    target.Level = 7;
    TNumberAnimation fromHere;
    fromHere.SetInstance(&target);
    fromHere.SetPropertyName(QStringLiteral("Items.Item1.Value"));
    static_cast<TTargetItem*>(target.Items.Items(1))->Value = 4;
    // The start is now read from the property when Play is called, so the item's value has to be
    // set before that. From 4 to 8 the half is 6; a start of 0 would have given 4.
    fromHere.UseStartValue = false;
    fromHere.EndValue = 8;
    fromHere.Play();
    fromHere.DoNextFrame(0.5f);
    EXPECT_DOUBLE_EQ(static_cast<TTargetItem*>(target.Items.Items(1))->Value, 6);

    // No property: the values go to the handler.
    TNumberAnimation handed;
    std::vector<double> values;
    handed.OnSetValue = [&](TObject*, double v) { values.push_back(v); };
    EXPECT_TRUE(handed.IsEnabled());
    // Enabled stays false from here on. Without a handler the flag decides and the animation is
    // off; with one it runs again. A quarter of the way from 0 to 4 then hands over 1, exactly
    // once.
    handed.Enabled = false;
    EXPECT_TRUE(handed.IsEnabled()) << "a handler makes it run whatever its flag";
    handed.OnSetValue = nullptr;
    EXPECT_FALSE(handed.IsEnabled());
    handed.OnSetValue = [&](TObject*, double v) { values.push_back(v); };
    handed.EndValue = 4;
    handed.DoNextFrame(0.25f);
    EXPECT_EQ(values, std::vector<double>{1});
}

TEST(PropertyAnimations, ColoursSineAndToggle)
{
    TTarget target;
    TColorsAnimation colours;
    colours.SetInstance(&target);
    colours.SetPropertyName(QStringLiteral("Tint"));
    colours.StartValue = 0x000000;
    colours.EndValue = 0xFFFFFF;
    // Each colour byte goes half of the way from 0 to 255, which is 127.5 and rounds to the even
    // 128, 0x80.
    colours.DoNextFrame(0.5f);
    EXPECT_EQ(target.Tint, TColor(0x808080));
    // Halves go to the even neighbour: 2.5 -> 2, 7.5 -> 8.
    colours.StartValue = 0x0A0000;
    // The three bytes are mixed and rounded separately: 10 to 25 gives 17.5 and becomes 18 (0x12),
    // 0 to 15 gives 7.5 and becomes 8, 0 to 5 gives 2.5 and becomes 2. Together that is 0x120802.
    colours.EndValue = 0x190F05;
    colours.DoNextFrame(0.5f);
    EXPECT_EQ(target.Tint, TColor(0x120802));
    colours.StartValue = 0x000000;
    colours.EndValue = 0xFFFFFF;
    // The way through hue, lightness and saturation must also arrive at the exact end colour,
    // without a rounding loss from converting there and back.
    colours.Method = cmHLS;
    colours.DoNextFrame(1.0f);
    EXPECT_EQ(target.Tint, TColor(0xFFFFFF));

    TSinusAnimation sine;
    sine.SetInstance(&target);
    sine.SetPropertyName(QStringLiteral("Level"));
    // The end value acts as the height of the wave, not as a target. One run is a full period: 10
    // at a quarter, back to 0 at the half, -10 at three quarters. The tolerance is needed because
    // the time is a float.
    sine.EndValue = 10;
    for (const auto& [t, v] : {std::pair{0.25f, 10.0}, {0.5f, 0.0}, {0.75f, -10.0}}) {
        sine.DoNextFrame(t);
        EXPECT_NEAR(target.Level, v, 1e-5) << t;
    }

    // The toggle flips at player frames 5, 10, 15 (frame 0 only starts it).
    std::int64_t now = 1600;
    // The player's clock is replaced by a local variable, so the frames do not depend on real
    // time. The function is global and refers to that variable, so it has to be cleared before the
    // test returns.
    AnimateTickProc = [&] { return now; };
    {
        TDuzAnimate player;
        // Counts the progress in frames, which makes the flips fall on exact frame numbers.
        player.PlayByFrames = true;
        auto* toggle = new TToggleAnimation(&player);
        toggle->SetInstance(&target);
        toggle->SetPropertyName(QStringLiteral("Flag"));
        // Far longer than the 17 frames played here, so the animation does not end during the
        // loop.
        toggle->SetDuration(10000);
        toggle->SetAnimate(&player);
        player.Play();
        std::vector<int> flips;
        bool last = target.Flag;
        // One dispatch of the timer, then the clock moves on by 16. A flip is noted with the
        // player's own frame number, and last is updated so that only a change counts. The loop
        // has to go beyond 15 to see the third flip.
        for (int frame = 0; frame <= 16; ++frame) {
            DuzMultiTimer().Dispatch();
            if (target.Flag != last)
                flips.push_back(player.CurrentFrame);
            last = target.Flag;
            now += 16;
        }
        EXPECT_EQ(flips, (std::vector<int>{5, 10, 15}));
        // Stopped while the replaced clock is still in place; the inner block then destroys the
        // player before the clock is taken away.
        player.Stop();
    }
    AnimateTickProc = nullptr;
}

TEST(PropertyAnimations, CurveTableAndItsGuards)
{
    TAnimationCurve curve;
    // Reset gives the straight curve. Its five entries cover both ends, so they lie 1 / (5 - 1) =
    // 0.25 apart.
    curve.Reset();
    curve.Calculate(5);
    ASSERT_EQ(curve.Table.size(), 5u);
    const double expected[] = {0, 0.25, 0.5, 0.75, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(curve.Table[std::size_t(i)], expected[i], 1e-12) << i;
    // With fewer than two entries there is no step between first and last; dividing by n - 1 would
    // fail for 1. The table is emptied, and the five entries from before must not stay behind.
    for (const int n : {0, 1}) {
        curve.Calculate(n);
        EXPECT_TRUE(curve.Table.empty()) << n;
    }

    // A number animation of no length keeps an empty table and uses its timing instead.
    TNumberAnimation a;
    a.SetCurve(&curve);
    a.SetDuration(1);
    EXPECT_TRUE(a.Curve()->Table.empty());
    a.SetDuration(0);
    EXPECT_TRUE(a.Curve()->Table.empty());
    // With an empty table nothing may be read from it. An animation of length 0 counts as finished
    // at once, hence the value 1.
    EXPECT_FLOAT_EQ(float(a.CurveFrameValue(0)), 1.0f);
    // Changing the duration calculates the table again, now with five entries, and entry 2 is 2 /
    // 4 = 0.5.
    a.SetDuration(5);
    EXPECT_DOUBLE_EQ(a.CurveFrameValue(2), 0.5);

    // A copy's curve is calculated for the duration it copies.
    TNumberAnimation copy;
    copy.Assign(&a);
    EXPECT_EQ(copy.Duration(), 5);
    EXPECT_EQ(copy.Curve()->Table.size(), 5u);
    EXPECT_DOUBLE_EQ(copy.CurveFrameValue(2), 0.5);

    RegisterPropertyAnimations();
    const QStringList& classes = DuzAnimationClasses();
    const QStringList order = {"TNumberAnimation", "TColorsAnimation", "TToggleAnimation", "TSinusAnimation"};
    // Starting at -1 also catches a missing class: indexOf returns -1 for it, which is not
    // greater. Other classes may stand between these four, only their order is fixed.
    int at = -1;
    for (const QString& name : order) {
        const int i = int(classes.indexOf(name));
        EXPECT_GT(i, at) << name.toStdString();
        at = i;
    }
    EXPECT_EQ(TNumberAnimation().Description(), QStringLiteral("Number"));
}

TEST(PropertyAnimations, SoundFileNamesAndPlaying)
{
    testsupport::TempHome home;
    QDir(home.path()).mkpath(QStringLiteral("sounds"));
    QDir(home.path()).mkpath(QStringLiteral("chart"));
    const QString wav = home.file(QStringLiteral("sounds/ding.wav"));
    QFile file(wav);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given explicitly because the literal contains zero bytes, at the first of
    // which a plain C string would end.
    QByteArray bytes("RIFF\x2C\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1F\0\0\x80\x3E\0\0\x02\0\x10\0data\x08\0\0\0",
                     44);
    bytes += QByteArray(8, '\0');
    file.write(bytes);
    // Closing writes out what is still buffered; the copy made next would otherwise be able to
    // miss it.
    file.close();
    QFile::copy(wav, home.file(QStringLiteral("chart/local.wav")));

    // The path is shared by all sound animations, so it is cleared again at the end of the test,
    // as are the device and the volume.
    TPlaySoundAnimation::SetGlobalPath(home.file(QStringLiteral("sounds")));
    TPlaySoundAnimation a;
    EXPECT_FALSE(a.IsEnabled()) << "no file, nothing to play";
    // The prefix stands for the global path, in either case, with either slash and after a leading
    // space. A bare name is looked for in the folder given to FixupReferences, and a name found
    // nowhere comes back unchanged.
    const struct {
        const char* name;
        QString resolved;
    } cases[] = {
        {"$(HALDMORE)\\ding.wav", wav},
        {" $(haldmore)/ding.wav", wav},
        {"local.wav", home.file(QStringLiteral("chart/local.wav"))},
        {"missing.wav", QStringLiteral("missing.wav")},
    };
    // Has to come before the names are resolved: "local.wav" exists only in this folder.
    a.FixupReferences(home.file(QStringLiteral("chart")));
    for (const auto& c : cases) {
        a.SetFile(QString::fromLatin1(c.name));
        // Both sides are cleaned, so that a different way of joining folder and name does not
        // count as a difference.
        EXPECT_EQ(QDir::cleanPath(a.ResolvedFileName()), QDir::cleanPath(c.resolved)) << c.name;
    }

    // The null device lets the test run on a machine without sound output.
    sound::SetDevice(QStringLiteral("null"));
    // A message box would be recorded here instead of waiting for a click, so the empty lists
    // below show that none was asked for.
    Dialogs::ScriptedResponder answers;
    answers.defaultMessageAnswer = mrOk;
    Dialogs::ResponderGuard guard(&answers);
    a.Synchronous = true;
    a.SetFile(QStringLiteral("$(HALDMORE)/ding.wav"));
    a.Play();
    EXPECT_EQ(a.PlayState(), 1);
    EXPECT_TRUE(answers.messages().empty()) << "played without a word";
    a.SetFile(QStringLiteral("missing.wav"));
    a.Play();
    EXPECT_EQ(a.PlayState(), 1) << "the animation plays on";
    EXPECT_TRUE(answers.messages().empty()) << "a file that cannot be played is passed over without a word";

    // The percentage is taken of 65535: half of it is 32767.5, which rounds to the even 32768.
    TPlaySoundAnimation::ChangeVolume(50);
    EXPECT_EQ(sound::LeftVolume(), 32768);
    EXPECT_EQ(sound::RightVolume(), 32768);
    TPlaySoundAnimation::ChangeVolume(30);  // 19660.5: the half goes to the even neighbour
    EXPECT_EQ(sound::LeftVolume(), 19660);
    EXPECT_EQ(sound::RightVolume(), 19660);
    TPlaySoundAnimation::ChangeVolume(100);
    TPlaySoundAnimation::SetGlobalPath(QString());
    sound::SetDevice(QStringLiteral("default"));
}

}  // namespace property_animations_test

namespace property_animations_test {

// Three objects reached only as "ItemN" of a list.
class TTargetList : public TComponent, public IDuzPathList {
    // Publishes no properties, so its elements can be found only through the path list interface.
    // PathListItem does not check its index, so the caller must stay within 0 to 2. The list owns
    // the three targets and hands out plain pointers that are valid only while it lives.
    DUZ_CLASS(TTargetList)
public:
    TTargetList() : TComponent(nullptr)
    {
        for (auto& t : Items)
            t = std::make_unique<TTarget>();
    }
    int PathListCount() const override { return 3; }
    TObject* PathListItem(int Index) const override { return Items[std::size_t(Index)].get(); }
    std::unique_ptr<TTarget> Items[3];
};
DUZ_IMPLEMENT_CLASS(TTargetList, TComponent)

TEST(PropertyAnimations, ListElementsAreReachedByItemNumber)
{
    TTargetList list;
    // Numbers count from 0, so "Item3" is one past the end and leaves the animation without a real
    // instance, which also disables it.
    const struct {
        const char* path;
        TObject* real;
    } cases[] = {
        {"Item2.Level", list.Items[2].get()},
        {"item0.Level", list.Items[0].get()},
        {"Item3.Level", nullptr},
        {"Other.Item1.Level", list.Items[1].get()},  // a segment of another form is passed over
    };
    for (const auto& c : cases) {
        TNumberAnimation a;
        a.SetInstance(&list);
        a.SetPropertyName(QString::fromLatin1(c.path));
        EXPECT_EQ(a.RealInstance(), c.real) << c.path;
        EXPECT_EQ(a.IsEnabled(), c.real != nullptr) << c.path;
    }
}

TEST(PropertyAnimations, LinkPrefixReadsFromTheGivenInstance)
{
    TTarget target, other;
    other.Level = 42;
    TPropertyLink link;
    link.SetInstance(&target);
    link.SetPropertyName(QStringLiteral("Level"));
    // "Level" does not start with the prefix, so the link keeps its target and reads 3, not the 42
    // of the other object.
    link.CheckInstancePrefix(QStringLiteral("CHART."), &other);
    EXPECT_EQ(link.PropertyValue(), 3.0) << "no prefix: unchanged";
    TPropertyLink prefixed;
    prefixed.SetPropertyName(QStringLiteral(" Chart.Level"));
    EXPECT_FALSE(prefixed.PropertyValue()) << "no instance yet";
    // The prefix matches in spite of the leading space and the different case. The link then reads
    // "Level" from the given object, which serves as its instance although none was set before.
    prefixed.CheckInstancePrefix(QStringLiteral("CHART."), &other);
    EXPECT_EQ(prefixed.RealInstance(), &other);
    EXPECT_EQ(prefixed.PropertyValue(), 42.0);
}

// A linked component that goes leaves the links without an instance (their ends then read
// 0), in a copy too, and also after the animation's own instance moved off it.
TEST(PropertyAnimations, ALinkedComponentThatGoesLeavesItsLinks)
{
    TTarget target;
    auto* linked = new TTarget;
    linked->Level = 9;
    TNumberAnimation a;
    a.SetInstance(linked);
    a.SetPropertyName(QStringLiteral("Level"));
    for (TPropertyLink* link : {a.StartLink(), a.EndLink()}) {
        link->SetInstance(linked);
        link->SetPropertyName(QStringLiteral("Level"));
    }
    // The animation lets go of the linked component while its two links still refer to it. Leaving
    // it must not also end the notice that the links depend on when the component is freed.
    a.SetInstance(&target);
    TNumberAnimation copy;
    // The copy's links must register with the component themselves. Otherwise they would keep a
    // dangling pointer after the delete below.
    copy.Assign(&a);
    EXPECT_DOUBLE_EQ(a.GetStartValue(), 9);
    EXPECT_DOUBLE_EQ(copy.GetEndValue(), 9);
    delete linked;
    for (TNumberAnimation* n : {&a, &copy}) {
        EXPECT_EQ(n->StartLink()->Instance(), nullptr);
        EXPECT_EQ(n->EndLink()->Instance(), nullptr);
        EXPECT_DOUBLE_EQ(n->GetStartValue(), 0);
        EXPECT_DOUBLE_EQ(n->GetEndValue(), 0);
    }
}

TEST(PropertyAnimations, NewNodeTakesTheCurrentValueForEmptyEnds)
{
    TTarget target;
    target.Level = 7;
    TNumberAnimation a;
    a.SetInstance(&target);
    a.SetPropertyName(QStringLiteral("Level"));
    a.NewNode();
    EXPECT_EQ(a.StartValue, 0) << "without a player nothing changes";
    TDuzAnimate player;
    a.SetAnimate(&player);
    // Only an end that is still 0 counts as empty. The start is 0 and takes the property's current
    // 7, while the 9 set here is kept.
    a.EndValue = 9;
    a.NewNode();
    EXPECT_EQ(a.StartValue, 7);
    EXPECT_EQ(a.EndValue, 9);
    // The player is declared after the animation and is destroyed first, so the two are parted
    // while both still exist.
    a.SetAnimate(nullptr);
}

}  // namespace property_animations_test
