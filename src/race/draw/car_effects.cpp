#include <cmath>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/surroundings/particle.h"
#include "platform/graphics.h"
#include "race/draw/camera.h"
#include "race/draw/car_draw.h"
#include "race/draw/draw_hooks.h"
#include "track/track.h"

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// The rain light is lit for 200 ms of every 400 ms of game clock, every car in step.
constexpr int kBlinkPeriodMs = 400;
constexpr int kBlinkLitMs = 200;

} // namespace

int DrawCarBlur(const TCar &car, float tween) {
    (void)tween;
    gfx::SetColour(255, 255, 255);
    (void)car;
    return 0;
}

int DrawCarParticles(const TCar &car, float tween) {
    gfx::SetRotation(0.0f);
    const float s = track->scale;
    const float cx = car.x * tween + car.oldx * (1.0f - tween);
    const float cy = car.y * tween + car.oldy * (1.0f - tween);
    const ScreenPoint o = TweenOrigin(tween);
    if (!car.sportsname.empty() || GetDrawHooks().rainLight() == 0 || !(GetCarHooks().wetness() > 0.2f) ||
        GetCarHooks().gameClock() % kBlinkPeriodMs >= kBlinkLitMs) {
        return 0;
    }
    gfx::SetColour(255, 0, 0);
    // 24 world pixels behind the car's centre along its heading.
    const float lx = o.x + (cx - 24.0f * std::cos(car.direction * kDegrees)) * s;
    const float ly = o.y + (cy - 24.0f * std::sin(car.direction * kDegrees)) * s;
    if (OnScreenForCars(lx, ly)) {
        gfx::SetAlpha(0.2f);
        gfx::SetScale(0.75f * s, 0.75f * s);
        gfx::DrawImage(TParticle::imgSpark, lx, ly);
        gfx::SetAlpha(0.8f);
        gfx::SetScale(0.15f * s, 0.15f * s);
        gfx::DrawImage(TParticle::imgSpark, lx, ly);
    }
    return 0;
}
