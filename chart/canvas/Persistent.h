// Persistent objects, components and collections of the chart object model.
//
// - TPersistent: an object with published properties that can copy itself (Assign) and
//   add stored values of its own to a property stream (DefineProperties).
// - TComponent: a named persistent object with an owner. The owner destroys what it
//   owns; components told of each other by FreeNotification hear of each other's
//   destruction through Notification(..., opRemove). An owner finds its components by
//   name at once, so reading a chart of thousands of series stays linear.
// - TCollection / TCollectionItem: an ordered list of persistent items of one class.
#pragma once

#include "chart/canvas/DuzObject.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace duz {

class TReader;
class TWriter;

// What a persistent object adds to a property stream besides its published properties
// (its "defined properties").
class TFiler {
public:
    virtual ~TFiler() = default;
    // HasData false: nothing is written for this value.
    virtual void DefineProperty(const QString& name, const std::function<void(TReader&)>& readData,
                                const std::function<void(TWriter&)>& writeData, bool hasData) = 0;
    virtual void DefineBinaryProperty(const QString& name,
                                      const std::function<void(QIODevice&)>& readData,
                                      const std::function<void(QIODevice&)>& writeData,
                                      bool hasData) = 0;
};

class TPersistent : public TObject {
    DUZ_CLASS(TPersistent)
public:
    TPersistent() = default;

    // Copies the settings of Source into this object. The base asks Source to assign
    // itself to this object (AssignTo), which fails for unrelated classes.
    virtual void Assign(const TPersistent* Source);
    // The object that owns this one in the object tree (for name paths), if any.
    virtual TPersistent* GetOwner() const { return nullptr; }
    virtual QString GetNamePath() const;

    // Stored values of the object's own (see TFiler).
    virtual void DefineProperties(TFiler& Filer) {}

protected:
    virtual void AssignTo(TPersistent* Dest) const;
    [[noreturn]] void AssignError(const TPersistent* Source) const;
};

// Helpers for setters: store and report whether the value changed.
template <class T, class V>
inline bool DuzSetValue(T& field, const V& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag : unsigned {
    csLoading = 1u << 0,
    csReading = 1u << 1,
    csWriting = 1u << 2,
    csDestroying = 1u << 3,
    csDesigning = 1u << 4,
    csFreeNotification = 1u << 5,
};
using TComponentState = unsigned;

class TComponent : public TPersistent {
    DUZ_CLASS(TComponent)
    DUZ_PUBLISH
public:
    explicit TComponent(TComponent* AOwner);
    // Tells every component on the free-notification list, destroys the owned
    // components (unless a descendant did so already) and leaves the owner.
    ~TComponent() override;

    QString Name() const { return FName; }
    // Names are unique among the components of one owner (case-insensitively);
    // a clash raises EDuzError.
    virtual void SetName(const QString& NewName);

    TComponent* Owner() const { return FOwner; }
    TPersistent* GetOwner() const override { return FOwner; }
    QString GetNamePath() const override { return FName; }

    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int Index) const { return FComponents[std::size_t(Index)]; }
    int ComponentIndex() const;
    // Moves the component to Index in its owner's list (the order a designer stores them in).
    void SetComponentIndex(int Index);
    TComponent* FindComponent(const QString& AName) const;

    void InsertComponent(TComponent* AComponent);  // takes ownership
    void RemoveComponent(TComponent* AComponent);  // gives ownership up (not destroyed)
    // Destroys the owned components now (call from a descendant's destructor when the
    // components' destruction must see the descendant still whole).
    void DestroyComponents();
    void Destroying() { FComponentState |= csDestroying; }

    // Asks to be told (Notification opRemove) when AComponent is destroyed; both sides
    // are told of each other.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    TComponentState ComponentState() const { return FComponentState; }
    void SetDesigning(bool Value);
    void SetLoading(bool Value);  // csLoading + csReading; Loaded() runs when cleared

    std::intptr_t Tag() const { return FTag; }
    void SetTag(std::intptr_t Value) { FTag = Value; }

    // The components a stream writes as children of this one, in order (the chart: its
    // series, tools and animations). Root is the stream's root component.
    virtual void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {}
    // A child read from a stream: the reader asks its parent to adopt it.
    virtual void SetChildOrder(TComponent* Child, int Order) {}
    virtual void SetParentComponent(TComponent* Value) {}
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual bool HasParent() const { return false; }

protected:
    // opInsert / opRemove of AComponent. An insertion is told to the new owner alone; a
    // removal the base forgets from the free-notification list and passes on to every
    // owned component.
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    virtual void Loaded() {}
    virtual void ValidateRename(TComponent* AComponent, const QString& CurName, const QString& NewName);

private:
    void Remove(TComponent* AComponent);
    void Insert(TComponent* AComponent);

    struct TNameIndex;
    void IndexName(TComponent* AComponent);
    void UnindexName(TComponent* AComponent);

    QString FName;
    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::unique_ptr<TNameIndex> FNames;  // the named components, by case-folded name
    std::vector<TComponent*> FFreeNotifies;
    TComponentState FComponentState = 0;
    std::intptr_t FTag = 0;
};

class TCollection;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent {
    DUZ_CLASS(TCollectionItem)
public:
    explicit TCollectionItem(TCollection* Collection = nullptr);
    ~TCollectionItem() override;  // leaves its collection

    TCollection* Collection() const { return FCollection; }
    void SetCollection(TCollection* Value);
    int Index() const;
    void SetIndex(int Value);
    TPersistent* GetOwner() const override;
    QString GetNamePath() const override;
    virtual QString GetDisplayName() const { return ClassName(); }

protected:
    // Tells the collection that this item (or, with AllItems, every item) changed.
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
};

class TCollection : public TPersistent {
    DUZ_CLASS(TCollection)
public:
    explicit TCollection(const TClassInfo& ItemClass);
    ~TCollection() override;  // destroys the items

    const TClassInfo& ItemClass() const { return *FItemClass; }
    int Count() const { return int(FItems.size()); }
    TCollectionItem* Items(int Index) const { return FItems[std::size_t(Index)]; }
    TCollectionItem* operator[](int Index) const { return Items(Index); }

    // A new item of the item class at the end (or at Index).
    TCollectionItem* Add();
    TCollectionItem* Insert(int Index);
    // Adds an item created elsewhere (the collection takes ownership).
    void AddItem(TCollectionItem* Item, int Index = -1);
    void Delete(int Index);
    void Clear();
    // Hands the item over to the caller (not destroyed).
    void Extract(TCollectionItem* Item);

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // Clears and adds a copy of every item of Source (another collection).
    void Assign(const TPersistent* Source) override;
    QString GetNamePath() const override;

protected:
    // Item == nullptr: everything changed. Runs when not inside BeginUpdate/EndUpdate.
    virtual void Update(TCollectionItem* Item) {}
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action) {}
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item, int Index);
    void RemoveItem(TCollectionItem* Item);

    const TClassInfo* FItemClass;
    std::vector<TCollectionItem*> FItems;
    int FUpdateCount = 0;
    bool FDestroying = false;
};

// A collection that knows the persistent object it belongs to.
class TOwnedCollection : public TCollection {
    DUZ_CLASS(TOwnedCollection)
public:
    TOwnedCollection(TPersistent* AOwner, const TClassInfo& ItemClass)
        : TCollection(ItemClass), FOwner(AOwner)
    {
    }
    TPersistent* GetOwner() const override { return FOwner; }

private:
    TPersistent* FOwner;
};

}  // namespace duz
