#include "chart/engine/PanelHost.h"

#include "chart/engine/DuzPanel.h"
#include "platform/ui/Control.h"

#include <QPainter>

namespace duz {

struct TDuzPanelHost::Impl {
    ::TCustomPaintControl* control = nullptr;
    bool owned = false;
    int lastX = 0, lastY = 0;
};

TDuzPanelHost::TDuzPanelHost(TCustomDuzPanel* panel, ::TWinControl* parent)
    : panel_(panel), d(std::make_unique<Impl>())
{
    d->control = new ::TCustomPaintControl(parent);
    d->owned = parent == nullptr;
    if (parent)
        d->control->SetParent(parent);
    d->control->SetBounds(panel->Left(), panel->Top(), panel->Width(), panel->Height());
    TCustomDuzPanel* p = panel_;
    Impl* impl = d.get();
    auto remember = [impl](int x, int y) {
        impl->lastX = x;
        impl->lastY = y;
    };
    d->control->OnPaint = [p](::TObject*, QPainter* painter) { p->Paint(painter); };
    d->control->OnMouseDown = [p, remember](::TObject*, ::TMouseButton b, ::TShiftState s, int x, int y) {
        remember(x, y);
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
    ::TCustomPaintControl* c = d->control;
    d->control->OnResize = [p, c](::TObject*) {
        if (c->Width() != p->Width() || c->Height() != p->Height())
            p->SetBounds(p->Left(), p->Top(), c->Width(), c->Height());
    };
    panel->SetHost(this);
}

TDuzPanelHost::~TDuzPanelHost()
{
    if (panel_->Host() == this)
        panel_->SetHost(nullptr);
    ::TCustomPaintControl* c = d->control;
    c->OnPaint = nullptr;
    c->OnMouseDown = nullptr;
    c->OnMouseUp = nullptr;
    c->OnMouseMove = nullptr;
    c->OnMouseWheel = nullptr;
    c->OnDblClick = nullptr;
    c->OnResize = nullptr;
    if (d->owned)
        delete c;
}

::TCustomPaintControl* TDuzPanelHost::Control() const
{
    return d->control;
}

void TDuzPanelHost::Invalidate()
{
    d->control->Invalidate();
}

void TDuzPanelHost::SetFocus()
{
    if (d->control->CanFocus() && !d->control->Focused())
        d->control->SetFocus();
}

void TDuzPanelHost::CursorPos(int& x, int& y) const
{
    x = d->lastX;
    y = d->lastY;
}

void TDuzPanelHost::SetBounds(int left, int top, int width, int height)
{
    d->control->SetBounds(left, top, width, height);
    panel_->SetBounds(left, top, width, height);
}

}  // namespace duz
