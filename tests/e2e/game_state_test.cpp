// A whole start, then the game state reset: every gadget reference the screens bound or made is
// null (none left pointing at a freed gadget, which ASan would catch on the next start), what the
// owners loaded is released, and a second start in the same process binds the same references.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "career/season/hub_gadgets.h"
#include "casino/casino_screens.h"
#include "casino/roulette.h"
#include "config/font_text.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/front_gadgets.h"
#include "online/online.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/hud/race_panels.h"
#include "race/session/radio.h"
#include "startup/game_state.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "track/track.h"
#include "zel/gadget_binding.h"
#include "zel/gadgets/button.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

class GameState : public kvtest::DisplayStartupTest {
protected:
    void SetUp() override {
        DisplayStartupTest::SetUp();
        if (IsSkipped())
            return;
        WriteSettings("screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=en\r\n");
        SetLauncherFrameHook([](int pass) {
            if (pass == 1) {
                input::TestFeed().KeyPress(VKEY_RETURN);
                input::TestFeed().KeyRelease(VKEY_RETURN);
            }
        });
    }

    // Every recorded reference (skin and code-made) with the name it was recorded under.
    static std::vector<GadgetBinding> Recorded() {
        std::vector<GadgetBinding> all = GadgetBindings();
        all.insert(all.end(), MadeGadgets().begin(), MadeGadgets().end());
        return all;
    }
};

TEST_F(GameState, ResetNullsEveryReferenceAndReleasesWhatTheOwnersLoaded) {
    ASSERT_EQ(RunStartupBody(), 0);
    const std::vector<GadgetBinding> before = Recorded();
    ASSERT_GT(GadgetBindings().size(), 190u);
    ASSERT_GT(MadeGadgets().size(), 50u);
    for (const GadgetBinding &b : before) {
        ASSERT_NE(b.Current(), nullptr) << b.reference;
    }
    // A sample from every owner, each loaded by the start.
    const std::vector<std::pair<const char *, bool (*)()>> loaded = {
        {"front-end background", [] { return static_cast<bool>(img_Bg); }},
        {"click sound", [] { return static_cast<bool>(snd_Click); }},
        {"speedometer", [] { return static_cast<bool>(img_Speedo); }},
        {"radio channel", [] { return static_cast<bool>(chn_Radio); }},
        {"cash picture", [] { return static_cast<bool>(imgCash); }},
        {"casino background", [] { return static_cast<bool>(imgBg_Casino); }},
        {"blackjack game", [] { return static_cast<bool>(gameBlackJack); }},
        {"roulette game", [] { return static_cast<bool>(gameRoulette); }},
        {"track object", [] { return static_cast<bool>(track); }},
        {"small font", [] { return static_cast<bool>(fnt_Small); }},
    };
    for (const auto &[what, held] : loaded) {
        EXPECT_TRUE(held()) << what << " before the reset";
    }

    ResetGameState();

    for (const GadgetBinding &b : before) {
        EXPECT_EQ(b.Current(), nullptr) << b.reference << " still points at a freed gadget";
    }
    EXPECT_TRUE(GadgetBindings().empty());
    EXPECT_TRUE(MadeGadgets().empty());
    for (const auto &[what, held] : loaded) {
        EXPECT_FALSE(held()) << what << " after the reset";
    }
    EXPECT_EQ(gVersion, "v1.34");
    EXPECT_EQ(TOnline::netstatus, 0);
    EXPECT_TRUE(radioqueue.empty());
    EXPECT_EQ(zel_GUI::gScreens.size(), 0u);
}

TEST_F(GameState, ASecondStartAfterTheResetBindsTheSameReferences) {
    ASSERT_EQ(RunStartupBody(), 0);
    std::vector<std::string> first;
    for (const GadgetBinding &b : Recorded()) {
        first.push_back(b.reference + " " + b.path);
    }
    // The launcher hook and the stop before the front-end loop are the test's, not the game's:
    // they outlive the reset.
    ResetGameState();

    ASSERT_EQ(RunStartupBody(), 0);

    std::vector<std::string> second;
    for (const GadgetBinding &b : Recorded()) {
        second.push_back(b.reference + " " + b.path);
        EXPECT_NE(b.Current(), nullptr) << b.reference;
    }
    EXPECT_EQ(second, first);
    EXPECT_NE(btn_ExitGame, nullptr);
    EXPECT_EQ(btn_ExitGame->gParent, static_cast<zel_TGadget *>(pan_ExitGame));
    EXPECT_NE(can_Help, nullptr);
}

} // namespace
