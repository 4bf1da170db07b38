#pragma once
// The race rules' sounds on the platform's channels: the pit crew on the player's car's own
// channel, the rain on a channel of its own. Start-up installs it as the race's sound out.
#include "platform/audio.h"
#include "race/race_sounds_out.h"

class RaceSoundPlayer : public RaceSoundsOut {
public:
    void PitWork(const TCar &car, float volumefx) override;
    void RainStart() override;
    void RainVolume(float volume) override;
    void RainRelease() override;
    // The rain's channel and looping sound, made with each session's weather.
    void LoadRain();

private:
    audio::ChannelRef rainChannel_;
    audio::SoundRef rainSound_;
};

RaceSoundPlayer &TheRaceSoundPlayer();
