// A component's reference to another one that it watches: told of the other's
// destruction (Notification with opRemove), it forgets the reference there.
#pragma once
#include "chart/canvas/Persistent.h"

namespace duz {

// Points `ref` of `watcher` at `value` and watches value instead of the old target;
// false when ref pointed there already.
template <class T>
bool SetWatched(TComponent* watcher, T*& ref, T* value)
{
    if (ref == value)
        return false;
    if (ref)
        ref->RemoveFreeNotification(watcher);
    ref = value;
    if (ref)
        ref->FreeNotification(watcher);
    return true;
}

}  // namespace duz
