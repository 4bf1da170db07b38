/*
 * Connects the front end's global gadget pointers to real gadgets, with one function for each
 * stretch of screens. Gadgets that the skin defines are found by a panel/gadget path through
 * BindGadget; the small picture buttons and the canvases are created here and attached to a panel
 * bound earlier. Canvases are also given a draw function, which is how the team pictures, ratings
 * and help pages reach the screen. The functions do not follow the panels exactly: the race pause
 * panel and the news group are each complete only after two functions have run.
 */
#include "startup/gadget_refs_front.h"

#include "career/season/profile_drawing.h"
#include "config/folders.h"
#include "frontend/dialogs/help_page.h"
#include "locale/locale.h"
#include "startup/gadget_binding.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/canvas.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/slider.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/panel.h"

// The leading v is part of the value, so the text reads complete when shown as it stands.
std::string gVersion = "v1.34";

// The gadget pointers from here on start null and stay so until the matching function runs, so
// anything that can execute earlier has to test them first.
zel_TPanel *pan_ExitGame = nullptr;
zel_TButton *btn_ExitGame = nullptr;
zel_TLabel *lbl_Version = nullptr;
zel_TButton *btn_NewGame = nullptr;
zel_TButton *btn_LoadGame = nullptr;
zel_TButton *btn_Options = nullptr;
zel_TButton *btn_QuickRace = nullptr;
zel_TButton *btn_Online = nullptr;
zel_TButton *btn_Editor = nullptr;
zel_TButton *btn_LoadReplay = nullptr;
zel_TPanel *pan_LoadGame = nullptr;
zel_TTable *tbl_LoadGame = nullptr;
zel_TButton *btn_LoadGame_Load = nullptr;
zel_TButton *btn_LoadGame_Delete = nullptr;
zel_TPanel *pan_LoadReplay = nullptr;
zel_TTable *tbl_LoadReplay = nullptr;
zel_TButton *btn_LoadReplay_Load = nullptr;
zel_TButton *btn_LoadReplay_Delete = nullptr;
zel_TPanel *pan_QuickRace = nullptr;
zel_TTable *tbl_QuickRace = nullptr;
zel_TComboBox *cmb_QuickRace_Driver = nullptr;
zel_TButton *btn_QuickRace_Race = nullptr;

// Only gadgets inside the pause and information panels have pointers here; neither panel has one
// of its own, unlike the load, replay and quick-race panels above.
zel_TLabel *lbl_RacePaused = nullptr;
zel_TButton *btn_RacePausedQuit = nullptr;
zel_TButton *btn_RacePausedOptions = nullptr;
zel_TButton *btn_RacePausedReplay = nullptr;
zel_TButton *btn_RacePausedContinue = nullptr;
zel_TLabel *lbl_RaceInfo_Title = nullptr;
zel_TTable *tbl_RaceInfo = nullptr;
zel_TButton *btn_RaceInfoReplay = nullptr;
zel_TButton *btn_RaceInfoContinue = nullptr;

zel_TTextField *txt_NewPlayer_Name = nullptr;
zel_TComboBox *cmb_NewPlayer_Nationality = nullptr;
zel_TComboBox *cmb_NewPlayer_DOBDay = nullptr;
zel_TComboBox *cmb_NewPlayer_DOBMonth = nullptr;
zel_TComboBox *cmb_NewPlayer_Team = nullptr;
zel_TComboBox *cmb_NewPlayer_Driver = nullptr;
zel_TTextField *txt_NewPlayer_POB = nullptr;
zel_TTextField *txt_NewPlayer_SaveName = nullptr;
// The navigation bar is a panel of its own, not a child of pan_NewPlayer: its path is the single
// name pan_newplayer_nav. Showing or hiding one of the two panels therefore has to be matched on
// the other. The options and news bars are separate in the same way.
zel_TPanel *pan_NewPlayer_Nav = nullptr;
zel_TButton *btn_NewPlayer_Cancel = nullptr;
zel_TButton *btn_NewPlayer_Proceed = nullptr;
zel_TPanel *pan_NewPlayer = nullptr;
zel_TCanvas *can_NewPlayer_TeamImg = nullptr;
zel_TCanvas *can_NewPlayer_TeamRating1 = nullptr;
zel_TCanvas *can_NewPlayer_TeamRating2 = nullptr;
zel_TCanvas *can_NewPlayer_TeamRating3 = nullptr;

zel_TPanel *pan_Options_Nav = nullptr;
zel_TButton *btn_Options_Cancel = nullptr;
zel_TButton *btn_Options_Proceed = nullptr;
// Sliders and labels come in pairs with the same suffix: Laps, View, SoundFX and Music. Each half
// is bound by its own path, so one of a pair can be missing while the other is set.
zel_TSlider *sld_Options_Laps = nullptr;
zel_TSlider *sld_Options_View = nullptr;
zel_TLabel *lbl_Options_Laps = nullptr;
zel_TLabel *lbl_Options_View = nullptr;
zel_TCheckBox *chk_Options_Radio = nullptr;
zel_TCheckBox *chk_Options_Map = nullptr;
zel_TCheckBox *chk_Options_Fuel = nullptr;
zel_TCheckBox *chk_Options_Damage = nullptr;
zel_TCheckBox *chk_Options_Tyres = nullptr;
zel_TCheckBox *chk_Options_Speedo = nullptr;
// This is the check box at chk_kers; btn_Options_Kers further down is the button at btn_kers. Both
// are on pan_options, so only the prefix tells them apart.
zel_TCheckBox *chk_Options_Kers = nullptr;
zel_TCheckBox *chk_Options_FullScreen = nullptr;
zel_TSlider *sld_Options_SoundFX = nullptr;
zel_TSlider *sld_Options_Music = nullptr;
zel_TLabel *lbl_Options_SoundFX = nullptr;
zel_TLabel *lbl_Options_Music = nullptr;
zel_TButton *btn_Options_Easy = nullptr;
zel_TButton *btn_Options_Normal = nullptr;
zel_TButton *btn_Options_Hard = nullptr;
zel_TButton *btn_Options_Extreme = nullptr;
zel_TButton *btn_Options_Left = nullptr;
zel_TButton *btn_Options_Right = nullptr;
zel_TButton *btn_Options_Up = nullptr;
zel_TButton *btn_Options_Down = nullptr;
zel_TButton *btn_Options_Pause = nullptr;
zel_TButton *btn_Options_Info = nullptr;
zel_TButton *btn_Options_Kers = nullptr;

zel_TPanel *pan_News = nullptr;
zel_TLabel *lbl_News_Headline = nullptr;
zel_TTable *tbl_News_Results = nullptr;
zel_TPanel *pan_News_Nav = nullptr;
zel_TButton *btn_News_Proceed = nullptr;
zel_TPanel *pan_NewContract = nullptr;
zel_TLabel *lbl_NewContract = nullptr;
zel_TComboBox *cmb_NewContract_Team = nullptr;
zel_TButton *btn_NewContract_Accept = nullptr;
zel_TCanvas *can_NewContract_TeamImg = nullptr;
zel_TCanvas *can_NewContract_TeamRating1 = nullptr;
zel_TCanvas *can_NewContract_TeamRating2 = nullptr;
zel_TCanvas *can_NewContract_TeamRating3 = nullptr;

// The gadgets of the message box are all looked up under the fore panel; nothing is bound beneath
// the back one.
zel_TPanel *pan_MessageBoxBack = nullptr;
zel_TPanel *pan_MessageBoxFore = nullptr;
zel_TLabel *lbl_MessageBox_Description = nullptr;
zel_TButton *btn_MessageBox_Yes = nullptr;
zel_TButton *btn_MessageBox_No = nullptr;
zel_TTextField *txt_MessageBox_Txt = nullptr;
zel_TPanel *pan_HelpFore = nullptr;
zel_TLabel *lbl_Help_PageNo = nullptr;
zel_TButton *btn_Help_Prev = nullptr;
zel_TButton *btn_Help_Ok = nullptr;
zel_TButton *btn_Help_Next = nullptr;
zel_TButton *btn_Help_OnlineHelp = nullptr;
// The one help gadget made in code rather than taken from the skin. Its size is worked out from
// pan_HelpFore in BindDialogs.
zel_TCanvas *can_Help = nullptr;

// Covers the exit panel, the start menu and the load, replay and quick-race panels, and then the
// first three gadgets of the race pause panel. The other two pause buttons are left to
// BindRacePanels, so the pause panel's pointers are complete only once both functions have run.
void BindStartScreen() {
    BindGadget(pan_ExitGame, "pan_ExitGame", "pan_exitgame");
    // The parent is passed as a pointer value, so pan_ExitGame has to be set by the line above.
    // The picture is 16 by 16 at 7, 7 and so covers 7 to 23 in both directions.
    btn_ExitGame = zel_CreateImageButton("btn_ExitGame", ButtonPicture("QuitSmall.png"), 7, 7, 16, 16, pan_ExitGame);
    BindGadget(lbl_Version, "lbl_Version", "pan_title/lbl_version");
    BindGadget(btn_NewGame, "btn_NewGame", "pan_start/btn_newgame");
    BindGadget(btn_LoadGame, "btn_LoadGame", "pan_start/btn_loadgame");
    BindGadget(btn_Options, "btn_Options", "pan_start/btn_options");
    BindGadget(btn_QuickRace, "btn_QuickRace", "pan_start/btn_quickrace");
    BindGadget(btn_Online, "btn_Online", "pan_start/btn_online");

    BindGadget(btn_Editor, "btn_Editor", "pan_start/btn_editor");
    // The skin's name for the menu button is btn_replays. The similar btn_loadreplay is the button
    // inside the replay panel, bound below as btn_LoadReplay_Load; swapping the two paths would
    // leave each pointer on the wrong button.
    BindGadget(btn_LoadReplay, "btn_LoadReplay", "pan_start/btn_replays");
    BindGadget(pan_LoadGame, "pan_LoadGame", "pan_loadgame");
    // The load, replay and quick-race panels each hold a table named tbl_load, so a copied line
    // needs its panel part changed or two pointers end up on the same table.
    BindGadget(tbl_LoadGame, "tbl_LoadGame", "pan_loadgame/tbl_load");
    // A btn_loadgame also exists under pan_start and is bound above as btn_LoadGame; this is the
    // one inside the load panel.
    BindGadget(btn_LoadGame_Load, "btn_LoadGame_Load", "pan_loadgame/btn_loadgame");
    BindGadget(btn_LoadGame_Delete, "btn_LoadGame_Delete", "pan_loadgame/btn_delgame");
    BindGadget(pan_LoadReplay, "pan_LoadReplay", "pan_loadreplay");
    BindGadget(tbl_LoadReplay, "tbl_LoadReplay", "pan_loadreplay/tbl_load");
    BindGadget(btn_LoadReplay_Load, "btn_LoadReplay_Load", "pan_loadreplay/btn_loadreplay");
    BindGadget(btn_LoadReplay_Delete, "btn_LoadReplay_Delete", "pan_loadreplay/btn_delreplay");
    BindGadget(pan_QuickRace, "pan_QuickRace", "pan_quickrace");
    BindGadget(tbl_QuickRace, "tbl_QuickRace", "pan_quickrace/tbl_load");
    BindGadget(cmb_QuickRace_Driver, "cmb_QuickRace_Driver", "pan_quickrace/cmb_driver");
    BindGadget(btn_QuickRace_Race, "btn_QuickRace_Race", "pan_quickrace/btn_race");
    BindGadget(lbl_RacePaused, "lbl_RacePaused", "pan_racepaused/lbl_title");
    BindGadget(btn_RacePausedQuit, "btn_RacePausedQuit", "pan_racepaused/btn_quit");
    BindGadget(btn_RacePausedOptions, "btn_RacePausedOptions", "pan_racepaused/btn_options");
}

// Completes the pause panel begun in BindStartScreen, then binds the information panel. Both
// panels have a btn_replay and a btn_continue, and again the panel part of the path decides which
// is meant.
void BindRacePanels() {
    BindGadget(btn_RacePausedReplay, "btn_RacePausedReplay", "pan_racepaused/btn_replay");
    BindGadget(btn_RacePausedContinue, "btn_RacePausedContinue", "pan_racepaused/btn_continue");
    BindGadget(lbl_RaceInfo_Title, "lbl_RaceInfo_Title", "pan_raceinfo/lbl_title");
    BindGadget(tbl_RaceInfo, "tbl_RaceInfo", "pan_raceinfo/tbl_info");
    BindGadget(btn_RaceInfoReplay, "btn_RaceInfoReplay", "pan_raceinfo/btn_replay");
    BindGadget(btn_RaceInfoContinue, "btn_RaceInfoContinue", "pan_raceinfo/btn_continue");
}

// Binds the form's fields, then the navigation bar with its two buttons, and last the form panel
// with its canvases. The fields can come before pan_NewPlayer because they are found by path text;
// the created gadgets take the panel pointer itself and so must follow the line that binds it.
void BindNewPlayer() {
    BindGadget(txt_NewPlayer_Name, "txt_NewPlayer_Name", "pan_newplayer/txt_name");
    BindGadget(cmb_NewPlayer_Nationality, "cmb_NewPlayer_Nationality", "pan_newplayer/cmb_nationality");
    BindGadget(cmb_NewPlayer_DOBDay, "cmb_NewPlayer_DOBDay", "pan_newplayer/cmb_dobday");
    BindGadget(cmb_NewPlayer_DOBMonth, "cmb_NewPlayer_DOBMonth", "pan_newplayer/cmb_dobmonth");
    BindGadget(cmb_NewPlayer_Team, "cmb_NewPlayer_Team", "pan_newplayer/cmb_team");
    BindGadget(cmb_NewPlayer_Driver, "cmb_NewPlayer_Driver", "pan_newplayer/cmb_driver");
    // Paths use the skin's names, which need not echo the variable: POB goes with txt_birthplace
    // here, as SoundFX goes with volumefx on the options screen. A path has to change together
    // with the skin, not with the variable.
    BindGadget(txt_NewPlayer_POB, "txt_NewPlayer_POB", "pan_newplayer/txt_birthplace");
    BindGadget(txt_NewPlayer_SaveName, "txt_NewPlayer_SaveName", "pan_newplayer/txt_savename");
    BindGadget(pan_NewPlayer_Nav, "pan_NewPlayer_Nav", "pan_newplayer_nav");
    // The position is measured from the bar, so pan_NewPlayer_Nav has to be bound by now. The 74
    // equals the proceed button's width of 64 plus 10, and the 42 equals this button's width of 32
    // plus 10; change a width and its offset has to change too. The gadget's own name,
    // btn_NPCancel, also differs from the variable's.
    btn_NewPlayer_Cancel =
        zel_CreateImageButton("btn_NPCancel", ButtonPicture("Cancel.png"), FromRightEdge(pan_NewPlayer_Nav, 74, 42), 9,
                              32, 32, pan_NewPlayer_Nav);
    btn_NewPlayer_Proceed = zel_CreateImageButton("btn_NPProceed", ButtonPicture("Play.png"),
                                                  FromRightEdge(pan_NewPlayer_Nav, 74), 9, 64, 32, pan_NewPlayer_Nav);

    BindGadget(pan_NewPlayer, "pan_NewPlayer", "pan_newplayer");
    // The picture covers x 20 to 180 and y 220 to 300 of the form. The three rating canvases to
    // its right start at y 228, 248 and 268 and are 16 high, which leaves 4 between rows and ends
    // them at 284, inside the picture's height. Moving the picture means moving the rows as well.
    can_NewPlayer_TeamImg =
        CreateFramedCanvas("can_NewPlayer_TeamImg", 20, 220, 160, 80, pan_NewPlayer, DrawNewPlayerTeamImg);
    // Each row has a draw function of its own, so the number in the pointer, in the gadget name
    // and in the function must agree.
    can_NewPlayer_TeamRating1 =
        CreateOpenCanvas("can_NewPlayer_TeamRating1", 280, 228, 100, 16, pan_NewPlayer, DrawNewPlayerTeamRating1);
    can_NewPlayer_TeamRating2 =
        CreateOpenCanvas("can_NewPlayer_TeamRating2", 280, 248, 100, 16, pan_NewPlayer, DrawNewPlayerTeamRating2);
    can_NewPlayer_TeamRating3 =
        CreateOpenCanvas("can_NewPlayer_TeamRating3", 280, 268, 100, 16, pan_NewPlayer, DrawNewPlayerTeamRating3);
}

// Everything on pan_options comes from the skin; only the two navigation buttons are created. They
// use the same offsets and sizes as the new-player bar, so a change to the layout of one has to be
// repeated in the other to keep them alike.
void BindOptionsScreen() {
    BindGadget(pan_Options_Nav, "pan_Options_Nav", "pan_options_nav");
    btn_Options_Cancel = zel_CreateImageButton("btn_OpCancel", ButtonPicture("Cancel.png"),
                                               FromRightEdge(pan_Options_Nav, 74, 42), 9, 32, 32, pan_Options_Nav);
    btn_Options_Proceed = zel_CreateImageButton("btn_OpProceed", ButtonPicture("Play.png"),
                                                FromRightEdge(pan_Options_Nav, 74), 9, 64, 32, pan_Options_Nav);
    BindGadget(sld_Options_Laps, "sld_Options_Laps", "pan_options/sld_laps");
    BindGadget(sld_Options_View, "sld_Options_View", "pan_options/sld_view");
    BindGadget(lbl_Options_Laps, "lbl_Options_Laps", "pan_options/lbl_lap");
    BindGadget(lbl_Options_View, "lbl_Options_View", "pan_options/lbl_view");
    BindGadget(chk_Options_Radio, "chk_Options_Radio", "pan_options/chk_radio");
    BindGadget(chk_Options_Map, "chk_Options_Map", "pan_options/chk_map");

    BindGadget(chk_Options_Fuel, "chk_Options_Fuel", "pan_options/chk_fuel");
    BindGadget(chk_Options_Damage, "chk_Options_Damage", "pan_options/chk_damage");
    BindGadget(chk_Options_Tyres, "chk_Options_Tyres", "pan_options/chk_tyres");
    BindGadget(chk_Options_Speedo, "chk_Options_Speedo", "pan_options/chk_speedo");
    // The caption is set only when the bind gives back a gadget, so a null result skips the call
    // through the pointer. It is composed from two locale texts: if they come back as KERS and
    // Boost, the box reads "KERS (Boost)". The composing happens during the bind, so the language
    // has to be loaded beforehand.
    if (BindGadget(chk_Options_Kers, "chk_Options_Kers", "pan_options/chk_kers") != nullptr) {
        chk_Options_Kers->SetText(GetLocaleText("KERS") + " (" + GetLocaleText("Boost") + ")");
    }
    BindGadget(chk_Options_FullScreen, "chk_Options_FullScreen", "pan_options/chk_fullscreen");
    BindGadget(sld_Options_SoundFX, "sld_Options_SoundFX", "pan_options/sld_volumefx");
    BindGadget(sld_Options_Music, "sld_Options_Music", "pan_options/sld_volumemusic");
    BindGadget(lbl_Options_SoundFX, "lbl_Options_SoundFX", "pan_options/lbl_volumefx");
    BindGadget(lbl_Options_Music, "lbl_Options_Music", "pan_options/lbl_volumemusic");
    BindGadget(btn_Options_Easy, "btn_Options_Easy", "pan_options/btn_easy");
    BindGadget(btn_Options_Normal, "btn_Options_Normal", "pan_options/btn_normal");
    BindGadget(btn_Options_Hard, "btn_Options_Hard", "pan_options/btn_hard");
    BindGadget(btn_Options_Extreme, "btn_Options_Extreme", "pan_options/btn_extreme");
    BindGadget(btn_Options_Left, "btn_Options_Left", "pan_options/btn_left");
    BindGadget(btn_Options_Right, "btn_Options_Right", "pan_options/btn_right");
    BindGadget(btn_Options_Up, "btn_Options_Up", "pan_options/btn_up");
    BindGadget(btn_Options_Down, "btn_Options_Down", "pan_options/btn_down");
    BindGadget(btn_Options_Pause, "btn_Options_Pause", "pan_options/btn_pause");
    BindGadget(btn_Options_Info, "btn_Options_Info", "pan_options/btn_info");
    BindGadget(btn_Options_Kers, "btn_Options_Kers", "pan_options/btn_kers");
}

// Binds the news panel and its contents only; the bar with the proceed button follows in
// BindNewsNavAndContract.
void BindNewsPanel() {
    BindGadget(pan_News, "pan_News", "pan_news");
    BindGadget(lbl_News_Headline, "lbl_News_Headline", "pan_news/lbl_headline");
    BindGadget(tbl_News_Results, "tbl_News_Results", "pan_news/tbl_results");
}

void BindNewsNavAndContract() {
    BindGadget(pan_News_Nav, "pan_News_Nav", "pan_news_nav");
    // This bar gets no cancel button, so only the 74 offset is used, the same one that places the
    // proceed button on the other two bars.
    btn_News_Proceed = zel_CreateImageButton("btn_NewsProceed", ButtonPicture("Play.png"),
                                             FromRightEdge(pan_News_Nav, 74), 9, 64, 32, pan_News_Nav);
    BindGadget(pan_NewContract, "pan_NewContract", "pan_newcontract");
    BindGadget(lbl_NewContract, "lbl_NewContract", "pan_newcontract/lbl_contract");
    BindGadget(cmb_NewContract_Team, "cmb_NewContract_Team", "pan_newcontract/cmb_team");
    BindGadget(btn_NewContract_Accept, "btn_NewContract_Accept", "pan_newcontract/btn_accept");
    // The contract panel reuses the new-player drawing functions, so a change to one of them shows
    // on both screens. The layout is the same idea moved up: the picture spans y 150 to 230, with
    // rows at 160, 180 and 200.
    can_NewContract_TeamImg =
        CreateFramedCanvas("can_NewContract_TeamImg", 20, 150, 160, 80, pan_NewContract, DrawNewPlayerTeamImg);
    // The widths here are 80, 100 and 120 from row to row, while the new-player rows are all 100,
    // so the shared functions meet different canvas widths for the first and third rows.
    can_NewContract_TeamRating1 =
        CreateOpenCanvas("can_NewContract_TeamRating1", 280, 160, 80, 16, pan_NewContract, DrawNewPlayerTeamRating1);
    can_NewContract_TeamRating2 =
        CreateOpenCanvas("can_NewContract_TeamRating2", 280, 180, 100, 16, pan_NewContract, DrawNewPlayerTeamRating2);
    can_NewContract_TeamRating3 =
        CreateOpenCanvas("can_NewContract_TeamRating3", 280, 200, 120, 16, pan_NewContract, DrawNewPlayerTeamRating3);
}

// Binds the message box and then the help viewer. The help canvas comes last because it takes both
// its size and its parent from pan_HelpFore.
void BindDialogs() {
    BindGadget(pan_MessageBoxBack, "pan_MessageBoxBack", "pan_messageboxback");
    BindGadget(pan_MessageBoxFore, "pan_MessageBoxFore", "pan_messageboxfore");
    BindGadget(lbl_MessageBox_Description, "lbl_MessageBox_Description", "pan_messageboxfore/lbl_Description");
    BindGadget(btn_MessageBox_Yes, "btn_MessageBox_Yes", "pan_messageboxfore/btn_yes");
    BindGadget(btn_MessageBox_No, "btn_MessageBox_No", "pan_messageboxfore/btn_no");
    BindGadget(txt_MessageBox_Txt, "txt_MessageBox_Txt", "pan_messageboxfore/txt_field");
    BindGadget(pan_HelpFore, "pan_HelpFore", "pan_helpfore");
    BindGadget(lbl_Help_PageNo, "lbl_Help_PageNo", "pan_helpfore/lbl_page");
    BindGadget(btn_Help_Prev, "btn_Help_Prev", "pan_helpfore/btn_prev");
    BindGadget(btn_Help_Ok, "btn_Help_Ok", "pan_helpfore/btn_ok");
    BindGadget(btn_Help_Next, "btn_Help_Next", "pan_helpfore/btn_next");
    BindGadget(btn_Help_OnlineHelp, "btn_Help_OnlineHelp", "pan_helpfore/btn_onlinehelp");
    // The canvas starts at 10, 10, so taking 20 off the width leaves 10 on either side, and taking
    // 60 off the height leaves 10 above and 50 below. A panel of 600 by 400 gives a canvas of 580
    // by 340. Without a panel both sizes become 0 and its fields are not read.
    const int w = pan_HelpFore != nullptr ? zel_Trunc(pan_HelpFore->gW - 20.0f) : 0;
    const int h = pan_HelpFore != nullptr ? zel_Trunc(pan_HelpFore->gH - 60.0f) : 0;
    can_Help = zel_CreateCanvas("can_Help", 10, 10, w, h, pan_HelpFore);
    can_Help->SetBackground(0);
    // DrawHelp is a static member, so the canvas can call it without holding a THelpPage object.
    can_Help->SetDraw(THelpPage::DrawHelp);
}
