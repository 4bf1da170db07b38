/*
 * Runs the credits on a fake clock and records what they would show. The fixture replaces two
 * hooks: the clock returns a number set by the test, and the message hook appends its arguments to
 * a queue. FrameAt sets the time and runs one DoCredits, so minutes pass without waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_hooks.h"
#include "config/credits.h"
#include "config/display.h"

namespace {

struct Queued {
    int x, y;
    std::string text;
    int duration, font, centre;
};

class CreditsTest : public ::testing::Test {
protected:
    void SetUp() override {
        credits.clear();
        ResetCredits();
        GetConfigHooks().gameClock = [this] { return now; };
        GetConfigHooks().screenMessage = [this](int x, int y, const std::string &text, int duration, int font,
                                                int centre) {
            queued.push_back({x, y, text, duration, font, centre});
        };
    }
    void TearDown() override {
        // The hooks hold lambdas that capture this fixture, so they must be gone before it is
        // destroyed.
        ResetConfigHooks();
        credits.clear();
        ResetCredits();
    }
    void FrameAt(int ms) {
        now = ms;
        DoCredits();
    }
    std::vector<Queued> queued;
    int now = 0;
};

TEST_F(CreditsTest, LoadsEveryLineOfTheBuiltInText) {
    LoadCredits();
    ASSERT_EQ(credits.size(), 23u);
    EXPECT_EQ(credits[0], "");
    EXPECT_EQ(credits[1], "Korvane");
    EXPECT_EQ(credits[21], "");
    EXPECT_EQ(credits[22], "");
    // A carriage return left at the end of a line would show that the text was split at the line
    // feed alone.
    for (const std::string &line : credits) {
        EXPECT_EQ(line.find('\r'), std::string::npos);
    }
}

TEST_F(CreditsTest, ShowsOneLineEveryFiveSecondsAndCycles) {
    credits = {"first", "", "third"};
    screenW = 1024;
    screenH = 768;
    // The wait must be longer than 5000 ms, counted from 0 after a reset, so 5001 is the first
    // time that shows a line.
    FrameAt(5000);
    EXPECT_TRUE(queued.empty());
    FrameAt(5001);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].text, "first");
    EXPECT_EQ(queued[0].x, 256);
    EXPECT_EQ(queued[0].y, 768 - 78);
    EXPECT_EQ(queued[0].duration, 3000);
    EXPECT_EQ(queued[0].font, 1);

    FrameAt(10001); // exactly 5000 later: not yet
    EXPECT_EQ(queued.size(), 1u);
    FrameAt(10002);
    FrameAt(15003);
    FrameAt(20004); // after the last entry, the first again
    ASSERT_EQ(queued.size(), 4u);
    EXPECT_EQ(queued[1].text, ""); // an empty line is a pause of one turn
    EXPECT_EQ(queued[2].text, "third");
    EXPECT_EQ(queued[3].text, "first");
    // The screen size is global and not covered by the fixture, so the test sets it back itself.
    screenW = 800;
    screenH = 600;
}

TEST_F(CreditsTest, AnEmptyListShowsNothing) {
    FrameAt(60000);
    EXPECT_TRUE(queued.empty());
}

} // namespace
