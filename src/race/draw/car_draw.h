#pragma once
// The cars of a session drawn once per frame, in race order, each between its last two steps:
// the sprite, the practice ghost, the player's highlight, the info panel or the KERS bar and
// name label, the player's speedometer or driver order panel and the debug circles; then, over
// all cars, every car's blur trail and particles.
class TCar;

// TCar.DrawAll. Returns 0.
int DrawAllCars(float tween);
// TCar.Draw: one car. Returns 0.
int DrawCar(TCar &car, float tween);

// TCar.DrawBlur and TCar.DrawParticles (with the rain light). Return 0.
int DrawCarBlur(const TCar &car, float tween);
int DrawCarParticles(const TCar &car, float tween);

// TParticle.DrawParticlesAll: the debris of collisions, each bit its frame of the bits picture at
// the view scale, placed with the camera as the step left it. Returns 0.
int DrawDebris();

// A screen point near enough to the screen to draw a car or a particle there.
bool OnScreenForCars(float x, float y);
