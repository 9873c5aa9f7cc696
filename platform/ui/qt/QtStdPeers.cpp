// Peers of the standard controls: labels, edits, memos, buttons, boxes and panels, and the
// factory that picks the peer of every control kind.
#include "platform/ui/qt/QtPeer.h"
#include "platform/ui/qt/Icons.h"
#include "platform/ui/qt/QtPeers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace qtpeers {

// Any value other than right or centre gives left. A caller that wants another vertical place has
// to take AlignVCenter out first, as LabelPeer does.
Qt::Alignment qtAlignment(TAlignment a)
{
    switch (a) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

namespace {

// QPlainTextEdit hands its text back with bare line feeds, so a memo's text must be brought to
// that form before the two are compared; otherwise every text with CR LF would look changed.
QString crlfToLf(QString s) { return s.replace(QLatin1String("\r\n"), QLatin1String("\n")); }

// --- Label

class LabelPeer : public ControlPeer {
public:
    explicit LabelPeer(TLabel* l) : ControlPeer(l, new QLabel), label_(l)
    {
        genericClick_ = true;
    }
    QLabel* w() const { return static_cast<QLabel*>(widget_.data()); }
    void applyCaption() override
    {
        // With a focus control the "&" marks the accelerator (QLabel draws and grabs it
        // only while it has a buddy); without one the text shows resolved.
        QWidget* buddy = WidgetOf(label_->FocusControl());
        // A focus control that has no widget yet gives a null buddy, which also removes an earlier
        // link. linkBuddy applies the caption again once the widget exists.
        w()->setBuddy(buddy);
        // A carriage return breaks the line, as the labels of the toolkit the programs
        // were designed for draw it (the chart library's multi-line texts use it alone).
        QString caption = label_->Caption();
        // The pair has to be replaced before the lone carriage return: "a\r\nb" then gets one
        // break, while the other order would turn the pair into two.
        caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        w()->setText(buddy ? caption : labelText(caption));
        // The width follows the text exactly, but the height only grows: with a hint of 16, a
        // label 13 high becomes 16 and one 40 high stays 40. Wrapped labels are left out, since
        // their text has to fit the width they were given.
        if (label_->AutoSize() && !label_->WordWrap()) {
            const QSize hint = w()->sizeHint();
            label_->SetBounds(label_->Left(), label_->Top(), hint.width(), std::max(label_->Height(), hint.height()));
        }
    }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Style) {
            // Labels start their text at the top of their bounds, so only the horizontal part of
            // the shared alignment is kept.
            w()->setAlignment((qtAlignment(label_->Alignment()) & ~Qt::AlignVCenter) | Qt::AlignTop);
            w()->setWordWrap(label_->WordWrap());
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        // Style goes first so that word wrap is already set on the widget when the caption is
        // measured for automatic sizing.
        apply(TPeerProp::Style, -1, -1);
        ControlPeer::applyAll();
    }
    // The focus control's widget may come after the label's: link it once it exists.
    void linkBuddy()
    {
        // Applies the whole caption and not just the buddy, because the text itself changes
        // between its resolved form and the one with "&". Nothing is done when the link is already
        // right.
        if (w()->buddy() != WidgetOf(label_->FocusControl()))
            applyCaption();
    }

protected:
    bool handleEvent(QObject* watched, QEvent* event) override
    {
        // The accelerator only moves the focus; QLabel would also click a button buddy.
        if (event->type() == QEvent::Shortcut) {
            QWidget* buddy = w()->buddy();
            if (!buddy)
                return false;
            if (buddy->isVisible() && buddy->isEnabled() && buddy->focusPolicy() != Qt::NoFocus)
                buddy->setFocus(Qt::ShortcutFocusReason);
            // Reported as handled even when the buddy is hidden, disabled or takes no focus, so
            // that QLabel's own shortcut handling does not step in.
            return true;
        }
        return ControlPeer::handleEvent(watched, event);
    }

private:
    TLabel* label_;
};

// --- Edit line

class EditPeer : public ControlPeer {
public:
    explicit EditPeer(TEdit* e) : ControlPeer(e, new QLineEdit), edit_(e)
    {
        // A click on an edit line is a click (a search box clears its hint on one).
        genericClick_ = true;
        // textEdited comes only from the user's typing, not from setText, so text set by the
        // control is not reported back to it. The cursor position is read after the edit and goes
        // along with the new text.
        connect(w(), &QLineEdit::textEdited, this,
                guarded([this](const QString& t) { edit_->TextEditedByPeer(t, w()->cursorPosition()); }));
    }
    QLineEdit* w() const { return static_cast<QLineEdit*>(widget_.data()); }
    void applyCaption() override
    {
        // setText moves the cursor to the end and drops the selection and the undo history, so it
        // must not run when the text is already the same, as it is right after the user's own
        // typing.
        if (w()->text() != edit_->Text())
            w()->setText(edit_->Text());
    }
    void apply(TPeerProp p, int a, int b) override
    {
        switch (p) {
        case TPeerProp::ReadOnly:
            w()->setReadOnly(edit_->ReadOnly());
            return;
        case TPeerProp::Style:
            // A limit of zero or less means no limit of the control's own; 32767 is QLineEdit's
            // default and puts that back after an earlier, smaller limit.
            w()->setMaxLength(edit_->MaxLength() > 0 ? edit_->MaxLength() : 32767);
            w()->setEchoMode(edit_->PasswordChar().isNull() ? QLineEdit::Normal : QLineEdit::Password);
            return;
        case TPeerProp::Selection:
            // With nothing selected, SelStart is the place of the caret.
            if (edit_->SelLength() > 0)
                w()->setSelection(edit_->SelStart(), edit_->SelLength());
            else
                w()->setCursorPosition(edit_->SelStart());
            return;
        default:
            ControlPeer::apply(p, a, b);
        }
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        apply(TPeerProp::ReadOnly, -1, -1);
        apply(TPeerProp::Style, -1, -1);
    }

private:
    TEdit* edit_;
};

// --- Memo

class MemoPeer : public ControlPeer {
public:
    explicit MemoPeer(TMemo* m) : ControlPeer(m, new QPlainTextEdit), memo_(m)
    {
        // A click into a memo is a click (a window may show where the caret went); the
        // mouse reaches the memo's viewport.
        genericClick_ = true;
        setMouseWidget(w()->viewport());
        connect(w(), &QPlainTextEdit::cursorPositionChanged, this,
                guarded([this] { memo_->CaretMovedByPeer(w()->textCursor().blockNumber()); }));
        // The caret's line goes over before the text, so the memo already has the new line number
        // when it takes in the new text. The text is passed with bare line feeds, as the widget
        // gives it.
        connect(w(), &QPlainTextEdit::textChanged, this, guarded([this] {
                    memo_->CaretMovedByPeer(w()->textCursor().blockNumber());
                    memo_->TextEditedByPeer(w()->toPlainText());
                }));
        // Selecting the two lines "a" and "b" reaches the memo as "a\r\nb", unlike the full text
        // above, which keeps bare line feeds.
        connect(w(), &QPlainTextEdit::selectionChanged, this, guarded([this] {
            // The toolkit separates the selected lines by the paragraph separator.
            QString selected = w()->textCursor().selectedText();
            selected.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
            memo_->SelectionChangedByPeer(selected);
        }));
    }
    QPlainTextEdit* w() const { return static_cast<QPlainTextEdit*>(widget_.data()); }
    void apply(TPeerProp p, int a, int b) override
    {
        switch (p) {
        case TPeerProp::Text: {
            const QString text = crlfToLf(memo_->Text());
            // setPlainText puts the caret back to the start and clears the undo history, so text
            // that came from the widget itself must not be written into it again.
            if (w()->toPlainText() != text)
                w()->setPlainText(text);
            return;
        }
        case TPeerProp::ReadOnly:
            w()->setReadOnly(memo_->ReadOnly());
            return;
        case TPeerProp::Style: {
            const TScrollStyle s = memo_->ScrollBars();
            // A bar the control asks for appears only when the text overflows; one it does not ask
            // for stays hidden even then.
            w()->setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAsNeeded
                                                                               : Qt::ScrollBarAlwaysOff);
            w()->setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAsNeeded
                                                                           : Qt::ScrollBarAlwaysOff);
            w()->setLineWrapMode(memo_->WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
            w()->setFrameStyle(memo_->FlatBorder() ? QFrame::Box | QFrame::Plain : QFrame::StyledPanel | QFrame::Sunken);
            return;
        }
        default:
            ControlPeer::apply(p, a, b);
        }
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        // A memo does not override applyCaption, which does nothing in the base class, so its
        // first text has to be applied here.
        apply(TPeerProp::Text, -1, -1);
        apply(TPeerProp::ReadOnly, -1, -1);
        apply(TPeerProp::Style, -1, -1);
    }

private:
    TMemo* memo_;
};

// --- Buttons

// A button's picture: its own glyph file, else the drawn picture its window and name call for.
QIcon buttonIcon(const TControl* button, const QString& glyph, const std::shared_ptr<const QImage>& image = {})
{
    // An image held in memory wins over the glyph file; a null image counts as none.
    if (image && !image->isNull())
        return QIcon(QPixmap::fromImage(*image));
    if (!glyph.isEmpty())
        return QIcon(glyph);
    const TForm* form = button->ParentForm();
    return DrawnIcon(ButtonIconName(form ? form->Name() : QString(), button->Name()));
}

// A drawn picture goes beside a caption only where both fit; a button without a caption
// always shows it.
QIcon iconThatFits(const QIcon& icon, const QAbstractButton* b, const QString& caption, bool ownGlyph)
{
    if (icon.isNull() || ownGlyph || caption.isEmpty())
        return icon;
    // A caption 50 pixels wide with a 16 pixel icon needs 50 + 16 + 16 = 82 pixels, so a button 75
    // wide shows the caption alone. The caption is measured as it is drawn, with its "&" resolved.
    const int needed = b->fontMetrics().horizontalAdvance(labelText(caption)) + b->iconSize().width() + 16;
    return needed <= b->width() ? icon : QIcon();
}

// A push button that paints a picture at a place of its own over the finished face.
class PlacedGlyphButton : public QPushButton {
public:
    // ButtonPeer sets both together. While the glyph is null or the place is empty, the button
    // looks just as Qt paints it.
    QImage glyph;
    QRect place;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPushButton::paintEvent(e);
        if (glyph.isNull() || place.isEmpty())
            return;
        QPainter painter(this);
        // The picture is drawn unscaled from the place's top left corner; the size of the place
        // only matters in that it must not be empty.
        painter.drawImage(place.topLeft(), glyph);
    }
};

class ButtonPeer : public ControlPeer {
public:
    explicit ButtonPeer(TButton* b) : ControlPeer(b, new PlacedGlyphButton), button_(b)
    {
        connect(w(), &QPushButton::clicked, this, guarded([this] { button_->Click(); }));
    }
    QPushButton* w() const { return static_cast<QPushButton*>(widget_.data()); }
    void applyCaption() override
    {
        w()->setText(button_->Caption());
        auto* bb = dynamic_cast<TBitBtn*>(button_);
        // icon_ keeps the full picture even when it is left out here for lack of room, so a
        // shorter caption can bring it back. A button with a glyph of its own skips that test.
        w()->setIcon(iconThatFits(icon_, w(), button_->Caption(), bb && (!bb->Glyph().isEmpty() || bb->GlyphImage())));
    }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Style) {
            w()->setDefault(button_->Default());
            return;
        }
        if (p == TPeerProp::Picture) {
            // Only a TBitBtn has a picture. For a plain TButton icon_ stays null and the caption
            // is applied without one.
            if (auto* bb = dynamic_cast<TBitBtn*>(button_)) {
                // The cast holds because the constructor makes a PlacedGlyphButton for every
                // button.
                auto* placed = static_cast<PlacedGlyphButton*>(w());
                const bool ownPlace = bb->GlyphImage() && !bb->GlyphPlace().isEmpty();
                placed->glyph = ownPlace ? *bb->GlyphImage() : QImage();
                placed->place = ownPlace ? bb->GlyphPlace() : QRect();
                // A picture with a place of its own is painted by the widget, so the icon is
                // emptied; otherwise it would show twice. Without such a place the image becomes
                // the icon, and the icon size is set to the image's so that Qt does not scale it
                // down.
                icon_ = ownPlace ? QIcon() : buttonIcon(bb, bb->Glyph(), bb->GlyphImage());
                if (bb->GlyphImage() && !ownPlace)
                    w()->setIconSize(bb->GlyphImage()->size());
                placed->update();
            }
            applyCaption();
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        // The base class goes first because the picture step compares the icon and caption with
        // the widget's width, which has to be final by then.
        ControlPeer::applyAll();
        apply(TPeerProp::Style, -1, -1);
        apply(TPeerProp::Picture, -1, -1);
    }

private:
    TButton* button_;
    QIcon icon_;
};

// A tool button that draws its button's focus rectangle over itself.
class FocusToolButton : public QToolButton {
public:
    explicit FocusToolButton(TSpeedButton* b) : button_(b) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QToolButton::paintEvent(e);
        if (!button_ || !button_->FocusRect())
            return;
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        const int shift = isDown() ? 1 : 0;
        // An outline reaches one pixel beyond its rectangle's width, hence 4 on the far sides
        // against 3 on the near ones: on a button 30 wide the dots run from column 3 to 26, with
        // three columns free on either side. While the button is held down, the whole outline
        // moves one pixel right and down.
        p.drawRect(rect().adjusted(3 + shift, 3 + shift, -4 + shift, -4 + shift));
    }

private:
    TSpeedButton* button_;
};

class SpeedButtonPeer : public ControlPeer {
public:
    explicit SpeedButtonPeer(TSpeedButton* b) : ControlPeer(b, new FocusToolButton(b)), button_(b)
    {
        // Qt has already toggled a checkable button when clicked arrives. The control decides
        // whether it stays down, so its state is copied back after Click.
        connect(w(), &QToolButton::clicked, this, guarded([this] {
            button_->Click();
            syncDown();
        }));
    }
    QToolButton* w() const { return static_cast<QToolButton*>(widget_.data()); }
    void syncDown()
    {
        // widget_ is a QPointer and turns null when the widget is destroyed, which a click handler
        // may have caused.
        if (!widget_)
            return;
        const QSignalBlocker block(w());
        // Checkable has to be set before the state, because Qt ignores setChecked on a button that
        // is not checkable. A button with group index 0 therefore springs back after each click.
        w()->setCheckable(button_->GroupIndex() != 0);
        w()->setChecked(button_->Down());
    }
    void applyCaption() override
    {
        w()->setText(button_->Caption());
        w()->setIcon(iconThatFits(icon_, w(), button_->Caption(), !button_->Glyph().isEmpty() || button_->GlyphImage()));
        // Asked of the widget after the fit test, so a picture left out for lack of room gives a
        // text-only button and no empty space beside the caption.
        const bool glyph = !w()->icon().isNull();
        w()->setToolButtonStyle(!glyph ? Qt::ToolButtonTextOnly
                                       : button_->Caption().isEmpty() ? Qt::ToolButtonIconOnly
                                                                      : Qt::ToolButtonTextBesideIcon);
    }
    void apply(TPeerProp p, int a, int b) override
    {
        switch (p) {
        case TPeerProp::Checked:
            syncDown();
            return;
        case TPeerProp::Style:
            w()->setAutoRaise(button_->Flat());
            return;
        case TPeerProp::Picture:
            icon_ = buttonIcon(button_, button_->Glyph(), button_->GlyphImage());
            if (button_->GlyphImage())
                w()->setIconSize(button_->GlyphImage()->size());
            // Also chooses the button style again, which depends on whether there is a picture
            // now.
            applyCaption();
            return;
        default:
            ControlPeer::apply(p, a, b);
        }
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        apply(TPeerProp::Picture, -1, -1);
        apply(TPeerProp::Style, -1, -1);
        syncDown();
    }

private:
    TSpeedButton* button_;
    QIcon icon_;
};

// A check box or radio button answers a click anywhere inside its bounds, as the
// desktop's own do, not only on its mark and caption: a short caption in a wide control
// would otherwise leave most of the control dead.
template <class Button>
class WholeAreaButton : public Button {
protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

class CheckBoxPeer : public SyncingPeer {
public:
    explicit CheckBoxPeer(TCheckBox* c) : SyncingPeer(c, new WholeAreaButton<QCheckBox>, {TPeerProp::Checked}), box_(c)
    {
        // Qt has moved the mark on by itself before this runs; sync then sets it to whatever state
        // the control holds after Click.
        connect(w(), &QCheckBox::clicked, this, guarded([this] {
            box_->Click();
            sync();
        }));
    }
    QCheckBox* w() const { return static_cast<QCheckBox*>(widget_.data()); }
    void sync() override
    {
        if (!widget_)
            return;
        const QSignalBlocker block(w());
        w()->setTristate(box_->AllowGrayed());
        // Indexed by the control's state, which must be 0, 1 or 2. A cast would not do: Qt numbers
        // partly checked as 1 and checked as 2, the other way round from this table.
        static constexpr Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        w()->setCheckState(states[box_->State()]);
    }
    void applyCaption() override { w()->setText(box_->Caption()); }

private:
    TCheckBox* box_;
};

class RadioButtonPeer : public SyncingPeer {
public:
    explicit RadioButtonPeer(TRadioButton* r)
        : SyncingPeer(r, new WholeAreaButton<QRadioButton>, {TPeerProp::Checked}), radio_(r)
    {
        // The control keeps its group exclusive; Qt must not do it a second time.
        w()->setAutoExclusive(false);
        // With Qt's exclusivity off, a click on a radio button that is already checked unchecks it
        // in the widget. sync restores the mark from the control.
        connect(w(), &QRadioButton::clicked, this, guarded([this] {
            radio_->Click();
            sync();
        }));
    }
    QRadioButton* w() const { return static_cast<QRadioButton*>(widget_.data()); }
    void sync() override
    {
        if (!widget_)
            return;
        const QSignalBlocker block(w());
        w()->setChecked(radio_->Checked());
    }
    void applyCaption() override { w()->setText(radio_->Caption()); }

private:
    TRadioButton* radio_;
};

class GroupBoxPeer : public ControlPeer {
public:
    explicit GroupBoxPeer(TGroupBox* g) : ControlPeer(g, new QGroupBox), group_(g) { genericClick_ = true; }
    void applyCaption() override { static_cast<QGroupBox*>(widget_.data())->setTitle(group_->Caption()); }

private:
    TGroupBox* group_;
};

class RadioGroupPeer : public ControlPeer {
public:
    explicit RadioGroupPeer(TRadioGroup* g) : ControlPeer(g, new QGroupBox), group_(g)
    {
        layout_ = new QGridLayout(widget_);
    }
    void applyCaption() override { static_cast<QGroupBox*>(widget_.data())->setTitle(group_->Caption()); }
    void rebuild()
    {
        // Deleting a button also takes it out of the layout and ends its connection, so the grid
        // is empty before it is filled again.
        for (QRadioButton* b : buttons_)
            delete b;
        buttons_.clear();
        const int count = group_->Items()->Count();
        const int columns = group_->Columns();
        // Rounds up and fills column by column: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3
        // rows, so item 3 goes to row 0 of column 1 and item 4 to row 1. The lower bound of 1
        // prevents a division by zero.
        const int perColumn = (count + columns - 1) / std::max(1, columns);
        for (int i = 0; i < count; ++i) {
            auto* b = new QRadioButton(group_->Items()->Strings(i), widget_);
            b->setAutoExclusive(false);
            // The captured index stays right because a change of the items rebuilds every button.
            // sync then clears the other marks, which Qt does not do here.
            connect(b, &QRadioButton::clicked, this, guarded([this, i] {
                group_->SetItemIndex(i);
                sync();
            }));
            layout_->addWidget(b, perColumn > 0 ? i % perColumn : 0, perColumn > 0 ? i / perColumn : 0);
            buttons_.push_back(b);
        }
        fit();
        sync();
    }
    // Groups are designed for tight items (three rows in 80 px, one row under the title in
    // 40 px); when the style's margins and spacing would not leave room for them, the items
    // close up so that none overlaps another or falls out of the frame. Groups with room
    // keep the style's layout.
    void fit()
    {
        // Goes back to the style's own margins and spacing before measuring; otherwise a group
        // once closed up would stay so after it had grown or lost items.
        layout_->setContentsMargins(-1, -1, -1, -1);
        layout_->setVerticalSpacing(-1);
        layout_->invalidate();
        if (buttons_.empty() || layout_->sizeHint().height() <= widget_->contentsRect().height())
            return;
        const QMargins roomy = layout_->contentsMargins();
        // Only the vertical space is given up. Three rows of 17 with spacing 6 and margins of 9
        // need 51 + 12 + 18 = 81 pixels; closed up they need 51.
        layout_->setContentsMargins(roomy.left(), 0, roomy.right(), 0);
        layout_->setVerticalSpacing(0);
    }
    void sync()
    {
        for (int i = 0; i < int(buttons_.size()); ++i) {
            const QSignalBlocker block(buttons_[size_t(i)]);
            // An item index of -1 matches no button and so clears them all, which Qt would refuse
            // if the buttons were exclusive.
            buttons_[size_t(i)]->setChecked(i == group_->ItemIndex());
        }
    }
    void apply(TPeerProp p, int a, int b) override
    {
        switch (p) {
        case TPeerProp::Items:
        case TPeerProp::Style:
            rebuild();
            return;
        case TPeerProp::ItemIndex:
            sync();
            return;
        default:
            // A new font or title changes the height the items need or the room the frame leaves
            // them, so the fit is checked again after the base class has applied it.
            ControlPeer::apply(p, a, b);
            if (p == TPeerProp::Font || p == TPeerProp::Caption)
                fit();
        }
    }
    void applyBounds() override
    {
        // The new size must be on the widget first, since fit measures its contents rectangle.
        ControlPeer::applyBounds();
        fit();
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        rebuild();
    }

private:
    TRadioGroup* group_;
    // Owned by the group's widget, as the buttons are; the peer deletes buttons itself only to
    // rebuild them.
    QGridLayout* layout_;
    std::vector<QRadioButton*> buttons_;
};

// --- Panels

class PanelWidget : public QFrame {
public:
    explicit PanelWidget(TPanel* p) : panel_(p) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QFrame::paintEvent(e);
        if (panel_->Caption().isEmpty())
            return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        // The text is drawn inside the frame, 2 pixels in from either side, and over the face
        // already painted.
        painter.drawText(contentsRect().adjusted(2, 0, -2, 0), int(qtAlignment(panel_->Alignment())),
                         labelText(panel_->Caption()));
    }

private:
    TPanel* panel_;
};

class PanelPeer : public ControlPeer {
public:
    explicit PanelPeer(TPanel* p) : ControlPeer(p, new PanelWidget(p)), panel_(p) { genericClick_ = true; }
    QFrame* w() const { return static_cast<QFrame*>(widget_.data()); }
    // The widget keeps no copy of the caption: its paintEvent reads it from the control, so a
    // repaint is enough.
    void applyCaption() override { w()->update(); }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Style) {
            switch (panel_->BevelOuter()) {
            case bvRaised: w()->setFrameStyle(QFrame::Panel | QFrame::Raised); break;
            case bvLowered: w()->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
            default: w()->setFrameStyle(QFrame::NoFrame); break;
            }
            w()->setLineWidth(panel_->BevelWidth());
            w()->update();
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        apply(TPeerProp::Style, -1, -1);
    }

private:
    TPanel* panel_;
};

class BevelPeer : public ControlPeer {
public:
    explicit BevelPeer(TBevel* b) : ControlPeer(b, new QFrame)
    {
        static_cast<QFrame*>(widget_.data())->setFrameStyle(QFrame::Box | QFrame::Sunken);
    }
};

class PlainPeer : public ControlPeer {
public:
    explicit PlainPeer(TControl* c) : ControlPeer(c, new QWidget) { genericClick_ = true; }
};

}  // namespace

// Walks the tree depth first, and a label ends its branch. Run it after the widgets below root
// exist, since a label may name a focus control that comes later in the tree. Labels without a
// focus control or a peer are passed over.
void linkLabelBuddies(TControl* root)
{
    if (auto* label = dynamic_cast<TLabel*>(root)) {
        if (auto* peer = dynamic_cast<LabelPeer*>(label->Peer()); peer && label->FocusControl())
            peer->linkBuddy();
        return;
    }
    if (auto* wc = dynamic_cast<TWinControl*>(root))
        for (int i = 0; i < wc->ControlCount(); ++i)
            linkLabelBuddies(wc->Controls(i));
}

// The first match wins, and dynamic_cast also matches derived classes, so a kind that derives from
// another one listed here must be tested before it. TBitBtn has no test of its own: it is taken as
// a TButton, and ButtonPeer looks for it there. The result is never null.
ControlPeer* makeControlPeer(TControl* c)
{
    if (ControlPeer* extra = makeExtraPeer(c))
        return extra;
    if (auto* x = dynamic_cast<TStringGrid*>(c))
        return makeGridPeer(x);
    if (auto* x = dynamic_cast<TPageControl*>(c))
        return makePageControlPeer(x);
    if (auto* x = dynamic_cast<TTabSheet*>(c))
        return makeSheetPeer(x);
    if (auto* x = dynamic_cast<TButton*>(c))
        return new ButtonPeer(x);
    if (auto* x = dynamic_cast<TSpeedButton*>(c))
        return new SpeedButtonPeer(x);
    if (auto* x = dynamic_cast<TCheckBox*>(c))
        return new CheckBoxPeer(x);
    if (auto* x = dynamic_cast<TRadioButton*>(c))
        return new RadioButtonPeer(x);
    if (auto* x = dynamic_cast<TRadioGroup*>(c))
        return new RadioGroupPeer(x);
    if (auto* x = dynamic_cast<TGroupBox*>(c))
        return new GroupBoxPeer(x);
    if (auto* x = dynamic_cast<TPanel*>(c))
        return new PanelPeer(x);
    if (auto* x = dynamic_cast<TLabel*>(c))
        return new LabelPeer(x);
    if (auto* x = dynamic_cast<TEdit*>(c))
        return new EditPeer(x);
    if (auto* x = dynamic_cast<TMemo*>(c))
        return new MemoPeer(x);
    if (ControlPeer* choice = makeChoicePeer(c))
        return choice;
    if (ControlPeer* bar = makeBarPeer(c))
        return bar;
    if (auto* x = dynamic_cast<TBevel*>(c))
        return new BevelPeer(x);
    // Any kind not matched above still gets a bare widget, which reports clicks and can hold child
    // controls.
    return new PlainPeer(c);
}

}  // namespace qtpeers
