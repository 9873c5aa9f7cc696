#include "platform/ui/ComponentRef.h"

namespace compref {

TWatcher::TWatcher(TComponent* target, std::function<void()> gone)
    : target_(target), gone_(std::move(gone))
{
    if (target_)
        target_->FreeNotification(this);
}

TWatcher::~TWatcher()
{
    if (target_)
        target_->RemoveFreeNotification(this);
}

void TWatcher::Notification(TComponent* c, TOperation operation)
{
    if (operation != opRemove || c != target_)
        return;
    target_ = nullptr;
    if (gone_) {
        // The routine may destroy this watcher (an owned watch of the dying component).
        const auto gone = std::move(gone_);
        gone_ = nullptr;
        gone();
    }
}

}  // namespace compref

void WhenDestroyed(TComponent* c, std::function<void()> gone)
{
    if (!c)
        return;
    // Owned by the component itself: it goes with it, after telling its watchers, so
    // nothing is left behind however often a window is wired.
    auto* watcher = new compref::TWatcher(c, std::move(gone));
    c->InsertComponent(watcher);
}
