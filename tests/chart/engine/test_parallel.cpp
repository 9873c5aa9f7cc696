// The parallel loop: every index exactly once, on a real pool; a failing body ends its worker.
#include "chart/engine/ParallelFor.h"

#include <QRegularExpression>

#include <cstdlib>
#include <sys/mman.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace duz {
namespace {

struct RangeCase {
    int min, max, threads;
};

class ParallelRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ParallelRanges, EveryIndexRunsExactlyOnce)
{
    const RangeCase c = GetParam();
    const int n = std::max(0, c.max - c.min + 1);
    std::vector<std::atomic<int>> hits(std::size_t(n + 2));
    TDuzCPU::ParallelFor(c.min, c.max, c.threads, [&](int i) {
        ASSERT_GE(i, c.min);
        ASSERT_LE(i, c.max);
        hits[std::size_t(i - c.min)]++;
    });
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(hits[std::size_t(i)].load(), c.threads > 0 ? 1 : 0) << "index " << c.min + i;
}

INSTANTIATE_TEST_SUITE_P(Ranges, ParallelRanges,
                         ::testing::Values(RangeCase{5, 7, 4}, RangeCase{3, 3, 1}, RangeCase{0, 9999, 4},
                                           RangeCase{-10, 10, 3}, RangeCase{0, 5, 0}, RangeCase{7, 5, 4}));

TEST(ParallelFor, EmptyRangeCallsNothing)
{
    int calls = 0;
    TDuzCPU::ParallelFor(7, 5, 4, [&](int) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(ParallelFor, OneWorkerRunsInOrderOnTheCallingThread)
{
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    TDuzCPU::ParallelFor(2, 6, 1, [&](int i) {
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
    });
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 5, 6}));
    for (auto id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(ParallelFor, SeveralWorkersRunOnOtherThreadsAtTheSameTime)
{
    // Two bodies wait for each other: this finishes only when they really overlap.
    std::atomic<int> arrived{0};
    std::mutex lock;
    std::set<std::thread::id> ids;
    TDuzCPU::ParallelFor(0, 1, 2, [&](int) {
        {
            std::lock_guard<std::mutex> g(lock);
            ids.insert(std::this_thread::get_id());
        }
        arrived++;
        while (arrived.load() < 2)
            std::this_thread::yield();
    });
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids.count(std::this_thread::get_id()), 0u);
}

// A failing body ends its worker's run and stays there: the caller returns normally, and
// the other workers go on with the indexes left.
TEST(ParallelFor, AFailingBodyEndsItsWorkerOnly)
{
    std::vector<std::atomic<int>> hits(100);
    EXPECT_NO_THROW(TDuzCPU::ParallelFor(0, 99, 4, [&](int i) {
        hits[std::size_t(i)]++;
        if (i == 42)
            throw std::runtime_error("index 42 failed");
    }));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(hits[std::size_t(i)].load(), 1) << "index " << i;

    // Every body fails: each of the two workers runs its first index and stops.
    std::vector<std::atomic<int>> failed(10);
    EXPECT_NO_THROW(TDuzCPU::ParallelFor(0, 9, 2, [&](int i) {
        failed[std::size_t(i)]++;
        throw std::runtime_error("failed");
    }));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(failed[std::size_t(i)].load(), i < 2 ? 1 : 0) << "index " << i;
}

TEST(ParallelFor, FailureOnTheCallingThreadPathIsNotHidden)
{
    EXPECT_THROW(TDuzCPU::ParallelFor(0, 3, 1, [](int i) {
        if (i == 2)
            throw std::logic_error("x");
    }),
                 std::logic_error);
}

TEST(ParallelFor, DefaultWorkerCountFollowsTheProcessorsAvailable)
{
    const int n = TDuzCPU::NumberOfProcessors();
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 32);
    std::atomic<int> calls{0};
    TDuzCPU::ParallelFor(1, 50, [&](int) { calls++; });
    EXPECT_EQ(calls.load(), 50);
}

// What the program holds from the allocator: a block taken is counted, and given back it
// no longer is (address space merely reserved never counts).
TEST(ProcessorAndMemory, AllocatedMemoryFollowsWhatTheProgramHolds)
{
    constexpr std::int64_t block = 32 << 20;
    const std::int64_t before = TDuzCPU::TotalMemoryAllocated();
    EXPECT_GT(before, 0);
    auto* held = static_cast<char*>(std::malloc(block));
    ASSERT_NE(held, nullptr);
    const std::int64_t holding = TDuzCPU::TotalMemoryAllocated();
    EXPECT_GE(holding - before, block);
    std::free(held);
    EXPECT_LT(TDuzCPU::TotalMemoryAllocated(), holding - block / 2);

    void* reserved = mmap(nullptr, block, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(reserved, MAP_FAILED);
    const std::int64_t mapped = TDuzCPU::TotalMemoryAllocated();
    munmap(reserved, block);
    EXPECT_LT(std::llabs(mapped - TDuzCPU::TotalMemoryAllocated()), block / 2) << "a mapping is no allocation";
}

TEST(ProcessorAndMemory, TheIdentifierNamesArchitectureFamilyModelAndStepping)
{
    const QString id = TDuzCPU::Identifier();
    if (id.isEmpty())
        GTEST_SKIP() << "no processor family in /proc/cpuinfo";
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\S+ Family \\d+ Model \\d+ Stepping \\d+$")).match(id).hasMatch())
        << id.toStdString();
}

}  // namespace
}  // namespace duz
