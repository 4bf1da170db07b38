#include "race/race_sound_player.h"

#include "car/surroundings/car_sound_player.h"
#include "platform/audio.h"
#include "race/race_sounds.h"

void RaceSoundPlayer::PitWork(const TCar &car, float volumefx) {
    const CarVoices *voices = FindVoices(car);
    if (!voices || !voices->crash || audio::ChannelPlaying(voices->crash))
        return;
    audio::SetChannelVolume(voices->crash, volumefx);
    if (snd_Pits)
        audio::PlaySound(snd_Pits, voices->crash);
}

RaceSoundPlayer &TheRaceSoundPlayer() {
    static RaceSoundPlayer player;
    return player;
}
