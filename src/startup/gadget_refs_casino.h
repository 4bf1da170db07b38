#pragma once
// Gadget references of the casino screens: the navigation bar with its four picture buttons made
// in code, and the blackjack, roulette and slot-machine controls.
class zel_TPanel;
class zel_TButton;
class zel_TLabel;
class zel_TComboBox;

extern zel_TPanel *pan_Casino_Nav;
extern zel_TButton *btn_Casino_Home;
extern zel_TButton *btn_Casino_BlackJack;
extern zel_TButton *btn_Casino_Roulette;
extern zel_TButton *btn_Casino_Slots;
extern zel_TComboBox *cmb_BlackJackBetAmount;
extern zel_TButton *btn_BlackJackHit;
extern zel_TButton *btn_BlackJackHold;
extern zel_TComboBox *cmb_RouletteBetAmount;
extern zel_TLabel *lbl_RouletteTotal;
extern zel_TLabel *lbl_RouletteBall;
extern zel_TButton *btn_RouletteSpin;
extern zel_TButton *btn_RouletteClear;
extern zel_TComboBox *cmb_SlotMachineBetAmount;
extern zel_TButton *btn_SlotMachinePlay;
extern zel_TButton *btn_SlotMachineNudge1;
extern zel_TButton *btn_SlotMachineNudge2;
extern zel_TButton *btn_SlotMachineNudge3;
extern zel_TLabel *lbl_nudges;

void BindCasinoScreens();
