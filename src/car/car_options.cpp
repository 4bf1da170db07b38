/*
 * Gathers the race options into one struct, so a caller can work from a single set of values.
 */
#include "car/car_options.h"

#include "config/race_options.h"

CarOptions CurrentCarOptions() {
    CarOptions options;
    options.kers = OpKers;
    options.fuel = OpFuel;
    options.tyres = OpTyres;
    options.laps = RaceLapsOption();
    options.difficulty = OpDifficulty;
    options.damage = OpDamage;
    options.volumefx = OpVolumeFX;
    return options;
}
