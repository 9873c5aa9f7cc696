/*
 * Ties a chart panel to a paint control by installing handlers on the control that forward its
 * events to the panel. Either way of creating a host first matches the sizes, then connects the
 * handlers and registers the host with the panel; the destructor undoes this. The handlers hold
 * plain pointers to the panel and to the host's private data, so the panel must outlive the host.
 * If the control goes first, ControlDestroyed has to be called before anything else uses it.
 */
#include "chart/engine/PanelHost.h"

#include "chart/engine/DuzPanel.h"
#include "platform/ui/Control.h"

#include <QCursor>
#include <QPainter>

#include <optional>

namespace duz {

struct TDuzPanelHost::Impl {
    ::TCustomPaintControl* control = nullptr;
    // True just for a control the host created without a parent; the destructor then deletes it.
    bool owned = false;
    // Where the panel's origin was on the screen at the last mouse event (none before one).
    std::optional<QPoint> origin;
};

TDuzPanelHost::TDuzPanelHost(TCustomDuzPanel* panel, ::TWinControl* parent)
    : TDuzPanelHost(panel, new ::TCustomPaintControl(parent), parent == nullptr)
{
    if (parent)
        d->control->SetParent(parent);
    // Comes before connect, so this resize does not yet reach the panel through OnResize.
    d->control->SetBounds(panel->Left(), panel->Top(), panel->Width(), panel->Height());
    connect();
}

TDuzPanelHost::TDuzPanelHost(TCustomDuzPanel* panel, ::TCustomPaintControl* control, bool owned)
    : panel_(panel), d(std::make_unique<Impl>())
{
    d->control = control;
    d->owned = owned;
}

std::unique_ptr<TDuzPanelHost> TDuzPanelHost::OnControl(TCustomDuzPanel* panel, ::TCustomPaintControl* control)
{
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<TDuzPanelHost> host(new TDuzPanelHost(panel, control, false));
    panel->SetBounds(control->Left(), control->Top(), control->Width(), control->Height());
    host->connect();
    return host;
}

void TDuzPanelHost::connect()
{
    TCustomDuzPanel* p = panel_;
    Impl* impl = d.get();
    // Subtracting the position inside the control from the screen position gives the panel's
    // origin: cursor (500, 300) with event position (20, 10) yields (480, 290).
    auto remember = [impl](int x, int y) { impl->origin = QCursor::pos() - QPoint(x, y); };
    d->control->OnPaint = [p](::TObject*, QPainter* painter) { p->Paint(painter); };
    d->control->OnMouseDown = [p, remember](::TObject*, ::TMouseButton b, ::TShiftState s, int x, int y) {
        // Stored before the panel is called, so a CursorPos call made while it handles the event
        // uses the fresh origin.
        remember(x, y);
        // The button is cast by its number, so both enumerations must keep the same order.
        p->MouseDown(TDuzMouseButton(b), s, x, y);
    };
    d->control->OnMouseUp = [p, remember](::TObject*, ::TMouseButton b, ::TShiftState s, int x, int y) {
        remember(x, y);
        p->MouseUp(TDuzMouseButton(b), s, x, y);
    };
    d->control->OnMouseMove = [p, remember](::TObject*, ::TShiftState s, int x, int y) {
        remember(x, y);
        p->MouseMove(s, x, y);
    };
    d->control->OnMouseWheel = [p](::TObject*, ::TShiftState s, int delta, int x, int y, bool& handled) {
        p->MouseWheel(s, delta, x, y, handled);
    };
    d->control->OnDblClick = [p](::TObject*) { p->DblClick(); };
    d->control->OnKeyDown = [p](::TObject*, ::TKey& key, ::TShiftState s) { p->KeyDown(key, s); };
    d->control->OnKeyUp = [p](::TObject*, ::TKey& key, ::TShiftState s) { p->KeyUp(key, s); };
    d->control->OnKeyPress = [p](::TObject*, QChar& key) { p->KeyPress(key); };
    d->control->OnMouseLeave = [p](::TObject*) { p->InternalDoMouseLeave(); };
    d->control->OnSysColorChange = [p](::TObject*) { p->CMSysColorChange(); };
    ::TCustomPaintControl* c = d->control;
    // A resize passes on the size alone; the panel keeps its own Left and Top. The comparison
    // skips the call when the sizes already agree.
    d->control->OnResize = [p, c](::TObject*) {
        if (c->Width() != p->Width() || c->Height() != p->Height())
            p->SetBounds(p->Left(), p->Top(), c->Width(), c->Height());
    };
    panel_->SetHost(this);
}

TDuzPanelHost::~TDuzPanelHost()
{
    // The panel may have been given another host meanwhile, and that link must stay.
    if (panel_->Host() == this)
        panel_->SetHost(nullptr);
    ::TCustomPaintControl* c = d->control;
    if (!c)
        return;
    // A control that is not owned lives on, and its handlers would reach freed host data. Clearing
    // them before the delete also keeps events during destruction away from the panel.
    c->OnPaint = nullptr;
    c->OnMouseDown = nullptr;
    c->OnMouseUp = nullptr;
    c->OnMouseMove = nullptr;
    c->OnMouseWheel = nullptr;
    c->OnDblClick = nullptr;
    c->OnKeyDown = nullptr;
    c->OnKeyUp = nullptr;
    c->OnKeyPress = nullptr;
    c->OnMouseLeave = nullptr;
    c->OnSysColorChange = nullptr;
    c->OnResize = nullptr;
    if (d->owned)
        delete c;
}

// With the pointer null, the destructor returns before it touches handlers or deletes the control.
void TDuzPanelHost::ControlDestroyed()
{
    d->control = nullptr;
    d->owned = false;
}

::TCustomPaintControl* TDuzPanelHost::Control() const
{
    return d->control;
}

void TDuzPanelHost::Invalidate()
{
    if (d->control)
        d->control->Invalidate();
}

void TDuzPanelHost::SetFocus()
{
    if (d->control && d->control->CanFocus() && !d->control->Focused())
        d->control->SetFocus();
}

// Gives (0, 0) before the first mouse event. With origin (480, 290) and the cursor at (470, 280)
// the result is (-10, -10), so callers must expect negative values.
void TDuzPanelHost::CursorPos(int& x, int& y) const
{
    // The mouse where it is now, also off the panel, through the panel's screen origin
    // as the last mouse event over it showed it.
    const QPoint p = d->origin ? QCursor::pos() - *d->origin : QPoint();
    x = p.x();
    y = p.y();
}

int TDuzPanelHost::ParentColor() const
{
    const ::TWinControl* parent = d->control ? d->control->Parent() : nullptr;
    return parent ? parent->Color() : 0x1FFFFFFF;  // clNone
}

void TDuzPanelHost::SetCursor(int cursor)
{
    d->control->SetCursor(::TCursor(cursor));
}

QString TDuzPanelHost::Hint() const
{
    return d->control ? d->control->Hint() : QString();
}

bool TDuzPanelHost::ShowHint() const
{
    return d->control && d->control->ShowHint();
}

void TDuzPanelHost::SetHint(const QString& hint, bool show)
{
    if (!d->control)
        return;
    d->control->SetHint(hint);
    d->control->SetShowHint(show);
}

void TDuzPanelHost::SetParent(::TWinControl* parent)
{
    if (d->control)
        d->control->SetParent(parent);
    // Done after the move, so the panel applies its rounding with the control already under the
    // new parent.
    if (panel_->BorderRound() > 0)
        panel_->SetControlRounded();
}

void TDuzPanelHost::SetBounds(int left, int top, int width, int height)
{
    if (d->control)
        d->control->SetBounds(left, top, width, height);
    // Still needed when OnResize has passed on the size, because that handler leaves Left and Top
    // alone. It also keeps the panel's bounds current when the control is gone.
    panel_->SetBounds(left, top, width, height);
}

}  // namespace duz
