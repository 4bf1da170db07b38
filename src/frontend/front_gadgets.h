#pragma once
// The front end's screens: the exit button, the start screen and its side panels, and the
// new-player screen; the background every menu shares.
// Bound once at start-up and never rebound.
#include "config/interface_sounds.h"
#include "config/run_values.h"
#include "platform/graphics.h"
#include "zel/gadget_binding.h"

// Exit panel and the start screen with its three side panels.
#define FRONT_START_SCREEN_GADGETS(X)                                                                                  \
    X(zel_TPanel, pan_ExitGame, "pan_exitgame")                                                                        \
    X(zel_TLabel, lbl_Version, "pan_title/lbl_version")                                                                \
    X(zel_TButton, btn_NewGame, "pan_start/btn_newgame")                                                               \
    X(zel_TButton, btn_LoadGame, "pan_start/btn_loadgame")                                                             \
    X(zel_TButton, btn_Options, "pan_start/btn_options")                                                               \
    X(zel_TButton, btn_QuickRace, "pan_start/btn_quickrace")                                                           \
    X(zel_TButton, btn_Online, "pan_start/btn_online")                                                                 \
    X(zel_TButton, btn_Editor, "pan_start/btn_editor")                                                                 \
    X(zel_TButton, btn_LoadReplay, "pan_start/btn_replays")                                                            \
    X(zel_TPanel, pan_LoadGame, "pan_loadgame")                                                                        \
    X(zel_TTable, tbl_LoadGame, "pan_loadgame/tbl_load")                                                               \
    X(zel_TButton, btn_LoadGame_Load, "pan_loadgame/btn_loadgame")                                                     \
    X(zel_TButton, btn_LoadGame_Delete, "pan_loadgame/btn_delgame")                                                    \
    X(zel_TPanel, pan_LoadReplay, "pan_loadreplay")                                                                    \
    X(zel_TTable, tbl_LoadReplay, "pan_loadreplay/tbl_load")                                                           \
    X(zel_TButton, btn_LoadReplay_Load, "pan_loadreplay/btn_loadreplay")                                               \
    X(zel_TButton, btn_LoadReplay_Delete, "pan_loadreplay/btn_delreplay")                                              \
    X(zel_TPanel, pan_QuickRace, "pan_quickrace")                                                                      \
    X(zel_TTable, tbl_QuickRace, "pan_quickrace/tbl_load")                                                             \
    X(zel_TComboBox, cmb_QuickRace_Driver, "pan_quickrace/cmb_driver")                                                 \
    X(zel_TButton, btn_QuickRace_Options, "pan_quickrace/btn_options")                                                 \
    X(zel_TButton, btn_QuickRace_Race, "pan_quickrace/btn_race")

// The small quit button on the exit panel.
#define FRONT_START_SCREEN_MADE(X) X(zel_TButton, btn_ExitGame)

#define FRONT_NEW_PLAYER_GADGETS(X)                                                                                    \
    X(zel_TTextField, txt_NewPlayer_Name, "pan_newplayer/txt_name")                                                    \
    X(zel_TComboBox, cmb_NewPlayer_Nationality, "pan_newplayer/cmb_nationality")                                       \
    X(zel_TComboBox, cmb_NewPlayer_DOBDay, "pan_newplayer/cmb_dobday")                                                 \
    X(zel_TComboBox, cmb_NewPlayer_DOBMonth, "pan_newplayer/cmb_dobmonth")                                             \
    X(zel_TComboBox, cmb_NewPlayer_Team, "pan_newplayer/cmb_team")                                                     \
    X(zel_TComboBox, cmb_NewPlayer_Driver, "pan_newplayer/cmb_driver")                                                 \
    X(zel_TTextField, txt_NewPlayer_POB, "pan_newplayer/txt_birthplace")                                               \
    X(zel_TTextField, txt_NewPlayer_SaveName, "pan_newplayer/txt_savename")                                            \
    X(zel_TPanel, pan_NewPlayer_Nav, "pan_newplayer_nav")                                                              \
    X(zel_TPanel, pan_NewPlayer, "pan_newplayer")

// The navigation buttons, the team picture and the team's three rating rows.
#define FRONT_NEW_PLAYER_MADE(X)                                                                                       \
    X(zel_TButton, btn_NewPlayer_Cancel)                                                                               \
    X(zel_TButton, btn_NewPlayer_Proceed)                                                                              \
    X(zel_TCanvas, can_NewPlayer_TeamImg)                                                                              \
    X(zel_TCanvas, can_NewPlayer_TeamRating1)                                                                          \
    X(zel_TCanvas, can_NewPlayer_TeamRating2)                                                                          \
    X(zel_TCanvas, can_NewPlayer_TeamRating3)

FRONT_START_SCREEN_GADGETS(ZEL_DECLARE_GADGET)
FRONT_START_SCREEN_MADE(ZEL_DECLARE_GADGET)
FRONT_NEW_PLAYER_GADGETS(ZEL_DECLARE_GADGET)
FRONT_NEW_PLAYER_MADE(ZEL_DECLARE_GADGET)

// Built in; every screen without a background of its own.
extern gfx::ImageRef img_Bg;

// The start screen's references, then the exit button made on its panel.
void BindStartScreen();
// The new-player screen's references, then its navigation buttons and team canvases.
void BindNewPlayerScreen();

// Every global above back to its start value; pictures and sounds released.
void ResetFrontEndState();
