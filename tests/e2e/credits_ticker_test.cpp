// The credits pass by on the start screen as on-screen messages in the lower left, one line
// every five seconds of the game clock, and not on any other screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/credits.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/recording_backend.h"
#include "race/hud/screen_message.h"
#include "race/session/game_clock.h"
#include "race/session/main_loop.h"
#include "race/session/session_hooks.h"
#include "startup/launcher/launcher.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "zel/gui.h"

namespace {

class CreditsTicker : public kvtest::RecordingStartupTest {
protected:
    void SetUp() override {
        RecordingStartupTest::SetUp();
        ResetCredits();
    }
    void TearDown() override {
        ResetCredits();
        RecordingStartupTest::TearDown();
    }
    // The texts of the messages waiting or showing, in their order.
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        if (TScreenMessage::list)
            for (const auto &m : *TScreenMessage::list)
                texts.push_back(m->message);
        return texts;
    }
};

TEST_F(CreditsTicker, TheStartScreenShowsTheCreditsLineByLine) {
    WriteSettings("screenw=1024\r\nscreenh=768\r\nfullscreen=0\r\nlanguage=en\r\n");
    SetLauncherFrameHook([](int) { input::TestFeed().KeyPress(VKEY_RETURN); });
    ASSERT_EQ(RunStartupBody(), 0);
    ASSERT_GE(credits.size(), 2u);
    TScreenMessage::ClearAll();

    // Another screen: the clock passes five seconds and no line comes.
    zel_SetScreen(std::string("screen_settings"), 1);
    gStartTime -= 6000;
    DoDisplay();
    EXPECT_TRUE(Shown().empty());

    GetSessionHooks().setUpStartScreen();
    ASSERT_EQ(zel_ScreenName(), "screen_start");
    DoDisplay();
    ASSERT_EQ(Shown(), std::vector<std::string>{credits[0]});
    const TScreenMessage &first = *TScreenMessage::list->front();
    EXPECT_EQ(first.x, 1024 / 4);
    EXPECT_EQ(first.y, 768 - 78);
    EXPECT_EQ(first.fntsize, 1);
    EXPECT_EQ(first.delaytime, 3000);

    DoDisplay(); // the same second: nothing new
    EXPECT_EQ(Shown().size(), 1u);
    gStartTime -= 5100;
    DoDisplay();
    // The first line has ended by now and left the list; the second is on.
    EXPECT_EQ(Shown(), std::vector<std::string>{credits[1]});
}

} // namespace
