#include "core/WindowStates.h"

#include <mutex>
#include <vector>

namespace windowstate {

namespace {

struct Slots {
    std::mutex lock;
    std::vector<Slot*> list;
};

Slots& AllSlots()
{
    // Never destroyed: a state may be reached while other statics are destroyed.
    static Slots* const all = new Slots;
    return *all;
}

}  // namespace

void Register(Slot* slot)
{
    Slots& all = AllSlots();
    std::lock_guard guard(all.lock);
    all.list.push_back(slot);
}

}  // namespace windowstate

void ResetWindowStates()
{
    windowstate::Slots& all = windowstate::AllSlots();
    std::vector<windowstate::Slot*> list;
    {
        std::lock_guard guard(all.lock);
        list = all.list;
    }
    for (windowstate::Slot* slot : list)
        slot->Reset();
}
