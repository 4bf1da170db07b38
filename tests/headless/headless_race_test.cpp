// 24 computer cars race each built-in track from lights out until the race loop would end:
// dry over five laps (twice, to show a seeded race repeats), over twenty laps on one tank's
// worth of strategy, and with rain arriving mid-race.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "config/race_options.h"
#include "race_harness.h"

namespace {

using headless::CarOutcome;
using headless::RaceOutcome;
using headless::RaceSetup;

// The checks every race must pass, whatever its length and weather.
void ExpectCleanRace(const RaceOutcome &race) {
    EXPECT_TRUE(race.ended) << "still running after " << race.steps << " of " << race.stepCap << " steps";
    for (const std::string &fault : race.stepFaults)
        ADD_FAILURE() << fault;
    ASSERT_EQ(race.cars.size(), 24u);

    // Every car sees the flag: a car wrecked in the pack or stuck off the road fails the race.
    int parked = 0;
    for (const CarOutcome &car : race.cars) {
        SCOPED_TRACE("driver " + std::to_string(car.driverId));
        EXPECT_FALSE(car.wrecked) << "wrecked after " << car.laps << " laps";
        EXPECT_TRUE(car.raceTime > 0 || car.lapsDown > 0)
            << "neither a race time nor laps down after " << car.laps << " laps";
        parked += car.parkedInOwnBay ? 1 : 0;
        for (size_t lap = 0; lap < car.lapTimes.size(); ++lap) {
            EXPECT_GE(car.lapTimes[lap], race.fastestPossible) << "lap " << lap + 1 << " is faster than any car can go";
            EXPECT_LE(car.lapTimes[lap], 3.0f * race.fastestPossible) << "lap " << lap + 1;
        }
    }
    EXPECT_GE(parked, 20) << "cars parked in their own bay";

    // The result: the cars on the lead lap first, by race time.
    int lastTime = 0;
    bool lappedSeen = false;
    for (const CarOutcome &car : race.cars) {
        const bool leadLap = car.raceTime > 0 && car.lapsDown == 0;
        if (!leadLap) {
            lappedSeen = true;
            continue;
        }
        EXPECT_FALSE(lappedSeen) << "driver " << car.driverId << " on the lead lap behind a lapped car";
        EXPECT_GE(car.raceTime, lastTime) << "driver " << car.driverId << " out of race-time order";
        lastTime = car.raceTime;
    }
}

int PitStops(const RaceOutcome &race) {
    int stops = 0;
    for (const CarOutcome &car : race.cars)
        stops += car.pitStops;
    return stops;
}

class HeadlessRace : public testing::TestWithParam<int> {
protected:
    // One line of the per-track table, on the output and in a file beside the test run.
    void Report(const std::string &what, const RaceOutcome &race) {
        const std::string line = "Track_" + std::to_string(GetParam()) + " " + what + ": " + headless::Summary(race);
        std::printf("%s\n", line.c_str());
        std::ofstream("headless-Track_" + std::to_string(GetParam()) + "-" + what + ".txt") << line << "\n";
        // Kept apart from the table above, whose lines stay as they were.
        const std::string offRoad =
            "Track_" + std::to_string(GetParam()) + " " + what + ": " + headless::OffRoadSummary(race);
        std::printf("%s\n", offRoad.c_str());
        std::ofstream("offroad-Track_" + std::to_string(GetParam()) + "-" + what + ".txt") << offRoad << "\n";
    }
};

TEST_P(HeadlessRace, FiveDryLapsRepeatExactly) {
    const RaceSetup setup{.track = GetParam(), .laps = 5, .seed = 17};
    const RaceOutcome race = headless::RunRace(setup);
    Report("5 laps", race);
    ExpectCleanRace(race);

    const RaceOutcome again = headless::RunRace(setup);
    ASSERT_EQ(again.steps, race.steps);
    ASSERT_EQ(again.cars.size(), race.cars.size());
    for (size_t i = 0; i < race.cars.size(); ++i) {
        const CarOutcome &a = race.cars[i], &b = again.cars[i];
        EXPECT_EQ(a.driverId, b.driverId) << "place " << i + 1;
        EXPECT_EQ(a.raceTime, b.raceTime) << "place " << i + 1;
        EXPECT_EQ(a.lapTimes, b.lapTimes) << "place " << i + 1;
        EXPECT_EQ(a.pitStops, b.pitStops) << "place " << i + 1;
        EXPECT_EQ(a.x, b.x) << "place " << i + 1;
        EXPECT_EQ(a.y, b.y) << "place " << i + 1;
    }
}

// The player's car driven by a list of controls, as a keyboard or a remote player would give
// them: the same list drives the same race, and another list another.
TEST_P(HeadlessRace, AScriptedPlayerRepeatsExactly) {
    std::vector<CarControls> script;
    for (int i = 0; i < 400; ++i)
        script.push_back({.left = i / 30 % 3 == 0,
                          .right = i / 30 % 3 == 1,
                          .accelerate = i % 50 < 40,
                          .brake = i % 50 >= 45,
                          .kers = i % 100 < 20});
    auto drive = [&](const std::vector<CarControls> &controls) {
        headless::SteppedRace race({.track = GetParam(), .laps = 5, .seed = 23, .playerControls = controls});
        for (int i = 0; i < 1200 && race.Step(); ++i) {
        }
        return race.Outcome();
    };
    const RaceOutcome first = drive(script);
    const RaceOutcome again = drive(script);
    ASSERT_EQ(first.cars.size(), 24u);
    ASSERT_EQ(again.cars.size(), first.cars.size());
    int players = 0;
    for (size_t i = 0; i < first.cars.size(); ++i) {
        const CarOutcome &a = first.cars[i], &b = again.cars[i];
        SCOPED_TRACE("place " + std::to_string(i + 1));
        players += a.controller == 1 ? 1 : 0;
        EXPECT_EQ(a.driverId, b.driverId);
        EXPECT_EQ(a.controller, b.controller);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.speed, b.speed);
        EXPECT_EQ(a.lapTimes, b.lapTimes);
    }
    EXPECT_EQ(players, 1);

    // Only the throttle: the player's car ends somewhere else.
    const RaceOutcome straight = drive({CarControls{.accelerate = true}});
    auto player = [](const RaceOutcome &race) {
        return *std::find_if(race.cars.begin(), race.cars.end(), [](const CarOutcome &c) { return c.controller == 1; });
    };
    EXPECT_TRUE(player(straight).x != player(first).x || player(straight).y != player(first).y);
}

TEST_P(HeadlessRace, TwentyLapsNeedFuelStops) {
    const RaceOutcome race = headless::RunRace({.track = GetParam(), .laps = 20, .seed = 5});
    Report("20 laps", race);
    ExpectCleanRace(race);
    EXPECT_GE(PitStops(race), 24) << "every car stops for fuel at least once";
    for (const CarOutcome &car : race.cars)
        EXPECT_FALSE(car.ranDry) << "driver " << car.driverId << " ran out of fuel";
}

TEST_P(HeadlessRace, RainMidRaceBringsWets) {
    // The rain comes after about a lap and a half of the leader's.
    const RaceOutcome race = headless::RunRace({.track = GetParam(), .laps = 5, .seed = 9, .rainFromStep = 1500});
    Report("rain", race);
    ExpectCleanRace(race);
    const int onWets = static_cast<int>(
        std::count_if(race.cars.begin(), race.cars.end(), [](const CarOutcome &c) { return c.wetsFitted; }));
    EXPECT_GE(onWets, 20) << "cars that changed to wet tyres";
}

// The options the player chose reach the race the way the game installs them.
class PlayerOptions : public testing::Test {
protected:
    void TearDown() override { ResetRaceOptions(); }
    static RaceOutcome Race(int laps, int difficulty, int fuel) {
        OpLaps = laps;
        OpDifficulty = difficulty;
        OpFuel = fuel;
        return headless::RunRace({.track = 0, .seed = 3, .playerOptions = true});
    }
    static size_t WinnersLaps(const RaceOutcome &race) { return race.cars.empty() ? 0 : race.cars[0].lapTimes.size(); }
};

TEST_F(PlayerOptions, ThreeLapsAtExtremeWithoutFuel) {
    const RaceOutcome extreme = Race(3, 4, 0);
    ExpectCleanRace(extreme);
    EXPECT_EQ(WinnersLaps(extreme), 3u);
    // Without fuel use the tank only shows the laps gone: a third of it per lap, whatever the pace.
    const float perLap = 100.0f / 3.0f;
    auto lapsOfGauge = [perLap](const CarOutcome &car) { return car.fuelUsed / perLap; };
    for (const CarOutcome &car : extreme.cars)
        EXPECT_NEAR(lapsOfGauge(car), std::round(lapsOfGauge(car)), 1e-3f) << "driver " << car.driverId;

    const RaceOutcome easy = Race(3, 1, 1);
    ExpectCleanRace(easy);
    EXPECT_EQ(WinnersLaps(easy), 3u);
    EXPECT_GT(std::fabs(lapsOfGauge(easy.cars[0]) - std::round(lapsOfGauge(easy.cars[0]))), 1e-3f)
        << "with fuel use the engine burns it";
    EXPECT_LT(extreme.cars[0].raceTime, easy.cars[0].raceTime) << "the computer drivers push harder at extreme";
}

TEST_F(PlayerOptions, StoredNonsenseStillRacesCleanly) {
    const RaceOutcome race = Race(0, 9, 1);
    ExpectCleanRace(race);
    EXPECT_EQ(WinnersLaps(race), 1u);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, HeadlessRace, testing::Range(0, 21),
                         [](const testing::TestParamInfo<int> &info) { return "Track_" + std::to_string(info.param); });

} // namespace
