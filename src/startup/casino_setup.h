#pragma once
// The casino's part of start-up: its two channels and nine sounds, the blackjack table's layout
// and card pictures, the five result banners and the game objects.
#include <memory>

#include "platform/audio.h"

class TGame;

extern audio::ChannelRef chn_CasinoAmbience;
extern audio::SoundRef snd_CasinoAmbience;
extern audio::ChannelRef chn_Casino;
extern audio::SoundRef snd_BlackJackSweep;
extern audio::SoundRef snd_RouletteSpin;
extern audio::SoundRef snd_RouletteHit;
extern audio::SoundRef snd_RouletteLand;
extern audio::SoundRef snd_SlotsArm;
extern audio::SoundRef snd_SlotsStop;
extern audio::SoundRef snd_SlotsWin;
extern audio::SoundRef snd_Cash;

extern std::unique_ptr<TGame> gameBlackJack;

void LoadCasinoSounds();
// The table's centre and card rows for a display of the given size.
void SetBlackjackTableLayout(int width, int height);
// The back and the 52 faces, with each index's suit and value.
void LoadCardPictures();
void MakeResultBanners();
void MakeCasinoGames();

// The whole casino stretch, in start-up order.
void SetUpCasino();
