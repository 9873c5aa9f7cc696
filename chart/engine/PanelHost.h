// Shows a chart panel in a window: a paint control of the control layer whose Qt peer
// paints the panel and hands mouse, wheel and resize events to it.
#pragma once

#include <QString>

#include <memory>

class TWinControl;
class TCustomPaintControl;

namespace duz {

class TCustomDuzPanel;

class TDuzPanelHost {
public:
    // Creates a paint control on `parent` (owned by it; by the host when parent is
    // null) that shows `panel`, and tells the panel about it.
    TDuzPanelHost(TCustomDuzPanel* panel, ::TWinControl* parent);
    // Shows `panel` on a paint control that exists already (not owned): its paint, mouse,
    // wheel, double-click and resize events are taken over, and the panel takes its size.
    static std::unique_ptr<TDuzPanelHost> OnControl(TCustomDuzPanel* panel, ::TCustomPaintControl* control);
    ~TDuzPanelHost();
    TDuzPanelHost(const TDuzPanelHost&) = delete;
    TDuzPanelHost& operator=(const TDuzPanelHost&) = delete;

    ::TCustomPaintControl* Control() const;
    TCustomDuzPanel* Panel() const { return panel_; }
    // Asks the peer to repaint (the panel's Invalidate calls it).
    void Invalidate();
    // Gives the control the keyboard focus when it can take it.
    void SetFocus();
    // Shows the panel's mouse cursor on the control.
    void SetCursor(int cursor);
    // Mouse position in panel coordinates (now; the panel's place on the screen as the
    // last mouse event over it found it).
    void CursorPos(int& x, int& y) const;
    // The colour of the window the control sits on (clNone without one).
    int ParentColor() const;
    // Places the control (and keeps the panel's size in step).
    void SetBounds(int left, int top, int width, int height);
    // The control's hint, shown as a tooltip by its peer.
    QString Hint() const;
    bool ShowHint() const;
    void SetHint(const QString& hint, bool show);
    // Moves the control to another window (full screen and back); the panel keeps
    // being shown by it.
    void SetParent(::TWinControl* parent);
    // The control is being destroyed: nothing of it is touched any more.
    void ControlDestroyed();

    struct Impl;

private:
    TDuzPanelHost(TCustomDuzPanel* panel, ::TCustomPaintControl* control, bool owned);
    void connect();

    TCustomDuzPanel* panel_;
    std::unique_ptr<Impl> d;
};

}  // namespace duz
