// The step of all cars: the chain each car runs, the snapshot that a re-sort cannot upset, the
// order and positions afterwards, the info fade, and the opening of one car's update.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "built_in_circles.h"
#include "car/car_physics.h"
#include "car/surroundings/road_clear.h"
#include "car_fixture.h"
#include "career/game_mode.h"

namespace {

using cartest::CarTest;
using CarStep = CarTest;

TEST_F(CarStep, EveryCarRunsItsChainOnceEvenWhenTheListIsResortedMidStep) {
    std::vector<std::string> calls;
    std::map<const TCar *, int> updates;
    CarHooks &hooks = GetCarHooks();
    int network = 0;
    hooks.updateNetwork = [&] { ++network; };
    hooks.engineSound = [&](TCar &car) { ++updates[&car]; };
    hooks.updateTerrain = [&](TCar &car) { calls.push_back("terrain " + std::to_string(car.mydriver->id)); };
    hooks.checkCollisions = [&](TCar &car) { calls.push_back("collide " + std::to_string(car.mydriver->id)); };
    hooks.checkWayLines = [&](TCar &car) {
        calls.push_back("lines " + std::to_string(car.mydriver->id));
        // A finish re-sorts the list in the middle of the step.
        std::reverse(TCar::list->begin(), TCar::list->end());
    };
    hooks.updateParticles = [&](TCar &) { calls.push_back("particles"); };
    hooks.updateBlur = [&](TCar &) { calls.push_back("blur"); };

    TCar::UpdateAll();
    EXPECT_EQ(network, 1) << "an empty list still services the network";

    AddCar(0);
    AddCar(2);
    AddCar(1);
    int lowDetail = 1;
    hooks.lowDetail = [&] { return lowDetail; };
    TCar::UpdateAll();
    EXPECT_EQ(updates.size(), 3u);
    for (const auto &[car, count] : updates)
        EXPECT_EQ(count, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"terrain 1", "collide 1", "lines 1", "terrain 2", "lines 2", "terrain 3",
                                               "collide 3", "lines 3"}))
        << "in the order the step began with; the remote car runs no collision test; low detail makes no smoke";
    calls.clear();
    lowDetail = 0;
    TCar::UpdateAll();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "particles"), 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "blur"), 3);
}

// Every car asks for the player's car in its turn (its engine is heard from there, its speed
// limit depends on the player's place): a re-sort in the middle of the step or a change between
// steps must show in the very next answer.
TEST_F(CarStep, ThePlayersCarIsFoundAfreshAfterAReSortAndInEveryStep) {
    CarHooks &hooks = GetCarHooks();
    TCar &a = AddCar(0);
    TCar &b = AddCar(0);
    TCar &c = AddCar(0);
    // Nobody drives for the player, so the player's car is the first of the list.
    a.mydriver->id = 7;
    b.mydriver->id = 8;
    c.mydriver->id = 9;
    std::vector<const TCar *> heard;
    hooks.engineSound = [&](TCar &) { heard.push_back(HumanCarOfList()); };
    bool finish = true;
    hooks.checkWayLines = [&](TCar &car) {
        if (finish && &car == &a) {
            // A finish re-sorts the list, as the race order does, in the middle of the step.
            std::reverse(TCar::list->begin(), TCar::list->end());
            ++TCar::sortcount;
        }
    };
    TCar::UpdateAll();
    EXPECT_EQ(heard, (std::vector<const TCar *>{&a, &c, &c}));

    finish = false;
    heard.clear();
    b.controller = 1;
    TCar::UpdateAll();
    EXPECT_EQ(heard, (std::vector<const TCar *>{&b, &b, &b})) << "the player took a car between steps";

    b.controller = 0;
    a.mydriver->id = 1;
    EXPECT_EQ(HumanCarOfList(), &a) << "outside a step every change shows at once";
}

TEST_F(CarStep, TheOrderAfterAStepIsStableAndNumbered) {
    // Race order by laps completed, more first; equal cars keep their order.
    GetCarHooks().compare = [](const TCar &a, const TCar &b) {
        EXPECT_EQ(TCar::sortby, track->racestatus == CRACE_QUALIFYING ? 5 : 4);
        return b.lapscomplete - a.lapscomplete;
    };
    const int laps[] = {1, 3, 1, 2, 3};
    for (int lap : laps)
        AddCar(0).lapscomplete = lap;
    TCar::UpdatePositionsAll();
    std::vector<int> ids;
    for (const TCarRef &car : *TCar::list) {
        ids.push_back(car->mydriver->id);
        EXPECT_EQ(car->position, static_cast<int>(ids.size()));
    }
    EXPECT_EQ(ids, (std::vector<int>{2, 5, 4, 1, 3}));
    track->racestatus = CRACE_QUALIFYING;
    TCar::UpdatePositionsAll();
    EXPECT_EQ(TCar::sortby, 5);
}

TEST_F(CarStep, InfoPanelsFadeAndStopBelowZero) {
    const struct {
        float start;
        int steps;
        bool visible;
    } cases[] = {{5, 78, true}, {5, 79, false}, {2, 31, true}, {2, 32, false}, {1, 15, true}, {1, 16, false}};
    for (const auto &c : cases) {
        TCar car;
        car.infoalpha = c.start;
        for (int i = 0; i < c.steps; ++i)
            car.UpdateInfoAlpha();
        EXPECT_EQ(car.infoalpha > 0.0f, c.visible) << c.start << " after " << c.steps;
    }
    TCar car;
    car.infoalpha = 0.03f;
    car.UpdateInfoAlpha();
    car.UpdateInfoAlpha();
    EXPECT_NEAR(car.infoalpha, -0.034f, 1e-6);
}

TEST_F(CarStep, TheGridAndTheQualifyingQueueHoldCarsStill) {
    int sounds = 0;
    GetCarHooks().engineSound = [&](TCar &) { ++sounds; };
    gMyDriverId = 3;
    TCar &waiting = AddCar(0);
    waiting.qualifyorder = 3;
    TCar &first = AddCar(0);
    TCar &player = AddCar(1);
    for (TCar *car : {&waiting, &first, &player})
        car->gassing = 1;
    // The step asks for the player's controls before it drives the player's car.
    GetCarHooks().playerControls = [] { return CarControls{.accelerate = true}; };

    track->racestatus = CRACE_GRID;
    TCar::UpdateAll();
    EXPECT_EQ(sounds, 3);
    for (TCar *car : {&waiting, &first, &player})
        EXPECT_EQ(car->speed, 0.0f) << "on the grid only the engine sounds";

    track->racestatus = CRACE_QUALIFYING;
    track->racestarttime = clock;
    clock += 8999;
    TCar::UpdateAll();
    // Without a racing line the computer driver leaves its cars coasting: a car that it drove
    // has let go of the throttle.
    EXPECT_EQ(waiting.gassing, 1) << "held until 9000 ms";
    EXPECT_GT(player.speed, 0.0f) << "the player never waits";
    EXPECT_EQ(first.gassing, 0) << "order 0 goes at once";
    clock += 1;
    TCar::UpdateAll();
    EXPECT_EQ(waiting.gassing, 0) << "released at 9000 ms";
}

TEST_F(CarStep, ThePlayersControlsAndTyreGrip) {
    TCar &car = AddCar(1);
    car.controls = {.left = true, .right = true, .accelerate = true, .brake = true};
    car.Update();
    EXPECT_EQ(car.steering, 1);
    EXPECT_EQ(car.gassing, -1) << "braking wins";
    EXPECT_NEAR(car.steer, 0.0f, 1e-6);
    car.controls.right = false;

    // The turn rate, handling 2.1 at a standstill, times the grip of the tyres.
    const struct {
        float wear;
        int tyretype;
        double grip;
    } cases[] = {{0, 1, 0.75},         {20, 0, 0.9},       {20, 1, 0.9}, {20.5f, 0, 0.9 + 13.0 / 800},
                 {20.5f, 1, 0.900625}, {100, 0, 1.015625}, {100, 2, 1.0}};
    for (const auto &c : cases) {
        car.steer = 0;
        car.speed = 0;
        car.direction = 0;
        car.tyrewear = c.wear;
        car.tyretype = c.tyretype;
        car.Update();
        // The step halves what the controls added.
        EXPECT_NEAR(car.steer, -2.1 * c.grip * 1.6 * 0.5, 1e-5) << c.wear << " " << c.tyretype;
        EXPECT_EQ(car.steering, -1);
    }
}

TEST_F(CarStep, EachCarTakesItsControlsFromItsOwnDriver) {
    int asked = 0;
    GetCarHooks().playerControls = [&asked] {
        ++asked;
        return CarControls{.left = true, .accelerate = true, .kers = true};
    };
    TCar &player = AddCar(1, 0, 0);
    TCar &remote = AddCar(2, 0, 500);
    TCar &computer = AddCar(0, 0, 1000);
    remote.controls = {.right = true, .brake = true};
    TCar::UpdateAll();
    EXPECT_EQ(asked, 1) << "once a step, for the player's car alone";
    EXPECT_EQ(player.controls, (CarControls{.left = true, .accelerate = true, .kers = true}));
    EXPECT_EQ(player.steering, -1);
    EXPECT_EQ(player.gassing, 1);
    EXPECT_EQ(remote.steering, 1);
    EXPECT_EQ(remote.gassing, -1);
    EXPECT_EQ(remote.controls, (CarControls{.right = true, .brake = true})) << "held until the next message";
    EXPECT_EQ(computer.controls, CarControls{}) << "the computer drives the car itself";
    TCar::UpdateAll();
    EXPECT_EQ(asked, 2);
}

TEST_F(CarStep, AFinishedPlayerIsDrivenByTheComputerButKeepsItsController) {
    track->l_waypoints = {TWayPoint::Create(1, 1000, 0), TWayPoint::Create(2, 2000, 0)};
    TCar &car = AddCar(1);
    car.lapscomplete = track->totallaps;
    car.Update();
    EXPECT_EQ(car.controller, 1);
    EXPECT_EQ(car.gassing, 1) << "the computer keeps the car going";
    EXPECT_FLOAT_EQ(car.limitspeed, 0.985f);
}

TEST_F(CarStep, TwoFinishedCarsOnOneSpotHoldEachOtherUpOnlyWhereCarsMeet) {
    // Online the computer takes every finished car in, this machine's and the others' alike. Two
    // that finish on one spot where cars pass through each other would each wait for the other
    // to clear the road, and the session, which ends once every car is in, would never end. Where
    // cars meet, the contact pushes the two apart.
    const struct {
        const char *what;
        int netstatus, qualifying, collisions;
        bool driveOn;
    } cases[] = {
        {"an online race with collisions", 5, 0, 1, false},
        {"an online qualifying", 5, 1, 1, true},
        {"an online race without collisions", 5, 0, 0, true},
    };
    for (const auto &c : cases) {
        ResetCarState();
        netstatus = c.netstatus;
        CarHooks &hooks = GetCarHooks();
        hooks.onlineQualifying = [&c] { return c.qualifying; };
        hooks.onlineCollisions = [&c] { return c.collisions; };
        hooks.checkRoadClear = [](TCar &car) { return CheckRoadClear(car, GetCarHooks().netstatus() != 0, false); };
        track->l_waypoints = {TWayPoint::Create(1, 1000, 0), TWayPoint::Create(2, 2000, 0)};
        TCar &mine = AddCar(0, 500, 0);
        TCar &theirs = AddCar(2, 500, 0);
        for (TCar *car : {&mine, &theirs}) {
            car->lapscomplete = track->totallaps;
            cartest::FitBuiltInCircles(*car);
        }
        for (int step = 0; step < 40; ++step) {
            TCar::UpdateAll();
            clock += 25;
        }
        for (const TCar *car : {&mine, &theirs}) {
            EXPECT_EQ(car->gassing, c.driveOn ? 1 : 0) << c.what << ", controller " << car->controller;
            if (c.driveOn) {
                EXPECT_GT(car->x, 510.0f) << c.what << ", controller " << car->controller;
            }
        }
    }
}

} // namespace
