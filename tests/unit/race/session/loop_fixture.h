#pragma once
// A race-loop sandbox: the car sandbox plus a manual millisecond clock, the game clock at its
// start, the recording display, a fresh GUI with the pause screen's gadgets, the session and
// track hooks recording what the loop asks of the subsystems above it, and probes that tell
// from what they leave behind which of the session's own parts a step ran.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/recording_backend.h"
#include "race/draw/overlay_flags.h"
#include "race/hud/race_panels.h"
#include "race/hud/start_lights.h"
#include "race/replay/playback.h"
#include "race/session/game_clock.h"
#include "race/session/pause.h"
#include "race/session/pit_menu.h"
#include "race/session/race_loop.h"
#include "race/session/session_hooks.h"
#include "race/session/session_step.h"
#include "race/session/starter_hooks.h"
#include "race/weather.h"
#include "track/track.h"
#include "track/track_hooks.h"
#include "unit/car/car_media_fixture.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace looptest {

class LoopTest : public cartest::CarMediaTest {
protected:
    void SetUp() override {
        CarMediaTest::SetUp();
        gfx::SetBackend(std::make_unique<gfx::RecordingBackend>());
        zel_ResetToolkit();
        ResetSessionHooks();
        ResetTrackHooks();
        ResetGameClock();
        ResetRaceLoopState();
        ResetStarterHooks();
        ResetPitMenuState();
        ResetPauseState();
        ResetOverlayFlags();
        ResetStartLights();
        clock_ = std::make_unique<sys::ManualClock>(50000);
        gStartTime = 0;
        UpdateGameClock();
        // The game clock the cars read is the loops' one.
        GetCarHooks().gameClock = [] { return gMillisecs; };
        GetTrackHooks().netstatus = [this] { return netstatus; };
        GetTrackHooks().doMessage = [this](const std::string &key, int, const std::string &) {
            calls.push_back(key);
            return answer;
        };
        MakePauseScreen();
        track->racestatus = CRACE_RUNNING;
        track->mode = CMODE_DRIVING;
    }
    void TearDown() override {
        ResetSessionHooks();
        ResetStarterHooks();
        ResetTrackHooks();
        zel_ResetToolkit();
        RACE_PANEL_GADGETS(ZEL_NULL_GADGET)
        clock_.reset();
        ResetGameClock();
        TTrack::weather.reset();
        ResetWeatherState();
        replay::ResetPlayback();
        gfx::SetBackend(nullptr);
        CarMediaTest::TearDown();
    }

    void MakePauseScreen() {
        zel_TScreen *screen = zel_CreateScreen("screen_racepaused", "race");
        zel_TPanel *panel = zel_CreatePanel("pan_racepaused", 250, 170, 300, 250, nullptr);
        screen->AddPanel(panel);
        zel_CreateScreen("screen_options", "");
        lbl_RacePaused = zel_CreateLabel("lbl_title", "", 10, 10, 280, 20, 1, 1, panel);
        btn_RacePausedContinue = zel_CreateButton("btn_continue", "", 10, 40, 280, 30, panel);
        btn_RacePausedOptions = zel_CreateButton("btn_options", "", 10, 80, 280, 30, panel);
        btn_RacePausedQuit = zel_CreateButton("btn_quit", "", 10, 120, 280, 30, panel);
        btn_RacePausedReplay = zel_CreateButton("btn_replay", "", 10, 160, 280, 30, panel);
    }

    // Lets ms of real time pass; the game clock follows at the next loop pass.
    void Wait(int ms) { clock_->Advance(ms); }
    // A key pressed and seen by the next poll.
    static void Hit(int key) {
        input::TestFeed().KeyPress(key);
        input::TestFeed().KeyRelease(key);
        input::PollSystem();
    }

    // The pit menu's step keeps its row in range: a row out of range tells whether it ran.
    void ArmPitMenuProbe() { track->pitstop_op = 99; }
    void ReadPitMenuProbe() {
        if (track->pitstop_op != 99) {
            calls.push_back("pit menu");
        }
    }

    // The editor's step turns the base tile in hand on a right click off the palette.
    void ArmEditorProbe() {
        track->editlevel = 1;
        track->currentrot = 0;
        input::TestFeed().MouseMove(100, 100);
        input::TestFeed().MousePress(2);
        input::TestFeed().MouseRelease(2);
        input::PollSystem();
    }
    void ReadEditorProbe() {
        if (track->currentrot == 90) {
            calls.push_back("editor");
        }
        input::FlushMouse();
    }

    // The weather's step wets the track while it rains; the replay's step moves the first car's
    // cursor on from the first of two frames.
    void ArmWeatherAndReplayProbes() {
        TTrack::weather = TWeather::Create();
        TTrack::weather->cloud = 100;
        TTrack::weather->doingweather = 1;
        TTrack::weather->wetness = 0.0f;
        if (TCar::list && !TCar::list->empty()) {
            TCar &car = *TCar::list->front();
            car.l_ReplayFrames = std::make_shared<std::vector<TReplayFrame>>(2, TReplayFrame::Create(car));
            car.link_CurrentFrame = 0;
        }
    }
    void ReadWeatherAndReplayProbes() {
        if (TTrack::weather && TTrack::weather->wetness > 0.0f) {
            calls.push_back("weather");
        }
        if (TCar::list && !TCar::list->empty() && TCar::list->front()->link_CurrentFrame == 1) {
            calls.push_back("replay step");
        }
    }

    std::unique_ptr<sys::ManualClock> clock_;
    std::vector<std::string> calls;
    int answer = 1;
};

} // namespace looptest
