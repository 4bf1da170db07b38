/*
 * Builds cars and appends them to the shared car list, either equipped for a race or as bare cars
 * for a replay. A racing car starts from the standard handling, acceleration and top speed, then
 * has them adjusted from the car list file if it has a name, or from its team and driver if not.
 * The folder and the list are set up first, because the file readers build their paths from that
 * folder and a new car's position is counted from the list. A car is appended last, once its
 * fields are filled.
 */
#include "car/car.h"

#include <algorithm>

#include "car/car_files.h"
#include "car/car_hooks.h"
#include "car/car_sounds_out.h"
#include "car/car_spawn.h"
#include "career/driver.h"
#include "career/team.h"
#include "config/folders.h"
#include "config/picture_loaders.h"
#include "config/tuning.h"
#include "locale/locale.h"
#include "platform/image_point.h"
#include "platform/log.h"
#include "platform/random.h"

namespace {

// A mod's folder wins when one is set. The list is made only if there is none, so later cars join
// those already on it.
void SetFolder() {
    TCar::folder = gModLoc.empty() ? gAppLoc : gModLoc;
    if (!TCar::list)
        TCar::list.emplace();
}

// A rating adds at most five of its steps.
float AddRating(float figure, double rating, float step) {
    // With a step of 0.1 a rating of 3 adds 0.3, while 5 and 8 both add 0.5. There is no lower
    // bound: a negative rating takes away.
    return static_cast<float>(figure + std::min(rating, 5.0) * step);
}

} // namespace

int TCar::Create(int controller, const std::shared_ptr<TDriver> &driver, const std::string &name) {
    sys::LogLine("TCar.Create:" + std::to_string(driver ? driver->id : 0));
    SetFolder();

    auto car = std::make_shared<TCar>();
    // The controller is passed along because the car's own field is not set yet.
    GetCarSoundsOut().MakeVoices(*car, controller);
    car->controller = controller;
    car->handling = CHANDLING_STANDARD;
    car->accel = CACCEL_STANDARD;
    car->topspeed = CTOPSPEED_STANDARD;
    car->randno = sys::Rand(1, 1000);
    car->serial = ++serialcount;
    car->slot = slotcount++;

    // A name takes precedence: with both a name and a driver, the team's figures, the livery and
    // the driver's skill are left out.
    if (!name.empty()) {
        sys::LogLine("Create: " + name);
        car->sportsname = name;
        car->LoadCarStats();
        car->LoadDefaultColour(name);
    } else if (driver) {
        const TTeamRef team = TTeam::GetById(driver->team);
        car->livery = team ? team->GetDriverNumber(driver->id) : 0;
        // With any other netstatus the car keeps the standard figures, whatever its team or
        // driver.
        if (team && GetCarHooks().netstatus() == 0) {
            car->handling = car->handling + team->handling * 0.1f;
            car->accel = car->accel + team->acceleration * 0.002f;
            car->topspeed = car->topspeed + team->topspeed * 0.2f;
            if (controller == 0) {
                sys::LogLine("Handling:" + std::to_string(car->handling));
                sys::LogLine("   Accel:" + std::to_string(car->accel));
                sys::LogLine("TopSpeed:" + std::to_string(car->topspeed));
                sys::LogLine(driver->name + ":" + std::to_string(driver->skill));
                // Skill comes on top of the team's share and only for controller 0: a skill of 80
                // adds 0.8 handling, 0.008 acceleration and 0.4 top speed.
                car->handling = static_cast<float>(car->handling + driver->skill / 100.0);
                car->accel = static_cast<float>(car->accel + driver->skill / 10000.0);
                car->topspeed = static_cast<float>(car->topspeed + driver->skill / 200.0);
                sys::LogLine("New Handling:" + std::to_string(car->handling));
                sys::LogLine("   New Accel:" + std::to_string(car->accel));
                sys::LogLine("New TopSpeed:" + std::to_string(car->topspeed));
            }
        }
        car->startaccel = car->accel;
        car->LoadDefaultColour("car_" + std::to_string(driver->team));
    }
    sys::LogLine("Set HOTSPOT");
    car->l_ReplayFrames = std::make_shared<std::vector<TReplayFrame>>();
    car->l_GhostLap = std::make_shared<std::vector<TReplayFrame>>();
    car->mydriver = driver;
    // A lapped mark left from an earlier race would send the car to the pits and end its session
    // at once.
    if (driver) {
        driver->qualifyingtime = 0;
        driver->lastracetime = 0;
        driver->iwaslapped = 0;
    }
    // Counted before the car is appended, so the first car gets position 1.
    car->position = static_cast<int>(list->size()) + 1;
    car->fuel = 100.0f;
    car->tyrewear = 100.0f;
    const SpawnPoint spawn = TakeSpawnPoint();
    car->x = static_cast<float>(spawn.x);
    car->y = static_cast<float>(spawn.y);

    const std::array<CollCircleKeys, 3> keys = ReadCollisionCircleKeys();
    // Each set of keys serves a pair of circles, mirrored by negating the angle for the left one.
    car->coll_fleft = TCollCircle::Create(keys[0].distance, -keys[0].angle, keys[0].size);
    car->coll_fright = TCollCircle::Create(keys[0].distance, keys[0].angle, keys[0].size);
    car->coll_left = TCollCircle::Create(keys[1].distance, -keys[1].angle, keys[1].size);
    car->coll_right = TCollCircle::Create(keys[1].distance, keys[1].angle, keys[1].size);
    car->coll_rleft = TCollCircle::Create(keys[2].distance, -keys[2].angle, keys[2].size);
    car->coll_rright = TCollCircle::Create(keys[2].distance, keys[2].angle, keys[2].size);

    list->push_back(car);
    sys::LogLine("Car Added");
    return 0;
}

// Sets no performance figures, fuel, tyres, spawn point or collision circles, and takes the livery
// straight from the driver instead of asking the team.
TCarRef TCar::CreateReplayCar(int controller, const std::shared_ptr<TDriver> &driver) {
    SetFolder();
    auto car = std::make_shared<TCar>();
    car->serial = ++serialcount;
    car->slot = slotcount++;
    car->controller = controller;
    if (driver)
        car->livery = driver->drivernumber;
    car->l_ReplayFrames = std::make_shared<std::vector<TReplayFrame>>();
    car->l_GhostLap = std::make_shared<std::vector<TReplayFrame>>();
    car->mydriver = driver;
    list->push_back(car);
    return car;
}

int TCar::LoadCarStats() {
    sys::LogLine("LoadCarStats: " + sportsname);
    for (const std::string &text : ReadCarListLines(folder + "Media/Cars/Cars.ini")) {
        const CarListLine line = ParseCarListLine(text);
        // The name must match exactly, blanks and case included.
        if (sportsname.empty() || line.name != sportsname)
            continue;
        handling = AddRating(handling, line.handling, 0.1f);
        accel = AddRating(accel, line.accel, 0.002f);
        startaccel = accel;
        topspeed = AddRating(topspeed, line.topspeed, 0.2f);
        sys::LogLine("Handling:" + std::to_string(handling));
        sys::LogLine("Accel:" + std::to_string(accel));
        sys::LogLine("TopSpeed:" + std::to_string(topspeed));
    }
    return 0;
}

int TCar::LoadDefaultColour(const std::string &key) {
    sys::LogLine("LoadDefaultColour");
    for (const std::string &line : ReadCarListLines(folder + "Media/Cars/Colours.ini")) {
        const size_t comma = line.find(',');
        if (comma == std::string::npos)
            continue; // no key part, so no match
        // The whole part before the first comma must equal the key, so "car_1" does not match
        // "car_12". The rest of the line, further commas included, becomes the colour, and the
        // last matching line wins.
        if (line.compare(0, comma, key) != 0)
            continue;
        colour = line.substr(comma + 1);
        sys::LogLine(colour);
    }
    return 0;
}
