#pragma once
// Lights out: the race runs from that moment and every car gets away with its own start. The
// start lights (race/hud) decide the moment in a frame; a race run without a display (the
// headless races) calls the start itself.
#include <functional>

class TTrack;
class TCar;

// What the start needs from the session around it.
struct RaceStartLinks {
    int gameClock = 0;    // gMillisecs
    int netstatus = 0;    // TOnline.netstatus, 0 offline
    int hosting = 0;      // TOnline.hosting
    int quickRace = 1;    // gQuickRace: 1 outside a career
    int difficulty = 2;   // OpDifficulty
    float relFriends = 0; // gRelFriends, 0..100
    std::function<void()> sendLightsInfo;
};

// The race runs from now and every car gets its start; accelerateHeld is the player's pedal as
// the lights go out.
void StartRace(TTrack &track, const RaceStartLinks &links, bool accelerateHeld);
// One car's start: its start acceleration multiplied by the factor its driver earns.
void ApplyStartEffect(TCar &car, const RaceStartLinks &links, bool accelerateHeld);
