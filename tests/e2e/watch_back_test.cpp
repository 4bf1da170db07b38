// Watching a quick race back inside the session, driven through the real race loop with fed
// keys, clicks and a manual clock: from the pause menu's replay button into the replay with its
// panel and back to the pause menu, and after the player's finish from the results' replay
// button and back to the results, the game clock going on from where the replay began.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "car/car.h"
#include "config/drawing_helpers.h"
#include "frontend/front_gadgets.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/recording_backend.h"
#include "race/draw/draw_hooks.h"
#include "race/hud/race_panels.h"
#include "race/session/game_clock.h"
#include "race/session/session_hooks.h"
#include "race_fixture.h"
#include "startup/launcher/launcher.h"
#include "startup/startup.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gui.h"

namespace {

constexpr int kFrameMs = 17;

using kvtest::Click;
using kvtest::Press;

class WatchBack : public kvtest::RaceTest {
protected:
    static TCarRef Player() {
        for (const TCarRef &car : *TCar::list)
            if (car->controller == 1)
                return car;
        return nullptr;
    }
    // Whether this frame drew the replay's key panel (its top-left corner at (10, 15)); the
    // calls are forgotten for the next frame.
    bool KeyPanelDrawn() {
        const bool drawn = std::any_of(recorder_->Calls().begin(), recorder_->Calls().end(), [](const auto &c) {
            return c.kind == gfx::RecordedCall::Kind::Image && c.image == imgRacePanel[0].get() && c.x == 10.0f &&
                   c.y == 15.0f;
        });
        recorder_->ClearCalls();
        return drawn;
    }
};

TEST_F(WatchBack, FromThePauseMenuAndFromTheResults) {
    ASSERT_NO_FATAL_FAILURE(ToStartScreen());
    clock_ = std::make_unique<sys::ManualClock>(100000);
    gStartTime = 0;

    enum Phase { SetUpMenu, Racing, Paused, PauseReplay, BackInPause, Finishing, Results, ResultsReplay, Done };
    struct Seen {
        int lightsOutAt = -1;
        bool paused = false;
        float pausedX = 0, pausedY = 0; // the player's car when the pause began
        bool replayFollowsFrames = true;
        int replayPanelFrames = 0, replayFrames = 0;
        int furthestCursor = 0;
        bool backOnPauseScreen = false;
        bool carWhereItWas = false;
        bool resultsReplayAvailable = false;
        int clockAtReplay = -1, clockAfterReplay = -1;
        int modeAfterResultsReplay = -1;
        std::string screenAfterResultsReplay;
    } seen;
    Phase phase = SetUpMenu;
    int phaseFrame = 0;
    const auto next = [&phase, &phaseFrame](Phase p) {
        phase = p;
        phaseFrame = 0;
    };
    int frame = 0;
    GetDrawHooks().drawMessages = [&] {
        const bool panel = KeyPanelDrawn();
        const TCarRef me = Player();
        ++phaseFrame;
        switch (phase) {
        case SetUpMenu:
            if (track->mode == CMODE_PITSTOP && phaseFrame == 3)
                Press(VKEY_ESCAPE);
            if (track->racestatus == CRACE_RUNNING) {
                seen.lightsOutAt = gMillisecs;
                next(Racing);
            }
            break;
        case Racing:
            if (gMillisecs > seen.lightsOutAt + 3000 && me) {
                Press(VKEY_ESCAPE);
                next(Paused);
            }
            break;
        case Paused:
            // The car stands where the last driving step, the last one recorded, left it.
            if (track->mode == CMODE_PAUSED && !seen.paused && me) {
                seen.paused = true;
                seen.pausedX = me->x;
                seen.pausedY = me->y;
            }
            if (seen.paused && phaseFrame == 5)
                Click(btn_RacePausedReplay);
            if (track->mode == CMODE_REPLAY)
                next(PauseReplay);
            break;
        case PauseReplay:
            if (track->mode == CMODE_REPLAY) {
                ++seen.replayFrames;
                seen.replayPanelFrames += panel ? 1 : 0;
            }
            if (track->mode == CMODE_REPLAY && me && me->link_CurrentFrame >= 0) {
                const TReplayFrame &shown = (*me->l_ReplayFrames)[static_cast<size_t>(me->link_CurrentFrame)];
                seen.replayFollowsFrames = seen.replayFollowsFrames && me->x == shown.x && me->y == shown.y;
                seen.furthestCursor = std::max(seen.furthestCursor, me->link_CurrentFrame);
            }
            if (phaseFrame == 60)
                Press(VKEY_ESCAPE);
            if (track->mode != CMODE_REPLAY) {
                seen.backOnPauseScreen = track->mode == CMODE_PAUSED && zel_ScreenName() == "screen_racepaused";
                seen.carWhereItWas = me && me->x == seen.pausedX && me->y == seen.pausedY;
                next(BackInPause);
            }
            break;
        case BackInPause:
            if (phaseFrame == 5)
                Press(VKEY_ESCAPE);
            if (track->mode == CMODE_DRIVING) {
                // The player's race is over: the results take the screen.
                if (me)
                    me->lapscomplete = track->totallaps;
                next(Finishing);
            }
            break;
        case Finishing:
            if (zel_ScreenName() == "screen_raceinfo" && phaseFrame > 30) {
                seen.resultsReplayAvailable = btn_RaceInfoReplay && btn_RaceInfoReplay->gAlpha == 1.0f;
                seen.clockAtReplay = gMillisecs;
                Click(btn_RaceInfoReplay);
                next(Results);
            }
            break;
        case Results:
            if (track->mode == CMODE_REPLAY)
                next(ResultsReplay);
            else if (phaseFrame > 5)
                next(Done);
            break;
        case ResultsReplay:
            if (phaseFrame == 120)
                Press(VKEY_ESCAPE);
            if (track->mode != CMODE_REPLAY) {
                seen.modeAfterResultsReplay = track->mode;
                seen.clockAfterReplay = gMillisecs;
                seen.screenAfterResultsReplay = zel_ScreenName();
                next(Done);
            }
            break;
        case Done:
            input::TestFeed().Close();
            break;
        }
        if (++frame > 5000)
            input::TestFeed().Close(); // a stuck session must not hang the test
        clock_->Advance(kFrameMs);
    };

    ASSERT_NO_FATAL_FAILURE(RunQuickRace());

    ASSERT_GE(seen.lightsOutAt, 0) << "the race started";
    EXPECT_GE(seen.replayFrames, 60) << "the pause menu's replay button started the replay";
    EXPECT_EQ(seen.replayPanelFrames, seen.replayFrames) << "every replay frame shows the panel";
    EXPECT_TRUE(seen.replayFollowsFrames) << "the player's car stands on its recorded frames";
    // 17 ms frames and an advance at most every 25 ms: one recorded step every other frame.
    EXPECT_EQ(seen.furthestCursor, 30) << "the replay plays on";
    EXPECT_TRUE(seen.backOnPauseScreen);
    EXPECT_TRUE(seen.carWhereItWas) << "leaving puts the car back where the pause found it";
    EXPECT_TRUE(seen.resultsReplayAvailable);
    EXPECT_EQ(seen.modeAfterResultsReplay, CMODE_DRIVING) << "the results' replay button started the replay";
    EXPECT_EQ(seen.screenAfterResultsReplay, "screen_raceinfo");
    EXPECT_LE(seen.clockAfterReplay - seen.clockAtReplay, 3 * kFrameMs)
        << "two seconds of replay are left out of the game clock";
    EXPECT_EQ(phase, Done);
}

} // namespace
