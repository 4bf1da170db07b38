#pragma once
// Speed blur: a fast car leaves a short trail of fading, shrinking copies of its picture.
#include "car/surroundings/fixed_pool.h"

class TCar;

// One copy of the car's picture, drawn at world (x, y) turned by r degrees, with alpha a and
// scale s times the view scale.
class TBlur {
public:
    float x = 0.0f;
    float y = 0.0f;
    float a = 0.0f;
    float r = 0.0f;
    float s = 0.0f;

    // A copy at whole pixel (x, y) at full size.
    static TBlur CreateBlur(int x, int y, float a, float r);
};

// A car's trail, oldest first. The fade keeps a dozen copies at most even boosting far past the
// standard top speed; should it fill, the oldest copy gives way to the new one.
class BlurTrail : public FixedPool<TBlur, 16> {};

// The car's trail, made at its first use.
BlurTrail &BlurOf(TCar &car);
// Adds a copy when the car runs above half the standard top speed (at most once per change of
// the game clock now), then fades and shrinks every copy and drops the faint ones.
void UpdateCarBlur(TCar &car, int now);
