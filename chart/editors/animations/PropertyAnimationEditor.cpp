/*
 * Edits a property animation: its start and end values or colours, and the property it drives. The
 * target is picked from a tree of objects, walked by reflection from the animation's tag object,
 * and a list of the selected object's suitable properties. SetAnimation loads the controls and
 * marks the tree as out of date; FillTree builds it only when the Property page is needed,
 * TreeChange fills the list, and PropertyClick writes the dotted path back. FChanging is shared by
 * these steps and mutes the handlers during a fill.
 */
#include "chart/editors/animations/PropertyAnimationEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzObject.h"
#include "chart/canvas/Persistent.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/engine/DuzPanel.h"
#include "chart/engine/PropertyAnimations.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

#include <algorithm>

namespace duz {

// --- the properties of an object ---------------------------------------------------------------

TProperties::TProperties(const TObject* Instance)
{
    // A null object gives an empty list, which lets TreeChange work without a selected node.
    if (!Instance)
        return;
    // Pointers to the descriptors are collected, not copies, so sorting moves only the pointers.
    for (const TPropInfo& p : Instance->ClassInfo().Properties())
        FItems.push_back(&p);
    // Names are compared without regard to case, and those that compare equal keep the order in
    // which the class lists them.
    std::stable_sort(FItems.begin(), FItems.end(), [](const TPropInfo* a, const TPropInfo* b) {
        return a->Name.compare(b->Name, Qt::CaseInsensitive) < 0;
    });
}

bool TProperties::IsKind(int Index, TPropKind Kind) const
{
    return Get(Index).Kind == Kind;
}

bool TProperties::IsColorProperty(int Index) const
{
    return IsKind(Index, TPropKind::Color);
}

bool TProperties::IsNumberProperty(int Index) const
{
    // A colour is an integer property too.
    return IsKind(Index, TPropKind::Integer) || IsKind(Index, TPropKind::Int64) || IsKind(Index, TPropKind::Float)
           || IsColorProperty(Index);
}

bool TProperties::IsObjectProperty(int Index) const
{
    return IsKind(Index, TPropKind::Object) || IsKind(Index, TPropKind::Component);
}

// --- the form ----------------------------------------------------------------------------------

struct TAnimationEditors::TNodeData {
    // Only refers to the object; the node does not own it.
    duz::TObject* Object = nullptr;
    bool ListItem = false;  // an element of the parent node's list
    // Position in the parent's list, used for the path when ListItem is set; other nodes are given
    // 0.
    int Index = 0;
};

namespace {

// Two unrelated kinds of list count here: collections and objects with the path list interface.
// Null gives false.
bool isList(const TObject* Object)
{
    return dynamic_cast<const TCollection*>(Object) || dynamic_cast<const IDuzPathList*>(Object);
}

// Asks the two list types in the same order as listItem, so that for an object that is both, the
// count and the items come from the same side.
int listCount(TObject* Object)
{
    if (auto* c = dynamic_cast<TCollection*>(Object))
        return c->Count();
    if (auto* l = dynamic_cast<IDuzPathList*>(Object))
        return l->PathListCount();
    return 0;
}

TObject* listItem(TObject* Object, int Index)
{
    if (auto* c = dynamic_cast<TCollection*>(Object))
        return c->Items(Index);
    if (auto* l = dynamic_cast<IDuzPathList*>(Object))
        return l->PathListItem(Index);
    return nullptr;
}

// Falls back to the class name for objects that are no component or have an empty name. The object
// must not be null.
QString nameOf(const TObject* Object)
{
    if (auto* c = dynamic_cast<const TComponent*>(Object); c && !c->Name().isEmpty())
        return c->Name();
    return Object->ClassInfo().ClassName();
}

bool readNumber(const ::TEdit* Edit, double& Value)
{
    return TryStrToFloat(Edit->Text(), Value);
}
}  // namespace

TAnimationEditors::TAnimationEditors(::TComponent* AOwner, TPropertyAnimation* AAnimation) : ::TForm(AOwner)
{
    SetName(QStringLiteral("AnimationEditors"));
    SetBorderStyle(::bsNone);
    SetClientWidth(320);
    SetClientHeight(230);
    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 320, 230);
    PageControl1->SetAlign(alClient);
    TabNumber = MakeSheet(this, PageControl1, "TabNumber", "Number");
    TabColor = MakeSheet(this, PageControl1, "TabColor", "Color");
    TabToggle = MakeSheet(this, PageControl1, "TabToggle", "Toggle");
    TabProperty = MakeSheet(this, PageControl1, "TabProperty", "Property");
    // The tree is built when its page is first opened, which spares the walk over the objects for
    // a user who never goes there.
    PageControl1->OnChange = [this](::TObject*) {
        if (PageControl1->ActivePage() == TabProperty)
            FillTree();
    };

    auto* start = MakeCtl<::TGroupBox>(this, TabNumber, "GBStart", 8, 6, 290, 52, QStringLiteral("Start"));
    ::TLabel* LStart = MakeLabelFor(this, start, "LStart", 10, 24, "&Value:");
    EStart = MakeCtl<::TEdit>(this, start, "EStart", 60, 20, 110, 21);
    LStart->SetFocusControl(EStart);
    CBUseStart = MakeCtl<::TCheckBox>(this, start, "CBUseStart", 182, 22, 90, 17, QStringLiteral("&Use"));
    auto* end = MakeCtl<::TGroupBox>(this, TabNumber, "GBEnd", 8, 64, 290, 76, QStringLiteral("End"));
    ::TLabel* LEnd = MakeLabelFor(this, end, "LEnd", 10, 24, "&Value:");
    EEnd = MakeCtl<::TEdit>(this, end, "EEnd", 60, 20, 110, 21);
    LEnd->SetFocusControl(EEnd);
    CBUseEnd = MakeCtl<::TCheckBox>(this, end, "CBUseEnd", 182, 22, 90, 17, QStringLiteral("&Use"));
    CBKeepEnd = MakeCtl<::TCheckBox>(this, end, "CBKeepEnd", 10, 50, 150, 17, QStringLiteral("&Keep at finish"));

    BStartColor = MakeCtl<::TButton>(this, TabColor, "BStartColor", 8, 10, 90, 25, QStringLiteral("&Start..."));
    BEndColor = MakeCtl<::TButton>(this, TabColor, "BEndColor", 106, 10, 90, 25, QStringLiteral("&End..."));
    ::TLabel* LMethod = MakeLabelFor(this, TabColor, "LMethod", 8, 50, "&Method:");
    CBMethod = MakeListCombo(this, TabColor, "CBMethod", 70, 46, 90, {"RGB", "HLS"});
    LMethod->SetFocusControl(CBMethod);
    CBKeepEnd2 = MakeCtl<::TCheckBox>(this, TabColor, "CBKeepEnd2", 8, 80, 150, 17, QStringLiteral("&Keep at finish"));

    ::TLabel* LInstance = MakeLabelFor(this, TabProperty, "LInstance", 4, 4, "&Instance:");
    TreeView1 = MakeCtl<::TTreeView>(this, TabProperty, "TreeView1", 4, 20, 160, 178);
    LInstance->SetFocusControl(TreeView1);
    TreeView1->OnChange = [this](::TObject*, ::TTreeNode*) { TreeChange(); };
    ::TLabel* LProperty = MakeLabelFor(this, TabProperty, "LProperty", 170, 4, "&Property:");
    LProps = MakeCtl<::TListBox>(this, TabProperty, "LProps", 170, 20, 140, 178);
    LProperty->SetFocusControl(LProps);
    LProps->SetSorted(false);
    LProps->OnClick = [this](::TObject*) { PropertyClick(); };

    // The value goes into the animation with each edit of the text, so there is no separate apply
    // step. FChanging keeps the text set by SetAnimation from being written back.
    EStart->OnChange = [this](::TObject*) {
        auto* a = dynamic_cast<TNumberAnimation*>(Animation);
        if (!FChanging && a)
            readNumber(EStart, a->StartValue);
    };
    EEnd->OnChange = [this](::TObject*) {
        auto* a = dynamic_cast<TNumberAnimation*>(Animation);
        if (!FChanging && a)
            readNumber(EEnd, a->EndValue);
    };
    // Connects a check box to one flag of the animation through a pointer to member. The handler
    // captures the box and the member by value, so it does not depend on this local helper.
    auto flag = [this](::TCheckBox* Box, bool TRangePropertyAnimation::* Field) {
        Box->OnClick = [this, Box, Field](::TObject*) {
            if (auto* a = dynamic_cast<TRangePropertyAnimation*>(Animation); a && !FChanging)
                a->*Field = Box->Checked();
        };
    };
    flag(CBUseStart, &TRangePropertyAnimation::UseStartValue);
    flag(CBUseEnd, &TRangePropertyAnimation::UseEndValue);
    flag(CBKeepEnd, &TRangePropertyAnimation::KeepEndValue);
    // Both keep boxes drive the same field; one serves the number page and the other the colour
    // page.
    flag(CBKeepEnd2, &TRangePropertyAnimation::KeepEndValue);
    BStartColor->OnClick = [this](::TObject*) { PickColor(true); };
    BEndColor->OnClick = [this](::TObject*) { PickColor(false); };
    CBMethod->OnChange = [this](::TObject*) {
        // The row number is cast to the method, so the entries of the combo must stay in the order
        // of the enumeration. No selection leaves the method alone.
        if (auto* a = dynamic_cast<TColorsAnimation*>(Animation); a && !FChanging && CBMethod->ItemIndex() >= 0)
            a->Method = TAnimColorMethod(CBMethod->ItemIndex());
    };
    OnShow = [this](::TObject*) {
        if (PageControl1->ActivePage() == TabProperty)
            FillTree();
    };
    SetAnimation(AAnimation);
}

TAnimationEditors::~TAnimationEditors()
{
    // The data of the nodes is held by FNodes, a member that goes before the base form does. A
    // selection change reported by the tree during that time would read freed data in TreeChange.
    TreeView1->OnChange = nullptr;
}

// Loads an animation into the controls and opens the page that fits its type. Null only detaches
// the editor: the controls keep their contents, and the handlers do nothing without an animation.
void TAnimationEditors::SetAnimation(TPropertyAnimation* Value)
{
    Animation = Value;
    FTreeFilled = false;
    if (!Animation)
        return;
    FChanging = true;
    auto* colors = dynamic_cast<TColorsAnimation*>(Animation);
    // Colours are tested first and exclude the number case, so at most one of the two pointers is
    // set and exactly one of the three type pages is visible.
    auto* number = colors ? nullptr : dynamic_cast<TNumberAnimation*>(Animation);
    TabColor->SetTabVisible(colors != nullptr);
    TabNumber->SetTabVisible(number != nullptr);
    TabToggle->SetTabVisible(!colors && !number);
    if (number) {
        // The fields show the values from the getters, while typing writes the plain StartValue
        // and EndValue members.
        EStart->SetText(FloatToStr(number->GetStartValue()));
        EEnd->SetText(FloatToStr(number->GetEndValue()));
        CBUseStart->SetChecked(number->UseStartValue);
        CBUseEnd->SetChecked(number->UseEndValue);
        CBKeepEnd->SetChecked(number->KeepEndValue);
        PageControl1->SetActivePage(TabNumber);
    } else if (colors) {
        CBMethod->SetItemIndex(int(colors->Method));
        CBKeepEnd2->SetChecked(colors->KeepEndValue);
        PageControl1->SetActivePage(TabColor);
    } else {
        PageControl1->SetActivePage(TabProperty);
    }
    FChanging = false;
    // Done after FChanging is released, because TreeChange returns early while it is set and the
    // property list would stay unfilled.
    if (PageControl1->ActivePage() == TabProperty)
        FillTree();
}

void TAnimationEditors::PickColor(bool Start)
{
    auto* a = dynamic_cast<TColorsAnimation*>(Animation);
    if (!a)
        return;
    // The dialog starts from the getter's colour, but the reference points at the stored member.
    // That member changes only when the dialog is accepted, as colours are kept as double like the
    // other range values.
    double& value = Start ? a->StartValue : a->EndValue;
    TColor color = TColor(Start ? a->GetStartValue() : a->GetEndValue());
    if (EditColorDialog(nullptr, color))
        value = double(color);
}

duz::TObject* TAnimationEditors::RootObject() const
{
    // Property animations are no chart animations: their tree starts at the tag object.
    return Animation ? Animation->TagObject : nullptr;
}

// Decides whether an object found in a property gets a node. Null, the root and objects on the
// current path are refused; lists are taken as they are, and other objects need something usable
// for the animation type.
bool TAnimationEditors::Accepts(const duz::TObject* Object) const
{
    if (!Object || Object == RootObject())
        return false;
    if (std::find(FPath.begin(), FPath.end(), Object) != FPath.end())
        return false;  // a reference back up the tree
    if (isList(Object))
        return true;
    const bool colors = dynamic_cast<const TColorsAnimation*>(Animation) != nullptr;
    const bool number = !colors && dynamic_cast<const TNumberAnimation*>(Animation) != nullptr;
    // An animation that is neither colour nor number can use many kinds of property, so the object
    // is not examined further.
    if (!colors && !number)
        return true;
    const TProperties props(Object);
    // An object property is enough as well, since a fitting property may lie deeper. The test
    // looks one level down, so a node can turn out to lead to nothing usable.
    for (int i = 0; i < props.Count(); ++i)
        if (props.IsObjectProperty(i) || (colors ? props.IsColorProperty(i) : props.IsNumberProperty(i)))
            return true;
    return false;
}

::TTreeNode* TAnimationEditors::AddNode(::TTreeNode* Parent, const QString& Text, duz::TObject* Object, bool ListItem,
                                        int Index)
{
    ::TTreeNode* node = TreeView1->AddChild(Parent, Text);
    auto data = std::make_unique<TNodeData>();
    data->Object = Object;
    data->ListItem = ListItem;
    data->Index = Index;
    // The tree keeps a bare pointer while FNodes owns the data. The address stays the same when
    // the vector grows, because the data lies on the heap.
    node->SetData(data.get());
    FNodes.push_back(std::move(data));
    return node;
}

// Adds the children of an object depth first: first its object properties, then its elements if it
// is a list. Parent must be the node already made for the object.
void TAnimationEditors::AddNodes(::TTreeNode* Parent, duz::TObject* Object)
{
    // The object the animation currently works on becomes the selected node, so the tree opens at
    // the present target.
    if (Animation && Object == Animation->Instance())
        TreeView1->SetSelected(Parent);
    // FPath holds the objects from the root down to this one, for the loop test in Accepts. The
    // pop at the end must match this push, so that the same object may still appear in another
    // branch.
    FPath.push_back(Object);
    const TProperties props(Object);
    for (int i = 0; i < props.Count(); ++i) {
        const TPropInfo& p = props.Get(i);
        // A property without an object getter cannot be followed and is skipped.
        if (!props.IsObjectProperty(i) || !p.GetObj)
            continue;
        duz::TObject* child = p.GetObj(*Object);
        if (!Accepts(child))
            continue;
        ::TTreeNode* node = AddNode(Parent, p.Name, child, false, 0);
        AddNodes(node, child);
    }
    if (isList(Object))
        for (int i = 0; i < listCount(Object); ++i) {
            duz::TObject* item = listItem(Object, i);
            if (!item)
                continue;
            auto* component = dynamic_cast<TComponent*>(item);
            // An unnamed element is shown by its index. The text is for display only, as NodePath
            // builds the path of an element from the stored index.
            const QString text = component && !component->Name().isEmpty() ? component->Name() : QString::number(i);
            AddNodes(AddNode(Parent, text, item, true, i), item);
        }
    FPath.pop_back();
}

void TAnimationEditors::FillTree()
{
    if (FTreeFilled)
        return;
    FTreeFilled = true;
    // Selecting a node in AddNodes would otherwise run TreeChange in the middle of the build; it
    // is called once at the end instead.
    FChanging = true;
    // The tree is emptied before FNodes, so that no node is left pointing at freed data.
    TreeView1->Clear();
    FNodes.clear();
    if (duz::TObject* root = RootObject()) {
        ::TTreeNode* node = AddNode(nullptr, nameOf(root), root, false, 0);
        AddNodes(node, root);
        node->SetExpanded(true);
    }
    FChanging = false;
    TreeChange();
}

duz::TObject* TAnimationEditors::NodeObject(::TTreeNode* Node) const
{
    return Node ? static_cast<TNodeData*>(Node->Data())->Object : nullptr;
}

// Climbs from the node to the root and joins the parts with dots. The root has no parent and is
// left out, so its path is empty. An element with index 2 below a property Lines, with a selected
// child Pen, gives Lines.Item2.Pen.
QString TAnimationEditors::NodePath(::TTreeNode* Node) const
{
    QStringList parts;
    for (::TTreeNode* n = Node; n && n->Parent(); n = n->Parent()) {
        const auto* data = static_cast<TNodeData*>(n->Data());
        parts.prepend(data->ListItem ? QStringLiteral("Item%1").arg(data->Index) : n->Text());
    }
    return parts.join(QLatin1Char('.'));
}

// Objects are chosen in the tree and string lists cannot be animated here, so neither is listed.
// Of the rest, colour and number animations see only their own kinds, and other animations see
// them all.
bool TAnimationEditors::Listed(const TProperties& Props, int Index) const
{
    if (Props.IsObjectProperty(Index) || Props.IsKind(Index, TPropKind::Strings))
        return false;
    if (dynamic_cast<const TColorsAnimation*>(Animation))
        return Props.IsColorProperty(Index);
    if (dynamic_cast<const TNumberAnimation*>(Animation))
        return Props.IsNumberProperty(Index);
    return true;
}

// Refills the property list for the selected node and highlights the animation's present property.
// It does not write to the animation; that is left to PropertyClick.
void TAnimationEditors::TreeChange()
{
    if (FChanging)
        return;
    LProps->Clear();
    duz::TObject* object = NodeObject(TreeView1->Selected());
    const TProperties props(object);
    for (int i = 0; i < props.Count(); ++i)
        if (Listed(props, i))
            LProps->Items()->Add(props.Get(i).Name);
    if (LProps->Items()->Count() == 0)
        return;
    QString current;
    if (Animation) {
        const QString path = Animation->PropertyName();
        // Takes the part after the last dot: Lines.Item2.Width gives Width. A name without a dot
        // gives -1 + 1 = 0 and is used whole.
        current = path.mid(path.lastIndexOf(QLatin1Char('.')) + 1);
    }
    const int at = LProps->Items()->IndexOf(current);
    // A property that this object does not list falls back to the first row.
    LProps->SetItemIndex(at >= 0 ? at : 0);
}

void TAnimationEditors::PropertyClick()
{
    if (FChanging || !Animation)
        return;
    const int index = LProps->ItemIndex();
    if (index < 0) {
        // No selected row clears the target property.
        Animation->SetPropertyName(QString());
        return;
    }
    const QString path = NodePath(TreeView1->Selected());
    const QString property = LProps->Items()->Strings(index);
    // The instance is always the root and not the selected object, because the path from NodePath
    // is relative to the root.
    Animation->SetInstance(RootObject());
    // With the root selected the path is empty, and the property name stands alone without a
    // leading dot.
    Animation->SetPropertyName(path.isEmpty() ? property : path + QLatin1Char('.') + property);
}

void RegisterPropertyAnimationEditor()
{
    RegisterEditorForm(QStringLiteral("TAnimationEditors"), [](::TComponent* Owner, duz::TObject* Edited) -> ::TForm* {
        // An edited object of another type becomes null in the cast, and the form then opens
        // without an animation.
        return new TAnimationEditors(Owner, dynamic_cast<TPropertyAnimation*>(Edited));
    });
}

void UnRegisterPropertyAnimationEditor()
{
    // The name must be the same as in the registration, as it is the key of the entry.
    UnRegisterEditorForm(QStringLiteral("TAnimationEditors"));
}

}  // namespace duz
