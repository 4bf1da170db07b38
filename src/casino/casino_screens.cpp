/*
 * Defines the globals the casino's screens and games share, and controls how they are filled and
 * emptied. BindCasinoScreens connects the gadget references and builds the navigation bar, while
 * the sounds wait for LoadCasinoSoundsOnce, which the first visit triggers. ResetCasinoState
 * undoes both and also restores the games' static settings, so a later start finds the same state
 * as a fresh run.
 */
#include "casino/casino_screens.h"

#include "casino/banner.h"
#include "casino/blackjack_game.h"
#include "casino/cards.h"
#include "casino/casino_entry.h"
#include "casino/casino_hooks.h"
#include "casino/frame_hold.h"
#include "casino/roulette.h"
#include "casino/slot_machine.h"
#include "config/folders.h"
#include "config/resource_loaders.h"
#include "platform/log.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/panel.h"

CASINO_SCREEN_GADGETS(ZEL_DEFINE_GADGET)
CASINO_SCREEN_MADE(ZEL_DEFINE_GADGET)

audio::SoundRef snd_CasinoAmbience;
audio::ChannelRef chn_Casino;
audio::SoundRef snd_BlackJackSweep;
audio::SoundRef snd_RouletteSpin;
audio::SoundRef snd_RouletteHit;
audio::SoundRef snd_RouletteLand;
audio::SoundRef snd_SlotsArm;
audio::SoundRef snd_SlotsStop;
audio::SoundRef snd_SlotsWin;
audio::SoundRef snd_Cash;

gfx::ImageRef imgBg_Casino;
gfx::ImageRef imgBg_Felt;
gfx::ImageRef imgBg_FeltBlue;
gfx::ImageRef imgBg_SlotMachine;
gfx::ImageRef imgBg_SlotMachineMini;

std::unique_ptr<TGame> gameBlackJack;

namespace {

// Set once the set has been read, whatever each file gave: a missing one is not looked for (and
// logged) again at every visit.
bool casinoSoundsLoaded = false;

} // namespace

void LoadCasinoSoundsOnce() {
    if (casinoSoundsLoaded) {
        return;
    }
    casinoSoundsLoaded = true;
    sys::LogLine("LoadCasinoSounds");
    // Ambience and the wheel's spin are loaded as loops and sound until their channel is stopped
    // or reused; the others play through once.
    snd_CasinoAmbience = LoadMySound("Skin/Sounds/CasinoAmbience.ogg", audio::SOUND_LOOP);
    snd_BlackJackSweep = LoadMySound("Skin/Sounds/BlackJackSweep.ogg", 0);
    snd_RouletteSpin = LoadMySound("Skin/Sounds/RouletteSpin.ogg", audio::SOUND_LOOP);
    snd_RouletteHit = LoadMySound("Skin/Sounds/RouletteHit.ogg", 0);
    snd_RouletteLand = LoadMySound("Skin/Sounds/RouletteLand.ogg", 0);
    snd_SlotsArm = LoadMySound("Skin/Sounds/SlotsArm.ogg", 0);
    snd_SlotsStop = LoadMySound("Skin/Sounds/SlotsStop.ogg", 0);
    snd_SlotsWin = LoadMySound("Skin/Sounds/SlotsWin.ogg", 0);
    snd_Cash = LoadMySound("Skin/Sounds/Cash.ogg", 0);
}

void PlayCasinoSound(const audio::SoundRef &sound, const audio::ChannelRef &channel) {
    if (sound && channel) {
        audio::PlaySound(sound, channel);
    }
}

void BindCasinoScreens() {
    // This comes first because it fills pan_Casino_Nav, the parent that the buttons below are
    // created in.
    CASINO_SCREEN_GADGETS(ZEL_BIND_GADGET)
    struct NavButton {
        // A reference to the global pointer itself, so assigning through b.ref sets the global
        // even though the table is const.
        zel_TButton *&ref;
        const char *name;
        const char *picture;
    };
    const NavButton buttons[] = {
        {btn_Casino_Home, "btn_CasinoHome", "Home.png"},
        {btn_Casino_BlackJack, "btn_BlackJack", "BlackJack.png"},
        {btn_Casino_Roulette, "btn_Roulette", "Roulette.png"},
        {btn_Casino_Slots, "btn_Slots", "Slots.png"},
    };
    // Buttons are 32 wide and step by 42, which puts them at 10, 52, 94 and 136 with a gap of 10
    // between neighbours.
    int left = 10;
    for (const NavButton &b : buttons) {
        b.ref = zel_CreateImageButton(b.name, ButtonPicture(b.picture), left, 9, 32, 32, pan_Casino_Nav);
        left += 42;
    }
    CASINO_SCREEN_MADE(ZEL_KEEP_MADE_GADGET)
}

void ResetCasinoState() {
    CASINO_SCREEN_GADGETS(ZEL_NULL_GADGET)
    CASINO_SCREEN_MADE(ZEL_NULL_GADGET)
    for (audio::ChannelRef *channel : {&chn_CasinoAmbience, &chn_Casino}) {
        channel->reset();
    }
    for (audio::SoundRef *sound : {&snd_CasinoAmbience, &snd_BlackJackSweep, &snd_RouletteSpin, &snd_RouletteHit,
                                   &snd_RouletteLand, &snd_SlotsArm, &snd_SlotsStop, &snd_SlotsWin, &snd_Cash}) {
        sound->reset();
    }
    // Must be cleared together with the sounds: left set, the next LoadCasinoSoundsOnce would
    // return at once and the casino would stay silent.
    casinoSoundsLoaded = false;
    for (gfx::ImageRef *picture :
         {&imgBg_Casino, &imgBg_Felt, &imgBg_FeltBlue, &imgBg_SlotMachine, &imgBg_SlotMachineMini, &Back, &BustImg,
          &BlackjackImg, &WinImg, &LoseImg, &TieImg}) {
        picture->reset();
    }
    CardImg = {};
    AllSuit = {};
    AllValue = {};
    Suits = {};
    MidScreenX = MidScreenY = dealerY = playerY = 0.0f;
    for (std::unique_ptr<TButton> *banner : {&Bust, &Blackjack, &Win, &Lose, &Tie}) {
        banner->reset();
    }
    ResetCasinoFramePace();
    Deck.reset();
    Human.reset();
    Computer.reset();
    gameBlackJack.reset();
    gameRoulette.reset();
    gameSlotMachine.reset();
    // The timer, both lags and the ball's fields are static members, so releasing the game objects
    // above does not restore them; each needs its start value here.
    TGame::timer.reset();
    TButton::Lag = 8.0f;
    TCard::Lag = 8.0f;
    TRouletteBall::fGrav = 0.35f;
    TRouletteBall::bDropped = 0;
    ResetBlackJackFirstVisit();
    ResetCasinoHooks();
}
