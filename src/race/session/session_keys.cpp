#include "race/session/session_keys.h"

#include <array>

#include "car/car.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "config/control_codes.h"
#include "config/hidden_settings.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "race/car_lookup.h"
#include "race/draw/overlay_flags.h"
#include "race/hud/race_info.h"
#include "race/replay/playback.h"
#include "race/replay/replay_store.h"
#include "race/session/game_clock.h"
#include "race/session/pause.h"
#include "race/session/pit_menu.h"
#include "race/session/session_end.h"
#include "race/session/session_hooks.h"
#include "race/session/starter_hooks.h"
#include "race/session_over.h"
#include "track/track.h"
#include "zel/gui.h"

namespace {

constexpr int kKeyC = 67;
constexpr int kKeyD = 68;
constexpr int kKeyE = 69;
constexpr int kKeyF = 70;
constexpr int kKeyG = 71;
constexpr int kKeyN = 78;
constexpr int kKeyO = 79;
constexpr int kKeyP = 80;
constexpr int kKeyR = 82;
constexpr int kKeyT = 84;
constexpr int kKeyW = 87;
constexpr int kKeyPlus = 187;
constexpr int kKeyMinus = 189;
constexpr int kKeyDigit1 = 49;

// Polls the pause control first; Escape only when it was not hit, so with the default binding
// one press acts once.
bool PauseHit() {
    return ButtonHit(CONTROL_PAUSE) != 0 || input::KeyHit(VKEY_ESCAPE) != 0;
}

bool ControlWith(int key) {
    return input::KeyDown(VKEY_LCONTROL) && input::KeyHit(key) != 0;
}

bool ControlShiftWith(int key) {
    return input::KeyDown(VKEY_LCONTROL) && input::KeyDown(VKEY_LSHIFT) && input::KeyHit(key) != 0;
}

// Full when at 90 or below, else empty: one key tries both ends of a gauge.
float FlipGauge(float value) {
    return value <= 90.0f ? 100.0f : 0.0f;
}

void EditorKeys(TTrack &track) {
    if (input::KeyHit(kKeyE) != 0) {
        track.mode = CMODE_DRIVING;
        input::HideMouse();
        input::FlushMouse();
        // Driven from where they stand, cars the grid had no slot for are on the track too.
        if (TCar::list) {
            for (const TCarRef &car : *TCar::list) {
                car->placed = true;
            }
        }
    }
    if (input::KeyHit(kKeyR) != 0) {
        track.currentrot = 0;
    }
    // Tested in order, so the highest digit hit wins.
    for (int digit = 0; digit < 8; ++digit) {
        if (input::KeyHit(kKeyDigit1 + digit) != 0) {
            track.obgrid = 1 << digit;
        }
    }
}

void DebugCarKeys() {
    if (ControlWith(kKeyT)) {
        gRenderText = 1 - gRenderText;
    }
    if (ControlWith(kKeyO)) {
        gRenderObjects = 1 - gRenderObjects;
    }
    const TCarRef player = SelectHumanCar();
    if (ControlWith(kKeyW) && TCar::list) {
        for (const TCarRef &car : *TCar::list) {
            car->tyrewear = FlipGauge(car->tyrewear);
        }
    }
    if (ControlWith(kKeyPlus)) {
        if (player) {
            ++player->lapscomplete;
        }
    } else if (ControlWith(kKeyMinus)) {
        if (player) {
            --player->lapscomplete;
        }
    }
    if (ControlWith(kKeyF) && player) {
        player->fuel = FlipGauge(player->fuel);
    }
    if (ControlWith(kKeyD) && player) {
        player->damage = FlipGauge(player->damage);
    }
    if (ControlWith(kKeyP)) {
        PitStop();
    }
}

void DrivingKeys(TTrack &track) {
    if (input::KeyHit(kKeyE) != 0 && track.editing == 1) {
        track.mode = CMODE_EDITOR;
        input::ShowMouse();
        track.scale = 1.0f;
        input::FlushMouse();
    }
    // A one-lap session with one car left dry, to reach the end of a race quickly.
    if (gDebugMode == 1 && input::KeyDown(VKEY_LCONTROL) && input::KeyHit(kKeyC) != 0) {
        const int driverId = sys::Rand(1, 24);
        track.totallaps = 1;
        if (TCar::list) {
            for (const TCarRef &car : *TCar::list) {
                if (car->mydriver && car->mydriver->id == driverId) {
                    car->fuel = 0.0f;
                    break;
                }
            }
        }
    }
    if (PauseHit()) {
        if (track.editing == 1) {
            // Back to the editor from its test drive; the clicks pending stay for the editor.
            track.mode = CMODE_EDITOR;
            input::ShowMouse();
            track.scale = 1.0f;
        } else {
            PauseSession(track);
        }
    }
    if (gDebugMode == 1) {
        DebugCarKeys();
    }
    if (ControlShiftWith(kKeyN)) {
        OpNames = 1 - OpNames;
    }
    if (ControlShiftWith(kKeyG)) {
        OpGhost = 1 - OpGhost;
    }
}

// False when a watched replay file was left: the session is over and nothing else runs.
bool ReplayKeys(TTrack &track) {
    if (!PauseHit()) {
        return true;
    }
    if (gLoadedReplay == 1) {
        QuitSession();
        return false;
    }
    ToggleSessionReplay();
    // Back to the pause screen the replay was started from, while the player still races.
    const TCarRef player = SelectHumanCar();
    if (player && RaceIsOver(*player) == 0) {
        track.mode = CMODE_PAUSED;
    }
    return true;
}

void PausedKeys(TTrack &track) {
    // While the options are open over the pause screen the pause keys do not resume.
    if (PauseHit() && zel_ScreenName() != "screen_options") {
        PauseSession(track);
    }
}

} // namespace

void ToggleSessionReplay() {
    if (track)
        HoldGameClock(replay::ToggleReplay(*track, gMyDriverId, gMillisecs));
}

int CheckSessionKeys(TTrack &track) {
    switch (track.mode) {
    case CMODE_EDITOR:
        EditorKeys(track);
        break;
    case CMODE_DRIVING:
        DrivingKeys(track);
        break;
    case CMODE_REPLAY:
        if (!ReplayKeys(track)) {
            return 0;
        }
        break;
    case CMODE_PAUSED:
        PausedKeys(track);
        break;
    default:
        break;
    }
    if (ButtonDown(CONTROL_INFO) != 0) {
        ResetMiniInfoAlphaAll(2.0f);
    }
    track.tilesize = track.mastertilesize * track.scale;
    return 0;
}
