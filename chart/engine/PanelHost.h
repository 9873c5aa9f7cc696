// Shows a chart panel in a window: a paint control of the control layer whose Qt peer
// paints the panel and hands mouse, wheel and resize events to it.
//
// The control layer and the chart library each have their own object roots, so this
// header names neither: the host is created with the panel and the window control it
// goes on, both as opaque pointers.
#pragma once

#include <memory>

class TCustomDuzPanel;

class TDuzPanelHost {
public:
    // Creates a paint control owned by and placed on `parentControl` (a TWinControl of
    // the control layer, may be null) that shows `panel`.
    TDuzPanelHost(TCustomDuzPanel* panel, void* parentControl);
    ~TDuzPanelHost();
    TDuzPanelHost(const TDuzPanelHost&) = delete;
    TDuzPanelHost& operator=(const TDuzPanelHost&) = delete;

    // The TCustomPaintControl of the control layer.
    void* Control() const;
    TCustomDuzPanel* Panel() const { return panel_; }
    // Asks the peer to repaint (the panel's Invalidate calls it).
    void Invalidate();
    // Places the control (and keeps the panel's size in step).
    void SetBounds(int left, int top, int width, int height);

    struct Impl;

private:
    TCustomDuzPanel* panel_;
    std::unique_ptr<Impl> d;
};
