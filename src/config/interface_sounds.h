#pragma once
// The channels and interface sounds that every screen shares: the menu music, the effects
// channel with its clicks, and the casino's ambience (whose volume follows the effects volume).
// Start-up allocates and loads them; the screens and the options play and turn them.
#include "platform/audio.h"

extern audio::ChannelRef chn_Music;
extern audio::ChannelRef chn_FX;
extern audio::ChannelRef chn_CasinoAmbience;
extern audio::SoundRef snd_BGM;
extern audio::SoundRef snd_Click;
extern audio::SoundRef snd_Open;

// The sound on the effects channel unless one still plays there: an interface sound is never cut
// short, nor queued behind another.
void PlayInterfaceSound(const audio::SoundRef &sound);

// Every channel and sound above released.
void ResetInterfaceSounds();
