// Peers of the standard controls: labels, edits, buttons, boxes, lists and bars.
#include "platform/ui/qt/QtPeer.h"
#include "platform/ui/qt/Icons.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <climits>

namespace qtpeers {
namespace {

QString crlfToLf(QString s) { return s.replace(QLatin1String("\r\n"), QLatin1String("\n")); }

Qt::Alignment qtAlignment(TAlignment a)
{
    switch (a) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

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
        w()->setText(labelText(label_->Caption()));
        if (label_->AutoSize() && !label_->WordWrap()) {
            const QSize hint = w()->sizeHint();
            label_->SetBounds(label_->Left(), label_->Top(), hint.width(), std::max(label_->Height(), hint.height()));
        }
    }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Style) {
            w()->setAlignment((qtAlignment(label_->Alignment()) & ~Qt::AlignVCenter) | Qt::AlignTop);
            w()->setWordWrap(label_->WordWrap());
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        apply(TPeerProp::Style, -1, -1);
        ControlPeer::applyAll();
    }

private:
    TLabel* label_;
};

// --- Edit line

class EditPeer : public ControlPeer {
public:
    explicit EditPeer(TEdit* e) : ControlPeer(e, new QLineEdit), edit_(e)
    {
        connect(w(), &QLineEdit::textEdited, this,
                guarded([this](const QString& t) { edit_->TextEditedByPeer(t, w()->cursorPosition()); }));
    }
    QLineEdit* w() const { return static_cast<QLineEdit*>(widget_.data()); }
    void applyCaption() override
    {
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
            w()->setMaxLength(edit_->MaxLength() > 0 ? edit_->MaxLength() : 32767);
            w()->setEchoMode(edit_->PasswordChar().isNull() ? QLineEdit::Normal : QLineEdit::Password);
            return;
        case TPeerProp::Selection:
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
        connect(w(), &QPlainTextEdit::textChanged, this,
                guarded([this] { memo_->TextEditedByPeer(w()->toPlainText()); }));
    }
    QPlainTextEdit* w() const { return static_cast<QPlainTextEdit*>(widget_.data()); }
    void apply(TPeerProp p, int a, int b) override
    {
        switch (p) {
        case TPeerProp::Text: {
            const QString text = crlfToLf(memo_->Text());
            if (w()->toPlainText() != text)
                w()->setPlainText(text);
            return;
        }
        case TPeerProp::ReadOnly:
            w()->setReadOnly(memo_->ReadOnly());
            return;
        case TPeerProp::Style: {
            const TScrollStyle s = memo_->ScrollBars();
            w()->setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAsNeeded
                                                                               : Qt::ScrollBarAlwaysOff);
            w()->setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAsNeeded
                                                                           : Qt::ScrollBarAlwaysOff);
            w()->setLineWrapMode(memo_->WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
            return;
        }
        default:
            ControlPeer::apply(p, a, b);
        }
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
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
    const int needed = b->fontMetrics().horizontalAdvance(labelText(caption)) + b->iconSize().width() + 16;
    return needed <= b->width() ? icon : QIcon();
}

class ButtonPeer : public ControlPeer {
public:
    explicit ButtonPeer(TButton* b) : ControlPeer(b, new QPushButton), button_(b)
    {
        connect(w(), &QPushButton::clicked, this, guarded([this] { button_->Click(); }));
    }
    QPushButton* w() const { return static_cast<QPushButton*>(widget_.data()); }
    void applyCaption() override
    {
        w()->setText(button_->Caption());
        auto* bb = dynamic_cast<TBitBtn*>(button_);
        w()->setIcon(iconThatFits(icon_, w(), button_->Caption(), bb && (!bb->Glyph().isEmpty() || bb->GlyphImage())));
    }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Style) {
            w()->setDefault(button_->Default());
            return;
        }
        if (p == TPeerProp::Picture) {
            if (auto* bb = dynamic_cast<TBitBtn*>(button_)) {
                icon_ = buttonIcon(bb, bb->Glyph(), bb->GlyphImage());
                if (bb->GlyphImage())
                    w()->setIconSize(bb->GlyphImage()->size());
            }
            applyCaption();
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        apply(TPeerProp::Style, -1, -1);
        apply(TPeerProp::Picture, -1, -1);
    }

private:
    TButton* button_;
    QIcon icon_;
};

class SpeedButtonPeer : public ControlPeer {
public:
    explicit SpeedButtonPeer(TSpeedButton* b) : ControlPeer(b, new QToolButton), button_(b)
    {
        connect(w(), &QToolButton::clicked, this, guarded([this] {
            button_->Click();
            syncDown();
        }));
    }
    QToolButton* w() const { return static_cast<QToolButton*>(widget_.data()); }
    void syncDown()
    {
        if (!widget_)
            return;
        const QSignalBlocker block(w());
        w()->setCheckable(button_->GroupIndex() != 0);
        w()->setChecked(button_->Down());
    }
    void applyCaption() override
    {
        w()->setText(button_->Caption());
        w()->setIcon(iconThatFits(icon_, w(), button_->Caption(), !button_->Glyph().isEmpty() || button_->GlyphImage()));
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

class CheckBoxPeer : public ControlPeer {
public:
    explicit CheckBoxPeer(TCheckBox* c) : ControlPeer(c, new QCheckBox), box_(c)
    {
        connect(w(), &QCheckBox::clicked, this, guarded([this] {
            box_->Click();
            sync();
        }));
    }
    QCheckBox* w() const { return static_cast<QCheckBox*>(widget_.data()); }
    void sync()
    {
        if (!widget_)
            return;
        const QSignalBlocker block(w());
        w()->setTristate(box_->AllowGrayed());
        static constexpr Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        w()->setCheckState(states[box_->State()]);
    }
    void applyCaption() override { w()->setText(box_->Caption()); }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Checked) {
            sync();
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        sync();
    }

private:
    TCheckBox* box_;
};

class RadioButtonPeer : public ControlPeer {
public:
    explicit RadioButtonPeer(TRadioButton* r) : ControlPeer(r, new QRadioButton), radio_(r)
    {
        // The control keeps its group exclusive; Qt must not do it a second time.
        w()->setAutoExclusive(false);
        connect(w(), &QRadioButton::clicked, this, guarded([this] {
            radio_->Click();
            sync();
        }));
    }
    QRadioButton* w() const { return static_cast<QRadioButton*>(widget_.data()); }
    void sync()
    {
        if (!widget_)
            return;
        const QSignalBlocker block(w());
        w()->setChecked(radio_->Checked());
    }
    void applyCaption() override { w()->setText(radio_->Caption()); }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Checked) {
            sync();
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        sync();
    }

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
        for (QRadioButton* b : buttons_)
            delete b;
        buttons_.clear();
        const int count = group_->Items()->Count();
        const int columns = group_->Columns();
        const int perColumn = (count + columns - 1) / std::max(1, columns);
        for (int i = 0; i < count; ++i) {
            auto* b = new QRadioButton(group_->Items()->Strings(i), widget_);
            b->setAutoExclusive(false);
            connect(b, &QRadioButton::clicked, this, guarded([this, i] {
                group_->SetItemIndex(i);
                sync();
            }));
            layout_->addWidget(b, perColumn > 0 ? i % perColumn : 0, perColumn > 0 ? i / perColumn : 0);
            buttons_.push_back(b);
        }
        sync();
    }
    void sync()
    {
        for (int i = 0; i < int(buttons_.size()); ++i) {
            const QSignalBlocker block(buttons_[size_t(i)]);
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
            ControlPeer::apply(p, a, b);
        }
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        rebuild();
    }

private:
    TRadioGroup* group_;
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

// --- Combo box

class ComboPeer : public ControlPeer {
public:
    explicit ComboPeer(TComboBox* c) : ControlPeer(c, makeComboWidget(c)), combo_(c)
    {
        w()->setInsertPolicy(QComboBox::NoInsert);
        connect(w(), &QComboBox::activated, this, guarded([this](int index) {
            combo_->SelectByUser(index);
            syncSelection();
        }));
    }
    QComboBox* w() const { return static_cast<QComboBox*>(widget_.data()); }
    void syncSelection()
    {
        if (!widget_)
            return;
        const QSignalBlocker block(w());
        w()->setCurrentIndex(combo_->ItemIndex());
        if (w()->isEditable() && w()->currentText() != combo_->Text())
            w()->setEditText(combo_->Text());
    }
    void applyStyle()
    {
        const bool editable = combo_->Style() == csDropDown || combo_->Style() == csSimple;
        if (editable == w()->isEditable())
            return;
        w()->setEditable(editable);
        if (QLineEdit* le = w()->lineEdit()) {
            le->installEventFilter(this);
            connect(le, &QLineEdit::textEdited, this, guarded([this](const QString& t) { combo_->TextEditedByPeer(t); }));
        }
        syncSelection();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == w()->lineEdit() && event->type() == QEvent::KeyPress)
            return filterKey(watched, static_cast<QKeyEvent*>(event), combo_);
        return ControlPeer::eventFilter(watched, event);
    }
    void apply(TPeerProp p, int a, int b) override
    {
        switch (p) {
        case TPeerProp::Items: {
            const QSignalBlocker block(w());
            w()->clear();
            w()->addItems(combo_->Items()->ToStringList());
            syncSelection();
            return;
        }
        case TPeerProp::ItemIndex:
        case TPeerProp::Text:
            syncSelection();
            return;
        case TPeerProp::Style:
            applyStyle();
            return;
        default:
            ControlPeer::apply(p, a, b);
        }
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        applyStyle();
        apply(TPeerProp::Items, -1, -1);
    }

private:
    TComboBox* combo_;
};

// --- List box

class ListModel : public QAbstractListModel {
public:
    explicit ListModel(TListBox* lb) : lb_(lb) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : lb_->Items()->Count(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || index.row() >= lb_->Items()->Count())
            return {};
        return lb_->Items()->Strings(index.row());
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    TListBox* lb_;
};

class ListDelegate : public QStyledItemDelegate {
public:
    explicit ListDelegate(TListBox* lb) : lb_(lb) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (lb_->Style() == lbStandard) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        PainterCanvas canvas(painter, option.font);
        const QRect r = option.rect;
        TOwnerDrawState state = 0;
        if (option.state & QStyle::State_Selected)
            state |= odSelected;
        if (option.state & QStyle::State_HasFocus)
            state |= odFocused;
        painter->save();
        lb_->DrawItem(&canvas, index.row(), Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), state);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        if (lb_->Style() != lbStandard)
            s.setHeight(lb_->ItemHeight());
        return s;
    }

private:
    TListBox* lb_;
};

class ListPeer : public ControlPeer {
public:
    explicit ListPeer(TListBox* lb) : ControlPeer(lb, new QListView), lb_(lb), model_(new ListModel(lb))
    {
        model_->setParent(this);
        w()->setModel(model_);
        w()->setItemDelegate(new ListDelegate(lb));
        w()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        w()->setUniformItemSizes(true);
        connect(w()->selectionModel(), &QItemSelectionModel::selectionChanged, this, guarded([this] { userSelection(); }));
        setMouseWidget(w()->viewport());
    }
    // Clicks on the rows are the list's own: the row is selected first, then the
    // control hears the mouse (its handlers see the new current row).
    bool handleEvent(QObject* watched, QEvent* event) override
    {
        if (watched == w()->viewport()) {
            if (event->type() == QEvent::MouseButtonPress) {
                auto* e = static_cast<QMouseEvent*>(event);
                const QModelIndex index = w()->indexAt(e->position().toPoint());
                if (index.isValid() && e->button() == Qt::LeftButton) {
                    lb_->ClickItem(index.row(), shiftFromQt(e->modifiers(), e->buttons()));
                    syncSelection();
                }
                w()->setFocus(Qt::MouseFocusReason);
                ControlPeer::handleEvent(watched, event);
                return true;
            }
            if (event->type() == QEvent::MouseButtonDblClick) {
                lb_->DblClick();
                return true;
            }
        }
        return ControlPeer::handleEvent(watched, event);
    }
    QListView* w() const { return static_cast<QListView*>(widget_.data()); }
    void userSelection()
    {
        if (syncing_)
            return;
        const QModelIndex current = w()->currentIndex();
        if (!lb_->MultiSelect()) {
            if (current.isValid() && current.row() != lb_->ItemIndex())
                lb_->ClickItem(current.row());
            return;
        }
        for (int i = 0; i < lb_->Items()->Count(); ++i)
            lb_->SetSelected(i, w()->selectionModel()->isRowSelected(i, QModelIndex()));
        if (current.isValid())
            lb_->SetItemIndex(current.row());
        lb_->Click();
    }
    void syncSelection()
    {
        syncing_ = true;
        QItemSelectionModel* sm = w()->selectionModel();
        sm->clearSelection();
        for (int i = 0; i < lb_->Items()->Count(); ++i)
            if (lb_->Selected(i))
                sm->select(model_->index(i), QItemSelectionModel::Select);
        if (lb_->ItemIndex() >= 0)
            sm->setCurrentIndex(model_->index(lb_->ItemIndex()), QItemSelectionModel::NoUpdate);
        syncing_ = false;
    }
    void apply(TPeerProp p, int a, int b) override
    {
        switch (p) {
        case TPeerProp::Items:
            syncing_ = true;
            model_->reset();
            syncing_ = false;
            syncSelection();
            return;
        case TPeerProp::ItemIndex:
            syncSelection();
            return;
        case TPeerProp::Selection:
            if (lb_->TopIndex() < lb_->Items()->Count())
                w()->scrollTo(model_->index(lb_->TopIndex()), QAbstractItemView::PositionAtTop);
            return;
        case TPeerProp::Style:
            w()->setSelectionMode(lb_->MultiSelect() ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
            w()->doItemsLayout();
            return;
        default:
            ControlPeer::apply(p, a, b);
        }
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        apply(TPeerProp::Style, -1, -1);
        syncSelection();
    }

private:
    TListBox* lb_;
    ListModel* model_;
    bool syncing_ = false;
};

// --- Number controls and bars

class SpinPeer : public ControlPeer {
public:
    explicit SpinPeer(TSpinEdit* s) : ControlPeer(s, new QSpinBox), spin_(s)
    {
        connect(w(), &QSpinBox::valueChanged, this, guarded([this](int v) {
            spin_->SetValue(v);
            sync();
        }));
    }
    QSpinBox* w() const { return static_cast<QSpinBox*>(widget_.data()); }
    void sync()
    {
        if (!widget_)
            return;
        const QSignalBlocker block(w());
        if (spin_->MinValue() == spin_->MaxValue())
            w()->setRange(INT_MIN, INT_MAX);
        else
            w()->setRange(std::min(spin_->MinValue(), spin_->MaxValue()),
                          std::max(spin_->MinValue(), spin_->MaxValue()));
        w()->setSingleStep(spin_->Increment());
        if (w()->value() != spin_->Value())
            w()->setValue(spin_->Value());
    }
    void apply(TPeerProp p, int a, int b) override
    {
        switch (p) {
        case TPeerProp::Value:
            sync();
            return;
        case TPeerProp::ReadOnly:
            w()->setReadOnly(spin_->ReadOnly() || !spin_->EditorEnabled());
            return;
        default:
            ControlPeer::apply(p, a, b);
        }
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        sync();
        apply(TPeerProp::ReadOnly, -1, -1);
    }

private:
    TSpinEdit* spin_;
};

class TrackPeer : public ControlPeer {
public:
    explicit TrackPeer(TTrackBar* t) : ControlPeer(t, new QSlider), track_(t)
    {
        connect(w(), &QSlider::valueChanged, this, guarded([this](int v) {
            track_->SetPosition(v);
            sync();
        }));
    }
    QSlider* w() const { return static_cast<QSlider*>(widget_.data()); }
    void sync()
    {
        if (!widget_)
            return;
        const QSignalBlocker block(w());
        w()->setOrientation(track_->Orientation() == trHorizontal ? Qt::Horizontal : Qt::Vertical);
        w()->setRange(track_->Min(), track_->Max());
        w()->setTickInterval(track_->Frequency());
        w()->setTickPosition(QSlider::TicksBelow);
        w()->setValue(track_->Position());
    }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Value || p == TPeerProp::Style) {
            sync();
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        sync();
    }

private:
    TTrackBar* track_;
};

class ProgressPeer : public ControlPeer {
public:
    explicit ProgressPeer(TProgressBar* p) : ControlPeer(p, new QProgressBar), bar_(p)
    {
        w()->setTextVisible(false);
    }
    QProgressBar* w() const { return static_cast<QProgressBar*>(widget_.data()); }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Value) {
            w()->setRange(bar_->Min(), bar_->Max());
            w()->setValue(bar_->Position());
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        apply(TPeerProp::Value, -1, -1);
    }

private:
    TProgressBar* bar_;
};

class StatusPeer : public ControlPeer {
public:
    explicit StatusPeer(TStatusBar* s) : ControlPeer(s, new QFrame), bar_(s)
    {
        static_cast<QFrame*>(widget_.data())->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        layout_ = new QHBoxLayout(widget_);
        layout_->setContentsMargins(2, 1, 2, 1);
        layout_->setSpacing(2);
    }
    void rebuild()
    {
        for (QLabel* l : labels_)
            delete l;
        labels_.clear();
        if (bar_->SimplePanel()) {
            labels_.push_back(new QLabel(bar_->SimpleText(), widget_));
            layout_->addWidget(labels_.back(), 1);
            return;
        }
        for (int i = 0; i < bar_->PanelCount(); ++i) {
            auto* l = new QLabel(bar_->Panels(i).Text, widget_);
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l->setAlignment(qtAlignment(bar_->Panels(i).Alignment));
            const bool last = i == bar_->PanelCount() - 1;
            if (!last)
                l->setFixedWidth(bar_->Panels(i).Width);
            layout_->addWidget(l, last ? 1 : 0);
            labels_.push_back(l);
        }
    }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p != TPeerProp::Panels) {
            ControlPeer::apply(p, a, b);
            return;
        }
        const bool oneText = a >= 0 && !bar_->SimplePanel() && a < int(labels_.size()) &&
                             int(labels_.size()) == bar_->PanelCount();
        if (oneText)
            labels_[size_t(a)]->setText(bar_->Panels(a).Text);
        else
            rebuild();
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        rebuild();
    }

private:
    TStatusBar* bar_;
    QHBoxLayout* layout_;
    std::vector<QLabel*> labels_;
};

// --- Splitter, scroll box, image

class SplitterPeer : public ControlPeer {
public:
    explicit SplitterPeer(TSplitter* s) : ControlPeer(s, new QFrame), splitter_(s) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_) {
            const bool horizontal = splitter_->Align() == alLeft || splitter_->Align() == alRight;
            if (event->type() == QEvent::MouseButtonPress) {
                const QPoint g = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
                dragFrom_ = horizontal ? g.x() : g.y();
                dragging_ = true;
            } else if (event->type() == QEvent::MouseMove && dragging_) {
                const QPoint g = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
                const int at = horizontal ? g.x() : g.y();
                dragFrom_ += splitter_->MoveBy(at - dragFrom_);
            } else if (event->type() == QEvent::MouseButtonRelease) {
                dragging_ = false;
            }
        }
        return ControlPeer::eventFilter(watched, event);
    }

private:
    TSplitter* splitter_;
    int dragFrom_ = 0;
    bool dragging_ = false;
};

class ScrollBoxPeer : public ControlPeer {
public:
    explicit ScrollBoxPeer(TScrollBox* s) : ControlPeer(s, new QScrollArea), inner_(new QWidget)
    {
        auto* area = static_cast<QScrollArea*>(widget_.data());
        area->setWidget(inner_);
        area->setWidgetResizable(false);
    }
    QWidget* container() const override { return inner_; }
    void childGeometryChanged() override
    {
        int right = 0, bottom = 0;
        const auto* box = static_cast<TWinControl*>(control_);
        for (int i = 0; i < box->ControlCount(); ++i) {
            const TControl* c = box->Controls(i);
            right = std::max(right, c->Left() + c->Width());
            bottom = std::max(bottom, c->Top() + c->Height());
        }
        inner_->resize(right, bottom);
    }
    void placeChild(TControl* child, QWidget* w) override
    {
        ControlPeer::placeChild(child, w);
        childGeometryChanged();
    }

private:
    QWidget* inner_;
};

class ImageWidget : public QWidget {
public:
    explicit ImageWidget(TImage* i) : image_(i) {}
    void reload()
    {
        if (image_->Picture())
            cached_ = *image_->Picture();
        else if (!image_->PictureFile().isEmpty())
            cached_ = QImage(image_->PictureFile());
        else
            cached_ = QImage();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (cached_.isNull())
            return;
        QPainter p(this);
        QRect target(QPoint(0, 0), cached_.size());
        if (image_->Stretch()) {
            target = rect();
            if (image_->Proportional()) {
                const QSize s = cached_.size().scaled(size(), Qt::KeepAspectRatio);
                target = QRect(QPoint(0, 0), s);
            }
        }
        if (image_->Center())
            target.moveCenter(rect().center());
        p.drawImage(target, cached_);
    }

private:
    TImage* image_;
    QImage cached_;
};

class ImagePeer : public ControlPeer {
public:
    explicit ImagePeer(TImage* i) : ControlPeer(i, new ImageWidget(i)) { genericClick_ = true; }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Picture) {
            static_cast<ImageWidget*>(widget_.data())->reload();
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        apply(TPeerProp::Picture, -1, -1);
    }
};

// --- Tree view

class TreePeer : public ControlPeer {
public:
    explicit TreePeer(TTreeView* t) : ControlPeer(t, new QTreeWidget), tree_(t)
    {
        w()->setHeaderHidden(true);
        connect(w(), &QTreeWidget::currentItemChanged, this, guarded([this](QTreeWidgetItem* item) {
            if (!syncing_)
                tree_->SetSelected(nodes_.value(item, nullptr));
        }));
        connect(w(), &QTreeWidget::itemExpanded, this, guarded([this](QTreeWidgetItem* item) {
            if (TTreeNode* n = nodes_.value(item, nullptr); n && !syncing_)
                n->SetExpanded(true);
        }));
        connect(w(), &QTreeWidget::itemCollapsed, this, guarded([this](QTreeWidgetItem* item) {
            if (TTreeNode* n = nodes_.value(item, nullptr); n && !syncing_)
                n->SetExpanded(false);
        }));
        connect(w(), &QTreeWidget::itemDoubleClicked, this, guarded([this] { tree_->DblClick(); }));
    }
    QTreeWidget* w() const { return static_cast<QTreeWidget*>(widget_.data()); }
    void addNode(TTreeNode* node, QTreeWidgetItem* parent)
    {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(w());
        item->setText(0, node->Text());
        nodes_.insert(item, node);
        for (int i = 0; i < node->Count(); ++i)
            addNode(node->Item(i), item);
        item->setExpanded(node->Expanded());
    }
    void rebuild()
    {
        syncing_ = true;
        w()->clear();
        nodes_.clear();
        for (int i = 0; i < tree_->RootCount(); ++i)
            addNode(tree_->Root(i), nullptr);
        syncing_ = false;
        syncSelection();
    }
    void syncSelection()
    {
        syncing_ = true;
        w()->setCurrentItem(nodes_.key(tree_->Selected(), nullptr));
        syncing_ = false;
    }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Children) {
            rebuild();
            return;
        }
        if (p == TPeerProp::ItemIndex) {
            syncSelection();
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        rebuild();
    }

private:
    TTreeView* tree_;
    QHash<QTreeWidgetItem*, TTreeNode*> nodes_;
    bool syncing_ = false;
};

// --- Custom paint

class PaintWidget : public QWidget {
public:
    explicit PaintWidget(TCustomPaintControl* c) : control_(c)
    {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        control_->Paint(&p);
    }
    void wheelEvent(QWheelEvent* e) override
    {
        const QPoint pos = e->position().toPoint();
        control_->MouseWheel(shiftFromQt(e->modifiers(), e->buttons()), e->angleDelta().y(), pos.x(), pos.y());
        e->accept();
    }
    // Charts act on double clicks and on the mouse leaving (cursor, panning, tools).
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            control_->DblClick();
        e->accept();
    }
    void leaveEvent(QEvent*) override { control_->MouseLeave(); }

private:
    TCustomPaintControl* control_;
};

class PaintPeer : public ControlPeer {
public:
    explicit PaintPeer(TCustomPaintControl* c) : ControlPeer(c, new PaintWidget(c)) {}
};

class PlainPeer : public ControlPeer {
public:
    explicit PlainPeer(TControl* c) : ControlPeer(c, new QWidget) { genericClick_ = true; }
};

}  // namespace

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
    if (auto* x = dynamic_cast<TComboBox*>(c))
        return new ComboPeer(x);
    if (auto* x = dynamic_cast<TListBox*>(c))
        return new ListPeer(x);
    if (auto* x = dynamic_cast<TSpinEdit*>(c))
        return new SpinPeer(x);
    if (auto* x = dynamic_cast<TTrackBar*>(c))
        return new TrackPeer(x);
    if (auto* x = dynamic_cast<TProgressBar*>(c))
        return new ProgressPeer(x);
    if (auto* x = dynamic_cast<TStatusBar*>(c))
        return new StatusPeer(x);
    if (auto* x = dynamic_cast<TSplitter*>(c))
        return new SplitterPeer(x);
    if (auto* x = dynamic_cast<TScrollBox*>(c))
        return new ScrollBoxPeer(x);
    if (auto* x = dynamic_cast<TImage*>(c))
        return new ImagePeer(x);
    if (auto* x = dynamic_cast<TBevel*>(c))
        return new BevelPeer(x);
    if (auto* x = dynamic_cast<TTreeView*>(c))
        return new TreePeer(x);
    if (auto* x = dynamic_cast<TCustomPaintControl*>(c))
        return new PaintPeer(x);
    return new PlainPeer(c);
}

}  // namespace qtpeers
