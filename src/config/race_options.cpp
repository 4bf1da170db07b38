/*
 * Keeps the race options as globals whose starting values are repeated in ResetRaceOptions; change
 * both together, or a reset would differ from a fresh start.
 */
#include "config/race_options.h"

#include <algorithm>

int OpLaps = 5;
int OpView = 3;
float OpVolumeFX = 1.0f;
float OpVolumeMusic = 1.0f;
int OpDifficulty = 1;
int OpMap = 1;
int OpSpeedo = 1;
int OpFuel = 1;
int OpDamage = 1;
int OpTyres = 1;
int OpKers = 1;

int RaceLapsOption() {
    return std::max(OpLaps, 1);
}

void ResetRaceOptions() {
    OpLaps = 5;
    OpView = 3;
    OpVolumeFX = 1.0f;
    OpVolumeMusic = 1.0f;
    OpDifficulty = 1;
    OpMap = 1;
    OpSpeedo = 1;
    OpFuel = 1;
    OpDamage = 1;
    OpTyres = 1;
    OpKers = 1;
}
