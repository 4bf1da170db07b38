#pragma once
// What the race rules ask of the sound: the pit crew at work on the player's car, and the rain's
// loop. The media layer
// installs the player at start-up; until then, and in a race run without it, it is silent.
class TCar;

class RaceSoundsOut {
public:
    virtual ~RaceSoundsOut() = default;
    // The crew's sound on the car's own channel at the effects volume, unless that channel is
    // still busy (or the car has none: only the player's car does).
    virtual void PitWork(const TCar &car, float volumefx);
    // The rain's loop on its own channel: (re)started silent with each session's weather, its
    // level (already scaled by the effects volume) set every step, stopped and let go with the
    // weather.
    virtual void RainStart();
    virtual void RainVolume(float volume);
    virtual void RainRelease();
};

RaceSoundsOut &GetRaceSoundsOut();
// nullptr puts the silent one back.
void SetRaceSoundsOut(RaceSoundsOut *sounds);
