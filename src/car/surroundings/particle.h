#pragma once
// Particles: as much of them as start-up needs until they are built, their three pictures.
#include "platform/graphics.h"

class TParticle {
public:
    static gfx::ImageRef imgSpark;
    static gfx::ImageRef imgSmoke;
    static gfx::ImageRef imgBits;

    // Loads the three pictures from the install folder (spark and smoke centred). Returns 0.
    static int SetUpParticleImage();
};
