#include "race/session/race_loop.h"

#include <malloc.h>

#include <algorithm>
#include <string>
#include <utility>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/car_options.h"
#include "career/game_mode.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "config/hidden_settings.h"
#include "config/interface_sounds.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "race/car_lookup.h"
#include "race/draw/camera.h"
#include "race/draw/car_looks.h"
#include "race/draw/draw_hooks.h"
#include "race/draw/overlay_flags.h"
#include "race/draw/render.h"
#include "race/draw/resident_pictures.h"
#include "race/hud/race_info.h"
#include "race/hud/race_panels.h"
#include "race/hud/start_lights.h"
#include "race/race_step.h"
#include "race/replay/ghost.h"
#include "race/replay/playback.h"
#include "race/replay/recording.h"
#include "race/replay/replay_store.h"
#include "race/session/game_clock.h"
#include "race/session/radio.h"
#include "race/session/session_end.h"
#include "race/session/session_hooks.h"
#include "race/session/session_keys.h"
#include "race/session/session_step.h"
#include "race/session/weather.h"
#include "race/session_over.h"
#include "track/track.h"
#include "track/track_hooks.h"

int fps = 0;
int framecount = 0;
int lastframetime = 0;

namespace {

constexpr int kKeyPrint = 42;
constexpr int kKeyF8 = 119;
constexpr int kKeyF1 = 112;

bool Online() {
    return GetTrackHooks().netstatus() != CNETWORK_OFFLINE;
}

// Both loops count their frames into the one counter.
void CountFrame() {
    const int now = sys::Millisecs();
    if (now - lastframetime > 1000) {
        lastframetime = now;
        fps = framecount;
        framecount = 0;
    }
}

void DrawDebugReadOuts() {
    ResetDrawing(255, 255, 255, 1.0f);
    gfx::SetScale(1.0f, 1.0f);
    if (!fnt_Medium) {
        return;
    }
    const struct mallinfo2 memory = mallinfo2();
    fnt_Medium->Draw("Fps: " + std::to_string(fps), static_cast<float>(screenW / 2 - 50),
                     static_cast<float>(screenH - 18), 0, 1, 1.0f);
    fnt_Medium->Draw("Mem: " + std::to_string(memory.uordblks), static_cast<float>(screenW / 2 - 80),
                     static_cast<float>(screenH - 48), 0, 1, 1.0f);
}

StartLightsLinks StartLightsLinksFromHooks() {
    SessionHooks &hooks = GetSessionHooks();
    StartLightsLinks links;
    links.gameClock = gMillisecs;
    links.netstatus = GetTrackHooks().netstatus();
    links.hosting = hooks.hosting();
    links.quickRace = gQuickRace;
    links.difficulty = CurrentCarOptions().difficulty;
    links.relFriends = hooks.relFriends();
    links.panelAlpha = GetDrawHooks().panelAlpha();
    links.debugMode = gDebugMode;
    links.sendNetStatus = [](int status) { GetSessionHooks().sendNetStatus(status); };
    links.sendLightsInfo = [] { GetSessionHooks().sendLightsInfo(); };
    links.playLightsSound = [] {
        if (snd_Lights1)
            audio::PlaySound(snd_Lights1, chn_FX);
    };
    return links;
}

} // namespace

void ScreenshotKeys() {
    // F8 is read only when Print was not hit, so its hit waits for the next frame.
    if (input::KeyHit(kKeyPrint) != 0 || input::KeyHit(kKeyF8) != 0) {
        GetSessionHooks().printScreen();
    }
}

double GetGameSpeed() {
    return 1.6;
}

RaceLoop::RaceLoop(std::function<bool()> step, std::function<void(float tween)> render)
    : step_(std::move(step)), render_(std::move(render)) {}

void RaceLoop::Enter() {
    t_ = sys::Millisecs();
    execution_time_ = 0;
}

bool RaceLoop::Pass() {
    // The music plays on, silent, until the front-end loop's next pass.
    audio::SetChannelVolume(chn_Music, 0.0f);
    UpdateGameClock();
    const int now = sys::Millisecs();
    execution_time_ += now - t_;
    t_ = now;
    const int stepLength = std::max(1, update_time);
    bool ended = false;
    while (execution_time_ >= stepLength) {
        if (step_()) {
            ended = true;
            break;
        }
        execution_time_ -= stepLength;
        // A replay plays one step per pass however long the pass took; the next pass steps as
        // soon as a millisecond has gone by.
        if (track && track->mode == CMODE_REPLAY) {
            execution_time_ = stepLength - 1;
        }
    }
    // The frame takes the screenshot keys before its swap; a pass that draws none leaves their
    // hits for the next frame drawn, the front end's when the session is over.
    if (!ended) {
        render_(static_cast<float>(static_cast<double>(execution_time_) / stepLength));
    }
    // A close request is left pending, so the front-end loop sees it and ends the program
    // without the session's result being stored.
    return ended || input::AppTerminate();
}

void RaceModeWork() {
    if (!track) {
        return;
    }
    switch (track->mode) {
    case CMODE_EDITOR:
    case CMODE_EDITORMENU:
        UpdateSession(*track);
        break;
    case CMODE_DRIVING:
        StepCarsAndParticles();
        // The recording and the practice ghost read the cars' new places; neither moves a car or
        // a particle.
        replay::RecordAllCars();
        replay::GhostStep();
        UpdateSession(*track);
        if (Online() && input::KeyHit(kKeyF1) != 0) {
            replay::SaveReplayOnline();
        }
        break;
    case CMODE_PAUSED:
        // Online the others race on under the pause menu.
        if (Online()) {
            StepCarsAndParticles();
        }
        UpdateSession(*track);
        break;
    case CMODE_PITSTOP:
        if (Online() && track->racestatus != CRACE_GRID) {
            StepCarsAndParticles();
        } else if (GetTrackHooks().netstatus() == CNETWORK_RACESETUP) {
            // No car update services the network in the set-up menu before the start.
            GetCarHooks().updateNetwork();
        }
        UpdateSession(*track);
        break;
    case CMODE_REPLAY:
        TCar::UpdateInfoAlphaAll();
        replay::ReplayControls(sys::Millisecs(), update_time);
        // Only a race is kept: the replay of practice or qualifying offers no save.
        if (track->racestatus == CRACE_RUNNING && input::KeyHit(kKeyF1) != 0) {
            replay::SaveReplay();
        }
        break;
    default:
        break;
    }
}

bool RaceStep() {
    RaceModeWork();
    SessionHooks &hooks = GetSessionHooks();
    if (ParadeLapComplete() != 0) {
        QuitSession();
        return true;
    }
    // A handler that ended the session has called the session's quit itself.
    if (hooks.frontEndEvents()) {
        return true;
    }
    if (GetTrackHooks().netstatus() == CNETWORK_LOBBY) {
        QuitSession();
        return true;
    }
    if (track) {
        CheckSessionKeys(*track);
    }
    UpdateOrigin();
    UpdateRadio();
    return false;
}

int RenderRaceFrame(float tween) {
    CountFrame();
    const int mode = track ? track->mode : CMODE_NONE;
    // Paused, the pit menu and a replay show the poses of the last step, not between steps.
    const bool stillFrame = mode == CMODE_REPLAY || mode == CMODE_PAUSED || mode == CMODE_PITSTOP;
    Render(stillFrame ? 1.0f : tween);
    if (gDebugMode != 0) {
        DrawDebugReadOuts();
    }
    ++framecount;
    ScreenshotKeys();
    // The flip's poll is the frame's only one, under the pause screen and the editor menu too: a
    // second poll would end a quick click's hold before the menu had seen it.
    gfx::Flip(-1);
    return 0;
}

RaceInfoLinks RaceInfoLinksFromSession() {
    RaceInfoLinks links;
    links.gameClock = gMillisecs;
    links.netstatus = GetTrackHooks().netstatus();
    links.myDriverId = gMyDriverId;
    links.debugMode = gDebugMode;
    links.renderText = gRenderText;
    links.panelAlpha = GetDrawHooks().panelAlpha();
    if (TTrack::weather) {
        links.cloud = TTrack::weather->cloud;
        links.cloudinc = TTrack::weather->cloudinc;
        links.forecastPicture = TWeather::imgForecast;
    }
    links.playWarning = [] {
        if (snd_Warning1 && chn_HudFX) {
            audio::PlaySound(snd_Warning1, chn_HudFX);
        }
    };
    return links;
}

int DrawSessionInfo() {
    if (!track) {
        return 0;
    }
    // The player's panels first; the start lights or the pit menu lie over them.
    const TCarRef player = SelectHumanCar();
    if (player) {
        DrawCarInfo(*player, RaceInfoLinksFromSession());
    }
    return DrawTrackInfo(*track, StartLightsLinksFromHooks());
}

int RaceEngine() {
    sys::LogLine("RaceEngine");
    // Nothing is read or decoded once the race runs: the cars' pictures are read afresh first,
    // as this session's cars wear them.
    LoadCarLooks();
    MakeRacePicturesResident();
    GetSessionHooks().loadRaceSounds();
    RaceLoop loop(RaceStep, [](float tween) { RenderRaceFrame(tween); });
    loop.Enter();
    while (!loop.Pass()) {
    }
    // A session left on the grid must not leave its lights counted as sounded.
    ResetStartLights();
    return 0;
}

void ResetRaceLoopState() {
    fps = 0;
    framecount = 0;
    lastframetime = 0;
}
