#pragma once
// The team radio: its channel, the voice clips loaded at start-up and the queue of clips waiting
// to be spoken.
#include <vector>

#include "platform/audio.h"

extern audio::ChannelRef chn_Radio;
// Static, the numbers 0..20, 30, 40, 50, 60 and the words.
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

// The clips waiting to be spoken, first in first out.
extern std::vector<audio::SoundRef> radioqueue;

// The channel, the clips and the queue released.
void ResetRaceSessionState();
