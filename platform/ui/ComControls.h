// Page controls and tab sheets, status bar, progress bar, track bar, spin edit, tree view.
#pragma once
#include "platform/ui/Control.h"
#include "platform/ui/RangeControl.h"

class TPageControl;

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* AOwner = nullptr);
    ~TTabSheet() override;
    TPageControl* PageControl() const { return pageControl_; }
    // Moves the sheet into a page control (also its parent), or out of it.
    void SetPageControl(TPageControl* pc);
    int PageIndex() const;
    // Moves the sheet to another place among its page control's pages (cut to the range).
    void SetPageIndex(int index);
    // Index among the visible tabs, or -1 when the tab is hidden.
    int TabIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool v);
    void SetParent(TWinControl* parent) override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
};

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* AOwner = nullptr);
    ~TPageControl() override;
    int PageCount() const { return int(pages_.size()); }
    TTabSheet* Pages(int index) const { return pages_.at(size_t(index)); }
    TTabSheet* ActivePage() const { return activePage_; }
    // Programmatic change: fires neither OnChanging nor OnChange.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // A user click on a tab: OnChanging may veto, then the page changes and OnChange fires.
    bool SelectPageByUser(TTabSheet* page);
    // Without its row of tabs the control shows only the active page (a tree chooses it).
    bool TabsShown() const { return tabsShown_; }
    void SetTabsShown(bool shown);

    TNotifyEvent OnChange;
    std::function<void(TObject* Sender, bool& AllowChange)> OnChanging;

private:
    friend class TTabSheet;
    bool tabsShown_ = true;
    void insertPage(TTabSheet* page);
    void removePage(TTabSheet* page);
    std::vector<TTabSheet*> pages_;
    TTabSheet* activePage_ = nullptr;
};

struct TStatusPanel {
    QString Text;
    int Width = 50;
    TAlignment Alignment = taLeftJustify;
};

class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent* AOwner = nullptr);
    int PanelCount() const { return int(panels_.size()); }
    // Out-of-range indexes throw std::out_of_range.
    const TStatusPanel& Panels(int index) const { return panels_.at(size_t(index)); }
    int AddPanel(const QString& text = QString(), int width = 50);
    void ClearPanels();
    QString PanelText(int index) const { return Panels(index).Text; }
    void SetPanelText(int index, const QString& text);
    void SetPanelWidth(int index, int width);
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool s);
    QString SimpleText() const { return simpleText_; }
    void SetSimpleText(const QString& t);

private:
    std::vector<TStatusPanel> panels_;
    bool simplePanel_ = false;
    QString simpleText_;
};

class TProgressBar : public TRangeControl {
public:
    explicit TProgressBar(TComponent* AOwner = nullptr);
    void SetMin(int v);
    void SetMax(int v);
    int Step() const { return step_; }
    void SetStep(int s) { step_ = s; }
    void StepIt() { SetPosition(position_ + step_); }

private:
    int step_ = 10;
};

enum TTrackBarOrientation { trHorizontal, trVertical };

// A real change of position fires OnChange.
class TTrackBar : public TRangeControl {
public:
    explicit TTrackBar(TComponent* AOwner = nullptr);
    void SetMin(int v);
    void SetMax(int v);
    int Frequency() const { return frequency_; }
    void SetFrequency(int f) { frequency_ = f; }
    TTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTrackBarOrientation o);
    // The step of the arrow keys (at least 1).
    int LineSize() const { return lineSize_; }
    void SetLineSize(int s);
    // The step of PgUp/PgDn and of a click beside the thumb (at least 1).
    int PageSize() const { return pageSize_; }
    void SetPageSize(int s);

    TNotifyEvent OnChange;

protected:
    void PositionChanged() override;

private:
    int frequency_ = 1, lineSize_ = 1, pageSize_ = 10;
    TTrackBarOrientation orientation_ = trHorizontal;
};

// A number entry with up/down arrows. As in the toolkit, MinValue and MaxValue limit the
// value only when they differ.
class TSpinEdit : public TWinControl {
public:
    explicit TSpinEdit(TComponent* AOwner = nullptr);
    int Value() const { return value_; }
    // Kept within the limits; a real change fires OnChange.
    void SetValue(int v);
    int MinValue() const { return minValue_; }
    void SetMinValue(int v);
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int v);
    int Increment() const { return increment_; }
    void SetIncrement(int i);
    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool e);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool r);
    int CheckValue(int v) const;
    void StepUp() { SetValue(value_ + increment_); }
    void StepDown() { SetValue(value_ - increment_); }

    TNotifyEvent OnChange;

private:
    int value_ = 0, minValue_ = 0, maxValue_ = 0, increment_ = 1;
    bool editorEnabled_ = true;
    bool readOnly_ = false;
};

class TTreeView;

class TTreeNode {
public:
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;
    ~TTreeNode();

    QString Text() const { return text_; }
    void SetText(const QString& t);
    void* Data() const { return data_; }
    void SetData(void* d) { data_ = d; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i) { imageIndex_ = i; }
    TTreeNode* Parent() const { return parent_; }
    int Count() const { return int(children_.size()); }
    TTreeNode* Item(int index) const { return children_.at(size_t(index)).get(); }
    bool HasChildren() const { return !children_.empty(); }
    int Index() const;   // among its siblings
    int Level() const;   // 0 for a root node
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool e);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    bool Selected() const;
    void SetSelected(bool s);
    TTreeView* TreeView() const { return tree_; }
    void DeleteChildren();
    void Delete();  // removes the node from its tree and destroys it

private:
    friend class TTreeView;
    TTreeNode(TTreeView* tree, TTreeNode* parent, const QString& text);
    TTreeView* tree_;
    TTreeNode* parent_;
    QString text_;
    void* data_ = nullptr;
    int imageIndex_ = -1;
    bool expanded_ = false;
    std::vector<std::unique_ptr<TTreeNode>> children_;
};

class TTreeView : public TWinControl {
public:
    explicit TTreeView(TComponent* AOwner = nullptr);
    ~TTreeView() override;

    int RootCount() const { return int(roots_.size()); }
    TTreeNode* Root(int index) const { return roots_.at(size_t(index)).get(); }
    // Every node, depth first (the toolkit's Items order).
    int NodeCount() const;
    TTreeNode* Node(int index) const;
    // Adds a root node (parent nullptr) or a child of `parent`.
    TTreeNode* AddChild(TTreeNode* parent, const QString& text);
    // Adds a sibling after the last sibling of `sibling` (a root when sibling is nullptr).
    TTreeNode* Add(TTreeNode* sibling, const QString& text);
    void Clear();
    void FullExpand();
    void FullCollapse();

    TTreeNode* Selected() const { return selected_; }
    // A real change fires OnChange.
    void SetSelected(TTreeNode* node);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool r) { readOnly_ = r; }
    // The node under the mouse is highlighted.
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool h);

    std::function<void(TObject* Sender, TTreeNode* Node)> OnChange;
    std::function<void(TObject* Sender, TTreeNode* Node)> OnExpanded;
    std::function<void(TObject* Sender, TTreeNode* Node)> OnCollapsed;

private:
    friend class TTreeNode;
    void nodeRemoved(TTreeNode* node);
    void nodesChanged();
    std::vector<std::unique_ptr<TTreeNode>> roots_;
    TTreeNode* selected_ = nullptr;
    bool readOnly_ = true;
    bool hotTrack_ = false;
};
