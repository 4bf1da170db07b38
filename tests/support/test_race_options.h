#pragma once
// The race options the car and race tests were written against, set in the options store the
// race reads: normal difficulty and ten laps, with fuel, tyres, damage and KERS on, the effects
// at full volume and the view at scale 1. A test changes the Op* values it is about; ResetRaceOptions() puts the
// store back for whoever runs next.
#include "config/race_options.h"

namespace kvtest {

inline void SetTestRaceOptions() {
    ResetRaceOptions();
    OpLaps = 10;
    OpDifficulty = 2;
    OpFuel = OpTyres = OpDamage = OpKers = 1;
    OpVolumeFX = 1.0f;
    OpView = 2;
}

} // namespace kvtest
