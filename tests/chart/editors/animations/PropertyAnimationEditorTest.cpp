// The property animation editor: the pages each kind shows, values and flags written
// back at once (text that is no number keeps the value), the object tree filtered by the
// kind, property paths through lists, and its pictures.
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/animations/AnimationEditorLook.h"
#include "chart/editors/animations/PropertyAnimationEditor.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/engine/PropertyAnimations.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"
#include "support/Pictures.h"

#include <QApplication>
#include <QWidget>

namespace propertyanimationeditortest {
using namespace duz;

// Builds small published classes with known properties, opens the animation editor form on
// animations aimed at them, and checks what the form shows and what it writes back into the
// animation. TEditTarget holds a list of TEditItem and a TSizes, and TLink objects chain to one
// another, so node texts, property lists and dotted paths can be spelled out exactly. The tests
// work the form's controls, then read the animation's fields or the tree. The tree tests set
// TagObject before making the form, and bring the property page to the front unless the form
// already opens on it.
class TEditItem : public TCollectionItem {
    DUZ_CLASS(TEditItem)
    DUZ_PUBLISH
public:
    using TCollectionItem::TCollectionItem;
    // One number and one colour: the tree test expects a number animation to list both, since a
    // colour counts as a number there.
    double Value = 0;
    TColor Tint = 0;
};
void TEditItem::Publish(TPublisher& p)
{
    // The names given here are the ones that appear in the property list and in paths, so renaming
    // "Value" would break the expected "Items.Item1.Value".
    auto b = p.For<TEditItem>();
    b.Float("Value", [](const TEditItem& i) { return i.Value; }, [](TEditItem& i, double v) { i.Value = v; });
    b.Color("Tint", [](const TEditItem& i) { return i.Tint; }, [](TEditItem& i, TColor v) { i.Tint = v; });
}
DUZ_IMPLEMENT_CLASS(TEditItem, TCollectionItem)

class TEditItems : public TOwnedCollection {
    DUZ_CLASS(TEditItems)
public:
    // Hands the item class to the base list, so a plain Add() makes a TEditItem.
    explicit TEditItems(TPersistent* Owner) : TOwnedCollection(Owner, TEditItem::StaticClassInfo()) {}
};
// The factory returns null, so no list can come from it; the one used here is a member of
// TEditTarget, built with its owner.
DUZ_IMPLEMENT_CLASS_F(TEditItems, TOwnedCollection, [](duz::TComponent*) -> duz::TObject* { return nullptr; })

// A sub-object with numbers only.
class TSizes : public TPersistent {
    DUZ_CLASS(TSizes)
    DUZ_PUBLISH
public:
    // There must be no colour in this class: the colour animation's tree is expected to leave the
    // whole "Sizes" node out.
    double Width = 1;
};
void TSizes::Publish(TPublisher& p)
{
    auto b = p.For<TSizes>();
    b.Float("Width", [](const TSizes& s) { return s.Width; }, [](TSizes& s, double v) { s.Width = v; });
}
DUZ_IMPLEMENT_CLASS(TSizes, TPersistent)

class TEditTarget : public duz::TComponent {
    DUZ_CLASS(TEditTarget)
    DUZ_PUBLISH
public:
    explicit TEditTarget(duz::TComponent* AOwner = nullptr) : duz::TComponent(AOwner), Items(this)
    {
        // The name is the text of the root node in the tree.
        SetName(QStringLiteral("Target1"));
        // Two items give the nodes "0" and "1", so a path to the second shows that the index is
        // carried along and not just the first item taken.
        Items.Add();
        Items.Add();
    }
    double Level = 3;
    TColor Back = 0;
    // The only boolean: a number animation must not list it, a toggle must.
    bool Flag = false;
    TEditItems Items;
    TSizes Sizes;
};
void TEditTarget::Publish(TPublisher& p)
{
    auto b = p.For<TEditTarget>();
    b.Float("Level", [](const TEditTarget& t) { return t.Level; }, [](TEditTarget& t, double v) { t.Level = v; });
    b.Color("Back", [](const TEditTarget& t) { return t.Back; }, [](TEditTarget& t, TColor v) { t.Back = v; });
    b.Boolean("Flag", [](const TEditTarget& t) { return t.Flag; }, [](TEditTarget& t, bool v) { t.Flag = v; });
    // Both sub-objects are members handed out by address, and there is no setter because they
    // cannot be replaced.
    b.Object<TEditItems>("Items", [](TEditTarget& t) { return &t.Items; }, nullptr);
    b.Object<TSizes>("Sizes", [](TEditTarget& t) { return &t.Sizes; }, nullptr);
}
DUZ_IMPLEMENT_CLASS(TEditTarget, duz::TComponent)

// A chain of links, each holding the next, and a link they all refer to.
class TLink : public duz::TComponent {
    DUZ_CLASS(TLink)
    DUZ_PUBLISH
public:
    using duz::TComponent::TComponent;
    double Weight = 0;
    // Plain references that free nothing; the test gives all its links one owner. Null ends the
    // chain.
    TLink* Next = nullptr;
    TLink* Shared = nullptr;
};
void TLink::Publish(TPublisher& p)
{
    auto b = p.For<TLink>();
    b.Float("Weight", [](const TLink& l) { return l.Weight; }, [](TLink& l, double v) { l.Weight = v; });
    // Unlike the sub-objects of TEditTarget these are references with a setter, so they can form
    // long chains and loops, which the tree has to cope with.
    b.Component<TLink>("Next", [](const TLink& l) { return l.Next; }, [](TLink& l, TLink* v) { l.Next = v; });
    b.Component<TLink>("Shared", [](const TLink& l) { return l.Shared; }, [](TLink& l, TLink* v) { l.Shared = v; });
}
DUZ_IMPLEMENT_CLASS(TLink, duz::TComponent)

class PropertyAnimationEditor : public editortest::AnimationEditorLook {
protected:
    // A number animation of the target's "Level" from Start to End.
    static void LevelFromTo(TNumberAnimation& A, TEditTarget& Target, double Start, double End)
    {
        // TagObject stays unset, since the tests that use this helper look only at the start and
        // end values and need no tree.
        A.SetInstance(&Target);
        A.SetPropertyName(QStringLiteral("Level"));
        A.StartValue = Start;
        A.EndValue = End;
    }
    // Searches the direct children only and returns the first whose text matches exactly, or null.
    // Parent is used unchecked, so a node that was found must be tested before searching below it.
    static ::TTreeNode* Child(::TTreeNode* Parent, const QString& Text)
    {
        for (int i = 0; i < Parent->Count(); ++i)
            if (Parent->Item(i)->Text() == Text)
                return Parent->Item(i);
        return nullptr;
    }
    // Copies the property list in the order shown, so comparing the result with a QStringList
    // checks the sorting as well as the contents.
    static QStringList Listed(TAnimationEditors& Form)
    {
        QStringList names;
        for (int i = 0; i < Form.LProps->Items()->Count(); ++i)
            names << Form.LProps->Items()->Strings(i);
        return names;
    }
};

TEST_F(PropertyAnimationEditor, EachKindShowsItsPagesAndStartsOnItsFirst)
{
    struct Case {
        const TClassInfo* kind;
        bool number, color, toggle;
        const char* first;
    };
    const Case cases[] = {{&TNumberAnimation::StaticClassInfo(), true, false, false, "Number"},
                          {&TSinusAnimation::StaticClassInfo(), true, false, false, "Number"},
                          {&TColorsAnimation::StaticClassInfo(), false, true, false, "Color"},
                          {&TToggleAnimation::StaticClassInfo(), false, false, true, "Property"}};
    for (const Case& c : cases) {
        // Declared before the form, so each pass destroys the form first, while the animation it
        // edits still exists.
        std::unique_ptr<duz::TObject> animation(CreateObject(*c.kind));
        auto* a = dynamic_cast<TPropertyAnimation*>(animation.get());
        ASSERT_EQ(a->EditorClass(), QStringLiteral("TAnimationEditors"));
        // Goes through the registry by the name the animation itself gives, so the cast below also
        // proves that this name leads to the right form class.
        std::unique_ptr<::TForm> made(DuzCreateEditorForm(a->EditorClass(), nullptr, a));
        auto* form = dynamic_cast<TAnimationEditors*>(made.get());
        ASSERT_TRUE(form) << c.kind->Name;
        EXPECT_EQ(form->TabNumber->TabVisible(), c.number) << c.kind->Name;
        EXPECT_EQ(form->TabColor->TabVisible(), c.color) << c.kind->Name;
        EXPECT_EQ(form->TabToggle->TabVisible(), c.toggle) << c.kind->Name;
        EXPECT_TRUE(form->TabProperty->TabVisible());
        // The page in front must be a visible one: a toggle hides the number and colour pages and
        // so starts on "Property".
        EXPECT_EQ(form->PageControl1->ActivePage()->Caption(), QString::fromLatin1(c.first)) << c.kind->Name;
    }
}

TEST_F(PropertyAnimationEditor, NumbersAndFlagsAreWrittenAtOnce)
{
    TEditTarget target;
    TNumberAnimation a;
    LevelFromTo(a, target, 10, 20);
    TAnimationEditors form(nullptr, &a);
    EXPECT_EQ(form.EStart->Text(), QStringLiteral("10"));
    EXPECT_EQ(form.EEnd->Text(), QStringLiteral("20"));
    // Setting the text is all it takes; there is no button to press before the value reaches the
    // animation.
    form.EStart->SetText(QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(a.StartValue, 12.5);
    // Reading "12,5x" only as far as it makes sense would give 12, and many number parsers accept
    // "nan" and "inf". The value must stay at the 12.5 written just before, neither falling to 0
    // nor going back to the first 10.
    for (const char* text : {"12,5x", "nan", "inf"}) {
        form.EStart->SetText(QString::fromLatin1(text));
        EXPECT_DOUBLE_EQ(a.StartValue, 12.5) << text << ": no number keeps the value";
    }
    form.EEnd->SetText(QStringLiteral("-4"));
    EXPECT_DOUBLE_EQ(a.EndValue, -4);
    form.CBUseStart->SetChecked(false);
    EXPECT_FALSE(a.UseStartValue);
    form.CBKeepEnd->SetChecked(true);
    EXPECT_TRUE(a.KeepEndValue);
    Look(&form, QStringLiteral("property-number"));
}

// The edits show the values whole, as the program writes numbers, not rounded to six digits.
TEST_F(PropertyAnimationEditor, TheEditsShowTheValuesWhole)
{
    TEditTarget target;
    TNumberAnimation a;
    // With six significant digits these would show as 1.23457e+06 and -0.000123457, and editing
    // such a text would lose the rest of the value.
    LevelFromTo(a, target, 1234567.25, -0.000123456789);
    TAnimationEditors form(nullptr, &a);
    EXPECT_EQ(form.EStart->Text(), QStringLiteral("1234567.25"));
    EXPECT_EQ(form.EEnd->Text(), QStringLiteral("-0.000123456789"));
}

TEST_F(PropertyAnimationEditor, ColoursComeFromTheColourDialogAndTheMethodIsEdited)
{
    TColorsAnimation a;
    a.StartValue = 0x0000FF;
    a.EndValue = 0x00FF00;
    TAnimationEditors form(nullptr, &a);
    // The answer has to be queued before the click, because the click opens the dialog and takes
    // it. The first member says whether the dialog was accepted, the second is the colour chosen.
    answers_.colorAnswers.push_back({true, 0x123456});
    form.BStartColor->Click();
    EXPECT_EQ(TColor(a.StartValue), TColor(0x123456));
    ASSERT_FALSE(answers_.asked.empty());
    // Compared with the old start colour, not the one just chosen: the record holds what the
    // dialog was opened with.
    EXPECT_EQ(answers_.asked.back().color.color, TColor(0x0000FF)) << "the dialog starts from the start colour";
    // A cancelled answer still carries a colour, here 0, so an editor that ignored the cancel
    // would turn the end colour to 0 and fail below.
    answers_.colorAnswers.push_back({false, 0});
    form.BEndColor->Click();
    EXPECT_EQ(TColor(a.EndValue), TColor(0x00FF00)) << "a cancelled dialog keeps the colour";
    form.CBMethod->SelectByUser(1);
    EXPECT_EQ(a.Method, cmHLS);
    // The colour page has a keep-end box of its own, but it writes the same KeepEndValue as
    // CBKeepEnd on the number page.
    form.CBKeepEnd2->SetChecked(true);
    EXPECT_TRUE(a.KeepEndValue);
    Look(&form, QStringLiteral("property-color"));
}

TEST_F(PropertyAnimationEditor, TheTreeHoldsWhatTheKindCanAnimateAndPathsGoThroughLists)
{
    TEditTarget target;
    // Numbers: the number-only sub-object is offered, list elements by index.
    TNumberAnimation number;
    // Only the tag object is set, not the instance, so the tree has a root but nothing is selected
    // in it yet.
    number.TagObject = &target;
    TAnimationEditors form(nullptr, &number);
    form.PageControl1->SelectPageByUser(form.TabProperty);
    ::TTreeNode* root = form.TreeView1->Root(0);
    EXPECT_EQ(root->Text(), QStringLiteral("Target1"));
    ASSERT_NE(Child(root, QStringLiteral("Sizes")), nullptr);
    ::TTreeNode* items = Child(root, QStringLiteral("Items"));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Count(), 2);
    // The node shows the bare index "1", while the path built from it below says "Item1".
    EXPECT_EQ(items->Item(1)->Text(), QStringLiteral("1"));
    EXPECT_EQ(form.TreeView1->Selected(), nullptr) << "no instance yet: no node chosen";
    EXPECT_TRUE(Listed(form).isEmpty());
    form.TreeView1->SetSelected(root);
    // "Tag" is not published by TEditTarget itself but comes from its base class. "Flag" is
    // missing because a boolean is no number.
    EXPECT_EQ(Listed(form), QStringList({QStringLiteral("Back"), QStringLiteral("Level"), QStringLiteral("Tag")}))
        << "numbers of the root, a colour among them, sorted";

    form.TreeView1->SetSelected(items->Item(1));
    EXPECT_EQ(Listed(form), QStringList({QStringLiteral("Tint"), QStringLiteral("Value")}));
    // Index 1 of the sorted list is "Value". The click sets the instance as well as the property
    // name: the instance is the root object, not the item, and the way down to the item goes into
    // the path.
    form.LProps->ClickItem(1);
    EXPECT_EQ(number.Instance(), &target);
    EXPECT_EQ(number.PropertyName(), QStringLiteral("Items.Item1.Value"));
    // Walks the path from the instance to the object that holds the property, leaving only the
    // last part, "Value", as the real name.
    number.FindRealNames();
    EXPECT_EQ(number.RealProperty(), QStringLiteral("Value")) << "the path resolves";

    // Colours: only colour properties; the number-only object is left out.
    TColorsAnimation colors;
    // Instance and property are set before the form is made, so it must open with the matching
    // node and list entry already chosen.
    colors.SetInstance(&target);
    colors.SetPropertyName(QStringLiteral("Back"));
    colors.TagObject = &target;
    TAnimationEditors colorForm(nullptr, &colors);
    colorForm.PageControl1->SelectPageByUser(colorForm.TabProperty);
    ::TTreeNode* colorRoot = colorForm.TreeView1->Root(0);
    EXPECT_EQ(Child(colorRoot, QStringLiteral("Sizes")), nullptr);
    EXPECT_NE(Child(colorRoot, QStringLiteral("Items")), nullptr) << "lists are always offered";
    EXPECT_EQ(colorForm.TreeView1->Selected(), colorRoot) << "the animation's instance";
    EXPECT_EQ(Listed(colorForm), QStringList({QStringLiteral("Back")}));
    EXPECT_EQ(colorForm.LProps->ItemIndex(), 0);

    // A toggle lists every plain property.
    TToggleAnimation toggle;
    toggle.TagObject = &target;
    TAnimationEditors toggleForm(nullptr, &toggle);
    toggleForm.TreeView1->SetSelected(toggleForm.TreeView1->Root(0));
    // "Items" and "Sizes" are objects, so they appear as nodes of the tree and not in this list.
    EXPECT_EQ(Listed(toggleForm), QStringList({QStringLiteral("Back"), QStringLiteral("Flag"), QStringLiteral("Level"),
                                                QStringLiteral("Tag")}));
    Look(&colorForm, QStringLiteral("property-tree"));
}

// The tree goes as deep as the objects go; an object that several reach is filled at every
// place it is met, and one that refers back up the tree stops there.
TEST_F(PropertyAnimationEditor, TheTreeFollowsAnyDepthAndFillsEachPlace)
{
    // Declared first and so destroyed last, after the forms and the animation that refer to its
    // links.
    duz::TComponent owner(nullptr);
    std::vector<TLink*> links;
    for (int i = 0; i < 10; ++i) {
        links.push_back(new TLink(&owner));
        links.back()->SetName(QStringLiteral("Link%1").arg(i));
        // Link0 leads to Link1 and so on up to Link9, which has no next one: nine steps from the
        // root.
        if (i > 0)
            links[std::size_t(i) - 1]->Next = links.back();
    }
    auto* shared = new TLink(&owner);
    shared->SetName(QStringLiteral("Common"));
    // The common link gets a follower so that a filled "Shared" node can be told from an empty one
    // by its "Next" child.
    shared->Next = new TLink(&owner);
    for (TLink* l : links)
        l->Shared = shared;
    TNumberAnimation number;
    number.TagObject = links[0];
    TAnimationEditors form(nullptr, &number);
    form.PageControl1->SelectPageByUser(form.TabProperty);
    ::TTreeNode* node = form.TreeView1->Root(0);
    int depth = 0;
    // Ends when a node has no "Next" child, which at this point is true of Link9 alone among the
    // ten.
    while (::TTreeNode* next = Child(node, QStringLiteral("Next"))) {
        node = next;
        ++depth;
    }
    EXPECT_EQ(depth, 9) << "every link of the chain";
    form.TreeView1->SetSelected(node);
    // Looked up by name, so the test does not depend on where "Weight" falls in the sorted list.
    form.LProps->ClickItem(form.LProps->Items()->IndexOf(QStringLiteral("Weight")));
    // One "Next" for each of the nine steps; the root is the instance and so is not named in the
    // path.
    EXPECT_EQ(number.PropertyName(), QStringLiteral("Next.Next.Next.Next.Next.Next.Next.Next.Next.Weight"));

    // Depth first, "Next" before "Shared": the last link meets the common one first.
    ::TTreeNode* first = Child(node, QStringLiteral("Shared"));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(Child(first, QStringLiteral("Next")), nullptr);
    ::TTreeNode* again = Child(form.TreeView1->Root(0), QStringLiteral("Shared"));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(Child(again, QStringLiteral("Next")), nullptr) << "filled where met again too";

    // A link back to an object above it is not followed.
    links.back()->Next = links[0];
    // Link0 and Link1 now point at each other, so a tree that followed every reference would never
    // be finished.
    links[1]->Next = links[0];
    // A second form is made so that its tree is built from the links as they are now.
    TAnimationEditors looped(nullptr, &number);
    looped.PageControl1->SelectPageByUser(looped.TabProperty);
    ::TTreeNode* second = Child(looped.TreeView1->Root(0), QStringLiteral("Next"));
    ASSERT_NE(second, nullptr);
    // Link1 is still shown below the root, but its own "Next" is Link0, which is already above it.
    EXPECT_EQ(Child(second, QStringLiteral("Next")), nullptr) << "the root again";
}

// The tree starts at the animation's tag object (the chart editor gives it the chart),
// whatever its player or its instance are.
TEST_F(PropertyAnimationEditor, TheTagObjectIsTheRootAndItsPartsArePaths)
{
    // The player and the instance both point to the second chart and only the tag object to the
    // first, so a root taken from the wrong place shows up.
    TChart chart, other;
    chart.SetName(QStringLiteral("Chart1"));
    other.SetName(QStringLiteral("Chart2"));
    TDuzAnimate player;
    player.SetPanel(&other);
    auto* a = new TNumberAnimation;
    a->SetAnimate(&player);
    a->SetInstance(&other);
    {
        TAnimationEditors untagged(nullptr, a);
        EXPECT_EQ(untagged.RootObject(), nullptr) << "no tag object, no tree";
        untagged.PageControl1->SelectPageByUser(untagged.TabProperty);
        EXPECT_EQ(untagged.TreeView1->RootCount(), 0);
    }
    a->TagObject = &chart;
    TAnimationEditors form(nullptr, a);
    EXPECT_EQ(form.RootObject(), &chart);
    form.PageControl1->SelectPageByUser(form.TabProperty);
    ::TTreeNode* legend = Child(form.TreeView1->Root(0), QStringLiteral("Legend"));
    ASSERT_NE(legend, nullptr);
    form.TreeView1->SetSelected(legend);
    // Makes sure that the index of the last entry, worked out below, is not negative.
    ASSERT_GT(form.LProps->Items()->Count(), 0);
    EXPECT_LT(form.LProps->Items()->IndexOf(QStringLiteral("Visible")), 0) << "no flags for a number";
    const int last = form.LProps->Items()->Count() - 1;
    // Any number of the legend will do, so the last one is taken and its name read from the list
    // instead of being written here.
    form.LProps->ClickItem(last);
    // The instance was the second chart until now; the click replaces it with the root of the
    // tree.
    EXPECT_EQ(a->Instance(), &chart);
    EXPECT_EQ(a->PropertyName(), QStringLiteral("Legend.") + form.LProps->Items()->Strings(last));
    a->FindRealNames();
    // The "Legend" part of the path has been followed, so the real instance is the legend and no
    // longer the chart.
    EXPECT_EQ(a->RealInstance(), chart.Legend());
    Look(&form, QStringLiteral("property-chart"));
}

}  // namespace propertyanimationeditortest
