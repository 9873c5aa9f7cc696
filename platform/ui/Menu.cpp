/*
 * Implements the menu item tree and the pop-up sequence. Most setters ignore an unchanged value,
 * then store the new one and notify the peer. Parent links and item lists are kept in step by
 * Insert, Remove and the destructor, while lifetime belongs to the component owner. Each change
 * that can put two checked radio items in one group ends in uncheckGroupSiblings, where the item
 * just changed wins.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/Form.h"

#include <algorithm>
#include <stdexcept>

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem()
{
    if (Application)
        Application->ForgetHintSource(this);
    // Sub-items belong to the component owner; they only lose their parent here.
    for (TMenuItem* child : items_)
        child->parent_ = nullptr;
    // Children that outlive this item must not reach back into its list when they are destroyed
    // later.
    items_.clear();
    if (parent_) {
        auto& siblings = parent_->items_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_->NotifyPeer(TPeerProp::Children);
        parent_ = nullptr;
    }
}

void TMenuItem::SetCaption(const QString& c)
{
    if (c == caption_)
        return;
    caption_ = c;
    NotifyPeer(TPeerProp::Caption);
}

void TMenuItem::SetChecked(bool c)
{
    if (c == checked_)
        return;
    checked_ = c;
    NotifyPeer(TPeerProp::Checked);
    if (c && radioItem_)
        uncheckGroupSiblings();
}

// Writes checked_ directly and notifies each sibling's peer. Nothing is checked in exchange, so a
// group may have no checked item.
void TMenuItem::uncheckGroupSiblings()
{
    if (!parent_)
        return;
    for (TMenuItem* sibling : parent_->items_) {
        if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_ &&
            sibling->checked_) {
            sibling->checked_ = false;
            sibling->NotifyPeer(TPeerProp::Checked);
        }
    }
}

void TMenuItem::SetEnabled(bool e)
{
    if (e == enabled_)
        return;
    enabled_ = e;
    NotifyPeer(TPeerProp::Enabled);
}

void TMenuItem::SetVisible(bool v)
{
    if (v == visible_)
        return;
    visible_ = v;
    NotifyPeer(TPeerProp::Visible);
}

void TMenuItem::SetRadioItem(bool r)
{
    if (r == radioItem_)
        return;
    radioItem_ = r;
    NotifyPeer(TPeerProp::Style);
    if (r && checked_)
        uncheckGroupSiblings();
}

void TMenuItem::SetGroupIndex(int g)
{
    if (g == groupIndex_)
        return;
    groupIndex_ = g;
    NotifyPeer(TPeerProp::Style);
    // Joining a group can bring a second check: if A is checked in group 1 and this checked item
    // moves from 2 to 1, A is unchecked.
    if (radioItem_ && checked_)
        uncheckGroupSiblings();
}

void TMenuItem::SetDefault(bool d)
{
    if (d == default_)
        return;
    default_ = d;
    NotifyPeer(TPeerProp::Style);
}

void TMenuItem::SetShortCut(const QString& s)
{
    if (s == shortCut_)
        return;
    shortCut_ = s;
    NotifyPeer(TPeerProp::Style);
}

void TMenuItem::SetHint(const QString& h)
{
    if (h == hint_)
        return;
    hint_ = h;
    NotifyPeer(TPeerProp::Hint);
    if (Application)
        Application->SourceHintChanged(this, hint_);
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

// All checks come before the first change, so a throw leaves both items as they were. An index
// equal to Count() appends.
void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item || item == this)
        throw std::invalid_argument("menu item cannot be inserted here");
    if (item->parent_)
        throw std::logic_error("menu item is already inserted");
    if (index < 0 || index > Count())
        throw std::out_of_range("menu index out of range");
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    if (item->radioItem_ && item->checked_)
        item->uncheckGroupSiblings();
    NotifyPeer(TPeerProp::Children);
}

void TMenuItem::Remove(TMenuItem* item)
{
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    items_.erase(it);
    item->parent_ = nullptr;
    NotifyPeer(TPeerProp::Children);
}

void TMenuItem::Delete(int index)
{
    // A negative index becomes a huge size_t, so at() throws std::out_of_range for it too.
    TMenuItem* item = items_.at(size_t(index));
    // Detaching first leaves the destructor no parent to update, so the parent's peer is notified
    // once.
    Remove(item);
    delete item;
}

void TMenuItem::Clear()
{
    // Deleting from the end avoids shifting the remaining items.
    while (!items_.empty())
        Delete(Count() - 1);
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

// Searches depth first: an item's whole subtree is searched before its next sibling. Case is
// ignored.
TMenuItem* TMenuItem::Find(const QString& name) const
{
    for (TMenuItem* item : items_) {
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0)
            return item;
        if (TMenuItem* found = item->Find(name))
            return found;
    }
    return nullptr;
}

void TMenuItem::Click()
{
    // Toggling first lets OnClick read the new state.
    if (autoCheck_)
        SetChecked(!checked_);
    if (OnClick)
        OnClick(this);
}

void TMenuItem::Hovered()
{
    if (Application)
        Application->HintFromSource(this, hint_);
}

// --- Menus

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), root_(new TMenuItem(this)) {}

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TPopupMenu::Popup(int x, int y)
{
    // Stored before OnPopup so that the handler can read PopupPoint.
    popupPoint_ = {x, y};
    if (OnPopup)
        OnPopup(this);
    // The peer is created after OnPopup has run, on the first popup that finds none, and later
    // popups reuse it.
    if (!Peer())
        if (TPeerFactory* factory = PeerFactory())
            factory->CreateMenuPeer(this);
    NotifyPeer(TPeerProp::Visible, x, y);
}
