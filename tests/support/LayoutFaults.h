// The layout check of a window as the user sees it: each shown control inside its parent,
// no caption, grid text or value wider than its control, no button without caption or
// picture, no text under a neighbour. Measured with the font each control's widget uses.
#pragma once
#include "platform/ui/ComControls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/qt/QtPeers.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLayout>
#include <QScrollBar>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace layoutcheck {

using namespace Qt::Literals::StringLiterals;

inline QString plain(QString caption)
{
    // "&&" is a literal ampersand, a single "&" marks the accelerator.
    caption.replace(u"&&"_s, u"\x01"_s);
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    return caption;
}

// Controls whose caption is their content: a label, a check box, a radio button.
inline bool showsText(const TControl* c)
{
    return dynamic_cast<const TLabel*>(c) || dynamic_cast<const TCheckBox*>(c) ||
           dynamic_cast<const TRadioButton*>(c);
}

// The faults of one control, "" when it is laid out well.
inline QStringList faultsOf(const TControl* c)
{
    QStringList faults;
    QWidget* w = WidgetOf(c);
    if (!w)
        return faults;
    const QFontMetrics fm(w->font());
    auto tooWide = [&](const QString& what, const QString& text, int room) {
        if (!text.trimmed().isEmpty() && fm.horizontalAdvance(text) > room)
            faults << u"%1 \"%2\" needs %3 px, has %4"_s.arg(what, text).arg(fm.horizontalAdvance(text)).arg(room);
    };
    const TWinControl* p = c->Parent();
    // Pages are placed by their page control; a scroll box scrolls what it holds.
    if (p && !dynamic_cast<const TTabSheet*>(c) && !dynamic_cast<const TScrollBox*>(p)) {
        const bool isForm = dynamic_cast<const TForm*>(p) != nullptr;
        const TRect area = isForm ? Rect(0, 0, p->ClientWidth(), p->ClientHeight()) : Rect(0, 0, p->Width(), p->Height());
        const TRect r = c->BoundsRect();
        if (r.Left < area.Left || r.Top < area.Top || r.Right > area.Right || r.Bottom > area.Bottom)
            faults << u"lies at %1,%2 %3x%4 outside %5 (%6x%7)"_s.arg(r.Left).arg(r.Top).arg(r.Width()).arg(r.Height())
                          .arg(p->Name()).arg(area.Width()).arg(area.Height());
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const bool box = dynamic_cast<const TCheckBox*>(c) || dynamic_cast<const TRadioButton*>(c);
        if (!box && b->text().isEmpty() && b->icon().isNull())
            faults << u"button without caption or picture"_s;
        if (box && b->text().trimmed().isEmpty())
            faults << u"box without caption"_s;
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        if (dynamic_cast<const TCheckBox*>(c) || dynamic_cast<const TRadioButton*>(c))
            tooWide(u"caption"_s, plain(b->text()), c->Width() - 18);
        else
            tooWide(u"caption"_s, plain(b->text()), c->Width() - 6 - icon);
    } else if (auto* l = dynamic_cast<const TLabel*>(c); l && !l->WordWrap()) {
        for (const QString& line : plain(l->Caption()).split(u'\n'))
            tooWide(u"caption"_s, line.trimmed(), c->Width());
    } else if (auto* g = dynamic_cast<const TGroupBox*>(c)) {
        tooWide(u"caption"_s, g->Caption(), c->Width() - 12);
    } else if (auto* e = dynamic_cast<const TEdit*>(c)) {
        // A line edit shows the end of a text longer than itself: leading blanks may go.
        static const QRegularExpression leadingBlanks(u"^\\s+"_s);
        tooWide(u"text"_s, QString(e->Text()).remove(leadingBlanks), c->Width() - 6);
    } else if (auto* grid = dynamic_cast<const TStringGrid*>(c)) {
        for (int col = 0; col < grid->ColCount(); ++col) {
            const int width = grid->ColWidths(col);
            if (width <= 0)
                continue;
            for (int row = 0; row < grid->RowCount(); ++row)
                tooWide(u"cell %1,%2"_s.arg(col).arg(row), grid->Cells(col, row), width - 4);
        }
        // The heading rows and the first row below them must fit, or the grid scrolls its
        // headings out of sight as soon as a cell below them is current.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w); area && grid->FixedRows() > 0) {
            w->ensurePolished();
            if (QLayout* layout = w->layout())
                layout->activate();
            int need = 0;
            for (int row = 0; row <= grid->FixedRows() && row < grid->RowCount(); ++row)
                need += grid->RowHeights(row);
            int room = c->Height() - 2 * area->frameWidth();
            if (area->horizontalScrollBar()->isVisibleTo(w))
                room -= area->horizontalScrollBar()->sizeHint().height();
            if (need > room)
                faults << u"heading rows and the first row need %1 px, have %2"_s.arg(need).arg(room);
        }
    }
    if (const TWinControl* p = c->Parent(); p && showsText(c)) {
        // Text under or over a neighbour is cut or unreadable.
        const TRect r = c->BoundsRect();
        for (int i = 0; i < p->ControlCount(); ++i) {
            const TControl* other = p->Controls(i);
            if (other == c || !other->Visible() || other->Align() != alNone)
                continue;
            const TRect o = other->BoundsRect();
            if (r.Left < o.Right && o.Left < r.Right && r.Top < o.Bottom && o.Top < r.Bottom)
                faults << u"\"%1\" overlaps %2"_s.arg(plain(c->Caption()), other->Name());
        }
    }
    return faults;
}


// Walks the shown part of a window.
inline void check(const TControl* c, const QString& where, QStringList& out)
{
    if (!c->Visible())
        return;
    for (const QString& f : faultsOf(c))
        out << where + u"."_s + c->Name() + u": "_s + f;
    if (auto* wc = dynamic_cast<const TWinControl*>(c))
        for (int i = 0; i < wc->ControlCount(); ++i)
            check(wc->Controls(i), where, out);
}

// Every page of every page control a window holds, each shown in turn: a page that is not
// the active one is never looked at otherwise.
inline void checkEveryPage(TWinControl* c, const QString& where, QStringList& out)
{
    if (auto* pages = dynamic_cast<TPageControl*>(c)) {
        const int active = pages->ActivePageIndex();
        for (int i = 0; i < pages->PageCount(); ++i) {
            pages->SetActivePageIndex(i);
            check(pages->Pages(i), where + u" page "_s + QString::number(i), out);
        }
        pages->SetActivePageIndex(active);
    }
    for (int i = 0; i < c->ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(c->Controls(i)); child && child->Visible())
            checkEveryPage(child, where, out);
}

}  // namespace layoutcheck
