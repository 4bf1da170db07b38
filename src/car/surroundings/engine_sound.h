#pragma once
// Every car's engine on its own channel: the note follows gear and speed, engines rev on the
// grid, and all but the player's own fade with their distance from the player's car.
#include <cstdint>

class TCar;

// The gear from the speed (0 standing or reversing, 1..7 by the share of top speed), the rate
// and the clips it plays, and its volume. volumefx is the player's effects volume, 0..1.
void DoEngineSound(TCar &car, float volumefx);
// From the car to the player's car in world pixels, never 0.
float GetDistanceFromHumanCar(const TCar &car);
// Silences every engine and surface sound (the pause and pit menus open or close); the next
// step sets the volumes again.
void PauseCarSounds();
// The engines' own random source, apart from the race's: what an engine plays depends on when
// its last clip ended, which must never shift the random numbers that drive the cars.
void SeedEngineSound(uint64_t seed);
// The engine clips are released (with the cars and their channels gone first): engines that
// have nothing to play may leave their channels alone again.
void ForgetEngineClips();
