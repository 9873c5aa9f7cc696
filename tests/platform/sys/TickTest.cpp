/*
 * Checks the 32-bit and 64-bit millisecond counters against each other, then checks that the wide
 * one does not step back between readings and moves on over a real sleep.
 */
#include "platform/sys/Tick.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(Tick, ThirtyTwoBitCounterIsTheLowPartOfTheWideOne)
{
    // Read both around each other so a millisecond step in between is tolerated.
    const std::uint64_t before = GetTickCount64();
    const std::uint32_t narrow = GetTickCount();
    const std::uint64_t after = GetTickCount64();
    // Unsigned subtraction wraps modulo 2^32, so the difference stays right even if the low half
    // rolls over between the readings.
    const std::uint32_t sinceBefore = narrow - static_cast<std::uint32_t>(before);
    EXPECT_LE(sinceBefore, static_cast<std::uint32_t>(after - before));
}

TEST(Tick, NeverRunsBackwardsAndAdvances)
{
    const std::uint64_t start = GetTickCount64();
    std::uint64_t last = start;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t now = GetTickCount64();
        ASSERT_GE(now, last);
        last = now;
    }
    QThread::msleep(30);
    EXPECT_GE(GetTickCount64() - start, 25u);
}

}  // namespace
