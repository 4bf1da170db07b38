// Tyres and KERS: the starting sets by weather and session, the computer's pick at a stop, the
// pit time that fitting tyres or KERS costs, and the KERS charge at a lap start.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "race/laps.h"
#include "race/tyres.h"
#include "unit/race/race_fixture.h"

namespace {

// Adds nothing to the race fixture; it gives these tests their own suite name.
class Tyres : public racetest::RaceTest {};

TEST_F(Tyres, StartingSetsFollowTheWeatherTheSessionAndThePlayersDriver) {
    struct Case {
        const char *what;
        int status;
        int rain;
        float wetness;
        int player;           // the player's driver's set
        std::set<int> others; // every set the other drivers get between them
    };
    // The damp race at 0.8 and the soaked track at 0.81 hold the limit from both sides: above 0.8
    // the wet set, 2, goes on even without rain, and rain alone is enough on a dry track. In the
    // dry, race and qualifying differ just for the other drivers.
    const Case cases[] = {
        {"dry race", CRACE_RUNNING, 0, 0.0f, 1, {0, 1}},
        {"damp race", CRACE_RUNNING, 0, 0.8f, 1, {0, 1}},
        {"dry qualifying", CRACE_QUALIFYING, 0, 0.0f, 1, {0}},
        {"rain on a dry track", CRACE_RUNNING, 1, 0.0f, 2, {2}},
        {"soaked after the rain", CRACE_QUALIFYING, 0, 0.81f, 2, {2}},
    };
    // An id none of the other cars gets.
    gMyDriverId = 99;
    for (const Case &c : cases) {
        ResetCarState();
        // The list holds handles to the cars, so this reference stays good while 23 more are
        // added.
        TCar &player = AddCar(1);
        // The player's set follows the driver's id, so the id has to be set before the tyres are
        // given out.
        player.mydriver->id = gMyDriverId;
        // With so many cars a choice between two sets shows both. If the two were equally likely,
        // one would be absent about once in four million runs (2 / 2^23).
        for (int i = 0; i < 23; ++i)
            AddCar(0);
        track->racestatus = c.status;
        raining = c.rain;
        wetness = c.wetness;
        SetTyresAll();
        std::set<int> others;
        for (const TCarRef &car : *TCar::list)
            if (car.get() != &player) {
                others.insert(car->tyretype);
                EXPECT_EQ(car->tyrewear, 100.0f) << c.what;
            }
        EXPECT_EQ(player.tyretype, c.player) << c.what;
        // Compares the whole set of values, so a set that is missing fails as well as one that
        // should not be there.
        EXPECT_EQ(others, c.others) << c.what;
    }
}

TEST_F(Tyres, AComputerCarPicksItsSetByWeatherThenByWearDamageAndFuel) {
    struct Case {
        const char *what;
        int rain;
        float wetness;
        int fitted;
        float wear, damage, fuel;
        bool playersDriver;
        std::set<int> leavesOn; // empty: the set stays on, untouched
    };
    // Most limits are tested from both sides: wetness 0.21 against 0.2 in the rain, 0.79 against
    // 0.8 when drying, and wear 74.9, damage 50.1 and fuel 49.9 against the row that sits exactly
    // at 75, 50 and 50, where nothing is changed.
    const Case cases[] = {
        {"rain sets in", 1, 0.21f, 0, 100, 0, 100, false, {2}},
        {"rain, track barely wet", 1, 0.2f, 0, 100, 0, 100, false, {}},
        {"drying out", 0, 0.79f, 2, 100, 0, 100, false, {0, 1}},
        {"drying out, player's driver", 0, 0.5f, 2, 100, 0, 100, true, {1}},
        {"still soaked", 0, 0.8f, 2, 100, 0, 100, false, {}},
        {"worn slicks", 0, 0.0f, 1, 74.9f, 0, 100, false, {0, 1}},
        {"damaged", 0, 0.0f, 0, 100, 50.1f, 100, false, {0, 1}},
        {"low on fuel", 0, 0.0f, 0, 100, 0, 49.9f, false, {0, 1}},
        {"worn wets in the rain go slick", 1, 0.9f, 2, 50, 0, 100, false, {0, 1}},
        {"all at their limits", 0, 0.0f, 1, 75, 50, 50, false, {}},
    };
    for (const Case &c : cases) {
        std::set<int> seen;
        // The pick between sets 0 and 1 can differ from one draw to the next, so the car is
        // rebuilt and asked 20 times. The sets seen are compared after the loop, since a single
        // draw can show just one of them.
        for (int draw = 0; draw < 20; ++draw) {
            ResetCarState();
            TCar &car = AddCar(0);
            if (c.playersDriver)
                car.mydriver->id = gMyDriverId;
            raining = c.rain;
            wetness = c.wetness;
            car.tyretype = c.fitted;
            car.tyrewear = c.wear;
            car.damage = c.damage;
            car.fuel = c.fuel;
            car.minimumpit = 1050;
            ComChooseTyre(car);
            // When the set stays on, the pit time has to stay too: a car that keeps its tyres must
            // not pay for a change.
            if (c.leavesOn.empty()) {
                EXPECT_EQ(car.tyretype, c.fitted) << c.what;
                EXPECT_EQ(car.tyrewear, c.wear) << c.what;
                EXPECT_EQ(car.minimumpit, 1050) << c.what;
                continue;
            }
            seen.insert(car.tyretype);
            EXPECT_EQ(car.tyrewear, 100.0f) << c.what;
            // A change brings the stop from 1050 ms to 3000 plus a random part of 1 to 750.
            EXPECT_GE(car.minimumpit, 3001) << c.what;
            EXPECT_LE(car.minimumpit, 3750) << c.what;
        }
        if (!c.leavesOn.empty()) {
            EXPECT_EQ(seen, c.leavesOn) << c.what;
        }
    }
}

TEST_F(Tyres, ThePitMenuChoiceSetsThePitTime) {
    struct Case {
        const char *what;
        int controller;
        int online;
        float crew;
        int kersOption;
        int tyreCode;
        int kersBefore, kersChoice;
        int minPit, maxPit; // the stop begins at 1050 ms
        int tyre;           // the set on the car after the menu (it starts on Hard)
        int kersAfter;
    };
    // Tyre code 1 keeps the set, while 2, 3 and 4 fit sets 1, 0 and 2. New tyres bring the stop to
    // 3000 ms plus 10 for each point the crew is below 100, so a crew of 70 gives 3300. Fitting or
    // removing KERS adds 3800, giving 1050 + 3800 = 4850 alone and 3300 + 3800 = 7100 with tyres.
    const Case cases[] = {
        {"new tyres and KERS", 1, 0, 70, 1, 3, 0, 1, 7100, 7100, 0, 1},
        {"new tyres only", 1, 0, 70, 1, 4, 1, 1, 3300, 3300, 2, 1},
        {"KERS fitted only", 1, 0, 70, 1, 1, 0, 1, 4850, 4850, 1, 1},
        {"KERS removed only", 1, 0, 70, 1, 1, 1, 0, 4850, 4850, 1, 0},
        {"no change", 1, 0, 70, 1, 1, 1, 1, 1050, 1050, 1, 1},
        {"same set again costs the full change", 1, 0, 70, 1, 2, 0, 0, 3300, 3300, 1, 0},
        {"the keenest crew adds nothing", 1, 0, 100, 1, 2, 0, 0, 3000, 3000, 1, 0},
        {"the surliest crew adds a second", 1, 0, 0, 1, 2, 0, 0, 4000, 4000, 1, 0},
        {"online the crew is anybody's", 1, 1, 100, 1, 2, 0, 0, 3001, 3750, 1, 0},
        {"a computer car's crew", 0, 0, 100, 1, 2, 0, 0, 3001, 3750, 1, 0},
        // The menu closes with none fitted while the option is off: a fitted unit comes off.
        {"KERS off takes a fitted KERS off", 1, 0, 70, 0, 1, 1, 0, 4850, 4850, 1, 0},
        {"KERS off, tyres change and KERS comes off", 1, 0, 70, 0, 3, 1, 0, 7100, 7100, 0, 0},
        {"KERS off, none fitted, nothing to take off", 1, 0, 70, 0, 1, 0, 0, 1050, 1050, 1, 0},
    };
    for (const Case &c : cases) {
        ResetCarState();
        TCar &car = AddCar(c.controller);
        netstatus = c.online;
        crew = c.crew;
        OpKers = c.kersOption;
        car.mydriver->kersfitted = c.kersBefore;
        // The store starts at 40 even in the rows where no KERS is fitted, and there too it has to
        // end at 0.
        car.kers = 40.0f;
        car.tyrewear = 30.0f;
        car.minimumpit = 1050;
        FitPitMenuChoice(car, c.tyreCode, c.kersChoice);
        // Rows with equal bounds demand an exact time; the others allow for the random part used
        // online and for computer cars.
        EXPECT_GE(car.minimumpit, c.minPit) << c.what;
        EXPECT_LE(car.minimumpit, c.maxPit) << c.what;
        EXPECT_EQ(car.tyretype, c.tyre) << c.what;
        // Wear follows the code and not the set: fitting the same set again still gives fresh
        // tyres.
        EXPECT_EQ(car.tyrewear, c.tyreCode == 1 ? 30.0f : 100.0f) << c.what;
        EXPECT_EQ(car.mydriver->kersfitted, c.kersAfter) << c.what;
        EXPECT_EQ(car.kers, c.kersAfter == 0 ? 0.0f : 40.0f) << c.what << ": removing KERS empties its store";
    }
}

TEST_F(Tyres, ALapStartChargesKersByDifficultyWhenItIsFitted) {
    struct Case {
        int controller;
        int difficulty;
        int kersOption;
        int fitted;
        float kers;
    };
    // A stored 0 or 9 gives no charge: what was left stays.
    const Case cases[] = {
        {1, 1, 1, 1, 100}, {1, 4, 1, 1, 100}, {0, 1, 1, 1, 60}, {0, 2, 1, 1, 80}, {0, 3, 1, 1, 100},
        {0, 4, 1, 1, 120}, {0, 2, 0, 1, 7},   {0, 2, 1, 0, 7},  {0, 0, 1, 1, 7},  {0, 9, 1, 1, 7},
    };
    track->totallaps = 10;
    // One checkpoint line, so every crossing starts a lap.
    auto line = TWayLine::Create(1, 100, -50);
    line->x2 = 100;
    line->y2 = 50;
    track->l_waylines.push_back(line);
    for (const Case &c : cases) {
        ResetCarState();
        TCar &car = AddCar(c.controller);
        OpDifficulty = c.difficulty;
        OpKers = c.kersOption;
        car.mydriver->kersfitted = c.fitted;
        car.kers = 7.0f;
        car.oldx = 95.0f;
        car.x = 105.0f;
        CheckWayLines(car);
        // The first crossing opens the first lap, so the count of finished laps is 0 here and 1
        // after the second crossing.
        ASSERT_EQ(car.lapscomplete, 0);
        const std::string what = "controller " + std::to_string(c.controller) + ", difficulty " +
                                 std::to_string(c.difficulty) + ", option " + std::to_string(c.kersOption) +
                                 ", fitted " + std::to_string(c.fitted);
        EXPECT_EQ(car.kers, c.kers) << what;
        // The charge replaces what was left; it is not added.
        car.kers = 1.0f;
        // Moving just the old position back repeats the same crossing, as x is still 105.
        car.oldx = 95.0f;
        CheckWayLines(car);
        ASSERT_EQ(car.lapscomplete, 1);
        // A row without a charge has to keep the new 1, not return to 7.
        EXPECT_EQ(car.kers, c.kers == 7.0f ? 1.0f : c.kers) << what;
    }
}

} // namespace
