// Internal to the Qt peer layer: the item delegate of owner-drawn lists and combo boxes.
#pragma once

#include "platform/ui/StdControls.h"
#include "platform/ui/qt/QtPeer.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace qtpeers {

// While the control is owner-drawn, its DrawItem paints each item on a canvas over the
// painter, at the control's item height; otherwise Qt draws the item.
template <class Control>
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    using Test = bool (*)(const Control*);
    // reportFocus: whether the item state carries odFocused (lists do, combo boxes do not).
    OwnerDrawDelegate(Control* c, Test ownerDrawn, bool reportFocus)
        : control_(c), ownerDrawn_(ownerDrawn), reportFocus_(reportFocus)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!ownerDrawn_(control_)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        PainterCanvas canvas(painter, option.font);
        const QRect r = option.rect;
        TOwnerDrawState state = 0;
        if (option.state & QStyle::State_Selected)
            state |= odSelected;
        if (reportFocus_ && (option.state & QStyle::State_HasFocus))
            state |= odFocused;
        painter->save();
        control_->DrawItem(&canvas, index.row(), Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), state);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        if (ownerDrawn_(control_))
            s.setHeight(itemHeight(control_, index.row()));
        return s;
    }

private:
    // A list's items may each have a height of their own.
    static int itemHeight(const TListBox* c, int row) { return c->ItemHeightOf(row); }
    template <class Other>
    static int itemHeight(const Other* c, int) { return c->ItemHeight(); }

    Control* control_;
    Test ownerDrawn_;
    bool reportFocus_;
};

}  // namespace qtpeers
