// Pit bays and the pit service: where each team's bay is on a turned garage tile, when a bay
// captures a car and when the car has arrived, the service step by step and the release.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "car/car_hooks.h"
#include "car/surroundings/car_sound_player.h"
#include "platform/audio.h"
#include "race/pits.h"
#include "race/race_sound_player.h"
#include "race/race_sounds.h"
#include "unit/race/race_fixture.h"

namespace {

class Pits : public racetest::RaceTest {
protected:
    // Team 1's garage (bays of teams 1 and 2) at column 3, row 2.
    static constexpr int kColumn = 3, kRow = 2;
    static constexpr float kBayX = kColumn * 256 + 32, kBayY = kRow * 256 + 61;

    void SetUp() override {
        RaceTest::SetUp();
        Lay(18, kColumn, kRow, 0);
        track->totallaps = 10;
    }
    // A car of team 1's first seat standing in its bay, its stop begun at the clock.
    TCar &InBay(int controller) {
        TCar &car = AddTeamCar(controller, 1, 1, kBayX, kBayY);
        float x = 0, y = 0;
        FindPitBay(car, x, y, 1);
        EXPECT_EQ(car.pitstop, clock + 1);
        return car;
    }
    // One service step.
    static void Serve(TCar &car) {
        float x = car.x, y = car.y;
        FindPitBay(car, x, y, 0);
    }
};

TEST_F(Pits, EveryTeamSeatHasItsSpotOnTheTurnedGarageTile) {
    struct Case {
        int team, seat, rotation;
        int x, y; // inside the tile
    };
    const Case cases[] = {
        {1, 1, 0, 32, 61},
        {1, 2, 0, 92, 61},
        {2, 1, 0, 163, 61},
        {2, 2, 0, 223, 61},
        {1, 1, 90, 195, 32},
        {1, 2, 90, 195, 92},
        {2, 1, 90, 195, 163},
        {2, 2, 90, 195, 223},
        {1, 1, 180, 224, 195},
        {1, 2, 180, 164, 195},
        {2, 1, 180, 93, 195},
        {2, 2, 180, 33, 195},
        {1, 1, 270, 61, 224},
        {1, 2, 270, 61, 164},
        {2, 1, 270, 61, 93},
        {2, 2, 270, 61, 33},
        // The last garage: teams 11 and 12.
        {11, 1, 0, 32, 61},
        {12, 2, 90, 195, 223},
    };
    for (const Case &c : cases) {
        ResetCarState();
        Lay(c.team <= 2 ? 18 : 23, kColumn, kRow, c.rotation);
        TCar &car = AddTeamCar(0, c.team, c.seat, 5000, 5000);
        float x = -1, y = -1;
        FindPitBay(car, x, y, 1);
        const std::string what =
            "team " + std::to_string(c.team) + " seat " + std::to_string(c.seat) + " at " + std::to_string(c.rotation);
        EXPECT_EQ(x, kColumn * 256 + c.x) << what;
        EXPECT_EQ(y, kRow * 256 + c.y) << what;
        EXPECT_EQ(car.x, x) << what;
        EXPECT_EQ(car.y, y) << what;
        // Not reduced on the arrival step.
        EXPECT_EQ(car.direction, c.rotation + 180) << what;
    }
}

TEST_F(Pits, ACarWithoutItsGarageOnTheTrackIsNeverCaptured) {
    struct Case {
        const char *what;
        int team;
    };
    const Case cases[] = {{"no team", 0}, {"unknown team", 13}, {"negative team", -1}, {"garage not laid", 3}};
    for (const Case &c : cases) {
        ResetCarState();
        TCar &car = AddTeamCar(1, c.team, 1, kBayX, kBayY);
        car.pitting = 1;
        float x = -1, y = -1;
        FindPitBay(car, x, y, 1);
        EXPECT_EQ(x, -1.0f) << c.what;
        EXPECT_EQ(car.pitstop, 0) << c.what;
        EXPECT_EQ(car.pitting, 0) << c.what << ": the player's car is not heading for a bay";
        EXPECT_EQ(pitMenus, 0) << c.what;
    }
    // Nor on a track without a tile set.
    track = TTrack::CreateWithTileSet(nullptr);
    TCar &car = AddTeamCar(1, 1, 1, kBayX, kBayY);
    car.pitting = 1;
    float x = -1, y = -1;
    FindPitBay(car, x, y, 1);
    EXPECT_EQ(car.pitting, 1);
    EXPECT_EQ(x, -1.0f);
}

TEST_F(Pits, AGarageIsFoundByItsTileNameAfterTheTileSetChanges) {
    // The garage's ids are kept between calls; each change of the tile set must still find
    // the garage where its name now is, also in the same list of the same length.
    struct Case {
        const char *what;
        int garageId; // the id that carries team 1's garage name, -1 for none
    };
    const Case cases[] = {{"as made", tilegeo::TileId(18)},
                          {"renamed in place", tilegeo::TileId(25)},
                          {"no garage left", -1},
                          {"back again", tilegeo::TileId(18)}};
    std::vector<TTile> &tiles = track->tileset->tracktile_array;
    for (const Case &c : cases) {
        ResetCarState();
        for (TTile &tile : tiles)
            tile.name = tilegeo::TileName(tile.id + 1);
        if (c.garageId != tilegeo::TileId(18))
            tiles[static_cast<size_t>(tilegeo::TileId(18))].name = "Track_99.png";
        if (c.garageId >= 0)
            tiles[static_cast<size_t>(c.garageId)].name = tilegeo::GarageTileName(0);
        // The cell holds the id that carries the name, or the garage's old id when none does.
        Lay(c.garageId >= 0 ? c.garageId + 1 : 18, kColumn, kRow, 0);
        TCar &car = AddTeamCar(0, 1, 1, 5000, 5000);
        float x = -1, y = -1;
        FindPitBay(car, x, y, 1);
        EXPECT_EQ(x, c.garageId >= 0 ? kBayX : -1.0f) << c.what;
        EXPECT_EQ(y, c.garageId >= 0 ? kBayY : -1.0f) << c.what;
    }
}

TEST_F(Pits, TheBayCapturesWithin200PxAfterTheLockAndTakesTheCarInWithin40) {
    struct Case {
        const char *what;
        int controller;
        float distance;
        int sinceRelease; // ms since the last release; 0 for a new car
        bool captured, arrived;
    };
    const Case cases[] = {
        {"new car, far", 1, 300, 0, false, false},
        {"new car, exactly 200", 1, 200, 0, false, false},
        {"new car, just inside 200", 1, 199.9f, 0, true, false},
        {"just inside 200 on the far side of the tile", 1, -199.9f, 0, true, false},
        {"exactly 200 on the far side", 1, -200, 0, false, false},
        {"exactly 40 is not in", 1, 40, 0, true, false},
        {"just inside 40", 1, 39.9f, 0, true, true},
        {"computer car", 0, 100, 0, true, false},
        {"exactly at the lock's end", 1, 100, 10000, false, false},
        {"just after the lock", 1, 100, 10001, true, false},
        {"in the bay but locked", 0, 0, 5000, false, false},
    };
    for (const Case &c : cases) {
        ResetCarState();
        TCar &car = AddTeamCar(c.controller, 1, 1, kBayX - c.distance, kBayY);
        if (c.sinceRelease != 0)
            car.lastpitstop = clock - c.sinceRelease;
        car.pitting = 0;
        float x = -1, y = -1;
        FindPitBay(car, x, y, 0);
        EXPECT_EQ(x == kBayX && y == kBayY, c.captured) << c.what;
        // Only the player's car is marked by the bay; the computer marks its own.
        EXPECT_EQ(car.pitting, c.captured && c.controller == 1 ? 1 : 0) << c.what;
        EXPECT_EQ(car.pitstop != 0, c.arrived) << c.what;
        EXPECT_EQ(car.x == kBayX, c.arrived || c.distance == 0) << c.what;
        // The direct placement of a pit start ignores both.
        float dx = -1, dy = -1;
        FindPitBay(car, dx, dy, 1);
        EXPECT_EQ(dx, kBayX) << c.what;
        EXPECT_NE(car.pitstop, 0) << c.what;
    }
}

// The walk over the grid looks only at the cells within the capture distance: a bay near any
// edge or corner of its tile is found from every side, and not from just beyond.
TEST_F(Pits, ABayOnAnyTurnOfItsTileCapturesFromEverySide) {
    const struct {
        float dx, dy;
        bool captured;
    } offsets[] = {
        {199.9f, 0, true},  {-199.9f, 0, true},  {0, 199.9f, true}, {0, -199.9f, true},  {141, 141, true},
        {-141, -141, true}, {141, -141, true},   {-141, 141, true}, {200.5f, 0, false},  {-200.5f, 0, false},
        {0, 200.5f, false}, {0, -200.5f, false}, {142, 142, false}, {-142, -142, false},
    };
    for (int rotation : {0, 90, 180, 270}) {
        for (const auto &o : offsets) {
            ResetCarState();
            Lay(18, kColumn, kRow, rotation);
            TCar &car = AddTeamCar(1, 1, 2, 5000, 5000);
            float bayx = -1, bayy = -1;
            FindPitBay(car, bayx, bayy, 1);
            ResetCarState();
            TCar &coming = AddTeamCar(1, 1, 2, bayx + o.dx, bayy + o.dy);
            float x = -1, y = -1;
            FindPitBay(coming, x, y, 0);
            EXPECT_EQ(x == bayx && y == bayy, o.captured)
                << "turned " << rotation << ", from " << o.dx << ", " << o.dy << " off the bay";
        }
    }
}

TEST_F(Pits, ArrivingStartsTheStopAndOpensThePlayersMenuUnlessHisSessionIsOver) {
    struct Case {
        const char *what;
        int controller;
        bool over;
        int menus;
    };
    const Case cases[] = {
        {"player", 1, false, 1},
        {"player, finished", 1, true, 0},
        {"computer car", 0, false, 0},
        {"remote player", 2, false, 0},
    };
    for (const Case &c : cases) {
        ResetCarState();
        pitMenus = 0;
        TCar &car = AddTeamCar(c.controller, 1, 1, kBayX + 30, kBayY);
        // A car that has run the session's laps is done.
        car.lapscomplete = c.over ? track->totallaps : 0;
        float x = 0, y = 0;
        FindPitBay(car, x, y, 0);
        EXPECT_EQ(pitMenus, c.menus) << c.what;
        EXPECT_EQ(car.pitstop, clock + 1) << c.what;
        EXPECT_GE(car.minimumpit, 1001) << c.what;
        EXPECT_LE(car.minimumpit, 1100) << c.what;
        EXPECT_EQ(car.x, kBayX) << c.what;
        // A later step serves the car: no second menu, the stop keeps its start.
        clock += 25;
        Serve(car);
        EXPECT_EQ(pitMenus, c.menus) << c.what;
        EXPECT_EQ(car.pitstop, clock - 25 + 1) << c.what;
        clock -= 25;
    }
}

TEST_F(Pits, AServedCarFacesAwayFromThePitLaneEntry) {
    struct Case {
        int rotation;
        int entryDx, entryDy; // the entry point relative to the bay
        float direction;
        float dx, dy; // how far the turn moved the car
    };
    const Case cases[] = {
        {0, 500, 0, 180, 0, 0},    {0, -500, 0, 360, 10, 0},   {90, 0, 500, 270, 0, 0},  {90, 0, -500, 90, 0, 10},
        {180, -500, 0, 360, 0, 0}, {180, 500, 0, 180, -10, 0}, {270, 0, -500, 90, 0, 0}, {270, 0, 500, 270, 0, -10},
    };
    for (const Case &c : cases) {
        ResetCarState();
        Lay(18, kColumn, kRow, c.rotation);
        TCar &car = AddTeamCar(0, 1, 1);
        float bx = 0, by = 0;
        FindPitBay(car, bx, by, 1);
        track->l_pitwaypoints = {
            TWayPoint::Create(1, static_cast<int>(bx) + c.entryDx, static_cast<int>(by) + c.entryDy)};
        car.speed = car.drift = car.steer = car.xvel = car.yvel = 3.0f;
        Serve(car);
        const std::string what = "rotation " + std::to_string(c.rotation) + " entry " + std::to_string(c.entryDx) +
                                 "," + std::to_string(c.entryDy);
        EXPECT_EQ(car.direction, c.direction) << what;
        EXPECT_EQ(car.x, bx + c.dx) << what;
        EXPECT_EQ(car.y, by + c.dy) << what;
        EXPECT_EQ(car.speed + car.drift + car.steer + car.xvel + car.yvel, 0.0f) << what;
    }
}

TEST_F(Pits, TheServiceFillsToTheTargetOfEachKindOfCar) {
    struct Case {
        const char *what;
        int controller;
        int status;
        float consumption;
        int laps, done;
        float menuFuel;
        float arrives;
        float leaves;
    };
    const Case cases[] = {
        {"laps to go plus one, cut", 0, CRACE_RUNNING, 2.5f, 20, 10, 0, 20, 27},
        {"more than a tank: 65", 0, CRACE_RUNNING, 2.5f, 50, 5, 0, 20, 65},
        {"nothing measured yet: full", 0, CRACE_RUNNING, 0.9f, 20, 10, 0, 20, 100},
        {"qualifying: 50", 0, CRACE_QUALIFYING, 2.5f, 100, 0, 0, 20, 50},
        {"arrives with more, keeps its whole part", 0, CRACE_RUNNING, 2.5f, 20, 10, 0, 80.5f, 80},
        {"the player: the menu's level", 1, CRACE_RUNNING, 2.5f, 20, 10, 42.9f, 20, 42},
        {"a remote player: full", 2, CRACE_RUNNING, 2.5f, 20, 10, 0, 20, 100},
    };
    for (const Case &c : cases) {
        ResetCarState();
        track->racestatus = c.status;
        track->totallaps = c.laps;
        track->pitstop_fuel = c.menuFuel;
        TCar &car = InBay(c.controller);
        car.fuelconsumption = c.consumption;
        car.lapscomplete = c.done;
        car.fuel = c.arrives;
        car.fuellastlap = 50.0f;
        for (int step = 0; step < 400 && car.pitstop != 0; ++step) {
            clock += 25;
            Serve(car);
        }
        EXPECT_EQ(car.pitstop, 0) << c.what;
        EXPECT_EQ(car.fuel, c.leaves) << c.what;
        EXPECT_EQ(car.fuellastlap, 0.0f) << c.what << ": a refuelled lap is not measured";
        EXPECT_EQ(car.lastpitstop, clock) << c.what;
    }
}

TEST_F(Pits, RepairTakesAsManyStepsAsTheRateAllows) {
    struct Case {
        const char *what;
        int controller;
        int online;
        float crew;
        float damage;
        int steps; // service steps until the damage is gone
    };
    const Case cases[] = {
        {"player, keenest crew: 0.56 a step", 1, 0, 100, 40, 72},
        {"player, surliest crew: 0.24 a step", 1, 0, 0, 40, 167},
        {"player online: 0.32 a step", 1, 1, 100, 39.9f, 125},
        {"computer car: 0.32 a step", 0, 0, 100, 39.9f, 125},
    };
    OpFuel = 0;
    for (const Case &c : cases) {
        ResetCarState();
        netstatus = c.online;
        crew = c.crew;
        TCar &car = InBay(c.controller);
        car.damage = c.damage;
        car.fuel = 60.0f;
        int steps = 0;
        while (car.damage > 0.0f && steps < 1000) {
            clock += 25;
            Serve(car);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps) << c.what;
        EXPECT_EQ(car.fuel, 60.0f) << c.what << ": no refuelling with fuel off";
        EXPECT_EQ(car.pitstop, 0) << c.what << ": released as soon as the repair is done";
    }
}

TEST_F(Pits, ReleaseWaitsForTheShortestStayTheMenuAndTheSessionRunning) {
    struct Case {
        const char *what;
        int controller;
        int mode;
        bool over;
        int after; // ms after the stop began (pitstop), the shortest stay being 1050
        bool released;
    };
    const Case cases[] = {
        {"exactly the shortest stay", 0, CMODE_DRIVING, false, 1050, false},
        {"a millisecond more", 0, CMODE_DRIVING, false, 1051, true},
        {"player with the menu open", 1, CMODE_PITSTOP, false, 5000, false},
        {"player after the menu", 1, CMODE_DRIVING, false, 5000, true},
        {"another car while the player's menu is open", 0, CMODE_PITSTOP, false, 5000, true},
        {"session over: parked for good", 0, CMODE_DRIVING, true, 50000, false},
    };
    OpFuel = 0;
    for (const Case &c : cases) {
        ResetCarState();
        TCar &car = InBay(c.controller);
        car.lapscomplete = c.over ? track->totallaps : 0;
        car.minimumpit = 1050;
        track->mode = c.mode;
        clock = car.pitstop + c.after;
        Serve(car);
        EXPECT_EQ(car.pitstop == 0, c.released) << c.what;
        EXPECT_EQ(car.infoalpha, c.over ? 0.0f : 5.0f) << c.what << ": the label shows only while the session runs";
        track->mode = CMODE_DRIVING;
        clock = 100000;
    }
}

TEST_F(Pits, APlayerWhoStaysInHisBayAfterTheStopIsNotServedAgainUntilHeHasLeftIt) {
    // The car's own update, as in a race: the capture test each step, the pull into the bay, the
    // service; the keys are never touched, so the player gives no throttle.
    GetCarHooks().findPitBay = [](TCar &car, float &x, float &y, int direct) { FindPitBay(car, x, y, direct); };
    OpFuel = 0;
    track->pitstop_fuel = 100.0f;
    TCar &car = AddTeamCar(1, 1, 1, kBayX - 150.0f, kBayY);
    auto run = [&](int ms) {
        for (int t = 0; t < ms; t += 25) {
            clock += 25;
            car.Update();
        }
    };
    run(2000);
    ASSERT_EQ(pitMenus, 1) << "pulled in and served";
    run(3000);
    ASSERT_EQ(car.pitstop, 0) << "released";
    run(30000);
    EXPECT_EQ(pitMenus, 1) << "thirty seconds sitting in the bay open no second pit menu";
    EXPECT_EQ(car.pitstop, 0);
    EXPECT_EQ(car.pitting, 0) << "nothing pulls the car";

    struct Case {
        const char *what;
        float away; // how far the car goes from its bay before it comes back
        int menus;
    };
    const Case cases[] = {
        {"still within reach", 199.0f, 1},
        {"a lap later", 2000.0f, 2},
    };
    for (const Case &c : cases) {
        car.x = kBayX - c.away;
        car.y = kBayY;
        car.speed = 0.0f;
        run(25);
        car.x = kBayX - 150.0f;
        run(2000);
        EXPECT_EQ(pitMenus, c.menus) << c.what;
        run(3000);
        EXPECT_EQ(car.pitstop, 0) << c.what;
    }
}

TEST_F(Pits, OnlyThePlayersCarHearsThePitsWhileItsSessionRuns) {
    audio::InitSilentForTests();
    SetRaceSoundsOut(&TheRaceSoundPlayer());
    // Long enough that the silent device, which ends a clip when its length has passed, still
    // plays it when a busy machine comes to look.
    snd_Pits = audio::CreateSound(std::vector<short>(44100 * 5, 1000), 1, 44100);
    struct Case {
        const char *what;
        int controller;
        bool channel;
        bool over;
        bool plays;
    };
    const Case cases[] = {
        {"player", 1, true, false, true},
        {"player, finished", 1, true, true, false},
        {"computer car without a channel", 0, false, false, false},
    };
    OpVolumeFX = 0.4f;
    for (const Case &c : cases) {
        ResetCarState();
        TCar &car = InBay(c.controller);
        car.lapscomplete = c.over ? track->totallaps : 0;
        if (c.channel)
            VoicesOf(car).crash = audio::AllocChannel();
        Serve(car);
        EXPECT_EQ(VoicesOf(car).crash && audio::ChannelPlaying(VoicesOf(car).crash), c.plays) << c.what;
        if (c.plays) {
            EXPECT_FLOAT_EQ(audio::ChannelVolume(VoicesOf(car).crash), 0.4f) << c.what;
        }
    }
    ResetCarState();
    snd_Pits.reset();
    SetRaceSoundsOut(nullptr);
    audio::Shutdown();
}

} // namespace
