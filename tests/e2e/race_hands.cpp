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

void ArrowKeys::Steer(const TCar &car) {
    if (!target_)
        target_ = track->GetNearestWaypoint(static_cast<int>(car.x), static_cast<int>(car.y), track->l_waypoints);
    if (!target_)
        return;
    if (std::hypot(car.x - static_cast<float>(target_->x), car.y - static_cast<float>(target_->y)) < 150.0f)
        target_ = track->GetWayPoint(target_->id + 1, track->l_waypoints);
    if (!target_)
        return;
    const float turn = GetDiffBetweenTwoAngles(
        car.direction, GetDirection(car.x, car.y, static_cast<float>(target_->x), static_cast<float>(target_->y)), 0);
    Hold(VKEY_UP, std::fabs(turn) < 40.0f || car.speed < 2.0f);
    Hold(VKEY_LEFT, turn < -4.0f);
    Hold(VKEY_RIGHT, turn > 4.0f);
}

void ArrowKeys::LetGo() {
    for (int key : {VKEY_UP, VKEY_LEFT, VKEY_RIGHT})
        if (input::KeyDown(key))
            input::TestFeed().KeyRelease(key);
    target_ = nullptr;
}

void Hold(int key, bool down) {
    if (down && !input::KeyDown(key))
        input::TestFeed().KeyPress(key);
    else if (!down && input::KeyDown(key))
        input::TestFeed().KeyRelease(key);
}

} // namespace kvtest
