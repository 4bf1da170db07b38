#pragma once
// The start of a race: the light gantry counts down in the driving frames and its lights going
// out release the field, each car with its own start. The start is decided in a frame, against
// the game clock; the steps before it leave every car standing on the grid.
#include <functional>

#include "race/race_start.h"

class TTrack;

// What the start lights need from the session around it, besides what the start needs.
struct StartLightsLinks : RaceStartLinks {
    float panelAlpha = 0.8f;
    int debugMode = 0;
    std::function<void(int status)> sendNetStatus;
    std::function<void()> playLightsSound;
};

// Lights that have sounded in the current sequence.
extern int lightsounds;

// The race HUD of a driving, paused or pit frame: the start lights and the controls box while on
// the grid, the fading gantry after the start, and the pit menu's panel while it is open.
// Nothing without a car.
int DrawTrackInfo(TTrack &track, const StartLightsLinks &links);
// The driving section alone: the grid frame (which may start the race) or the fading gantry.
void DrawStartLights(TTrack &track, const StartLightsLinks &links);
// Lights out, with the player's accelerate control read now; the next sequence sounds again.
void StartRace(TTrack &track, const StartLightsLinks &links);
// The box of the player's bound controls, drawn while the cars wait on the grid.
int DrawGridControls(float panelAlpha);

// A sequence cut short (a session left on the grid) must not keep its lights as sounded, or the
// next race's first lights would stay silent.
void ResetStartLights();
