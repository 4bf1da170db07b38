#include "race/session/radio.h"

audio::ChannelRef chn_Radio;
audio::SoundRef snd_Static;
audio::SoundRef snd_0, snd_1, snd_2, snd_3, snd_4, snd_5, snd_6, snd_7, snd_8, snd_9;
audio::SoundRef snd_10, snd_11, snd_12, snd_13, snd_14, snd_15, snd_16, snd_17, snd_18, snd_19;
audio::SoundRef snd_20, snd_30, snd_40, snd_50, snd_60;
audio::SoundRef snd_second;
audio::SoundRef snd_seconds;
audio::SoundRef snd_minute;
audio::SoundRef snd_minutes;
audio::SoundRef snd_point;
audio::SoundRef snd_FuelLow;

std::vector<audio::SoundRef> radioqueue;

void ResetRaceSessionState() {
    chn_Radio.reset();
    for (audio::SoundRef *sound :
         {&snd_Static, &snd_0,  &snd_1,      &snd_2,       &snd_3,      &snd_4,       &snd_5,     &snd_6,
          &snd_7,      &snd_8,  &snd_9,      &snd_10,      &snd_11,     &snd_12,      &snd_13,    &snd_14,
          &snd_15,     &snd_16, &snd_17,     &snd_18,      &snd_19,     &snd_20,      &snd_30,    &snd_40,
          &snd_50,     &snd_60, &snd_second, &snd_seconds, &snd_minute, &snd_minutes, &snd_point, &snd_FuelLow}) {
        sound->reset();
    }
    radioqueue.clear();
}
