// The editor of property animations (number, colours, sinus and toggle): the range of
// values or colours and the animated property, picked from a tree of the objects
// reachable through published properties from the chart.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <memory>
#include <vector>

namespace duz {

class TObject;
class TPropertyAnimation;
struct TPropInfo;
enum class TPropKind;

// An object's published properties sorted by name.
class TProperties {
public:
    explicit TProperties(const TObject* Instance);
    int Count() const { return int(FItems.size()); }
    const TPropInfo& Get(int Index) const { return *FItems[std::size_t(Index)]; }
    bool IsKind(int Index, TPropKind Kind) const;
    bool IsColorProperty(int Index) const;
    bool IsNumberProperty(int Index) const;
    bool IsObjectProperty(int Index) const;

private:
    std::vector<const TPropInfo*> FItems;
};

class TAnimationEditors : public ::TForm {
public:
    explicit TAnimationEditors(::TComponent* AOwner = nullptr, TPropertyAnimation* AAnimation = nullptr);
    ~TAnimationEditors() override;
    void SetAnimation(TPropertyAnimation* Value);
    TPropertyAnimation* Animation = nullptr;
    // The object the property tree starts from: the animation's tag object.
    duz::TObject* RootObject() const;

    // The tree is made on the first visit of the "Property" page.
    void FillTree();
    void TreeChange();
    void PropertyClick();
    // The path of the node from below the root, elements of lists as "ItemN".
    QString NodePath(::TTreeNode* Node) const;
    duz::TObject* NodeObject(::TTreeNode* Node) const;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabNumber = nullptr;
    ::TTabSheet* TabColor = nullptr;
    ::TTabSheet* TabToggle = nullptr;
    ::TTabSheet* TabProperty = nullptr;
    ::TEdit* EStart = nullptr;
    ::TCheckBox* CBUseStart = nullptr;
    ::TEdit* EEnd = nullptr;
    ::TCheckBox* CBUseEnd = nullptr;
    ::TCheckBox* CBKeepEnd = nullptr;
    ::TButton* BStartColor = nullptr;
    ::TButton* BEndColor = nullptr;
    ::TComboBox* CBMethod = nullptr;
    ::TCheckBox* CBKeepEnd2 = nullptr;
    ::TTreeView* TreeView1 = nullptr;
    ::TListBox* LProps = nullptr;

private:
    struct TNodeData;
    bool Accepts(const duz::TObject* Object) const;
    void AddNodes(::TTreeNode* Parent, duz::TObject* Object);
    ::TTreeNode* AddNode(::TTreeNode* Parent, const QString& Text, duz::TObject* Object, bool ListItem, int Index);
    bool Listed(const TProperties& Props, int Index) const;
    void PickColor(bool Start);
    std::vector<std::unique_ptr<TNodeData>> FNodes;
    std::vector<const duz::TObject*> FPath;  // the objects above the node being filled
    bool FChanging = false;
    bool FTreeFilled = false;
};

void RegisterPropertyAnimationEditor();
void UnRegisterPropertyAnimationEditor();

}  // namespace duz
