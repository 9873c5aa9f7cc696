/*
 * Moves a listener from one chart panel to another and registers a watcher for the panel's free
 * notification, so that the stored pointer is nulled as the panel goes.
 */
#include "chart/editors/shell/PanelLink.h"

#include "chart/engine/DuzPanel.h"

namespace duz {

class TPanelLink::Watcher : public duz::TComponent {
public:
    explicit Watcher(TPanelLink* ALink) : duz::TComponent(nullptr), Link(ALink) {}
    TPanelLink* Link;

protected:
    void Notification(duz::TComponent* AComponent, duz::TOperation Operation) override
    {
        duz::TComponent::Notification(AComponent, Operation);
        if (Operation != duz::opRemove || AComponent != Link->FPanel)
            return;
        // The pointer is cleared before the callback runs, so code in FRemoved already gets null
        // from Get().
        Link->FPanel = nullptr;
        if (Link->FRemoved)
            Link->FRemoved();
    }
};

TPanelLink::TPanelLink(IDuzEventListener* Listener, std::function<void()> Removed)
    : FListener(Listener), FRemoved(std::move(Removed)), FWatcher(std::make_unique<Watcher>(this))
{
}

TPanelLink::~TPanelLink()
{
    // Unregisters the listener and the watcher while FWatcher still exists, since the panel may
    // outlive the link.
    Set(nullptr);
}

bool TPanelLink::Set(TCustomDuzPanel* Value)
{
    if (FPanel == Value)
        return false;
    if (FPanel) {
        FPanel->RemoveListener(FListener);
        FPanel->RemoveFreeNotification(FWatcher.get());
    }
    FPanel = Value;
    if (FPanel) {
        FPanel->AddListener(FListener);
        FPanel->FreeNotification(FWatcher.get());
    }
    return true;
}

}  // namespace duz
