#pragma once
// The one seedable random source of the game. Everything random goes through it so that a
// seeded run repeats exactly.
#include <cstdint>

namespace sys {

void SeedRnd(uint64_t seed);
uint64_t RndSeed();
// A whole number in the closed range [lo, hi] (the bounds may come in either order).
int Rand(int lo, int hi);
inline int Rand(int hi) {
    return Rand(1, hi);
}
// A float in [0, 1), or in [lo, hi).
double Rnd();
double Rnd(double lo, double hi);

} // namespace sys
