/*
 * Finds a car by handing a test to FirstCar, the one place that walks TCar::list. The human and
 * replay lookups chain such walks, each starting only when the one before found nothing, so a
 * later rule never beats an earlier one wherever the cars stand in the list.
 */
#include "race/car_lookup.h"

#include "career/driver.h"

namespace {

// Missing lists and empty entries are dealt with here, so a test can take a real car for granted.
template <typename Match> TCarRef FirstCar(Match match) {
    if (!TCar::list)
        return nullptr;
    for (const TCarRef &car : *TCar::list)
        if (car && match(*car))
            return car;
    return nullptr;
}

bool HasDriverId(const TCar &car, int id) {
    // A car without a driver matches no id.
    return car.mydriver && car.mydriver->id == id;
}

bool IsLocalPlayer(const TCar &car) {
    return car.controller == 1;
}

} // namespace

TCarRef SelectHumanCar() {
    if (TCarRef car = FirstCar(IsLocalPlayer))
        return car;
    if (TCarRef car = FirstCar([](const TCar &c) { return HasDriverId(c, 1); }))
        return car;
    // Accepts whatever car comes first, so null is left only for a list without cars.
    return FirstCar([](const TCar &) { return true; });
}

TCarRef SelectByDriverId(int id) {
    return FirstCar([id](const TCar &c) { return HasDriverId(c, id); });
}

TCarRef SelectReplayCar() {
    if (TCarRef car = SelectByDriverId(TCar::replaycarid))
        return car;
    return FirstCar(IsLocalPlayer);
}

TCarRef GetCarByPosition(int position) {
    return FirstCar([position](const TCar &c) { return c.position == position; });
}

TCarRef GetTeamMateCar(const TCar &car) {
    if (!car.mydriver)
        return nullptr;
    const int team = car.mydriver->team;
    return FirstCar([team](const TCar &c) { return c.mydriver && c.mydriver->team == team; });
}

std::string GetPositionString(int position) {
    switch (position) {
    case 1:
        return "1st";
    case 2:
        return "2nd";
    case 3:
        return "3rd";
    default:
        // Only the first three places have their own endings; 21, 22 and 23 read "th" too.
        return std::to_string(position) + "th";
    }
}

std::string GetPositionString(const TCar &car) {
    return GetPositionString(car.position);
}
