// A few small pictures drawn once and laid many times (soft shadows, rounded frames):
// each is found by a key of everything its pixels come from. Bounded: when full, the one
// used longest ago is drawn over. A hit allocates nothing.
#pragma once

#include <array>
#include <cstdint>

namespace duz {

template <class Key, class Sprite, int Capacity>
class TSpriteCache {
    static_assert(Capacity > 0);

public:
    // The sprite of K; when there is none, Make(Sprite&) makes it, in the place of the one
    // used longest ago when full (whose storage it may reuse).
    template <class MakeFn>
    const Sprite& Get(const Key& K, MakeFn&& Make)
    {
        // Marks repeat one frame many times over: the last one found is tried first.
        if (FLast < FCount && FEntries[FLast].K == K)
            return Touch(FLast);
        for (int i = 0; i < FCount; ++i)
            if (FEntries[i].K == K)
                return Touch(i);
        int slot = FCount;
        if (FCount < Capacity) {
            ++FCount;
        } else {
            slot = 0;
            for (int i = 1; i < Capacity; ++i)
                if (FEntries[i].Used < FEntries[slot].Used)
                    slot = i;
        }
        TEntry& e = FEntries[slot];
        e.K = K;
        Make(e.S);
        return Touch(slot);
    }

    int Count() const { return FCount; }

    void Clear()
    {
        for (int i = 0; i < FCount; ++i)
            FEntries[i] = TEntry{};
        FCount = 0;
        FLast = 0;
    }

private:
    struct TEntry {
        Key K{};
        Sprite S{};
        std::uint64_t Used = 0;
    };

    const Sprite& Touch(int I)
    {
        FEntries[I].Used = ++FClock;
        FLast = I;
        return FEntries[I].S;
    }

    std::array<TEntry, Capacity> FEntries{};
    int FCount = 0;
    int FLast = 0;
    std::uint64_t FClock = 0;
};

}  // namespace duz
