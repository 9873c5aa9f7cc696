// Up-down buttons bound to an edit, scroll bars, tab rows without pages and list boxes
// with a check box per row.
#pragma once
#include "platform/ui/RangeControl.h"
#include "platform/ui/StdControls.h"

enum TUDBtnType { btNext, btPrev };
enum TUDOrientation { udVertical, udHorizontal };

// Two arrow buttons that step a number. With an Associate (an edit) the number is shown
// in the edit, and the edit's text is the position while it reads as a number, as the
// toolkit's up-down does: a handler of the edit's OnChange reads Position and gets what
// the user typed.
class TUpDown : public TWinControl {
public:
    explicit TUpDown(TComponent* AOwner = nullptr);
    ~TUpDown() override;

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int v);
    void SetMax(int v);
    int Increment() const { return increment_; }
    void SetIncrement(int i) { increment_ = i; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool w) { wrap_ = w; }
    TUDOrientation Orientation() const { return orientation_; }
    void SetOrientation(TUDOrientation o) { orientation_ = o; }

    // The associated edit's number while its text reads as one (kept within Min..Max),
    // else the last position set.
    int Position() const;
    // Kept within Min..Max; writes the number into the associated edit (whose OnChange
    // fires on a real change of its text).
    void SetPosition(int p);

    TWinControl* Associate() const { return associate_; }
    // Binds an edit and places the buttons at its right edge.
    void SetAssociate(TWinControl* edit);

    // A click on one arrow (the peer's or a test's): steps the position, then OnClick.
    void ClickButton(TUDBtnType button);

    std::function<void(TObject* Sender, TUDBtnType Button)> OnClickButton;
    std::function<void(TObject* Sender, bool& AllowChange)> OnChanging;

protected:
    void Notification(TComponent* c, TOperation operation) override;

private:
    void showPosition();
    int min_ = 0, max_ = 100, position_ = 0, increment_ = 1;
    bool wrap_ = false;
    TUDOrientation orientation_ = udVertical;
    TWinControl* associate_ = nullptr;
};

enum TScrollBarKind { sbHorizontal, sbVertical };

// A real change of position fires OnChange (also when set by code).
class TScrollBar : public TRangeControl {
public:
    explicit TScrollBar(TComponent* AOwner = nullptr);
    TScrollBarKind Kind() const { return kind_; }
    void SetKind(TScrollBarKind k);
    void SetMin(int v);
    void SetMax(int v);
    void SetParams(int position, int min, int max);
    int SmallChange() const { return smallChange_; }
    void SetSmallChange(int s) { smallChange_ = s; }
    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int l) { largeChange_ = l; }

    TNotifyEvent OnChange;

protected:
    void PositionChanged() override;

private:
    TScrollBarKind kind_ = sbHorizontal;
    int smallChange_ = 1, largeChange_ = 1;
};

// A row of tabs over one client area whose contents the program changes itself.
class TTabControl : public TWinControl {
public:
    explicit TTabControl(TComponent* AOwner = nullptr);
    ~TTabControl() override;

    TStrings* Tabs() { return &tabs_; }
    const TStrings* Tabs() const { return &tabs_; }
    int TabIndex() const { return tabIndex_; }
    // Programmatic change: fires nothing.
    void SetTabIndex(int index);
    // A user click on a tab: OnChanging may veto, then the tab changes and OnChange fires.
    bool SelectTabByUser(int index);
    // Below the tab row.
    TRect ClientRect() const override;

    TNotifyEvent OnChange;
    std::function<void(TObject* Sender, bool& AllowChange)> OnChanging;

private:
    class TabItems : public TStrings {};
    void tabsChanged();
    TabItems tabs_;
    int tabIndex_ = -1;
};

// A list box with a check box in front of every row; a row may show the grey state and
// may be disabled.
class TCheckListBox : public TListBox {
public:
    explicit TCheckListBox(TComponent* AOwner = nullptr);

    bool Checked(int index) const { return State(index) == cbChecked; }
    void SetChecked(int index, bool checked) { SetState(index, checked ? cbChecked : cbUnchecked); }
    TCheckBoxState State(int index) const;
    // Fires nothing.
    void SetState(int index, TCheckBoxState state);
    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool enabled);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool a) { allowGrayed_ = a; }

    // A click on a row's check box: the state moves on (through grey when allowed) and
    // OnClickCheck fires; a disabled row does not change.
    void ToggleByUser(int index);

    TNotifyEvent OnClickCheck;

private:
    static constexpr std::uint32_t kStateShift = 1;   // bits 1-2: the check state
    static constexpr std::uint32_t kStateMask = 3u << kStateShift;
    static constexpr std::uint32_t kDisabledBit = 1u << 3;
    bool allowGrayed_ = false;
};
