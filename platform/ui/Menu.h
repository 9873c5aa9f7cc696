// Menus: the main menu bar, pop-up menus and their items.
//
// A checked RadioItem unchecks the other radio items of its parent that share its
// GroupIndex. Click() fires OnClick (an AutoCheck item toggles first).
#pragma once
#include "platform/ui/Classes.h"

class TControl;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner = nullptr);
    ~TMenuItem() override;

    QString Caption() const { return caption_; }  // "-" is a separator
    void SetCaption(const QString& c);
    bool IsLine() const { return caption_ == QLatin1String("-"); }
    bool Checked() const { return checked_; }
    void SetChecked(bool c);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool r);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g);
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool a) { autoCheck_ = a; }
    bool Default() const { return default_; }
    void SetDefault(bool d);
    // Shortcut as text, e.g. "Ctrl+N", "F3", "Alt+X" (empty: none).
    QString ShortCut() const { return shortCut_; }
    void SetShortCut(const QString& s);
    QString Hint() const { return hint_; }
    void SetHint(const QString& h);

    // --- Sub-items (owned through the component owner, not through this list)
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(size_t(index)); }
    TMenuItem* operator[](int index) const { return Items(index); }
    TMenuItem* Parent() const { return parent_; }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    void Delete(int index);  // removes and destroys
    void Clear();            // destroys every sub-item
    int IndexOf(const TMenuItem* item) const;
    int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }
    // The sub-item (any depth) with this name, or nullptr.
    TMenuItem* Find(const QString& name) const;

    virtual void Click();
    // The item was highlighted with the mouse: the application shows its hint.
    void Hovered();

    TNotifyEvent OnClick;

private:
    void uncheckGroupSiblings();
    QString caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    bool autoCheck_ = false;
    bool default_ = false;
    QString shortCut_;
    QString hint_;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
};

// Base of the menu bar and pop-up menus: an invisible root item holds the top level.
class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner = nullptr);
    TMenuItem* Items() const { return root_; }
    // The item with this name at any depth, or nullptr.
    TMenuItem* FindItem(const QString& name) const { return root_->Find(name); }

private:
    TMenuItem* root_;
};

class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* AOwner = nullptr);
};

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* AOwner = nullptr);
    // Fires OnPopup; the peer then shows the menu at the screen point.
    void Popup(int x, int y);
    TControl* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TControl* c) { popupComponent_ = c; }
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool a) { autoPopup_ = a; }
    TPoint PopupPoint() const { return popupPoint_; }

    TNotifyEvent OnPopup;

private:
    TControl* popupComponent_ = nullptr;
    bool autoPopup_ = true;
    TPoint popupPoint_;
};
