#include "race/session/pit_menu.h"

#include <algorithm>
#include <cmath>

#include "car/car.h"
#include "car/car_options.h"
#include "car/surroundings/engine_sound.h"
#include "career/driver.h"
#include "config/config_hooks.h"
#include "config/control_codes.h"
#include "config/display.h"
#include "config/interface_sounds.h"
#include "locale/locale.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "race/car_lookup.h"
#include "race/hud/pit_panel.h"
#include "race/hud/screen_message.h"
#include "race/session/game_clock.h"
#include "race/session/results.h"
#include "race/tyres.h"
#include "track/track.h"
#include "track/track_hooks.h"

int joycentred = 1;

namespace {

// The rows of the menu.
constexpr int kRowFuel = 1;
constexpr int kRowTyres = 2;
constexpr int kRowKers = 3;
constexpr int kRowContinue = 4;

// The fixed step's share of a second, as the held fuel controls move by it.
constexpr float kGameSpeed = 1.6f;
constexpr float kStickMove = 0.5f;

constexpr int kSoundClick = 0;
constexpr int kSoundOpen = 1;

bool firstCall = true;
int pitstopOpenTime = 0;
int pitstopFirstOpen = 1;

void ShowCentred(const char *key, int y) {
    GetConfigHooks().screenMessage(0, y, GetLocaleText(key), 5000, 1, 1);
}

void Close(TCar *car) {
    TrackHooks &hooks = GetTrackHooks();
    track->mode = CMODE_DRIVING;
    PauseCarSounds();
    if (car)
        FitPitMenuChoice(*car, track->pitstop_tyre, track->pitstop_kers);
    TScreenMessage::ClearAll();
    if (track->racestatus == CRACE_GRID) {
        if (car)
            car->fuel = track->pitstop_fuel;
        ShowCentred("grid_Instructions", screenH / 2);
    } else if (hooks.netstatus() == 0) {
        // The pit service fills the tank while the car stands in its bay; here only the clock.
        HoldGameClock(gMillisecs - pitstopOpenTime);
    }
}

void Open(TCar *car) {
    track->mode = CMODE_PITSTOP;
    PauseCarSounds();
    pitstopOpenTime = gMillisecs;
    track->pitstop_op = kRowFuel;
    track->pitstop_fuel = car ? car->fuel : 0.0f;
    track->pitstop_tyre = 1;
    const bool kersOn = CurrentCarOptions().kers != 0;
    track->pitstop_kers = kersOn && car && car->mydriver ? car->mydriver->kersfitted : 0;
    if (pitstopFirstOpen != 0) {
        // Over the open panel, where it covers none of its words.
        ShowCentred("pitstop_Instructions", PitPanelHintY());
        pitstopFirstOpen = 0;
    }
}

void Sound(int which) {
    PlayInterfaceSound(which == kSoundClick ? snd_Click : snd_Open);
}

// A hit of the control, or else a latched stick beyond the centre band.
bool Moved(int control, bool stickBeyond) {
    return ButtonHit(control) != 0 || (joycentred == 1 && stickBeyond);
}

void ChangeChoice(int &value, int low, int high) {
    if (Moved(CONTROL_LEFT, input::JoyX() < -kStickMove)) {
        --value;
        joycentred = 0;
        Sound(kSoundClick);
    }
    if (Moved(CONTROL_RIGHT, input::JoyX() > kStickMove)) {
        ++value;
        joycentred = 0;
        Sound(kSoundClick);
    }
    value = std::clamp(value, low, high);
}

void ChangeFuel(const TCar *car) {
    float fuel = track->pitstop_fuel;
    if (ButtonDown(CONTROL_LEFT) != 0 || input::JoyX() < -kStickMove) {
        fuel -= kGameSpeed;
        joycentred = 0;
        Sound(kSoundOpen);
    }
    if (ButtonDown(CONTROL_RIGHT) != 0 || input::JoyX() > kStickMove) {
        fuel += kGameSpeed;
        joycentred = 0;
        Sound(kSoundOpen);
    }
    fuel = std::trunc(fuel);
    if (fuel < 0.0f)
        fuel = 0.0f;
    // Never less than the tank already holds: the crew does not drain fuel.
    if (car && fuel < car->fuel)
        fuel = car->fuel;
    if (fuel > 100.0f)
        fuel = 100.0f;
    track->pitstop_fuel = fuel;
}

} // namespace

int PitStop() {
    sys::LogLine("PitStop");
    if (firstCall) {
        firstCall = false;
        pitstopOpenTime = gMillisecs;
    }
    const TCarRef car = SelectHumanCar();
    if (track->mode == CMODE_PITSTOP)
        Close(car.get());
    else
        Open(car.get());
    MyFlushJoy(1);
    return 0;
}

void PitMenuStep() {
    const TCarRef car = SelectHumanCar();
    if (ButtonHit(CONTROL_PAUSE) != 0 || input::KeyHit(VKEY_ESCAPE) != 0) {
        PitStop();
        Sound(kSoundClick);
    }
    const CarOptions options = CurrentCarOptions();
    // Once the race runs, the KERS can no longer be changed at a stop.
    const bool skipKers = track->racestatus == CRACE_RUNNING || options.kers == 0;
    if (Moved(CONTROL_ACCELERATE, input::JoyY() < -kStickMove)) {
        --track->pitstop_op;
        MyFlushJoy(1);
        joycentred = 0;
        Sound(kSoundClick);
        if (track->pitstop_op == kRowKers && skipKers)
            track->pitstop_op = kRowTyres;
    }
    if (Moved(CONTROL_BRAKE, input::JoyY() > kStickMove)) {
        ++track->pitstop_op;
        MyFlushJoy(1);
        joycentred = 0;
        Sound(kSoundClick);
        if (track->pitstop_op == kRowKers && skipKers)
            track->pitstop_op = kRowContinue;
    }
    track->pitstop_op = std::clamp(track->pitstop_op, kRowFuel, kRowContinue);

    switch (track->pitstop_op) {
    case kRowFuel:
        if (options.fuel != 0)
            ChangeFuel(car.get());
        break;
    case kRowTyres:
        ChangeChoice(track->pitstop_tyre, 1, 4);
        break;
    case kRowKers:
        if (options.kers != 0)
            ChangeChoice(track->pitstop_kers, 0, 1);
        break;
    case kRowContinue:
        // Only while the menu is still open: the step that closed it does not open it again.
        if (ButtonDown(CONTROL_RIGHT) != 0 && track->mode == CMODE_PITSTOP) {
            PitStop();
            Sound(kSoundClick);
        }
        break;
    default:
        break;
    }
}

void ResetPitMenuState() {
    firstCall = true;
    pitstopOpenTime = 0;
    pitstopFirstOpen = 1;
    joycentred = 1;
}
