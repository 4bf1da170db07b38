#pragma once
// The race rules' sounds on the platform's channels: the pit crew on the player's car's own
// channel. Start-up installs it as the race's sound out.
#include "race/race_sounds_out.h"

class RaceSoundPlayer : public RaceSoundsOut {
public:
    void PitWork(const TCar &car, float volumefx) override;
};

RaceSoundPlayer &TheRaceSoundPlayer();
