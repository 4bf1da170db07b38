/*
 * Checks that the millisecond clock and the delay follow a replaceable time source, and that the
 * date and time texts have a fixed shape. Manual clocks nest, and the real clock returns once the
 * outermost is gone.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/clock.h"

namespace {

TEST(Clock, ManualClockDrivesMillisecsAndDelay) {
    {
        sys::ManualClock clock(1000);
        EXPECT_EQ(sys::Millisecs(), 1000);
        clock.Advance(25);
        EXPECT_EQ(sys::Millisecs(), 1025);
        sys::Delay(5000); // must not sleep
        EXPECT_EQ(sys::Millisecs(), 6025);
        {
            sys::ManualClock inner(7);
            sys::Delay(3);
            EXPECT_EQ(sys::Millisecs(), 10);
        }
        EXPECT_EQ(sys::Millisecs(), 6025) << "the outer clock is back when the inner one goes";
        // A negative delay must not turn the clock back.
        sys::Delay(-10);
        EXPECT_EQ(clock.Now(), 6025);
    }
    // The real clock again: it moves forward and Delay really waits.
    const int before = sys::Millisecs();
    sys::Delay(20);
    EXPECT_GE(sys::Millisecs() - before, 20);
}

TEST(Clock, ReplaceableSource) {
    int ticks = 40;
    // The lambda reads ticks by reference, so the source must be reset before ticks goes out of
    // scope.
    sys::SetClockSource([&] { return ticks; });
    EXPECT_EQ(sys::Millisecs(), 40);
    ticks = 65;
    EXPECT_EQ(sys::Millisecs(), 65);
    sys::SetClockSource(nullptr);
    EXPECT_GE(sys::Millisecs(), 0);
}

TEST(Clock, DateAndTimeTexts) {
    EXPECT_TRUE(std::regex_match(sys::CurrentDate(),
                                 std::regex("[0-3][0-9] (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [0-9]{4}")))
        << sys::CurrentDate();
    // Seconds may reach 60, for a leap second.
    EXPECT_TRUE(std::regex_match(sys::CurrentTime(), std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")))
        << sys::CurrentTime();
}

} // namespace
