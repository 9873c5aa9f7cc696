// System tick counter in milliseconds, for durations and estimates.
#pragma once
#include <cstdint>

// Milliseconds of a monotonic clock; wraps around after about 49.7 days like the
// 32-bit counter it replaces, so differences must be taken in std::uint32_t.
std::uint32_t GetTickCount();
// The same clock without the wrap.
std::uint64_t GetTickCount64();
