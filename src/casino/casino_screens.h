#pragma once
// The casino's screens: the navigation bar with its four picture buttons made in code and the
// blackjack, roulette and slot-machine controls; the casino's channels, sounds and backgrounds;
// the blackjack game. Bound and loaded once at start-up.
#include <memory>

#include "config/interface_sounds.h"
#include "platform/graphics.h"
#include "zel/gadget_binding.h"

class TGame;

#define CASINO_SCREEN_GADGETS(X)                                                                                       \
    X(zel_TPanel, pan_Casino_Nav, "pan_casinonav")                                                                     \
    X(zel_TComboBox, cmb_BlackJackBetAmount, "pan_blackjackcontrols/cmb_betamount")                                    \
    X(zel_TButton, btn_BlackJackHit, "pan_blackjackcontrols/btn_hit")                                                  \
    X(zel_TButton, btn_BlackJackHold, "pan_blackjackcontrols/btn_hold")                                                \
    X(zel_TComboBox, cmb_RouletteBetAmount, "pan_roulettecontrols/cmb_betamount")                                      \
    X(zel_TLabel, lbl_RouletteTotal, "pan_roulettecontrols/lbl_bettotal")                                              \
    X(zel_TLabel, lbl_RouletteBall, "pan_rouletteball/lbl_ball")                                                       \
    X(zel_TButton, btn_RouletteSpin, "pan_roulettecontrols/btn_spin")                                                  \
    X(zel_TButton, btn_RouletteClear, "pan_roulettecontrols/btn_clear")                                                \
    X(zel_TComboBox, cmb_SlotMachineBetAmount, "pan_slotmachinecontrols/cmb_betamount")                                \
    X(zel_TButton, btn_SlotMachinePlay, "pan_slotmachinecontrols/btn_play")                                            \
    X(zel_TButton, btn_SlotMachineNudge1, "pan_slotmachinenudges/btn_nudge1")                                          \
    X(zel_TButton, btn_SlotMachineNudge2, "pan_slotmachinenudges/btn_nudge2")                                          \
    X(zel_TButton, btn_SlotMachineNudge3, "pan_slotmachinenudges/btn_nudge3")                                          \
    X(zel_TLabel, lbl_nudges, "pan_slotmachinenudgecount/lbl_nudges")

#define CASINO_SCREEN_MADE(X)                                                                                          \
    X(zel_TButton, btn_Casino_Home)                                                                                    \
    X(zel_TButton, btn_Casino_BlackJack)                                                                               \
    X(zel_TButton, btn_Casino_Roulette)                                                                                \
    X(zel_TButton, btn_Casino_Slots)

CASINO_SCREEN_GADGETS(ZEL_DECLARE_GADGET)
CASINO_SCREEN_MADE(ZEL_DECLARE_GADGET)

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

// The casino hub's background and the tables'; each may come from the chosen mod's folder.
extern gfx::ImageRef imgBg_Casino;
extern gfx::ImageRef imgBg_Felt;
extern gfx::ImageRef imgBg_FeltBlue;
extern gfx::ImageRef imgBg_SlotMachine;
extern gfx::ImageRef imgBg_SlotMachineMini;

extern std::unique_ptr<TGame> gameBlackJack;

// Plays a casino sound on the given channel (every effect shares chn_Casino, so a new one cuts
// the one playing); a missing sound or channel plays nothing.
void PlayCasinoSound(const audio::SoundRef &sound, const audio::ChannelRef &channel = chn_Casino);
// The nine casino sounds, decoded when the player first walks in; they stay for later visits, and
// a missing or unreadable one is looked for (and logged) at the first visit only.
void LoadCasinoSoundsOnce();

// The screens' references, then the navigation bar's buttons.
void BindCasinoScreens();

// Every casino global back to its start value: references nulled, sounds, pictures, cards,
// banners and games released, the table's layout back to zero, the hooks on their stand-ins.
void ResetCasinoState();
