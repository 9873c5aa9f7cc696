/*
 * Gives the object model its copying, ownership and change notification. Assign asks the source to
 * copy itself, and the base of that path ends in EConvertErrorObj. A component keeps its owned
 * components in an ordered list with a name index beside it, so arrivals and departures go through
 * Insert and Remove, which keep the two in step. Removal is announced before the list changes, and
 * the announcement runs down the tree of owned components. Collections work in a similar way for
 * items of one class, but report changes through Update, which is held back while an update count
 * is above zero.
 */
#include "chart/canvas/Persistent.h"
#include "platform/sys/ScopeExit.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace duz {

namespace {
// Bumped whenever a component leaves its owner's list: a notification going through a copy
// of the list need look for a component again only after one has left.
std::uint64_t componentDepartures = 0;

// Folds case so that the index agrees with the case-insensitive rule of ValidateRename: "Axis" and
// "AXIS" give the same key.
QString NameKey(const QString& Name)
{
    return Name.toCaseFolded();
}
}  // namespace

// One entry for each case-folded name. Shared is set by IndexName and not cleared again, so after
// one clash each removal of an indexed name costs a search of the list.
struct TComponent::TNameIndex {
    std::unordered_map<QString, TComponent*> ByName;
    bool Shared = false;  // some name was given to two components (only then is the list searched)
};


DUZ_IMPLEMENT_CLASS(TPersistent, TObject)

void TPersistent::Assign(const TPersistent* Source)
{
    // The source does the copying, since it knows its own class. If it has no AssignTo of its own,
    // the base version calls back to AssignError on the destination, so the message names the
    // source first and the destination second.
    if (Source) {
        Source->AssignTo(this);
        return;
    }
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) const
{
    Dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* Source) const
{
    const QString sourceName = Source ? Source->ClassName() : QStringLiteral("nil");
    throw EConvertErrorObj(QStringLiteral("Cannot assign a %1 to a %2").arg(sourceName, ClassName()));
}

QString TPersistent::GetNamePath() const
{
    return ClassName();
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TComponent, TPersistent)

void TComponent::Publish(TPublisher& p)
{
    auto b = p.For<TComponent>();
    b.Int64("Tag", [](const TComponent& c) { return std::int64_t(c.Tag()); },
            [](TComponent& c, std::int64_t v) { c.SetTag(std::intptr_t(v)); })
        .Default(0);
}

TComponent::TComponent(TComponent* AOwner)
{
    // The owner is notified while only the TComponent part of this object exists. The name is
    // still empty here, so the component enters the index later, through SetName.
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    Destroying();
    // Tell everyone who asked; each answer may change the list, so take from the end.
    while (!FFreeNotifies.empty()) {
        // The link is cut on both sides before the other component is told, so neither list still
        // holds this pair when its reaction runs.
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        auto& theirs = other->FFreeNotifies;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    // The owner is told last, when the owned components are gone. RemoveComponent passes opRemove
    // on to its other components and takes this one out of the list and the index.
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        // Removing first clears the child's FOwner, so its destructor does not call back into
        // RemoveComponent while this loop runs. The child also leaves the list before it is
        // deleted, which lets the loop end.
        Remove(c);
        delete c;
    }
}

void TComponent::ValidateRename(TComponent* AComponent, const QString& CurName, const QString& NewName)
{
    // A change of case alone, such as "axis" to "Axis", is let through. InsertComponent passes an
    // empty current name, so a named newcomer is checked against the index.
    if (!AComponent || NewName.isEmpty() || CurName.compare(NewName, Qt::CaseInsensitive) == 0)
        return;
    if (TComponent* other = FindComponent(NewName); other && other != AComponent)
        throw EDuzError(QStringLiteral("A component named %1 already exists").arg(NewName));
}

void TComponent::SetName(const QString& NewName)
{
    if (FName == NewName)
        return;
    // Checked before anything changes: if this throws, the name and the index are as they were.
    if (FOwner)
        FOwner->ValidateRename(this, FName, NewName);
    // The old key is worked out from FName, so the entry must go before the name is replaced and
    // come back after it.
    if (FOwner)
        FOwner->UnindexName(this);
    FName = NewName;
    if (FOwner)
        FOwner->IndexName(this);
}

int TComponent::ComponentIndex() const
{
    if (!FOwner)
        return -1;
    const auto& list = FOwner->FComponents;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void TComponent::SetComponentIndex(int Index)
{
    const int current = ComponentIndex();
    if (current < 0)
        return;
    auto& list = FOwner->FComponents;
    // Out-of-range positions are pulled in: with five components, 9 becomes 4 and -3 becomes 0.
    Index = std::clamp(Index, 0, int(list.size()) - 1);
    if (Index == current)
        return;
    // Index is the final position, counted after the removal. Moving A to 2 in A B C D gives B C
    // D, then B C A D.
    list.erase(list.begin() + current);
    list.insert(list.begin() + Index, this);
}

TComponent* TComponent::FindComponent(const QString& AName) const
{
    if (AName.isEmpty() || !FNames)
        return nullptr;
    const auto it = FNames->ByName.find(NameKey(AName));
    return it == FNames->ByName.end() ? nullptr : it->second;
}

// The index holds, for each name, the first component of the list that has it (names are
// unique within an owner; the first is what a search of the list would find).
void TComponent::IndexName(TComponent* AComponent)
{
    if (AComponent->FName.isEmpty())
        return;
    if (!FNames)
        FNames = std::make_unique<TNameIndex>();
    // try_emplace leaves an existing entry alone, so the first holder of the name stays until the
    // list order is checked below.
    const auto [it, added] = FNames->ByName.try_emplace(NameKey(AComponent->FName), AComponent);
    if (added || it->second == AComponent)
        return;
    // The base ValidateRename refuses a clash, so this is for an override that allows one.
    // Whichever of the two comes first in the list keeps the entry.
    FNames->Shared = true;
    for (TComponent* c : FComponents) {
        if (c == it->second)
            return;
        if (c == AComponent) {
            it->second = AComponent;
            return;
        }
    }
}

void TComponent::UnindexName(TComponent* AComponent)
{
    if (AComponent->FName.isEmpty() || !FNames)
        return;
    const QString key = NameKey(AComponent->FName);
    const auto it = FNames->ByName.find(key);
    // The entry may belong to another component of the same name, and then it must stay.
    if (it == FNames->ByName.end() || it->second != AComponent)
        return;
    FNames->ByName.erase(it);
    if (!FNames->Shared)
        return;
    // Another component with this name may now take the entry over. The leaving one can still be
    // in the list under its old name, so it is skipped.
    for (TComponent* c : FComponents)
        if (c != AComponent && NameKey(c->FName) == key) {
            FNames->ByName.emplace(key, c);
            return;
        }
}

void TComponent::Insert(TComponent* AComponent)
{
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    // Indexed after it is in the list, because a shared name is settled by walking that list.
    IndexName(AComponent);
}

void TComponent::Remove(TComponent* AComponent)
{
    UnindexName(AComponent);
    // From the end: components mostly leave in the reverse order of their arrival.
    const auto it = std::find(FComponents.rbegin(), FComponents.rend(), AComponent);
    // A reverse iterator's base points one element further on, so it is advanced once to erase the
    // element that was found.
    if (it != FComponents.rend())
        FComponents.erase(std::next(it).base());
    AComponent->FOwner = nullptr;
    // Makes any Notification loop in progress, in whatever owner, look at its list again before
    // the next call.
    ++componentDepartures;
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    if (!AComponent || AComponent->FOwner == this)
        return;
    // A component has one owner at a time, so the former owner announces the removal and lets go
    // first.
    if (AComponent->FOwner)
        AComponent->FOwner->RemoveComponent(AComponent);
    ValidateRename(AComponent, QString(), AComponent->FName);
    Insert(AComponent);
    if (FComponentState & csDesigning)
        AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    if (!AComponent || AComponent->FOwner != this)
        return;
    // Sent while the component is still owned and listed, so those told can still look at it, and
    // it receives the notification too.
    Notification(AComponent, opRemove);
    Remove(AComponent);
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (!AComponent || AComponent == this)
        return;
    // Both lists get an entry, without duplicates, so whichever of the two is destroyed first can
    // find the other and take itself out.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
        FFreeNotifies.push_back(AComponent);
    auto& theirs = AComponent->FFreeNotifies;
    if (std::find(theirs.begin(), theirs.end(), this) == theirs.end())
        theirs.push_back(this);
    FComponentState |= csFreeNotification;
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (!AComponent)
        return;
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent),
                        FFreeNotifies.end());
    auto& theirs = AComponent->FFreeNotifies;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    // No component reacts to another's arrival: passing an insertion on to every owned
    // component made each one cost as many calls as there were components.
    if (Operation != opRemove)
        return;
    if (AComponent)
        RemoveFreeNotification(AComponent);
    // A copy: a component may free others while it reacts. Only then is the list looked
    // at again (once for each departure), not for each component.
    const std::vector<TComponent*> owned = FComponents;
    std::uint64_t departures = componentDepartures;
    std::unordered_set<TComponent*> present;
    bool checking = false;
    for (TComponent* c : owned) {
        // If A's reaction frees C in a list of A, B, C, the counter has moved by the time B's turn
        // comes. The set is rebuilt as A and B, and the dangling C in the copy is skipped without
        // being touched.
        if (componentDepartures != departures) {
            present = std::unordered_set<TComponent*>(FComponents.begin(), FComponents.end());
            departures = componentDepartures;
            checking = true;
        }
        if (checking && !present.count(c))
            continue;
        c->Notification(AComponent, Operation);
    }
}

void TComponent::SetDesigning(bool Value)
{
    if (Value)
        FComponentState |= csDesigning;
    else
        FComponentState &= ~unsigned(csDesigning);
    // Reaches the whole tree below this component, unlike SetLoading, which changes this one
    // alone.
    for (TComponent* c : FComponents)
        c->SetDesigning(Value);
}

void TComponent::SetLoading(bool Value)
{
    if (Value) {
        FComponentState |= csLoading | csReading;
        return;
    }
    // Read before the flags are cleared, so Loaded runs once for each load and already sees the
    // component as no longer loading.
    const bool wasLoading = FComponentState & csLoading;
    FComponentState &= ~unsigned(csLoading | csReading);
    if (wasLoading)
        Loaded();
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TCollectionItem, TPersistent)

TCollectionItem::TCollectionItem(TCollection* Collection)
{
    SetCollection(Collection);
}

TCollectionItem::~TCollectionItem()
{
    // Needed when an item is deleted directly. The collection's own Delete and destructor clear
    // FCollection first, so they do not come through here.
    if (FCollection && !FCollection->FDestroying)
        FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* Value)
{
    if (FCollection == Value)
        return;
    if (FCollection)
        FCollection->RemoveItem(this);
    if (Value)
        Value->InsertItem(this, -1);
}

int TCollectionItem::Index() const
{
    if (!FCollection)
        return -1;
    const auto& items = FCollection->FItems;
    const auto it = std::find(items.begin(), items.end(), this);
    return it == items.end() ? -1 : int(it - items.begin());
}

void TCollectionItem::SetIndex(int Value)
{
    const int current = Index();
    // A negative position is ignored, whereas one past the end is cut to the last place.
    if (current < 0 || Value == current || Value < 0)
        return;
    auto& items = FCollection->FItems;
    Value = std::min(Value, int(items.size()) - 1);
    items.erase(items.begin() + current);
    items.insert(items.begin() + Value, this);
    Changed(true);
}

TPersistent* TCollectionItem::GetOwner() const
{
    return FCollection;
}

QString TCollectionItem::GetNamePath() const
{
    if (!FCollection)
        return ClassName();
    return QStringLiteral("%1[%2]").arg(FCollection->GetNamePath()).arg(Index());
}

void TCollectionItem::Changed(bool AllItems)
{
    // During an update nothing is recorded about the item; EndUpdate later reports that everything
    // changed.
    if (FCollection && FCollection->FUpdateCount == 0)
        FCollection->Update(AllItems ? nullptr : this);
}

DUZ_IMPLEMENT_CLASS(TCollection, TPersistent)

TCollection::TCollection(const TClassInfo& ItemClass) : FItemClass(&ItemClass) {}

TCollection::~TCollection()
{
    FUpdateCount = 1;
    FDestroying = true;
    for (TCollectionItem* item : FItems) {
        // Without this the item's destructor could reach back into the list that is being walked.
        item->FCollection = nullptr;
        delete item;
    }
    FItems.clear();
}

TCollectionItem* TCollection::Add()
{
    return Insert(Count());
}

TCollectionItem* TCollection::Insert(int Index)
{
    auto* item = dynamic_cast<TCollectionItem*>(CreateObject(*FItemClass));
    if (!item)
        throw EDuzError(QStringLiteral("Cannot create an item of class %1").arg(FItemClass->ClassName()));
    InsertItem(item, Index);
    return item;
}

void TCollection::AddItem(TCollectionItem* Item, int Index)
{
    if (!Item)
        return;
    // The item leaves its old collection first, even if that is this one, so Index counts places
    // in the list without it.
    if (Item->FCollection)
        Item->FCollection->RemoveItem(Item);
    InsertItem(Item, Index);
}

void TCollection::InsertItem(TCollectionItem* Item, int Index)
{
    // Anything out of range means the end, which is how the default of -1 appends.
    if (Index < 0 || Index > Count())
        Index = Count();
    FItems.insert(FItems.begin() + Index, Item);
    Item->FCollection = this;
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item)
{
    const auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it == FItems.end())
        return;
    Notify(Item, cnExtracting);
    // Searched for again because an override of Notify may have changed the list and made the
    // first iterator invalid.
    if (const auto again = std::find(FItems.begin(), FItems.end(), Item); again != FItems.end())
        FItems.erase(again);
    Item->FCollection = nullptr;
    Changed();
}

void TCollection::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    TCollectionItem* item = FItems[std::size_t(Index)];
    Notify(item, cnDeleting);
    FItems.erase(FItems.begin() + Index);
    // Keeps the item's destructor from calling RemoveItem, which would send a second notification.
    item->FCollection = nullptr;
    delete item;
    Changed();
}

void TCollection::Clear()
{
    if (FItems.empty())
        return;
    // Holds back the Update of each Delete, so clearing a hundred items reports one change. Taking
    // them from the end avoids shifting the rest.
    BeginUpdate();
    while (!FItems.empty())
        Delete(Count() - 1);
    EndUpdate();
}

void TCollection::Extract(TCollectionItem* Item)
{
    if (Item && Item->FCollection == this)
        RemoveItem(Item);
}

void TCollection::BeginUpdate()
{
    ++FUpdateCount;
}

void TCollection::EndUpdate()
{
    // Nested updates count down, 2 to 1 to 0, and only at 0 does Changed reach Update. A surplus
    // call does not take the count below zero.
    if (FUpdateCount > 0)
        --FUpdateCount;
    Changed();
}

void TCollection::Changed()
{
    if (FUpdateCount == 0)
        Update(nullptr);
}

void TCollection::Assign(const TPersistent* Source)
{
    const auto* source = dynamic_cast<const TCollection*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    // Assigning a collection to itself would clear the items it is about to copy.
    if (source == this)
        return;
    BeginUpdate();
    {
        // Runs EndUpdate even if an item's Assign throws, so the count stays balanced; the items
        // copied so far then remain.
        const ScopeExit restore([&] { EndUpdate(); });
        Clear();
        for (int i = 0; i < source->Count(); ++i)
            Add()->Assign(source->Items(i));
    }
}

QString TCollection::GetNamePath() const
{
    if (TPersistent* owner = GetOwner())
        return owner->GetNamePath() + QStringLiteral(".Items");
    return ClassName();
}

DUZ_IMPLEMENT_CLASS(TOwnedCollection, TCollection)

}  // namespace duz
