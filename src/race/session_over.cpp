/*
 * Decides from lap counts, damage and the track's session state whether one car is done, and
 * builds the whole-race test on that answer. Asking is not free of side effects: in qualifying,
 * RaceIsOver may store a lap count in the car.
 */
#include "race/session_over.h"

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/driver.h"
#include "track/track.h"

namespace {

// Held in lastqualifyinglap while the car's lap count is not frozen yet.
constexpr int kNotFrozen = -99;

int Wrecked(const TCar &car) {
    return car.damage >= 100.0f ? 1 : 0;
}

// Qualifying lets every car finish the lap it is on when the time runs out. A pause stops the
// time test, so nothing freezes while the menu is open.
int QualifyingOver(TCar &car) {
    if (track->mode == CMODE_PAUSED)
        return 0;
    // Summed as long long, so start time plus limit cannot overflow an int.
    const long long left = static_cast<long long>(track->racestarttime) + track->timelimit - GetCarHooks().gameClock();
    if (left > 0)
        return 0;
    if (car.lastqualifyinglap == kNotFrozen)
        car.lastqualifyinglap = car.lapscomplete;
    // A car frozen at 4 laps is done once its count reaches 5.
    return car.lapscomplete > car.lastqualifyinglap ? 1 : 0;
}

} // namespace

int RaceIsOver(TCar &car) {
    if (!track)
        return Wrecked(car);
    switch (track->racestatus) {
    case CRACE_RUNNING:
        if (car.lapscomplete >= track->totallaps)
            return 1;
        if (car.mydriver && car.mydriver->iwaslapped > 0)
            return 1;
        break;
    case CRACE_PRACTICE:
        if (car.lapscomplete >= track->totallaps)
            return 1;
        break;
    case CRACE_QUALIFYING:
        if (QualifyingOver(car) != 0)
            return 1;
        break;
    default:
        break;
    }
    // Damage is tested last and in every session state, so a wreck ends the session even where no
    // lap rule applies.
    return Wrecked(car);
}

int ParadeLapComplete() {
    if (!track || track->racestatus != CRACE_RUNNING)
        return 0;
    if (!TCar::list)
        return 1;
    for (const TCarRef &car : *TCar::list) {
        if (!car)
            continue;
        if (RaceIsOver(*car) == 0)
            return 0;
        const bool resting = car->pitstop != 0 || car->fuel <= 0.0f || car->damage >= 100.0f;
        if (!resting)
            return 0;
    }
    return 1;
}
