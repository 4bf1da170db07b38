#include "race/session/pause.h"

#include "car/surroundings/engine_sound.h"
#include "config/control_codes.h"
#include "locale/locale.h"
#include "platform/log.h"
#include "race/hud/race_panels.h"
#include "race/session/game_clock.h"
#include "track/track.h"
#include "track/track_hooks.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"

int pausestarttime = 0;

namespace {

constexpr float kAvailable = 1.0f;
constexpr float kDimmed = 0.5f;

void SetAlpha(zel_TGadget *gadget, float alpha) {
    if (gadget) {
        gadget->gAlpha = alpha;
    }
}

// The title and which buttons work, set on the way in and out alike.
void SetUpPauseScreen(const TTrack &track, bool online) {
    if (lbl_RacePaused) {
        lbl_RacePaused->SetText(GetLocaleText("Paused", ""));
    }
    SetAlpha(btn_RacePausedReplay, kAvailable);
    SetAlpha(btn_RacePausedOptions, kAvailable);
    // Nothing has been driven yet to replay.
    if (track.racestatus == CRACE_GRID) {
        SetAlpha(btn_RacePausedReplay, kDimmed);
    }
    if (online) {
        if (lbl_RacePaused) {
            lbl_RacePaused->SetText(GetLocaleText("Online Racing", ""));
        }
        SetAlpha(btn_RacePausedOptions, kDimmed);
        SetAlpha(btn_RacePausedReplay, kDimmed);
    }
}

} // namespace

int PauseSession(TTrack &track) {
    sys::LogLine("Pause");
    const bool online = GetTrackHooks().netstatus() != 0;
    SetUpPauseScreen(track, online);
    if (track.mode == CMODE_PAUSED) {
        track.mode = CMODE_DRIVING;
        PauseCarSounds();
        // The cars' own sound updates bring the engines back as they drive. Online the others never stopped, so neither
        // does the clock.
        if (!online) {
            gStartTime += gMillisecs - pausestarttime;
            UpdateGameClock();
        }
    } else {
        zel_SetScreen(std::string("screen_racepaused"), 1);
        if (btn_RacePausedQuit) {
            btn_RacePausedQuit->SetText(GetLocaleText(track.racestatus == CRACE_QUALIFYING ? "Skip Time" : "Quit", ""));
        }
        track.mode = CMODE_PAUSED;
        PauseCarSounds();
        pausestarttime = gMillisecs;
    }
    // The press that paused or resumed acts no further.
    MyFlushJoy(1);
    return 0;
}

int ButtonQuit(const TTrack &track) {
    const char *key = nullptr;
    switch (track.racestatus) {
    case CRACE_GRID:
    case CRACE_RUNNING:
        key = "CMESSAGE_QUITRACE";
        break;
    case CRACE_PRACTICE:
        key = "CMESSAGE_QUITPRACTICE";
        break;
    case CRACE_QUALIFYING:
        key = "CMESSAGE_QUITQUALIFYING";
        break;
    default:
        return 0;
    }
    return GetTrackHooks().doMessage(key, 1, "") == 1 ? 1 : 0;
}

void ResetPauseState() {
    pausestarttime = 0;
}
