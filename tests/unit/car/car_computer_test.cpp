// The computer driver: steering by the look-ahead and the target, throttle and brake for the
// corner ahead, the speed limit by difficulty, the pit decision and the pit lane.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "car/car_physics.h"
#include "car_fixture.h"
#include "career/game_mode.h"

namespace {

using cartest::CarTest;

constexpr double kGs = static_cast<double>(1.6f);

class ComputerDriver : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        GetCarHooks().raining = [this] { return raining; };
    }
    // A racing line of two points: the target at `angle` degrees off the heading 1000 px away,
    // and the point after it at `after` degrees.
    void Line(double angle, double after = 0) {
        const auto at = [](int id, double degrees, double distance) {
            const double r = degrees * std::numbers::pi / 180.0;
            return TWayPoint::Create(id, static_cast<int>(std::lround(distance * std::cos(r))),
                                     static_cast<int>(std::lround(distance * std::sin(r))));
        };
        track->l_waypoints = {at(1, angle, 100000), at(2, after, 100000)};
    }
    // A computer car at the origin heading along +x; driver id 1 never has a random spell.
    TCar &Computer() {
        TCar &car = AddCar(0);
        car.nextwp = track->l_waypoints.empty() ? nullptr : track->l_waypoints.front();
        return car;
    }
    int raining = 0;
};

TEST_F(ComputerDriver, SteersByTheRoadAheadAndTheTarget) {
    // rate = handling 2.1 at a standstill on new hard tyres; the dead band is 2 x rate = 4.2.
    const double rate = 2.1;
    const struct {
        int road;
        double angle;
        double net;
        int steering;
    } cases[] = {
        {0, -30, -2.6, -1}, {0, -2, -1.0, -1}, {0, 0, 1.0, 1},   {0, 30, 2.6, 1},
        {1, -30, -3.3, -1}, {1, -2, -1.7, -1}, {1, 2, -1.7, -1}, {1, 30, -0.1, 1},
        {2, -30, 0.1, -1},  {2, -2, 1.7, 1},   {2, 2, 1.7, 1},   {2, 30, 3.3, 1},
        {3, -30, -1.6, -1}, {3, -4, 0, 0},     {3, 4, 0, 0},     {3, 30, 1.6, 1},
    };
    for (const auto &c : cases) {
        TCar::list.reset();
        Line(c.angle);
        TCar &car = Computer();
        DriveByComputer(car, c.road, static_cast<float>(rate));
        EXPECT_NEAR(car.steer, c.net * rate * kGs, 1e-4) << "road " << c.road << " angle " << c.angle;
        EXPECT_EQ(car.steering, c.steering) << "road " << c.road << " angle " << c.angle;
    }
}

TEST_F(ComputerDriver, ThrottleAndBrakeForTheCornerAhead) {
    const struct {
        int road;
        double after;
        float speed;
        int pitting;
        int gassing;
    } cases[] = {
        {3, 0, 5, 0, 1},      {0, 0, 5, 0, 0}, {0, 60, 6.0f, 0, -1}, // above 0.6 x 9: brake even when blocked
        {3, 45, 4.95f, 0, 0},                                        // 0.55 x top speed: lift
        {3, 45, 4.05f, 0, 1},                                        // 0.45 x top speed: keep going
        {3, 60, 1.0f, 0, 1},                                         // at speed 1 the corner is not looked at
        {3, 60, 8.0f, 1, 1},                                         // nor in the pit lane
    };
    for (const auto &c : cases) {
        TCar::list.reset();
        Line(0, c.after);
        TCar &car = Computer();
        car.speed = c.speed;
        car.pitting = c.pitting;
        DriveByComputer(car, c.road, 2.1f);
        EXPECT_EQ(car.gassing, c.gassing) << c.road << " " << c.after << " " << c.speed << " " << c.pitting;
    }
}

TEST_F(ComputerDriver, SpeedLimitByDifficultyAndThePlayersPlace) {
    // Target 12 degrees off on a dry track: a = 12. A stored 7 or 0 sets no pace of its own:
    // the limit the car had (0.75) stays.
    const struct {
        int difficulty;
        int playerPosition;
        int myPosition;
        int myPoints, aheadPoints;
        double expected;
    } cases[] = {
        {1, 5, 3, 0, 0, 0.979},   {1, 1, 3, 0, 0, 0.9905},
        {1, 15, 3, 0, 0, 0.974},  {2, 5, 3, 0, 0, 0.9895},
        {2, 1, 3, 0, 0, 0.9955},  {2, 16, 3, 0, 0, 0.984},
        {2, 1, 3, 17, 10, 0.998}, {2, 1, 3, 15, 10, 0.9955},
        {3, 1, 3, 0, 0, 0.998},   {3, 5, 3, 17, 10, 1 - 12.0 / 9000},
        {4, 5, 3, 0, 0, 1.0},     {7, 5, 3, 0, 0, 0.75},
        {0, 5, 3, 0, 0, 0.75},
    };
    for (const auto &c : cases) {
        TCar::list.reset();
        Line(12);
        OpDifficulty = c.difficulty;
        TCar &car = Computer();
        car.limitspeed = 0.75f;
        car.position = c.myPosition;
        car.mydriver->seasonpts = c.myPoints;
        TCar &ahead = AddCar(0);
        ahead.position = c.myPosition - 1;
        ahead.mydriver->seasonpts = c.aheadPoints;
        TCar &player = AddCar(1);
        player.position = c.playerPosition;
        gMyDriverId = player.mydriver->id;
        DriveByComputer(car, 3, 2.1f);
        EXPECT_NEAR(car.limitspeed, c.expected, 1e-5)
            << "difficulty " << c.difficulty << " player " << c.playerPosition << " points " << c.myPoints;
    }
    // Near-straight, a finished car and a hairpin in the wet.
    TCar::list.reset();
    Line(4.9);
    OpDifficulty = 1;
    TCar &straight = Computer();
    DriveByComputer(straight, 3, 2.1f);
    EXPECT_EQ(straight.limitspeed, 1.0f);
    straight.lapscomplete = track->totallaps;
    DriveByComputer(straight, 3, 2.1f);
    EXPECT_FLOAT_EQ(straight.limitspeed, 0.985f);
    // In a spell, off its line, the car goes flat out too, until the race is over for it.
    TCar::list.reset();
    Line(12);
    TCar &spell = Computer();
    spell.randomoffspell = clock - 2499;
    DriveByComputer(spell, 3, 2.1f);
    EXPECT_EQ(spell.limitspeed, 1.0f);
    spell.lapscomplete = track->totallaps;
    DriveByComputer(spell, 3, 2.1f);
    EXPECT_FLOAT_EQ(spell.limitspeed, 0.985f);
    TCar::list.reset();
    Line(179);
    wetness = 1;
    CCOMSPEED_EASY = 500;
    TCar &hairpin = Computer();
    DriveByComputer(hairpin, 3, 2.1f);
    EXPECT_EQ(hairpin.limitspeed, 0.5f);
    CCOMSPEED_EASY = 2000;
}

struct PitCase {
    const char *what;
    int tyretype;
    int raining;
    float wetness;
    float wear;
    float damage;
    float fuel, consumption;
    int lapsleft;
    bool pits;
};

TEST_F(ComputerDriver, PitDecisionsAtTheirThresholds) {
    const PitCase cases[] = {
        {"nothing wrong", 1, 0, 0, 100, 0, 50, 0, 5, false},
        {"rain on dry tyres", 0, 1, 0.21f, 100, 0, 50, 0, 2, true},
        {"rain at exactly 0.2", 0, 1, 0.2f, 100, 0, 50, 0, 2, false},
        {"rain, last lap", 1, 1, 0.9f, 100, 0, 50, 0, 1, false},
        {"drying on wets", 2, 0, 0.79f, 100, 0, 50, 0, 2, true},
        {"still wet at 0.8", 2, 0, 0.8f, 100, 0, 50, 0, 2, false},
        {"wear below 25, three laps left", 1, 0, 0, 24.9f, 0, 50, 0, 3, true},
        {"wear below 25, two laps left", 1, 0, 0, 24.9f, 0, 50, 0, 2, false},
        {"wear at 25", 1, 0, 0, 25, 0, 50, 0, 3, false},
        {"wear below 20, two laps left", 1, 0, 0, 19.9f, 0, 50, 0, 2, true},
        {"wear at 20, two laps left", 1, 0, 0, 20, 0, 50, 0, 2, false},
        {"damage above 40, five laps left", 1, 0, 0, 100, 40.1f, 50, 0, 5, true},
        {"damage above 40, four laps left", 1, 0, 0, 100, 40.1f, 50, 0, 4, false},
        {"damage at 40", 1, 0, 0, 100, 40, 50, 0, 5, false},
        {"damage above 60, three laps left", 1, 0, 0, 100, 60.1f, 50, 0, 3, true},
        {"damage above 60, two laps left", 1, 0, 0, 100, 60.1f, 50, 0, 2, false},
        {"damage above 80, two laps left", 1, 0, 0, 100, 80.1f, 50, 0, 2, true},
        {"damage at 80", 1, 0, 0, 100, 80, 50, 0, 2, false},
        {"fuel for less than 1.5 laps", 1, 0, 0, 100, 0, 2.9f, 2, 2, true},
        {"fuel for exactly 1.5 laps", 1, 0, 0, 100, 0, 3, 2, 2, false},
        {"race distance done", 1, 0, 0, 100, 0, 50, 0, 0, true},
    };
    for (const PitCase &c : cases) {
        SCOPED_TRACE(c.what);
        TCar::list.reset();
        Line(0);
        track->l_pitwaypoints = {TWayPoint::Create(1, 0, 50), TWayPoint::Create(2, 0, 1000)};
        raining = c.raining;
        wetness = c.wetness;
        TCar &car = Computer();
        car.tyretype = c.tyretype;
        car.tyrewear = c.wear;
        car.damage = c.damage;
        car.fuel = c.fuel;
        car.fuelconsumption = c.consumption;
        car.lapscomplete = track->totallaps - c.lapsleft;
        DriveByComputer(car, 3, 2.1f);
        EXPECT_EQ(car.pitting, c.pits ? 1 : 0);
    }
}

TEST_F(ComputerDriver, PitEntryAndLaneByDistance) {
    const struct {
        float entryDistance;
        bool enters;
    } entries[] = {{119.9f, true}, {120.0f, false}};
    for (const auto &c : entries) {
        TCar::list.reset();
        Line(0);
        track->l_pitwaypoints = {TWayPoint::Create(1, 0, 1000), TWayPoint::Create(2, 0, 2000)};
        TCar &car = Computer();
        car.y = 1000.0f - c.entryDistance;
        car.damage = 90; // wants to stop
        car.lapscomplete = 0;
        DriveByComputer(car, 3, 2.1f);
        EXPECT_EQ(car.pitting, c.enters ? 1 : 0) << c.entryDistance;
    }
    const struct {
        float distance;
        int nextId;
    } lane[] = {{99.9f, 3}, {100.0f, 2}};
    for (const auto &c : lane) {
        TCar::list.reset();
        Line(0);
        track->l_pitwaypoints = {TWayPoint::Create(1, 0, -5000), TWayPoint::Create(2, 0, 1000),
                                 TWayPoint::Create(3, 0, 3000)};
        TCar &car = Computer();
        car.pitting = 1;
        car.nextwp = track->l_pitwaypoints[1];
        car.y = 1000.0f - c.distance;
        DriveByComputer(car, 3, 2.1f);
        ASSERT_TRUE(car.nextwp);
        EXPECT_EQ(car.nextwp->id, c.nextId) << c.distance;
        EXPECT_EQ(car.pitting, 1);
        EXPECT_LE(car.limitspeed, 0.985f + (c.nextId >= 3 ? 1.0f : 0.0f)) << "slow in the lane's first stretch";
    }
    // Past the last lane point the car rejoins the racing line at its nearest point.
    TCar::list.reset();
    track->l_waypoints = {TWayPoint::Create(1, 500, 0), TWayPoint::Create(2, 5000, 3000)};
    track->l_pitwaypoints = {TWayPoint::Create(1, 0, -5000), TWayPoint::Create(2, 0, 10)};
    TCar &leaving = Computer();
    leaving.pitting = 1;
    leaving.nextwp = track->l_pitwaypoints[1];
    DriveByComputer(leaving, 3, 2.1f);
    EXPECT_EQ(leaving.pitting, 0);
    ASSERT_TRUE(leaving.nextwp);
    EXPECT_EQ(leaving.nextwp->id, 1);
}

TEST_F(ComputerDriver, TheStepThatLeavesThePitLaneAimsAtTheNearestRacingPointFirst) {
    // The nearest racing point lies within the line's 150 px advance: the car still aims at it in
    // the step it leaves the lane, and moves on along the line only from the next step.
    track->l_waypoints = {TWayPoint::Create(1, 100, 0), TWayPoint::Create(2, 5000, 3000),
                          TWayPoint::Create(3, 9000, 0)};
    track->l_pitwaypoints = {TWayPoint::Create(1, 0, -5000), TWayPoint::Create(2, 0, 10)};
    TCar &car = Computer();
    car.pitting = 1;
    car.nextwp = track->l_pitwaypoints[1];
    DriveByComputer(car, 3, 2.1f);
    EXPECT_EQ(car.pitting, 0);
    ASSERT_TRUE(car.nextwp);
    EXPECT_EQ(car.nextwp->id, 1) << "no racing-line advance in the step the lane ends";
    EXPECT_GT(car.dir2wp, -1.0f) << "aimed at the point just ahead, not the one off to the side";
    EXPECT_LT(car.dir2wp, 1.0f);
    DriveByComputer(car, 3, 2.1f);
    ASSERT_TRUE(car.nextwp);
    EXPECT_EQ(car.nextwp->id, 2) << "the next step follows the line as usual";
}

TEST_F(ComputerDriver, NoRacingLineNoDriverIdNoCrash) {
    TCar &car = Computer();
    car.mydriver->id = 0;
    DriveByComputer(car, 0, 2.1f);
    EXPECT_EQ(car.gassing, 0);
    EXPECT_FALSE(car.nextwp);
    Line(10);
    car.nextwp = nullptr;
    for (int t = 0; t < 50; ++t) {
        clock = 100000 + t;
        DriveByComputer(car, 3, 2.1f);
    }
    EXPECT_EQ(car.randomoffspell, 0);
}

} // namespace
