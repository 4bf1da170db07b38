#pragma once
// The program's four shared channels and every sound loaded at start-up. Nothing releases or
// replaces them; later code only plays them and changes the channels' volumes.
#include "platform/audio.h"

extern audio::ChannelRef chn_Music;
extern audio::ChannelRef chn_FX;
extern audio::ChannelRef chn_CrashFX;
extern audio::ChannelRef chn_Radio;

// Menu music, interface and race sounds.
extern audio::SoundRef snd_BGM;
extern audio::SoundRef snd_Click;
extern audio::SoundRef snd_Open;
extern audio::SoundRef snd_EngineGear;
extern audio::SoundRef snd_EngineTopSpeed;
extern audio::SoundRef snd_EngineSports;
extern audio::SoundRef snd_Warning1;
extern audio::SoundRef snd_Rev1;
extern audio::SoundRef snd_Gravel;
extern audio::SoundRef snd_Edge;
extern audio::SoundRef snd_Crash_Car;
extern audio::SoundRef snd_Crash_Wall;
extern audio::SoundRef snd_Pits;
extern audio::SoundRef snd_NewRecord;
extern audio::SoundRef snd_Lights1;

// The team radio's voice: static, the numbers 0..20, 30, 40, 50, 60 and the words.
extern audio::SoundRef snd_Static;
extern audio::SoundRef snd_0, snd_1, snd_2, snd_3, snd_4, snd_5, snd_6, snd_7, snd_8, snd_9;
extern audio::SoundRef snd_10, snd_11, snd_12, snd_13, snd_14, snd_15, snd_16, snd_17, snd_18, snd_19;
extern audio::SoundRef snd_20, snd_30, snd_40, snd_50, snd_60;
extern audio::SoundRef snd_second;
extern audio::SoundRef snd_seconds;
extern audio::SoundRef snd_minute;
extern audio::SoundRef snd_minutes;
extern audio::SoundRef snd_point;
extern audio::SoundRef snd_FuelLow;
