// The windows' own state between events (a window's series, the last choice it showed, a
// guard while the program changes a control): kept here and nowhere else, so that one
// reset returns every window to what it is when the program starts.
#pragma once

#include <memory>
#include <new>

namespace windowstate {

class Slot {
public:
    virtual ~Slot() = default;
    virtual void Reset() = 0;
};

// Keeps the slot for good; ResetWindowStates() resets it.
void Register(Slot* slot);

}  // namespace windowstate

// The one state of type T, made (value-initialised) on first use. T is a type of the
// window's own, used for nothing else (mostly a struct in its unit's unnamed namespace),
// so that no two windows share one; its address stays the same across resets.
template <class T>
T& WindowState()
{
    struct Holder final : windowstate::Slot {
        T value{};
        void Reset() override
        {
            std::destroy_at(&value);
            ::new (static_cast<void*>(&value)) T{};
        }
    };
    static Holder* const holder = [] {
        auto* h = new Holder;
        windowstate::Register(h);
        return h;
    }();
    return holder->value;
}

// Every window state made so far back to its first value. The windows should be gone:
// a state may hold a window's series.
void ResetWindowStates();
