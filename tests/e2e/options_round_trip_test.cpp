// The options as a player keeps them between runs: chosen on the options screen of the real
// program and confirmed, back after a restart with the accelerator bound to W driving the car,
// and a change abandoned with Cancel leaving the stored values in place.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/game_mode.h"
#include "config/control_codes.h"
#include "config/race_options.h"
#include "frontend/dialogs/control_capture.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/front_gadgets.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/car_lookup.h"
#include "race/hud/race_panels.h"
#include "race/session/session_hooks.h"
#include "race/session/starter_hooks.h"
#include "race_fixture.h"
#include "startup/game_state.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/slider.h"
#include "zel/gui.h"

namespace {

class OptionsRoundTrip : public kvtest::RaceTest {
protected:
    void TearDown() override {
        SetCapturePassHook({});
        RaceTest::TearDown();
    }
    // The program closed and started again on the same user folder.
    void Restart() {
        ResetGameState();
        input::UseFeed(true);
        ASSERT_NO_FATAL_FAILURE(ToStartScreen());
    }
    static void Events() { GetSessionHooks().frontEndEvents(); }
    // A slider dragged to a value: the slider reports its change itself.
    static void Slide(zel_TSlider *slider, int value) {
        slider->SetValue(value);
        Events();
    }
    // A check box clicked into the given state.
    static void Tick(zel_TCheckBox *box, int state) {
        box->SetState(state);
        zel_TEvent::Create(EVENT_GADGETACTION, box, state, 0, 0);
        Events();
    }
    static void ClickOn(zel_TGadget *button) {
        kvtest::Click(button);
        Events();
    }
    // The accelerator's button clicked, and W pressed while the game waits for the new key.
    static void BindAccelerateToW() {
        SetCapturePassHook([](int pass) {
            if (pass == 3) {
                input::TestFeed().KeyPress('W');
            }
        });
        ClickOn(btn_Options_Up);
        input::TestFeed().KeyRelease('W');
        SetCapturePassHook({});
    }
};

TEST_F(OptionsRoundTrip, ChosenOptionsSurviveARestartAndCancelKeepsThem) {
    ASSERT_NO_FATAL_FAILURE(ToStartScreen());
    EXPECT_EQ(ReadUserFile("Settings/Options.ini").size(), 83u) << "the first start stores the defaults";

    ClickOn(btn_Options);
    ASSERT_EQ(zel_ScreenName(), "screen_options");
    Slide(sld_Options_Laps, 3);
    Tick(chk_Options_Fuel, 0);
    Tick(chk_Options_Map, 0);
    ClickOn(btn_Options_Extreme);
    BindAccelerateToW();
    EXPECT_EQ(OpControls[CONTROL_ACCELERATE], 'W');
    ClickOn(btn_Options_Proceed);
    EXPECT_EQ(zel_ScreenName(), "screen_start");
    const std::string stored = ReadUserFile("Settings/Options.ini");
    EXPECT_EQ(stored, "3\r\n3\r\n1.00000000\r\n1.00000000\r\n4\r\n1\r\n0\r\n1\r\n0\r\n1\r\n1\r\n1\r\n"
                      "37\r\n39\r\n87\r\n40\r\n27\r\n32\r\n160\r\n");

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(OpLaps, 3);
    EXPECT_EQ(OpFuel, 0);
    EXPECT_EQ(OpMap, 0);
    EXPECT_EQ(OpDifficulty, 4);
    EXPECT_EQ(OpControls[CONTROL_ACCELERATE], 'W');
    EXPECT_EQ(GetCarHooks().options().laps, 3) << "the race reads the options";

    // W drives the player's car: the race runs from its set-up menu with W held.
    struct Drive {
        int laps = -1;
        int gasWithUp = -1;
        int gasWithW = -1;
        float speed = 0.0f;
        float moved = 0.0f;
    } drive;
    GetStarterHooks().raceEngine = [&drive] {
        drive.laps = track->totallaps;
        const TCarRef car = SelectByDriverId(gMyDriverId);
        if (!car) {
            return 0;
        }
        // Out of the set-up menu and away from the pit's autopilot, the lights out.
        car->controller = 1;
        car->pitting = 0;
        track->mode = CMODE_DRIVING;
        track->racestatus = CRACE_RUNNING;
        const float startX = car->x;
        const float startY = car->y;
        auto stepWith = [&car](int key) {
            input::TestFeed().KeyPress(key);
            input::PollSystem();
            // As every step does before the car's update: the player's controls read once.
            car->controls = GetCarHooks().playerControls();
            car->Update();
            input::TestFeed().KeyRelease(key);
            input::PollSystem();
            return car->gassing;
        };
        drive.gasWithUp = stepWith(VKEY_UP);
        drive.gasWithW = stepWith('W');
        for (int step = 0; step < 80; ++step) {
            stepWith('W');
        }
        drive.speed = car->speed;
        drive.moved = std::hypot(car->x - startX, car->y - startY);
        kvtest::Click(btn_RaceInfoContinue);
        GetSessionHooks().frontEndEvents();
        return 0;
    };
    ASSERT_NO_FATAL_FAILURE(RunQuickRace());
    EXPECT_EQ(drive.laps, 3);
    EXPECT_EQ(drive.gasWithUp, 0) << "the old key no longer accelerates";
    EXPECT_EQ(drive.gasWithW, 1);
    EXPECT_GT(drive.speed, 0.0f) << "W drives the car";
    EXPECT_GT(drive.moved, 0.0f);

    // A change abandoned: the stored values come back.
    ClickOn(btn_Options);
    ASSERT_EQ(zel_ScreenName(), "screen_options");
    EXPECT_EQ(sld_Options_Laps->GetValue(), 3);
    EXPECT_EQ(chk_Options_Fuel->GetState(), 0);
    Slide(sld_Options_Laps, 25);
    Tick(chk_Options_Fuel, 1);
    ClickOn(btn_Options_Normal);
    ClickOn(btn_Options_Cancel);
    EXPECT_EQ(zel_ScreenName(), "screen_start");
    EXPECT_EQ(OpLaps, 3);
    EXPECT_EQ(OpFuel, 0);
    EXPECT_EQ(OpDifficulty, 4);
    EXPECT_EQ(ReadUserFile("Settings/Options.ini"), stored);
}

} // namespace
