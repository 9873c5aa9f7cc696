// The chart library's one random generator (sample values, the clustering tool's seeds).
// Start-up seeds it from the clock; tests seed it to repeat a run.
#pragma once

#include <cstdint>

namespace duz {

void DuzRandSeed(std::uint32_t Seed);
// A new seed from the clock.
void DuzRandomize();
// An integer 0 .. Limit - 1 (0 for Limit <= 0).
int DuzRandom(int Limit);
// A real in [0, 1).
double DuzRandomReal();

}  // namespace duz
