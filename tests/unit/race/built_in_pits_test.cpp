// Every built-in track seats a full field: 24 cars on 24 grid slots, every team's two cars in
// its own garage, and a car of every team, driven down the pit lane by the computer, is served
// in its bay and drives out again.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/career_state.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "config/geometry.h"
#include "config/tuning.h"
#include "platform/random.h"
#include "platform/stream.h"
#include "race/grid.h"
#include "race/pits.h"
#include "race/race_hooks.h"
#include "track/terrain_lookup.h"
#include "track/track_file.h"
#include "unit/track/track_fixture.h"

namespace {

// The tracks are numbered from 0, so the last is Track_20.
constexpr int kBuiltInTracks = 21;

// Builds a track with its own tile set and decodes the embedded file into it. The load is checked
// with EXPECT because gtest's ASSERT macros work only in functions returning void.
std::unique_ptr<TTrack> BuiltIn(int n) {
    auto t = TTrack::CreateWithTileSet(std::make_unique<TTileSet>(tracktest::Shipped()));
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(io::LoadBytes("incbin::Inc/Track_" + std::to_string(n) + ".trk", bytes));
    DecodeTrack(*t, bytes.data(), bytes.size());
    return t;
}

// Cars, hooks and the current track are global, so the fixture resets them around each test. The
// tests themselves choose the track, fill the car list and set the race status.
class BuiltInPits : public testing::Test {
protected:
    void SetUp() override {
        ResetCareerState();
        ResetCarState();
        ResetCarHooks();
        ResetRaceHooks();
        sys::SeedRnd(3);
        CarHooks &hooks = GetCarHooks();
        // Reads the member at each call, so advancing clock in a test moves the game's time. The
        // hook holds this, so TearDown must drop it before the fixture goes away.
        hooks.gameClock = [this] { return clock; };
        // Field() hands out ids 1 to 24, so no car belongs to the player.
        gMyDriverId = 99;
        hooks.updateTerrain = [](TCar &car) {
            // The previous surface has to be saved before the new one overwrites it.
            car.oldterrain = car.terrain;
            car.terrain = TrackSurfaceAt(*track, car.x, car.y);
        };
        hooks.raceIsOver = [](TCar &) { return 0; };
        hooks.findPitBay = [](TCar &car, float &x, float &y, int direct) { FindPitBay(car, x, y, direct); };
    }
    void TearDown() override {
        ResetCarState();
        ResetCarHooks();
        ResetRaceHooks();
        track.reset();
    }

    // Two computer cars per team, numbered from pole.
    static void Field() {
        TCar::list.emplace();
        for (int i = 0; i < 24; ++i) {
            auto car = std::make_shared<TCar>();
            car->mydriver = std::make_shared<TDriver>();
            car->mydriver->id = i + 1;
            // Cars 0 and 1 form team 1, cars 22 and 23 team 12; drivernumber is 1 or 2 within the
            // team.
            car->mydriver->team = i / 2 + 1;
            car->mydriver->drivernumber = i % 2 + 1;
            car->mydriver->skill = 8.0f;
            car->handling = CHANDLING_STANDARD;
            car->accel = car->startaccel = CACCEL_STANDARD;
            car->topspeed = CTOPSPEED_STANDARD;
            car->fuel = car->tyrewear = 100.0f;
            car->tyretype = 1;
            car->position = i + 1;
            TCar::list->push_back(car);
        }
    }
    // Cars at exactly the same coordinates collapse into one entry, so a size of 24 proves that no
    // two share a spot.
    static std::set<std::pair<float, float>> Spots() {
        std::set<std::pair<float, float>> spots;
        for (const TCarRef &car : *TCar::list)
            spots.insert({car->x, car->y});
        return spots;
    }

    // Runs on from car to car and is not set back between them.
    int clock = 100000;
};

TEST_F(BuiltInPits, EveryTrackSeatsTwentyFourCarsOnTheGridAndInTheGarages) {
    for (int n = 0; n < kBuiltInTracks; ++n) {
        SCOPED_TRACE("Track_" + std::to_string(n));
        track = BuiltIn(n);
        ResetCarState();
        Field();
        // Has to be set before ResetStartingPositions, which places the cars on the grid or in the
        // garages according to it.
        track->racestatus = CRACE_GRID;
        ResetStartingPositions();
        EXPECT_EQ(Spots().size(), 24u) << "a slot for every car";
        for (const TCarRef &car : *TCar::list)
            EXPECT_NE(TrackSurfaceAt(*track, car->x, car->y), kTerrainBlank) << car->position;

        // Starts again with fresh cars, so nothing from the grid placement can satisfy the garage
        // checks.
        ResetCarState();
        Field();
        track->racestatus = CRACE_QUALIFYING;
        ResetStartingPositions();
        EXPECT_EQ(Spots().size(), 24u) << "a garage spot for every car";
        for (const TCarRef &car : *TCar::list) {
            // A garaged car must count as stopped in the pits and already have a waypoint to head
            // for when it leaves.
            EXPECT_NE(car->pitstop, 0) << "team " << car->mydriver->team;
            EXPECT_NE(car->nextwp, nullptr) << "team " << car->mydriver->team;
        }
    }
}

TEST_F(BuiltInPits, EveryTeamIsServedInItsBayAndLeavesThePitLane) {
    for (int n = 0; n < kBuiltInTracks; ++n) {
        SCOPED_TRACE("Track_" + std::to_string(n));
        track = BuiltIn(n);
        track->racestatus = CRACE_RUNNING;
        track->racestarttime = 0;
        track->totallaps = 10;
        // The first two pit waypoints are dereferenced next: one gives the starting point, the
        // other the heading.
        ASSERT_GE(track->l_pitwaypoints.size(), 2u);
        const TWayPoint &entry = *track->GetWayPoint(1, track->l_pitwaypoints);
        const TWayPoint &next = *track->GetWayPoint(2, track->l_pitwaypoints);
        // One car per team, the first or the second driver by turns from track to track.
        for (int i = n % 2; i < 24; i += 2) {
            // With i starting at n % 2, Track_0 runs cars 0, 2, ... 22 and Track_1 runs cars 1, 3,
            // ... 23.
            ResetCarState();
            Field();
            // One car alone, already turned into the pit lane.
            const TCarRef car = (*TCar::list)[static_cast<size_t>(i)];
            // car is its own shared reference, so it survives when the list drops the other 23.
            TCar::list->assign({car});
            car->x = static_cast<float>(entry.x);
            car->y = static_cast<float>(entry.y);
            car->direction = GetDirection(car->x, car->y, static_cast<float>(next.x), static_cast<float>(next.y));
            car->terrain = TrackSurfaceAt(*track, car->x, car->y);
            car->pitting = 1;
            car->nextwp = track->GetWayPoint(1, track->l_pitwaypoints);
            bool served = false;
            int step = 0;
            // Ends early only when the car has both been served and left the lane. The limit of
            // 6000 steps, 150000 units of clock time, keeps a stuck car from hanging the test.
            for (; step < 6000 && (car->pitting != 0 || !served); ++step, clock += 25) {
                TCar::UpdateAll();
                // Latched, because pitstop is non-zero only during the stop and would be lost by
                // the time the car has driven out.
                served = served || car->pitstop != 0;
            }
            EXPECT_TRUE(served) << "team " << car->mydriver->team << " seat " << car->mydriver->drivernumber;
            EXPECT_EQ(car->pitting, 0) << "team " << car->mydriver->team << " seat " << car->mydriver->drivernumber
                                       << " still in the pit lane after " << step << " steps";
        }
    }
}

} // namespace
