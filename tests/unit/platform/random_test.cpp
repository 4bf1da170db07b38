/*
 * Checks the seeded random source behind sys::SeedRnd, sys::Rand and sys::Rnd. The generator is
 * shared state, so each test seeds it first and then relies on the order of its draws.
 * Repeatability is tested by comparing whole sequences, ranges and spread by drawing many values.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "platform/random.h"

namespace {

TEST(Random, SameSeedSameSequence) {
    auto draw = [](uint64_t seed) {
        sys::SeedRnd(seed);
        std::vector<double> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(sys::Rand(-1000, 1000));
            values.push_back(sys::Rnd());
        }
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    sys::SeedRnd(42);
    EXPECT_EQ(sys::RndSeed(), 42u);
}

TEST(Random, KnownSequenceForASeed) {
    // Pinned so a change of generator or mapping, which would change every seeded race,
    // cannot go unnoticed.
    sys::SeedRnd(2026);
    std::array<int, 8> values{};
    for (int &v : values) {
        v = sys::Rand(1, 100);
    }
    EXPECT_EQ(values, (std::array<int, 8>{58, 29, 82, 90, 82, 79, 84, 83}));
}

TEST(Random, RandStaysInItsClosedRange) {
    sys::SeedRnd(7);
    struct Case {
        int lo;
        int hi;
    };
    // {6, 1} shows that the bounds may come in either order, {5, 5} that a range may hold one
    // value, and {INT_MIN, INT_MAX} that a span too wide for int still works.
    const Case cases[] = {{1, 6}, {6, 1}, {-3, 3}, {5, 5}, {0, 1}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        const int lo = std::min(c.lo, c.hi);
        const int hi = std::max(c.lo, c.hi);
        bool sawLo = false;
        bool sawHi = false;
        for (int i = 0; i < 2000; ++i) {
            const int v = sys::Rand(c.lo, c.hi);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            sawLo = sawLo || v == lo;
            sawHi = sawHi || v == hi;
        }
        // Widened first, because INT_MAX - INT_MIN overflows int. Only narrow ranges can be
        // expected to hit both ends in 2000 draws.
        if (static_cast<int64_t>(hi) - lo < 100) {
            EXPECT_TRUE(sawLo && sawHi) << "both bounds are reachable";
        }
    }
    for (int i = 0; i < 1000; ++i) {
        const int v = sys::Rand(3);
        ASSERT_TRUE(v >= 1 && v <= 3);
    }
}

TEST(Random, RndIsHalfOpenAndRoughlyUniform) {
    sys::SeedRnd(99);
    std::array<int, 10> buckets{};
    for (int i = 0; i < 100000; ++i) {
        const double r = sys::Rnd();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        // 0.37 lands in bucket 3. A value of 1.0 would index past the array, so the assertion
        // above must come first.
        ++buckets[static_cast<size_t>(r * 10)];
    }
    for (int count : buckets) {
        EXPECT_NEAR(count, 10000, 600);
    }
    for (int i = 0; i < 1000; ++i) {
        const double r = sys::Rnd(-2.5, 4.0);
        ASSERT_GE(r, -2.5);
        ASSERT_LT(r, 4.0);
    }
}

} // namespace
