// The options as a player keeps them between runs, on the real GL display and worked only with
// fed clicks and keys: chosen on the options screen and confirmed, back after a restart with the
// accelerator bound to W driving the car in a quick race, and a change abandoned with Cancel
// leaving the stored values in place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "car/car.h"
#include "career/game_mode.h"
#include "config/control_codes.h"
#include "config/race_options.h"
#include "frontend/dialogs/control_capture.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/front_gadgets.h"
#include "journey_hands.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/car_lookup.h"
#include "track/track.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/slider.h"
#include "zel/gui.h"

namespace {

using kvtest::AtStart;
using kvtest::ClickOn;
using kvtest::Close;
using kvtest::Hands;
using kvtest::Note;
using kvtest::SlideLapsTo;

class OptionsRoundTrip : public kvtest::JourneyTest {
protected:
    void TearDown() override {
        SetCapturePassHook({});
        JourneyTest::TearDown();
    }
};

std::string Shown() {
    return "laps " + std::to_string(sld_Options_Laps->GetValue()) + ", fuel " +
           std::to_string(chk_Options_Fuel->GetState()) + ", map " + std::to_string(chk_Options_Map->GetState()) +
           ", difficulty " + std::to_string(OpDifficulty);
}

// The race's set-up menu left as it stands, then the lights waited for.
bool RaceUnderWay() {
    if (!track || track->mode == CMODE_NONE)
        return false;
    if (track->mode == CMODE_PITSTOP) {
        kvtest::Press(track->pitstop_op < 4 ? VKEY_DOWN : VKEY_RIGHT);
        return false;
    }
    return track->mode == CMODE_DRIVING && track->racestatus == CRACE_RUNNING;
}

TEST_F(OptionsRoundTrip, ChosenOptionsSurviveARestartAndCancelKeepsThem) {
    WriteSettings(kvtest::kWindowedSettings);

    // First start: three laps, fuel and map off, extreme, the accelerator bound to W.
    const std::vector<std::string> first = Play({
        [](Hands &h) { return AtStart() && h.Click(btn_Options); },
        SlideLapsTo(3),
        ClickOn(chk_Options_Fuel),
        ClickOn(chk_Options_Map),
        ClickOn(btn_Options_Extreme),
        [](Hands &h) {
            // W pressed while the game waits for the new key.
            SetCapturePassHook([](int pass) {
                if (pass == 3)
                    input::TestFeed().KeyPress('W');
                if (pass == 4)
                    input::TestFeed().KeyRelease('W');
            });
            return h.Click(btn_Options_Up);
        },
        Note([] { return Shown() + ", accelerate " + std::to_string(OpControls[CONTROL_ACCELERATE]); }),
        ClickOn(btn_Options_Proceed),
        Note([] { return zel_ScreenName(); }),
        Close(),
    });
    EXPECT_EQ(first, (std::vector<std::string>{"laps 3, fuel 0, map 0, difficulty 4, accelerate 87", "screen_start"}));
    const std::string stored = ReadUserFile("Settings/Options.ini");
    EXPECT_EQ(stored, "3\r\n3\r\n1.00000000\r\n1.00000000\r\n4\r\n1\r\n0\r\n1\r\n0\r\n1\r\n1\r\n1\r\n"
                      "37\r\n39\r\n87\r\n40\r\n27\r\n32\r\n160\r\n");

    // Second start: the values are back; a change abandoned; then W drives the car in a race of
    // the stored length, and the old key no longer does.
    struct Drive {
        float x = 0, y = 0;
        int frames = 0;
    };
    static Drive drive;
    drive = {};
    const std::vector<std::string> second = Play({
        [](Hands &h) { return AtStart() && h.Click(btn_Options); },
        Note(Shown),
        SlideLapsTo(25),
        ClickOn(chk_Options_Fuel),
        ClickOn(btn_Options_Normal),
        ClickOn(btn_Options_Cancel),
        Note([] {
            return zel_ScreenName() + ": laps " + std::to_string(OpLaps) + ", fuel " + std::to_string(OpFuel) +
                   ", difficulty " + std::to_string(OpDifficulty);
        }),
        ClickOn(btn_QuickRace),
        ClickOn(btn_QuickRace_Race),
        [](Hands &h) {
            if (!RaceUnderWay())
                return false;
            const TCarRef car = SelectByDriverId(gMyDriverId);
            drive.x = car->x;
            drive.y = car->y;
            input::TestFeed().KeyPress(VKEY_UP);
            h.seen.push_back("race of " + std::to_string(track->totallaps) + " laps");
            return true;
        },
        [](Hands &h) {
            const TCarRef car = SelectByDriverId(gMyDriverId);
            h.seen.push_back("up " + std::to_string(car->gassing));
            input::TestFeed().KeyRelease(VKEY_UP);
            input::TestFeed().KeyPress('W');
            return true;
        },
        [](Hands &h) {
            const TCarRef car = SelectByDriverId(gMyDriverId);
            if (++drive.frames < 3)
                return false;
            h.seen.push_back(
                "W " + std::to_string(car->gassing) +
                (car->speed > 0.0f && std::hypot(car->x - drive.x, car->y - drive.y) > 0.0f ? ", moving" : ", still"));
            input::TestFeed().KeyRelease('W');
            return true;
        },
        Close(),
    });
    EXPECT_EQ(second, (std::vector<std::string>{"laps 3, fuel 0, map 0, difficulty 4",
                                                "screen_start: laps 3, fuel 0, difficulty 4", "race of 3 laps", "up 0",
                                                "W 1, moving"}));
    EXPECT_EQ(ReadUserFile("Settings/Options.ini"), stored) << "the abandoned change is not stored";
}

} // namespace
