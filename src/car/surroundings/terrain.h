#pragma once
// The surface under a car after its move, and the looping surface sound of the local player's
// car: a kerb rumbles, grass and gravel crunch, everything else is quiet.
#include <string>

class TCar;

// Reads the track level, and the base level where the track level is blank; marks the car while
// it is over the no-contact tile. volumefx is the player's effects volume, 0..1.
void UpdateCarTerrain(TCar &car, float volumefx);
// "Blank", "Tarmac", "Rumble", "Grass", "Gravel", "PitLane"; anything else the empty text.
std::string TerrainName(int terrain);
