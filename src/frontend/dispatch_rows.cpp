#include "frontend/dispatch_rows.h"

#include <utility>

#include "career/database.h"
#include "career/finances_gadgets.h"
#include "career/season/calendar.h"
#include "career/season/contract_offers.h"
#include "career/season/finances_screen.h"
#include "career/season/history_panel.h"
#include "career/season/home_screen.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_panels.h"
#include "career/season/hub_views.h"
#include "career/season/name_editing.h"
#include "career/season/team_profile.h"
#include "career/season/team_screen.h"
#include "career/shop_item.h"
#include "casino/blackjack_game.h"
#include "casino/casino_entry.h"
#include "casino/casino_screens.h"
#include "casino/roulette.h"
#include "casino/slot_machine.h"
#include "config/race_options.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/help_viewer.h"
#include "frontend/dialogs/options_screen.h"
#include "frontend/front_gadgets.h"
#include "frontend/new_player.h"
#include "frontend/quick_race.h"
#include "frontend/replay_list.h"
#include "frontend/saves_panel.h"
#include "frontend/start_screen.h"
#include "leaderboard/leaderboard_screen.h"
#include "leaderboard/leaderboard_table.h"
#include "online/online.h"
#include "race/hud/race_panels.h"
#include "race/hud/screen_message.h"
#include "race/session/editor_starters.h"
#include "race/session/editor_step.h"
#include "race/session/pause.h"
#include "race/session/radio.h"
#include "race/session/session_end.h"
#include "race/session/session_hooks.h"
#include "race/session/session_keys.h"
#include "race/session/starters.h"
#include "track/editor_gadgets.h"
#include "track/editor_screen.h"
#include "track/track.h"
#include "track/track_hooks.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/slider.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"

namespace {

using Action = std::function<void(PumpCall &call)>;

template <typename Gadget> DispatchRow Row(Gadget *const &reference, Action action) {
    return {[&reference] { return static_cast<const zel_TGadget *>(reference); }, std::move(action)};
}

// A handler whose answer the pump has no use for.
template <typename Handler> Action Do(Handler handler) {
    return [handler](PumpCall &) { handler(); };
}

// A handler whose answer becomes the pump's result: 1 when it ended the session.
template <typename Handler> Action Result(Handler handler) {
    return [handler](PumpCall &call) { call.result = handler(); };
}

bool AtFullAlpha(const zel_TButton *button) {
    return button && button->gAlpha == 1.0f;
}

// Leaving the game closes the open save; the program ends when the front-end loop sees the
// result, so the events behind the click are never handled. Inside a session the button does
// nothing: leaving there would close the database under a session that is still open.
void ExitGame(PumpCall &call) {
    if (track && track->mode != CMODE_NONE)
        return;
    db.Close();
    call.result = 1;
    call.stop = true;
}

void ResumeFromPause() {
    // Only the pause menu's own session: a stray click with no paused session pauses nothing.
    if (track && track->mode == CMODE_PAUSED)
        PauseSession(*track);
}

int LeaveFromPause() {
    return track && track->mode == CMODE_PAUSED ? ButtonRaceQuit() : 0;
}

// The results screen's Continue ends the session. With none running (a click queued in the frame
// in which the race ended by itself) it does nothing: the front end's pump takes 1 as the end
// of the program.
int LeaveFromResults() {
    if (!track || track->mode == CMODE_NONE)
        return 0;
    QuitSession();
    return 1;
}

void WatchBack(const zel_TButton *button) {
    if (AtFullAlpha(button))
        ToggleSessionReplay();
}

} // namespace

// One row a line, in chain order; a screen's rows go together under its comment.
// clang-format off
const std::vector<DispatchRow> &ClickRows() {
    static const std::vector<DispatchRow> rows = {
        Row(btn_ExitGame, ExitGame),

        // The start screen, its three panels and the new-career screen.
        Row(btn_NewGame, Do(ButtonNewGame)),
        Row(btn_LoadGame, Do(ButtonLoadGamePanel)),
        Row(btn_Options, Do(SetUpScreen_Options)),
        Row(btn_QuickRace, Do(ButtonQuickRacePanel)),
        Row(btn_QuickRace_Options, Do(SetUpScreen_Options)),
        Row(btn_QuickRace_Race, Do(QuickRace)),
        Row(btn_Editor, Do(TrackEditor)),
        Row(btn_Online, Do([] {
            TScreenMessage::ClearAll();
            TOnline::SetUpOnlineLobby1();
        })),
        Row(btn_LoadReplay, Do(ButtonLoadReplayPanel)),
        Row(btn_LoadGame_Load, Do([] { LoadGame(SelectedSaveName()); })),
        Row(btn_LoadGame_Delete, Do(ButtonDeleteGame)),
        Row(btn_LoadReplay_Load, Do([] { LoadReplay(SelectedReplayName()); })),
        Row(btn_LoadReplay_Delete, Do(ButtonDeleteReplay)),
        Row(cmb_NewPlayer_Team, Do(UpdateReplaceDriver)),
        Row(btn_NewPlayer_Cancel, Do(NewPlayer_Cancel)),
        Row(btn_NewPlayer_Proceed, Do(NewPlayer_Proceed)),

        // The contract offers between two seasons.
        Row(cmb_NewContract_Team, Do(Combo_NewContractTeam)),
        Row(btn_NewContract_Accept, Do(Button_NewContractAccept)),

        // The career header and navigation bar with one career day, the news that always leads
        // home, then the hub's track and history browsers.
        Row(btn_Header_Help, Do(DoHelp)),
        Row(btn_Header_Options, Do(SetUpScreen_Options)),
        Row(btn_Header_Quit, Do(QuitGame)),
        Row(btn_NavBar_Home, Do(GoHome)),
        Row(btn_NavBar_Leaderboards, Do(SetUpScreen_Leaderboards)),
        Row(btn_NavBar_Team, Do([] { SetUpScreen_Team(0); })),
        Row(btn_NavBar_Finances, Do(SetUpScreen_Finances)),
        Row(btn_NavBar_Practice, Do(Practice)),
        Row(btn_NavBar_Play, Do(Play)),
        Row(btn_News_Proceed, Do(GoHome)),
        Row(btn_Track_Back, Do(TrackProfileBack)),
        Row(btn_Track_Fwd, Do(TrackProfileFwd)),
        Row(btn_History_Back, Do(HistoryBack)),
        Row(btn_History_Fwd, Do(HistoryFwd)),

        // The leaderboards screen: either button switches the list back on, also when a dimmed
        // Upload then sends nothing.
        Row(btn_Leaderboard_Refresh, Do([] {
            gConnectToLeaderboards = 1;
            RetrieveLeaderboard(gViewTrack);
        })),
        Row(btn_Leaderboard_Upload, Do([] {
            gConnectToLeaderboards = 1;
            Leaderboard_SubmitTime();
        })),

        // The team screen: browsed, and its four names edited.
        Row(btn_TeamProfile_Back, Do(TeamProfileBack)),
        Row(btn_TeamProfile_Fwd, Do(TeamProfileFwd)),
        Row(btn_TeamProfile_EditTeam, Do([] { EditName(1); })),
        Row(btn_TeamProfile_EditPrincipal, Do([] { EditName(2); })),
        Row(btn_TeamProfile_EditDriver1, Do([] { EditName(3); })),
        Row(btn_TeamProfile_EditDriver2, Do([] { EditName(4); })),

        // The casino's three doors on the hub: the navigation bar and the two invitations. Each
        // answers "no time" itself when the day's free activity is spent.
        Row(btn_NavBar_Casino, Do([] { SetUpScreen_Casino(""); })),
        Row(btn_Relations_PitCrewCasino, Do([] { SetUpScreen_Casino("CMESSAGE_CASINO_PITCREW"); })),
        Row(btn_Relations_FriendsCasino, Do([] { SetUpScreen_Casino("CMESSAGE_CASINO_FRIENDS"); })),

        // The casino: its navigation bar, then the buttons of the three games.
        Row(btn_Casino_Home, Do(GoHome)),
        Row(btn_Casino_BlackJack, Do(SetUpScreen_BlackJack)),
        Row(btn_Casino_Roulette, Do(SetUpScreen_Roulette)),
        Row(btn_Casino_Slots, Do(SetUpScreen_Slots)),
        Row(btn_BlackJackHit, Do([] { if (gameBlackJack) gameBlackJack->HitButton(); })),
        Row(btn_BlackJackHold, Do([] { if (gameBlackJack) gameBlackJack->HoldButton(); })),
        Row(btn_RouletteSpin, Do([] { if (gameRoulette) gameRoulette->Spin(); })),
        Row(btn_RouletteClear, Do([] { if (gameRoulette) gameRoulette->ClearBets(); })),
        Row(btn_SlotMachinePlay, Do([] { if (gameSlotMachine) gameSlotMachine->Spin(); })),
        Row(btn_SlotMachineNudge1, Do([] { if (gameSlotMachine) gameSlotMachine->Nudge(1); })),
        Row(btn_SlotMachineNudge2, Do([] { if (gameSlotMachine) gameSlotMachine->Nudge(2); })),
        Row(btn_SlotMachineNudge3, Do([] { if (gameSlotMachine) gameSlotMachine->Nudge(3); })),

        // The race pause menu and the results. A dimmed options or replay button (on the grid,
        // online) does nothing.
        Row(btn_RacePausedContinue, Do(ResumeFromPause)),
        Row(btn_RacePausedOptions, Do([] {
            if (AtFullAlpha(btn_RacePausedOptions))
                SetUpScreen_Options();
        })),
        Row(btn_RacePausedQuit, Result(LeaveFromPause)),
        Row(btn_RacePausedReplay, Do([] { WatchBack(btn_RacePausedReplay); })),
        Row(btn_RaceInfoReplay, Do([] { WatchBack(btn_RaceInfoReplay); })),
        Row(btn_RaceInfoContinue, Result(LeaveFromResults)),

        // The track editor's menu: the seven tools in the order of their levels, the track list,
        // and back to editing or out of the editor.
        Row(btn_Editor_ControlsBase, Do([] { EditorChooseTool(1); })),
        Row(btn_Editor_ControlsTrack, Do([] { EditorChooseTool(2); })),
        Row(btn_Editor_ControlsObjects, Do([] { EditorChooseTool(3); })),
        Row(btn_Editor_ControlsCheckPoints, Do([] { EditorChooseTool(4); })),
        Row(btn_Editor_ControlsRacingLine, Do([] { EditorChooseTool(5); })),
        Row(btn_Editor_ControlsPitLane, Do([] { EditorChooseTool(6); })),
        Row(btn_Editor_ControlsWalls, Do([] { EditorChooseTool(7); })),
        Row(btn_Editor_LoadTrack, Do(EditorLoadTrack)),
        Row(btn_Editor_DeleteTrack, Do(EditorDeleteTrack)),
        Row(btn_Editor_SaveTrack, Do(EditorSaveTrack)),
        Row(btn_Editor_Continue, Do(EditorBackToEditing)),
        Row(btn_Editor_Exit, Result(EditorExit)),
        // The editor menu's help: the help viewer.
        Row(btn_Editor_Help, Do(DoHelp)),

        // The shop: the item chosen in a table on show, bought, or (an owned car) driven.
        Row(tbl_Finances_Cars, Do([] { TShopItem::UpdateShopImages(1); })),
        Row(tbl_Finances_Property, Do([] { TShopItem::UpdateShopImages(2); })),
        Row(btn_Finances_CarsBuy, Do([] { TShopItem::Buy(1); })),
        Row(btn_Finances_CarsDrive, Do(ButtonFinancesDrive)),
        Row(btn_Finances_PropertyBuy, Do([] { TShopItem::Buy(2); })),

        // The options screen: the difficulty, the seven controls in their slots' order, and out.
        Row(btn_Options_Easy, Do([] { OptionsChooseDifficulty(1); })),
        Row(btn_Options_Normal, Do([] { OptionsChooseDifficulty(2); })),
        Row(btn_Options_Hard, Do([] { OptionsChooseDifficulty(3); })),
        Row(btn_Options_Extreme, Do([] { OptionsChooseDifficulty(4); })),
        Row(btn_Options_Left, Do([] { OptionsBindControl(0); })),
        Row(btn_Options_Right, Do([] { OptionsBindControl(1); })),
        Row(btn_Options_Up, Do([] { OptionsBindControl(2); })),
        Row(btn_Options_Down, Do([] { OptionsBindControl(3); })),
        Row(btn_Options_Pause, Do([] { OptionsBindControl(4); })),
        Row(btn_Options_Info, Do([] { OptionsBindControl(5); })),
        Row(btn_Options_Kers, Do([] { OptionsBindControl(6); })),
        Row(btn_Options_Cancel, Do(OptionsCancel)),
        Row(btn_Options_Proceed, Do(OptionsProceed)),

        // The online lobby. The kick button kicks on the hosting machine and is the ready
        // switch on a client; the lobby's quit button has no row.
        Row(TOnline::btn_Online_Lan, Do(TOnline::SwitchLanMode)),
        Row(TOnline::btn_Online_Refresh, Do(TOnline::RefreshHostTable)),
        Row(TOnline::btn_Online_Host, Do(TOnline::Host)),
        Row(TOnline::btn_Online_Join, Do(TOnline::Join)),
        Row(TOnline::btn_Online_Play, Do(TOnline::Play)),
        Row(TOnline::btn_Online_Exit, Do(TOnline::Quit)),
        Row(TOnline::cmb_Online_Track, Do(TOnline::RefreshHostInfo)),
        Row(TOnline::cmb_Online_Team, Do(TOnline::SendTeamChoice)),
        Row(TOnline::btn_Online_Kick, Do([] { TOnline::hosting != 0 ? TOnline::Kick() : TOnline::ButtonReady(); })),
    };
    return rows;
}

const std::vector<DispatchRow> &ValueChangeRows() {
    static const std::vector<DispatchRow> rows = {
        // The editor's background picture: ticked or unticked, or its file name typed (a text
        // field reports its text as it leaves edit mode).
        Row(chk_Editor_TrackMap, Do(EditorMap)),
        Row(txt_Editor_TrackMap, Do(EditorMap)),

        // The options screen's check boxes and sliders.
        Row(chk_Options_Radio, Do([] { OptionsTicked(chk_Options_Radio, OpRadio); })),
        Row(chk_Options_Map, Do([] { OptionsTicked(chk_Options_Map, OpMap); })),
        Row(chk_Options_Fuel, Do([] { OptionsTicked(chk_Options_Fuel, OpFuel); })),
        Row(chk_Options_Damage, Do([] { OptionsTicked(chk_Options_Damage, OpDamage); })),
        Row(chk_Options_Tyres, Do([] { OptionsTicked(chk_Options_Tyres, OpTyres); })),
        Row(chk_Options_Speedo, Do([] { OptionsTicked(chk_Options_Speedo, OpSpeedo); })),
        Row(chk_Options_Kers, Do([] { OptionsTicked(chk_Options_Kers, OpKers); })),
        Row(chk_Options_FullScreen, Do(OptionsFullScreenTicked)),
        Row(sld_Options_Laps, Do([] { OptionsSlid(sld_Options_Laps, OpLaps); })),
        Row(sld_Options_View, Do([] { OptionsSlid(sld_Options_View, OpView); })),
        Row(sld_Options_SoundFX, Do([] { OptionsVolumeSlid(sld_Options_SoundFX, OpVolumeFX); })),
        Row(sld_Options_Music, Do([] { OptionsVolumeSlid(sld_Options_Music, OpVolumeMusic); })),

        // The online lobby: a typed chat line, and the host's three boxes republish the game.
        Row(TOnline::txt_Online_Chat, Do(TOnline::DoChatBox)),
        Row(TOnline::chk_Online_Bots, Do(TOnline::RefreshHostInfo)),
        Row(TOnline::chk_Online_Collisions, Do(TOnline::RefreshHostInfo)),
        Row(TOnline::chk_Online_Quali, Do(TOnline::RefreshHostInfo)),
    };
    return rows;
}
// clang-format on

bool Dispatch(const std::vector<DispatchRow> &rows, const zel_TGadget *source, PumpCall &call) {
    if (!source)
        return false;
    for (const DispatchRow &row : rows) {
        if (row.reference() == source) {
            row.action(call);
            return true;
        }
    }
    return false;
}

int ButtonRaceQuit() {
    if (!track) {
        return 0;
    }
    // Online the others race on, so there is nothing to ask: the player is out at once, and a
    // client leaves the game while the host goes on hosting.
    if (GetTrackHooks().netstatus() != 0) {
        QuitSession();
        if (TOnline::hosting == 0) {
            TOnline::Join();
        }
        return 1;
    }
    if (ButtonQuit(*track) != 1) {
        return 0;
    }
    QuitSession();
    return 1;
}
