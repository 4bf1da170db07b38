/*
 * Hands the race's sounds to the audio layer. The rain's channel and loop are kept between calls:
 * LoadRain makes both, RainStart and RainVolume use them, and RainRelease stops the channel before
 * dropping them.
 */
#include "race/race_sound_player.h"

#include "car/surroundings/car_sound_player.h"
#include "config/resource_loaders.h"
#include "platform/audio.h"
#include "race/race_sounds.h"

void RaceSoundPlayer::PitWork(const TCar &car, float volumefx) {
    const CarVoices *voices = FindVoices(car);
    // The pit sound borrows the car's crash voice, so a crash still sounding is not cut off and
    // repeated calls do not restart the crew.
    if (!voices || !voices->crash || audio::ChannelPlaying(voices->crash))
        return;
    audio::SetChannelVolume(voices->crash, volumefx);
    if (snd_Pits)
        audio::PlaySound(snd_Pits, voices->crash);
}

void RaceSoundPlayer::RainStart() {
    if (rainSound_)
        audio::PlaySound(rainSound_, rainChannel_);
}

void RaceSoundPlayer::RainVolume(float volume) {
    audio::SetChannelVolume(rainChannel_, volume);
}

void RaceSoundPlayer::RainRelease() {
    audio::StopChannel(rainChannel_);
    rainChannel_.reset();
    rainSound_.reset();
}

void RaceSoundPlayer::LoadRain() {
    rainChannel_ = audio::AllocChannel();
    rainSound_ = LoadMySound("Media/Sounds/Rain.ogg", audio::SOUND_LOOP);
}

RaceSoundPlayer &TheRaceSoundPlayer() {
    static RaceSoundPlayer player;
    return player;
}
