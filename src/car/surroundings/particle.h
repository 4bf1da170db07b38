#pragma once
// Particles: the debris that collisions throw (one pool for the whole race), and each car's own
// smoke, dust and spray (a pool per car). The drawing reads the records as they stand and
// changes nothing in them.
#include <string_view>

#include "car/surroundings/fixed_pool.h"
#include "platform/image_handle.h"

class TCar;

// One particle. The race drawing draws a car's particles with imgSmoke at scale times the view
// scale, and debris with frame im of imgBits at the view scale.
class TParticle {
public:
    float x = 0.0f; // world pixels
    float y = 0.0f;
    float xvel = 0.0f; // world pixels per step
    float yvel = 0.0f;
    float a = 0.0f; // alpha 0..1
    float scale = 0.0f;
    int r = 0; // colour 0..255 each
    int g = 0;
    int b = 0;
    float rot = 0.0f; // degrees
    int life = 0;     // game clock in ms when made
    int im = 0;       // frame of imgBits, 0..3 (debris)

    static gfx::ImageRef imgSpark;
    static gfx::ImageRef imgSmoke;
    static gfx::ImageRef imgBits;

    // Bits still flying. At most five come from one hit and each fades within about 2.1 s, so
    // even a pile-up of the whole field stays well inside; bits beyond it are not kept.
    static FixedPool<TParticle, 2048> list;

    // Loads the three pictures from the install folder (spark and smoke centred). Returns 0.
    static int SetUpParticleImage();
    // Empties the debris (every track load). Returns 0.
    static int ClearAll();
    // A particle at whole pixel (x, y), turned by a random 1..360 degrees and stamped with the
    // game clock; added to no list.
    static TParticle CreateParticle(int x, int y, float xvel, float yvel, float a, float scale, int r, int g, int b,
                                    int im);
    // A burst of 2..5 bits from (x, y) along angle degrees at speed, about half of them in the
    // six-digit colour and the rest grey. Returns 0.
    static int Collision(int x, int y, float angle, float speed, std::string_view colour);
    // Moves, spins and slows every bit once; from a second after it was thrown a bit fades and
    // goes below alpha 0.1. Returns 0.
    static int UpdateParticlesAll();
};

// A car's own smoke, dust and spray, oldest first. Smoke lives at most 73 steps and dust or
// spray come two at a time at most once a step and live at most 43, so this never fills.
class CarParticles : public FixedPool<TParticle, 176> {};

// The car's particle pool, made at its first use.
CarParticles &ParticlesOf(TCar &car);
// Emits the car's smoke (damaged), dust (grass and gravel) and spray (wet track), then ages,
// drifts and fades every particle of the car. now is the game clock, wetness the track's 0..1.
void UpdateCarParticles(TCar &car, int now, float wetness);
