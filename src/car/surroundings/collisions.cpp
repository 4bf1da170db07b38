#include "car/surroundings/collisions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/car_options.h"
#include "car/car_sounds_out.h"
#include "car/surroundings/engine_sound.h"
#include "car/surroundings/nearby_cars.h"
#include "car/surroundings/particle.h"
#include "car/surroundings/wall_index.h"
#include "career/career_hooks.h"
#include "career/game_mode.h"
#include "config/geometry.h"
#include "config/tuning.h"
#include "locale/locale.h"
#include "platform/log.h"
#include "track/track.h"

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

double Cos(double degrees) {
    return std::cos(degrees / kDegrees);
}

double Sin(double degrees) {
    return std::sin(degrees / kDegrees);
}

struct Point {
    float x;
    float y;
};

// The contact centre lies 10 px behind the car's position along its own heading.
Point ContactCentre(const TCar &car) {
    return {static_cast<float>(car.x + Cos(car.direction + 180.0f) * 10.0),
            static_cast<float>(car.y + Sin(car.direction + 180.0f) * 10.0)};
}

float FadedByDistance(const TCar &car) {
    return std::min(200.0f / GetDistanceFromHumanCar(car), 0.9f);
}

// Not a number fails both tests and takes the previous value too.
void KeepOnMap(TCar &car) {
    if (!(car.x >= 0.0f && car.x <= kMapWidth))
        car.x = car.oldx;
    if (!(car.y >= 0.0f && car.y <= kMapHeight))
        car.y = car.oldy;
}

void HitWall(TCar &car, const TInterceptPoint &crossing, const CarOptions &options, int now) {
    car.x = car.oldx;
    car.y = car.oldy;
    // The bounce follows the motion into the wall, not the heading: reversing in bounces forwards.
    const float into = GetDirection(car.oldx, car.oldy, crossing.x, crossing.y);
    const double bounce = 1.0 + std::fabs(2.0f * car.speed);
    car.xvel = static_cast<float>(Cos(into + 180.0f) * bounce);
    car.yvel = static_cast<float>(Sin(into + 180.0f) * bounce);
    if (options.damage != 0) {
        car.damage += std::fabs(car.speed) * CDAMAGE_WALL;
        car.tyrewear = std::max(car.tyrewear - 1.0f, 0.0f);
    }
    car.ValidateDamage();
    TParticle::Collision(static_cast<int>(crossing.x), static_cast<int>(crossing.y), car.direction + 180.0f, car.speed,
                         car.colour);
    // The player's crashes sound on the car's own channel at full effects volume; every other
    // car's on the shared channel, fainter with its distance from the player.
    GetCarSoundsOut().Crash(car, CrashSound::Wall, FadedByDistance(car), options.volumefx);
    // A computer car that keeps hitting the wall aims at a point further back on the racing line.
    if (car.controller == 0 && now < car.lastwallcollision + 3000 && car.nextwp && track) {
        int n = car.nextwp->id - 4;
        if (n < 1)
            n += static_cast<int>(track->l_waypoints.size());
        car.nextwp = track->GetWayPoint(n, track->l_waypoints);
    }
    car.lastwallcollision = now;
    car.drift = 0.0f;
}

float ContactDamageFactor(int difficulty) {
    switch (difficulty) {
    case 1:
        return 0.1f;
    case 2:
        return 0.2f;
    case 3:
        return 0.3f;
    case 4:
        return 0.4f;
    default:
        return 0.0f;
    }
}

void Touch(TCar &car, TCar &other, Point mine, Point theirs, float distance, const CarOptions &options, bool online) {
    const double a =
        std::atan2(static_cast<double>(theirs.y) - mine.y, static_cast<double>(theirs.x) - mine.x) * kDegrees;
    const double overlap = kContactDistance - distance + 1.0f;
    const double awayx = Cos(a + 180.0);
    const double awayy = Sin(a + 180.0);
    car.x = static_cast<float>(car.x + awayx * overlap);
    car.y = static_cast<float>(car.y + awayy * overlap);
    car.xvel = static_cast<float>(car.xvel + awayx * 0.25 * other.speed);
    car.yvel = static_cast<float>(car.yvel + awayy * 0.25 * other.speed);
    // A remote car is where its own machine says; only the local side gives way.
    if (other.controller != 2) {
        const double towardsx = Cos(a);
        const double towardsy = Sin(a);
        other.x = static_cast<float>(other.x + towardsx * overlap);
        other.y = static_cast<float>(other.y + towardsy * overlap);
        other.xvel = static_cast<float>(other.xvel + towardsx * 0.25 * car.speed);
        other.yvel = static_cast<float>(other.yvel + towardsy * 0.25 * car.speed);
    }
    if (options.damage != 0) {
        if (online) {
            car.damage += std::fabs(car.speed) * 0.5f * CDAMAGE_CARS;
        } else {
            const float k = ContactDamageFactor(options.difficulty);
            const float hit = (std::fabs(car.speed) + std::fabs(other.speed)) * k * CDAMAGE_CARS;
            car.damage += hit;
            other.damage += hit;
        }
        car.ValidateDamage();
        other.ValidateDamage();
    }
    car.damage = std::min(car.damage, 100.0f);
    other.damage = std::min(other.damage, 100.0f);
    car.tyrewear -= 1.0f;
    if (car.tyrewear < 1.0f)
        car.tyrewear = 1.0f;
    const float shared = car.controller == 1 || other.controller == 1 ? 1.0f : FadedByDistance(car);
    GetCarSoundsOut().Crash(car, CrashSound::Car, shared, options.volumefx);
    TParticle::Collision(static_cast<int>(mine.x), static_cast<int>(mine.y), car.direction, car.speed, car.colour);
    TParticle::Collision(static_cast<int>(theirs.x), static_cast<int>(theirs.y), other.direction, other.speed,
                         other.colour);
}

void TouchOtherCars(TCar &car, const CarOptions &options, bool online) {
    if (car.pitting != 0 || !(car.fuel > 0.0f) || !(car.damage < 100.0f) || car.nocollision != 0 || !TCar::list)
        return;
    CarHooks &hooks = GetCarHooks();
    if (hooks.raceIsOver(car) != 0)
        return;
    // Positions this far apart on an axis keep the centres 27 px apart or more; the margin
    // covers rounding.
    constexpr float kReach = kContactDistance + 2.0f * 10.0f + 1.0f;
    const std::vector<TCarRef> &cars = *TCar::list;
    NearbyCars &nearby = TheNearbyCars();
    // Whether the car touched the one at list position i (and was pushed apart from it).
    const auto meet = [&](size_t i) {
        TCar &other = *cars[i];
        if (&other == &car || other.pitstop != 0 || other.pitting != 0)
            return false;
        if (!(std::fabs(other.x - car.x) < kReach && std::fabs(other.y - car.y) < kReach))
            return false;
        if (hooks.raceIsOver(other) != 0)
            return false;
        const Point mine = ContactCentre(car);
        const Point theirs = ContactCentre(other);
        const float distance = GetDistance(mine.x, mine.y, theirs.x, theirs.y);
        if (!(distance < kContactDistance))
            return false;
        Touch(car, other, mine, theirs, distance, options, online);
        nearby.Moved(i);
        return true;
    };
    // The cars are met in the list's order; a touch pushes the car, so the cars after the one
    // touched are looked for again around where it went. Wrecked now, its session is over and
    // nobody touches it any more.
    size_t from = 0;
    for (;;) {
        const std::vector<uint32_t> *found = nearby.Near(car, car.x, car.y, kReach + 1.0, from);
        if (!found) {
            for (size_t i = from; i < cars.size(); ++i)
                if (meet(i) && hooks.raceIsOver(car) != 0)
                    return;
            return;
        }
        bool touched = false;
        for (const uint32_t i : *found) {
            if (meet(i)) {
                if (hooks.raceIsOver(car) != 0)
                    return;
                from = i + 1;
                touched = true;
                break;
            }
        }
        if (!touched)
            return;
    }
}

// The pit crew minds each quarter of damage the player adds in a career, once per check; and
// the wreck is announced once, when the damage reaches 100.
void PlayerDamage(TCar &car, float startDamage) {
    if (gQuickRace == 0 && car.sportsname.empty()) {
        for (const float threshold : {25.0f, 50.0f, 75.0f, 100.0f}) {
            if (startDamage < threshold && car.damage >= threshold) {
                GetCareerHooks().updateRelationship(2, -2.5f, 0);
                break;
            }
        }
    }
    if (startDamage < 100.0f && car.damage >= 100.0f) {
        const std::string text = GetLocaleText("Damage") + " 100%";
        sys::LogLine(text);
        GetCareerHooks().screenMessage(0, 0, text, nullptr, 5000, 2, 1);
    }
}

} // namespace

int CheckCarCollisions(TCar &car) {
    CarHooks &hooks = GetCarHooks();
    const CarOptions options = CurrentCarOptions();
    const float startDamage = car.damage;

    KeepOnMap(car);

    if (track && car.pitting == 0 && hooks.raceIsOver(car) == 0) {
        TInterceptPoint crossing;
        if (TrackWallIndex().FirstCrossing(*track, car.oldx, car.oldy, car.x, car.y, crossing))
            HitWall(car, crossing, options, hooks.gameClock());
    }

    if (CarsMeet())
        TouchOtherCars(car, options, hooks.netstatus() != 0);

    if (car.controller == 1)
        PlayerDamage(car, startDamage);
    return 0;
}
