#pragma once
// Gadget references of the front end: the exit button, the start screen and its side panels,
// the race pause and information panels, the new-player screen, the options screen, the
// modal message box and help viewer, the race news and the contract offer. Bound once at
// start-up (BindGadgetReferences) and never rebound.
#include <string>

class zel_TPanel;
class zel_TButton;
class zel_TLabel;
class zel_TTable;
class zel_TComboBox;
class zel_TTextField;
class zel_TCheckBox;
class zel_TSlider;
class zel_TCanvas;

// The program's version, written into the start screen's version label.
extern std::string gVersion;

// Exit button (made in code on the exit panel) and the start screen.
extern zel_TPanel *pan_ExitGame;
extern zel_TButton *btn_ExitGame;
extern zel_TLabel *lbl_Version;
extern zel_TButton *btn_NewGame;
extern zel_TButton *btn_LoadGame;
extern zel_TButton *btn_Options;
extern zel_TButton *btn_QuickRace;
extern zel_TButton *btn_Online;
extern zel_TButton *btn_Editor;
extern zel_TButton *btn_LoadReplay;
extern zel_TPanel *pan_LoadGame;
extern zel_TTable *tbl_LoadGame;
extern zel_TButton *btn_LoadGame_Load;
extern zel_TButton *btn_LoadGame_Delete;
extern zel_TPanel *pan_LoadReplay;
extern zel_TTable *tbl_LoadReplay;
extern zel_TButton *btn_LoadReplay_Load;
extern zel_TButton *btn_LoadReplay_Delete;
extern zel_TPanel *pan_QuickRace;
extern zel_TTable *tbl_QuickRace;
extern zel_TComboBox *cmb_QuickRace_Driver;
extern zel_TButton *btn_QuickRace_Race;

// Race pause and race information panels.
extern zel_TLabel *lbl_RacePaused;
extern zel_TButton *btn_RacePausedQuit;
extern zel_TButton *btn_RacePausedOptions;
extern zel_TButton *btn_RacePausedReplay;
extern zel_TButton *btn_RacePausedContinue;
extern zel_TLabel *lbl_RaceInfo_Title;
extern zel_TTable *tbl_RaceInfo;
extern zel_TButton *btn_RaceInfoReplay;
extern zel_TButton *btn_RaceInfoContinue;

// New-player screen.
extern zel_TTextField *txt_NewPlayer_Name;
extern zel_TComboBox *cmb_NewPlayer_Nationality;
extern zel_TComboBox *cmb_NewPlayer_DOBDay;
extern zel_TComboBox *cmb_NewPlayer_DOBMonth;
extern zel_TComboBox *cmb_NewPlayer_Team;
extern zel_TComboBox *cmb_NewPlayer_Driver;
extern zel_TTextField *txt_NewPlayer_POB;
extern zel_TTextField *txt_NewPlayer_SaveName;
extern zel_TPanel *pan_NewPlayer_Nav;
extern zel_TButton *btn_NewPlayer_Cancel;
extern zel_TButton *btn_NewPlayer_Proceed;
extern zel_TPanel *pan_NewPlayer;
extern zel_TCanvas *can_NewPlayer_TeamImg;
extern zel_TCanvas *can_NewPlayer_TeamRating1;
extern zel_TCanvas *can_NewPlayer_TeamRating2;
extern zel_TCanvas *can_NewPlayer_TeamRating3;

// Options screen.
extern zel_TPanel *pan_Options_Nav;
extern zel_TButton *btn_Options_Cancel;
extern zel_TButton *btn_Options_Proceed;
extern zel_TSlider *sld_Options_Laps;
extern zel_TSlider *sld_Options_View;
extern zel_TLabel *lbl_Options_Laps;
extern zel_TLabel *lbl_Options_View;
extern zel_TCheckBox *chk_Options_Radio;
extern zel_TCheckBox *chk_Options_Map;
extern zel_TCheckBox *chk_Options_Fuel;
extern zel_TCheckBox *chk_Options_Damage;
extern zel_TCheckBox *chk_Options_Tyres;
extern zel_TCheckBox *chk_Options_Speedo;
extern zel_TCheckBox *chk_Options_Kers;
extern zel_TCheckBox *chk_Options_FullScreen;
extern zel_TSlider *sld_Options_SoundFX;
extern zel_TSlider *sld_Options_Music;
extern zel_TLabel *lbl_Options_SoundFX;
extern zel_TLabel *lbl_Options_Music;
extern zel_TButton *btn_Options_Easy;
extern zel_TButton *btn_Options_Normal;
extern zel_TButton *btn_Options_Hard;
extern zel_TButton *btn_Options_Extreme;
extern zel_TButton *btn_Options_Left;
extern zel_TButton *btn_Options_Right;
extern zel_TButton *btn_Options_Up;
extern zel_TButton *btn_Options_Down;
extern zel_TButton *btn_Options_Pause;
extern zel_TButton *btn_Options_Info;
extern zel_TButton *btn_Options_Kers;

// Race news and the contract offer.
extern zel_TPanel *pan_News;
extern zel_TLabel *lbl_News_Headline;
extern zel_TTable *tbl_News_Results;
extern zel_TPanel *pan_News_Nav;
extern zel_TButton *btn_News_Proceed;
extern zel_TPanel *pan_NewContract;
extern zel_TLabel *lbl_NewContract;
extern zel_TComboBox *cmb_NewContract_Team;
extern zel_TButton *btn_NewContract_Accept;
extern zel_TCanvas *can_NewContract_TeamImg;
extern zel_TCanvas *can_NewContract_TeamRating1;
extern zel_TCanvas *can_NewContract_TeamRating2;
extern zel_TCanvas *can_NewContract_TeamRating3;

// Message box and help viewer.
extern zel_TPanel *pan_MessageBoxBack;
extern zel_TPanel *pan_MessageBoxFore;
extern zel_TLabel *lbl_MessageBox_Description;
extern zel_TButton *btn_MessageBox_Yes;
extern zel_TButton *btn_MessageBox_No;
extern zel_TTextField *txt_MessageBox_Txt;
extern zel_TPanel *pan_HelpFore;
extern zel_TLabel *lbl_Help_PageNo;
extern zel_TButton *btn_Help_Prev;
extern zel_TButton *btn_Help_Ok;
extern zel_TButton *btn_Help_Next;
extern zel_TButton *btn_Help_OnlineHelp;
extern zel_TCanvas *can_Help;

// The stretches of the binding, in the order start-up runs them (see BindGadgetReferences).
void BindStartScreen();
void BindRacePanels();
void BindNewPlayer();
void BindOptionsScreen();
void BindNewsPanel();
void BindNewsNavAndContract();
void BindDialogs();
