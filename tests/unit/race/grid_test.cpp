// The starting grid: slots on the turned grid tiles in place order, the starting fuel, the
// online qualifying start on the pole slot, and practice and qualifying from the pit bays.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "race/grid.h"
#include "unit/race/race_fixture.h"

namespace {

// Each test lays tiles, adds cars at an impossible pose and calls ResetStartingPositions, then
// reads back where the cars ended up. Grid status is the default here; the tests for online
// qualifying and the pit bays set their own.
class Grid : public racetest::RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        track->racestatus = CRACE_GRID;
    }
    // n computer cars numbered 1..n from pole, all still at their creation pose, off the track.
    void AddField(int n) {
        for (int i = 1; i <= n; ++i) {
            // Twelve teams fill up one seat at a time: car 1 is team 1's first driver, car 13 its
            // second and car 25 its third. The pose of -7, the direction 33 and the waypoint are
            // values no placement produces, so a car left alone can be told from a placed one.
            TCar &car = AddTeamCar(0, 1 + (i - 1) % 12, 1 + (i - 1) / 12, -7.0f, -7.0f);
            car.placed = false;
            car.position = i;
            car.direction = 33.0f;
            car.nextwp = TWayPoint::Create(5, 0, 0);
        }
    }
    // Looks a car up by its place, not its list index. A missing place throws, so a wrong set-up
    // ends the test with a message instead of reading a car that is not there.
    static TCar &At(int position) {
        for (const TCarRef &car : *TCar::list)
            if (car->position == position)
                return *car;
        throw std::runtime_error("no car at " + std::to_string(position));
    }
};

TEST_F(Grid, FourSlotsOnEveryTurnOfTheGridTile) {
    struct Case {
        int rotation;
        int x[4], y[4]; // inside the tile, slots 1..4
    };
    // Each row is the first one turned about the 256-unit tile. For 90 degrees (x, y) becomes (256
    // - y, x), so slot 1 at (236, 98) moves to (158, 236); for 180 degrees it becomes (256 - x,
    // 256 - y), which gives (20, 158).
    const Case cases[] = {
        {0, {236, 167, 98, 29}, {98, 157, 98, 157}},
        {90, {158, 99, 158, 99}, {236, 167, 98, 29}},
        {180, {20, 89, 158, 227}, {158, 99, 158, 99}},
        {270, {98, 157, 98, 157}, {20, 89, 158, 227}},
    };
    for (const Case &c : cases) {
        // Both resets are needed for each row: tiles or cars left from the previous rotation would
        // compete for the same slots and places.
        ResetCarState();
        track->ClearTrack();
        Lay(10, 3, 5, c.rotation);
        AddField(4);
        ResetStartingPositions();
        for (int slot = 0; slot < 4; ++slot) {
            const TCar &car = At(slot + 1);
            const std::string what = "rotation " + std::to_string(c.rotation) + " slot " + std::to_string(slot + 1);
            EXPECT_EQ(car.x, 3 * 256 + c.x[slot]) << what;
            EXPECT_EQ(car.y, 5 * 256 + c.y[slot]) << what;
            EXPECT_EQ(car.direction, c.rotation) << what;
            EXPECT_EQ(car.nextwp, nullptr) << what << ": the driver starts from the first racing-line point";
        }
    }
    // The worked example: pole at (926, 1516), second at (867, 1447) on a quarter-turned tile.
    ResetCarState();
    // With the tile in column 3 and row 5 the pole is at 3 * 256 + 158 = 926 and 5 * 256 + 236 =
    // 1516. The second slot, (99, 167) inside the tile, gives 867 and 1447.
    track->ClearTrack();
    Lay(10, 3, 5, 90);
    AddField(2);
    ResetStartingPositions();
    EXPECT_EQ(At(1).x, 926.0f);
    EXPECT_EQ(At(1).y, 1516.0f);
    EXPECT_EQ(At(2).x, 867.0f);
    EXPECT_EQ(At(2).y, 1447.0f);
}

TEST_F(Grid, CarsTakeTheirPlacesTileByTileAndTheRestKeepTheirPose) {
    struct Case {
        const char *what;
        int cars;
        int tiles;
        int placed; // cars 1..placed stand on the grid, the rest where they were made
    };
    // Four cars fit on a tile, so six tiles hold 24 and car 25 is left over, while two tiles hold
    // 8 of the twelve. With no grid tile nothing is moved and nothing may fail.
    const Case cases[] = {
        {"ten cars, full grid", 10, 6, 10},
        {"twenty-five cars, full grid", 25, 6, 24},
        {"twelve cars, two grid tiles", 12, 2, 8},
        {"no grid tiles", 3, 0, 0},
    };
    for (const Case &c : cases) {
        ResetCarState();
        track->ClearTrack();
        // Grid tiles in a row along row 4, pole tile on the right, all facing +x.
        for (int t = 0; t < c.tiles; ++t)
            Lay(10 + t, 20 - t, 4, 0);
        AddField(c.cars);
        ResetStartingPositions();
        for (int p = 1; p <= c.cars; ++p) {
            const TCar &car = At(p);
            const std::string what = std::string(c.what) + ", car " + std::to_string(p);
            if (p > c.placed) {
                EXPECT_EQ(car.x, -7.0f) << what;
                EXPECT_EQ(car.direction, 33.0f) << what;
                EXPECT_NE(car.nextwp, nullptr) << what;
                EXPECT_FALSE(car.placed) << what << ": still off the track";
                continue;
            }
            // Places count from 1, tiles and slots from 0. Car 10 gives tile 9 / 4 = 2, in column
            // 18, and slot index 9 % 4 = 1, the second slot of that tile.
            const int tile = (p - 1) / 4;
            const tilegeo::Spot slot = tilegeo::kGridSlots[static_cast<size_t>((p - 1) % 4)];
            EXPECT_EQ(car.x, (20 - tile) * 256 + slot.x) << what;
            EXPECT_EQ(car.y, 4 * 256 + slot.y) << what;
            EXPECT_TRUE(car.placed) << what;
        }
    }
}

TEST_F(Grid, OfRepeatedGridTilesTheLastInColumnThenRowOrderHoldsTheCars) {
    struct Case {
        const char *what;
        int column1, row1, column2, row2;
        int column, row; // where the pole car stands
    };
    // In both rows the winning tile is laid first, so the order of laying does not decide. The
    // first row also shows that columns are scanned before rows: column 7, row 1 beats column 2,
    // row 9, although its row number is lower.
    const Case cases[] = {
        {"columns 2 and 7", 7, 1, 2, 9, 7, 1},
        {"one column, rows 4 and 9", 5, 9, 5, 4, 5, 9},
    };
    for (const Case &c : cases) {
        ResetCarState();
        track->ClearTrack();
        Lay(10, c.column1, c.row1, 0);
        Lay(10, c.column2, c.row2, 0);
        AddField(4);
        ResetStartingPositions();
        EXPECT_EQ(At(1).x, c.column * 256 + 236) << c.what;
        EXPECT_EQ(At(1).y, c.row * 256 + 98) << c.what;
        EXPECT_EQ(At(4).x, c.column * 256 + 29) << c.what;
    }
}

TEST_F(Grid, RaceFuelGoesByTyresAndThePlayerStartsOnTen) {
    struct Case {
        const char *what;
        int controller;
        int tyretype;
        int fuelOption;
        float low, high;
    };
    // With the fuel option on, tyre types 0 to 2 draw from a range, an unknown type leaves the 12
    // litres set below, and the player gets 10 whatever the tyres. With the option off both kinds
    // of car get 100.
    const Case cases[] = {
        {"soft", 0, 0, 1, 36, 50},
        {"hard", 0, 1, 1, 66, 80},
        {"wet", 0, 2, 1, 66, 80},
        {"unknown set keeps its fuel", 0, 5, 1, 12, 12},
        {"player", 1, 0, 1, 10, 10},
        {"fuel off", 0, 0, 0, 100, 100},
        {"fuel off, player", 1, 1, 0, 100, 100},
    };
    Lay(10, 3, 3, 0);
    for (const Case &c : cases) {
        float low = 1000, high = -1000;
        // The amount is drawn at random, so the test collects the lowest and highest of many
        // starts and expects both ends of the range to turn up. For soft tyres that is 36 to 50,
        // fifteen whole-litre values; fewer runs could miss an end.
        for (int run = 0; run < 60; ++run) {
            ResetCarState();
            AddField(1);
            TCar &car = At(1);
            car.controller = c.controller;
            car.tyretype = c.tyretype;
            car.fuel = 12.0f;
            OpFuel = c.fuelOption;
            ResetStartingPositions();
            low = std::min(low, car.fuel);
            high = std::max(high, car.fuel);
            EXPECT_EQ(car.fuel, static_cast<int>(car.fuel)) << c.what;
        }
        EXPECT_EQ(low, c.low) << c.what;
        EXPECT_EQ(high, c.high) << c.what;
    }
}

TEST_F(Grid, OnlineQualifyingPutsEveryCarOnThePoleSlotWithTenLitres) {
    Lay(10, 3, 5, 90);
    Lay(11, 4, 5, 90);
    Lay(18, 8, 8, 0);
    GetCarHooks().onlineQualifying = [] { return 1; };
    netstatus = 1;
    // Fuel is switched off on purpose: in an ordinary start that would mean 100 litres, so the 10
    // expected below shows that online qualifying overrides the option.
    OpFuel = 0;
    // The session status must not matter. Practice and qualifying would otherwise send cars to the
    // pit bays, and there is a garage tile on this track to tempt them.
    for (int status : {CRACE_GRID, CRACE_RUNNING, CRACE_PRACTICE, CRACE_QUALIFYING}) {
        ResetCarState();
        track->racestatus = status;
        AddField(6);
        At(1).controller = 1;
        ResetStartingPositions();
        for (const TCarRef &car : *TCar::list) {
            EXPECT_EQ(car->x, 926.0f) << status;
            EXPECT_EQ(car->y, 1516.0f) << status;
            EXPECT_EQ(car->direction, 90.0f) << status;
            EXPECT_EQ(car->fuel, 10.0f) << status;
            EXPECT_EQ(car->pitstop, 0) << status << ": nobody starts from the bays";
        }
    }
    // The box counts only online.
    ResetCarState();
    // The qualifying hook still returns 1 here. Taking netstatus back to 0 is enough to return the
    // second car to its own slot at x = 867.
    netstatus = 0;
    track->racestatus = CRACE_GRID;
    AddField(2);
    ResetStartingPositions();
    EXPECT_EQ(At(2).x, 867.0f);
}

TEST_F(Grid, PracticeAndQualifyingStartInThePitBays) {
    // Team 1's garage with a pit lane along row 3 whose points 1..4 run left to right.
    Lay(18, 3, 2, 0);
    Lay(10, 10, 10, 0);
    // The points lie at x = 700, 800, 900 and 1000. The player's bay is at (800, 573), so point 2
    // is straight below it and the nearest; practice aims there, and qualifying at point 3.
    for (int id = 1; id <= 4; ++id)
        track->l_pitwaypoints.push_back(TWayPoint::Create(id, 600 + 100 * id, 900));
    struct Case {
        const char *what;
        int status;
        int fuelOption;
        bool ownDriver;
        float fuel;
        int target; // pit-lane point the player's car aims at (2 is nearest its bay)
    };
    const Case cases[] = {
        {"practice, own driver", CRACE_PRACTICE, 1, true, 10, 2},
        {"practice, another driver", CRACE_PRACTICE, 1, false, 30, 2},
        {"practice, fuel off", CRACE_PRACTICE, 0, true, 75, 2},
        {"qualifying: the point after the nearest", CRACE_QUALIFYING, 1, true, 10, 3},
        {"qualifying, fuel off", CRACE_QUALIFYING, 0, false, 75, 3},
    };
    for (const Case &c : cases) {
        ResetCarState();
        pitMenus = 0;
        track->racestatus = c.status;
        OpFuel = c.fuelOption;
        AddField(3);
        TCar &player = At(1);
        player.controller = 1;
        // The 10 litres go with the driver id, not with the controller: the same player-controlled
        // car starts practice on 30 when its driver is not gMyDriverId.
        player.mydriver->id = c.ownDriver ? gMyDriverId : 99;
        ResetStartingPositions();
        EXPECT_EQ(player.x, 3 * 256 + 32) << c.what;
        EXPECT_EQ(player.y, 2 * 256 + 61) << c.what;
        EXPECT_EQ(player.fuel, c.fuel) << c.what;
        EXPECT_EQ(player.pitting, 1) << c.what;
        EXPECT_NE(player.pitstop, 0) << c.what;
        EXPECT_EQ(pitMenus, 1) << c.what << ": the player's pit menu opens at the start";
        ASSERT_NE(player.nextwp, nullptr) << c.what;
        EXPECT_EQ(player.nextwp->id, c.target) << c.what;
        // In practice the other cars stay where they were; in qualifying all start from the bays.
        const TCar &other = At(2);
        // A car that stayed off the track still has x = -7 and no pit stop, so this line and the
        // next check the same split from both sides.
        EXPECT_EQ(other.pitstop != 0, c.status == CRACE_QUALIFYING) << c.what;
        EXPECT_EQ(other.x == -7.0f, c.status == CRACE_PRACTICE) << c.what;
    }
    // The nearest point is the pit lane's last: qualifying aims at the first again.
    ResetCarState();
    track->racestatus = CRACE_QUALIFYING;
    // Point 2 is 73 units from the bay and point 1 is thousands away, so the nearest is the last
    // in the list. The one after it does not exist, and the target has to wrap round to id 1.
    track->l_pitwaypoints = {TWayPoint::Create(1, 3000, 3000), TWayPoint::Create(2, 800, 500)};
    AddField(1);
    ResetStartingPositions();
    ASSERT_NE(At(1).nextwp, nullptr);
    EXPECT_EQ(At(1).nextwp->id, 1);
}

} // namespace
