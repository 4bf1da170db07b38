/*
 * Holds the shared sound handles and drops both on reset.
 */
#include "race/race_sounds.h"

audio::SoundRef snd_Pits;
audio::SoundRef snd_NewRecord;

void ResetRaceSoundState() {
    snd_Pits.reset();
    snd_NewRecord.reset();
}
