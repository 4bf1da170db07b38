#include "startup/wiring.h"

#include <array>
#include <cstdlib>

#include "car/car_hooks.h"
#include "car/surroundings/road_clear.h"
#include "career/career_hooks.h"
#include "career/season/calendar.h"
#include "career/season/finances_screen.h"
#include "career/season/home_screen.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_hooks.h"
#include "career/season/profile_drawing.h"
#include "career/season/race_news.h"
#include "career/season/relationships.h"
#include "career/season/season_state.h"
#include "casino/casino_hooks.h"
#include "config/config_hooks.h"
#include "config/control_codes.h"
#include "config/interface_sounds.h"
#include "config/race_options.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/dialog_hooks.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/event_dispatch.h"
#include "frontend/front_background.h"
#include "frontend/front_gadgets.h"
#include "frontend/gui_navigation.h"
#include "frontend/quick_race.h"
#include "frontend/screenshot.h"
#include "frontend/start_screen.h"
#include "leaderboard/leaderboard_screen.h"
#include "online/online.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/draw/camera.h"
#include "race/draw/draw_hooks.h"
#include "race/draw/overlay_flags.h"
#include "race/hud/race_messages.h"
#include "race/hud/race_panels.h"
#include "race/hud/replay_panel.h"
#include "race/hud/screen_message.h"
#include "race/race_hooks.h"
#include "race/race_model_hooks.h"
#include "race/race_sounds.h"
#include "race/replay/ghost.h"
#include "race/replay/playback.h"
#include "race/replay/recording.h"
#include "race/replay/replay_hooks.h"
#include "race/session/game_clock.h"
#include "race/session/pit_menu.h"
#include "race/session/race_loop.h"
#include "race/session/race_report.h"
#include "race/session/radio.h"
#include "race/session/results.h"
#include "race/session/session_end.h"
#include "race/session/session_hooks.h"
#include "race/session/starter_hooks.h"
#include "race/session/weather.h"
#include "startup/game_window.h"
#include "startup/gui_language_setup.h"
#include "startup/race_constants.h"
#include "startup/startup_phases.h"
#include "track/editor_gadgets.h"
#include "track/track.h"
#include "track/track_hooks.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"

namespace {

void InstallGameLoopHooks() {
    // Everything that reads the game clock reads the one value the loops set once per pass.
    GetConfigHooks().gameClock = [] { return gMillisecs; };
    GetTrackHooks().gameClock = [] { return gMillisecs; };
    GetCarHooks().gameClock = [] { return gMillisecs; };
    DrawHooks &draw = GetDrawHooks();
    draw.drawInfo = [] { DrawSessionInfo(); };
    draw.drawGui = [] { zel_Refresh(); };
    SessionHooks &session = GetSessionHooks();
    session.hosting = [] { return TOnline::hosting; };
    session.relFriends = [] { return gRelFriends; };
}

} // namespace

void InstallHooksAtStart() {
    InstallGameLoopHooks();
    // The cars' and the track's hooks into the race model, then the weather with its media.
    InstallRaceModelHooks();
    TrackHooks &track = GetTrackHooks();
    track.createWeather = [] { return CreateSessionWeather(); };
    // A career that cannot find its own track cannot go on.
    track.endProgram = [] { std::exit(1); };

    CarHooks &cars = GetCarHooks();
    cars.stepsPerSecond = [] { return ups; };
    // The player's car drives by the keys and joystick held now.
    cars.playerControls = [] {
        return CarControls{.left = ButtonDown(CONTROL_LEFT) != 0,
                           .right = ButtonDown(CONTROL_RIGHT) != 0,
                           .accelerate = ButtonDown(CONTROL_ACCELERATE) != 0,
                           .brake = ButtonDown(CONTROL_BRAKE) != 0,
                           .kers = ButtonDown(CONTROL_KERS) != 0};
    };
    cars.lowDetail = [] { return gLowDetail; };
    // The look-ahead circles are only kept up for the drawing when the tuning shows them.
    cars.checkRoadClear = [](TCar &car) {
        return CheckRoadClear(car, GetCarHooks().netstatus() != 0, gShowCollCircles != 0);
    };

    // The race drawing: the view scale, and the tuning values it reads.
    track.updateTrackScale = [] {
        if (::track) {
            UpdateTrackScale(*::track);
        }
    };
    DrawHooks &draw = GetDrawHooks();
    draw.limitScroll = [] { return gLimitScroll; };
    draw.panelAlpha = [] { return OpPanelAlpha; };
    draw.rainLight = [] { return gRainLight; };
    draw.showCollCircles = [] { return gShowCollCircles; };
    draw.drawWeather = [] {
        if (TTrack::weather)
            TTrack::weather->Draw();
    };

    RaceHooks &race = GetRaceHooks();
    race.reportLap = [](int racetime, const std::string &name, int lap, int time, const std::string &tyre,
                        int lapsdown) { TRaceReport::AddLap(racetime, name, lap, time, tyre, lapsdown); };
    race.radioOn = [] { return OpRadio; };
    race.newRecordSound = [] {
        if (snd_NewRecord) {
            audio::PlaySound(snd_NewRecord, chn_FX);
        }
    };
    race.radioLapTime = [](int ms) { RadioTime(ms); };
    race.radioFuelLow = [] { RadioFuelLow(); };

    GetSessionHooks().loadRaceSounds = [] { LoadRaceSounds(); };

    GetRaceHooks().pitCrew = [] { return gRelPitCrew; };
    GetRaceHooks().openPitMenu = [] { PitStop(); };

    // The recording and the practice ghost that the lap counting keeps.
    GetRaceHooks().takeGhostLap = [](TCar &car, int lap) { replay::TakeGhostLap(car, lap); };
    GetRaceHooks().resetGhostLap = [](TCar &car) { replay::ResetGhostLap(car); };
    GetRaceHooks().clearRecording = [](TCar &car) { replay::ClearRecording(car); };
    // The replay's panel in place of the race HUD, and screenshots from both loops.
    draw.drawReplayInfo = [] { DrawReplayInfo(); };
    GetSessionHooks().printScreen = [] { PrintScreen(); };

    GetCareerHooks().freeSpendingKeyHeld = [] { return input::KeyDown(VKEY_LCONTROL); };
    // The relationships, and the calendar saved with them.
    GetCareerHooks().updateRelationship = [](int id, float change, int save) {
        return UpdateRelationship(id, change, save);
    };
    GetStarterHooks().saveGame = [] { SaveGame(); };
    // The options a database made now stores in its options row.
    GetCareerHooks().storedOptions = [] {
        OptionRow row;
        row.difficulty = OpDifficulty;
        row.laps = OpLaps;
        row.view = OpView;
        row.volfx = OpVolumeFX;
        row.volmusic = OpVolumeMusic;
        row.controls = OpControls;
        row.radio = OpRadio;
        row.map = OpMap;
        row.fuel = OpFuel;
        row.damage = OpDamage;
        row.tyres = OpTyres;
        row.speedo = OpSpeedo;
        row.kers = OpKers;
        return row;
    };

    // On-screen messages, whoever asks for them.
    GetConfigHooks().screenMessage = [](int x, int y, const std::string &text, int ms, int font, int centre) {
        TScreenMessage::Create(x, y, text, nullptr, ms, font, centre);
    };
    GetCareerHooks().screenMessage = [](int x, int y, std::string_view text, gfx::ImageRef picture, int ms, int font,
                                        int centre) {
        return TScreenMessage::Create(x, y, std::string(text), picture, ms, font, centre);
    };
    track.clearMessages = [] { TScreenMessage::ClearAll(); };
    cars.fuelEmptyMessage = [](const std::string &text) {
        TScreenMessage::Create(0, 0, text, imgSmiley_3, 3000, 2, 1);
    };
    GetRaceHooks().fuelLapsMessage = [](float laps) { ShowFuelLapsMessage(laps); };
    GetRaceHooks().gapMessage = [](const TCar &other, bool ahead, int gapMs, int laps) {
        ShowGapMessage(other, ahead, gapMs, laps);
    };
    draw.drawMessages = [] { TScreenMessage::DrawAll(); };

    // The end of a session: the editor's way out, and the results table.
    track.quitSession = [] { QuitSession(); };
    GetRaceHooks().updateRaceInfoTable = [] { UpdateRaceInfoTable(); };
}

namespace {

// The career calendar as the session starters read and move it, the day's free activity, and
// the race news that ends a career race.
void InstallSeasonHooks() {
    StarterHooks &starters = GetStarterHooks();
    starters.day = [] { return gDay; };
    starters.week = [] { return gWeek; };
    starters.year = [] { return gYear; };
    starters.setWeek = [](int week) { gWeek = week; };
    starters.practiceAvailable = [] { return PracticeAvailable(); };
    starters.spendTime = [] { SpendTime(); };
    starters.judgeRace = [](int position) { JudgeRace(position); };
    starters.moveDay = [] { MoveDayAfterSession(); };
    // What a press given up puts back of the season: the calendar, the day's buttons and the hub.
    GetCareerHooks().keepSeasonState = [] { return KeepSeasonState(); };
    starters.showNews = [](const std::string &winner, const std::string &trackName, int position,
                           const std::vector<ResultCells> &rows) { ShowRaceNews(winner, trackName, position, rows); };
}

} // namespace

void InstallHooksAfterInterfaceAndBackgrounds() {
    GetCareerHooks().cashImage = [] { return imgCash; };
    GetSessionHooks().drawFrontEndBackground = [] { return DrawFrontEndBackground(); };
    // The relationship portraits beside the help pages' text.
    GetDialogHooks().relationshipPicture = [](int relationship) {
        const std::array<gfx::ImageRef *, 4> pictures = {&imgRelationsBoss, &imgRelationsPitCrew, &imgRelationsFans,
                                                         &imgRelationsFriends};
        return relationship >= 1 && relationship <= 4 ? *pictures[static_cast<size_t>(relationship - 1)]
                                                      : gfx::ImageRef();
    };
}

void InstallHooksAfterGadgets() {
    SessionHooks &session = GetSessionHooks();
    session.setUpStartScreen = [] { return SetUpScreen_Start(); };
    session.frontEndEvents = [] { return CheckZelInput() != 0; };
    // The message box's own buttons, worked by keyboard and joystick.
    GetDialogHooks().buttonControls = [](zel_TGadget *restrictTo) { return CheckZelButtonControls(restrictTo); };

    // The message box, for every question the lower subsystems put to the player.
    GetTrackHooks().doMessage = [](const std::string &key, int kind, const std::string &item) {
        return DoMessage(key, kind, item, "", "", "", 0);
    };
    GetCareerHooks().doMessage = [](std::string_view key, int kind, std::string_view item, std::string_view yes,
                                    std::string_view no, std::string_view amount,
                                    int textField) { return DoMessage(key, kind, item, yes, no, amount, textField); };
    GetReplayHooks().setMessageBoxText = [](const std::string &text) {
        if (txt_MessageBox_Txt)
            txt_MessageBox_Txt->SetText(text);
    };
    GetReplayHooks().messageBoxText = [] { return txt_MessageBox_Txt ? txt_MessageBox_Txt->GetText() : std::string(); };
    GetCareerHooks().setMessageBoxText = [](std::string_view text) {
        if (txt_MessageBox_Txt)
            txt_MessageBox_Txt->SetText(std::string(text));
    };
    GetCareerHooks().messageBoxText = [] { return txt_MessageBox_Txt ? txt_MessageBox_Txt->GetText() : std::string(); };
    // The options screen: the career header it hides.
    DialogHooks &dialogs = GetDialogHooks();
    dialogs.showHeader = [](bool shown) {
        const std::array<zel_TGadget *, 3> header = {btn_Header_Quit, btn_Header_Options, prg_Title};
        for (zel_TGadget *gadget : header) {
            if (gadget) {
                shown ? gadget->Show() : gadget->Hide();
            }
        }
    };
    // The career hub: the title bar's cash, the balance after a purchase, the home screen after
    // a session, and the start screen after quitting a career.
    GetCareerHooks().updateProgressTitle = [] { return UpdateProgressTitle(); };
    GetCareerHooks().setUpPanelBalance = [] { return SetUpPanel_Balance(); };
    GetStarterHooks().showHome = [] { SetUpScreen_Home(); };
    GetStarterHooks().showHeldHome = [] { ShowHeldHub(); };
    GetHubHooks().showStartScreen = [] { SetUpScreen_Start(); };
    GetHubHooks().setUpPanelLeaderboardControls = [] { SetUpPanel_LeaderboardControls(); };
    SetEditColouredFields({&txt_NewPlayer_Name, &txt_NewPlayer_POB, &txt_NewPlayer_SaveName, &txt_Editor_TrackName,
                           &txt_Editor_TrackMap, &txt_MessageBox_Txt, &TOnline::txt_Online_Chat});
    InstallSeasonHooks();
}

void InstallHooksAfterOnline() {
    // The casino, set up after the gadgets: the home screen it returns to, the day's free activity
    // it spends (the navigation bar's casino button at full alpha says it is still to be had), the
    // calendar it saves and the message box it waits on.
    CasinoHooks &casino = GetCasinoHooks();
    casino.showHome = [] { GetStarterHooks().showHome(); };
    casino.freeTimeAvailable = [] { return btn_NavBar_Casino && btn_NavBar_Casino->gAlpha >= 1.0f; };
    casino.spendTime = [] { GetStarterHooks().spendTime(); };
    casino.saveGame = [] { SaveGame(); };
    casino.messageBoxUp = [] { return bMessageBoxIsUp != 0; };
    GetTrackHooks().netstatus = [] { return TOnline::netstatus; };
    CarHooks &car = GetCarHooks();
    car.netstatus = [] { return static_cast<int>(TOnline::netstatus); };
    // The online game: the pump, the car messages, the lobby's boxes and the message rate.
    car.updateNetwork = [] { TOnline::UpdateNetwork(); };
    car.sendCarData = [](TCar &sent) { TOnline::SendCarData(sent); };
    car.sendCarInfo = [](TCar &sent) { TOnline::SendCarInfo(sent); };
    car.onlineQualifying = [] {
        return TOnline::chk_Online_Quali != nullptr && TOnline::chk_Online_Quali->GetState() != 0 ? 1 : 0;
    };
    // Without the lobby's box cars collide, as offline.
    car.onlineCollisions = [] {
        return TOnline::chk_Online_Collisions == nullptr || TOnline::chk_Online_Collisions->GetState() != 0 ? 1 : 0;
    };
    car.packetSendRate = [] { return TOnline::gPacketSendRate; };
    GetRaceHooks().sendRaceTime = [](TCar &finished) { TOnline::SendRaceTime(finished); };
    GetRaceHooks().sendLapTime = [](TCar &lapped) { TOnline::SendLapTime(lapped); };
    SessionHooks &session = GetSessionHooks();
    session.sendNetStatus = [](int status) { TOnline::SendNetStatus(status); };
    session.sendLightsInfo = [] { TOnline::SendLightsInfo(); };
    session.sendWeatherData = [](int cloud, int cloudinc, int doingweather, float wetness) {
        TOnline::SendWeatherData(cloud, cloudinc, doingweather, wetness);
    };
    GetStarterHooks().returnToLobby = [] { TOnline::SetUpOnlineLobby2(); };
    GetDialogHooks().host = [] { TOnline::Host(); };
    GetDialogHooks().serviceNetwork = [] { TOnline::HoldNetwork(); };
}

std::vector<std::string> HooksOnStandIns() {
    std::vector<std::string> names;
    for (const std::vector<std::string> &part :
         {GetConfigHooks().StandIns(), GetCareerHooks().StandIns(), GetTrackHooks().StandIns(),
          GetCarHooks().StandIns(), GetRaceHooks().StandIns(), GetReplayHooks().StandIns(), GetDrawHooks().StandIns(),
          GetSessionHooks().StandIns(), GetStarterHooks().StandIns(), GetDialogHooks().StandIns(),
          GetHubHooks().StandIns()}) {
        names.insert(names.end(), part.begin(), part.end());
    }
    const std::vector<std::string> casino = GetCasinoHooks().StandIns();
    names.insert(names.end(), casino.begin(), casino.end());
    return names;
}

void ResetHooks() {
    ResetCasinoHooks();
    ResetConfigHooks();
    ResetCareerHooks();
    ResetTrackHooks();
    ResetCarHooks();
    ResetRaceHooks();
    ResetReplayHooks();
    ResetDrawHooks();
    ResetSessionHooks();
    ResetStarterHooks();
    ResetDialogHooks();
    ResetHubHooks();
}
