/*
 * Guards playback through shared audio handles: a request does nothing when its sound or the
 * effects channel is empty, or while that channel still plays.
 */
#include "config/interface_sounds.h"

audio::ChannelRef chn_Music;
audio::ChannelRef chn_FX;
audio::ChannelRef chn_CasinoAmbience;
audio::SoundRef snd_BGM;
audio::SoundRef snd_Click;
audio::SoundRef snd_Open;

void PlayInterfaceSound(const audio::SoundRef &sound) {
    if (sound && chn_FX && !audio::ChannelPlaying(chn_FX))
        audio::PlaySound(sound, chn_FX);
}

void ResetInterfaceSounds() {
    chn_Music.reset();
    chn_FX.reset();
    chn_CasinoAmbience.reset();
    snd_BGM.reset();
    snd_Click.reset();
    snd_Open.reset();
}
