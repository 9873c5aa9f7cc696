/*
 * Draws integers and reals from one shared Mersenne Twister, seeded from the steady clock on first
 * use, so a fixed seed repeats the mixed sequence of both.
 */
#include "chart/engine/DuzRandom.h"

#include <chrono>
#include <random>

namespace duz {

namespace {
std::mt19937& Generator()
{
    static std::mt19937 generator(std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}
}  // namespace

void DuzRandSeed(std::uint32_t Seed)
{
    Generator().seed(Seed);
}

void DuzRandomize()
{
    DuzRandSeed(std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
}

int DuzRandom(int Limit)
{
    if (Limit <= 0)
        return 0;
    // Both bounds are inclusive: a Limit of 10 gives 0 to 9.
    return int(std::uniform_int_distribution<int>(0, Limit - 1)(Generator()));
}

double DuzRandomReal()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(Generator());
}

}  // namespace duz
