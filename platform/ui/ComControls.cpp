/*
 * Holds the state and rules of the tabbed pages, status bar, progress and track bars, spin edit
 * and tree view, independent of any display. Setters follow one pattern: ignore an unchanged
 * value, store the new one, then tell the peer through NotifyPeer, and in some cases raise an
 * event last. Tab sheets and their page control point at each other, so joining, leaving and
 * destruction have to keep both sides in step. The tree view owns its root nodes and each node
 * owns its children, so the selection, a plain pointer, must be cleared before the nodes it
 * depends on are destroyed.
 */
#include "platform/ui/ComControls.h"
#include "platform/ui/UserChange.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

// --- TTabSheet

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) { SetAlign(alClient); }

TTabSheet::~TTabSheet()
{
    // A page control that died first has already set this pointer to null, so the sheet does not
    // touch it.
    if (pageControl_)
        pageControl_->removePage(this);
}

void TTabSheet::SetParent(TWinControl* parent)
{
    TControl::SetParent(parent);
    // A parent that is not a page control gives null here, so the sheet just leaves its old page
    // control.
    auto* pc = dynamic_cast<TPageControl*>(parent);
    if (pc == pageControl_)
        return;
    if (pageControl_)
        pageControl_->removePage(this);
    // Must be set before insertPage, because SetActivePage refuses a page whose pageControl_ is a
    // different control.
    pageControl_ = pc;
    if (pc)
        pc->insertPage(this);
}

void TTabSheet::SetPageControl(TPageControl* pc) { SetParent(pc); }

// Counts pages with hidden tabs too, unlike TabIndex; -1 without a page control.
int TTabSheet::PageIndex() const
{
    if (!pageControl_)
        return -1;
    const auto& pages = pageControl_->pages_;
    return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index)
{
    if (!pageControl_)
        return;
    auto& pages = pageControl_->pages_;
    const int from = PageIndex();
    // An index out of range goes to the nearest end. With pages A, B, C, moving A to 9 gives 2:
    // erasing leaves B, C and inserting at 2 gives B, C, A.
    const int to = std::clamp(index, 0, int(pages.size()) - 1);
    if (from == to)
        return;
    pages.erase(pages.begin() + from);
    pages.insert(pages.begin() + to, this);
    pageControl_->NotifyPeer(TPeerProp::Children);
}

// Position among the visible tabs only. If B is hidden in A, B, C, then C has TabIndex 1 but
// PageIndex 2.
int TTabSheet::TabIndex() const
{
    if (!pageControl_ || !tabVisible_)
        return -1;
    int index = 0;
    for (TTabSheet* p : pageControl_->pages_) {
        if (p == this)
            return index;
        if (p->tabVisible_)
            ++index;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool v)
{
    if (v == tabVisible_)
        return;
    tabVisible_ = v;
    if (!pageControl_)
        return;
    // Hiding the active page's tab hands over to the first page whose tab is visible, or to no
    // page at all. Showing a tab never changes the active page.
    if (!v && pageControl_->activePage_ == this) {
        TTabSheet* next = nullptr;
        for (TTabSheet* p : pageControl_->pages_)
            if (p != this && p->tabVisible_ && !next)
                next = p;
        pageControl_->SetActivePage(next);
    }
    pageControl_->NotifyPeer(TPeerProp::Children);
}

// --- TPageControl

namespace {
// What the window system's page control keeps around its pages (tabs and frame), learnt
// from the size it gives them; nothing is known before it has sized a page.
std::unordered_map<const TPageControl*, TPoint> g_pageMargins;
}  // namespace

// Used by TControl and TWinControl: a page sized by its peer (every control sized by its
// peer comes here) teaches its page control's margins, and the page control's pages fill
// what is left inside them.
void PageSizedByPeer(const TControl* Control, int Width, int Height)
{
    const auto* sheet = dynamic_cast<const TTabSheet*>(Control);
    const TPageControl* pc = sheet ? sheet->PageControl() : nullptr;
    if (!pc)
        return;
    // A page control of 289 x 193 whose page is given 281 x 165 yields margins of 8 and 28.
    const int dw = pc->Width() - Width, dh = pc->Height() - Height;
    // A page not laid out yet may report any size: only a plausible frame counts.
    if (dw >= 0 && dh >= 0 && dw <= 60 && dh <= 120)
        g_pageMargins[pc] = {dw, dh};
}

TRect PageArea(const TWinControl* Control, const TRect& Client)
{
    const auto* pc = dynamic_cast<const TPageControl*>(Control);
    const auto it = pc ? g_pageMargins.find(pc) : g_pageMargins.end();
    if (it == g_pageMargins.end())
        return Client;
    // Only the right and bottom edges move, as the margins are stored as total width and height.
    // With margins 8 and 28, a client area of 289 x 193 leaves 281 x 165; std::max keeps the size
    // from going negative.
    return Rect(Client.Left, Client.Top, std::max(Client.Left, Client.Right - it->second.X),
                std::max(Client.Top, Client.Bottom - it->second.Y));
}

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 289, 193); }

TPageControl::~TPageControl()
{
    // The map is keyed by address, so a leftover entry could pass old margins to a later control
    // created at the same address.
    g_pageMargins.erase(this);
    // The sheets go with the controls; they must not report back to a dying list.
    for (TTabSheet* p : pages_)
        p->pageControl_ = nullptr;
    pages_.clear();
    activePage_ = nullptr;
}

void TPageControl::insertPage(TTabSheet* page)
{
    pages_.push_back(page);
    NotifyPeer(TPeerProp::Children);
    // The first page becomes active at once; later ones start hidden so that they do not cover it.
    if (!activePage_)
        SetActivePage(page);
    else
        page->TControl::SetVisible(false);
}

void TPageControl::removePage(TTabSheet* page)
{
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
    if (activePage_ == page) {
        // Cleared before the search, since the loop takes the first page with a visible tab only
        // while activePage_ is null. If there is none, no page is active.
        activePage_ = nullptr;
        for (TTabSheet* p : pages_)
            if (p->TabVisible() && !activePage_)
                SetActivePage(p);
    }
    NotifyPeer(TPeerProp::Children);
}

// Keeps page visibility in line with activePage_: only the active page is shown. Null is accepted
// and hides them all, while a page of another control is ignored.
void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->pageControl_ != this)
        return;
    if (page == activePage_)
        return;
    activePage_ = page;
    for (TTabSheet* p : pages_)
        p->TControl::SetVisible(p == page);
    NotifyPeer(TPeerProp::ActivePage);
}

void TPageControl::SetTabsShown(bool shown)
{
    if (shown == tabsShown_)
        return;
    tabsShown_ = shown;
    NotifyPeer(TPeerProp::ActivePage);
}

int TPageControl::ActivePageIndex() const
{
    auto it = std::find(pages_.begin(), pages_.end(), activePage_);
    return it == pages_.end() ? -1 : int(it - pages_.begin());
}

void TPageControl::SetActivePageIndex(int index)
{
    // An index out of range deselects the current page rather than being clamped.
    SetActivePage(index >= 0 && index < PageCount() ? pages_[size_t(index)] : nullptr);
}

// Returns false without calling ChangeByUser when there is nothing to switch: no page, a page of
// another control, or the one already active.
bool TPageControl::SelectPageByUser(TTabSheet* page)
{
    if (!page || page->pageControl_ != this || page == activePage_)
        return false;
    return ChangeByUser(this, [&] { SetActivePage(page); });
}

// --- TStatusBar

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 200, 19);
    SetAlign(alBottom);
}

int TStatusBar::AddPanel(const QString& text, int width)
{
    panels_.push_back({text, width, taLeftJustify});
    NotifyPeer(TPeerProp::Panels);
    return PanelCount() - 1;
}

void TStatusBar::ClearPanels()
{
    panels_.clear();
    NotifyPeer(TPeerProp::Panels);
}

void TStatusBar::SetPanelText(int index, const QString& text)
{
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and is
    // caught the same way.
    TStatusPanel& p = panels_.at(size_t(index));
    if (p.Text == text)
        return;
    p.Text = text;
    // Passes the index so that the peer can tell which panel changed; the other panel setters send
    // -1.
    NotifyPeer(TPeerProp::Panels, index);
}

void TStatusBar::SetPanelWidth(int index, int width)
{
    TStatusPanel& p = panels_.at(size_t(index));
    if (p.Width == width)
        return;
    p.Width = width;
    NotifyPeer(TPeerProp::Panels);
}

void TStatusBar::SetSimplePanel(bool s)
{
    if (s == simplePanel_)
        return;
    simplePanel_ = s;
    NotifyPeer(TPeerProp::Panels);
}

void TStatusBar::SetSimpleText(const QString& t)
{
    if (t == simpleText_)
        return;
    simpleText_ = t;
    NotifyPeer(TPeerProp::Panels);
}

// --- TProgressBar

TProgressBar::TProgressBar(TComponent* AOwner) : TRangeControl(AOwner, 100) { SetBounds(0, 0, 150, 16); }

void TProgressBar::SetMin(int v)
{
    if (v == min_)
        return;
    min_ = v;
    // The other limit gives way first, because std::clamp needs min_ <= max_. With range 0 to 100
    // and position 30, a minimum of 120 moves both the maximum and the position to 120.
    max_ = std::max(max_, min_);
    position_ = std::clamp(position_, min_, max_);
    NotifyPeer(TPeerProp::Value);
}

void TProgressBar::SetMax(int v)
{
    if (v == max_)
        return;
    max_ = v;
    min_ = std::min(max_, min_);
    position_ = std::clamp(position_, min_, max_);
    NotifyPeer(TPeerProp::Value);
}

// --- TTrackBar

TTrackBar::TTrackBar(TComponent* AOwner) : TRangeControl(AOwner, 10) { SetBounds(0, 0, 150, 45); }

void TTrackBar::SetMin(int v)
{
    if (v == min_)
        return;
    min_ = v;
    max_ = std::max(max_, min_);
    NotifyPeer(TPeerProp::Value);
    // The position goes back through SetPosition after both limits are settled, unlike the
    // progress bar, which clamps it directly.
    SetPosition(position_);
}

void TTrackBar::SetMax(int v)
{
    if (v == max_)
        return;
    max_ = v;
    min_ = std::min(max_, min_);
    NotifyPeer(TPeerProp::Value);
    SetPosition(position_);
}

void TTrackBar::PositionChanged()
{
    if (OnChange)
        OnChange(this);
}

void TTrackBar::SetLineSize(int s)
{
    s = std::max(1, s);
    // std::exchange stores the new size and returns the old one, so the peer hears only of real
    // changes. Sizes below 1 have already become 1.
    if (std::exchange(lineSize_, s) != s)
        NotifyPeer(TPeerProp::Style);
}

void TTrackBar::SetPageSize(int s)
{
    s = std::max(1, s);
    if (std::exchange(pageSize_, s) != s)
        NotifyPeer(TPeerProp::Style);
}

void TTrackBar::SetOrientation(TTrackBarOrientation o)
{
    if (o == orientation_)
        return;
    orientation_ = o;
    NotifyPeer(TPeerProp::Style);
}

// --- TSpinEdit

TSpinEdit::TSpinEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    SetColor(clWindow);
    SetBounds(0, 0, 121, 22);
}

// Equal limits mean no limit at all. Limits in reverse order still work: with minimum 10 and
// maximum 1, the value 20 becomes 10.
int TSpinEdit::CheckValue(int v) const
{
    if (maxValue_ == minValue_)
        return v;
    return std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

void TSpinEdit::SetValue(int v)
{
    // Limited before the comparison, so asking for 15 when the value is already at a maximum of 10
    // raises no OnChange.
    v = CheckValue(v);
    if (v == value_)
        return;
    value_ = v;
    NotifyPeer(TPeerProp::Value);
    if (OnChange)
        OnChange(this);
}

void TSpinEdit::SetMinValue(int v)
{
    if (v == minValue_)
        return;
    // Changes the limit only; value_ is not adjusted until the next SetValue, and OnChange is not
    // raised.
    minValue_ = v;
    NotifyPeer(TPeerProp::Value);
}

void TSpinEdit::SetMaxValue(int v)
{
    if (v == maxValue_)
        return;
    maxValue_ = v;
    NotifyPeer(TPeerProp::Value);
}

void TSpinEdit::SetIncrement(int i)
{
    if (i == increment_)
        return;
    increment_ = i;
    NotifyPeer(TPeerProp::Value);
}

void TSpinEdit::SetEditorEnabled(bool e)
{
    if (e == editorEnabled_)
        return;
    editorEnabled_ = e;
    NotifyPeer(TPeerProp::ReadOnly);
}

void TSpinEdit::SetReadOnly(bool r)
{
    if (r == readOnly_)
        return;
    readOnly_ = r;
    NotifyPeer(TPeerProp::ReadOnly);
}

// --- TTreeNode

TTreeNode::TTreeNode(TTreeView* tree, TTreeNode* parent, const QString& text)
    : tree_(tree), parent_(parent), text_(text)
{
}

TTreeNode::~TTreeNode() = default;

void TTreeNode::SetText(const QString& t)
{
    if (t == text_)
        return;
    text_ = t;
    tree_->nodesChanged();
}

int TTreeNode::Index() const
{
    // Top-level nodes have no parent and are kept in the tree's own list.
    const auto& siblings = parent_ ? parent_->children_ : tree_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return int(i);
    return -1;
}

int TTreeNode::Level() const
{
    int level = 0;
    for (const TTreeNode* p = parent_; p; p = p->parent_)
        ++level;
    return level;
}

void TTreeNode::SetExpanded(bool e)
{
    if (e == expanded_)
        return;
    expanded_ = e;
    // The peer is told before the event runs, so a handler finds the node already in its new
    // state.
    tree_->nodesChanged();
    if (e && tree_->OnExpanded)
        tree_->OnExpanded(tree_, this);
    if (!e && tree_->OnCollapsed)
        tree_->OnCollapsed(tree_, this);
}

void TTreeNode::Expand(bool recurse)
{
    SetExpanded(true);
    // Runs even if this node was already expanded, so collapsed nodes deeper down are still
    // reached.
    if (recurse)
        for (auto& c : children_)
            c->Expand(true);
}

void TTreeNode::Collapse(bool recurse)
{
    SetExpanded(false);
    if (recurse)
        for (auto& c : children_)
            c->Collapse(true);
}

bool TTreeNode::Selected() const { return tree_->selected_ == this; }

void TTreeNode::SetSelected(bool s)
{
    if (s)
        tree_->SetSelected(this);
    else if (Selected())
        tree_->SetSelected(nullptr);
}

void TTreeNode::DeleteChildren()
{
    // Must come before clear(), as nodeRemoved climbs the parent pointers from the selected node,
    // which may lie inside these children.
    for (auto& c : children_)
        tree_->nodeRemoved(c.get());
    children_.clear();
    tree_->nodesChanged();
}

void TTreeNode::Delete()
{
    // Kept in a local because erasing the owning pointer destroys this node, and tree_ with it,
    // before the last call.
    TTreeView* tree = tree_;
    tree->nodeRemoved(this);
    auto& siblings = parent_ ? parent_->children_ : tree->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& p) { return p.get() == this; });
    if (it != siblings.end())
        siblings.erase(it);  // destroys this node
    tree->nodesChanged();
}

// --- TTreeView

TTreeView::TTreeView(TComponent* AOwner) : TWinControl(AOwner)
{
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
}

TTreeView::~TTreeView()
{
    // The selection is dropped before the nodes it could point to.
    selected_ = nullptr;
    roots_.clear();
}

int TTreeView::NodeCount() const
{
    int count = 0;
    // A std::function, so that the lambda can call itself. Nodes under collapsed parents count as
    // well.
    std::function<void(const TTreeNode*)> walk = [&](const TTreeNode* n) {
        ++count;
        for (int i = 0; i < n->Count(); ++i)
            walk(n->Item(i));
    };
    for (const auto& r : roots_)
        walk(r.get());
    return count;
}

// Numbers nodes depth first, parent before children: with roots A and B and A1 under A, index 1 is
// A1 and 2 is B. A negative or too large index matches nothing and throws.
TTreeNode* TTreeView::Node(int index) const
{
    TTreeNode* found = nullptr;
    int at = 0;
    std::function<bool(TTreeNode*)> walk = [&](TTreeNode* n) {
        if (at++ == index) {
            found = n;
            return true;
        }
        for (int i = 0; i < n->Count(); ++i)
            if (walk(n->Item(i)))
                return true;
        return false;
    };
    for (const auto& r : roots_)
        if (walk(r.get()))
            break;
    if (!found)
        throw std::out_of_range("tree node index out of range");
    return found;
}

TTreeNode* TTreeView::AddChild(TTreeNode* parent, const QString& text)
{
    auto node = std::unique_ptr<TTreeNode>(new TTreeNode(this, parent, text));
    // Taken before the move, which empties node. The list owns the node; callers get a plain
    // pointer that is valid until the node is removed.
    TTreeNode* raw = node.get();
    (parent ? parent->children_ : roots_).push_back(std::move(node));
    nodesChanged();
    return raw;
}

TTreeNode* TTreeView::Add(TTreeNode* sibling, const QString& text)
{
    // The new node goes to the end of the sibling's list, not next to it; without a sibling it
    // becomes a root.
    return AddChild(sibling ? sibling->parent_ : nullptr, text);
}

void TTreeView::Clear()
{
    // Dropped directly rather than through SetSelected, so clearing the tree raises no OnChange.
    selected_ = nullptr;
    roots_.clear();
    nodesChanged();
}

void TTreeView::FullExpand()
{
    for (auto& r : roots_)
        r->Expand(true);
}

void TTreeView::FullCollapse()
{
    for (auto& r : roots_)
        r->Collapse(true);
}

void TTreeView::SetSelected(TTreeNode* node)
{
    if (node == selected_)
        return;
    selected_ = node;
    NotifyPeer(TPeerProp::ItemIndex);
    // On deselection the handler receives a null node.
    if (OnChange)
        OnChange(this, node);
}

void TTreeView::nodeRemoved(TTreeNode* node)
{
    // Climbs from the selected node to its root, so removing any ancestor also clears the
    // selection. This happens without OnChange or an ItemIndex notice.
    for (const TTreeNode* p = selected_; p; p = p->Parent()) {
        if (p == node) {
            selected_ = nullptr;
            return;
        }
    }
}

// Text, structure and expansion changes are all reported alike, without naming the node concerned.
void TTreeView::nodesChanged() { NotifyPeer(TPeerProp::Children); }

void TTreeView::SetHotTrack(bool h)
{
    if (std::exchange(hotTrack_, h) != h)
        NotifyPeer(TPeerProp::Style);
}
