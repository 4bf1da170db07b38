/*
 * Draws random integers and doubles from one generator shared by the whole program. SeedRnd
 * restarts it, and each draw advances it, so the results depend on the seed and on the order of
 * draws. A script, when set, answers Rand in the generator's place; Rnd does not consult it.
 */
#include "platform/random.h"
#include "platform/random_script.h"

#include <cmath>
#include <utility>

namespace sys {

namespace {

// xoshiro256** seeded through splitmix64: small, fast, and ours, so a seed gives the same
// sequence with every compiler and standard library.
struct Generator {
    uint64_t s[4];
    uint64_t seed;
};

uint64_t SplitMix64(uint64_t &x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie between 1 and 63, as a shift by 64 is undefined.
uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// The generator would stay at zero forever from an all-zero state. SplitMix64 maps the four
// different counter values to four different words, so at most one of them is zero.
void Seed(Generator &g, uint64_t seed) {
    g.seed = seed;
    uint64_t x = seed;
    for (uint64_t &word : g.s) {
        word = SplitMix64(x);
    }
}

Generator &State() {
    static Generator g = [] {
        Generator fresh{};
        Seed(fresh, 0x4B6F7276616E65ull);
        return fresh;
    }();
    return g;
}

uint64_t Next() {
    uint64_t *s = State().s;
    const uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 45);
    return result;
}

// A uniform number in [0, range) without modulo bias (Lemire's multiply-and-reject).
uint64_t Below(uint64_t range) {
    unsigned __int128 m = static_cast<unsigned __int128>(Next()) * range;
    uint64_t low = static_cast<uint64_t>(m);
    if (low < range) {
        // This is 2^64 mod range, the count of surplus values to redraw: for a range of 6 it is 4.
        // The slow division runs only when low is below range, since the threshold is always
        // smaller than range.
        const uint64_t threshold = (0 - range) % range;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(Next()) * range;
            low = static_cast<uint64_t>(m);
        }
    }
    return static_cast<uint64_t>(m >> 64);
}

std::function<int(int, int)> &Script() {
    static std::function<int(int, int)> script;
    return script;
}

} // namespace

// An empty function hands Rand back to the generator.
void SetRandScript(std::function<int(int lo, int hi)> script) {
    Script() = std::move(script);
}

void SeedRnd(uint64_t seed) {
    Seed(State(), seed);
}

uint64_t RndSeed() {
    return State().seed;
}

// Both ends are included and may come in either order. A scripted value is clamped into the range
// and leaves the generator where it was.
int Rand(int lo, int hi) {
    if (lo > hi) {
        const int t = lo;
        lo = hi;
        hi = t;
    }
    if (const std::function<int(int, int)> &script = Script()) {
        const int drawn = script(lo, hi);
        return drawn < lo ? lo : (drawn > hi ? hi : drawn);
    }
    // Widened to 64 bits because the full int range holds 2^32 values. Rand(1, 6) gives a range of
    // 6, and Below then adds 0 to 5 to lo.
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(Below(range)));
}

double Rnd() {
    // The top 53 bits fill a double's precision exactly, so the result runs from 0 to 1 - 2^-53
    // and never reaches 1.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

double Rnd(double lo, double hi) {
    const double r = lo + (hi - lo) * Rnd();
    // Rounding can land exactly on hi for some bounds; the range is half-open.
    return (r >= hi && hi > lo) ? std::nextafter(hi, lo) : r;
}

} // namespace sys
