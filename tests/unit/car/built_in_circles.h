#pragma once
// The look-ahead circles of the built-in tuning, for a car made bare by a test.
#include "car/car.h"

namespace cartest {

inline void FitBuiltInCircles(TCar &car) {
    car.coll_fleft = TCollCircle::Create(4.5f, -20.0f, 4.0f);
    car.coll_fright = TCollCircle::Create(4.5f, 20.0f, 4.0f);
    car.coll_left = TCollCircle::Create(1.0f, -60.0f, 3.5f);
    car.coll_right = TCollCircle::Create(1.0f, 60.0f, 3.5f);
    car.coll_rleft = TCollCircle::Create(4.0f, -160.0f, 3.0f);
    car.coll_rright = TCollCircle::Create(4.0f, 160.0f, 3.0f);
}

} // namespace cartest
