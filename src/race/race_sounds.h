#pragma once
// The race rules' sounds: a car entering the pits and a new lap record. Loaded once at start-up.
#include "platform/audio.h"

extern audio::SoundRef snd_Pits;
extern audio::SoundRef snd_NewRecord;

void ResetRaceSoundState();
