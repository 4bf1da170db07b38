// The sounds the generator makes, each under the data path the game loads it from.
#pragma once

#include "dsp.h"

#include <string>
#include <vector>

namespace snd {

struct SoundJob {
    std::string path; // relative to the data folder
    Sound (*make)();
    float quality; // Vorbis VBR quality
};

std::vector<SoundJob> engine_sounds();
std::vector<SoundJob> race_sounds();
std::vector<SoundJob> casino_sounds();
Sound menu_music();

// Building blocks shared by the effect generators.
double attack_decay(double t, double attack, double decay);
double smoothstep(double edge0, double edge1, double x);
Buffer silence(double seconds);
double at(int sample_index); // seconds
// A decaying sine partial, the building block of bells, beeps and metal.
void add_partial(Buffer &b, double start, double hz, double gain, double attack, double decay);
// A short burst of band-passed noise: one grain of gravel, a drop of rain, a tick.
Buffer grain(Rng &rng, double hz, double q, double decay);
// A thump whose pitch falls, for impacts and the kerb.
void add_thump(Buffer &b, double start, double from_hz, double to_hz, double gain, double decay);
// Short fade at the end, then the level.
Sound finish(Buffer b, double peak_db = -3.0, double rms_db = 0.0);
// The level only: a loop's end must run straight into its start.
Sound finish_loop(Buffer b, double peak_db, double rms_db);

} // namespace snd
