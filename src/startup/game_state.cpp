/*
 * Puts the program's global state back by calling one reset function for each subsystem in a fixed
 * sequence. Hooks go first and the GUI toolkit second, so the later resets work on a program whose
 * gadgets are already gone. The start-up and launcher globals come last, through a helper private
 * to this code.
 */
#include "startup/game_state.h"

#include "car/car.h"
#include "car/surroundings/car_sounds.h"
#include "career/career_state.h"
#include "career/finances_gadgets.h"
#include "career/season/calendar.h"
#include "career/season/hub_gadgets.h"
#include "career/season/team_drawing.h"
#include "casino/casino_screens.h"
#include "config/config_state.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/front_gadgets.h"
#include "leaderboard/leaderboard_table.h"
#include "locale/locale.h"
#include "online/online.h"
#include "race/draw/draw_pictures.h"
#include "race/draw/overlay_flags.h"
#include "race/hud/race_panels.h"
#include "race/hud/start_lights.h"
#include "race/race_sounds.h"
#include "race/replay/playback.h"
#include "race/replay/replay_store.h"
#include "race/session/pause.h"
#include "race/session/pit_menu.h"
#include "race/session/race_loop.h"
#include "race/session/radio.h"
#include "startup/game_window.h"
#include "startup/gui_language_setup.h"
#include "startup/launcher/launcher.h"
#include "startup/launcher/launcher_lists.h"
#include "startup/launcher/launcher_screen.h"
#include "startup/race_constants.h"
#include "startup/startup_phases.h"
#include "startup/user_folder_setup.h"
#include "startup/wiring.h"
#include "track/track_state.h"
#include "zel/gui.h"

namespace {

// Reaches beyond the launcher's variables: the game clock, race loop, pause, overlay flags and
// start lights are also reset from here, so ResetGameState itself does not list them.
void ResetStartupState() {
    TMyGfxModes::list.clear();
    locales.clear();
    ok = 0;
    // Not every starting value is zero or empty. This name and the 0.8 of OpPanelAlpha are written
    // out again here, so a changed default has to be changed here as well.
    fntname = "ARLRDBD.TTF";
    imgLang.reset();
    // Gadget pointers are only nulled, not deleted, because the toolkit reset has already run by
    // this point.
    btn_ok = nullptr;
    cmb_Language = cmb_Screen = cmb_Detail = cmb_Mod = cmb_Res = nullptr;
    lbl_Detail = nullptr;
    lbl_Joypad = nullptr;
    imgKRVN.reset();
    appName.clear();
    OpPanelAlpha = 0.8f;
    ResetGameClock();
    ResetRaceLoopState();
    ResetPauseState();
    ResetOverlayFlags();
    ResetStartLights();
    gLowDetail = 0;
    gShowCollCircles = 0;
    gLimitScroll = 0;
    gRainLight = 0;
    ForgetToldSettingsFiles();
    ForgetRaceSoundsLoaded();
}

} // namespace

void ResetGameState() {
    // Hooks first: a stand-in never reaches into what is reset below.
    ResetHooks();
    zel_ResetToolkit();
    // A subsystem that gains globals needs a call in this list, or its values carry over into the
    // next run.
    ResetConfigState();
    ResetLocaleState();
    ResetCareerState();
    ResetFinancesScreenState();
    ResetTrackState();
    ResetCarState();
    ResetCarSoundState();
    ResetRaceSoundState();
    ResetRaceSessionState();
    ResetPitMenuState();
    replay::ResetReplayStoreState();
    replay::ResetPlayback();
    ResetRaceDrawState();
    ResetRaceHudState();
    ResetFrontEndState();
    ResetTeamDrawingState();
    ResetDialogsState();
    ResetCareerSeasonState();
    ResetCalendarState();
    ResetLeaderboardState();
    ResetOnlineState();
    ResetCasinoState();
    ResetStartupState();
}
