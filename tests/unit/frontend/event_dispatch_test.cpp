// The replay buttons of the pause menu and of the results watch the session back, each only at
// full alpha: the screens dim them on the grid and online, where there is nothing to watch.
#include <gtest/gtest.h>

#include "frontend/event_dispatch.h"
#include "race/hud/race_panels.h"
#include "race/session/session_hooks.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

class ReplayButtons : public ::testing::Test {
protected:
    void SetUp() override {
        zel_ResetToolkit();
        ResetSessionHooks();
        GetSessionHooks().replay = [this] { ++replays; };
        zel_TScreen *screen = zel_CreateScreen("screen_racepaused", "race");
        zel_TPanel *panel = zel_CreatePanel("pan_racepaused", 250, 170, 300, 250, nullptr);
        screen->AddPanel(panel);
        btn_RacePausedReplay = zel_CreateButton("btn_replay", "", 10, 160, 280, 30, panel);
        btn_RaceInfoReplay = zel_CreateButton("btn_replay", "", 10, 200, 280, 30, panel);
    }
    void TearDown() override {
        ResetSessionHooks();
        zel_ResetToolkit();
        RACE_PANEL_GADGETS(ZEL_NULL_GADGET)
    }
    int replays = 0;
};

TEST_F(ReplayButtons, OnlyAButtonAtFullAlphaStartsTheReplay) {
    struct Case {
        const char *what;
        zel_TButton **button;
        float alpha;
        int replays;
    };
    const Case cases[] = {
        {"pause menu", &btn_RacePausedReplay, 1.0f, 1},
        {"pause menu dimmed", &btn_RacePausedReplay, 0.5f, 0},
        {"results", &btn_RaceInfoReplay, 1.0f, 1},
        {"results dimmed", &btn_RaceInfoReplay, 0.5f, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        replays = 0;
        (*c.button)->gAlpha = c.alpha;
        zel_TEvent::Create(EVENT_GADGETSELECT, *c.button, 0, 0, 0);
        EXPECT_FALSE(HandleFrontEndEvents()) << "the session goes on";
        EXPECT_EQ(replays, c.replays);
    }
}

} // namespace
