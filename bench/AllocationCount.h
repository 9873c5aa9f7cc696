// The number of C++ heap allocations (operator new) made so far in this process, counted
// by the replaced global operator new of bench/AllocationCount.cpp.
#pragma once

#include <cstdint>

namespace benchsupport {

std::uint64_t AllocationCount();

}  // namespace benchsupport
