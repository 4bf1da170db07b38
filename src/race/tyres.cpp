/*
 * Chooses tyre types and books the time that pit work costs in the car's minimumpit. After the
 * start of a session, tyres go on through ChangeTyre, which overwrites that time, while FitKers
 * adds to it. Work done in one stop must therefore fit tyres first and KERS second, as
 * FitPitMenuChoice does.
 */
#include "race/tyres.h"

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/car_options.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "config/tuning.h"
#include "platform/random.h"
#include "race/race_hooks.h"
#include "track/track.h"

namespace {

constexpr int kSoft = 0;
constexpr int kHard = 1;
constexpr int kWet = 2;

bool PlayersDriver(const TCar &car) {
    return car.mydriver && car.mydriver->id == gMyDriverId;
}

// Soft or Hard with equal chance.
int EitherSlick() {
    return sys::Rand(1, 2) == 1 ? kSoft : kHard;
}

} // namespace

int SetTyresAll() {
    if (!TCar::list)
        return 0;
    CarHooks &hooks = GetCarHooks();
    const bool qualifying = track && track->racestatus == CRACE_QUALIFYING;
    const bool wet = hooks.raining() != 0 || hooks.wetness() > 0.8f;
    for (const TCarRef &car : *TCar::list) {
        car->tyretype = kHard;
        if (!PlayersDriver(*car)) {
            // Drawn in qualifying too, so the random sequence does not depend on the session.
            if (sys::Rand(1, 2) == 1 || qualifying)
                car->tyretype = kSoft;
        }
        // Comes last so that it overrides both the player's Hard and the drawn type.
        if (wet)
            car->tyretype = kWet;
    }
    return 0;
}

int ComChooseTyre(TCar &car) {
    CarHooks &hooks = GetCarHooks();
    const bool raining = hooks.raining() != 0;
    const float wetness = hooks.wetness();
    // Rain alone is not enough: until wetness passes 0.2 this branch leaves slicks on.
    if (raining && wetness > 0.2f && car.tyretype != kWet)
        ChangeTyre(car, kWet);
    else if (!raining && wetness < 0.8f && car.tyretype == kWet)
        ChangeTyre(car, PlayersDriver(car) ? kHard : EitherSlick());
    else if (car.tyrewear < 75.0f || car.damage > 50.0f || car.fuel < 50.0f)
        ChangeTyre(car, EitherSlick());
    return 0;
}

int CrewDelay(const TCar &car) {
    // Offline, a pitCrew value of 70 costs controller 1 (100 - 70) * 10 = 300 ms, and 100 costs
    // nothing. All other cases draw 1 to 750 ms.
    if (car.controller == 1 && GetCarHooks().netstatus() == 0)
        return static_cast<int>((100.0 - GetRaceHooks().pitCrew()) * 10.0);
    return sys::Rand(1, 750);
}

int ChangeTyre(TCar &car, int type) {
    car.tyretype = type;
    car.tyrewear = 100.0f;
    // Assigned rather than added, so time booked earlier in the stop is dropped.
    car.minimumpit = static_cast<int>(CTYRECHANGETIME);
    car.minimumpit += CrewDelay(car);
    return 0;
}

int FitKers(TCar &car, int fit) {
    // Reduced to 0 or 1 so that the comparison with the stored flag holds for any non-zero
    // argument.
    fit = fit != 0 ? 1 : 0;
    const int fitted = car.mydriver ? car.mydriver->kersfitted : 0;
    // Asking for what is already fitted books no time and draws no crew delay.
    if (fitted != fit) {
        car.minimumpit = static_cast<int>(car.minimumpit + CKERSCHANGETIME);
        car.minimumpit += CrewDelay(car);
    }
    if (car.mydriver)
        car.mydriver->kersfitted = fit;
    // Without a unit no charge may remain, even when none was fitted before.
    if (fit == 0)
        car.kers = 0.0f;
    return 0;
}

int AddKers(TCar &car) {
    if (car.controller == 1) {
        car.kers = 100.0f;
        return 0;
    }
    switch (CurrentCarOptions().difficulty) {
    case 1:
        car.kers = 60.0f;
        break;
    case 2:
        car.kers = 80.0f;
        break;
    case 3:
        car.kers = 100.0f;
        break;
    case 4:
        car.kers = 120.0f;
        break;
    // Any other difficulty leaves the charge as it was.
    default:
        break;
    }
    return 0;
}

void FitPitMenuChoice(TCar &car, int tyreCode, int kers) {
    switch (tyreCode) {
    case 2:
        ChangeTyre(car, kHard);
        break;
    case 3:
        ChangeTyre(car, kSoft);
        break;
    case 4:
        ChangeTyre(car, kWet);
        break;
    // Code 1 and unknown codes leave tyres, wear and minimumpit alone, so only a KERS change can
    // lengthen the stop.
    default:
        break;
    }
    // With KERS switched off the menu offers no choice and closes with none fitted: a unit left on
    // would still weigh the car down while it gives no boost.
    FitKers(car, kers);
}
