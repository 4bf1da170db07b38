/*
 * Keeps the camera origin, with which a world point is drawn at origin + world * scale.
 * UpdateOrigin saves the previous origin and then moves the current one; TweenOrigin and
 * CameraMove only read that pair. UpdateOrigin centres with the scale it finds, so a change by
 * UpdateTrackScale reaches the origin at the next step.
 */
#include "race/draw/camera.h"

#include "car/car.h"
#include "config/control_codes.h"
#include "config/display.h"
#include "config/hidden_settings.h"
#include "config/race_options.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/car_lookup.h"
#include "race/draw/draw_hooks.h"
#include "track/track.h"

float originx = 0.0f;
float originy = 0.0f;
float oldoriginx = 0.0f;
float oldoriginy = 0.0f;

namespace {

// The editor scrolls this far per step: 400 screen pixels a second at 40 steps.
constexpr float kEditorScrollStep = 10.0f;

} // namespace

TCar *FollowedCar(int mode) {
    return (mode == CMODE_REPLAY ? SelectReplayCar() : SelectHumanCar()).get();
}

void UpdateOrigin() {
    // Saved ahead of the early return, so a step that does not move the camera leaves both equal
    // and CameraMove answers zero.
    oldoriginx = originx;
    oldoriginy = originy;
    if (!track) {
        return;
    }
    const TTrack &t = *track;
    if (t.mode == CMODE_EDITOR) {
        // Opposite directions held together cancel.
        if (input::KeyDown(VKEY_LEFT) || ButtonDown(0) != 0) {
            originx += kEditorScrollStep;
        }
        if (input::KeyDown(VKEY_RIGHT) || ButtonDown(1) != 0) {
            originx -= kEditorScrollStep;
        }
        if (input::KeyDown(VKEY_UP) || ButtonDown(2) != 0) {
            originy += kEditorScrollStep;
        }
        if (input::KeyDown(VKEY_DOWN) || ButtonDown(3) != 0) {
            originy -= kEditorScrollStep;
        }
    } else if (t.mode != CMODE_EDITORMENU) {
        // With no car the world's corner sits at the centre.
        const TCar *car = FollowedCar(t.mode);
        const float carx = car ? car->x : 0.0f;
        const float cary = car ? car->y : 0.0f;
        // On a screen 800 wide, a car at x 1000 and scale 0.8 gives 400 - 800 = -400, which draws
        // the car at -400 + 800 = 400, the centre.
        originx = static_cast<float>(screenW / 2) - carx * t.scale;
        originy = static_cast<float>(screenH / 2) - cary * t.scale;
    }
    if (t.editing == 1 || GetDrawHooks().limitScroll() != 0) {
        // The far bound is applied last: a track smaller than the screen lies flush right and down.
        const float farx = static_cast<float>(screenW) - static_cast<float>(t.trackw) * t.tilesize;
        const float fary = static_cast<float>(screenH) - static_cast<float>(t.trackh) * t.tilesize;
        // With a screen 800 wide and 10 tiles of 256, farx is 800 - 2560 = -1760, so originx is
        // held between -1760 and 0.
        if (originx > 0.0f) {
            originx = 0.0f;
        }
        if (originx < farx) {
            originx = farx;
        }
        if (originy > 0.0f) {
            originy = 0.0f;
        }
        if (originy < fary) {
            originy = fary;
        }
    }
}

void UpdateTrackScale(TTrack &t) {
    if (t.mode == CMODE_EDITOR || t.mode == CMODE_EDITORMENU) {
        t.scale = 1.0f;
        return;
    }
    static constexpr float kScales[] = {1.2f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
    const int view = OpView;
    // The range test also guards the index into the six scales.
    if (view >= 1 && view <= 6) {
        t.scale = kScales[view - 1];
    }
    if (gDebugMode != 0 && input::KeyDown(VKEY_F1)) {
        t.scale = 0.2f;
    }
}

// A move from 100 to 140 with tween 0.25 gives 35 + 75 = 110.
ScreenPoint TweenOrigin(float tween) {
    return {originx * tween + oldoriginx * (1.0f - tween), originy * tween + oldoriginy * (1.0f - tween)};
}

ScreenPoint CameraMove() {
    return {originx - oldoriginx, originy - oldoriginy};
}

// Both pairs go back together, or CameraMove would report a jump.
void ResetCameraState() {
    originx = 0.0f;
    originy = 0.0f;
    oldoriginx = 0.0f;
    oldoriginy = 0.0f;
}
