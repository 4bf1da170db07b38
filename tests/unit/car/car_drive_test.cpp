// A computer car alone on each built-in track, headless: it must lap the circuit and keep to
// the road. And the surface under it is read the way the surroundings will read it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/career_state.h"
#include "career/driver.h"
#include "config/geometry.h"
#include "config/tuning.h"
#include "platform/random.h"
#include "platform/stream.h"
#include "track/terrain_lookup.h"
#include "track/track_file.h"
#include "unit/track/track_fixture.h"

namespace {

std::unique_ptr<TTrack> BuiltIn(int n) {
    auto t = TTrack::CreateWithTileSet(std::make_unique<TTileSet>(tracktest::Shipped()));
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(io::LoadBytes("incbin::Inc/Track_" + std::to_string(n) + ".trk", bytes));
    DecodeTrack(*t, bytes.data(), bytes.size());
    return t;
}

struct DriveResult {
    int laps = 0;
    int steps = 0;
    int onRoad = 0;
};

// One computer car from the first racing-line point, heading for the second, for up to
// maxSteps steps or until it has done `laps` laps.
DriveResult DriveAlone(int trackNumber, int laps, int maxSteps) {
    track = BuiltIn(trackNumber);
    track->racestatus = CRACE_RUNNING;
    track->racestarttime = 0;
    int clock = 10000;
    CarHooks &hooks = GetCarHooks();
    hooks.gameClock = [&clock] { return clock; };
    hooks.updateTerrain = [](TCar &car) {
        car.oldterrain = car.terrain;
        car.terrain = TrackSurfaceAt(*track, car.x, car.y);
    };
    // The car drives on, lap after lap.
    hooks.raceIsOver = [](TCar &) { return 0; };

    auto driver = std::make_shared<TDriver>();
    driver->id = 7;
    driver->skill = 8.0f;
    TCar::list.emplace();
    auto car = std::make_shared<TCar>();
    car->mydriver = driver;
    car->handling = CHANDLING_STANDARD;
    car->accel = car->startaccel = CACCEL_STANDARD;
    car->topspeed = CTOPSPEED_STANDARD;
    car->fuel = 100.0f;
    car->tyrewear = 100.0f;
    car->tyretype = 1;
    const TWayPoint &first = *track->l_waypoints[0];
    const TWayPoint &second = *track->l_waypoints[1];
    car->x = static_cast<float>(first.x);
    car->y = static_cast<float>(first.y);
    car->direction = GetDirection(car->x, car->y, static_cast<float>(second.x), static_cast<float>(second.y));
    car->terrain = TrackSurfaceAt(*track, car->x, car->y);
    TCar::list->push_back(car);

    DriveResult run;
    int lastTarget = 0;
    while (run.laps < laps && run.steps < maxSteps) {
        TCar::UpdateAll();
        clock += 25;
        ++run.steps;
        const int surface = car->terrain;
        if (surface == kTerrainTarmac || surface == kTerrainRumble || surface == kTerrainPitLane)
            ++run.onRoad;
        const int target = car->nextwp ? car->nextwp->id : 0;
        // The target wraps to the line's first point once per lap.
        if (target < lastTarget)
            ++run.laps;
        lastTarget = target;
    }
    TCar::list.reset();
    track.reset();
    return run;
}

class CarDriving : public testing::Test {
protected:
    void SetUp() override {
        ResetCareerState();
        ResetCarState();
        ResetCarHooks();
        sys::SeedRnd(11);
    }
    void TearDown() override {
        ResetCarState();
        ResetCarHooks();
        track.reset();
    }
};

TEST_F(CarDriving, AComputerCarLapsEveryBuiltInTrackOnTheRoad) {
    for (int n = 0; n <= 20; ++n) {
        SCOPED_TRACE("Track_" + std::to_string(n));
        const DriveResult run = DriveAlone(n, 3, 20000);
        EXPECT_EQ(run.laps, 3) << "in " << run.steps << " steps";
        EXPECT_GE(run.onRoad, run.steps * 95 / 100) << run.onRoad << " of " << run.steps << " steps on the road";
    }
}

// Six cars on one track, twice from the same seed: every pose agrees to the bit.
TEST_F(CarDriving, ASeededRunRepeatsExactly) {
    auto poses = [] {
        sys::SeedRnd(5);
        ResetCarState();
        track = BuiltIn(4);
        track->racestatus = CRACE_RUNNING;
        int clock = 10000;
        GetCarHooks().gameClock = [&clock] { return clock; };
        GetCarHooks().updateTerrain = [](TCar &car) { car.terrain = TrackSurfaceAt(*track, car.x, car.y); };
        TCar::list.emplace();
        for (int i = 0; i < 6; ++i) {
            auto car = std::make_shared<TCar>();
            car->mydriver = std::make_shared<TDriver>();
            car->mydriver->id = i + 2;
            // Skill 0 draws a spell at half the chances, so the random source is used.
            car->mydriver->skill = 0.0f;
            car->handling = CHANDLING_STANDARD;
            car->accel = car->startaccel = CACCEL_STANDARD + 0.001f * i;
            car->topspeed = CTOPSPEED_STANDARD;
            car->fuel = car->tyrewear = 100.0f;
            car->x = static_cast<float>(track->l_waypoints[0]->x + 30 * i);
            car->y = static_cast<float>(track->l_waypoints[0]->y);
            TCar::list->push_back(car);
        }
        std::vector<float> out;
        for (int step = 0; step < 1500; ++step, clock += 25)
            TCar::UpdateAll();
        for (const TCarRef &car : *TCar::list)
            out.insert(out.end(), {car->x, car->y, car->direction, car->speed, car->drift});
        return out;
    };
    const std::vector<float> first = poses();
    const std::vector<float> second = poses();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << i;
}

} // namespace
