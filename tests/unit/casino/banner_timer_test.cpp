// The result banners ease toward their goal counted in frames, and the table's interval timer
// ticks on the first poll past its interval, never catching up.
#include <gtest/gtest.h>

#include "casino/banner.h"
#include "casino/cards.h"
#include "casino/timer.h"
#include "platform/clock.h"

namespace {

TEST(ResultBanner, FadesInOverAboutTwentyFramesWithASmallOvershoot) {
    auto banner = TButton::Create("Win", nullptr, nullptr);
    banner->Pos = {400, 300, 0, 1, 1, 0};
    banner->Goal = {400, 300, 0, 1, 1, 1};
    float peak = 0;
    std::vector<float> alpha;
    for (int frame = 1; frame <= 60; ++frame) {
        banner->Update();
        alpha.push_back(banner->Pos[5]);
        peak = std::max(peak, banner->Pos[5]);
    }
    EXPECT_NEAR(alpha[12], 0.85f, 0.03f) << "after 13 frames";
    EXPECT_NEAR(alpha[18], 1.0f, 0.03f) << "after 19 frames";
    EXPECT_NEAR(peak, 1.03f, 0.01f);
    EXPECT_NEAR(alpha.back(), 1.0f, 0.002f);
    // The glow eases toward its own goal, which stays transparent.
    EXPECT_NEAR(banner->GlowPos[3], 1.0f, 0.01f);
    EXPECT_EQ(banner->GlowPos[5], 0.0f);
}

TEST(ResultBanner, CardsEaseByTheSameRule) {
    TCard card;
    card.Pos = {800, 0, -90, 0, 0, 0};
    card.Goal = {350, 400, 0, 1, 1, 1};
    card.Update();
    // Speed: 2 x (distance - 0) / 64 in the first frame.
    EXPECT_FLOAT_EQ(card.Pos[0], 800.0f - 450.0f / 32.0f);
    EXPECT_FLOAT_EQ(card.Pos[2], -90.0f + 90.0f / 32.0f);
}

TEST(IntervalTimer, TicksOnTheFirstPollPastItsInterval) {
    sys::ManualClock clock(1000);
    auto timer = TTimer::Create(300);
    int ticks = 0;
    int tickedAt = 0;
    for (int t = 0; t <= 400 && ticks == 0; t += 25) {
        clock.Set(1000 + t);
        if (timer->Tick() == 1) {
            ++ticks;
            tickedAt = t;
        }
    }
    EXPECT_EQ(tickedAt, 325) << "the first poll at least 301 ms after the start";
    EXPECT_EQ(timer->Tick(), 0) << "once only, even polled again in the same millisecond";
    clock.Set(1000 + 325 + 300);
    EXPECT_EQ(timer->Tick(), 0);
    clock.Advance(1);
    EXPECT_EQ(timer->Tick(), 1);
    // Ten seconds later: one tick at once, and the next interval counts from there.
    clock.Advance(10000);
    EXPECT_EQ(timer->Tick(), 1);
    EXPECT_EQ(timer->Tick(), 0);
    clock.Advance(300);
    EXPECT_EQ(timer->Tick(), 0);
    clock.Advance(1);
    EXPECT_EQ(timer->Tick(), 1);
    EXPECT_EQ(timer->Ticks, 4);
}

} // namespace
