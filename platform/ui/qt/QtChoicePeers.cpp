// Peers of the controls that offer choices: combo boxes, list boxes and tree views.
#include "platform/ui/qt/OwnerDrawDelegate.h"
#include "platform/ui/qt/QtPeer.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>

namespace qtpeers {
namespace {

// --- Combo box

// The application's style, but a combo's list drops down below it with the combo's number
// of visible rows (the plain style shows the whole list over the combo, whatever that number).
class DropDownListStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* dropDownListStyle()
{
    // Shared by every combo for the whole run.
    static QStyle* style = new DropDownListStyle(QStyleFactory::create(QApplication::style()->name()));
    return style;
}

class ComboPeer : public ControlPeer {
public:
    explicit ComboPeer(TComboBox* c) : ControlPeer(c, makeComboWidget(c)), combo_(c)
    {
        w()->setStyle(dropDownListStyle());
        // The list was made under the plain style, which scrolls by arrows instead of a bar:
        // the rows beyond the drop-down count are reached by a scroll bar.
        w()->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
            applyDropDownCount();
            showComboFrame(w());
            return;
        default:
            ControlPeer::apply(p, a, b);
        }
    }
    void applyDropDownCount()
    {
        const int rows = std::max(1, combo_->DropDownCount());
        if (rows == w()->maxVisibleItems())
            return;
        w()->setMaxVisibleItems(rows);
        // The toolkit sizes the list when it opens: an open list is laid out again.
        if (w()->view()->isVisible())
            w()->showPopup();
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        applyStyle();
        applyDropDownCount();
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

class ListPeer : public ControlPeer {
public:
    explicit ListPeer(TListBox* lb) : ControlPeer(lb, new QListView), lb_(lb), model_(new ListModel(lb))
    {
        model_->setParent(this);
        w()->setModel(model_);
        w()->setItemDelegate(new OwnerDrawDelegate<TListBox>(
            lb, [](const TListBox* l) { return l->Style() != lbStandard; }, true));
        w()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        w()->setUniformItemSizes(true);
        // Whole rows: the first row shown starts at the top, so that a row is found from a
        // point by the list's top index and row height.
        w()->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        connect(w()->verticalScrollBar(), &QScrollBar::valueChanged, this, guarded([this] { userScroll(); }));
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
                // The second press of a double click is a press too, heard after the double
                // click and marked ssDouble: a list that toggles on a press toggles twice.
                auto* e = static_cast<QMouseEvent*>(event);
                const QPoint p = e->position().toPoint();
                const QPointer<QWidget> alive = widget_;
                lb_->DblClick();
                if (alive)
                    lb_->MouseDown(buttonFromQt(e->button()),
                                   shiftFromQt(e->modifiers(), e->buttons()) | ssDouble, p.x(), p.y());
                return true;
            }
        }
        return ControlPeer::handleEvent(watched, event);
    }
    QListView* w() const { return static_cast<QListView*>(widget_.data()); }
    void userScroll()
    {
        const QModelIndex top = w()->indexAt(QPoint(0, 0));
        lb_->TopIndexScrolledByPeer(top.isValid() ? top.row() : 0);
    }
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
            w()->setUniformItemSizes(lb_->Style() != lbOwnerDrawVariable);
            w()->doItemsLayout();
            return;
        case TPeerProp::Repaint:
            // The rows are painted by the viewport, which the view's own update leaves alone.
            ControlPeer::apply(p, a, b);
            w()->viewport()->update();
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

// --- Tree view

// With hot tracking, the item under the mouse gets a light wash of the highlight colour.
class HotTrackDelegate : public QStyledItemDelegate {
public:
    explicit HotTrackDelegate(const TTreeView* t, QObject* parent) : QStyledItemDelegate(parent), tree_(t) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (tree_->HotTrack() && (option.state & QStyle::State_MouseOver) && !(option.state & QStyle::State_Selected)) {
            QColor wash = option.palette.color(QPalette::Highlight);
            wash.setAlpha(60);
            painter->fillRect(option.rect, wash);
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    const TTreeView* tree_;
};

class TreePeer : public ControlPeer {
public:
    explicit TreePeer(TTreeView* t) : ControlPeer(t, new QTreeWidget), tree_(t)
    {
        w()->setHeaderHidden(true);
        w()->setItemDelegate(new HotTrackDelegate(t, w()));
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
        // A click on a node, also on the one already current (which changes nothing).
        connect(w(), &QTreeWidget::itemClicked, this, guarded([this] { tree_->Click(); }));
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
    // Whether the view's items stand for the tree's nodes one for one.
    bool sameShape(QTreeWidgetItem* item, TTreeNode* node) const
    {
        if (nodes_.value(item, nullptr) != node || item->childCount() != node->Count())
            return false;
        for (int i = 0; i < node->Count(); ++i)
            if (!sameShape(item->child(i), node->Item(i)))
                return false;
        return true;
    }
    void refresh(QTreeWidgetItem* item, TTreeNode* node)
    {
        item->setText(0, node->Text());
        for (int i = 0; i < node->Count(); ++i)
            refresh(item->child(i), node->Item(i));
        item->setExpanded(node->Expanded());
    }
    void rebuild()
    {
        // Nodes opened, closed or renamed (the user opening a node in the view among them):
        // the items stay, and with them the view's place and current item. Clearing the
        // view from inside its own expanding lost the current item.
        bool same = w()->topLevelItemCount() == tree_->RootCount();
        for (int i = 0; same && i < tree_->RootCount(); ++i)
            same = sameShape(w()->topLevelItem(i), tree_->Root(i));
        if (same) {
            syncing_ = true;
            for (int i = 0; i < tree_->RootCount(); ++i)
                refresh(w()->topLevelItem(i), tree_->Root(i));
            syncing_ = false;
            syncSelection();
            return;
        }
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
        if (p == TPeerProp::Style) {
            applyHotTrack();
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        applyHotTrack();
        rebuild();
    }
    void applyHotTrack()
    {
        // Hover events let the view know which item is under the mouse.
        w()->viewport()->setAttribute(Qt::WA_Hover, tree_->HotTrack());
        w()->setMouseTracking(tree_->HotTrack());
        w()->viewport()->update();
    }

private:
    TTreeView* tree_;
    QHash<QTreeWidgetItem*, TTreeNode*> nodes_;
    bool syncing_ = false;
};

}  // namespace

ControlPeer* makeChoicePeer(TControl* c)
{
    if (auto* x = dynamic_cast<TComboBox*>(c))
        return new ComboPeer(x);
    if (auto* x = dynamic_cast<TListBox*>(c))
        return new ListPeer(x);
    if (auto* x = dynamic_cast<TTreeView*>(c))
        return new TreePeer(x);
    return nullptr;
}

}  // namespace qtpeers
