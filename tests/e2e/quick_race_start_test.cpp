// The start screen's quick-race panel, as a new player meets it: the quick-race database made
// from the template, a full grid on the first season track in the car set-up menu, a lap driven
// with the arrow keys through the real race loop, and back to the start screen with the track's
// record stored when the race is over; a quick race refused, then raced once its file serves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/career_hooks.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "config/geometry.h"
#include "config/race_options.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_gadgets.h"
#include "frontend/quick_race.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/recording_backend.h"
#include "race/car_lookup.h"
#include "race/draw/draw_hooks.h"
#include "race/hud/race_panels.h"
#include "race/session/session_end.h"
#include "race/session/session_hooks.h"
#include "race_fixture.h"
#include "race_hands.h"
#include "startup/launcher/launcher.h"
#include "startup/startup.h"
#include "support/save_reader.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

using QuickRaceStart = kvtest::RaceTest;

TEST_F(QuickRaceStart, ThePanelsRaceButtonRacesTheFirstSeasonTrackAndReturnsToTheStartScreen) {
    ASSERT_NO_FATAL_FAILURE(ToStartScreen());

    struct Seen {
        size_t cars = 0;
        int humans = 0;
        int mode = -1, racestatus = -1, trackId = -1, laps = -1;
        std::string database;
        int me = 0;
        int frames = 0;
    } seen;
    // The race's first frame shows what the starter set up; then the player leaves from the
    // results screen, whose Continue ends the session at the loop's next step.
    GetDrawHooks().drawMessages = [&seen] {
        if (seen.frames++ > 0)
            return;
        seen.cars = TCar::list->size();
        for (const TCarRef &car : *TCar::list)
            seen.humans += car->controller == 1 ? 1 : 0;
        seen.mode = track->mode;
        seen.racestatus = track->racestatus;
        seen.trackId = track->id;
        seen.laps = track->totallaps;
        seen.database = db.Path();
        seen.me = gMyDriverId;
        track->laprecord = 71234; // a record set during the race
        kvtest::Click(btn_RaceInfoContinue);
    };

    ASSERT_NE(btn_QuickRace, nullptr);
    kvtest::Click(btn_QuickRace);
    EXPECT_FALSE(GetSessionHooks().frontEndEvents());
    EXPECT_EQ(seen.cars, 0u) << "the button opens the panel; its race button starts the race";
    kvtest::Click(btn_QuickRace_Race);
    EXPECT_FALSE(GetSessionHooks().frontEndEvents());

    EXPECT_EQ(seen.cars, 24u) << "one car per seated driver of the template";
    EXPECT_EQ(seen.humans, 1);
    EXPECT_EQ(seen.mode, CMODE_PITSTOP) << "the race starts in the car set-up menu";
    EXPECT_EQ(seen.racestatus, CRACE_GRID);
    EXPECT_EQ(seen.trackId, 1) << "the first season track keeps its week as its id";
    EXPECT_GT(seen.laps, 0);
    EXPECT_EQ(seen.database, UserFolder() + "Save/QuickRace.db");
    EXPECT_EQ(seen.me, 1) << "the quick-race database's first driver";

    EXPECT_GE(seen.frames, 1) << "the race was on the screen";
    // The session is over: cars released, the database closed, the start screen shown.
    EXPECT_TRUE(TCar::list->empty());
    EXPECT_EQ(track->mode, CMODE_NONE);
    EXPECT_FALSE(db.IsOpen());
    ASSERT_NE(zel_GUI::gCurrentScreen, nullptr);
    EXPECT_EQ(zel_GUI::gCurrentScreen->GetName(), "screen_start");
    EXPECT_EQ(gQuickRace, 1);
    // The quick-race database keeps the track record of its stock track.
    ASSERT_EQ(db.Open(UserFolder() + "Save/QuickRace.db"), SQLITE_OK);
    EXPECT_EQ(GetDatabaseInt("laprecord", "track", 1), 71234);
    db.Close();
}

// What a player does in the race: the set-up menu left with the controls, a lap steered with
// the arrow keys towards the racing line's points, then the car handed to the computer driver.
// The menu is worked once a frame; the car is steered at every step, where the game asks for
// the player's controls.
class Player {
public:
    void Frame() {
        if (!track || track->mode == CMODE_NONE)
            return;
        if (++frames > kFrameCap) {
            input::TestFeed().Close(); // stuck: the window close ends the loop
            return;
        }
        if (track->mode == CMODE_PITSTOP) {
            sawSetUpMenu = true;
            if (track->pitstop_op < 4) {
                kvtest::Press(VKEY_DOWN);
            } else {
                kvtest::Hold(VKEY_RIGHT, true); // until the menu closes
            }
            return;
        }
        LetGoOfTheMenu();
    }

    void Step() {
        ++steps;
        LetGoOfTheMenu();
        const TCarRef car = SelectByDriverId(gMyDriverId);
        if (!car || track->racestatus != CRACE_RUNNING)
            return;
        if (car->controller == 1 && car->lapscomplete >= 1) {
            lapsByKeys = car->lapscomplete;
            keys.LetGo();
            car->controller = 0;
            return;
        }
        if (car->controller == 1)
            keys.Steer(*car);
    }

    // Some 500 seconds of game time at forty steps a frame.
    static constexpr int kFrameCap = 500;
    int frames = 0;
    int steps = 0;
    bool sawSetUpMenu = false;
    int lapsByKeys = 0;

private:
    // The key that closed the set-up menu is let go before the car moves.
    void LetGoOfTheMenu() {
        if (sawSetUpMenu && !leftMenu_) {
            kvtest::Hold(VKEY_RIGHT, false);
            leftMenu_ = true;
        }
    }

    bool leftMenu_ = false;
    kvtest::ArrowKeys keys;
};

TEST_F(QuickRaceStart, APlayerDrivesALapWithTheArrowKeysAndTheRaceRunsToItsEnd) {
    int clock = 0;
    auto backend = std::make_unique<kvtest::FixedFrameBackend>(clock, 1000);
    kvtest::FixedFrameBackend &frames = *backend;
    UseBackend(std::move(backend));
    ASSERT_NO_FATAL_FAILURE(ToStartScreen());
    // A two-lap race: the first lap the player's, the second the computer's; game time runs fast.
    OpLaps = 2;
    sys::SetClockSource([&clock] { return clock; });
    Player player;
    frames.onFrame = [&player] { player.Frame(); };
    // The player's hands act on the keys just before the game reads them for the step.
    CarHooks &cars = GetCarHooks();
    const sys::Hook<CarControls()> keysAndJoystick = cars.playerControls;
    cars.playerControls = [&player, keysAndJoystick] {
        player.Step();
        return keysAndJoystick();
    };
    // The hands leave the game with the player, however the test ends.
    struct HandsOff {
        kvtest::FixedFrameBackend &frames;
        sys::Hook<CarControls()> controls;
        ~HandsOff() {
            frames.onFrame = nullptr;
            GetCarHooks().playerControls = controls;
        }
    } handsOff{frames, keysAndJoystick};

    ASSERT_NO_FATAL_FAILURE(RunQuickRace());

    sys::SetClockSource(nullptr);
    ASSERT_LT(player.frames, Player::kFrameCap) << "the race came to its end";
    EXPECT_TRUE(player.sawSetUpMenu);
    EXPECT_GT(player.steps, 0) << "the game asked for the player's controls";
    EXPECT_GE(player.lapsByKeys, 1) << "a lap driven with the arrow keys";
    EXPECT_EQ(track->mode, CMODE_NONE);
    EXPECT_TRUE(TCar::list->empty());
    ASSERT_NE(zel_GUI::gCurrentScreen, nullptr);
    EXPECT_EQ(zel_GUI::gCurrentScreen->GetName(), "screen_start");
    ASSERT_EQ(db.Open(UserFolder() + "Save/QuickRace.db"), SQLITE_OK);
    EXPECT_GT(GetDatabaseInt("laprecord", "track", 1), 20000) << "the race's fastest lap is the track's record";
    EXPECT_GT(GetDatabaseInt("lapholder", "track", 1), 0);
    db.Close();
}

// A refused quick race leaves the player on a start screen that works: each refusal told once,
// after one wait at most for another program's lock, with no panel left that offers no driver;
// pressed again once the file serves, the race starts.
TEST_F(QuickRaceStart, ARefusedQuickRaceIsToldOnceAndRacesWhenPressedAgainOnceTheFileServes) {
    ASSERT_NO_FATAL_FAILURE(ToStartScreen());
    const std::string file = UserFolder() + "Save/QuickRace.db";
    const auto press = [](zel_TGadget *button) {
        kvtest::Click(button);
        GetSessionHooks().frontEndEvents();
    };

    // Every box the player is told is noted and answered with Enter as it shows.
    std::vector<std::string> told;
    bool boxToAnswer = false;
    CareerHooks &career = GetCareerHooks();
    const auto showBox = career.doMessage;
    career.doMessage = [&told, &boxToAnswer, showBox](std::string_view key, int kind, std::string_view item,
                                                      std::string_view yes, std::string_view no,
                                                      std::string_view amount, int field) {
        told.push_back(std::string(key) + ":" + std::string(item));
        boxToAnswer = true;
        return showBox(key, kind, item, yes, no, amount, field);
    };
    struct Restore {
        decltype(career.doMessage) showBox;
        ~Restore() { GetCareerHooks().doMessage = showBox; }
    } restore{showBox};
    size_t cars = 0;
    int raceFrames = 0;
    kvtest::OnEveryFrame(
        [&boxToAnswer] {
            if (bMessageBoxIsUp != 0 && boxToAnswer) {
                boxToAnswer = false;
                kvtest::Press(VKEY_RETURN);
            }
        },
        [&cars, &raceFrames] {
            if (raceFrames++ == 0) {
                cars = TCar::list->size();
                kvtest::Click(btn_RaceInfoContinue);
            }
        });

    const std::optional<std::string> stockTemplate = home_.Folder().Read("Documents/Korvane/Database/KRVN.db");
    ASSERT_TRUE(stockTemplate);
    const struct {
        const char *what;
        // The presses refused; answers the waits for another program's lock the player sat through.
        std::function<int()> refused;
        int waits;
        std::vector<std::string> told;
        bool panelOpen;
    } cases[] = {
        {"another program holding the file as the panel opens",
         [&] {
             press(btn_QuickRace); // made, and shut again
             press(btn_QuickRace);
             kvtest::TakenAtStatement other(file, kvtest::SaveLock::kWrite, "PRAGMA quick_check",
                                            TDatabase::kSaveBusyTimeoutMs);
             press(btn_QuickRace);
             EXPECT_TRUE(other.Held());
             return other.Waits();
         },
         1,
         {"CMESSAGE_QUICKRACEINUSE:database is locked"},
         false},
        {"another program holding the file as Race is pressed",
         [&] {
             press(btn_QuickRace);
             const kvtest::SaveReader other(file, kvtest::SaveLock::kWrite);
             const kvtest::GivenUpWaits waits(db.Handle(), TDatabase::kSaveBusyTimeoutMs);
             press(btn_QuickRace_Race);
             EXPECT_TRUE(other.Held());
             return waits.Count();
         },
         1,
         {"CMESSAGE_QUICKRACENOTSTARTED:QuickRace.db: database is locked"},
         true},
        // A template that already holds an options table passes for one, but no quick-race file
        // can be made from it; the damaged file is set aside at the first press.
        {"a damaged file whose new one cannot be made, pressed twice",
         [&] {
             db.Open(UserFolder() + "Database/KRVN.db", DbOpen::kExisting);
             db.Execute("CREATE TABLE options (id INTEGER PRIMARY KEY)");
             db.Close();
             home_.Folder().Write("Documents/Korvane/Save/QuickRace.db", std::string(8192, 'x'));
             press(btn_QuickRace);
             press(btn_QuickRace);
             home_.Folder().Write("Documents/Korvane/Database/KRVN.db", *stockTemplate);
             return 0;
         },
         0,
         {"CMESSAGE_QUICKRACENOTREBUILT:QuickRace.db", "CMESSAGE_QUICKRACENOTMADE:QuickRace.db"},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        GetSessionHooks().setUpStartScreen();
        told.clear();
        cars = 0;
        raceFrames = 0;
        EXPECT_EQ(c.refused(), c.waits);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(raceFrames, 0);
        EXPECT_EQ(zel_ScreenName(), "screen_start");
        EXPECT_EQ(pan_QuickRace->gHidden == 0, c.panelOpen);

        // Pressed again, the file serving: whatever is on the screen leads to the race.
        if (pan_QuickRace->gHidden != 0)
            press(btn_QuickRace);
        press(btn_QuickRace_Race);
        EXPECT_EQ(told, c.told) << "nothing more to tell";
        EXPECT_GE(raceFrames, 1) << "the race was on the screen";
        EXPECT_EQ(cars, 24u);
        EXPECT_EQ(zel_ScreenName(), "screen_start");
    }
}

} // namespace
