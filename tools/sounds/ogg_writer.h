// Encodes a synthesised sound as Ogg Vorbis, the one sound format the game loads.
#pragma once

#include "dsp.h"

#include <string>

namespace snd {

// A fixed stream serial keeps the file byte-identical from run to run. Samples are clamped
// to [-1, 1]; returns false when the file cannot be written or the encoder refuses.
bool write_ogg(const std::string &path, const Sound &sound, float quality, int serial);

} // namespace snd
