// A quick race run by the real race loop, driven frame by frame with fed keys and a manual
// clock: out of the set-up menu, the lights counting down and going out, the field released,
// the pause holding the race clock, and a window close that ends the program without ending the
// session or spending the day's activity.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "car/car.h"
#include "frontend/front_gadgets.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/recording_backend.h"
#include "race/draw/draw_hooks.h"
#include "race/hud/start_lights.h"
#include "race/session/game_clock.h"
#include "race/session/session_hooks.h"
#include "race/session/starter_hooks.h"
#include "race_fixture.h"
#include "startup/launcher/launcher.h"
#include "startup/startup.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gui.h"

namespace {

constexpr int kFrameMs = 17;

using kvtest::Press;

class RaceSession : public kvtest::RaceTest {
protected:
    // Every frame the race draws runs the script once, then a frame's time goes by.
    void EachFrame(std::function<void(int frame)> script) {
        GetDrawHooks().drawMessages = [this, script] {
            script(frames_++);
            clock_->Advance(kFrameMs);
        };
    }

    int frames_ = 0;
};

TEST_F(RaceSession, AQuickRaceStartsAtLightsOutPausesAndAWindowCloseLeavesItUnfinished) {
    ASSERT_NO_FATAL_FAILURE(ToStartScreen());
    clock_ = std::make_unique<sys::ManualClock>(100000);
    gStartTime = 0;

    struct Seen {
        int leftMenuAt = -1;    // game clock when the set-up menu closed
        int lightsOutAt = -1;   // game clock at the first running frame
        int pausedAt = -1;      // game clock at the pause
        int clockAtResume = -1; // game clock in the first frame after the resume
        float leaderXAtStart = 0.0f;
        bool carsMoved = false;
        bool pauseScreen = false;
    } seen;
    int pausedFrame = -1;
    EachFrame([&](int frame) {
        if (track->mode == CMODE_PITSTOP && frame == 3) {
            Press(VKEY_ESCAPE); // out of the set-up menu, onto the grid
        }
        if (track->mode == CMODE_DRIVING && track->racestatus == CRACE_GRID && seen.leftMenuAt < 0) {
            seen.leftMenuAt = gMillisecs;
        }
        if (track->racestatus == CRACE_RUNNING && seen.lightsOutAt < 0) {
            seen.lightsOutAt = gMillisecs;
            seen.leaderXAtStart = TCar::list->front()->x;
        }
        // Two seconds of racing, then the pause key.
        if (seen.lightsOutAt >= 0 && seen.pausedAt < 0 && gMillisecs > seen.lightsOutAt + 2000) {
            seen.carsMoved = TCar::list->front()->x != seen.leaderXAtStart;
            seen.pausedAt = gMillisecs;
            Press(VKEY_ESCAPE);
        }
        if (track->mode == CMODE_PAUSED && pausedFrame < 0) {
            pausedFrame = frame;
            seen.pauseScreen = zel_ScreenName() == "screen_racepaused";
        }
        // Ten seconds on the pause screen, then back to the race.
        if (pausedFrame >= 0 && frame == pausedFrame + 600) {
            Press(VKEY_ESCAPE);
        }
        if (pausedFrame >= 0 && track->mode == CMODE_DRIVING && seen.clockAtResume < 0) {
            seen.clockAtResume = gMillisecs;
            input::TestFeed().Close();
        }
        if (frame > 5000) {
            input::TestFeed().Close(); // a stuck session must not hang the test
        }
    });
    int daysSpent = 0;
    GetStarterHooks().spendTime = [&daysSpent] { ++daysSpent; };

    ASSERT_NO_FATAL_FAILURE(RunQuickRace());

    ASSERT_GE(seen.leftMenuAt, 0) << "the set-up menu closed";
    ASSERT_GE(seen.lightsOutAt, 0) << "the lights went out";
    const int wait = seen.lightsOutAt - seen.leftMenuAt;
    EXPECT_GT(wait, 10000);
    EXPECT_LE(wait, 12000 + 2 * kFrameMs) << "lights out within 10 s and the random delay of the first grid frame";
    EXPECT_TRUE(seen.carsMoved) << "the field was released";
    EXPECT_TRUE(seen.pauseScreen);
    ASSERT_GE(seen.clockAtResume, 0);
    EXPECT_LE(seen.clockAtResume - seen.pausedAt, 3 * kFrameMs) << "ten seconds paused are left out of the clock";
    // The close ended the loop without ending the session, the one place where results are
    // stored (the session's end would have left no mode and no cars); the close is still
    // pending for the front-end loop, which ends the program.
    EXPECT_EQ(daysSpent, 0) << "nothing of the day is spent";
    EXPECT_TRUE(input::AppTerminate());
    EXPECT_EQ(track->mode, CMODE_DRIVING);
    EXPECT_FALSE(TCar::list->empty());
    EXPECT_EQ(lightsounds, 0);
}

} // namespace
