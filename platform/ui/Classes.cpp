/*
 * Implements component ownership, destruction notices and the link to an optional display peer.
 * Each component keeps a list of those it owns and a list of those it exchanges free notifications
 * with, and the destructor unwinds both before it drops the peer. Property changes reach the peer
 * through NotifyPeer, which does nothing without one. The peer factory is one global pointer, set
 * from outside and not owned here.
 */
#include "platform/ui/Classes.h"

#include "platform/ui/Peer.h"

#include <algorithm>
#include <stdexcept>

TObject::~TObject() = default;
TComponentPeer::~TComponentPeer() = default;
TPeerFactory::~TPeerFactory() = default;

namespace {
TPeerFactory* g_peerFactory = nullptr;
}

void SetPeerFactory(TPeerFactory* factory) { g_peerFactory = factory; }
TPeerFactory* PeerFactory() { return g_peerFactory; }

int TextWidthOf(const TFont& font, const QString& text)
{
    if (g_peerFactory)
        return g_peerFactory->TextWidth(font, text);
    // Without a factory the width is an estimate of 6 per UTF-16 unit, so "Total" gives 30.
    return 6 * int(text.size());
}

TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Set first, so that NotifyPeer stays silent while the rest is torn down.
    destroying_ = true;
    // Tell the watchers first, while this object is still whole.
    const auto watchers = freeNotifies_;
    freeNotifies_.clear();
    for (TComponent* w : watchers) {
        w->RemoveFreeNotification(this);
        w->Notification(this, opRemove);
    }
    // Newest first, as the owned ones may refer to the ones created before them.
    while (!components_.empty()) {
        TComponent* c = components_.back();
        components_.pop_back();
        // The child is already off the list and has no owner, so its destructor does not call back
        // into RemoveComponent.
        c->owner_ = nullptr;
        delete c;
    }
    if (owner_)
        owner_->RemoveComponent(this);
    peer_.reset();
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= int(components_.size()))
        throw std::out_of_range("component index out of range");
    return components_[size_t(index)];
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TComponent* c : components_)
        if (c->name_.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* c)
{
    // A component already owned here keeps its place, and with it its turn in the destruction
    // order.
    if (!c || c->owner_ == this)
        return;
    if (c->owner_)
        c->owner_->RemoveComponent(c);
    components_.push_back(c);
    c->owner_ = this;
}

// Only gives up ownership; the component is not deleted, and one that is not in the list is
// ignored.
void TComponent::RemoveComponent(TComponent* c)
{
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it == components_.end())
        return;
    components_.erase(it);
    c->owner_ = nullptr;
}

void TComponent::FreeNotification(TComponent* c)
{
    if (!c || c == this)
        return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), c) == freeNotifies_.end())
        freeNotifies_.push_back(c);
    // Both directions: whichever dies first unhooks the other.
    if (std::find(c->freeNotifies_.begin(), c->freeNotifies_.end(), this) == c->freeNotifies_.end())
        c->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* c)
{
    // Clears this side only; the entry in c's own list stays.
    freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), c),
                        freeNotifies_.end());
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::SetPeer(std::unique_ptr<TComponentPeer> peer) { peer_ = std::move(peer); }

void TComponent::DestroyPeer() { peer_.reset(); }

void TComponent::NotifyPeer(TPeerProp prop, int a, int b) const
{
    if (peer_ && !destroying_)
        peer_->PropertyChanged(prop, a, b);
}

QString GetShortHint(const QString& hint)
{
    // "Save|Save the file" gives "Save" here and "Save the file" in GetLongHint.
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

QString GetLongHint(const QString& hint)
{
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}
