/*
 * Each update may drop one new copy behind a fast car, then ages the whole trail, the new copy
 * included.
 */
#include "car/surroundings/blur.h"

#include <memory>

#include "car/car.h"
#include "config/tuning.h"

TBlur TBlur::CreateBlur(int x, int y, float a, float r) {
    TBlur blur;
    blur.x = static_cast<float>(x);
    blur.y = static_cast<float>(y);
    blur.a = a;
    blur.r = r;
    blur.s = 1.0f;
    return blur;
}

BlurTrail &BlurOf(TCar &car) {
    if (!car.l_blur)
        car.l_blur = std::make_shared<BlurTrail>();
    return *car.l_blur;
}

void UpdateCarBlur(TCar &car, int now) {
    BlurTrail &trail = BlurOf(car);
    // The standard top speed, not the car's own: a faster car leaves a denser, longer trail.
    if (now > car.lastblur && car.speed > 0.5f * CTOPSPEED_STANDARD) {
        // At the standard top speed a copy starts at alpha 0.125, or 0.225 with boost or
        // slipstream.
        const float base = car.boost != 0 || car.slipstream > 0.0f ? 0.125f + 0.1f : 0.125f;
        // A full pool refuses new entries, so the oldest must leave first.
        if (trail.full())
            trail.pop_front();
        trail.push_back(TBlur::CreateBlur(static_cast<int>(car.x), static_cast<int>(car.y),
                                          base * car.speed / CTOPSPEED_STANDARD, car.direction));
        car.lastblur = now;
    }
    // Runs even when no copy was added. From 0.125, five fades leave about 0.055 and the sixth,
    // about 0.047, drops the copy.
    trail.update_and_remove_if([](TBlur &blur) {
        blur.a *= 0.85f;
        blur.s *= 0.9f;
        return blur.a < 0.05f;
    });
}
