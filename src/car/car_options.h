#pragma once
// The player's race options as the car step and the race rules read them, taken afresh from the
// options store each time, so a change on the options screen counts from the next step.

struct CarOptions {
    int kers = 1;          // OpKers: 0 switches KERS off for every car
    int fuel = 1;          // OpFuel: 0 switches fuel use off
    int tyres = 1;         // OpTyres: 0 switches tyre wear off
    int laps = 10;         // OpLaps: race laps
    int difficulty = 2;    // OpDifficulty: 1 easy .. 4 extreme, another value as it stands
    int damage = 1;        // OpDamage: 0 switches damage off
    float volumefx = 1.0f; // the player's effects volume, 0..1
};

// The options now, with the laps a race divides by kept at 1 or more.
CarOptions CurrentCarOptions();
