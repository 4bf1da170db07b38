#pragma once
// A car sandbox: install and user roots in a fresh temporary folder, no car ever made, the car
// hooks on a fixed clock, a running session on an empty track, a seeded random source and the
// keyboard fed by the test.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/career_state.h"
#include "career/driver.h"
#include "career/team.h"
#include "config/folders.h"
#include "config/tuning.h"
#include "platform/random.h"
#include "support/game_folders.h"
#include "support/temp_folder.h"
#include "support/test_race_options.h"
#include "track/track.h"

namespace cartest {

class CarTest : public testing::Test {
protected:
    void SetUp() override {
        folders_.emplace(dir_);
        dir_.MakeDir("app/Media/Cars");
        dir_.MakeDir("user/Mods");
        ResetCareerState();
        ResetCarState();
        ResetCarHooks();
        sys::SeedRnd(7);
        CarHooks &hooks = GetCarHooks();
        hooks.gameClock = [this] { return clock; };
        kvtest::SetTestRaceOptions();
        hooks.wetness = [this] { return wetness; };
        hooks.netstatus = [this] { return netstatus; };
        track = TTrack::CreateWithTileSet(nullptr);
        track->racestatus = CRACE_RUNNING;
        track->racestarttime = -100000;
    }
    void TearDown() override {
        track.reset();
        ResetCarState();
        ResetCarHooks();
        ResetRaceOptions();
        ResetCareerState();
        folders_.reset();
    }

    // A team row with its two drivers and their ratings, and the first driver's row.
    static std::shared_ptr<TDriver> Seat(int teamId, float handling, float accel, float topspeed, float skill,
                                         int driverId) {
        TTeam::Create(teamId, "Team", 1, "Boss", driverId, driverId + 100, 0, 0, 0, 0, 0, 0, 0, 0, handling, accel,
                      topspeed);
        auto driver = std::make_shared<TDriver>();
        driver->id = driverId;
        driver->name = "Driver " + std::to_string(driverId);
        driver->team = teamId;
        driver->drivernumber = 1;
        driver->skill = skill;
        return driver;
    }

    // A bare car in the list with the standard figures, as a session would have made it.
    TCar &AddCar(int controller, float x = 0.0f, float y = 0.0f) {
        if (!TCar::list)
            TCar::list.emplace();
        auto car = std::make_shared<TCar>();
        car->controller = controller;
        car->mydriver = std::make_shared<TDriver>();
        car->mydriver->id = static_cast<int>(TCar::list->size()) + 1;
        car->handling = CHANDLING_STANDARD;
        car->accel = car->startaccel = CACCEL_STANDARD;
        car->topspeed = CTOPSPEED_STANDARD;
        car->fuel = 100.0f;
        car->tyrewear = 100.0f;
        car->tyretype = 1;
        car->terrain = 1;
        car->x = x;
        car->y = y;
        car->slot = static_cast<int>(TCar::list->size());
        TCar::list->push_back(car);
        return *car;
    }

    kvtest::TempFolder dir_;
    std::optional<kvtest::ScopedGameFolders> folders_;
    int clock = 100000;
    float wetness = 0.0f;
    int netstatus = 0;
};

} // namespace cartest
