#pragma once
// The sounds a car makes with its engine and with what it meets: gears, revs and top speed, the
// gravel and kerb loops, the crashes on their own channel. Loaded once at start-up.
#include "platform/audio.h"

extern audio::ChannelRef chn_CrashFX;
extern audio::SoundRef snd_EngineGear;
extern audio::SoundRef snd_EngineTopSpeed;
extern audio::SoundRef snd_EngineSports;
extern audio::SoundRef snd_Rev1;
extern audio::SoundRef snd_Gravel;
extern audio::SoundRef snd_Edge;
extern audio::SoundRef snd_Crash_Car;
extern audio::SoundRef snd_Crash_Wall;

// The sounds and the channel released.
void ResetCarSoundState();
