// The effects' fixed pools: order kept through removals at the front, in the middle and the run
// moving back to the array's start; a full pool turns new entries away.
#include <gtest/gtest.h>

#include <vector>

#include "car/surroundings/fixed_pool.h"

namespace {

std::vector<int> Items(const FixedPool<int, 4> &pool) {
    return std::vector<int>(pool.begin(), pool.end());
}

TEST(FixedPool, KeepsOrderThroughRemovalsAndTheRunMovingBack) {
    FixedPool<int, 4> pool;
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(pool.push_back(i));
    EXPECT_FALSE(pool.push_back(5)) << "full";
    EXPECT_EQ(Items(pool), (std::vector<int>{1, 2, 3, 4}));

    // The two oldest leave, then one from the middle.
    pool.update_and_remove_if([](int &v) { return v <= 2; });
    EXPECT_EQ(Items(pool), (std::vector<int>{3, 4}));
    EXPECT_TRUE(pool.push_back(5)) << "the run moves back to make room";
    EXPECT_TRUE(pool.push_back(6));
    EXPECT_TRUE(pool.full());
    EXPECT_EQ(Items(pool), (std::vector<int>{3, 4, 5, 6}));
    pool.update_and_remove_if([](int &v) {
        v *= 10;
        return v == 40;
    });
    EXPECT_EQ(Items(pool), (std::vector<int>{30, 50, 60}));
    EXPECT_EQ(pool[1], 50);

    pool.pop_front();
    EXPECT_EQ(Items(pool), (std::vector<int>{50, 60}));
    pool.swap_remove(0);
    EXPECT_EQ(Items(pool), (std::vector<int>{60}));
    pool.update_and_remove_if([](int &) { return true; });
    EXPECT_TRUE(pool.empty());
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(pool.push_back(i)) << "an emptied pool has its whole room again";
}

} // namespace
