// The global operator new replaced to count allocations, so that a benchmark can report
// how many a drawing makes. Memory still comes from malloc; the count is relaxed atomic
// so that threaded benchmarks stay correct and the overhead stays a few nanoseconds.
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> allocations{0};

void* CountedAllocate(std::size_t Size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(Size ? Size : 1))
        return p;
    throw std::bad_alloc();
}

void* CountedAllocateAligned(std::size_t Size, std::align_val_t Alignment)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = std::size_t(Alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (Size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded ? rounded : align))
        return p;
    throw std::bad_alloc();
}

}  // namespace

namespace benchsupport {

std::uint64_t AllocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace benchsupport

void* operator new(std::size_t Size)
{
    return CountedAllocate(Size);
}

void* operator new[](std::size_t Size)
{
    return CountedAllocate(Size);
}

void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
    try {
        return CountedAllocate(Size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept
{
    try {
        return CountedAllocate(Size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new(std::size_t Size, std::align_val_t Alignment)
{
    return CountedAllocateAligned(Size, Alignment);
}

void* operator new[](std::size_t Size, std::align_val_t Alignment)
{
    return CountedAllocateAligned(Size, Alignment);
}

void operator delete(void* P) noexcept
{
    std::free(P);
}

void operator delete[](void* P) noexcept
{
    std::free(P);
}

void operator delete(void* P, std::size_t) noexcept
{
    std::free(P);
}

void operator delete[](void* P, std::size_t) noexcept
{
    std::free(P);
}

void operator delete(void* P, std::align_val_t) noexcept
{
    std::free(P);
}

void operator delete[](void* P, std::align_val_t) noexcept
{
    std::free(P);
}

void operator delete(void* P, std::size_t, std::align_val_t) noexcept
{
    std::free(P);
}

void operator delete[](void* P, std::size_t, std::align_val_t) noexcept
{
    std::free(P);
}
