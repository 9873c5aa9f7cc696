/*
 * Implements a stepper that can share its number with an edit, a scroll bar, a row of tabs and a
 * list with check boxes. Each keeps its state in fields or list lines and tells the peer through
 * NotifyPeer which property changed. The entry points for user actions, ClickButton,
 * SelectTabByUser and ToggleByUser, first refuse what is not allowed and then go through the
 * ordinary setters, so a user's change and a program's change store state the same way.
 */
#include "platform/ui/ExtraControls.h"
#include "platform/ui/UserChange.h"

#include <algorithm>

// --- TUpDown

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 17, 21);
    SetTabStop(false);
}

TUpDown::~TUpDown()
{
    if (associate_)
        associate_->RemoveFreeNotification(this);
}

// Dropping the pointer when the edit goes keeps Position, showPosition and the destructor off a
// deleted object; the number then comes from position_ alone.
void TUpDown::Notification(TComponent* c, TOperation operation)
{
    TWinControl::Notification(c, operation);
    if (operation == opRemove && c == associate_)
        associate_ = nullptr;
}

void TUpDown::SetMin(int v)
{
    min_ = v;
    NotifyPeer(TPeerProp::Value);
}

void TUpDown::SetMax(int v)
{
    max_ = v;
    NotifyPeer(TPeerProp::Value);
}

int TUpDown::Position() const
{
    // Typed text wins over position_. With limits 0 and 100, the text "250" gives 100, while "abc"
    // or an empty edit gives the last position set. The limits are sorted because std::clamp needs
    // the lower one first.
    if (auto* edit = dynamic_cast<const TEdit*>(associate_)) {
        bool ok = false;
        const int typed = edit->Text().trimmed().toInt(&ok);
        if (ok)
            return std::clamp(typed, std::min(min_, max_), std::max(min_, max_));
    }
    return position_;
}

void TUpDown::showPosition()
{
    if (associate_) {
        const QString text = QString::number(position_);
        if (associate_->Text() != text)
            associate_->SetText(text);
    }
}

void TUpDown::SetPosition(int p)
{
    p = std::clamp(p, std::min(min_, max_), std::max(min_, max_));
    const bool changed = p != position_;
    position_ = p;
    // Runs even when position_ stays the same, since the edit may hold other text: with position_
    // 5 and "abc" typed, setting 5 writes "5" back.
    showPosition();
    if (changed)
        NotifyPeer(TPeerProp::Value);
}

void TUpDown::SetAssociate(TWinControl* edit)
{
    if (edit == associate_)
        return;
    if (associate_)
        associate_->RemoveFreeNotification(this);
    associate_ = edit;
    if (!edit)
        return;
    edit->FreeNotification(this);
    // The bounds below are in the coordinates of the edit's parent, so both must share it.
    if (edit->Parent() && edit->Parent() != Parent())
        SetParent(edit->Parent());
    SetBounds(edit->Left() + edit->Width(), edit->Top(), Width(), edit->Height());
    showPosition();
}

void TUpDown::ClickButton(TUDBtnType button)
{
    if (!Enabled())
        return;
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    if (!allow)
        return;
    const int lo = std::min(min_, max_), hi = std::max(min_, max_);
    // Steps from Position(), so a number just typed counts: 42 typed and an increment of 1 gives
    // 43.
    int next = Position() + (button == btNext ? increment_ : -increment_);
    // Wrapping lands on the opposite limit however far the step overshoots: in 0..100, 98 plus 5
    // gives 0. Without it SetPosition clamps to 100.
    if (wrap_) {
        if (next > hi)
            next = lo;
        else if (next < lo)
            next = hi;
    }
    SetPosition(next);
    if (OnClickButton)
        OnClickButton(this, button);
}

// --- TScrollBar

TScrollBar::TScrollBar(TComponent* AOwner) : TRangeControl(AOwner, 100) { SetBounds(0, 0, 121, 17); }

void TScrollBar::SetKind(TScrollBarKind k)
{
    if (k == kind_)
        return;
    kind_ = k;
    NotifyPeer(TPeerProp::Style);
}

void TScrollBar::SetMin(int v) { SetParams(position_, v, max_); }

void TScrollBar::SetMax(int v) { SetParams(position_, min_, v); }

void TScrollBar::SetParams(int position, int min, int max)
{
    min_ = min;
    // A maximum below the minimum is raised to it, so min 50 and max 20 become 50..50. The limits
    // are stored before SetPosition so that it meets the new range.
    max_ = std::max(min, max);
    NotifyPeer(TPeerProp::Value);
    SetPosition(position);
}

void TScrollBar::PositionChanged()
{
    if (OnChange)
        OnChange(this);
}

// --- TTabControl

TTabControl::TTabControl(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 289, 193);
    tabs_.OnChangedInternal = [this] { tabsChanged(); };
}

TTabControl::~TTabControl() { tabs_.OnChangedInternal = nullptr; }

// Keeps the index valid as lines come and go: with index 2 of three tabs, losing one gives 1,
// losing all gives -1, and the next tab added gives 0.
void TTabControl::tabsChanged()
{
    if (tabIndex_ >= tabs_.Count())
        tabIndex_ = tabs_.Count() - 1;
    if (tabIndex_ < 0 && tabs_.Count() > 0)
        tabIndex_ = 0;
    NotifyPeer(TPeerProp::Items);
}

void TTabControl::SetTabIndex(int index)
{
    if (index < -1 || index >= tabs_.Count())
        index = -1;
    if (index == tabIndex_)
        return;
    tabIndex_ = index;
    NotifyPeer(TPeerProp::ItemIndex);
}

bool TTabControl::SelectTabByUser(int index)
{
    if (index < 0 || index >= tabs_.Count() || index == tabIndex_)
        return false;
    return ChangeByUser(this, [&] { SetTabIndex(index); });
}

TRect TTabControl::ClientRect() const
{
    // The tab row is about as high as a button; the frame takes a few pixels.
    return Rect(4, 26, std::max(4, Width() - 4), std::max(26, Height() - 4));
}

// --- TCheckListBox

TCheckListBox::TCheckListBox(TComponent* AOwner) : TListBox(AOwner) {}

TCheckBoxState TCheckListBox::State(int index) const
{
    // Each line's state word packs the check state in bits 1-2 and the disabled flag in bit 3: a
    // word of 12 reads as state 2 on a disabled row.
    return TCheckBoxState((Items()->LineState(index) & kStateMask) >> kStateShift);
}

void TCheckListBox::SetState(int index, TCheckBoxState state)
{
    const std::uint32_t old = Items()->LineState(index);
    const std::uint32_t now = (old & ~kStateMask) | (std::uint32_t(state) << kStateShift);
    if (now == old)
        return;
    Items()->SetLineState(index, now);
    NotifyPeer(TPeerProp::Checked, index);
}

bool TCheckListBox::ItemEnabled(int index) const
{
    return (Items()->LineState(index) & kDisabledBit) == 0;
}

void TCheckListBox::SetItemEnabled(int index, bool enabled)
{
    const std::uint32_t old = Items()->LineState(index);
    Items()->SetLineState(index, enabled ? old & ~kDisabledBit : old | kDisabledBit);
    NotifyPeer(TPeerProp::Checked, index);
}

void TCheckListBox::ToggleByUser(int index)
{
    if (index < 0 || index >= Items()->Count() || !ItemEnabled(index))
        return;
    TCheckBoxState next = cbUnchecked;
    switch (State(index)) {
    case cbUnchecked: next = cbChecked; break;
    case cbChecked: next = allowGrayed_ ? cbGrayed : cbUnchecked; break;
    case cbGrayed: next = cbUnchecked; break;
    }
    SetState(index, next);
    if (OnClickCheck)
        OnClickCheck(this);
}
