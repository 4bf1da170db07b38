#include "startup/wiring.h"

#include <array>
#include <cstdlib>

#include "car/car_hooks.h"
#include "car/surroundings/blur.h"
#include "car/surroundings/collisions.h"
#include "car/surroundings/engine_sound.h"
#include "car/surroundings/particle.h"
#include "car/surroundings/road_clear.h"
#include "car/surroundings/terrain.h"
#include "career/career_hooks.h"
#include "career/season/finances_screen.h"
#include "career/season/home_screen.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_hooks.h"
#include "career/season/profile_drawing.h"
#include "career/season/relationships.h"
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
#include "race/grid.h"
#include "race/hud/race_messages.h"
#include "race/hud/race_panels.h"
#include "race/hud/replay_panel.h"
#include "race/hud/screen_message.h"
#include "race/laps.h"
#include "race/pits.h"
#include "race/race_hooks.h"
#include "race/race_order.h"
#include "race/race_sounds.h"
#include "race/replay/ghost.h"
#include "race/replay/playback.h"
#include "race/replay/recording.h"
#include "race/replay/replay_hooks.h"
#include "race/session/editor_step.h"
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
#include "race/session_over.h"
#include "race/tyres.h"
#include "startup/game_window.h"
#include "startup/gui_language_setup.h"
#include "startup/race_constants.h"
#include "track/editor_gadgets.h"
#include "track/track.h"
#include "track/track_hooks.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"

namespace {

void InstallGameLoopHooks() {
    // Everything that reads the game clock reads the one value the loops set once per pass.
    GetConfigHooks().gameClock = [] { return gMillisecs; };
    GetTrackHooks().gameClock = [] { return gMillisecs; };
    GetCarHooks().gameClock = [] { return gMillisecs; };
    GetStarterHooks().raceEngine = [] { return RaceEngine(); };
    DrawHooks &draw = GetDrawHooks();
    draw.drawInfo = [] { DrawSessionInfo(); };
    draw.drawGui = [] { zel_Refresh(); };
    SessionHooks &session = GetSessionHooks();
    session.hosting = [] { return TOnline::hosting; };
    session.relFriends = [] { return gRelFriends; };
    session.playLightsSound = [] {
        if (snd_Lights1) {
            audio::PlaySound(snd_Lights1, chn_FX);
        }
    };
}

} // namespace

void InstallHooksAtStart() {
    InstallGameLoopHooks();
    TrackHooks &track = GetTrackHooks();
    track.createWeather = [] { return TWeather::Create(); };
    track.setUpWeather = [](TWeather &weather, int climate) { weather.SetUpWeather(climate); };
    // A career that cannot find its own track cannot go on.
    track.endProgram = [] { std::exit(1); };

    CarHooks &cars = GetCarHooks();
    // The player's options, with the values a race divides or indexes by kept in range.
    cars.options = [] {
        CarOptions options;
        options.kers = OpKers;
        options.fuel = OpFuel;
        options.tyres = OpTyres;
        options.laps = RaceLapsOption();
        options.difficulty = DifficultyOption();
        options.damage = OpDamage;
        options.volumefx = OpVolumeFX;
        return options;
    };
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
    cars.wetness = [] { return TTrack::weather ? TTrack::weather->wetness : 0.0f; };
    cars.raining = [] { return TTrack::weather ? TTrack::weather->doingweather : 0; };
    cars.updateTerrain = [](TCar &car) { UpdateCarTerrain(car, GetCarHooks().options().volumefx); };
    // The look-ahead circles are only kept up for the drawing when the tuning shows them.
    cars.checkRoadClear = [](TCar &car) {
        return CheckRoadClear(car, GetCarHooks().netstatus() != 0, gShowCollCircles != 0);
    };
    cars.checkWayLines = [](TCar &car) { CheckWayLines(car); };
    cars.engineSound = [](TCar &car) { DoEngineSound(car, GetCarHooks().options().volumefx); };
    cars.checkCollisions = [](TCar &car) { CheckCarCollisions(car); };
    cars.updateParticles = [](TCar &car) {
        CarHooks &hooks = GetCarHooks();
        UpdateCarParticles(car, hooks.gameClock(), hooks.wetness());
    };
    cars.updateBlur = [](TCar &car) { UpdateCarBlur(car, GetCarHooks().gameClock()); };
    track.clearParticles = [] { TParticle::ClearAll(); };
    cars.raceIsOver = [](TCar &car) { return RaceIsOver(car); };
    cars.compare = [](const TCar &a, const TCar &b) { return CompareCars(a, b); };

    // The race drawing: the view scale, and the tuning values it reads.
    track.updateTrackScale = [] {
        if (::track) {
            UpdateTrackScale(*::track);
        }
    };
    DrawHooks &draw = GetDrawHooks();
    draw.viewOption = [] { return ViewOption(); };
    draw.mapOption = [] { return OpMap; };
    draw.speedoOption = [] { return OpSpeedo; };
    GetSessionHooks().musicVolumeOption = [] { return OpVolumeMusic; };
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
    GetSessionHooks().updateWeather = [] {
        if (TTrack::weather)
            TTrack::weather->Update();
    };
    GetSessionHooks().updateRadio = [] { UpdateRadio(); };

    // Tyres, pit bays and the starting grid.
    track.setTyresAll = [] { SetTyresAll(); };
    track.resetStartingPositions = [] { ResetStartingPositions(); };
    cars.findPitBay = [](TCar &car, float &x, float &y, int direct) { FindPitBay(car, x, y, direct); };
    GetRaceHooks().pitCrew = [] { return gRelPitCrew; };
    GetRaceHooks().openPitMenu = [] { PitStop(); };

    // The recording and the practice ghost that the lap counting keeps.
    GetRaceHooks().takeGhostLap = [](TCar &car, int lap) { replay::TakeGhostLap(car, lap); };
    GetRaceHooks().resetGhostLap = [](TCar &car) { replay::ResetGhostLap(car); };
    GetRaceHooks().clearRecording = [](TCar &car) { replay::ClearRecording(car); };
    // Watching the session back: the controls of each replay step, and the way in and out.
    GetSessionHooks().replayStep = [] { replay::ReplayControls(sys::Millisecs(), update_time); };
    GetSessionHooks().replay = [] {
        if (::track) {
            gStartTime += replay::ToggleReplay(*::track, gMyDriverId, gMillisecs);
            UpdateGameClock();
        }
    };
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
        row.controls = OpControls;
        row.radio = OpRadio;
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

    // Who plays, the end of a session and what the session starters read of start-up.
    track.quickRace = [] { return gQuickRace; };
    track.myDriverId = [] { return gMyDriverId; };
    track.quitSession = [] { QuitSession(); };
    cars.myDriverId = [] { return gMyDriverId; };
    StarterHooks &starters = GetStarterHooks();
    starters.noofWeeks = [] { return gNoofWeeks; };
    starters.pointsaward = [](int position) {
        return position >= 0 && position < static_cast<int>(pointsaward.size())
                   ? pointsaward[static_cast<size_t>(position)]
                   : 0;
    };
    GetRaceHooks().updateRaceInfoTable = [] { UpdateRaceInfoTable(); };
    starters.holdGameClock = [](int ms) {
        gStartTime += ms;
        UpdateGameClock();
    };
    starters.musicVolume = [](float volume) { audio::SetChannelVolume(chn_Music, volume); };
    starters.interfaceSound = [](int sound) {
        // A sound still playing on the effects channel is never cut short.
        if (!audio::ChannelPlaying(chn_FX))
            audio::PlaySound(sound == 0 ? snd_Click : snd_Open, chn_FX);
    };
}

namespace {

// The track editor's step, and the driver the editor's test drives give the player.
void InstallEditorHooks() {
    GetSessionHooks().editorStep = [] {
        if (::track)
            EditorStep(*::track);
    };
    GetStarterHooks().setMyDriverId = [](int id) { gMyDriverId = id; };
}

} // namespace

void InstallHooksAfterInterfaceAndBackgrounds() {
    GetCareerHooks().cashImage = [] { return imgCash; };
    GetSessionHooks().drawFrontEndBackground = [] { return DrawFrontEndBackground(); };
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
    // The options screen: the buttons that open it, the career header it hides.
    DialogHooks &dialogs = GetDialogHooks();
    dialogs.optionsOpeners = [] { return std::vector<zel_TGadget *>{btn_Options, btn_Header_Options}; };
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
    GetHubHooks().showStartScreen = [] { SetUpScreen_Start(); };
    GetHubHooks().setUpPanelLeaderboardControls = [] { SetUpPanel_LeaderboardControls(); };
    SetEditColouredFields({&txt_NewPlayer_Name, &txt_NewPlayer_POB, &txt_NewPlayer_SaveName, &txt_Editor_TrackName,
                           &txt_Editor_TrackMap, &txt_MessageBox_Txt, &TOnline::txt_Online_Chat});
    InstallEditorHooks();
}

void InstallHooksAfterOnline() {
    GetTrackHooks().netstatus = [] { return TOnline::netstatus; };
    GetCarHooks().netstatus = [] { return static_cast<int>(TOnline::netstatus); };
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
    return names;
}

void ResetHooks() {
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
