/*
 * Implements the state and event rules of the standard controls. A typical setter normalises its
 * value, returns if nothing changed, stores it and then notifies the peer, so a peer that reads
 * back finds the new state. Input travels the other way through the methods named for the peer or
 * the user, which update the same fields and fire the events. Memo, combo box and list box own a
 * string list whose OnChangedInternal callback leads back into the control, so an edit made
 * directly on the list also updates the control.
 */
#include "platform/ui/StdControls.h"

#include "platform/ui/Form.h"

#include <algorithm>
#include <stdexcept>

// --- TLabel

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) { SetBounds(0, 0, 65, 13); }

void TLabel::SetAlignment(TAlignment a)
{
    if (a == alignment_)
        return;
    alignment_ = a;
    NotifyPeer(TPeerProp::Style);
}

void TLabel::SetWordWrap(bool w)
{
    if (w == wordWrap_)
        return;
    wordWrap_ = w;
    NotifyPeer(TPeerProp::Style);
}

// The label does not own the control. It registers for a free notification so that Notification
// can drop the pointer before it dangles, and unregisters from the previous control first.
void TLabel::SetFocusControl(TWinControl* c)
{
    if (c == focusControl_)
        return;
    if (focusControl_)
        focusControl_->RemoveFreeNotification(this);
    focusControl_ = c;
    if (focusControl_)
        focusControl_->FreeNotification(this);
    // Whether the caption's "&" marks an accelerator depends on the focus control.
    NotifyPeer(TPeerProp::Caption);
}

void TLabel::Notification(TComponent* c, TOperation operation)
{
    TControl::Notification(c, operation);
    if (operation == opRemove && c == focusControl_) {
        focusControl_ = nullptr;
        NotifyPeer(TPeerProp::Caption);
    }
}

// --- TEdit

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    SetColor(clWindow);
    SetBounds(0, 0, 121, 21);
}

void TEdit::SetReadOnly(bool r)
{
    if (r == readOnly_)
        return;
    readOnly_ = r;
    NotifyPeer(TPeerProp::ReadOnly);
}

// A negative limit becomes 0, which means no limit. Text already present is not shortened; the
// limit is applied in TypeChar.
void TEdit::SetMaxLength(int m)
{
    m = std::max(0, m);
    if (m == maxLength_)
        return;
    maxLength_ = m;
    NotifyPeer(TPeerProp::Style);
}

void TEdit::SetPasswordChar(QChar c)
{
    if (c == passwordChar_)
        return;
    passwordChar_ = c;
    NotifyPeer(TPeerProp::Style);
}

// Also collapses the selection, even when the start stays the same, so set the start before the
// length. With a text of 5 characters, a start of 9 becomes 5.
void TEdit::SetSelStart(int s)
{
    s = std::clamp(s, 0, int(Text().size()));
    if (s == selStart_ && selLength_ == 0)
        return;
    selStart_ = s;
    selLength_ = 0;
    NotifyPeer(TPeerProp::Selection);
}

// The selection cannot run past the end of the text: with 5 characters and the start at 3, a
// length of 10 becomes 2.
void TEdit::SetSelLength(int l)
{
    l = std::clamp(l, 0, int(Text().size()) - selStart_);
    if (l == selLength_)
        return;
    selLength_ = l;
    NotifyPeer(TPeerProp::Selection);
}

QString TEdit::SelText() const { return Text().mid(selStart_, selLength_); }

// Replacing "bc" in "abcd" (start 1, length 2) with "X" gives "aXd" and the caret at 2. The start
// is held in a local because TextChanged zeroes selStart_ when the new text is stored.
void TEdit::SetSelText(const QString& s)
{
    const QString old = Text();
    const int start = std::min(selStart_, int(old.size()));
    const QString updated = old.left(start) + s + old.mid(start + selLength_);
    SetTextValue(updated);
    selStart_ = start + int(s.size());
    selLength_ = 0;
    NotifyPeer(TPeerProp::Selection);
}

void TEdit::SelectAll()
{
    selStart_ = 0;
    selLength_ = int(Text().size());
    NotifyPeer(TPeerProp::Selection);
}

void TEdit::TextChanged()
{
    // A new text puts the caret at its start, as the system's edit control does.
    selStart_ = 0;
    selLength_ = 0;
    if (OnChange)
        OnChange(this);
}

// A disabled edit refuses the key before KeyPress sees it, while a read-only one still runs
// KeyPress and refuses afterwards. KeyPress may replace the character or swallow it by returning a
// null one.
bool TEdit::TypeChar(QChar c)
{
    if (!Enabled())
        return false;
    const QChar key = KeyPress(c);
    if (key.isNull() || readOnly_)
        return false;
    if (key == QChar(VK_BACK)) {
        // Backspace without a selection first selects the character before the caret, then deletes
        // it like any selection: caret 3 becomes start 2, length 1, and ends at 2. At position 0
        // there is nothing to delete.
        if (selLength_ == 0) {
            if (selStart_ == 0)
                return false;
            --selStart_;
            selLength_ = 1;
        }
        SetSelText(QString());
        return true;
    }
    if (key.unicode() < 0x20)
        return false;  // Enter, Escape and other controls insert nothing in one line
    // Selected characters are about to be replaced, so they do not count. With a limit of 5 and 5
    // characters, typing over 2 selected ones fits (5 - 2 + 1 = 4), but without a selection 6
    // exceeds the limit.
    if (maxLength_ > 0 && Text().size() - selLength_ + 1 > maxLength_)
        return false;
    SetSelText(QString(key));
    return true;
}

// A refused character is skipped and the remaining ones are still typed.
void TEdit::TypeText(const QString& s)
{
    for (QChar c : s)
        TypeChar(c);
}

// The caret is stored after the text because TextChanged resets it to 0. The text is taken as
// given, without KeyPress or the length limit.
void TEdit::TextEditedByPeer(const QString& text, int caret)
{
    SetTextValue(text);
    selStart_ = std::clamp(caret, 0, int(text.size()));
    selLength_ = 0;
}

// --- TMemo

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner)
{
    SetColor(clWindow);
    SetBounds(0, 0, 185, 89);
    lines_.OnChangedInternal = [this] { linesChanged(); };
}

// The callback captures this, so it is removed before the members are destroyed; the list can then
// no longer call into a memo that is going away.
TMemo::~TMemo() { lines_.OnChangedInternal = nullptr; }

QString TMemo::Text() const { return lines_.ToStringList().join(QLatin1String("\r\n")); }

// The comparison is with the lines joined by CR LF, so setting an equal text fires no OnChange.
void TMemo::SetText(const QString& s)
{
    if (s == Text())
        return;
    lines_.SetText(s);
}

// Text that came from the peer is not sent back to it and leaves the reported selection alone.
// OnChange fires in both cases.
void TMemo::linesChanged()
{
    if (!fromPeer_) {
        selText_.clear();
        NotifyPeer(TPeerProp::Text);
    }
    if (OnChange)
        OnChange(this);
}

void TMemo::TextEditedByPeer(const QString& text)
{
    if (text == Text())
        return;
    // The flag is raised only around this assignment, so that linesChanged can tell the user's
    // edit from one made by the program.
    fromPeer_ = true;
    lines_.SetText(text);
    fromPeer_ = false;
}

void TMemo::SetScrollBars(TScrollStyle s)
{
    if (s == scrollBars_)
        return;
    scrollBars_ = s;
    NotifyPeer(TPeerProp::Style);
}

void TMemo::SetWordWrap(bool w)
{
    if (w == wordWrap_)
        return;
    wordWrap_ = w;
    NotifyPeer(TPeerProp::Style);
}

void TMemo::SetFlatBorder(bool f)
{
    if (f == flatBorder_)
        return;
    flatBorder_ = f;
    NotifyPeer(TPeerProp::Style);
}

void TMemo::SetReadOnly(bool r)
{
    if (r == readOnly_)
        return;
    readOnly_ = r;
    NotifyPeer(TPeerProp::ReadOnly);
}

// --- TButton

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 75, 25); }

void TButton::SetDefault(bool d)
{
    if (d == default_)
        return;
    default_ = d;
    NotifyPeer(TPeerProp::Style);
}

// The inherited click is handed over as a callback, so the form controls when OnClick runs.
// Without a form it runs directly and the modal result is not used.
void TButton::Click()
{
    // The form gets the button's result first; OnClick may still change or refuse it.
    if (TForm* form = ParentForm())
        form->ClickButton(modalResult_, [this] { TControl::Click(); });
    else
        TControl::Click();
}

// --- TCheckBox

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 97, 17); }

void TCheckBox::SetState(TCheckBoxState s)
{
    if (s == state_)
        return;
    state_ = s;
    NotifyPeer(TPeerProp::Checked);
    // The base method is named explicitly: a plain Click() would reach the override below and
    // toggle the state again. The state is already stored, so OnClick reads the new one.
    TControl::Click();
}

// With grayed allowed the cycle is unchecked, grayed, checked, unchecked; otherwise grayed is left
// out. OnClick comes from SetState.
void TCheckBox::Click()
{
    switch (state_) {
    case cbUnchecked:
        SetState(allowGrayed_ ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

// --- TRadioButton

TRadioButton::TRadioButton(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 113, 17); }

void TRadioButton::SetChecked(bool c)
{
    if (c == checked_)
        return;
    checked_ = c;
    NotifyPeer(TPeerProp::Checked);
    // Unchecking ends here, which also stops the recursion when the loop below unchecks the
    // siblings.
    if (!c)
        return;
    if (TWinControl* p = Parent()) {
        for (int i = 0; i < p->ControlCount(); ++i) {
            auto* sibling = dynamic_cast<TRadioButton*>(p->Controls(i));
            if (sibling && sibling != this)
                sibling->SetChecked(false);
        }
    }
    // OnClick runs last, when the siblings are already unchecked. Without a parent there is no
    // group to clear.
    TControl::Click();
}

void TRadioButton::Click() { SetChecked(true); }

// --- TGroupBox

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 185, 105); }

// --- TComboBox

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner)
{
    SetColor(clWindow);
    SetBounds(0, 0, 145, 21);
    items_.OnChangedInternal = [this] { itemsChanged(); };
}

TComboBox::~TComboBox() { items_.OnChangedInternal = nullptr; }

// The selection is kept by position, not by text, so the shown text is read again from the item
// now at that index. With items but no selection, the current text stays.
void TComboBox::itemsChanged()
{
    if (itemIndex_ >= items_.Count())
        itemIndex_ = -1;
    if (items_.Count() == 0)
        SetTextSilently(QString());
    else if (itemIndex_ >= 0)
        SetTextSilently(items_.Strings(itemIndex_));
    NotifyPeer(TPeerProp::Items);
}

// An index out of range counts as -1. The early return means that setting -1 when nothing is
// selected leaves a typed text in place.
void TComboBox::SetItemIndex(int index)
{
    if (index < -1 || index >= items_.Count())
        index = -1;
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    SetTextSilently(index >= 0 ? items_.Strings(index) : QString());
    NotifyPeer(TPeerProp::ItemIndex);
}

// In a drop-down list the text is derived from the selected item; the other styles return the
// stored text.
QString TComboBox::Text() const
{
    if (style_ == csDropDownList)
        return itemIndex_ >= 0 ? items_.Strings(itemIndex_) : QString();
    return TControl::Text();
}

void TComboBox::SetText(const QString& s)
{
    if (style_ == csDropDownList) {
        SetItemIndex(items_.IndexOf(s));
        return;
    }
    // Finds the first item equal to the text, case included; with duplicates the lowest index
    // wins. Without a match the text is still kept, with index -1.
    int exact = -1;
    for (int i = 0; i < items_.Count() && exact < 0; ++i)
        if (items_.Strings(i) == s)
            exact = i;
    itemIndex_ = exact;
    SetTextSilently(s);
    NotifyPeer(TPeerProp::Text);
}

void TComboBox::SetItemHeight(int h)
{
    h = std::max(1, h);
    if (h == itemHeight_)
        return;
    itemHeight_ = h;
    NotifyPeer(TPeerProp::Style);
}

void TComboBox::DrawItem(TControlCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state)
{
    canvas->Font = Font();
    canvas->Brush.Color = Color();
    if (state & odSelected) {
        canvas->Brush.Color = clHighlight;
        canvas->Font.Color = clHighlightText;
    }
    // A handler must paint the background too, as the fill below is skipped. An owner-drawn combo
    // without a handler falls back to plain drawing, where an invalid index gives an empty row.
    const bool ownerDrawn = style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable;
    if (ownerDrawn && OnDrawItem) {
        OnDrawItem(this, canvas, index, rect, state);
        return;
    }
    canvas->FillRect(rect);
    if (index >= 0 && index < items_.Count())
        canvas->TextOut(rect.Left + 2, rect.Top, items_.Strings(index));
}

void TComboBox::SetStyle(TComboBoxStyle s)
{
    if (s == style_)
        return;
    style_ = s;
    NotifyPeer(TPeerProp::Style);
}

void TComboBox::SetDropDownCount(int n)
{
    if (n == dropDownCount_)
        return;
    dropDownCount_ = n;
    NotifyPeer(TPeerProp::Style);
}

void TComboBox::SetFlat(bool f)
{
    if (f == flat_)
        return;
    flat_ = f;
    NotifyPeer(TPeerProp::Style);
}

void TComboBox::Clear()
{
    items_.Clear();
    itemIndex_ = -1;
    SetTextSilently(QString());
    NotifyPeer(TPeerProp::Text);
}

// Choosing the item that is already selected still fires the events, because only SetItemIndex
// returns early. An invalid index fires nothing.
void TComboBox::SelectByUser(int index)
{
    if (index < 0 || index >= items_.Count())
        return;
    SetItemIndex(index);
    TControl::Click();
    if (OnSelect)
        OnSelect(this);
    else if (OnChange)
        OnChange(this);
}

void TComboBox::TextEditedByPeer(const QString& text)
{
    // Compares with the stored text, not with the combo's own Text(), which in a drop-down list
    // comes from the item.
    if (text == TControl::Text())
        return;
    SetTextSilently(text);
    // The index is matched to the new text before OnChange, so a handler reads a consistent pair.
    itemIndex_ = -1;
    for (int i = 0; i < items_.Count() && itemIndex_ < 0; ++i)
        if (items_.Strings(i) == text)
            itemIndex_ = i;
    if (OnChange)
        OnChange(this);
}

// --- TListBox

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner)
{
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
    items_.OnChangedInternal = [this] { itemsChanged(); };
}

TListBox::~TListBox() { items_.OnChangedInternal = nullptr; }

// Only the selection bit is cleared; the other bits of a line state survive, so 5 becomes 4.
void TListBox::clearSelectedBits()
{
    for (int i = 0; i < items_.Count(); ++i)
        items_.SetLineState(i, items_.LineState(i) & ~kSelectedBit);
}

void TListBox::itemsChanged()
{
    if (itemIndex_ >= items_.Count())
        itemIndex_ = -1;
    // Keeps the first row on an existing item: top 7 with 5 items left becomes 4, and an empty
    // list gives 0.
    if (topIndex_ >= items_.Count())
        topIndex_ = std::max(0, items_.Count() - 1);
    NotifyPeer(TPeerProp::Items);
}

void TListBox::SetItemIndex(int index)
{
    if (index < -1 || index >= items_.Count())
        index = -1;
    // In a multi-select list the other items stay selected, so this call only adds one, and -1
    // deselects nothing there.
    if (!multiSelect_)
        clearSelectedBits();
    if (index >= 0)
        items_.SetLineState(index, items_.LineState(index) | kSelectedBit);
    itemIndex_ = index;
    NotifyPeer(TPeerProp::ItemIndex);
}

void TListBox::SetMultiSelect(bool m)
{
    if (m == multiSelect_)
        return;
    multiSelect_ = m;
    // Leaving multi-select reduces the selection to the current item, if there is one.
    if (!m) {
        clearSelectedBits();
        if (itemIndex_ >= 0)
            items_.SetLineState(itemIndex_, items_.LineState(itemIndex_) | kSelectedBit);
    }
    NotifyPeer(TPeerProp::Style);
}

bool TListBox::Selected(int index) const
{
    if (index < 0 || index >= items_.Count())
        throw std::out_of_range("list index out of bounds (" + std::to_string(index) + ")");
    return multiSelect_ ? (items_.LineState(index) & kSelectedBit) != 0 : index == itemIndex_;
}

void TListBox::SetSelected(int index, bool s)
{
    if (index < 0 || index >= items_.Count())
        throw std::out_of_range("list index out of bounds (" + std::to_string(index) + ")");
    // With single selection, deselecting an item other than the current one changes nothing.
    if (!multiSelect_) {
        if (s)
            SetItemIndex(index);
        else if (index == itemIndex_)
            SetItemIndex(-1);
        return;
    }
    const std::uint32_t state = items_.LineState(index);
    // In a multi-select list this changes the item's bit but does not move ItemIndex.
    items_.SetLineState(index, s ? state | kSelectedBit : state & ~kSelectedBit);
    NotifyPeer(TPeerProp::ItemIndex, index);
}

int TListBox::SelCount() const
{
    if (!multiSelect_)
        return itemIndex_ >= 0 ? 1 : 0;
    int n = 0;
    for (int i = 0; i < items_.Count(); ++i)
        n += (items_.LineState(i) & kSelectedBit) != 0;
    return n;
}

void TListBox::ClearSelection()
{
    clearSelectedBits();
    itemIndex_ = -1;
    NotifyPeer(TPeerProp::ItemIndex);
}

void TListBox::SetTopIndex(int t)
{
    // The inner max keeps the upper bound at 0 for an empty list; std::clamp requires that it not
    // be below the lower bound.
    t = std::clamp(t, 0, std::max(0, items_.Count() - 1));
    if (t == topIndex_)
        return;
    topIndex_ = t;
    NotifyPeer(TPeerProp::Selection);
}

void TListBox::TopIndexScrolledByPeer(int t)
{
    // The view is already there: nothing to tell it back.
    topIndex_ = std::clamp(t, 0, std::max(0, items_.Count() - 1));
}

void TListBox::SetStyle(TListBoxStyle s)
{
    if (s == style_)
        return;
    style_ = s;
    NotifyPeer(TPeerProp::Style);
}

void TListBox::SetItemHeight(int h)
{
    // At least 1, because ItemAtPos divides by this height.
    h = std::max(1, h);
    if (h == itemHeight_)
        return;
    itemHeight_ = h;
    NotifyPeer(TPeerProp::Style);
}

// The handler starts from the common height and may change it. The result is at least 1, so every
// row takes up space.
int TListBox::ItemHeightOf(int index) const
{
    int h = itemHeight_;
    if (style_ == lbOwnerDrawVariable && OnMeasureItem && index >= 0 && index < items_.Count())
        OnMeasureItem(const_cast<TListBox*>(this), index, h);
    return std::max(1, h);
}

int TListBox::ItemAtPos(int x, int y) const
{
    if (x < 0 || x >= Width() || y < 0)
        return -1;
    if (style_ != lbOwnerDrawVariable) {
        // With top index 3 and height 13, y = 30 gives 3 + 30 / 13 = 5.
        const int index = topIndex_ + y / itemHeight_;
        return index < items_.Count() ? index : -1;
    }
    // Adds up row heights from the first visible item until the bottom edge passes y. With heights
    // 10 and 20, y = 10 belongs to the second row.
    for (int index = topIndex_, top = 0; index < items_.Count(); ++index) {
        top += ItemHeightOf(index);
        if (y < top)
            return index;
    }
    return -1;
}

TRect TListBox::ItemRect(int index) const
{
    if (style_ != lbOwnerDrawVariable) {
        // Rows scrolled off above get a negative top: index 1 with top index 3 and height 13 gives
        // -26.
        const int top = (index - topIndex_) * itemHeight_;
        return Rect(0, top, Width(), top + itemHeight_);
    }
    // At most one of the two loops runs: the first adds the rows between the top and the item, the
    // second subtracts them for an item above the top.
    int top = 0;
    for (int i = topIndex_; i < index; ++i)
        top += ItemHeightOf(i);
    for (int i = index; i < topIndex_; ++i)
        top -= ItemHeightOf(i);
    return Rect(0, top, Width(), top + ItemHeightOf(index));
}

void TListBox::DrawItem(TControlCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state)
{
    canvas->Font = Font();
    canvas->Brush.Color = Color();
    if (state & odSelected) {
        canvas->Brush.Color = clHighlight;
        canvas->Font.Color = clHighlightText;
    }
    if (style_ != lbStandard && OnDrawItem) {
        OnDrawItem(this, canvas, index, rect, state);
        return;
    }
    canvas->FillRect(rect);
    if (index >= 0 && index < items_.Count())
        canvas->TextOut(rect.Left + 2, rect.Top, items_.Strings(index));
}

void TListBox::ClickItem(int index, TShiftState shift)
{
    if (index < 0 || index >= items_.Count())
        return;
    // Ctrl toggles just this item and leaves the others. It becomes the current item even when the
    // click deselected it.
    if (multiSelect_ && (shift & ssCtrl)) {
        items_.SetLineState(index, items_.LineState(index) ^ kSelectedBit);
        itemIndex_ = index;
        NotifyPeer(TPeerProp::ItemIndex);
    } else {
        // SetItemIndex only adds to a multiple selection, so a plain click has to clear the old
        // one first.
        if (multiSelect_)
            clearSelectedBits();
        SetItemIndex(index);
    }
    TControl::Click();
}
