// The pit and car set-up menu: what opening and closing it does on the grid and at a stop, and
// how the controls move through its rows and change fuel, tyres and KERS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/driver.h"
#include "config/control_codes.h"
#include "config/tuning.h"
#include "locale/locale.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/race_hooks.h"
#include "race/session/game_clock.h"
#include "race/session/pit_menu.h"
#include "session_fixture.h"

namespace {

using sessiontest::SessionTest;

class PitMenu : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        input::UseFeed(true);
        OpControls = kDefaultControls;
        startTime = gStartTime;
        gameClock = gMillisecs;
        TCar::list.emplace();
        auto other = std::make_shared<TCar>();
        other->mydriver = std::make_shared<TDriver>();
        TCar::list->push_back(other);
        auto car = std::make_shared<TCar>();
        car->controller = 1;
        car->fuel = 37.4f;
        car->tyretype = 1;
        car->tyrewear = 40.0f;
        car->mydriver = std::make_shared<TDriver>();
        car->mydriver->kersfitted = 1;
        TCar::list->push_back(car);
        mine = car.get();
        track->mode = CMODE_DRIVING;
        track->racestatus = CRACE_GRID;
    }
    void TearDown() override {
        gStartTime = startTime;
        gMillisecs = gameClock;
        input::UseFeed(false);
        SessionTest::TearDown();
    }
    // One fixed step with the keys pressed for it (released afterwards unless held).
    void Step(std::vector<int> press = {}, std::vector<int> hold = {}) {
        for (int key : press)
            input::TestFeed().KeyPress(key);
        for (int key : hold)
            input::TestFeed().KeyPress(key);
        input::PollSystem();
        PitMenuStep();
        for (int key : press)
            input::TestFeed().KeyRelease(key);
        input::PollSystem();
    }
    void Release(int key) {
        input::TestFeed().KeyRelease(key);
        input::PollSystem();
    }

    TCar *mine = nullptr;
    // gStartTime as the test began: a stop moves it on by the time it lasted.
    int startTime = 0;
    int gameClock = 0;
};

TEST_F(PitMenu, OnTheGridItOpensOnTheFuelRowAndClosingFillsTheTank) {
    PitStop();
    EXPECT_EQ(track->mode, CMODE_PITSTOP);
    EXPECT_EQ(track->pitstop_op, 1);
    EXPECT_EQ(track->pitstop_fuel, 37.4f) << "the tank's own amount, fraction included";
    EXPECT_EQ(track->pitstop_tyre, 1);
    EXPECT_EQ(track->pitstop_kers, 1);
    EXPECT_EQ(screenTexts, std::vector<std::string>{GetLocaleText("pitstop_Instructions")});

    track->pitstop_fuel = 80.0f;
    PitStop();
    EXPECT_EQ(track->mode, CMODE_DRIVING);
    EXPECT_EQ(mine->fuel, 80.0f);
    EXPECT_EQ(mine->tyrewear, 40.0f) << "choice 1 keeps the fitted set";
    EXPECT_EQ(screenTexts.back(), GetLocaleText("grid_Instructions"));
    EXPECT_EQ(gStartTime, startTime) << "the grid's set-up is not a stop";

    PitStop();
    PitStop();
    EXPECT_EQ(std::count(screenTexts.begin(), screenTexts.end(), GetLocaleText("pitstop_Instructions")), 1)
        << "the instructions come with the first opening of the run only";
}

TEST_F(PitMenu, AStopOfflineIsLeftOutOfTheGameClockAndLeavesTheTankToTheCrew) {
    struct Case {
        int netstatus;
        int held;
    };
    for (const Case &c : {Case{0, 15000}, Case{1, 0}}) {
        gStartTime = startTime;
        netstatus = c.netstatus;
        track->racestatus = CRACE_RUNNING;
        gMillisecs = 10000;
        PitStop();
        gMillisecs = 25000;
        track->pitstop_fuel = 90.0f;
        PitStop();
        EXPECT_EQ(gStartTime - startTime, c.held) << c.netstatus;
        EXPECT_EQ(mine->fuel, 37.4f) << c.netstatus;
    }
}

TEST_F(PitMenu, ClosingFitsTheChosenTyresAndKers) {
    struct Case {
        int tyreChoice;
        int kersChoice;
        int kersOption;
        int tyretype;
        float wear;
        int kersfitted;
        int pitTime;
    };
    const int tyre = static_cast<int>(CTYRECHANGETIME), kers = static_cast<int>(CKERSCHANGETIME);
    // The keenest crew adds no time of its own to a change.
    GetRaceHooks().pitCrew = [] { return 100.0f; };
    const Case cases[] = {
        {1, 1, 1, 1, 40.0f, 1, 0},
        {2, 1, 1, 1, 100.0f, 1, tyre},
        {3, 1, 1, 0, 100.0f, 1, tyre},
        {4, 0, 1, 2, 100.0f, 0, tyre + kers},
        // KERS off: the menu offers no choice (-1: left as it opened) and closes with none, so a
        // fitted KERS comes off and the stop takes the change.
        {1, -1, 0, 1, 40.0f, 0, kers},
    };
    for (const Case &c : cases) {
        mine->tyretype = 1;
        mine->tyrewear = 40.0f;
        mine->minimumpit = 0;
        mine->mydriver->kersfitted = 1;
        OpKers = c.kersOption;
        PitStop();
        track->pitstop_tyre = c.tyreChoice;
        if (c.kersChoice >= 0)
            track->pitstop_kers = c.kersChoice;
        PitStop();
        EXPECT_EQ(mine->tyretype, c.tyretype) << c.tyreChoice;
        EXPECT_EQ(mine->tyrewear, c.wear) << c.tyreChoice;
        EXPECT_EQ(mine->mydriver->kersfitted, c.kersfitted) << c.tyreChoice;
        EXPECT_EQ(mine->minimumpit, c.pitTime) << c.tyreChoice;
    }
}

TEST_F(PitMenu, HeldFuelControlsRunTheAmountBetweenTheTankAndFull) {
    struct Case {
        float car, start;
        int key;
        int steps;
        float expected;
    };
    const Case cases[] = {
        {10.0f, 50.0f, VKEY_RIGHT, 3, 53.0f}, // +1.6 then cut: one per step
        {10.0f, 50.0f, VKEY_LEFT, 3, 44.0f},  // -1.6 then cut: two per step
        {47.0f, 50.0f, VKEY_LEFT, 3, 47.0f},  // never below the tank
        {37.4f, 37.4f, VKEY_LEFT, 1, 37.4f},  // the tank's own amount stays put
        {10.0f, 99.0f, VKEY_RIGHT, 4, 100.0f},
    };
    for (const Case &c : cases) {
        mine->fuel = c.car;
        track->mode = CMODE_DRIVING;
        PitStop();
        track->pitstop_fuel = c.start;
        for (int i = 0; i < c.steps; ++i)
            Step({}, {c.key});
        Release(c.key);
        EXPECT_EQ(track->pitstop_fuel, c.expected) << c.start << " key " << c.key;
        PitStop();
    }
    OpFuel = 0;
    mine->fuel = 10.0f;
    PitStop();
    track->pitstop_fuel = 50.0f;
    Step({}, {VKEY_RIGHT});
    Release(VKEY_RIGHT);
    EXPECT_EQ(track->pitstop_fuel, 50.0f) << "with fuel use off the row does nothing";
}

TEST_F(PitMenu, TheKersRowIsSkippedOnceTheRaceRuns) {
    struct Case {
        int status, kers, from, key, to;
    };
    const Case cases[] = {
        {CRACE_RUNNING, 1, 4, VKEY_UP, 2}, {CRACE_RUNNING, 1, 2, VKEY_DOWN, 4}, {CRACE_GRID, 1, 2, VKEY_DOWN, 3},
        {CRACE_GRID, 0, 2, VKEY_DOWN, 4},  {CRACE_PRACTICE, 1, 4, VKEY_UP, 3},  {CRACE_GRID, 1, 1, VKEY_UP, 1},
        {CRACE_GRID, 1, 4, VKEY_DOWN, 4},
    };
    for (const Case &c : cases) {
        track->mode = CMODE_DRIVING;
        track->racestatus = c.status;
        OpKers = c.kers;
        PitStop();
        track->pitstop_op = c.from;
        Step({c.key});
        EXPECT_EQ(track->pitstop_op, c.to) << c.status << " from " << c.from;
        PitStop();
    }
}

TEST_F(PitMenu, TheMenuDoesNotOpenAgainInTheStepThatClosesIt) {
    PitStop();
    track->pitstop_op = 4;
    // Escape closes the menu while the right control is held on the continue row.
    Step({VKEY_ESCAPE}, {VKEY_RIGHT});
    EXPECT_EQ(track->mode, CMODE_DRIVING);
    Release(VKEY_RIGHT);

    // The right control on the continue row closes it once, however long it is held.
    PitStop();
    track->pitstop_op = 4;
    Step({}, {VKEY_RIGHT});
    EXPECT_EQ(track->mode, CMODE_DRIVING);
    Step({}, {VKEY_RIGHT});
    EXPECT_EQ(track->mode, CMODE_DRIVING);
    Release(VKEY_RIGHT);
}

TEST_F(PitMenu, ARightTapShorterThanAFrameOnTheContinueRowClosesTheMenu) {
    PitStop();
    track->pitstop_op = 4;
    input::TestFeed().KeyPress(VKEY_RIGHT);
    input::TestFeed().KeyRelease(VKEY_RIGHT);
    input::PollSystem();
    PitMenuStep();
    EXPECT_EQ(track->mode, CMODE_DRIVING);
}

TEST_F(PitMenu, AStickMovesOnceUntilItReturnsToTheCentre) {
    input::TestFeed().SetJoystick(1);
    PitStop();
    track->pitstop_op = 2;
    input::TestFeed().JoyAxes(0.9f, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_EQ(track->pitstop_tyre, 2) << "one change for a held stick";
    joycentred = 1; // the session step found the stick back in the centre
    Step();
    EXPECT_EQ(track->pitstop_tyre, 3);
    input::TestFeed().JoyAxes(0.0f, 0.0f, 0.0f);
}

} // namespace
