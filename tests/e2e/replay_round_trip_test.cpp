// A replay from a race to the replay list and back, as a player goes through it in one run of
// the game, with fed keys and clicks and a manual clock: a one-lap quick race that the computer
// drives to the finish, watched back from the results, saved there with F1 under a typed name;
// then the start screen's replays button, the list, Load, the replay played and fast-forwarded
// to its last frame, and Escape back to the start screen.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/database.h"
#include "career/driver.h"
#include "config/folders.h"
#include "config/race_options.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_gadgets.h"
#include "frontend/quick_race.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/recording_backend.h"
#include "race/car_lookup.h"
#include "race/draw/draw_hooks.h"
#include "race/hud/race_panels.h"
#include "race/replay/replay_file.h"
#include "race/replay/replay_store.h"
#include "race/session/session_hooks.h"
#include "race/session/starters.h"
#include "race_fixture.h"
#include "startup/launcher/launcher.h"
#include "startup/startup.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

using kvtest::Click;
using kvtest::Press;

// Two helpers for the test below: one aims the fed mouse at a gadget, the other finds the car the
// replay view follows.
class ReplayRoundTrip : public kvtest::RaceTest {
protected:
    // Moves the fed mouse to the middle of a gadget and presses nothing, so the caller decides in
    // which frames the button goes down and up. A gadget at x 100 that is 81 wide is met at 100 +
    // 81 / 2 = 140.
    static void Pointer(const zel_TGadget &gadget) {
        input::TestFeed().MouseMove(gadget.AbsoluteX() + static_cast<int>(gadget.gW) / 2,
                                    gadget.AbsoluteY() + static_cast<int>(gadget.gH) / 2);
    }
    // Looked up afresh on each call, because the car list changes when a replay is loaded. The
    // result can be empty, so callers test it before use.
    static TCarRef Followed() { return SelectByDriverId(TCar::replaycarid); }
};

TEST_F(ReplayRoundTrip, ARaceSavedFromItsResultsIsListedLoadedPlayedToItsEndAndLeft) {
    ASSERT_NO_FATAL_FAILURE(ToStartScreen());
    OpLaps = 1;
    // Time moves on as the frame hooks advance this clock, so the length of a pass does not depend
    // on the speed of the machine.
    clock_ = std::make_unique<sys::ManualClock>(100000);

    // The script's steps in the order they are passed. The race's hook takes it as far as Naming,
    // the message box's hook takes it from Naming to Saved, and the race's hook then finishes it.
    enum Phase { SetUpMenu, Racing, Results, Watching, Naming, Saved, LeavingReplay, Continue, Over };
    Phase phase = SetUpMenu;
    int phaseFrame = 0;
    int frames = 0;
    // Restarts the frame count with each phase. Both hooks add one before they look at it, so the
    // first frame of a phase is number 1.
    const auto next = [&phase, &phaseFrame](Phase p) {
        phase = p;
        phaseFrame = 0;
    };
    std::string nameQuestion, answerNotice;
    // The race's frames: each pass of the race loop ends in the on-screen messages.
    GetDrawHooks().drawMessages = [&] {
        ++phaseFrame;
        switch (phase) {
        case SetUpMenu:
            if (track->mode == CMODE_PITSTOP && phaseFrame == 3)
                Press(VKEY_ESCAPE);
            if (track->racestatus == CRACE_RUNNING) {
                // The computer drives the player's car too, until its finish.
                for (const TCarRef &car : *TCar::list)
                    car->controller = 0;
                next(Racing);
            }
            break;
        case Racing:
            // The player's car gets controller 1 back once its laps are complete. The condition
            // stays true until the results appear, so the assignment simply repeats.
            for (const TCarRef &car : *TCar::list)
                if (car->mydriver && car->mydriver->id == gMyDriverId && car->lapscomplete >= track->totallaps)
                    car->controller = 1;
            // The click is fed once, because the phase changes in the same pass. The next phase
            // waits until the mode shows that the replay has begun.
            if (zel_ScreenName() == "screen_raceinfo") {
                Click(btn_RaceInfoReplay);
                next(Results);
            }
            break;
        case Results:
            if (track->mode == CMODE_REPLAY)
                next(Watching);
            break;
        case Watching:
            // Twenty passes of 50 ms let about a second of the replay go by before F1 asks for a
            // name.
            if (phaseFrame == 20) {
                Press(VKEY_F1);
                next(Naming);
            }
            break;
        case Saved:
            if (phaseFrame == 3) {
                Press(VKEY_ESCAPE);
                next(LeavingReplay);
            }
            break;
        case LeavingReplay:
            // Both conditions are needed: Continue must be clicked on the results after the replay
            // has been left, not while it is still the current mode.
            if (track->mode != CMODE_REPLAY && zel_ScreenName() == "screen_raceinfo") {
                Click(btn_RaceInfoContinue);
                next(Continue);
            }
            break;
        default:
            break;
        }
        if (++frames > 3000)
            input::TestFeed().Close(); // a stuck session must not hang the test
        // The race runs in steps of a second to keep the lap short in passes, everything else in
        // steps of 50 ms. The phase is read after the switch, so the pass that clicks for the
        // replay already advances by 50.
        clock_->Advance(phase == Racing ? 1000 : 50);
    };
    // The message box's frames: the name typed into its field, then the notice acknowledged.
    GetSessionHooks().drawFrontEndBackground = [&] {
        ++phaseFrame;
        if (phase == Naming && bMessageBoxIsUp) {
            // The question is kept for two uses: the check of its wording at the end, and telling
            // it from the notice that later takes its place in the same label. The press and its
            // release come in separate frames, so the button stays down across a frame.
            if (phaseFrame == 2) {
                nameQuestion = lbl_MessageBox_Description->GetText();
                Pointer(*txt_MessageBox_Txt);
                input::TestFeed().MousePress(1);
            } else if (phaseFrame == 3) {
                input::TestFeed().MouseRelease(1);
            } else if (phaseFrame == 4) {
                // The colon is there on purpose: the name is expected back as "Sunday race", both
                // as the file's name and in the list.
                input::TestFeed().TypeUtf8("Sunday: race");
            } else if (phaseFrame == 5) {
                Press(VKEY_RETURN); // ends the typing
            } else if (phaseFrame == 7) {
                Pointer(*btn_MessageBox_Yes);
                input::TestFeed().MousePress(1);
            } else if (phaseFrame == 8) {
                input::TestFeed().MouseRelease(1);
            } else if (phaseFrame > 8 && lbl_MessageBox_Description->GetText() != nameQuestion) {
                answerNotice = lbl_MessageBox_Description->GetText();
                Press(VKEY_RETURN);
                next(Saved);
            }
        }
        clock_->Advance(50);
        return 0;
    };

    ASSERT_NO_FATAL_FAILURE(RunQuickRace());
    // RunQuickRace comes back after the whole script has run. Any other phase here tells at which
    // step it got stuck.
    ASSERT_EQ(phase, Continue) << "the race was watched back, saved and left from its results; frames " << frames
                               << ", screen " << zel_ScreenName();
    EXPECT_EQ(nameQuestion, "Save this replay under the name:");
    EXPECT_EQ(answerNotice, "The replay has been saved.");
    const std::string file = UserFolder() + "Replays/Sunday race.rep";
    const std::optional<replay::ReplayData> saved = replay::ReadReplayFile(file);
    ASSERT_TRUE(saved) << file;
    EXPECT_EQ(saved->trackName, DefaultQuickRaceTrack());
    ASSERT_EQ(saved->cars.size(), 24u);
    // More than 800 recorded steps, which at one per 50 ms is more than 40 seconds of driving.
    ASSERT_GT(saved->cars[0].frames.size(), 40u * 20) << "a lap of every car";
    EXPECT_EQ(zel_ScreenName(), "screen_start");

    // The start screen's replays button lists it.
    Click(btn_LoadReplay);
    // No front-end loop is running at this point, so the test calls its event hook itself to have
    // the fed click handled.
    GetSessionHooks().frontEndEvents();
    ASSERT_EQ(pan_LoadReplay->gHidden, 0);
    ASSERT_EQ(tbl_LoadReplay->CountItems(), 1);
    EXPECT_EQ(tbl_LoadReplay->GetText(0, 0), "Sunday race");

    // Load: the replay plays, is sent to its end and left with Escape.
    struct Loaded {
        // The starting values of -1 cannot be taken for real readings, so a step that was never
        // reached shows up in the checks.
        size_t cars = 0;
        int mode = -1, racestatus = -1, laps = -1, loadedFlag = -1;
        int firstCursor = -1, playedTo = -1, endCursor = -1, lastFrame = -1;
        bool everyCarAtItsEnd = false;
    } loaded;
    int loadedFrame = 0;
    // This replaces the race's hook and has to be in place before Load is clicked, because the
    // whole replay plays inside the one frontEndEvents call below.
    GetDrawHooks().drawMessages = [&] {
        ++loadedFrame;
        const TCarRef car = Followed();
        if (loadedFrame == 1) {
            loaded.cars = TCar::list->size();
            loaded.mode = track->mode;
            loaded.racestatus = track->racestatus;
            loaded.laps = track->totallaps;
            loaded.loadedFlag = gLoadedReplay;
            loaded.firstCursor = car ? car->link_CurrentFrame : -2;
        }
        // Forty passes at normal speed come first, to measure the ordinary pace. The key is then
        // pressed without a release and stays down until the last frame is reached.
        if (loadedFrame == 40 && car) {
            loaded.playedTo = car->link_CurrentFrame;
            input::TestFeed().KeyPress(VKEY_RIGHT); // fast forward, while held
        }
        const int last = car ? static_cast<int>(car->l_ReplayFrames->size()) - 1 : -1;
        // The test on endCursor lets this block run once. The cursor counts from 0, so a car with
        // 900 recorded frames is at its end on 899.
        if (loadedFrame > 40 && car && car->link_CurrentFrame == last && loaded.endCursor < 0) {
            input::TestFeed().KeyRelease(VKEY_RIGHT);
            loaded.endCursor = car->link_CurrentFrame;
            loaded.lastFrame = last;
            // One car short of its own last frame turns the flag false for good. Each car is
            // measured against its own recording.
            loaded.everyCarAtItsEnd = true;
            for (const TCarRef &each : *TCar::list)
                loaded.everyCarAtItsEnd = loaded.everyCarAtItsEnd &&
                                          each->link_CurrentFrame == static_cast<int>(each->l_ReplayFrames->size()) - 1;
            Press(VKEY_ESCAPE);
        }
        if (loadedFrame > 2000)
            input::TestFeed().Close();
        clock_->Advance(50);
    };
    Click(btn_LoadReplay_Load);
    GetSessionHooks().frontEndEvents();

    EXPECT_EQ(loaded.cars, 24u);
    EXPECT_EQ(loaded.mode, CMODE_REPLAY);
    EXPECT_EQ(loaded.racestatus, CRACE_RUNNING);
    // A loaded replay is given 99 laps, not the single lap of the race it was saved from.
    EXPECT_EQ(loaded.laps, 99);
    EXPECT_EQ(loaded.loadedFlag, 1);
    EXPECT_LE(loaded.firstCursor, 1) << "from its first frame";
    EXPECT_GE(loaded.playedTo, 30) << "one recorded step per pass of 50 ms";
    EXPECT_EQ(loaded.endCursor, loaded.lastFrame);
    EXPECT_TRUE(loaded.everyCarAtItsEnd);
    // With a last frame of 900 the limit is 40 + 300 + 5 = 345 passes, which playing at one frame
    // a pass would far exceed.
    EXPECT_LE(loadedFrame, 40 + loaded.lastFrame / 3 + 5) << "three frames a pass to the end, then Escape left it";
    EXPECT_EQ(zel_ScreenName(), "screen_start");
    EXPECT_EQ(track->mode, CMODE_NONE);
    EXPECT_TRUE(TCar::list->empty());
    EXPECT_EQ(gLoadedReplay, 0);
    EXPECT_FALSE(db.IsOpen());
    // No close is pending, so the replay ended through Escape and not through the frame limit.
    EXPECT_FALSE(input::AppTerminate());
}

} // namespace
