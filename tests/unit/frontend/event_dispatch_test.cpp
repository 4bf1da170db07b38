// The buttons of the pause menu and of the results: the replay buttons watch the session back,
// each only at full alpha (the screens dim them on the grid and online, where there is nothing to
// watch); Continue resumes and Quit leaves after the question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/event_dispatch.h"
#include "online/online.h"
#include "race/hud/race_panels.h"
#include "unit/race/session/loop_fixture.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

// A paused session whose pause menu and results each have a replay button.
class ReplayButtons : public looptest::LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        btn_RaceInfoReplay = zel_CreateButton("btn_inforeplay", "", 10, 200, 280, 30,
                                              static_cast<zel_TPanel *>(btn_RacePausedReplay->gParent));
    }
};

TEST_F(ReplayButtons, OnlyAButtonAtFullAlphaStartsTheReplay) {
    struct Case {
        const char *what;
        zel_TButton **button;
        float alpha;
        bool watched;
    };
    const Case cases[] = {
        {"pause menu", &btn_RacePausedReplay, 1.0f, true},
        {"pause menu dimmed", &btn_RacePausedReplay, 0.5f, false},
        {"results", &btn_RaceInfoReplay, 1.0f, true},
        {"results dimmed", &btn_RaceInfoReplay, 0.5f, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        track->mode = CMODE_PAUSED;
        (*c.button)->gAlpha = c.alpha;
        zel_TEvent::Create(EVENT_GADGETSELECT, *c.button, 0, 0, 0);
        EXPECT_FALSE(CheckZelInput()) << "the session goes on";
        EXPECT_EQ(track->mode, c.watched ? CMODE_REPLAY : CMODE_PAUSED);
    }
}

} // namespace

namespace {

// The pause menu's Continue and Quit: the session resumes, or ends only once the player has said
// Yes (online at once, since the others race on without asking).
class PauseMenuButtons : public looptest::LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        PauseSession(*track);
        calls.clear();
    }
    static bool Click(zel_TButton *button) {
        zel_TEvent::Create(EVENT_GADGETSELECT, button, 0, 0, 0);
        return CheckZelInput() != 0;
    }
};

TEST_F(PauseMenuButtons, ContinueResumesTheSession) {
    EXPECT_FALSE(Click(btn_RacePausedContinue));
    EXPECT_EQ(track->mode, CMODE_DRIVING);
    EXPECT_TRUE(calls.empty()) << "nothing asked";
}

TEST_F(PauseMenuButtons, QuitEndsTheSessionOnlyAfterYes) {
    struct Case {
        const char *what;
        int net;
        int answer;
        bool leaves;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"No keeps the session paused", 0, 0, false, {"CMESSAGE_QUITRACE"}},
        {"Yes ends it", 0, 1, true, {"CMESSAGE_QUITRACE"}},
        {"online nothing is asked", 5, 0, true, {}},
    };
    // The online case's machine has joined no game, so leaving through the lobby's Join would ask
    // which game to join: its prompts are the test's, not a message box waiting for a player.
    std::vector<std::string> told;
    TOnline::tell = [&told](const std::string &key, const std::string &) { told.push_back(key); };
    TOnline::ask = [&told](const std::string &key, const std::string &) {
        told.push_back(key);
        return std::string();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        track->mode = CMODE_DRIVING;
        PauseSession(*track);
        calls.clear();
        netstatus = c.net;
        answer = c.answer;
        EXPECT_EQ(Click(btn_RacePausedQuit), c.leaves);
        EXPECT_EQ(calls, c.asked);
        EXPECT_EQ(track->mode, c.leaves ? CMODE_NONE : CMODE_PAUSED);
    }
    RestoreOnlinePrompts();
}

} // namespace
