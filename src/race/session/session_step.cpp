#include "race/session/session_step.h"

#include "config/control_codes.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/draw/camera.h"
#include "race/session/editor_step.h"
#include "race/session/pit_menu.h"
#include "race/session/race_loop.h"
#include "race/weather.h"
#include "track/track.h"

namespace {

constexpr float kStickCentre = 0.25f;
constexpr double kLightsFadePerStep = 0.005;

// Leaving the editor menu: the key or click that closed it must not also edit the track.
void EditorMenuStep(TTrack &track) {
    if (ButtonHit(CONTROL_PAUSE) != 0 || input::KeyHit(VKEY_ESCAPE) != 0) {
        BackToEditing(track);
    }
}

bool Inside(float axis) {
    return axis > -kStickCentre && axis < kStickCentre;
}

} // namespace

int UpdateSession(TTrack &track) {
    UpdateTrackScale(track);
    switch (track.mode) {
    case CMODE_EDITOR:
        EditorStep(track);
        break;
    case CMODE_EDITORMENU:
        EditorMenuStep(track);
        break;
    case CMODE_PITSTOP:
        PitMenuStep();
        break;
    case CMODE_DRIVING:
        // The weather moves only while the cars drive: not paused, in a menu or in the editor.
        if (TTrack::weather)
            TTrack::weather->Update();
        break;
    default:
        break;
    }
    if (Inside(input::JoyX()) && Inside(input::JoyY())) {
        joycentred = 1;
    }
    if (track.lightsalpha > 0.0f) {
        track.lightsalpha = static_cast<float>(track.lightsalpha - kLightsFadePerStep * GetGameSpeed());
    }
    return 0;
}
