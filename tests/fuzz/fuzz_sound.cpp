// Ogg Vorbis sounds, decoded whole as the short sounds are.
#include "fuzz_target.h"
#include "platform/audio_stream.h"

KV_FUZZ_TARGET(fuzz_sound) {
    audio::DecodeOgg(std::vector<unsigned char>(data, data + size));
    return 0;
}
