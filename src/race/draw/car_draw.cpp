/*
 * Draws the cars of the session with their labels, bars and panels. DrawAllCars goes through
 * TCar::list twice, sprites first and trails and particles second, so one car's effects lie over
 * every car's sprite; a replay skips the second pass. Alpha, rotation, scale and colour are
 * drawing state shared by all these calls, so each stage sets what it needs and clears what would
 * spoil the next. DrawCar needs the track to be set, which DrawAllCars checks beforehand.
 */
#include "race/draw/car_draw.h"

#include <cmath>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/driver.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "config/race_options.h"
#include "platform/graphics.h"
#include "race/draw/camera.h"
#include "race/draw/car_looks.h"
#include "race/draw/car_panels.h"
#include "race/draw/draw_hooks.h"
#include "race/draw/draw_pictures.h"
#include "race/draw/overlay_flags.h"
#include "race/session_over.h"
#include "track/track.h"

namespace {

// In screen pixels: a picture placed just past the edge can still reach into view.
constexpr float kCarMargin = 32.0f;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

void DrawCircle(const std::shared_ptr<TCollCircle> &circle, float scale) {
    if (!circle) {
        return;
    }
    // The look-ahead tests use the camera as the step left it, so the circles do too.
    gfx::SetAlpha(0.1f);
    gfx::SetScale(scale, scale);
    if (circle->mystate == 1) {
        gfx::SetColour(255, 0, 0);
    } else {
        gfx::SetColour(255, 255, 255);
    }
    const float size = circle->mysize;
    // The position is scaled by hand while the size is left to SetScale. A circle at 100 of size
    // 20 and scale 0.5 starts at 90 * 0.5 = 45 and is 10 wide, so its centre lies at 50, which is
    // 100 * 0.5.
    gfx::DrawOval(originx + (static_cast<float>(circle->myx) - size / 2.0f) * scale,
                  originy + (static_cast<float>(circle->myy) - size / 2.0f) * scale, size, size);
    gfx::SetAlpha(1.0f);
    gfx::SetScale(1.0f, 1.0f);
    gfx::SetColour(255, 255, 255);
}

bool GhostShown(const TCar &car, const TTrack &t) {
    if (!car.l_GhostLap || car.l_GhostLap->empty()) {
        return false;
    }
    // The empty test above keeps this from being -1. The ghost disappears once its current frame
    // is the last one.
    const int last = static_cast<int>(car.l_GhostLap->size()) - 1;
    return t.mode == CMODE_DRIVING && t.racestatus == CRACE_PRACTICE && OpGhost != 0 &&
           car.link_CurrentGhostFrame != last;
}

} // namespace

bool OnScreenForCars(float x, float y) {
    return x > -kCarMargin && x < static_cast<float>(screenW) + kCarMargin && y > -kCarMargin &&
           y < static_cast<float>(screenH) + kCarMargin;
}

int DrawCar(TCar &car, float tween) {
    const TTrack &t = *track;
    const float s = t.scale;
    gfx::SetScale(s, s);
    // Scaled but still without the origin, because DrawMiniInfo takes the two separately. From
    // oldx 100 to x 104 with tween 0.5 and scale 0.8, this is 102 * 0.8 = 81.6.
    const float tweenx = (car.x * tween + car.oldx * (1.0f - tween)) * s;
    const float tweeny = (car.y * tween + car.oldy * (1.0f - tween)) * s;
    const float tweengx = car.gx * tween + car.oldgx * (1.0f - tween);
    const float tweengy = car.gy * tween + car.oldgy * (1.0f - tween);
    const ScreenPoint o = TweenOrigin(tween);
    const float sx = o.x + tweenx, sy = o.y + tweeny;

    ResetDrawing(255, 255, 255, 1.0f);
    gfx::SetRotation(car.direction);
    // This alpha must follow ResetDrawing, which sets full opacity, and it lasts until the car's
    // picture is drawn.
    if (t.mode != CMODE_REPLAY && RaceIsOver(car) != 0) {
        gfx::SetAlpha(0.5f);
    }
    if (OnScreenForCars(sx, sy)) {
        // Online, remote players' cars are see-through when cars cannot touch.
        if (car.controller == 2 && !CarsMeet()) {
            // Sets the same value rather than multiplying, so a remote car whose race is over is
            // still at 0.5, not 0.25.
            gfx::SetAlpha(0.5f);
        }
        const gfx::ImageRef &picture = LookOf(car).picture;
        gfx::DrawImage(picture, sx, sy);
        gfx::SetAlpha(1.0f);

        if (GhostShown(car, t)) {
            gfx::SetAlpha(0.5f);
            gfx::SetRotation(car.gdirection);
            gfx::DrawImage(picture, o.x + tweengx * s, o.y + tweengy * s);
        }

        if (car.controller == 1) {
            // With neither grid light nor slipstream the highlight is drawn fully transparent.
            gfx::SetAlpha(0.0f);
            if (t.lightsalpha > 0.0f) {
                gfx::SetAlpha(t.lightsalpha);
                gfx::SetColour(255, 255, 0);
            }
            // The slipstream's blue wins over the grid's yellow.
            if (car.slipstream > 0.0f) {
                gfx::SetAlpha(car.slipstream);
                gfx::SetColour(40, 40, 255);
            }
            gfx::SetScale(s, s);
            gfx::SetRotation(car.direction);
            // Turned by half a circle and converted to radians for cos and sin: direction 0 puts
            // the highlight 7 world pixels to the left of the car.
            const float behind = (car.direction + 180.0f) * kDegrees;
            gfx::DrawImage(img_HiLite, sx + 7.0f * s * std::cos(behind), sy + 7.0f * s * std::sin(behind));
            gfx::SetColour(255, 255, 255);
        }
        gfx::SetRotation(0.0f);

        // The info panel takes the place of both the bar and the name label.
        if (car.infoalpha > 0.0f) {
            DrawMiniInfo(car, o.x, o.y, tweenx, tweeny);
        } else {
            if (car.controller == 1 && car.boost != 0) {
                // Scale 1 keeps the bar the same size at every zoom; its blue part is half as many
                // pixels wide as kers, so 60 gives 30.
                gfx::SetScale(1.0f, 1.0f);
                gfx::SetAlpha(0.4f);
                const int bx = static_cast<int>(sx), by = static_cast<int>(sy - 80.0f);
                gfx::SetColour(50, 50, 50);
                gfx::DrawRect(static_cast<float>(bx - 26), static_cast<float>(by), 50.0f, 8.0f);
                gfx::SetColour(70, 115, 255);
                gfx::DrawRect(static_cast<float>(bx - 25), static_cast<float>(by + 1), car.kers / 2.0f, 6.0f);
                gfx::SetColour(255, 255, 255);
            }
            const bool named = car.mydriver && car.mydriver->name != "COM";
            // A race with a non-zero netstatus shows names even when the option is off; drivers
            // named "COM" get no label either way.
            if ((OpNames != 0 || GetCarHooks().netstatus() != 0) && named && fnt_Small) {
                gfx::SetScale(1.0f, 1.0f);
                gfx::SetAlpha(0.35f);
                const int nx = static_cast<int>(sx + 5.0f), ny = static_cast<int>(sy - 45.0f) + 8;
                fnt_Small->Draw(car.mydriver->shortname, static_cast<float>(nx), static_cast<float>(ny), 1, 1, 1.0f);
            }
        }
    }
    // Needed for cars off the screen too: they skipped the block above and still carry the
    // rotation, and perhaps the half alpha, set before it.
    gfx::SetAlpha(1.0f);
    gfx::SetRotation(0.0f);

    // Outside the on-screen test, so the player's panels stay when the car itself is out of view.
    // In practice the speedometer shows even while infoalpha is above zero; elsewhere the order
    // panel replaces it, and a replay shows neither during that time.
    if (car.controller == 1) {
        if (car.infoalpha > 0.0f && t.racestatus != CRACE_PRACTICE) {
            if (t.mode != CMODE_REPLAY) {
                DrawDriverOrderPanel(car);
            }
        } else if (OpSpeedo != 0 &&
                   (t.mode != CMODE_REPLAY || (car.mydriver && car.mydriver->id == TCar::replaycarid))) {
            DrawSpeedo(car);
        }
    }
    if (GetDrawHooks().showCollCircles() != 0) {
        // Pointers, so the list does not copy six shared pointers for each car and frame.
        for (const auto *circle :
             {&car.coll_fleft, &car.coll_fright, &car.coll_left, &car.coll_right, &car.coll_rleft, &car.coll_rright}) {
            DrawCircle(*circle, s);
        }
    }
    gfx::SetAlpha(1.0f);
    return 0;
}

int DrawAllCars(float tween) {
    if (track && TCar::list) {
        for (const TCarRef &car : *TCar::list) {
            if (car) {
                DrawCar(*car, tween);
            }
        }
        if (track->mode != CMODE_REPLAY) {
            for (const TCarRef &car : *TCar::list) {
                if (car) {
                    DrawCarBlur(*car, tween);
                    DrawCarParticles(*car, tween);
                }
            }
        }
    }
    // The particle pass leaves its last scale behind, which would otherwise carry over to whatever
    // is drawn next.
    gfx::SetScale(1.0f, 1.0f);
    gfx::SetRotation(0.0f);
    return 0;
}
