/*
 * Draws blur trails, collision debris, smoke and the blinking rain light at origin + world * track
 * scale. Two origins are in use: blur and debris take the one the last step left, while smoke and
 * the rain light take the one interpolated for the frame. The two functions for a single car need
 * the track to be set and leave their last colour, alpha and scale behind; DrawDebris checks the
 * track itself and puts rotation, alpha and colour back.
 */
#include <cmath>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/surroundings/blur.h"
#include "car/surroundings/particle.h"
#include "platform/graphics.h"
#include "race/draw/camera.h"
#include "race/draw/car_draw.h"
#include "race/draw/car_looks.h"
#include "race/draw/draw_hooks.h"
#include "track/track.h"

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// The rain light is lit for 200 ms of every 400 ms of game clock, every car in step.
constexpr int kBlinkPeriodMs = 400;
constexpr int kBlinkLitMs = 200;

} // namespace

int DrawCarBlur(const TCar &car, float) {
    gfx::SetColour(255, 255, 255);
    if (!car.l_blur) {
        return 0;
    }
    const float s = track->scale;
    const gfx::ImageRef &picture = LookOf(car).picture;
    // The copies stay where the step left them: the current origin, not the frame's.
    for (const TBlur &copy : *car.l_blur) {
        gfx::SetAlpha(copy.a);
        gfx::SetRotation(copy.r);
        // The copy's own scale multiplies the view's, so a trail keeps its proportion to the car
        // at every zoom.
        gfx::SetScale(copy.s * s, copy.s * s);
        const int px = static_cast<int>(originx + copy.x * s);
        const int py = static_cast<int>(originy + copy.y * s);
        if (OnScreenForCars(static_cast<float>(px), static_cast<float>(py))) {
            gfx::DrawImage(picture, static_cast<float>(px), static_cast<float>(py));
        }
    }
    return 0;
}

int DrawDebris() {
    if (!track) {
        return 0;
    }
    const float s = track->scale;
    // Without a picture there are 0 frames, so the range test below skips every bit and the
    // missing picture is never drawn.
    const int frames = TParticle::imgBits ? TParticle::imgBits->Frames() : 0;
    gfx::SetScale(s, s);
    for (const TParticle &bit : TParticle::list) {
        if (bit.im < 0 || bit.im >= frames) {
            continue;
        }
        gfx::SetRotation(bit.rot);
        gfx::SetAlpha(bit.a);
        gfx::SetColour(bit.r, bit.g, bit.b);
        gfx::DrawImage(TParticle::imgBits, originx + bit.x * s, originy + bit.y * s, bit.im);
    }
    gfx::SetRotation(0.0f);
    gfx::SetAlpha(1.0f);
    gfx::SetColour(255, 255, 255);
    return 0;
}

int DrawCarParticles(const TCar &car, float tween) {
    gfx::SetRotation(0.0f);
    const float s = track->scale;
    // Interpolated just as DrawCar does it, so the rain light stays fixed to the sprite.
    const float cx = car.x * tween + car.oldx * (1.0f - tween);
    const float cy = car.y * tween + car.oldy * (1.0f - tween);
    const ScreenPoint o = TweenOrigin(tween);
    if (car.l_particles) {
        for (const TParticle &puff : *car.l_particles) {
            gfx::SetColour(puff.r, puff.g, puff.b);
            gfx::SetAlpha(puff.a);
            gfx::SetScale(puff.scale * s, puff.scale * s);
            // The puff's own position is not interpolated, only the camera's.
            const int px = static_cast<int>(o.x + puff.x * s);
            const int py = static_cast<int>(o.y + puff.y * s);
            if (OnScreenForCars(static_cast<float>(px), static_cast<float>(py))) {
                gfx::SetRotation(puff.rot);
                gfx::DrawImage(TParticle::imgSmoke, static_cast<float>(px), static_cast<float>(py));
                // Put back at once, so the rain light below is not drawn turned.
                gfx::SetRotation(0.0f);
            }
        }
    }
    // Wetness has to be above 0.2; exactly 0.2 leaves the light off. A clock of 1350 gives 1350 %
    // 400 = 150, which is lit, while 1400 gives 200 and is dark.
    if (!car.sportsname.empty() || GetDrawHooks().rainLight() == 0 || !(GetCarHooks().wetness() > 0.2f) ||
        GetCarHooks().gameClock() % kBlinkPeriodMs >= kBlinkLitMs) {
        return 0;
    }
    gfx::SetColour(255, 0, 0);
    // 24 world pixels behind the car's centre along its heading.
    const float lx = o.x + (cx - 24.0f * std::cos(car.direction * kDegrees)) * s;
    const float ly = o.y + (cy - 24.0f * std::sin(car.direction * kDegrees)) * s;
    if (OnScreenForCars(lx, ly)) {
        // Two draws of one picture: a wide faint glow first, then a small bright core on top.
        gfx::SetAlpha(0.2f);
        gfx::SetScale(0.75f * s, 0.75f * s);
        gfx::DrawImage(TParticle::imgSpark, lx, ly);
        gfx::SetAlpha(0.8f);
        gfx::SetScale(0.15f * s, 0.15f * s);
        gfx::DrawImage(TParticle::imgSpark, lx, ly);
    }
    return 0;
}
