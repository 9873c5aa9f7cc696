// The standard controls: label, edit line, memo, buttons, check and radio boxes, group
// box, combo box and list box.
//
// As in the toolkit the programs were designed for: setting an edit's or memo's text fires
// OnChange, setting a check box's state fires OnClick, checking a radio button fires its
// OnClick and unchecks its siblings; setting a list's ItemIndex fires nothing.
#pragma once
#include "platform/ui/Control.h"
#include "platform/ui/Strings.h"

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner = nullptr);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a) { autoSize_ = a; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t) { transparent_ = t; }
    // The control an accelerator in the caption ("&x") moves the focus to.
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* c);

protected:
    void Notification(TComponent* c, TOperation operation) override;

private:
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
    TWinControl* focusControl_ = nullptr;
};

// An edit line. Typed characters go through KeyPress (and OnKeyPress) before they land.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* AOwner = nullptr);

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool r);
    int MaxLength() const { return maxLength_; }  // 0: no limit
    void SetMaxLength(int m);
    QChar PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(QChar c);

    // Caret and selection, 0-based character positions.
    int SelStart() const { return selStart_; }
    void SetSelStart(int s);
    int SelLength() const { return selLength_; }
    void SetSelLength(int l);
    QString SelText() const;
    void SetSelText(const QString& s);  // replaces the selection, caret after it
    void SelectAll();
    void Clear() { SetText(QString()); }

    // Types one character as the user would: KeyPress filters, then the character
    // replaces the selection (Backspace deletes). Returns false when swallowed or refused.
    bool TypeChar(QChar c);
    // Types every character of `s`.
    void TypeText(const QString& s);
    // The peer reports the text the user produced (fires OnChange once on a change).
    void TextEditedByPeer(const QString& text, int caret);

    TNotifyEvent OnChange;

protected:
    void TextChanged() override;
    TPeerProp TextProp() const override { return TPeerProp::Text; }

private:
    bool readOnly_ = false;
    int maxLength_ = 0;
    QChar passwordChar_;
    int selStart_ = 0;
    int selLength_ = 0;
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A multi-line edit whose text is its Lines.
class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* AOwner = nullptr);
    ~TMemo() override;

    TStrings* Lines() { return &lines_; }
    const TStrings* Lines() const { return &lines_; }
    // The whole text (lines joined by CR LF, no final break added by SetText).
    QString Text() const;
    void SetText(const QString& s);
    void Clear() { lines_.Clear(); }

    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool r);
    // A single plain line round the text instead of the sunken frame.
    bool FlatBorder() const { return flatBorder_; }
    void SetFlatBorder(bool f);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int m) { maxLength_ = m; }

    // The peer reports the text the user produced (fires OnChange once).
    void TextEditedByPeer(const QString& text);
    // The caret's line, 0-based, as the peer last reported it (before a text change it
    // comes with); 0 without a peer.
    int CaretLine() const { return caretLine_; }
    void CaretMovedByPeer(int line) { caretLine_ = line; }
    // The text the user selected (lines joined by CR LF); empty without a selection. A
    // text set by the program drops the selection.
    QString SelText() const { return selText_; }
    void SelectionChangedByPeer(const QString& selected) { selText_ = selected; }

    TNotifyEvent OnChange;

private:
    class MemoLines : public TStrings {
    public:
        friend class TMemo;
    };
    void linesChanged();
    MemoLines lines_;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
    bool readOnly_ = false;
    bool flatBorder_ = false;
    TAlignment alignment_ = taLeftJustify;
    int maxLength_ = 0;
    bool fromPeer_ = false;
    int caretLine_ = 0;
    QString selText_;
};

// A push button. Click() fires OnClick, then gives its ModalResult to its form.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner = nullptr);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int m) { modalResult_ = m; }
    bool Default() const { return default_; }
    void SetDefault(bool d);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool c) { cancel_ = c; }
    void Click() override;

private:
    int modalResult_ = 0;
    bool default_ = false;
    bool cancel_ = false;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner = nullptr);
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool c) { SetState(c ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    // A real change notifies the peer and fires OnClick.
    void SetState(TCheckBoxState s);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool a) { allowGrayed_ = a; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; }
    // A user click: toggles (through grayed when allowed).
    void Click() override;

private:
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    TAlignment alignment_ = taRightJustify;
};

// Radio buttons with the same parent form one group: checking one unchecks the others.
class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* AOwner = nullptr);
    bool Checked() const { return checked_; }
    // Checking fires OnClick and unchecks the siblings; unchecking fires nothing.
    void SetChecked(bool c);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; }
    // A user click checks the button (and fires OnClick once).
    void Click() override;

private:
    bool checked_ = false;
    TAlignment alignment_ = taRightJustify;
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner = nullptr);
    // Aligned children stay inside the frame and below the caption.
    TRect ClientRect() const override { return Rect(2, 15, Width() - 2, Height() - 2); }
};

using TOwnerDrawState = unsigned;
constexpr TOwnerDrawState odSelected = 1u << 0;
constexpr TOwnerDrawState odGrayed = 1u << 1;
constexpr TOwnerDrawState odDisabled = 1u << 2;
constexpr TOwnerDrawState odChecked = 1u << 3;
constexpr TOwnerDrawState odFocused = 1u << 4;

using TDrawItemEvent = std::function<void(TObject* Sender, TControlCanvas* Canvas, int Index,
                                          TRect Rect, TOwnerDrawState State)>;
// The height of one item of a list with items of their own heights (it starts at the
// list's item height).
using TMeasureItemEvent = std::function<void(TObject* Sender, int Index, int& Height)>;

// Combo box items drawn in the edit part of an owner-drawn combo.
constexpr TOwnerDrawState odComboBoxEdit = 1u << 5;

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* AOwner = nullptr);
    ~TComboBox() override;

    TStrings* Items() { return &items_; }
    const TStrings* Items() const { return &items_; }
    int ItemIndex() const { return itemIndex_; }
    // Selects an item (-1: none) and shows its text; fires nothing.
    void SetItemIndex(int index);
    // Drop-down: any text (selects the item with that exact text, if any);
    // drop-down list: selects the item with that text, or nothing.
    QString Text() const;
    void SetText(const QString& s);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle s);
    int DropDownCount() const { return dropDownCount_; }
    // Also an open list shows the new number of rows.
    void SetDropDownCount(int n);
    // A sorted combo keeps its items in alphabetical order (case-insensitive).
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool s) { items_.SetSorted(s); }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int m) { maxLength_ = m; }
    // A flat combo shows its frame only while hovered or focused.
    bool Flat() const { return flat_; }
    void SetFlat(bool f);
    // The width of the open list; 0: the control's own width.
    int DropDownWidth() const { return dropDownWidth_; }
    void SetDropDownWidth(int w) { dropDownWidth_ = w; }
    void Clear();
    // Owner-drawn styles: rows ItemHeight high, painted by OnDrawItem.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);
    // Draws one item as the list or the edit part shows it (the canvas gets the combo's
    // font and colours first, the selection colours for a selected item).
    void DrawItem(TControlCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state);
    TDrawItemEvent OnDrawItem;

    // A user choice from the list: selects it, fires OnClick, then OnSelect when set,
    // else OnChange (once per choice).
    void SelectByUser(int index);
    // The user typed into the edit part.
    void TextEditedByPeer(const QString& text);

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

private:
    class ComboItems : public TStringList {
    public:
        ComboItems() { SetDuplicates(dupAccept); }
    };
    void itemsChanged();
    ComboItems items_;
    int itemIndex_ = -1;
    TComboBoxStyle style_ = csDropDown;
    int dropDownCount_ = 8;
    int maxLength_ = 0;
    int itemHeight_ = 16;
    bool flat_ = false;
    int dropDownWidth_ = 0;
};

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };


class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* AOwner = nullptr);
    ~TListBox() override;

    TStrings* Items() { return &items_; }
    const TStrings* Items() const { return &items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool m);
    bool Selected(int index) const;
    void SetSelected(int index, bool s);
    int SelCount() const;
    void ClearSelection();
    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int t);
    // The user scrolled the list on screen: the first row shown is now t.
    void TopIndexScrolledByPeer(int t);
    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle s);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);
    // The height of one item: its own (OnMeasureItem) in an lbOwnerDrawVariable list,
    // else the item height.
    int ItemHeightOf(int index) const;
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int w) { tabWidth_ = w; }
    // A sorted list keeps its items in alphabetical order (case-insensitive).
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool s) { items_.SetSorted(s); }
    void Clear() { items_.Clear(); }
    TRect ItemRect(int index) const;
    // The item at a point of the list's client area, or -1.
    int ItemAtPos(int x, int y) const;

    // Draws one item: the canvas gets the list's font and colour (the selection colours
    // for a selected item); an owner-draw list then calls OnDrawItem, which paints the
    // whole rectangle; a standard list fills it and writes the text 2 px in.
    void DrawItem(TControlCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state);

    // A user click on an item: selects it, fires OnClick.
    void ClickItem(int index, TShiftState shift = 0);

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    // Bits of the items' line states (TStrings::LineState); the selection is bit 0.
    static constexpr std::uint32_t kSelectedBit = 1u;
    virtual void itemsChanged();

private:
    class ListItems : public TStringList {
    public:
        ListItems() { SetDuplicates(dupAccept); }
    };
    void clearSelectedBits();
    ListItems items_;
    int itemIndex_ = -1;
    bool multiSelect_ = false;
    int topIndex_ = 0;
    TListBoxStyle style_ = lbStandard;
    int itemHeight_ = 13;
    int tabWidth_ = 0;
};
