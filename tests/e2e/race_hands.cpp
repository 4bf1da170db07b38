#include "race_hands.h"

#include <cmath>

#include "config/geometry.h"
#include "platform/input.h"
#include "platform/keys.h"

namespace kvtest {

void FixedFrameBackend::Flip(int sync) {
    RecordingBackend::Flip(sync);
    ClearCalls();
    clock_ += frameMs_;
    if (onFrame)
        onFrame();
}

namespace {

float Distance(float x, float y, const TWayPoint &point) {
    return std::hypot(x - static_cast<float>(point.x), y - static_cast<float>(point.y));
}

} // namespace

void ArrowKeys::Steer(const TCar &car) {
    const TWayPointRef was = target_;
    if (!target_)
        target_ = track->GetNearestWaypoint(static_cast<int>(car.x), static_cast<int>(car.y), track->l_waypoints);
    if (target_) {
        // On to the next point once this one is reached or gone by wide (the car nearer the next
        // than this one is): a car that turned back for a point it missed circled in the hairpins
        // and could end nose into a wall, the point behind it.
        const TWayPointRef next = track->GetWayPoint(target_->id + 1, track->l_waypoints);
        if (Distance(car.x, car.y, *target_) < 150.0f ||
            (next && Distance(car.x, car.y, *next) <
                         Distance(static_cast<float>(target_->x), static_cast<float>(target_->y), *next)))
            target_ = next;
    }
    stepsOnTarget_ = target_ == was ? stepsOnTarget_ + 1 : 0;
    if (!target_)
        return;
    const float turn = GetDiffBetweenTwoAngles(
        car.direction, GetDirection(car.x, car.y, static_cast<float>(target_->x), static_cast<float>(target_->y)), 0);
    Hold(VKEY_UP, std::fabs(turn) < 40.0f || car.speed < 2.0f);
    // Coasting alone runs wide of a hairpin.
    Hold(VKEY_DOWN, std::fabs(turn) > 70.0f && car.speed > 4.0f);
    Hold(VKEY_LEFT, turn < -4.0f);
    Hold(VKEY_RIGHT, turn > 4.0f);
}

void ArrowKeys::LetGo() {
    for (int key : {VKEY_UP, VKEY_DOWN, VKEY_LEFT, VKEY_RIGHT})
        if (input::KeyDown(key))
            input::TestFeed().KeyRelease(key);
    target_ = nullptr;
    stepsOnTarget_ = 0;
}

void Hold(int key, bool down) {
    if (down && !input::KeyDown(key))
        input::TestFeed().KeyPress(key);
    else if (!down && input::KeyDown(key))
        input::TestFeed().KeyRelease(key);
}

} // namespace kvtest
