// A bar's reference to the chart panel it drives: the bar listens to the panel's events
// while it is set, and the reference is cleared when the panel is destroyed.
#pragma once

#include <functional>
#include <memory>

namespace duz {

class IDuzEventListener;
class TCustomDuzPanel;

class TPanelLink {
public:
    // Removed runs after a destroyed panel was forgotten.
    TPanelLink(IDuzEventListener* Listener, std::function<void()> Removed);
    ~TPanelLink();
    TPanelLink(const TPanelLink&) = delete;
    TPanelLink& operator=(const TPanelLink&) = delete;

    TCustomDuzPanel* Get() const { return FPanel; }
    // False when Value is the panel already.
    bool Set(TCustomDuzPanel* Value);

private:
    class Watcher;
    IDuzEventListener* FListener;
    std::function<void()> FRemoved;
    TCustomDuzPanel* FPanel = nullptr;
    std::unique_ptr<Watcher> FWatcher;
};

}  // namespace duz
