/*
 * Holds the clips and the shared crash channel that all cars use, and drops them together.
 */
#include "car/surroundings/car_sounds.h"

#include "car/surroundings/engine_sound.h"

audio::ChannelRef chn_CrashFX;
audio::SoundRef snd_EngineGear;
audio::SoundRef snd_EngineTopSpeed;
audio::SoundRef snd_EngineSports;
audio::SoundRef snd_Rev1;
audio::SoundRef snd_Gravel;
audio::SoundRef snd_Edge;
audio::SoundRef snd_Crash_Car;
audio::SoundRef snd_Crash_Wall;

void ResetCarSoundState() {
    chn_CrashFX.reset();
    for (audio::SoundRef *sound : {&snd_EngineGear, &snd_EngineTopSpeed, &snd_EngineSports, &snd_Rev1, &snd_Gravel,
                                   &snd_Edge, &snd_Crash_Car, &snd_Crash_Wall}) {
        sound->reset();
    }
    // With the clips gone, the engine code must forget it ever played one, or it would keep
    // calling idle channels.
    ForgetEngineClips();
}
