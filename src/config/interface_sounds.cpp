#include "config/interface_sounds.h"

audio::ChannelRef chn_Music;
audio::ChannelRef chn_FX;
audio::ChannelRef chn_CasinoAmbience;
audio::SoundRef snd_BGM;
audio::SoundRef snd_Click;
audio::SoundRef snd_Open;

void ResetInterfaceSounds() {
    chn_Music.reset();
    chn_FX.reset();
    chn_CasinoAmbience.reset();
    snd_BGM.reset();
    snd_Click.reset();
    snd_Open.reset();
}
