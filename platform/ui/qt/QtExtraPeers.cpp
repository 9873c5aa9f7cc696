// Peers of the forms embedded in other controls, up-down buttons, scroll bars, tab rows,
// check lists, and the owner drawing of combo boxes.
#include "platform/ui/ExtraControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/OwnerDrawDelegate.h"
#include "platform/ui/qt/QtPeer.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace qtpeers {
namespace {

// A form placed on another control: a plain child widget, no window frame. Where the form
// lays its controls out in more than its room (AutoScroll), they scroll into view.
class EmbeddedFormArea : public QScrollArea {
public:
    // The client widget starts without a parent; setWidget() below makes it the scroll area's own,
    // so the area deletes it and form_ is the only pointer here to something owned elsewhere.
    explicit EmbeddedFormArea(TForm* form) : form_(form), client_(new QWidget)
    {
        setFrameShape(QFrame::NoFrame);
        // As a tab sheet: the area takes no focus of its own.
        setFocusPolicy(Qt::NoFocus);
        // With a resizable widget the scroll area would size the content itself and undo what
        // fitContent() sets.
        setWidgetResizable(false);
        setWidget(client_);
        form_->SetScrollBarSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    }
    QWidget* client() const { return client_; }
    // The content is what the form lays its controls out in: its room where that is enough.
    void fitContent()
    {
        const TRect content = form_->ContentRect();
        const QSize size(content.Width(), content.Height());
        // Resizing the client can show or hide a scroll bar, which changes the viewport and comes
        // back here through resizeEvent(). An unchanged size ends that round.
        if (client_->size() != size)
            client_->resize(size);
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QScrollArea::resizeEvent(e);
        fitContent();
    }

private:
    TForm* form_;
    QWidget* client_;
};

// Here widget_ is the scroll area, while container() hands out the client inside it: what is
// placed in the container scrolls, and what is applied to widget_ concerns the area as a whole.
class EmbeddedFormPeer : public ControlPeer {
public:
    explicit EmbeddedFormPeer(TForm* form) : ControlPeer(form, new EmbeddedFormArea(form)) {}
    EmbeddedFormArea* area() const { return static_cast<EmbeddedFormArea*>(widget_.data()); }
    QWidget* container() const override { return area()->client(); }
    // A child that moved or grew can change the room the content needs, so the content is measured
    // anew.
    void childGeometryChanged() override { area()->fitContent(); }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Layout) {
            area()->fitContent();
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        // Comes last, so that the content is measured after the base class has applied the
        // control's properties to the area.
        area()->fitContent();
    }
};

// --- Up-down

class UpDownWidget : public QWidget {
public:
    explicit UpDownWidget(TUpDown* ud) : ud_(ud)
    {
        up_ = new QToolButton(this);
        down_ = new QToolButton(this);
        for (QToolButton* b : {up_, down_}) {
            // A button held down emits clicked again and again, so ClickButton() runs once for
            // each repeat and not only at the release.
            b->setAutoRepeat(true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        QObject::connect(up_, &QToolButton::clicked, this, guarded([this] { ud_->ClickButton(btNext); }));
        QObject::connect(down_, &QToolButton::clicked, this, guarded([this] { ud_->ClickButton(btPrev); }));
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Arrows and places are worked out together at each resize, so the two always agree on the
        // orientation.
        const bool vertical = ud_->Orientation() == udVertical;
        up_->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
        down_->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
        if (vertical) {
            // An odd pixel goes to the lower button: at a height of 17 the upper one gets 8 rows
            // and the lower one the 9 from row 8 on.
            const int half = height() / 2;
            up_->setGeometry(0, 0, width(), half);
            down_->setGeometry(0, half, width(), height() - half);
        } else {
            // Lying flat, the decreasing button is on the left and the increasing one on the
            // right, where the odd pixel goes: a width of 25 is split into 12 and 13.
            const int half = width() / 2;
            down_->setGeometry(0, 0, half, height());
            up_->setGeometry(half, 0, width() - half, height());
        }
    }

private:
    TUpDown* ud_;
    QToolButton* up_;
    QToolButton* down_;
};

class UpDownPeer : public ControlPeer {
public:
    explicit UpDownPeer(TUpDown* ud) : ControlPeer(ud, new UpDownWidget(ud)) {}
};

// --- Scroll bar

class ScrollBarPeer : public SyncingPeer {
public:
    explicit ScrollBarPeer(TScrollBar* sb) : SyncingPeer(sb, new QScrollBar, {TPeerProp::Value, TPeerProp::Style}), sb_(sb)
    {
        // The control has the last word on a scroll by the user: sync() writes its Position()
        // back, so the bar does not stay at v if the control settled on another value.
        connect(w(), &QScrollBar::valueChanged, this, guarded([this](int v) {
            sb_->SetPosition(v);
            sync();
        }));
    }
    QScrollBar* w() const { return static_cast<QScrollBar*>(widget_.data()); }
    void sync() override
    {
        if (!widget_)
            return;
        // Without the block, setRange() could report a change nobody made: a bar at 80 given the
        // range 0 to 50 moves to 50, and the handler above would store that 50 over the program's
        // position.
        const QSignalBlocker block(w());
        w()->setOrientation(sb_->Kind() == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
        // The range goes before the value, as the bar clamps a value to the range it has: position
        // 80 set while the old range still ended at 50 would come out as 50.
        w()->setRange(sb_->Min(), sb_->Max());
        w()->setSingleStep(sb_->SmallChange());
        w()->setPageStep(sb_->LargeChange());
        w()->setValue(sb_->Position());
    }

private:
    TScrollBar* sb_;
};

// --- Tab control: a tab bar along the top; the children sit below it.

class TabControlPeer : public SyncingPeer {
public:
    // The base class is built first, so widget_ already holds the plain widget that becomes the
    // bar's parent.
    explicit TabControlPeer(TTabControl* tc)
        : SyncingPeer(tc, new QWidget, {TPeerProp::Items, TPeerProp::ItemIndex}), tc_(tc), bar_(new QTabBar(widget_))
    {
        bar_->setDrawBase(true);
        bar_->setExpanding(false);
        connect(bar_, &QTabBar::currentChanged, this, guarded([this](int index) {
            // Adding, removing and selecting tabs in sync() emits currentChanged too; the flag
            // keeps those from being taken for a choice by the user.
            if (syncing_)
                return;
            // The sync() that follows puts the bar back on the control's own tab if the control
            // did not accept the new one.
            tc_->SelectTabByUser(index);
            sync();
        }));
    }
    void sync() override
    {
        syncing_ = true;
        // Tabs are matched by position and not by text. When A, B, C becomes A, C, the third tab
        // is removed here and the loop below renames the second from B to C.
        while (bar_->count() > tc_->Tabs()->Count())
            bar_->removeTab(bar_->count() - 1);
        for (int i = 0; i < tc_->Tabs()->Count(); ++i) {
            // Set only when it differs: the bar scrolls back to its current tab at every setting.
            if (i < bar_->count()) {
                if (bar_->tabText(i) != tc_->Tabs()->Strings(i))
                    bar_->setTabText(i, tc_->Tabs()->Strings(i));
            } else
                bar_->addTab(tc_->Tabs()->Strings(i));
        }
        // Selected only after the tabs are complete, since the bar can only select a tab it has.
        bar_->setCurrentIndex(tc_->TabIndex());
        // The bar ends two pixels above the client area: with a client top of 26 it is 24 high.
        bar_->setGeometry(0, 0, tc_->Width(), tc_->ClientRect().Top - 2);
        syncing_ = false;
    }
    void applyBounds() override
    {
        ControlPeer::applyBounds();
        // No layout manages the bar, so it has to be given its new width here whenever the
        // control's bounds change.
        sync();
    }

private:
    TTabControl* tc_;
    QTabBar* bar_;
    bool syncing_ = false;
};

// --- Check list box

class CheckListModel : public QAbstractListModel {
public:
    // The model keeps no copy of the items and reads the list box at each request. The view learns
    // of a change only through reset() or rowChanged(), so one of them must follow every change to
    // the list.
    explicit CheckListModel(TCheckListBox* lb) : lb_(lb) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : lb_->Items()->Count(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // A view may still ask for a row it knew before the list became shorter.
        if (index.row() >= lb_->Items()->Count())
            return {};
        if (role == Qt::DisplayRole)
            return lb_->Items()->Strings(index.row());
        if (role == Qt::CheckStateRole) {
            switch (lb_->State(index.row())) {
            case cbChecked: return Qt::Checked;
            case cbGrayed: return Qt::PartiallyChecked;
            default: return Qt::Unchecked;
            }
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The model has no setData(), so the view cannot change a check mark by itself;
        // CheckListPeer::handleEvent() toggles it through the list box.
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        if (index.row() < lb_->Items()->Count() && lb_->ItemEnabled(index.row()))
            f |= Qt::ItemIsEnabled;
        return f;
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    void rowChanged(int row)
    {
        // A negative row stands for the whole list.
        if (row < 0)
            reset();
        else
            emit dataChanged(index(row), index(row));
    }

private:
    TCheckListBox* lb_;
};

class CheckListPeer : public ControlPeer {
public:
    explicit CheckListPeer(TCheckListBox* lb) : ControlPeer(lb, new QListView), lb_(lb), model_(new CheckListModel(lb))
    {
        // A view does not own its model, so the peer does.
        model_->setParent(this);
        w()->setModel(model_);
        w()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        w()->setSelectionMode(QAbstractItemView::SingleSelection);
        // In a scrolling view the mouse events go to the viewport and not to the view itself;
        // handleEvent() compares against the same widget.
        setMouseWidget(w()->viewport());
    }
    QListView* w() const { return static_cast<QListView*>(widget_.data()); }
    // The selection follows the list box's ItemIndex(), never the other way round; a negative
    // index leaves no row selected.
    void syncCurrent()
    {
        const QSignalBlocker block(w()->selectionModel());
        if (lb_->ItemIndex() >= 0)
            w()->selectionModel()->setCurrentIndex(model_->index(lb_->ItemIndex()),
                                                   QItemSelectionModel::ClearAndSelect);
        else
            w()->selectionModel()->clearSelection();
    }
    // A click on the check box toggles it; a click elsewhere in a row selects the row.
    bool handleEvent(QObject* watched, QEvent* event) override
    {
        if (watched == w()->viewport() && event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            const QModelIndex index = w()->indexAt(e->position().toPoint());
            if (index.isValid()) {
                const QRect row = w()->visualRect(index);
                // The zone that counts as the check box is the style's indicator plus 6 pixels,
                // measured from the row's left edge. With an indicator of 13 it is 19 wide: a
                // click at 18 toggles, one at 19 only selects.
                const int box = w()->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
                // The row is selected before it is toggled, so whatever the toggle sets off
                // already finds it as the clicked row.
                lb_->ClickItem(index.row(), shiftFromQt(e->modifiers(), e->buttons()));
                syncCurrent();
                if (e->position().x() < row.left() + box)
                    lb_->ToggleByUser(index.row());
            }
            ControlPeer::handleEvent(watched, event);
            // The base class sees the press, but its answer is not used: the event ends here, or
            // the list view would carry out its own selection on top of this one.
            return true;
        }
        // Qt sends this event in place of the second press, so ClickItem() does not run again for
        // it.
        if (watched == w()->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            lb_->DblClick();
            return true;
        }
        return ControlPeer::handleEvent(watched, event);
    }
    void apply(TPeerProp p, int a, int b) override
    {
        switch (p) {
        case TPeerProp::Items:
            model_->reset();
            // A model reset makes the view drop its selection, so it has to be set again
            // afterwards.
            syncCurrent();
            return;
        case TPeerProp::Checked:
            model_->rowChanged(a);
            return;
        case TPeerProp::ItemIndex:
            syncCurrent();
            return;
        default:
            ControlPeer::apply(p, a, b);
        }
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        model_->reset();
        syncCurrent();
    }

private:
    TCheckListBox* lb_;
    CheckListModel* model_;
};

// --- Owner-drawn combo boxes

bool ComboOwnerDrawn(const TComboBox* c)
{
    return c->Style() == csOwnerDrawFixed || c->Style() == csOwnerDrawVariable;
}

class OwnerDrawCombo : public QComboBox {
public:
    explicit OwnerDrawCombo(TComboBox* c) : combo_(c)
    {
        setItemDelegate(new OwnerDrawDelegate<TComboBox>(c, ComboOwnerDrawn, false));
        showFrame();
    }

    void showPopup() override
    {
        // A list wider than the control, when the control asks for one.
        if (combo_->DropDownWidth() > 0)
            view()->setMinimumWidth(combo_->DropDownWidth());
        // The width has to be set before this call, which works out the size of the list and shows
        // it.
        QComboBox::showPopup();
    }

    // A flat combo looks flat unless the mouse is over it or it has the focus.
    void showFrame() { setFrame(!combo_->Flat() || inside_ || hasFocus()); }

protected:
    void enterEvent(QEnterEvent* e) override
    {
        // Set before showFrame(), which reads it.
        inside_ = true;
        showFrame();
        QComboBox::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        inside_ = false;
        showFrame();
        QComboBox::leaveEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QComboBox::focusInEvent(e);
        showFrame();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QComboBox::focusOutEvent(e);
        showFrame();
    }

    // The condition here is the exact opposite of the one in showFrame(), and the two must change
    // together. The face comes first, as the border is painted over it; each step opens its own
    // painter, and the first has ended before the second begins, since a widget takes only one at
    // a time.
    void paintEvent(QPaintEvent* e) override
    {
        paintFace(e);
        if (combo_->Flat() && !inside_ && !hasFocus())
            paintFlatBorder();
    }

private:
    void paintFace(QPaintEvent* e)
    {
        // makeComboWidget() uses this class for plain combo boxes too, and those are painted by
        // the toolkit alone.
        if (!ComboOwnerDrawn(combo_)) {
            QComboBox::paintEvent(e);
            return;
        }
        // The frame and arrow as the style draws them, the current item by the program.
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Text and icon are emptied so that nothing of the item shows except what DrawItem()
        // paints.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        // With no item chosen, the frame and arrow are the whole picture.
        if (combo_->ItemIndex() < 0)
            return;
        PainterCanvas canvas(&painter, font());
        painter.save();
        // Keeps the program's drawing off the frame and the arrow; the restore() below lifts the
        // clip again.
        painter.setClipRect(field);
        // QRect's right() and bottom() are the last pixels inside, while the rectangle passed on
        // ends one past them: a field from 3 with a width of 100 has right() 102 and is passed as
        // 3 to 103.
        combo_->DrawItem(&canvas, combo_->ItemIndex(),
                         Rect(field.left(), field.top(), field.right() + 1, field.bottom() + 1), odComboBoxEdit);
        painter.restore();
    }
    // The style draws a drop-down list's frame whatever the frame setting: at rest the flat
    // combo paints it over, two outlines in the button face, and outlines its drop-down
    // button (where the style puts it) in the window colour with a line at its right.
    void paintFlatBorder()
    {
        QPainter painter(this);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(palette().color(QPalette::Button));
        const QRect r = rect();
        // A one-pixel outline reaches one pixel past the rectangle's size, hence the -1: at a
        // width of 100 this one covers columns 0 and 99, and the next one columns 1 and 98.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.drawRect(r.adjusted(1, 1, -2, -2));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        QRect button = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
        // The button keeps the style's columns but is stretched to the full height less one row at
        // each end: rows 1 to 19 of a combo 21 high.
        button.setTop(r.top() + 1);
        button.setBottom(r.bottom() - 1);
        painter.setPen(palette().color(QPalette::Base));
        painter.drawRect(button.adjusted(0, 0, -1, -1));
        painter.drawLine(button.right() - 1, r.top(), button.right() - 1, r.bottom());
    }

    TComboBox* combo_;
    bool inside_ = false;
};

}  // namespace

// The widget is returned without a parent, so the caller has to give it one or delete it.
QComboBox* makeComboWidget(TComboBox* combo)
{
    return new OwnerDrawCombo(combo);
}

void showComboFrame(QComboBox* widget)
{
    // A combo box that did not come from makeComboWidget() is left as it is. The update() is
    // needed because paintEvent() asks Flat() itself.
    if (auto* combo = dynamic_cast<OwnerDrawCombo*>(widget)) {
        combo->showFrame();
        combo->update();
    }
}

// The first cast that fits decides, so a type derived from another one tested here has to stand
// before it. A form that reaches this function gets the peer of an embedded form; a window of its
// own gets a FormPeer through the factory's CreatePeers().
ControlPeer* makeExtraPeer(TControl* c)
{
    if (auto* x = dynamic_cast<TForm*>(c))
        return new EmbeddedFormPeer(x);
    if (auto* x = dynamic_cast<TUpDown*>(c))
        return new UpDownPeer(x);
    if (auto* x = dynamic_cast<TScrollBar*>(c))
        return new ScrollBarPeer(x);
    if (auto* x = dynamic_cast<TTabControl*>(c))
        return new TabControlPeer(x);
    if (auto* x = dynamic_cast<TCheckListBox*>(c))
        return new CheckListPeer(x);
    // Null tells the caller that the control is none of the kinds handled here.
    return nullptr;
}

}  // namespace qtpeers
