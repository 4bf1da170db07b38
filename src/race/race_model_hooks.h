#pragma once
// The hooks by which the cars and the track reach the race model above them (the surroundings,
// the race rules, the weather, the player's options), installed by the race model itself: the
// game installs them at start-up, before its own, and a race run without a display (the headless
// races) installs them alone.
void InstallRaceModelHooks();
